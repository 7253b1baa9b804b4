#include "platform/drive/ScreenCheck.h"

#include <fnmatch.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/Runtime.h"
#include "platform/device/PointerInput.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/render/Canvas.h"
#include "platform/text/TextField.h"
#include "platform/web/WebView.h"

namespace rt {
namespace {

constexpr std::array<const char*, 6> KINDS = {"cut", "overlap", "covered", "unreachable", "advert", "movie"};

/// Ink that reaches this far past its box is not cut: the edge of a glyph's smoothing.
constexpr double INK_TOLERANCE = 0.75;
/// Texts that share less than this many square pixels only touch.
constexpr double LEAST_OVERLAP = 4;
/// What fades below this shows nothing a player could read or tap.
constexpr double LEAST_ALPHA = 0.05;
/// A picture this opaque hides what lies below it.
constexpr double OPAQUE_ALPHA = 0.9;
/// A text is covered when this share of its ink lies under opaque pictures, and hidden beyond HIDDEN_SHARE.
constexpr double COVERED_SHARE = 0.04;
constexpr double HIDDEN_SHARE = 0.97;
constexpr int COVER_COLUMNS = 16;
constexpr int COVER_ROWS = 4;
/// A tap area wider than this share of the display is a backdrop that takes stray taps, not a control.
constexpr double BACKDROP_SHARE = 0.3;
/// A button lies under an advert where its centre or this share of it does.
constexpr double BUTTON_UNDER_ADVERT = 0.25;
/// A movie's frame is one flat colour when no channel of any pixel differs more than this from the first.
constexpr int FLAT_TOLERANCE = 3;
/// What lies below a movie shows where it changes a channel by more than this, over more than that share.
constexpr int SHOW_THROUGH_TOLERANCE = 24;
constexpr double SHOW_THROUGH_SHARE = 0.005;

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string describe(const Rectangle& box) {
    char text[96];
    std::snprintf(text, sizeof text, "%.0f,%.0f %.0fx%.0f", box.x, box.y, box.width, box.height);
    return text;
}

std::string quoted(const TextField& field) {
    std::string text = field.text();
    std::ranges::replace(text, '\n', ' ');
    std::ranges::replace(text, '\r', ' ');
    return "\"" + text + "\"";
}

double area(const Rectangle& box) {
    return box.isEmpty() ? 0 : box.width * box.height;
}

/// One shown object as the drawing meets it.
struct Entry {
    const DisplayObject* object;
    Matrix transform;  ///< to the stage
    double alpha;
    int layer;
    std::optional<Rectangle> clip;  ///< on the stage, what the masks around it let show at most
    Rectangle painted;              ///< on the stage, what it paints itself, without its children
    Rectangle shown;                ///< on the stage, its bounds with its children, as far as the masks let them show
};

class Walk {
public:
    Walk(const Stage& stage, const ScreenRoles& roles) {
        if (roles.layers) {
            const auto roots = roles.layers();
            for (std::size_t index = 0; index < roots.size(); ++index) layerOf_[roots[index]] = static_cast<int>(index);
            topLayer_ = roots.empty() ? -1 : static_cast<int>(roots.size()) - 1;
        }
        int loose = 1000;
        for (const auto& child : stage.children()) {
            const int layer = roles.layers ? -1 : loose;
            visit(*child, Matrix{}, 1, layer < 0 ? loose : layer, {});
            ++loose;
        }
        if (!roles.layers) topLayer_ = loose - 1;
    }

    std::vector<Entry> entries;
    int topLayer() const { return topLayer_; }
    int layerOf(const DisplayObject& object) const {
        for (const Entry& entry : entries) {
            if (entry.object == &object) return entry.layer;
        }
        return -1;
    }

private:
    void visit(const DisplayObject& object, const Matrix& parent, double parentAlpha, int layer,
               std::optional<Rectangle> clip) {
        if (!object.visible() || object.isMask()) return;
        const double alpha = parentAlpha * object.alpha();
        if (alpha < LEAST_ALPHA) return;
        const Matrix transform = object.matrix().then(parent);
        if (const auto found = layerOf_.find(&object); found != layerOf_.end()) layer = found->second;
        if (const DisplayObject* mask = object.mask()) {
            const Rectangle shown =
                mask->parent() ? mask->globalBounds() : mask->boundsUnder(mask->matrix().then(parent));
            clip = clip ? clip->intersection(shown) : shown;
        }
        Rectangle bounds = object.boundsUnder(transform);
        if (clip) {
            bounds = bounds.intersection(*clip);
            // Masked away whole, as a list's row scrolled out of its window, it shows nothing and takes no tap.
            if (bounds.isEmpty()) return;
        }
        entries.push_back({&object, transform, alpha, layer, clip, object.paintedUnder(transform), bounds});
        if (const DisplayObjectContainer* container = object.asContainer()) {
            for (const auto& child : container->children()) visit(*child, transform, alpha, layer, clip);
        }
    }

