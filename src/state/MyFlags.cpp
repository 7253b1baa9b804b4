/*
 * Keeps the tutorial bits and the gems in the "flags_" store, and switches the interstitials on
 * once the first-day steps are done. That condition is checked at construction, for progress from
 * an earlier run, and again after each save.
 */
#include "state/MyFlags.h"

#include <algorithm>
#include <cmath>

#include "state/StatusManager.h"
#include "state/TutorialFlags.h"

namespace {

constexpr int FIRST_GEMS = 15;
constexpr double MAX_GEMS = 999;

}  // namespace

MyFlags::MyFlags(GameRoot& root, StatusManager& statusManager) : FileObject(root, statusManager, "flags_") {
    constructor();
    // Comes after constructor(), which gives a new store its first gems.
    holdToRanges({{"gem", 0, MAX_GEMS}});
    if (!(tutorialFlg() & TutorialFlags::HOW_TO_COMMAND1)) {
        observer.addEventListener(GameEvent::UPDATE_INVENTORY, {this, &MyFlags::onFirstInventory});
    }
    checkInterAd();
}

void MyFlags::constructor(bool /*forceInitialize*/) {
    if (read("ini") != 0) return;
    so->data["ini"] = 1;
    so->data["tutorialFlg"] = 0;
    so->data["gem"] = FIRST_GEMS;
    so->flush();
}

void MyFlags::_save(std::string_view reason) {
    FileObject::_save(reason);
    checkInterAd();
}

bool MyFlags::isFirstDayTutorialDone() const {
    constexpr int FIRST_DAY =
        TutorialFlags::HOW_TO_COMMAND1 | TutorialFlags::HOW_TO_SELL | TutorialFlags::HOW_TO_TAVRIN;
    // Comparing with the whole mask demands all three bits; a test for non-zero would accept one.
    return (tutorialFlg() & FIRST_DAY) == FIRST_DAY;
}

void MyFlags::setGem(double value) {
    // A value that is not finite leaves the gems as they are; 1200 is stored as 999.
    if (std::isfinite(value)) writeAmount("gem", std::min(value, MAX_GEMS));
}

void MyFlags::onFirstInventory() {
    // The listener serves once: it leaves before the bit is set.
    observer.removeEventListener(GameEvent::UPDATE_INVENTORY, {this, &MyFlags::onFirstInventory});
    setTutorialFlg(tutorialFlg() | TutorialFlags::HOW_TO_COMMAND1);
}

void MyFlags::checkInterAd() {
    if (isFirstDayTutorialDone()) observer.mysystem->interAdActivate(true);
}
