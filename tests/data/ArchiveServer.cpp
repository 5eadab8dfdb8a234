/*
 * Answers requests for in-memory files from a background thread and counts them by name. The test
 * thread fills the tables and reads the counts under the same mutex that the request handler
 * takes.
 */
#include "ArchiveServer.h"

#include <chrono>

ArchiveServer::ArchiveServer() {
    server_.Get(R"(/([^/?]+))", [this](const httplib::Request& request, httplib::Response& response) {
        std::string name = request.matches[1].str();
        // The wait comes before the lock, so serve() and requests() still work while a request is
        // held. A held request is not counted yet; one for an unknown name is counted before its
        // 404.
        while (held_ && !stopping_ && name != "versions.txt")
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::lock_guard lock(mutex_);
        ++requests_[name];
        auto file = files_.find(name);
        if (file == files_.end()) {
            response.status = 404;
            return;
        }
        response.set_content(file->second, "application/octet-stream");
    });
    server_.set_keep_alive_max_count(1);  // no lingering connection keeps stop() waiting
    // Binding before the thread starts makes the port known by the time the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ArchiveServer::~ArchiveServer() {
    // Set before stop(), so that a handler waiting on a held file leaves its loop and the join can
    // finish.
    stopping_ = true;
    server_.stop();
    thread_.join();
}

void ArchiveServer::serve(const std::string& name, std::string body) {
    std::lock_guard lock(mutex_);
    files_[name] = std::move(body);
}

int ArchiveServer::requests(const std::string& name) {
    std::lock_guard lock(mutex_);
    // A name never requested gets a new entry of 0.
    return requests_[name];
}
