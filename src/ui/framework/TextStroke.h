#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"

class UITextField;

// Keeps an outline text field, drawn behind the real one, showing the same text in its own colour
// (with the real text's alpha when that one re-applies every frame).
class TextStroke : public engine::Component {
public:
    static void describe(auto& c) { c.message("OnLanguageChanged", &TextStroke::OnLanguageChanged); }

    // Scene data.
    engine::Ref<UITextField> RealText;
    engine::Ref<UITextField> Stroke;
    engine::render::Color StrokeColor = engine::render::Color::black();

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    void OnLanguageChanged(std::string strLang);
    bool referencesMissing() const;

    bool m_bInitialized = false;
    bool m_bUpdateAlpha = false;
};
