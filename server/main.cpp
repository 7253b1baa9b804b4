// The game's app server and push server, for tests and for playing on one machine. It serves the files of a folder
// at their paths and logs each request on one line. Started with --mode it answers every request slowly, with an
// error status or with garbage, or with pages made to hurt a web view; GET /_mode?set=MODE changes that while it runs.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr const char* USAGE =
    R"(Usage: zarmenia-server --pages DIR [--port N] [--host ADDRESS] [--mode MODE] [--slow-ms MS]
  --pages DIR     the folder whose files are served at their paths (the repo's server/pages)
  --port N        the port to listen on; 0 (the default) takes a free one
  --host ADDRESS  the address to listen on (default 127.0.0.1)
  --mode MODE     normal, slow (each answer waits --slow-ms, 5000 by default), error (404 for everything),
                  error500 (500 for everything), garbage (bytes that parse as nothing) or hostile (every
                  page in turn one made to hurt a web view: trees too deep or too large, thousands of
                  pictures, pictures too large to decode, redirects and pictures to plain http elsewhere;
                  the programs' plain-text answers stay as they are)
Prints "listening on HOST:PORT", then one line per request: method, path and query, status, bytes.
)";

enum class Mode { Normal, Slow, Error, Error500, Garbage, Hostile };

// Names match exactly, so "Slow" or an empty string gives nullopt; --mode turns that into a usage
// error and /_mode into a 400.
std::optional<Mode> modeNamed(const std::string& name) {
    if (name == "normal") return Mode::Normal;
    if (name == "slow") return Mode::Slow;
    if (name == "error") return Mode::Error;
    if (name == "error500") return Mode::Error500;
    if (name == "garbage") return Mode::Garbage;
    if (name == "hostile") return Mode::Hostile;
    return std::nullopt;
}

// The extension is tested before the path, so a .png below /install/ is still image/png. The
// prefixes are compared with the request path, not with the file found for it. Hostile mode relies
// on the text/html result to tell pages from the answers it must leave alone.
std::string contentType(const fs::path& file, const std::string& path) {
    const std::string extension = file.extension().string();
    if (extension == ".png") return "image/png";
    if (extension == ".css") return "text/css";
    // The answers of the programs' interfaces are plain text; everything else is a page.
    for (const char* text : {"/api_v1/ad_ng_list.php", "/api_v1/get_reword_ver2.php", "/install/", "/APN/"}) {
        if (path.starts_with(text)) return "text/plain; charset=utf-8";
    }
    return "text/html; charset=utf-8";
}

/// Only plain names below the folder: no "..", no hidden files, nothing outside it.
std::optional<fs::path> fileFor(const fs::path& root, const std::string& path) {
    if (path.empty() || path[0] != '/' || path.size() > 200) return std::nullopt;
    for (const char c : path) {
        // Percent signs, backslashes, spaces and other bytes outside this set are refused. The
        // cast matters: isalnum is undefined for a negative value, which a char above 127 can be.
        if (!std::isalnum(static_cast<unsigned char>(c)) && std::string_view("/._-").find(c) == std::string_view::npos)
            return std::nullopt;
    }
    // The ".." test applies anywhere in the path, so a name such as "/a..b" is refused too.
    if (path.find("/.") != std::string::npos || path.find("..") != std::string::npos) return std::nullopt;
    fs::path file = root / path.substr(1);
    std::error_code error;
    // A folder stands for its index.html; without one the next test gives nullopt and the request
    // ends as a 404. The error argument makes both tests answer false on a failure instead of
    // throwing.
    if (fs::is_directory(file, error)) file /= "index.html";
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    return file;
}

std::string repeated(std::string_view part, int times) {
    std::string whole;
    for (int time = 0; time < times; ++time) whole += part;
    return whole;
}

/// The header of a PNG file of that size, with a little of what would follow: a few hundred kilobytes of such a
/// file decode to gigabytes.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // The explicit length keeps the NUL bytes; built from the bare literal, the string would end
    // at the first of them.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t side : {width, height}) {
        // PNG stores its numbers with the highest byte first: 4000 is 0x0FA0 and becomes 00 00 0F
        // A0. The shift binds tighter than the mask, so each step picks one byte.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(side >> shift & 0xFF);
    }
    return bytes + std::string("\x08\x06\0\0\0\0\0\0\0", 9) + std::string(4096, '\0');
}

