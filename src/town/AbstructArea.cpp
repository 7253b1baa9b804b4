/*
 * Binds the parts of a district's street clip to numbered slots, passes their taps to the scene
 * and builds the tweens that the scene plays. Slots count from 1, but _kanban counts from 0, so
 * shop n has board n - 1 and the office board is index 3. The scene pointer must be set before
 * addEvent(), which otherwise registers nothing. The two entrance builders put the parts into
 * their start state at once, so the parts stay hidden or displaced until the returned tween is
 * played. After _remove() the part pointers are empty and the other methods must not be used.
 */
#include "town/AbstructArea.h"

#include <algorithm>
#include <cmath>

#include "platform/display/MovieClip.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/AlbeitData.h"
#include "state/NPCData.h"
#include "state/Pro.h"
#include "state/ShopData.h"
#include "state/StatusManager.h"
#include "state/Utility.h"
#include "town/NPC_MC.h"
#include "town/TownScene.h"

namespace {

constexpr double FALL_HEIGHT = 180;
constexpr double FALL_SECONDS = 1;
constexpr double FALL_STAGGER = 0.05;
constexpr double GROW_SECONDS = 1;
constexpr double HOP_HEIGHT = 100;
constexpr double HOP_SECONDS = 0.3;
constexpr double SMALLEST_NAME = 11;

/// A shop's name that is too long for its board is set smaller, down to a size that still reads.
void setBoardName(rt::TextField& field, const std::string& name) {
    // The text goes in first because textWidth() measures what the field holds.
    field.setText(name);
    const double room = field.width() - 2 * rt::TextField::GUTTER;
    if (field.textWidth() <= room) return;
    rt::TextFormat format = field.defaultTextFormat();
    // Scales the size by the share of the text that fits. With size 24 and room for 100, a text
    // 150 wide gets 16; one 300 wide would get 8 and is held at 11, so it may still overrun the
    // board.
    format.size = std::max(SMALLEST_NAME, std::floor(format.size * room / field.textWidth()));
    field.setDefaultTextFormat(format);
    // A default format applies only to text set after it, so the name is set again.
    field.setText(name);
}

}  // namespace

AbstructArea::AbstructArea(int area) : area_no(area), view_(&addNew<rt::MovieClip>("Area_" + std::to_string(area))) {
    rt::MovieClip& view = *view_;
    for (int slot = 1; slot <= 3; ++slot) npc[slot] = &view.child<NPC_MC>("npc_" + std::to_string(slot));
    // The order matters: boards 1 to 3 must land at indices 0 to 2 and the office board at 3, as
    // the other methods index them.
    for (const char* kanbanName : {"kanban_1", "kanban_2", "kanban_3", "tavrin_kanban"}) {
        rt::MovieClip& kanban = view.child(kanbanName);
        _kanban.push_back(&kanban);
        Utility::toEnabled(kanban.child("saleMC"));
    }
    // Every signboard is flagged: it fades in, and its shop takes taps.
    _player = &view.child("player");
    Utility::toEnabled(*_player);
    for (int point = 1; point <= 4; ++point) {
        _shop_positions[point] = &view.child<rt::DisplayObject>("shop_pt" + std::to_string(point));
    }
    for (int building = 1; building <= 3; ++building) {
        // Not every street has to contain all three decor buildings, so a lacking one is skipped.
        if (auto* decor = view.findChild("building_" + std::to_string(building))) Utility::toEnabled(*decor);
    }
    registAlbeitNPC(view.child<NPC_MC>("albeit_mc"));

    const Pro& pro = *main->pro;
    for (int shop = 1; shop <= 3; ++shop) {
        // A shop slot without data gets an empty board.
        const ShopData* data = pro.shopData[area][shop];
        setBoardName(_kanban[shop - 1]->child<rt::TextField>("name_txt"), data ? data->shopName : "");
    }
    _kanban[3]->child<rt::TextField>("name_txt").setText("鑑定所");
}

void AbstructArea::registAlbeitNPC(NPC_MC& person) {
    albeit = &person;
    person.child("fukidashi").gotoAndStop("albeit");
    person.setPortrait(albeitPortrait(manager->daily->chapter()));
}

