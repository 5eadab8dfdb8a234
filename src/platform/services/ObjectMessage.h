#pragma once

#include <string>

namespace engine::services {

// A call from outside the game (a native plug-in, the host page) of a method by name on a named
// object of the game, with one text.
struct ObjectMessage {
    std::string objectName;
    std::string method;
    std::string text;
};

// Sends the message to the active object of that name in the current engine. The text may
// carry tokens, so only the object and method names are ever logged.
void deliverObjectMessage(const ObjectMessage& message);

}  // namespace engine::services
