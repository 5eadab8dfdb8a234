/*
 * Shows a list of friends on one of two tabs, one to invite them and one to send them fuel. Each
 * showing or tab change goes through SwitchTab, which stops the routines, destroys the old rows
 * and requests the new list. The answers come through callbacks that hold a Ref to the popup and
 * build rows only if it still exists and still shows their tab. A row carries its friend in a
 * component, which the release handler shared by both tabs reads back from the button's parent.
 * Once rows are up, update switches off those outside the scroll area.
 */
#include "game/ui/popups/UIFBFriendsPopup.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/DurvantNotificationManager.h"
#include "game/online/DurvantQxSocialApiData.h"
#include "game/online/OnlineUIHooks.h"
#include "game/online/QxSocialApiManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UITextField.h"

using engine::GameObject;
using engine::render::Color;
using engine::render::SpriteRenderer;
using QxSocialApiUtils::FriendData;
using QxSocialApiUtils::LoginType;
using State = UIButton::StateType;

namespace {

constexpr const char* kCheckClip = "FBCheckAnim";
const Color kGrey{0.75f, 0.75f, 0.75f, 1};

DurvantNotificationManager* Notifications() { return DurvantNotificationManager::Instance(); }

// Rows of both tabs are copies of the same friendRowGO, so one child name finds the button in
// either.
UIButton* RowButton(const GameObject& row) { return SharedUI::ChildComponent<UIButton>(row, "InviteButton"); }

void ShowPicture(const GameObject& row, const engine::render::Sprite& picture) {
    if (auto* renderer = SharedUI::ChildComponent<SpriteRenderer>(row, "frame_avatar_facebook/fb_user")) {
        renderer->sprite = picture;
        // Runs after each change of sprite, on the renderer that already holds the new picture.
        OnlineUIHooks::ScaleAvatarSpriteRenderer(*renderer);
    }
}

// Sets all four icons on every call, so a row that is set up again cannot keep one from its
// earlier state.
void SetIcons(const GameObject& button, bool gem, bool gemGrey, bool tank, bool tankGrey) {
    SharedUI::SetActive(SharedUI::Child(button, "icon_gem"), gem);
    SharedUI::SetActive(SharedUI::Child(button, "icon_gem_gh"), gemGrey);
    SharedUI::SetActive(SharedUI::Child(button, "icon_tank"), tank);
    SharedUI::SetActive(SharedUI::Child(button, "icon_tank_gh"), tankGrey);
}

float MasterDeltaTime() {
    const TimeManager* time = TimeManager::Instance();
    // Without a time source the step is 0 and the loading icon stands still.
    return time && time->MasterSource() ? time->MasterSource()->DeltaTime() : 0.f;
}

void StyleTab(UINineSlice* panel, UITextField* label, bool shown, int backgroundOrder) {
    if (label) {
        label->color = shown ? Color{0, 0, 0, 1} : kGrey;
        label->ApplyParameters();
    }
    if (panel) {
        panel->color = shown ? Color::white() : kGrey;
        // Puts the shown tab one step above the background and the other one step below: around a
        // background order of 10 they get 11 and 9.
        panel->sortingOrder = backgroundOrder + (shown ? 1 : -1);
        panel->ApplyParameters();
    }
}

}  // namespace

void UIFBFriendsPopup::awake() {
    Base::awake();
    // Only a starting value, since Signal_OnShow selects Friends on every showing.
    currentActiveTab = FBPopupTab::Invite;
    onShow.AddTarget(&gameObject(), "Signal_OnShow");
    onHide.AddTarget(&gameObject(), "Signal_OnExit");
    if (GameObject* loading = stillLoading.get())
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(*loading, "popupTextField"), SharedUI::Translate(""));
}

bool UIFBFriendsPopup::StillLoading() const {
    const GameObject* loading = stillLoading.get();
    // Reads the object's own flag, while update asks for activity in the whole hierarchy before it
    // turns the icon.
    return loading && loading->activeSelf();
}

// ---- Showing and tabs

