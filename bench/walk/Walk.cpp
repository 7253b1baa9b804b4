// Walks the screens of the game as a player meets them: the game itself, headless, plays scripted visits from saves
// made for them (the first day with its desk, tools, office, orders, job and day break; the storage with a full bag;
// an order handed over; a deadline day with its ledger and postponement; a chapter's story; the bad end and its retry
// menu; both endings and their cards; the video clip and the adverts against the app server on 127.0.0.1). It draws
// every frame as the window would and prints, screen by screen, the 50th and 99th percentiles and the longest frame,
// with the script line that made it. A screen is the scene shown with the topmost popup open over it; the frames of
// a scene change, behind the curtain, count apart.
//
//     build/bench/zarmenia_walk [--runs N] [--only VISIT] [--longest N]
//
// --profile FIRST LAST CONTROL ACK samples only frames FIRST to LAST of each visit played (counted from 1, as the
// frame numbers of --longest) under a profiler driven through named pipes, as zarmenia_first_day does.
//
// It prints the screens over all visits, then by visit. --runs N plays the whole walk N times and gives each figure
// as the median of the runs (the frame counts and the line of the longest frame come from the run whose longest frame
// is that median). --only plays the visits whose
// name holds VISIT. --longest N lists the N longest frames of the last run with their split into the game's frame
// and its drawing. Pin it to a quiet core (taskset -c N): the times are of the game's thread, which other programs
// do not stretch, but they share its caches.

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "ads/AdManager.h"
#include "e2e/AppServer.h"
#include "platform/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/net/HttpClient.h"
#include "platform/store/Database.h"
#include "play/TimedPlay.h"
#include "shell/Base_pop.h"
#include "shell/Loading.h"
#include "shell/SceneController.h"
#include "state/ItemInventory.h"
#include "state/OBJECT_ITEM.h"
#include "state/OrderData.h"
#include "state/OrderMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The saves the visits start from, each made by the game itself and then set to a moment of a run.

/// A game past the lessons on chapter 1's first morning, with nothing to announce.
StatusManager& pastTheLessons(HeadlessGame& game) {
    game.launchToTitle();
    StatusManager& manager = *game.app().manager;
    manager.daily->startDaily(DailyData::START_CHAPTER);
    manager.daily->setOpFlg(1);
    manager.flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
    for (int index = 1; index <= 10; ++index) manager.archives->setNotifiedNewSPItemPop(index);
    return manager;
}

/// The bag as full as it gets, of items of every kind, every other one appraised.
void fullBag(HeadlessGame& game) {
    StatusManager& manager = pastTheLessons(game);
    for (int index = 1; index <= ItemInventory::MAX_CAPACITY; ++index) {
        manager.daily->inventory->addData(
            std::make_shared<OBJECT_ITEM>(100, game.app().pro->objectDataTemplates[index * 7], index % 2 == 0));
    }
    manager._save("walk");
}

/// The old man's order for coffee beans open, and the bag holding those beans, appraised, and one more item.
void openOrder(HeadlessGame& game) {
    StatusManager& manager = pastTheLessons(game);
    DailyData& daily = *manager.daily;
    const Pro& pro = *game.app().pro;
    const OrderProperty& order = *pro.ORDER_DB->getData(1);
    daily.addClientOrder(std::make_shared<OrderData>(&order));
    daily.inventory->addData(std::make_shared<OBJECT_ITEM>(5, order.wantObject, true));
    daily.inventory->addData(std::make_shared<OBJECT_ITEM>(20, pro.objectDataTemplates[9]));
    daily.orderJokenCheck();
    manager._save("walk");
}

/// The last day of chapter 1 at 20:50, with gems for a postponement.
void deadlineDay(HeadlessGame& game) {
    StatusManager& manager = pastTheLessons(game);
    DailyData& daily = *manager.daily;
    daily.setChapterDayCount(daily.time_limit() - 1);
    daily.setHour(20);
    daily.setMinute(50);
    manager.setGem(25);
    manager._save("walk");
}

