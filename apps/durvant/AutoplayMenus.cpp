// The self-player between races: the popups, the wheel, the garage and the booster shop.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <span>

#include "Autoplay.h"
#include "AutoplayFinger.h"
#include "AutoplaySupport.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantBooster.h"
#include "game/progression/DurvantEconomy.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/pages/UIInAppPage.h"
#include "game/ui/pages/UIShopItem.h"
#include "game/ui/popups/UIWheelPopup.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

using namespace autoplay;

namespace {

constexpr int kPageFrames = 20;        // a look at the garage and the booster shop before Play
constexpr int kShopEveryFrames = 10;   // between two purchases in the garage
constexpr int kPopupRiseFrames = 50;   // a popup has risen into view
constexpr int kScreenPictureFrame = 45;  // a page or popup shown this long is drawn
constexpr int kAnswerEveryFrames = 15; // its answer, pressed again while it stays
constexpr int kPopupPatience = 60 * 10;  // a popup no answer closes: the page goes on under it
constexpr int kWheelLimit = 60 * 60;     // frames for the wheel's visit
constexpr int kBoosterEveryRuns = 5;     // a booster equipped every few runs
constexpr double kWaitFrameSeconds = 1;  // a frame while the tank refills, with fast waits
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kGaragePlay = "UIManager/UI/GaragePage/AnchorBottomRight/PlayButton";

// Popups the self-player's own steps answer.
constexpr std::array<std::string_view, 5> kOwnPopups{"SaveMePopup", "WheelPopup", "TutorialPopup",
                                                     "InitialTutorialPopup", "LoadingPopup"};
// Offers of money, logins and shops: declined. Every other popup gives or tells: accepted.
constexpr std::array<std::string_view, 12> kOffers{"CurrencyPopup",    "FuelRefillPopup",     "InAppPopup",
                                                   "SkipMissionPopup", "FacebookLoginPopup",  "FBRequestLoginPopup",
                                                   "GameCenterPopup",  "PlatformsPopup",      "NoMoreSpinsPopup",
                                                   "AreYouSurePopup",  "SinglePopup",         "FBLoginRequest"};
// An advice's veil ("BlockButton") closes it.
constexpr std::array<std::string_view, 8> kAccept{"CollectButton", "ContinueButton", "ResumeButton", "AcceptButton",
                                                  "OkButton",      "CloseButton",    "BackButton",   "BlockButton"};
constexpr std::array<std::string_view, 7> kDecline{"CloseButton", "CancelButton", "SkipButton", "BackButton",
                                                   "TapOutside",  "OkButton",     "ResumeButton"};

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The first active button below `root` named `name`, depth first.
UIButton* FindButton(engine::Transform& root, std::string_view name) {
    for (engine::Transform* child : root.children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        if (child->gameObject().name() == name)
            if (auto* button = child->gameObject().getComponent<UIButton>()) return button;
        if (UIButton* button = FindButton(*child, name)) return button;
    }
    return nullptr;
}

PlayerPersistentData::PlayerData* RecordOf(const engine::GameObject* car) {
    const auto* kinematics = car ? car->getComponent<PlayerKinematics>() : nullptr;
    return kinematics ? PlayerPersistentData::Instance().GetPlayerData(kinematics->carId) : nullptr;
}

// The car of the location that Play would race with.
PlayerPersistentData::PlayerData* SelectedCar(int set) {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!gameplay) return nullptr;
    const auto& cars = gameplay->GetCarsFromIndex(set);
    const int position = PlayerPersistentData::Instance().SelectedGarageCars()[static_cast<std::size_t>(set)];
    if (position < 0 || position >= static_cast<int>(cars.size())) return nullptr;
    return RecordOf(cars[static_cast<std::size_t>(position)].get());
}

std::string UpgradeButtonPath(int bar) {
    std::string path = "UIManager/UI/GaragePage/LeftCenterAnchor/InfoPanel/StatsPanel/CarInfoItem";
    path += std::to_string(bar + 1);
    path += "/GreenButtonSquare";
    return path;
}

}  // namespace

