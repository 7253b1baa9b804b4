/*
 * Turns a booked sale into a timed show on the office's animation layer and then hands over to the
 * result pop. start builds a fresh tween from the items and the sale's value and moves sell_step
 * to PLAYING; from then on sell_animation_loop polls that tween each frame. When it ends, the loop
 * opens the result, puts the office back into its waiting state and returns to IDLE, all in one
 * call. Item pictures are recycled through a pool and the coins are kept between sales, so both
 * live until dispose.
 */
#include "appraisal/SellAnimation.h"

#include <algorithm>

#include "appraisal/AppraiseScene.h"
#include "appraisal/SellResult.h"
#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/SoundMaster.h"
#include "parts/MiniItemContainer.h"
#include "shell/Main.h"
#include "state/OBJECT_ITEM.h"
#include "state/StatusManager.h"
#include "state/TutorialFlags.h"
#include "state/Utility.h"

namespace tween = rt::tween;

namespace {

/// The items' places on the counter: the first in the middle, the second and fourth right of it, the others left,
/// the sixth farthest.
constexpr std::array<rt::Point, SellAnimation::ITEM_MAX> ITEM_PLACES = {rt::Point{320, 850}, {430, 830}, {215, 830},
                                                                        {520, 870},          {130, 870}, {50, 840}};
/// The coins: the first three right of the items, the next two left of them, the last in front in the middle.
constexpr std::array<rt::Point, SellAnimation::COIN_COUNT> COIN_PLACES = {rt::Point{560, 790}, {600, 850}, {545, 905},
                                                                          {60, 800},           {100, 900}, {330, 915}};
// How far above its place on the counter an item starts: the first, resting at y 850, begins at
// 598.
constexpr double ITEM_DROP = 252;
constexpr double COIN_DROP = 55;

}  // namespace

// Keeps only a reference, so the scene must outlive this object; the layer is looked up at each
// use.
SellAnimation::SellAnimation(AppraiseScene& scene) : scene_(scene) {}

SellAnimation::~SellAnimation() = default;

// Walks the ascending thresholds and stops at the first one not exceeded, alternating between two
// sets of three coins. A value of 120000 passes three: the first and third raise the coins at
// indexes 1, 3 and 5 to level 3, the second raises 0, 2 and 4 to level 2. The comparison is
// strict, so exactly 10000 leaves every coin at level 1. Above 8000000 the odd indexes reach level
// 8.
std::array<int, SellAnimation::COIN_COUNT> SellAnimation::coinLevels(double value) {
    std::array<int, COIN_COUNT> levels;
    levels.fill(1);
    for (std::size_t threshold = 0; threshold < COIN_THRESHOLDS.size(); ++threshold) {
        if (!(value > COIN_THRESHOLDS[threshold])) break;
        // The 1st, 3rd, ... thresholds raise the even coins, the others the odd ones.
        for (std::size_t coin = threshold % 2 == 0 ? 1 : 0; coin < COIN_COUNT; coin += 2) ++levels[coin];
    }
    return levels;
}