/// The last day of chapter 1 with its target found, in a game that cleared chapter 1 once before.
void chapterEnd(HeadlessGame& game) {
    StatusManager& manager = pastTheLessons(game);
    DailyData& daily = *manager.daily;
    manager.archives->setOpFlg(1);
    manager.archives->setClearChapterRecord(1);
    daily.setChapterDayCount(daily.time_limit() - 1);
    daily.setChapterMissionTasseiFlg(1);
    manager.setCoupon(4);
    manager._save("walk");
}

/// A phone's game of chapter 1 at 11:00 with 5 gems.
void videoDay(HeadlessGame& game) {
    StatusManager& manager = pastTheLessons(game);
    manager.daily->setHour(11);
    manager.setGem(5);
    manager._save("walk");
}

/// A run set straight in the save: in the chapter, on the day after `daysEnded` days, with the chapter's start to go
/// back to, the lessons done and the opening seen; `findAll` finds every treasure of the catalogue.
std::function<void(const fs::path&)> chapterRun(int chapter, int daysEnded, long long money, int coupons,
                                                bool findAll = false) {
    return [=](const fs::path& saves) {
        constexpr const char* DAILY = "etc_data_daily_tavrin";
        constexpr const char* START = "etc_data_daily_tavrin_backup_c";
        constexpr const char* ARCHIVES = "etc_data_archives_tavrin";
        constexpr const char* FLAGS = "etc_data_flags_tavrin";
        rt::Database save(saves / (std::string(Main::appPrefix) + "DB.db"), rt::Database::Access::ReadWrite);
        const auto set = [&](const std::string& table, const std::string& key, const std::string& value,
                             const std::string& type = "P") {
            save.execute("INSERT OR REPLACE INTO " + table + " (key, value, type) VALUES (:key, :value, :type)",
                         {{":key", key}, {":value", value}, {":type", type}});
        };
        const auto list = [](int length) {
            std::string text;
            for (int i = 0; i < length; ++i) text += (i == 0 ? "0\n" : "1\n");
            return text;
        };
        save.execute(std::string("DELETE FROM ") + DAILY);
        save.execute(std::string("INSERT INTO ") + DAILY + " SELECT * FROM " + START);
        for (const char* table : {DAILY, START}) {
            set(table, "ini", "1");
            set(table, "chapter", std::to_string(chapter));
            set(table, "op_flg", "1");
            set(table, "area_open_notify_flg", "62");
        }
        set(START, "money", "10");
        set(START, "coupon", std::to_string(coupons));
        set(DAILY, "money", std::to_string(money));
        set(DAILY, "coupon", std::to_string(coupons));
        set(DAILY, "chapterDayCount", std::to_string(daysEnded));
        set(DAILY, "dayCount", std::to_string(daysEnded));
        set(DAILY, "dayEndFlg", daysEnded > 0 ? "1" : "0");
        set(DAILY, "hour", "15");
        set(FLAGS, "tutorialFlg", "2047");
        set(FLAGS, "gem", "40");
        set(ARCHIVES, "maxChapter", std::to_string(chapter - 1));
        set(ARCHIVES, "op_flg", "1");
        set(ARCHIVES, "spitem_find_notify", list(12), "A");
        constexpr int TREASURES = 150;
        if (findAll) {
            for (const char* key : {"archives_find_flgs", "archives_find_flgs_notify"}) {
                set(ARCHIVES, key, list(TREASURES + 1), "A");
            }
        }
    };
}

struct Visit {
    std::string name;
    std::string script;  ///< from the source folder
    std::uint64_t seed = 1;
    /// Makes the save in the running game, which then saves and ends; null for a new game.
    std::function<void(HeadlessGame&)> save;
    /// Then sets it in the save file, with the game ended.
    std::function<void(const fs::path&)> edit;
    bool server = false;      ///< the app server is up on 127.0.0.1
    std::string device;       ///< as the settings' field; the desktop by default
    bool advertSeen = false;  ///< the run's full-screen advert has shown, as for a run continued earlier
};

