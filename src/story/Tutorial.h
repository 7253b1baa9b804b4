#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/Tween.h"
#include "shell/Base_pop.h"
#include "shell/IFTutorial.h"
#include "state/TutorialFlags.h"

namespace rt {
class BitmapData;
}

class ExtendBasicScene;
class NPCTextLayer;

/// The lesson layer of a game scene: the pointing finger with its message, the young man's scenarios in a dialogue
/// box, and the dialog at the end of the first day. It never makes its scene busy; a scene that must wait for a
/// scenario reads `isStart`. Only the dialogue box takes taps.
/// Its lesson bits (TutorialFlags) read as Tutorial::HOW_TO_SELL and the like.
class Tutorial : public Base_pop, public IFTutorial, public TutorialFlags {
public:
    static constexpr const char* ASSISTANT = "愛想のいい青年";
    static constexpr const char* ASSISTANT_PORTRAIT = "Assistant_1";

    struct Line {
        const char* speaker;
        const char* text;
    };
    /// The lines of a scenario. Throws std::invalid_argument naming an id that is none.
    static const std::vector<Line>& scenario(const std::string& scenarioId);

    Tutorial();

    /// Shows the finger at the target's origin, and the message in its box unless it is empty. With `frameChase` the
    /// finger follows the target every frame, without the rotation.
    void setAssist(const std::string& message, rt::DisplayObject& target, bool frameChase, double rotation) override;
    /// Shows the scenario's lines one by one, each until it is tapped away; the layer closes after the last.
    void playScenerio(const std::string& scenarioId) override;
    /// Shows the end of the lesson for a while, then opens the flowchart page of the help and closes.
    void callEndDialog() override;
    rt::DisplayObject& assistFinger() override { return assist.finger; }
    void setEndDialogScene(ExtendBasicScene& scene) override { end_dialog.scene = &scene; }
    bool isEndDialogShowing() const override { return isStart && endDialogPlaying_ && !endDialogDone_; }

    /// Harmless while the layer is closed.
    void _stop() override;
    void frameEnd() override;
    void _remove() override;

    struct {
        rt::MovieClip& finger;
        rt::MovieClip& msgBox;
    } assist{child("assist.finger"), child("assist.msgBox")};
    NPCTextLayer& textLayer;
    struct {
        rt::MovieClip& clip;
        rt::DisplayObject& dialog;
        rt::DisplayObject& bg;
        ExtendBasicScene* scene = nullptr;
    } end_dialog{child("end_dialog"), child<rt::DisplayObject>("end_dialog.dialog"),
                 child<rt::DisplayObject>("end_dialog.bg")};

private:
    bool my_loop() override;
    /// Opens the layer with nothing showing.
    void begin();
    void reset();
    void showNextLine();
    /// Paints the next line's portrait on a frame in which the current line is read.
    void getPortraitAhead();
    void chase();
    /// Stands the message box clear of the target, the finger and the scene's clock with its day plate.
    void placeMessage(const rt::DisplayObject& target);

    std::deque<Line> reading_;
    std::shared_ptr<rt::BitmapData> portraitAhead_;  ///< held until its line shows
    rt::Weak<rt::DisplayObject> chaseTarget_;
    rt::TweenPtr endDialogTween_;
    bool endDialogPlaying_ = false;
    bool endDialogDone_ = false;
};
