#pragma once

// How a folder registers its scenes and popups
//
// The shell knows no scene or popup class. town/, appraisal/, story/ and ads/ each offer one function (registTown,
// registAppraisal, registStory, registAds in <folder>/Regist<Folder>.h) that src/app calls before Main::launch and
// that the test fixtures call too. In it the folder registers what it builds:
//
// - a scene: `Registry::registScene(sceneClass<MapScene>);` The shell finds it by its NAME
//   (`Registry::scene("MapScene")`); other folders keep using `sceneClass<MapScene>`.
// - a popup that PopManager or the scene base opens: `Registry::registPop<Cheat>(popups::CHEAT);` The kind
//   (shell/PopupKind.h) fixes what its opener hands over, and those arguments reach the popup's own `setup(...)`; a
//   kind without arguments calls `setup()` only when the popup has one. PopManager builds each popup once per scene
//   and sets its `pm` then. The tutorial, the story player and the story connector also implement IFTutorial,
//   IFStoryPlayer and IFStoryConnector, which say what the scene base asks of them.
// - the long-lived services of ads/: `Registry::registAdverts({...})`, how the application root builds them
//   (shell/IFAdverts.h), and those of media/: `Registry::registMedia({...})` (shell/IFMedia.h), in media/'s own
//   registMedia, which comes first.
//
// Registering a name or a kind again replaces the earlier entry, so a real scene or popup takes its stand-in's place
// by the same call. A popup that the shell must open and has no kind yet gets a kind and an opener first.

#include <any>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "shell/IFAdverts.h"
#include "shell/IFMedia.h"
#include "shell/PopupKind.h"
#include "shell/SceneClass.h"

class Base_pop;

class Registry {
public:
    static void registScene(SceneClass type);
    /// The registered scene of that name. Throws std::logic_error naming it when there is none.
    static SceneClass scene(std::string_view name);
    /// In the order of registration.
    static const std::vector<SceneClass>& scenes();

    template <class Popup, class... Args>
    static void registPop(const PopupKind<Args...>& kind) {
        Setup<Args...> setup = [](Base_pop& popup, Args... args) {
            auto& own = static_cast<Popup&>(popup);
            if constexpr (sizeof...(Args) > 0 || requires { own.setup(); }) own.setup(std::forward<Args>(args)...);
        };
        addPop(
            &kind, kind.name, [] { return std::static_pointer_cast<Base_pop>(std::make_shared<Popup>()); },
            std::move(setup));
    }
    /// A new popup of the kind. Throws std::logic_error naming it when no folder registered one.
    template <class... Args>
    static std::shared_ptr<Base_pop> createPop(const PopupKind<Args...>& kind) {
        return findPop(&kind, kind.name).create();
    }
    /// Hands the opener's arguments to a popup that createPop built for the kind.
    template <class... Args>
    static void setupPop(const PopupKind<Args...>& kind, Base_pop& popup, std::type_identity_t<Args>... args) {
        std::any_cast<const Setup<Args...>&>(findPop(&kind, kind.name).setup)(popup, std::forward<Args>(args)...);
    }

    /// What a folder's statics must forget when the day ends (the district to load, the shop to enter).
    /// Once per function, however often the folder registers.
    static void registDayEndReset(void (*reset)());
    static void dayEndReset();

    static void registAdverts(const AdvertServices& services);
    /// Throws std::logic_error when no folder registered them, or left one out.
    static const AdvertServices& adverts();
    static void registMedia(const MediaServices& services);
    /// Throws std::logic_error when no folder registered them, or left one out.
    static const MediaServices& media();

private:
    template <class... Args>
    using Setup = std::function<void(Base_pop&, Args...)>;
    struct PopEntry {
        const void* kind;
        const char* name;
        std::function<std::shared_ptr<Base_pop>()> create;
        std::any setup;
    };

    static std::vector<PopEntry>& pops();
    static void addPop(const void* kind, const char* name, std::function<std::shared_ptr<Base_pop>()> create,
                       std::any setup);
    static const PopEntry& findPop(const void* kind, const char* name);
};
