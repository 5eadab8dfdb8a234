// The start page's location cards and its free level-up button.
#include "game/ui/pages/UIStartPage.h"

#include <cmath>
#include <string>

#include "data/DurvantDataLoader.h"
#include "data/GameDataManager.h"
#include "data/PlayerPersistentData.h"
#include "game/ui/pages/LevelUpWithDiamonds.h"
#include "game/ui/pages/TimedOfferwall.h"
#include "game/ui/pages/UITierItem.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UICurrencyBarItem.h"
#include "game/ui/shared/UILevelBar.h"
#include "game/ui/widgets/UIPageIndicators.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIScroller.h"

namespace {

// The cards sit from this index leftwards and the scroller snaps over these indices, whatever
// the number of cards.
constexpr int kLastSnapIndex = 3;
// Time in seconds between the start of the unlock animation and the purchase itself;
// UnlockTierTask charges the player only after this wait.
constexpr float kUnlockSeconds = 1.5f;
// A location card is bought with diamonds, as its unlock sentence and the garage's early
// purchase say.
constexpr CurrencyType kTierCurrency = CurrencyType::SecondCurrency;

// Subscribes the page to the release event of one button inside a card. The method is passed as
// text, so it must match a message name registered in describe(). A card without a button at that
// path is skipped without a log line.
void Bind(engine::GameObject& card, std::string_view path, engine::GameObject& page, std::string_view method) {
    if (auto* button = SharedUI::ChildComponent<UIButton>(card, path)) button->onReleaseEvent.AddTarget(&page, method);
}

}  // namespace

// ---- Cards

void UIStartPage::InitTierScroller() {
    // Builds one card per configured location, then sets up snapping and the page dots. It is
    // written to run once: each call instantiates new copies and appends them to tiers without
    // clearing what is there. With any of the three prerequisites missing it logs and leaves the
    // page without cards.
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    UIScroller* scroller = tierScroller.get();
    if (!loader || !scroller || !tierTemplate) {
        engine::logError("UIStartPage: no configuration, card scroller or card template; no location cards");
        return;
    }
    tiersCount = loader->GetTiersCount();
    // The profile has a fixed number of location slots, so the configured count is forced into
    // that range before any card is made. A negative count becomes 0 and gives no cards.
    if (tiersCount < 0 || tiersCount > PlayerPersistentData::tiersCount) {
        engine::logWarning("UIStartPage: ", tiersCount, " location cards configured; ", PlayerPersistentData::tiersCount,
                           " shown");
        tiersCount = std::clamp(tiersCount, 0, PlayerPersistentData::tiersCount);
    }
    const float spacing = scroller->SnapSpace().x;
    // Elements are added only between this call and EndAddElements below; the snap range and start
    // position are set after the list is closed.
    scroller->BeginAddElements();
    for (int i = 0; i < tiersCount; ++i) {
        engine::GameObject& card = engine::instantiate(*tierTemplate, &scroller->transform());
        // CardPlayPath in the header builds the same "Tier" plus index name, so a change here must
        // be repeated there.
        card.setName("Tier" + std::to_string(i));
        // With a spacing of 400, cards 0 to 3 land at x -1200, -800, -400 and 0 in the scroller's
        // own space, which transformPoint turns into a world position.
        card.transform().setPosition(
            scroller->transform().transformPoint({-spacing * static_cast<float>(kLastSnapIndex - i), 0, 0}));
        auto* item = card.getComponent<UITierItem>();
        if (!item) continue;
        item->Initialize(i);
        scroller->AddElement(card.transform());
        tiers.emplace_back(item);
        Bind(card, "PlayButton", gameObject(), "PlayButtonReleased");
        Bind(card, "ClickArea", gameObject(), "ClickAreaReleased");
        Bind(card, "LockedArea/btBuyTier/btBuyTierbtn", gameObject(), "BuyTierReleased");
    }
    scroller->EndAddElements();
    scroller->snapStartXInterval = 0;
    scroller->snapEndXInterval = kLastSnapIndex;
    // Snap indices run opposite to card indices, so the highest one is the start position. With
    // four cards, SnapX 3 selects dot 4 - 3 - 1 = 0, and SnapX 0 selects dot 3.
    scroller->SetSnapX(tiersCount - 1);
    if (UIPageIndicators* dots = scrollerDots.get()) {
        dots->InitIndicators(tiersCount);
        dots->SetSelected(tiersCount - scroller->SnapX() - 1);
    }
}

// Runs Initialize again on the existing cards instead of building new ones; the position in tiers
// serves as the location id. Cards that no longer exist are passed over.
void UIStartPage::UpdateTierScroller() {
    for (std::size_t i = 0; i < tiers.size(); ++i)
        if (UITierItem* card = tiers[i].get()) card->Initialize(static_cast<int>(i));
}

void UIStartPage::Signal_OnSnapXChanged(UIScroller* scroller) {
    if (UIPageIndicators* dots = scrollerDots.get(); dots && scroller)
        dots->SetSelected(tiersCount - scroller->SnapX() - 1);
}

// The card's whole surface acts as its buy button while the location is locked and as its play
// button otherwise.
void UIStartPage::ClickAreaReleased(UIButton* button) {
    const engine::Transform* parent = button ? button->transform().parent() : nullptr;
    UITierItem* card = parent ? CardOf(&parent->gameObject()) : nullptr;
    if (!card) return;
    // BuyTierReleased looks for the card from the button's grandparent upwards, so it is handed
    // the card's own buy button. The click area sits directly under the card, and a search from
    // its grandparent would start above the card and miss it.
    if (card->Locked()) BuyTierReleased(card->BuyButton.get());
    else startRoutine(PlayButtonReleased(button), "PlayButtonReleased");
}

