/*
 * Passes the game's calls to the handler while a page is present, and delivers queued page
 * messages from poll in the order they came.
 */
#include "platform/services/LocalHostPage.h"

#include <utility>

#include "platform/engine/Log.h"

namespace engine::services {

void LocalHostPage::externalCall(std::string_view function, const std::vector<std::string>& arguments) {
    if (!present_) {
        logDebug("No host page for the call of ", function);
        return;
    }
    if (handler_) handler_(function, arguments);
}

void LocalHostPage::poll() {
    if (pending_.empty()) return;
    delivering_.clear();
    // pending_ is empty before delivery starts, so a message queued by a receiver waits for the
    // next poll.
    std::swap(delivering_, pending_);
    for (const auto& message : delivering_) deliverObjectMessage(message);
    delivering_.clear();
}

}  // namespace engine::services