void UIFBFriendsPopup::Signal_OnShow(UIPopup*) {
    ShowLoading(true);
    SharedUI::SetActive(noScrollerItem.get(), false);
    stopPictures = true;
    DestroyLists();
    // Every showing starts on Friends, whichever tab was left. SwitchTab is called directly
    // because the tab's release handler returns early when its tab is already current.
    currentActiveTab = FBPopupTab::Friends;
    SwitchTab();
    // Comes last, when the tab is set up and its list has been requested.
    DurvantNotificationManager* notifications = Notifications();
    if (notifications && notifications->PendingNotifications() > 0) notifications->ShowGiftReceivedPopup();
}

// The picture routine notices the flag when it next wakes. The rows stay; the next showing or tab
// change destroys them.
void UIFBFriendsPopup::Signal_OnExit(UIPopup*) { stopPictures = true; }

void UIFBFriendsPopup::GoToTab(int tab) {
    // Any number other than that of Friends selects Invite.
    currentActiveTab = tab == static_cast<int>(FBPopupTab::Friends) ? FBPopupTab::Friends : FBPopupTab::Invite;
    SwitchTab();
}

void UIFBFriendsPopup::Signal_OnTabInviteRelease(UIButton*) {
    // Without this check, pressing the tab already shown would destroy its rows and request the
    // same list again.
    if (currentActiveTab == FBPopupTab::Invite) return;
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    GoToTab(static_cast<int>(FBPopupTab::Invite));
}

void UIFBFriendsPopup::Signal_OnTabFriendsRelease(UIButton*) {
    if (currentActiveTab == FBPopupTab::Friends) return;
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    GoToTab(static_cast<int>(FBPopupTab::Friends));
}

void UIFBFriendsPopup::SwitchTab() {
    // Culling stays off until the new list turns it on.
    updateScrollerCulling = false;
    ShowLoading(true);
    SharedUI::SetActive(noScrollerItem.get(), false);
    // Routines stop before the rows go: a half-finished AddInviteRows would otherwise resume on
    // the next frame and add old rows to the emptied lists.
    stopAllRoutines();
    DestroyLists();
    const bool invite = currentActiveTab == FBPopupTab::Invite;
    SharedUI::SetActive(InviteSection.get(), invite);
    SharedUI::SetActive(FriendsSection.get(), !invite);
    SetupTitle();
    SharedUI::SetText(tfFriends.get(), SharedUI::Translate("friends_tab"));
    SharedUI::SetText(tfInvite.get(), SharedUI::Translate("invite_tab"));
    const int backgroundOrder = popupBG ? popupBG->sortingOrder : 0;
    StyleTab(inviteTab.get(), tfInvite.get(), invite, backgroundOrder);
    StyleTab(friendsTab.get(), tfFriends.get(), !invite, backgroundOrder);
    // The request comes last because its answer can be immediate, as when there is no Facebook
    // manager. It then hides the loading sign shown above, which a later ShowLoading(true) would
    // bring back for good.
    if (invite) ShowInvitableFriends();
    else ShowFuelShareFriends();
}

void UIFBFriendsPopup::DestroyLists() {
    // cullingElements refers to the same rows as the tab's own list. A row is destroyed on the
    // first visit, and the second relies on a Ref to a destroyed object giving null.
    for (auto* list : {&rankElements, &friendsElements, &cullingElements}) {
        for (auto& row : *list)
            if (GameObject* object = row.get()) engine::Engine::current().destroyImmediate(*object);
        list->clear();
    }
    for (UIScroller* scroller : {inviteScroller.get(), friendsScroller.get()}) {
        if (!scroller) continue;
        // Offset and velocity are both cleared, so a list still moving when it was left does not
        // carry its motion into the next one.
        scroller->SetOffset({0, 0});
        scroller->SetOffsetVelocity({0, 0});
        scroller->UpdateScroller(0, false);
    }
}

