#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "content/ShippedContent.h"
#include "shell/Utility.h"

namespace {

/// The bare hand and eye need no tool, and so are there as early as the loupe.
enum Tool { LOUPE = 1, RULER, SCALE, CLOTH, LIGHT, ANALYSER };

/// What the desk shows of an object, in the words of the catalogue's conditions, with the tool that shows it.
using Findings = std::map<std::string, Tool>;
using LookTags = std::map<std::string, std::string>;

const LookTags COLORS = {{"red", "赤"},   {"blue", "青"},  {"green", "緑"},   {"yellow", "黄色"}, {"purple", "紫"},
                         {"white", "白"}, {"black", "黒"}, {"brown", "茶色"}, {"gold", "金色"},   {"silver", "銀色"}};
const LookTags SHAPES = {{"star", "星の印"},       {"moon", "月の印"},    {"ring", "丸の印"},
                         {"triangle", "三角の印"}, {"cross", "十字の印"}, {"crack", "ひび"}};
const std::string REAL_SIGNATURE = "見本と同じサインがある";
const LookTags SIGNATURES = {{"real", REAL_SIGNATURE}, {"forged", "サインが見本と違う"}, {"", "サインがない"}};

LookTags lookTagsOf(const ObjectData& object) {
    LookTags tags = {{"color", ""}, {"front", ""}, {"back", ""}, {"sign", ""}, {"dirt", ""}, {"glow", ""}};
    std::istringstream list(object.lookTags);
    for (std::string key, value; std::getline(list, key, '=') && std::getline(list, value, ',');) tags.at(key) = value;
    return tags;
}

std::string markAt(const std::string& place, const std::string& shape) {
    return place + (shape.empty() ? "印やひびはない" : SHAPES.at(shape) + "がある");
}

/// Throws for a look tag that no picture shows.
Findings examine(const ObjectData& object, const std::string& touchWord) {
    const LookTags tags = lookTagsOf(object);
    const std::string& glow = tags.at("glow");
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
    const std::string& dirt = tags.at("dirt");
    if (!dirt.empty()) findings[markAt("汚れの下に", dirt == "none" ? "" : dirt)] = CLOTH;
    // The front's own mark is not all that the front may show: a clean front shows nothing under its dirt or the light
    // either, and a front without a shape has it in none of the three.
    const std::set<std::string> onTheFront = {tags.at("front"), dirt, glow};
    if (std::ranges::any_of(onTheFront, [](const std::string& shape) { return !shape.empty() && shape != "none"; })) {
        findings.erase(markAt("表に", ""));
    }
    for (const auto& [shape, words] : SHAPES) {
        if (!onTheFront.contains(shape)) findings["表に" + words + "はない"] = LOUPE;
    }
    const auto& ingredients = object.getSeibunList();
    for (std::size_t i = 1; i < ingredients.size(); ++i) {
        findings[ingredients[i].seibun + "を" + std::to_string(ingredients[i].per) + "％含む"] = ANALYSER;
    }
    return findings;
}

class Clues : public ShippedContent {
protected:
    Findings findingsOf(const ObjectData& object) const {
        return examine(object, objectRows_.at(object.index - 1).text(TOUCH_COLUMN));
    }
    bool meets(const ObjectData& object, const std::string& condition) const {
        return findingsOf(object).contains(condition);
    }
    static std::vector<std::string> conditionsOf(const ItemData& treasure) {
        return {treasure.hints.begin() + 1, treasure.hints.end()};
    }

private:
    static constexpr int TOUCH_COLUMN = 12;
    const std::vector<MasterRow> objectRows_ = rowsOf("ObjectDataMaster.txt");
};

TEST_F(Clues, TheGenuineArticleMeetsItsConditionsUnderTheToolsOfItsChapter) {
    for (const ItemData& treasure : pro.catalogDataBase) {
        SCOPED_TRACE(treasure.trueName);
        EXPECT_EQ(treasure.hint_num, ItemData::HINT_SLOTS);
        const Findings findings = findingsOf(genuineOf(treasure));
        for (const std::string& condition : conditionsOf(treasure)) {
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

TEST_F(Clues, TheSignatureConditionIsTheOneThatShowsTheSample) {
    for (const ItemData& treasure : pro.catalogDataBase) {
        for (int hint = 1; hint <= treasure.hint_num; ++hint) {
            EXPECT_EQ(treasure.hints[hint] == REAL_SIGNATURE, hint == treasure.signatureHintNo) << treasure.trueName;
        }
        for (const ObjectData* pattern : pro.objectPatterns[treasure.index]) {
            EXPECT_TRUE(treasure.isExistSignature || lookTagsOf(*pattern).at("sign").empty()) << pattern->trueName;
        }
    }
}

TEST_F(Clues, AnOrderForAFakeTellsItFromItsLookAlikes) {
    for (int number = 1; number < pro.ORDER_DB->getLength(); ++number) {
        const OrderProperty& order = *pro.ORDER_DB->getData(number);
        if (order.wantObject->isTresure) continue;
        SCOPED_TRACE(order.naiyou);
        const ItemData& treasure = *order.wantObject->getTresureLink();
        EXPECT_THAT(order.naiyou, ::testing::HasSubstr(treasure.trueName));

        const Findings findings = findingsOf(*order.wantObject);
        const auto clue = std::ranges::find_if(
            findings, [&](const auto& finding) { return order.naiyou.ends_with("。" + finding.first + "。"); });
        ASSERT_NE(clue, findings.end());
        EXPECT_LE(firstChapterWithTool(clue->second), order.hasseiChapter);
        for (const ObjectData* pattern : pro.objectPatterns[treasure.index]) {
            EXPECT_EQ(meets(*pattern, clue->first), pattern == order.wantObject) << pattern->trueName;
        }
    }
}

}  // namespace