const std::vector<Visit>& visits() {
    static const std::vector<Visit> all = {
        {.name = "a new game's first day", .script = "tests/e2e/first_day.txt", .seed = 2},
        {.name = "the first day with the app server up",
         .script = "tests/e2e/first_day.txt",
         .seed = 2,
         .server = true},
        {.name = "the storage with a full bag", .script = "bench/walk/full_bag.txt", .save = fullBag},
        {.name = "the storage and its desk", .script = "tests/e2e/storage_desk.txt", .save = openOrder},
        {.name = "an order handed over", .script = "tests/e2e/order_handover.txt", .save = openOrder},
        {.name = "a deadline day's ledger and postponement",
         .script = "tests/e2e/deadline_day.txt",
         .save = deadlineDay},
        {.name = "a chapter's story", .script = "tests/e2e/chapter_story.txt", .save = chapterEnd},
        {.name = "the bad end and the retry menu",
         .script = "tests/e2e/bad_end_retry.txt",
         .save = [](HeadlessGame& game) { game.launchToTitle(); },
         .edit = chapterRun(2, 3, 35, 4)},
        {.name = "the first ending",
         .script = "tests/e2e/ending_1.txt",
         .save = [](HeadlessGame& game) { game.launchToTitle(); },
         .edit = chapterRun(31, 5, 5000, 0)},
        {.name = "the second ending",
         .script = "tests/e2e/ending_2.txt",
         .save = [](HeadlessGame& game) { game.launchToTitle(); },
         .edit = chapterRun(31, 5, 5000, 0, true)},
        {.name = "the video clip on a phone",
         .script = "tests/e2e/video_reward.txt",
         .save = videoDay,
         .server = true,
         .device = "android",
         .advertSeen = true},
    };
    return all;
}

std::string demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 ? name.get() : type.name();
}

/// The topmost popup that is open and shown, in the order of drawing.
const Base_pop* topPopup(const rt::DisplayObject& object) {
    if (!object.visible()) return nullptr;
    const Base_pop* top = nullptr;
    if (const auto* popup = dynamic_cast<const Base_pop*>(&object); popup && popup->isStart) top = popup;
    if (const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) {
            if (const Base_pop* above = topPopup(*child)) top = above;
        }
    }
    return top;
}

