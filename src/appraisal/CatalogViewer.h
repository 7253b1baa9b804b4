#pragma once

#include "appraisal/ArrowHold.h"
#include "appraisal/CatalogBook.h"
#include "shell/Base_pop.h"

/// The catalogue book of one category, opened from the storage. The player leafs through it item by item, turns a
/// found treasure's page between its conditions and its description, and can ask for the next hint of one that is
/// not found yet.
class CatalogViewer : public Base_pop {
public:
    /// What the latched key asks for.
    static constexpr int KEY_PREV = ArrowHold::PREV;
    static constexpr int KEY_NEXT = ArrowHold::NEXT;
    static constexpr int KEY_KIRIKAE = 50;
    static constexpr int KEY_CHEAT = 99;

    static constexpr double BOOK_Y = 530;

    CatalogViewer();

    /// Takes the category's book, at its cover, before each opening.
    void setup(PopManager& opener, int categoly);

    void _start() override;
    void _stop() override;
    void frameEnd() override;
    void _leave() override { hold_.cancel(); }
    void _remove() override;

    const CatalogBook& catalog() const { return book_; }

private:
    bool my_loop() override;
    void addEvent() override;

    void releaseArrow();
    bool bookHandler();
    void pageCheck();
    void kirikae();

    rt::MovieClip* prev_btn;
    rt::MovieClip* next_btn;
    rt::MovieClip* cheat_btn;
    rt::MovieClip* kirikae_btn;
    rt::MovieClip* close_btn;
    rt::Sprite* catalogContainer;

    CatalogBook book_;
    ArrowHold hold_;
    int categoly_ = 0;
    int key_ = 0;
    bool close_flg_ = false;
};
