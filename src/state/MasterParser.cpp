/*
 * Fills Pro from the master text files and throws MasterDataError at the first problem. readRows()
 * splits a file into rows, forEachNumbered() checks the row numbers and hands each row to a step,
 * and the step adds a record and checks it. file_ and row_ hold the current position, which fail()
 * puts into the message. Many records are added before they are checked, so Pro is ready for use
 * only once parse() has returned.
 */
#include "state/MasterParser.h"

#include <algorithm>
#include <utility>

#include "state/MasterDataError.h"
#include "state/Pro.h"
#include "state/TextManager.h"
#include "state/Utility.h"

void MasterParser::parse() {
    // Each file refers only to those before it.
    parsePeople();
    parseSpecialItems();
    parseCatalog();
    // Needs the whole catalogue, since a treasure's page depends on the values of the others in
    // its category.
    numberCatalogPages();
    parseObjects();
    parseShops();
    parseOrders();
    parseChapters();
    parseJobs();
    parseHintTemplates();
    parseStoryTexts();
}

void MasterParser::parsePeople() {
    const auto rows = readRows("NPCMaster.txt");
    forEachNumbered(rows, [this](const MasterRow& row) {
        // Pro's lookup tables keep pointers to the added records, here and in the steps below, so
        // a record must stay at its address while more rows are added.
        const NPCData& person = pro_.NPC_DB.add(row);
        requireRange("district", person.myAreaNo, Pro::AREA_COUNT);
        requireRange("place", person.areaCharIndex, Pro::NPC_COUNT);
        // The two range checks must come first, as both numbers index the array. The exchange
        // returns the former entry, so anything but null means that two rows claim one place.
        const NPCData* before = std::exchange(pro_.NPC_AREA_Master[person.myAreaNo][person.areaCharIndex], &person);
        if (before) {
            fail("district " + std::to_string(person.myAreaNo) + ", place " + std::to_string(person.areaCharIndex) +
                 " has townsperson " + std::to_string(before->npcID) + " already");
        }
    });
    // A street draws all of its places. The missing one would have been the next row.
    row_ = static_cast<int>(rows.size()) + 1;
    for (int area = 1; area <= Pro::AREA_COUNT; ++area) {
        for (int place = 1; place <= Pro::NPC_COUNT; ++place) {
            if (pro_.NPC_AREA_Master[area][place]) continue;
            fail("the table ends without a townsperson at district " + std::to_string(area) + ", place " +
                 std::to_string(place));
        }
    }
}

void MasterParser::parseSpecialItems() {
    forEachNumbered(readRows("SPItemMaster.txt"), [this](const MasterRow& row) {
        const SPItemData& item = pro_.SP_ITEM_DB.add(row);
        // A 0 names no tool and is let through; the district below works the same way.
        if (item.unlockCommandNo != 0) requireRange("tool", item.unlockCommandNo, Pro::COMMAND_COUNT);
        if (item.unlockAreaNo != 0) requireRange("district", item.unlockAreaNo, Pro::AREA_COUNT);
    });
}

void MasterParser::parseCatalog() {
    forEachNumbered(readRows("CatalogDataMaster.txt", 1), [this](const MasterRow& row) {
        const ItemData& item = pro_.catalogDataBase.add(row);
        requireRange("catalogue number", item.index, Pro::CATALOG_CAPACITY);
        // Tests the text and not categolyNo, which is at least 1 even for an unknown text and
        // would let it pass as the first category.
        if (ItemData::categolyNoOf(item.categoly) == 0) failCell(row, ItemData::CATEGOLY_COLUMN, "category");
        // Treasures left out here get no page and keep numbering 0.
        if (!item.isNoUse) pro_.categolyHyoukagakuOrderList[item.categolyNo].push_back(&item);
    });
    for (int categoly = 1; categoly <= Pro::CATEGOLY_COUNT; ++categoly) {
        // Counts over the whole catalogue, so treasures with isNoUse count too, although they are
        // in no book.
        if (std::ranges::count(pro_.catalogDataBase, categoly, &ItemData::categolyNo) == 0) {
            fail("the table ends without a treasure of category " + std::to_string(categoly));
        }
    }
}

