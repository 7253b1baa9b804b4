#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "SaveFileTest.h"
#include "platform/store/Files.h"
#include "shell/Registry.h"
#include "shell/SceneController.h"
#include "state/MyUtil.h"

namespace {

namespace fs = std::filesystem;

/// The stores that make a save point, as the file holds them: every row but the ticker's times.
using Rows = std::vector<rt::SqlRow>;

/// Stops the game before each write statement of a save point in turn, and looks at the save that it leaves.
class SavePointTest : public SaveFileTest {
protected:
    /// A connection must not cross a fork, so only the state is closed and opened, under the running app.
    void closeState() {
        app().manager.reset();
        MySqlLite::closeAll();
    }
    void openState() {
        app().so = MySqlLite::getLocal("tavrin");
        app().system_so = MySqlLite::getLocal("system_tavrin");
        app().manager = std::make_unique<StatusManager>(app());
    }

    Rows saved() {
        Rows rows;
        rt::Database file(saveFile(), rt::Database::Access::ReadWrite);
        for (const rt::SqlRow& table : file.execute("SELECT name FROM sqlite_master WHERE type = 'table' AND name != "
                                                    "'etc_data_ticker_tavrin' ORDER BY name")) {
            for (rt::SqlRow row : file.execute("SELECT key, value FROM " + *table[0] + " ORDER BY key")) {
                row.insert(row.begin(), table[0]);
                rows.push_back(std::move(row));
            }
        }
        return rows;
    }

    /// Runs `work` in a child that is killed before its write statement number `stopAt`, or to its end when it has
    /// fewer; answers whether it was killed.
    bool runKilledAt(int stopAt, const std::function<void()>& work) {
        const pid_t child = fork();
        if (child < 0) throw std::runtime_error("no child");
        if (child == 0) {
            // The same draws in every child, so that a run that is not stopped always ends the same.
            MyUtil::seedRandom(7);
            int statements = 0;
            rt::Database::beforeWriteStatement = [&](const std::string&) {
                if (++statements == stopAt) kill(getpid(), SIGKILL);
            };
            work();
            rt::Database::beforeWriteStatement = nullptr;
            _exit(HasFailure() ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return false;
    }

    /// The save before the work is copied aside, the work is run whole once and then stopped at each of its
    /// statements in turn; each save that it leaves must be the one before or the one after, and `check` looks at
    /// the game that it continues.
    void stopAtEveryStatement(const std::function<void()>& work, const std::function<void(bool after)>& check) {
        closeState();
        fs::path before = saveFile();
        before += ".before";
        fs::copy_file(saveFile(), before);
        const auto putBack = [&] {
            for (const char* log : {"-wal", "-shm"}) fs::remove(fs::path(saveFile()) += log);
            fs::copy_file(before, saveFile(), fs::copy_options::overwrite_existing);
        };
        const Rows rowsBefore = saved();
        putBack();
        const auto inChild = [&] {
            openState();
            work();
        };
        EXPECT_FALSE(runKilledAt(0, inChild));
        const Rows rowsAfter = saved();
        ASSERT_NE(rowsAfter, rowsBefore);

        int stopAt = 1;
        for (; stopAt < 1000 && !HasFailure(); ++stopAt) {
            SCOPED_TRACE("stopped before write statement " + std::to_string(stopAt));
            putBack();
            const bool killed = runKilledAt(stopAt, inChild);
            const Rows rows = saved();
            EXPECT_TRUE(rows == rowsBefore || rows == rowsAfter) << "one save point, never half of one";
            if (!killed) break;
            openState();
            EXPECT_EQ(panelText(), "");
            check(rows == rowsAfter);
            closeState();
        }
        EXPECT_GT(stopAt, 2) << "the work writes";
        openState();
    }

    void setClock(int hour, int minute) {
        daily().setHour(hour);
        daily().setMinute(minute);
        manager()._save("clock");
    }
};

TEST_F(SavePointTest, ADayEndOrAChapterChangeStoppedAnywhereLeavesTheOldDayOrTheNewOneAtItsStart) {
    const struct {
        const char* moment;
        bool endsChapter;
        int hour;
        int daysLeft;  ///< 0: the deadline day
    } moments[] = {
        {"the first day's end", false, 20, 5},
        {"the deadline day's end", false, 20, 0},
        {"a chapter story, which ends the day at noon", true, 12, 5},
    };
    for (const auto& [moment, endsChapter, hour, daysLeft] : moments) {
        SCOPED_TRACE(moment);
        startRun();
        app().sceneController->toScene(Registry::scene("MapScene"));
        if (daysLeft == 0) daily().setChapterDayCount(daily().time_limit() - 1);
        setClock(hour, 30);
        const int day = daily().dayCount();
        const int chapter = daily().chapter();

        stopAtEveryStatement([&] { endsChapter ? app().toNextChapter() : app().toNextDay(); },
                             [&](bool after) {
                                 if (after && daysLeft == 0) {
                                     EXPECT_EQ(daily().end_of_game_flg(), 1) << "the bad end, and no day to play";
                                     return;
                                 }
                                 daily().startDaily(DailyData::START_CONTINUE);
                                 EXPECT_EQ(daily().dayCount(), after ? day + 1 : day);
                                 EXPECT_EQ(daily().chapter(), after && endsChapter ? chapter + 1 : chapter);
                                 EXPECT_EQ(daily().hour(), after ? Pro::DAYSTART_HOUR : hour)
                                     << "the clock of that save point";
                                 EXPECT_EQ(daily().minute(), after ? 0 : 30);
                             });
        restart();
        fs::remove_all(settings.dataDir);
    }
}

TEST_F(SavePointTest, AFirstLaunchStoppedAnywhereLeavesANewGame) {
    for (int stopAt = 1; stopAt < 1000 && !HasFailure(); ++stopAt) {
        SCOPED_TRACE("stopped before write statement " + std::to_string(stopAt));
        fs::remove_all(settings.dataDir);
        // Nothing of the game may be open across the fork.
        restart();
        const pid_t child = fork();
        if (child < 0) throw std::runtime_error("no child");
        if (child == 0) {
            int statements = 0;
            rt::Database::beforeWriteStatement = [&](const std::string&) {
                if (++statements == stopAt) kill(getpid(), SIGKILL);
            };
            start();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const bool killed = WIFSIGNALED(status);

        start();
        EXPECT_EQ(panelText(), "") << "a new game, not a damaged one";
        EXPECT_TRUE(driver->isVisible("TitleScene"));
        EXPECT_FALSE(daily().isExistChudanData());
        EXPECT_EQ(manager().gem(), 15);
        EXPECT_EQ(archives().getFoundTresureFlg(1), 0);
        if (!killed) {
            EXPECT_GT(stopAt, 2) << "the first launch writes";
            break;
        }
    }
    restart();
}

}  // namespace
