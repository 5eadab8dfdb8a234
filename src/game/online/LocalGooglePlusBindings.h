#pragma once

#include <string>

namespace engine::services {
class LocalNativeBridge;
}

// The sign-in bindings' native side on a machine without a phone: answers the bindings class's
// calls on the local bridge from the platform's sign-in service (a scripted account, or nobody),
// replying as the phone does, to the object of that name.
namespace LocalGooglePlusBindings {

void Install(engine::services::LocalNativeBridge& bridge, std::string objectName);

}  // namespace LocalGooglePlusBindings
