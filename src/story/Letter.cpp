/*
 * Fills the mission letter clip and switches it between its two faces, one with a target and one
 * without. The constructor applies a null mission, so a new letter starts on the face without a
 * target, and setChapterData can refill it later. _remove gives up the picture before the base
 * class clears the clip.
 */
#include "story/Letter.h"

#include <string>

#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "state/ChapterMission.h"
#include "state/ItemData.h"

Letter::Letter() : ClipEX("Letter") {
    mouseEnabled = false;
    mouseChildren = false;
    auto& picture = child<BitmapContainer>("single_mc.container");
    picture.autoAlignX = BitmapContainer::AlignX::Center;
    picture.autoAlignY = BitmapContainer::AlignY::Center;
    setChapterData(nullptr);
}

void Letter::setChapterData(const ChapterMission* mission) {
    const bool hasTarget = mission && !mission->targets.empty();
    child("message").setVisible(hasTarget);
    child("single_mc").setVisible(hasTarget);
    child("to_area_mc").setVisible(!hasTarget);
    child("end_mc").setVisible(!hasTarget);
    // The fields below need a first target, so a null mission or an empty target list ends here.
    if (!hasTarget) return;

    // Only the first target is shown, even when the mission has several.
    const ItemData& target = *mission->targets.front();
    child<rt::TextField>("message.timelimit_txt").setText(std::to_string(mission->limit));
    child<rt::TextField>("message.no_txt").setText("指令No." + std::to_string(mission->chapter));
    child<rt::TextField>("single_mc.name_txt").setText(target.trueName);
    child<rt::TextField>("single_mc.furigana_txt").setText(target.furigana);
    child<BitmapContainer>("single_mc.container")
        .setBitmapData(main->bitmapDataMaster->getItemThumbnail(target.imageNo));
}

void Letter::_remove() {
    // The cast gives null when the container is absent or of another type, and the picture step is
    // then skipped.
    if (auto* picture = dynamic_cast<BitmapContainer*>(findChild("single_mc.container"))) picture->destroy();
    ClipEX::_remove();
}
