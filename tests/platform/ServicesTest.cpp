/*
 * Checks how the runtime faces the outside world: the scheme chosen for a server, what a device
 * profile reports, which links are opened, push notifications and extensions. The device tests
 * share a Headless fixture whose settings and runtime they change in place. Outside parties are
 * replaced by recorders, such as the openURL lambda or the fake extension, and the assertions read
 * what was recorded.
 */
#include <gmock/gmock.h>

#include "platform/device/Device.h"
#include "platform/device/OpenURL.h"
#include "platform/extension/Extensions.h"
#include "platform/net/ServerURL.h"
#include "platform/push/PushNotifier.h"
#include "support/Headless.h"

namespace rt {
namespace {

using testing::ElementsAre;

TEST(ServerURLTest, OnlyALoopbackHostIsSpokenToInPlainHttp) {
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.1:8080", "http://127.0.0.1:8080/a?b=1"},
        {"127.9.9.9", "http://127.9.9.9/a?b=1"},
        {"localhost:80", "http://localhost:80/a?b=1"},
        {"[::1]:8080", "http://[::1]:8080/a?b=1"},
        {"http://127.0.0.1:5", "http://127.0.0.1:5/a?b=1"},
        {"app.zarmenia.example", "https://app.zarmenia.example/a?b=1"},
        {"http://app.zarmenia.example", "https://app.zarmenia.example/a?b=1"},
        {"127.0.0.1.example.com", "https://127.0.0.1.example.com/a?b=1"},
        {"localhost.example.com", "https://localhost.example.com/a?b=1"},
        {"128.0.0.1", "https://128.0.0.1/a?b=1"},
        {"127.0.0.1@example.com", "https://127.0.0.1@example.com/a?b=1"},
    };
    for (const auto& [host, url] : cases) EXPECT_EQ(serverURL(host, "/a?b=1"), url) << host;
}

struct DeviceProfileTest : testing::Test, Headless {};

TEST_F(DeviceProfileTest, EachProfileReportsTheTextsItsBranchesTest) {
    struct Case {
        const char* device;
        bool desktop, iOS, iPad, android;
        int videoCode;
    };
    for (const Case& expected :
         {Case{"desktop", true, false, false, false, 4}, Case{"ios", false, true, false, false, 2},
          Case{"ipad", false, true, true, false, 3}, Case{"android", false, false, false, true, 1}}) {
        // Device takes its profile from the settings, so each round changes them before building a
        // new one. An ipad counts as iOS too, but has a video code of its own.
        settings.device = expected.device;
        const Device device(settings);
        EXPECT_EQ(device.isDesktop(), expected.desktop) << expected.device;
        EXPECT_EQ(device.isIOS(), expected.iOS) << expected.device;
        EXPECT_EQ(device.isIPad(), expected.iPad) << expected.device;
        EXPECT_EQ(device.isAndroid(), expected.android) << expected.device;
        EXPECT_EQ(device.videoSystemCode(), expected.videoCode) << expected.device;
    }
    settings.device = "phone";
    EXPECT_THROW(Device{settings}, std::runtime_error);
}

TEST_F(DeviceProfileTest, OnlyWebPagesAndTheShareAppsAreOpened) {
    std::vector<std::string> opened;
    runtime->device().openURL = [&](const std::string& url) { return opened.push_back(url), url != "fb://"; };
    // The scheme is matched without regard to case. A line break inside the URL, or http: without
    // its slashes, keeps it from the opener.
    for (const char* url : {"https://example.com/a", "HTTP://example.com/", "line://nv/chat", "fb://",
                            "file:///etc/passwd", "javascript:alert(1)", "intent://x", "https://a\nb", "http:", ""}) {
        openURL(url);
    }
    EXPECT_THAT(opened, ElementsAre("https://example.com/a", "HTTP://example.com/", "line://nv/chat", "fb://"));
}

TEST_F(DeviceProfileTest, ADesktopHasNoNotificationsAndTheTestPhoneGivesAToken) {
    EXPECT_TRUE(runtime->push().supportedStyles().empty());
    auto phone = std::make_shared<TestPushNotifier>();
    runtime->setPushNotifier(phone);
    std::vector<std::string> heard;
    for (const char* type : {PushEvent::TOKEN, PushEvent::STATUS}) {
        phone->addEventListener(type, [&](PushEvent& event) { heard.push_back(event.type() + " " + event.text); });
    }
    ASSERT_EQ(runtime->push().supportedStyles().size(), 3U);
    phone->subscribe(phone->supportedStyles());
    // The answer arrives once the driven clock has moved by delayMs. Since declines is set between
    // the two subscriptions, the first yields a token and the second a status.
    driver->advance(phone->delayMs);
    phone->declines = true;
    phone->subscribe(phone->supportedStyles());
    driver->advance(phone->delayMs);
    EXPECT_THAT(heard, ElementsAre("pushToken " + phone->token, "pushStatus the user declined notifications"));
    EXPECT_THAT(applicationDescriptor(), testing::HasSubstr("aps-environment"));
}

TEST_F(DeviceProfileTest, AMissingOrBrokenExtensionIsAnErrorToCatch) {
    Extensions& extensions = runtime->extensions();
    EXPECT_THROW(extensions.createContext("ext.missing"), ExtensionError);
    // Installing must not run the factory, which throws. Its runtime_error surfaces from
    // createContext() as an ExtensionError.
    extensions.install("ext.broken", []() -> std::shared_ptr<ExtensionContext> { throw std::runtime_error("no"); });
    EXPECT_THROW(extensions.createContext("ext.broken"), ExtensionError);
    auto fake = std::make_shared<FakeExtension>();
    fake->handlers["echo"] = [](const std::vector<std::string>& arguments) { return arguments.at(0); };
    extensions.install("ext.fake", [fake] { return fake; });
    const auto context = extensions.createContext("ext.fake");
    EXPECT_EQ(context->call("echo", {"hi"}), "hi");
    EXPECT_THROW(context->call("other"), ExtensionError);
    // The call without a handler is logged as well, although it throws.
    EXPECT_THAT(fake->calls, ElementsAre("echo hi", "other"));
}

}  // namespace
}  // namespace rt
