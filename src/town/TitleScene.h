#pragma once

#include <memory>
#include <string>

#include "shell/BasicScene.h"

class LinePop;
class LinkedTextFieldIcon;
class RestartCheck;
class TextReplace;

/// The title: the first-game menu, or continue and chapter start for a game in progress, and the buttons of a new
/// game, the privacy page and the friend popup. It leads to the map, to the new-game question and out of the app.
class TitleScene : public BasicScene {
public:
    static constexpr const char* NAME = "TitleScene";
    static constexpr int TAP_CONTINUE = 1;
    static constexpr int TAP_CHAPTER_START = 2;
    static constexpr int TAP_NEW_GAME = 99;

    TitleScene();
    ~TitleScene() override;

    void _start() override;
    void play_loop() override;
    void _delete() override;

    /// The maker's privacy page, always over https.
    static std::string privacyUrl();

    bool continueButtonActivate = false;
    int now_chapter = 0;
    int step = 0;
    bool movie_start_flg = false;
    std::shared_ptr<RestartCheck> restart_pop;
    std::shared_ptr<LinePop> linePop;

private:
    void addEvent() override;
    void frameEnd() override;
    void buttonSetup();
    void my_loop();
    void openCheck();
    void startSequence();
    void openLinePop();

    std::unique_ptr<TextReplace> dayRp;
    std::unique_ptr<LinkedTextFieldIcon> money_txt;
    int _touch_disp_flg = 0;
    int check_btn_flg = 0;
};
