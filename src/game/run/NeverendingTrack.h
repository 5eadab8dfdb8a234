#pragma once

#include <memory>
#include <vector>

#include "game/run/TrackBranch.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
class NeverendingBlock;

// The chains of placed blocks that the endless track grows ahead of the car.
namespace NeverendingTrack {

// One placed copy in a branch.
struct BlockNode {
    BlockNode() = default;
    explicit BlockNode(engine::GameObject& copy);

    engine::Ref<engine::GameObject> block;
    engine::Ref<NeverendingBlock> component;
    BlockNode* prev = nullptr;
    BlockNode* next = nullptr;
};

// A chain of blocks. A branch whose last block forks has one child branch per exit in `links`.
struct BlocksBranch {
    BlocksBranch();
    explicit BlocksBranch(std::unique_ptr<QRT::Racing::TrackBranch> pieces);

    BlockNode* head = nullptr;  // null while empty
    BlockNode* tail = nullptr;
    BlocksBranch* prev = nullptr;       // the branch this one forked from; null for a root branch
    std::vector<BlocksBranch*> links;   // empty until it forks
    std::unique_ptr<QRT::Racing::TrackBranch> trackBranch;  // the pieces of all its blocks, in order
};

// A branch that still grows, and the exit of its last block where the next block attaches.
struct OpenBranch {
    explicit OpenBranch(BlocksBranch* branch_) : branch(branch_) {}
    OpenBranch(BlocksBranch* branch_, NeverendingBlock* lastBlock_, int linkIndex);

    BlocksBranch* branch = nullptr;
    engine::Ref<NeverendingBlock> lastBlock;  // empty while the branch is empty
    int lastBlockLinkIndex = 0;             // 0-based exit number of lastBlock
};

}  // namespace NeverendingTrack
