// The endless track's cache of block copies and the scene's light maps, made when the track wakes.
#include "game/run/NeverendingTrackModified.h"

#include "game/run/NeverendingBlock.h"
#include "game/run/NeverendingPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Lightmaps.h"
#include "platform/render/Renderer.h"

namespace {

// New objects become roots of the given scene while this lives.
class NewObjectsInScene {
public:
    // Remembers the scene that was active so that the destructor can put it back. A null scene
    // changes nothing.
    explicit NewObjectsInScene(engine::Scene* scene) : previous_(engine::Engine::current().activeScene()) {
        if (scene) engine::Engine::current().setActiveScene(*scene);
    }
    ~NewObjectsInScene() {
        if (previous_) engine::Engine::current().setActiveScene(*previous_);
    }
    // A second holder would restore the previous scene while the first still needs the new one.
    NewObjectsInScene(const NewObjectsInScene&) = delete;
    NewObjectsInScene& operator=(const NewObjectsInScene&) = delete;

private:
    engine::Scene* previous_;
};

}  // namespace

// The first track to wake registers itself and later ones leave it in place. CollectBlocks has to
// run before InitCache, which indexes the lists it fills. A player not found here is looked up
// again in OnStartGame.
void NeverendingTrackModified::awake() {
    if (!instance_) instance_ = this;
    if (engine::GameObject* player = engine::findWithTag("Player")) controller = player->getComponent<NeverendingPlayer>();
    CollectBlocks();
    engine::render::Lightmaps::set(lightmaps_);
    InitCache();
}

// Every ambient's blocks into one list, its light maps into the scene's, each block noting where
// its ambient's light maps begin.
void NeverendingTrackModified::CollectBlocks() {
    int nextIndex = 0;
    int lightmapsOffset = 0;
    for (AmbientData& ambient : ambientsBlockList) {
        const BlockData data(ambient.ambientId, lightmapsOffset);
        firstAmbientBlocksCache_.emplace_back();
        lastAmbientBlocksCache_.emplace_back();
        firstAmbientBlocksData_.push_back(data);
        lastAmbientBlocksData_.push_back(data);
        ambient.lightmapsOffset = lightmapsOffset;
        for (const auto& lightmap : ambient.lightmaps) lightmaps_.push_back(lightmap);
        // Block ids of one ambient are consecutive and both bounds are inclusive. Ambients with 3,
        // 0 and 2 blocks get the ranges 0 to 2, 3 to 2 and 3 to 4; the reversed one matches no id.
        MinMaxIndexes indexes;
        indexes.minIndex = nextIndex;
        for (const auto& block : ambient.blocks)
            if (block) {
                blocks_.push_back(block.get());
                blocksData_.push_back(data);
            }
        indexes.maxIndex = static_cast<int>(blocks_.size()) - 1;
        nextIndex = indexes.maxIndex + 1;
        ambientsBlockListIndexes_.push_back(indexes);
        // Ambients with 4 and then 2 light maps start at 0 and 4, so a renderer of the second that
        // names light map 1 ends up naming 5.
        lightmapsOffset += static_cast<int>(ambient.lightmaps.size());
    }
}

void NeverendingTrackModified::InitCache() {
    blocksCache_.assign(blocks_.size(), {});
    for (std::size_t id = 0; id < blocks_.size(); ++id) {
        NeverendingBlock& block = *blocks_[id];
        // The id is the block's index in blocks_, blocksData_ and blocksCache_. It is set before
        // the copies are made because each copy takes it over.
        block.id = static_cast<int>(id);
        // The number of listings is the block's weight in the draw: frequency 2 gives 5 entries,
        // frequency 0 still gives one.
        const int listings = 2 * static_cast<int>(block.frequency) + 1;
        for (int i = 0; i < listings; ++i) blockIdsLRU_.push_back(block.id);
        const int copies = static_cast<int>(block.cacheSize) + 1;
        for (int i = 0; i < copies; ++i)
            if (engine::GameObject* copy = CreateInstanceForCache(block, blocksData_[id])) blocksCache_[id].emplace_back(copy);
    }
    // Until now the listings of a block stand side by side, and the first candidates in a draw
    // would often be the same block.
    Shuffle();
    for (std::size_t i = 0; i < ambientsBlockList.size(); ++i) {
        if (const auto& closing = ambientsBlockList[i].lastAmbientBlock)
            lastAmbientBlocksCache_[i] = CreateInstanceForCache(*closing, lastAmbientBlocksData_[i]);
        if (const auto& opening = ambientsBlockList[i].firstAmbientBlock)
            firstAmbientBlocksCache_[i] = CreateInstanceForCache(*opening, firstAmbientBlocksData_[i]);
    }
}

// Makes an idle copy: inactive, not in use, with its light map indexes moved to the ambient's part
// of the scene's list. Returns null, after destroying the copy, when it has no block component, so
// later code can rely on that component being there.
engine::GameObject* NeverendingTrackModified::CreateInstanceForCache(const NeverendingBlock& block, const BlockData& data) {
    NewObjectsInScene inThisScene(gameObject().scene());
    engine::GameObject& copy = engine::instantiate(block.gameObject());
    auto* component = copy.getComponent<NeverendingBlock>();
    if (!component) {
        engine::logError("NeverendingTrackModified: block ", block.gameObject().name(), " has no block component");
        engine::destroy(copy);
        return nullptr;
    }
    component->used = false;
    component->toDelete = false;
    component->id = block.id;
    // The block's renderers name their ambient's light maps from 0; the scene's list holds every ambient's.
    for (auto* renderer : copy.getComponentsInChildren<engine::render::Renderer>(true))
        if (renderer->lightmapIndex < kFirstUnbakedLightmap) renderer->lightmapIndex += data.lightmapsOffset;
    copy.setActive(false);
    return &copy;
}
