#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"

namespace engine {
class GameObject;
namespace render {
class SpriteRenderer;
}
}  // namespace engine

// A centred row of dots under a horizontal scroller, one per page, the selected one highlighted.
class UIPageIndicators : public engine::Component {
public:
    static constexpr float xOffsetBetweenIndicators = 0.35f;
    static constexpr float normalScale = 0.7f;
    static constexpr engine::render::Color normalColor{1, 1, 1, 0.5f};
    static constexpr engine::render::Color selectedColor = engine::render::Color::white();

    static void describe(auto& c) { c.reference(&UIPageIndicators::indicatorPrefab); }

    // Scene data: the dot template, an object with a sprite renderer.
    engine::Ref<engine::GameObject> indicatorPrefab;

    // A new row of pagesNum unselected dots; the old row is gone at once.
    void InitIndicators(int pagesNum);
    // Ids outside the row are ignored.
    void SetSelected(int id);
    void SetNormalState();
    void DestroyIndicators();

    int SelectedId() const { return selectedId; }
    int CurrentPagesNum() const { return currentPagesNum; }
    engine::GameObject* OffsetNode() const { return offsetNode.get(); }
    const std::vector<engine::Ref<engine::render::SpriteRenderer>>& Indicators() const { return indicatorsRndrs; }

    void awake() override;
    void onEnable() override { SetNormalState(); }

private:
    void SetDotState(int id, bool selected);

    engine::Ref<engine::GameObject> offsetNode;
    std::vector<engine::Ref<engine::render::SpriteRenderer>> indicatorsRndrs;
    int selectedId = 0;
    int currentPagesNum = 0;
};
