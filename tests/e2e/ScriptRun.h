#pragma once

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/Database.h"
#include "support/TempDir.h"

/// Plays a script of tests/e2e with the real program, as CI does, in a temporary folder that holds its saves.
class ScriptRun {
public:
    /// The servers are a closed port of this machine, so that no request leaves it. Its refusals come in real time,
    /// not on the script's clock, so a script waits out what waits for them: a continued run's full-screen advert
    /// covers the title for up to 3 s.
    ScriptRun() {
        temp.write(
            "settings.json",
            R"({"appServerHost": "127.0.0.1:1", "pushServerHost": "127.0.0.1:1", "privacyHost": "127.0.0.1:1"})");
    }

    /// Whether the program ran the script through and exited with 0; `output` holds what it printed. `options`
    /// are added to the command line (a script that relies on what the shops sell runs with --seed), and `prefix`
    /// goes before the program (a command that runs it).
    bool play(const std::string& name, const std::string& options = "") {
        return playFile(withoutChecks(name), options);
    }
    bool playFile(const std::string& script, const std::string& options = "", const std::string& prefix = "") {
        const std::string command = "cd '" + temp.path().string() + "' && " + prefix +
                                    "'" ZARMENIA_EXECUTABLE "' --data-dir saves --headless --script '" + script +
                                    "' --screen-allowances '" + ALLOWANCES + "' " + options + " >output 2>&1";
        const int status = std::system(command.c_str());
        std::getline(std::ifstream(temp.path() / "output"), output, '\0');
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    /// Plays a script of tests/e2e and kills the program with SIGKILL once `seconds` have passed, if it still runs.
    void playKilledAfter(const std::string& name, double seconds) {
        playFile(withoutChecks(name), "", "timeout -s KILL " + std::to_string(seconds) + " ");
    }

    /// What the screen check at each shot leaves alone.
    static constexpr const char* ALLOWANCES = ZARMENIA_SOURCE_DIR "/tests/e2e/screen_allowances.txt";

    std::filesystem::path save() const { return temp.path() / "saves" / "tavrinDB.db"; }

    /// A saved value of a store, read straight from the save file; "" when it has none.
    std::string savedValue(const std::string& table, const std::string& key) const {
        const auto rows = rt::Database(save(), rt::Database::Access::ReadOnly)
                              .execute("SELECT value FROM " + table + " WHERE key = :key", {{":key", key}});
        return rows.empty() || !rows[0][0] ? "" : *rows[0][0];
    }

    TempDir temp;
    std::string output;

private:
    /// The script without its `check` lines, written beside the saves. Here a script plays for what it leaves in the
    /// save; tests/e2e/ScreensTest.cpp looks at its screens on every device, against the server. Played under the
    /// sanitizers a check costs a fifth of a second, too much for a test that plays a script many times over.
    std::string withoutChecks(const std::string& name) {
        std::ifstream script(std::string(ZARMENIA_SOURCE_DIR) + "/tests/e2e/" + name);
        const std::filesystem::path played = temp.path() / name;
        std::ofstream out(played);
        for (std::string line; std::getline(script, line);) {
            const std::size_t start = line.find_first_not_of(' ');
            const bool check = start != std::string::npos && line.compare(start, 5, "check") == 0 &&
                               (line.size() == start + 5 || line[start + 5] == ' ');
            out << (check ? "" : line) << "\n";
        }
        return played.string();
    }
};
