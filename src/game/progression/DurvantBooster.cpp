/*
 * Sells, equips and spends boosters for one run. A purchase of a single booster sets its stored
 * key and puts a unit in stock; equipping then moves that unit between quantity and equipped in
 * memory only. Packs hold no stock: buying one goes through EquippingBooster, which hands out the
 * content at once. When the run activates its boosters, the equipped ones are announced and every
 * key goes back to 0. Instance rebuilds the whole object from the keys when the engine or the run
 * controller changes.
 */
#include "game/progression/DurvantBooster.h"

#include <algorithm>
#include <memory>

#include "core/Asserts.h"
#include "core/level/LevelRoot.h"
#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/EnumMembers.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantAchievements.h"
#include "game/ui/shared/PagesLink.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSerial.h"
#include "platform/render/ParticleSystem.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UITextField.h"

namespace {

struct Texts {
    const char* name;
    const char* description;
};

// The translated name and description of the six single boosters, in type order.
constexpr std::array<Texts, 6> kTexts{{
    {"booster_turbo_name", "booster_turbo_descr"},
    {"booster_shield_name", "booster_shield_descr"},
    {"booster_specialcar_name", "booster_specialcar_descr"},
    {"booster_doublecoins_name", "booster_doublecoins_descr"},
    {"booster_doubleexp_name", "booster_doubleexp_descr"},
    {"booster_moreckp_name", "booster_moreckp_descr"},
}};

constexpr int kMultiplePackFireworks = 25;

bool IsPack(BoosterType type) { return type == BoosterType::SurprisePack || type == BoosterType::MultiplePack; }

// The two doubling boosters cost the second currency; all other types, packs included, cost the
// first.
CurrencyType CurrencyOf(BoosterType type) {
    return type == BoosterType::DoubleCoins || type == BoosterType::DoubleExp ? CurrencyType::SecondCurrency
                                                                                : CurrencyType::FirstCurrency;
}

// Without a data loader the key itself becomes the text, so a label is never blank for that
// reason.
std::string Translated(std::string_view key) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader ? loader->GetLocaleString(key) : std::string(key);
}

// The lambda takes an unsigned char because toupper is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

// Turbo gives "boost_Turbo". The enumerator's name is part of the key, so renaming one would
// orphan what players have stored.
std::string DurvantBooster::StoredKey(BoosterType type) { return "boost_" + std::string(enumName(type)); }

// A stored 1 comes back as equipped with quantity 0, even if the unit lay unequipped in stock
// before the rebuild. The owner's address is kept, so the owner must stay in place while its
// boosters live; Instance holds it on the heap.
DurvantBooster::Booster::Booster(DurvantBooster& owner, BoosterType type_)
    : type(type_),
      name(enumName(type_)),
      equipped(EncryptedPlayerPrefs::GetInt(StoredKey(type_)) == 1),
      priceData(GetPriceDataIdFromBoosterType(type_), CurrencyOf(type_)),
      boosterManager(&owner) {
    const auto index = static_cast<std::size_t>(type_);
    // Types from index 6 on have no row here and keep both texts empty. The texts are translated
    // once, when the booster is made.
    if (index < kTexts.size()) {
        displayedName = Translated(kTexts[index].name);
        description = Translated(kTexts[index].description);
    }
}

PriceData::PriceDataId DurvantBooster::Booster::GetPriceDataIdFromBoosterType(BoosterType type) {
    const int number = static_cast<int>(type);
    // Numbers 1 to kCount - 1 are cast unchanged, so Shield, 1, becomes price id 1. Type 0 and
    // anything out of range take BoosterTurbo by name.
    return number >= 1 && number < kCount ? static_cast<PriceData::PriceDataId>(number)
                                          : PriceData::PriceDataId::BoosterTurbo;
}

bool DurvantBooster::Booster::TryBuying(int howMany, bool avoidPaying, bool /*skipFlyier*/) {
    return boosterManager->Purchase(*this, howMany, avoidPaying);
}

