#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A throwaway PostgreSQL cluster in a folder of its own, listening on 127.0.0.1 only (its socket
// in that folder), made with the installed server's initdb and pg_ctl and stopped and removed
// on destruction. Run as root, the server runs as the unprivileged user "nobody", since initdb
// refuses root.
class PostgresCluster {
public:
    explicit PostgresCluster(const std::filesystem::path& folder);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // Empty when the cluster runs; else why it does not (no server installed, initdb failed...).
    const std::string& Failure() const { return failure_; }
    // libpq's connection text of its database.
    std::string Connection() const;

private:
    // Runs the program to its end, as the cluster's user; true when it succeeded.
    bool Run(const std::vector<std::string>& arguments);

    std::filesystem::path folder_;
    std::filesystem::path bin_;
    int port_ = 0;
    bool started_ = false;
    std::string failure_;
};

}  // namespace testing_support
