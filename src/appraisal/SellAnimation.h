#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/tween/Tween.h"

class AppraiseScene;
class BitmapContainer;
class MiniItemContainer;
class OBJECT_ITEM;

/// What the office plays between booking a sale and showing its result: up to six of the sold items drop onto the
/// counter, six coins graded by the sale's value drop beside them with a clink, and a second passes.
class SellAnimation : public rt::Object {
public:
    using Item = std::shared_ptr<OBJECT_ITEM>;

    static constexpr int ITEM_MAX = 6;
    static constexpr int COIN_COUNT = 6;
    /// The values of sell_step.
    static constexpr int IDLE = 0;
    static constexpr int PLAYING = 1;
    static constexpr int FINISHING = 99;
    /// Each threshold that a sale's value exceeds raises three coins by a level.
    static constexpr std::array<double, 13> COIN_THRESHOLDS = {
        10000, 50000, 100000, 150000, 300000, 500000, 750000, 1000000, 1500000, 2000000, 3000000, 5000000, 8000000};

    explicit SellAnimation(AppraiseScene& scene);
    ~SellAnimation() override;

    /// The levels of the six coins for a sale of that value, from 1; the picture of a level above 7 is level 7's.
    static std::array<int, COIN_COUNT> coinLevels(double value);

    /// Lays out the sold items, in pick order, and the coins, and returns the animation to play.
    rt::TweenPtr createSellAnimation(const std::vector<Item>& items, double value);
    /// Plays it and watches it from the next frame on.
    void start(const std::vector<Item>& items, double value);
    /// One step, each frame while the office shows a sale.
    void sell_animation_loop();
    /// Frees the pictures, used and pooled, and the coins.
    void dispose();

    int sell_step = IDLE;
    rt::TweenPtr sellTween;
    std::vector<std::shared_ptr<MiniItemContainer>> sellImages;
    std::vector<std::shared_ptr<MiniItemContainer>> sellImagesPool;
    std::vector<std::shared_ptr<BitmapContainer>> coinImages;

private:
    AppraiseScene& scene_;
    rt::TweenPtr hideLater_;
};
