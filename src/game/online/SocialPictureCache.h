#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>

#include "platform/render/Sprite.h"

// Pictures of other players by id, bounded in count and in pixel bytes: storing past either
// bound evicts the pictures stored least recently (reads do not count). An entry may hold no
// picture (its download failed), so that it is not asked for again.
class SocialPictureCache {
public:
    static constexpr std::size_t kFBPicturesCap = 100;
    static constexpr std::size_t kBytesCap = 4 * 1024 * 1024;

    bool Contains(const std::string& id) const { return pictures_.contains(id); }
    // The picture of a cached id; none (no texture) when failed or not cached.
    engine::render::Sprite Get(const std::string& id) const;
    // Stores or replaces; the id becomes the most recently stored. A picture larger than the
    // whole byte bound is dropped with a log line and an empty entry kept.
    void Store(const std::string& id, engine::render::Sprite picture);
    void Clear();

    std::size_t Count() const { return pictures_.size(); }
    std::size_t Bytes() const { return bytes_; }

private:
    static std::size_t BytesOf(const engine::render::Sprite& picture);
    void Remove(const std::string& id);

    std::map<std::string, engine::render::Sprite, std::less<>> pictures_;
    std::deque<std::string> lruPictureIds_;  // least recently stored first
    std::size_t bytes_ = 0;
};
