#pragma once

#include <memory>
#include <string>

#include "shell/Base_pop.h"

class BitmapContainer;
class ItemData;
class LinkedTextFieldIcon;

/// Announces a treasure that is new to the catalogue: its picture, name, story and value, with a share button and a
/// rectangle advert. Closing it marks the treasure announced and saves.
class FindTresure : public Base_pop {
public:
    FindTresure();
    ~FindTresure() override;

    void setup(const ItemData& tresure);

    void _start() override;
    void _stop() override;
    void play_loop() override;
    void _remove() override;

    std::string TW_STRING;

protected:
    bool my_loop() override;
    void addEvent() override;

private:
    static constexpr double PICTURE_SIZE = 150;

    rt::MovieClip& dialog;
    rt::MovieClip& inspector;
    BitmapContainer& container;
    std::unique_ptr<LinkedTextFieldIcon> money_;
    const ItemData* data_ = nullptr;
    int step = 0;
    bool closeFlg = false;
    bool _tw_btn_flg = false;
};
