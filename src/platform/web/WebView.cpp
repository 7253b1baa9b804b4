/*
 * Loads a page in stages that pass between the main thread and the page worker: fetch, lay out,
 * fetch its pictures, paint, show. The new page grows in pending_ while shown_ and picture_ keep
 * the former one on screen, and paintPending swaps them only after a successful painting. loading_
 * owns the fetches and jobs of one load, so resetting it cuts them off; repainting_ does the same
 * for a repaint at a new size.
 */
#include "platform/web/WebView.h"

#include <cmath>
#include <mutex>

#include "platform/Runtime.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/event/ErrorEvent.h"
#include "platform/event/PointerEvent.h"
#include "platform/render/Canvas.h"
#include "platform/web/HtmlPage.h"
#include "platform/web/LocationChangeEvent.h"
#include "platform/web/PageBounds.h"
#include "platform/web/PageWorker.h"
#include "platform/web/WebPages.h"

namespace rt {

/// The page of one load, which the worker makes, lays out and paints. The main thread reads what a job left in it
/// once the job is handed over, and touches the page itself only while the worker does not.
struct WebView::Work {
    // Worker jobs hold it while they use the page; linkAt on the main thread only tries for it.
    std::mutex lock;
    std::unique_ptr<HtmlPage> page;
    // dropLoad sets its dropped flag without taking the lock, so the main thread never waits for a
    // long job just to abandon it.
    PageWorker::Budget budget;
    // What the page's making found.
    std::optional<std::string> error;
    std::string title;
    std::vector<std::string> pictures;

