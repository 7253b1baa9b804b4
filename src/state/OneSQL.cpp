#include "state/OneSQL.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "platform/Runtime.h"
#include "platform/device/Device.h"
#include "platform/store/Files.h"
#include "platform/time/TimeSource.h"
#include "state/ErrorPanel.h"
#include "state/GameRoot.h"
#include "state/MySqlLite.h"
#include "state/MyUtil.h"
#include "state/Pro.h"
#include "state/StoreCodec.h"

namespace {

namespace fs = std::filesystem;
using Verdict = OneSQL::Verdict;

/// The files beside the save that SQLite reads into it.
constexpr const char* LOGS[] = {"-wal", "-shm", "-journal"};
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

std::string newGameStep(const std::string& lead, const std::string& kept) {
    return lead + "新しいゲームを始めます。<br>新しいゲームを始めるボタンを押してください。<br>" + kept +
           "は消さずに、名前を変えて残します。";
}

std::string backupStep(const fs::path& backup, const std::string& lead) {
    return lead +
           "バックアップデータを使用します。<br>"
           "バックアップデータを使用するボタンを押してください。<br>バックアップは  【" +
           fileDateToString(backup) +
           "】 までのデータになります。以降のデータは消失します。<br>"
           "<br>※ボタンを押した後は、<br>画面が切り替わるまでしばらくお待ちください。";
}

/// Not found when it cannot be told.
fs::file_type typeOf(const fs::path& file) {
    std::error_code ignored;
    return fs::symlink_status(file, ignored).type();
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
    if (rows.empty()) return std::nullopt;
    if (!rows[0][0]) return std::optional<StoreValue>();
    return StoreCodec::decode(*rows[0][0], rows[0][1].value_or(""));
}

/// What a first launch writes: nothing that a player made.
bool isFirstRunValue(const std::string& key, const std::optional<std::string>& value, const std::string& type) {
    if (!value) return false;
    if (type == StoreCodec::SCALAR) {
        constexpr const char* FIRST_GEMS = "15";
        return *value == "0" || *value == "" || (key == "ini" && *value == "1") ||
               (key == "gem" && *value == FIRST_GEMS);
    }
    if (type != "A") return false;
    // Lists of zeros, one a line, or no list at all.
    for (std::size_t at = 0; at < value->size(); at += 2) {
        if (value->compare(at, 2, "0\n") != 0) return false;
    }
    return true;
}

/// Whether the save holds anything that a player made. A save without it is a new game, whatever of its stores it
/// lacks: a first launch cut short leaves one.
bool hasProgress(rt::Database& database, const std::string& prefix) {
    for (const RunStore& store : RUN_STORES) {
        const std::string table = tableOf(store, prefix);
        // The ticker only counts the time.
        if (store.kind == RUN_STORES[0].kind || !database.hasTable(table)) continue;
        const auto rows = database.execute("SELECT key, value, type FROM " + table);
        // A run is written as a whole when its first day starts.
        if (store.kind == RUN_STORES[3].kind && !rows.empty()) return true;
        for (const rt::SqlRow& row : rows) {
            if (!isFirstRunValue(row[0].value_or(""), row[1], row[2].value_or(""))) return true;
        }
    }
    return false;
}

/// A chapter that the game has: from `first` to the endless one.
bool isChapter(const std::optional<std::optional<StoreValue>>& saved, int first) {
    if (!saved || !*saved || (*saved)->isList()) return false;
    const double chapter = (*saved)->toNumber();
    return std::isfinite(chapter) && chapter == std::trunc(chapter) && chapter >= first &&
           chapter <= Pro::ENDLESS_CHAPTER;
}

/// The game mends a value out of its range, but it cannot make up a lost store, a store that was emptied, a bag
/// that is no list or a chapter that the game does not have: played on, those would silently send the run back to
/// its chapter's start or to a new game, or spread into the records that outlive it.
Verdict examine(rt::Database& database, const std::string& prefix) {
    Verdict verdict{.progress = hasProgress(database, prefix)};
    if (!verdict.progress) return verdict;
    const auto lose = [&verdict](const RunStore& store, const char* what) {
        verdict.loss = std::string(store.holds) + what;
        return verdict;
    };

    for (const RunStore& store : RUN_STORES) {
        const std::string table = tableOf(store, prefix);
        if (!database.hasTable(table)) return lose(store, "が失われています");
        // Without its key as the primary key a table can hold a key twice, and a load takes whichever comes last.
        const auto key =
            database.execute("SELECT pk FROM pragma_table_info(:table) WHERE name = 'key'", {{":table", table}});
        if (key.empty() || key[0][0] != "1") return lose(store, "が壊れています");
    }
    // The first launch sets up these two, and nothing empties them.
    for (const RunStore& store : {RUN_STORES[1], RUN_STORES[2]}) {
        const auto ini = savedValue(database, tableOf(store, prefix), "ini");
        if (!ini || !*ini || (*ini)->toNumber() != 1) return lose(store, "が失われています");
    }

    const RunStore& run = RUN_STORES[3];
    const RunStore& chapterStart = RUN_STORES[4];
    const std::string startTable = tableOf(chapterStart, prefix);
    const auto startChapter = savedValue(database, startTable, "chapter");
    // The run and the snapshot of its chapter's start are written together, so a snapshot of a chapter with no run
    // beside it is a lost run; a new game leaves both empty.
    const bool runStarted =
        isChapter(startChapter, 1) || !database.execute("SELECT 1 FROM " + tableOf(run, prefix) + " LIMIT 1").empty();
    for (const auto& [store, firstChapter, mustHold] :
         {std::tuple{&chapterStart, 0, true}, std::tuple{&run, 1, runStarted}}) {
        if (!mustHold) continue;
        const std::string table = tableOf(*store, prefix);
        const auto ini = savedValue(database, table, "ini");
        if (!ini || !*ini || (*ini)->toNumber() != 1) return lose(*store, "が失われています");
        const auto bag = savedValue(database, table, "inventory");
        if (!bag || !*bag || !(*bag)->isList()) return lose(*store, "の持ち物が読めません");
        if (!isChapter(savedValue(database, table, "chapter"), firstChapter))
            return lose(*store, "のチャプターが読めません");
    }
    return verdict;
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
    mendLogs();
    // Opening would make a new game of a lost save file, and that would soon overwrite the backup too.
    if (rt::files::isEmpty(saveFile_) && isBackupSound() && !restoreFromBackup())
        return showOpenError(OpenError::Write);
    saveMissing_ = rt::files::isEmpty(saveFile_);

    // The backup is taken without asking only if no progress is lost by that.
    const auto saved = rt::Database::lastWriteMs(saveFile_);
    const bool backupIsCurrent = saved && saved <= rt::files::modifiedMs(backupFile_);

    OpenError error = openConnections();
    const bool saveFailed = error == OpenError::Read || error == OpenError::Write;
    if (saveFailed && backupIsCurrent && restoreFromBackup()) error = openConnections();
    if (error != OpenError::None) return showOpenError(error);

    Verdict verdict;
    try {
        verdict = examine(*conn_, prefix_);
        for (const rt::SqlRow& table : conn_->execute("SELECT name FROM sqlite_master WHERE type = 'table'")) {
            madeTables_.insert(table[0].value_or(""));
        }
    } catch (const rt::SqlError& failure) {
        return showSqlError(failure);
    }
    if (!verdict.loss.empty()) return showLoss("セーブデータが壊れています。", verdict.loss);
    if (verdict.progress || rt::files::isEmpty(backupFile_)) return;

    // A save without progress beside a backup with some, or one that cannot be read, is no new game that the
    // player chose: the backup would soon be overwritten by it.
    if (const auto backup = backupVerdict(); !backup) {
        showLoss("セーブデータが見つかりません。", "バックアップデータも読めません");
    } else if (backup->progress) {
        showLoss("セーブデータが壊れています。", "これまでのゲームの記録がすべて失われています");
    }
}

void OneSQL::mendLogs() {
    // A log that is no file keeps SQLite from writing, and a save whose logs are gone is whole without them, since
    // each save point folds its log in: the one in the way is moved aside, not the save replaced.
    for (const char* ending : LOGS) {
        fs::path log = saveFile_;
        log += ending;
        const fs::file_type type = typeOf(log);
        if (type == fs::file_type::not_found || type == fs::file_type::regular) continue;
        if (const auto aside = moveAside(log, ".unreadable")) {
            MySqlLite::report(log.string() + " was no file; it is kept as " + aside->string());
        }
    }
}

OneSQL::OpenError OneSQL::openConnections() {
    std::error_code showsOnOpening;
    fs::create_directories(saveFile_.parent_path(), showsOnOpening);

    OpenError error = OpenError::None;
    // A save that is there is first read: a connection that writes would fold its log into it on closing, or drop
    // a log that it cannot read, and a save that fails to open is kept as it was found.
    if (isThere(saveFile_) && !tryOpen(conn_, saveFile_, Access::ReadOnly)) return OpenError::Read;
    if (!tryOpen(connIns_, saveFile_, Access::ReadWrite)) error = OpenError::Write;
    if (!conn_ && !tryOpen(conn_, saveFile_, Access::ReadOnly)) error = OpenError::Read;
    // The desktop does without the master file rather than write into the install folder.
    if (isThere(masterFile_) && !tryOpen(connMaster_, masterFile_, Access::ReadOnly)) error = OpenError::Master;
    return error;
}

std::optional<Verdict> OneSQL::backupVerdict() const {
    std::optional<rt::Database> backup;
    if (rt::files::isEmpty(backupFile_) || !tryOpen(backup, backupFile_, Access::ReadOnly)) return std::nullopt;
    try {
        Verdict verdict = examine(*backup, prefix_);
        if (!hasStoreColumns(*backup) || !verdict.loss.empty()) return std::nullopt;
        return verdict;
    } catch (const rt::SqlError&) {
        return std::nullopt;
    }
}

bool OneSQL::isBackupSound() const {
    return backupVerdict().has_value();
}

bool OneSQL::restoreFromBackup() {
    if (!isBackupSound()) return false;
    conn_.reset();
    connIns_.reset();
    // Nothing that the backup replaces is deleted: a file in the save's place is kept with its logs, and whatever
    // stands there and is no file is kept under another name.
    const fs::file_type type = typeOf(saveFile_);
    std::optional<fs::path> kept;
    if (type == fs::file_type::regular || type == fs::file_type::not_found) {
        kept = putAside(saveFile_);
    } else if ((kept = moveAside(saveFile_, ".unreadable"))) {
        MySqlLite::report(saveFile_.string() + " was no save file; it is kept as " + kept->string());
        if (!putAside(saveFile_)) return false;
    }
    if (!kept) return false;
    try {
        rt::Database::restore(backupFile_, saveFile_);
    } catch (const fs::filesystem_error&) {
        return false;
    }
    if (typeOf(*kept) != fs::file_type::not_found || typeOf(fs::path(*kept) += "-wal") != fs::file_type::not_found) {
        keptSave_ = *kept;
        MySqlLite::report("the backup takes the place of the save, which is kept as " + kept->string());
    }
    return true;
}

void OneSQL::_backup() {
    if (backFlg_) return;
    backFlg_ = true;
    if (restoreFromBackup()) {
        const std::string kept =
            keptSave_.empty() ? ""
                              : "元のセーブデータは<br>" + keptSave_.filename().string() + "<br>として残しました。<br>";
        return disp_err_pop("バックアップデータからの復旧に成功しました。<br>" + kept + "アプリを再起動してください。");
    }
    disp_err_pop("バックアップデータから復旧できませんでした。<br><br>" + newGameStep("", keptOnNewGame()),
                 NEW_GAME_BUTTON, {this, &OneSQL::_newGame});
}

void OneSQL::_newGame() {
    if (newGameFlg_) return;
    newGameFlg_ = true;
    conn_.reset();
    connIns_.reset();
    connMaster_.reset();
    // A save that was not there left a new one, which is the new game. An unsound backup would take the new save's
    // place at the next start, and be overwritten after it: it is kept aside too.
    const std::optional<fs::path> saveAside = saveMissing_ ? std::optional<fs::path>() : putAside(saveFile_);
    const bool backupKept = !isBackupSound() && isThere(backupFile_);
    const std::optional<fs::path> backupAside = backupKept ? putAside(backupFile_) : std::nullopt;
    if ((!saveMissing_ && !saveAside) || (backupKept && !backupAside)) {
        return disp_err_pop("セーブデータの名前を変えられませんでした。");
    }
    std::string kept;
    const std::tuple<const char*, const char*, std::optional<fs::path>> asides[] = {
        {"save", "元のセーブデータ", saveAside}, {"backup", "壊れたバックアップデータ", backupAside}};
    for (const auto& [file, shown, aside] : asides) {
        if (!aside) continue;
        MySqlLite::report(std::string("the damaged ") + file + " is kept as " + aside->string() +
                          "; the next start begins a new game");
        kept += std::string(shown) + "は<br>" + aside->filename().string() + "<br>として残しました。<br>";
    }
    disp_err_pop(kept + "アプリを再起動すると、新しいゲームが始まります。");
}

fs::path OneSQL::freeName(const fs::path& file, const std::string& mark) {
    fs::path aside = file;
    aside += mark;
    // A name is free only if no log of an earlier file under it would be taken for this one's.
    const auto taken = [](const fs::path& name) {
        for (const char* ending : {"", "-wal", "-shm", "-journal"}) {
            if (typeOf(fs::path(name) += ending) != fs::file_type::not_found) return true;
        }
        return false;
    };
    for (int n = 2; taken(aside); ++n) (aside = file) += mark + std::to_string(n);
    return aside;
}

std::optional<fs::path> OneSQL::moveAside(const fs::path& file, const std::string& mark) {
    const fs::path aside = freeName(file, mark);
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) return std::nullopt;
    return aside;
}

