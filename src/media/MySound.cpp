/*
 * Plays one sound on at most one mixer channel and shapes its volume while it sounds. A start goes
 * through startChannel, which drops the old channel, loads the asset if needed and opens a new
 * one. From then on sound_loop turns the playback position into a slot and moves the fade or the
 * envelope when the slot changes. Stopping releases channel, fade and asset, but the envelope
 * stays for the next start.
 */
#include "media/MySound.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "media/MySoundManager.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/sound/SoundMixer.h"
#include "platform/time/TimeSource.h"

double MySound::Fade::volume() const {
    // With fadeVol 0.8 and 4 of 10 slots done, a fade-in gives 0.32 and a fade-out 0.48. A length
    // of 0 counts as no progress.
    const double share = fadeLen > 0 ? static_cast<double>(fadeCnt) / fadeLen : 0;
    return fadeVol * (kind == Kind::In ? share : 1 - share);
}

MySound::MySound(MySoundManager& manager, std::string asset, double startMs, int loops, double volume)
    : mySoundManager_(manager),
      SoundClass_(std::move(asset)),
      startTime_(startMs),
      loops_(std::max(loops, 1)),
      defVol_(std::min(volume, rt::SoundChannel::MAX_VOLUME)) {}

MySound::~MySound() {
    dropChannel();
}

std::int64_t MySound::lastPlayTime() const {
    if (!soundChannel_) return lastPlayTime_;
    return lastPlayTime_ + static_cast<std::int64_t>(soundChannel_->repetitionBeganMs() - channelStartMs_);
}

void MySound::_play(int fadeInMs) {
    if (!offFlg_) {
        nowPos_ = 0;
        if (fadeInMs > 0 && volumeArr_.empty()) fade_ = {Fade::Kind::In, defVol_, fadeInMs / SLOT_MS};
    }
    startChannel(startTime_);
}

void MySound::_stop() {
    // Read before the channel goes, since _chudan stops through here and _rePlay resumes from this
    // position.
    if (soundChannel_) chudan_position_ = static_cast<int>(soundChannel_->position());
    dropChannel();
    chudanFlg_ = false;
    fade_ = {};
    sound_.reset();
    mySoundManager_.uncache(*this);
}

void MySound::_stop_fade(int ms) {
    if (soundChannel_) {
        fade_ = {Fade::Kind::Out, soundChannel_->volume(), ms / SLOT_MS};
    } else {
        _stop();
    }
}

void MySound::_chudan() {
    // _stop clears the fade, so it is kept aside and put back for the resume.
    const Fade fade = fade_;
    _stop();
    chudanFlg_ = true;
    fade_ = fade;
}

void MySound::_rePlay() {
    if (chudanFlg_) startChannel(chudan_position_);
}

void MySound::setMuted(bool muted) {
    offFlg_ = muted;
    if (soundChannel_) soundChannel_->setVolume(muted ? 0 : steadyVolume());
}

void MySound::sound_loop() {
    if (!soundChannel_ || offFlg_ || (!fade_.running() && volumeArr_.empty())) return;
    // 250 ms is slot 3. A fade moves one step at each change of slot, however many frames fall
    // into one.
    const int slot = static_cast<int>(std::ceil(soundChannel_->position() / SLOT_MS));
    if (slot == nowPos_) return;
    nowPos_ = slot;
    if (fade_.running()) {
        stepFade();
    } else if (steadyVolume() != soundChannel_->volume()) {
        soundChannel_->setVolume(steadyVolume());
    }
}

void MySound::_start_vol(double volume) {
    setControlPoint(0, volume);
}

void MySound::_end_vol(double volume) {
    setControlPoint(std::numeric_limits<int>::max(), volume);
}

void MySound::_insert_vol(int ms, double volume) {
    // At least slot 1, so that an early point cannot replace the one at slot 0.
    setControlPoint(std::max(ms / SLOT_MS, 1), volume);
}

void MySound::fadeEachLoop(int ms) {
    // This comes first because it loads the asset and so sets soundLen_, which is read below. With
    // 300 slots and 1000 ms the points are 0, 10, 290 and 300.
    _start_vol(0);
    _insert_vol(ms, defVol_);
    _insert_vol(soundLen_ * SLOT_MS - ms, defVol_);
    _end_vol(0);
}

bool MySound::load() {
    if (sound_) return true;
    try {
        sound_ = rt::runtime().assets().sound(SoundClass_);
    } catch (const rt::AssetError&) {
        return false;
    }
    soundLen_ = std::max(static_cast<int>((sound_->lengthMs - startTime_) / SLOT_MS), 0);
    return true;
}

void MySound::startChannel(double positionMs) {
    dropChannel();
    chudanFlg_ = false;
    if (!load()) return;
    const double volume = fade_.running() && volumeArr_.empty() ? fade_.volume() : steadyVolume();
    // The mixer repeats it, so that no frame passes between the end and the next start. A resumed sound repeats
    // from its usual start, as it would have without the pause.
    soundChannel_ = rt::runtime().sound().play(
        sound_, {.offsetMs = positionMs, .loopFromMs = startTime_, .loops = loops_}, offFlg_ ? 0 : volume);
    soundChannel_->addEventListener(rt::Event::SOUND_COMPLETE, {this, &MySound::onPlaybackComplete});
    lastPlayTime_ = rt::runtime().time().epochMs();
    channelStartMs_ = rt::runtime().time().nowMs();
}

void MySound::dropChannel() {
    if (soundChannel_) soundChannel_->stop();
    soundChannel_.reset();
}

void MySound::onPlaybackComplete() {
    dropChannel();
}

void MySound::stepFade() {
    if (++fade_.fadeCnt < fade_.fadeLen) {
        soundChannel_->setVolume(fade_.volume());
    } else if (fade_.kind == Fade::Kind::In) {
        fade_ = {};
        soundChannel_->setVolume(defVol_);
    } else {
        // The manager calls _stop on this object, which drops the channel and the fade, so neither
        // may be used afterwards.
        mySoundManager_.stopBGM();
    }
}

double MySound::steadyVolume() const {
    return volumeArr_.empty() ? defVol_ : volumeArr_[std::min<std::size_t>(nowPos_, volumeArr_.size() - 1)];
}

void MySound::setControlPoint(int slot, double volume) {
    if (!load()) return;
    // Points past the end, such as that of _end_vol, land on the last slot. A second point on a
    // slot replaces the first.
    posArr_[std::min(slot, soundLen_)] = std::max(volume, 0.0);

    // Outside its control points the sound keeps its own volume.
    volumeArr_.assign(soundLen_ + 1, defVol_);
    // The first point is its own predecessor and only writes itself. Between later neighbours the
    // volume is linear: 0 at slot 0 and 1 at slot 10 give 0.4 at slot 4.
    auto [from, fromVolume] = std::pair<int, double>(*posArr_.begin());
    for (const auto& [to, toVolume] : posArr_) {
        for (int i = from; i < to; ++i) {
            volumeArr_[i] = std::lerp(fromVolume, toVolume, static_cast<double>(i - from) / (to - from));
        }
        volumeArr_[to] = toVolume;
        from = to;
        fromVolume = toVolume;
    }
}
