#include "story/StoryPlayer.h"

#include "state/StatusManager.h"

void StoryPlayer::setup(int chapter, int storyType, bool replay) {
    type = storyType;
    replay_ = replay;
    isComplete = false;
    if (type == TYPE_OP) {
        setTitle("プロローグ");
        setMessage(
            "鑑定士の見習いとして、\nこの街で店を開くことになった。\n\n品物を仕入れ、鑑定し、売る。\n本物と偽物を見極め"
            "て、\n依頼の品を探し出そう。");
    } else {
        setTitle("第" + std::to_string(chapter) + "章　完");
        setMessage("依頼の品を届けた。\n\n依頼主は満足そうにうなずき、\n次の依頼を口にした･･･");
    }
}

void StoryPlayer::onOk() {
    isComplete = true;
    if (type != TYPE_OP || replay_) return;
    manager->daily->setOpFlg(1);
    manager->archives->setOpFlg(1);
    manager->_save("OP再生しました");
}