std::string AbstructArea::albeitPortrait(int chapter) {
    const AlbeitData* job = AlbeitData::getChapterAlbeitData(chapter);
    // A chapter without a job falls back to the first portrait.
    return job ? job->image : "ALBEIT_1";
}

void AbstructArea::setPlayerShokiPosition(int position) {
    if (position < 1 || position > 4) return;
    const rt::DisplayObject& point = *_shop_positions[position];
    _player->setPosition(point.x(), point.y());
    // At a door the player stands behind the signboards, whose names stay readable.
    int lowestBoard = view_->getChildIndex(point);
    // Finds the lowest layer among the stand point and all the boards; the player has to go
    // beneath it.
    for (const rt::MovieClip* kanban : _kanban) lowestBoard = std::min(lowestBoard, view_->getChildIndex(*kanban));
    // Moving a child takes it out first, which shifts everything above it down by one. With the
    // player at 2 and the lowest board at 5, the board drops to 4, so the player goes to 4 and
    // pushes it back to 5. A player at 7 goes straight to 5 and pushes the board to 6.
    if (view_->getChildIndex(*_player) < lowestBoard) --lowestBoard;
    view_->setChildIndex(*_player, lowestBoard);
}

void AbstructArea::setChapterLv(int chapter) {
    _chapterLv = chapter;
}

void AbstructArea::checkSales() {
    // Any coefficient other than 1 counts as a sale.
    const bool sale = manager->daily->SALE_KEISU[area_no] != 1;
    for (rt::MovieClip* kanban : _kanban) {
        // "tavrin_kanban" does not begin with "kanban_", so the office's sale tag is left alone.
        if (kanban->name.find("kanban_") == 0) kanban->child("saleMC").setVisible(sale);
    }
}

void AbstructArea::setNPCData() {
    for (int slot = 1; slot <= 3; ++slot) {
        // A slot without a master row is left as it is.
        if (const NPCData* data = main->pro->NPC_AREA_Master[area_no][slot]) npc[slot]->setNPCData(*data);
    }
}

void AbstructArea::updateNPC() {
    for (int slot = 1; slot <= 3; ++slot) npc[slot]->check();
}

void AbstructArea::addEvent() {
    if (!scene) return;
    MyClickManager& clicks = *main->myClickManager;
    TownScene& owner = *scene;
    const auto shopTap = [&](rt::DisplayObject& part, int key, bool pressedLook) {
        // With its children out of the way, the part itself is the target of the tap, and that is
        // the object carrying the key.
        if (auto* container = part.asContainer()) container->mouseChildren = false;
        clicks.addEventListener(part, {this, [&owner](rt::Event& event) { owner.touch_shop(event); }});
        clicks.setKey(part, key);
        if (!pressedLook) clicks.setDownMeido(part, 0);
    };
    for (int shop = 1; shop <= 3; ++shop) {
        // A building and its board share one key, so a tap on either reaches touch_shop() as the
        // same shop.
        shopTap(view_->child("shop_" + std::to_string(shop)), shop, true);
        if (kanbanEnabled) shopTap(*_kanban[shop - 1], shop, false);
    }
    shopTap(view_->child("tavrin"), KEY_TAVRIN, true);
    if (kanbanEnabled) shopTap(*_kanban[3], KEY_TAVRIN, false);
    for (int slot = 1; slot <= 3; ++slot) {
        npc[slot]->mouseChildren = false;
        clicks.addEventListener(*npc[slot], {this, [&owner](rt::Event& event) { owner._npc_touch(event); }});
        clicks.setKey(*npc[slot], slot);
    }
    albeit->mouseChildren = false;
    clicks.addEventListener(*albeit, {this, [&owner](rt::Event& event) { owner._npc_touch(event); }});
    // This key has the same value as KEY_TAVRIN. They do not clash because people go to
    // _npc_touch() and buildings to touch_shop().
    clicks.setKey(*albeit, KEY_ALBEIT);
}

void AbstructArea::removeEvent() {
    if (main) main->myClickManager->removeEventListenerAll(*view_);
}

