/*
 * Shows one of three lessons at a time on one layer: a finger with a message, a scenario read line
 * by line, or a timed closing dialog. Each of the three entry points goes through begin(), which
 * opens the layer and clears whatever the previous lesson left, so a new call replaces the old
 * one. From then on my_loop() moves the finger, feeds the text layer and closes the layer once the
 * end dialog's tween has raised its flag. The lines still to be read wait in reading_, and asking
 * for another when it is empty closes the layer.
 */
#include "story/Tutorial.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include "media/BitmapDataMaster.h"
#include "media/NPCTextLayer.h"
#include "media/SoundMaster.h"
#include "parts/ExtendBasicScene.h"
#include "platform/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/PopManager.h"
#include "story/Help.h"

namespace tween = rt::tween;

namespace {

constexpr double END_DIALOG_FADE_SEC = 0.6;
constexpr double END_DIALOG_SHOW_SEC = 4;
constexpr double END_DIALOG_BG_ALPHA = 0.1;

constexpr const char* A = Tutorial::ASSISTANT;

/// Where the message box may stand, in order of preference: under the header's clock and day plate, low on the
/// screen above the footer, and in the middle.
constexpr std::array<double, 3> MESSAGE_PLACES{330, 790, 560};

/// The first visible object of that name at or under `from`.
const rt::DisplayObject* findShown(const rt::DisplayObject& from, std::string_view name) {
    // A hidden object ends the search of its whole branch, so a visible child of a hidden parent
    // is not found.
    if (!from.visible()) return nullptr;
    if (from.name == name) return &from;
    if (const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&from)) {
        for (const auto& child : container->children()) {
            if (const rt::DisplayObject* found = findShown(*child, name)) return found;
        }
    }
    return nullptr;
}

// The keys are the ids that playScenerio() takes. A Line holds only pointers to string literals,
// so copies of it stay valid after they leave the queue.
const std::map<std::string, std::vector<Tutorial::Line>, std::less<>> SCENARIOS = {
    {"contact",
     {{"????", "あの、すみません！ ちょっといいですか？"},
      {A, "はじめまして。この街で鑑定所の案内をしている者です。"},
      {A, "あなた、鑑定屋を始めたばかりですよね？"},
      {A, "よければ、品物の買い方を教えますよ。"},
      {A, "まずは棚に並んだ品物をタップしてみてください。"},
      {A, "じっくり調べてから、これはという品を買いましょう。"},
      {A, "さあ、気になる品物を選んでみて！"}}},
    {"catalog", {{A, "カタログには本物の条件が載っています。品物と見比べてみましょう。"}}},
    {"lupe",
     {{A, "次はルーペです。ボタンを押して道具を持ちましょう。"},
      {A, "品物の上をなぞると、細かい所まで拡大して見えますよ。"},
      {A, "サインや刻印など、カタログの条件を探してみてください。"}}},
    {"touch", {{A, "品物に直接さわって、隅々まで調べてみましょう。"}}},
    {"buy", {{A, "納得できたら、購入ボタンで買い取りです！"}}},
    {"bought",
     {{A, "お買い上げ、おめでとうございます！"},
      {A, "買った品物は、鑑定所で本物かどうか鑑定してもらえます。"},
      {A, "鑑定所の場所は、このメモに書いておきました。"},
      {A, "鑑定が済んだら、売ればお金になりますよ。では、また！"}}},
    {"command2",
     {{A, "おや、新しい道具を手に入れたんですね。"},
      {A, "それはものさしです。品物の大きさを測れます。"},
      {A, "道具のボタンを押して、品物に当ててみてください。"},
      {A, "カタログに書かれた寸法と比べるのがコツです。"},
      {A, "大きさの違う偽物は、これで見破れますよ。"},
      {A, "使い方はメモにまとめておきました。"},
      {A, "では、よい鑑定を！"}}},
    {"command3",
     {{A, "今度ははかりですね。"},
      {A, "品物をはかりに載せると、重さが量れます。"},
      {A, "本物より軽い偽物や、重すぎる偽物もあります。"},
      {A, "使い方はメモに書いておきました。"},
      {A, "重さもカタログで確かめましょう！"}}},
    {"command4",
     {{A, "おっ、みがき布を手に入れましたか。"},
      {A, "汚れた品物は、みがき布でこすると綺麗になります。"},
      {A, "汚れの下に隠れた印が見つかるかもしれません。"},
      {A, "使い方はメモにまとめておきました。"},
      {A, "丁寧に磨いてみてくださいね。"}}},
    {"command5",
     {{A, "それはブラックライトですね。"},
      {A, "品物を照らすと、ふだんは見えない光が浮かび上がります。"},
      {A, "本物だけに付けられた印が光ることもありますよ。"},
      {A, "品物の上でブラックライトを動かしてみてください。"},
      {A, "使い方はメモに書いておきました。"},
      {A, "光る印、見逃さないように！"}}},
    {"command6",
     {{A, "ついに成分分析機ですか！"},
      {A, "品物の成分を調べられる、すごい機械です。"},
      {A, "成分分析機を品物に当てたまま、指を離さずに待ってください。"},
      {A, "出てきた成分を、カタログの成分と比べましょう。"},
      {A, "材料をごまかした偽物も、これなら一目瞭然です。"},
      {A, "使い方はメモにまとめておきました。"},
      {A, "これで道具は全部そろいましたね。では！"}}},
};

}  // namespace

