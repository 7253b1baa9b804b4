#pragma once

#include "shell/Base_pop.h"

class SPItemData;

/// Announces a special item that the player has obtained: a tool or a district pass. Its OK records the item as
/// announced and saves before the popup closes, so the notice never comes again.
class Notice : public Base_pop {
public:
    static constexpr const char* SAVE_REASON = "重要アイテム獲得ポップを表示しました";
    /// The dialog opens from this frame and stops at its last.
    static constexpr int OPEN_FRAME = 2;

    Notice();

    void setup(const SPItemData& item);
    void _start() override;

    const SPItemData* data() const { return data_; }

private:
    bool my_loop() override;
    void addEvent() override;

    rt::MovieClip& dialog_;
    const SPItemData* data_ = nullptr;
    /// Kept until a free frame acts on it.
    int close_flg = 0;
};
