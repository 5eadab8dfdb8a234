#include "game/ui/pages/UIRankElements.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "game/progression/DurvantConsumableBonusManager.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UITextField.h"

void UIRankElement::Initialize(const std::string& levelText, bool used) {
    const DurvantConsumableBonusManager* bonuses = DurvantConsumableBonusManager::Instance();
    const int diamonds = bonuses ? bonuses->GetDiamondsForLevelUp(std::atoi(levelText.c_str())) : 0;
    SharedUI::SetText(diamondTextfield.get(), std::to_string(diamonds));
    SharedUI::SetText(levelTextfield.get(), levelText);
    if (levelTextfield)
        if (engine::Transform* holder = levelTextfield->transform().parent()) holder->gameObject().setActive(!used);
    SharedUI::SetActive(diamondIcon.get(), !used);
}

void UIRankBonus::Initialize(const ConsumableBonus& bonus) {
    SharedUI::SetText(levelTextfield.get(), std::to_string(bonus.level));
    if (const DurvantConsumableBonusManager* bonuses = DurvantConsumableBonusManager::Instance(); bonuses && itemSprite) {
        engine::render::Sprite picture = bonuses->GetConsumableSprite(bonus.type);
        if (picture.texture) itemSprite->sprite = std::move(picture);  // else the template's stays
    }
    SharedUI::SetText(numTextfield.get(), std::to_string(bonus.quantity));
}

void UIRankUnlockable::Initialize(const std::string& levelText, const engine::render::Sprite& picture) {
    SharedUI::SetText(levelTextfield.get(), levelText);
    if (icon && picture.texture) icon->sprite = picture;
}

void UIRankUnlockable::update() {
    if (!fireworksGo || !scrollerGo) return;
    const float d = std::abs(scrollerGo->transform().inverseTransformPoint(transform().position()).x);
    const bool show = d < kSparkleReach;
    if (fireworksGo->activeSelf() != show) fireworksGo->setActive(show);
}

void UIRankPlayer::Initialize(const engine::render::Sprite* picture, const std::string* text) {
    if (text && rankTagTextfield) SharedUI::SetText(rankTagTextfield.get(), *text);
    if (picture && icon) icon->sprite = *picture;
    if (fx) fx->gameObject().setActive(false);
}

void UIRankPlayer::StartFX() {
    if (!fx || fxPlaying) return;
    fxPlaying = true;
    fx->gameObject().setActive(true);
    fx->play();
}

void UIRankPlayer::StopFX() {
    if (!fx || !fxPlaying) return;
    fxPlaying = false;
    fx->stop();
}
