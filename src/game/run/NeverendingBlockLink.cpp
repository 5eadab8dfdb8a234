/*
 * Matches block template ids against an exit's lists, and defines how a link is copied and
 * remapped.
 */
#include "game/run/NeverendingBlockLink.h"

#include <algorithm>

#include "game/run/NeverendingBlock.h"
#include "game/run/Token.h"
#include "platform/engine/Engine.h"

namespace {

bool Lists(const std::vector<engine::Ref<NeverendingBlock>>& list, int blockId) {
    return std::any_of(list.begin(), list.end(), [blockId](const auto& block) { return block && block->id == blockId; });
}

}  // namespace

// branch is left out here and so takes its nullptr default; otherwise the copy would point at a
// branch opened at the original link.
NeverendingBlockLink::NeverendingBlockLink(const NeverendingBlockLink& other)
    : engine::Component(other),
      blackList(other.blackList),
      whiteList(other.whiteList),
      firstBranchToken(other.firstBranchToken) {}

bool NeverendingBlockLink::Allows(int blockId) const {
    if (!whiteList.empty()) return Lists(whiteList, blockId);
    return !Lists(blackList, blockId);
}

void NeverendingBlockLink::remapReferences(const engine::ReferenceRemap& remap) { remap.remap(firstBranchToken); }
