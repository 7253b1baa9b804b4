#pragma once

#include <string>

/// The text of one file of the install folder's textfile/, read whole when the loader is made.
class TextLoader {
public:
    explicit TextLoader(const std::string& fileName);

    /// Trimmed, with CR for every line end. Empty when the file could not be read.
    const std::string& getText() const { return text_; }
    void clearText() { text_ = std::string(); }

private:
    std::string text_;
};
