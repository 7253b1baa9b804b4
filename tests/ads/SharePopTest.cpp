#include "ads/LinePop.h"
#include "ads/Share.h"
#include "media/SoundMaster.h"
#include "platform/Runtime.h"
#include "platform/device/Device.h"
#include "platform/net/ServerURL.h"
#include "platform/text/TextField.h"
#include "shell/ShellTest.h"
#include "support/ExpectedImage.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The share popup's opening, 1.8 s at 24 frames a second.
constexpr int OPENING_FRAMES = 44;

struct SharePopTest : ShellTest {
    SharePopTest() {
        runtime->device().setClipboard = [this](const std::string& text) { clipboard.push_back(text); };
        runtime->device().openURL = [this](const std::string& url) { return opened.push_back(url), true; };
    }
    Share& share() { return dynamic_cast<Share&>(*driver->find("Share")); }
    rt::MovieClip& copied() { return share().child("copied_mc"); }
    void tap(const std::string& button) {
        driver->tap("Share.dialog." + button);
        driver->step();
    }

    std::vector<std::string> clipboard;
    std::vector<std::string> opened;
};

TEST_F(SharePopTest, OkAndCopyWaitForTheOpeningWhileTheAppButtonsOpenTheirAppsAtOnce) {
    scene().pm->callSharePop("宝を見つけた");
    driver->step();
    tap("ok_btn");
    tap("copy_btn");
    tap("tw_btn");
    EXPECT_TRUE(share().isStart) << "OK during the opening is dropped";
    EXPECT_TRUE(clipboard.empty());
    EXPECT_THAT(opened, ElementsAre("twitter://post?message="));

    driver->step(OPENING_FRAMES - 10);
    tap("ok_btn");
    EXPECT_TRUE(share().isStart) << "still opening";
    driver->step(10);
    tap("line_btn");
    tap("fb_btn");
    EXPECT_THAT(opened, ElementsAre("twitter://post?message=", "line://nv/chat", "fb://"));
    EXPECT_TRUE(share().isStart) << "the apps leave the popup open";
    tap("ok_btn");
    EXPECT_FALSE(share().isStart);
    EXPECT_TRUE(share().isEnd);
}

TEST_F(SharePopTest, CopyPutsTheShareTextOnTheClipboardAndPlaysTheMarkAfreshEachTime) {
    scene().pm->callSharePop("宝を見つけた");
    driver->step(OPENING_FRAMES);
    EXPECT_EQ(share().shareText().substr(0, share().shareText().find("アプリ→")), "ザルメニア\r宝を見つけた\n");
    EXPECT_FALSE(copied().visible());

    tap("copy_btn");
    ASSERT_EQ(clipboard.size(), 1U);
    EXPECT_THAT(clipboard[0], HasSubstr("ザルメニア\n宝を見つけた\nアプリ→http"));
    EXPECT_EQ(clipboard[0].find('\r'), std::string::npos) << "line breaks as LF";
    EXPECT_TRUE(copied().visible());
    driver->step(10);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "share_copied"));
    const int before = copied().currentFrame();

    tap("copy_btn");
    EXPECT_THAT(clipboard, ElementsAre(clipboard[0], clipboard[0]));
    EXPECT_LT(copied().currentFrame(), before) << "played again from its second frame";
    driver->step(Share::COPIED_LAST_FRAME);
    EXPECT_FALSE(copied().visible());
    EXPECT_FALSE(copied().isPlaying());
    EXPECT_TRUE(share().isStart) << "copying leaves the popup open";
}

TEST_F(SharePopTest, ANewSetupReplacesTheTextAndAnEmptyOneLeavesOnlyTheTitleAndTheLink) {
    scene().pm->callSharePop("一つめ");
    driver->step(OPENING_FRAMES);
    tap("ok_btn");
    scene().pm->callSharePop("");
    EXPECT_EQ(share().shareText().find("一つめ"), std::string::npos);
    EXPECT_THAT(share().shareText(), testing::StartsWith("ザルメニア\rアプリ→"));
    EXPECT_FALSE(copied().visible());
}

struct LinePopTest : ShellTest {
    LinePopTest() {
        runtime->device().openURL = [this](const std::string& url) { return opened.push_back(url), true; };
        popup = &scene().addNew<LinePop>(SoundMaster::SE_CLICK, SoundMaster::SE_CLICK);
    }
    void tap(const std::string& button) { driver->tap("LinePop.dialogMC." + button); }

    LinePop* popup = nullptr;
    std::vector<std::string> opened;
};

TEST_F(LinePopTest, ItsButtonsActOnlyOnceTheOpeningStandsOnItsLastFrame) {
    EXPECT_FALSE(popup->isStat());
    EXPECT_FALSE(popup->visible());
    EXPECT_EQ(popup->x(), LinePop::CLOSED_X);

    popup->popOpen();
    EXPECT_EQ(popup->currentFrame(), 2) << "it plays from its second frame";
    EXPECT_EQ(popup->x(), 0);
    for (int frame = 2; frame < LinePop::OPENED_FRAME; ++frame) {
        tap("addBtn");
        tap("backBtn");
        driver->step();
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(popup->isStat());
    ASSERT_EQ(popup->currentFrame(), LinePop::OPENED_FRAME);
    driver->step(3);
    EXPECT_EQ(popup->currentFrame(), LinePop::OPENED_FRAME) << "it stops there";
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "friend_popup"));

    tap("addBtn");
    tap("addBtn");
    const std::string page = rt::serverURL(app().domain, "/zm-friend?130-banner");
    EXPECT_THAT(opened, ElementsAre(page, page)) << "at once, and as often as tapped";
    EXPECT_TRUE(popup->isStat());

    tap("backBtn");
    EXPECT_FALSE(popup->isStat());
    EXPECT_FALSE(popup->visible());
    EXPECT_EQ(popup->x(), LinePop::CLOSED_X);
}

TEST_F(LinePopTest, OpeningTwiceChangesNothingAndAClosedPopupHearsNoButton) {
    popup->popOpen();
    driver->step(LinePop::OPENED_FRAME);
    popup->setY(100);
    popup->popOpen();
    EXPECT_EQ(popup->currentFrame(), LinePop::OPENED_FRAME);
    EXPECT_EQ(popup->y(), 100);

    popup->popClose();
    popup->popClose();
    popup->setVisible(true);
    popup->setX(0);
    popup->gotoAndStop(LinePop::OPENED_FRAME);
    tap("addBtn");
    EXPECT_TRUE(opened.empty()) << "closing stopped the listening";
}

TEST_F(LinePopTest, RemovedItStopsListening) {
    popup->popOpen();
    driver->step(LinePop::OPENED_FRAME);
    popup->popRemove();
    tap("addBtn");
    EXPECT_TRUE(opened.empty());
}

}  // namespace
