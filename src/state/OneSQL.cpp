#include "state/OneSQL.h"

#include <utility>

#include "platform/Runtime.h"
#include "platform/device/Device.h"
#include "platform/store/Files.h"
#include "platform/time/TimeSource.h"
#include "state/ErrorPanel.h"
#include "state/GameRoot.h"
#include "state/MySqlLite.h"
#include "state/MyUtil.h"
#include "state/StoreCodec.h"

namespace {

namespace fs = std::filesystem;
using Access = rt::Database::Access;

constexpr std::uintmax_t MIN_FREE_BYTES = 50'000'000;
constexpr const char* NEW_GAME_BUTTON = "新しいゲームを始める";

constexpr const char* RESTART_STEPS =
    "の読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>"
    "<br> 【手順その１】<br>アプリを再起動してください。<br>"
    "<br> 【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>"
    "端末の電源を再起動し、アプリを起動してください。<br>";

std::uintmax_t freeSpace() {
    return rt::files::freeSpace(rt::runtime().settings().dataDir);
}

std::string freeSpaceText() {
    return "残容量：" + MyUtil::numberFormat(static_cast<double>(freeSpace())) + " byte";
}

std::string fileDateToString(const fs::path& file) {
    const auto modified = rt::files::modifiedMs(file);
    if (!modified) return "なし";
    const rt::LocalTime time = rt::runtime().time().localTime(*modified);
    using std::to_string;
    return to_string(time.year) + "年" + to_string(time.month) + "月" + to_string(time.day) + "日 " +
           to_string(time.hour) + "時" + to_string(time.minute) + "分" + to_string(time.second) + "秒";
}

/// The way on when there is no sound backup.
/// The last of the steps that follow RESTART_STEPS.
constexpr const char* LAST_STEP = "<br> 【手順その3】<br>端末を再起動してもこのエラーが発生する場合は、<br>";

std::string newGameStep(const std::string& lead) {
    return lead +
           "新しいゲームを始めます。<br>新しいゲームを始めるボタンを押してください。<br>"
           "このセーブデータは消さずに、名前を変えて残します。";
}

std::string backupStep(const fs::path& backup, const std::string& lead) {
    return lead +
           "バックアップデータを使用します。<br>"
           "バックアップデータを使用するボタンを押してください。<br>バックアップは  【" +
           fileDateToString(backup) +
           "】 までのデータになります。以降のデータは消失します。<br>"
           "<br>※ボタンを押した後は、<br>画面が切り替わるまでしばらくお待ちください。";
}

bool isThere(const fs::path& file) {
    return rt::files::modifiedMs(file).has_value();
}

bool hasStoreColumns(rt::Database& database) {
    for (const rt::SqlRow& table :
         database.execute("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'etc_data_%'")) {
        int found = 0;
        for (const rt::SqlRow& column :
             database.execute("SELECT name FROM pragma_table_info(:table)", {{":table", table[0].value_or("")}})) {
            const std::string name = column[0].value_or("");
            found += name == "key" || name == "value" || name == "type";
        }
        if (found != 3) return false;
    }
    return true;
}

/// The stores of a run, each with what the player would lose without it. They are made together, so a save that
/// has some of them and lacks others has lost those.
struct RunStore {
    const char* kind;
    const char* holds;
};
constexpr RunStore RUN_STORES[] = {
    {"ticker_", "時刻の記録"},    {"flags_", "チュートリアルの進み具合と宝石"},     {"archives_", "図鑑と記録"},
    {"daily_", "進行中のゲーム"}, {"daily_%_backup_c", "チャプター開始時のゲーム"},
};

std::string tableOf(const RunStore& store, const std::string& prefix) {
    std::string kind = store.kind;
    if (const auto mark = kind.find('%'); mark != std::string::npos) return "etc_data_" + kind.replace(mark, 1, prefix);
    return "etc_data_" + kind + prefix;
}

/// A saved value: nothing when the key is not saved, a null one when it is saved but cannot be read.
std::optional<std::optional<StoreValue>> savedValue(rt::Database& database, const std::string& table,
                                                    const std::string& key) {
    const auto rows = database.execute("SELECT value, type FROM " + table + " WHERE key = :key", {{":key", key}});
    if (rows.empty() || !rows[0][0]) return std::nullopt;
    return StoreCodec::decode(*rows[0][0], rows[0][1].value_or(""));
}

/// What the player would lose of a save that opens and reads, in words for the player; empty when nothing. The
/// game mends a value out of its range, but it cannot make up a lost store, a bag that is no list or a chapter
/// that is no number: played on, those would silently send the run back to its chapter's start or to a new game.
std::string lossIn(rt::Database& database, const std::string& prefix) {
    std::vector<const RunStore*> lost;
    for (const RunStore& store : RUN_STORES) {
        const auto found = database.execute("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name",
                                            {{":name", tableOf(store, prefix)}});
        if (found.empty()) lost.push_back(&store);
    }
    if (!lost.empty() && lost.size() != std::size(RUN_STORES))
        return std::string(lost.front()->holds) + "が失われています";
    if (!lost.empty()) return "";

    for (const RunStore& run : {RUN_STORES[3], RUN_STORES[4]}) {
        const std::string table = tableOf(run, prefix);
        const auto bag = savedValue(database, table, "inventory");
        if (bag && (!*bag || !(*bag)->isList())) return std::string(run.holds) + "の持ち物が読めません";
        const auto chapter = savedValue(database, table, "chapter");
        if (chapter && (!*chapter || (*chapter)->isList() || !std::isfinite((*chapter)->toNumber())))
            return std::string(run.holds) + "のチャプターが読めません";
    }
    return "";
}

bool tryOpen(std::optional<rt::Database>& connection, const fs::path& file, Access access) {
    try {
        connection.emplace(file, access);
        return true;
    } catch (const rt::SqlError&) {
        return false;
    }
}

}  // namespace

