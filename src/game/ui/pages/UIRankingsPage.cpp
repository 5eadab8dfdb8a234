/*
 * Shows a leaderboard for one location, filtered by period and by area, as rows in a vertical
 * scroller. Entering the page or pressing a location, period or area button changes the current
 * choice and calls RequestScores, which puts up a loading popup and asks both the social back end
 * and the leaderboard service. Their answers come back through OnLeaderboardAnswer or
 * OnRankingsAvailable, which take the popup away and rebuild the rows. The counter currentRequest
 * ties an answer to the choice it was made for: a new request, leaving the page or going back
 * raises it, so late leaderboard answers are dropped.
 */
#include "game/ui/pages/UIRankingsPage.h"

#include <algorithm>

#include "data/DurvantDataLoader.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/PlayFabManager.h"
#include "game/online/QxSocialApiManager.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/SocialUILink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UITextField.h"
#include "ui/framework/UIToggleButton.h"

using engine::GameObject;
using QxSocialApiUtils::ScoreFilter;
using QxSocialApiUtils::ScoreType;

namespace {

const engine::render::Color kChosen{1, 0.85f, 0.1f, 1};

// Button paths below the page, each with its translation key. The label itself is the child
// tfTextfield, which the users of this table append to the path.
constexpr std::array<std::pair<const char*, const char*>, 6> kButtonTexts{{
    {"TopCenterButtons/ToggleArea/CountryButton", "country"},
    {"TopCenterButtons/ToggleArea/FriendsButton", "friends"},
    {"TopCenterButtons/ToggleArea/GlobalButton", "global"},
    {"TopCenterButtons/ToggleData/AllTimeButton", "all_time"},
    {"TopCenterButtons/ToggleData/MonthlyButton", "monthly"},
    {"TopCenterButtons/ToggleData/WeeklyButton", "weekly"},
}};

void SetRowText(GameObject& row, std::string_view path, std::string_view text) {
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(row, path), text);
}

}  // namespace

void UIRankingsPage::awake() {
    onEnter.RemoveTarget(&gameObject(), "Signal_OnEnter");  // a copy brings the original's target along
    onEnter.AddTarget(&gameObject(), "Signal_OnEnter");
    onExit.RemoveTarget(&gameObject(), "Signal_OnExit");
    onExit.AddTarget(&gameObject(), "Signal_OnExit");
    sounds = SharedUI::InterfaceSounds();
    toggleData = SharedUI::ChildComponent<UIToggleButton>(gameObject(), "TopCenterButtons/ToggleData");
    scroller = SharedUI::ChildComponent<UIScroller>(gameObject(), "Scroller/RankingScroller");
    SetScoreTypeAndFilterToDefault();
    UIPage::awake();
}

// Writes the translated labels and only then sets awakeDone. Until that has happened onEnable
// leaves the toggle buttons alone, and this method colours them itself.
void UIRankingsPage::start() {
    SetScoreTypeAndFilterToDefault();
    for (const auto& [path, key] : kButtonTexts)
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), std::string(path) + "/tfTextfield"),
                          SharedUI::Translate(key));
    awakeDone = true;
    ChooseToggleButtons();
}

void UIRankingsPage::onEnable() {
    UIPage::onEnable();
    // Enabling the page again does not reset the choice, so the buttons are marked from the period
    // and area that were last selected.
    if (awakeDone) ChooseToggleButtons();
}

void UIRankingsPage::SetScoreTypeAndFilterToDefault() {
    currentScoreType = ScoreType::Weekly;
    currentScoreFilter = ScoreFilter::Friends;
}

