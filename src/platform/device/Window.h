#pragma once

#include <memory>
#include <string>

#include "platform/Runtime.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace rt {

/// The desktop window: it shows the logical display, and feeds the mouse and the lifecycle into the runtime.
/// Losing the focus or being minimised deactivates the app; closing the window, SIGTERM and SIGINT end it.
class Window {
public:
    /// Throws std::runtime_error when there is no display.
    Window(Runtime& runtime, const std::string& title);
    ~Window();

    /// Runs the frame loop until the app exits.
    void run();

private:
    void handle(const SDL_Event& event);
    void announce(const char* lifecycleEvent);
    void present();

    Runtime& runtime_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture_;
};

}  // namespace rt
