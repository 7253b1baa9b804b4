#include "platform/web/WebView.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/event/ErrorEvent.h"
#include "platform/event/PointerEvent.h"
#include "platform/render/Canvas.h"
#include "platform/web/HtmlPage.h"
#include "platform/web/LocationChangeEvent.h"
#include "platform/web/WebPages.h"

namespace rt {

/// The view's place on the stage: it draws the page at the view port and takes the touches there.
class WebSurface final : public DisplayObject {
public:
    explicit WebSurface(WebView& view) : view_(&view) { name = "WebView"; }

    void detachView() { view_ = nullptr; }
    const WebView* view() const { return view_; }

    Rectangle boundsUnder(const Matrix& transform) const override {
        return view_ ? transform.apply(view_->viewPort_) : Rectangle{};
    }
    bool covers(Point local) const override { return view_ && view_->viewPort_.contains(local); }
    bool isInteractive() const override { return true; }

    void paint(Canvas& canvas) const override {
        if (!view_ || !view_->page_ || !view_->page_->picture()) return;
        const Rectangle& port = view_->viewPort_;
        canvas.drawPicture(*view_->page_->picture(), false,
                           Matrix::translation(std::round(port.x), std::round(port.y)));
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

void WebView::loadURL(const std::string& url) {
    if (disposed_) return;
    location_ = url;
    startLoad(url);
}

void WebView::startLoad(const std::string& url) {
    loading_ = std::make_unique<Object>();
    pending_.reset();
    runtime().webPages().fetch(url, WebPages::MAX_PAGE_BYTES, *loading_, [this, url](WebPages::Answer answer) {
        if (answer.error) return fail(*answer.error);
        pageArrived(url, answer.body);
    });
}

void WebView::pageArrived(const std::string& url, const std::string& html) {
    pending_ = std::make_unique<HtmlPage>(url, html);
    auto waiting = std::make_shared<std::size_t>(pending_->pictureURLs().size());
    if (*waiting == 0) return picturesDone();
    for (const std::string& picture : pending_->pictureURLs()) {
        runtime().webPages().fetch(picture, 4 * WebPages::MAX_PAGE_BYTES, *loading_,
                                   [this, picture, waiting](WebPages::Answer answer) {
                                       // A picture that cannot be had leaves its place blank, as in a browser.
                                       if (!answer.error) pending_->setPicture(picture, answer.body);
                                       if (--*waiting == 0) picturesDone();
                                   });
    }
}

void WebView::picturesDone() {
    page_ = std::move(pending_);
    loading_.reset();
    title_ = page_->title();
    page_->paint(static_cast<int>(std::round(viewPort_.width)), static_cast<int>(std::round(viewPort_.height)));
    surface_->invalidate();
    const auto alive = keepAlive();
    dispatchEvent(Event(Event::COMPLETE));
}

void WebView::fail(const std::string& text) {
    loading_.reset();
    pending_.reset();
    const auto alive = keepAlive();
    dispatchEvent(ErrorEvent(text));
}

void WebView::stop() {
    loading_.reset();
    pending_.reset();
}

void WebView::dispose() {
    if (disposed_) return;
    disposed_ = true;
    stop();
    setStage(nullptr);
    surface_->detachView();
    page_.reset();
}

void WebView::setViewPort(const Rectangle& port) {
    if (disposed_ || port == viewPort_) return;
    const bool resized = port.width != viewPort_.width || port.height != viewPort_.height;
    viewPort_ = port;
    if (resized && page_) {
        page_->paint(static_cast<int>(std::round(port.width)), static_cast<int>(std::round(port.height)));
    }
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
    if (!page_ || !viewPort_.contains(stagePoint)) return "";
    return page_->linkAt({stagePoint.x - std::round(viewPort_.x), stagePoint.y - std::round(viewPort_.y)});
}

}  // namespace rt
