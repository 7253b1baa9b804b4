#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"

class Pro;
class TextManager;

/// What the game state sees of the application that builds it: the game's names, the stage, the master data, the
/// shown size and whether the app is suspended. It is the root of the game's display tree. The shell's `Main` is
/// the application, fills in what the state asks of it, and owns the root from its launch to its end.
class GameRoot : public rt::Sprite {
public:
    static constexpr const char* vNo = "1.8.0";
    static constexpr int appID = 130;
    static constexpr const char* appName = "ザルメニア";
    static constexpr const char* appPrefix = "tavrin";
    static constexpr const char* push_client_id = "1";
    static inline const std::string push_app_id = std::string("zm-") + appPrefix;
    static constexpr int stageWidth = 640;
    static constexpr int stageHeight = 1120;
    static constexpr int displayHeightMax = stageHeight + 150;
    static constexpr bool BITMAP_SMOOTHING = true;

    /// Null before the launch and after the end.
    static GameRoot* getInstance() { return instance_; }
    ~GameRoot() override;

    /// The brightness, −1..1, of a button at rest and while it is pressed, through the touch manager.
    virtual void setButtonLook(rt::DisplayObject& button, double normal, double pressed) = 0;

    const std::string domain;
    const std::string push_domain;

    int chudanFlg = 0;  ///< 1 while the app is suspended
    int displayWidth = stageWidth;
    int displaynHeight = stageHeight;

    std::unique_ptr<Pro> pro;
    std::unique_ptr<TextManager> textManager;

protected:
    /// The servers' hosts come from the runtime's settings.
    GameRoot();

    /// The application sets it for its own life.
    static inline GameRoot* instance_ = nullptr;
};
