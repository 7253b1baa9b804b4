#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "shell/ClipEX.h"
#include "shell/TextsAhead.h"

class ChapterMission;
class Letter;
class NoticeChapterDialog;
class NoticeFundDialog;
class SPItemData;

namespace rt {
class AssetPrefetch;
}

/// The base of the story movies: the chapter that a movie tells, the next chapter's mission and funds, the reward
/// it hands over, the tap latch and the two dialogs that a movie opens at its own frames.
///
/// Its host builds it by class name (StoryMovies), then calls setup (and setClearReward where it has a reward),
/// addEvent, start, my_loop and frameEnd every frame until my_loop answers false, and _remove.
class IFStoryMC : public ClipEX {
public:
    ~IFStoryMC() override;

    /// Stores the chapter and reads the next chapter's mission into the letter and the funds.
    virtual void setup(int chapter, bool replay);
    /// A new run of the movie: both dialogs may open again.
    virtual void start();
    /// Shows the item in the movie's parcel and in the reward dialog, and the parcel's message that goes with it.
    void setClearReward(const SPItemData* item);
    /// One step of the movie; false once it is done.
    virtual bool my_loop() { return false; }
    /// A tap counts only in the step of the next frame.
    void frameEnd() { button_flg = 0; }
    /// The whole movie takes the tap.
    virtual void addEvent();
    void removeEvent();
    void _remove() override;

    /// On a frame with time to spare, while the movie stands at a stop, builds the reward and fund dialogs that it will
    /// open, hidden, and lays out and paints their texts, a text a step, so that the frames that open them have less
    /// to do; they open the same without it. A replay opens neither. False once nothing is left to make.
    bool getDialogsReady(double budgetMs);

    /// The dialogs, none before their first opening.
    NoticeChapterDialog* rewardDialog() const { return notice_dialog.get(); }
    NoticeFundDialog* fundDialog() const { return notice_fund.get(); }

    int chapter = 0;  ///< the chapter just cleared; 0 for the opening
    double CHAPTER_FUND = 0;
    const ChapterMission* nextChapterData = nullptr;
    int got_dialog_flg = 0;
    int got_fund_flg = 0;
    bool replay = false;
    const SPItemData* _presentData = nullptr;
    /// The story text of the parcel's message: the chapter's own, or the one for coupons sent in place of its tool.
    std::string parcelKey() const;
    void showParcelMessage();
    int button_flg = 0;

protected:
    /// Stopped on frame 1.
    explicit IFStoryMC(std::string_view manifestName);

    /// Ticks the open dialogs; true while one of them is open.
    bool got_dialog_loop();
    void callGotDialog();
    void callNotifyFundPop(double fund);

    /// What the movie step needs of a movie, beside the frames labelled "reward" and "fund" in its clip.
    struct MovieSteps {
        /// Hidden and stopped whenever a tap plays the movie on.
        std::vector<const char*> tapMarks;
        /// Whether the movie plays on by itself once the fund dialog has closed, or waits for a tap there.
        bool playsOnAfterFund = true;
        /// Whether the reward frame counts as standing still, so that the movie plays on in the very frame in which
        /// the dialog closes.
        bool idleOnReward = false;
    };
    /// The step of every movie but the bad end: it stands at its stop frames until a tap, which counts only while
    /// it stands, and opens the reward and fund dialogs at their frames unless it is a replay.
    bool movieStep(const MovieSteps& steps);

    std::shared_ptr<NoticeChapterDialog> notice_dialog;
    std::shared_ptr<NoticeFundDialog> notice_fund;
    rt::MovieClip* present_mc = nullptr;
    /// The mission letter inside the movie.
    Letter* _letter = nullptr;
    /// The parcel's message, one frame per chapter.
    rt::MovieClip* _sentence = nullptr;
    /// The frame seen by the previous step.
    int mement_f = 0;
    /// Whether the last step found the movie where the one before it had left it.
    bool standing_ = false;

private:
    void _touch() { button_flg = 1; }

    /// Reads the dialogs' clips and looks up their fonts before they are built ahead.
    std::unique_ptr<rt::AssetPrefetch> dialogsPrefetch_;
    bool dialogsRead_ = false;
    /// Built ahead of the first opening, and handed over to it.
    std::shared_ptr<NoticeChapterDialog> dialogAhead_;
    std::shared_ptr<NoticeFundDialog> fundAhead_;
    /// The texts of the dialogs built ahead.
    TextsAhead textsAhead_;
};
