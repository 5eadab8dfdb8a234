#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace engine {
class GameObject;
}

// Fills the materials of sponsor billboards: with default images first (on the ad-partner
// path), then with the images of files beside the application data, each as it arrives; a file
// that does not come leaves its material as it was. The ad partner's paths build one ad-tag
// object per sponsor material, which fetches the material's image from the ad server.
class ExternalTexturesManager : public engine::Component {
public:
    enum class SponsorTags { Sponsor = 0, Sponsor2 = 1, Sponsor3 = 2 };

    struct ExternalTextureItem {
        std::string url;  // a file name beside the application data
        std::shared_ptr<engine::render::Texture> texture;  // not read
        std::shared_ptr<engine::render::Material> material;
    };

    // The ad server's zone for the billboards whose images have one size ("512x256").
    struct PellmarImageDefinition {
        std::string description;
        std::string baseURL;
        int zoneId = 0;
        std::string location;
        int billboardMaxNum = 0;
        std::shared_ptr<engine::render::Material> sourceMaterial;
    };

    static void describe(auto& c) {
        c.routine("LoadTexturesCoroutine", &ExternalTexturesManager::LoadTexturesCoroutine);
        c.routine("PreloadCoroutine", &ExternalTexturesManager::PreloadCoroutine);
        c.routine("CreatePellmarGO", &ExternalTexturesManager::CreatePellmarGO);
    }

    static const char* TagName(SponsorTags tag);

    bool enablePellmarSDK = false;
    bool preloadPellmarADV = false;
    std::vector<SponsorTags> tagsEnable;
    bool isReady = false;
    std::vector<std::shared_ptr<engine::render::Texture>> defaultImages;
    std::vector<ExternalTextureItem> texturesList;
    std::vector<PellmarImageDefinition> pellmarImages;

    void start() override;

    void LoadTextures();
    void InitializePellmarSDK();
    void LoadDefaultTextures();
    void OnLevelStarted();
    void AssignMaterials();
    void PreloadPellmarTextures();
    void CreatePREPellmarGO();
    // The definition whose description is the key; none, with a warning, when there is none.
    const PellmarImageDefinition* GetPellmarImageDefinition(const std::string& key);
    // Whether the material is a texture item's (materials have no names to compare).
    bool CheckSponsorMaterial(const engine::render::Material* material) const;
    void FillMaterialList();

    const std::vector<std::shared_ptr<engine::render::Material>>& MaterialList() const { return materialList; }
    const std::vector<std::shared_ptr<engine::render::Material>>& PreloadMaterials() const { return preloadMaterials; }
    engine::GameObject* ParentObject() const { return parentObj.get(); }

    engine::Routine LoadTexturesCoroutine();
    engine::Routine PreloadCoroutine();
    engine::Routine CreatePellmarGO();

private:
    // Replaces the ad-tag objects by new ones, one per material with a definition for its size.
    void BuildAdTagObjects(const std::vector<std::shared_ptr<engine::render::Material>>& materials, bool keepAcrossLoads);

    std::vector<std::shared_ptr<engine::render::Material>> materialList;
    std::map<std::string, PellmarImageDefinition> imgDefinitionCache;
    engine::Ref<engine::GameObject> parentObj;
    std::vector<std::shared_ptr<engine::render::Material>> preloadMaterials;
    bool preloadCoroutineStarted = false;
};
