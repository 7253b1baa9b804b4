#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/TextField.h"

/// A text field whose markup is a template with keys to fill in: `days.replace({{"DAY", 3}, {"NN", name}})`.
class TextReplace {
public:
    /// A key and the markup or number that takes its place.
    struct Filling {
        Filling(std::string_view name, std::string_view markup) : key(name), value(markup) {}
        Filling(std::string_view name, double number);
        Filling(std::string_view name, std::integral auto number) : Filling(name, std::to_string(number)) {}

        std::string key;
        std::string value;
    };

    /// Without a template of its own it takes the field's present markup.
    explicit TextReplace(rt::TextField& field, std::string baseText = "");

    /// Shows the template with the first occurrence of each key filled in.
    void replace(std::initializer_list<Filling> fillings);
    void replace(const std::map<std::string, std::string>& values);
    void _remove() { targetTextField_.reset(); }

private:
    std::string baseText_;
    std::shared_ptr<rt::TextField> targetTextField_;
};
