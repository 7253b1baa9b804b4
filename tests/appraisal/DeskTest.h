#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "DeskTestHost.h"
#include "appraisal/ShouhinMC.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundMixer.h"
#include "state/DailyData.h"
#include "state/OBJECT_ITEM.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "support/HeadlessGame.h"
#include "support/SoundLog.h"

/// The running game with the title hidden and an item on the test desk.
class DeskTest : public testing::Test, protected HeadlessGame {
protected:
    DeskTest() {
        launchToTitle();
        app().setVisible(false);
        runtime->sound().stopAll();
    }
    ~DeskTest() override {
        if (host_) host_->remove();
    }

    /// Lays object `objectNo` of the shipped content on the desk, with the tools that `unlocked` lists.
    DeskTestHost& lay(int objectNo, std::vector<int> unlocked = {1, 2, 3, 4, 5, 6}, bool land = false) {
        auto& flags = app().manager->daily->command_kaihou_flags;
        flags.fill(false);
        for (const int tool : unlocked) flags[tool] = true;
        item_ = std::make_shared<OBJECT_ITEM>(100, app().pro->objectDataTemplates[objectNo]);
        if (!host_) {
            host_ = &runtime->stage().addNew<DeskTestHost>();
            // After the desk's own frame, so that a sound is heard in the frame that starts it.
            runtime->stage().addEventListener(rt::Event::ENTER_FRAME, [this] { listen(); });
        }
        host_->lay(*item_, land);
        runtime->sound().stopAll();
        sounds_.clear();
        return *host_;
    }
    ExamDesk& desk() { return *host_->desk; }
    /// The next lay() builds a new desk, as a new shop visit or owned-item scene would.
    void clearDesk() {
        if (host_) host_->remove();
        host_ = nullptr;
    }

    /// Notes the sounds that have started since it last looked.
    void listen() { sounds_.listen(*runtime, time.nowMs()); }
    /// The sounds that have started since the last call, oldest first.
    std::vector<std::string> sounded() {
        listen();
        return sounds_.take();
    }
    /// When each sound of that name started since the last call of sounded(), in ms of the clock.
    std::vector<double> heardAt(const std::string& name) {
        listen();
        return sounds_.at(name);
    }

    /// A point of the item's desk picture, in its 400 × 400 pixels, on the stage.
    rt::Point onItem(double px, double py) { return desk().images.itemContainer->myBmp()->localToGlobal({px, py}); }

    /// Takes up a tool by pressing its button, and runs the frame that takes it.
    void takeUp(int tool, rt::Point at = {}) {
        driver->press("command" + std::to_string(tool));
        if (at != rt::Point{}) driver->moveTo(at);
        driver->step();
    }
    /// Moves the finger and runs a frame.
    void slide(rt::Point to) {
        driver->moveTo(to);
        driver->step();
    }
    /// Whether each of command1..6 shows.
    std::string buttons() {
        std::string shown;
        for (int i = 1; i <= 6; ++i) shown += driver->isVisible("command" + std::to_string(i)) ? '1' : '-';
        return shown;
    }

    std::shared_ptr<OBJECT_ITEM> item_;
    SoundLog sounds_;
    DeskTestHost* host_ = nullptr;
};
