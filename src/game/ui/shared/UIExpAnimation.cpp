/*
 * Flies reward icons from a start object to their counters and counts the numbers up as they land.
 * A start call sets a kind's total, its start object and the value its counter begins at; update
 * then waits out the delay, moves the active icons and, at a fixed interval, launches another one
 * per unfinished kind. Counting happens on arrival, so an icon stands for a share of the total and
 * not for one unit. The icons come from pools made once, and an icon's active flag is the only
 * record of whether it is in flight. Delay and timers are shared by the kinds, so starting one run
 * also holds back the others.
 */
#include "game/ui/shared/UIExpAnimation.h"

#include <algorithm>
#include <cmath>

#include "data/PlayerPersistentData.h"
#include "game/run/MasterClock.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UICurrencyBarItem.h"
#include "game/ui/shared/UILevelBar.h"
#include "game/ui/shared/UIRootLink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/render/Animation.h"
#include "platform/render/ColorTarget.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::Vec3;

PlayerPersistentData& Profile() { return PlayerPersistentData::Instance(); }

Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    // The clamp means a long frame puts the icon on the target instead of past it.
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t;
}

// Turns the direction at a steady angular rate and moves the length linearly.
Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float fromLength = from.length(), toLength = to.length();
    // A vector of almost no length has no direction to turn, and dividing by its length would give
    // unusable numbers, so the straight path is used.
    if (fromLength < 1e-6f || toLength < 1e-6f) return Lerp(from, to, t);
    const Vec3 a = from / fromLength, b = to / toLength;
    // Rounding can push the dot product of two unit vectors slightly beyond 1, where acos returns
    // NaN; the clamp prevents that.
    const float angle = std::acos(std::clamp(engine::dot(a, b), -1.0f, 1.0f));
    const float sine = std::sin(angle);
    // The sine is close to 0 when the directions are equal or opposite, and it is the divisor
    // below.
    if (sine < 1e-4f) return Lerp(from, to, t);
    // The two weights keep the turn even: for a right angle at t = 0.5 both are about 0.707, which
    // gives a unit vector halfway between the two.
    const Vec3 direction = a * (std::sin((1 - t) * angle) / sine) + b * (std::sin(t * angle) / sine);
    return direction * (fromLength + (toLength - fromLength) * t);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance) {
    const Vec3 delta = to - from;
    const float distance = delta.length();
    // Returning the target itself ends the movement exactly there, and the second test keeps the
    // division below away from 0. Otherwise 10 units of distance with a limit of 3 leave 7.
    if (distance <= maxDistance || distance < 1e-6f) return to;
    return from + delta * (maxDistance / distance);
}

void Pulse(engine::GameObject* icon, bool play = true) {
    if (!icon) return;
    if (auto* animation = icon->getComponent<engine::render::Animation>()) {
        // The rewind lets arrivals in quick succession each restart the pulse. With play false the
        // icon is left stopped at the start of its animation.
        animation->rewind();
        if (play) animation->play();
        else animation->stop();
    }
}

void SetAlpha(engine::GameObject& icon, float alpha) {
    for (auto* target : icon.getComponents<engine::render::ColorTarget>())
        target->setColor(engine::render::Color::white().withAlpha(alpha));
}

}  // namespace

UIExpAnimation* UIExpAnimation::OnUIRoot() {
    // If a root exists its answer is final, even when it has no such component; the search through
    // the scene is only for when there is no root.
    if (UIRoot* root = UIRoot::Instance()) return root->getComponent<UIExpAnimation>();
    return engine::find<UIExpAnimation>();
}

int UIExpAnimation::Kind::InFlight() const {
    return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const auto& icon) { return icon && icon->activeSelf(); }));
}

