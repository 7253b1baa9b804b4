/*
 * Lets the player pick rows from the bag in one of two modes, each with its own dialog, rows,
 * pool, scroll and pick list. setup chooses the mode and builds the rows, and _start then computes
 * the first pick and opens the buttons. Row and button taps only raise flags; my_loop reads them
 * once a frame, and play_loop clears them afterwards. Results leave through the pick lists and the
 * two done flags. A lesson, when one is due, narrows what the buttons accept.
 */
#include "appraisal/Pickup.h"

#include <algorithm>

#include "appraisal/SellListMC.h"
#include "appraisal/TavrinListMC.h"
#include "media/LinkedTextFieldIcon.h"
#include "media/SoundMaster.h"
#include "parts/ExtendBasicScene.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/MyScroll.h"
#include "state/MyUtil.h"
#include "state/StatusManager.h"
#include "state/TutorialFlags.h"

Pickup::Pickup() : Base_pop("Pickup"), tavrin_dialog(child("tavrin_dialog")), sell_dialog(child("sell_dialog")) {
    setDummySprite();
    sell_total_txt = std::make_unique<LinkedTextFieldIcon>(sell_dialog.child<rt::DisplayObject>("moneyICON"),
                                                           sell_dialog.child<rt::TextField>("total_txt"));
    for (rt::MovieClip* dialog : {&tavrin_dialog, &sell_dialog}) {
        dialog->child<rt::TextField>("done_btn.label").setText("決定");
        dialog->child<rt::TextField>("cancel_btn.label").setText("やめる");
        dialog->setVisible(false);
    }
}

Pickup::~Pickup() = default;

rt::Sprite& Pickup::listOf(rt::MovieClip& dialog) {
    return dialog.child<rt::Sprite>("list_mc");
}

void Pickup::setup(int newMode) {
    // Any value other than SELL counts as TAVRIN, so the mode tests elsewhere need only two cases.
    mode = newMode == SELL ? SELL : TAVRIN;
    auto& scroll = mode == TAVRIN ? tavrin_sc : sell_sc;
    auto& other = mode == TAVRIN ? sell_sc : tavrin_sc;
    // A fresh scroll finds the scene that the popup now belongs to.
    if (scroll) scroll->_remove();
    scroll = std::make_shared<MyScroll>(listOf(dialog()));
    loadList();
    tavrin_dialog.setVisible(mode == TAVRIN);
    sell_dialog.setVisible(mode == SELL);
    if (other) other->_stop();
    scroll->reset();
    scroll->_start();
}

// Rebuilds the rows of the current mode. Rows in use go back to the pool and are taken out again
// before new ones are made, so reopening the list creates rows only when the bag holds more items
// than before.
void Pickup::loadList() {
    rt::Sprite& list = listOf(dialog());
    // The mask is off while the rows change and is put back before the scroll measures the list.
    // The shared pointer keeps it alive in between.
    const std::shared_ptr<rt::DisplayObject> mask = rt::shared(*list.mask());
    list.setMask(nullptr);

    std::vector<Item> items;
    for (const Item& item : manager->daily->inventory->items()) {
        if (mode == SELL || !item->isTavrinzumi()) items.push_back(item);
    }

    // The modes never share a pool, because their rows are of different classes.
    auto& inUse = mode == TAVRIN ? tavrinListMCs : sellListMCs;
    auto& pool = mode == TAVRIN ? tavrinListMCsPool : sellListMCsPool;
    for (const auto& row : inUse) row->removeFromParent();
    pool.insert(pool.end(), inUse.begin(), inUse.end());
    inUse.clear();
    while (inUse.size() < items.size()) {
        if (pool.empty()) {
            inUse.push_back(mode == TAVRIN ? std::shared_ptr<PickupRowMC>(std::make_shared<TavrinListMC>())
                                           : std::make_shared<SellListMC>());
        } else {
            inUse.push_back(pool.back());
            pool.pop_back();
        }
    }

    MyClickManager& clicks = *main->myClickManager;
    for (std::size_t i = 0; i < items.size(); ++i) {
        PickupRowMC& row = *inUse[i];
        // setData also unpicks the row, so a reused one does not bring its old check mark along.
        row.setData(items[i], [this](PickupRowMC&) { onRowTap(); });
        list.addChild(inUse[i]);
        const rt::Rectangle first = inUse.front()->getBounds(*inUse.front());
        // Subtracting the top of the bounds lines up the rows' visible edges. With bounds that
        // start at -10 and are 100 high, the third row gets y = 2 * 100 + 10 = 210, and its top
        // edge lies at 200.
        row.setY(static_cast<double>(i) * first.height - first.y);
        clicks.addEventListenerDownUp(row, {&row, &PickupRowMC::_touchDown}, {&row, &PickupRowMC::_touchUp});
    }

    list.setMask(mask);
    (mode == TAVRIN ? tavrin_sc : sell_sc)->checkMySize();
}

