/*
 * Polls the manager's aspect scale each frame and, when the capped value changes, rescales the
 * root, counter-scales the full-screen children and moves the texts.
 */
#include "ui/framework/UILetterbox.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

void UILetterbox::update() {
    const UIManager* manager = UIManager::Get();
    if (!manager || !manager->UICamera()) return;
    const float scale = std::min(manager->AspectScale(), 1.f);
    if (scale != scale_) Apply(scale);
}

void UILetterbox::Apply(float scale) {
    scale_ = scale;
    transform().setLocalScale({scale, scale, 1});
    // On a 4:3 window the root gets 0.889 and these children 1.125, which multiply back to 1.
    for (engine::Ref<engine::GameObject>& object : fullScreen)
        if (object) object->transform().setLocalScale({1 / scale, 1 / scale, 1});
    // Texts are drawn by objects of their own, placed from their fields' transforms.
    for (UITextField* field : gameObject().getComponentsInChildren<UITextField>(true)) field->FollowObject();
}
