#pragma once

#include "StateTest.h"
#include "platform/store/Database.h"
#include "platform/text/TextField.h"

/// The game with a look at its files from outside.
class SaveFileTest : public StateTest {
protected:
    SaveFileTest() { masters.addTreasure({}); }

    std::filesystem::path saveFile() const { return settings.dataDir / "tavrinDB.db"; }
    std::filesystem::path backupFile() const { return settings.dataDir / "tavrinDB_BACKUP.db"; }

    /// Runs a statement on a connection of its own, as another program would.
    std::vector<rt::SqlRow> peer(const std::string& sql) {
        return rt::Database(saveFile(), rt::Database::Access::ReadWrite).execute(sql);
    }

    /// Empty while the error panel is not shown.
    std::string panelText() {
        const auto* message = dynamic_cast<rt::TextField*>(driver->find("ErrorPanel.message"));
        return message ? message->text() : "";
    }
};