bool DurvantBooster::Booster::TryEquipping() {
    // A toggle on one unit: quantity 1 and not equipped becomes 0 and equipped, and the next call
    // turns it back. With neither a unit in stock nor one equipped there is nothing to move, and
    // the result is false.
    if (quantity > 0) {
        boosterManager->EquippingBooster(type, !equipped);
        return true;
    }
    if (equipped) {
        boosterManager->EquippingBooster(type, false);
        return true;
    }
    return false;
}

// A rebuild destroys the previous object, so references to it and Booster pointers taken from it
// must not be kept across a new game. An object made before the run controller exists is also
// replaced on the first call after the controller appears.
DurvantBooster& DurvantBooster::Instance() {
    static std::unique_ptr<DurvantBooster> made;
    // A new game (a new engine or run controller) reads the boosters from the store again.
    if (!made || made->engineSerial != engine::currentEngineSerial() ||
        made->gameplayManager.get() != DurvantGameplay::Instance())
        made.reset(new DurvantBooster());
    return *made;
}

DurvantBooster::DurvantBooster()
    : gameplayManager(DurvantGameplay::Instance()), engineSerial(engine::currentEngineSerial()) {
    // The effect is optional: if the UI object or its child is missing, buyEffect stays empty.
    if (engine::GameObject* ui = engine::findObject("UI"))
        if (engine::Transform* effect = ui->transform().find("FxUIBuy")) {
            buyEffect = &effect->gameObject();
            if (auto* particles = buyEffect->getComponent<engine::render::ParticleSystem>()) particles->stop();
        }
    // The position in the vector equals the type's number, which GetBoosterById relies on. The
    // vector does not grow after this loop, so pointers to its elements hold as long as the object
    // does.
    boosters.reserve(kCount);
    for (int type = 0; type < kCount; ++type) boosters.emplace_back(*this, static_cast<BoosterType>(type));
}

DurvantBooster::Booster* DurvantBooster::GetBoosterById(BoosterType type) {
    // A negative type turns into a huge unsigned index, so the one comparison below rejects both
    // ends of the range.
    const auto index = static_cast<std::size_t>(type);
    return index < boosters.size() ? &boosters[index] : nullptr;
}

bool DurvantBooster::IsBoosterEquipped(BoosterType type) {
    const Booster* booster = GetBoosterById(type);
    QRT::Core::Asserts::Assert(booster != nullptr,
                               "IsBoosterEquipped Exception: no booster " + std::to_string(static_cast<int>(type)) + "found.");
    return booster && booster->equipped;
}

// The stock holds one unit, so one unit is given and charged whatever the count asked. Goods and
// money are stored together.
bool DurvantBooster::Purchase(Booster& booster, int howMany, bool avoidPaying) {
    if (howMany < 1) return false;
    // Both tests are needed: a unit in stock has quantity 1, while an equipped one, or one read
    // back from the store, has quantity 0.
    const bool allowed = booster.quantity <= 0 && !booster.equipped;
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const CurrencyType currency = booster.priceData.Currency();
    const float price = booster.priceData.Price();
    if (allowed && (avoidPaying || profile.CanAfford(currency, price))) {
        // A pack takes effect here and gets no stored key. For the multiple pack this leads back
        // into Purchase once per unequipped single booster, free of charge, and goes no deeper
        // because those are not packs.
        if (IsPack(booster.type)) {
            EquippingBooster(booster.type, true);
        } else {
            // The key is set at purchase, not when equipping, so a bought unit outlives a restart
            // whether or not it was equipped.
            EncryptedPlayerPrefs::SetInt(StoredKey(booster.type), 1);
            booster.quantity = 1;
        }
        if (!avoidPaying) profile.BuyItem(currency, price, false, "", "", ItemBought::Other, "");
        profile.Save(false);
        if (UIRoot* root = UIRoot::Instance()) {
            engine::broadcast(root->gameObject(), "PlayBoosterPurchasedAnim", booster.type);
            root->UpdateCurrenciesItem();
        }
        return true;
    }
    // Allowed but not affordable: the popup offers the currency that is short. A booster already
    // held gets the other message below, whatever the balance.
    if (allowed) {
        if (UIRoot* root = UIRoot::Instance())
            root->ShowWarningPopup(currency == CurrencyType::FirstCurrency ? UIRoot::ShopPopupTypes::Money
                                                                          : UIRoot::ShopPopupTypes::Diamonds);
        return false;
    }
    RefuseHeldBooster(booster);
    return false;
}

