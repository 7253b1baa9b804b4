#include <gmock/gmock.h>

#include <fstream>
#include <thread>

#include "platform/sound/SoundMixer.h"
#include "support/Headless.h"

namespace rt {
namespace {

struct SoundTest : testing::Test, Headless {
    std::shared_ptr<SoundChannel> play(double lengthMs, double offsetMs, double volume) {
        Tune tune{lengthMs, {{Tune::Wave::Square, 0.25}}};
        tune.voices[0].read("A4");
        const Sound sound{.name = "Beep", .lengthMs = lengthMs, .tune = std::make_shared<Tune>(tune)};
        auto channel = runtime->sound().play(std::make_shared<Sound>(sound), offsetMs, volume);
        channel->addEventListener(Event::SOUND_COMPLETE, [this] { ++completions; });
        return channel;
    }

    int completions = 0;
};

TEST_F(SoundTest, ASilentChannelFollowsTheClockFromItsOffsetAndCompletesOnce) {
    const auto channel = play(1000, 200, 9);
    EXPECT_EQ(channel->volume(), 2.5);
    driver->advance(799);
    EXPECT_EQ(channel->position(), 999);
    EXPECT_EQ(completions, 0);
    driver->advance(500);
    EXPECT_EQ(channel->position(), 1000);
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundTest, AStoppedChannelKeepsItsPositionAndNeverCompletes) {
    const auto channel = play(1000, 0, 1);
    driver->advance(300);
    runtime->sound().stopAll();
    driver->advance(2000);
    EXPECT_EQ(channel->position(), 300);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(runtime->sound().playing().empty());
}

TEST_F(SoundTest, TheAudioDeviceAmplifiesAndReportsTheEnd) {
    // This driver writes what the speakers would get into a file.
    const auto recording = temp.path() / "speakers.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    runtime.reset();
    runtime = std::make_unique<Runtime>(settings, time, openAudioDevice());

    play(100, 0, 2);
    for (int tries = 0; completions == 0 && tries < 2000; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        runtime->poll();
    }
    runtime.reset();
    EXPECT_EQ(completions, 1);

    std::ifstream in(recording, std::ios::binary);
    std::int16_t peak = 0;
    for (std::int16_t sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);)
        peak = std::max(peak, sample);
    EXPECT_NEAR(peak / 32767.0, 0.5, 0.05);
}

}  // namespace
}  // namespace rt
