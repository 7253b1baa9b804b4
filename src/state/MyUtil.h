#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display/Geometry.h"

namespace rt {
class DisplayObject;
class TextField;
}  // namespace rt

/// Random numbers, amounts and times as text, outside links and the share text.
class MyUtil {
public:
    MyUtil() = delete;

    /// Uniform in [0, 1). Every random choice of the game comes from here.
    static double random();
    /// Makes the choices repeatable.
    static void seedRandom(std::uint64_t seed);
    /// A whole number from min to max, both included.
    static int xGetRandom(int min, int max);
    /// The same for the random query values of the requests to the servers. They come from a generator of their own,
    /// so that answers arriving sooner or later leave the game's choices as the seed made them.
    static int xGetRandomQuery(int min, int max);

    /// With thousands separators.
    static std::string numberFormat(double number);
    /// Turns ASCII digits into full-width ones.
    static std::string Han2Zen(std::string_view text);
    /// Hours, minutes and seconds, each of at least two digits.
    static std::array<std::string, 3> secToArray(std::int64_t seconds);
    /// Drops blanks, CR and LF from both ends.
    static std::string trim(std::string_view text);

    /// The stage position of the object's origin.
    static rt::Point getGlobalPoint(const rt::DisplayObject& object);

    /// Hands the URL to the browser or the app of its scheme; a failure is ignored.
    static void webOpen(const std::string& url);
    static bool checkJP();
    static void _review();
    static void _line_kidou();
    static void _tw_kidou();
    static void _fb_kidou();
    static void setShare(rt::TextField& field, std::string_view text);
    static void copyShare(const rt::TextField& field);
};
