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
    /// Lists every text within `clip`. Those hidden within it are laid out only, as their picture would only take
    /// memory until they show; the clip itself may be hidden, as a closed popup is.
    void add(const rt::DisplayObject& clip);
    /// Once the texts are made, makes what the first drawing of `object` would keep of its shapes, as if it showed,
    /// a step at a time. The object must stand in its popup.
    void addDrawing(const rt::DisplayObject& object);
    /// Makes at least one step, then goes on while `budgetMs` lasts. False once nothing is left to make.
    bool run(double budgetMs);
    bool done() const { return next_ == texts_.size() && nextDrawing_ == drawings_.size(); }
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