    std::map<const DisplayObject*, int> layerOf_;
    int topLayer_ = -1;
};

/// Whether the object, drawn with the entry's placing, paints opaquely at the stage point.
bool paintsOpaqueAt(const Entry& entry, Point point) {
    if (entry.alpha < OPAQUE_ALPHA) return false;
    if (entry.clip && !entry.clip->contains(point)) return false;
    const Point local = entry.transform.inverted().apply(point);
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(entry.object)) {
        const auto& data = bitmap->bitmapData();
        if (!data || !data->rect().contains(local)) return false;
        return (data->getPixel32(static_cast<int>(local.x), static_cast<int>(local.y)) >> 24) >= 0xE6;
    }
    const Graphics* graphics = Canvas::graphicsOf(*entry.object);
    if (!graphics) return false;
    for (const Graphics::Path& path : graphics->paths()) {
        if (!path.fill || path.fill->alpha < OPAQUE_ALPHA) continue;
        if (path.fill->gradient && std::ranges::any_of(path.fill->gradient->stops, [](const GradientStop& stop) {
                return stop.alpha < OPAQUE_ALPHA;
            }))
            continue;
        if (Canvas::pathCovers(path, local)) return true;
    }
    return false;
}

struct Text {
    const Entry* entry;
    const TextField* field;
    Rectangle ink;        ///< on the stage, as far as the masks let it show
    bool hidden = false;  ///< wholly under opaque pictures of its sheet
};

class Checker {
public:
    Checker(Runtime& runtime, const ScreenRoles& roles)
        : runtime_(runtime), stage_(runtime.stage()), roles_(roles), walk_(stage_, roles) {
        const Point offset = stage_.displayOffset();
        display_ = {-offset.x, -offset.y, static_cast<double>(stage_.displayWidth()),
                    static_cast<double>(stage_.displayHeight())};
        for (const Entry& entry : walk_.entries) {
            orderOf_[entry.object] = static_cast<int>(&entry - walk_.entries.data());
            layerOfObject_[entry.object] = entry.layer;
            const auto* field = dynamic_cast<const TextField*>(entry.object);
            if (!field || field->text().empty()) continue;
            Rectangle ink = entry.transform.apply(field->inkedBox());
            if (ink.isEmpty()) continue;
            if (entry.clip) ink = ink.intersection(*entry.clip);
            if (ink.intersects(display_)) texts_.push_back({&entry, field, ink});
        }
        if (roles.buttons) {
            for (const DisplayObject* button : roles.buttons()) {
                if (!button) continue;
                allButtons_.push_back(button);
                if (!orderOf_.contains(button)) continue;
                const Rectangle box = entryOf(*button).shown;
                // Only the top sheet's buttons can be tapped now; a popup lies over its scene's on purpose.
                if (isBackdrop(*button) || box.isEmpty() || !inView(*button)) continue;
                buttons_.push_back(button);
            }
        }
    }

    std::vector<ScreenFault> faults;

    void checkTexts() {
        for (const Text& text : texts_) {
            const Rectangle ink = text.field->inkedBox();
            const Rectangle box = text.field->box();
            if (ink.x < box.x - INK_TOLERANCE || ink.y < box.y - INK_TOLERANCE ||
                ink.right() > box.right() + INK_TOLERANCE || ink.bottom() > box.bottom() + INK_TOLERANCE) {
                add("cut", *text.field, nullptr,
                    screenName(*text.field) + ": " + quoted(*text.field) + " does not fit its box: its text needs " +
                        describe(ink) + " of " + describe(box));
            } else if (!text.entry->clip && !contains(display_, text.ink)) {
                add("cut", *text.field, nullptr,
                    screenName(*text.field) + ": " + quoted(*text.field) + " runs off the display, at " +
                        describe(text.ink) + " of " + describe(display_));
            }
        }
        for (std::size_t lower = 0; lower < texts_.size(); ++lower) {
            for (std::size_t upper = lower + 1; upper < texts_.size(); ++upper) {
                const Text& a = texts_[lower];
                const Text& b = texts_[upper];
                if (a.hidden || b.hidden) continue;
                // A copy of the same words lying beside them is their shadow or outline.
                if (a.field->text() == b.field->text()) continue;
                const Rectangle common = commonInk(a, b);
                if (area(common) < LEAST_OVERLAP) continue;
                // Where a sheet's picture lies between them, the lower one does not show there.
                if (a.entry->layer != b.entry->layer && coveredShare(a, common, false) > HIDDEN_SHARE) continue;
                add("overlap", *a.field, b.field,
                    quoted(*a.field) + " and " + quoted(*b.field) + " run into each other at " + describe(common) +
                        ": " + screenName(*a.field) + ", " + screenName(*b.field));
            }
        }
    }

