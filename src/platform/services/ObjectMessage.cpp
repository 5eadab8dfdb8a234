#include "platform/services/ObjectMessage.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine::services {

void deliverObjectMessage(const ObjectMessage& message) {
    GameObject* target = findObject(message.objectName);
    if (!target) {
        logWarning("Message '", message.method, "' for a missing object '", message.objectName, "'");
        return;
    }
    send(*target, message.method, message.text);
}

}  // namespace engine::services
