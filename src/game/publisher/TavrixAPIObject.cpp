/*
 * Builds the host-page object with the bridge and the manager, whose start looks the bridge up by
 * this object's name.
 */
#include "game/publisher/TavrixAPIObject.h"

#include "game/publisher/TavrixAPI.h"
#include "game/publisher/TavrixAPIManager.h"
#include "platform/engine/Engine.h"

engine::GameObject& CreateTavrixAPIObject() {
    engine::GameObject& object = engine::createObject("TavrixAPI");
    object.setTag("TavrixAPI");
    object.addComponent<TavrixAPI>();
    object.addComponent<TavrixAPIManager>();
    return object;
}
