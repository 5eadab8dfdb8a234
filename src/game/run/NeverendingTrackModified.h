#pragma once

#include <list>
#include <memory>
#include <string_view>
#include <vector>

#include "game/run/NeverendingTrack.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class NeverendingBlock;
class NeverendingPlayer;
namespace QRT::Core {
class RandomGenerator;
}
namespace engine {
class GameObject;
namespace render {
class Texture;
}
}

// The endless road of a run: a chain of pre-built blocks placed ahead of the car and freed behind
// it. When it wakes it makes a fixed set of copies of every block of its environment; during a run
// it picks the next block by difficulty, least recent use and the current ambient, attaches a free
// copy to the exit of the previous block and frees the oldest block once the car is past it.
// It sits on the object named "Track" of each environment scene.
class NeverendingTrackModified : public engine::Component {
public:
    enum class AmbientName : int {
        BEACH = 0, EU_CITY = 1, EU_TUNNEL = 2, EU_UPTOWN = 3,
        AS_OLDCITY = 4, AS_DOWNTOWN = 5, AS_TUNNEL = 6, AS_BRIDGE = 7,
        US_CANYON = 8, US_DESERT = 9, US_SMALLTOWN = 10, US_TUNNEL = 11,
        NY_BRIDGE = 12, NY_TUNNEL = 13, NY_CITY = 14, NY_HARBOUR = 15,
    };
    static std::string_view AmbientNameText(AmbientName ambient);
    // The ambient's place among its environment's four: its value modulo 4.
    static int AmbientIndex(AmbientName ambient) { return static_cast<int>(ambient) % 4; }

    // One ambient of the environment: its ordinary blocks and optional opening and closing blocks.
    struct AmbientData {
        AmbientName ambientId = AmbientName::BEACH;
        engine::Ref<NeverendingBlock> firstAmbientBlock;
        engine::Ref<NeverendingBlock> lastAmbientBlock;
        std::vector<engine::Ref<NeverendingBlock>> blocks;
        std::vector<std::shared_ptr<engine::render::Texture>> lightmaps;  // the ambient's baked light maps
        int lightmapsOffset = -1;  // where they begin in the scene's list; -1 until the track wakes
        int LightmapsOffset() const { return lightmapsOffset; }
    };
    // A block's ambient, and where its ambient's light maps begin in the scene's list.
    struct BlockData {
        BlockData(AmbientName ambient, int lmOffset) : ambient(ambient), lightmapsOffset(lmOffset) {}
        AmbientName ambient;
        int lightmapsOffset;
    };
    // Light-map indexes from this one up mean "none" and are left as they are on the copies.
    static constexpr int kFirstUnbakedLightmap = 254;
    struct MinMaxIndexes {
        int minIndex = 0;
        int maxIndex = -1;
    };

    static void describe(auto& c) {
        c.message("OnStartGame", &NeverendingTrackModified::OnStartGame);
        c.message("OnGameover", &NeverendingTrackModified::OnGameover);
        c.message("ChangeAmbient", &NeverendingTrackModified::ChangeAmbient);
    }

    // Scene data.
    std::vector<AmbientData> ambientsBlockList;  // the environment's four ambients, in value order
    int randomSetSize = 5;                       // candidate slots of the block choice
    float minDistance = 25;       // a branch grows when the car is closer than this to its end
    float distForDeletion = 10;   // the oldest block goes once the car is this far past its end
    float relaxDeltaTimeMin = 35;
    float relaxDeltaTimeMax = 45;
    float noRelaxAfterMeters = 2000;

    // The track follower of the car; the run controller replaces it when the car changes.
    engine::Ref<NeverendingPlayer> controller;

    NeverendingTrackModified();
    NeverendingTrackModified(const NeverendingTrackModified& other);
    ~NeverendingTrackModified() override;

    static NeverendingTrackModified* Instance() { return instance_; }
    // The generator behind every random choice of the track; tests install a seeded one.
    static QRT::Core::RandomGenerator& Random();
    static void SetRandom(std::unique_ptr<QRT::Core::RandomGenerator> random);

    NeverendingTrack::BlocksBranch* FirstBranch() const { return branches_.empty() ? nullptr : branches_.front().get(); }
    // Destroys every copy, before the environment scene goes.
    void DestroyAllFromScene();

