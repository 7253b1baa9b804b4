#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/TextField.h"

/// A typewriter on one text field. It breaks lines at the field's width and scrolls them up when the field is full.
/// Where the lines break is decided when a text is queued, as the field would wrap it: between phrases, never with a
/// closing mark at the start of a line or an opening bracket at its end, so that no word jumps to the next line
/// half typed.
///
///     writer.clearText();
///     writer.addText(line);
///     writer.writeStart();
///     if (writer.writeLoop() == TextWrite::Progress::Done) ...  // once a frame
class TextWrite {
public:
    enum class Progress { Idle = 0, Writing = 1, Done = 2 };

    /// Ends the line wherever it stands in a text, like CR and LF.
    static constexpr char32_t BREAK_MARK = U'Θ';

    /// Takes the field's size and format as they are now, and switches its word wrap off.
    explicit TextWrite(rt::TextField& field);

    /// Queues a trimmed text, by default on a line of its own.
    void addText(std::string_view text, bool newLine = true);
    /// Works out ahead where the lines of a text will break once it is queued on its own after clearText, so that
    /// addText finds them, as long as the colour words are the same then.
    void breakAhead(std::string_view text);
    /// Empties the field and the queue, and stops. Speed, waits and colour words stay.
    void clearText();

    /// The next character comes on the next tick.
    void writeStart();
    void writeStop() { startFlg_ = false; }
    bool isStart() const { return startFlg_; }
    /// One tick. The tick after the last character answers Done and stops.
    Progress writeLoop();
    /// Shows the rest of the queue at once, if writing.
    void textAllWrite();

    /// Ticks per character, at least 1.
    void setWriteSpeed(int ticks) { defMachi_ = std::max(ticks, 1); }
    /// The ticks from a line break to the next character.
    void setMachiKai(int ticks) { kaiMachiCnt_ = ticks; }
    /// An extra wait after each occurrence of a character.
    void setMachi(char32_t character, int ticks) { machiArray_[character] = std::max(ticks, 0); }
    /// Makes a character a pause mark: it only waits, and never shows.
    void setMachiNoDisp(char32_t character, int ticks) { machiDummyArray_[character] = std::max(ticks, 0); }

    /// Colours ("#RRGGBB") a word in the texts that are queued from now on. A word keeps its first colour.
    /// Size 0 is the field's own.
    void setColor(std::string_view word, std::string_view color, int size = 0);
    void clearColor() { colorArray_.clear(); }

private:
    struct Style {
        std::string color;  ///< "" for the field's own format
        int size = 0;
    };
    struct Character {
        char32_t code;
        Style style;
        bool startsLine = false;  ///< a line breaks before it

        std::string markup() const;
    };

    struct Paragraph {
        std::vector<Character*> shown;  ///< its characters that show
        std::string html;               ///< as the field lays them out
    };

    void countLines(double height);
    /// Puts a text at the end of the queue, with its colours; where it starts.
    std::size_t queue(std::string_view text, bool newLine);
    /// The paragraphs of the queue from the one that holds `from` on, their line starts cleared.
    std::vector<Paragraph> paragraphsFrom(std::size_t from);
    /// How many characters each line of the field's layout holds.
    std::vector<std::size_t> lineLengths(const std::string& html);
    void colorWordAt(std::size_t start, const std::u32string& word, const Style& style);
    /// Breaks the lines of the queue from the paragraph that holds `from` on.
    void breakLines(std::size_t from);
    bool takeCharacter();
    void place(const Character& character);
    void show();
    std::string wrapped(const std::string& markup) const { return tag_start_ + markup + tag_end_; }

    std::shared_ptr<rt::TextField> targetTextField_;
    rt::TextField duumyTextField_;  ///< measures; never shown
    std::string tag_start_;
    std::string tag_end_;
    double widthMax_ = 0;
    int lineMax_ = 1;

    std::vector<Character> retArray_;
    /// The line lengths that breakAhead worked out, by the paragraph's layout; each goes once it is taken.
    std::map<std::string, std::vector<std::size_t>> breaksAhead_;
    static constexpr std::size_t MAX_BREAKS_AHEAD = 8;
    std::size_t mojiCnt_ = 0;  ///< the next character of the queue
    std::deque<std::string> lineArray_;
    int kaiCnt_ = 0;  ///< characters on the last line; 0 once it is closed
    bool startFlg_ = false;

    int machiCnt_ = 0;
    int machiMax_ = 0;
    int defMachi_ = 1;
    int kaiMachiCnt_ = 0;
    std::map<char32_t, int> machiArray_;
    std::map<char32_t, int> machiDummyArray_;
    std::map<std::u32string, Style> colorArray_;
};