void UIExpAnimation::FindReferences() {
    const engine::GameObject& root = gameObject();
    auto findIcon = [&](Kind& kind, const char* path) {
        // References that are already set are kept, so scene data wins over these paths.
        if (!kind.target) kind.target = SharedUI::Child(root, path);
    };
    auto findText = [&](engine::Ref<UITextField>& field, const char* path) {
        if (!field) field = SharedUI::ChildComponent<UITextField>(root, path);
    };
    findIcon(fuels, "CurrencyBar/FuelItem/FuelNormal/fuel");
    findIcon(coins, "CurrencyBar/CoinsItem/GreenButtonSquare/Normal/coin");
    // This second path counts only if the one before found nothing, because findIcon skips a kind
    // that already has a target.
    findIcon(coins, "CurrencyBar/CoinsItem/coin");
    findIcon(stars, "TopLeftObjects/LevelBar/star_fb_user");
    // This must follow the search for the star icon, whose target the fake stars borrow when they
    // have none of their own.
    if (!fakeStars.target) fakeStars.target = stars.target;
    findIcon(diamonds, "CurrencyBar/DiamondsItem/GreenButtonSquare/Normal/diamond");
    findText(m_pCoinsText, "CurrencyBar/CoinsItem/ValueTextField");
    findText(m_pDiamondsText, "CurrencyBar/DiamondsItem/ValueTextField");
    findText(m_pMetersText, "RewardPage/CenterScreenAnchor/AnimAnchor/Meters/ValueTextField");
    findText(m_pCoinsCollectedText, "RewardPage/CenterScreenAnchor/AnimAnchor/Coins/ValueTextField");
    if (!interfaceSounds) interfaceSounds = SharedUI::InterfaceSounds();
}

void UIExpAnimation::onEnable() {
    // The references come first: the pools below are copies of the target icons, and a kind
    // without a target gets no pool.
    FindReferences();
    SharedUI::SetText(m_pCoinsCollectedText.get(), "0");
    if (updateTextfield) SharedUI::SetText(m_pMetersText.get(), "0");
    // The texts are reset on each enable, but the pools are built just once; a second build would
    // leave the first icons behind as unused children.
    if (poolsCreated) return;
    poolsCreated = true;
    // A negative order leaves the copied sprite's sorting order alone; only diamonds get an order
    // of their own.
    CreatePool(fuels, -1);
    CreatePool(coins, -1);
    CreatePool(stars, -1);
    CreatePool(fakeStars, -1);
    CreatePool(diamonds, kDiamondSortingOrder);
}

void UIExpAnimation::CreatePool(Kind& kind, int sortingOrder) {
    // The slots of such a kind stay empty, which MoveIcons and Launch both allow for, so that
    // reward simply shows no icons.
    if (!kind.target) return;
    for (auto& slot : kind.pool) {
        engine::GameObject& icon = engine::instantiate(*kind.target, &transform());
        // Inactive means free: Launch looks for such an icon, and an arrival returns it to this
        // state.
        icon.setActive(false);
        if (sortingOrder >= 0)
            if (auto* sprite = icon.getComponent<engine::render::SpriteRenderer>()) sprite->sortingOrder = sortingOrder;
        slot = &icon;
    }
}

void UIExpAnimation::Restart(Kind& kind, int total, engine::GameObject* startObject, float delay) {
    Delay = delay;
    // Both timers start now, so the first launch needs the delay to pass and also UPDATE_TIMEOUT.
    m_fUpdateTimer = m_fGeneralTimer = SharedUI::MasterTotalTime();
    kind.collected = 0;
    kind.toCollect = total;
    kind.placeholder = startObject;
}

void UIExpAnimation::StartCoinsAnimation(int coinsToAdd, engine::GameObject* startObject, float coinsCoeff, float delay) {
    COINS_COEFF = coinsCoeff;
    Restart(coins, coinsToAdd, startObject, delay);
    // The old balance must be read before the increment. With 100 coins and 30 to add, the counter
    // then runs from 100 to 130; read afterwards, it would run from 130 to 160.
    m_iOldPlayerCoins = static_cast<int>(Profile().Coins());
    Profile().IncrementCurrency(CurrencyType::FirstCurrency, static_cast<float>(coinsToAdd));
    Profile().Save(true);
}

void UIExpAnimation::ShowCreditedCoinsAnimation(int coinsCredited, engine::GameObject* startObject, float coinsCoeff,
                                                float delay) {
    COINS_COEFF = coinsCoeff;
    Restart(coins, coinsCredited, startObject, delay);
    // The coins are already in the profile here, so the starting value is worked out backwards: a
    // balance of 130 with 30 credited starts at 100. Nothing is added or saved.
    m_iOldPlayerCoins = static_cast<int>(Profile().Coins()) - coinsCredited;
}

void UIExpAnimation::RestartStars(int valueToDisplay, engine::GameObject* startObject, float expCoeff, float delay,
                                  bool updateText, bool isMetersAnim) {
    EXP_COEFF = expCoeff;
    Restart(stars, valueToDisplay, startObject, delay);
    m_iOldPlayerDiamonds = Profile().Diamonds();
    // Clearing this flag lets the new run trigger the record animation once more.
    metersAnimationEnded = false;
    updateTextfield = updateText;
    meterAnim = isMetersAnim;
}

