#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/event/Listener.h"
#include "platform/store/Database.h"

class ErrorPanel;

/// The database behind all stores: its three files, their recovery and the backup copy (docs/saves.md).
/// Any failure shows the error panel, and from then on nothing is read or written for the rest of the run.
class OneSQL : public rt::Object {
public:
    enum class Connection { Write, Read };

    /// Opens the files whose names start with `prefix`.
    explicit OneSQL(const std::string& prefix);

    /// Runs one statement outside any transaction. No rows when it fails.
    std::vector<rt::SqlRow> execute_in(Connection connection, const std::string& sql);
    /// Runs `write` as one transaction, which first makes those of the tables that are not there yet. False when
    /// nothing was written.
    bool flush(const std::vector<std::string>& tables, const std::function<void(rt::Database&)>& write);
    /// Whether the save has the table; false once the panel shows.
    bool hasTable(const std::string& table);
    /// Copies the save file to the backup if it was written since the last copy. A failure waits for the next call.
    void backupEXE();

    /// The save, as far as the player is concerned.
    struct Verdict {
        bool progress = false;  ///< anything that a player made
        std::string loss;       ///< what the player would lose, in words for the player; empty when nothing
    };

    /// Shows the panel with an HTML message, and a button if it is given a text.
    void disp_err_pop(const std::string& message, const std::string& buttonText = "", const rt::Listener& action = {});

private:
    /// The player is shown these numbers.
    enum class OpenError { None = 0, Read = 1, Write = 2, Master = 3, PanelShown = 4, Damaged = 5 };

    bool isWorking() const { return openErrFlg_ == OpenError::None; }
    void _open();
    OpenError openConnections();
    /// Moves a log that is no file out of the save's way.
    void mendLogs();
    /// Nothing when the backup is not sound: it must open whole, its store tables must have their columns, and it
    /// must have lost nothing.
    std::optional<Verdict> backupVerdict() const;
    bool isBackupSound() const;
    bool restoreFromBackup();
    /// Closes the files and renames the save, so that the next start begins a new game. Nothing is deleted.
    void _newGame();
    /// Renames a file and its logs to a free name that says it is damaged, and answers that name.
    static std::optional<std::filesystem::path> putAside(const std::filesystem::path& file);
    /// Renames one file or folder to a free name with that mark.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, const std::string& mark);
    /// A name with that mark, numbered from the second on, that neither a file nor a log of one has.
    static std::filesystem::path freeName(const std::filesystem::path& file, const std::string& mark);
    /// A failed copy is tried again only once its cause may have gone.
    bool mayRetryBackup() const;
    void _backup();
    void showOpenError(OpenError error);
    void showSqlError(const rt::SqlError& error);
    /// A save that has lost what the game cannot make up: what was found, and what is lost.
    void showLoss(const std::string& finding, const std::string& loss);
    /// The message with the backup to restore where it is sound, else with a new game; `lead` opens that step.
    /// What the new game button keeps, in words for the player.
    std::string keptOnNewGame() const;
    void offerWayOn(const std::string& message, const std::string& lead);

    std::string prefix_;
    std::filesystem::path saveFile_;
    std::filesystem::path backupFile_;
    std::filesystem::path masterFile_;
    /// The write connection closes last, which folds its log into the save file.
    std::optional<rt::Database> connIns_;
    std::optional<rt::Database> conn_;
    std::optional<rt::Database> connMaster_;
    std::set<std::string> madeTables_;
    /// Where the save that the backup replaced is kept.
    std::filesystem::path keptSave_;

    OpenError openErrFlg_ = OpenError::None;
    bool backUpupdFlg_ = false;  ///< the backup is behind the save file
    bool backFlg_ = false;       ///< the restore button has been used
    bool newGameFlg_ = false;    ///< the new game button has been used
    bool saveMissing_ = false;   ///< there was no save, or an empty one, when the game started
    bool backupFailed_ = false;  ///< the last copy failed, which was reported
    bool backupBlockedByFolder_ = false;
    std::uintmax_t freeAtBackupFailure_ = 0;
    rt::Weak<ErrorPanel> panel_;
};