// The pick is not touched inside the touch handler; the flag makes my_loop refresh it once in the
// frame.
void Pickup::onRowTap() {
    main->soundMaster->playSE(SoundMaster::SE_CLICK);
    update_flg = true;
}

void Pickup::_start() {
    if (isStart) return;
    Base_pop::_start();
    // The lesson is settled before refresh, which darkens the cancel button according to
    // TUTORIAL_PHASE.
    tutorialCheck();
    refresh();
    step = 1;
}

void Pickup::_stop() {
    if (!isStart) return;
    Base_pop::_stop();
    TUTORIAL_PHASE = TUTORIAL_STEP = 0;
}

void Pickup::play_loop() {
    Base_pop::play_loop();
    uiButtonFlg = NONE;
    update_flg = false;
}

void Pickup::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    for (rt::MovieClip* dialog : {&tavrin_dialog, &sell_dialog}) {
        clicks.addEventListener(dialog->child("done_btn"), {this, [this] { uiButtonFlg = DONE; }});
        clicks.addEventListener(dialog->child("cancel_btn"), {this, [this] { uiButtonFlg = CANCEL; }});
    }
}

// Rebuilds the pick from the rows' check marks instead of adding or removing single items, so it
// keeps row order whatever the order of the taps. An empty pick darkens the done button.
void Pickup::refresh() {
    auto& pick = mode == TAVRIN ? tavrinPickupList : sellPickupList;
    pick.clear();
    for (const auto& row : rows()) {
        if (row->isSelect()) pick.push_back(row->getData());
    }
    rt::DisplayObject& done = dialog().child("done_btn");
    pick.empty() ? main->pro->toButtonDark(done) : main->pro->toButtonNormal(done);
    rt::DisplayObject& cancel = dialog().child("cancel_btn");
    TUTORIAL_PHASE ? main->pro->toButtonDark(cancel) : main->pro->toButtonNormal(cancel);
    if (mode == SELL) reloadSougaku();
}

void Pickup::reloadSougaku() {
    // Summed anew from zero each time, so the total cannot drift from the check marks.
    sougaku_ = 0;
    for (const auto& row : sellListMCs) {
        if (row->isSelect()) sougaku_ += row->getData()->sellValue();
    }
    sell_total_txt->setText(MyUtil::numberFormat(sougaku_));
}

// Starts at most one lesson at a time. The selling lesson is due only once the bit of the
// appraising lesson is set. When nothing is due, no_tutorial_flg spares later frames the test.
void Pickup::tutorialCheck() {
    if (no_tutorial_flg || TUTORIAL_PHASE) return;
    const int bits = manager->flags->tutorialFlg();
    if (mode == TAVRIN && !(bits & TutorialFlags::HOW_TO_TAVRIN)) {
        TUTORIAL_PHASE = TutorialFlags::HOW_TO_TAVRIN;
        TUTORIAL_STEP = 0;
    } else if (mode == SELL && (bits & TutorialFlags::HOW_TO_TAVRIN) && !(bits & TutorialFlags::HOW_TO_SELL)) {
        TUTORIAL_PHASE = TutorialFlags::HOW_TO_SELL;
        TUTORIAL_STEP = 0;
    }
    if (!TUTORIAL_PHASE) no_tutorial_flg = 1;
}

