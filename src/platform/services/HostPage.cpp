/*
 * Holds the process-wide page in one static slot. hostPage fills an empty slot on demand, so
 * installing null brings a LocalHostPage back at the next request.
 */
#include "platform/services/HostPage.h"

#include "platform/services/LocalHostPage.h"

namespace engine::services {
namespace {

std::unique_ptr<HostPage>& currentPage() {
    static std::unique_ptr<HostPage> current;
    return current;
}

}  // namespace

HostPage& hostPage() {
    auto& current = currentPage();
    if (!current) current = std::make_unique<LocalHostPage>();
    return *current;
}

void installHostPage(std::unique_ptr<HostPage> replacement) { currentPage() = std::move(replacement); }

}  // namespace engine::services