void UIExpAnimation::StartExpAnimation(int expToAdd, int valueToDisplay, engine::GameObject* startObject,
                                       float expCoeff, float delay, bool updateText, bool isMetersAnim) {
    // The stars count towards valueToDisplay while the level bar moves by expToAdd, so the two
    // numbers may differ.
    RestartStars(valueToDisplay, startObject, expCoeff, delay, updateText, isMetersAnim);
    if (UIRootLink* root = UIRootLink::Installed())
        root->UpdateExperienceBarAnimated(delay, expToAdd, LevelBarSpeed(expToAdd, expCoeff));
}

void UIExpAnimation::ShowCreditedExpAnimation(int expCredited, int valueToDisplay, engine::GameObject* startObject,
                                              float expCoeff, float delay, bool updateText, bool isMetersAnim) {
    RestartStars(valueToDisplay, startObject, expCoeff, delay, updateText, isMetersAnim);
    // Without credited experience the stars still fly, but the level bar is left alone.
    if (expCredited <= 0) return;
    if (auto* bar = SharedUI::ChildComponent<UILevelBar>(gameObject(), "TopLeftObjects/LevelBar"))
        bar->ShowExperienceGainAnimated(delay, expCredited, LevelBarSpeed(expCredited, expCoeff));
}

void UIExpAnimation::StartDiamondsAnimation(int diamondsToAdd, engine::GameObject* startObject, float coefficient,
                                            float delay) {
    // Diamonds share EXP_COEFF with the stars, so starting them also changes the step of a star
    // run in progress.
    EXP_COEFF = coefficient;
    Restart(diamonds, diamondsToAdd, startObject, delay);
    // The counter starts from the present balance, and this method does not credit the diamonds
    // itself.
    m_iOldPlayerDiamonds = Profile().Diamonds();
}

void UIExpAnimation::ShowCreditedDiamondsAnimation(int diamondsCredited, engine::GameObject* startObject,
                                                   float coefficient, float delay) {
    StartDiamondsAnimation(diamondsCredited, startObject, coefficient, delay);
    // This replaces the starting value that the call above took from a balance already including
    // the credit.
    m_iOldPlayerDiamonds = Profile().Diamonds() - diamondsCredited;
}

void UIExpAnimation::StartFuelsAnimation(int fuelsToAdd, engine::GameObject* startObject, float fuelsCoeff, float delay) {
    FUELS_COEFF = fuelsCoeff;
    // No old value is kept for fuel, because its display is read afresh from the progression data
    // on each arrival.
    Restart(fuels, fuelsToAdd, startObject, delay);
}

void UIExpAnimation::StartExpAnimationFake(int starsToDisplay, engine::GameObject* startObject, float, float delay) {
    fakeStars.placeholder = startObject;
    fakeStars.collected = 0;
    fakeStars.toCollect = starsToDisplay;
    // Only the delay is set here, not the timers, so it is measured from the last Restart of
    // another kind.
    Delay = delay;
}

void UIExpAnimation::RestartCounting() {
    m_fUpdateTimer = SharedUI::MasterTotalTime();
    // The totals stay, so runs with a total above 0 play again from 0. Diamonds are not included.
    stars.collected = coins.collected = fuels.collected = fakeStars.collected = 0;
}

void UIExpAnimation::update() {
#ifndef NDEBUG
    if (engine::input().keyDown(engine::Key::Q)) RestartCounting();  // development shortcut
#endif
    // A pause stops movement and launches alike, except while the diamond total is exactly 1; then
    // the other kinds go on as well.
    if (pauseAnimations && diamonds.toCollect != 1) return;
    const float now = SharedUI::MasterTotalTime();
    if (now - m_fGeneralTimer < Delay) return;
    const float dt = MasterDeltaTime();
    // Moving comes before launching, so a new icon is seen at its start position for a frame
    // before it moves.
    MoveIcons(fuels, Arrival::Fuel, dt);
    MoveIcons(coins, Arrival::Coin, dt);
    MoveIcons(stars, Arrival::Star, dt);
    MoveIcons(diamonds, Arrival::Diamond, dt);
    MoveIcons(fakeStars, Arrival::FakeStar, dt);
    // One pass launches at most one icon per kind, so UPDATE_TIMEOUT sets the spacing between
    // icons.
    if (now - m_fUpdateTimer >= UPDATE_TIMEOUT) {
        m_fUpdateTimer = now;
        SpawnPass();
    }
}

