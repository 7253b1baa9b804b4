#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundChannel.h"

class MySoundManager;

/// One registered sound of a MySoundManager. It holds its asset from a start until the next stop, and has at most
/// one channel. Fades and envelopes are clocked by the playback position, in slots of 100 ms.
class MySound : public rt::Object {
public:
    static constexpr int SLOT_MS = 100;

    MySound(MySoundManager& manager, std::string asset, double startMs, int loops, double volume);
    ~MySound() override;

    bool isPlaying() const { return soundChannel_ != nullptr; }
    bool isPaused() const { return chudanFlg_; }
    /// The wall-clock time of the last start, repetition or resume.
    std::int64_t lastPlayTime() const;

    /// A sound whose asset cannot be loaded stays silent.
    void _play(int fadeInMs = 0);
    void _stop();
    void _stop_fade(int ms);
    /// Pauses, keeping the position and the fade.
    void _chudan();
    /// Does nothing unless the sound is paused.
    void _rePlay();
    void setMuted(bool muted);
    /// Follows the fade or the envelope; once a frame.
    void sound_loop();

    void _start_vol(double volume);
    void _end_vol(double volume);
    void _insert_vol(int ms, double volume);
    /// An envelope that rises from silence over the first `ms` and falls back over the last.
    void fadeEachLoop(int ms);

private:
    struct Fade {
        enum class Kind { None, Out, In };

        Kind kind = Kind::None;
        double fadeVol = 0;  ///< the volume at the loud end
        int fadeLen = 0;
        int fadeCnt = 0;

        bool running() const { return kind != Kind::None; }
        double volume() const;
    };

    bool load();
    void startChannel(double positionMs);
    void dropChannel();
    void onPlaybackComplete();
    void stepFade();
    double steadyVolume() const;
    void setControlPoint(int slot, double volume);

    MySoundManager& mySoundManager_;
    const std::string SoundClass_;
    const double startTime_;
    const int loops_;
    const double defVol_;

    std::shared_ptr<const rt::Sound> sound_;
    std::shared_ptr<rt::SoundChannel> soundChannel_;
    int soundLen_ = 0;  ///< slots from the start offset to the end
    int nowPos_ = 0;    ///< the slot last acted on
    int chudan_position_ = -1;
    bool offFlg_ = false;
    bool chudanFlg_ = false;
    std::int64_t lastPlayTime_ = 0;  ///< of the last start or resume
    double channelStartMs_ = 0;      ///< the same moment on the millisecond clock
    Fade fade_;

    std::map<int, double> posArr_;   ///< the envelope's control points: volume by slot
    std::vector<double> volumeArr_;  ///< the envelope slot by slot; empty without one
};
