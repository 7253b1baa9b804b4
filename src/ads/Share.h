#pragma once

#include <string>

#include "shell/Base_pop.h"

namespace rt {
class TextField;
}

/// The share popup: a result's share text, which the player copies to the clipboard and pastes into one of the
/// messaging and social apps that its buttons open. The game posts nothing itself.
class Share : public Base_pop {
public:
    Share();

    /// Writes the share text of a result into the popup; it stays until the next setup.
    void setup(const std::string& str);
    void _start() override;
    void play_loop() override;
    /// The text as shown.
    std::string shareText() const;

    static constexpr int BUTTON_OK = 1;
    static constexpr int BUTTON_COPY = 2;
    /// The frames of the copy confirmation: it plays from the first and hides itself at the last.
    static constexpr int COPIED_FIRST_FRAME = 2;
    static constexpr int COPIED_LAST_FRAME = 63;

private:
    void addEvent() override;
    bool my_loop() override;
    rt::TextField& copyText();

    int button_flg = 0;
};
