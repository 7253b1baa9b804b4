#pragma once

class BasicScene;
class Clock;
class Footer;
class Header;

namespace rt {
class MovieClip;
}

/// The clock, the header and the footer that the map, the street and the dump add into their `bars` clip in code
/// (the shop and the office place theirs in their layouts). The scene still registers the two bars with
/// registIFEventListener and sets what differs: the header's retry button, the footer's way back.
struct SceneBars {
    Clock* clock;
    Header* header;
    Footer* footer;

    static SceneBars add(BasicScene& scene, rt::MovieClip& bars);
};
