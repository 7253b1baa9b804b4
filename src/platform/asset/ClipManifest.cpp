/*
 * Turns a clip's JSON into a ClipManifest. Structure, ranges and colours are checked while
 * parsing, and each child becomes a closure that builds a new display object whenever it is
 * called. Other clips and pictures are looked up only when such a closure runs, so a manifest that
 * names an unknown asset still parses. parse() works in a needed order: the frame count bounds
 * what follows, labels come before the actions that name them, and masks come after the children.
 * An inline clip goes through parse() again and hands the names it uses up to its owner, where
 * AssetPrefetch finds them. keyedAt() later reads the parsed keys.
 */
#include "platform/asset/ClipManifest.h"

#include <charconv>

#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/asset/JsonField.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"

namespace rt {
namespace {

using Maker = std::function<std::shared_ptr<DisplayObject>()>;
using Drawing = std::function<void(Graphics&)>;

constexpr int MAX_FRAMES = 100000;

Rectangle readRect(const JsonField& json) {
    const std::vector<double> n = json.numbers(4);
    return {n[0], n[1], n[2], n[3]};
}

std::vector<Point> readPoints(const JsonField& json) {
    const std::vector<JsonField> items = json.items();
    // The list is flat: [0, 0, 10, 0, 10, 5] makes three points. At least two are needed, as the
    // line drawing starts at the first point without a test.
    if (items.size() < 4 || items.size() % 2 != 0) json.fail("expected x and y of two or more points");
    std::vector<Point> points;
    for (std::size_t i = 0; i < items.size(); i += 2) points.push_back({items[i].number(), items[i + 1].number()});
    return points;
}

// A text is a plain colour, anything else a gradient described by two points. For a radial one the
// second point lies on the rim: [50, 40, 30] gives (50, 40) and (80, 40). If both kinds are
// present, the radial one is used.
Graphics::Paint readFill(const JsonField& json, double alpha) {
    if (json.isText()) return {json.color(), alpha};
    json.allowOnly({"linear", "radial", "stops"});
    Gradient gradient;
    if (const auto radial = json.find("radial")) {
        const std::vector<double> n = radial->numbers(3);
        gradient = {true, {n[0], n[1]}, {n[0] + n[2], n[1]}};
    } else {
        const std::vector<double> n = json.at("linear").numbers(4);
        gradient = {false, {n[0], n[1]}, {n[2], n[3]}};
    }
    for (const JsonField& stop : json.at("stops").items()) {
        const std::vector<JsonField> parts = stop.items(2, 3);
        const double stopAlpha = parts.size() > 2 ? parts[2].number(0, 1) : 1;
        // The drawing's alpha is multiplied into the stops because beginGradientFill() is not
        // given it separately: a stop of 0.5 in a drawing of 0.5 ends up at 0.25.
        gradient.stops.push_back({parts[0].number(0, 1), parts[1].color(), stopAlpha * alpha});
    }
    return {.gradient = gradient};
}

// The first kind present in this order decides the outline. The closures hold copies of the
// numbers, so drawing an instance reads no JSON.
Drawing readOutline(const JsonField& json) {
    if (const auto rect = json.find("rect")) {
        const Rectangle r = readRect(*rect);
        const auto radius = json.find("radius");
        if (!radius) return [r](Graphics& g) { g.drawRect(r.x, r.y, r.width, r.height); };
        return [r, radius = radius->number()](Graphics& g) { g.drawRoundRect(r.x, r.y, r.width, r.height, radius); };
    }
    if (const auto ellipse = json.find("ellipse")) {
        return [r = readRect(*ellipse)](Graphics& g) { g.drawEllipse(r.x, r.y, r.width, r.height); };
    }
    if (const auto circle = json.find("circle")) {
        return [n = circle->numbers(3)](Graphics& g) { g.drawCircle(n[0], n[1], n[2]); };
    }
    if (const auto polygon = json.find("polygon")) {
        return [points = readPoints(*polygon)](Graphics& g) { g.drawPolygon(points); };
    }
    if (const auto line = json.find("line")) {
        return [points = readPoints(*line)](Graphics& g) {
            g.moveTo(points[0].x, points[0].y);
            for (const Point& point : std::span(points).subspan(1)) g.lineTo(point.x, point.y);
        };
    }
    json.fail("expected one of rect, ellipse, circle, polygon, line");
}

Drawing readDrawing(const JsonField& json) {
    json.allowOnly({"rect", "radius", "ellipse", "circle", "polygon", "line", "fill", "alpha", "stroke", "thickness"});
    const auto alphaField = json.find("alpha");
    const double alpha = alphaField ? alphaField->number(0, 1) : 1;
    std::optional<Graphics::Paint> fill;
    if (const auto field = json.find("fill")) fill = readFill(*field, alpha);
    Rgb stroke = 0;
    double thickness = 0;
    if (const auto field = json.find("stroke")) {
        const auto thicknessField = json.find("thickness");
        stroke = field->color();
        thickness = thicknessField ? thicknessField->number() : 1;
    }
    // readOutline() runs here while parsing, so a faulty outline is reported at once and not when
    // the clip is built. Line style and fill must be set before the outline is drawn, and the fill
    // is ended so that it does not carry over to the next drawing on the same graphics. Without a
    // stroke the thickness is 0.
    return [=, outline = readOutline(json)](Graphics& graphics) {
        graphics.lineStyle(thickness, stroke, alpha);
        if (fill && fill->gradient) {
            graphics.beginGradientFill(*fill->gradient);
        } else if (fill) {
            graphics.beginFill(fill->color, fill->alpha);
        }
        outline(graphics);
        graphics.endFill();
    };
}

Maker readShape(const JsonField& json) {
    std::vector<Drawing> drawings;
    // A single drawing is treated as a list of one. The drawings share one Shape and are made in
    // list order, so later ones lie over earlier ones.
    for (const JsonField& item : json.isList() ? json.items() : std::vector{json})
        drawings.push_back(readDrawing(item));
    return [drawings] {
        auto shape = std::make_shared<Shape>();
        for (const Drawing& drawing : drawings) drawing(shape->graphics);
        return shape;
    };
}

// Fields not named keep the defaults of TextFormat. Unknown names are not refused here, because
// the object also holds the other fields of the text; readText() checks the full set.
TextFormat readFormat(const JsonField& json) {
    using enum TextAlign;
    TextFormat format;
    if (auto field = json.find("face")) format.face = field->text();
    if (auto field = json.find("size")) format.size = field->number(1, 1000);
    if (auto field = json.find("color")) format.color = field->color();
    if (auto field = json.find("bold")) format.bold = field->flag();
    if (auto field = json.find("align")) {
        format.align = field->choice<TextAlign>({{"left", Left}, {"center", Center}, {"right", Right}});
    }
    return format;
}

Maker readText(const JsonField& json, Placement& placement, ClipManifest& owner) {
    using enum TextField::AutoSize;
    json.allowOnly(
        {"rect", "size", "color", "face", "bold", "align", "leading", "wordWrap", "autoSize", "text", "html"});
    const Rectangle box = readRect(json.at("rect"));
    // The corner of the rect is added to the child's own position: x 10 with a rect starting at 5
    // gives 15. Both coordinates must hold a value here, as they are dereferenced without a test.
    placement.x = *placement.x + box.x;
    placement.y = *placement.y + box.y;

    double leading = 0;
    bool wordWrap = false;
    TextField::AutoSize autoSize = None;
    if (auto field = json.find("leading")) leading = field->number();
    if (auto field = json.find("wordWrap")) wordWrap = field->flag();
    if (auto field = json.find("autoSize")) {
        autoSize = field->choice<TextField::AutoSize>({{"left", Left}, {"center", Center}, {"right", Right}});
    }
    const auto html = json.find("html");
    // If both are present, html wins; with neither, the field starts empty.
    const auto content = html ? html : json.find("text");

    const TextFormat format = readFormat(json);
    owner.textFormatsUsed.push_back(format);
    // The placement is captured as a copy although the parameter is a reference. readChild()
    // clears the child's x and y afterwards, and the closure must still have the sums made above.
    return [=, isHtml = html.has_value(), text = content ? content->text() : ""] {
        auto field = std::make_shared<TextField>(format, box.width, box.height);
        field->setLeading(leading);
        field->setWordWrap(wordWrap);
        isHtml ? field->setHtmlText(text) : field->setText(text);
        field->setPosition(*placement.x, *placement.y);
        field->setAutoSize(autoSize);
        return field;
    };
}

/// An asset that another one asks for is reported together with the place that asks.
Maker blaming(const JsonField& json, Maker make) {
    // The JSON field goes into the closure, because the error appears when the object is built,
    // long after parsing, and has to name the place that asked.
    return [json, make = std::move(make)] {
        try {
            return make();
        } catch (const AssetError& error) {
            json.fail(error.what());
        }
    };
}

Maker readContent(const JsonField& json, const std::string& path, Placement& placement, ClipManifest& owner) {
    const auto clip = json.find("clip");
    const auto picture = json.find("picture");
    const auto shape = json.find("shape");
    const auto text = json.find("text");
    // The four truth values add up as 0 or 1, so none and several are both refused.
    if (clip.has_value() + picture.has_value() + shape.has_value() + text.has_value() != 1) {
        json.fail("expected exactly one of clip, picture, shape, text");
    }
    if (shape) return readShape(*shape);
    if (text) return readText(*text, placement, owner);
    if (picture) {
        owner.picturesUsed.push_back(picture->text());
        return blaming(*picture, [name = picture->text()] {
            return std::make_shared<Bitmap>(runtime().assets().sharedPicture(name), true);
        });
    }
    if (clip->isText()) {
        // The name is noted for prefetching, while create() waits until the object is made. Clips
        // may therefore be defined or registered after this manifest is parsed.
        owner.clipsUsed.push_back(clip->text());
        return blaming(*clip, [name = clip->text()] { return runtime().assets().create(name); });
    }
    // The path stands in as the name of an inline clip: child "button" of clip "menu" becomes
    // "menu.button". It is parsed once, and the instances made from it share the manifest. The
    // library does not know it by name, so its lists are copied to the owner; otherwise a prefetch
    // would miss what it uses.
    std::shared_ptr<const ClipManifest> manifest = ClipManifest::parse(*clip, path);
    owner.clipsUsed.insert(owner.clipsUsed.end(), manifest->clipsUsed.begin(), manifest->clipsUsed.end());
    owner.picturesUsed.insert(owner.picturesUsed.end(), manifest->picturesUsed.begin(), manifest->picturesUsed.end());
    owner.textFormatsUsed.insert(owner.textFormatsUsed.end(), manifest->textFormatsUsed.begin(),
                                 manifest->textFormatsUsed.end());
    return [manifest = std::move(manifest)] { return std::make_shared<MovieClip>(manifest); };
}

void readPlacement(const JsonField& json, Placement& placement) {
    for (const Placement::Property& property : Placement::NUMBERS) {
        // Properties that the JSON does not name are left as they were. This suits a child, which
        // keeps its defaults, and a key, where an absent property means that it is not keyed
        // there.
        if (const auto field = json.find(property.name)) placement.*property.value = field->number();
    }
    if (const auto field = json.find("visible")) placement.visible = field->flag();
}

std::map<int, Placement> readKeys(const JsonField& json, int frames) {
    std::map<int, Placement> keys;
    for (const auto& [frameText, key] : json.members()) {
        // Starting at 0 matters: for an empty text or a number too large for int, from_chars
        // leaves the variable alone, and the range test then refuses it. A text such as "12a"
        // fails because reading stops before its end.
        int frame = 0;
        const char* end = frameText.data() + frameText.size();
        if (std::from_chars(frameText.data(), end, frame).ptr != end || frame < 1 || frame > frames) {
            key.fail("expected a frame from 1 to " + std::to_string(frames));
        }
        key.allowOnly({"x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible"});
        // "7" and "07" are the same frame, so their properties are merged into one key.
        readPlacement(key, keys[frame]);
    }
    return keys;
}

std::vector<Filter> readFilters(const JsonField& json) {
    std::vector<Filter> filters;
    if (const auto blur = json.find("blur")) {
        const std::vector<double> size = blur->numbers(2);
        filters.emplace_back(BlurFilter{size[0], size[1]});
    }
    if (const auto glowField = json.find("glow")) {
        glowField->allowOnly({"color", "alpha", "blur", "strength"});
        GlowFilter glow{.color = glowField->at("color").color()};
        if (auto field = glowField->find("alpha")) glow.alpha = field->number(0, 1);
        // One number sets the blur in both directions, unlike the blur filter above, which takes
        // two.
        if (auto field = glowField->find("blur")) glow.blur.blurX = glow.blur.blurY = field->number();
        if (auto field = glowField->find("strength")) glow.strength = field->number();
        filters.emplace_back(glow);
    }
    return filters;
}

ClipManifest::Child readChild(const JsonField& json, ClipManifest& clip) {
    using enum BlendMode;
    json.allowOnly({"name", "clip", "picture", "shape", "text", "x", "y", "scaleX", "scaleY", "rotation", "alpha",
                    "visible", "frames", "keys", "mask", "blend", "blur", "glow"});
    // Without "frames" the child stays to the clip's last frame.
    ClipManifest::Child child{.lastFrame = clip.frames};
    if (auto field = json.find("name")) child.name = field->text();
    if (auto field = json.find("frames")) {
        const std::vector<JsonField> range = field->items(2, 2);
        child.firstFrame = range[0].whole(1, clip.frames);
        // The range may be a single frame, such as [5, 5], but it cannot run backwards, since the
        // lower bound is the first frame just read.
        child.lastFrame = range[1].whole(child.firstFrame, clip.frames);
    }
    if (auto field = json.find("keys")) child.keys = readKeys(*field, clip.frames);
    BlendMode blend = Normal;
    if (auto field = json.find("blend")) {
        blend = field->choice<BlendMode>({{"add", Add}, {"multiply", Multiply}, {"screen", Screen}});
    }
    // Has to come before readContent(), since a text adds the corner of its rect to this position.
    readPlacement(json, child.placement);

    Maker content = readContent(json, clip.name + "." + child.name, child.placement, clip);
    // A text field places itself: with automatic sizing its x depends on its text.
    if (json.find("text")) child.placement.x = child.placement.y = std::nullopt;
    // Shared by the two makers below, so that a bitmap painted later gets the same filters and
    // blend mode as one painted at once. Neither setter is called when there is nothing to set.
    const auto withEffects = [filters = readFilters(json), blend](Maker made) -> Maker {
        return [made = std::move(made), filters, blend] {
            std::shared_ptr<DisplayObject> object = made();
            if (!filters.empty()) object->setFilters(filters);
            if (blend != Normal) object->setBlendMode(blend);
            return object;
        };
    };
    child.make = withEffects(std::move(content));
    if (const auto picture = json.find("picture")) {
        child.makeUnpainted = withEffects([picture = *picture, name = picture->text()] {
            // The bitmap is made without its picture and gets a function to fetch it. That
            // function may run after the maker has returned, so it catches the AssetError itself;
            // a try around the maker, as in blaming(), would be over by then.
            return std::make_shared<Bitmap>(Bitmap::Later{[picture, name]() -> std::shared_ptr<BitmapData> {
                                                try {
                                                    return runtime().assets().sharedPicture(name);
                                                } catch (const AssetError& error) {
                                                    picture.fail(error.what());
                                                }
                                            }},
                                            true);
        });
    }
    return child;
}

int readFrame(const JsonField& key, const std::string& frameText, int frames) {
    int frame = 0;
    const char* end = frameText.data() + frameText.size();
    if (std::from_chars(frameText.data(), end, frame).ptr != end || frame < 1 || frame > frames) {
        key.fail("expected a frame from 1 to " + std::to_string(frames));
    }
    return frame;
}

/// A frame number, or else a label of the clip that the action moves (looked up when it runs).
void readWhere(const JsonField& json, ClipManifest::Action& action) {
    if (json.isText()) {
        action.label = json.text();
    } else {
        // The action may move another clip, whose length is not known while parsing, so only the
        // general limit applies.
        action.frame = json.whole(1, MAX_FRAMES);
    }
}

ClipManifest::Action readAction(const JsonField& json, const ClipManifest& clip) {
    using enum ClipManifest::Action::Verb;
    static const std::pair<const char*, ClipManifest::Action::Verb> verbs[] = {{"show", Show},
                                                                               {"hide", Hide},
                                                                               {"play", Play},
                                                                               {"stop", Stop},
                                                                               {"goto", Goto},
                                                                               {"sound", Sound},
                                                                               {"stopSound", StopSound},
                                                                               {"music", Music},
                                                                               {"fadeInMusic", FadeInMusic},
                                                                               {"fadeOutMusic", FadeOutMusic},
                                                                               {"stopMusic", StopMusic}};
    json.allowOnly({"show", "hide", "play", "stop", "goto", "sound", "stopSound", "music", "fadeInMusic",
                    "fadeOutMusic", "stopMusic", "from", "at"});
    std::optional<ClipManifest::Action> found;
    for (const auto& [key, verb] : verbs) {
        const auto field = json.find(key);
        if (!field) continue;
        // The search goes on after the first match so that a second verb is reported and not
        // silently dropped.
        if (found)
            json.fail(
                "expected one of show, hide, play, stop, goto, sound, stopSound, music, fadeInMusic, "
                "fadeOutMusic, stopMusic, not two");
        found = ClipManifest::Action{verb, ""};
        if (verb == Goto) {
            readWhere(*field, *found);
            // A goto moves this very clip, so its label can be checked now. That is why parse()
            // reads the labels before the actions.
            if (!found->label.empty() && !clip.labels.contains(found->label))
                field->fail("expected a label of the clip");
        } else if (verb == FadeOutMusic || verb == StopMusic) {
            // Read just for the check of its type; these two actions have no target.
            field->flag();
        } else {
            found->target = field->text();
        }
    }
    if (!found)
        json.fail(
            "expected one of show, hide, play, stop, goto, sound, stopSound, music, fadeInMusic, "
            "fadeOutMusic, stopMusic");
    // "from" belongs to play and "at" to stop; other verbs accept neither. {"play": "door",
    // "from": 3} gives target "door" and frame 3.
    const char* where = found->verb == Play ? "from" : found->verb == Stop ? "at" : nullptr;
    for (const char* key : {"from", "at"}) {
        const auto field = json.find(key);
        // The null test has to come first, as a string_view cannot be compared with a null
        // pointer. The view is there to compare characters and not addresses.
        if (field && (!where || std::string_view(key) != where)) field->fail("is not read by this action");
        if (field) readWhere(*field, *found);
    }
    return *found;
}

}  // namespace

std::shared_ptr<const ClipManifest> ClipManifest::parse(const JsonField& json, std::string name) {
    json.allowOnly({"name", "frames", "labels", "stops", "sounds", "actions", "children"});
    auto clip = std::make_shared<ClipManifest>();
    clip->name = std::move(name);
    // The name in the JSON is optional, but if given it must match the one the clip was asked for
    // by; for an inline clip that is its path.
    if (auto field = json.find("name"); field && field->text() != clip->name) {
        field->fail("expected \"" + clip->name + "\"");
    }
    // Read before everything that holds frame numbers, as those are checked against it.
    if (auto field = json.find("frames")) clip->frames = field->whole(1, MAX_FRAMES);
    if (auto field = json.find("labels")) {
        for (const auto& [label, frame] : field->members()) clip->labels[label] = frame.whole(1, clip->frames);
    }
    if (auto field = json.find("stops")) {
        for (const JsonField& frame : field->items()) clip->stops.insert(frame.whole(1, clip->frames));
    }

    if (auto field = json.find("sounds")) {
        for (const auto& [frameText, sound] : field->members()) {
            clip->sounds[readFrame(sound, frameText, clip->frames)] = sound.text();
        }
    }
    if (auto field = json.find("actions")) {
        for (const auto& [frameText, list] : field->members()) {
            std::vector<Action>& actions = clip->actions[readFrame(list, frameText, clip->frames)];
            for (const JsonField& action : list.items()) actions.push_back(readAction(action, *clip));
        }
    }

    const auto childrenField = json.find("children");
    const std::vector<JsonField> children = childrenField ? childrenField->items() : std::vector<JsonField>{};
    for (const JsonField& child : children) clip->children.push_back(readChild(child, *clip));
    // A second pass, because a mask may be a sibling that comes later in the list. Each JSON child
    // added exactly one entry, so an index means the same child in both lists.
    for (std::size_t index = 0; index < children.size(); ++index) {
        const auto maskField = children[index].find("mask");
        if (!maskField) continue;
        const std::size_t mask =
            std::ranges::find(clip->children, maskField->text(), &Child::name) - clip->children.begin();
        // An unknown name gives an index equal to the size, which must be ruled out before the
        // list is read. A child that names itself is refused too, as it has a mask. Among siblings
        // of the same name the first one is taken.
        if (mask == children.size() || children[mask].find("mask")) {
            maskField->fail("expected the name of a sibling that has no mask itself");
        }
        clip->children[index].mask = mask;
    }
    return clip;
}

// Works out what the keys alone say at a frame, property by property, as a key need not set them
// all. With x 0 at frame 1 and 100 at frame 11, frame 6 first takes 0, then meets the later key
// and goes 5/10 of the way, to 50. After the last key its value holds.
Placement ClipManifest::Child::keyedAt(int frame) const {
    Placement result;
    for (const Placement::Property& property : Placement::NUMBERS) {
        std::optional<double>& value = result.*property.value;
        int valueFrame = 0;
        for (const auto& [keyFrame, key] : keys) {
            const std::optional<double>& keyed = key.*property.value;
            if (!keyed) continue;
            // With no earlier value to start from, a later key's value is taken as it stands. The
            // keys are sorted and valueFrame belongs to an earlier one, so the divisor is not 0.
            if (keyFrame > frame && value) {
                value = std::lerp(*value, *keyed, static_cast<double>(frame - valueFrame) / (keyFrame - valueFrame));
            } else {
                value = keyed;
                valueFrame = keyFrame;
            }
            if (keyFrame >= frame) break;
        }
    }
    // Visibility has no values in between, so it switches at the keys. Before the first key that
    // sets it, the child's own setting applies; keys after the frame leave an earlier key's
    // setting alone.
    for (const auto& [keyFrame, key] : keys) {
        if (key.visible)
            result.visible = keyFrame <= frame ? key.visible : result.visible ? result.visible : placement.visible;
    }
    return result;
}

}  // namespace rt
