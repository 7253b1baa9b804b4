#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace rt {

class PointerInput;
class Runtime;

/// What only the game can tell the screen check about its display tree. Each may be left empty.
struct ScreenRoles {
    /// The roots of what the player sees as one sheet, from the bottom: the scene, then each open popup. Texts and
    /// pictures cover each other only within a sheet, since a popup lies over its scene on purpose, and only the
    /// buttons of the top sheet must all take a tap. Without it each child of the stage is a sheet.
    std::function<std::vector<const DisplayObject*>()> layers;
    /// The objects that take a player's tap, shown or not.
    std::function<std::vector<const DisplayObject*>()> buttons;
    /// The popups or clips that play a movie now (a story, an ending, the bad end), which must cover the display
    /// with it; none while no movie plays.
    std::function<std::vector<const DisplayObject*>()> movies;
};

/// A finding that the check leaves alone, from a list of allowances.
struct ScreenAllowance {
    std::string kind;
    /// Patterns over the names that the check gives the objects, where `*` stands for any run of characters; an
    /// empty `other` stands for any.
    std::string subject;
    std::string other;
    std::string reason;
    /// In the list's section of the faults still to be mended, rather than that of what the art means.
    bool pending = false;
    std::string where;  ///< the list and its line

    /// Whether it leaves alone a finding of that kind about the objects of those names.
    bool matches(const std::string& findingKind, const std::string& findingSubject,
                 const std::string& findingOther) const;
};

/// A list of allowances, one a line, under the two headings "[intended by the art]" and "[pending mends]":
///
///     KIND SUBJECT [OTHER] -- REASON
///
/// where KIND is one of ScreenFault's kinds; "#" starts a comment. Throws std::runtime_error naming `source`'s line
/// that is wrong: an unknown kind, an entry outside the sections or without its reason.
std::vector<ScreenAllowance> readScreenAllowances(std::istream& list, const std::string& source);

/// One thing wrong with the frame, as a player would see it.
struct ScreenFault {
    /// "cut": a text does not fit its box or the display. "overlap": two texts run into each other. "covered": a
    /// picture or a button lies over a text. "unreachable": a tap at a button's centre reaches something else.
    /// "advert": a web view lies over a text or a button. "movie": while a movie plays the display is one flat colour,
    /// or shows what lies below the movie.
    std::string kind;
    /// The names of the objects, as the instance path from the stage with "_" for an unnamed object; a web view is
    /// "WebView(" and the path of its address ")".
    std::string subject;
    std::string other;
    std::string message;
};

/// Looks at the frame on the display as a player would: what shows, what is cut, what a tap reaches. It renders
/// first. The faults that an allowance matches are left out, and the allowances that matched go to `used`, each once,
/// beside those it holds already.
std::vector<ScreenFault> checkScreen(Runtime& runtime, const ScreenRoles& roles,
                                     const std::vector<ScreenAllowance>& allowances = {},
                                     std::vector<const ScreenAllowance*>* used = nullptr);

/// Whether an allowance's pattern matches a name that the check gives; an empty pattern matches any.
bool screenPatternMatches(const std::string& pattern, const std::string& name);

/// The name that the check gives an object.
std::string screenName(const DisplayObject& object);

/// Whether a press at the stage point goes to the object: to it, to something inside it, or to what holds it, where a
/// picture or a part of a button passes the touch on.
bool touchReaches(const PointerInput& pointer, const DisplayObject& object, Point point);

}  // namespace rt
