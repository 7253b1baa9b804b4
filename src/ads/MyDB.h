#pragma once

#include <string>

class MySqlLite;

/// Reports the first launch to the app server. A stand-in so far, which sends nothing and so leaves it to be done.
class MyDB {
public:
    static constexpr int OS_IOS = 1;
    static constexpr int OS_OTHER = 2;

    void _install(const std::string& /*domain*/, const std::string& /*prefix*/, MySqlLite& /*systemStore*/,
                  int /*os*/) {}
};
