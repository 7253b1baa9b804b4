#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/net/URLLoader.h"
#include "platform/store/LocalStore.h"
#include "platform/time/Timer.h"

class Main;

/// Fetches the app server's list of advert link exceptions once a run, and keeps it from run to run. A tap in a web
/// advert whose target contains an entry stays inside the advert's view.
class AD_NG : public rt::Object {
public:
    static constexpr const char* STORE_NAME = "ng_ad_string";
    static constexpr const char* KEY = "ngArray";
    static constexpr double TIMEOUT_MS = 10000;
    static constexpr double RETRY_MS = 15000;
    /// A longer answer is no list.
    static constexpr std::size_t MAX_ANSWER_BYTES = 64 << 10;

    /// Sends the first request at once.
    AD_NG(const std::string& domain, Main& main);

    std::vector<std::string> get_ng_list() const;
    /// At a resume: a retry that waited for it starts.
    void _fukki();
    void check_start();

    /// 1 when a failure met a suspended app: the retry waits for the resume.
    int chudanFlg = 0;

private:
    void _complete();
    void _error();
    void _check_start_loop();

    Main& main_;
    const std::string domain_;
    rt::LocalStore store_;
    rt::URLLoader loader_;
    /// Started at the first failure and never stopped; it requests only while it has its handler.
    rt::Timer send_timer;
    bool sendHandler_ = false;
};
