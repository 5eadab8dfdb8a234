#pragma once

#include <optional>

namespace engine::web {

// Whether any network is reachable: some interface other than loopback is up
// and has an address. Says nothing about whether a given server answers.
bool isNetworkReachable();

// Replaces the answer (tests, and machines whose only server is local); nullopt restores the check.
void overrideNetworkReachability(std::optional<bool> reachable);

}  // namespace engine::web
