/*
 * Builds an orthographic camera that sees one layer alone and clears only depth, so the picture
 * already drawn stays and its depth cannot hide the text, plus an object on that layer with a text
 * renderer.
 */
#include "TextHud.h"

#include "platform/engine/Engine.h"
#include "platform/render/TextRenderer.h"

namespace render = engine::render;

TextHud CreateTextHud(int layer) {
    auto& view = engine::createObject("HudCamera");
    view.setLayer(layer);
    auto& camera = view.addComponent<render::Camera>();
    camera.projection = render::Projection::Orthographic;
    camera.clearFlags = render::ClearFlags::DepthOnly;
    camera.cullingMask = render::layerMask(layer);
    camera.depth = 1;
    camera.nearClipPlane = 0;
    camera.farClipPlane = 10;
    auto& hud = engine::createObject("Hud");
    hud.setLayer(layer);
    auto& text = hud.addComponent<render::TextRenderer>();
    text.setFontSize(18);
    text.setCharacterSize(1);
    return {camera, hud};
}
