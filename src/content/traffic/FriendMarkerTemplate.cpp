/*
 * Builds the inactive roadside marker: a behaviour on the root, a post, and a sign whose board and
 * picture share one parent. The root stays on the centre line and the children carry the sideways
 * offset, so whoever places the marker needs just the distance along the road.
 */
#include "content/traffic/FriendMarkerTemplate.h"

#include "content/environments/Materials.h"
#include "game/traffic/FriendMarkerBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr float kRoadside = 11;  // metres right of the centre line, past the road's edge

}  // namespace

engine::GameObject& FriendMarkerTemplate(engine::Transform& templates, Materials& materials) {
    using engine::render::Mesh;
    using engine::render::MeshRenderer;
    auto& marker = engine::createObject("FriendMarker", &templates);
    marker.setActive(false);
    marker.addComponent<FriendMarkerBehaviour>();
    auto& post = engine::createObject("post", &marker.transform());
    // Four metres tall and centred at 2, so the post stands on the ground.
    post.transform().setLocalPosition({kRoadside, 2, 0});
    post.transform().setLocalScale({0.25f, 4, 0.25f});
    post.addComponent<MeshRenderer>(Mesh::box(), materials.Lit({0.5f, 0.5f, 0.55f}));
    auto& sign = engine::createObject("player_sign", &marker.transform());
    // Shifted toward the road: the 3 m board spans x from 8.3 to 11.3 and still covers the post.
    // Its lower edge at 3.8 overlaps the post's top at 4.
    sign.transform().setLocalPosition({kRoadside - 1.2f, 4.6f, 0});
    auto& board = engine::createObject("board", &sign.transform());
    board.transform().setLocalScale({3, 1.6f, 0.1f});
    board.addComponent<MeshRenderer>(Mesh::box(), materials.Lit({0.23f, 0.35f, 0.6f}));
    auto& picture = engine::createObject("fb_user", &sign.transform());
    // The board's face is at -0.05, so 1 cm in front keeps the picture from flickering against it.
    picture.transform().setLocalPosition({0, 0, -0.06f});
    picture.transform().setLocalEulerAngles({0, 180, 0});  // faces the oncoming car
    // No picture is set here; the renderer starts without one.
    picture.addComponent<engine::render::SpriteRenderer>();
    return marker;
}