// The chosen period and area buttons are the toggle groups' active ones, in yellow.
void UIRankingsPage::ChooseToggleButtons() {
    // Latest is the all-time board. A value that matches neither test falls back to the default
    // button, weekly here and friends below.
    const char* period = currentScoreType == ScoreType::Latest    ? "AllTimeButton"
                         : currentScoreType == ScoreType::Monthly ? "MonthlyButton"
                                                                  : "WeeklyButton";
    const char* area = currentScoreFilter == ScoreFilter::Global    ? "GlobalButton"
                       : currentScoreFilter == ScoreFilter::Country ? "CountryButton"
                                                                    : "FriendsButton";
    for (const auto& [group, chosen] :
         {std::pair{toggleData.get(), period}, std::pair{ToggleArea.get(), area}}) {
        // Either group may be missing from the scene; the other is still set up.
        if (!group) continue;
        for (engine::Transform* child : group->transform().children())
            if (auto* button = child->gameObject().getComponent<UIButton>()) {
                // Buttons are matched by object name, so renaming one in the scene without
                // changing the names above leaves it unmarked.
                const bool isChosen = child->gameObject().name() == chosen;
                if (isChosen) group->SetActiveButton(button);
                ChangeButtonColor(button, isChosen);
            }
    }
}

// ---- Entry and exit

void UIRankingsPage::Signal_OnEnter() {
    // currentLocation counts from 0 and indexes the icon and marker arrays, so an id out of range
    // is pulled to the nearest valid one. With 4 locations, for instance, an id of 7 becomes 3.
    currentLocation = std::clamp(RankingsPageWorldId, 0, kLocations - 1);
    SharedUI::SetActive(loginPanel.get(), false);
    if (UIRoot* root = UIRoot::Instance()) {
        root->ShowOffgameBG(true);
        root->ShowUpperPageBorders(true);
        root->ShowCommonPageElements(true, true, true, false, false);
    }
    // The rows of an earlier visit go before the new scores are asked for, so they are not seen
    // under the new location.
    DestroyScroller();
    RequestScores();
    ResetIcons();
    ShowComingSoonMarkers();
    for (const auto& [path, key] : kButtonTexts)
        if (auto* text = SharedUI::ChildComponent<UITextField>(gameObject(), std::string(path) + "/tfTextfield"))
            text->ApplyParameters();
}

// The garage knows which locations are not playable yet.
void UIRankingsPage::ShowComingSoonMarkers() {
    const UIManager* ui = UIManager::Instance();
    const UIPage* page = ui ? ui->GetPage("GaragePage") : nullptr;
    const UIGaragePage* garage = page ? page->gameObject().getComponent<UIGaragePage>() : nullptr;
    // Without a garage page to ask, every marker is hidden.
    for (int i = 0; i < kLocations; ++i)
        SharedUI::SetActive(comingSoonObjects[static_cast<std::size_t>(i)].get(), garage && garage->IsComingSoonActive(i));
}

void UIRankingsPage::Signal_OnExit() {
    ++currentRequest;  // answers still on their way are no longer shown
    if (QxSocialApiManager* social = QxSocialApiManager::Instance()) social->StopAnyRequest();
    if (UIRoot* root = UIRoot::Instance()) {
        root->ShowOffgameBG(false);
        root->ShowPageBorders(false);
        root->ShowCommonPageElements(false, false, false, false, false);
    }
}

// Being the active page is not enough: the object must also be active in the scene. Answers use
// this to avoid touching the popups and rows while another screen is up.
bool UIRankingsPage::ShownNow() const {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->ActivePage() == this && gameObject().activeInHierarchy();
}

// ---- Requests

