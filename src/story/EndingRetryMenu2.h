#pragma once

#include <string_view>

#include <string>

#include "shell/Base_pop.h"

/// The card after an ending: its title, the catalogue's completion and links to three other apps of the maker. Its
/// OK marks the ending as seen, starts the day again and leads to the map.
class EndingRetryMenu2 : public Base_pop {
public:
    /// The card's frames.
    static constexpr int MUSIC_FRAME = 2;
    static constexpr int LINKS_FRAME = 210;
    static constexpr int OK_FRAME = 219;

    EndingRetryMenu2();

    void setup(int endingNo);
    void _start() override;
    void _remove() override;

    /// The review page of other app 1..3, on the app server, or on that host.
    static std::string otherAppUrl(int app);
    static std::string otherAppUrl(int app, std::string_view host);

    /// 0 waits for OK, 1 once it is taken.
    int step = 0;
    int endingNo = 1;

protected:
    bool my_loop() override;
    void addEvent() override;

private:
    void openOtherApp(int app);

    rt::MovieClip* rectan_ = nullptr;
    int ok_flg = 0;
};