std::optional<fs::path> OneSQL::putAside(const fs::path& file) {
    const fs::path aside = freeName(file, ".damaged");
    std::error_code error;
    if (typeOf(file) != fs::file_type::not_found) fs::rename(file, aside, error);
    if (error) return std::nullopt;
    // The logs go with the file they belong to, under the names SQLite looks for.
    for (const char* ending : LOGS) {
        fs::path from = file, to = aside;
        if (typeOf(from += ending) != fs::file_type::not_found) fs::rename(from, to += ending, error);
        if (error) return std::nullopt;
    }
    return aside;
}

bool OneSQL::hasTable(const std::string& table) {
    if (!isWorking()) return false;
    try {
        return conn_->hasTable(table);
    } catch (const rt::SqlError& error) {
        showSqlError(error);
        return false;
    }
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

bool OneSQL::flush(const std::vector<std::string>& tables, const std::function<void(rt::Database&)>& write) {
    if (!isWorking()) return false;
    // The stores of a run are made in the commit that first writes one of them, all together.
    std::set<std::string> making;
    for (const std::string& table : tables) {
        if (madeTables_.contains(table)) continue;
        making.insert(table);
        const auto isRunTable = [&](const RunStore& store) { return tableOf(store, prefix_) == table; };
        if (std::ranges::any_of(RUN_STORES, isRunTable)) {
            for (const RunStore& store : RUN_STORES) {
                if (!madeTables_.contains(tableOf(store, prefix_))) making.insert(tableOf(store, prefix_));
            }
        }
    }
    try {
        connIns_->transaction([&] {
            for (const std::string& table : making) {
                connIns_->execute("CREATE TABLE IF NOT EXISTS " + table +
                                  " (key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY (key ASC))");
            }
            write(*connIns_);
        });
        madeTables_.insert(making.begin(), making.end());
        backUpupdFlg_ = true;
        // The save file alone holds the save point, so that a log lost or spoilt later loses nothing.
        connIns_->checkpoint();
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

void OneSQL::showLoss(const std::string& finding, const std::string& loss) {
    // Restarting cannot bring back what is lost, so the way on is the only step.
    offerWayOn("<br> エラーコード：" + std::to_string(static_cast<int>(OpenError::Damaged)) + "　" + finding +
                   "<br>（" + loss + "）<br>このまま続けると、これまでの進み具合が失われます。<br><br>",
               "");
}

std::string OneSQL::keptOnNewGame() const {
    const bool keepsBackup = isThere(backupFile_) && !isBackupSound();
    if (saveMissing_) return "バックアップデータ";
    return keepsBackup ? "このセーブデータとバックアップデータ" : "このセーブデータ";
}

void OneSQL::offerWayOn(const std::string& message, const std::string& lead) {
    if (isBackupSound()) {
        return disp_err_pop(message + backupStep(backupFile_, lead), "バックアップデータを使う",
                            {this, &OneSQL::_backup});
    }
    disp_err_pop(message + newGameStep(lead, keptOnNewGame()), NEW_GAME_BUTTON, {this, &OneSQL::_newGame});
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
