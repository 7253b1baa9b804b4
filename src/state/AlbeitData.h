#pragma once

#include <string>

#include "state/RecordTable.h"

class MasterRow;

/// A part-time job: one row of AlbeitMaster.txt.
class AlbeitData {
public:
    explicit AlbeitData(const MasterRow& row);

    /// The last job whose first chapter has come, or else the first job. Null only before the master data are parsed.
    static const AlbeitData* getChapterAlbeitData(int chapter);
    /// Pro's table of jobs.
    static inline const RecordTable<AlbeitData>* database = nullptr;

    int index;
    int chapter;
    std::string image;
    std::string name;
    std::string text;
    int workTime;  ///< hours
    double reward;
};