void UIExpAnimation::MoveIcons(Kind& kind, Arrival arrival, float dt) {
    if (!kind.target) return;
    const engine::Transform& target = kind.target->transform();
    for (const auto& slot : kind.pool) {
        engine::GameObject* icon = slot.get();
        if (!icon || !icon->activeSelf()) continue;
        if (engine::distance(icon->transform().position(), target.position()) < kArrivalDistance) {
            // The icon is released before the arrival is counted, so its slot is free for a launch
            // later in the same update.
            icon->setActive(false);
            Arrive(kind, arrival, dt);
        } else {
            Move(icon->transform(), target, dt * kind.speed);
        }
    }
}

void UIExpAnimation::Move(engine::Transform& icon, const engine::Transform& target, float factor) const {
    switch (FloatingObjectsUpdateType) {
        // For LERP and SLERP the factor is a share of the remaining way, so icons slow down near
        // the target; for MOVE_TOWARDS it is a distance, which gives a steady speed. kind.speed
        // therefore needs different values for the different modes.
        case FloatingObjectsUpdateTypes::LERP:
            icon.setPosition(Lerp(icon.position(), target.position(), factor));
            icon.setLocalScale(Lerp(icon.localScale(), target.localScale(), factor));
            break;
        case FloatingObjectsUpdateTypes::SLERP:
            // The turn is about the origin of the world, as positions are treated as vectors from
            // there, so the path curves according to where the icons lie.
            icon.setPosition(Slerp(icon.position(), target.position(), factor));
            icon.setLocalScale(Slerp(icon.localScale(), target.localScale(), factor));
            break;
        case FloatingObjectsUpdateTypes::MOVE_TOWARDS:
            icon.setPosition(MoveTowards(icon.position(), target.position(), factor));
            icon.setLocalScale(MoveTowards(icon.localScale(), target.localScale(), factor));
            break;
    }
}

// The share of the total one arrival counts: at least 1 and at most the total.
int UIExpAnimation::Step(float share, int total) {
    // For a total of 45, a share of 0.1 counts 4, a share of 0.01 is raised from 0 to 1, and a
    // share of 2 is cut to 45. The minimum makes sure a run ends; the inner max keeps the clamp's
    // bounds in order when the total is 0.
    return std::clamp(static_cast<int>(share * static_cast<float>(total)), 1, std::max(total, 1));
}

void UIExpAnimation::Arrive(Kind& kind, Arrival arrival, float dt) {
    // Stars and diamonds take a share that grows with the frame time, while coins and fuel replace
    // it with a fixed one.
    float share = dt * EXP_COEFF;
    if (arrival == Arrival::Coin) share = COINS_COEFF;
    if (arrival == Arrival::Fuel) share = FUELS_COEFF;
    // The clamp absorbs the uneven last step and icons landing late: a total of 45 in steps of 4
    // stands at 44 after 11 arrivals and at 45 after the twelfth. The total must not be negative.
    kind.collected = std::clamp(kind.collected + Step(share, kind.toCollect), 0, kind.toCollect);
    switch (arrival) {
        case Arrival::Coin:
            SharedUI::SetText(m_pCoinsText.get(), SharedUI::FormatTextNumber(kind.collected + m_iOldPlayerCoins));
            Pulse(kind.target.get());
            AddCoinEffect(kind.target->transform().position());
            SharedUI::PlayInterfaceSound(interfaceSounds.get(), "CounterCoin");
            break;
        case Arrival::Fuel:
            // The bar shows the real fuel amount, not kind.collected, so fuel has to be credited
            // elsewhere for the row to change.
            if (engine::GameObject* bar = SharedUI::Child(gameObject(), "CurrencyBar"))
                if (auto* currencyBar = bar->getComponent<UICurrencyBarItem>()) currencyBar->SetFuelValue();
            Pulse(kind.target.get());
            SharedUI::PlayInterfaceSound(interfaceSounds.get(), "CounterCoin");
            break;
        case Arrival::Star: {
            if (updateTextfield) SharedUI::SetText(m_pMetersText.get(), SharedUI::FormatTextNumber(kind.collected));
            const UIManager* ui = UIManager::Instance();
            const bool onRewardPage = ui && ui->ActivePageName() == "RewardPage";
            // Icons still in flight can land after the total is reached and would pass the count
            // test again; metersAnimationEnded limits the message to one per run.
            if (onRewardPage && kind.collected == kind.toCollect && !metersAnimationEnded && updateTextfield) {
                metersAnimationEnded = true;
                if (meterAnim) SharedUI::SendToActivePage("StartNewRecordAnimation");
            }
            Pulse(kind.target.get());
            SharedUI::PlayInterfaceSound(interfaceSounds.get(), "CounterStar");
            break;
        }
        case Arrival::Diamond:
            SharedUI::SetText(m_pDiamondsText.get(), SharedUI::FormatTextNumber(kind.collected + m_iOldPlayerDiamonds));
            Pulse(kind.target.get());
            SharedUI::PlayInterfaceSound(interfaceSounds.get(), "CounterStar");
            break;
        // Fake stars are only counted, so that their launches come to an end; they change no text,
        // pulse or sound.
        case Arrival::FakeStar:
            break;
    }
}

