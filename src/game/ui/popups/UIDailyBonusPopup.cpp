/*
 * Runs the daily bonus calendar, from building its cells to closing itself after the reward is
 * collected. Enabling builds the cells and leads to OnShow, which fills them around today's streak
 * day and assigns the reward at once, so the Collect button just celebrates and starts the closing
 * timer. On a mystery day Collect stays hidden while the icon fades out, changes to the drawn
 * prize and fades back in. update drives that fade and the timer. inStack tells a real opening
 * from a return to the front, and whether Collect is visible serves as state for several methods.
 */
#include "game/ui/popups/UIDailyBonusPopup.h"

#include <algorithm>
#include <string>

#include "core/TimeManager.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/ui/popups/DurvantFireworks.h"
#include "game/ui/popups/PopupButtons.h"
#include "game/ui/popups/UIDailyBonusDay.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::render::Color;
using engine::render::SpriteRenderer;
using engine::tween::tweens;

const Color kWhite{1, 1, 1, 1}, kYellow{1, 0.85f, 0.1f, 1}, kBlack{0, 0, 0, 1};

void Paint(UITextField* field, Color color) {
    if (!field) return;
    field->color = color;
    // Setting the colour member is followed by this call to bring the field's appearance in line
    // with it.
    field->ApplyParameters();
}

SpriteRenderer* Renderer(engine::GameObject* object) {
    return object ? object->getComponent<SpriteRenderer>() : nullptr;
}

DurvantFireworks* Fireworks() { return DurvantFireworks::Instance(); }

float MasterStep() {
    const TimeManager* time = TimeManager::Instance();
    return time ? time->MasterSource()->DeltaTime() : 0.0f;
}

}  // namespace

// Leaving the stack (not only going under another popup) ends the visit.
void UIDailyBonusPopup::onDisable() {
    Base::onDisable();
    // Passing this popup lets Signal_OnExit check the stack: a popup that is merely covered keeps
    // its visit.
    Signal_OnExit(this);
}

// Null stands for an index outside the cells, an object that is gone or one without the day
// component, so callers test the result instead of the index.
UIDailyBonusDay* UIDailyBonusPopup::Cell(int index) const {
    if (index < 0 || index >= static_cast<int>(daysObjects.size())) return nullptr;
    engine::GameObject* object = daysObjects[static_cast<std::size_t>(index)].get();
    return object ? object->getComponent<UIDailyBonusDay>() : nullptr;
}

void UIDailyBonusPopup::onEnable() {
    interfaceSounds = SharedUI::InterfaceSounds();
    boosterIcons = dailyBonusBoosterIcons;
    // The cells have to exist before the base class sends the show signal, because OnShow gives up
    // on an empty calendar.
    BuildCells();
    Base::onEnable();  // its show signal fills the calendar
}

// One row of five cells: the first is the scene's, the others its copies.
void UIDailyBonusPopup::BuildCells() {
    // The cells are built once and kept for later openings. Without the scene's template cell the
    // calendar stays empty.
    if (!daysObjects.empty() || !itemRef) return;
    engine::GameObject* items = SharedUI::Child(gameObject(), "content/Items");
    // The copies go under the items container or, if there is none, beside the template.
    engine::Transform* parent = items ? &items->transform() : itemRef->transform().parent();
    daysObjects.push_back(itemRef);
    for (int day = 1; day < DurvantDailyBonusManager::MaxDailyBonusDays; ++day) {
        engine::GameObject& copy = engine::instantiate(*itemRef, parent);
        if (auto* button = copy.getComponent<UIButton>()) {
            // Removing this popup's target before adding it leaves one registration even if the
            // copy brought the template's along. A double one would report each press twice.
            button->onReleaseEvent.RemoveTarget(&gameObject());
            button->onReleaseEvent.AddTarget(&gameObject(), "Signal_OnDailyItemPressed");
        }
        daysObjects.emplace_back(&copy);
    }
    // Centres the row on its parent. With five cells the first sits at -2 spacings, and the others
    // follow at -1, 0, 1 and 2.
    const float first = -kCellSpacing * (DurvantDailyBonusManager::MaxDailyBonusDays - 1) / 2.0f;
    for (std::size_t i = 0; i < daysObjects.size(); ++i)
        daysObjects[i]->transform().setLocalPosition({first + kCellSpacing * static_cast<float>(i), 0, 0});
    // The last day stands out with its own background and fireworks.
    engine::GameObject& last = *daysObjects.back();
    SharedUI::SetActive(SharedUI::Child(last, "dayten_bg"), true);
    SharedUI::SetActive(SharedUI::Child(last, "fireworks"), true);
}