/// Waits for the transfers under way, which come in real time, so that a launch's settings are in before play.
void settle(rt::Runtime& runtime) {
    for (int tries = 0; tries < 5000; ++tries) {
        runtime.poll();
        if (!runtime.http().busy()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

struct Played {
    std::vector<play::Frame> frames;
    std::vector<std::string> lines;
};

Played playVisit(const Visit& visit, const play::Watch& watch) {
    TempDir folder;
    const fs::path saves = folder.path() / "saves";
    std::optional<AppServer> server;
    if (visit.server) server.emplace(folder.path() / "server.log");
    const auto configure = [&](HeadlessGame& game) {
        game.settings.dataDir = saves;
        if (server) game.settings.appServerHost = game.settings.pushServerHost = server->host();
        if (!visit.device.empty()) game.settings.device = visit.device;
    };
    if (visit.save) {
        HeadlessGame maker;
        configure(maker);
        visit.save(maker);
        for (const std::string& error : maker.takeErrors()) std::cerr << visit.name << ": " << error << '\n';
    }
    if (visit.edit) visit.edit(saves);

    HeadlessGame game;
    configure(game);
    game.launch(visit.seed);
    if (visit.advertSeen) {
        game.app().adManager->zengamenCnt = 1;
        settle(*game.runtime);
    }
    const play::Namer name = [&] {
        const Main* main = Main::getInstance();
        const SceneController* scenes = main ? main->sceneController.get() : nullptr;
        const SceneClass scene = scenes ? scenes->targetClass() : nullptr;
        std::string screen = scene ? scene->name : "(start)";
        if (scenes && scenes->loading->parent()) return std::pair{"the change to " + screen, true};
        if (const Base_pop* popup = topPopup(game.runtime->stage())) screen += " / " + demangled(typeid(*popup));
        return std::pair{screen, false};
    };
    Played played;
    played.frames =
        play::playTimed(game, std::string(ZARMENIA_SOURCE_DIR) + "/" + visit.script, name, &played.lines, watch);
    for (const std::string& error : game.takeErrors()) std::cerr << visit.name << ": " << error << '\n';
    return played;
}

/// One screen's figures in one run.
struct Figures {
    std::size_t frames = 0;
    double p50 = 0;
    double p99 = 0;
    double longest = 0;
    const play::Frame* worst = nullptr;
};

Figures figuresOf(const std::vector<const play::Frame*>& frames) {
    Figures figures;
    std::vector<double> times;
    for (const play::Frame* frame : frames) {
        times.push_back(frame->ms);
        if (!figures.worst || frame->ms > figures.worst->ms) figures.worst = frame;
    }
    figures.frames = times.size();
    figures.p50 = play::percentile(times, 0.5);
    figures.p99 = play::percentile(times, 0.99);
    figures.longest = figures.worst ? figures.worst->ms : 0;
    return figures;
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 1;
    std::string only;
    std::size_t profileFirst = 0;
    std::size_t profileLast = 0;
    std::string control;
    std::string ack;
    std::size_t longest = 8;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::stoi(argv[++i]));
        } else if (word == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (word == "--profile" && i + 4 < argc) {
            profileFirst = std::stoul(argv[++i]);
            profileLast = std::stoul(argv[++i]);
            control = argv[++i];
            ack = argv[++i];
        } else if (word == "--longest" && i + 1 < argc) {
            longest = std::stoul(argv[++i]);
        } else {
            std::cerr << "usage: zarmenia_walk [--runs N] [--only VISIT] [--longest N] [--profile FIRST LAST CONTROL "
                         "ACK]\n";
            return 2;
        }
    }

    const play::Watch watch = play::profilerWatch(control, ack, profileFirst, profileLast);

    // By screen, over all visits and by visit, in the order first met: each run's figures.
    constexpr std::size_t EVERY_VISIT = SIZE_MAX;
    struct Row {
        std::size_t visit;  ///< EVERY_VISIT for the screen wherever it showed
        std::string screen;
        std::vector<Figures> runs;
    };
    std::vector<Row> rows;
    std::vector<std::vector<Played>> played(visits().size());
    const auto note = [&](std::size_t visit, const std::string& screen, const std::vector<const play::Frame*>& frames) {
        auto row = std::ranges::find_if(rows, [&](const Row& r) { return r.visit == visit && r.screen == screen; });
        if (row == rows.end()) row = rows.insert(rows.end(), {visit, screen, {}});
        row->runs.push_back(figuresOf(frames));
    };
    for (int run = 0; run < runs; ++run) {
        std::map<std::string, std::vector<const play::Frame*>> everywhere;
        std::vector<std::string> everywhereOrder;
        for (std::size_t v = 0; v < visits().size(); ++v) {
            const Visit& visit = visits()[v];
            if (!only.empty() && visit.name.find(only) == std::string::npos) continue;
            try {
                played[v].push_back(playVisit(visit, watch));
            } catch (const std::exception& error) {
                std::cerr << visit.name << ": " << error.what() << '\n';
                return 1;
            }
            std::map<std::string, std::vector<const play::Frame*>> byScreen;
            std::vector<std::string> order;
            for (const play::Frame& frame : played[v].back().frames) {
                auto& some = byScreen[frame.screen];
                if (some.empty()) order.push_back(frame.screen);
                some.push_back(&frame);
                auto& all = everywhere[frame.screen];
                if (all.empty()) everywhereOrder.push_back(frame.screen);
                all.push_back(&frame);
            }
            for (const std::string& screen : order) note(v, screen, byScreen[screen]);
        }
        for (const std::string& screen : everywhereOrder) note(EVERY_VISIT, screen, everywhere[screen]);
    }

    // Where a frame was played: its visit, and the script's line.
    const auto madeBy = [&](const play::Frame* frame, bool naming) {
        for (std::size_t v = 0; v < played.size(); ++v) {
            for (const Played& one : played[v]) {
                if (one.frames.empty() || frame < &one.frames.front() || frame > &one.frames.back()) continue;
                if (frame->line <= 0) return naming ? visits()[v].name : std::string();
                std::string text = one.lines[static_cast<std::size_t>(frame->line) - 1];
                text = text.substr(0, text.find('#'));
                while (!text.empty() && text.back() == ' ') text.pop_back();
                return (naming ? visits()[v].name + ", " : "") + "frame " + std::to_string(frame->step) + " of line " +
                       std::to_string(frame->line) + ": `" + text + "`";
            }
        }
        return std::string();
    };
    const auto printRows = [&](bool everyVisit) {
        for (const Row& row : rows) {
            if ((row.visit == EVERY_VISIT) != everyVisit) continue;
            std::vector<double> p50, p99, most;
            for (const Figures& figures : row.runs) {
                p50.push_back(figures.p50);
                p99.push_back(figures.p99);
                most.push_back(figures.longest);
            }
            const double longestMedian = median(most);
            const Figures& typical =
                *std::ranges::find_if(row.runs, [&](const Figures& f) { return f.longest == longestMedian; });
            std::cout << "| " << (row.runs.size() == static_cast<std::size_t>(runs) ? "" : "(not every run) ");
            if (!everyVisit) std::cout << visits()[row.visit].name << " | ";
            std::cout << row.screen << " | " << typical.frames << " | " << median(p50) << " | " << median(p99) << " | "
                      << longestMedian << " | " << madeBy(typical.worst, everyVisit) << " |\n";
        }
    };
    std::cout << std::fixed << std::setprecision(1);
    std::cout << "| screen | frames | 50th percentile, ms | 99th percentile, ms | longest, ms | made by |\n"
                 "|---|---|---|---|---|---|\n";
    printRows(true);
    std::cout << "\nby visit:\n\n| visit | screen | frames | 50th percentile, ms | 99th percentile, ms | longest, ms | "
                 "made by |\n|---|---|---|---|---|---|---|\n";
    printRows(false);

    std::vector<std::pair<const play::Frame*, std::size_t>> all;
    for (std::size_t v = 0; v < played.size(); ++v) {
        if (played[v].empty()) continue;
        for (const play::Frame& frame : played[v].back().frames) all.emplace_back(&frame, v);
    }
    std::ranges::sort(all, std::greater{}, [](const auto& one) { return one.first->ms; });
    std::cout << "\nthe longest frames of the last run:\n";
    for (std::size_t i = 0; i < std::min(all.size(), longest); ++i) {
        const auto& [frame, v] = all[i];
        const std::vector<std::string>& lines = played[v].back().lines;
        const auto number = frame - played[v].back().frames.data() + 1;
        std::cout << "  " << visits()[v].name << ", frame " << number << ", " << frame->screen << ": " << frame->ms
                  << " ms (" << frame->wallMs << " ms passed; drawing " << frame->drawMs << " ms)";
        if (frame->line > 0) {
            std::cout << ", frame " << frame->step << " of line " << frame->line << ": "
                      << lines[static_cast<std::size_t>(frame->line) - 1];
        }
        std::cout << '\n';
    }
    return 0;
}
