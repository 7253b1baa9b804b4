#include "story/RestartCheck.h"

#include <array>

#include "shell/Main.h"
#include "shell/SceneController.h"
#include "state/StatusManager.h"
#include "town/TitleScene.h"

namespace {

const std::array<const char*, 3> QUESTIONS = {"これまでの進行をすべて消して、\nはじめからプレイしますか？",
                                              "本当によろしいですか？\n今のチャプターの進行は失われます。",
                                              "最後の確認です。\n本当にはじめからプレイしますか？"};

}  // namespace

void RestartCheck::setup(int mode) {
    mode_ = mode;
    asked_ = 0;
    setMessage(QUESTIONS[0]);
    setButtons("はい", "いいえ");
}

void RestartCheck::onOk() {
    if (++asked_ < static_cast<int>(QUESTIONS.size())) {
        setMessage(QUESTIONS[asked_]);
        return;
    }
    _stop();
    manager->daily->retryNewGame(mode_);
    main->sceneController->toScene(sceneClass<TitleScene>);
}
