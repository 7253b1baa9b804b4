#pragma once

#include "shell/ClipEX.h"

class ChapterMission;

/// The mission letter: the mission's number, its days and its target with name, reading and picture; a mission
/// without a target shows the letter that sends the player to the black market instead. Clips place it as
/// `"clip": "Letter"`, centred on its origin.
///
/// A caller fills it with setChapterData and may then write its own figure into `message.timelimit_txt`: the day
/// break writes the whole limit with postponements, the letter popup the days left.
class Letter : public ClipEX {
public:
    Letter();

    /// Null, or a mission without a target, shows the letter without a target and leaves the mission fields as
    /// they were.
    void setChapterData(const ChapterMission* mission);
    /// Lets go of the target's picture, then empties the part.
    void _remove() override;
};
