#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// The development server as a real process on a free loopback port, for the length of one
// fixture. The constructor returns once the server accepts connections; `options` are more of
// the server's command-line options (a fault rate).
class DevServerProcess {
public:
    explicit DevServerProcess(std::vector<std::string> options = {}) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args = {CW_DEVSERVER_EXE, "--port", "0"};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (pid_ > 0) port_ = ReadPort(out[0]);
        close(out[0]);
        if (port_ <= 0) ADD_FAILURE() << "devserver did not start";
    }
    ~DevServerProcess() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // A loopback address where nothing listens: connections to it are refused.
    static std::string RefusedUrl(const std::string& path) {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        bind(s, reinterpret_cast<sockaddr*>(&addr), len);
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        close(s);  // bound but never listening, and now released
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + path;
    }

private:
    // Reads the "listening on" line, waiting at most 10 s so a broken server cannot hang a test.
    static int ReadPort(int fd) {
        std::string line;
        while (line.find('\n') == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 10000) <= 0) return -1;
            char buf[256];
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) return -1;
            line.append(buf, static_cast<size_t>(n));
        }
        const auto colon = line.rfind(':');
        return colon == std::string::npos ? -1 : std::atoi(line.c_str() + colon + 1);
    }

    pid_t pid_ = -1;
    int port_ = -1;
};
