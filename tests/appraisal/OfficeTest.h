#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "media/SoundMaster.h"
#include "platform/sound/SoundMixer.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/ShellTest.h"
#include "state/MyUtil.h"
#include "state/Pro.h"
#include "story/Tutorial.h"

/// The game on its first day in a probe scene, with a bag filled from the shipped content.
struct OfficeTest : ShellTest {
    OfficeTest() { app().soundMaster->stopSEAll(); }

    Pro& pro() { return *app().pro; }
    ItemInventory& bag() { return *daily().inventory; }
    MyArchives& archives() { return *manager().archives; }

    /// The genuine article of the n-th treasure in use, counted from 0, and one of its fakes.
    const ObjectData& genuine(int n = 0) { return *pro().objectPatterns[tresure(n).index].front(); }
    const ObjectData& fake(int n = 0) {
        const auto& patterns = pro().objectPatterns[tresure(n).index];
        return **std::ranges::find_if(patterns, [](const ObjectData* pattern) { return !pattern->isTresure; });
    }
    /// The n-th treasure in use that has both a genuine article and a fake, by catalogue number.
    const ItemData& tresure(int n = 0) {
        for (const ItemData& item : pro().catalogDataBase) {
            const auto& patterns = pro().objectPatterns[item.index];
            const bool both = !patterns.empty() && patterns.front()->isTresure &&
                              std::ranges::any_of(patterns, [](const ObjectData* p) { return !p->isTresure; });
            if (!item.isNoUse && both && n-- == 0) return item;
        }
        throw std::logic_error("not so many treasures");
    }

    ItemInventory::Item addToBag(const ObjectData& object, double price = 500, bool appraised = false) {
        auto item = std::make_shared<OBJECT_ITEM>(price, &object, appraised);
        bag().addData(item);
        return item;
    }

    void setTutorial(int bits) { manager().flags->setTutorialFlg(bits); }
    void tap(std::string_view path) {
        driver->tap(path);
        driver->step();
    }
    std::string textOf(std::string_view path) { return dynamic_cast<rt::TextField&>(*driver->find(path)).text(); }
    std::string htmlOf(std::string_view path) { return dynamic_cast<rt::TextField&>(*driver->find(path)).htmlText(); }
};
