#pragma once

#include <memory>

#include "shell/Base_pop.h"

class BitmapContainer;
class ItemData;
class LinkedTextFieldIcon;

/// Announces that the chapter's target treasure has been found: the bag opens, a paper and light rise, and the
/// treasure stands with its name. Its close button shows only once the show is over. It records nothing; the
/// scene's queue was its only memory.
class NoticeFindTarget : public Base_pop {
public:
    /// Frames of the found-item clip `dialog`.
    static constexpr int BAG_OPENS = 24;
    static constexpr int PAPER_RISES = 41;
    static constexpr int CHIME = 60;
    static constexpr int CLOSE_SHOWS = 98;
    static constexpr int LAST = 113;

    NoticeFindTarget();
    ~NoticeFindTarget() override;

    void setup(const ItemData& item);
    void _start() override;
    void _stop() override;
    void _remove() override;

    const ItemData* data() const { return data_; }
    /// 0 while the popup's own opening plays, 1 once the found-item clip plays.
    int step = 0;

private:
    bool my_loop() override;
    /// The found-item clip at its start: the bag shut, no paper, no close button.
    void toFirstFrame();
    void addEvent() override;

    rt::MovieClip& dialog_;
    BitmapContainer& container_;
    std::unique_ptr<LinkedTextFieldIcon> nameLabel_;
    const ItemData* data_ = nullptr;
    int close_flg = 0;
};
