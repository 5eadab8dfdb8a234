#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

// Serves files by name on 127.0.0.1 (query strings ignored); a held file is answered only once released.
class ArchiveServer {
public:
    ArchiveServer();
    ~ArchiveServer();

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    void serve(const std::string& name, std::string body);
    void hold(bool held) { held_ = held; }
    int requests(const std::string& name);

private:
    httplib::Server server_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> requests_;
    std::atomic<bool> held_ = false;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};