void UIRankingsPage::RequestScores() {
    // Cancels what the back end is still fetching, then numbers the new request. The popup is
    // pushed before the calls go out, because an answer may come back before they return.
    QxSocialApiManager* social = QxSocialApiManager::Instance();
    if (social) social->StopAnyRequest();
    UIManager* ui = UIManager::Instance();
    auto showLoading = [ui] {
        // The result tells whether this call pushed the popup. One that is already in the stack is
        // left as it is, so quick presses on several buttons do not pile up copies.
        if (!ui || ui->IsPopupInStack(kLoadingPopup)) return false;
        ui->PushPopup(kLoadingPopup, true);
        if (const UIPopup* front = ui->FrontPopup())
            SharedUI::SetText(SharedUI::ChildComponent<UITextField>(front->gameObject(), "content/popupTextField"), "");
        return true;
    };
    if (showLoading()) DestroyScroller();
    const std::uint64_t request = ++currentRequest;
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (social)
        social->GetScoresForRankingPage({true, currentScoreFilter == ScoreFilter::Friends, currentScoreType,
                                         (loader ? loader->GetNumScoresOffgameRanks() : 50) - 1,
                                         QxSocialApiManager::LeaderboardOfLocation(currentLocation),
                                         currentScoreFilter == ScoreFilter::Country ? "current" : "all"});
    // If the call above has led to a newer request, that one has taken over and this one must not
    // go on to the leaderboard service.
    if (request != currentRequest) return;
    // Should the back end have answered at once and so removed the popup, it is put up again for
    // the second answer. If it is still in the stack, nothing happens. The rows are not cleared
    // this time, so any just built stay.
    showLoading();
    // The callback may outlive the page, so it holds a reference it checks on arrival instead of a
    // bare this. It carries its own request number for the comparison in OnLeaderboardAnswer.
    engine::Ref<UIRankingsPage> self = this;
    auto answer = [self, request] {
        if (UIRankingsPage* page = self.get()) page->OnLeaderboardAnswer(request);
    };
    // The service counts locations from 1. Without the service the answer is given on the spot, so
    // the popup does not stay up and rows the back end may already have are shown.
    if (PlayFabManager* wrapper = PlayFabManager::Instance()) wrapper->GetLeaderBoard(currentLocation + 1, answer);
    else answer();
}

// An answer to a request no longer shown changes nothing, above all no other screen's popup.
void UIRankingsPage::OnLeaderboardAnswer(std::uint64_t request) {
    if (request != currentRequest || !ShownNow()) return;
    RemoveLoadingPopup();
    RebuildRows();
}

// The levels are keyed by player id and override those in the rows. There is no request number
// here, so the only check is whether the page is showing.
void UIRankingsPage::OnRankingsAvailable(const std::map<std::string, int>& levels) {
    if (!ShownNow()) return;
    RemoveLoadingPopup();
    RebuildRows(levels);
}

void UIRankingsPage::RemoveLoadingPopup() {
    if (UIManager* ui = UIManager::Instance()) ui->RemovePopupFromStack(kLoadingPopup);
}

void UIRankingsPage::OnBackButtonAction() {
    ++currentRequest;
    if (QxSocialApiManager* social = QxSocialApiManager::Instance()) social->StopAnyRequest();
    // The popup is closed only when it is the one in front, so a different popup above it is not
    // popped by mistake.
    if (UIManager* ui = UIManager::Instance(); ui && SharedUI::FrontPopupName(*ui) == kLoadingPopup) ui->PopPopup();
    DestroyScroller();
}

void UIRankingsPage::ResetPageBeforeFriendsPopup() {
    // Restores the page noted before the friends popup as the last one shown. The note is cleared
    // afterwards, so a second call changes nothing there, but the mask is shown in either case.
    if (UIRoot* root = UIRoot::Instance(); root && !root->lastPageBeforeFriendsPopup.empty()) {
        root->lastPageShown = root->lastPageBeforeFriendsPopup;
        root->lastPageBeforeFriendsPopup.clear();
    }
    SharedUI::SetActive(scrollerMask.get(), true);
}

// ---- Rows

void UIRankingsPage::RebuildRows(const std::map<std::string, int>& levels) {
    DestroyScroller();
    // The back end's rows once it has served them, else the leaderboard service's.
    static const std::vector<ScoreData> none;
    const PlayFabManager* wrapper = PlayFabManager::Instance();
    const QxSocialApiManager* social = QxSocialApiManager::Instance();
    const std::vector<ScoreData>* served = social ? social->RankingPageRows() : nullptr;
    // A back-end list that exists but is empty still counts as served and gives an empty board;
    // the service's scores are used only when there is no list at all.
    const std::vector<ScoreData>& rows = served ? *served : wrapper ? wrapper->scores : none;
    InitScroller(rows.size());
    // InitScroller creates nothing when the list or the row template is missing, so rankElements
    // can be shorter than rows and both ends are checked.
    for (std::size_t i = 0; i < rows.size() && i < rankElements.size(); ++i)
        if (GameObject* row = rankElements[i].get()) {
            const auto fetched = levels.find(rows[i].Id);
            // A fetched level wins only when it is above 0. With 12 fetched and 9 in the row, 12
            // is shown; with 0 fetched, or no entry, it is 9.
            const int level = fetched != levels.end() && fetched->second > 0 ? fetched->second : rows[i].Level;
            SetRankingDataForElement(*row, rows[i], level);
        }
}

