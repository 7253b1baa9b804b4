/*
 * Small stateless helpers for numbers, coloured text and the display tree. The tree walks call
 * themselves for nested objects, and no helper keeps anything between calls.
 */
#include "state/Utility.h"

#include <numeric>

#include "platform/display/MovieClip.h"
#include "platform/text/NumberText.h"

std::vector<int> Utility::createIndexArray(int count) {
    // A negative count gives an empty list.
    std::vector<int> indexes(std::max(count, 0));
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
}

std::string Utility::numberFormatter(double value, int decimals, bool fixed) {
    const double unit = std::pow(10, decimals);
    // With 1.159 and two places, 115.9 is floored to 115 and shown as 1.15.
    double units = std::floor(value * unit);
    // 1.15 × 100 comes out a hair below 115, and must not be shown as 1.14.
    if ((units + 1) / unit <= value) ++units;

    const std::string text = rt::numberText(units / unit);
    const std::size_t point = text.find('.');
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1, decimals);
    // With two places, 1.5 becomes "1.50" when fixed and stays "1.5" otherwise.
    if (fixed) fraction.resize(std::max(decimals, 0), '0');
    return text.substr(0, point) + (fraction.empty() ? "" : "." + fraction);
}

std::map<std::string, std::string> Utility::getReplaceArrayToSecArray(const std::array<std::string, 3>& time) {
    return {{"HH", time[0]}, {"MM", time[1]}, {"SS", time[2]}};
}

std::string Utility::getColorHtmlText(std::string_view text, std::string_view color) {
    return std::string("<font color='").append(color).append("'>").append(text).append("</font>");
}

void Utility::toEnabled(rt::DisplayObject& object) {
    object.mouseEnabled = false;
    if (rt::DisplayObjectContainer* container = object.asContainer()) container->mouseChildren = false;
}

// Walks through containers of every kind, so a clip inside a plain container is stopped too;
// gotoNextAll goes only from clip to clip.
void Utility::stopAllClips(rt::DisplayObjectContainer& container) {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(&container)) clip->stop();
    for (const auto& child : container.children()) {
        if (rt::DisplayObjectContainer* inner = child->asContainer()) stopAllClips(*inner);
    }
}

void Utility::gotoNextAll(rt::MovieClip& clip) {
    clip.nextFrame();
    // A copy, because a frame script may change the children.
    for (const auto& child : std::vector(clip.children())) {
        if (auto* inner = dynamic_cast<rt::MovieClip*>(child.get())) gotoNextAll(*inner);
    }
}

void Utility::sortYEX(std::vector<rt::DisplayObject*> objects, rt::DisplayObjectContainer& container) {
    std::vector<int> places;
    // The places are read before anything moves, because each setChildIndex shifts other children.
    for (const rt::DisplayObject* object : objects) places.push_back(container.getChildIndex(*object));
    std::ranges::sort(places);
    // The smallest y gets the lowest index and so lies at the back: y 30 at index 2 and y 10 at
    // index 5 change places. Equal y keep the order of the list.
    std::ranges::stable_sort(objects, {}, &rt::DisplayObject::y);
    for (std::size_t i = 0; i < objects.size(); ++i) container.setChildIndex(*objects[i], places[i]);
}