void UIFBFriendsPopup::SetupTitle() {
    const DurvantNotificationManager* notifications = Notifications();
    const bool invite = currentActiveTab == FBPopupTab::Invite;
    const int invitesLeft = notifications ? notifications->InvitesRemaining() : 0;
    if (invite) {
        std::string title = SharedUI::Translate("invite_title");
        // With no invites left, or no notifications manager, the title becomes the come-back
        // message in capitals. The lambda takes unsigned char because toupper is undefined for
        // negative values other than EOF.
        if (invitesLeft <= 0) {
            title = SharedUI::Translate("invite_5_comeback");
            std::ranges::transform(title, title.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        }
        SharedUI::SetText(titleInviteText.get(), title);
        // This also applies the title's parameters again, before its text width is measured below
        // to place the gem.
        UpdateSubtitleInvite();
    } else {
        SharedUI::SetText(titleGiftText1.get(), std::to_string(notifications ? notifications->GiftRemaining() : 0));
        SharedUI::SetText(titleGiftText2.get(), SharedUI::Translate("friends_title"));
    }
    SharedUI::SetActive(TitleInvites.get(), invite);
    SharedUI::SetActive(TitleGifts.get(), !invite);
    GameObject* group = TitleGroup.get();
    if (!group) return;
    GameObject* gem = SharedUI::Child(*group, "icon_gem");
    // The gem stands for the invite reward, so it goes when no invites are left.
    SharedUI::SetActive(gem, invite && invitesLeft > 0);
    SharedUI::SetActive(SharedUI::Child(*group, "icon_tank"), !invite);
    UITextField* title = titleInviteText.get();
    const auto* icon = gem ? gem->getComponent<SpriteRenderer>() : nullptr;
    if (invite && gem && title) {
        const engine::Vec3 at = gem->transform().localPosition();
        const float iconWidth = icon ? icon->sprite.size().x : 0.f;
        // Places the gem to the right of the title: half the text width plus 0.7 of the icon's
        // width from the title's position. With the title at x 0, a text 4 wide and an icon 1
        // wide, the gem goes to 2.7. Half the width reaches the text's edge only if the text is
        // centred on its position.
        gem->transform().setLocalPosition(
            {title->transform().localPosition().x + title->GetTextBounds().width / 2 + 0.7f * iconWidth, at.y, at.z});
    }
}

void UIFBFriendsPopup::UpdateSubtitleInvite() {
    const DurvantNotificationManager* notifications = Notifications();
    const int left = notifications ? notifications->InvitesRemaining() : 0;
    std::string subtitle;
    // With none left the subtitle is empty, as SetupTitle has put the come-back message in the
    // title.
    if (left > 0) {
        subtitle = SharedUI::Translate("invitefriends_maxremaining");
        subtitle += ' ';
        subtitle += std::to_string(left);
    }
    SharedUI::SetText(subtitleInviteText.get(), subtitle);
    if (UITextField* title = titleInviteText.get()) title->ApplyParameters();
}

// ---- The Invite tab

void UIFBFriendsPopup::ShowInvitableFriends() {
    DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    engine::Ref<UIFBFriendsPopup> self = this;
    // A null list is treated like an empty one, so both lead to the empty message. The lambda
    // holds a Ref instead of the bare pointer because the popup may be destroyed before the answer
    // comes.
    auto answer = [self](const std::vector<InvitableFriend>* friends) {
        UIFBFriendsPopup* popup = self.get();
        if (!popup || popup->currentActiveTab != FBPopupTab::Invite) return;
        popup->ShowLoading(false);
        // The routine works over many frames, so it gets its own copy and does not depend on how
        // long the answer's list lives.
        std::vector<InvitableFriend> copies = friends ? *friends : std::vector<InvitableFriend>{};
        if (copies.empty()) popup->ShowEmptyMessage("no_FB_friends");
        popup->startRoutine(popup->AddInviteRows(std::move(copies)), "AddInviteRows");
    };
    if (facebook) facebook->RequestInvitableFriends(answer);
    else answer(nullptr);
}

// The first two rows join the scroller at once; from the third on one row a frame joins its
// content, so that a long list never stalls a frame.
engine::Routine UIFBFriendsPopup::AddInviteRows(std::vector<InvitableFriend> friends) {
    updateScrollerCulling = true;
    // Clears the references only; the old rows must already have been destroyed by DestroyLists.
    rankElements.clear();
    cullingElements.clear();
    UIScroller* scroller = inviteScroller.get();
    const GameObject* source = friendRowGO.get();
    if (!scroller || !source) co_return;
    scroller->BeginAddElements();
    for (std::size_t i = 0; i < friends.size(); ++i) {
        // Checked for every row, because the scroller or the source row may be destroyed during
        // the wait at the end of the previous pass.
        if (!inviteScroller || !friendRowGO) co_return;
        GameObject& row = engine::instantiate(*friendRowGO, &inviteScroller->transform());
        // Row i hangs i spacings below the first: with a spacing of 2, row 3 sits at -6.
        row.transform().setLocalPosition({0, -rowSpacing * static_cast<float>(i), 0});
        row.setActive(true);
        if (i < 2) inviteScroller->AddElement(row.transform(), {1, 1, 1});
        // Closes the adding begun before the loop, right after the second row. A list of one or no
        // rows never gets here and is closed after the loop instead, so each Begin has its End.
        if (i == 1) inviteScroller->EndAddElements();
        // Set after AddElement, so the row ends at scale 1 whatever the scroller did with it.
        row.transform().setLocalScale({1, 1, 1});
        rankElements.push_back(&row);
        cullingElements.push_back(&row);
        SetupInviteRow(row, friends[i]);
        // Row 0 does not wait, which brings the first two rows up in the same frame. A list of
        // five rows waits four times.
        if (i >= 1) co_await engine::endOfFrame();
    }
    if (friends.size() < 2 && inviteScroller) inviteScroller->EndAddElements();
    // Started once all rows exist, since InvitePictures takes its row count from rankElements at
    // its start.
    if (!friends.empty()) startRoutine(InvitePictures(), "InvitePictures");
    updateScrollerCulling = true;
}

void UIFBFriendsPopup::SetupInviteRow(GameObject& row, const InvitableFriend& invitable) {
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(row, "player_name"),
                      SharedUI::TrimStringAtMaxChars(invitable.Name(), kNameChars));
    const DurvantNotificationManager* notifications = Notifications();
    if (UIButton* button = RowButton(row)) {
        button->SetState(State::Normal);
        BindRowButton(*button);
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(button->gameObject(), "tfTextfield"),
                          SharedUI::Translate("invite_button"));
        const bool invited = notifications && notifications->IsAlreadyInvited(invitable.Id());
        const bool reInvited = notifications && notifications->IsReInvited(invitable.Id());
        // The gem marks an invite that still earns something. When the day's invites are used up,
        // a friend not yet invited keeps a working button but loses the gem.
        const bool earns = !invited && !reInvited && notifications && notifications->InvitesRemaining() > 0;
        if (invited) button->SetState(State::Disabled);
        // A re-invited friend gets another label; the button stays usable unless the friend also
        // counts as invited.
        if (reInvited)
            SharedUI::SetText(SharedUI::ChildComponent<UITextField>(button->gameObject(), "tfTextfield"),
                              SharedUI::Translate("invitefriends_reinvite"));
        SetIcons(button->gameObject(), earns, false, false, false);
        // Must follow the choice of state: ShowCheck reads Disabled from the button and then shows
        // the finished check in its place.
        ShowCheck(row, false);
    }
    // Signal_OnInviteRelease and InvitePictures find the row's friend through this component.
    auto& data = row.getComponent<FacebookInviteData>() ? *row.getComponent<FacebookInviteData>()
                                                        : row.addComponent<FacebookInviteData>();
    data.invitableFriend = invitable;
    // The picture may have no texture yet; InvitePictures puts the real one in when it arrives.
    ShowPicture(row, invitable.Picture());
}

