/*
 * Turns each object of the catalogue into the set of sentences that can be said of it, and checks
 * the conditions and rumours of its treasure against them. examine builds these sentences from
 * look tags, measures and ingredients, so a condition is met only when its exact text is among
 * them. fitsRumour takes the other path: it picks a reading by the condition's opening words and
 * judges the vaguer rumour against the same object. The fixture joins both with the object's touch
 * word, and the tests run them over genuine articles, fakes and orders.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "content/ShippedContent.h"
#include "state/Utility.h"

namespace {

/// The bare hand and eye need no tool, and so are there as early as the loupe.
enum Tool { LOUPE = 1, RULER, SCALE, CLOTH, LIGHT, ANALYSER };

/// What the desk shows of an object, in the words of the catalogue's conditions, with the tool that shows it.
using Findings = std::map<std::string, Tool>;
using LookTags = ShippedContent::LookTags;

// Keys are look tag values, values the wording of the conditions. A tag without an entry makes
// at() throw in examine.
const LookTags COLORS = {{"red", "赤"},   {"blue", "青"},  {"green", "緑"},   {"yellow", "黄色"}, {"purple", "紫"},
                         {"white", "白"}, {"black", "黒"}, {"brown", "茶色"}, {"gold", "金色"},   {"silver", "銀色"}};
// "none", which the dirt tag can hold, is no key here, so it has to become an empty string before
// it reaches markAt.
const LookTags SHAPES = {{"star", "星の印"},       {"moon", "月の印"},    {"ring", "丸の印"},
                         {"triangle", "三角の印"}, {"cross", "十字の印"}, {"crack", "ひび"}};
// Compared as a whole string, both to choose the signature branch of fitsRumour and to find the
// signature hint, so all of them must share this one constant.
const std::string REAL_SIGNATURE = "見本と同じサインがある";
// The empty tag is an entry of its own: an unsigned object yields a finding too, and a condition
// may ask for it.
const LookTags SIGNATURES = {{"real", REAL_SIGNATURE}, {"forged", "サインが見本と違う"}, {"", "サインがない"}};

// An empty shape gives the sentence for a clean side. With "裏に", "star" becomes "裏に星の印がある" and ""
// becomes "裏に印やひびはない".
std::string markAt(const std::string& place, const std::string& shape) {
    return place + (shape.empty() ? "印やひびはない" : SHAPES.at(shape) + "がある");
}

/// Throws for a look tag that no picture shows.
Findings examine(const ObjectData& object, const std::string& touchWord) {
    const LookTags tags = ShippedContent::lookTagsOf(object);
    const std::string& glow = tags.at("glow");
    // Every key has to equal a condition's text to the character, units and particles included.
    // The casts drop the fraction, so a height of 12.7 reads as 12cm.
    Findings findings = {
        {"全体の色は" + COLORS.at(tags.at("color")), LOUPE},
        {"触ると『" + touchWord + "』", LOUPE},
        {markAt("表に", tags.at("front")), LOUPE},
        {markAt("裏に", tags.at("back")), LOUPE},
        {SIGNATURES.at(tags.at("sign")), LOUPE},
        {"高さは" + std::to_string(static_cast<int>(object.height)) + "cm", RULER},
        {"幅は" + std::to_string(static_cast<int>(object.width)) + "cm", RULER},
        {"重さは" + Utility::numberFormatter(object.weight, 2, true) + "kg", SCALE},
        {glow.empty() ? "ライトで何も光らない" : "ライトで" + SHAPES.at(glow) + "が光る", LIGHT},
    };
    // The dirt tag has three states: empty means no dirt and adds no finding, "none" means dirt
    // with nothing beneath and adds the clean sentence, and a shape adds that shape's sentence.
    const std::string& dirt = tags.at("dirt");
    if (!dirt.empty()) findings[markAt("汚れの下に", dirt == "none" ? "" : dirt)] = CLOTH;
    // The front's own mark is not all that the front may show: a clean front shows nothing under its dirt or the light
    // either, and a front without a shape has it in none of the three.
    const std::set<std::string> onTheFront = {tags.at("front"), dirt, glow};
    // The set may hold "" and "none", which are no shapes. With a clean front but a star under the
    // dirt, the sentence for a clean front is taken back; if the front has a mark of its own, that
    // sentence was never added and the erase does nothing.
    if (std::ranges::any_of(onTheFront, [](const std::string& shape) { return !shape.empty() && shape != "none"; })) {
        findings.erase(markAt("表に", ""));
    }
    // One sentence for each shape that is missing from all three. A star on the front and a ring
    // under the light leave four: moon, triangle, cross and crack.
    for (const auto& [shape, words] : SHAPES) {
        if (!onTheFront.contains(shape)) findings["表に" + words + "はない"] = LOUPE;
    }
    const auto& ingredients = object.getSeibunList();
    // Entry 0 never becomes a finding, so a list of fewer than two entries adds none. The text
    // holds the exact share, and a condition must name the same number.
    for (std::size_t i = 1; i < ingredients.size(); ++i) {
        findings[ingredients[i].seibun + "を" + std::to_string(ingredients[i].per) + "％含む"] = ANALYSER;
    }
    return findings;
}

/// The riddles of the rumours, and what a careful player takes them for.
const std::map<std::string, std::set<std::string>> MARK_RIDDLES = {
    {"またたく印", {"star"}},       {"とがった印", {"star", "triangle"}},
    {"夜空の印", {"star", "moon"}}, {"欠けた丸の印", {"moon"}},
    {"満ち欠けする印", {"moon"}},   {"丸みのある印", {"moon", "ring"}},
    {"輪のような印", {"ring"}},     {"角のない印", {"ring"}},
    {"山のような印", {"triangle"}}, {"直線だけの印", {"star", "triangle", "cross"}},
    {"四つ辻の印", {"cross"}},      {"線が交わる印", {"cross"}},
    {"古い傷", {"crack"}},
};
/// A clean side has none of these shapes.
const std::set<std::string> ANY_MARK = {"star", "moon", "ring", "triangle", "cross", "crack"};
// The sets work the other way round from those of the mark riddles: they name the shapes that must
// be absent, whether on the front, under its dirt or in the light.
const std::map<std::string, std::set<std::string>> CLEAN_FRONT_RIDDLES = {
    {"表はきれいなものらしい", ANY_MARK},
    {"顔の絵具は割れていないらしい", {"crack"}},
    {"傷ひとつないのが自慢らしい", {"crack"}},
    {"踏まれて割れたことはないらしい", {"crack"}},
    {"星は割れ目から逃げていないらしい", {"crack"}},
    {"削り跡も割れ目もないらしい", {"crack"}},
    {"穴をふさいだ跡はないらしい", {"ring"}},
};
// Each riddle stands for a single colour. Purple and black have none, so a rumour about them
// counts as unreadable until it gets an entry.
const LookTags COLOR_RIDDLES = {
    {"夕日のような色らしい", "red"},      {"海のような色らしい", "blue"},     {"若葉のような色らしい", "green"},
    {"菜の花のような色らしい", "yellow"}, {"雪のような色らしい", "white"},    {"土のような色らしい", "brown"},
    {"小判のような色らしい", "gold"},     {"刃物のような色らしい", "silver"},
};
// A touch word may answer several riddles, as "プニ" does for both the elastic and the soft one. It
// has to equal an entry in full; a part of it does not count.
const std::map<std::string, std::set<std::string>> TOUCH_RIDDLES = {
    {"乾いた軽い音がするらしい", {"カラ", "カサ"}},
    {"弾力があるらしい", {"モチ", "ブニ", "プニ"}},
    {"やわらかいらしい", {"フワ", "フニ", "ポス", "プニ"}},
    {"触ると温かいらしい", {"ヌク"}},
    {"触ると冷たいらしい", {"ヒヤ"}},
    {"はじける感触らしい", {"パリ", "プチ"}},
    {"枯れ葉に似た音がするらしい", {"カサ", "ガサ"}},
    {"重たい音がするらしい", {"ゴン", "ゴト", "ガン"}},
    {"流れるような感触らしい", {"サラ", "スー"}},
    {"叩くと高く響くらしい", {"キン", "カン"}},
    {"『金』と同じ音で鳴るらしい", {"キン"}},
    {"叩くと控えめに鳴るらしい", {"コン", "コト"}},
    {"転がる音がするらしい", {"ゴロ"}},
    {"肌が粗いらしい", {"ザラ"}},
    {"なめらかな肌らしい", {"ツヤ", "ツル"}},
    {"もろい手ざわりらしい", {"ボロ"}},
    {"硬い手ざわりらしい", {"コリ", "カツ"}},
    {"触るときしむらしい", {"ギシ"}},
};

// Returns what stands between the two ends, or nothing if either is missing. An empty end matches
// any text. The size check keeps the ends from sharing characters: "abc" starts with "ab" and ends
// with "bc", but 3 is less than 4, and without the check the length passed to substr would wrap
// round.
std::optional<std::string> between(const std::string& text, const std::string& front, const std::string& back) {
    if (!text.starts_with(front) || !text.ends_with(back) || text.size() < front.size() + back.size()) {
        return std::nullopt;
    }
    return text.substr(front.size(), text.size() - front.size() - back.size());
}

/// Whether a mark riddle ("表に…があるらしい") fits the shape that the side shows. Empty when it is no mark riddle.
std::optional<bool> fitsMark(const std::string& rumour, const std::string& front, const std::string& back,
                             const std::string& shape) {
    const auto riddle = between(rumour, front, back);
    if (!riddle) return std::nullopt;
    // An unknown riddle gives an empty result instead of false, so that the caller can tell "not
    // understood" from "does not fit". A side without a mark fits no riddle, as no set holds the
    // empty shape.
    const auto shapes = MARK_RIDDLES.find(*riddle);
    if (shapes == MARK_RIDDLES.end()) return std::nullopt;
    return shapes->second.contains(shape);
}

/// Whether an object fits the rumour of a condition, as a careful player reads it with the condition's tool.
/// Empty for a rumour that these tests cannot read: give a new riddle its meaning here.
std::optional<bool> fitsRumour(const ObjectData& object, const std::string& touchWord, const std::string& condition,
                               const std::string& rumour) {
    LookTags tags = ShippedContent::lookTagsOf(object);
    // From here on, dirt with nothing beneath and no dirt at all are the same, so the rumour of a
    // clean surface after wiping fits both.
    if (tags.at("dirt") == "none") tags.at("dirt") = "";
    std::smatch match;
    if (condition == REAL_SIGNATURE) {
        // The true hand writes in loops and underlines its name; the forger's is stiff and jagged.
        const bool aboutTheSignature = rumour.find("サイン") != rumour.npos || rumour.find("署名") != rumour.npos;
        // The wording is not interpreted further: any rumour that mentions the signature fits
        // exactly the objects tagged "real".
        return aboutTheSignature ? std::optional(tags.at("sign") == "real") : std::nullopt;
    }
    if (condition.starts_with("全体の色は")) {
        const auto color = COLOR_RIDDLES.find(rumour);
        return color == COLOR_RIDDLES.end() ? std::nullopt : std::optional(color->second == tags.at("color"));
    }
    if (condition.starts_with("触ると")) {
        const auto words = TOUCH_RIDDLES.find(rumour);
        return words == TOUCH_RIDDLES.end() ? std::nullopt : std::optional(words->second.contains(touchWord));
    }
    // This has to come before the general branch for the front, which starts with the same words
    // and would look for a mark riddle in a rumour about absence.
    if (condition.starts_with("表に") && condition.ends_with("はない")) {
        const auto shapes = CLEAN_FRONT_RIDDLES.find(rumour);
        if (shapes == CLEAN_FRONT_RIDDLES.end()) return std::nullopt;
        return std::ranges::none_of(
            std::initializer_list<std::string>{tags.at("front"), tags.at("dirt"), tags.at("glow")},
            [&](const std::string& shape) { return shapes->second.contains(shape); });
    }
    // Only the front's own tag counts here; marks under the dirt or in the light have branches of
    // their own.
    if (condition.starts_with("表に")) return fitsMark(rumour, "表に", "があるらしい", tags.at("front"));
    if (condition.starts_with("裏に")) {
        if (rumour == "裏はきれいなものらしい") return tags.at("back").empty();
        return fitsMark(rumour, "裏に", "があるらしい", tags.at("back"));
    }
    if (condition.starts_with("汚れの下に")) {
        if (rumour == "拭けばきれいなものらしい") return tags.at("dirt").empty();
        return fitsMark(rumour, "拭けば", "が出るらしい", tags.at("dirt"));
    }
    if (condition.starts_with("ライトで")) return fitsMark(rumour, "", "が光るらしい", tags.at("glow"));

    // From here the rumour's own wording decides, not the condition's. The patterns admit only the
    // three names in this map, so at() finds each one.
    const std::map<std::string, double> measures = {
        {"高さ", object.height}, {"幅", object.width}, {"重さ", object.weight}};
    // The Japanese words stand in groups and not in square brackets, because std::regex over char
    // works byte by byte and a bracket would match a single byte of a character.
    static const std::regex RANGE("(高さ|幅|重さ)は([0-9.]+)〜([0-9.]+)(cm|kg)らしい");
    static const std::regex AT_MOST("(高さ|幅|重さ)は([0-9.]+)(cm|kg)以下らしい");
    if (std::regex_match(rumour, match, RANGE)) {
        // Both bounds are included and the value keeps its fraction. A height of 20.5 is outside
        // 10 to 20, although examine words it as 20cm.
        const double value = measures.at(match[1]);
        return std::stod(match[2]) <= value && value <= std::stod(match[3]);
    }
    if (std::regex_match(rumour, match, AT_MOST)) return measures.at(match[1]) <= std::stod(match[2]);
    if (rumour == "幅は高さとぴったり同じらしい") return object.width == object.height;

    const auto& ingredients = object.getSeibunList();
    // A missing ingredient gives -1, which lies below any share that the pattern can read. Even a
    // range that starts at 0 therefore does not fit an object without it.
    const auto shareOf = [&](const std::string& name) {
        const auto found = std::ranges::find(ingredients, name, &ObjectData::Seibun::seibun);
        return found == ingredients.end() ? -1 : found->per;
    };
    static const std::regex SHARE("(.+)を([0-9]+)〜([0-9]+)％含むらしい");
    if (std::regex_match(rumour, match, SHARE)) {
        const int share = shareOf(match[1]);
        return std::stoi(match[2]) <= share && share <= std::stoi(match[3]);
    }
    // Ingredients that tie for the highest share all count as the main one. Entry 0 takes part
    // here, unlike in examine.
    if (const auto name = between(rumour, "", "が主な成分らしい")) {
        const auto most = std::ranges::max_element(ingredients, {}, &ObjectData::Seibun::per);
        return shareOf(*name) == most->per;
    }
    if (const auto name = between(rumour, "", "を含むらしい")) return shareOf(*name) > 0;
    return std::nullopt;
}

class Clues : public ShippedContent {
protected:
    Findings findingsOf(const ObjectData& object) const { return examine(object, touchWordOf(object)); }
    bool meets(const ObjectData& object, const std::string& condition) const {
        return findingsOf(object).contains(condition);
    }
    /// Fails the test for a rumour that it cannot read.
    bool fits(const ObjectData& object, const ItemData& treasure, int hint) const {
        const auto fit = fitsRumour(object, touchWordOf(object), treasure.hints[hint], treasure.subHints[hint]);
        EXPECT_TRUE(fit.has_value()) << "what does \"" << treasure.subHints[hint] << "\" mean?";
        // The expectation above has already failed the test for an unreadable rumour; the true
        // only lets the loops go on.
        return fit.value_or(true);
    }
    // Hints are numbered from 1, and the entry at 0 is no condition.
    static std::vector<std::string> conditionsOf(const ItemData& treasure) {
        return {treasure.hints.begin() + 1, treasure.hints.end()};
    }
};

TEST_F(Clues, TheGenuineArticleMeetsItsConditionsUnderTheToolsOfItsChapter) {
    for (const ItemData& treasure : pro.catalogDataBase) {
        SCOPED_TRACE(treasure.trueName);
        EXPECT_EQ(treasure.hint_num, ItemData::HINT_SLOTS);
        const Findings findings = findingsOf(genuineOf(treasure));
        for (const std::string& condition : conditionsOf(treasure)) {
            // Has to be an assertion, as at() below would throw for a missing key. It ends the
            // whole test, so later treasures go unchecked after a failure.
            ASSERT_TRUE(findings.contains(condition)) << condition;
            EXPECT_LE(firstChapterWithTool(findings.at(condition)), treasure.unlock_chapter) << condition;
        }
    }
}

TEST_F(Clues, EveryFakeBreaksAConditionAndEveryConditionCatchesAFake) {
    for (const ItemData& treasure : pro.catalogDataBase) {
        SCOPED_TRACE(treasure.trueName);
        const auto conditions = conditionsOf(treasure);
        const auto fakes = fakesOf(treasure);
        for (const ObjectData* fake : fakes) {
            const auto isMet = [&](const std::string& condition) { return meets(*fake, condition); };
            // all_of is true for an empty list, so a treasure without conditions fails here, and
            // one without fakes fails in the loop below.
            EXPECT_FALSE(std::ranges::all_of(conditions, isMet)) << fake->trueName << " passes for genuine";
        }
        for (const std::string& condition : conditions) {
            const auto meetsIt = [&](const ObjectData* fake) { return meets(*fake, condition); };
            EXPECT_FALSE(std::ranges::all_of(fakes, meetsIt)) << condition << " is a hint not worth a gem";
        }
    }
}

TEST_F(Clues, EveryConditionHasARumour) {
    for (const ItemData& treasure : pro.catalogDataBase) {
        for (int hint = 1; hint <= treasure.hint_num; ++hint) {
            EXPECT_THAT(treasure.subHints[hint], ::testing::EndsWith("らしい")) << treasure.trueName;
        }
    }
}

TEST_F(Clues, ARumourFitsTheGenuineArticleAndReadWithItsToolRulesOutAFakeThatItsConditionCatches) {
    for (const ItemData& treasure : pro.catalogDataBase) {
        SCOPED_TRACE(treasure.trueName);
        for (int hint = 1; hint <= treasure.hint_num; ++hint) {
            SCOPED_TRACE(treasure.subHints[hint]);
            EXPECT_TRUE(fits(genuineOf(treasure), treasure, hint)) << "the rumour is not true";
            // Keeps the fakes that break this condition. At least one of them must also contradict
            // the rumour: if two fakes are caught and the rumour fits both, the test fails, while
            // one misfit is enough. With none caught, all_of is true and the test fails as well.
            std::vector<const ObjectData*> caught = fakesOf(treasure);
            std::erase_if(caught, [&](const ObjectData* fake) { return meets(*fake, treasure.hints[hint]); });
            EXPECT_FALSE(std::ranges::all_of(caught, [&](const ObjectData* fake) {
                return fits(*fake, treasure, hint);
            })) << "the rumour helps nobody";
        }
    }
}

TEST_F(Clues, EverySignatureHasARumourOfItsOwn) {
    std::set<std::string> rumours;
    for (const ItemData& treasure : pro.catalogDataBase) {
        if (treasure.isExistSignature) {
            // insert reports false for a text already in the set, which exposes two treasures
            // sharing a signature rumour.
            EXPECT_TRUE(rumours.insert(treasure.subHints[treasure.signatureHintNo]).second) << treasure.trueName;
        }
    }
}

TEST_F(Clues, TheSignatureConditionIsTheOneThatShowsTheSample) {
    for (const ItemData& treasure : pro.catalogDataBase) {
        for (int hint = 1; hint <= treasure.hint_num; ++hint) {
            // Compares two truth values, so it works both ways: the numbered hint must be the
            // signature condition and no other hint may be. Without such a condition, the number
            // has to lie outside 1 to hint_num.
            EXPECT_EQ(treasure.hints[hint] == REAL_SIGNATURE, hint == treasure.signatureHintNo) << treasure.trueName;
        }
        for (const ObjectData* pattern : pro.objectPatterns[treasure.index]) {
            // A treasure without a signature allows no sign tag on any of its patterns, neither a
            // real nor a forged one.
            EXPECT_TRUE(treasure.isExistSignature || lookTagsOf(*pattern).at("sign").empty()) << pattern->trueName;
        }
    }
}

TEST_F(Clues, AnOrderForAFakeTellsItFromItsLookAlikes) {
    for (int number = 1; number < pro.ORDER_DB->getLength(); ++number) {
        const OrderProperty& order = *pro.ORDER_DB->getData(number);
        // Only orders for fakes need a telling clue; those for genuine articles are passed over.
        if (order.wantObject->isTresure) continue;
        SCOPED_TRACE(order.naiyou);
        const ItemData& treasure = *order.wantObject->getTresureLink();
        EXPECT_THAT(order.naiyou, ::testing::HasSubstr(treasure.trueName));

        const Findings findings = findingsOf(*order.wantObject);
        // The clue must be the whole last sentence of the order. The full stop in front keeps a
        // finding from matching the tail of a longer sentence.
        const auto clue = std::ranges::find_if(
            findings, [&](const auto& finding) { return order.naiyou.ends_with("。" + finding.first + "。"); });
        ASSERT_NE(clue, findings.end());
        EXPECT_LE(firstChapterWithTool(clue->second), order.hasseiChapter);
        for (const ObjectData* pattern : pro.objectPatterns[treasure.index]) {
            // The wanted object alone may meet the clue; every other pattern of the treasure must
            // fail it.
            EXPECT_EQ(meets(*pattern, clue->first), pattern == order.wantObject) << pattern->trueName;
        }
    }
}

}  // namespace