void UIStartPage::BuyTierReleased(UIButton* button) {
    const engine::Transform* parent = button ? button->transform().parent() : nullptr;
    // The buy button lies two levels below LockedArea's parent card, at
    // LockedArea/btBuyTier/btBuyTierbtn, so the search for the card starts at LockedArea.
    const engine::Transform* area = parent ? parent->parent() : nullptr;
    UITierItem* card = area ? CardOf(&area->gameObject()) : nullptr;
    if (!card) return;
    const int id = card->tierId;
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const bool wasLocked = profile.IsParkingLotLocked(id);
    const float price = UITierItem::BuyForPrice(id);
    // The fraction is dropped before the checks, so a price of 99.9 costs 99, while 0.5 becomes 0
    // and is refused below.
    const int cost = static_cast<int>(std::trunc(price));
    // Zero or less would unlock the location for nothing or pay the player.
    if (cost <= 0) {
        engine::logWarning("UIStartPage: location ", id, " has no buy price above 0 (", price, "); it stays locked");
        return;
    }
    // Too few diamonds opens the shop warning and ends here, with the buy button still visible and
    // nothing charged.
    if (!profile.CanAfford(kTierCurrency, static_cast<float>(cost))) {
        if (UIRoot* root = UIRoot::Instance())
            root->ShowWarningPopup(kTierCurrency == CurrencyType::FirstCurrency ? UIRoot::ShopPopupTypes::Money
                                                                                 : UIRoot::ShopPopupTypes::Diamonds);
        return;
    }
    button->gameObject().setActive(false);
    if (parent) parent->gameObject().setActive(false);
    // A locked location plays its unlock animation first and is paid for afterwards; otherwise the
    // purchase happens at once.
    if (wasLocked) startRoutine(UnlockTierTask(id, kTierCurrency, cost, card), "UnlockTierTask");
    else UnlockTierInternal(id, kTierCurrency, cost, *card);
}

engine::Routine UIStartPage::UnlockTierTask(int tierId, CurrencyType currency, int cost, UITierItem* tierItem) {
    // The card can be destroyed during the waits, so it is held through a Ref and tested again
    // after each one. If it is gone by the end, neither the charge nor the unlock takes place.
    engine::Ref<UITierItem> card = tierItem;
    SharedUI::ReplayFromStart(card ? card->LockAnimationUnlock.get() : nullptr);
    co_await engine::endOfFrame();
    // The idle lock animation is hidden only at the end of the frame in which the unlock animation
    // was restarted.
    if (card) SharedUI::SetActive(card->LockAnimationBump.get(), false);
    co_await engine::seconds(kUnlockSeconds);
    if (card) UnlockTierInternal(tierId, currency, cost, *card);
}

// Pays, unlocks and refreshes, in that order. The card is initialised after UnlockParkingLot so
// that it reads the new lock state, and the currency display is updated last, when the balance has
// changed.
void UIStartPage::UnlockTierInternal(int tierId, CurrencyType currency, int cost, UITierItem& tierItem) {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    profile.BuyItem(currency, static_cast<float>(cost), true, SharedUI::Translate("popup_amazing"),
                    SharedUI::Translate("popup_unlocked_tier"), ItemBought::ParkingLot,
                    SharedUI::Translate(UITierItem::GetTitleCodeFromId(tierId)));
    profile.UnlockParkingLot(tierId);
    tierItem.Initialize(tierId);
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
}

// ---- The free level-up

TimedOfferwall* UIStartPage::LevelUpCountdown() const {
    const auto found = gameObject().getComponentsInChildren<TimedOfferwall>(true);
    return found.empty() ? nullptr : found.front();
}

// The first use is free, each later one costs its diamonds. A use grants exactly one level, the
// experience the current level still lacks, and only while the button is ready: not during its
// countdown, and never at the most level, where nothing could be granted.
void UIStartPage::Signal_OnFreeLevelUpRelease(UIButton*) {
    TimedOfferwall* countdown = LevelUpCountdown();
    if (!countdown || countdown->CountingDown()) return;
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader || profile.Level() >= loader->GetMaxPlayerLevel()) {
        engine::logInfo("UIStartPage: the free level-up is not offered at the most level");
        return;
    }
    // A start time still at minDate marks a button that was never used, and skips the payment.
    // Otherwise 14 diamonds only open the diamonds entry of the currency bar, while 15 are enough
    // and leave 0.
    if (GameDataManager::Instance().gameData.levelUpBtnCountDownStartTime != minDate) {
        if (profile.Diamonds() < kLevelUpDiamonds) {
            if (auto* currencies = engine::find<UICurrencyBarItem>())
                currencies->Signal_OnDiamondsReleased(countdown->offerwallButton.get());
            return;
        }
        // The payment is saved before the level is granted below.
        profile.SetDiamonds(profile.Diamonds() - kLevelUpDiamonds);
        profile.Save(true);
    }
    countdown->OpenOfferwall();
    if (auto* price = countdown->getComponent<LevelUpWithDiamonds>()) price->ShowDiamondsPrice();
    GrantOneLevel();
}

void UIStartPage::GrantOneLevel() {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    // With a threshold of 500 and 320 points, 180 are granted. The lower bound of 0 keeps a
    // profile already past the threshold from losing points.
    const int missing = std::max(0, profile.NextExperienceLevelThreshold() - profile.Experience());
    // When a level bar exists the points go through it, so display and profile move together;
    // without one they are added straight to the profile. Using both paths would grant them twice.
    if (UILevelBar* bar = engine::find<UILevelBar>()) {
        bar->SetLevelText();
        bar->UpdateExperienceBarImmediatly(missing);
    } else {
        profile.UpdateExperiencePoints(missing, true);
    }
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
}
