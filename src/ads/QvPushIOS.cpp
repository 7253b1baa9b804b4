/*
 * Takes a registration from the descriptor's push environment, through the system's token, to the
 * push server. The constructor attaches the listeners and _regist() subscribes; the token event
 * then starts the request, whose outcome ends in settle(). A failed status or request settles with
 * false.
 */
#include "ads/QvPushIOS.h"

#include <utility>

#include "platform/Runtime.h"
#include "platform/event/ErrorEvent.h"
#include "platform/net/ServerURL.h"
#include "platform/net/URLVariables.h"
#include "platform/push/PushNotifier.h"
#include "platform/time/TimeSource.h"

namespace {

constexpr double SEND_TIMEOUT_MS = 10000;
constexpr std::size_t MAX_ANSWER_BYTES = 64 << 10;

// Removes one occurrence at most; a text without the piece stays as it is.
void eraseFirst(std::string& text, std::string_view piece) {
    if (const std::size_t at = text.find(piece); at != std::string::npos) text.erase(at, piece.size());
}

}  // namespace

QvPushIOS::QvPushIOS(const std::string& appId, const std::string& clientId, const std::string& serverDomain,
                     std::function<void(bool)> settled)
    : app_id(appId), client_id(clientId), domain(serverDomain), settled_(std::move(settled)) {
    apn_div = pushEnvironment(rt::applicationDescriptor());
    // No listeners are attached in this case, and the callback is not called from here: _regist()
    // settles it.
    if (apn_div.empty()) {
        log.push_back("ERROR:app.xml");
        return;
    }
    rt::PushNotifier& push = rt::runtime().push();
    push.addEventListener(rt::PushEvent::TOKEN, {this, [this](rt::PushEvent& event) { onToken(event.text); }});
    push.addEventListener(rt::PushEvent::NOTIFICATION,
                          {this, [this](rt::PushEvent& event) { log.push_back("notification " + event.text); }});
    push.addEventListener(rt::PushEvent::STATUS, {this, [this](rt::PushEvent& event) {
                                                      log.push_back("status " + event.text);
                                                      settle(false);
                                                  }});
    loader_.addEventListener(rt::Event::COMPLETE, {this, [this] {
                                                       log.push_back("sent");
                                                       // An answer that arrives is not yet a success, so
                                                       // the loader's verdict is passed on.
                                                       settle(loader_.succeeded());
                                                   }});
    loader_.addEventListener(rt::ErrorEvent::IO_ERROR, {this, [this](rt::ErrorEvent& error) {
                                                            log.push_back("not sent: " + error.text);
                                                            settle(false);
                                                        }});
}

std::string QvPushIOS::pushEnvironment(std::string descriptor) {
    // Without white space the searches below do not depend on how the descriptor is indented or
    // broken into lines.
    std::erase_if(descriptor, [](char c) { return c == '\n' || c == '\r' || c == '\t' || c == ' '; });
    // The ideographic space takes three bytes in UTF-8, so the filter by single characters above
    // cannot match it and three bytes are erased.
    for (std::size_t at; (at = descriptor.find("\u3000")) != std::string::npos;) descriptor.erase(at, 3);
    // A choice that is commented out must not count: with development in a comment and production
    // outside it, only production is left to find. This relies on the white space being gone
    // already.
    eraseFirst(descriptor, "<!--<string>development</string>-->");
    eraseFirst(descriptor, "<!--<string>production</string>-->");
    // Production is looked for first, so it wins when both remain.
    if (descriptor.find("<string>production</string>") != std::string::npos) return "production";
    if (descriptor.find("<string>development</string>") != std::string::npos) return "development";
    return "";
}

void QvPushIOS::_regist() {
    // Without a push environment there is nothing to register with: the registration is over for good.
    if (apn_div.empty()) return settle(true);
    const std::int64_t now = rt::runtime().time().epochSeconds();
    // A regDate of 0 means that no attempt was made yet. After one at second 1000, a call at 1059
    // returns without settling and one at 1060 goes through.
    if (regDate != 0 && now - regDate < GUARD_SEC) return;
    regDate = now;
    rt::PushNotifier& push = rt::runtime().push();
    const std::vector<rt::PushNotifier::Style> styles = push.supportedStyles();
    // Nothing to register for: the registration is over for good.
    if (styles.empty()) return settle(true);
    push.subscribe(styles);
}

void QvPushIOS::onToken(const std::string& token) {
    // The result is not known here; the loader's listeners from the constructor settle it.
    const rt::URLVariables query{
        {{"registration_id", token}, {"app_id", app_id}, {"client_id", client_id}, {"apn_div", apn_div}}};
    loader_.load(rt::serverURL(domain, "/APN/regist.php?" + query.encode()), SEND_TIMEOUT_MS, MAX_ANSWER_BYTES);
}

void QvPushIOS::settle(bool done) {
    // The callback is emptied before it is called, so later outcomes, or a call that leads back
    // here, find nothing to run. A null callback is simply skipped.
    if (const auto settled = std::exchange(settled_, nullptr)) settled(done);
}
