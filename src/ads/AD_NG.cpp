/*
 * Loads a list of text lines from the app server into a local store, from which get_ng_list
 * answers even when no load has succeeded in this run. A failure sets sendHandler_ and starts the
 * timer, whose next tick asks again; each request clears the flag, so later ticks do nothing until
 * another failure. If Main is suspended, the failure only sets chudanFlg, and _fukki later turns
 * that mark into the retry.
 */
#include "ads/AD_NG.h"

#include "platform/event/ErrorEvent.h"
#include "platform/net/ServerURL.h"
#include "platform/text/Utf8.h"
#include "shell/Main.h"
#include "state/MyUtil.h"

AD_NG::AD_NG(const std::string& domain, Main& main)
    : main_(main), domain_(domain), store_(STORE_NAME), send_timer(RETRY_MS, 0, [this] {
          if (sendHandler_) _check_start_loop();
      }) {
    if (!store_.data.contains(KEY)) store_.data[KEY] = {};
    loader_.addEventListener(rt::Event::COMPLETE, {this, &AD_NG::_complete});
    loader_.addEventListener(rt::ErrorEvent::IO_ERROR, {this, &AD_NG::_error});
    check_start();
}

std::vector<std::string> AD_NG::get_ng_list() const {
    const auto found = store_.data.find(KEY);
    return found == store_.data.end() ? std::vector<std::string>{} : found->second;
}

void AD_NG::_fukki() {
    if (chudanFlg != 1) return;
    chudanFlg = 0;
    sendHandler_ = true;
    send_timer.start();
}

void AD_NG::check_start() {
    loader_.load(
        rt::serverURL(domain_, "/api_v1/ad_ng_list.php?xram=" + std::to_string(MyUtil::xGetRandomQuery(1, 1000))),
        TIMEOUT_MS, MAX_ANSWER_BYTES);
    sendHandler_ = false;
}

void AD_NG::_check_start_loop() {
    check_start();
}

void AD_NG::_complete() {
    loader_.close();
    sendHandler_ = false;
    // An answer that is not text counts as a failed load: nothing of it is applied, and it is asked again.
    if (!rt::utf8::isText(loader_.data())) return _error();
    const std::string answer = MyUtil::trim(loader_.data());
    // An empty answer counts as a success without news: the stored list stays and no retry
    // follows.
    if (answer.empty()) return;
    std::vector<std::string> list;
    for (std::size_t start = 0;;) {
        const std::size_t end = answer.find("\r\n", start);
        // For the last line end is npos, and substr cuts the oversized count to the rest of the
        // text. "a\r\n\r\nb" gives three entries, the middle one empty.
        list.push_back(answer.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    store_.data[KEY] = std::move(list);
    store_.flush();
}

void AD_NG::_error() {
    loader_.close();
    if (main_.chudanFlg == 0) {
        sendHandler_ = true;
        send_timer.start();
    } else {
        chudanFlg = 1;
    }
}
