#pragma once

#include <memory>

#include "shell/Base_pop.h"

class LinkedTextFieldIcon;

/// The dialog of a story movie that shows the funds that the next chapter adds.
class NoticeFundDialog : public Base_pop {
public:
    NoticeFundDialog();
    ~NoticeFundDialog() override;

    void setup(double fund);
    void _start() override;
    void play_loop() override;
    void _remove() override;

protected:
    void addEvent() override;
    bool my_loop() override;

private:
    rt::MovieClip* dialog_;
    std::unique_ptr<LinkedTextFieldIcon> money_;
    int step_ = 0;
    int close_flg_ = 0;
};
