/*
 * Checks positions, loops, volume and completion of sound channels in two settings. Without an
 * audio device, channels follow the clock that driver->advance() moves, so positions are exact.
 * With one, recordSpeakers() has to come first to rebuild the runtime around SDL's disk driver,
 * then untilCompleted() waits in real time and samplesOf() reads the recording back.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <thread>

#include "platform/sound/SoundMixer.h"
#include "support/Headless.h"

namespace rt {
namespace {

struct SoundTest : testing::Test, Headless {
    std::shared_ptr<SoundChannel> play(double lengthMs, double offsetMs, double volume) {
        return play(lengthMs, {.offsetMs = offsetMs, .loopFromMs = offsetMs}, volume);
    }
    std::shared_ptr<SoundChannel> play(double lengthMs, const SoundChannel::Playing& playing, double volume) {
        // The voice plays at a quarter of full scale, which leaves room to amplify: volume 2 gives
        // the peak of 0.5 expected from the recording.
        Tune tune{lengthMs, {{Tune::Wave::Square, 0.25}}};
        tune.voices[0].read("A4");
        const Sound sound{.name = "Beep", .lengthMs = lengthMs, .tune = std::make_shared<Tune>(tune)};
        auto channel = runtime->sound().play(std::make_shared<Sound>(sound), playing, volume);
        channel->addEventListener(Event::SOUND_COMPLETE, [this] { ++completions; });
        return channel;
    }
    /// Records what the speakers would get, through SDL's disk driver.
    std::filesystem::path recordSpeakers() {
        const auto recording = temp.path() / "speakers.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
        // The variables must be set before the device is opened. Resetting first ends the old
        // runtime, whereas assignment alone would build the new one while the old still lives.
        runtime.reset();
        runtime = std::make_unique<Runtime>(settings, time, openAudioDevice());
        return recording;
    }
    void untilCompleted() {
        // Gives up after 2000 naps of 10 ms, about 20 s, so a lost completion fails the test
        // instead of hanging it.
        for (int tries = 0; completions == 0 && tries < 2000; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            runtime->poll();
        }
        // The runtime ends before the recording is read, so the file is no longer being written.
        runtime.reset();
    }
    static std::vector<std::int16_t> samplesOf(const std::filesystem::path& recording) {
        std::ifstream in(recording, std::ios::binary);
        std::vector<std::int16_t> samples;
        for (std::int16_t sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);)
            samples.push_back(sample);
        return samples;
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
    // The clock alone would give 1499, but the position stops at the length of the sound.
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

TEST_F(SoundTest, ASilentChannelRepeatsFromItsLoopStartAndCompletesAfterTheLast) {
    // The loops count includes the first pass, so 400 + 800 + 800 ms make 2000, the sum of the
    // steps below. After 401 ms the second pass is 1 ms old, hence 201.
    const auto channel = play(1000, {.offsetMs = 600, .loopFromMs = 200, .loops = 3}, 1);
    // The first pass is 400 ms long, each repetition 800 ms.
    const std::pair<double, double> seen[] = {{399, 999}, {2, 201}, {798, 999}, {2, 201}, {797, 998}, {2, 1000}};
    for (const auto& [ms, position] : seen) {
        driver->advance(ms);
        EXPECT_EQ(channel->position(), position);
        // Only the last row completes. Comparing addresses works because position refers into seen
        // and is not a copy.
        EXPECT_EQ(completions, &position == &seen[5].second ? 1 : 0) << "at " << position;
    }
    EXPECT_FALSE(channel->isPlaying());
}

TEST_F(SoundTest, TheAudioDeviceAmplifiesAndReportsTheEnd) {
    const auto recording = recordSpeakers();
    play(100, 0, 2);
    untilCompleted();
    EXPECT_EQ(completions, 1);
    const std::vector<std::int16_t> samples = samplesOf(recording);
    EXPECT_NEAR(std::ranges::max(samples) / 32767.0, 0.5, 0.05);
}

TEST_F(SoundTest, TheAudioDeviceRepeatsASoundWithoutAGap) {
    // Restarting between frames would leave at least one silent buffer of the device between the repetitions.
    const auto recording = recordSpeakers();
    play(100, {.offsetMs = 50, .loopFromMs = 0, .loops = 4}, 1);
    untilCompleted();
    EXPECT_EQ(completions, 1);
    const std::vector<std::int16_t> samples = samplesOf(recording);
    const auto heard = [](std::int16_t sample) { return sample != 0; };
    const auto first = std::ranges::find_if(samples, heard);
    // base() gives the place just past the last heard sample. In a silent recording first is the
    // end and last the beginning, which the assertion catches.
    const auto last = std::ranges::find_if(samples.rbegin(), samples.rend(), heard).base();
    ASSERT_LT(first, last);
    // Halved for the two stereo channels, then divided by 44.1 samples per ms: 350 ms are 30870
    // samples.
    const double heardMs = static_cast<double>(last - first) / 2 / 44.1;
    EXPECT_NEAR(heardMs, 50 + 3 * 100, 3);
}

}  // namespace
}  // namespace rt
