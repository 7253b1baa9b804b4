/*
 * Runs the catalogue popup as a frame loop around a CatalogBook. Button listeners just latch a key
 * or the close flag, my_loop acts on them, and frameEnd clears them. The book calls pageCheck back
 * whenever the shown item or its state may have changed, and pageCheck brings the buttons in line.
 * setup must come before _start, because it opens the book that _start slides in.
 */
#include "appraisal/CatalogViewer.h"

#include "media/CatalogShousaiLayout.h"
#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/StatusManager.h"

namespace {

constexpr int KIRIKAE_JOKEN = 1;
constexpr int KIRIKAE_SHOUSAI = 2;

}  // namespace

CatalogViewer::CatalogViewer()
    : Base_pop("CatalogViewer"),
      prev_btn(&child("prev_btn")),
      next_btn(&child("next_btn")),
      cheat_btn(&child("cheat_btn")),
      kirikae_btn(&child("kirikae_btn")),
      close_btn(&child("close_btn")),
      catalogContainer(&child<rt::Sprite>("catalogContainer")) {
    name = "CatalogViewer";
    setDummySprite();
    cheat_btn->child<rt::TextField>("cost_txt").setText("×" + std::to_string(Pro::HINT_COST));
    // Capturing this is sound because book_ is a member and ends with the viewer.
    book_.onPageCheck = [this] { pageCheck(); };
}

void CatalogViewer::setup(PopManager& opener, int categoly) {
    pm = &opener;
    categoly_ = categoly;
    // A hold left from an earlier showing must not leaf through the new book.
    hold_.cancel();
    book_.open(*catalogContainer, categoly, BOOK_Y);
}

void CatalogViewer::_start() {
    if (isStart) return;
    Base_pop::_start();
    book_.slideIn();
    // Opening a book does not run the callback, so without this call the buttons would still match
    // the book viewed before.
    pageCheck();
}

void CatalogViewer::_stop() {
    if (!isStart) return;
    Base_pop::_stop();
    hold_.cancel();
    // A book still turning refuses the cover and finishes its turn by itself; the next opening starts at the cover.
    book_.close(true);
}

void CatalogViewer::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    for (const auto& [arrow, direction] : {std::pair{prev_btn, ArrowHold::PREV}, {next_btn, ArrowHold::NEXT}}) {
        const int step = direction;
        clicks.addEventListenerDownUp(*arrow, {this, [this, step] { hold_.press(step); }},
                                      {this, [this] { releaseArrow(); }});
        // Sliding off the arrow ends the hold as a release does.
        clicks.addEventListenerOut(*arrow, {this, [this] { releaseArrow(); }});
    }
    clicks.addEventListener(*cheat_btn, {this, [this] { key_ = KEY_CHEAT; }});
    clicks.addEventListener(*kirikae_btn, {this, [this] { key_ = KEY_KIRIKAE; }});
    clicks.addEventListener(*close_btn, {this, [this] { close_flg_ = true; }});
}

void CatalogViewer::releaseArrow() {
    // A zero from release leaves a key latched earlier in the frame as it is.
    if (const int tap = hold_.release()) key_ = tap;
}

bool CatalogViewer::my_loop() {
    if (Base_pop::my_loop()) return true;
    book_.reloadIfChanged();
    // Closing wins over a key latched in the same frame.
    if (close_flg_) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        _stop();
        return true;
    }
    return bookHandler();
}

bool CatalogViewer::bookHandler() {
    // A repeat from a held arrow replaces a button latched in this frame.
    if (const int repeat = hold_.tick()) key_ = repeat;
    switch (key_) {
        case KEY_PREV:
        case KEY_NEXT:
            // The key doubles as the direction, since KEY_PREV and KEY_NEXT are the ArrowHold
            // constants.
            return book_.step(key_);
        case KEY_KIRIKAE:
            kirikae();
            return true;
        case KEY_CHEAT:
            // A press that finds no hint left still answers true; a turning page is what makes it
            // false.
            return book_.pressHint(*pm) != CatalogBook::HintPress::Refused;
        default:
            return false;
    }
}

void CatalogViewer::pageCheck() {
    cheat_btn->setVisible(book_.isHintOffered());
    const ItemData* item = book_.shownItem();
    CatalogShousaiLayout* page = book_.shownLayout();
    const bool found = item && manager->archives->getFoundTresureFlg(item->index) >= 1;
    kirikae_btn->setVisible(found);
    if (found) {
        // The button's frame follows the view the page is in now, as kirikae sets it after a
        // switch.
        kirikae_btn->gotoAndStop(page->isViewShousai() ? KIRIKAE_SHOUSAI : KIRIKAE_JOKEN);
        cheat_btn->setVisible(false);
    }
    if (page && page->isViewShousai()) cheat_btn->setVisible(false);

    // The pages beside the shown one go back to their conditions, so that the next visit to them starts there.
    const int spread = book_.spread();
    // On the cover this asks for spreads −1 and 1. layoutAt answers null for −1, for the cover and
    // beyond the last item, so neither end needs a case of its own.
    for (const int neighbour : {spread - 1, spread + 1}) {
        if (CatalogShousaiLayout* layout = book_.layoutAt(neighbour)) layout->viewJoken();
    }
}

void CatalogViewer::kirikae() {
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    CatalogShousaiLayout* page = book_.shownLayout();
    if (!page) return;
    if (page->isViewShousai()) {
        page->viewJoken();
        kirikae_btn->gotoAndStop(KIRIKAE_JOKEN);
    } else {
        page->viewShousai();
        kirikae_btn->gotoAndStop(KIRIKAE_SHOUSAI);
    }
}

void CatalogViewer::frameEnd() {
    // A step refused during a turn is forgotten here, not kept until the turn ends.
    key_ = 0;
    close_flg_ = false;
}

void CatalogViewer::_remove() {
    // The shared book has to leave catalogContainer before the popup is taken down.
    book_.close();
    prev_btn = next_btn = cheat_btn = kirikae_btn = close_btn = nullptr;
    catalogContainer = nullptr;
    Base_pop::_remove();
}
