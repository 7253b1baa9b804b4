#pragma once

#include "story/PlainPop.h"

/// Plays one of the two endings, then the card with the catalogue's completion, which marks the ending as seen and
/// leads back to the map.
class EndingResult : public PlainPop {
public:
    EndingResult() : PlainPop("EndingResult", "エンディング") {}

    void setup(int endingNo);

private:
    void onOk() override;

    int endingNo_ = 1;
    bool card_ = false;
};
