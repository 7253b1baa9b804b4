/*
 * Sells one hint as a sequence of steps that my_loop advances. setup picks the hint and fills the
 * dialogs, so it must precede _start, which returns to the offer and fades it in. offer takes the
 * gems and saves, dial builds the line and the call-in motion, and that motion ends in speak; taps
 * then lead through the typed line to the card. While motion_ plays, my_loop stops short of the
 * steps, but signMotion_ does not hold them up. Listeners latch key_, and frameEnd clears it.
 */
#include "appraisal/Cheat.h"

#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/CatalogShousaiLayout.h"
#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "state/StatusManager.h"

namespace tween = rt::tween;
namespace ease = rt::ease;

namespace {

constexpr double FIRST_Y = 800;
// Added to FIRST_Y for the start, so the offer moves from 850 to 800 as it fades in.
constexpr double FIRST_RISE = 50;
constexpr double FIRST_OUT_Y = 840;
constexpr double PHONE_Y = 63;
// 663, where the phone waits before the call and where it returns on hanging up.
constexpr double PHONE_DOWN_Y = PHONE_Y + 600;
constexpr double CARD_Y = 758;
constexpr double CARD_START_Y = CARD_Y + 60;
constexpr double CARD_JOKEN_CENTRE_Y = 24;
constexpr double SMALL = 0.73;
constexpr double SIGN_SMALL = 0.4;
/// From the origin of a condition line to the middle of the highlight.
constexpr rt::Point WAKU_OFFSET{240, 15};
constexpr int WRITE_SPEED = 2;
constexpr int LINE_BREAK_WAIT = 18;

// Replaces the first occurrence alone and returns a text without the key unchanged. The text is
// taken by value, so the stored template keeps its placeholders for the next call.
std::string replaceFirst(std::string text, std::string_view key, std::string_view value) {
    if (const auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

// Position and visibility stay unset, so a caller that wants the part shown adds visible itself.
rt::Placement scaled(double scale, double alpha) {
    return {.scaleX = scale, .scaleY = scale, .alpha = alpha};
}

/// The name beside its category icon, the two together centred on the dialog.
void writeName(rt::MovieClip& dialog, const ItemData& item) {
    constexpr double ICON_HALF = 20, GAP = 8, MARGIN = 2;
    auto& name = dialog.child<rt::TextField>("name_txt");
    name.setText(item.trueName);
    rt::MovieClip& icon = dialog.child("categolyICON");
    icon.gotoAndStop(item.categolyNo);
    // The text must be set before it is measured. A text width of 100 gives 40 + 8 + 100 = 148, so
    // the icon's centre goes to −74 + 20 = −54 and the name field to −54 + 20 + 8 − 2 = −28.
    const double width = 2 * ICON_HALF + GAP + name.textWidth();
    icon.setX(-width / 2 + ICON_HALF);
    name.setX(icon.x() + ICON_HALF + GAP - MARGIN);
}

}  // namespace

Cheat::Cheat()
    : Base_pop("Cheat"),
      bg_(child("bg")),
      layout_(child<CatalogShousaiLayout>("layout")),
      waku_(child<rt::DisplayObject>("waku")),
      waku_mask_(child<rt::DisplayObject>("waku_mask")),
      first_dialog_(child("first_dialog")),
      second_dialog_(child("second_dialog")),
      third_dialog_(child("third_dialog")),
      phone_(second_dialog_.child("phone")),
      denpa_(second_dialog_.child("denpa")),
      face_(second_dialog_.child("face")),
      fukidashi_(second_dialog_.child("fukidashi")),
      end_marker_(fukidashi_.child("end_marker")),
      call_sign_(second_dialog_.child("sign_mc")),
      writer_(std::make_unique<TextWrite>(fukidashi_.child<rt::TextField>("joken_txt"))) {
    name = "Cheat";
    setDummySprite();
    first_dialog_.child<rt::TextField>("cost_txt").setText("×" + std::to_string(Pro::HINT_COST));
    writer_->setWriteSpeed(WRITE_SPEED);
    writer_->setMachiKai(LINE_BREAK_WAIT);
    for (rt::MovieClip* holder : {&call_sign_, &third_dialog_.child("sign_mc")}) {
        auto& picture = holder->child<BitmapContainer>("signatureContainer");
        // Alignment is set once here, so setSignature merely has to swap the bitmap.
        picture.autoAlignX = BitmapContainer::AlignX::Center;
        picture.autoAlignY = BitmapContainer::AlignY::Center;
    }
    for (rt::MovieClip* dialog : {&first_dialog_, &second_dialog_, &third_dialog_}) dialog->setVisible(false);
}

void Cheat::setup(PopManager& opener, const ItemData& item, CatalogShousaiLayout& page) {
    pm = &opener;
    // The signature's entrance is not part of motion_. Left running from an earlier call, it could
    // bring the sign back after it is hidden below.
    if (signMotion_) signMotion_->stop();
    signMotion_ = nullptr;
    item_ = &item;
    template_ = main->pro->getHintTemplate(item.categolyNo);

    const MyArchives& archives = *manager->archives;
    const int bits = archives.getCatalogJoukenStatus(item.index);
    // Picks the lowest hint not yet revealed: stored bits of 1 give hint 2 and bitsAfter_ 3. With
    // all three bits set it falls through to 3, where bitsAfter_ equals bits, and that makes the
    // hint unsellable.
    nextHint_ = (bits & Pro::BIT_MASK[1]) == 0 ? 1 : (bits & Pro::BIT_MASK[2]) == 0 ? 2 : 3;
    bitsAfter_ = bits | static_cast<int>(Pro::BIT_MASK[nextHint_]);
    // Only a hint that the treasure has, and that is not revealed yet, is for sale.
    sellable_ = nextHint_ <= item.hint_num && bitsAfter_ != bits && archives.getFoundTresureFlg(item.index) < 1;
    // The list is indexed by hint number, so the first hint is at 1. A number beyond the list
    // gives an empty condition.
    joken_ = nextHint_ < std::ssize(item.hints) ? item.hints[nextHint_] : "";

    auto& cardJoken = third_dialog_.child<rt::TextField>("joken_txt");
    cardJoken.setText(joken_);
    // Keeps the field's middle at 24 however tall it is: a height of 30 gives y = 24 − 15 = 9.
    cardJoken.setY(CARD_JOKEN_CENTRE_Y - cardJoken.height() / 2);
    face_.gotoAndStop(item.categolyNo);
    writeName(third_dialog_, item);

    // Must be settled before the setSignature calls below, which read it to choose the picture.
    signFlg_ = item.isExistSignature && item.signatureHintNo == nextHint_;
    call_sign_.setVisible(false);
    call_sign_.setAlpha(0);
    setSignature(call_sign_, false);
    setSignature(third_dialog_.child("sign_mc"), signFlg_);

    layout_.setup(item);
    layout_.reload();
    layout_.viewJoken();
    placeOverHost(layout_, page);
    // Frame and mask get the same point, taken from the host page's own condition line, so they
    // stay aligned with each other and with the text beneath.
    for (rt::DisplayObject* frame : {&waku_, &waku_mask_}) {
        placeOverHost(*frame, page.joken_txt(nextHint_), WAKU_OFFSET);
    }
}

void Cheat::setSignature(rt::MovieClip& holder, bool shown) {
    auto& picture = holder.child<BitmapContainer>("signatureContainer");
    // Passing null clears the picture of the treasure shown before. item_ must already be set for
    // the lookup.
    picture.setBitmapData(signFlg_ ? main->bitmapDataMaster->getSignature(item_->index) : nullptr);
    // The sign in the call is left alone: setup hides it, and the motion started in speak shows
    // it.
    if (&holder != &call_sign_) holder.setVisible(shown);
}

// Goes through global coordinates because the two parts have different parents. The offset is
// added in global units: a host part at (300, 200) with offset (240, 15) aims at (540, 215).
void Cheat::placeOverHost(rt::DisplayObject& part, const rt::DisplayObject& hostPart, rt::Point offset) {
    rt::Point global = hostPart.localToGlobal({0, 0});
    global.x += offset.x;
    global.y += offset.y;
    // The popup stands at the origin of its parent while it is open, wherever it waits while closed.
    const rt::Point local = parent() ? parent()->globalToLocal(global) : global;
    part.setPosition(local.x, local.y);
}

void Cheat::_start() {
    if (isStart) return;
    Base_pop::_start();
    step_ = Step::Offer;
    offerRefresh();

    using Parts = std::initializer_list<rt::DisplayObject*>;
    for (rt::DisplayObject* part : Parts{&first_dialog_, &second_dialog_, &third_dialog_, &layout_, &waku_}) {
        part->setVisible(false);
    }
    first_dialog_.setY(FIRST_Y + FIRST_RISE);
    for (rt::DisplayObject* part : Parts{&first_dialog_, &bg_, &layout_, &waku_}) part->setAlpha(0);
    // The dialog, the page copy and the frame take 0.5 and the background 0.3; my_loop acts on no
    // key until the longest has ended.
    motion_ = tween::parallel({
        tween::to(first_dialog_, {.y = FIRST_Y, .alpha = 1, .visible = true}, 0.5),
        tween::to(bg_, {.alpha = 1}, 0.3),
        tween::to(layout_, {.alpha = 1, .visible = true}, 0.5),
        tween::to(waku_, {.alpha = 1, .visible = true}, 0.5),
    });
    motion_->play();
}

void Cheat::offerRefresh() {
    rt::DisplayObject& done = first_dialog_.child("done_btn");
    // These are the conditions that offer tests at the press, so the button's look agrees with the
    // outcome.
    if (manager->gem() < Pro::HINT_COST || !sellable_) {
        main->pro->toButtonDark(done);
    } else {
        main->pro->toButtonNormal(done);
    }
    // Before the first setup and after _remove there is no item, and the button's look is all that
    // can be updated.
    if (!item_) return;
    writeName(first_dialog_, *item_);
    first_dialog_.child<rt::TextField>("stock_txt").setText("×" + std::to_string(manager->gem()));
}

void Cheat::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    // One key_ serves all the buttons, so the later of two presses in a frame counts. KEY_DONE has
    // three sources, and step_ decides what it means.
    const auto latch = [this](int key) { return rt::Listener(this, [this, key] { key_ = key; }); };
    clicks.addEventListener(first_dialog_.child("done_btn"), latch(KEY_DONE));
    clicks.addEventListener(first_dialog_.child("cancel_btn"), latch(KEY_CANCEL));
    clicks.addEventListener(first_dialog_.child("video_btn"), latch(KEY_VIDEO));
    clicks.addEventListener(second_dialog_, latch(KEY_DONE));
    clicks.setDownMeido(second_dialog_, 0);
    clicks.addEventListener(third_dialog_.child("close_btn"), latch(KEY_DONE));
    // The gem count can change while the offer is open. The handler sets a flag, and my_loop does
    // the refresh.
    manager->addEventListener(GameEvent::UPDATE_GEMS, {this, &Cheat::onGem});
}

void Cheat::removeEvent() {
    Base_pop::removeEvent();
    if (manager) manager->removeEventListener(GameEvent::UPDATE_GEMS, {this, &Cheat::onGem});
}

int Cheat::phase() const {
    switch (step_) {
        case Step::Offer:
            return PHASE_OFFER;
        // HangUp already counts as the card phase, although the phone has yet to go down. Dial
        // falls under the default, so the call phase begins with the payment.
        case Step::HangUp:
        case Step::Card:
            return PHASE_CARD;
        default:
            return PHASE_CALL;
    }
}

bool Cheat::my_loop() {
    if (Base_pop::my_loop()) return true;
    // Stands before the motion test so that the stock is brought up to date even while the dialog
    // still fades.
    if (std::exchange(gemFlg_, false)) offerRefresh();
    // Holds every step back until the motion ends, so hangUp can set step_ to Card at once without
    // card() taking a tap too early.
    if (motion_ && motion_->isPlaying()) return true;
    switch (step_) {
        case Step::Offer:
            offer();
            return false;
        case Step::Dial:
            dial();
            return true;
        case Step::Ringing:
            // The call-in's motion moves on when it ends.
            return true;
        case Step::Talking:
            typeLine();
            // typeLine can pass through Said to HangUp in a single call, so this is false just
            // when the line has come to rest waiting for a tap.
            return step_ != Step::Said;
        case Step::Said:
            lineSaid();
            return step_ != Step::Said;
        case Step::HangUp:
            hangUp();
            return false;
        case Step::Card:
            card();
            return false;
    }
    return false;
}

void Cheat::offer() {
    switch (key_) {
        case KEY_DONE:
            // Whatever the button looks like, the gems are counted at the press.
            if (!sellable_ || manager->gem() < Pro::HINT_COST) {
                SoundMaster::playSE(SoundMaster::SE_CANCEL);
                return;
            }
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            // All of the purchase is kept before the call plays, and none of it can happen twice.
            sellable_ = false;
            manager->setGem(manager->gem() - Pro::HINT_COST);
            manager->archives->setCatalogJoukenStatus(item_->index, bitsAfter_);
            // Saving follows both changes, so the payment and the revealed hint are stored
            // together.
            manager->_save("ヒントを聞きました");
            step_ = Step::Dial;
            return;
        case KEY_CANCEL:
            SoundMaster::playSE(SoundMaster::SE_CANCEL);
            _stop();
            return;
        case KEY_VIDEO:
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            // step_ stays at Offer, so the purchase can still be made after the video popup.
            pm->callDougaPop();
            return;
        default:
            return;
    }
}

void Cheat::dial() {
    // Moves on at once so that the line and the motion are built a single time.
    step_ = Step::Ringing;
    end_marker_.setVisible(false);
    end_marker_.stop();
    writer_->clearText();
    // Drops the words coloured for the previous call; this treasure's name and condition are
    // registered below.
    writer_->clearColor();
    line_ = replaceFirst(replaceFirst(template_, "ITEMNAME", item_->trueName), "JOUKEN", joken_);
    writer_->setColor(item_->trueName, CALL_COLOR);
    writer_->setColor(joken_, CALL_COLOR);
    writer_->addText(line_);
    phone_.setY(PHONE_DOWN_Y);
    phone_.gotoAndStop(1);
    phone_.setVisible(false);
    denpa_.setVisible(false);
    denpa_.stop();
    fukidashi_.setVisible(false);
    // Bubble and face start small and transparent, for the motion to bring up to full size.
    scaled(SMALL, 0).applyTo(fukidashi_);
    scaled(SMALL, 0).applyTo(face_);

    rt::Placement ringing = scaled(1, 1);
    // Carried in the target placement, so the bubble's own tween also makes it visible.
    ringing.visible = true;
    // The phone is up after 0.1 + 0.7 = 0.8 and rings until 1.8. The bubble then takes 0.4 and the
    // face 0.2 + 0.5 = 0.7, so speak runs at about 2.5. That last call is the one way out of
    // Ringing: without it the popup would wait there for good.
    motion_ = tween::serial({
        tween::parallel({
            tween::to(first_dialog_, {.y = FIRST_OUT_Y, .alpha = 0}, 0.5),
            tween::to(layout_, {.alpha = 0}, 0.5),
            tween::to(waku_, {.alpha = 0}, 0.5),
            tween::set(second_dialog_, {.visible = true}),
            tween::serial({
                tween::wait(0.1),
                tween::set(phone_, {.visible = true}),
                tween::to(phone_, {.y = PHONE_Y}, 0.7, ease::quadOut),
                tween::set(denpa_, {.visible = true}),
                tween::gotoAndPlay(denpa_, 1),
                tween::call(*this, [] { SoundMaster::playSE(SoundMaster::SE_E5); }),
                tween::wait(1),
                tween::parallel({
                    tween::gotoAndStop(phone_, 2),
                    tween::call(*this, [] { SoundMaster::playSE(SoundMaster::SE_E6); }),
                    tween::to(fukidashi_, ringing, 0.4),
                    tween::serial({tween::wait(0.2), tween::to(face_, scaled(1, 1), 0.5, ease::bounceOut)}),
                }),
            }),
        }),
        tween::call(*this, [this] { speak(); }),
    });
    motion_->play();
}

void Cheat::speak() {
    SoundMaster::playSE(SoundMaster::SE_CHAR_TALK);
    writer_->writeStart();
    if (signFlg_) {
        // Puts the sign back to its small, transparent start; it grows to full size 2 seconds into
        // the talk.
        scaled(SIGN_SMALL, 0).applyTo(call_sign_);
        rt::Placement shown = scaled(1, 1);
        shown.visible = true;
        // Its own motion: the call takes taps while it plays.
        signMotion_ = tween::serial({tween::wait(2), tween::to(call_sign_, shown, 0.5, ease::backOut)});
        signMotion_->play();
    }
    step_ = Step::Talking;
}

void Cheat::typeLine() {
    bool done = false;
    // A tap counts here just while the writer runs. It completes the text in one go instead of
    // advancing it.
    if (writer_->isStart() && key_ == KEY_DONE) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        writer_->textAllWrite();
        writer_->writeStop();
        // The signature's entrance is cut short with the typing, so that it does not trail behind
        // a line already shown whole.
        if (signMotion_ && signMotion_->isPlaying()) signMotion_->skip();
        // The tap has done its work: going on to the card takes another.
        key_ = 0;
        done = true;
    } else {
        // A writer that has stopped counts as finished and is not advanced; otherwise this call
        // moves the typing on by one writeLoop.
        done = !writer_->isStart() || writer_->writeLoop() != TextWrite::Progress::Writing;
    }
    if (!done) return;
    // Reached from both endings, by tap or by itself, so the talk sound started in speak stops
    // with the line.
    main->soundMaster->stopSE(SoundMaster::SE_CHAR_TALK);
    step_ = Step::Said;
    end_marker_.setVisible(true);
    end_marker_.play();
    // A tap latched in the frame in which the line finished by itself hangs up at once.
    lineSaid();
}

