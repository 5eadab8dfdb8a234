#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Materials;

// A friend's roadside marker, kept inactive under `templates`: a post beside the road carrying a
// sign with the player picture at "player_sign/fb_user". Its origin is on the road's centre line.
engine::GameObject& FriendMarkerTemplate(engine::Transform& templates, Materials& materials);