void MasterParser::numberCatalogPages() {
    for (Pro::ItemList& book : pro_.categolyHyoukagakuOrderList) {
        // Cheapest first, with equal values in file order so that pages do not change between
        // runs. Values of 300, 100 and 300 get pages 2, 1 and 3.
        std::ranges::stable_sort(book, {}, &ItemData::hyoukagaku);
        const int pages = static_cast<int>(book.size());
        int page = 0;
        // The book holds const pointers, so the record is fetched again by its number to be
        // changed.
        for (const ItemData* item : book) pro_.catalogDataBase[item->index]->setPageNumbering(++page, pages);
        pro_.CATALOG_MAX_LEN = std::max(pro_.CATALOG_MAX_LEN, pages);
    }
}

void MasterParser::parseObjects() {
    forEachNumbered(readRows("ObjectDataMaster.txt", 1), [this](const MasterRow& row) {
        ObjectData& object = pro_.objectDataTemplates.add(row);
        // The number has to be in range before the next line looks the treasure up.
        requireRange("treasure", object.tresureNo, pro_.catalogDataBase.rowCount());
        object.registTresureLink(pro_.catalogDataBase);
        // An unused object is still linked to its treasure, but it may lack a name or touch word
        // and joins no pattern list.
        if (object.no_use_flg != 0) return;
        if (!row.has(ObjectData::NAME_COLUMN)) fail("the row ends before the object's name");
        if (!ObjectData::isTouchWord(row.text(ObjectData::TOUCH_COLUMN))) {
            failCell(row, ObjectData::TOUCH_COLUMN, "touch word");
        }
        auto& patterns = pro_.objectPatterns[object.tresureNo];
        // An object with isTresure goes to the front and the others to the end: rows A, G, B,
        // where only G has it, give G, A, B.
        patterns.insert(object.isTresure ? patterns.begin() : patterns.end(), &object);
    });
}

void MasterParser::parseShops() {
    constexpr int SHOPS = Pro::AREA_COUNT * Pro::SHOP_COUNT;
    const auto talks = readRows("ShopCharTalkMaster.txt", SHOPS);
    // Read after the talks, because readRows() sets file_ and failures in the loop must name this
    // file.
    const auto rows = readRows("ShopDataMaster.txt", SHOPS);
    row_ = 0;
    for (const MasterRow& row : rows) {
        // These rows are matched to the talks by position. At least SHOPS talks were read, so the
        // index below is valid once the row is within that limit.
        requireRange("row", ++row_, SHOPS);
        const ShopData& shop = pro_.shops_.add(row, talks[row_ - 1]);
        requireRange("district", shop.area, Pro::AREA_COUNT);
        requireRange("shop", shop.index, Pro::SHOP_COUNT);
        // There are exactly SHOPS rows by now or the parse fails, each in range and none claiming
        // a shop twice, so no shop can be left without a row.
        if (std::exchange(pro_.shopData[shop.area][shop.index], &shop)) fail("that shop has a row already");
    }
}

void MasterParser::parseOrders() {
    const auto rows = readRows("OrderListMaster.txt");
    forEachNumbered(rows, [this](const MasterRow& row) {
        // Both numbers are checked on the raw rows, before OrderMaster is built from them and the
        // two tables.
        requireRange("object", row.integer(OrderProperty::WANT_OBJECT_COLUMN), pro_.objectDataTemplates.rowCount());
        requireRange("townsperson", row.integer(OrderProperty::OWNER_COLUMN), pro_.NPC_DB.rowCount());
    });
    pro_.ORDER_DB = std::make_unique<OrderMaster>(rows, pro_.objectDataTemplates, pro_.NPC_DB);
}