// Expects DestroyScroller to have run: rows are appended to rankElements, and RebuildRows pairs
// them with the scores by index.
void UIRankingsPage::InitScroller(std::size_t count) {
    UIScroller* list = scroller.get();
    const GameObject* source = scrollerElement.get();
    if (!list || !source) return;
    list->BeginAddElements();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& row = engine::instantiate(*source, &list->transform());
        // Rows run downwards from the top. With a spacing of 0.3, row 0 is at 0 and row 2 at -0.6.
        row.transform().setLocalPosition({0, -rowSpacing * static_cast<float>(i), 0});
        row.setActive(true);
        list->AddElement(row.transform());
        rankElements.push_back(&row);
    }
    list->EndAddElements();
    list->SetSnapY(-2);
}

void UIRankingsPage::DestroyScroller() {
    for (auto& row : rankElements)
        if (GameObject* object = row.get()) engine::Engine::current().destroyImmediate(*object);
    rankElements.clear();
    if (UIScroller* list = scroller.get()) {
        // Offset, speed and drag state are reset along with the rows, so that a fling on the old
        // list does not carry over into the next one.
        list->SetOffset({0, 0});
        list->SetOffsetVelocity({0, 0});
        list->SetIsDragging(false);
        list->UpdateScroller(0, false);
    }
}

void UIRankingsPage::SetRankingDataForElement(GameObject& row, const ScoreData& data, int level) {
    SetRowText(row, "meters", SharedUI::Translate("meters_short"));
    SetRowText(row, "player_name", SharedUI::TrimStringAtMaxChars(data.Name, kNameChars));
    SetRowText(row, "player_level", std::to_string(level));
    SetRowText(row, "player_level/stroke", std::to_string(level));
    SetRowText(row, "best_meters", SharedUI::FormatTextNumber(static_cast<int>(data.Score)));
    SetRowText(row, "position/best_meters", SharedUI::FormatTextNumber(static_cast<int>(data.Rank)));
    const QxSocialApiManager* social = QxSocialApiManager::Instance();
    // The check for an empty id keeps a row without one from being marked as the player's own when
    // the login id is empty too.
    const bool own = social && !data.Id.empty() && data.Id == social->UserLoginData().Id();
    SharedUI::SetActive(SharedUI::Child(row, "backgrounds/bg_you"), own);
    SharedUI::SetActive(SharedUI::Child(row, "backgrounds/bg_normal"), !own);
    auto* picture = SharedUI::ChildComponent<engine::render::SpriteRenderer>(row, "frame_avatar_facebook/fb_user");
    if (!picture) return;
    // The default picture is set first and stays whenever no better one is found: the player's own
    // row while logged out, other login types, or a download without a texture.
    picture->sprite = defaultUserPicture;
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (SocialUILink* link = SocialUILink::Installed(); own && facebook && facebook->IsLoggedIn() && link) {
        picture->sprite = link->GetPicture();
        link->ScaleAvatarSpriteRenderer(*picture);
    } else if (PlayFabManager* wrapper = PlayFabManager::Instance();
               !own && data.LoginType == QxSocialApiUtils::LoginType::Facebook && wrapper) {
        // A kept avatar comes at once; a downloaded one once it arrives, if the row still exists.
        engine::Ref<engine::render::SpriteRenderer> target = picture;
        wrapper->GetFbIcon(data.LoginTypeId, [target](const engine::render::Sprite& icon) {
            if (!target || !icon.texture) return;
            target->sprite = icon;
            if (SocialUILink* link = SocialUILink::Installed()) link->ScaleAvatarSpriteRenderer(*target);
        });
    }
}

