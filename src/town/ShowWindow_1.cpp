/*
 * Fills the base window's slot array with the clips of its own artwork, so drawing and taps work
 * by slot number, and holds backdrop and glass still.
 */
#include "town/ShowWindow_1.h"

#include <string>

#include "platform/display/MovieClip.h"
#include "state/Utility.h"

ShowWindow_1::ShowWindow_1()
    : art(addNew<rt::MovieClip>("ShowWindow_1")), haikei(art.child("haikei")), glass(art.child("glass")) {
    art.name = "art";
    for (int slot = 1; slot <= Pro::SLOT_COUNT; ++slot)
        itemContainers[slot] = &art.child("item_" + std::to_string(slot));
    Utility::toEnabled(haikei);
    Utility::toEnabled(glass);
    haikei.stop();
    glass.stop();
    // The window itself takes no taps; only its slots do.
    mouseEnabled = false;
    art.mouseEnabled = false;
}
