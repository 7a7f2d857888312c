#include "shell/level_records.h"

#include <algorithm>
#include <cmath>

#include "platform/core/json_file.h"
#include "platform/core/log.h"
#include "platform/services/kv_store.h"

int StarsFor(const StarLimits& limits, double seconds) {
    if (seconds <= limits.three) return 3;
    if (seconds <= limits.two) return 2;
    if (seconds <= limits.one) return 1;
    return 0;
}

std::optional<LevelRecord> ReadLevelRecord(int level) {
    const auto row = cw::KvStore::Current().GetLevelRecord(level);
    if (!row) return std::nullopt;
    const bool timeSound =
        row->bestSeconds && std::isfinite(*row->bestSeconds) && *row->bestSeconds > 0;
    const bool starsSound = row->stars && *row->stars >= 0 && *row->stars <= 3;
    if (!timeSound || !starsSound) {
        cw::Log::Write("Level record " + std::to_string(level) +
                       " is damaged; it counts as no record");
        return std::nullopt;
    }
    return LevelRecord{*row->bestSeconds, static_cast<int>(*row->stars)};
}

WinRecord KeepWin(int level, double seconds, int stars) {
    WinRecord win{seconds, stars, true, {seconds, stars}};
    if (const auto old = ReadLevelRecord(level)) {
        win.newBest = seconds < old->bestSeconds;
        win.kept = {std::min(seconds, old->bestSeconds), std::max(stars, old->stars)};
    }
    auto& store = cw::KvStore::Current();
    store.SetLevelRecord(level, win.kept.bestSeconds, win.kept.stars);
    store.Flush();
    return win;
}

int TotalStars(int levelCount) {
    int total = 0;
    for (int level = 1; level <= levelCount; ++level)
        if (const auto record = ReadLevelRecord(level)) total += record->stars;
    return total;
}

std::string StarRow(int stars) {
    std::string row;
    for (int i = 0; i < 3; ++i) row += i < stars ? "\u2605" : "\u2606";
    return row;
}

std::optional<StarLimits> LoadStarLimits(const std::string& dataDir, int level) {
    const std::string name = "levels/star-times.json";
    const std::string path = dataDir.empty() ? name : dataDir + "/" + name;
    try {
        const nlohmann::json file = cw::ReadJsonFile(path);
        const nlohmann::json* levels =
            file.is_object() && file.contains("levels") ? &file["levels"] : nullptr;
        if (!levels || !levels->is_array())
            throw cw::JsonFileError(name + ": /levels: expected a list of levels");
        for (size_t i = 0; i < levels->size(); ++i) {
            const nlohmann::json& entry = (*levels)[i];
            if (!entry.is_object() || entry.value("level", 0) != level) continue;
            const std::string at = name + ": /levels/" + std::to_string(i) + "/stars: ";
            const nlohmann::json stars = entry.value("stars", nlohmann::json());
            if (!stars.is_array() || stars.size() != 3 ||
                !std::all_of(stars.begin(), stars.end(),
                             [](const nlohmann::json& s) { return s.is_number(); }))
                throw cw::JsonFileError(at + "expected three numbers of seconds");
            StarLimits limits{stars[0].get<double>(), stars[1].get<double>(),
                              stars[2].get<double>()};
            if (!(limits.three > 0 && limits.three <= limits.two && limits.two <= limits.one))
                throw cw::JsonFileError(at +
                                        "expected positive seconds, each at least the one "
                                        "before");
            return limits;
        }
        throw cw::JsonFileError(name + ": no entry for level " + std::to_string(level));
    } catch (const cw::JsonFileError& e) {
        cw::Log::Write(std::string(e.what()) + "; the level is won without stars");
        return std::nullopt;
    }
}
