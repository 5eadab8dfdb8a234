/*
 * Answers from the override if one is set, otherwise by walking the system's interface list until
 * an IPv4 or IPv6 interface qualifies.
 */
#include "platform/web/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine::web {
namespace {

std::optional<bool>& reachabilityOverride() {
    static std::optional<bool> value;
    return value;
}

}  // namespace

void overrideNetworkReachability(std::optional<bool> reachable) { reachabilityOverride() = reachable; }

bool isNetworkReachable() {
    if (reachabilityOverride()) return *reachabilityOverride();
    ifaddrs* interfaces = nullptr;
    // If the list can't be read, the answer is unreachable.
    if (getifaddrs(&interfaces) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !reachable; entry = entry->ifa_next) {
        // getifaddrs also lists interfaces without an address.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                    !(flags & IFF_LOOPBACK);
    }
    // The list belongs to the caller, so the loop ends through its condition and always reaches
    // this.
    freeifaddrs(interfaces);
    return reachable;
}

}  // namespace engine::web
