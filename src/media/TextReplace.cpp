/*
 * Fills keys into a field's markup, starting from the kept template on every call, so that no call
 * builds on the result of the one before.
 */
#include "media/TextReplace.h"

#include "platform/text/NumberText.h"

TextReplace::Filling::Filling(std::string_view name, double number) : Filling(name, rt::numberText(number)) {}

TextReplace::TextReplace(rt::TextField& field, std::string baseText)
    : baseText_(baseText.empty() ? field.htmlText() : std::move(baseText)), targetTextField_(rt::shared(field)) {}

void TextReplace::replace(std::initializer_list<Filling> fillings) {
    std::map<std::string, std::string> values;
    // A key listed twice keeps its first value.
    for (const Filling& filling : fillings) values.emplace(filling.key, filling.value);
    replace(values);
}

void TextReplace::replace(const std::map<std::string, std::string>& values) {
    if (!targetTextField_) return;
    std::string text = baseText_;
    // Backwards, so that "NNN" is filled in before "NN" can match its beginning.
    for (auto entry = values.rbegin(); entry != values.rend(); ++entry) {
        const auto& [key, value] = *entry;
        // Values go in as markup, unescaped, and the search covers text already filled in, so a
        // value may itself hold a key that comes later in this loop.
        if (const auto position = text.find(key); position != std::string::npos)
            text.replace(position, key.size(), value);
    }
    targetTextField_->setHtmlText(text);
}
