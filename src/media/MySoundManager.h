#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/EventDispatcher.h"

class Main;
class MySound;

/// The effects and the music by id, in two separate tables. An id that is not registered is ignored. While the app
/// is suspended only registering, pausing and setting envelope points have any effect.
class MySoundManager : public rt::EventDispatcher {
public:
    /// Linear gains; 1 plays a sound as recorded.
    static constexpr double VOLME_0 = 0.0, VOLME_10 = 0.1, VOLME_20 = 0.2, VOLME_30 = 0.3, VOLME_40 = 0.4,
                            VOLME_50 = 0.5, VOLME_60 = 0.6, VOLME_70 = 0.7, VOLME_80 = 0.8, VOLME_90 = 0.9,
                            VOLME_100 = 1.0, VOLME_110 = 1.1, VOLME_120 = 1.2, VOLME_130 = 1.3, VOLME_140 = 1.4,
                            VOLME_150 = 1.5, VOLME_160 = 1.6, VOLME_170 = 1.7, VOLME_180 = 1.8, VOLME_190 = 1.9,
                            VOLME_200 = 2.0, VOLME_210 = 2.1, VOLME_220 = 2.2, VOLME_230 = 2.3, VOLME_240 = 2.4,
                            VOLME_250 = 2.5;

    explicit MySoundManager(const Main& main);
    ~MySoundManager() override;

    /// Records a sound without loading it. The first registration of an id stays.
    void addSE(std::string_view id, std::string_view asset, double startMs, int loops, double volume);
    void addBGM(std::string_view id, std::string_view asset, double startMs, int loops, double volume);

    /// Restarts an effect that is sounding. With the cache full, the effect started longest ago gives way.
    void playSE(std::string_view id);
    void stopSE(std::string_view id);
    void stopSEAll();

    /// Both do nothing for the current music, even while it is paused or fading out.
    void playBGM(std::string_view id) { playFadeBGM(id, 0); }
    void playFadeBGM(std::string_view id, int ms);
    void stopBGM();
    void stopFadeBGM(int ms);
    /// The current music, or "".
    const std::string& nowBGM() const { return nowBGM_; }

    /// Muted sounds run on silently.
    void volOffBGM() { setMuted(mySoundBGMArr_, true); }
    void volOnBGM() { setMuted(mySoundBGMArr_, false); }
    void volOffSE() { setMuted(mySoundSEArr_, true); }
    void volOnSE() { setMuted(mySoundSEArr_, false); }

    void chudanBGM() { pause(mySoundBGMArr_); }
    void chudanSEAll() { pause(mySoundSEArr_); }
    void rePlayBGM();
    void rePlaySEAll();

    /// Releases every sound that is not playing, which also forgets its pause.
    void no_play_del_all();

    // The control points of a sound's volume envelope.
    void startVolSE(std::string_view id, double volume);
    void endVolSE(std::string_view id, double volume);
    void insertVolSE(std::string_view id, int ms, double volume);
    void startVolBGM(std::string_view id, double volume);
    void endVolBGM(std::string_view id, double volume);
    void insertVolBGM(std::string_view id, int ms, double volume);
    /// Fades every repetition of a music in and out.
    void setLoopFedeBGM(std::string_view id, int ms = 1000);

    /// How many effects playSE keeps loaded.
    int cacheSEMax = 5;

private:
    friend class MySound;
    struct Table {
        std::map<std::string, std::unique_ptr<MySound>, std::less<>> sounds;
        bool muted = false;  ///< also for the sounds that are registered later
    };

    static MySound* find(const Table& table, std::string_view id);
    static void pause(Table& table);
    bool suspended() const;
    void add(Table& table, std::string_view id, std::string_view asset, double startMs, int loops, double volume);
    void setMuted(Table& table, bool muted);
    void uncache(const MySound& sound);
    void tick();

    const Main& main_;
    std::string nowBGM_;
    Table mySoundSEArr_;
    Table mySoundBGMArr_;
    std::vector<MySound*> cacheSEArray_;
};
