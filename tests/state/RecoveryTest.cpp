/*
 * Spoils the save file, its backup, its log or the disk's room, starts the app again and checks
 * which game comes back. Saves differ in their money, so the amount after a start tells whether
 * the save (222), the backup (111) or a new game (0) was used. Where the app cannot decide alone,
 * it shows an error panel, whose button restores the backup or begins a new game and takes effect
 * at the next start. The later tests fork a child that saves until it is killed, then open the
 * same files in the parent and check that no save point is found half written.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <map>
#include <thread>

#include "SaveFileTest.h"
#include "platform/store/Files.h"
#include "shell/Registry.h"
#include "shell/SceneController.h"
#include "story/RetryMenu.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HasSubstr;

class RecoveryTest : public SaveFileTest {
protected:
    // The override is global, so it would carry over into the next test if it were not cleared
    // here.
    ~RecoveryTest() override { rt::files::freeSpaceOverride.reset(); }

    /// Leaves a backup with 111 money and a save file with 222, and ends the app.
    void playAndQuit() {
        startRun();
        saveMoney(111);
        // The backup is taken between the two saves, so the two files hold different money and
        // cannot be mistaken for each other.
        app().so->backupEXE();
        saveMoney(222);
        restart();
    }
    void saveMoney(double money) {
        daily().setMoney(money);
        manager()._save("money");
    }
    // Overwrites 100 bytes in place and leaves the file's length alone. At offset 0 that is
    // exactly the SQLite header, so the file no longer opens as a database; a later offset leaves
    // the header intact and spoils a page further in.
    void damage(const fs::path& file, int offset = 0) {
        std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).seekp(offset) << std::string(100, 'x');
    }
    /// Starts a new game from the panel's button, and finds the damaged file kept beside the new save.
    void expectNewGame(const std::optional<std::string>& damagedSave) {
        testing::internal::CaptureStderr();
        driver->tap("ErrorPanel.button");
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("the damaged save is kept as"));
        EXPECT_THAT(panelText(), AllOf(HasSubstr("tavrinDB.db.damaged"), HasSubstr("新しいゲームが始まります")));
        // The name has to be taken now, because the panel is gone after the next start.
        const fs::path kept = settings.dataDir / keptName(panelText());
        // Compared inside EXPECT_TRUE, so a failure does not print the whole binary file. The
        // argument must hold a content: an empty optional would match only if the kept file could
        // not be read.
        EXPECT_TRUE(rt::files::readText(kept) == damagedSave);
        start();
        EXPECT_EQ(panelText(), "");
        EXPECT_TRUE(driver->isVisible("TitleScene"));
        EXPECT_FALSE(daily().isExistChudanData()) << "a new game";
        EXPECT_TRUE(fs::exists(kept)) << "nothing is deleted";
    }
    /// The name of the kept save that the panel gives, on a line of its own.
    static std::string keptName(const std::string& panel) {
        // The name runs to the end of its line. Without a line break, find gives npos and substr
        // takes all that is left.
        const auto start = panel.find("tavrinDB.db.");
        return start == std::string::npos ? "" : panel.substr(start, panel.find('\n', start) - start);
    }
    // Sets the save's time relative to the backup's: 10s makes it newer, while 0s and -1s make it
    // no newer, which lets a damaged save be restored without asking.
    void setSaveAge(std::chrono::seconds afterBackup) {
        fs::last_write_time(saveFile(), fs::last_write_time(backupFile()) + afterBackup);
    }
};

TEST_F(RecoveryTest, AFirstRunHasABackupAtOnceAndLaterCopiesOnlyAfterWrites) {
    launch();
    EXPECT_TRUE(fs::exists(backupFile()));

    start();
    app().so->backupEXE();
    // With the backup deleted and nothing written since, a missing file afterwards proves that no
    // copy was made.
    fs::remove(backupFile());
    app().so->flush();
    app().so->backupEXE();
    EXPECT_FALSE(fs::exists(backupFile()));

    // A copy that fails is silent, and is made up for at the next call.
    saveMoney(5);
    // A folder in the backup's place makes the copy fail. The pending write must be remembered, so
    // that the call after the folder is removed still copies.
    fs::create_directory(backupFile());
    app().so->backupEXE();
    fs::remove(backupFile());
    MySqlLite::getInstance()->backupEXE();
    EXPECT_TRUE(fs::exists(backupFile()));
    EXPECT_EQ(panelText(), "");
}

TEST_F(RecoveryTest, ALostSaveFileOrADamagedOneThatIsNoNewerIsRestoredSilently) {
    // A save that is gone or empty is restored whatever its age. The others are damaged first and
    // dated second, because writing to the file or cutting it renews its time.
    const std::function<void()> mishaps[] = {
        [this] { fs::remove(saveFile()); },
        [this] { fs::resize_file(saveFile(), 0); },
        [this] { damage(saveFile()), setSaveAge(0s); },
        [this] { damage(saveFile(), 3 * 4096), setSaveAge(-1s); },
        [this] { fs::resize_file(saveFile(), 2 * 4096), setSaveAge(-1s); },
    };
    for (const auto& mishap : mishaps) {
        playAndQuit();
        mishap();
        start();
        EXPECT_EQ(panelText(), "");
        EXPECT_EQ(daily().money(), 111) << "mishap " << &mishap - mishaps;
    }
}

TEST_F(RecoveryTest, ADamagedSaveFileThatIsNewerIsRestoredByTheButton) {
    playAndQuit();
    damage(saveFile());
    // The save was written just now, so a backup dated 2024 is the older one and the app has to
    // ask. The panel must show this very time, without leading zeros.
    const auto backedUp = std::chrono::sys_days(std::chrono::year(2024) / 3 / 5) + 7h + 8min + 9s;
    fs::last_write_time(backupFile(), std::chrono::file_clock::from_sys(backedUp));
    start();
    EXPECT_THAT(panelText(), AllOf(HasSubstr("エラーコード：1"), HasSubstr("セーブデータの読み込みに失敗しました。"),
                                   HasSubstr("【2024年3月5日 7時8分9秒】")));

    driver->tap("ErrorPanel.button");
    EXPECT_THAT(panelText(), HasSubstr("復旧に成功しました"));
    EXPECT_FALSE(driver->isVisible("ErrorPanel.button"));
    // Storage stays stopped after the restore until the app starts again: 333 is never stored, and
    // the next start finds the backup's 111.
    saveMoney(333);
    start();
    EXPECT_EQ(panelText(), "");
    EXPECT_EQ(daily().money(), 111);
}

TEST_F(RecoveryTest, ASaveThatCannotBeReadOrWrittenOffersTheSoundBackup) {
    // The first and last mishaps concern the opening of the store. The trigger leaves reading
    // alone and fails only when a row is updated, so it needs a save to show itself.
    const std::pair<const char*, std::function<void()>> mishaps[] = {
        {"a table without its columns",
         [this] {
             peer("DROP TABLE etc_data_daily_tavrin");
             peer("CREATE TABLE etc_data_daily_tavrin (key TEXT)");
         }},
        {"a statement that fails",
         [this] {
             peer("CREATE TRIGGER refuse BEFORE UPDATE ON etc_data_daily_tavrin BEGIN SELECT RAISE(ABORT, 'no'); END");
         }},
        {"a save path that cannot be replaced",
         [this] {
             fs::remove(saveFile());
             // The folder is not empty, so neither a plain remove nor a rename over it succeeds.
             fs::create_directories(saveFile() / "inside");
         }},
    };
    for (const auto& [mishap, damage] : mishaps) {
        SCOPED_TRACE(mishap);
        playAndQuit();
        damage();
        start();
        // Some mishaps have raised the panel by now; the others need a write to fail first.
        if (panelText().empty()) saveMoney(333);
        EXPECT_THAT(panelText(), HasSubstr("バックアップデータを使用するボタンを押してください"));

        testing::internal::CaptureStderr();
        driver->tap("ErrorPanel.button");
        testing::internal::GetCapturedStderr();
        EXPECT_THAT(panelText(), HasSubstr("復旧に成功しました"));
        start();
        EXPECT_EQ(panelText(), "");
        EXPECT_EQ(daily().money(), 111);
        // A second save and start show that the cause is gone, not merely hidden: a trigger or a
        // folder left in place would fail here.
        saveMoney(444);
        start();
        EXPECT_EQ(daily().money(), 444) << "the restored save takes writes again";
        // Clears the folder so that the next mishap starts from a new run.
        fs::remove_all(settings.dataDir);
    }
}

TEST_F(RecoveryTest, ABackupThatCannotBeWrittenIsReportedOnceAndNotRetriedAtEveryChange) {
    startRun();
    fs::remove(backupFile());
    fs::create_directory(backupFile());
    testing::internal::CaptureStderr();
    // Three changes and three failing copies must give a single report; the pattern below would
    // match a second one.
    for (int change = 0; change < 3; ++change) {
        saveMoney(change);
        app().so->backupEXE();
    }
    EXPECT_THAT(
        testing::internal::GetCapturedStderr(),
        testing::AllOf(HasSubstr("cannot be written"), testing::Not(testing::ContainsRegex("written.*written"))));
    EXPECT_EQ(panelText(), "");

    // Gone the folder, the next change makes the copy.
    fs::remove(backupFile());
    app().so->backupEXE();
    EXPECT_TRUE(fs::exists(backupFile()));

    // Refused for another reason, it waits until the disk has made room for a whole copy.
    rt::files::freeSpaceOverride = 60'000'000;
    fs::path draft = backupFile();
    // The += changes draft itself, so from here on it names the ".tmp" path that is removed below.
    // A folder with content there blocks the copy before it can replace the backup.
    fs::create_directories((draft += ".tmp") / "inside");
    saveMoney(5);
    testing::internal::CaptureStderr();
    app().so->backupEXE();
    fs::remove_all(draft);
    app().so->backupEXE();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("cannot be written"));
    // The obstacle is gone, but the free space has not grown, so the second call did not try
    // again. The file is opened read-only to leave it as it is.
    EXPECT_NE(rt::Database(backupFile(), rt::Database::Access::ReadOnly)
                  .execute("SELECT value FROM etc_data_daily_tavrin WHERE key = 'money'")
                  .at(0)
                  .at(0),
              "5");
    // More free space is the one thing that changes here, and it is enough to bring the copy.
    rt::files::freeSpaceOverride = 70'000'000;
    app().so->backupEXE();
    EXPECT_EQ(rt::Database(backupFile(), rt::Database::Access::ReadOnly)
                  .execute("SELECT value FROM etc_data_daily_tavrin WHERE key = 'money'")
                  .at(0)
                  .at(0),
              "5");
}

TEST_F(RecoveryTest, ADamagedBackupNeverReplacesTheSaveFile) {
    playAndQuit();
    damage(saveFile(), 3 * 4096);
    damage(backupFile());
    // The save is damaged and older, which would normally be restored without asking. Only the
    // state of the backup stands in the way.
    setSaveAge(-1s);
    auto before = rt::files::readText(saveFile());
    start();
    EXPECT_THAT(panelText(), HasSubstr("新しいゲームを始めるボタンを押してください"));
    EXPECT_TRUE(rt::files::readText(saveFile()) == before);
    fs::remove_all(settings.dataDir);

    // Nor does one that was spoilt after the panel offered it; a new game is the way on then, and the damaged
    // file is kept.
    playAndQuit();
    damage(saveFile());
    start();
    // The backup was sound when the panel offered it, so the button has to check it again before
    // it replaces anything.
    damage(backupFile());
    before = rt::files::readText(saveFile());
    driver->tap("ErrorPanel.button");
    EXPECT_THAT(panelText(), HasSubstr("バックアップデータから復旧できませんでした。"));
    EXPECT_TRUE(rt::files::readText(saveFile()) == before);
    expectNewGame(before);
}

TEST_F(RecoveryTest, ADamagedSaveWithoutASoundBackupOffersANewGameAndKeepsTheFile) {
    const std::pair<const char*, std::function<void()>> backups[] = {
        {"no backup", [this] { fs::remove(backupFile()); }},
        {"a damaged backup", [this] { damage(backupFile()); }},
    };
    for (const auto& [backup, spoil] : backups) {
        SCOPED_TRACE(backup);
        playAndQuit();
        damage(saveFile());
        spoil();
        // Read before the start, so that the file kept aside can be compared byte for byte with
        // the damaged one.
        const auto before = rt::files::readText(saveFile());
        start();
        // The last matcher makes sure that the panel prints no empty date where there is no usable
        // backup.
        EXPECT_THAT(panelText(), AllOf(HasSubstr("セーブデータの読み込みに失敗しました。"),
                                       HasSubstr("新しいゲームを始めるボタンを押してください"),
                                       testing::Not(HasSubstr("【なし】"))));
        expectNewGame(before);
        fs::remove_all(settings.dataDir);
    }
}

TEST_F(RecoveryTest, ASaveThatHasLostProgressSaysSoAndOffersTheSoundBackupOrElseANewGame) {
    // Each statement leaves a database that SQLite can read, so the loss is one of content: a
    // store is gone, the bag is a number or has an unknown type, or the chapter is no number.
    const std::pair<const char*, std::string> losses[] = {
        {"進行中のゲームが失われています", "DROP TABLE etc_data_daily_tavrin"},
        {"チュートリアルの進み具合と宝石が失われています", "DROP TABLE etc_data_flags_tavrin"},
        {"進行中のゲームの持ち物が読めません",
         "UPDATE etc_data_daily_tavrin SET value = '50', type = 'P' WHERE key = 'inventory'"},
        {"チャプター開始時のゲームの持ち物が読めません",
         "UPDATE etc_data_daily_tavrin_backup_c SET type = 'Q' WHERE key = 'inventory'"},
        {"進行中のゲームのチャプターが読めません",
         "UPDATE etc_data_daily_tavrin SET value = 'abc' WHERE key = 'chapter'"},
    };
    for (const auto& [loss, statement] : losses) {
        SCOPED_TRACE(loss);
        playAndQuit();
        peer(statement);
        start();
        EXPECT_THAT(panelText(), AllOf(HasSubstr("エラーコード：5　セーブデータが壊れています。"), HasSubstr(loss),
                                       HasSubstr("バックアップデータを使用するボタンを押してください")));
        EXPECT_TRUE(driver->isVisible("ErrorPanel.button"));
        driver->tap("ErrorPanel.button");
        EXPECT_THAT(panelText(), HasSubstr("復旧に成功しました"));
        start();
        EXPECT_EQ(panelText(), "");
        EXPECT_EQ(daily().money(), 111);

        // The same loss in the backup leaves a new game.
        restart();
        peer(statement);
        rt::Database(backupFile(), rt::Database::Access::ReadWrite).execute(statement);
        const auto before = rt::files::readText(saveFile());
        start();
        EXPECT_THAT(panelText(), AllOf(HasSubstr(loss), HasSubstr("新しいゲームを始めるボタンを押してください")));
        expectNewGame(before);
        fs::remove_all(settings.dataDir);
    }
}

TEST_F(RecoveryTest, TooLittleFreeSpaceStopsStorageUnderAPanelThatStaysOnTop) {
    // One byte below the limit; the test ends with 50,000,000, which is just enough.
    rt::files::freeSpaceOverride = 49'999'999;
    startRun();
    EXPECT_THAT(panelText(), HasSubstr("残容量：49,999,999 byte"));
    saveMoney(5);
    // The game plays on in memory, while no save file is created.
    EXPECT_EQ(daily().money(), 5);
    EXPECT_FALSE(fs::exists(saveFile()));

    auto& intruder = app().addNew<rt::Sprite>();
    EXPECT_EQ(app().children().back()->name, "ErrorPanel");
    // A new child already goes below the panel. Moving it to the top by hand shows that the next
    // frame puts the panel back.
    app().setChildIndex(intruder, app().numChildren() - 1);
    driver->step();
    EXPECT_EQ(app().children().back()->name, "ErrorPanel");

    rt::files::freeSpaceOverride = 50'000'000;
    start();
    EXPECT_EQ(panelText(), "");
}

TEST_F(RecoveryTest, TheMasterFileMustOpenAndOnlyTheDesktopDoesWithoutIt) {
    start();
    const fs::path master = settings.installDir / "tavrinDB_Master.db";
    fs::remove(master);
    start();
    EXPECT_EQ(panelText(), "");
    // A missing master file must not be created as an empty database by the attempt to open it.
    EXPECT_FALSE(fs::exists(master));

    settings.device = "android";
    start();
    EXPECT_THAT(panelText(), HasSubstr("マスターデータが存在しません"));

    // The file exists but is no database, which is reported as a failed read and not as a missing
    // file. No button is offered for it.
    rt::files::writeText(master, std::string(512, 'x'));
    start();
    EXPECT_THAT(panelText(), HasSubstr("エラーコード：3　マスターデータの読み込みに失敗しました。"));
    EXPECT_FALSE(driver->isVisible("ErrorPanel.button"));
}

TEST_F(RecoveryTest, AWriteThatTheDiskRefusesKeepsTheLastSaveAndCoversTheWholeDisplay) {
    settings.device = "ios";
    settings.setScreen("768x1024");
    startRun();
    saveMoney(111);

    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops to 0. The hard limit stays, because an ordinary process could not
    // raise it again.
    const rlimit nothing{0, limit.rlim_max};
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error that the app can report.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &nothing);
    saveMoney(222);
    // Put back before any check, so that the tests' own output and the next start can write files
    // again.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, handler);

    EXPECT_THAT(panelText(), HasSubstr("データの書き込みに失敗しました。"));
    // The screen is 768 by 1024, and 840 by 1120 has the same 3 to 4 shape. The panel therefore
    // starts 100 left of the stage's origin.
    EXPECT_THAT(driver->find("ErrorPanel")->globalBounds(), testing::FieldsAre(-100, 0, 840, 1120));
    start();
    EXPECT_EQ(daily().money(), 111);
}

/// Every file of the data folder with what it holds; a folder as "folder".
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // A file that cannot be read counts as an empty one.
        files[entry.path().filename().string()] =
            entry.is_directory() ? "folder" : rt::files::readText(entry.path()).value_or("");
    }
    return files;
}

TEST_F(RecoveryTest, EveryKindOfDamageEndsInAWorkingGameOrAPanelThatSaysWhatIsLostAndKeepsEveryFileItReplaces) {
    // Builds the names of SQLite's companions of the save, such as the write-ahead log "-wal" and
    // its index "-shm". The path is a copy, so saveFile() is not changed.
    const auto file = [this](const char* ending) { return fs::path(saveFile()) += ending; };
    const struct {
        const char* damage;
        std::function<void()> spoil;
        /// What the panel says is lost; empty: the game plays on.
        const char* loss;
        /// The money with which the game goes on, from the last save point (222), the backup (111) or a new game.
        double money;
        // False where the backup is of no use either: the button then starts a new game, and the
        // backup is expected to be kept aside too.
        bool soundBackup = true;
    } damages[] = {
        {"the index of the log replaced by a folder", [&] { fs::create_directories(file("-shm") / "inside"); }, "",
         222},
        {"the log replaced by a folder", [&] { fs::create_directories(file("-wal") / "inside"); }, "", 222},
        {"a log of garbage", [&] { rt::files::writeText(file("-wal"), std::string(5000, 'x')); }, "", 222},
        {"a log torn in its header", [&] { rt::files::writeText(file("-wal"), std::string(20, '\0')); }, "", 222},
        {"the save lost beside its log",
         [&] {
             fs::remove(saveFile());
             // The save comes back from the backup without asking, but this old log must not be
             // applied to the restored file.
             rt::files::writeText(file("-wal"), std::string(5000, 'x'));
         },
         "", 111},
        {"the save damaged beside a log",
         [&] {
             damage(saveFile());
             rt::files::writeText(file("-wal"), std::string(5000, 'x'));
             // Makes the save newer than the backup, so that the app asks instead of restoring
             // silently.
             setSaveAge(10s);
         },
         "セーブデータの読み込みに失敗しました", 111},
        {"the save lost and the backup damaged",
         [&] {
             fs::remove(saveFile());
             damage(backupFile());
         },
         "バックアップデータも読めません", 0, false},
        {"all the stores of the run dropped",
         [&] {
             for (const char* store :
                  {"ticker_tavrin", "flags_tavrin", "archives_tavrin", "daily_tavrin", "daily_tavrin_backup_c"}) {
                 peer(std::string("DROP TABLE etc_data_") + store);
             }
         },
         "これまでのゲームの記録がすべて失われています", 111},
        {"the flags emptied", [&] { peer("DELETE FROM etc_data_flags_tavrin"); },
         "チュートリアルの進み具合と宝石が失われています", 111},
        {"the archives emptied", [&] { peer("DELETE FROM etc_data_archives_tavrin"); }, "図鑑と記録が失われています",
         111},
        {"the run emptied", [&] { peer("DELETE FROM etc_data_daily_tavrin"); }, "進行中のゲームが失われています", 111},
        {"the run not set up", [&] { peer("UPDATE etc_data_daily_tavrin SET value = '0' WHERE key = 'ini'"); },
         "進行中のゲームが失われています", 111},
        {"the run's bag NULL", [&] { peer("UPDATE etc_data_daily_tavrin SET value = NULL WHERE key = 'inventory'"); },
         "進行中のゲームの持ち物が読めません", 111},
        {"the chapter start's bag lost",
         [&] { peer("DELETE FROM etc_data_daily_tavrin_backup_c WHERE key = 'inventory'"); },
         "チャプター開始時のゲームの持ち物が読めません", 111},
        {"a table that lost its primary key and holds a key twice",
         [&] {
             // The primary key would refuse a second 'money' row, so the table is rebuilt without
             // it before the key is doubled.
             peer("ALTER TABLE etc_data_daily_tavrin RENAME TO old");
             peer("CREATE TABLE etc_data_daily_tavrin (key TEXT NOT NULL, value TEXT, type TEXT)");
             peer("INSERT INTO etc_data_daily_tavrin SELECT * FROM old");
             peer("INSERT INTO etc_data_daily_tavrin VALUES ('money', '5', 'P')");
             peer("DROP TABLE old");
         },
         "進行中のゲームが壊れています", 111},
        {"the flags emptied in the backup too",
         [&] {
             peer("DELETE FROM etc_data_flags_tavrin");
             rt::Database(backupFile(), rt::Database::Access::ReadWrite).execute("DELETE FROM etc_data_flags_tavrin");
         },
         "チュートリアルの進み具合と宝石が失われています", 0, false},
    };
    // None of these is a chapter: there is no value, zero, a number past the last chapter, one
    // beyond 32 bits, a fraction, a negative, and 1e400, which is too large for a double.
    for (const char* chapter : {"NULL", "'0'", "'32'", "'99'", "'10000000000'", "'2.5'", "'-1'", "'1e400'"}) {
        SCOPED_TRACE(std::string("chapter ") + chapter);
        playAndQuit();
        peer(std::string("UPDATE etc_data_daily_tavrin SET value = ") + chapter + " WHERE key = 'chapter'");
        start();
        EXPECT_THAT(panelText(), AllOf(HasSubstr("進行中のゲームのチャプターが読めません"),
                                       HasSubstr("バックアップデータを使用するボタンを押してください")));
        driver->tap("ErrorPanel.button");
        start();
        EXPECT_EQ(daily().money(), 111);
        EXPECT_EQ(archives().maxRecordChapter(), 0) << "nothing of it spread into the records";
        fs::remove_all(settings.dataDir);
    }

    for (const auto& [damage, spoil, loss, money, soundBackup] : damages) {
        SCOPED_TRACE(damage);
        playAndQuit();
        spoil();
        // Taken after the damage and before the start, so it holds exactly what the app finds and
        // may replace.
        const auto before = filesIn(settings.dataDir);
        testing::internal::CaptureStderr();
        start();
        const bool panel = *loss != '\0';
        if (panel) {
            EXPECT_THAT(panelText(), AllOf(HasSubstr(loss), HasSubstr(soundBackup ? "バックアップデータを使用する"
                                                                                  : "新しいゲームを始める")));
            EXPECT_TRUE(filesIn(settings.dataDir)["tavrinDB_BACKUP.db"] == before.at("tavrinDB_BACKUP.db"))
                << "the backup is not overwritten";
            driver->tap("ErrorPanel.button");
            EXPECT_THAT(panelText(), AllOf(HasSubstr(soundBackup ? "復旧に成功しました" : "新しいゲームが始まります"),
                                           HasSubstr("として残しました")));
            start();
        }
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_EQ(panelText(), "");
        EXPECT_EQ(daily().money(), money);
        // After a new game no run is under way yet, so one is started to give the next save
        // something to hold.
        if (!daily().isExistChudanData()) daily().startDaily(DailyData::START_CHAPTER);
        saveMoney(333);
        start();
        EXPECT_EQ(daily().money(), 333) << "the save takes writes";

        // Whatever was replaced or moved out of the way is still there, under a name that says why.
        const auto after = filesIn(settings.dataDir);
        const auto kept = [&after](const std::string& content) {
            return std::ranges::any_of(after, [&content](const auto& found) {
                // Files are matched by content, not by their full name; only the ".damaged" or
                // ".unreadable" part of the name is required.
                const bool aside = found.first.find(".damaged") != std::string::npos ||
                                   found.first.find(".unreadable") != std::string::npos;
                return aside && found.second == content;
            });
        };
        for (const auto& [name, content] : before) {
            // Kept aside must be: a folder in the way, the save and its companions when the panel
            // replaced them, the log when the backup's 111 took over, and a backup that was no
            // use. A garbage log beside a sound save (222) is not asked for.
            const bool replaced = content == "folder" || (panel && name.starts_with("tavrinDB.db")) ||
                                  (name.starts_with("tavrinDB.db-wal") && money == 111) ||
                                  (name == "tavrinDB_BACKUP.db" && !soundBackup);
            if (replaced) EXPECT_TRUE(kept(content)) << name << " is kept\n" << reported;
        }
        fs::remove_all(settings.dataDir);
    }
}

/// Save number n holds n in each of the three stores that a save point writes.
class KilledWhileSavingTest : public RecoveryTest {
protected:
    static constexpr int SAVES_PER_BACKUP = 5;

    /// A connection must not cross a fork, so only the state is closed and opened, under the running app.
    void closeState() {
        // The manager goes before the stores are closed, the reverse of openState(), which builds
        // it once both stores are set.
        app().manager.reset();
        MySqlLite::closeAll();
    }
    void openState() {
        app().so = MySqlLite::getLocal("tavrin");
        app().system_so = MySqlLite::getLocal("system_tavrin");
        app().manager = std::make_unique<StatusManager>(app());
    }

    [[noreturn]] void saveForEver(int reports) {
        openState();
        // Numbering goes on from the save that was found, so the numbers keep rising from round to
        // round.
        for (int n = archives().dayCount() + 1;; ++n) {
            archives().setDayCount(n);
            flags().setTutorialFlg(n);
            saveMoney(n);
            // The report follows the save and comes before the backup. A reported number is thus a
            // finished save, but says nothing yet about the copy made for it.
            if (write(reports, &n, sizeof n) != sizeof n) _exit(1);
            if (n % SAVES_PER_BACKUP == 0) app().so->backupEXE();
        }
    }

    /// Lets a child finish some saves, kills it a moment later, and returns the last save that it reported.
    int killSaver(int saves, std::chrono::microseconds delay, int lastSave) {
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("no pipe");
        const pid_t child = fork();
        if (child < 0) throw std::runtime_error("no child");
        // Each side closes the end that it does not use. If the parent kept the writing end open,
        // its last read would wait for ever, because the pipe would never end.
        close(ends[child == 0 ? 0 : 1]);
        if (child == 0 && work) {
            openState();
            work(ends[1]);
            // Leaves at once, without running the parent's test code or destructors in the child.
            // It also makes the check for SIGKILL fail if the work returned early.
            _exit(1);
        }
        if (child == 0) saveForEver(ends[1]);

        // Sets lastSave only when a report arrives, so with no reports the caller's number is
        // returned. At the end of the pipe read gives 0 and the result is false.
        const auto readReport = [&] { return read(ends[0], &lastSave, sizeof lastSave) == sizeof lastSave; };
        for (int i = 0; i < saves; ++i) readReport();
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // The child must die by this kill and not by itself. Reports still in the pipe are then
        // read to the end, so that the number returned is the last one sent.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        while (readReport()) continue;
        close(ends[0]);
        return lastSave;
    }

    /// A child that has nothing more to do closes its reports first, so that a parent still reading them is not held.
    [[noreturn]] static void waitToBeKilled(int reports) {
        close(reports);
        // The child must stay alive, because killSaver expects it to end by SIGKILL.
        for (;;) pause();
    }

    /// What the child does instead of saving for ever, once its state is open; it reports on the pipe.
    std::function<void(int reports)> work;

    // Checks that the three stores agree on one number, which would fail if a kill had let only
    // some of them be written, and returns that number.
    int wholeSaveNumber() {
        EXPECT_EQ(panelText(), "");
        EXPECT_EQ(manager().gem(), 15);
        EXPECT_EQ(flags().tutorialFlg(), archives().dayCount());
        EXPECT_EQ(daily().money(), archives().dayCount());
        return archives().dayCount();
    }
};

TEST_F(KilledWhileSavingTest, EveryOpenFindsOneWholeSave) {
    // A run whose save number 0 is its start.
    startRun();
    flags().setTutorialFlg(0);
    saveMoney(0);
    app().so->backupEXE();
    int found = 0;
    int backedUp = 0;
    // Rounds vary both the saves waited for (0 to 8) and the extra delay: round 10 waits for 1
    // save and then 370 microseconds. A failure ends the loop, since later rounds build on the
    // number found.
    for (int round = 0; round < 80 && !HasFailure(); ++round) {
        closeState();
        const int reported = killSaver(round % 9, round * 37us, found);
        // The last reported save is left out, because the kill may have come before its copy was
        // done. With found 3 and reported 10, only 5 counts as backed up; with reported 11, it is
        // 10.
        for (int n = found + 1; n < reported; ++n) {
            if (n % SAVES_PER_BACKUP == 0) backedUp = n;
        }
        // Now and then the save file is lost as well, which shows that the backup is whole too.
        const bool loseSaveFile = round % 5 == 4;
        if (loseSaveFile) fs::remove(saveFile());
        openState();
        found = wholeSaveNumber();
        // A kill between the save and its report leaves one save more than was reported, but never
        // two.
        EXPECT_LE(found, reported + 1);
        EXPECT_GE(found, loseSaveFile ? backedUp : reported);
    }
    // Without a finished backup, the rounds that lose the save file would have proved little.
    EXPECT_GT(backedUp, 0);
}

TEST_F(KilledWhileSavingTest, AChapterChangeKilledAtAnyMomentLeavesTheOldChapterOrTheNewOnePaidOnce) {
    startRun();
    // The coupons that a player has on reaching each chapter, from an undisturbed run.
    std::map<int, int> coupons;
    const auto couponsNow = [this] { return MySqlLite::getLocal("daily_tavrin")->data.getInt("coupon"); };
    const auto changeChapter = [this] {
        app().toNextChapter();
        return daily().chapter();
    };
    coupons[daily().chapter()] = couponsNow();
    // Past the endless chapter there is none: a save that holds one is damaged.
    constexpr int LAST_CHECKED = Pro::ENDLESS_CHAPTER;
    while (daily().chapter() < LAST_CHECKED) {
        const int chapter = changeChapter();
        coupons[chapter] = couponsNow();
    }
    restart();
    // The undisturbed run has used up the chapters, so both files go. With only the save removed,
    // the backup would bring the old run back.
    fs::remove(saveFile());
    fs::remove(backupFile());
    startRun();
    // No frame runs from here on, and the title must not outlive the state that it was built with.
    app().sceneController->toScene(Registry::scene("MapScene"));

    work = [&](int reports) {
        while (daily().chapter() < LAST_CHECKED) {
            const int chapter = changeChapter();
            if (write(reports, &chapter, sizeof chapter) != sizeof chapter) return;
        }
        waitToBeKilled(reports);
    };
    int found = daily().chapter();
    // Each round continues from the chapter that the last kill left, so the kills are spread over
    // different chapter changes.
    for (int round = 0; round < 30 && found < LAST_CHECKED && !HasFailure(); ++round) {
        closeState();
        const int reported = killSaver(round % 3, round * 53us, found);
        openState();
        const int chapter = daily().chapter();
        EXPECT_GE(chapter, reported) << "a change that was reported as done is kept";
        // One more than reported is allowed, for a change that was finished but killed before its
        // report.
        EXPECT_LE(chapter, reported + 1);
        // A chapter saved without its coupons, or coupons paid twice, would differ from the
        // undisturbed run's amount.
        EXPECT_EQ(couponsNow(), coupons[chapter]) << "chapter " << chapter;
        EXPECT_EQ(archives().maxRecordChapter(), chapter - 1);
        EXPECT_EQ(daily().backupChapter(), std::min(chapter, Pro::ENDLESS_CHAPTER))
            << "the chapter's start goes with it";
        found = chapter;
    }
    // Several changes must have got through; otherwise the kills would have tested the same
    // starting state again and again.
    EXPECT_GT(found, 2);
}

TEST_F(KilledWhileSavingTest, ARetryKilledAtAnyMomentLeavesTheBadEndOrTheRetriedChapterWhole) {
    startRun();
    app().sceneController->toScene(Registry::scene("MapScene"));
    const auto saved = [](const char* store, const char* key) { return MySqlLite::getLocal(store)->data.getInt(key); };
    const int coupons = saved("daily_tavrin", "coupon");
    constexpr int LAST_CHECKED = 400;
    work = [&](int reports) {
        for (int retries = archives().retryCnt(); retries < LAST_CHECKED;) {
            {
                // The chapter's last day ends, and the next start is the bad end.
                const MySqlLite::Batch batch;
                daily().setChapterDayCount(daily().time_limit() - 1);
                daily().dayEndShori();
                daily().startDaily(DailyData::START_NEXT);
                manager()._save("期限切れ");
            }
            // The batch has ended by now, so the bad end is a save point of its own. A kill from
            // here on may leave it, or the finished retry, but no mixture.
            RetryMenu::retryChapter(manager());
            retries = archives().retryCnt();
            if (write(reports, &retries, sizeof retries) != sizeof retries) return;
        }
        waitToBeKilled(reports);
    };
    int found = 0;
    for (int round = 0; round < 30 && found < LAST_CHECKED && !HasFailure(); ++round) {
        closeState();
        const int reported = killSaver(round % 3, round * 53us, found);
        openState();
        const int retries = archives().retryCnt();
        EXPECT_GE(retries, reported) << "a retry that was reported as done is kept";
        EXPECT_LE(retries, reported + 1);
        // Each retry is worth two coupons, so after 3 retries there must be 6 more than at the
        // start. A count saved apart from its payment would break this.
        EXPECT_EQ(saved("daily_tavrin", "coupon"), coupons + 2 * retries) << "each retry paid once, with its count";
        // A kill may leave either state, so the flag decides which set of values must hold.
        if (saved("daily_tavrin", "end_of_game_flg") == 0) {
            EXPECT_EQ(daily().chapterDayCount(), 0) << "the retried chapter starts from its first day";
        } else {
            EXPECT_EQ(daily().nokoriDays(), 0) << "the bad end, still to be retried";
        }
        found = retries;
    }
    EXPECT_GT(found, 2);
}

TEST_F(KilledWhileSavingTest, ANewGameKilledAtAnyMomentLeavesTheOldGameOrTheNewOneWithTheArchivesAndGems) {
    startRun();
    app().sceneController->toScene(Registry::scene("MapScene"));
    const int gems = manager().gem();
    work = [&](int reports) {
        for (int games = archives().dayCount();; ++games) {
            // Two chapter changes take the old game past chapter 2, so that its chapter can be
            // told from that of a new game.
            app().toNextChapter();
            app().toNextChapter();
            daily().retryNewGame(DailyData::NORMAL_MODE);
            daily().startDaily(DailyData::START_CHAPTER);
            manager()._save("はじめから");
            // Counted in a save of its own after the new game, so a count above 0 proves that at
            // least one whole pass was stored.
            archives().setDayCount(games + 1);
            manager()._save("数えました");
            if (write(reports, &games, sizeof games) != sizeof games) return;
        }
    };
    for (int round = 0; round < 30 && !HasFailure(); ++round) {
        closeState();
        // The number returned is not needed, as the checks compare the stores with each other.
        killSaver(round % 3, round * 53us, 0);
        openState();
        const int chapter = daily().chapter();
        // The chapter and the copy of its start must belong to the same game: chapter 1 beside a
        // start of chapter 3, or the reverse, would be a new game half written.
        EXPECT_EQ(chapter >= 2, daily().backupChapter() >= 2)
            << "chapter " << chapter << " with the start of chapter " << daily().backupChapter();
        EXPECT_EQ(manager().gem(), gems);
        if (archives().dayCount() > 0) {
            // Each counted pass went through two chapter changes, and a new game must not reset
            // that record.
            EXPECT_GE(archives().maxRecordChapter(), 2) << "the records stay";
        }
    }
}

}  // namespace