void UIDailyBonusPopup::OnShow(UIPopup*) {
    if (inStack) return;  // back in front after a popup above it closed
    DurvantDailyBonusManager* manager = DurvantDailyBonusManager::Instance();
    if (!manager || daysObjects.empty()) {
        engine::logWarning("DailyBonusPopup: no daily bonus manager or no day cells");
        return;
    }
    // Set after the checks above, so an opening that failed for lack of a manager or cells is
    // tried again at the next show.
    inStack = true;
    // A value of zero or less means no closing is pending. This drops a timer left over from an
    // earlier visit.
    closeDailyBonusPopupTimer = -1;
    if (DurvantFireworks* fireworks = Fireworks()) fireworks->ClearFireworks();
    ShowCollect(false);
    // Collect starts out visible. FillCell hides it when today is a mystery day, and the
    // CollectShown test further down takes that as the sign that a prize must be drawn.
    ShowCollect(true);
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(*collectButton, "tfTextfield"), SharedUI::Translate("collect"));
    SharedUI::SetText(title.get(), SharedUI::Translate("daily_bonus_title"));
    SharedUI::SetText(subTitle.get(), SharedUI::Translate("daily_bonus_descr"));

    const int cells = static_cast<int>(daysObjects.size());
    int today = manager->DaysInARow();
    // A streak outside the cells is moved to the nearest one, so with five cells 0 becomes 1 and 7
    // becomes 5. The indexing below relies on this.
    if (today < 1 || today > cells) {
        engine::logWarning("DailyBonusPopup: day ", today, " of the streak outside the ", cells, " cells");
        today = std::clamp(today, 1, cells);
    }
    // Read once before the reward is assigned, so the achievement and the payment act on the same
    // answer.
    const bool due = manager->IsDayUnpaid();
    // Cleared before the cells are filled, because FillCell starts the fade when it meets a
    // mystery today.
    alphaFade = 0;
    misteryReward.reset();
    for (int day = 1; day <= cells; ++day)
        if (UIDailyBonusDay* cell = Cell(day - 1)) FillCell(*cell, day, today);
    // The achievement needs both the last day of the calendar and a reward still due, so showing a
    // day that is already paid does not report it.
    if (today == DurvantDailyBonusManager::MaxDailyBonusDays && due)
        if (DurvantAchievements* achievements = DurvantAchievements::Instance())
            achievements->AchievementEvent(AchievementType::COME_BACK_MEDIUM, 1);
    // FillCell has just set currentDayIdx. The id is kept because this tween loops until Collect
    // or Signal_OnExit stops it.
    if (engine::GameObject* cell = daysObjects[static_cast<std::size_t>(currentDayIdx)].get())
        pulse = tweens()
                    .scale(*cell, {kPulseScale, kPulseScale, kPulseScale}, kPulseSeconds)
                    .loop(engine::tween::Loop::PingPong)
                    .id();
    if (!CollectShown()) {
        const auto& prizes = manager->GetDailyBonusReward(today).misteryRewards;
        if (prizes.empty()) {
            engine::logWarning("DailyBonusPopup: a mystery day without prizes");
            // With nothing to reveal the fade is cancelled and Collect brought back; otherwise the
            // player would be left without a way to collect.
            alphaFade = 0;
            ShowCollect(true);
        } else {
            // Drawn before the fade begins, so the prize assigned below is the same one that
            // FadeOutCompleted reveals.
            misteryReward = prizes[static_cast<std::size_t>(manager->random->Range(0, static_cast<int>(prizes.size())))];
        }
    }
    // The reward is assigned on opening and does not depend on the player pressing Collect. On an
    // ordinary day the prize pointer is null.
    if (due) manager->AssignDailyBonusReward(currentDayIdx, misteryReward ? &*misteryReward : nullptr);
}

