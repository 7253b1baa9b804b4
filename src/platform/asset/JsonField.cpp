/*
 * Walks a parsed JSON document with small fields that each hold one value, the source's name and
 * the path that led there. Parsing or loading yields the root field, the lookups step down to
 * members and list entries, and the readers at the end check a value's type before converting it.
 * A failed check ends in fail, which throws an AssetError.
 */
#include "platform/asset/JsonField.h"

#include <nlohmann/json.hpp>

#include "platform/asset/AssetError.h"
#include "platform/store/Files.h"
#include "platform/text/NumberText.h"

namespace rt {

JsonField JsonField::parse(std::string_view text, std::string source) {
    try {
        // The root's path is empty. The source is passed on by copy because the handler below
        // still needs it for its message.
        return {std::make_shared<const nlohmann::json>(nlohmann::json::parse(text)), source, ""};
    } catch (const nlohmann::json::exception& error) {
        throw AssetError(source + ": not valid JSON: " + error.what());
    }
}

JsonField JsonField::load(const std::filesystem::path& file) {
    const std::optional<std::string> text = files::readText(file);
    if (!text) throw AssetError(file.string() + ": cannot be read");
    return parse(*text, file.string());
}

void JsonField::fail(const std::string& problem) const {
    // A nested field gives "clip.json: children[2].name: expected a text"; the root leaves the
    // path out.
    throw AssetError(source_ + ": " + (path_.empty() ? "" : path_ + ": ") + problem);
}

void JsonField::expect(bool holds, const std::string& what) const {
    if (!holds) fail("expected " + what);
}

JsonField JsonField::member(const std::string& key, const nlohmann::json& value) const {
    // The new pointer aims at the member but shares ownership of the whole document, so a field
    // stays valid after its parent field is gone. The value must therefore lie inside this same
    // document.
    return {{value_, &value}, source_, path_.empty() ? key : path_ + "." + key};
}

bool JsonField::isText() const {
    return value_->is_string();
}

bool JsonField::isList() const {
    return value_->is_array();
}

void JsonField::allowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, field] : members()) {
        // The complaint comes from the member itself, so its path names the unknown key.
        if (std::ranges::find(keys, key) == keys.end()) field.fail("unknown field");
    }
}

std::optional<JsonField> JsonField::find(std::string_view key) const {
    expect(value_->is_object(), "an object");
    const auto found = value_->find(key);
    // Only an absent key gives nothing; a member whose value is null is still returned as a field.
    if (found == value_->end()) return std::nullopt;
    return member(found.key(), *found);
}

JsonField JsonField::at(std::string_view key) const {
    if (auto found = find(key)) return *found;
    // A missing member has no value of its own, so this object's value stands in while the path
    // gets the missing key. As fail does not return, no return statement follows.
    member(std::string(key), *value_).fail("missing");
}

std::vector<std::pair<std::string, JsonField>> JsonField::members() const {
    expect(value_->is_object(), "an object");
    std::vector<std::pair<std::string, JsonField>> members;
    for (const auto& [key, value] : value_->items()) members.emplace_back(key, member(key, value));
    return members;
}

std::vector<JsonField> JsonField::items() const {
    expect(isList(), "a list");
    std::vector<JsonField> items;
    for (const nlohmann::json& item : *value_) {
        // The size before the push is the entry's index, so the first entry of "keys" gets the
        // path "keys[0]".
        items.push_back({{value_, &item}, source_, path_ + "[" + std::to_string(items.size()) + "]"});
    }
    return items;
}

std::vector<JsonField> JsonField::items(std::size_t least, std::size_t most) const {
    std::vector<JsonField> all = items();
    if (all.size() < least || all.size() > most) {
        // Bounds of 2 and 2 read "expected 2 entries", and bounds of 1 and 3 read "expected 1 to 3
        // entries".
        fail("expected " + std::to_string(least) + (most > least ? " to " + std::to_string(most) : "") + " entries");
    }
    return all;
}

std::string JsonField::text() const {
    expect(isText(), "a text");
    return value_->get<std::string>();
}

bool JsonField::flag() const {
    expect(value_->is_boolean(), "true or false");
    return value_->get<bool>();
}

double JsonField::number() const {
    expect(value_->is_number(), "a number");
    return value_->get<double>();
}

double JsonField::number(double least, double most) const {
    const double value = number();
    if (value < least || value > most) fail("expected a number from " + numberText(least) + " to " + numberText(most));
    return value;
}

int JsonField::whole(int least, int most) const {
    // A number written as 3.0 is refused here although its value is whole. The range check comes
    // before the cast, so the cast cannot overflow.
    expect(value_->is_number_integer(), "a whole number");
    return static_cast<int>(number(least, most));
}

std::vector<double> JsonField::numbers(std::size_t count) const {
    std::vector<double> numbers;
    for (const JsonField& item : items(count, count)) numbers.push_back(item.number());
    return numbers;
}

Rgb JsonField::color() const {
    const std::optional<Rgb> color = parseColor(text());
    expect(color.has_value(), "a colour such as \"#C0172C\"");
    return *color;
}

}  // namespace rt
