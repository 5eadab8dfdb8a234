#include "platform/settings/CurrentSettings.h"

#include <utility>

namespace engine {
namespace {

std::unique_ptr<SettingsStore>& currentStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

SettingsStore& settings() {
    auto& store = currentStore();
    if (!store) store = std::make_unique<SettingsStore>();
    return *store;
}

void installSettings(std::unique_ptr<SettingsStore> store) { currentStore() = std::move(store); }

}  // namespace engine