rt::TweenPtr SellAnimation::createSellAnimation(const std::vector<Item>& items, double value) {
    rt::Sprite& layer = scene_.child<rt::Sprite>("sellAnimationContainer");
    const std::size_t count = std::min<std::size_t>(items.size(), ITEM_MAX);

    // Last sale's pictures leave the layer and go to the pool before any are taken, so a repeat
    // sale creates new ones only when it shows more items than there are pictures.
    for (const auto& picture : sellImages) picture->removeFromParent();
    sellImagesPool.insert(sellImagesPool.end(), sellImages.begin(), sellImages.end());
    sellImages.clear();
    while (sellImages.size() < count) {
        if (sellImagesPool.empty()) {
            sellImages.push_back(std::make_shared<MiniItemContainer>());
        } else {
            sellImages.push_back(sellImagesPool.back());
            sellImagesPool.pop_back();
        }
    }

    std::vector<rt::TweenPtr> falls;
    std::vector<rt::DisplayObject*> stacked;
    for (std::size_t i = 0; i < count; ++i) {
        MiniItemContainer& picture = *sellImages[i];
        picture.setImage(*items[i]->objectData());
        picture.setScale();
        layer.addChild(sellImages[i]);
        const rt::Point place = ITEM_PLACES[i];
        // Each picture starts raised and transparent; the tween brings it to its place. Starts are
        // 0.1 s apart, so with six items the last one lands after 0.5 + 0.8 = 1.3 s.
        picture.setPosition(place.x, place.y - ITEM_DROP);
        picture.setAlpha(0);
        falls.push_back(tween::serial({tween::wait(0.1 * static_cast<double>(i)),
                                       tween::parallel({tween::to(picture, {.y = place.y}, 0.8, rt::ease::bounceOut),
                                                        tween::to(picture, {.alpha = 1}, 0.8)})}));
        stacked.push_back(&picture);
    }
    // All pictures are raised by the same distance here, so their heights compare as they will on
    // the counter. The coins are added only later and take no part in this.
    if (!stacked.empty()) Utility::sortYEX(stacked, layer);

    BitmapDataMaster& pictures = *Main::getInstance()->bitmapDataMaster;
    const std::array<int, COIN_COUNT> levels = coinLevels(value);
    // Only the first sale, or the first after dispose, builds the coins; later sales just give
    // them new pictures and positions.
    while (coinImages.size() < COIN_COUNT) {
        auto coin = std::make_shared<BitmapContainer>();
        coin->autoAlignX = BitmapContainer::AlignX::Center;
        coin->autoAlignY = BitmapContainer::AlignY::Center;
        coinImages.push_back(coin);
    }
    std::vector<rt::TweenPtr> coinFalls;
    for (std::size_t i = 0; i < COIN_COUNT; ++i) {
        BitmapContainer& coin = *coinImages[i];
        coin.setBitmapData(pictures.getCoinImage(levels[i]));
        layer.addChild(coinImages[i]);
        const rt::Point place = COIN_PLACES[i];
        coin.setPosition(place.x, place.y - COIN_DROP);
        coin.setAlpha(0);
        coinFalls.push_back(tween::serial({tween::wait(0.05 * static_cast<double>(i)),
                                           tween::parallel({tween::to(coin, {.y = place.y}, 0.6, rt::ease::bounceOut),
                                                            tween::to(coin, {.alpha = 1}, 0.6)})}));
    }
    // The clink comes 0.5 s into the coin phase, while the last coin, which starts at 0.25 s and
    // falls for 0.6 s, is still moving.
    coinFalls.push_back(tween::serial({tween::wait(0.5), tween::call(scene_, [] {
                                           Main::getInstance()->soundMaster->playSE(SoundMaster::SE_E11);
                                       })}));
    return tween::serial({tween::parallel(std::move(falls)), tween::parallel(std::move(coinFalls)), tween::wait(1)});
}

// The previous tween is stopped first, because the new one reuses the same pictures and coins. The
// layer is made visible again since the end of an earlier sale hides it.
void SellAnimation::start(const std::vector<Item>& items, double value) {
    scene_.child("sellAnimationContainer").setVisible(true);
    if (sellTween) sellTween->stop();
    sellTween = createSellAnimation(items, value);
    sellTween->play();
    sell_step = PLAYING;
}

void SellAnimation::sell_animation_loop() {
    if (sell_step == IDLE) return;
    if (sell_step == PLAYING) {
        // A missing tween counts as finished, so the sequence cannot wait forever. Once it is
        // over, the code below runs in this same frame.
        if (sellTween && sellTween->isPlaying()) return;
        sellTween = nullptr;
        sell_step = FINISHING;
    }
    scene_.callPop(scene_.sellResultPop());
    rt::DisplayObject& layer = scene_.child("sellAnimationContainer");
    if (hideLater_) hideLater_->stop();
    // The layer stays for another second behind the opening result instead of vanishing at once.
    // The tween is kept in a member so that dispose can stop it.
    hideLater_ = tween::serial({tween::wait(1), tween::set(layer, {.visible = false})});
    hideLater_->play();
    sell_step = IDLE;
    scene_.status = AppraiseScene::WAIT;
    scene_.changeWaitUI();
    // The selling lesson counts as learned only here, after a sale has gone through. The flag is
    // merged with OR to keep the lessons already recorded, and SellCheck reads it to decide
    // whether to teach again.
    if (scene_.TUTORIAL_PHASE == TutorialFlags::HOW_TO_SELL) {
        MyFlags& flags = *Main::getInstance()->manager->flags;
        flags.setTutorialFlg(flags.tutorialFlg() | TutorialFlags::HOW_TO_SELL);
        scene_.TUTORIAL_STEP = 2;
    }
}

// Both tweens act on the layer or its pictures, so they are stopped before the pictures go. The
// lists end up empty, and createSellAnimation can fill them again.
void SellAnimation::dispose() {
    for (rt::TweenPtr* tween : {&sellTween, &hideLater_}) {
        if (*tween) (*tween)->stop();
        tween->reset();
    }
    for (auto* pictures : {&sellImages, &sellImagesPool}) {
        for (const auto& picture : *pictures) picture->_remove();
        pictures->clear();
    }
    for (const auto& coin : coinImages) {
        coin->destroy();
        coin->removeFromParent();
    }
    coinImages.clear();
}