std::string autoplay::AnswerByRule(UIPopup& popup) {
    const bool offer = IsOneOf(popup.gameObject().name(), kOffers);
    const std::span<const std::string_view> rule = offer ? std::span<const std::string_view>(kDecline) : kAccept;
    for (std::string_view name : rule)
        if (UIButton* button = FindButton(popup.transform(), name))
            return TheFinger().Tap(*button, popup.gameObject().name() + "/" + std::string(name)) ? std::string(name)
                                                                                                : std::string();
    return {};
}

double Autoplay::FrameSeconds() const {
    return settings_.fastWaits && waitingForFuel_ && FrontPopup().empty() ? kWaitFrameSeconds : kFrame;
}

void Autoplay::NotePage() {
    std::string page = ActivePage();
    if (page.empty() || page == lastPage_) return;
    lastPage_ = page;
    if (!current_.pages.empty()) current_.pages += '>';
    current_.pages += page;
    std::printf("page: %s\n", page.c_str());
    std::fflush(stdout);
}

// A page or popup in view for the first time is drawn once it has settled.
void Autoplay::WatchScreens() {
    std::string shown = FrontPopup();
    if (shown.empty()) shown = ActivePage();
    if (shown != screenShown_) {
        screenShown_ = std::move(shown);
        screenFrames_ = 0;
        return;
    }
    if (++screenFrames_ == kScreenPictureFrame && !screenShown_.empty() && moment_ == Moment::None &&
        pictured_.insert(screenShown_).second) {
        moment_ = Moment::Screen;
        screenName_ = screenShown_;
    }
}

// With pictures, a page or popup shown for the first time holds the page's steps until it is
// drawn, so that it is drawn settled, not already on its way out.
bool Autoplay::ScreenPictureDue() const {
    return settings_.pictures && !screenShown_.empty() && !pictured_.contains(screenShown_) &&
           screenFrames_ < kScreenPictureFrame;
}

// True while a popup of no step of ours is in front: it is answered by the rule once risen, and
// again while it stays; after a while the page goes on under it.
bool Autoplay::AnswerPopup() {
    UIManager* ui = UIManager::Instance();
    UIPopup* front = ui ? ui->FrontPopup() : nullptr;
    const std::string name = front ? front->gameObject().name() : std::string();
    if (name.empty() || IsOneOf(name, kOwnPopups)) {
        answeredPopup_.clear();
        return false;
    }
    if (name != answeredPopup_) {
        answeredPopup_ = name;
        popupFrames_ = 0;
    }
    if (++popupFrames_ > kPopupPatience) return false;
    if (popupFrames_ >= kPopupRiseFrames && popupFrames_ % kAnswerEveryFrames == 0) {
        const std::string pressed = AnswerByRule(*front);
        if (name == "BuyConfirmPopup") replayGarage_ = true;  // the car Play offered: Play again
        if (pressed == "CollectButton" && (name == "DailyBonusPopup" || name == "DailyBonusSequencePopup"))
            career_.CountDailyBonus();
    }
    return true;
}

// From the start page's wheel button: every free spin spun, the prizes' popups answered, then
// the home button back to the start page.
void Autoplay::WheelStep() {
    if (!FrontPopupIs("WheelPopup")) {
        if (AnswerPopup()) return;
        if (phaseFrames_ > kPopupRiseFrames && ActivePage() == "StartPage" && FrontPopup().empty()) {
            EnterPhase(Phase::OnStartPage);
            return;
        }
    } else if (const UIWheelPopup* wheel = engine::find<UIWheelPopup>();
               wheel && phaseFrames_ > kPopupRiseFrames && phaseFrames_ % kAnswerEveryFrames == 0 &&
               wheel->State() == UIWheelPopup::WheelStates::RotateDots && !wheel->IsSpinning()) {
        if (PlayerPersistentData::Instance().ExtraSpin() > 0) {
            if (Press("UIManager/UI/WheelPopup/content/texts/SpinButton")) CountPurchaseWhenLanded("spin");
        } else if (ExtraSpinToBuy()) {
            extraSpinBought_ = true;
            if (Press("UIManager/UI/WheelPopup/content/ExtraSpinButton")) CountPurchaseWhenLanded("extra spin");
        } else {
            Press("UIManager/UI/TopLeftObjects/btHome");
        }
    }
    if (phaseFrames_ > kWheelLimit) EndRun("the wheel stayed");
}