// Every 0.5 s the rows still without a picture take the one that has arrived; it ends when all
// have one, when the network has reported its pictures ready, or when told to stop.
engine::Routine UIFBFriendsPopup::InvitePictures() {
    // Clears a stop left by an earlier showing or by the Friends tab; without this the loop would
    // end on its first check.
    stopPictures = false;
    std::vector<bool> pictured(rankElements.size(), false);
    while (true) {
        if (stopPictures) co_return;
        // Shared with the callback, so an answer that comes after this pass still writes to a live
        // map. This pass no longer sees it, but the next one asks again with a new map.
        auto arrived = std::make_shared<std::map<std::string, engine::render::Sprite>>();
        if (DurvantFacebookManager* facebook = DurvantFacebookManager::Instance())
            facebook->RequestInvitableFriends([arrived](const std::vector<InvitableFriend>* friends) {
                if (!friends) return;
                for (const auto& invitable : *friends)
                    if (invitable.Picture().texture) (*arrived)[invitable.Id()] = invitable.Picture();
            });
        bool complete = true;
        // Both sizes are checked because rankElements can change during the waits, while pictured
        // keeps its first size.
        for (std::size_t i = 0; i < rankElements.size() && i < pictured.size(); ++i) {
            GameObject* row = rankElements[i].get();
            const auto* data = row ? row->getComponent<FacebookInviteData>() : nullptr;
            // Rows that are gone, already done or without a friend are passed over and do not keep
            // the routine running; only a row still waiting for its picture does.
            if (!row || pictured[i] || !data || !data->invitableFriend) continue;
            const auto found = arrived->find(data->invitableFriend->Id());
            if (found == arrived->end()) {
                complete = false;
                continue;
            }
            ShowPicture(*row, found->second);
            pictured[i] = true;
        }
        if (complete) co_return;
        const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
        const bool ready = !facebook || facebook->AreInvitablePicturesReady();
        co_await engine::seconds(kPicturePollSeconds);
        if (ready) co_return;
    }
}

