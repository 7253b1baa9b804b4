/*
 * Shows the runtime's stage in an SDL window and feeds the window's input back to it. The loop
 * polls the runtime, presents what was drawn, then sleeps until the next due time or the next
 * event. Drawing happens in the runtime's own bitmap; the changed areas are copied to a streaming
 * texture, which SDL scales to the window.
 */
#include "platform/device/Window.h"

#include <SDL.h>

#include "platform/device/Device.h"
#include "platform/device/PointerInput.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/render/StageRenderer.h"
#include "platform/time/TimeSource.h"

namespace rt {
namespace {

/// Sound completions and HTTP answers wake nobody, so they are looked for this often.
constexpr double POLL_MS = 10;
constexpr double SUSPENDED_POLL_MS = 100;
/// Leaves room for the title bar.
constexpr double DESKTOP_SHARE = 0.92;

// Passes a handle through, or turns a null one into an exception with SDL's own error text.
template <class Handle>
Handle* orThrow(Handle* handle) {
    if (!handle) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    return handle;
}

// Shrinks the window to fit the first display but never enlarges it. A stage of 1000 by 1300 on a
// usable area of 1920 by 1040 gets the smaller of 1.77 and 0.736, so 0.736. When the area is
// unknown the scale is 1.
double fittingScale(const Stage& stage) {
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return 1;
    return std::min(
        {1.0, DESKTOP_SHARE * desktop.w / stage.displayWidth(), DESKTOP_SHARE * desktop.h / stage.displayHeight()});
}

}  // namespace

Window::Window(Runtime& runtime, const std::string& title)
    : runtime_(runtime),
      window_(nullptr, SDL_DestroyWindow),
      renderer_(nullptr, SDL_DestroyRenderer),
      texture_(nullptr, SDL_DestroyTexture) {
    // SDL reads this hint when a texture is created, so it has to be set before that.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The null handle makes orThrow throw with SDL's error.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) orThrow<SDL_Window>(nullptr);
    // With no display SDL falls back to a window that nobody can see.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && !SDL_getenv("SDL_VIDEODRIVER")) {
        // Setting SDL_VIDEODRIVER lets the offscreen driver through, as it was then asked for.
        throw std::runtime_error("cannot open a window: there is no display (see --headless)");
    }

    const int width = runtime.stage().displayWidth();
    const int height = runtime.stage().displayHeight();
    const double scale =
        runtime.settings().windowScale > 0 ? runtime.settings().windowScale : fittingScale(runtime.stage());
    window_.reset(orThrow(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           static_cast<int>(width * scale), static_cast<int>(height * scale),
                                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)));
    renderer_.reset(orThrow(SDL_CreateRenderer(window_.get(), -1, 0)));
    // SDL now scales the picture to any window size, keeping its proportions, and reports mouse
    // positions in these logical units, so the event handling needs no scale of its own.
    SDL_RenderSetLogicalSize(renderer_.get(), width, height);
    // This format takes 4 bytes a pixel, which the row length in present relies on.
    texture_.reset(orThrow(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height)));
    SDL_StopTextInput();

    runtime.device().setClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
    runtime.device().openURL = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

Window::~Window() {
    // A texture belongs to its renderer and a renderer to its window, so they go in that order.
    // Left to the members' own destruction, they would go only after the video subsystem had been
    // shut down.
    texture_.reset();
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::run() {
    while (!runtime_.device().exitRequested()) {
        // While the app is suspended no frame runs, but a video or a web view over the stage may still change.
        if (runtime_.poll() || runtime_.stage().frameRate <= 0) present();

        const double longest = runtime_.stage().frameRate > 0 ? POLL_MS : SUSPENDED_POLL_MS;
        // An overdue frame gives 0, so events are only polled. While frames run, one due in 16 ms
        // waits 10 and one due in 3.4 ms waits 4; rounding down would wake too early and spin
        // through the last fraction.
        const double wait = std::clamp(runtime_.nextDueMs() - runtime_.time().nowMs(), 0.0, longest);
        SDL_Event event;
        // The first call may sleep; the rest empty the queue without waiting, so all pending input
        // is handled before the runtime is polled again.
        for (int got = SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(wait))); got;
             got = SDL_PollEvent(&event)) {
            handle(event);
        }
    }
}

void Window::handle(const SDL_Event& event) {
    PointerInput& pointer = runtime_.pointer();
    // Mouse positions count from the display's corner; taking off the offset makes them stage
    // points.
    const auto onStage = [&](int x, int y) {
        return Point{static_cast<double>(x), static_cast<double>(y)} - runtime_.stage().displayOffset();
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) pointer.down(onStage(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) pointer.up(onStage(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            pointer.move(onStage(event.motion.x, event.motion.y));
            break;
        case SDL_QUIT:
            // This sends the lifecycle events and sets the exit flag, which the loop sees once the
            // queue is empty.
            runtime_.device().quit();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_LEAVE:
                    pointer.leave();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    announce(Event::DEACTIVATE);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    announce(Event::ACTIVATE);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The window needs its picture again although the stage has not changed, and
                    // present stops early when render reports nothing drawn.
                    runtime_.stage().markDirty();
                    present();
                    break;
            }
            break;
    }
}

void Window::announce(const char* lifecycleEvent) {
    runtime_.guarded([&] { runtime_.device().dispatchEvent(Event(lifecycleEvent)); });
}

void Window::present() {
    if (!runtime_.render()) return;
    const BitmapData& display = runtime_.display();
    // Only what was drawn goes to the screen's copy.
    for (const Rectangle& area : runtime_.renderer().lastAreas()) {
        const SDL_Rect rect{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                            static_cast<int>(area.height)};
        // On a display 800 wide, an area at x 10 and y 2 starts at pixel 2 * 800 + 10 = 1610. The
        // row length passed to SDL is that of the whole display, so each further row starts in the
        // same column.
        const std::uint32_t* first = display.pixels().data() + rect.y * display.width() + rect.x;
        SDL_UpdateTexture(texture_.get(), &rect, first, 4 * display.width());
    }
    // The whole texture is drawn each time, because SDL does not promise to keep the back buffer's
    // contents after presenting; clearing also blanks the borders around the scaled picture.
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
}

}  // namespace rt