// Once in a career, with no spin left, one extra spin is bought when the diamonds pay for it.
bool Autoplay::ExtraSpinToBuy() const {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return !extraSpinBought_ && loader &&
           PlayerPersistentData::Instance().CanAfford(CurrencyType::SecondCurrency,
                                                      static_cast<float>(loader->GetExtraSpinData()[1]));
}

// Play once the shopping is done and a unit of fuel is in the tank: an empty tank's Play is
// refused, and the garage waits for its refill.
void Autoplay::GarageStep() {
    if (const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance(); tutorial && tutorial->TutorialActive())
        shopDone_ = true;  // the tutorial's garage only plays
    if (phaseFrames_ < kPageFrames || ShopInTheGarage()) return;
    if (settings_.skipTutorial) DriveACarOfOurOwn();
    else if (StepToACarWeCanDrive()) return;
    if (WaitForFuel()) return;
    if (!PressPlay(kGaragePlay, "no play button in the garage")) return;
    garagePlayed_ = true;
    EnterPhase(Phase::Loading);
}

// True until the shopping is done: the cheapest upgrade of the shown car the coins pay for, one
// press at a time, until none is left.
bool Autoplay::ShopInTheGarage() {
    if (shopDone_) return false;
    if (phaseFrames_ % kShopEveryFrames == 0) shopDone_ = !BuyTheCheapestUpgrade();
    return true;
}

bool Autoplay::BuyTheCheapestUpgrade() {
    const UIGaragePage* page = engine::find<UIGaragePage>();
    const PlayerPersistentData::PlayerData* car = page ? RecordOf(page->SelectedCarObject()) : nullptr;
    const DurvantEconomy* economy = DurvantEconomy::Instance();
    if (!car || !car->owned || !economy) return false;
    const float coins = PlayerPersistentData::Instance().Coins();
    int cheapest = -1, lowest = std::numeric_limits<int>::max(), lowestOfAll = lowest;
    for (int bar = 0; bar < UIGaragePage::infoBarNum; ++bar) {
        const engine::GameObject* object = engine::findObject(UpgradeButtonPath(bar));
        const auto* button = object ? object->getComponent<UIButton>() : nullptr;
        if (!button || button->State() == UIButton::StateType::Disabled) continue;
        const int price = economy->GetCarUpgradeCost(*car, UIGaragePage::statNames[static_cast<std::size_t>(bar)]);
        if (price > 0) lowestOfAll = std::min(lowestOfAll, price);
        if (price > 0 && static_cast<float>(price) <= coins && price < lowest) {
            cheapest = bar;
            lowest = price;
        }
    }
    if (lowestOfAll < std::numeric_limits<int>::max())
        career_.NoteCheapestUpgrade(static_cast<int>(runs_.size()) + 1, lowestOfAll, coins);
    if (cheapest < 0 || !Press(UpgradeButtonPath(cheapest))) return false;
    CountPurchaseWhenLanded("upgrade");
    return true;
}

// True while the tank is empty: the first Play at it is refused with its popup, then the refill
// is awaited (with fast waits, in steps of a second).
bool Autoplay::WaitForFuel() {
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    const bool empty = fuel && fuel->Fuel() <= 0 && !fuel->IsFuelFreezeActive();
    if (!empty) {
        if (waitingForFuel_) std::printf("fuel: refilled after %.0f s\n", gameSeconds_ - waitStartedAt_);
        waitingForFuel_ = false;
        return false;
    }
    if (!fuelRefused_) {
        fuelRefused_ = true;
        Press(kGaragePlay);
        career_.CountFuelRefused();
        return true;
    }
    if (!waitingForFuel_) {
        waitingForFuel_ = true;
        waitStartedAt_ = gameSeconds_;
        career_.CountFuelWait();
        std::printf("fuel: empty, waiting\n");
    }
    const double slot = std::chrono::duration<double>(fuel->FillTime()).count();
    if (gameSeconds_ - waitStartedAt_ > slot + 60) EndRun("no fuel came");
    return true;
}

