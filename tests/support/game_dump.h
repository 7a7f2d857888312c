#pragma once

#include <gtest/gtest.h>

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
