/*
 * Declares a popup whose two tabs share one row template, one loading indicator and one empty
 * message, while each tab keeps its own scroller and row list. Control arrives as named messages,
 * from buttons, from the show and exit signals or from another popup, and describe() maps each
 * message text to its private handler. A row object carries the friend it stands for as a
 * component, so the data travels with the row. Work that spans several frames, such as adding the
 * invite rows, is declared as routines beside the per-frame update.
 */
#pragma once

#include <optional>
#include <vector>

#include "game/online/InvitableFriend.h"
#include "game/online/QxSocialApiUtils.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

class UINineSlice;
class UIScroller;
class UITextField;

// The social-network friends popup ("FBFriendsPopup"). The Invite tab lists the invitable
// friends, each with an invite button that earns diamonds while the allowance lasts (paid once
// the friend joins); the Friends tab lists the friends who play, each with a fuel-gift button.
// Rows are copies of one template in a drag scroller; rows outside the scroll area are switched
// off every frame, and pictures arrive while the popup is open.
class UIFBFriendsPopup : public UIPopup {
public:
    using Base = UIPopup;

    // The numbers are part of the message contract: GoToTab takes a plain int, and the login
    // reminder popup sends 0 to land on Invite. Renumbering here means changing such senders too.
    enum class FBPopupTab : int { Invite = 0, Friends = 1 };
    static constexpr int kRowButtonLayer = 7;
    static constexpr int kNameChars = 33;
    static constexpr float kPicturePollSeconds = 0.5f;
    // One full turn takes 360 / 150 = 2.4 seconds.
    static constexpr float kLoadingIconDegreesPerSecond = 150;
    static constexpr float kRowHalfHeight = 0.5f;  // of the culling band, in scroller units

    // The friend a row stands for.
    class FacebookInviteData : public engine::Component {
    public:
        // Empty until a friend is assigned, so it must be tested before it is read. The friendData
        // of a gift row has no such empty state.
        std::optional<InvitableFriend> invitableFriend;
    };
    class FuelShareData : public engine::Component {
    public:
        QxSocialApiUtils::FriendData friendData;
    };

    // Senders address handlers by these strings, so a changed string still compiles but no longer
    // matches a sender such as the one that sends "GoToTab". The handlers can stay private because
    // a member function may take their addresses.
    static void describe(auto& c) {
        c.message("Signal_OnShow", &UIFBFriendsPopup::Signal_OnShow);
        c.message("Signal_OnExit", &UIFBFriendsPopup::Signal_OnExit);
        c.message("GoToTab", &UIFBFriendsPopup::GoToTab);
        c.message("Signal_OnTabInviteRelease", &UIFBFriendsPopup::Signal_OnTabInviteRelease);
        c.message("Signal_OnTabFriendsRelease", &UIFBFriendsPopup::Signal_OnTabFriendsRelease);
        c.message("Signal_OnInviteRelease", &UIFBFriendsPopup::Signal_OnInviteRelease);
        c.reference(&UIFBFriendsPopup::friendRowGO);
        c.reference(&UIFBFriendsPopup::inviteScroller);
        c.reference(&UIFBFriendsPopup::friendsScroller);
        c.reference(&UIFBFriendsPopup::stillLoading);
        c.reference(&UIFBFriendsPopup::loadingIcon);
        c.reference(&UIFBFriendsPopup::noScrollerItem);
        c.reference(&UIFBFriendsPopup::popupBG);
        c.reference(&UIFBFriendsPopup::inviteTab);
        c.reference(&UIFBFriendsPopup::friendsTab);
        c.reference(&UIFBFriendsPopup::tfInvite);
        c.reference(&UIFBFriendsPopup::tfFriends);
        c.reference(&UIFBFriendsPopup::InviteSection);
        c.reference(&UIFBFriendsPopup::FriendsSection);
        c.reference(&UIFBFriendsPopup::TitleGroup);
        c.reference(&UIFBFriendsPopup::TitleInvites);
        c.reference(&UIFBFriendsPopup::TitleGifts);
        c.reference(&UIFBFriendsPopup::titleInviteText);
        c.reference(&UIFBFriendsPopup::subtitleInviteText);
        c.reference(&UIFBFriendsPopup::titleGiftText1);
        c.reference(&UIFBFriendsPopup::titleGiftText2);
    }

    // Scene data.
    engine::Ref<engine::GameObject> friendRowGO;
    engine::Ref<UIScroller> inviteScroller, friendsScroller;
    engine::Ref<engine::GameObject> stillLoading, loadingIcon, noScrollerItem;
    engine::Ref<UINineSlice> popupBG, inviteTab, friendsTab;
    engine::Ref<UITextField> tfInvite, tfFriends;
    engine::Ref<engine::GameObject> InviteSection, FriendsSection, TitleGroup, TitleInvites, TitleGifts;
    engine::Ref<UITextField> titleInviteText, subtitleInviteText, titleGiftText1, titleGiftText2;
    // The fifth row therefore lies 4 x 0.822 = 3.288 units from the first.
    float rowSpacing = 0.822f;  // between rows, in scroller units

    FBPopupTab CurrentTab() const { return currentActiveTab; }
    // Returns the live list rather than a copy, so iterators into it do not survive rows being
    // added or removed. Despite its name, rankElements holds the invite rows.
    const std::vector<engine::Ref<engine::GameObject>>& InviteRows() const { return rankElements; }
    const std::vector<engine::Ref<engine::GameObject>>& FriendRows() const { return friendsElements; }
    bool StillLoading() const;

    void awake() override;
    void update() override;

private:
    void Signal_OnShow(UIPopup* popup);
    void Signal_OnExit(UIPopup* popup);
    void GoToTab(int tab);
    void Signal_OnTabInviteRelease(UIButton* button);
    void Signal_OnTabFriendsRelease(UIButton* button);
    void Signal_OnInviteRelease(UIButton* button);

    void SwitchTab();
    void DestroyLists();
    void SetupTitle();
    void UpdateSubtitleInvite();
    void ShowInvitableFriends();
    // The list is taken by value so that the coroutine frame owns it. With a reference, the
    // caller's vector could be gone when the routine resumes after a wait.
    engine::Routine AddInviteRows(std::vector<InvitableFriend> friends);
    void SetupInviteRow(engine::GameObject& row, const InvitableFriend& invitable);
    engine::Routine InvitePictures();
    void ShowFuelShareFriends();
    void InitFriendsScroller(std::size_t howMany);
    void SetupGiftRow(engine::GameObject& row, const QxSocialApiUtils::FriendData& friendData);
    engine::Routine RefreshGiftsAfterSend();
    void BindRowButton(UIButton& button);
    void ShowCheck(engine::GameObject& row, bool play);
    void ShowLoading(bool shown);
    void ShowEmptyMessage(const char* key);
    void Cull();
    UIScroller* CurrentScroller() const;

    FBPopupTab currentActiveTab = FBPopupTab::Invite;
    std::vector<engine::Ref<engine::GameObject>> rankElements, friendsElements, cullingElements;
    float zRotation = 0;
    bool updateScrollerCulling = true;
    bool stopPictures = true;
    engine::Ref<UIButton> buttonInvitePressed;
};
