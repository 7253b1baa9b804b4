/*
 * Checks the SQLite wrapper, the file helpers and the local store against real files in a
 * temporary folder. DatabaseTest holds one writing connection, and rowsOf() opens a second,
 * read-only one, so it sees only what has been committed. The other tests look at what is left on
 * disk after failed writes and at what a store reopened by name still holds.
 */
#include <gmock/gmock.h>

#include "platform/store/Database.h"
#include "platform/store/Files.h"
#include "platform/store/LocalStore.h"
#include "support/Headless.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using Access = rt::Database::Access;

class DatabaseTest : public testing::Test {
protected:
    DatabaseTest() { database->execute("CREATE TABLE t (v TEXT UNIQUE)"); }

    void insert(rt::SqlValue value) { database->execute("INSERT INTO t VALUES (:v)", {{":v", std::move(value)}}); }
    static std::vector<rt::SqlRow> rowsOf(const fs::path& path) {
        return rt::Database(path, Access::ReadOnly).execute("SELECT v FROM t ORDER BY rowid");
    }

    // The order of these members matters: the database opens file, which lies in temp, and is
    // closed before temp is destroyed.
    TempDir temp;
    fs::path file = temp.path() / "a.db";
    std::optional<rt::Database> database{std::in_place, file, Access::ReadWrite};
};

TEST_F(DatabaseTest, BindsValuesAndForgetsThemBetweenRuns) {
    // This is 2^53 + 1, which no double can hold, so the digits survive only if integers are bound
    // as integers.
    insert(std::int64_t{9'007'199'254'740'993});
    insert(0.5);
    insert("'あ");
    // SQLite keeps bindings when a statement is reset, so a reused statement would insert the last
    // text again and break UNIQUE. NULL is expected instead.
    database->execute("INSERT INTO t VALUES (:v)");
    EXPECT_THAT(rowsOf(file), ElementsAre(ElementsAre("9007199254740993"), ElementsAre("0.5"), ElementsAre("'あ"),
                                          ElementsAre(std::nullopt)));
}

TEST_F(DatabaseTest, AFailedTransactionLeavesNothingAndTheConnectionUsable) {
    EXPECT_THROW(database->transaction([this] { insert("a"), insert("a"); }), rt::SqlError);
    database->transaction([this] {
        insert("b");
        // Seen from the other connection, the rolled back a is gone and b is not yet committed.
        EXPECT_THAT(rowsOf(file), IsEmpty());
    });
    EXPECT_THAT(rowsOf(file), ElementsAre(ElementsAre("b")));
}

TEST_F(DatabaseTest, ReportsWhatCannotBeOpenedOrRun) {
    EXPECT_THROW(rowsOf(temp.path() / "missing.db"), rt::SqlError);
    EXPECT_THROW(rt::Database(temp.write("text.db", "no database"), Access::ReadWrite), rt::SqlError);
    EXPECT_THROW(rt::Database(file, Access::ReadOnly).execute("DELETE FROM t"), rt::SqlError);
    EXPECT_THROW(database->execute("SELECT nothing"), rt::SqlError);
    EXPECT_THROW(database->execute("SELECT 1", {{":unknown", 0.5}}), rt::SqlError);

    // SQLite does not lower this limit below the pages in use, so the file is frozen at its
    // present size and 100,000 characters no longer fit.
    database->execute("PRAGMA max_page_count = 1");
    EXPECT_THAT([this] { insert(std::string(100'000, 'x')); },
                testing::Throws<rt::SqlError>(testing::Property(&rt::SqlError::isDiskError, true)));
}

TEST_F(DatabaseTest, ACopyIsCurrentUntilTheNextWriteAndRestoresOnlyOnceTheLogsAreMovedAway) {
    const fs::path copy = temp.path() / "copy.db";
    insert("kept");
    database->copyTo(copy);
    EXPECT_LE(rt::Database::lastWriteMs(file), rt::files::modifiedMs(copy));

    // This write reaches the log only.
    for (const fs::path& path : {file, copy}) fs::last_write_time(path, fs::last_write_time(path) - 1h);
    // Both files were dated back an hour, so this write counts as later than the copy however
    // coarse the clock is. The main file keeps its old time, so lastWriteMs() has to take the log
    // into account.
    insert("lost");
    EXPECT_GT(rt::Database::lastWriteMs(file), rt::files::modifiedMs(copy));

    // Closing the last connection removes the log, so it is read first and put back afterwards, as
    // if the process had been killed.
    const std::string log = *rt::files::readText(temp.path() / "a.db-wal");
    database.reset();
    temp.write("a.db-wal", log);
    // The log would be played into the copy, and the caller keeps it rather than lose what it holds.
    EXPECT_THROW(rt::Database::restore(copy, file), fs::filesystem_error);
    EXPECT_EQ(rt::files::readText(temp.path() / "a.db-wal"), log);
    fs::rename(temp.path() / "a.db-wal", temp.path() / "kept.db-wal");
    rt::Database::restore(copy, file);
    EXPECT_THAT(rowsOf(file), ElementsAre(ElementsAre("kept")));
}

TEST(Files, ReplaceAFileWholeOrNotAtAll) {
    const TempDir temp;
    const fs::path target = temp.path() / "new/target";
    // The explicit length keeps the NUL, which would otherwise end the string.
    const std::string binary("a\r\n\0b", 5);
    rt::files::writeText(target, "old");
    temp.write("new/target.tmp", "left by a kill");
    rt::files::copy(temp.write("source", binary), target);
    EXPECT_EQ(rt::files::readText(target), binary);

    EXPECT_THROW(rt::files::copy(temp.path() / "missing", target), fs::filesystem_error);
    EXPECT_EQ(rt::files::readText(target), binary);
    // Only the target remains: neither the stale target.tmp nor a new temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), {}), 1);
}

TEST(Files, AnswerForWhatDoesNotExist) {
    const TempDir temp;
    const fs::path missing = temp.path() / "not/yet";
    EXPECT_EQ(rt::files::readText(missing), std::nullopt);
    EXPECT_EQ(rt::files::readText(temp.path()), std::nullopt);
    EXPECT_EQ(rt::files::modifiedMs(missing), std::nullopt);
    // The parent of this path does not exist either, so the answer must come from a folder further
    // up.
    EXPECT_LE(rt::files::freeSpace(missing), fs::space(temp.path()).capacity);
}

TEST(LocalStore, KeepsListsAcrossRunsAndStartsEmptyWhenDamaged) {
    const Headless headless;
    rt::LocalStore store("ng_ad_string");
    store.data["ngArray"] = {"a\"\n", "", "\xFF"};
    EXPECT_TRUE(store.flush());
    EXPECT_THAT(rt::LocalStore("ng_ad_string").data["ngArray"], ElementsAre("a\"\n", "", "\uFFFD"));

    const fs::path file = headless.settings.dataDir / "ng_ad_string.store.json";
    // Cut short, not an object, and one bad entry beside a good one: in each case the whole
    // content is dropped.
    for (const char* damaged : {"{", "[1]", R"({"a": ["x"], "b": 1})"}) {
        rt::files::writeText(file, damaged);
        EXPECT_THAT(rt::LocalStore("ng_ad_string").data, IsEmpty()) << damaged;
    }
    fs::remove(file);
    // A folder in the file's place makes the write fail, which flush() reports by returning false.
    fs::create_directory(file);
    EXPECT_FALSE(store.flush());
    EXPECT_THROW(rt::LocalStore("../outside"), std::invalid_argument);
}

}  // namespace
