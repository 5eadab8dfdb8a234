#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class NeverendingBlock;
class Token;
namespace NeverendingTrack {
struct BlocksBranch;
}

// An entry or exit of a block. At an exit, the lists say which block templates may follow: a
// non-empty white list names the only ones allowed, else the black list names those refused.
class NeverendingBlockLink : public engine::Component {
public:
    static void describe(auto& c) { c.message("OnPopFromTrack", &NeverendingBlockLink::OnPopFromTrack); }

    NeverendingBlockLink() = default;
    NeverendingBlockLink(const NeverendingBlockLink& other);  // a copy has opened no branch

    // Scene data.
    std::vector<engine::Ref<NeverendingBlock>> blackList;
    std::vector<engine::Ref<NeverendingBlock>> whiteList;
    engine::Ref<Token> firstBranchToken;  // the first piece after this exit (forks)

    // The branch opened at this exit while its block is on the track.
    NeverendingTrack::BlocksBranch* branch = nullptr;

    // Whether the block template with this id may follow at this exit.
    bool Allows(int blockId) const;

    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    void OnPopFromTrack() { branch = nullptr; }
};