OneSQL::OneSQL(const std::string& prefix) : prefix_(prefix) {
    const rt::Settings& settings = rt::runtime().settings();
    saveFile_ = settings.dataDir / (prefix + "DB.db");
    backupFile_ = settings.dataDir / (prefix + "DB_BACKUP.db");
    masterFile_ = settings.installDir / (prefix + "DB_Master.db");

    if (freeSpace() < MIN_FREE_BYTES) {
        disp_err_pop("空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>" + freeSpaceText());
    } else if (!isThere(masterFile_) && !rt::runtime().device().isDesktop()) {
        disp_err_pop("マスターデータが存在しません");
    } else {
        _open();
        // A first run has a backup from the start.
        backUpupdFlg_ = !isThere(backupFile_);
        backupEXE();
    }
}

void OneSQL::_open() {
    // Opening would make a new game of a lost save file, and that would soon overwrite the backup too.
    if (rt::files::isEmpty(saveFile_) && isBackupSound() && !restoreFromBackup())
        return showOpenError(OpenError::Write);

    // The backup is taken without asking only if no progress is lost by that.
    const auto saved = rt::Database::lastWriteMs(saveFile_);
    const bool backupIsCurrent = saved && saved <= rt::files::modifiedMs(backupFile_);

    OpenError error = openConnections();
    const bool saveFailed = error == OpenError::Read || error == OpenError::Write;
    if (saveFailed && backupIsCurrent && restoreFromBackup()) error = openConnections();
    if (error != OpenError::None) return showOpenError(error);

    std::string loss;
    try {
        loss = lossIn(*conn_, prefix_);
    } catch (const rt::SqlError& failure) {
        return showSqlError(failure);
    }
    if (!loss.empty()) showLoss(loss);
}

