#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

// The web page hosting a web build: the game calls the page's script functions (fire and
// forget), and the page calls methods by name on named objects, delivered from poll.
class HostPage {
public:
    virtual ~HostPage() = default;
    virtual bool isPresent() const = 0;
    // The absolute address of the page; empty when no page hosts the game.
    virtual std::string address() const = 0;
    virtual void externalCall(std::string_view function, const std::vector<std::string>& arguments) = 0;
    virtual void poll() = 0;
};

// The process-wide page: the one installed last, or an absent LocalHostPage while none is.
HostPage& hostPage();
void installHostPage(std::unique_ptr<HostPage> replacement);

}  // namespace engine::services
