/*
 * Keeps one table of scene builders by name; registering a name again replaces its builder.
 */
#include "platform/engine/Scene.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, SceneBuilder, std::less<>>& builders() {
    // Built on first use, so a registration made during static initialization finds the table
    // ready.
    static std::map<std::string, SceneBuilder, std::less<>> table;
    return table;
}

}  // namespace

void registerScene(std::string name, SceneBuilder builder) { builders()[std::move(name)] = std::move(builder); }

bool sceneRegistered(std::string_view name) { return findSceneBuilder(name) != nullptr; }

const SceneBuilder* findSceneBuilder(std::string_view name) {
    auto it = builders().find(name);
    return it == builders().end() ? nullptr : &it->second;
}

}  // namespace engine
