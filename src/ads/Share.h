#pragma once

#include <string>

#include "story/PlainPop.h"

/// The share text, which can be copied, and the buttons that open the messaging and social apps.
class Share : public PlainPop {
public:
    Share();

    void setup(const std::string& text);
    /// The text as shown.
    std::string shareText() const;

private:
    void addEvent() override;
    void onOk() override;
    void onNg() override;
};
