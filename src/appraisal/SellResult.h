#pragma once

#include <memory>
#include <string>

#include "platform/tween/Tween.h"
#include "shell/Base_pop.h"

class BitmapContainer;
class LinkedTextFieldIcon;
class TextReplace;

/// What the sale brought, with the staff's farewell, a share button and a rectangle advert. The office sets it up
/// when it books the sale and opens it when the coins have fallen.
class SellResult : public Base_pop {
public:
    SellResult();
    ~SellResult() override;

    /// The margin, the total less the prices paid, is accepted for the ledger's sake and not shown.
    void setup(double total, double margin, int count, PopManager& popManager);

    void _start() override;
    void _stop() override;
    void frameEnd() override;
    void _remove() override;

    double TOTAL = 0;
    std::string TW_STRING;
    /// The dialog has slid in: input and the advert wait for it.
    bool ad_start_flg = false;

protected:
    bool my_loop() override;
    void addEvent() override;

private:
    void layout();
    rt::TweenPtr entrance();

    rt::MovieClip& dialog;
    rt::MovieClip& total_mc;
    rt::MovieClip& fukidashi;
    BitmapContainer& container;
    std::unique_ptr<LinkedTextFieldIcon> amount_;
    std::unique_ptr<TextReplace> countText_;
    rt::TweenPtr entrance_;
    double dialogY_;
    double totalY_;
    double twY_;
    double staffY_;

    bool closeFlg = false;
    bool _tw_btn_flg = false;
};
