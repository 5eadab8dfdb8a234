/*
 * Puts pictures on sponsor materials through two flows. In the first, LoadTextures leads to
 * LoadTexturesCoroutine, which swaps the textures inside the materials of texturesList, so
 * billboards sharing those materials change with them. In the second, a list of materials,
 * collected from tagged objects by FillMaterialList or copied by PreloadCoroutine, goes to
 * BuildAdTagObjects, which picks a definition by texture size. Both lists share parentObj, so the
 * latest build replaces the one before. With preloading, preloadMaterials has to be filled before
 * OnLevelStarted, or AssignMaterials leaves the billboards as they are.
 */
#include "game/ads/ExternalTexturesManager.h"

#include <algorithm>

#include "core/CoreUtils.h"
#include "game/ads/AdTagManager.h"
#include "game/ads/AdvRootBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Renderer.h"
#include "platform/web/CurrentWebClient.h"

namespace {

std::string Numbered(const char* prefix, std::size_t number) {
    std::string name = prefix;
    name += std::to_string(number);
    return name;
}

// Width comes first, so a 512 by 256 texture gives "512x256"; a definition's description must
// match this text exactly to be found.
std::string SizeKey(const engine::render::Texture& texture) {
    std::string key = std::to_string(texture.width());
    key += "x";
    key += std::to_string(texture.height());
    return key;
}

}  // namespace

const char* ExternalTexturesManager::TagName(SponsorTags tag) {
    switch (tag) {
        case SponsorTags::Sponsor: return "Sponsor";
        case SponsorTags::Sponsor2: return "Sponsor2";
        case SponsorTags::Sponsor3: return "Sponsor3";
    }
    // Reached only by a value outside the enumeration, which then counts as the first tag.
    return "Sponsor";
}

void ExternalTexturesManager::start() {
    isReady = false;
    LoadTextures();
}

void ExternalTexturesManager::LoadTextures() {
    if (enablePellmarSDK) InitializePellmarSDK();
    else startRoutine("LoadTexturesCoroutine");
}

void ExternalTexturesManager::InitializePellmarSDK() {
    materialList.clear();
    imgDefinitionCache.clear();
    LoadDefaultTextures();
    startRoutine("LoadTexturesCoroutine");
}

// Items take the default images in turn: with two images and five items they get 0, 1, 0, 1, 0.
// The early return also keeps the modulo from dividing by zero.
void ExternalTexturesManager::LoadDefaultTextures() {
    if (defaultImages.empty()) return;
    for (std::size_t i = 0; i < texturesList.size(); ++i)
        if (texturesList[i].material) texturesList[i].material->texture = defaultImages[i % defaultImages.size()];
}

// Loads one image at a time, each request starting after the previous one is done. Failed images
// are skipped, so isReady means that every item was tried, not that every picture arrived.
engine::Routine ExternalTexturesManager::LoadTexturesCoroutine() {
    for (std::size_t i = 0; i < texturesList.size(); ++i) {
        auto request = engine::web::webClient().getImage(QRT::Core::CoreUtils::GetFullPath(texturesList[i].url, true));
        co_await engine::done(request);
        if (!request->error().empty() || !request->image()) {
            engine::logInfo("Sponsor image ", texturesList[i].url, " did not come; the billboard keeps its picture");
            continue;
        }
        if (i < texturesList.size() && texturesList[i].material)
            texturesList[i].material->texture = std::make_shared<engine::render::Texture>(*request->image());
    }
    isReady = true;
}

const ExternalTexturesManager::PellmarImageDefinition* ExternalTexturesManager::GetPellmarImageDefinition(
    const std::string& key) {
    // The cache holds copies, so a later edit of pellmarImages stays unseen for a cached key until
    // InitializePellmarSDK clears the cache. That clearing also ends the life of returned
    // pointers; further insertions into the map do not.
    if (const auto cached = imgDefinitionCache.find(key); cached != imgDefinitionCache.end()) return &cached->second;
    const auto found = std::find_if(pellmarImages.begin(), pellmarImages.end(),
                                    [&](const PellmarImageDefinition& definition) { return definition.description == key; });
    if (found == pellmarImages.end()) {
        engine::logWarning("*** NO PELLMAR IMAGE DEFINED FOR ", key);
        return nullptr;
    }
    return &imgDefinitionCache.emplace(key, *found).first->second;
}