    /// Where two texts' inks meet, on the stage. The lines of one turned letter are compared upright, in its own
    /// space, where their boxes lie apart though their bounds on the stage cross.
    static Rectangle commonInk(const Text& a, const Text& b) {
        const Matrix& turn = a.entry->transform;
        const Matrix between = b.entry->transform.then(turn.inverted());
        if (std::abs(turn.b) + std::abs(turn.c) < 1e-9 || !turn.isInvertible() ||
            std::abs(between.b) + std::abs(between.c) > 1e-9)
            return a.ink.intersection(b.ink);
        const Rectangle upright = a.field->inkedBox().intersection(between.apply(b.field->inkedBox()));
        return upright.isEmpty() ? Rectangle{} : turn.apply(upright).intersection(a.ink).intersection(b.ink);
    }

    void checkCovers() {
        for (Text& text : texts_) {
            std::vector<const DisplayObject*> covers;
            const double share = coveredShare(text, text.ink, true, &covers);
            // Wholly covered, it is kept out of sight on purpose, as the page below a book's cover.
            text.hidden = share > HIDDEN_SHARE;
            if (share < COVERED_SHARE || text.hidden) continue;
            std::string names;
            for (const DisplayObject* cover : covers) names += (names.empty() ? "" : ", ") + screenName(*cover);
            char percent[16];
            std::snprintf(percent, sizeof percent, "%.0f %%", share * 100);
            add("covered", *text.field, covers.front(),
                screenName(*text.field) + ": " + quoted(*text.field) + " is " + percent + " covered by " + names +
                    ", at " + describe(text.ink));
        }
    }

    /// The share of a region of the text that the opaque pictures drawn after it cover, those of its own sheet only
    /// or all; `covers` gets them, or the buttons they are part of.
    double coveredShare(const Text& text, const Rectangle& region, bool ownSheet,
                        std::vector<const DisplayObject*>* covers = nullptr) const {
        const std::size_t from = static_cast<std::size_t>(text.entry - walk_.entries.data()) + 1;
        std::vector<const Entry*> over;
        for (std::size_t at = from; at < walk_.entries.size(); ++at) {
            const Entry& entry = walk_.entries[at];
            if ((ownSheet && entry.layer != text.entry->layer) || dynamic_cast<const TextField*>(entry.object))
                continue;
            if (entry.painted.intersects(region)) over.push_back(&entry);
        }
        if (over.empty()) return 0;
        int covered = 0;
        for (int row = 0; row < COVER_ROWS; ++row) {
            for (int column = 0; column < COVER_COLUMNS; ++column) {
                const Point point{region.x + region.width * (column + 0.5) / COVER_COLUMNS,
                                  region.y + region.height * (row + 0.5) / COVER_ROWS};
                const auto cover =
                    std::ranges::find_if(over, [&](const Entry* entry) { return paintsOpaqueAt(*entry, point); });
                if (cover == over.end()) continue;
                ++covered;
                if (!covers) continue;
                const DisplayObject* button = buttonAround(*(*cover)->object);
                const DisplayObject* named = button ? button : (*cover)->object;
                if (std::ranges::find(*covers, named) == covers->end()) covers->push_back(named);
            }
        }
        return static_cast<double>(covered) / (COVER_ROWS * COVER_COLUMNS);
    }

