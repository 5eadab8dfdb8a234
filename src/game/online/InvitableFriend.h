#pragma once

#include <string>
#include <utility>

#include "platform/render/Sprite.h"

// A friend who does not play yet and can be invited; the picture comes once downloaded.
class InvitableFriend {
public:
    InvitableFriend(std::string id, std::string name, std::string pictureUrl)
        : id_(std::move(id)), name_(std::move(name)), pictureUrl_(std::move(pictureUrl)) {}

    const std::string& Id() const { return id_; }
    const std::string& Name() const { return name_; }
    const std::string& PictureUrl() const { return pictureUrl_; }
    const engine::render::Sprite& Picture() const { return picture_; }
    void SetPicture(engine::render::Sprite picture) { picture_ = std::move(picture); }

private:
    std::string id_;
    std::string name_;
    std::string pictureUrl_;
    engine::render::Sprite picture_;  // no texture until downloaded
};
