/*
 * Builds a row of dots from a template under an offset node and shows the selection through each
 * dot's scale and colour. The node is created in awake, so InitIndicators makes dots only after
 * that. Selection changes restyle the existing dots, while a new page count replaces the whole
 * row. Enabling the component applies the stored selection again.
 */
#include "game/ui/widgets/UIPageIndicators.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"

void UIPageIndicators::awake() {
    engine::GameObject& node = engine::createObject("offsetNode", &transform());
    node.setLayer(gameObject().layer());
    offsetNode = &node;
}

void UIPageIndicators::InitIndicators(int pagesNum) {
    selectedId = 0;
    currentPagesNum = pagesNum;
    DestroyIndicators();
    if (!offsetNode) return;
    if (!indicatorPrefab) {
        engine::logWarning("UIPageIndicators on ", gameObject().name(), ": no dot template, no dots");
        return;
    }
    engine::Transform& node = offsetNode->transform();
    // Shifting the node left by half the row's width centres the dots: three pages put it at
    // -0.35, and dots at 0, 0.35 and 0.7 inside it end up at -0.35, 0 and 0.35.
    node.setLocalPosition({-xOffsetBetweenIndicators * static_cast<float>(pagesNum - 1) / 2, 0, 0});
    for (int i = 0; i < pagesNum; ++i) {
        engine::GameObject& dot = engine::instantiate(*indicatorPrefab, &node);
        auto* renderer = dot.getComponent<engine::render::SpriteRenderer>();
        if (!renderer) {
            engine::logError("UIPageIndicators on ", gameObject().name(), ": the dot template has no sprite renderer");
            // The copy is not in the list yet, so DestroyIndicators could not remove it later.
            engine::Engine::current().destroyImmediate(dot);
            return;
        }
        dot.transform().setLocalPosition({xOffsetBetweenIndicators * static_cast<float>(i), 0, 0});
        dot.setActive(true);
        indicatorsRndrs.emplace_back(renderer);
        SetDotState(i, false);
    }
}

void UIPageIndicators::DestroyIndicators() {
    for (const auto& dot : indicatorsRndrs)
        if (dot) engine::Engine::current().destroyImmediate(dot->gameObject());
    indicatorsRndrs.clear();
    if (offsetNode) offsetNode->transform().setLocalPosition({0, 0, 0});
}

void UIPageIndicators::SetSelected(int id) {
    if (id < 0 || id >= static_cast<int>(indicatorsRndrs.size())) return;
    // The old dot is dimmed before the new one is lit, so selecting the same id again leaves it
    // highlighted.
    SetDotState(selectedId, false);
    SetDotState(id, true);
    selectedId = id;
}

void UIPageIndicators::SetNormalState() {
    // InitIndicators leaves every dot dim with selectedId at 0, so this pass after it lights the
    // first dot.
    for (int i = 0; i < static_cast<int>(indicatorsRndrs.size()); ++i) SetDotState(i, i == selectedId);
}

void UIPageIndicators::SetDotState(int id, bool selected) {
    if (id < 0 || id >= static_cast<int>(indicatorsRndrs.size())) return;
    engine::render::SpriteRenderer* dot = indicatorsRndrs[static_cast<std::size_t>(id)].get();
    if (!dot) return;
    const float scale = selected ? 1.f : normalScale;
    dot->transform().setLocalScale({scale, scale, scale});
    dot->setColor(selected ? selectedColor : normalColor);
}
