#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "state/MasterText.h"
#include "state/MyUtil.h"

namespace rt {
class DisplayObjectContainer;
class MovieClip;
}  // namespace rt

/// Display-tree walks, text formats, and copying and shuffling of data.
class Utility {
public:
    Utility() = delete;

    template <class T>
    static std::vector<T> shuffle(std::vector<T> rest) {
        std::vector<T> shuffled;
        shuffled.reserve(rest.size());
        while (!rest.empty()) {
            const auto drawn = rest.begin() + MyUtil::xGetRandom(0, static_cast<int>(rest.size()) - 1);
            shuffled.push_back(std::move(*drawn));
            rest.erase(drawn);
        }
        return shuffled;
    }
    /// 0, 1, … count − 1.
    static std::vector<int> createIndexArray(int count);
    /// Plain data are values here, so a copy shares nothing with its source.
    template <class T>
    static T clone(const T& value) {
        return value;
    }

    /// Floored to `decimals` places; `fixed` pads them with zeros.
    static std::string numberFormatter(double value, int decimals, bool fixed = false);
    /// The keys "HH", "MM" and "SS" of a text template.
    static std::map<std::string, std::string> getReplaceArrayToSecArray(const std::array<std::string, 3>& time);
    static std::string getColorHtmlText(std::string_view text, std::string_view color);
    static std::string trim(std::string_view text) { return MyUtil::trim(text); }
    /// The rows and cells of a master text, both counted from 1.
    static MasterText::Table getStringToArrayArray(std::string_view text, char separator = '\t') {
        return MasterText::tokenise(text, separator);
    }

    /// The object and everything inside it stop taking touches.
    static void toEnabled(rt::DisplayObject& object);
    static void stopAllClips(rt::DisplayObjectContainer& container);
    /// Steps the clip, and the clips directly nested in it, one frame on.
    static void gotoNextAll(rt::MovieClip& clip);
    /// Restacks the listed children among their own places, the lowest on screen in front.
    static void sortYEX(std::vector<rt::DisplayObject*> objects, rt::DisplayObjectContainer& container);

    static double _absXY(rt::Point a, rt::Point b) { return (a - b).length(); }
    static double _abs2pt(double a, double b) { return std::abs(a - b); }
};
