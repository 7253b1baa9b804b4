#pragma once

#include <memory>

class BasicScene;

/// A kind of scene: its name and how to build one.
struct SceneType {
    const char* name;
    std::shared_ptr<BasicScene> (*create)();
};

/// Compared by identity; null stands for no scene.
using SceneClass = const SceneType*;

template <class Scene>
inline constexpr SceneType sceneTypeOf{Scene::NAME,
                                       []() -> std::shared_ptr<BasicScene> { return std::make_shared<Scene>(); }};

/// The class of a scene as a value: `toScene(sceneClass<MapScene>)`.
template <class Scene>
inline constexpr SceneClass sceneClass = &sceneTypeOf<Scene>;