/// The hostile pages, in turn. `elsewhere` is this server under an address that is not a loopback one.
std::string hostilePage(unsigned turn, const std::string& elsewhere) {
    const std::string head = "<html><head><title>hostile</title></head><body>";
    // Remainder 6 falls to the default case. The handler answers even turns of that kind with a
    // redirect, so turn 13 gets the page built there while turns 6 and 20 do not.
    switch (turn % 7) {
        case 0:
            // No element is closed, so the markup nests 60000 levels in 360000 bytes of tags.
            return head + repeated("<span>", 60000) + "deep";
        case 1:
            return head + repeated("<b>", 3000) + "slow";
        case 2:
            return head + repeated("<table><tr><td>", 20000) + "huge";
        case 3: {
            std::string pictures = head;
            // The numbers make 3000 different addresses, so that one fetched picture cannot stand
            // for all of them.
            for (int picture = 0; picture < 3000; ++picture)
                pictures += "<img src=\"/images/hostile/" + std::to_string(picture) + ".png\">";
            return pictures;
        }
        case 4: {
            std::string pictures = head + "<img src=\"/images/hostile/huge.png\">";
            // The query makes eight addresses of one path. The handler compares the path alone, so
            // each of them gets the 4000 by 4000 header.
            for (int picture = 1; picture <= 8; ++picture)
                pictures += "<img src=\"/images/hostile/large.png?" + std::to_string(picture) + "\">";
            return pictures;
        }
        case 5:
            return head + repeated("<div style=\"display:table-cell\">", 16) + "cells";
        default:
            return head + "<img src=\"" + elsewhere + "/stolen.png\"><a href=\"" + elsewhere +
                   "/stolen.php\">elsewhere</a>";
    }
}

