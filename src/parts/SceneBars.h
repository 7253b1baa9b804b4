#pragma once

class BasicScene;
class Clock;
class Footer;
class Header;

namespace rt {
class AssetPrefetch;
class MovieClip;
}  // namespace rt

/// The clock, the header and the footer that the map, the street and the dump add into their `bars` clip in code
/// (the shop and the office place theirs in their layouts). The scene sets what differs: the header's retry button,
/// the footer's way back.
struct SceneBars {
    Clock* clock;
    Header* header;
    Footer* footer;

    /// Adds the three, and registers the header and the footer with the scene, which switches their listeners with
    /// its own.
    static SceneBars add(BasicScene& scene, rt::MovieClip& bars);
    /// For a scene that adds them: their clips, pictures and fonts, got ready while the curtain closes.
    static void getReady(rt::AssetPrefetch& prefetch);
    /// Takes down what add put up, as the scene's _delete does, and forgets it.
    static void remove(Clock*& clock, Header*& header, Footer*& footer);
};
