#pragma once

namespace engine {
class GameObject;
}

namespace engine::render {

// Joins the mesh renderers under `root` that can never move, change or switch apart from their
// group into one mesh per look (texture, lighting, light map, layer, drawing order; colours go
// into the vertices, and a textured material is kept as it is), so that a group of many boxes
// costs a few draws. A group is `root` or any object below it with a
// component: a component may move or switch its own subtree, so each group is merged on its own,
// under it. Joined are the opaque renderers alone on childless, untagged objects whose parents up
// to their group carry nothing; each such object is replaced by the joined mesh, placed on a new child
// "Merged" of the group. Returns how many renderers were joined away.
int mergeStaticMeshes(GameObject& root);

}  // namespace engine::render
