#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "shell/GamePart.h"
#include "shell/IFEvent.h"
#include "shell/IFScene.h"

class Base_pop;
class PopManager;

/// The base of every scene: its popups, music, footer banner and side strips, and the save when it is left.
/// An override calls the base first.
class BasicScene : public rt::MovieClip, public IFScene, protected GamePart {
public:
    ~BasicScene() override;

    /// Registers a popup, once, and puts it into the popup container.
    void addPop(std::shared_ptr<Base_pop> popup);
    /// The popup in `slot`, which is built and registered on first use.
    template <class Popup>
    Popup& ensurePop(std::shared_ptr<Popup>& slot) {
        if (!slot) addPop(slot = std::make_shared<Popup>());
        return *slot;
    }
    /// Brings a popup to the front and opens it.
    void callPop(Base_pop& popup);
    /// A part whose listeners the scene switches with its own. It must live as long as the scene's children do.
    void registIFEventListener(IFEvent& part);
    /// Without a container the popups go into the scene itself.
    void registOverPopContainer(rt::Sprite& container);
    rt::Sprite& getOverPopContainer() { return overPopContainer_ ? *overPopContainer_.get() : *this; }

    void _start() override;
    /// The update tick. A scene's own frame begins with it.
    void play_loop() override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;
    void _chudan() override;
    void _active() override;

    /// The scene's own music, which its popups bring back after a music of their own.
    const std::string& sceneBgm() const { return MY_BGM; }

    std::unique_ptr<PopManager> pm;
    int isRemoved = 0;  ///< 1 once the scene was left

protected:
    /// `update` runs once this many frames have gone by without it: on every 25th.
    static constexpr int UPDATE_SPAN = 24;

    explicit BasicScene(std::string_view manifestName);

    virtual void update() {}
    /// Clears the latched input at the end of a frame in which the scene was not left.
    virtual void frameEnd();
    virtual void addEvent();
    virtual void removeEvent();
    /// The pointer has left the stage.
    virtual void _leave();

    static void bringToFront(rt::DisplayObject& object);

    std::string MY_BGM;
    bool isAutoBanner = true;
    bool busy = false;

private:
    void addSideStrips();
    void runFrames(bool run);
    void playMusic();
    void tellPopups(void (Base_pop::*operation)());

    std::vector<std::shared_ptr<Base_pop>> popups_;
    std::vector<IFEvent*> parts_;
    rt::Weak<rt::Sprite> overPopContainer_;
    int updateCounter_ = 0;
    bool overParkedScene_ = false;
};
