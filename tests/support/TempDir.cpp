/*
 * Creates a randomly named folder under the system's temporary path, drawing again while the name
 * is taken, and removes it with its contents on destruction.
 */
#include "TempDir.h"

#include <random>
#include <string>

namespace testing_support {

TempDir::TempDir() {
    std::random_device random;
    auto base = std::filesystem::temp_directory_path();
    do {
        path_ = base / ("durvant-test-" + std::to_string(random()));
    } while (std::filesystem::exists(path_));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