std::string readFile(const fs::path& file) {
    // Binary mode keeps the bytes as they are on disk, which pictures need. A file that cannot be
    // opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    int port = 0;
    fs::path pages;
    // Atomic because request handlers run on the library's worker threads: /_mode may write both
    // values while other requests read them.
    std::atomic<Mode> mode = Mode::Normal;
    std::atomic<int> slowMs = 5000;
    try {
        for (int at = 1; at < argc; ++at) {
            const std::string word = argv[at];
            if (word == "--help") {
                std::cout << USAGE;
                return EXIT_SUCCESS;
            }
            // Only --help stands alone, so it is handled before this test. Any other word takes
            // the next argument as its value, and an unknown option in last place is therefore
            // reported as lacking one.
            if (at + 1 >= argc) throw std::runtime_error(word + " needs a value");
            const std::string value = argv[++at];
            if (word == "--port") {
                // A text that does not start with a number makes stoi throw, which the catch below
                // turns into the usage text and a failing exit.
                port = std::stoi(value);
            } else if (word == "--host") {
                host = value;
            } else if (word == "--pages") {
                pages = value;
            } else if (word == "--slow-ms") {
                slowMs = std::stoi(value);
            } else if (word == "--mode") {
                const auto named = modeNamed(value);
                if (!named) throw std::runtime_error("unknown mode " + value);
                mode = *named;
            } else {
                throw std::runtime_error("unknown option " + word);
            }
        }
        if (pages.empty() || !fs::is_directory(pages)) throw std::runtime_error("--pages must name a folder");
    } catch (const std::exception& error) {
        std::cerr << "zarmenia-server: " << error.what() << "\n" << USAGE;
        return EXIT_FAILURE;
    }

    httplib::Server server;
    std::mutex logLock;
    server.set_logger([&](const httplib::Request& request, const httplib::Response& response) {
        std::string target = request.path;
        std::string query;
        // The query is put together again from the parsed parameters, so the log shows them
        // ordered by name rather than as sent, and one without a value appears as "name=".
        for (const auto& [name, value] : request.params) {
            query += (query.empty() ? "?" : "&") + httplib::detail::encode_query_param(name) + "=" +
                     httplib::detail::encode_query_param(value);
        }
        // Requests may finish on several threads at once; the lock keeps their lines from mixing.
        // The flush at the end lets a reader of a pipe see each line at once.
        const std::lock_guard lock(logLock);
        std::cout << request.method << ' ' << target << query << ' ' << response.status << ' ' << response.body.size()
                  << std::endl;
    });

    // Handlers are tried in the order of registration, so this one must come before the ".*"
    // below. That also keeps it working in the error modes, and a test can switch back to normal.
    server.Get("/_mode", [&](const httplib::Request& request, httplib::Response& response) {
        const auto named = modeNamed(request.get_param_value("set"));
        // A missing parameter reads as an empty string and ends here as well; the mode then stays
        // what it was.
        if (!named) {
            response.status = 400;
            response.set_content("set=normal|slow|error|error500|garbage|hostile\n", "text/plain");
            return;
        }
        mode = *named;
        // Without ms the earlier delay is kept. A text that is no number becomes 0, which means no
        // wait.
        if (request.has_param("ms")) slowMs = std::atoi(request.get_param_value("ms").c_str());
        response.set_content("ok\n", "text/plain");
    });

    // Each page takes its turns on its own, so that a run meets the same pages in the same order.
    std::map<std::string, unsigned> hostileTurns;
    // Guards hostileTurns, which parallel requests both read and extend.
    std::mutex turnsLock;
    // The handler captures this by reference, since it is registered before the port is known. The
    // value is set before listen_after_bind serves the first request.
    int bound = -1;
    server.Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
        switch (mode.load()) {
            case Mode::Hostile: {
                // 0.0.0.0 reaches this machine, but by an address that is not a loopback one.
                const std::string elsewhere = "http://0.0.0.0:" + std::to_string(bound);
                // The folder is not consulted here: in this mode even a picture that exists below
                // /images/ is replaced. At four bytes a pixel the huge one decodes to
                // 1,024,000,000 bytes and a large one to 64,000,000.
                if (request.path.starts_with("/images/")) {
                    const bool huge = request.path == "/images/hostile/huge.png";
                    response.set_content(huge ? pngHeader(16000, 16000) : pngHeader(4000, 4000), "image/png");
                    return;
                }
                // The pages that the folder has, in their place; the programs' plain answers as they are.
                const auto file = fileFor(pages, request.path);
                // Leaving the switch leads to the normal answer below, which is the 404 when there
                // is no file.
                if (!file || !contentType(*file, request.path).starts_with("text/html")) break;
                // A new path starts at 0 and the count before the increment is used, so the first
                // visit gets case 0. The lambda ends the lock before the page is built.
                const unsigned turn = [&] {
                    const std::lock_guard lock(turnsLock);
                    return hostileTurns[request.path]++;
                }();
                // Both conditions hold for turns 6, 20, 34 and so on, once in fourteen visits to a
                // path.
                if (turn % 7 == 6 && turn % 2 == 0) {
                    response.set_redirect(elsewhere + "/stolen.php");
                    return;
                }
                response.set_content(hostilePage(turn, elsewhere), "text/html; charset=utf-8");
                return;
            }
            case Mode::Error:
                response.status = 404;
                response.set_content("<html><head><title>404 Not Found</title></head></html>", "text/html");
                return;
            case Mode::Error500:
                response.status = 500;
                response.set_content("<html><head><title>500</title></head></html>", "text/html");
                return;
            case Mode::Garbage: {
                std::string bytes = "\x01\xff\xfe<<garbage>>\x00&&==\x7f";
                bytes.push_back('\0');
                bytes += "\x80\x81";
                response.set_content(bytes, "application/octet-stream");
                return;
            }
            case Mode::Slow:
                // The wait holds this request's worker thread, then the normal answer follows. The
                // delay is read when the wait begins, so a later change does not shorten it.
                std::this_thread::sleep_for(std::chrono::milliseconds(slowMs.load()));
                break;
            case Mode::Normal:
                break;
        }
        const auto file = fileFor(pages, request.path);
        if (!file) {
            response.status = 404;
            response.set_content("<html><head><title>404 Not Found</title></head><body>Not Found</body></html>",
                                 "text/html");
            return;
        }
        // The file is read again for each request, so an edit in the folder shows without a
        // restart.
        response.set_content(readFile(*file), contentType(*file, request.path));
    });

    // The two calls report differently, one with the port or a negative number, the other with a
    // bool; both are brought to a port or -1. Binding apart from listening lets the chosen port be
    // known before requests are served.
    bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound < 0) {
        std::cerr << "zarmenia-server: cannot listen on " << host << ":" << port << "\n";
        return EXIT_FAILURE;
    }
    // With port 0 this line is how the caller learns the port, so it is printed after the bind and
    // flushed.
    std::cout << "listening on " << host << ":" << bound << std::endl;
    return server.listen_after_bind() ? EXIT_SUCCESS : EXIT_FAILURE;
}