    void checkButtons() {
        const PointerInput& pointer = runtime_.pointer();
        for (const DisplayObject* button : buttons_) {
            // Turned off, as a sold-out slot, it takes no tap on purpose, and nothing covers it for that.
            if (!takesTaps(*button)) continue;
            // A tap goes where the button shows: partly scrolled out of its list's window, on what is left of it.
            const Rectangle box = entryOf(*button).shown;
            const Point centre = box.center();
            if (!display_.contains(centre)) {
                add("unreachable", *button, nullptr,
                    "the centre of " + screenName(*button) + ", at " + describe(box) + ", lies off the display " +
                        describe(display_));
                continue;
            }
            if (touchReaches(pointer, *button, centre)) continue;
            const DisplayObject& taker = pointer.targetAt(centre);
            // A tap area over the whole sheet, as a dialogue's "tap to go on", takes every tap on purpose.
            const DisplayObject* around = buttonAround(taker, true);
            if (around && isBackdrop(*around)) continue;
            add("unreachable", *button, &taker,
                "a tap at the centre of " + screenName(*button) + ", " + describe(box) + ", goes to " +
                    screenName(taker));
        }
    }

    void checkAdverts() {
        for (const Entry& entry : walk_.entries) {
            const WebView* view = WebView::shownBy(*entry.object);
            if (!view) continue;
            const Rectangle port = view->viewPort().intersection(display_);
            if (port.isEmpty()) continue;
            const int order = orderOf_[entry.object];
            for (const Text& text : texts_) {
                if (orderOf_[text.entry->object] > order || !inView(*text.field)) continue;
                const Rectangle common = port.intersection(text.ink);
                if (area(common) < LEAST_OVERLAP) continue;
                add("advert", *entry.object, text.field,
                    "an advert, " + screenName(*entry.object) + " at " + describe(port) + ", covers " +
                        quoted(*text.field) + " (" + screenName(*text.field) + ") at " + describe(common));
            }
            for (const DisplayObject* button : buttons_) {
                const Rectangle box = entryOf(*button).shown;
                const Rectangle common = port.intersection(box);
                // A close button may straddle its advert's corner, as long as its middle stays clear.
                if (!port.contains(box.center()) && area(common) < BUTTON_UNDER_ADVERT * area(box)) continue;
                add("advert", *entry.object, button,
                    "an advert, " + screenName(*entry.object) + " at " + describe(port) + ", covers the button " +
                        screenName(*button) + " at " + describe(common));
            }
        }
    }

    void checkMovies() {
        if (!roles_.movies) return;
        const std::vector<const DisplayObject*> movies = roles_.movies();
        if (movies.empty()) return;
        const BitmapData& display = runtime_.display();
        const std::string playing = screenName(*movies.back());
        // The adverts lie over the movie as over everything, and are judged on their own.
        const Point offset = stage_.displayOffset();
        std::vector<Rectangle> ports;
        for (const Entry& entry : walk_.entries) {
            if (const WebView* view = WebView::shownBy(*entry.object)) {
                const Rectangle port = view->viewPort();
                ports.push_back({port.x + offset.x, port.y + offset.y, port.width, port.height});
            }
        }
        const auto inPort = [&](int x, int y) {
            return std::ranges::any_of(ports, [&](const Rectangle& port) { return port.contains({x + 0.5, y + 0.5}); });
        };
        if (const auto flat = flatColour(display, inPort)) {
            char colour[16];
            std::snprintf(colour, sizeof colour, "#%06X", *flat & 0xFFFFFF);
            add("movie", *movies.back(), nullptr,
                "while " + playing + " plays, the display is one flat colour, " + colour);
            return;
        }
        for (const DisplayObject* movie : movies) {
            if (!orderOf_.contains(movie)) continue;
            // What the display would show if nothing lay below the movie.
            BitmapData alone(display.width(), display.height(), false, BACKGROUND);
            Canvas canvas(alone, stage_.quality == Stage::Quality::Low);
            canvas.storeNoCopies();
            canvas.drawOnly(Canvas::Part::From, *movie);
            canvas.drawContent(stage_, Matrix::translation(offset.x, offset.y));
            // Both opaque, so that their stored pixels compare as they are.
            const auto shown = display.pixels();
            const auto drawn = alone.pixels();
            Rectangle differs;
            int count = 0;
            for (int y = 0; y < display.height(); ++y) {
                for (int x = 0; x < display.width(); ++x) {
                    const std::size_t at = static_cast<std::size_t>(y) * display.width() + x;
                    if (!apart(shown[at], drawn[at], SHOW_THROUGH_TOLERANCE) || inPort(x, y)) continue;
                    ++count;
                    differs = differs.united({x - offset.x, y - offset.y, 1, 1});
                }
            }
            if (count <= SHOW_THROUGH_SHARE * display.width() * display.height()) continue;
            std::string below;
            for (const auto& child : stage_.children()) {
                const DisplayObjectContainer* holder = child->asContainer();
                if (child->visible() && child.get() != movie && !(holder && holder->contains(*movie)) &&
                    orderOf_.contains(child.get()) && orderOf_[child.get()] < orderOf_[movie] &&
                    child->globalBounds().intersects(differs)) {
                    below += (below.empty() ? "" : ", ") + screenName(*child);
                }
            }
            for (const Entry& entry : walk_.entries) {
                if (entry.object->parent() == movie->parent() && entry.object != movie &&
                    orderOf_[entry.object] < orderOf_[movie] &&
                    entry.transform.apply(entry.object->boundsUnder({})).intersects(differs)) {
                    below += (below.empty() ? "" : ", ") + screenName(*entry.object);
                }
            }
            char share[32];
            std::snprintf(share, sizeof share, "%.1f %%", 100.0 * count / (display.width() * display.height()));
            add("movie", *movie, nullptr,
                "while " + screenName(*movie) + " plays, what lies below it shows over " + share +
                    " of the display, within " + describe(differs) + (below.empty() ? "" : ": " + below));
        }
    }

private:
    static constexpr std::uint32_t BACKGROUND = 0xFF000000;

