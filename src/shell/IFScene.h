#pragma once

/// What the scene controller asks of a scene.
class IFScene {
public:
    /// The curtain begins to open on the new scene.
    virtual void _start() = 0;
    /// The scene's frame; the scene installs it itself.
    virtual void play_loop() = 0;
    /// The scene is being left. It stays on screen until the curtain covers it.
    virtual void _remove() = 0;
    /// The curtain covers the scene, which goes for good.
    virtual void _delete() = 0;
    /// The scene is parked, and brought back.
    virtual void _taiki() = 0;
    virtual void _fukki() = 0;
    /// The app is suspended, and resumed.
    virtual void _chudan() = 0;
    virtual void _active() = 0;

protected:
    ~IFScene() = default;
};