void DurvantBooster::RefuseHeldBooster(const Booster& booster) const {
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance())
        transitions->OpenPopup("SingleButtonPopup");
    // The popup must be opened before this lookup, since the text goes into whichever popup is in
    // front. If any part of the path is missing, the text is left alone.
    const UIManager* ui = UIManager::Instance();
    const UIPopup* front = ui ? ui->FrontPopup() : nullptr;
    engine::Transform* text = front ? front->transform().find("content/popupTextField") : nullptr;
    auto* field = text ? text->gameObject().getComponent<UITextField>() : nullptr;
    if (!field) return;
    field->text = Translated("you_already_have") + " " + UpperCase(booster.name) + " " + Translated("boost");
    field->ApplyParameters();
}

int DurvantBooster::EquippingBooster(BoosterType type, bool equip) {
    if (type == BoosterType::SurprisePack) {
        const UIManager* ui = UIManager::Instance();
        if (UIPage* shop = ui ? ui->GetPage("InAppPage") : nullptr) engine::send(shop->gameObject(), "SpinForSurprisePack");
        return -1;
    }
    if (type == BoosterType::MultiplePack) {
        HandOutMultiplePack();
        return -1;
    }
    Booster* booster = GetBoosterById(type);
    QRT::Core::Asserts::Assert(booster != nullptr,
                               "OnEquipBooster Exception: no booster " + std::to_string(static_cast<int>(type)) + "found.");
    if (!booster) return -1;
    booster->equipped = equip;
    // Equipping takes 1 to 0 and unequipping 0 to 1; the clamp keeps a repeated call from reaching
    // -1 or 2. Whether a unit is held is not checked here: callers such as TryEquipping do that
    // first. The stored key stays 1 either way, as it covers both states.
    booster->quantity = std::clamp(booster->quantity + (equip ? -1 : 1), 0, 1);
    return booster->quantity;
}

// Every single booster not yet equipped, free and equipped; the packs count as used.
void DurvantBooster::HandOutMultiplePack() {
    const UIManager* ui = UIManager::Instance();
    const UIPage* active = ui ? ui->ActivePage() : nullptr;
    if (engine::Transform* fireworks = active ? active->transform().find("fireworks") : nullptr)
        if (PagesLink* pages = PagesLink::Installed()) pages->StartFireworksEffect(kMultiplePackFireworks, *fireworks);
    for (Booster& booster : boosters) {
        if (IsPack(booster.type)) {
            booster.used = true;
        } else if (!booster.equipped) {
            // The free purchase puts a unit in stock and TryEquipping then equips it. If a unit
            // was already in stock, the purchase is refused with its popup, and TryEquipping
            // equips that unit instead.
            booster.TryBuying(1, true, false);
            booster.TryEquipping();
        }
    }
}

void DurvantBooster::ActivateEquippedBoosters() {
    // The object may have been made before the run controller existed.
    if (!gameplayManager) gameplayManager = DurvantGameplay::Instance();
    DurvantAchievements* achievements = DurvantAchievements::Instance();
    const LevelRoot* level = LevelRoot::Instance();
    for (Booster& booster : boosters) {
        if (booster.equipped) {
            if (achievements) {
                // Both achievements get an event for each equipped booster, not for each run:
                // three boosters in one run send three events to each.
                achievements->AchievementEvent(AchievementType::USE_BOOST_EASY, 1);
                achievements->AchievementEvent(AchievementType::USE_BOOST_HARD, 1);
            }
            if (gameplayManager)
                gameplayManager->UpdateRunParameter(DurvantGameplay::RunParameters::Booster, static_cast<int>(booster.type));
            if (level) engine::broadcast(level->gameObject(), "OnEquipBooster", booster.type);
            // The unit left the stock when it was equipped, so clearing the flag spends it and the
            // booster can be bought again.
            booster.equipped = false;
        }
        booster.used = false;
        EncryptedPlayerPrefs::SetInt(StoredKey(booster.type), 0);
    }
    // One save after the loop covers all the keys cleared in it.
    EncryptedPlayerPrefs::Save();
}