// Days count from 1 and cell indexes from 0. The manager is used without a check because OnShow
// has already made sure it exists.
void UIDailyBonusPopup::FillCell(UIDailyBonusDay& cell, int day, int today) {
    const DurvantDailyBonusManager& manager = *DurvantDailyBonusManager::Instance();
    const DailyBonusData& reward = manager.GetDailyBonusReward(day);
    const bool mistery = reward.bonusType == DailyBonus::Mistery;
    std::string dayText = SharedUI::Translate("day");
    dayText += " ";
    dayText += std::to_string(day);
    std::string prizeText = SharedUI::FormatTextNumber(reward.quantity);
    if (day == today) {
        // Today's cell is identified here for the pulse, the press check and the reveal. Its day
        // number is left blank.
        currentDayIdx = day - 1;
        dayText.clear();
    }
    SharedUI::SetActive(cell.passedGraphic.get(), day < today);
    SharedUI::SetActive(cell.todayGraphic.get(), day == today);
    SharedUI::SetActive(cell.normalGraphic.get(), day != today);
    // Passed days show no prize, and a mystery day must not give its content away.
    if (day < today || mistery) prizeText.clear();
    // This can't discard a drawn prize, since OnShow draws it after the last cell has been filled.
    if (!mistery) misteryReward.reset();
    if (mistery && day == today) {
        // Prepares the reveal: Collect stays hidden until the fade ends, the icon starts opaque,
        // and -1 makes UpdateFade lower the alpha once the delay has passed.
        ShowCollect(false);
        itemAnimated = cell.icon;
        alphaFade = -1;
        alphaAnimationDelay = animationDelay;
        alphaValue = 1;
        SharedUI::SetActive(SharedUI::Child(cell.gameObject(), "fireworks"), true);
    }
    // Passed days lose their icon; today and the days ahead keep it.
    SetDayIcon(Renderer(cell.icon.get()), reward, day >= today);
    SharedUI::SetText(cell.dayTextField.get(), dayText);
    SharedUI::SetText(cell.prizeTextField.get(), prizeText);
    SharedUI::SetText(cell.todayTextField.get(), SharedUI::Translate("today"));
    const Color dayColor = day < today ? kYellow : kWhite;
    const Color prizeColor = day < today ? kYellow : day == today ? kBlack : kYellow;
    Paint(cell.dayTextField.get(), dayColor);
    Paint(cell.prizeTextField.get(), prizeColor);
}