rt::TweenPtr AbstructArea::getCharFallTween() {
    using namespace rt::tween;
    std::vector<rt::TweenPtr> falls;
    // The order sets the stagger, and the player has to stay last because the marker's return is
    // attached to falls.back().
    std::vector<rt::DisplayObject*> parts{npc[1], npc[2], npc[3], albeit, _player};
    rt::MovieClip& marker = _player->child("marker");
    marker.stop();
    marker.setVisible(false);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        rt::DisplayObject& part = *parts[k];
        // The landing height is read before the part is lifted, so each part must stand at its
        // resting place when this is called.
        const double y = part.y();
        part.setY(y - FALL_HEIGHT);
        part.setAlpha(0);
        // Starts are 0.05 s apart: the first person falls at 0 s and the player at 0.2 s, landing
        // at 1.2 s, when the marker reappears.
        falls.push_back(serial({wait(FALL_STAGGER * static_cast<double>(k)),
                                to(part, {.y = y, .alpha = 1}, FALL_SECONDS, rt::ease::bounceOut)}));
    }
    falls.back() = serial({falls.back(), gotoAndPlay(marker, 1), set(marker, {.visible = true})});
    return parallel(std::move(falls));
}

rt::TweenPtr AbstructArea::getFukidashiAndKanbanTween() {
    using namespace rt::tween;
    std::vector<rt::TweenPtr> parts;
    const auto grow = [&](NPC_MC& person, double fromScale) {
        rt::MovieClip& balloon = person.child("fukidashi");
        balloon.setAlpha(0);
        balloon.setScaleX(fromScale);
        balloon.setScaleY(fromScale);
        parts.push_back(to(balloon, {.scaleX = 1, .scaleY = 1, .alpha = 1}, GROW_SECONDS, rt::ease::backOut));
    };
    for (int slot = 1; slot <= 3; ++slot) {
        // People who are not active are hidden and get no tween; active ones grow from a fifth of
        // full size, the job person from nothing.
        npc[slot]->setVisible(npc[slot]->isActive);
        if (npc[slot]->isActive) grow(*npc[slot], 0.2);
    }
    albeit->setVisible(albeitActive);
    if (albeitActive) grow(*albeit, 0);
    for (rt::MovieClip* kanban : _kanban) {
        kanban->setAlpha(0);
        kanban->setVisible(true);
        parts.push_back(to(*kanban, {.alpha = 1}, GROW_SECONDS, rt::ease::backOut));
    }
    return parallel(std::move(parts));
}

rt::TweenPtr AbstructArea::createJumpTween(rt::Point target) {
    using namespace rt::tween;
    p = target;
    rt::MovieClip& marker = _player->child("marker");
    rt::DisplayObject& figure = *_player;
    // Nothing moves until the tween is played, but the starting height is read now, so the player
    // must not move in between. A hop from y 200 to y 300 fades out rising to 100, reappears at
    // the target's x at 200 and fades in falling to 300, in 0.6 s altogether.
    return serial({call(*this,
                        [&marker] {
                            marker.stop();
                            marker.setVisible(false);
                        }),
                   to(figure, {.y = figure.y() - HOP_HEIGHT, .alpha = 0}, HOP_SECONDS, rt::ease::quadOut),
                   set(figure, {.x = target.x, .y = target.y - HOP_HEIGHT}),
                   to(figure, {.y = target.y, .alpha = 1}, HOP_SECONDS, rt::ease::quadIn), gotoAndPlay(marker, 1),
                   set(marker, {.visible = true})});
}

rt::Point AbstructArea::beside(const rt::DisplayObject& person, bool right) const {
    return {person.x() + (right ? JUMP_SIDE : -JUMP_SIDE), person.y()};
}

void AbstructArea::_remove() {
    // The listeners go first, while the street clip and its parts are still in place.
    removeEvent();
    scene = nullptr;
    for (int slot = 1; slot <= 3; ++slot) {
        if (npc[slot]) npc[slot]->_remove();
        npc[slot] = nullptr;
    }
    if (albeit) albeit->_remove();
    albeit = nullptr;
    _shop_positions = {};
    _kanban.clear();
    _player = nullptr;
    SpriteEX::_remove();
}
