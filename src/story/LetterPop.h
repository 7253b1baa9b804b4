#pragma once

#include "state/ChapterMission.h"
#include "state/ItemData.h"
#include "story/PlainPop.h"

/// The mission letter: the chapter's target and its days.
class LetterPop : public PlainPop {
public:
    LetterPop() : PlainPop("LetterPop", "依頼書") { setButtons("とじる"); }

    void setup(const ChapterMission& mission) {
        std::string text = "第" + std::to_string(mission.chapter) + "章\n\n";
        if (mission.targets.empty()) {
            text += "闇市場に向かえ";
        } else {
            for (const ItemData* target : mission.targets) text += "「" + target->trueName + "」\n";
            text += "を探し出せ\n\n期限：" + std::to_string(mission.limit) + "日";
        }
        setMessage(text);
    }
};
