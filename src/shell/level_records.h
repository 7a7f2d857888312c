#pragma once

#include <optional>
#include <string>

// Best times and stars per level, beside the saved progress in a table of their own (the
// progress keys stay as they are). Every write is flushed at once, like the progress.

// The seconds within which a win earns three, two and one star; a slower win earns none.
struct StarLimits {
    double three = 0;
    double two = 0;
    double one = 0;
};

struct LevelRecord {
    double bestSeconds = 0;
    int stars = 0;  // the most a win of the level has earned, 0..3
};

// What one win changed.
struct WinRecord {
    double seconds = 0;
    int stars = 0;
    bool newBest = false;  // faster than every earlier win, or the first
    LevelRecord kept;      // the record as stored now
};

int StarsFor(const StarLimits& limits, double seconds);

// The stored record, or nullopt for none. A row that cannot be a record (a time that is not a
// positive number, stars outside 0..3) is no record, with one log line.
std::optional<LevelRecord> ReadLevelRecord(int level);

// Records a win of `level` in `seconds` with `stars`: keeps the faster time and the most stars,
// and flushes.
WinRecord KeepWin(int level, double seconds, int stars);

// Stars of levels 1..levelCount together.
int TotalStars(int levelCount);

// "★★☆": `stars` of three, filled first.
std::string StarRow(int stars);

// The limits of `level` from data/levels/star-times.json under `dataDir`. A file that cannot be
// read, or a level without a sound entry, gives nullopt with one log line naming the file.
std::optional<StarLimits> LoadStarLimits(const std::string& dataDir, int level);
