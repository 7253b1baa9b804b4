/*
 * Runs the asset library against a temporary install folder into which the tests write manifests,
 * pictures, sounds and settings. The error tests ask for a message that names the faulty file or
 * field, and the lookup tests follow the order in which a file, a painting source and a
 * placeholder are tried. The prefetch tests count steps and painted pictures to show that work
 * done ahead is used by the later building of a clip.
 */
#include <gmock/gmock.h>

#include "platform/asset/AssetLibrary.h"
#include "platform/asset/AssetPrefetch.h"
#include "platform/asset/ClipManifest.h"
#include "platform/display/MovieClip.h"
#include "platform/sound/Sound.h"
#include "support/Headless.h"

namespace rt {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The install folder has to be set before restart(), so that the library which the tests use is
// the one looking in the temporary folder.
struct AssetTest : testing::Test, Headless {
    AssetTest() {
        settings.installDir = temp.path();
        restart();
    }
    // Fetched through the runtime at each call, so it is still the right library after a test has
    // called restart().
    AssetLibrary& assets() { return runtime->assets(); }
};

TEST_F(AssetTest, AMalformedManifestNamesTheFileAndTheField) {
    // Pairs of a manifest and a piece of the complaint it must cause. A complaint gives the path
    // to the fault, with list places counted from 0 and frames from 1. The manifest that names the
    // clip "Bad" is itself Bad.json, which makes it contain itself.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"frames": )", "not valid JSON"},
        {R"([])", "expected an object"},
        {R"({"frames": 0})", "frames: expected a number from 1"},
        {R"({"frames": 2, "labels": {"open": 3}})", "labels.open"},
        {R"({"chidren": []})", "chidren: unknown field"},
        {R"({"children": [{"name": "a"}]})", "children[0]: expected exactly one"},
        {R"({"children": [{"clip": {}, "x": "far"}]})", "children[0].x"},
        {R"({"children": [{"clip": {}, "keys": {"two": {}}}]})", "children[0].keys.two"},
        {R"({"children": [{"clip": {}, "mask": "nobody"}]})", "children[0].mask"},
        {R"({"children": [{"shape": {"rect": [0, 0, 1], "fill": "#000000"}}]})", "children[0].shape.rect"},
        {R"({"children": [{"shape": {"rect": [0, 0, 1, 1], "fill": "red"}}]})", "children[0].shape.fill"},
        {R"({"children": [{"text": {}}]})", "children[0].text.rect: missing"},
        {R"({"children": [{"picture": "Nowhere"}]})", "children[0].picture: no picture is named \"Nowhere\""},
        {R"({"children": [{"clip": "Bad"}]})", "contains itself"},
        {R"({"frames": 2, "actions": {"3": [{"hide": "a"}]}})", "actions.3: expected a frame from 1 to 2"},
        {R"({"actions": {"1": [{"wave": "a"}]}})", "actions.1[0].wave: unknown field"},
        {R"({"actions": {"1": [{"hide": "a", "show": "a"}]}})", "actions.1[0]: expected one of"},
        {R"({"actions": {"1": [{"goto": "nowhere"}]}})", "actions.1[0].goto: expected a label"},
        {R"({"actions": {"1": [{"hide": "a", "from": 2}]}})", "actions.1[0].from: is not read"},
    };
    for (const auto& [json, complaint] : cases) {
        // The cases share one file name, so the restart must come after the write for the library
        // to meet the new text.
        temp.write("assets/clips/Bad.json", json);
        restart();
        EXPECT_THAT([&] { assets().create("Bad"); },
                    ThrowsMessage<AssetError>(AllOf(HasSubstr("Bad.json"), HasSubstr(complaint))));
    }
}

TEST_F(AssetTest, AnUnknownNameIsReportedAndNoNameLeavesItsFolder) {
    // This file really exists one folder above the clips, and Known.json makes the clips folder
    // exist too. The path through "../" would therefore lead somewhere, and the refusal cannot be
    // put down to a missing file.
    temp.write("assets/Secret.json", "{}");
    temp.write("assets/clips/Known.json", "{}");
    EXPECT_THAT([&] { assets().create("../Secret"); }, ThrowsMessage<AssetError>(HasSubstr("../Secret")));
    EXPECT_THAT([&] { assets().picture("Ghost"); }, ThrowsMessage<AssetError>(HasSubstr("Ghost")));
    EXPECT_THAT([&] { assets().sound("Hush"); }, ThrowsMessage<AssetError>(HasSubstr("Hush")));
}

TEST_F(AssetTest, APictureComesFromItsFileElseASourceElseItsPlaceholder) {
    // The steps below add a better origin each time without a restart, so picture() has to notice
    // a new source or file and not hand back what it found earlier.
    const auto list =
        temp.write("assets/pictures/placeholders.json", R"({"Coin": {"size": [60, 40], "color": "#336699"}})");
    EXPECT_EQ(assets().picture("Coin")->rect(), (Rectangle{0, 0, 60, 40}));
    EXPECT_EQ(assets().picture("Coin")->getPixel32(6, 20), 0xFF336699);

    assets().addPictureSource([](std::string_view) { return std::make_shared<BitmapData>(5, 5); });
    EXPECT_EQ(assets().picture("Coin")->width(), 5);

    // Half-transparent red must come back with its alpha and full red intact. It also differs from
    // the source's picture, which shows that the file goes first.
    BitmapData(2, 3, true, 0x80FF0000).savePng(list.parent_path() / "Coin.png");
    EXPECT_EQ(assets().picture("Coin")->getPixel32(1, 2), 0x80FF0000);

    // A file that is there but unreadable is an error. Falling back to the source would hide the
    // damage.
    temp.write("assets/pictures/Coin.png", "not a picture");
    EXPECT_THAT([&] { assets().picture("Coin"); }, ThrowsMessage<AssetError>(HasSubstr("Coin.png")));
}

TEST_F(AssetTest, APrefetchPaintsTheNestedClipsPicturesOnceAndLeavesAFaultyOneToTheBuilding) {
    std::vector<std::string> painted;
    // The name is recorded after the check for the broken one, so the list holds only pictures
    // that were really painted.
    assets().addPictureSource([&](std::string_view name) -> std::shared_ptr<BitmapData> {
        if (name == "Broken") throw std::runtime_error("the brush broke");
        painted.emplace_back(name);
        return std::make_shared<BitmapData>(4, 4);
    });
    assets().defineClip("Sign", R"({"children": [{"picture": "Board"}, {"picture": "Broken"}]})");
    // Sky appears twice, once inside a clip written out in place, and must be painted once.
    // Nowhere has no manifest, and the prefetch must get past it.
    assets().defineClip("Street", R"({"children": [{"picture": "Sky"}, {"clip": "Sign"},
        {"clip": {"children": [{"picture": "Lamp"}, {"picture": "Sky"}, {"clip": "Nowhere"}]}}]})");

