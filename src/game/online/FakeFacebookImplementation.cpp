/*
 * Supplies a fixed friend list inside the call, and answers invites from a delayed routine.
 */
#include "game/online/FakeFacebookImplementation.h"

#include <utility>

namespace {

// The name and callback are taken by value because the routine resumes after InviteFriend has
// returned.
engine::Routine AnswerInvite(double delay, std::string name, FacebookImplementation::InviteAnswer callback) {
    co_await engine::seconds(delay);
    if (callback) callback(true, name, "");
}

}  // namespace

void FakeFacebookImplementation::RequestInvitableFriends(FriendsReady invitableFriendsReady) {
    // The list is a local, so the pointer handed over is valid only during the callback.
    const std::vector<InvitableFriend> friends = {{"fr_1_id", "fr_1", ""}, {"fr_2_id", "fr_2", ""}, {"fr_3_id", "fr_3", ""}};
    if (invitableFriendsReady) invitableFriendsReady(&friends);
}

void FakeFacebookImplementation::InviteFriend(const InvitableFriend& invitable, InviteAnswer callback) {
    startRoutine(AnswerInvite(kInviteDelay, invitable.Name(), std::move(callback)));
}
