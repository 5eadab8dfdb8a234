/*
 * Keeps three things in step: the map of pictures, the queue of their ids in storing order and the
 * running byte total. Store adds to all three and Remove takes from all three, so a change to one
 * of them alone would break the eviction.
 */
#include "game/online/SocialPictureCache.h"

#include <algorithm>

#include "platform/engine/Log.h"

// An entry without a texture weighs 0 bytes, so failed downloads count towards the picture bound
// but not the byte bound.
std::size_t SocialPictureCache::BytesOf(const engine::render::Sprite& picture) {
    return picture.texture ? picture.texture->image().rgba.size() : 0;
}

engine::render::Sprite SocialPictureCache::Get(const std::string& id) const {
    const auto found = pictures_.find(id);
    return found != pictures_.end() ? found->second : engine::render::Sprite{};
}

void SocialPictureCache::Remove(const std::string& id) {
    const auto found = pictures_.find(id);
    if (found == pictures_.end()) return;
    bytes_ -= BytesOf(found->second);
    pictures_.erase(found);
    std::erase(lruPictureIds_, id);
}

void SocialPictureCache::Store(const std::string& id, engine::render::Sprite picture) {
    if (BytesOf(picture) > kBytesCap) {
        engine::logWarning("Social pictures: a picture of ", BytesOf(picture), " bytes is too large; dropped");
        picture = {};
    }
    // Taking the old entry out first keeps a replacement from being counted twice and moves its id
    // to the back. With 100 entries, replacing one evicts nothing for the count, while a new id
    // evicts the front one.
    Remove(id);
    while (!lruPictureIds_.empty() &&
           (pictures_.size() >= kFBPicturesCap || bytes_ + BytesOf(picture) > kBytesCap))
        Remove(lruPictureIds_.front());
    bytes_ += BytesOf(picture);
    pictures_.emplace(id, std::move(picture));
    lruPictureIds_.push_back(id);
}

void SocialPictureCache::Clear() {
    pictures_.clear();
    lruPictureIds_.clear();
    bytes_ = 0;
}