    static bool contains(const Rectangle& outer, const Rectangle& inner) {
        return inner.x >= outer.x - INK_TOLERANCE && inner.y >= outer.y - INK_TOLERANCE &&
               inner.right() <= outer.right() + INK_TOLERANCE && inner.bottom() <= outer.bottom() + INK_TOLERANCE;
    }
    static bool apart(std::uint32_t a, std::uint32_t b, int tolerance) {
        for (int shift = 0; shift < 24; shift += 8) {
            if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > tolerance)
                return true;
        }
        return false;
    }
    template <class Skip>
    static std::optional<std::uint32_t> flatColour(const BitmapData& display, const Skip& skip) {
        std::optional<std::uint32_t> first;
        for (int y = 0; y < display.height(); ++y) {
            for (int x = 0; x < display.width(); ++x) {
                if (skip(x, y)) continue;
                const std::uint32_t pixel = display.pixels()[static_cast<std::size_t>(y) * display.width() + x];
                if (!first) first = pixel;
                if (apart(pixel, *first, FLAT_TOLERANCE)) return std::nullopt;
            }
        }
        return first;
    }

    const DisplayObject* buttonAround(const DisplayObject& object, bool anyButton = false) const {
        const auto& among = anyButton ? allButtons_ : buttons_;
        for (const DisplayObject* at = &object; at; at = at->parent()) {
            if (std::ranges::find(among, at) != among.end()) return at;
        }
        return nullptr;
    }
    /// Whether the object would take a tap that reaches it: it is on, and nothing around it turns its taps off.
    static bool takesTaps(const DisplayObject& object) {
        if (!object.mouseEnabled) return false;
        for (const DisplayObjectContainer* at = object.parent(); at; at = at->parent()) {
            if (!at->mouseEnabled && !at->mouseChildren) return false;
        }
        return true;
    }
    const Entry& entryOf(const DisplayObject& object) const { return walk_.entries[orderOf_.at(&object)]; }
    bool isBackdrop(const DisplayObject& button) const {
        // A tap area faded to nothing is not among the entries, and still takes the taps.
        const Rectangle box = orderOf_.contains(&button) ? entryOf(button).shown : button.globalBounds();
        return area(box.intersection(display_)) > BACKDROP_SHARE * area(display_);
    }
    /// Whether the object lies in the top sheet, or in what lies loose over it.
    bool inView(const DisplayObject& object) const {
        const auto found = layerOfObject_.find(&object);
        return found != layerOfObject_.end() && found->second >= walk_.topLayer();
    }

    void add(const char* kind, const DisplayObject& subject, const DisplayObject* other, std::string message) {
        faults.push_back({kind, screenName(subject), other ? screenName(*other) : "", std::move(message)});
    }

