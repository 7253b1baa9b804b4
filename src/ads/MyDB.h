#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/net/URLLoader.h"
#include "shell/IFAdverts.h"

class MySqlLite;

/// Reports the first launch to the app server. A report that fails is sent again at the next launch.
class MyDB : public rt::Object, public IFInstallReport {
public:
    static constexpr double TIMEOUT_MS = 3000;
    static constexpr std::size_t MAX_ANSWER_BYTES = 64 << 10;

    MyDB();

    void _install(const std::string& domain, const std::string& prefix, MySqlLite& store, int os) override;

    int install_chu = 0;  ///< 1 while a report is in flight
    MySqlLite* so = nullptr;

private:
    void _complete();
    void _error();

    rt::URLLoader loader_;
};