// ---- The Friends tab

void UIFBFriendsPopup::ShowFuelShareFriends() {
    stopPictures = true;
    QxSocialApiManager* social = QxSocialApiManager::Instance();
    engine::Ref<UIFBFriendsPopup> self = this;
    // A failure only hides the loading sign. The empty message is kept for a list that did arrive
    // and has nobody in it.
    auto failed = [self] {
        if (UIFBFriendsPopup* popup = self.get()) popup->ShowLoading(false);
    };
    if (!social) {
        failed();
        return;
    }
    // Two requests follow one another, first the friends and then their pictures, and the rows are
    // built after the second so that each can be given its picture at once. Both answers check the
    // popup and the tab, since the player may have moved on in between.
    social->GetFriends([self, failed](bool ok) {
        UIFBFriendsPopup* popup = self.get();
        QxSocialApiManager* backEnd = QxSocialApiManager::Instance();
        if (!popup || popup->currentActiveTab != FBPopupTab::Friends) return;
        if (!ok || !backEnd) {
            failed();
            return;
        }
        const std::vector<FriendData> friends = backEnd->Friends().value_or(std::vector<FriendData>{});
        std::vector<std::string> facebookIds, googleIds;
        // A friend with some other login type goes into neither list of ids but still gets a row.
        for (const auto& friendData : friends) {
            if (friendData.loginType == LoginType::Facebook) facebookIds.push_back(friendData.loginTypeId);
            else if (friendData.loginType == LoginType::Google) googleIds.push_back(friendData.loginTypeId);
        }
        // The friends are captured by copy, so the rows are built from the same list the pictures
        // were requested for.
        backEnd->RequestPictures(facebookIds, googleIds, [self, friends] {
            UIFBFriendsPopup* shown = self.get();
            if (!shown || shown->currentActiveTab != FBPopupTab::Friends) return;
            shown->InitFriendsScroller(friends.size());
            // Row and friend are matched by index. The second bound covers the case where
            // InitFriendsScroller made no rows because the scroller or the source row is absent.
            for (std::size_t i = 0; i < friends.size() && i < shown->friendsElements.size(); ++i)
                if (GameObject* row = shown->friendsElements[i].get()) shown->SetupGiftRow(*row, friends[i]);
            shown->ShowLoading(false);
            if (friends.empty()) shown->ShowEmptyMessage("no_FB_friends_playing");
            // Culling starts only now that the rows are filled.
            shown->updateScrollerCulling = true;
        });
    });
}

void UIFBFriendsPopup::InitFriendsScroller(std::size_t howMany) {
    friendsElements.clear();
    cullingElements.clear();
    UIScroller* scroller = friendsScroller.get();
    const GameObject* source = friendRowGO.get();
    if (!scroller || !source) return;
    scroller->BeginAddElements();
    // Unlike the invite rows, these are all made in one frame, so the caller can fill them as soon
    // as this returns.
    for (std::size_t i = 0; i < howMany; ++i) {
        GameObject& row = engine::instantiate(*source, &scroller->transform());
        row.transform().setLocalPosition({0, -rowSpacing * static_cast<float>(i), 0});
        row.setActive(true);
        scroller->AddElement(row.transform(), {1, 1, 1});
        friendsElements.push_back(&row);
        cullingElements.push_back(&row);
    }
    scroller->EndAddElements();
    scroller->SetOffset({scroller->Offset().x, 1});
}

