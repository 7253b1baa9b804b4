#pragma once

#include <deque>
#include <string>

#include "media/Pictures.h"
#include "media/TextLayer.h"

class BitmapContainer;

/// The dialogue box of a person: portrait, name and line.
class NPCTextLayer : public TextLayer {
public:
    NPCTextLayer();

    /// The portrait may be null; a tall one is scaled down.
    void playText(Picture portrait, std::string_view speaker, std::string_view line);

    /// The queue of lines that all boxes share, and that outlives them.
    static void notify(Picture portrait, std::string speaker, std::string line);
    static bool isExistNotify() { return !notifies_.empty(); }
    static void notifyReset() { notifies_.clear(); }
    /// Plays the first line of the queue, if there is one.
    void playNotify();

    /// The box and its portrait, which hosts may move or mirror.
    rt::MovieClip& npcTextDialog() const { return *dialog(); }
    BitmapContainer& charContainer() const;

    void _remove() override;

private:
    struct Line {
        Picture image;
        std::string speaker;
        std::string naiyou;
    };

    static inline std::deque<Line> notifies_;
};
