#pragma once

#include <optional>
#include <string>

namespace cw {

// Facts a test may pin down; unset fields keep the real value.
struct DeviceFacts {
    std::optional<std::string> version;
    std::optional<std::string> identifier;
    std::optional<std::string> platform;
    std::optional<std::string> operatingSystem;
    std::optional<int> systemMemoryMB;
    std::optional<std::string> uniqueId;
};

// Facts about the running application and the machine it runs on.
class Device {
public:
    static std::string Version();          // the build's version, e.g. "0.1.0"
    static std::string Identifier();       // as the runner set it, e.g. "com.example.game"
    static std::string Platform();         // "Linux"
    static std::string OperatingSystem();  // from uname: "Linux <release> <machine>"
    static int SystemMemoryMB();
    // 32 hex digits, random, made once and kept in the file "device-id" of the save
    // directory; stable for the run even when that file cannot be written.
    static std::string UniqueId();

    // The application's reverse-DNS id; empty until the runner sets it.
    static void SetIdentifier(std::string identifier);
    // Where UniqueId keeps its file; until it is set, the id lasts only for the run.
    static void SetSaveDir(std::string dir);

    // Merges the set fields of `facts` over earlier overrides.
    static void Override(const DeviceFacts& facts);
    static void ResetOverrides();
};

}  // namespace cw