    AssetPrefetch prefetch(assets(), "Street");
    // A weak pointer does not keep the picture alive, so it tells later whether the prefetch
    // itself still holds it.
    std::weak_ptr<BitmapData> kept;
    prefetch.add([&]() -> std::vector<std::shared_ptr<BitmapData>> {
        EXPECT_EQ(painted.size(), 3U) << "the caller's work comes after the clips' pictures";
        auto picture = std::make_shared<BitmapData>(2, 2);
        kept = picture;
        return {picture};
    });
    // Work that throws must not stop the run or reach the caller.
    prefetch.add([]() -> std::vector<std::shared_ptr<BitmapData>> { throw std::runtime_error("no stock"); });
    // Starts at 1 because the call that returns false does a step as well. With a time allowance
    // of 0 a call does one step, so 3 clips, 4 pictures and 2 pieces of work make 9.
    int frames = 1;
    while (prefetch.run(0)) ++frames;
    EXPECT_THAT(painted, testing::UnorderedElementsAre("Sky", "Lamp", "Board"));
    EXPECT_EQ(frames, 9) << "a step a frame: the three clips named, the four pictures, the broken one among them, and "
                            "the two pieces of work";
    EXPECT_FALSE(kept.expired()) << "what the work painted is kept with the rest";

    // Street is defined again without Sign, as the broken picture would otherwise stop it from
    // being built. Sky and Lamp were painted ahead, so the count stays at 3.
    assets().defineClip("Street", R"({"children": [{"picture": "Sky"}, {"picture": "Lamp"}]})");
    MovieClip street("Street");
    EXPECT_EQ(painted.size(), 3U) << "the building takes the pictures painted ahead";
    // The fault swallowed by the prefetch comes out here, where the clip that needs the picture is
    // built.
    EXPECT_THAT([&] { MovieClip("Sign"); }, ThrowsMessage<std::runtime_error>(HasSubstr("the brush broke")));
}

