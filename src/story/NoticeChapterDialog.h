#pragma once

#include "shell/Base_pop.h"

class SPItemData;

/// The dialog of a story movie that shows what clearing the chapter earns; the opening's shows the loupe and the
/// catalogue.
class NoticeChapterDialog : public Base_pop {
public:
    static constexpr const char* DEFAULT_NAME = "ルーペとカタログ";
    static constexpr const char* DEFAULT_FLAVOR =
        "拡大して調べることのできるルーペと\n価値のある品物を書き記したカタログ";

    NoticeChapterDialog();

    /// Null shows the loupe and the catalogue.
    void setup(const SPItemData* data);
    void _start() override;
    void _remove() override;

protected:
    void addEvent() override;
    bool my_loop() override;
    void frameEnd() override { ok_flg_ = 0; }

private:
    rt::MovieClip* dialog_;
    const SPItemData* item_ = nullptr;
    int ok_flg_ = 0;
};
