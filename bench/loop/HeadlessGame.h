#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "content/boot/BootScenes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/settings/SettingsStore.h"
#include "ui/framework/UIManager.h"

inline bool OnPage(std::string_view name) {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->ActivePageName() == name;
}

// The whole game, headless with the null renderer, from the boot scene; a fresh data folder with a
// settings file when `dataFolder` is given (as the program boots), else settings in memory.
struct HeadlessGame {
    explicit HeadlessGame(const std::filesystem::path& dataFolder = {}) {
        engine::setPersistentDataPath(dataFolder.empty() ? std::filesystem::temp_directory_path() / "durvant-bench"
                                                         : dataFolder);
        engine::installSettings(dataFolder.empty() ? nullptr
                                                   : std::make_unique<engine::SettingsStore>(dataFolder / "settings.db"));
        e.addSystem(renderer);
        RegisterBootScenes();
        e.loadSceneNow(kBootScene);
    }
    ~HeadlessGame() {
        e.removeSystem(renderer);
        engine::installSettings(nullptr);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Engine e;
    engine::PhysicsWorld physics{e};
    engine::render::RenderSystem renderer;
};
