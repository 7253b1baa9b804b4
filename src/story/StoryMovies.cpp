/*
 * Turns a movie's class name into a new movie by searching a fixed table of names and maker
 * functions.
 */
#include "story/StoryMovies.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "story/stories/BadEnd_1.h"
#include "story/stories/Pattern_0.h"
#include "story/stories/Pattern_1.h"
#include "story/stories/Pattern_2.h"
#include "story/stories/Pattern_3.h"

namespace {

// Gives the movies one common function type that returns the base pointer, so that makers of
// different classes fit in one constexpr table.
template <class Movie>
std::shared_ptr<IFStoryMC> make() {
    return std::make_shared<Movie>();
}

/// Every movie that the game packages; nothing else is looked up.
constexpr std::pair<std::string_view, std::shared_ptr<IFStoryMC> (*)()> MOVIES[] = {
    {"stories.Pattern_0", make<Pattern_0>},
    {"stories.Pattern_1", make<Pattern_1>},
    {"stories.Pattern_2", make<Pattern_2>},
    {"stories.Pattern_3", make<Pattern_3>},
    {"stories.BadEnd_1", make<BadEnd_1>}};

}  // namespace

std::shared_ptr<IFStoryMC> StoryMovies::create(std::string_view className) {
    // The match is exact: "stories.Pattern_4" finds no entry and reaches the throw.
    for (const auto& [name, movie] : MOVIES) {
        if (name == className) return movie();
    }
    throw std::invalid_argument("★ERROR:" + std::string(className) + "というムービーはありません");
}
