#pragma once

#include "shell/Base_pop.h"

/// A plain dialog with an OK button, which takes the place of a popup that is not built yet.
class StandInPop : public Base_pop {
public:
    void frameEnd() override { ok_flg_ = false; }

protected:
    StandInPop(const char* className, const std::string& title);

    void setMessage(const std::string& message);
    virtual void onOk() { _stop(); }

private:
    void addEvent() override;
    bool my_loop() override;

    bool ok_flg_ = false;
};