    // State, as the run and the tests see it.
    const std::vector<NeverendingBlock*>& Blocks() const { return blocks_; }
    const std::list<int>& BlockIdsLRU() const { return blockIdsLRU_; }
    const std::vector<std::vector<engine::Ref<engine::GameObject>>>& BlocksCache() const { return blocksCache_; }
    const std::vector<MinMaxIndexes>& AmbientsBlockListIndexes() const { return ambientsBlockListIndexes_; }
    const std::vector<BlockData>& BlocksData() const { return blocksData_; }
    int AmbientsBlockListIndex() const { return ambientsBlockListIndex_; }
    bool GameStarted() const { return gameStarted_; }
    const std::vector<std::unique_ptr<NeverendingTrack::BlocksBranch>>& Branches() const { return branches_; }
    const std::vector<NeverendingTrack::OpenBranch>& OpenBranches() const { return openBranches_; }
    float RelaxRailsLength() const { return relaxRailsLength_; }
    float NextRelaxTime() const { return nextRelaxTime_; }

    void awake() override;
    void update() override;
    void onDestroy() override;

protected:
    virtual int GetRandomBlockId(int openBranchIndex, int nextLinkIndex);
    // Moves the copy to the exit of the previous block, picks its layer and links its pieces into
    // the branch; returns the track branches a fork opens.
    virtual std::vector<std::unique_ptr<QRT::Racing::TrackBranch>> PlaceBlock(
        NeverendingTrack::OpenBranch& openBranch, QRT::Racing::TrackBranch& activeBranch, NeverendingBlock* prevBlock,
        NeverendingBlock& newBlock, int nextLinkIndex);

private:
    using BlockNode = NeverendingTrack::BlockNode;
    using BlocksBranch = NeverendingTrack::BlocksBranch;

    void OnStartGame();
    void OnGameover();
    void ChangeAmbient(AmbientName nextAmbient);

    void InitCache();
    void CollectBlocks();
    engine::GameObject* CreateInstanceForCache(const NeverendingBlock& block, const BlockData& data);
    void Shuffle();
    bool Qualifies(int blockId, const NeverendingBlock* exitBlock, int exitLink, int difficulty) const;
    int FallbackBlockId(const NeverendingBlock* exitBlock, int exitLink, int difficulty);
    engine::GameObject* GetFreeBlock(int id, bool updateFirstAmbientBlock);
    engine::GameObject* GetAmbientFirstBlock(int id, bool startGame);
    engine::GameObject* GetAmbientLastBlock();
    engine::GameObject* TakeOpeningCopy();
    void PushBlock(int openBranchIndex, int nextLinkIndex);
    void OpenForkBranches(int openBranchIndex, BlocksBranch& branch, NeverendingBlock& fork,
                          std::vector<std::unique_ptr<QRT::Racing::TrackBranch>> newBranches);
    int PickLayer(const NeverendingBlock& block) const;
    bool PopBlock(BlocksBranch& branch);
    int FindOpenBranchIndex(const BlocksBranch& branch) const;
    void ClearUnlinkedBranches();
    void FreeCopy(engine::GameObject& copy);
    void ResetRunState();
    void ClearBranches();

    BlockNode* TakeNode(engine::GameObject& copy);
    void ReleaseNode(BlockNode* node);
    void RetireNode(BlockNode* node);

    static inline NeverendingTrackModified* instance_ = nullptr;

    int ambientsBlockListIndex_ = 0;
    std::vector<NeverendingBlock*> blocks_;  // templates, every ambient's ordinary blocks in ambient order
    std::vector<MinMaxIndexes> ambientsBlockListIndexes_;
    std::vector<BlockData> blocksData_;  // per entry of blocks_
    std::vector<BlockData> firstAmbientBlocksData_;
    std::vector<BlockData> lastAmbientBlocksData_;
    std::vector<std::shared_ptr<engine::render::Texture>> lightmaps_;  // every ambient's, installed in the scene
    std::vector<std::vector<engine::Ref<engine::GameObject>>> blocksCache_;  // copies, by block id
    std::vector<engine::Ref<engine::GameObject>> firstAmbientBlocksCache_;
    std::vector<engine::Ref<engine::GameObject>> lastAmbientBlocksCache_;
    std::list<int> blockIdsLRU_;  // front: least recently used; an id appears once per frequency step
    bool gameStarted_ = false;
    std::vector<std::unique_ptr<BlocksBranch>> branches_;
    std::vector<NeverendingTrack::OpenBranch> openBranches_;
    bool ambientJustChanged_ = false;
    bool spawnFirstAmbientBlock_ = false;
    engine::Ref<engine::GameObject> firstblock_;
    engine::Ref<engine::GameObject> lastblock_;
    float nextRelaxTime_ = -1;
    float relaxRailsLength_ = -1;
    std::vector<std::list<int>::iterator> slots_;  // candidates of the block choice
    bool loggedNoCandidate_ = false;

    // Nodes are reused: a run places and frees blocks without allocating.
    std::vector<std::unique_ptr<BlockNode>> nodeStore_;
    std::vector<BlockNode*> freeNodes_;
    BlockNode* parkedNode_ = nullptr;  // freed, but still the follower's block
};
