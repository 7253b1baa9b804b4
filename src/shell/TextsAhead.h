#pragma once

#include <cstddef>
#include <vector>

namespace rt {
class DisplayObject;
class TextField;
}  // namespace rt

/// The texts of a closed popup, laid out ahead of its opening, a text a step, and those that its opening shows painted
/// where they stand, as their first drawing would: a popup's first drawn frame would otherwise lay them all out at
/// once. The popup that holds them keeps this, as the fields are its own.
class TextsAhead {
public:
    /// Which of a clip's texts are painted as well as laid out.
    enum class Paints { shown, none, all };
    /// Lists every text within `clip`, masks' and hidden ones too. By default those hidden within it are laid out
    /// only, as their picture would only take memory until they show; the clip itself may be hidden, as a closed popup
    /// is. Texts out of any container are never painted.
    void add(const rt::DisplayObject& clip, Paints paints = Paints::shown);
    /// Once the texts are made, makes what the first drawing of `object` would keep of its shapes, as if it showed,
    /// a step at a time. The object must stand in its popup.
    void addDrawing(const rt::DisplayObject& object);
    /// Makes at least one step, then goes on while `budgetMs` lasts. False once nothing is left to make.
    bool run(double budgetMs);
    bool done() const { return next_ == texts_.size() && nextDrawing_ == drawings_.size(); }
    /// Whether anything was added since the last clear.
    bool listed() const { return !texts_.empty() || !drawings_.empty(); }
    void clear();

private:
    struct Text {
        const rt::TextField* field;
        bool paints;
        bool laidOut = false;
    };
    std::vector<Text> texts_;
    std::size_t next_ = 0;
    std::vector<const rt::DisplayObject*> drawings_;
    std::size_t nextDrawing_ = 0;
};
