#pragma once

#include <map>
#include <string>
#include <string_view>

namespace rt {

/// The names and values of a text such as "os=1&name=%E6%B8%AF".
class URLVariables {
public:
    /// A name without "=" gets the empty value; of a repeated name the last counts.
    static URLVariables parse(std::string_view encoded);
    std::string encode() const;

    std::map<std::string, std::string> values;
};

}  // namespace rt
