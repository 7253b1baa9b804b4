#pragma once

#include <memory>

#include "shell/ClipEX.h"

class NPCData;
class OrderData;
class OrderProperty;

/// A townsperson: which order it offers, the order it handed out, its balloon, and the one line a tap queues.
/// The job person is an NPC_MC without a master row, whose balloon stays on "albeit".
class NPC_MC : public ClipEX {
public:
    NPC_MC();

    /// Shows the person's portrait and works out its orders.
    void setNPCData(const NPCData& data);
    /// Forgets a handed-over order, finds its open order or the next to offer, and sets the balloon.
    void check();
    /// Queues the person's line for the scene's dialogue box, and hands over, accepts or waits on its order.
    /// Throws std::logic_error for an order that was handed over already.
    void touch();
    /// Shows a picture for a person without a master row.
    void setPortrait(const std::string& pictureName);
    void _remove() override;

    const NPCData* _myData = nullptr;
    std::shared_ptr<OrderData> juchuchuOrder;
    const OrderProperty* dispatchOrder = nullptr;
    bool isActive = true;

    /// The portrait stands this tall in the street.
    static constexpr double FIGURE_HEIGHT = 150;

private:
    void showPortrait(const std::shared_ptr<rt::BitmapData>& picture);
};