// True while the arrows move on from a car shown that is neither owned nor payable (a level-up
// shows the car it unlocked) toward one the player owns.
bool Autoplay::StepToACarWeCanDrive() {
    const UIGaragePage* page = engine::find<UIGaragePage>();
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    const PlayerPersistentData::PlayerData* car = page ? RecordOf(page->SelectedCarObject()) : nullptr;
    const PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (!car || !gameplay || car->owned || (!car->locked && profile.CanAfford(car->currency, static_cast<float>(car->cost))))
        return false;
    const auto& cars = gameplay->GetCarsFromIndex(page->CurrentSetIndex());
    const bool anyOwned = std::any_of(cars.begin(), cars.end(), [](const auto& object) {
        const auto* record = RecordOf(object.get());
        return record && record->owned;
    });
    if (!anyOwned) return false;
    if (phaseFrames_ % kShopEveryFrames == 0) Press("UIManager/UI/ArrowsButtons/ArrowLeftButton");
    return true;
}

// A returning player drives a car of its own in the location: the one chosen, else the first it
// owns there, else the location's first car, bought before.
void Autoplay::DriveACarOfOurOwn() const {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!gameplay) return;
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const int set = LocationIndex(current_.location);
    const auto& cars = gameplay->GetCarsFromIndex(set);
    auto record = [&](std::size_t position) { return position < cars.size() ? RecordOf(cars[position].get()) : nullptr; };
    int& selected = profile.SelectedGarageCars()[static_cast<std::size_t>(set)];
    if (const auto* chosen = record(static_cast<std::size_t>(selected)); !chosen || chosen->owned) return;
    // The garage shows the car chosen here, so that its Play answers for it.
    auto* garage = engine::find<UIGaragePage>();
    for (std::size_t position = 0; position < cars.size(); ++position)
        if (const auto* car = record(position); car && car->owned) {
            selected = static_cast<int>(position);
            if (garage) garage->FillCarInfo(false);
            return;
        }
    selected = 0;
    if (auto* first = record(0)) first->owned = true;
    profile.SaveCars();
    profile.Save(false);
    if (garage) garage->FillCarInfo(false);
}

// Every few runs the cheapest booster the coins pay for is bought, which equips it; then Play.
void Autoplay::BoosterShopStep() {
    if (phaseFrames_ < kPageFrames) return;
    if (!boosterTapped_ && phaseFrames_ < 2 * kPageFrames && runs_.size() % kBoosterEveryRuns == kBoosterEveryRuns - 1) {
        const UIInAppPage* shop = engine::find<UIInAppPage>();
        UIShopItem* cheapest = nullptr;
        float lowest = std::numeric_limits<float>::max();
        const PlayerPersistentData& profile = PlayerPersistentData::Instance();
        for (const auto& item : shop ? shop->ShopItems() : std::vector<engine::Ref<UIShopItem>>{}) {
            const DurvantBooster::Booster* booster = item ? item->boosterRef : nullptr;
            if (!booster || booster->equipped || booster->quantity > 0) continue;
            const float price = booster->priceData.Price();
            if (booster->priceData.Currency() == CurrencyType::FirstCurrency && price <= profile.Coins() && price < lowest) {
                cheapest = item.get();
                lowest = price;
            }
        }
        if (UIButton* buy = cheapest ? FindButton(cheapest->transform(), "BuyBoosterButton") : nullptr;
            buy && TheFinger().Tap(*buy, cheapest->gameObject().name() + "/BuyBoosterButton")) {
            boosterTapped_ = true;
            CountPurchaseWhenLanded("booster");
        }
        if (!cheapest) boosterTapped_ = true;  // none the coins pay for
        return;
    }
    if (phaseFrames_ < 2 * kPageFrames) return;
    if (!PressPlay("UIManager/UI/InAppPage/BottomRightAnchor/PlayButton", "no play button in the booster shop")) return;
    shopPlayed_ = true;
    EnterPhase(Phase::Loading);
}

// The next location in turn that is open and has a car the player owns there or can pay for.
std::string Autoplay::ChooseLocation() const {
    const PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const std::size_t count = locations_.size();
    for (std::size_t step = 0; step < count; ++step) {
        const std::string& location = locations_[(runs_.size() + step) % count];
        const int set = LocationIndex(location);
        if (profile.IsParkingLotLocked(set)) continue;
        const PlayerPersistentData::PlayerData* car = SelectedCar(set);
        if (car && (car->owned || (!car->locked && profile.CanAfford(car->currency, static_cast<float>(car->cost)))))
            return location;
    }
    return kLocationNames[0];
}