OneSQL::OpenError OneSQL::openConnections() {
    std::error_code showsOnOpening;
    fs::create_directories(saveFile_.parent_path(), showsOnOpening);

    OpenError error = OpenError::None;
    if (!tryOpen(connIns_, saveFile_, Access::ReadWrite)) error = OpenError::Write;
    if (!tryOpen(conn_, saveFile_, Access::ReadOnly)) error = OpenError::Read;
    // The desktop does without the master file rather than write into the install folder.
    if (isThere(masterFile_) && !tryOpen(connMaster_, masterFile_, Access::ReadOnly)) error = OpenError::Master;
    return error;
}

bool OneSQL::isBackupSound() const {
    std::optional<rt::Database> backup;
    if (rt::files::isEmpty(backupFile_) || !tryOpen(backup, backupFile_, Access::ReadOnly)) return false;
    try {
        return hasStoreColumns(*backup) && lossIn(*backup, prefix_).empty();
    } catch (const rt::SqlError&) {
        return false;
    }
}

bool OneSQL::restoreFromBackup() {
    if (!isBackupSound()) return false;
    conn_.reset();
    connIns_.reset();
    try {
        rt::Database::restore(backupFile_, saveFile_);
        return true;
    } catch (const fs::filesystem_error&) {
    }
    // What stands in the save's place and is no file cannot be replaced: it is kept aside, under another name.
    std::error_code error;
    if (!fs::exists(saveFile_, error) || fs::is_regular_file(saveFile_, error)) return false;
    fs::path aside = saveFile_;
    aside += ".unreadable";
    for (int n = 2; fs::exists(aside, error); ++n) (aside = saveFile_) += ".unreadable" + std::to_string(n);
    fs::rename(saveFile_, aside, error);
    if (error) return false;
    MySqlLite::report(saveFile_.string() + " was no save file; it is kept as " + aside.string() +
                      " and the backup takes its place");
    try {
        rt::Database::restore(backupFile_, saveFile_);
        return true;
    } catch (const fs::filesystem_error&) {
        return false;
    }
}

void OneSQL::_backup() {
    if (backFlg_) return;
    backFlg_ = true;
    if (restoreFromBackup())
        return disp_err_pop("バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。");
    disp_err_pop("バックアップデータから復旧できませんでした。<br><br>" + newGameStep(""), NEW_GAME_BUTTON,
                 {this, &OneSQL::_newGame});
}

void OneSQL::_newGame() {
    if (newGameFlg_) return;
    newGameFlg_ = true;
    conn_.reset();
    connIns_.reset();
    connMaster_.reset();
    // An unsound backup would take the new save's place at the next start, and be overwritten after it: it is kept
    // aside too.
    const std::optional<fs::path> saveAside = putAside(saveFile_);
    const bool backupAside = isBackupSound() || !isThere(backupFile_) || putAside(backupFile_);
    if (!saveAside || !backupAside) return disp_err_pop("セーブデータの名前を変えられませんでした。");
    MySqlLite::report("the damaged save is kept as " + saveAside->string() + "; the next start begins a new game");
    disp_err_pop("元のセーブデータは<br>" + saveAside->filename().string() +
                 "<br>として残しました。<br>アプリを再起動すると、新しいゲームが始まります。");
}

std::optional<fs::path> OneSQL::putAside(const fs::path& file) {
    std::error_code error;
    fs::path aside = file;
    aside += ".damaged";
    for (int n = 2; fs::exists(aside, error) || fs::exists(fs::path(aside) += "-wal", error); ++n) {
        (aside = file) += ".damaged" + std::to_string(n);
    }
    if (fs::exists(file, error)) fs::rename(file, aside, error);
    if (error) return std::nullopt;
    // The log and the index of the log go with the file they belong to, under the names SQLite looks for.
    for (const char* companion : {"-wal", "-shm"}) {
        fs::path from = file, to = aside;
        if (fs::exists(from += companion, error)) fs::rename(from, to += companion, error);
        if (error) return std::nullopt;
    }
    return aside;
}

