#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

// Lookups in the scene a game run writes with --dump.

// The dumped object at `path`, or null when the run had none there.
inline const nlohmann::json* DumpedObject(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

// Whether the dumped object at `path` was active; a missing one fails the test.
inline bool DumpedActiveSelf(const nlohmann::json& dump, const std::string& path) {
    if (const nlohmann::json* o = DumpedObject(dump, path)) return (*o)["activeSelf"];
    ADD_FAILURE() << "no object " << path;
    return false;
}

// The reflected fields of the `type` component of the dumped object at `path`, or null.
inline const nlohmann::json* DumpedFields(const nlohmann::json& dump, const std::string& path,
                                          const std::string& type) {
    if (const nlohmann::json* o = DumpedObject(dump, path))
        for (const auto& c : (*o)["components"])
            if (c["type"] == type) return &c["fields"];
    return nullptr;
}

// The dump file a run wrote.
inline nlohmann::json ReadDump(const std::string& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}
