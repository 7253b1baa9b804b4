/*
 * Puts the same three bars into a scene's clip, registers two of them with the scene as listeners,
 * and hands back plain pointers, which the scene later passes to remove.
 */
#include "parts/SceneBars.h"

#include "parts/Clock.h"
#include "parts/ExtendBasicScene.h"
#include "parts/Footer.h"
#include "parts/Header.h"
#include "platform/asset/AssetPrefetch.h"
#include "platform/display/MovieClip.h"
#include "shell/BasicScene.h"

SceneBars SceneBars::add(BasicScene& scene, rt::MovieClip& bars) {
    auto& clock = bars.addNew<Clock>();
    clock.name = "clock_mc";
    clock.setPosition(Clock::CLOCK_X, Clock::CLOCK_Y);
    auto& header = bars.addNew<Header>();
    header.name = "header";
    header.scene = &scene;
    auto& footer = bars.addNew<Footer>();
    footer.name = "footer";
    footer.setY(Footer::FOOTER_Y);
    footer.scene = &scene;
    scene.registIFEventListener(header);
    scene.registIFEventListener(footer);
    // The cast gives null for a scene that is not an ExtendBasicScene, which then goes without
    // this step.
    if (auto* game = dynamic_cast<ExtendBasicScene*>(&scene)) game->readyAheadOf(footer);
    return {&clock, &header, &footer};
}

void SceneBars::getReady(rt::AssetPrefetch& prefetch) {
    for (const char* clip : {"Clock", "Header", "Footer"}) prefetch.addClip(clip);
}

// The pointers are the caller's own, taken by reference and nulled, so a second call finds nothing
// to remove.
void SceneBars::remove(Clock*& clock, Header*& header, Footer*& footer) {
    if (clock) clock->_remove();
    if (footer) footer->_remove();
    if (header) header->_remove();
    clock = nullptr;
    header = nullptr;
    footer = nullptr;
}
