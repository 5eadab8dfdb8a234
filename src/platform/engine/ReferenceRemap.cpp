/*
 * Searches the recorded pairs in order by slot and generation; the first match wins.
 */
#include "platform/engine/ReferenceRemap.h"

namespace engine {

Object* ReferenceRemap::find(ObjectHandle original) const {
    for (const auto& [from, to] : pairs_)
        if (from == original) return to;
    return nullptr;
}

}  // namespace engine
