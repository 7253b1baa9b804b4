#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

/// zarmenia-server on a free port of 127.0.0.1, serving the repo's sample pages; stopped with the test.
class AppServer {
public:
    /// `mode` is one of the server's answering modes ("normal", "slow", "error", "error500", "garbage").
    explicit AppServer(const std::filesystem::path& log, const std::string& mode = "normal") : log_(log) {
        const std::string pages = std::string(ZARMENIA_SOURCE_DIR) + "/server/pages";
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const char* arguments[] = {
            ZARMENIA_SERVER_EXECUTABLE, "--port", "0", "--pages", pages.c_str(), "--mode", mode.c_str(), nullptr};
        if (posix_spawn(&pid_, ZARMENIA_SERVER_EXECUTABLE, &files, nullptr, const_cast<char**>(arguments), environ) !=
            0)
            throw std::runtime_error("cannot start zarmenia-server");
        posix_spawn_file_actions_destroy(&files);
        for (int tries = 0; tries < 5000 && host_.empty(); ++tries) {
            std::smatch found;
            const std::string first = lines().empty() ? "" : lines().front();
            if (std::regex_search(first, found, std::regex("listening on (127\\.0\\.0\\.1:[0-9]+)"))) host_ = found[1];
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (host_.empty()) throw std::runtime_error("zarmenia-server says not where it listens");
        setenv("no_proxy", "127.0.0.1", 1);
    }
    ~AppServer() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

    const std::string& host() const { return host_; }

    std::vector<std::string> lines() const {
        std::ifstream in(log_);
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);) all.push_back(line);
        return all;
    }
    /// The logged requests of one path. The server logs an answer once it has gone, so this waits up to a second
    /// of real time for `atLeast` of them.
    std::vector<std::string> requests(const std::string& path, std::size_t atLeast = 0) const {
        std::vector<std::string> some;
        for (int tries = 0; tries < 1000; ++tries) {
            some.clear();
            for (const std::string& line : lines()) {
                if (line.starts_with("GET " + path + "?") || line.starts_with("GET " + path + " "))
                    some.push_back(line);
            }
            if (some.size() >= atLeast) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return some;
    }

private:
    std::filesystem::path log_;
    pid_t pid_ = 0;
    std::string host_;
};
