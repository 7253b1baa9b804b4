#pragma once

#include <memory>
#include <string_view>

class IFStoryMC;

/// The story movies by their class names: "stories.Pattern_" with the chapter's movie pattern (0 for the opening)
/// and "stories.BadEnd_" with its bad-end pattern.
class StoryMovies {
public:
    StoryMovies() = delete;

    /// A new movie, stopped on its first frame. A name that is not one of the game's movies throws
    /// std::invalid_argument naming it.
    static std::shared_ptr<IFStoryMC> create(std::string_view className);
};
