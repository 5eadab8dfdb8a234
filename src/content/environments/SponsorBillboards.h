#pragma once

class BlockBuilder;
class Materials;
namespace engine {
class GameObject;
}

// A sponsor billboard on two posts beside the road of an ordinary block, turned toward the
// coming car; the variant picks the side and which of the scene's sponsor materials it shows.
void AddSponsorBillboard(BlockBuilder& block, int variant);

// The environment scene's sponsor textures: default pictures on the sponsor materials, the
// files "sponsor_1.png" and "sponsor_2.png" beside the application data when they are there,
// and an ad tag per material that polls the ad server's zone for it.
void AddSponsorTextures(engine::GameObject& root, Materials& materials);
