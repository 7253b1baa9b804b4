#include <gmock/gmock.h>
#include <httplib.h>

#include <future>

#include "platform/event/ErrorEvent.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLVariables.h"
#include "support/Headless.h"

namespace rt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::StartsWith;

struct HttpTest : testing::Test, Headless {
    HttpTest() {
        setenv("no_proxy", "127.0.0.1", 1);
        server.Get("/echo", [](const auto& request, auto& response) {
            response.set_content("name=" + request.get_param_value("name"), "text/plain");
        });
        server.Get("/slow", [this](const auto&, auto&) {
            slowAsked = true;
            testOver.wait();
        });
        origin = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::thread([this] { server.listen_after_bind(); });
        pollUntil([this] { return server.is_running(); });

        loader.addEventListener(Event::COMPLETE, [this] { outcomes.push_back(loader.data()); });
        loader.addEventListener(ErrorEvent::IO_ERROR, [this](ErrorEvent& error) {
            outcomes.push_back(error.timedOut ? "time-out" : "error: " + error.text);
        });
    }

    ~HttpTest() override {
        endOfTest.set_value();
        runtime.reset();
        server.stop();
        thread.join();
    }

    /// Real time passes; the game's clock stands still.
    void pollUntil(const std::function<bool()>& done) {
        for (int tries = 0; !done() && tries < 20000; ++tries) {
            runtime->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void get(const std::string& url) {
        loader.load(url, 10000);
        pollUntil([this] { return !loader.isLoading(); });
    }

    httplib::Server server;
    std::thread thread;
    std::string origin;
    std::atomic<bool> slowAsked = false;
    std::promise<void> endOfTest;
    std::future<void> testOver = endOfTest.get_future();
    URLLoader loader;
    std::vector<std::string> outcomes;
};

TEST_F(HttpTest, AnAnswerArrivesOnceAndCancelsTheTimeOut) {
    get(origin + "/echo?" + URLVariables{{{"name", "港 & 街"}}}.encode());
    driver->advance(20000);
    EXPECT_THAT(outcomes, ElementsAre("name=港 & 街"));
}

TEST_F(HttpTest, FailuresArriveAsErrorEvents) {
    get(origin + "/missing");
    get("http://127.0.0.1:1/");
    get("file://" + temp.write("secret", "gold").string());
    EXPECT_THAT(outcomes, ElementsAre(HasSubstr("404"), StartsWith("error"), StartsWith("error")));
}

TEST_F(HttpTest, ASilentServerTimesOutByTheGamesClock) {
    loader.load(origin + "/slow", 3000);
    pollUntil([this] { return slowAsked.load(); });
    driver->advance(2999);
    EXPECT_TRUE(outcomes.empty());
    driver->advance(1);
    EXPECT_THAT(outcomes, ElementsAre("time-out"));
}

TEST_F(HttpTest, AReplacedOrDestroyedLoadIsNeverHeardOf) {
    std::make_unique<URLLoader>()->load(origin + "/echo", 10);
    loader.load(origin + "/echo?name=old", 10);
    get(origin + "/echo?name=new");
    driver->advance(100);
    EXPECT_THAT(outcomes, ElementsAre("name=new"));
}

TEST(URLVariablesTest, ReadsWhateverAServerMaySend) {
    EXPECT_THAT(URLVariables::parse("a=1&&b=%E6%B8%AF+x&c&d=&e=1=2&f=100%&a=2").values,
                ElementsAre(Pair("a", "2"), Pair("b", "港 x"), Pair("c", ""), Pair("d", ""), Pair("e", "1=2"),
                            Pair("f", "100%")));
    EXPECT_THAT(URLVariables::parse("g=%4&h=%zz1&i=%2B+%2b").values,
                ElementsAre(Pair("g", "%4"), Pair("h", "%zz1"), Pair("i", "+ +")));
}

TEST(URLVariablesTest, WritesAllButLettersDigitsAndFourMarksAsBytes) {
    URLVariables variables;
    variables.values = {{"name", "港 x&y=1+2%"}, {"os", "a-Z.0_9~"}};
    EXPECT_EQ(variables.encode(), "name=%E6%B8%AF%20x%26y%3D1%2B2%25&os=a-Z.0_9~");
    EXPECT_EQ(URLVariables::parse(variables.encode()).values, variables.values);
}

}  // namespace
}  // namespace rt
