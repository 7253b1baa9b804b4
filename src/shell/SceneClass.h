#pragma once

#include <memory>
#include <string>
#include <vector>

class BasicScene;

/// A kind of scene: its name and how to build one.
struct SceneType {
    const char* name;
    std::shared_ptr<BasicScene> (*create)();
    /// The clips that its build makes besides its own, as far as they are known before it: a scene that has some
    /// names them in a static `clipsAhead()`.
    std::vector<std::string> (*clipsAhead)();
};

/// Compared by identity; null stands for no scene.
using SceneClass = const SceneType*;

template <class Scene>
inline constexpr SceneType sceneTypeOf{Scene::NAME,
                                       []() -> std::shared_ptr<BasicScene> { return std::make_shared<Scene>(); },
                                       []() -> std::vector<std::string> {
                                           if constexpr (requires { Scene::clipsAhead(); }) {
                                               return Scene::clipsAhead();
                                           } else {
                                               return {};
                                           }
                                       }};

/// The class of a scene as a value: `toScene(sceneClass<MapScene>)`.
template <class Scene>
inline constexpr SceneClass sceneClass = &sceneTypeOf<Scene>;
