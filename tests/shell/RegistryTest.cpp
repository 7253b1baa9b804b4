/*
 * Checks that popups and scenes are found by name, that a later registration replaces an earlier
 * one, that an unknown name appears in the error, and that the end of a day resets the town's
 * district. The tests register types of their own under names already taken and then use the
 * game's normal calls to reach them. The fixture's destructor registers the story and town entries
 * again.
 */
#include "shell/Base_pop.h"
#include "shell/Registry.h"
#include "shell/ShellTest.h"
#include "state/Pro.h"
#include "story/RegistStory.h"
#include "town/RegistTown.h"
#include "town/TownScene.h"

namespace {

/// Takes the place of a registered popup and notes what its opener handed it.
class ProbeHelp : public Base_pop {
public:
    ProbeHelp() : Base_pop("Empty") { name = "ProbeHelp"; }

    void setup(int mode) { modes.push_back(mode); }

    std::vector<int> modes;
};

struct RegistryTest : ShellTest {
    // The registry outlives the test: the stand-ins come back for the next one.
    ~RegistryTest() override {
        registStory();
        registTown();
    }
};

TEST_F(RegistryTest, APopupRegisteredInPlaceOfItsStandInIsBuiltOnceAndGetsTheOpenersArguments) {
    Registry::registPop<ProbeHelp>(popups::HELP);
    scene().pm->callHelp(3);
    // The second call must reach the same popup: a newly built one would hold its own argument,
    // not 3 and 5 together.
    scene().pm->callHelp(5);

    const auto* help = dynamic_cast<ProbeHelp*>(app().sceneController->targetScene()->getChildByName("ProbeHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->modes, (std::vector<int>{3, 5}));
    EXPECT_EQ(help->pm, scene().pm.get());
    EXPECT_TRUE(help->isStart);
    EXPECT_TRUE(scene().pm->pop_loop());
}

constexpr PopupKind<int> UNKNOWN{"MissingPop"};

struct OwnTown : ProbeScene {
    // The same name as the real town scene, so that registering this type collides with it.
    static constexpr const char* NAME = "TownScene";
    OwnTown() : ProbeScene(NAME) {}
};

TEST_F(RegistryTest, AScenePopupAndNameThatNoFolderRegisteredAreNamedInTheError) {
    EXPECT_THAT([] { Registry::createPop(UNKNOWN); },
                testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("MissingPop")));
    EXPECT_THAT([] { Registry::scene("MissingScene"); },
                testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("MissingScene")));
}

TEST_F(RegistryTest, ASceneRegisteredUnderATakenNameReplacesTheOldOne) {
    Registry::registScene(sceneClass<OwnTown>);
    EXPECT_EQ(Registry::scene("TownScene"), sceneClass<OwnTown>);
    EXPECT_EQ(std::ranges::count(Registry::scenes(), sceneClass<OwnTown>), 1);
    registTown();
    EXPECT_EQ(Registry::scene("TownScene"), sceneClass<TownScene>);
}

TEST_F(RegistryTest, TheEndOfADayForgetsTheDistrictThroughTheTownsReset) {
    // The value is static and would outlive the scene and the day. Starting from 3 makes the reset
    // to 0 visible.
    TownScene::LOAD_AREA = 3;
    app().toNextDay();
    EXPECT_EQ(TownScene::LOAD_AREA, 0);
}

}  // namespace