    // The result points at budget but shares ownership of the whole Work, so the budget stays
    // valid for as long as the worker holds it.
    std::shared_ptr<PageWorker::Budget> sharedBudget(const std::shared_ptr<Work>& self) { return {self, &budget}; }
};

namespace {

/// The page painted at that size, as a picture of the display; null where the engine gave up on it.
std::shared_ptr<BitmapData> paintedPage(WebView::Work& work, std::pair<int, int> size) {
    // Held through the copying as well as the painting, so no other job can change the page
    // between the two.
    const std::lock_guard hold(work.lock);
    if (!work.page) return nullptr;
    try {
        work.page->paint(size.first, size.second);
        // Sized by what was painted rather than by the size asked for, so that the copied pixels
        // fit the picture.
        auto picture = std::make_shared<BitmapData>(work.page->paintedWidth(), work.page->paintedHeight());
        std::ranges::copy(work.page->pixels(), picture->pixels().begin());
        return picture;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

/// The view's place on the stage: it draws the page at the view port and takes the touches there.
class WebSurface final : public DisplayObject {
public:
    explicit WebSurface(WebView& view) : view_(&view) { name = "WebView"; }

    // Others may still hold the surface after the view is gone. From here on it has empty bounds,
    // covers no point and paints nothing.
    void detachView() { view_ = nullptr; }
    const WebView* view() const { return view_; }

    Rectangle boundsUnder(const Matrix& transform) const override {
        return view_ ? transform.apply(view_->viewPort_) : Rectangle{};
    }
    bool covers(Point local) const override { return view_ && view_->viewPort_.contains(local); }
    bool isInteractive() const override { return true; }

    void paint(Canvas& canvas) const override {
        if (!view_ || !view_->picture_) return;
        const Rectangle& port = view_->viewPort_;
        // The corner is rounded to whole pixels, and linkAt subtracts the same rounded corner, so
        // a tap meets the link drawn under it.
        canvas.drawPicture(*view_->picture_, false, Matrix::translation(std::round(port.x), std::round(port.y)));
    }

private:
    WebView* view_;
};

WebView::WebView() {
    surface_ = std::make_shared<WebSurface>(*this);
    surface_->addEventListener(PointerEvent::CLICK,
                               {this, [this](PointerEvent& event) {
                                    const std::string link = linkAt({event.stageX(), event.stageY()});
                                    if (!link.empty()) followLink(link);
                                }});
}

const WebView* WebView::shownBy(const DisplayObject& object) {
    const auto* surface = dynamic_cast<const WebSurface*>(&object);
    return surface ? surface->view() : nullptr;
}

WebView::~WebView() {
    dispose();
}

// location_ changes before anything has arrived, and keeps the new address even if the load then
// fails.
void WebView::loadURL(const std::string& url) {
    if (disposed_) return;
    location_ = url;
    startLoad(url);
}

// The earlier load is dropped first, so that its late answers cannot touch the new load's pending_
// or picture count.
void WebView::startLoad(const std::string& url) {
    dropLoad();
    loading_ = std::make_unique<Object>();
    runtime().webPages().fetch(url, WebPages::MAX_PAGE_BYTES, *loading_, [this, url](WebPages::Answer answer) {
        if (answer.error) return fail(*answer.error);
        pageArrived(url, std::move(answer.body));
    });
}

// Leaves shown_ and picture_ alone. While the page itself is still being fetched there is no
// pending_ yet, and cutting off the fetch is enough.
void WebView::dropLoad() {
    loading_.reset();
    pictureQueue_.clear();
    if (!pending_) return;
    pending_->budget.dropped = true;
    release(std::move(pending_));
}

// The pointer may be null: the first page to complete replaces no earlier one.
void WebView::release(std::shared_ptr<Work> work) {
    // The page's fonts belong to the worker's thread; with the runtime gone, so is the thread.
    if (PageWorker* worker = PageWorker::running()) {
        worker->release(std::move(work));
    }
}

void WebView::repaint() {
    // Replacing the owner cuts off a repaint still under way for an older size, which could
    // otherwise put its picture over the newer one.
    repainting_ = std::make_unique<Object>();
    // This slot carries the picture from the worker to the main thread. It needs no lock, because
    // the second lambda runs only after the first has finished.
    auto painted = std::make_shared<std::shared_ptr<BitmapData>>();
    runtime().pageWorker().post(
        *repainting_, nullptr, 0, [work = shown_, painted, size = paintSize()] { *painted = paintedPage(*work, size); },
        [this, painted] {
            if (*painted) show(std::move(*painted));
        },
        {});
}

void WebView::pageArrived(const std::string& url, std::string html) {
    pending_ = std::make_shared<Work>();
    // The job captures the Work itself instead of reading pending_, which the main thread may
    // clear or replace meanwhile. The second lambda reads only the copied error and picture
    // addresses, never the page.
    post(
        [work = pending_, url, html = std::move(html)] {
            const std::lock_guard hold(work->lock);
            try {
                work->page = std::make_unique<HtmlPage>(url, html);
                work->error = work->page->error();
                work->title = work->page->title();
                work->pictures = work->page->pictureURLs();
            } catch (const std::exception& error) {
                // title() or pictureURLs() may throw after the page was made, so it is dropped
                // here. The message travels in error, since the exception itself does not reach
                // the main thread.
                work->page.reset();
                work->error = std::string("the page cannot be laid out: ") + error.what();
            }
        },
        [this] {
            if (pending_->error) return fail(*pending_->error);
            pictureQueue_.assign(pending_->pictures.begin(), pending_->pictures.end());
            // Counts the pictures not yet answered, while the queue holds those not yet asked for.
            // With none, painting starts at once, as no answer would come to start it.
            picturesWaited_ = pictureQueue_.size();
            if (picturesWaited_ == 0) return paintPending();
            // Each answer asks for the next picture, so this loop sets how many fetches run
            // together. With a limit of 4 and 10 pictures, 4 are asked for here and 6 follow one
            // by one; with 2 pictures the spare calls find the queue empty.
            for (std::size_t fetch = 0; fetch < PageBounds::MAX_FETCHES_AT_ONCE; ++fetch) fetchNextPicture();
        });
}

void WebView::fetchNextPicture() {
    if (pictureQueue_.empty() || !loading_) return;
    const std::string picture = std::move(pictureQueue_.front());
    pictureQueue_.pop_front();
    runtime().webPages().fetch(picture, 4 * WebPages::MAX_PAGE_BYTES, *loading_,
                               [this, picture](WebPages::Answer answer) {
                                   // A picture that cannot be had leaves its place blank, as in a browser.
                                   if (!answer.error) {
                                       // Posted before the count below drops, so the last
                                       // picture's job is handed to the worker ahead of the
                                       // painting.
                                       post(
                                           [work = pending_, picture, bytes = std::move(answer.body)] {
                                               const std::lock_guard hold(work->lock);
                                               try {
                                                   if (work->page) work->page->setPicture(picture, bytes);
                                               } catch (const std::exception&) {
                                                   // The picture stays blank.
                                               }
                                           },
                                           {});
                                   }
                                   // Failed pictures count too, or a single missing one would keep
                                   // the load from finishing. Of 3 pictures, the third answer
                                   // starts the painting, whatever it was.
                                   if (--picturesWaited_ == 0) return paintPending();
                                   fetchNextPicture();
                               });
}

void WebView::paintPending() {
    auto painted = std::make_shared<std::shared_ptr<BitmapData>>();
    post([work = pending_, painted, size = paintSize()] { *painted = paintedPage(*work, size); },
         [this, painted, size = paintSize()] {
             if (!*painted) return fail("the page cannot be painted");
             // pending_ is empty afterwards, so a later dropLoad cannot mark the budget of the
             // page now shown as dropped.
             release(std::exchange(shown_, std::move(pending_)));
             loading_.reset();
             // A repaint of the former page must not deliver its picture over the new one.
             repainting_.reset();
             show(std::move(*painted));
             // setViewPort repaints only shown_, which was the former page until now, so a resize
             // during the painting is caught up here. A page painted at 300 by 400 for a port that
             // is now 320 by 400 is painted again.
             if (size != paintSize()) repaint();
             title_ = shown_->title;
             // Keeps the view alive through the dispatch, in case a listener lets go of it.
             const auto alive = keepAlive();
             dispatchEvent(Event(Event::COMPLETE));
         });
}

// loading_ and pending_ must both be set, as they are from pageArrived until the load ends.
void WebView::post(std::function<void()> work, std::function<void()> done) {
    runtime().pageWorker().post(*loading_, pending_->sharedBudget(pending_), PageBounds::MAX_LAYOUT_MS, std::move(work),
                                std::move(done), [this] {
                                    fail("the page takes longer than " +
                                         std::to_string(static_cast<int>(PageBounds::MAX_LAYOUT_MS)) +
                                         " ms to lay out");
                                });
}

std::pair<int, int> WebView::paintSize() const {
    return {static_cast<int>(std::round(viewPort_.width)), static_cast<int>(std::round(viewPort_.height))};
}

void WebView::show(std::shared_ptr<BitmapData> picture) {
    picture_ = std::move(picture);
    surface_->invalidate();
}

void WebView::fail(const std::string& text) {
    dropLoad();
    const auto alive = keepAlive();
    dispatchEvent(ErrorEvent(text));
}

void WebView::stop() {
    dropLoad();
}

void WebView::dispose() {
    if (disposed_) return;
    // Set first, so that calls coming back into the view during the teardown do nothing. setStage
    // still accepts null after this, which lets the surface come off the stage.
    disposed_ = true;
    stop();
    setStage(nullptr);
    surface_->detachView();
    repainting_.reset();
    picture_.reset();
    release(std::move(shown_));
}

void WebView::setViewPort(const Rectangle& port) {
    if (disposed_ || port == viewPort_) return;
    // A mere move draws the same picture at the new place; only a new width or height needs the
    // worker.
    const bool resized = port.width != viewPort_.width || port.height != viewPort_.height;
    viewPort_ = port;
    // The page shows at its old size until it is painted at the new one.
    if (resized && shown_) repaint();
    surface_->invalidate();
}

void WebView::setStage(Stage* stage) {
    if (disposed_ && stage) return;
    stage_ = stage;
    if (stage) {
        // Over everything the game shows, as a native view lies over the whole display.
        stage->addChild(surface_);
    } else {
        surface_->removeFromParent();
    }
}

// disposed_ is checked again after each dispatch, because a listener may dispose of the view. A
// cancelled change returns before location_ or the current load is touched.
void WebView::followLink(const std::string& url) {
    if (disposed_) return;
    const auto alive = keepAlive();
    LocationChangeEvent changing(LocationChangeEvent::LOCATION_CHANGING, url);
    if (!dispatchEvent(changing) || disposed_) return;
    location_ = url;
    dispatchEvent(LocationChangeEvent(LocationChangeEvent::LOCATION_CHANGE, url));
    if (!disposed_) startLoad(url);
}

std::string WebView::linkAt(Point stagePoint) const {
    if (!shown_ || !picture_ || !viewPort_.contains(stagePoint)) return "";
    // While the worker paints the page again, a tap finds no link rather than wait for it.
    const std::unique_lock hold(shown_->lock, std::try_to_lock);
    if (!hold.owns_lock()) return "";
    // The page exists here, since a Work becomes shown_ only after its page was painted. With the
    // port at x = 10.6, drawn from 11, a tap at stage x 31 falls on page x 20.
    return shown_->page->linkAt({stagePoint.x - std::round(viewPort_.x), stagePoint.y - std::round(viewPort_.y)});
}

}  // namespace rt
