/*
 * Gives typed, checked access to JSON, with optional lookups for fields that may be absent and
 * throwing ones for those that must be there. Each step down returns a new field that shares the
 * document, so fields can be copied and kept without regard to the one they came from.
 */
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Effects.h"

namespace rt {

/// A value of a JSON document that knows where it stands, so that every complaint (an AssetError) names the file
/// and the field.
class JsonField {
public:
    static JsonField parse(std::string_view text, std::string source);
    static JsonField load(const std::filesystem::path& file);

    [[noreturn]] void fail(const std::string& problem) const;

    bool isText() const;
    bool isList() const;

    /// Complains of any member not listed, which is most likely a typing mistake.
    void allowOnly(std::initializer_list<std::string_view> keys) const;
    std::optional<JsonField> find(std::string_view key) const;
    JsonField at(std::string_view key) const;
    std::vector<std::pair<std::string, JsonField>> members() const;
    std::vector<JsonField> items() const;
    // Both bounds are inclusive, and so are those of the number and whole readers below.
    std::vector<JsonField> items(std::size_t least, std::size_t most) const;

    std::string text() const;
    bool flag() const;
    double number() const;
    double number(double least, double most) const;
    int whole(int least, int most) const;
    std::vector<double> numbers(std::size_t count) const;
    Rgb color() const;

    // Maps a text to the value paired with it. The names passed over are gathered only for the
    // complaint: with "left" and "right" on offer, "up" fails with "expected one of left, right".
    template <class T>
    T choice(std::initializer_list<std::pair<std::string_view, T>> choices) const {
        std::string names;
        for (const auto& [name, value] : choices) {
            if (text() == name) return value;
            names.append(names.empty() ? "" : ", ").append(name);
        }
        fail("expected one of " + names);
    }

private:
    JsonField(std::shared_ptr<const nlohmann::json> value, std::string source, std::string path)
        : value_(std::move(value)), source_(std::move(source)), path_(std::move(path)) {}

    JsonField member(const std::string& key, const nlohmann::json& value) const;
    void expect(bool holds, const std::string& what) const;

    // Points at this field's own value while keeping the whole document alive.
    std::shared_ptr<const nlohmann::json> value_;
    std::string source_;
    std::string path_;
};

}  // namespace rt
