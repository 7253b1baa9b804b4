/*
 * Keeps the registered effects and music, lets one music play at a time and limits how many
 * effects stay loaded. The public calls look an id up in its table and pass the work to that
 * MySound, while the frame event drives the sounds through tick. Control also comes back: a sound
 * reports its stop through uncache, and a finished fade-out calls stopBGM. cacheSEArray_ only
 * borrows pointers that the effects' table owns.
 */
#include "media/MySoundManager.h"

#include <algorithm>

#include "media/MySound.h"
#include "shell/Main.h"

MySoundManager::MySoundManager(const Main& main) : main_(main) {
    addEventListener(rt::Event::ENTER_FRAME, {this, &MySoundManager::tick});
}

// Defined here, where MySound is complete, because the tables destroy it through unique_ptr.
MySoundManager::~MySoundManager() = default;

void MySoundManager::addSE(std::string_view id, std::string_view asset, double startMs, int loops, double volume) {
    add(mySoundSEArr_, id, asset, startMs, loops, volume);
}

void MySoundManager::addBGM(std::string_view id, std::string_view asset, double startMs, int loops, double volume) {
    add(mySoundBGMArr_, id, asset, startMs, loops, volume);
}

void MySoundManager::playSE(std::string_view id) {
    MySound* effect = find(mySoundSEArr_, id);
    if (suspended() || !effect) return;
    effect->_play();
    if (std::ranges::count(cacheSEArray_, effect) > 0) return;
    // The first test covers a cacheSEMax of 0 or less, since an empty range has no minimum to
    // take. With 5 cached, a sixth effect stops the oldest, and _stop removes that one from the
    // cache through uncache.
    if (!cacheSEArray_.empty() && std::ssize(cacheSEArray_) >= cacheSEMax) {
        std::ranges::min(cacheSEArray_, {}, &MySound::lastPlayTime)->_stop();
    }
    // Added only after the choice, so the effect just started cannot be the one to give way.
    cacheSEArray_.push_back(effect);
}

void MySoundManager::stopSE(std::string_view id) {
    if (suspended()) return;
    if (MySound* effect = find(mySoundSEArr_, id)) effect->_stop();
}

void MySoundManager::stopSEAll() {
    if (suspended()) return;
    for (const auto& [id, effect] : mySoundSEArr_.sounds) effect->_stop();
}

void MySoundManager::playFadeBGM(std::string_view id, int ms) {
    MySound* music = find(mySoundBGMArr_, id);
    if (suspended() || !music || id == nowBGM_) return;
    // Must come before nowBGM_ is set, as stopBGM stops the music named there and then clears it.
    stopBGM();
    nowBGM_ = id;
    music->_play(ms);
}

void MySoundManager::stopBGM() {
    if (suspended()) return;
    if (MySound* music = find(mySoundBGMArr_, nowBGM_)) music->_stop();
    nowBGM_.clear();
}

void MySoundManager::stopFadeBGM(int ms) {
    if (suspended()) return;
    // nowBGM_ stays set while the fade runs; the sound itself calls stopBGM at the end.
    if (MySound* music = find(mySoundBGMArr_, nowBGM_)) music->_stop_fade(ms);
}

void MySoundManager::rePlayBGM() {
    if (suspended()) return;
    if (MySound* music = find(mySoundBGMArr_, nowBGM_)) music->_rePlay();
}

void MySoundManager::rePlaySEAll() {
    if (suspended()) return;
    for (const auto& [id, effect] : mySoundSEArr_.sounds) effect->_rePlay();
}

void MySoundManager::no_play_del_all() {
    if (suspended()) return;
    for (const Table* table : {&mySoundSEArr_, &mySoundBGMArr_}) {
        for (const auto& [id, sound] : table->sounds) {
            if (!sound->isPlaying()) sound->_stop();
        }
    }
}

void MySoundManager::startVolSE(std::string_view id, double volume) {
    if (MySound* effect = find(mySoundSEArr_, id)) effect->_start_vol(volume);
}

void MySoundManager::endVolSE(std::string_view id, double volume) {
    if (MySound* effect = find(mySoundSEArr_, id)) effect->_end_vol(volume);
}

void MySoundManager::insertVolSE(std::string_view id, int ms, double volume) {
    if (MySound* effect = find(mySoundSEArr_, id)) effect->_insert_vol(ms, volume);
}

void MySoundManager::startVolBGM(std::string_view id, double volume) {
    if (MySound* music = find(mySoundBGMArr_, id)) music->_start_vol(volume);
}

void MySoundManager::endVolBGM(std::string_view id, double volume) {
    if (MySound* music = find(mySoundBGMArr_, id)) music->_end_vol(volume);
}

void MySoundManager::insertVolBGM(std::string_view id, int ms, double volume) {
    if (MySound* music = find(mySoundBGMArr_, id)) music->_insert_vol(ms, volume);
}

void MySoundManager::setLoopFedeBGM(std::string_view id, int ms) {
    if (suspended()) return;
    if (MySound* music = find(mySoundBGMArr_, id)) music->fadeEachLoop(ms);
}

MySound* MySoundManager::find(const Table& table, std::string_view id) {
    const auto found = table.sounds.find(id);
    return found == table.sounds.end() ? nullptr : found->second.get();
}

void MySoundManager::pause(Table& table) {
    for (const auto& [id, sound] : table.sounds) {
        if (sound->isPlaying()) {
            sound->_chudan();
        } else if (!sound->isPaused()) {
            // A paused sound is passed over, because _stop would clear the flag that _rePlay
            // needs.
            sound->_stop();
        }
    }
}

bool MySoundManager::suspended() const {
    return main_.chudanFlg == 1;
}

void MySoundManager::add(Table& table, std::string_view id, std::string_view asset, double startMs, int loops,
                         double volume) {
    // An empty nowBGM_ means no music, so no sound may have an empty id.
    if (id.empty() || table.sounds.contains(id)) return;
    auto sound = std::make_unique<MySound>(*this, std::string(asset), startMs, loops, volume);
    sound->setMuted(table.muted);
    table.sounds.emplace(id, std::move(sound));
}

void MySoundManager::setMuted(Table& table, bool muted) {
    if (suspended()) return;
    table.muted = muted;
    for (const auto& [id, sound] : table.sounds) sound->setMuted(muted);
}

void MySoundManager::uncache(const MySound& sound) {
    // Music comes here too and is simply not found.
    std::erase(cacheSEArray_, &sound);
}

void MySoundManager::tick() {
    if (suspended()) return;
    // A fade-out may end in stopBGM during this loop. That leaves the tables as they are, so the
    // iteration stays valid.
    for (const Table* table : {&mySoundBGMArr_, &mySoundSEArr_}) {
        for (const auto& [id, sound] : table->sounds) sound->sound_loop();
    }
}
