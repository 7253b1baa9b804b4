#pragma once

#include <memory>

class BasicScene;
namespace rt {
class AssetPrefetch;
}

/// A kind of scene: its name and how to build one.
struct SceneType {
    const char* name;
    std::shared_ptr<BasicScene> (*create)();
    /// Tells what its build will need besides its own clip, as far as it is known before: a scene that knows some
    /// has a static `getReady(rt::AssetPrefetch&)`.
    void (*getReady)(rt::AssetPrefetch& prefetch);
};

/// Compared by identity; null stands for no scene.
using SceneClass = const SceneType*;

template <class Scene>
inline constexpr SceneType sceneTypeOf{Scene::NAME,
                                       []() -> std::shared_ptr<BasicScene> { return std::make_shared<Scene>(); },
                                       [](rt::AssetPrefetch& prefetch) {
                                           if constexpr (requires { Scene::getReady(prefetch); })
                                               Scene::getReady(prefetch);
                                       }};

/// The class of a scene as a value: `toScene(sceneClass<MapScene>)`.
template <class Scene>
inline constexpr SceneClass sceneClass = &sceneTypeOf<Scene>;
