#pragma once

#include "ScriptRun.h"

/// A save made by the program itself at the title, then set to a moment of a run, as the scripts of tests/e2e need.
class SeededRun : public ScriptRun {
public:
    static constexpr const char* DAILY = "etc_data_daily_tavrin";
    static constexpr const char* START = "etc_data_daily_tavrin_backup_c";
    static constexpr const char* ARCHIVES = "etc_data_archives_tavrin";
    static constexpr const char* FLAGS = "etc_data_flags_tavrin";

    /// A run in the chapter, on the day after `daysEnded` days, with the chapter's start to go back to. The lessons
    /// are done and the opening was seen.
    void seed(int chapter, int daysEnded, double money, int coupons) {
        temp.write("boot.txt", "wait 24\n");
        ASSERT_TRUE(playFile((temp.path() / "boot.txt").string())) << output;
        rt::Database save(this->save(), rt::Database::Access::ReadWrite);
        save.execute(std::string("DELETE FROM ") + DAILY);
        save.execute(std::string("INSERT INTO ") + DAILY + " SELECT * FROM " + START);
        for (const char* table : {DAILY, START}) {
            set(save, table, "ini", "1");
            set(save, table, "chapter", std::to_string(chapter));
            set(save, table, "op_flg", "1");
            set(save, table, "area_open_notify_flg", "62");
        }
        set(save, START, "money", "10");
        set(save, START, "coupon", std::to_string(coupons));
        set(save, DAILY, "money", std::to_string(static_cast<long long>(money)));
        set(save, DAILY, "coupon", std::to_string(coupons));
        set(save, DAILY, "chapterDayCount", std::to_string(daysEnded));
        set(save, DAILY, "dayCount", std::to_string(daysEnded));
        set(save, DAILY, "dayEndFlg", daysEnded > 0 ? "1" : "0");
        set(save, DAILY, "hour", "15");
        set(save, FLAGS, "tutorialFlg", "2047");
        set(save, FLAGS, "gem", "40");
        set(save, ARCHIVES, "maxChapter", std::to_string(chapter - 1));
        set(save, ARCHIVES, "op_flg", "1");
        // Every special item and district has been announced.
        set(save, ARCHIVES, "spitem_find_notify", list(12, 1), "A");
    }
    /// Finds every treasure of the catalogue.
    void findAll(int treasures) {
        rt::Database save(this->save(), rt::Database::Access::ReadWrite);
        for (const char* key : {"archives_find_flgs", "archives_find_flgs_notify"}) {
            set(save, ARCHIVES, key, list(treasures + 1, 1), "A");
        }
    }
    static void set(rt::Database& save, const std::string& table, const std::string& key, const std::string& value,
                    const std::string& type = "P") {
        save.execute("INSERT OR REPLACE INTO " + table + " (key, value, type) VALUES (:key, :value, :type)",
                     {{":key", key}, {":value", value}, {":type", type}});
    }
    static std::string list(int length, int value) {
        std::string text;
        for (int i = 0; i < length; ++i) text += std::to_string(i == 0 ? 0 : value) + "\n";
        return text;
    }
    int savedInt(const std::string& table, const std::string& key) const {
        const std::string value = savedValue(table, key);
        return value.empty() ? 0 : std::stoi(value);
    }
};