void UIExpAnimation::SpawnPass() {
    if (fakeStars.collected < fakeStars.toCollect) Launch(fakeStars);
    // The test compares arrivals, not launches, so more icons may take off than are needed; Arrive
    // limits what they add.
    if (stars.collected < stars.toCollect) {
        if (updateTextfield) SharedUI::SetText(m_pMetersText.get(), SharedUI::FormatTextNumber(stars.collected));
        Launch(stars);
    }
    if (fuels.collected < fuels.toCollect) Launch(fuels);
    if (coins.toCollect > 0) {
        if (coins.collected < coins.toCollect) {
            // This text follows the launch interval, while the coin balance in the currency bar
            // changes on arrival. Once the run is complete, the branch below writes the full
            // total.
            SharedUI::SetText(m_pCoinsCollectedText.get(), SharedUI::FormatTextNumber(coins.collected));
            Launch(coins);
        } else {
            SharedUI::SetText(m_pCoinsCollectedText.get(), SharedUI::FormatTextNumber(coins.toCollect));
        }
    }
    if (diamonds.collected < diamonds.toCollect) {
        // Counting it at launch keeps the next pass from sending a second icon while the first is
        // on its way. Its arrival leaves the count at 1.
        if (diamonds.toCollect == 1) diamonds.collected = 1;  // a single diamond flies alone
        Launch(diamonds);
    }
}

void UIExpAnimation::Launch(Kind& kind) {
    if (!kind.placeholder) return;
    const auto free = std::find_if(kind.pool.begin(), kind.pool.end(),
                                   [](const auto& icon) { return icon && !icon->activeSelf(); });
    // With the whole pool in flight this launch is dropped; a later pass tries again as long as
    // the total is not reached.
    if (free == kind.pool.end()) return;
    engine::GameObject& icon = **free;
    Vec3 position = kind.placeholder->transform().position();
    auto maybe = [&](Vec3 offset) {
        // Each offset is applied about half the time and independently, so up and down can cancel
        // out. This spreads the icons around the start object.
        if (random.Value() < 0.5f) position += offset * SPAWN_OFFSET;
    };
    maybe(Vec3::up());
    maybe(-Vec3::up());
    maybe(Vec3::right());
    // Kinds without offsetLeft are scattered only upwards, downwards and to the right.
    if (kind.offsetLeft) maybe(-Vec3::right());
    icon.setActive(true);
    icon.transform().setPosition(position);
    // The icon starts almost invisibly small, and Move grows it to the target's scale along the
    // way. A reused icon would otherwise keep the size it arrived with.
    icon.transform().setLocalScale({0.01f, 0.01f, 1});
    SetAlpha(icon, kind.alpha);
}

void UIExpAnimation::DisableFloatingStuff() {
    // A run of fuel or diamonds alone does not get past this test and continues.
    if (stars.toCollect <= 0 && coins.toCollect <= 0 && fakeStars.toCollect <= 0) return;
    for (Kind* kind : {&stars, &fakeStars, &coins, &fuels}) {
        // Count and total are both cleared, so SpawnPass launches nothing more for these kinds.
        // Diamonds are left out: their icons fly on, and only their pulse is stopped below.
        kind->collected = kind->toCollect = 0;
        for (const auto& icon : kind->pool) SharedUI::SetActive(icon.get(), false);
    }
    for (Kind* kind : {&stars, &coins, &fuels, &diamonds}) Pulse(kind->target.get(), false);
}

void UIExpAnimation::AddCoinEffect(Vec3 position) {
    if (!CoinEffect) return;
    engine::GameObject& effect = engine::instantiate(*CoinEffect);
    effect.transform().setPosition(position);
    // The effect is a separate object outside the pools, so each arrival makes one and the routine
    // has to remove it.
    startRoutine(DestroyAfterASecond(&effect));
}

engine::Routine UIExpAnimation::DestroyAfterASecond(engine::Ref<engine::GameObject> effect) {
    co_await engine::seconds(1);
    // The effect may already be gone after the second has passed, for example with its scene, so
    // the Ref is tested first.
    if (effect) engine::destroy(*effect);
}