// Runs for new rows and again from RefreshGiftsAfterSend for rows already filled, so it sets
// button, icons and check afresh each time.
void UIFBFriendsPopup::SetupGiftRow(GameObject& row, const FriendData& friendData) {
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(row, "player_name"),
                      SharedUI::TrimStringAtMaxChars(friendData.name, kNameChars));
    UIButton* button = RowButton(row);
    if (!button) return;
    // An earlier setup or a check may have hidden the button, so it is shown again before its
    // state is worked out.
    button->gameObject().setActive(true);
    button->SetState(State::Normal);
    BindRowButton(*button);
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(button->gameObject(), "tfTextfield"),
                      SharedUI::Translate("gift_button"));
    const DurvantNotificationManager* notifications = Notifications();
    const bool gifted = notifications && notifications->GiftAlreadyDone(friendData.id);
    // A friend already given a gift, a missing manager and an empty allowance all disable the
    // button. Only the first replaces it with the check; the other two leave it visible with the
    // grey tank.
    if (gifted || !notifications || notifications->GiftRemaining() == 0) button->SetState(State::Disabled);
    const bool disabled = button->State() == State::Disabled;
    SetIcons(button->gameObject(), false, false, !disabled, disabled);
    SharedUI::SetActive(SharedUI::Child(row, "iconCheck"), gifted);
    button->gameObject().setActive(!gifted);
    if (gifted) ShowCheck(row, false);
    // Reuses the component on a second setup, so a row never collects several friends and the
    // release handler finds the current one.
    auto& data = row.getComponent<FuelShareData>() ? *row.getComponent<FuelShareData>() : row.addComponent<FuelShareData>();
    data.friendData = friendData;
    const DurvantQxSocialApiData* display = DurvantQxSocialApiData::Instance();
    // The default picture stays unless a Facebook friend has one with a texture.
    engine::render::Sprite picture = display ? display->defaultUserPicture : engine::render::Sprite{};
    if (friendData.loginType == LoginType::Facebook)
        if (const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance())
            if (engine::render::Sprite own = facebook->GetUsersPicture(friendData.loginTypeId); own.texture) picture = own;
    ShowPicture(row, picture);
}

// ---- Row buttons

void UIFBFriendsPopup::BindRowButton(UIButton& button) {
    // Removed before it is added, so a row set up twice does not register the popup twice and
    // answer one press with two gifts.
    button.onReleaseEvent.RemoveTarget(&gameObject());
    button.onReleaseEvent.AddTarget(&gameObject(), "Signal_OnInviteRelease");
    button.inputLayer = kRowButtonLayer;
}

void UIFBFriendsPopup::Signal_OnInviteRelease(UIButton* button) {
    if (!button || button->State() == State::Disabled) return;
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    // The friend is stored on the row, so the button has to be a direct child of it.
    GameObject* row = button->transform().parent() ? &button->transform().parent()->gameObject() : nullptr;
    if (!row) return;
    DurvantNotificationManager* notifications = Notifications();
    if (currentActiveTab == FBPopupTab::Friends) {
        const auto* data = row->getComponent<FuelShareData>();
        if (!data || !notifications) return;
        notifications->SendFuelGift(data->friendData.id);
        // The row changes at once, without waiting for any answer to the gift.
        button->SetState(State::Disabled);
        ShowCheck(*row, true);
        startRoutine(RefreshGiftsAfterSend(), "RefreshGiftsAfterSend");
        return;
    }
    const auto* data = row->getComponent<FacebookInviteData>();
    DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (!data || !data->invitableFriend || !facebook) return;
    buttonInvitePressed = button;
    engine::Ref<UIFBFriendsPopup> self = this;
    // A tab change can destroy the row before the answer comes. The invite is still recorded then,
    // as long as the popup exists, and only the change to the row is skipped.
    engine::Ref<GameObject> pressedRow = row;
    facebook->InviteFriend(*data->invitableFriend, [self, pressedRow](bool ok, const std::string& id, const std::string& name) {
        UIFBFriendsPopup* popup = self.get();
        DurvantNotificationManager* manager = Notifications();
        if (!ok || !popup || !manager) return;
        manager->AddToInvitedList(id, name);  // the diamonds come when the friend joins
        if (GameObject* invitedRow = pressedRow.get()) {
            if (UIButton* pressed = RowButton(*invitedRow)) pressed->SetState(State::Disabled);
            popup->ShowCheck(*invitedRow, true);
        }
        // The new invite may have used up one of those left, so title, subtitle and gem are worked
        // out again.
        popup->SetupTitle();
    });
}