// Used both for the calendar cells and for the revealed mystery prize. A hidden icon is not given
// a sprite or a scale.
void UIDailyBonusPopup::SetDayIcon(SpriteRenderer* icon, const DailyBonusData& reward, bool shown) {
    if (!icon) return;
    engine::GameObject& object = icon->gameObject();
    object.setActive(shown);
    if (!shown) return;
    float scale = 1;
    const auto pick = [&](int index) { icon->sprite = dailyBonusIcons[static_cast<std::size_t>(index)]; };
    const int quantity = reward.quantity;
    switch (reward.bonusType) {
        case DailyBonus::Coin:
            scale = 0.7f;
            // The limits are inclusive: 100 coins take icon 0, 101 to 500 take icon 3, and 501 to
            // 5000 take icon 8.
            if (quantity <= 100) pick(0);
            else if (quantity <= 500) pick(3);
            else if (quantity <= 5000) pick(8);
            break;
        case DailyBonus::Diamond:
            // The comma keeps sprite and scale in one branch: 5 diamonds take icon 4 at 0.9, 6
            // take icon 9 at 0.7.
            if (quantity < 6) pick(4), scale = 0.9f;
            else pick(9), scale = 0.7f;
            break;
        // 2 units still take icon 1, 3 take icon 6.
        case DailyBonus::Fuel: pick(quantity < 3 ? 1 : 6); break;
        case DailyBonus::ExtraSpin: pick(quantity < 2 ? 2 : 7); break;
        case DailyBonus::Boost: {
            const DurvantDailyBonusManager* manager = DurvantDailyBonusManager::Instance();
            // Without a manager the index equals the list's size, so the range check below fails
            // and the sprite stays as it is.
            const auto booster = manager ? static_cast<std::size_t>(manager->CurrentRewardBooster()) : boosterIcons.size();
            if (booster < boosterIcons.size()) icon->sprite = boosterIcons[booster];
            break;
        }
        case DailyBonus::SpecialCar: {
            const DurvantDailyBonusManager* manager = DurvantDailyBonusManager::Instance();
            icon->sprite = GetCarSprite();
            // Without a car GetCarSprite falls back to icon 9, the one used for larger diamond
            // rewards, so it gets the same 0.7 scale.
            if (!manager || manager->CurrentRewardCar() == CarId::None) scale = 0.7f;
            break;
        }
        case DailyBonus::Mistery: icon->sprite = misteryItemIcon; break;
    }
    // Scales the icon object alone, so it does not clash with the pulse, which scales the whole
    // cell.
    object.transform().setLocalScale({scale, scale, scale});
}

const engine::render::Sprite& UIDailyBonusPopup::GetCarSprite() const {
    const DurvantDailyBonusManager* manager = DurvantDailyBonusManager::Instance();
    const CarId car = manager ? manager->CurrentRewardCar() : CarId::None;
    for (const CarSprite& entry : carIcons)
        if (entry.type == car) return entry.icon;
    return dailyBonusIcons[9];
}

// Reads the button's own active flag. It doubles as state: Collect, the back button and the
// mystery draw in OnShow depend on it.
bool UIDailyBonusPopup::CollectShown() const { return collectButton && collectButton->activeSelf(); }

void UIDailyBonusPopup::ShowCollect(bool shown) { SharedUI::SetActive(collectButton.get(), shown); }

void UIDailyBonusPopup::Signal_OnOkRelease(UIButton*) { Collect(true); }

void UIDailyBonusPopup::Signal_OnDailyItemPressed(UIButton* button) {
    const UIDailyBonusDay* today = Cell(currentDayIdx);
    if (!button || !today) return;
    // The pressed button may be the cell itself or lie deeper inside it, so the search climbs the
    // parents until it meets today's cell. Presses on other days run out of parents and do
    // nothing.
    for (engine::Transform* at = &button->transform(); at; at = at->parent())
        if (at == &today->transform()) {
            Collect(false);
            return;
        }
}

// The reward was paid when the calendar opened: collecting celebrates and closes it.
void UIDailyBonusPopup::Collect(bool fromButton) {
    // Blocks collecting during the mystery reveal and a second time after the first press, since
    // Collect is hidden in both cases.
    if (!CollectShown()) return;
    // The pulse has to stop before the scale is reset: stopping can leave the cell partly
    // enlarged, and a running tween would overwrite the reset.
    tweens().stop(pulse);
    if (const UIDailyBonusDay* today = Cell(currentDayIdx)) today->gameObject().transform().setLocalScale({1, 1, 1});
    SharedUI::PlayClick(interfaceSounds.get());
    if (fromButton)
        if (UIRoot* root = UIRoot::Instance()) root->RefreshSpinWheelButton();
    engine::GameObject* placeholders = SharedUI::Child(gameObject(), "content/fireworks");
    if (DurvantFireworks* fireworks = Fireworks(); fireworks && placeholders)
        fireworks->StartFireworksEffect(kFireworks, placeholders->transform());
    ShowCollect(false);
    // An absolute moment on the master clock; update compares against it and closes the popup once
    // it has passed.
    closeDailyBonusPopupTimer = SharedUI::MasterTotalTime() + kCloseDelay;
}

