#include "state/OneSQL.h"

#include <utility>

#include "platform/Runtime.h"
#include "platform/device/Device.h"
#include "platform/store/Files.h"
#include "platform/time/TimeSource.h"
#include "shell/Main.h"
#include "shell/MyUtil.h"
#include "state/ErrorPanel.h"
#include "state/MySqlLite.h"

namespace {

namespace fs = std::filesystem;
using Access = rt::Database::Access;

constexpr std::uintmax_t MIN_FREE_BYTES = 50'000'000;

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

std::string backupStep(const fs::path& backup) {
    return "<br> "
           "【手順その3】<br>端末を再起動してもこのエラーが発生する場合は、<br>バックアップデータを使用します。<br>"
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

bool tryOpen(std::optional<rt::Database>& connection, const fs::path& file, Access access) {
    try {
        connection.emplace(file, access);
        return true;
    } catch (const rt::SqlError&) {
        return false;
    }
}

}  // namespace

OneSQL::OneSQL(const std::string& prefix) {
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
    if (error != OpenError::None) showOpenError(error);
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
        return hasStoreColumns(*backup);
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
    disp_err_pop(restoreFromBackup() ? "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。"
                                     : "バックアップデータから復旧できませんでした。");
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
    disp_err_pop(heading + "\tセーブデータ" + RESTART_STEPS + backupStep(backupFile_), "バックアップデータを使う",
                 {this, &OneSQL::_backup});
}

void OneSQL::showSqlError(const rt::SqlError& error) {
    if (error.isDiskError()) {
        disp_err_pop("データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。<br>" +
                     freeSpaceText());
        return;
    }
    const std::string message = "SQLエラー<br>-------------------<br><br>" + std::to_string(error.code()) + "<br>" +
                                error.message() + "<br>" + error.what();
    // The save cannot be read or written as it is, so a sound backup is the way out, as for a damaged save.
    if (!isBackupSound()) return disp_err_pop(message);
    disp_err_pop(message + "<br>" + backupStep(backupFile_), "バックアップデータを使う", {this, &OneSQL::_backup});
}

void OneSQL::disp_err_pop(const std::string& message, const std::string& buttonText, const rt::Listener& action) {
    openErrFlg_ = OpenError::PanelShown;
    if (!panel_) panel_ = &Main::getInstance()->addNew<ErrorPanel>(*Main::getInstance());
    panel_->show(message, buttonText, action);
}
