#pragma once

#include <memory>

#include "shell/Base_pop.h"

class ExtendBasicScene;
class LinkedTextFieldIcon;
class TextReplace;

/// Asks whether to sell the picked items for their total, and offers to raise it by half for gems, or a video that
/// earns them. It books nothing: the office reads the answer when it has closed.
class SellCheck : public Base_pop {
public:
    SellCheck();
    ~SellCheck() override;

    /// For each opening: the count and the summed sale values of the pick.
    void setup(PopManager& popManager, int count, double total);
    bool useLenzFlg() const { return _use_lenz_flg == 1; }
    /// What the sale brings: the raised total when the boost was chosen.
    double sell_value() const { return useLenzFlg() ? _sell_lenzup : _sell_value; }
    /// A total raised by half, cent-rounded upwards first, then to the nearest whole amount.
    static double lenzUp(double total);

    void _start() override;
    void _stop() override;
    void play_loop() override;
    void _remove() override;

    /// 1 when the last opening ended in a sale, 0 when it was cancelled.
    int sell_done_flg = 0;
    /// The office, which points the lesson's finger.
    ExtendBasicScene* scene = nullptr;

protected:
    bool my_loop() override;
    void addEvent() override;
    void removeEvent() override;

private:
    enum Button { NONE = 0, SELL = 1, CANCEL = 2, LENZ = 3, DOUGA = 4 };

    void reload();
    void latch(int button) { buttonFlg = button; }
    void onCmStatus() { reload_flg = true; }
    bool isVideoOffered() const;

    rt::MovieClip& dialog;
    rt::MovieClip& panel;
    std::unique_ptr<TextReplace> countText_;
    std::unique_ptr<TextReplace> costText_;
    std::unique_ptr<TextReplace> stockText_;
    std::unique_ptr<TextReplace> dougaStockText_;
    std::unique_ptr<LinkedTextFieldIcon> amount_;

    double _sell_value = 0;
    double _sell_lenzup = 0;
    int _use_lenz_flg = 0;
    int step = 0;
    int buttonFlg = NONE;
    bool reload_flg = false;
    int TUTORIAL_PHASE = 0;
    int TUTORIAL_STEP = 0;
    int no_tutorial_flg = 0;
};
