/*
 * Keeps process-wide tables of what the folders register, and hands entries back on request. Each
 * table is a static inside an accessor function, so it is built on first use and registration
 * needs no set-up call. Scenes are matched by the text of their name, popups by the address of
 * their kind, and day-end resets by function pointer. Lookups that find nothing, or a service set
 * with a gap, throw std::logic_error at the time of asking, not at registration.
 */
#include "shell/Registry.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

std::vector<SceneClass>& sceneList() {
    static std::vector<SceneClass> scenes;
    return scenes;
}

std::vector<void (*)()>& dayEndResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

AdvertServices& advertServices() {
    static AdvertServices services;
    return services;
}

MediaServices& mediaServices() {
    static MediaServices services;
    return services;
}

}  // namespace

void Registry::registScene(SceneClass type) {
    std::vector<SceneClass>& scenes = sceneList();
    // Compares the characters, as two SceneType objects can carry equal names at different
    // addresses. A replaced scene keeps its place: registering A, B, then a new A leaves the new A
    // first.
    const auto same =
        std::ranges::find_if(scenes, [type](SceneClass s) { return std::string_view(s->name) == type->name; });
    if (same == scenes.end()) {
        scenes.push_back(type);
    } else {
        *same = type;
    }
}

SceneClass Registry::scene(std::string_view name) {
    for (const SceneClass type : sceneList()) {
        if (name == type->name) return type;
    }
    throw std::logic_error("★ERROR:" + std::string(name) + "はどのフォルダからも登録されていません");
}

const std::vector<SceneClass>& Registry::scenes() {
    return sceneList();
}

void Registry::registDayEndReset(void (*reset)()) {
    if (std::ranges::find(dayEndResets(), reset) == dayEndResets().end()) dayEndResets().push_back(reset);
}

void Registry::dayEndReset() {
    // Runs in order of first registration. A reset must not register another one, since push_back
    // may reallocate the list while this loop walks it.
    for (void (*reset)() : dayEndResets()) reset();
}

void Registry::registAdverts(const AdvertServices& services) {
    // Replaces the whole set: a second call that fills only some members drops the others from the
    // first.
    advertServices() = services;
}

const AdvertServices& Registry::adverts() {
    const AdvertServices& services = advertServices();
    if (!services.buildInstallReport || !services.buildAdManager || !services.buildTweet ||
        !services.buildVideoRewards || !services.registPush) {
        throw std::logic_error("★ERROR:広告のサービスがどのフォルダからも登録されていません");
    }
    return services;
}

void Registry::registMedia(const MediaServices& services) {
    mediaServices() = services;
}

const MediaServices& Registry::media() {
    const MediaServices& services = mediaServices();
    if (!services.registerAssets || !services.build || !services.forget) {
        throw std::logic_error("★ERROR:メディアのサービスがどのフォルダからも登録されていません");
    }
    return services;
}

// A member, unlike the other tables, because PopEntry is private to Registry.
std::vector<Registry::PopEntry>& Registry::pops() {
    static std::vector<PopEntry> entries;
    return entries;
}

void Registry::addPop(const void* kind, const char* name, std::function<std::shared_ptr<Base_pop>()> create,
                      std::any setup) {
    PopEntry entry{kind, name, std::move(create), std::move(setup)};
    // The name takes no part in the match, so two kinds with equal names stay separate entries.
    const auto same = std::ranges::find(pops(), kind, &PopEntry::kind);
    if (same == pops().end()) {
        pops().push_back(std::move(entry));
    } else {
        *same = std::move(entry);
    }
}

const Registry::PopEntry& Registry::findPop(const void* kind, const char* name) {
    const auto found = std::ranges::find(pops(), kind, &PopEntry::kind);
    if (found == pops().end())
        throw std::logic_error("★ERROR:ポップ" + std::string(name) + "はどのフォルダからも登録されていません");
    // The reference points into the vector, so a later addPop may overwrite or move what it refers
    // to; use it at once.
    return *found;
}
