#pragma once

#include "shell/Base_pop.h"
#include "shell/IFTutorial.h"

class ExtendBasicScene;

/// The pointing finger and the lessons. A stand-in so far, which shows nothing.
class Tutorial : public Base_pop, public IFTutorial {
public:
    /// The bits of MyFlags::tutorialFlg.
    static constexpr int HOW_TO_COMMAND1 = 1;
    static constexpr int HOW_TO_COMMAND2 = 2;
    static constexpr int HOW_TO_COMMAND3 = 4;
    static constexpr int HOW_TO_COMMAND4 = 8;
    static constexpr int HOW_TO_COMMAND5 = 16;
    static constexpr int HOW_TO_COMMAND6 = 32;
    static constexpr int HOW_TO_SELL = 64;
    static constexpr int VIEW_FLOWCHART = 128;
    static constexpr int HOW_TO_TAVRIN = 256;
    static constexpr int VIEW_CAUTION_FOR_NEW_AREA = 512;
    static constexpr int VIEW_COUPON = 1024;
    static constexpr int ALL_COMPLETE = 2047;

    Tutorial() : Base_pop("Tutorial") {}

    void setAssist(const std::string& /*message*/, rt::DisplayObject& target, bool /*frameChase*/,
                   double rotation) override {
        const rt::Point point = globalToLocal(target.localToGlobal({}));
        assist.finger.setPosition(point.x, point.y);
        assist.finger.setRotation(rotation);
    }
    void playScenerio(const std::string& /*scenarioId*/) override { _stop(); }
    void callEndDialog() override { _stop(); }
    rt::DisplayObject& assistFinger() override { return assist.finger; }
    void setEndDialogScene(ExtendBasicScene& scene) override { end_dialog.scene = &scene; }

    struct {
        rt::DisplayObject& finger;
    } assist{child("assist.finger")};
    struct {
        ExtendBasicScene* scene = nullptr;
    } end_dialog;
};
