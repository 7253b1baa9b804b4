#pragma once

#include <memory>
#include <string>

#include "ads/OwnAdPage.h"
#include "platform/display/MovieClip.h"

class Appjisha;
class Main;

/// The app wall's page: its view lives as long as the wall, on the stage, parked above it while the wall is closed;
/// a loaded page stays in it.
class AdAppJisha : public OwnAdPage {
public:
    AdAppJisha(Appjisha& oya2, std::string pageUrl);

    /// Shows the loaded page at once, or loads it.
    void _start();
    /// Parks the view; the page stays in it.
    void _stop();
    /// Removes the view for good (a video advert needs the memory).
    void _deleteWebView();

private:
    /// Above the stage, still on it.
    void hideAfterFailure() override;
    void reportLoaded() override;
    void reportFailed() override;

    Appjisha& oya2_;
};

/// The own app wall: the game's other apps in a tall page of the app server, over the whole display, with a
/// background, a title and a close button. The wall button of the top bar opens it.
class Appjisha : public rt::MovieClip {
public:
    static constexpr int MAX_HEIGHT = 1280;
    /// The page is always asked for this wide, whatever the display's width.
    static constexpr int PAGE_WIDTH = 620;
    static constexpr int MARGIN_WIDTH = 20;
    static constexpr int MARGIN_HEIGHT = 120;

    Appjisha(Main& oya, const std::string& domain, int appID, const std::string& vNo, int kind,
             const std::string& background, const std::string& closeButton, const std::string& title);
    ~Appjisha() override;

    void _start();
    /// Closes it and tells the owner, with the flag.
    void call_stop(int flag);

    void _complete();
    void _error();

    rt::DisplayObject& _in;
    rt::DisplayObjectContainer& close_btn;
    rt::DisplayObjectContainer& haikei;
    rt::DisplayObjectContainer& moji;
    rt::DisplayObject& loading;
    std::unique_ptr<AdAppJisha> adZengamen;
    int stat = 0;  ///< 0 no page yet, 2 loaded, 9 failed
    int displayWidth = 640;
    int displaynHeight = 1120;
    std::string adUrl;

private:
    void fitToDisplay();
    void park();

    Main& oya_;
};
