#pragma once

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

// Runs the real cranework executable with `args`; stdout and stderr come back together.
struct GameRun {
    int exitCode = -1;
    std::string output;
};

// Tests stay on loopback: the connectivity probe goes to a closed loopback port unless `args`
// name another address (a later --set wins).
// `exe` is the game's executable, wherever it was put.
inline GameRun RunGameAt(const std::string& exe, const std::string& args,
                         const std::string& env = "") {
    const std::string cmd = env + (env.empty() ? "" : " ") + exe +
                            " --set probe_url=http://127.0.0.1:1/probe " + args + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline GameRun RunGame(const std::string& args, const std::string& env = "") {
    return RunGameAt(CW_CRANEWORK_EXE, args, env);
}
