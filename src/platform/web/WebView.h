#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/display/Geometry.h"
#include "platform/event/EventDispatcher.h"

namespace rt {

class BitmapData;
class DisplayObject;
class Stage;
class WebSurface;

/// A web page laid over the stage, as a phone's native web view is: it lies above the whole display tree, takes
/// the touches on its view port, and is drawn in the window and in headless screenshots alike. Pages are fetched
/// through the runtime's WebPages, and laid out and painted by an HTML engine within the bounds of PageBounds, on
/// the runtime's PageWorker; they run no script.
///
/// Events, all between frames on the main thread, and none after dispose():
/// - Event::COMPLETE when the page and its pictures have loaded; title() is the page's title then.
/// - ErrorEvent::IO_ERROR when the page cannot be fetched (its text says why).
/// - LocationChangeEvent::LOCATION_CHANGING, cancellable, before the page follows a link (a tap on it or
///   followLink); a cancelled change leaves the page and location() as they were.
/// - LocationChangeEvent::LOCATION_CHANGE when a change that was not cancelled begins to load.
///
/// Hold it in a std::shared_ptr (WebView::create) or as a member; destroying it disposes of it.
class WebView : public EventDispatcher {
public:
    static std::shared_ptr<WebView> create() { return std::make_shared<WebView>(); }
    WebView();
    ~WebView() override;

    /// Loads the address in place of whatever loads or shows. No LOCATION_CHANGING precedes it.
    void loadURL(const std::string& url);
    /// Gives up the load under way: neither its completion nor its error arrives. What showed stays.
    void stop();
    /// Detaches, drops the page and ends every event. Every later call does nothing.
    void dispose();
    bool isDisposed() const { return disposed_; }

    /// The address being loaded or shown; "" before the first load.
    const std::string& location() const { return location_; }
    /// The title of the page that completed last; "" while none has.
    const std::string& title() const { return title_; }
    bool isLoading() const { return loading_ != nullptr; }

    /// Where the page shows, in stage coordinates. A port outside the stage shows nothing.
    const Rectangle& viewPort() const { return viewPort_; }
    void setViewPort(const Rectangle& port);
    /// Attaches the view over the stage, or with null detaches it. Detached it keeps its page but draws nothing.
    Stage* stage() const { return stage_; }
    void setStage(Stage* stage);

    /// The page follows a link to the address, as a tap on the link does.
    void followLink(const std::string& url);
    /// The address of the link under a stage point of the view port; "" where there is none.
    std::string linkAt(Point stagePoint) const;

    /// The view that the object shows over the stage, when it is a view's surface; else null.
    static const WebView* shownBy(const DisplayObject& object);

    /// The painted page, as shown; null while nothing has completed.
    const BitmapData* picture() const { return picture_.get(); }

    /// The page of one load, shared with the worker.
    struct Work;

private:
    friend class WebSurface;

    void startLoad(const std::string& url);
    void dropLoad();
    void pageArrived(const std::string& url, std::string html);
    void fetchNextPicture();
    void paintPending();
    /// Runs work for the pending page on the worker, and `done` once it is done, or fails the load when its time
    /// runs out.
    void post(std::function<void()> work, std::function<void()> done);
    void repaint();
    void show(std::shared_ptr<BitmapData> picture);
    void fail(const std::string& text);
    std::pair<int, int> paintSize() const;
    static void release(std::shared_ptr<Work> work);

    bool disposed_ = false;
    std::string location_;
    std::string title_;
    Rectangle viewPort_;
    Stage* stage_ = nullptr;
    std::unique_ptr<Object> loading_;       ///< owns the fetches and jobs of the load under way
    std::shared_ptr<Work> pending_;         ///< the page being loaded
    std::deque<std::string> pictureQueue_;  ///< its pictures not yet asked for
    std::size_t picturesWaited_ = 0;
    std::shared_ptr<Work> shown_;         ///< the page that completed last
    std::unique_ptr<Object> repainting_;  ///< owns the job that paints it again at a new size
    std::shared_ptr<BitmapData> picture_;
    std::shared_ptr<WebSurface> surface_;
};

}  // namespace rt
