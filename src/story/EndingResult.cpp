#include "story/EndingResult.h"

#include "shell/Main.h"
#include "shell/SceneController.h"
#include "state/ItemData.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "town/MapScene.h"

void EndingResult::setup(int endingNo) {
    endingNo_ = endingNo == 2 ? 2 : 1;
    card_ = false;
    setTitle(endingNo_ == 2 ? "エンディング２" : "エンディング１");
    setMessage(endingNo_ == 2 ? "すべてのオタカラが揃った。\n闇市場の扉の奥で、\n本当の依頼主が待っていた･･･"
                              : "闇市場の扉の奥には、\nまだ見ぬオタカラの噂が残されていた･･･");
    setButtons("つぎへ");
}

void EndingResult::onOk() {
    if (!card_) {
        int found = 0;
        int all = 0;
        for (const ItemData& item : main->pro->catalogDataBase) {
            if (item.isNoUse) continue;
            ++all;
            found += manager->archives->getFoundTresureFlg(item.index) != 0;
        }
        card_ = true;
        setTitle("図鑑の完成度");
        setMessage(std::to_string(found) + " / " + std::to_string(all) +
                   "\n\nプレイしていただき\nありがとうございました");
        setButtons("マップへ");
        return;
    }
    manager->archives->setEndingPlayFlg(manager->archives->ending_play_flg() |
                                        static_cast<int>(Pro::BIT_MASK[endingNo_]));
    manager->_save("エンディングを見ました");
    _stop();
    main->sceneController->toScene(sceneClass<MapScene>);
}
