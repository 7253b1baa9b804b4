/*
 * Checks how the key-value stores keep their data in SQLite tables. Values are assigned in
 * store().data, which changes memory alone, and reach the table at flush(). The tests then look
 * from two sides: start() opens the stores afresh to show what can be read back, and peer() runs
 * SQL on the file to show or alter the rows behind the store's back.
 */
#include "SaveFileTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using List = StoreValue::List;
using Vector = StoreValue::Vector;

class MySqlLiteTest : public SaveFileTest {
protected:
    MySqlLiteTest() { start(); }

    MySqlLite& store() { return *app().so; }
    /// The rows of the keys that start with "k", as "key=value".
    std::vector<std::string> rows() {
        std::vector<std::string> texts;
        // The sort makes the result comparable with ElementsAre. In SQL a NULL value makes the
        // whole joined text NULL, so the k rows need values before this is called.
        for (const auto& row :
             peer("SELECT key || '=' || value FROM etc_data_tavrin WHERE key LIKE 'k%' ORDER BY key")) {
            texts.push_back(*row[0]);
        }
        return texts;
    }
};

TEST_F(MySqlLiteTest, EveryKindOfValueComesBackAfterARestart) {
    // The length is given because the text holds a NUL: 34 bytes before it, the NUL itself and 3
    // bytes of UTF-8 make 38.
    const std::string hostile("'); DROP TABLE etc_data_tavrin; --\0あ", 38);
    // Each pair is what is stored and what is read back. Numbers return as text, the text "true"
    // returns as a boolean, and a null inside a list returns as "null".
    std::vector<std::pair<StoreValue, StoreValue>> cases = {
        {15, "15"},
        {1'700'000'001'000, "1700000001000"},
        {-0.25, "-0.25"},
        {hostile, hostile},
        {"", ""},
        {false, false},
        {"true", true},
        {List{}, List{}},
        {List{1, false, "", nullptr}, List{"1", false, "", "null"}},
        {List{List{800, true}, List{}}, List{List{"800", true}, List{}}},
    };
    const Vector vectors[] = {{Vector::Kind::Int, false, {-1, 2}},
                              {Vector::Kind::String, false, {"true", nullptr}},
                              {Vector::Kind::Boolean, false, {true, false}},
                              {Vector::Kind::Number, false, {0.1, 1e21}},
                              {Vector::Kind::Uint, false, {4294967295u}}};
    for (const Vector& flat : vectors) {
        const Vector nested{flat.kind, true, {flat, flat}};
        cases.insert(cases.end(), {{flat, flat}, {nested, nested}});
    }

    for (std::size_t i = 0; i < cases.size(); ++i) store().data[hostile + std::to_string(i)] = cases[i].first;
    store().flush();
    // Set after the flush, so the restart must lose it.
    store().data["unflushed"] = 1;
    start();

    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(store().data.get(hostile + std::to_string(i)), cases[i].second) << "case " << i;
    }
    EXPECT_FALSE(store().data.has("unflushed"));
}

TEST_F(MySqlLiteTest, KeepsTheTableLayoutThatOtherProgramsRead) {
    EXPECT_THAT(peer("SELECT sql FROM sqlite_master WHERE name = 'etc_data_system_tavrin'"),
                ElementsAre(ElementsAre("CREATE TABLE etc_data_system_tavrin (key  TEXT NOT NULL, value  TEXT, "
                                        "type  TEXT, PRIMARY KEY (key ASC))")));
    EXPECT_THAT(peer("SELECT * FROM etc_data_flags_tavrin WHERE key = 'gem'"),
                ElementsAre(ElementsAre("gem", "15", "P")));
}

TEST_F(MySqlLiteTest, FlushWritesOnlyWhatChanged) {
    store().data["k1"] = "5";
    store().data["k2"] = List{1, 2};
    store().data["k3"] = List{1, 2};
    store().data["k4"] = 1;
    store().flush();
    // Marks the rows from outside, so that a row still saying "untouched" was not written by the
    // second flush.
    peer("UPDATE etc_data_tavrin SET value = 'untouched'");

    store().data["k1"] = 5;
    // Index 3 lies past the end of {1, 2}, so the gap at index 2 is filled with 0 and the list
    // becomes 1, 2, 0, 9.
    store().data.setElement("k3", 3, 9);
    store().data["k4"] = 2;
    store().flush();
    EXPECT_THAT(rows(), ElementsAre("k1=untouched", "k2=untouched", "k3=1\n2\n0\n9\n", "k4=2"));
}

TEST_F(MySqlLiteTest, NullAndReplacementDeleteRowsButAMissingKeyDoesNot) {
    for (const char* key : {"k1", "k2", "k3", "k4"}) store().data[key] = 1;
    store().flush();
    store().data["k1"] = nullptr;
    // Taking the entry out of the map directly is no deletion: the row of k2 outlives the flush,
    // while k1, set to null, loses its row.
    store().data.entries.erase("k2");
    store().flush();
    EXPECT_THAT(rows(), ElementsAre("k2=1", "k3=1", "k4=1"));

    start();
    StoreData replacement;
    replacement["k1"] = 7;
    replacement["k3"] = 8;
    store().data.replaceWith(replacement);
    EXPECT_FALSE(store().data.has("k2"));
    store().flush();
    EXPECT_THAT(rows(), ElementsAre("k1=7", "k3=8"));
}

TEST_F(MySqlLiteTest, UnreadableRowsAreKeptUntilOverwritten) {
    // Three ways to be unreadable: no value, an unknown type and no type. k3 is never assigned, so
    // its row must survive the flush.
    peer("INSERT INTO etc_data_tavrin VALUES ('k1', NULL, 'P'), ('k2', 'x', 'FUTURE'), ('k3', 'y', NULL)");
    start();
    EXPECT_FALSE(store().data.has("k2"));
    store().data["k1"] = 1;
    store().data["k2"] = 2;
    store().flush();
    EXPECT_THAT(rows(), ElementsAre("k1=1", "k2=2", "k3=y"));
}

TEST_F(MySqlLiteTest, OpensOnlyTheGamesOwnStores) {
    EXPECT_EQ(MySqlLite::getLocal("tavrin"), &store());
    for (const char* name : {"", "other", "../tavrin", "tavrin (a); DROP TABLE etc_data_tavrin; --"}) {
        EXPECT_THROW(MySqlLite::getLocal(name), std::invalid_argument) << name;
    }
}

TEST_F(MySqlLiteTest, AFailedBatchWritesNothingAndEndsAllStorage) {
    // The trigger fails the insert into the second store, which must also undo k1 of the first
    // store in the same batch.
    peer("CREATE TRIGGER refuse BEFORE INSERT ON etc_data_system_tavrin BEGIN SELECT RAISE(ABORT, 'refused'); END");
    {
        const MySqlLite::Batch batch;
        store().data["k1"] = 1;
        store().flush();
        app().system_so->data["k1"] = 1;
        app().system_so->flush();
    }
    EXPECT_THAT(panelText(), AllOf(HasSubstr("SQLエラー"), HasSubstr("refused")));

    // A later flush writes nothing either, though the value stays readable in memory.
    store().flush();
    EXPECT_THAT(rows(), IsEmpty());
    EXPECT_EQ(store().data.getInt("k1"), 1);
}

}  // namespace
