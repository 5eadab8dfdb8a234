#pragma once

namespace engine::web {

// Whether any network is reachable: some interface other than loopback is up
// and has an address. Says nothing about whether a given server answers.
bool isNetworkReachable();

}  // namespace engine::web
