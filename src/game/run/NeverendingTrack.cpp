/*
 * Sets up the nodes and branches of the road; their neighbours start out null and are linked in by
 * the code that places blocks.
 */
#include "game/run/NeverendingTrack.h"

#include "game/run/NeverendingBlock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace NeverendingTrack {

BlockNode::BlockNode(engine::GameObject& copy) : block(copy), component(copy.getComponent<NeverendingBlock>()) {}

// An empty piece list, not a null one: placing a block dereferences it straight away.
BlocksBranch::BlocksBranch() : trackBranch(std::make_unique<QRT::Racing::TrackBranch>()) {}

BlocksBranch::BlocksBranch(std::unique_ptr<QRT::Racing::TrackBranch> pieces) : trackBranch(std::move(pieces)) {}

OpenBranch::OpenBranch(BlocksBranch* branch_, NeverendingBlock* lastBlock_, int linkIndex)
    : branch(branch_), lastBlock(lastBlock_), lastBlockLinkIndex(linkIndex) {}

}  // namespace NeverendingTrack