const std::vector<Tutorial::Line>& Tutorial::scenario(const std::string& scenarioId) {
    const auto found = SCENARIOS.find(scenarioId);
    if (found == SCENARIOS.end())
        throw std::invalid_argument("チュートリアルのシナリオ「" + scenarioId + "」はありません");
    return found->second;
}

Tutorial::Tutorial() : Base_pop("Tutorial"), textLayer(addNew<NPCTextLayer>()) {
    name = "Tutorial";
    textLayer.name = "textLayer";
    // The finger points at what the player is to tap, so the layer itself lets every tap through.
    mouseEnabled = false;
    // Switching off the layer's own mouse input does not cover its children, so the two display
    // parts are switched off one by one, each with its descendants. The text layer is left out
    // because it has to receive the taps that advance a scenario.
    for (rt::MovieClip* part : {&child("assist"), &end_dialog.clip}) {
        part->mouseEnabled = false;
        part->mouseChildren = false;
    }
    reset();
}

void Tutorial::begin() {
    _start();
    reset();
}

// Runs from the constructor, on every opening and on every closing, so it must work from any
// state, including before an end dialog tween exists.
void Tutorial::reset() {
    textLayer._stop();
    reading_.clear();
    portraitAhead_ = nullptr;
    assist.msgBox.setVisible(false);
    assist.finger.stop();
    assist.finger.setVisible(false);
    chaseTarget_ = nullptr;
    // A tween left running would still reach its last step and open the help page after the dialog
    // was dismissed or replaced.
    if (endDialogTween_) endDialogTween_->stop();
    end_dialog.clip.setVisible(false);
    endDialogPlaying_ = endDialogDone_ = false;
}

void Tutorial::setAssist(const std::string& message, rt::DisplayObject& target, bool frameChase, double rotation) {
    begin();
    auto& text = assist.msgBox.child<rt::TextField>("msg_txt");
    text.setText(message);
    // Centres the text vertically on the box's origin: a text 60 high gets y = -30. The height is
    // that of the new message, so this has to follow setText().
    text.setY(-text.textHeight() / 2);
    assist.msgBox.setVisible(!message.empty());
    assist.finger.setRotation(rotation);
    assist.finger.play();
    assist.finger.setVisible(true);
    // Going through stage coordinates lets the target sit anywhere in the display tree, not only
    // in this layer.
    const rt::Point point = globalToLocal(target.localToGlobal({}));
    assist.finger.setPosition(point.x, point.y);
    if (frameChase) chaseTarget_ = &target;
    // Comes last because it measures the finger where it finally stands.
    placeMessage(target);
}

// Tries the heights in order and keeps the first at which the box touches nothing in keepClear. If
// 330 hits the clock and 790 hits the target, 560 is tried; if that hits the finger, the box goes
// back to 330 and overlaps. All bounds are taken in stage coordinates so that they can be
// compared.
void Tutorial::placeMessage(const rt::DisplayObject& target) {
    if (!assist.msgBox.visible()) return;
    const rt::Stage& stage = rt::runtime().stage();
    std::vector<rt::Rectangle> keepClear{target.getBounds(stage), assist.finger.getBounds(stage)};
    if (const rt::DisplayObject* clock = findShown(stage, "clock_mc")) keepClear.push_back(clock->getBounds(stage));
    for (const double y : MESSAGE_PLACES) {
        // The box has to be moved before it is measured, since its bounds follow its position.
        assist.msgBox.setY(y);
        const rt::Rectangle box = assist.msgBox.getBounds(stage);
        if (std::ranges::none_of(keepClear, [&](const rt::Rectangle& clear) { return box.intersects(clear); })) return;
    }
    assist.msgBox.setY(MESSAGE_PLACES.front());
}

