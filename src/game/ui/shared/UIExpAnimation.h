#pragma once

#include <array>
#include <cstdint>

#include "core/MersenneRandomGenerator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class UITextField;

// The reward flyers on the UI root's object: small icons (stars for experience and metres, coins,
// fuel units, diamonds) appear around a start object and fly to the matching icon of the currency
// bar or the level bar; each arrival counts a shown value up by a share of the total, pulses the
// target icon and ticks. What a flyer shows is what the profile gains: coins are added to the
// profile when they start, diamonds by the caller. Each kind has a fixed pool of icons.
class UIExpAnimation : public engine::Component {
public:
    static constexpr int POOL_SIZE = 10;
    static constexpr float FLOATING_FUELS_SPEED = 12;
    static constexpr float FLOATING_COINS_SPEED = 11;
    static constexpr float FLOATING_STARS_SPEED = 10;  // also fake stars and diamonds
    static constexpr float FUELS_ALPHA = 1;
    static constexpr float COINS_ALPHA = 0.7f;  // also diamonds
    static constexpr float STARS_ALPHA = 0.8f;
    static constexpr float kArrivalDistance = 0.15f;
    static constexpr int kDiamondSortingOrder = 25;
    enum class FloatingObjectsUpdateTypes : std::int32_t { LERP = 0, SLERP = 1, MOVE_TOWARDS = 2 };

    // Scene data.
    FloatingObjectsUpdateTypes FloatingObjectsUpdateType = FloatingObjectsUpdateTypes::LERP;
    engine::Ref<engine::GameObject> CoinEffect;  // burst at the coin icon on each coin arrival

    // The flyers on the UI root's object; none without one.
    static UIExpAnimation* OnUIRoot();

    void StartCoinsAnimation(int coinsToAdd, engine::GameObject* startObject, float coinsCoeff, float delay);
    void StartExpAnimation(int expToAdd, int valueToDisplay, engine::GameObject* startObject, float expCoeff,
                           float delay, bool updateText, bool isMetersAnim);
    // The same two for coins and experience the profile already holds: the figures count up to
    // them and the level bar replays the gain, adding nothing.
    void ShowCreditedCoinsAnimation(int coinsCredited, engine::GameObject* startObject, float coinsCoeff, float delay);
    void ShowCreditedExpAnimation(int expCredited, int valueToDisplay, engine::GameObject* startObject,
                                  float expCoeff, float delay, bool updateText, bool isMetersAnim);
    void StartDiamondsAnimation(int diamondsToAdd, engine::GameObject* startObject, float coefficient, float delay);
    // Diamonds the profile already holds: the figure counts up to them, adding nothing.
    void ShowCreditedDiamondsAnimation(int diamondsCredited, engine::GameObject* startObject, float coefficient,
                                       float delay);
    void StartFuelsAnimation(int fuelsToAdd, engine::GameObject* startObject, float fuelsCoeff, float delay);
    void StartExpAnimationFake(int starsToDisplay, engine::GameObject* startObject, float expCoeff, float delay);
    void PauseAnimations() { pauseAnimations = true; }
    void ResumeAnimations() { pauseAnimations = false; }
    // A page change: coins, fuel and stars stop where they are; diamonds go on.
    void DisableFloatingStuff();
    void AddCoinEffect(engine::Vec3 position);

    // Counted so far and in total, by kind.
    int CoinsCounted() const { return coins.collected; }
    int CoinsTotal() const { return coins.toCollect; }
    int MetersCounted() const { return stars.collected; }
    int DiamondsCounted() const { return diamonds.collected; }
    int FuelsCounted() const { return fuels.collected; }
    int FakeStarsCounted() const { return fakeStars.collected; }
    int CoinsInFlight() const { return coins.InFlight(); }
    int DiamondsInFlight() const { return diamonds.InFlight(); }

    void onEnable() override;
    void update() override;

private:
    // One kind of flying icon: its pool, where it starts and flies to, and its count.
    struct Kind {
        Kind(float speed, float alpha, bool offsetLeft = true) : speed(speed), alpha(alpha), offsetLeft(offsetLeft) {}

        std::array<engine::Ref<engine::GameObject>, POOL_SIZE> pool;
        engine::Ref<engine::GameObject> target;       // the icon it flies to
        engine::Ref<engine::GameObject> placeholder;  // where it is launched
        int collected = 0;
        int toCollect = 0;
        float speed;
        float alpha;
        bool offsetLeft;  // fuel icons start up, down or right of their start only

        int InFlight() const;
    };
    enum class Arrival { Coin, Fuel, Star, Diamond, FakeStar };

    void FindReferences();
    void CreatePool(Kind& kind, int sortingOrder);
    void Restart(Kind& kind, int total, engine::GameObject* startObject, float delay);
    void RestartStars(int valueToDisplay, engine::GameObject* startObject, float expCoeff, float delay, bool updateText,
                      bool isMetersAnim);
    static float LevelBarSpeed(int experience, float expCoeff) {
        return static_cast<float>(experience) / ((5 / expCoeff) * 8000);
    }
    void MoveIcons(Kind& kind, Arrival arrival, float dt);
    void Move(engine::Transform& icon, const engine::Transform& target, float factor) const;
    void Arrive(Kind& kind, Arrival arrival, float dt);
    void SpawnPass();
    void Launch(Kind& kind);
    static int Step(float share, int total);
    void RestartCounting();
    engine::Routine DestroyAfterASecond(engine::Ref<engine::GameObject> effect);

    Kind coins{FLOATING_COINS_SPEED, COINS_ALPHA};
    Kind fuels{FLOATING_FUELS_SPEED, FUELS_ALPHA, false};
    Kind stars{FLOATING_STARS_SPEED, STARS_ALPHA};
    Kind fakeStars{FLOATING_STARS_SPEED, STARS_ALPHA};
    Kind diamonds{FLOATING_STARS_SPEED, COINS_ALPHA};
    engine::Ref<UITextField> m_pCoinsText, m_pMetersText, m_pDiamondsText, m_pCoinsCollectedText;
    engine::Ref<engine::GameObject> interfaceSounds;
    int m_iOldPlayerCoins = 0, m_iOldPlayerDiamonds = 0;
    float m_fUpdateTimer = 0;
    float m_fGeneralTimer = 0;
    float UPDATE_TIMEOUT = 0.06f;
    float EXP_COEFF = 0.03f;
    float FUELS_COEFF = 1;
    float COINS_COEFF = 0.02f;
    float SPAWN_OFFSET = 0.4f;
    float Delay = 0.4f;
    bool pauseAnimations = false;
    bool metersAnimationEnded = false;
    bool updateTextfield = false;
    bool meterAnim = false;
    bool poolsCreated = false;
    QRT::Core::MersenneRandomGenerator random;
};
