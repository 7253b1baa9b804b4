#include "shell/TextsAhead.h"

#include <algorithm>
#include <chrono>

#include "platform/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"

namespace {

template <class Visit>
void forEachText(const rt::DisplayObject& object, bool shown, const Visit& visit) {
    if (const auto* field = dynamic_cast<const rt::TextField*>(&object)) {
        visit(*field, shown);
    } else if (const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) {
            forEachText(*child, shown && child->visible() && !child->isMask(), visit);
        }
    }
}

}  // namespace

void TextsAhead::add(const rt::DisplayObject& clip, Paints paints) {
    forEachText(clip, true, [this, paints](const rt::TextField& field, bool shown) {
        const bool paint = paints == Paints::all || (paints == Paints::shown && shown);
        texts_.push_back({&field, paint && field.parent()});
    });
}

void TextsAhead::addDrawing(const rt::DisplayObject& object) {
    drawings_.push_back(&object);
}

bool TextsAhead::run(double budgetMs) {
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    while (!done()) {
        if (next_ == texts_.size()) {
            // What a step leaves undone, the next takes up where the last stopped; what is made stays made.
            const rt::DisplayObject& object = *drawings_[nextDrawing_];
            if (!object.parent() ||
                rt::runtime().prepareDrawing(object, *object.parent(), std::max(budgetMs - spent(), 1.0))) {
                ++nextDrawing_;
            }
            if (spent() >= budgetMs) break;
            continue;
        }
        Text& text = texts_[next_];
        if (!text.laidOut) {
            // Measuring lays a text out, as its first drawing would.
            text.field->textHeight();
            text.laidOut = true;
            if (!text.paints) ++next_;
        } else {
            // At the scale it stands at in the closed popup; should its opening draw it at another, the first drawing
            // paints it again at its own, as it would have without this.
            rt::runtime().prepareDrawing(*text.field, *text.field->parent(), std::max(budgetMs - spent(), 1.0));
            ++next_;
        }
        if (spent() >= budgetMs) break;
    }
    return !done();
}

void TextsAhead::clear() {
    texts_.clear();
    next_ = 0;
    drawings_.clear();
    nextDrawing_ = 0;
}