void Tutorial::playScenerio(const std::string& scenarioId) {
    begin();
    const std::vector<Line>& lines = scenario(scenarioId);
    // The queue is a copy, because reading uses it up while the table must stay whole for the next
    // time.
    reading_.assign(lines.begin(), lines.end());
    textLayer.setPosition(0, 0);
    textLayer.setVisible(true);
    showNextLine();
}

void Tutorial::showNextLine() {
    if (reading_.empty()) return _stop();
    // Copied, not referenced, because pop_front() destroys the element.
    const Line line = reading_.front();
    reading_.pop_front();
    const bool assistant = std::string_view(line.speaker) == ASSISTANT;
    portraitAhead_ = nullptr;
    textLayer.playText(assistant ? main->bitmapDataMaster->getBitmapData(ASSISTANT_PORTRAIT) : nullptr, line.speaker,
                       line.text);
}

// Called on each frame without a line change, but it fetches at most once per line: the held
// portrait ends later calls early until showNextLine() clears it.
void Tutorial::getPortraitAhead() {
    // While a line is read, the portrait of the young man who speaks the next is painted, rather than in the frame of
    // the tap that shows his line.
    if (portraitAhead_ || reading_.empty() || !textLayer.isActive()) return;
    if (std::string_view(reading_.front().speaker) != ASSISTANT) return;
    portraitAhead_ = main->bitmapDataMaster->getBitmapData(ASSISTANT_PORTRAIT);
}

void Tutorial::callEndDialog() {
    begin();
    endDialogPlaying_ = true;
    SoundMaster::playSE(SoundMaster::SE_SPECIAL_NOTICE);
    end_dialog.clip.setVisible(true);
    end_dialog.dialog.setAlpha(0);
    end_dialog.bg.setAlpha(0);
    // The fade takes 0.6 s and the wait 4 s, so the help opens about 4.6 s after the call. Without
    // a scene the help is skipped, but the layer still closes.
    endDialogTween_ =
        tween::serial({tween::parallel({tween::to(end_dialog.dialog, {.alpha = 1}, END_DIALOG_FADE_SEC),
                                        tween::to(end_dialog.bg, {.alpha = END_DIALOG_BG_ALPHA}, END_DIALOG_FADE_SEC)}),
                       tween::wait(END_DIALOG_SHOW_SEC), tween::call(*this, [this] {
                           if (end_dialog.scene) end_dialog.scene->pm->callHelp(Help::DIRECT_FLOWCHART);
                           // Only raises a flag. my_loop() does the closing, so reset() does not
                           // stop this tween from within its own callback.
                           endDialogDone_ = true;
                       })});
    endDialogTween_->play();
}

bool Tutorial::my_loop() {
    if (Base_pop::my_loop()) return true;
    chase();
    textLayer.play_loop();
    if (textLayer.isCallNext()) {
        showNextLine();
    } else {
        getPortraitAhead();
    }
    // If showNextLine() has just closed the layer, reset() has cleared both flags and this does
    // not close it again.
    if (endDialogPlaying_ && endDialogDone_) _stop();
    return false;
}

void Tutorial::chase() {
    rt::DisplayObject* target = chaseTarget_.get();
    if (!target) return;
    // A target that has left the stage is given up for good, and the finger stays at its last
    // place. A destroyed target already reads as null through the weak pointer.
    if (!target->stage()) {
        chaseTarget_ = nullptr;
        return;
    }
    const rt::Point point = globalToLocal(target->localToGlobal({}));
    assist.finger.setPosition(point.x, point.y);
    // Overrides the rotation given to setAssist() on every frame of a chase.
    assist.finger.setRotation(0);
}

void Tutorial::_stop() {
    if (!isStart) return;
    Base_pop::_stop();
    reset();
}

void Tutorial::frameEnd() {
    textLayer.frameEnd();
}

void Tutorial::_remove() {
    if (isRemoved()) return;
    // Has to come before the text layer is removed, because reset() still calls it.
    reset();
    endDialogTween_ = nullptr;
    textLayer._remove();
    Base_pop::_remove();
}