void MasterParser::parseChapters() {
    forEachNumbered(readRows("ChapterMissionMaster.txt", 1), [this](const MasterRow& row) {
        const ChapterMission& mission = pro_.CHAPTER_MISSION_DB.add(row, pro_.catalogDataBase);
        const int target = row.integer(ChapterMission::TARGET_COLUMN);
        // A target of 0 or less means no treasure, so the district and shop are not checked
        // either.
        if (target <= 0) return;
        requireRange("treasure", target, pro_.catalogDataBase.rowCount());
        requireRange("district", mission.area, Pro::AREA_COUNT);
        requireRange("shop", mission.shop, Pro::SHOP_COUNT);
    });
}

void MasterParser::parseJobs() {
    forEachNumbered(readRows("AlbeitMaster.txt", 1), [this](const MasterRow& row) { pro_.ALBEIT_DB.add(row); });
}

void MasterParser::parseHintTemplates() {
    const auto rows = readRows("HintTemplateMaster.txt", Pro::CATEGOLY_COUNT);
    for (int categoly = 1; categoly <= Pro::CATEGOLY_COUNT; ++categoly) {
        // The row's position is the category, as column 1 holds the template itself. Rows beyond
        // the last category are ignored.
        pro_.hintTemplates_[categoly] = rows[categoly - 1].text(1);
    }
}

void MasterParser::parseStoryTexts() {
    for (const MasterRow& row : readRows("StoryTextMaster.txt", 1)) {
        std::string text = row.text(2);
        // The mark is two bytes long in UTF-8, hence the 2. The line break put in its place
        // contains no mark, so the loop comes to an end.
        for (std::size_t mark; (mark = text.find("Θ")) != std::string::npos;) text.replace(mark, 2, "\n");
        if (!pro_.storyTexts_.emplace(row.text(1), std::move(text)).second) fail("the key is there twice");
    }
}

std::vector<MasterRow> MasterParser::readRows(const char* file, int minimumRows) {
    MasterText::Table table = Utility::getStringToArrayArray(texts_.getLoadText(file));
    std::vector<MasterRow> rows;
    // Entry 0 of the table is skipped, so rows[0] is row 1 in messages.
    for (std::size_t row = 1; row < table.size(); ++row) rows.emplace_back(std::move(table[row]));

    file_ = file;
    // Points at the first row that is not there: a table of 5 entries has 4 rows, and a missing
    // one would be row 5.
    row_ = static_cast<int>(table.size());
    if (std::ssize(rows) < minimumRows) fail(rows.empty() ? "the file is missing or empty" : "the row is missing");
    return rows;
}

void MasterParser::forEachNumbered(const std::vector<MasterRow>& rows,
                                   const std::function<void(const MasterRow&)>& visit) {
    row_ = 0;
    for (const MasterRow& row : rows) {
        // Makes the number in column 1 equal to the row's position, so other files can refer to a
        // record by it. A third row numbered 4 fails as row 3.
        if (row.integer(1) != ++row_) fail("column 1 is \"" + row.text(1) + "\", not the row number");
        visit(row);
    }
}

void MasterParser::requireRange(const char* what, int number, int last) const {
    // Numbers count from 1, so 0 fails as well.
    if (number >= 1 && number <= last) return;
    fail(std::string(what) + " " + std::to_string(number) + " is outside 1.." + std::to_string(last));
}

void MasterParser::failCell(const MasterRow& row, int column, const std::string& what) const {
    const std::string cell = "column " + std::to_string(column);
    // fail() throws, so the text of the cell is read below only if the column exists.
    if (!row.has(column)) fail(cell + " is missing; it must hold a " + what);
    fail(cell + " \"" + row.text(column) + "\" is no " + what);
}

void MasterParser::fail(const std::string& problem) const {
    throw MasterDataError(file_, row_, problem);
}
