/*
 * Runs an HTTP server on a thread of its own while the test scripts its replies and reads its log.
 * The request handler and the public methods share the replies, the held paths and the log under
 * lock_, and released_ wakes the handlers that wait on a held path. The constructor returns only
 * when the server is running.
 */
#include "support/LoopbackServer.h"

#include <fstream>

#include <httplib.h>

#include <chrono>
#include <condition_variable>

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    // Keeps requests to this address from going through a proxy set in the environment.
    setenv("no_proxy", "127.0.0.1", 1);
    // A connection kept open would hold up the server's stop until it timed out.
    server_->set_keep_alive_max_count(1);
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        const std::size_t query = request.target.find('?');
        std::unique_lock lock(lock_);
        // Logged before any waiting, so a test can see a held request arrive. The path comes
        // without its query, which is cut from the raw target: "/a?b=1" is filed under "/a".
        requests_.emplace_back(request.path,
                               request.path + (query == std::string::npos ? "" : request.target.substr(query)));
        if (std::ranges::find(held_, request.path) != held_.end()) {
            // Waiting gives up the lock, so other requests and release() can go on. After 20
            // seconds the request is answered anyway.
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return releasing_; });
        }
        // Looked up after the wait, so a reply set while the request was held is the one sent.
        const auto found = replies_.find(request.path);
        const Reply reply = found == replies_.end()
                                ? Reply{404, "<html><head><title>404 Not Found</title></head></html>"}
                                : found->second;
        response.status = reply.status;
        response.set_content(reply.body, "text/plain");
    });
    // The system picks a free port. Binding here, before the thread starts, makes it known to
    // host_.
    host_ = "127.0.0.1:" + std::to_string(server_->bind_to_any_port("127.0.0.1"));
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    // A handler still waiting on a held path would otherwise delay the join.
    release();
    server_->stop();
    thread_.join();
}

void LoopbackServer::answer(const std::string& path, Reply reply) {
    const std::lock_guard lock(lock_);
    replies_[path] = std::move(reply);
}

void LoopbackServer::hold(const std::string& path) {
    const std::lock_guard lock(lock_);
    held_.push_back(path);
    // An earlier release() left this true, and with it a new hold would not wait at all.
    releasing_ = false;
}

void LoopbackServer::release() {
    {
        const std::lock_guard lock(lock_);
        held_.clear();
        releasing_ = true;
    }
    // Notified after the lock is freed, so the woken handlers can take it straight away.
    released_.notify_all();
}

std::vector<std::string> LoopbackServer::requests() const {
    const std::lock_guard lock(lock_);
    std::vector<std::string> all;
    for (const auto& [path, full] : requests_) all.push_back(full);
    return all;
}

std::vector<std::string> LoopbackServer::requests(const std::string& path) const {
    const std::lock_guard lock(lock_);
    std::vector<std::string> some;
    for (const auto& [own, full] : requests_) {
        if (own == path) some.push_back(full);
    }
    return some;
}

std::vector<std::string> LoopbackServer::awaitRequests(const std::string& path, std::size_t count) const {
    for (int tries = 0; tries < 1000 && requests(path).size() < count; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // May hold fewer than `count` when the time runs out, so the caller has to check the size.
    return requests(path);
}

void LoopbackServer::serveFolder(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // A file at sub/a.txt below the folder is answered at "/sub/a.txt". It is read once, so
        // later changes on disk do not show.
        answer("/" + entry.path().lexically_relative(folder).generic_string(),
               {200, std::string(std::istreambuf_iterator<char>(in), {})});
    }
}
