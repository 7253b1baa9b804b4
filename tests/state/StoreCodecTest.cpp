/*
 * Pins the text form of stored lists and the test for a changed value, through tables of cases fed
 * to StoreCodec's static calls. Writing gives a type code with its text, reading takes text with a
 * vector code, and the comparison takes the last value before the new one.
 */
#include "state/StoreCodec.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using List = StoreValue::List;
using Kind = StoreValue::Vector::Kind;

TEST(StoreCodec, WritesListsAsTerminatedLines) {
    const std::tuple<List, const char*, const char*> cases[] = {
        {{}, "A", ""},
        {{""}, "A", "\n"},
        {{1, 0.1, "あ", true}, "A", "1\n0.1\nあ\ntrue\n"},
        {{nullptr, StoreValue(), NAN, "undefined"}, "A", "null\n\n\n\n"},
        {{List{800, 35, 1, 0}, List{}, 7}, "AA", "800\t35\t1\t0\t\n\n7\n"},
    };
    for (const auto& [list, type, text] : cases)
        EXPECT_THAT(StoreCodec::arrayTOcsv(list), testing::FieldsAre(type, text));
}

TEST(StoreCodec, ReadsOddPiecesByTheKindOfVector) {
    // A piece counts once its newline has come, so the leading newline makes an empty first
    // element and the unterminated last word makes none. As Uint, -2.9 is cut to -2 and wraps to
    // 4294967294.
    const char* pieces = "\nnull\n-2.9\n4294967297\nunfinished";
    const std::tuple<const char*, Kind, List> cases[] = {
        {"VI", Kind::Int, {0, 0, -2, 1}},
        {"VUI", Kind::Uint, {0, 0, 4294967294u, 1}},
        {"VN", Kind::Number, {0, NAN, -2.9, 4294967297}},
        {"VB", Kind::Boolean, {false, false, true, true}},
        {"VS", Kind::String, {"", nullptr, "-2.9", "4294967297"}},
    };
    for (const auto& [type, kind, elements] : cases) {
        // The VN row holds a NaN, so this can pass only because StoreValue's own equality takes
        // two NaNs as equal.
        EXPECT_EQ(StoreCodec::decode(pieces, type), StoreValue(StoreValue::Vector{kind, false, elements})) << type;
    }
    for (const char* unknown : {"", "V", "VV", "VVVI", "p"}) EXPECT_FALSE(StoreCodec::decode(pieces, unknown));
}

TEST(StoreCodec, ComparesScalarsLooselyAndListsExactly) {
    const std::tuple<StoreValue, StoreValue, bool> cases[] = {
        {"5", 5, false},
        {"1.0e+20", 1e20, false},
        {"", 0, false},
        {true, "1", false},
        {"5", "5.0", true},
        {"x", 0, true},
        {StoreValue(), 0, true},
        {List{1, "a"}, List{1, "a"}, false},
        {List{"1"}, List{1}, true},
        {List{}, "", true},
        {List{}, StoreValue::Vector{Kind::Int, false, {}}, true},
    };
    for (const auto& test : cases) {
        const auto& [last, now, changed] = test;
        EXPECT_EQ(StoreCodec::hasChanged(last, now), changed) << "case " << &test - cases;
    }
}

}  // namespace