std::vector<rt::SqlRow> OneSQL::execute_in(Connection connection, const std::string& sql) {
    if (!isWorking()) return {};
    try {
        return (connection == Connection::Write ? connIns_ : conn_)->execute(sql);
    } catch (const rt::SqlError& error) {
        showSqlError(error);
        return {};
    }
}

bool OneSQL::flush(const std::function<void(rt::Database&)>& write) {
    if (!isWorking()) return false;
    try {
        connIns_->transaction([&] { write(*connIns_); });
        backUpupdFlg_ = true;
        return true;
    } catch (const rt::SqlError& error) {
        showSqlError(error);
        return false;
    }
}

void OneSQL::backupEXE() {
    if (!isWorking() || !backUpupdFlg_ || (backupFailed_ && !mayRetryBackup())) return;
    try {
        connIns_->copyTo(backupFile_);
        backUpupdFlg_ = false;
        backupFailed_ = false;
    } catch (const std::runtime_error& error) {
        // The last backup is still whole, and the game plays on.
        if (!std::exchange(backupFailed_, true)) {
            MySqlLite::report("the backup " + backupFile_.string() + " cannot be written (" + error.what() +
                              "); playing on without a new one");
        }
        std::error_code ignored;
        backupBlockedByFolder_ = fs::is_directory(backupFile_, ignored);
        freeAtBackupFailure_ = freeSpace();
    }
}

bool OneSQL::mayRetryBackup() const {
    std::error_code error;
    if (backupBlockedByFolder_) return !fs::is_directory(backupFile_, error);
    // Otherwise the disk is full, or refuses the copy for some other reason: it has to make room for a whole copy
    // before one is tried again.
    const std::uintmax_t size = fs::file_size(saveFile_, error);
    return !error && freeSpace() >= freeAtBackupFailure_ + size;
}

void OneSQL::showOpenError(OpenError error) {
    const std::string heading = "<br> エラーコード：" + std::to_string(static_cast<int>(error)) + "　";
    if (error == OpenError::Master) return disp_err_pop(heading + "マスターデータ" + RESTART_STEPS);
    offerWayOn(heading + "\tセーブデータ" + RESTART_STEPS, LAST_STEP);
}

void OneSQL::showLoss(const std::string& loss) {
    // Restarting cannot bring back what is lost, so the way on is the only step.
    offerWayOn("<br> エラーコード：" + std::to_string(static_cast<int>(OpenError::Damaged)) +
                   "　セーブデータが壊れています。<br>（" + loss +
                   "）<br>このまま続けると、これまでの進み具合が失われます。<br><br>",
               "");
}

void OneSQL::offerWayOn(const std::string& message, const std::string& lead) {
    if (isBackupSound()) {
        return disp_err_pop(message + backupStep(backupFile_, lead), "バックアップデータを使う",
                            {this, &OneSQL::_backup});
    }
    disp_err_pop(message + newGameStep(lead), NEW_GAME_BUTTON, {this, &OneSQL::_newGame});
}

void OneSQL::showSqlError(const rt::SqlError& error) {
    if (error.isDiskError()) {
        disp_err_pop("データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。<br>" +
                     freeSpaceText());
        return;
    }
    const std::string message = "SQLエラー<br>-------------------<br><br>" + std::to_string(error.code()) + "<br>" +
                                error.message() + "<br>" + error.what();
    // The save cannot be read or written as it is, so the way out is that of a damaged save.
    offerWayOn(message + "<br>", LAST_STEP);
}

void OneSQL::disp_err_pop(const std::string& message, const std::string& buttonText, const rt::Listener& action) {
    openErrFlg_ = OpenError::PanelShown;
    if (!panel_) panel_ = &GameRoot::getInstance()->addNew<ErrorPanel>(*GameRoot::getInstance());
    panel_->show(message, buttonText, action);
}