bool ExternalTexturesManager::CheckSponsorMaterial(const engine::render::Material* material) const {
    // Compares addresses, so a copy of an item's material does not count. Null is refused first
    // because an item without a material would otherwise match it.
    return material && std::any_of(texturesList.begin(), texturesList.end(), [&](const ExternalTextureItem& item) {
               return item.material.get() == material;
           });
}

void ExternalTexturesManager::BuildAdTagObjects(const std::vector<std::shared_ptr<engine::render::Material>>& materials,
                                                bool keepAcrossLoads) {
    if (engine::GameObject* previous = parentObj.get()) engine::destroy(*previous);
    auto& parent = engine::createObject("PellmarObjects");
    if (keepAcrossLoads) parent.addComponent<AdvRootBehaviour>();
    parentObj = &parent;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        // The child is made before the checks, so names follow list positions: if the second
        // material has no texture, "Adv2" stays without an ad tag and the third is still "Adv3".
        auto& child = engine::createObject(Numbered("Adv", i + 1), &parent.transform());
        const auto& material = materials[i];
        if (!material || !material->texture) continue;
        const PellmarImageDefinition* definition = GetPellmarImageDefinition(SizeKey(*material->texture));
        if (!definition) continue;
        auto& tag = child.addComponent<TOLV::AdTagManager>();
        tag.BaseUrl = definition->baseURL;
        tag.ZoneId = definition->zoneId;
        tag.Location = definition->location;
        tag.AdMaterial = material;
    }
}

engine::Routine ExternalTexturesManager::CreatePellmarGO() {
    BuildAdTagObjects(materialList, false);
    co_await engine::endOfFrame();
}

void ExternalTexturesManager::CreatePREPellmarGO() { BuildAdTagObjects(preloadMaterials, true); }

void ExternalTexturesManager::PreloadPellmarTextures() {
    preloadCoroutineStarted = true;
    startRoutine("PreloadCoroutine");
}

engine::Routine ExternalTexturesManager::PreloadCoroutine() {
    preloadMaterials.clear();
    for (const PellmarImageDefinition& definition : pellmarImages) {
        if (!definition.sourceMaterial) continue;
        // Each billboard gets a material of its own, so that each can show a different ad.
        // Maximums of 3 and 2 give five materials, in the order of the definitions; zero adds
        // none.
        for (int n = 0; n < definition.billboardMaxNum; ++n) {
            preloadMaterials.push_back(std::make_shared<engine::render::Material>(*definition.sourceMaterial));
        }
    }
    CreatePREPellmarGO();
    co_await engine::endOfFrame();
}

void ExternalTexturesManager::AssignMaterials() {
    if (preloadMaterials.empty()) return;
    // The counter runs on across tags and advances only for objects with a renderer. Three
    // materials on five renderers go out as 0, 1, 2, 0, 1.
    std::size_t next = 0;
    for (SponsorTags tag : tagsEnable)
        for (engine::GameObject* object : engine::Engine::current().findAllWithTag(TagName(tag)))
            if (auto* renderer = object->getComponent<engine::render::Renderer>())
                renderer->setSharedMaterials({preloadMaterials[next++ % preloadMaterials.size()]});
}

void ExternalTexturesManager::FillMaterialList() {
    // Collects each sponsor material once, however many billboards share it, so that it gets a
    // single ad tag. The routine starts after the loops because it reads materialList.
    materialList.clear();
    for (SponsorTags tag : tagsEnable)
        for (engine::GameObject* object : engine::Engine::current().findAllWithTag(TagName(tag)))
            if (const auto* renderer = object->getComponent<engine::render::Renderer>())
                for (const auto& material : renderer->sharedMaterials())
                    if (CheckSponsorMaterial(material.get()) &&
                        std::find(materialList.begin(), materialList.end(), material) == materialList.end())
                        materialList.push_back(material);
    startRoutine("CreatePellmarGO");
}

void ExternalTexturesManager::OnLevelStarted() {
    if (!enablePellmarSDK) return;
    if (preloadPellmarADV) AssignMaterials();
    else InitializePellmarSDK();
}
