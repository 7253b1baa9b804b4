#pragma once

#include <memory>
#include <string>

#include "media/TextWrite.h"
#include "platform/tween/Tween.h"
#include "shell/Base_pop.h"

class CatalogShousaiLayout;
class ItemData;

/// Sells the next hint of a treasure that is not found yet, for a gem. After the payment a caller of the treasure's
/// category phones in the condition, and a card shows it, with the signature when this hint reveals it.
class Cheat : public Base_pop {
public:
    enum Phase { PHASE_OFFER = 1, PHASE_CALL = 2, PHASE_CARD = 3 };
    /// Where the popup stands, in the order a purchase goes through; the phase follows from it.
    enum class Step {
        Offer,    ///< the offer waits for done, cancel or the video button
        Dial,     ///< paid: the next frame builds the line and starts the call
        Ringing,  ///< the phone rings in; at the end of its motion the caller starts to speak
        Talking,  ///< the line is being typed; a tap shows it whole
        Said,     ///< the whole line shows with its end marker; a tap hangs up
        HangUp,   ///< the next frame puts the phone down and brings in the card
        Card,     ///< the card waits for its close button
    };
    /// What the latched key asks for.
    static constexpr int KEY_DONE = 1;  ///< the done button, a tap on the call, or the card's close button
    static constexpr int KEY_CANCEL = 2;
    static constexpr int KEY_VIDEO = 99;

    static constexpr const char* CALL_COLOR = "#FF0000";

    Cheat();

    /// Before each opening: the treasure and its page in the host's book, over which the popup lays its own copy.
    void setup(PopManager& opener, const ItemData& item, CatalogShousaiLayout& page);

    void _start() override;
    void frameEnd() override { key_ = 0; }
    void _remove() override;

    int phase() const;
    /// True while a motion of its own plays, which takes no taps.
    bool isMoving() const { return motion_ && motion_->isPlaying(); }
    Step step() const { return step_; }
    /// 1..3; the hint that a purchase would reveal.
    int nextHint() const { return nextHint_; }
    /// False when the treasure has no hint left to sell: the purchase is refused.
    bool isSellable() const { return sellable_; }
    /// The line of the call, as it is typed.
    const std::string& callLine() const { return line_; }

private:
    bool my_loop() override;
    void addEvent() override;
    void removeEvent() override;

    void onGem() { gemFlg_ = true; }
    void offerRefresh();
    // The steps that run in a frame of their own.
    void offer();
    void dial();
    void typeLine();
    void lineSaid();
    void hangUp();
    void card();
    /// The end of the call-in: the talk sound, the typing and the signature's entrance.
    void speak();
    void placeOverHost(rt::DisplayObject& part, const rt::DisplayObject& hostPart, rt::Point offset = {});
    void setSignature(rt::MovieClip& holder, bool shown);

    rt::MovieClip& bg_;
    CatalogShousaiLayout& layout_;
    rt::DisplayObject& waku_;
    rt::DisplayObject& waku_mask_;
    rt::MovieClip& first_dialog_;
    rt::MovieClip& second_dialog_;
    rt::MovieClip& third_dialog_;
    rt::MovieClip& phone_;
    rt::MovieClip& denpa_;
    rt::MovieClip& face_;
    rt::MovieClip& fukidashi_;
    rt::MovieClip& end_marker_;
    rt::MovieClip& call_sign_;
    std::unique_ptr<TextWrite> writer_;

    const ItemData* item_ = nullptr;
    std::string template_;
    int nextHint_ = 1;
    int bitsAfter_ = 0;
    std::string joken_;
    std::string line_;
    bool signFlg_ = false;
    bool sellable_ = false;

    Step step_ = Step::Offer;
    int key_ = 0;
    bool gemFlg_ = false;
    rt::TweenPtr motion_;
    rt::TweenPtr signMotion_;
};
