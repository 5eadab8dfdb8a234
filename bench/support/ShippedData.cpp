/*
 * Builds the loader on an inactive object and switches it on last, so that it wakes with the data
 * path and both XML texts already set.
 */
#include "ShippedData.h"

#include <filesystem>

#include "data/DurvantDataLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"

void AddShippedDataLoader(engine::Engine& e) {
    engine::setPersistentDataPath(std::filesystem::temp_directory_path());
    auto& loaderObject = e.createObject("DataLoader");
    loaderObject.setActive(false);
    auto& loader = loaderObject.addComponent<DurvantDataLoader>();
    loader.configuration = *engine::readTextAsset("config.xml");
    loader.localization = *engine::readTextAsset("translations.xml");
    loaderObject.setActive(true);
}
