/*
 * Each update compares the field's length in code points, not bytes, with CharCount, and
 * re-applies the field only when its size must change.
 */
#include "ui/framework/AdaptText.h"

#include "platform/engine/GameObject.h"
#include "platform/render/TextLayout.h"
#include "ui/framework/UITextField.h"

namespace {

int characters(std::string_view text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) engine::render::nextCodepoint(text, at);
    return count;
}

}  // namespace

void AdaptText::awake() {
    textfield_ = getComponent<UITextField>();
    if (const UITextField* field = textfield_.get()) defaultSize_ = field->size;
}

void AdaptText::update() {
    UITextField* field = textfield_.get();
    if (!field) return;
    // The limit is inclusive: with CharCount 10, ten characters keep defaultSize_ and eleven take
    // WantedSize.
    const int wanted = characters(field->text) > CharCount ? WantedSize : defaultSize_;
    if (wanted == field->size) return;
    field->size = wanted;
    field->ApplyParameters(true);
}
