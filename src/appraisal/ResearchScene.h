#pragma once

#include <memory>

#include "appraisal/CatalogBook.h"
#include "appraisal/DeskHost.h"
#include "appraisal/ExamDesk.h"
#include "parts/ExtendBasicScene.h"
#include "shell/SceneClass.h"

class OBJECT_ITEM;
namespace rt {
class AssetPrefetch;
}

/// The examination of an owned item, taken from storage over the scene that stays parked: the desk with its six
/// tools, the catalogue book open at the treasure that the item claims to be, a hint to buy, and the way back.
/// There is no clock, header or footer here, and the game clock stands still.
class ResearchScene : public ExtendBasicScene, public DeskHost {
public:
    static constexpr const char* NAME = "ResearchScene";
    static constexpr double BOOK_Y = 550;
    static constexpr int KEY_CHEAT = 50;

    /// Takes the item that storage left in Main::researchData, and clears it.
    ResearchScene();
    ~ResearchScene() override;
    /// The pictures the desk shows of the item that storage left, painted while the curtain closes.
    static void getReady(rt::AssetPrefetch& prefetch);

    void setup(std::shared_ptr<OBJECT_ITEM> item);

    void _start() override;
    void play_loop() override;
    void _remove() override;

    rt::DisplayObject& itemTouchTarget() override;
    bool isHostRemoved() const override { return isRemoved != 0; }

    /// Whether the start-up motion still runs; no input is taken meanwhile.
    bool isStartingUp() const { return startupTweenning; }
    ExamDesk& desk() { return *desk_; }
    const CatalogBook& book() const { return book_; }

protected:
    void frameEnd() override;
    void addEvent() override;
    void removeEvent() override;
    void _leave() override;

private:
    bool my_loop();
    bool hasItem() const;
    void openBook();
    void pageCheck();
    rt::TweenPtr buildStartupMotion();

    std::unique_ptr<ExamDesk> desk_;
    CatalogBook book_;
    std::shared_ptr<OBJECT_ITEM> shouhin;
    rt::TweenPtr startupTween;
    bool startupTweenning = false;

    rt::MovieClip& name_mc;
    rt::MovieClip& cheat_btn;
    rt::MovieClip& cancel_btn;
    rt::MovieClip& changeview_btn;
    rt::DisplayObjectContainer& catalogContainer;

    // Latches, cleared at the end of every frame.
    int change_view_btn = 0;
    int cancel_flg = 0;
    int cheat_key = 0;
};
