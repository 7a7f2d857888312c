#include "platform/services/open_url.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/core/context.h"
#include "platform/core/log.h"

namespace cw {
namespace {

constexpr std::array<std::string_view, 4> kAllowedSchemes = {"http://", "https://", "market://",
                                                             "itms-apps://"};

struct Opener {
    std::mutex mutex;
    std::function<bool(const std::string&)> fn;
};

Opener& opener() { return Context::Current().Get<Opener>(); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The address as it may appear inside one log line.
std::string Printable(const std::string& url) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void Refuse(const std::string& url, const char* why) {
    Log::Write("Refused to open address \"" + Printable(url) + "\": " + why);
}

const char* Rejection(const std::string& url) {
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return "it contains whitespace or control characters";
    }
    for (auto scheme : kAllowedSchemes) {
        if (StartsWithNoCase(url, scheme)) {
            return url.size() > scheme.size() ? nullptr : "it names no target";
        }
    }
    return "only http, https, market and itms-apps addresses are opened";
}

// The first executable `name` on PATH, looked up here because the forked child may only make
// async-signal-safe calls.
std::string FindOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        auto colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string_view::npos) return {};
        dirs.remove_prefix(colon + 1);
    }
}

// Starts `program url` as a grandchild, so it is never ours to reap, and reports whether the
// exec itself succeeded through a close-on-exec pipe.
bool Spawn(const std::string& program, const std::string& url) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    const char* argv[] = {program.c_str(), url.c_str(), nullptr};

    pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        close(pipeFds[0]);
        setsid();
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execv(argv[0], const_cast<char* const*>(argv));
            int err = errno;
            (void)!write(pipeFds[1], &err, sizeof err);
            _exit(127);
        }
        if (grandchild < 0) {
            int err = errno;
            (void)!write(pipeFds[1], &err, sizeof err);
        }
        _exit(0);
    }
    close(pipeFds[1]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    // EOF without data: the exec went through and closed the pipe.
    int err = 0;
    ssize_t got;
    while ((got = read(pipeFds[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    close(pipeFds[0]);
    return got == 0;
}

bool OpenWithXdg(const std::string& url) {
    std::string program = FindOnPath("xdg-open");
    if (program.empty()) {
        Log::Write("Cannot open address \"" + url + "\": xdg-open was not found");
        return false;
    }
    if (!Spawn(program, url)) {
        Log::Write("Cannot open address \"" + url + "\": xdg-open could not be started");
        return false;
    }
    return true;
}

}  // namespace

bool IsOpenableUrl(const std::string& url) { return Rejection(url) == nullptr; }

bool OpenUrl(const std::string& url) {
    if (const char* why = Rejection(url)) {
        Refuse(url, why);
        return false;
    }
    std::function<bool(const std::string&)> fn;
    {
        std::lock_guard lock(opener().mutex);
        fn = opener().fn;
    }
    return fn ? fn(url) : OpenWithXdg(url);
}

void LogUrlsInsteadOfOpening() {
    SetUrlOpener([](const std::string& url) {
        Log::Write("Would open address \"" + url + "\"");
        return true;
    });
}

void SetUrlOpener(std::function<bool(const std::string&)> fn) {
    std::lock_guard lock(opener().mutex);
    opener().fn = std::move(fn);
}

}  // namespace cw
