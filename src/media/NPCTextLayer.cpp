/*
 * Shows a person's portrait, name and line in one box, either directly through playText or from
 * the shared queue, whose lines playNotify takes one at a time in order of arrival.
 */
#include "media/NPCTextLayer.h"

#include "media/BitmapContainer.h"

namespace {

constexpr double PORTRAIT_HEIGHT_MAX = 250;

}  // namespace

NPCTextLayer::NPCTextLayer() : TextLayer("NPCTextLayer", "npcTextDialog", "npc_txt") {
    charContainer().autoAlignX = BitmapContainer::AlignX::Center;
    charContainer().autoAlignY = BitmapContainer::AlignY::Bottom;
}

void NPCTextLayer::playText(Picture portrait, std::string_view speaker, std::string_view line) {
    BitmapContainer& holder = charContainer();
    // Full size first, so that the height read below is the picture's own: 500 gives a scale of
    // 0.5.
    holder.setScale(1);
    holder.setBitmapData(std::move(portrait));
    if (holder.height() > PORTRAIT_HEIGHT_MAX) holder.setScale(PORTRAIT_HEIGHT_MAX / holder.height());
    npcTextDialog().child<rt::TextField>("name_txt").setText(speaker);
    playLine(line);
}

void NPCTextLayer::notify(Picture portrait, std::string speaker, std::string line) {
    notifies_.push_back({std::move(portrait), std::move(speaker), std::move(line)});
}

void NPCTextLayer::playNotify() {
    if (!isExistNotify()) return;
    const Line line = std::move(notifies_.front());
    notifies_.pop_front();
    playText(line.image, line.speaker, line.naiyou);
}

BitmapContainer& NPCTextLayer::charContainer() const {
    return npcTextDialog().child<BitmapContainer>("charContainer");
}

void NPCTextLayer::_remove() {
    // charContainer reaches through the dialog and would dereference null without one.
    if (dialog()) charContainer().destroy();
    TextLayer::_remove();
}
