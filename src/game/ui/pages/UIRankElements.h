#pragma once

#include <string>

#include "data/EconomyRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UITextField.h"

// The rank ladder's elements: each fills a copy of its scene template. All numbers are plain
// digits.

// A level cell: the level and the diamonds reaching it pays; a level that holds a marker shows
// neither its level holder nor its diamond icon.
class UIRankElement : public engine::Component {
public:
    static void describe(auto& c) {
        c.reference(&UIRankElement::diamondTextfield);
        c.reference(&UIRankElement::levelTextfield);
        c.reference(&UIRankElement::diamondIcon);
    }

    engine::Ref<UITextField> diamondTextfield, levelTextfield;
    engine::Ref<engine::GameObject> diamondIcon;

    void Initialize(const std::string& levelText, bool used);
};

// A level bonus: its level, picture and quantity.
class UIRankBonus : public engine::Component {
public:
    static void describe(auto& c) {
        c.reference(&UIRankBonus::itemSprite);
        c.reference(&UIRankBonus::levelTextfield);
        c.reference(&UIRankBonus::numTextfield);
    }

    engine::Ref<engine::render::SpriteRenderer> itemSprite;
    engine::Ref<UITextField> levelTextfield, numTextfield;

    void Initialize(const ConsumableBonus& bonus);
};

// A locked location, car or special vehicle at the level that unlocks it; its sparkle shows
// while it stands near the ladder's middle.
class UIRankUnlockable : public engine::Component {
public:
    static void describe(auto& c) {
        c.reference(&UIRankUnlockable::verticalBar);
        c.reference(&UIRankUnlockable::star);
        c.reference(&UIRankUnlockable::fireworksGo);
        c.reference(&UIRankUnlockable::levelTextfield);
        c.reference(&UIRankUnlockable::icon);
    }

    static constexpr float kSparkleReach = 3.4f;

    engine::Ref<engine::GameObject> verticalBar, star, fireworksGo, scrollerGo;
    engine::Ref<UITextField> levelTextfield;
    engine::Ref<engine::render::SpriteRenderer> icon;

    void Initialize(const std::string& levelText, const engine::render::Sprite& picture);
    void update() override;
};

// The player's marker, and each friend's: a picture, a tag and, for the player, an effect that
// plays while the marker moves.
class UIRankPlayer : public engine::Component {
public:
    static void describe(auto& c) {
        c.reference(&UIRankPlayer::rankTagTextfield);
        c.reference(&UIRankPlayer::icon);
        c.reference(&UIRankPlayer::fx);
    }

    engine::Ref<UITextField> rankTagTextfield;
    engine::Ref<engine::render::SpriteRenderer> icon;
    engine::Ref<engine::render::ParticleSystem> fx;

    void Initialize(const engine::render::Sprite* picture, const std::string* text);
    void StartFX();
    void StopFX();
    bool FxPlaying() const { return fxPlaying; }

private:
    bool fxPlaying = false;
};