    Runtime& runtime_;
    Stage& stage_;
    const ScreenRoles& roles_;
    Walk walk_;
    Rectangle display_;
    std::map<const DisplayObject*, int> orderOf_;
    std::vector<Text> texts_;
    std::vector<const DisplayObject*> buttons_;
    std::vector<const DisplayObject*> allButtons_;
    std::map<const DisplayObject*, int> layerOfObject_;
};

}  // namespace

std::vector<ScreenAllowance> readScreenAllowances(std::istream& list, const std::string& source) {
    std::vector<ScreenAllowance> allowances;
    std::optional<bool> pending;
    std::string line;
    for (int number = 1; std::getline(list, line); ++number) {
        const std::string where = source + ":" + std::to_string(number);
        const std::string content = trim(line.substr(0, line.find('#')));
        if (content.empty()) continue;
        if (content == "[intended by the art]" || content == "[pending mends]") {
            pending = content == "[pending mends]";
            continue;
        }
        if (!pending)
            throw std::runtime_error(where + ": an allowance must lie under [intended by the art] or [pending mends]");
        const auto dash = content.find(" -- ");
        const std::string reason = dash == std::string::npos ? "" : trim(content.substr(dash + 4));
        if (reason.empty()) throw std::runtime_error(where + ": an allowance needs its reason after \" -- \"");
        std::istringstream words(content.substr(0, dash));
        ScreenAllowance allowance;
        words >> allowance.kind >> allowance.subject >> allowance.other;
        std::string more;
        if (words >> more) throw std::runtime_error(where + ": expected KIND SUBJECT [OTHER] -- REASON");
        if (std::ranges::find(KINDS, allowance.kind) == KINDS.end()) {
            throw std::runtime_error(where + ": \"" + allowance.kind +
                                     "\" is no kind: choose cut, overlap, covered, unreachable, advert or movie");
        }
        if (allowance.subject.empty()) throw std::runtime_error(where + ": an allowance names its object");
        allowance.reason = reason;
        allowance.pending = *pending;
        allowance.where = where;
        allowances.push_back(std::move(allowance));
    }
    return allowances;
}

std::vector<ScreenFault> checkScreen(Runtime& runtime, const ScreenRoles& roles,
                                     const std::vector<ScreenAllowance>& allowances,
                                     std::vector<const ScreenAllowance*>* used) {
    runtime.render();
    Checker checker(runtime, roles);
    checker.checkCovers();
    checker.checkTexts();
    checker.checkButtons();
    checker.checkAdverts();
    checker.checkMovies();
    std::vector<ScreenFault> left;
    for (ScreenFault& fault : checker.faults) {
        const auto allowed = std::ranges::find_if(allowances, [&](const ScreenAllowance& allowance) {
            return allowance.matches(fault.kind, fault.subject, fault.other);
        });
        if (allowed == allowances.end()) {
            left.push_back(std::move(fault));
        } else if (used && std::ranges::find(*used, &*allowed) == used->end()) {
            used->push_back(&*allowed);
        }
    }
    return left;
}

bool ScreenAllowance::matches(const std::string& findingKind, const std::string& findingSubject,
                              const std::string& findingOther) const {
    return kind == findingKind && screenPatternMatches(subject, findingSubject) &&
           screenPatternMatches(other, findingOther);
}

bool screenPatternMatches(const std::string& pattern, const std::string& name) {
    return pattern.empty() || pattern == "*" || fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

std::string screenName(const DisplayObject& object) {
    if (const WebView* view = WebView::shownBy(object)) {
        std::string address = view->location();
        if (const auto scheme = address.find("://"); scheme != std::string::npos) {
            const auto path = address.find('/', scheme + 3);
            address = path == std::string::npos ? "/" : address.substr(path);
        }
        return "WebView(" + address.substr(0, address.find_first_of("?#")) + ")";
    }
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* at = &object; at && at->parent(); at = at->parent()) chain.push_back(at);
    std::string name;
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        if (!name.empty()) name += '.';
        name += (*at)->name.empty() ? "_" : (*at)->name;
    }
    return name.empty() ? "stage" : name;
}

bool touchReaches(const PointerInput& pointer, const DisplayObject& object, Point point) {
    const DisplayObject& target = pointer.targetAt(point);
    const DisplayObjectContainer* inside = object.asContainer();
    const DisplayObjectContainer* around = target.asContainer();
    if (&target == &object || (inside && inside->contains(target))) return true;
    // A picture, or a part of a button, passes the tap to what it lies in.
    return around && around->contains(object) && (!object.isInteractive() || !around->mouseChildren);
}

}  // namespace rt
