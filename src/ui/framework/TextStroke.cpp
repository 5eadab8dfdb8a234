/*
 * Copies the real text field's text into the outline field, and its alpha and size too when the
 * real field is set to ALWAYS_APPLY. The outline is emptied on awake and on disable, filled on
 * start and on a language change, and then compared with the real field in each update, so
 * ApplyParameters runs only when something differs.
 */
#include "ui/framework/TextStroke.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/framework/UITextField.h"

bool TextStroke::referencesMissing() const {
    if (Stroke && RealText) return false;
    engine::logWarning("TextStroke on object [ ", gameObject().name(), " ] is missing references!");
    return true;
}

void TextStroke::awake() {
    if (referencesMissing()) return;
    Stroke->text.clear();
    // Read once, on waking: a later change of the real field's ApplyParametersType does not switch
    // the alpha and size copying on or off.
    m_bUpdateAlpha = RealText->ApplyParametersType == UITextField::ApplyTypes::ALWAYS_APPLY;
}

void TextStroke::start() {
    if (Stroke && RealText) Stroke->text = RealText->text;
}

void TextStroke::update() {
    if (referencesMissing()) return;
    UITextField& stroke = *Stroke;
    const UITextField& real = *RealText;
    if (!m_bInitialized) {
        m_bInitialized = true;
        stroke.text = real.text;
    }
    // While StrokeColor is fully transparent, new text is not followed; it catches up here once
    // the alpha rises above 0.
    if (StrokeColor.a > 0 && stroke.text != real.text) {
        stroke.text = real.text;
        stroke.ApplyParameters();
    }
    if (!m_bUpdateAlpha) return;
    bool changed = stroke.color != StrokeColor;
    if (StrokeColor.a != real.color.a) StrokeColor.a = real.color.a;
    if (changed) stroke.color = StrokeColor;
    if (stroke.size != real.size) {
        stroke.size = real.size;
        changed = true;
    }
    if (changed) stroke.ApplyParameters();
}

void TextStroke::OnLanguageChanged(std::string) {
    if (Stroke && RealText) Stroke->text = RealText->text;
}

void TextStroke::onDisable() {
    if (UITextField* stroke = Stroke.get()) stroke->text.clear();
}

void TextStroke::remapReferences(const engine::ReferenceRemap& remap) {
    remap.remap(RealText);
    remap.remap(Stroke);
}