// One frame later the title shows what is left; with nothing left every gift button goes grey.
engine::Routine UIFBFriendsPopup::RefreshGiftsAfterSend() {
    co_await engine::endOfFrame();
    const DurvantNotificationManager* notifications = Notifications();
    const int left = notifications ? notifications->GiftRemaining() : 0;
    SharedUI::SetText(titleGiftText1.get(), std::to_string(left));
    const QxSocialApiManager* social = QxSocialApiManager::Instance();
    // While gifts are left the other buttons remain valid and the rows need no new setup.
    if (left > 0 || !social || !social->Friends()) co_return;
    const auto& friends = *social->Friends();
    // Matches by index again, which relies on the social manager's list still being in the order
    // the rows were built in.
    for (std::size_t i = 0; i < friends.size() && i < friendsElements.size(); ++i)
        if (GameObject* row = friendsElements[i].get()) SetupGiftRow(*row, friends[i]);
}

// The check replaces the button; shown at once it stands at the end of its animation.
void UIFBFriendsPopup::ShowCheck(GameObject& row, bool play) {
    UIButton* button = RowButton(row);
    // A call with play always shows the check. Without it the button's state decides, so callers
    // must set that state first.
    const bool shown = play || (button && button->State() == State::Disabled);
    GameObject* check = SharedUI::Child(row, "iconCheck");
    SharedUI::SetActive(check, shown);
    if (button) {
        if (play) button->SetState(State::Disabled);
        button->gameObject().setActive(!shown);
    }
    auto* animation = check ? check->getComponent<engine::render::Animation>() : nullptr;
    if (!shown || !animation) return;
    if (play) {
        animation->play(kCheckClip);
    } else if (engine::render::AnimationState* state = animation->state(kCheckClip)) {
        // Moves the clip to its end, applies that pose and stops it, so the check stands finished
        // without being seen to play.
        state->time = state->length();
        animation->sample();
        animation->stop(kCheckClip);
    }
}

// ---- Every frame

void UIFBFriendsPopup::ShowLoading(bool shown) { SharedUI::SetActive(stillLoading.get(), shown); }

// The message stays up until SwitchTab or the next showing hides it.
void UIFBFriendsPopup::ShowEmptyMessage(const char* key) {
    GameObject* message = noScrollerItem.get();
    if (!message) return;
    message->setActive(true);
    SharedUI::SetText(message->getComponent<UITextField>(), SharedUI::Translate(key));
}

UIScroller* UIFBFriendsPopup::CurrentScroller() const {
    return currentActiveTab == FBPopupTab::Invite ? inviteScroller.get() : friendsScroller.get();
}

void UIFBFriendsPopup::update() {
    Base::update();
    // Both tabs put their rows in cullingElements, so it has to belong to the current tab's
    // scroller, which Cull measures against.
    if (updateScrollerCulling && !cullingElements.empty()) Cull();
    if (GameObject* loading = stillLoading.get(); loading && loading->activeInHierarchy() && loadingIcon) {
        // The angle is kept between loadings, so the icon goes on from where it last stopped.
        zRotation += kLoadingIconDegreesPerSecond * MasterDeltaTime();
        loadingIcon->transform().setLocalEulerAngles({0, 0, zRotation});
    }
}

// A row is off when its band of half a unit each side of its centre lies wholly outside the
// scroll area, on otherwise.
void UIFBFriendsPopup::Cull() {
    UIScroller* scroller = CurrentScroller();
    if (!scroller) return;
    const engine::render::Rect area = scroller->ScrollArea();
    const float yMin = area.y, yMax = area.yMax();
    for (auto& element : cullingElements) {
        GameObject* row = element.get();
        if (!row) continue;
        // Taken into the scroller's own space, so that it can be compared with the scroll area
        // wherever the popup stands.
        const float y = scroller->transform().inverseTransformPoint(row->transform().position()).y;
        // With an area from 0 to 4 and half a unit each side, a row at 4.4 reaches down to 3.9 and
        // stays on, while one at 4.6 ends at 4.1 and goes off.
        const bool off = y - kRowHalfHeight > yMax || y + kRowHalfHeight < yMin;
        // Touches only rows whose state differs, so a list at rest causes no activations.
        if (row->activeSelf() == off) row->setActive(!off);
    }
}
