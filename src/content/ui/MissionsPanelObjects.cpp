/*
 * Builds a banner of two empty texts and tells its panel component the height to stay at when
 * shown.
 */
#include "content/ui/MissionsPanelObjects.h"

#include "content/ui/UINodes.h"
#include "game/ui/shared/UIMissionsPanel.h"
#include "platform/engine/GameObject.h"

using ui_nodes::Backdrop;
using ui_nodes::kHalfHeight;
using ui_nodes::Label;
using ui_nodes::Node;
using engine::render::TextAnchor;

UIMissionsPanel& BuildMissionsPanel(engine::GameObject& ui) {
    constexpr float kBannerHeight = 0.3f;
    engine::GameObject& banner = Node("MissionsPanel", ui, {0, -kHalfHeight - kBannerHeight, -0.15f});
    Backdrop(Node("bg", banner), {1.4f, kBannerHeight});
    Label(Node("titleText", banner, {0, 0.06f, 0}), "", 50, 1.3f, TextAnchor::MiddleCenter, ui_nodes::palette::kGold);
    Label(Node("missionText", banner, {0, -0.07f, 0}), "", 36, 1.3f, TextAnchor::MiddleCenter);
    UIMissionsPanel& panel = banner.addComponent<UIMissionsPanel>();
    // The centre rises by 0.6, from 0.3 under the screen's lower edge to 0.3 above it, so the
    // 0.3-high backdrop clears the edge.
    panel.stayYPosition = -kHalfHeight + kBannerHeight;
    return panel;
}
