#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

/// An HTTP server on 127.0.0.1 for the game's requests. It answers each path with the text set for it (404 for
/// others), and writes down every request as "path?query" in the order they came.
class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };

    LoopbackServer();
    ~LoopbackServer();

    /// "127.0.0.1:PORT", as a host setting.
    const std::string& host() const { return host_; }

    void answer(const std::string& path, Reply reply);
    /// Answers each file of the folder at its path below it, as zarmenia-server does.
    void serveFolder(const std::filesystem::path& folder);
    /// Requests to the path wait until release() before they are answered.
    void hold(const std::string& path);
    void release();

    /// The requests so far, as "path?query", and those of one path.
    std::vector<std::string> requests() const;
    std::vector<std::string> requests(const std::string& path) const;
    /// The requests of one path that arrived, waiting up to a second of real time for `count` of them.
    std::vector<std::string> awaitRequests(const std::string& path, std::size_t count) const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::string host_;
    mutable std::mutex lock_;
    std::condition_variable released_;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> held_;
    bool releasing_ = false;
    std::vector<std::pair<std::string, std::string>> requests_;
};
