/*
 * Sets up a temporary database server in the constructor, one step after another: find the
 * programs, prepare a folder, run initdb, pick a port, start the server. A step that fails leaves
 * its reason in the failure text and ends the constructor, so the started flag stays false and the
 * destructor has nothing to stop. The external programs run through one fork-and-exec helper,
 * which waits for them and reports only success or failure.
 */
#include "PostgresCluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace testing_support {
namespace {

// The newest installed server's programs, such as /usr/lib/postgresql/15/bin.
std::filesystem::path ServerPrograms() {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // With the error code a missing folder gives an empty range instead of an exception, and the
    // constructor then reports that no server is installed.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error))
        if (std::filesystem::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path() / "bin");
    if (found.empty()) return {};
    // Versions are compared as numbers, since as text "9" would sort after "15".
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
    });
    return found.back();
}

// The port is left at 0 in the bind, so the system chooses a free one; getsockname reads it back,
// and the socket is closed so that the server can bind the same port.
int FreePort() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(listener);
    return ntohs(address.sin_port);
}

}  // namespace

PostgresCluster::PostgresCluster(const std::filesystem::path& folder) : folder_(folder / "postgres"), bin_(ServerPrograms()) {
    if (bin_.empty()) {
        failure_ = "no PostgreSQL server under /usr/lib/postgresql (scripts/install-deps installs it)";
        return;
    }
    std::filesystem::create_directories(folder_);
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            failure_ = "cannot hand the cluster's folder to the user nobody";
            return;
        }
        using std::filesystem::perms;
        // The outer folder becomes 0711: nobody can pass through it to the cluster's folder but
        // cannot list it.
        std::filesystem::permissions(folder, perms::owner_all | perms::group_exec | perms::others_exec);
    }
    const std::string data = (folder_ / "data").string();
    if (!Run({(bin_ / "initdb").string(), "-D", data, "-U", "durvant", "-A", "trust", "-E", "UTF8", "--locale=C",
              "--no-sync"})) {
        failure_ = "initdb failed (see " + (folder_ / "initdb.log").string() + ")";
        return;
    }
    port_ = FreePort();
    // Without fsync the server starts and writes faster; a crash could cost data, which is thrown
    // away here anyway.
    const std::string options = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " + folder_.string() +
                                " -c fsync=off -c max_connections=60";
    // With -w, pg_ctl returns once the server is ready or the 60 seconds are over, so a true
    // result means that clients can connect.
    started_ = Run({(bin_ / "pg_ctl").string(), "-D", data, "-l", (folder_ / "server.log").string(), "-o", options,
                    "-w", "-t", "60", "start"});
    if (!started_) failure_ = "pg_ctl start failed (see " + (folder_ / "server.log").string() + ")";
}

PostgresCluster::~PostgresCluster() {
    // An immediate stop skips the clean shutdown, as the data is not needed again.
    if (started_) Run({(bin_ / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-m", "immediate", "-w", "stop"});
}

std::string PostgresCluster::Connection() const {
    return "host=127.0.0.1 port=" + std::to_string(port_) + " dbname=postgres user=durvant connect_timeout=10";
}

// The child drops root for nobody before it starts the program; its output goes to a log in the
// cluster's folder.
bool PostgresCluster::Run(const std::vector<std::string>& arguments) {
    // The pointers lead into the caller's strings, which outlive the exec; execv needs the null at
    // the end.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const bool root = ::geteuid() == 0;
    // The user and the log's path are worked out before the fork, so the child has no lookups or
    // allocations left to do.
    const passwd* nobody = root ? ::getpwnam("nobody") : nullptr;
    const uid_t uid = nobody ? nobody->pw_uid : 0;
    const gid_t gid = nobody ? nobody->pw_gid : 0;
    const std::string log = (folder_ / (std::filesystem::path(arguments[0]).filename().string() + ".log")).string();
    const pid_t child = ::fork();
    if (child == 0) {
        // Appending keeps the output of pg_ctl's start when its stop writes to the same log.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) ::dup2(out, 1), ::dup2(out, 2);
        // The groups go first and the user last, because after setuid the process may no longer
        // change its groups.
        if (root && (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    // A program ended by a signal counts as failed, as do the child's own exits 126 and 127.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testing_support
