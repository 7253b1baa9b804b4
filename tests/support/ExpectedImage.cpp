/*
 * Calls two pictures equal when few enough pixels are clearly off, so slight differences at edges
 * do not fail a test.
 */
#include "support/ExpectedImage.h"

#include <cstdlib>

namespace {

/// A pixel differs when a channel is further off than this.
constexpr int CHANNEL_TOLERANCE = 24;
// In a picture of 100 × 100 pixels, 20 differing pixels still pass and 21 fail.
constexpr double MAX_DIFFERING_SHARE = 0.002;

bool differs(std::uint32_t a, std::uint32_t b) {
    // Goes through all four bytes, alpha included. A channel that is 24 off passes, and one that
    // is 25 off makes the pixel differ.
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > CHANNEL_TOLERANCE)
            return true;
    }
    return false;
}

double differingShare(const rt::BitmapData& a, const rt::BitmapData& b) {
    // Another size counts as wholly different, which also keeps the loops inside both pictures.
    if (a.rect() != b.rect()) return 1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) count += differs(a.getPixel32(x, y), b.getPixel32(x, y));
    }
    return static_cast<double>(count) / (a.width() * a.height());
}

}  // namespace

testing::AssertionResult matchesExpectedImage(const rt::BitmapData& actual, const std::string& name) {
    const std::string base = ZARMENIA_SOURCE_DIR "/tests/expected/" + name;
    // Stored before the comparison, so an updating run compares the picture with itself. Any value
    // of the variable turns this on, even 0.
    if (std::getenv("ZARMENIA_UPDATE_IMAGES")) actual.savePng(base + ".png");

    const double share =
        std::filesystem::exists(base + ".png") ? differingShare(actual, *rt::BitmapData::loadPng(base + ".png")) : 1;
    if (share <= MAX_DIFFERING_SHARE) return testing::AssertionSuccess();
    actual.savePng(base + ".actual.png");
    return testing::AssertionFailure() << share * 100 << " % of the pixels differ from " << base << ".png; see " << name
                                       << ".actual.png";
}