void UIRankingsPage::ResetIcons() {
    for (int i = 0; i < kLocations; ++i) {
        GameObject* icon = locationIcons[static_cast<std::size_t>(i)].get();
        if (!icon) continue;
        const bool current = i == currentLocation;
        // The current location's icon is enlarged and opaque, the others are smaller and half
        // transparent.
        const float scale = current ? 1.2f : 0.85f;
        icon->transform().setLocalScale({scale, scale, 1});
        if (auto* renderer = icon->getComponent<engine::render::SpriteRenderer>())
            renderer->setColor(engine::render::Color{1, 1, 1, current ? 1.0f : 0.5f});
    }
}

// ---- Buttons

void UIRankingsPage::OnLocationReleased(int location) {
    // The buttons count locations from 1, so button 3 selects index 2. Anything outside the range
    // is ignored before the sound plays.
    if (location < 1 || location > kLocations) return;
    SharedUI::PlayInterfaceSound(sounds.get(), "ChangeLocation");
    currentLocation = location - 1;
    ResetIcons();
    RequestScores();
}

// Changes the area and keeps the period; the overload below does the reverse. Neither touches the
// button colours, which the two Signal_OnChange handlers update.
void UIRankingsPage::Choose(ScoreFilter filter, const char* logLine) {
    SharedUI::PlayClick(sounds.get());
    engine::logInfo(logLine);
    currentScoreFilter = filter;
    RequestScores();
}

void UIRankingsPage::Choose(ScoreType type, const char* logLine) {
    SharedUI::PlayClick(sounds.get());
    engine::logInfo(logLine);
    currentScoreType = type;
    RequestScores();
}

void UIRankingsPage::Signal_OnFriendsRankRelease(UIButton*) {
    Choose(ScoreFilter::Friends, "FRIENDS RANK: Signal_OnFriendsRankRelease");
}
void UIRankingsPage::Signal_OnCountryRankRelease(UIButton*) {
    Choose(ScoreFilter::Country, "COUNTRY RANK: Signal_OnCountryRankRelease");
}
void UIRankingsPage::Signal_OnGlobalRankRelease(UIButton*) {
    Choose(ScoreFilter::Global, "GLOBAL RANK: Signal_OnGlobalRankRelease");
}
void UIRankingsPage::Signal_OnAllTimeRankRelease(UIButton*) {
    Choose(ScoreType::Latest, "ALL TIME RANK: Signal_OnAllTimeRankRelease");
}
void UIRankingsPage::Signal_OnMonthlyRankRelease(UIButton*) {
    Choose(ScoreType::Monthly, "MONTHLY RANK: Signal_OnMonthlyRankRelease");
}
void UIRankingsPage::Signal_OnWeeklyRankRelease(UIButton*) {
    Choose(ScoreType::Weekly, "WEEKLY RANK: Signal_OnWeeklyRankRelease");
}

void UIRankingsPage::Signal_OnChangeAreaButton(UIButton* button) {
    // The pressed button is found by object identity, not by name. The argument must not be null
    // once the group has children. Children without a UIButton are passed on as null, which
    // ChangeButtonColor ignores.
    if (ToggleArea)
        for (engine::Transform* child : ToggleArea->transform().children())
            ChangeButtonColor(child->gameObject().getComponent<UIButton>(), &child->gameObject() == &button->gameObject());
}

void UIRankingsPage::Signal_OnChangeDataButton(UIButton* button) {
    if (toggleData)
        for (engine::Transform* child : toggleData->transform().children())
            ChangeButtonColor(child->gameObject().getComponent<UIButton>(), &child->gameObject() == &button->gameObject());
}

void UIRankingsPage::ChangeButtonColor(UIButton* button, bool chosen) {
    if (!button) return;
    for (UITextField* text : button->gameObject().getComponentsInChildren<UITextField>(true)) {
        // Texts with "stroke" in their name are the labels' outlines and keep their own colour;
        // only the other texts turn yellow or white.
        if (text->gameObject().name().find("stroke") != std::string::npos) continue;
        text->color = chosen ? kChosen : engine::render::Color::white();
        text->ApplyParameters();
    }
}
