/*
 * Builds the three callbacks through which the screen check looks at the running game. Each call
 * walks the live display tree or the click manager's objects afresh and returns plain pointers
 * that own nothing, so a result is good only while those objects live. Layers are reported even
 * under the curtain, whereas buttons and movies come back empty then.
 */
#include "shell/ScreenRoles.h"

#include <array>
#include <string_view>

#include "platform/Runtime.h"
#include "platform/display/Stage.h"
#include "shell/Base_pop.h"
#include "shell/BasicScene.h"
#include "shell/Loading.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/SceneController.h"

namespace {

/// The clips that play a story, an ending or the bad end fill the display, by their manifests' names.
constexpr std::array<std::string_view, 3> MOVIES = {"Pattern_", "BadEnd_", "Ending_"};

// Also true before Main or its scene controller exists, which lets the callbacks use
// Main::getInstance() without a null test of their own. The curtain counts from the moment it has
// a parent, so also while it is still closing.
bool curtainDown() {
    const Main* main = Main::getInstance();
    return !main || !main->sceneController || main->sceneController->loading->parent();
}

// Climbs to the top of the tree: one hidden ancestor is enough to fail, and so is a top other than
// the stage. A parked scene taken off its parent fails this way although its own flag may say
// visible.
bool shown(const rt::DisplayObject& object) {
    const rt::DisplayObject* at = &object;
    for (; at->parent(); at = at->parent()) {
        if (!at->visible()) return false;
    }
    return at == &rt::runtime().stage();
}

// Visits a parent before its children, and skips the whole subtree below a hidden object.
template <class Visit>
void eachShown(const rt::DisplayObject& object, const Visit& visit) {
    if (!object.visible()) return;
    visit(object);
    if (const rt::DisplayObjectContainer* container = object.asContainer()) {
        for (const auto& child : container->children()) eachShown(*child, visit);
    }
}

}  // namespace

rt::ScreenRoles gameScreenRoles() {
    rt::ScreenRoles roles;
    roles.layers = [] {
        std::vector<const rt::DisplayObject*> layers;
        eachShown(rt::runtime().stage(), [&](const rt::DisplayObject& object) {
            // A popup that shows, open or closing, lies over what is below it.
            const auto* popup = dynamic_cast<const Base_pop*>(&object);
            if (dynamic_cast<const BasicScene*>(&object) || popup) layers.push_back(&object);
        });
        return layers;
    };
    roles.buttons = [] {
        std::vector<const rt::DisplayObject*> buttons;
        if (curtainDown()) return buttons;
        // The manager's list is not tied to the display tree, hence the test of each object.
        for (const rt::DisplayObject* object : Main::getInstance()->myClickManager->objects()) {
            if (shown(*object)) buttons.push_back(object);
        }
        return buttons;
    };
    roles.movies = [] {
        std::vector<const rt::DisplayObject*> movies;
        if (curtainDown()) return movies;
        eachShown(rt::runtime().stage(), [&](const rt::DisplayObject& object) {
            if (!dynamic_cast<const rt::MovieClip*>(&object)) return;
            // Only the start of the name counts: "Ending_2" matches, "MyEnding_2" does not.
            if (std::ranges::none_of(MOVIES, [&](std::string_view prefix) { return object.name.starts_with(prefix); }))
                return;
            // The popup that plays the movie holds it, and all of it must cover what lies below.
            const rt::DisplayObject* host = &object;
            // Stops at the nearest popup; a clip outside any popup is its own host. Two matching
            // clips in one popup list that popup twice.
            for (const rt::DisplayObject* at = object.parent(); at; at = at->parent()) {
                if (dynamic_cast<const Base_pop*>(at)) {
                    host = at;
                    break;
                }
            }
            movies.push_back(host);
        });
        return movies;
    };
    return roles;
}