void Pickup::tutorialStep() {
    if (rows().empty()) {
        // Without rows there is nothing to point at. As the phase drops to 0 before my_loop reads
        // the buttons, cancel still works on an empty list.
        TUTORIAL_PHASE = TUTORIAL_STEP = 0;
        return;
    }
    const auto& pick = mode == TAVRIN ? tavrinPickupList : sellPickupList;
    // Only the first row counts for the lesson; picking another one does not move the finger on.
    const bool firstPicked = std::ranges::count(pick, rows().front()->getData()) > 0;
    if (!scene) return;
    // TUTORIAL_STEP remembers where the finger points, so setAssist is called on a change and not
    // every frame. Unpicking the first row leads from step 2 back to step 1.
    if (!firstPicked && TUTORIAL_STEP != 1) {
        TUTORIAL_STEP = 1;
        // At the row's check box, so that the finger leaves its picture and name in view.
        scene->setAssist("", rows().front()->child("checkmark"), true);
    } else if (firstPicked && TUTORIAL_STEP != 2) {
        TUTORIAL_STEP = 2;
        scene->setAssist("", dialog().child("done_btn"));
    }
}

bool Pickup::my_loop() {
    if (Base_pop::my_loop()) return true;
    tutorialCheck();
    if (TUTORIAL_PHASE) tutorialStep();
    if (const auto& scroll = mode == TAVRIN ? tavrin_sc : sell_sc) scroll->play_loop();
    // Refreshing before the buttons are read lets a done tap in the same frame see the new pick.
    // The lesson ran earlier in the frame, so its finger follows one frame later.
    if (update_flg) refresh();
    // step is 1 while the buttons count and 2 once the popup is closing, which keeps a second tap
    // from closing it again.
    if (step != 1) return false;

    SoundMaster& sound = *main->soundMaster;
    const auto& pick = mode == TAVRIN ? tavrinPickupList : sellPickupList;
    if (uiButtonFlg == DONE) {
        // During a lesson, done is ignored until the finger has reached it.
        if (TUTORIAL_PHASE && TUTORIAL_STEP != 2) return false;
        if (pick.empty()) {
            sound.playSE(SoundMaster::SE_CANCEL);
        } else if (mode == SELL) {
            sound.playSE(SoundMaster::SE_CLICK);
            // A sale leaves the list open and step at 1, and only reports the wish to sell.
            // Confirming an appraisal closes the popup at once.
            sell_check_flg = 1;
        } else {
            tavrin_done_flg = 1;
            sound.playSE(SoundMaster::SE_CLICK);
            step = 2;
            playCloseTween();
        }
    } else if (uiButtonFlg == CANCEL && !TUTORIAL_PHASE) {
        step = 2;
        sound.playSE(SoundMaster::SE_CANCEL);
        playCloseTween();
    }
    return false;
}

void Pickup::_remove() {
    Base_pop::_remove();
    for (auto* scroll : {&tavrin_sc, &sell_sc}) {
        if (*scroll) (*scroll)->_remove();
        scroll->reset();
    }
    // The pooled rows are released too, since they hang in no list and nothing else here would
    // reach them.
    for (auto* rows : {&tavrinListMCs, &sellListMCs, &tavrinListMCsPool, &sellListMCsPool}) {
        for (const auto& row : *rows) row->_remove();
        rows->clear();
    }
    tavrinPickupList.clear();
    sellPickupList.clear();
    if (sell_total_txt) sell_total_txt->destroy();
    scene = nullptr;
}
