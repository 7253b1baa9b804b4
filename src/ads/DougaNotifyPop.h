#pragma once

#include <memory>

#include "shell/Base_pop.h"
#include "shell/TextsAhead.h"

class GameEvent;
class TextReplace;

/// The video notice. It plays a rewarded video as it opens; then it shows the reward, or closes at once when the
/// video was not watched, or tells that no video was to be had.
class DougaNotifyPop : public Base_pop {
public:
    DougaNotifyPop();
    ~DougaNotifyPop() override;

    void _start() override;
    void play_loop() override;
    void _remove() override;
    /// Lays out and paints the texts of both its dialogs, of which the video's end shows one, then makes what their
    /// first drawing keeps of their shapes.
    bool getReadyAhead(double budgetMs) override;

    /// The result of the video that is yet to be shown: 1 viewed, −1 not, 0 none.
    int watched_window_flg = 0;

private:
    void addEvent() override;
    void removeEvent() override;
    bool my_loop() override;
    void onCompleteVideo(GameEvent& event);
    void show(const char* dialog);

    bool closeFlg = false;
    std::unique_ptr<TextReplace> rewardText_;
    TextsAhead textsAhead_;
};