void Cheat::lineSaid() {
    if (key_ != KEY_DONE) return;
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    end_marker_.stop();
    // The phase changes now, but the phone goes down in a later pass of my_loop.
    step_ = Step::HangUp;
}

void Cheat::hangUp() {
    third_dialog_.setY(CARD_START_Y);
    third_dialog_.setAlpha(0);
    step_ = Step::Card;
    SoundMaster::playSE(SoundMaster::SE_E7);
    // The phone lifts from 63 to 43, then drops to 663, which takes 0.1 + 0.4 + 0.4 = 0.9. After a
    // pause of 1.5 the sound stops at 2.4 and the card takes 0.8 to arrive, so its close button
    // answers from about 3.2 on.
    motion_ = tween::parallel({
        tween::to(face_, scaled(SMALL, 0), 0.3),
        tween::to(fukidashi_, scaled(SIGN_SMALL, 0), 0.3),
        tween::to(call_sign_, scaled(SIGN_SMALL, 0), 0.3),
        tween::serial({
            tween::wait(0.1),
            tween::to(phone_, {.y = PHONE_Y - 20}, 0.4, ease::quadOut),
            tween::to(phone_, {.y = PHONE_DOWN_Y, .visible = false}, 0.4, ease::quadIn),
            tween::set(second_dialog_, {.visible = false}),
            tween::call(*this, [this] { denpa_.stop(); }),
            tween::wait(1.5),
            tween::call(*this, [this] { main->soundMaster->stopSE(SoundMaster::SE_E7); }),
            tween::call(*this, [] { SoundMaster::playSE(SoundMaster::SE_RULER); }),
            tween::to(third_dialog_, {.y = CARD_Y, .alpha = 1, .visible = true}, 0.8),
        }),
    });
    motion_->play();
}

void Cheat::card() {
    if (key_ != KEY_DONE) return;
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    // Nothing is left to store at this point, since offer saved the purchase before the call.
    _stop();
}

void Cheat::_remove() {
    // Both motions move parts of this popup, and motion_ also calls back into it, so they stop
    // before anything is released.
    for (const rt::TweenPtr& motion : {motion_, signMotion_}) {
        if (motion) motion->stop();
    }
    // The writer works on a text field inside the popup, so it goes before the base class takes
    // the popup down.
    writer_.reset();
    layout_._remove();
    // With no item, a late offerRefresh stops before it writes the name.
    item_ = nullptr;
    Base_pop::_remove();
}