TEST_F(AssetTest, APrefetchLooksUpTheFontsOfTheTextsOfTheClipAndOfTheClipsWrittenOutInIt) {
    assets().defineClip("Label", R"({"children": [
        {"text": {"rect": [0, 0, 100, 30], "size": 18, "bold": true, "text": "札"}},
        {"clip": {"children": [{"text": {"rect": [0, 0, 100, 30], "size": 30, "face": "Noto Serif CJK JP", "text": "値"}}]}}]})");
    const auto manifest = assets().manifest("Label");
    // The text of the clip written out in place is listed after the outer one, in the manifest of
    // the clip that contains it.
    ASSERT_EQ(manifest->textFormatsUsed.size(), 2U);
    EXPECT_EQ(manifest->textFormatsUsed[0].size, 18);
    EXPECT_TRUE(manifest->textFormatsUsed[0].bold);
    EXPECT_EQ(manifest->textFormatsUsed[1].face, "Noto Serif CJK JP");

    AssetPrefetch prefetch(assets(), "Label");
    int frames = 1;
    while (prefetch.run(0)) ++frames;
    // One clip and two fonts make three steps; the clip written out in place has no name to look
    // up and costs none.
    EXPECT_EQ(frames, 3) << "a step a frame: the clip named, then the fonts of its two texts";
}

TEST_F(AssetTest, ASoundComesFromItsFileElseItsTune) {
    using namespace std::string_literals;
    temp.write("assets/sounds/placeholders.json", R"({"Bell": {"step": 50, "voices": [{"notes": "A4 - . ."}]}})");
    const auto tune = assets().sound("Bell");
    // Four marks of 50 ms each make 200 ms, which at 8000 samples a second is the 1600 expected
    // below.
    EXPECT_EQ(tune->lengthMs, 200);
    const std::vector<std::int16_t> samples = tune->tune->synthesise(8000);
    ASSERT_EQ(samples.size(), 1600U);
    // Counts the crossings from below zero upwards, one for each wave. The note and its hold last
    // 100 ms, so 440 Hz gives 44, with one more or less allowed at the ends.
    int rises = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;
    EXPECT_NEAR(rises, 44, 1) << "440 Hz for a tenth of a second, then the rest";

    // 8-bit mono at 8000 Hz, with 2000 samples.
    temp.write("assets/sounds/Bell.wav",
               "RIFF\xF4\x07\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1F\0\0\x40\x1F\0\0\x01\0\x08\0data\xD0\x07\0\0"s +
                   std::string(2000, '\x80'));
    // 2000 samples at 8000 a second last 250 ms. The tune lasts 200, so the length shows which of
    // the two was taken.
    EXPECT_EQ(assets().sound("Bell")->lengthMs, 250);

    // A file cut off after its first four letters must be reported, not quietly replaced by the
    // tune.
    temp.write("assets/sounds/Bell.wav", "RIFF");
    EXPECT_THAT([&] { assets().sound("Bell"); }, ThrowsMessage<AssetError>(HasSubstr("Bell.wav")));
}

TEST_F(AssetTest, SettingsTakeWhatTheFileNamesAndRefuseNonsense) {
    Settings loaded;
    loaded.load(
        temp.write("settings.json", R"({"appServerHost": "127.0.0.1:80", "screen": "750x1334", "dataDir": "saves"})"));
    EXPECT_EQ(loaded.appServerHost, "127.0.0.1:80");
    EXPECT_EQ(loaded.screenHeight, 1334);
    // A relative folder is taken from the place of the settings file, not from the working
    // directory.
    EXPECT_EQ(loaded.dataDir, temp.path() / "saves");
    // The file does not mention sound, so the default must survive the loading.
    EXPECT_TRUE(loaded.sound);

    // Each piece is a single field of a settings file. The check takes five letters after the
    // opening quote, such as "scree" or "volum", which is short enough for the names used here.
    for (const std::string field :
         {R"("screen": "0x10")", R"("device": "toaster")", R"("sound": 1)", R"("volume": 1)"}) {
        EXPECT_THAT([&] { loaded.load(temp.write("settings.json", "{" + field + "}")); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("settings.json: " + field.substr(1, 5))));
    }
}

}  // namespace
}  // namespace rt
