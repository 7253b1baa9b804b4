/*
 * Runs a real URLLoader against a web server on the loopback address, then checks URLVariables on
 * plain strings. The server answers on its own thread, while the loader's answers, errors and
 * time-outs are gathered as text in one list, so a test sees what came, how often and in what
 * order. Waiting for the network spends real time; time-outs run on the game's clock, which a test
 * advances by hand.
 */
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
        // Counts down through redirects: left=2 asks this address three times, with 2, 1 and 0,
        // and the last answer leads to /echo.
        server.Get("/hop", [this](const auto& request, auto& response) {
            ++hops;
            const int left = std::stoi(request.get_param_value("left"));
            response.set_redirect(left == 0 ? origin + "/echo?name=arrived"
                                            : origin + "/hop?left=" + std::to_string(left - 1));
        });
        server.Get("/away",
                   [](const auto& request, auto& response) { response.set_redirect(request.get_param_value("to")); });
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
        // The order matters: the promise frees a handler still waiting in /slow, without which the
        // server could not finish and join would not return.
        endOfTest.set_value();
        runtime.reset();
        server.stop();
        thread.join();
    }

    /// Real time passes; the game's clock stands still.
    void pollUntil(const std::function<bool()>& done) {
        // Gives up after 20000 sleeps of a millisecond, without failing by itself; the checks that
        // follow then find the outcome missing.
        for (int tries = 0; !done() && tries < 20000; ++tries) {
            runtime->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void get(const std::string& url) {
        // Polling does not advance the game's clock, so this limit cannot run out however slow the
        // machine is.
        loader.load(url, 10000);
        pollUntil([this] { return !loader.isLoading(); });
    }

    httplib::Server server;
    std::thread thread;
    std::string origin;
    std::atomic<bool> slowAsked = false;
    std::atomic<int> hops = 0;
    // Must stay above testOver, whose initialiser takes its future from this promise.
    std::promise<void> endOfTest;
    std::future<void> testOver = endOfTest.get_future();
    URLLoader loader;
    std::vector<std::string> outcomes;
};

TEST_F(HttpTest, AnAnswerArrivesOnceAndCancelsTheTimeOut) {
    get(origin + "/echo?" + URLVariables{{{"name", "港 & 街"}}}.encode());
    // Passes the limit of 10000 set in get(); a time-out still pending would add a second outcome.
    driver->advance(20000);
    EXPECT_THAT(outcomes, ElementsAre("name=港 & 街"));
}

TEST_F(HttpTest, FailuresArriveAsErrorEvents) {
    get(origin + "/missing");
    get("http://127.0.0.1:1/");
    get("file://" + temp.write("secret", "gold").string());
    EXPECT_THAT(outcomes, ElementsAre(HasSubstr("404"), StartsWith("error"), StartsWith("error")));
}

/// An answer never chooses the scheme: each redirect is held to the rule of the first address.
TEST_F(HttpTest, RedirectsAreFollowedAFewTimesEachByTheRuleOfTheFirstAddress) {
    const struct {
        std::string url;
        std::string outcome;
    } cases[] = {
        {origin + "/hop?left=2", "name=arrived"},
        {origin + "/hop?left=3", "error: a redirect is not followed: more than 3 redirects"},
        {origin + "/away?to=http://192.0.2.1/ad.png",
         "error: a redirect is not followed: plain http goes only to this machine, not to 192.0.2.1"},
        {origin + "/away?to=HTTP://example.invalid:80/",
         "error: a redirect is not followed: plain http goes only to "
         "this machine, not to example.invalid"},
        {origin + "/away?to=file:///etc/passwd",
         "error: a redirect is not followed: only https and http addresses are fetched, not file:///etc/passwd"},
        {origin + "/away?" + URLVariables{{{"to", origin + "/echo?name=home"}}}.encode(), "name=home"},
        {"http://192.0.2.1/", "error: plain http goes only to this machine, not to 192.0.2.1"},
        {"http://127.0.0.1:80@192.0.2.1/", "error: plain http goes only to this machine, not to 192.0.2.1"},
    };
    for (const auto& [url, outcome] : cases) {
        outcomes.clear();
        get(url);
        EXPECT_THAT(outcomes, ElementsAre(outcome)) << url;
    }
    EXPECT_EQ(hops.load(), 3 + 4) << "the fourth redirect is not followed";
}

TEST_F(HttpTest, ASilentServerTimesOutByTheGamesClock) {
    loader.load(origin + "/slow", 3000);
    // The clock may move only once the server holds the request, so that the time-out meets a
    // silent server and not a slow start.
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
    // Goes well past the limit of 10 given to both abandoned loads, so that a timer left behind
    // would show.
    driver->advance(100);
    EXPECT_THAT(outcomes, ElementsAre("name=new"));
}

TEST(URLVariablesTest, ReadsWhateverAServerMaySend) {
    // A repeated name keeps its last value, an empty pair is skipped, and the first = alone
    // splits, so e gets "1=2". A percent sign without two hex digits after it stays as written.
    EXPECT_THAT(URLVariables::parse("a=1&&b=%E6%B8%AF+x&c&d=&e=1=2&f=100%&a=2").values,
                ElementsAre(Pair("a", "2"), Pair("b", "港 x"), Pair("c", ""), Pair("d", ""), Pair("e", "1=2"),
                            Pair("f", "100%")));
    EXPECT_THAT(URLVariables::parse("g=%4&h=%zz1&i=%2B+%2b").values,
                ElementsAre(Pair("g", "%4"), Pair("h", "%zz1"), Pair("i", "+ +")));
}

TEST(URLVariablesTest, WritesAllButLettersDigitsAndFourMarksAsBytes) {
    URLVariables variables;
    variables.values = {{"name", "港 x&y=1+2%"}, {"os", "a-Z.0_9~"}};
    // A space becomes %20 and a plus %2B, because parse reads a bare + as a space; the round trip
    // below depends on it.
    EXPECT_EQ(variables.encode(), "name=%E6%B8%AF%20x%26y%3D1%2B2%25&os=a-Z.0_9~");
    EXPECT_EQ(URLVariables::parse(variables.encode()).values, variables.values);
}

}  // namespace
}  // namespace rt
