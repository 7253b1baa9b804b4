#include "media/art/Painters.h"
#include "media/art/Sketch.h"

namespace art {
namespace {

constexpr int BRUSH_PIXELS = 44;

/// A fingertip wrapped in cloth: a round pad, opaque at its heart and thinning towards its rim. Every pixel that is
/// not clear wipes, so the rim's wash only softens how the brush looks in a viewer.
Picture paintBrush() {
    Sketch sketch(BRUSH_PIXELS, BRUSH_PIXELS);
    sketch.draw("H%100 O 22 22 20 18; H%60 O 22 22 21.5 20;");
    return sketch.finish();
}

}  // namespace

Picture paintDesk(std::string_view name) {
    if (name == "YubisakiIMG") return paintBrush();
    return nullptr;
}

}  // namespace art