void UIDailyBonusPopup::Signal_OnExit(UIPopup* popup) {
    // The fireworks are cleared even if the popup is merely covered, but the rest of the method is
    // for a real exit.
    if (DurvantFireworks* fireworks = Fireworks()) fireworks->ClearFireworks();
    const UIManager* ui = UIManager::Instance();
    if (popup && ui && ui->IsPopupInStack(*this)) return;  // only covered by another popup
    // Lets the next OnShow fill the calendar afresh instead of treating it as a return to the
    // front.
    inStack = false;
    tweens().stop(pulse);
}

void UIDailyBonusPopup::OnBackButtonAction() {
    // Back acts as a press on Collect. During the reveal and the closing delay Collect is hidden,
    // so back does nothing.
    if (CollectShown()) PopupButtons::Press(*this, "content/CollectButton");
}

void UIDailyBonusPopup::update() {
    UpdateFade(MasterStep());
    if (closeDailyBonusPopupTimer <= 0 || SharedUI::MasterTotalTime() < closeDailyBonusPopupTimer) return;
    const UIManager* ui = UIManager::Instance();
    // The timer is left in place here, so the popup closes as soon as it is in front again.
    if (!ui || ui->FrontPopup() != this) return;  // waits while another popup is on top
    // Cleared before closing so that the close is requested once.
    closeDailyBonusPopupTimer = -1;
    PopupButtons::Close();
}

// alphaFade is the direction: -1 fades out, 1 fades in and 0 is idle. With a speed of 2 and a step
// of 0.1, an alpha of 1 falls to 0.8 on the way out.
void UIDailyBonusPopup::UpdateFade(float step) {
    if (alphaFade == 0) return;
    // The delay is used up first. The frame that finishes it does not fade yet.
    if (alphaAnimationDelay > 0) {
        alphaAnimationDelay -= step;
        return;
    }
    alphaValue += alphaSpeed * step * static_cast<float>(alphaFade);
    if (alphaValue <= 0) {
        // The value is clamped and applied before the completion step, so the icon is exactly
        // invisible when its sprite changes.
        alphaValue = 0;
        setAlpha(0);
        FadeOutCompleted();
    } else if (alphaValue >= 1) {
        alphaValue = 1;
        setAlpha(1);
        FadeInCompleted();
    } else {
        setAlpha(alphaValue);
    }
}

void UIDailyBonusPopup::FadeOutCompleted() {
    if (misteryReward) {
        // The swap happens at zero alpha and is therefore not seen. The prize brings its own
        // sprite and scale, and its quantity fills the text that FillCell had left blank.
        SetDayIcon(Renderer(itemAnimated.get()), *misteryReward, true);
        if (const UIDailyBonusDay* today = Cell(currentDayIdx))
            SharedUI::SetText(SharedUI::ChildComponent<UITextField>(today->gameObject(), "tfPrize"),
                              std::to_string(misteryReward->quantity));
    }
    // Turns the fade round, so the following frames bring the new icon in.
    alphaFade = 1;
}

void UIDailyBonusPopup::FadeInCompleted() {
    // Ends the fade; UpdateFade returns early from now on, and FillCell sets the alpha value again
    // for the next reveal.
    alphaFade = 0;
    alphaValue = -1;
    // Now that the prize is visible the player may collect, by the button, today's cell or back.
    ShowCollect(true);
    if (const UIDailyBonusDay* today = Cell(currentDayIdx))
        SharedUI::SetActive(SharedUI::Child(today->gameObject(), "fireworks"), false);
    if (collectButton)
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(*collectButton, "tfTextfield"), SharedUI::Translate("collect"));
}

void UIDailyBonusPopup::setAlpha(float alpha) {
    SpriteRenderer* icon = Renderer(itemAnimated.get());
    if (!icon) return;
    // Copies the current colour and changes its alpha alone, so the icon's tint survives the fade.
    Color color = icon->color();
    color.a = alpha;
    icon->setColor(color);
}
