#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine::web {

struct RequestOptions {
    // Extra request headers as (name, value) pairs.
    std::vector<std::pair<std::string, std::string>> headers;
    // Longest wait for the connection, and for the whole request; 0 waits forever.
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    // Largest response body taken; a longer one stops the transfer, which ends with an error.
    std::size_t maxBodySize = 8 * 1024 * 1024;
};

}  // namespace engine::web
