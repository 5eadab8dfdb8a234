// The back end's scores: the rankings page's rows with their pictures and levels, the in-run
// opponents, the rank bar's friends' levels.
#include <algorithm>
#include <charconv>
#include <ranges>

#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/online/DurvantQxSocialApiData.h"
#include "game/online/PlayFabManager.h"
#include "game/online/QxSocialApiManager.h"
#include "game/ui/pages/UIRankingsPage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopup.h"

using QxSocialApiUtils::LoginType;
using QxSocialApiUtils::ScoreType;

namespace {

// The text of a stored value as an integer; none when it is not one.
std::optional<int> ParseLevel(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The first value of that name with a value.
const QxSocialApiUtils::DataToStore* FindValue(const QxSocialApiUtils::RetrievedData& row, const std::string& name) {
    // The pointer returned points into the row, so it is good only as long as the row is.
    for (const auto& value : row.data)
        if (value.name == name && value.HasValue()) return &value;
    return nullptr;
}

// The ids of the rows of a network.
std::vector<std::string> IdsOf(const std::vector<QxSocialApiUtils::ScoreData>& rows, LoginType type) {
    std::vector<std::string> ids;
    // Rows without a network id are left out, as there is nothing to ask a picture for.
    for (const auto& row : rows)
        if (row.LoginType == type && !row.LoginTypeId.empty()) ids.push_back(row.LoginTypeId);
    return ids;
}

float MasterTotalTime() {
    const TimeManager* time = TimeManager::Instance();
    return time && time->MasterSource() ? time->MasterSource()->TotalTime() : 0.f;
}

std::string LevelName() {
    // The display data's name wins over the fixed one, as it does in CheckPublicFields.
    const DurvantQxSocialApiData* display = DurvantQxSocialApiData::Instance();
    return display ? display->levelPropertyName : std::string("level");
}

}  // namespace

const std::vector<QxSocialApiUtils::ScoreData>& QxSocialApiManager::LastRequestedScores() const {
    // The reference points into state that a later request or StopAnyRequest may reset, so it must
    // not be kept across them.
    if (isLoggedIn_ && backEndScores_) return *backEndScores_;
    const PlayFabManager* wrapper = PlayFabManager::Instance();
    return wrapper ? wrapper->scores : lastRequestedScores_;
}

const std::vector<QxSocialApiUtils::ScoreData>* QxSocialApiManager::RankingPageRows() const {
    // The in-run opponents use the same backEndScores_. Without the rankingsServed_ test their
    // merged list, fake friends included, would show up as the rankings page's rows.
    return isLoggedIn_ && rankingsServed_ && backEndScores_ ? &*backEndScores_ : nullptr;
}

std::string QxSocialApiManager::LeaderboardOfLocation(int locationIndex) {
    const DurvantQxSocialApiData* display = DurvantQxSocialApiData::Instance();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return display && locationIndex >= 0 ? display->GetLeaderboardId(static_cast<std::size_t>(locationIndex)) : std::string();
}

// ---- Fake friends

std::vector<QxSocialApiUtils::ScoreData> QxSocialApiManager::FakeFriends() {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    std::vector<ScoreData> rows;
    // Listed from the highest score down, because the rank is taken from the position: 15000 gets
    // rank 1, 10000 rank 2 and 5000 rank 3.
    const struct {
        const char* id;
        const char* nameKey;
        std::int64_t score;
    } fakes[] = {{"fake_id_02", "fake_username_3", 15000}, {"fake_id_01", "fake_username_2", 10000},
                 {"fake_id_00", "fake_username_1", 5000}};
    for (const auto& fake : fakes) {
        ScoreData row;
        row.Id = fake.id;
        row.Name = loader ? loader->GetLocaleString(fake.nameKey) : std::string(fake.nameKey);
        row.Score = fake.score;
        row.Rank = static_cast<std::int64_t>(rows.size()) + 1;
        row.Country = "unknown_country";
        // The guest type keeps these rows out of IdsOf for the social networks, so no pictures are
        // requested for them.
        row.LoginType = LoginType::Guest;
        row.Level = 1;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<QxSocialApiUtils::ScoreData> QxSocialApiManager::MergeScoresWithFakeFriends(std::vector<ScoreData> scores) {
    std::vector<ScoreData> fakes = FakeFriends();
    // The fake friends are already sorted and ranked, so they can be returned as they are.
    if (scores.empty()) return fakes;
    // Sorting by rank first settles ties: the later sort by score is stable, so rows with equal
    // scores keep the back end's order, and a real player stays ahead of a fake friend appended
    // after them. Rows of 12000 and 8000 merge into 15000, 12000, 10000, 8000, 5000, and the loop
    // ranks them 1 to 5 in place of the ranks they came with.
    std::ranges::stable_sort(scores, {}, &ScoreData::Rank);
    std::ranges::move(fakes, std::back_inserter(scores));
    std::ranges::stable_sort(scores, std::greater<>{}, &ScoreData::Score);
    for (std::size_t i = 0; i < scores.size(); ++i) scores[i].Rank = static_cast<std::int64_t>(i) + 1;
    return scores;
}

// ---- In-run opponents

void QxSocialApiManager::GetScoresForIngame(const std::string& leaderboardId) {
    // The counter is shared with the rankings page, so starting either request makes Current
    // refuse the late answers of both kinds of earlier request.
    const std::uint64_t request = ++scoreRequest_;
    if (!isLoggedIn_) {
        // With no back-end list, LastRequestedScores falls back to the wrapper's rows or those set
        // by hand, so the run can start at once.
        backEndScores_.reset();
        friendsRequestForRankBarStarted_ = false;
        scoresForIngameAreReady_ = true;
        return;
    }
    // While this flag is set Current refuses every id, so it has to go down before the request is
    // sent.
    requestsWereAborted_ = false;
    rankingsServed_ = false;
    if (session_.Type() == LoginType::Guest) {
        backEndScores_ = FakeFriends();
        scoresForIngameAreReady_ = true;
        return;
    }
    scoresForIngameAreReady_ = false;
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // The spread is one less than the number of ranks; without a loader, 100 ranks give 99.
    const std::int64_t spread = (loader ? loader->GetNumScoresIngameRanks() : 100) - 1;
    engine::Ref<QxSocialApiManager> self = this;
    SendWithOwnSlots(
        [&](Slots& slots) {
            // The answer's captures are copies, because it may run after this method has returned,
            // when references to its locals would dangle.
            slots.getScoresSuccessCallback.Set([self, request](const std::vector<ScoreData>& rows) {
                QxSocialApiManager* manager = self.get();
                if (!manager || !manager->Current(request)) return;
                manager->backEndScores_ = MergeScoresWithFakeFriends(rows);
                const auto& merged = *manager->backEndScores_;
                // The rows are in place before the pictures are asked for, but the opponents count
                // as ready only when the pictures have answered too.
                manager->RequestPictures(IdsOf(merged, LoginType::Facebook), IdsOf(merged, LoginType::Google), [self, request] {
                    // Checked again, since a stop or a newer request may have come while the
                    // pictures were loading.
                    if (QxSocialApiManager* again = self.get(); again && again->Current(request))
                        again->scoresForIngameAreReady_ = true;
                });
            });
            // A failure also ends in the ready state, so that nothing waiting for the opponents
            // hangs; dropping the list lets LastRequestedScores fall back to the other rows.
            slots.getScoresFailCallback.Set([self, request] {
                QxSocialApiManager* manager = self.get();
                if (!manager || !manager->Current(request)) return;
                manager->backEndScores_.reset();
                manager->friendsRequestForRankBarStarted_ = false;
                manager->scoresForIngameAreReady_ = true;
            });
        },
        [&](QxSocialApiImplementation& transport) {
            transport.GetScores(session_.Token(), true, true, ScoreType::Latest, spread, leaderboardId, "");
        });
}

// ---- The rankings page

void QxSocialApiManager::GetScoresForRankingPage(const ScoreRequest& request) {
    const std::uint64_t id = ++scoreRequest_;
    rankingsServed_ = false;
    if (!isLoggedIn_) {
        backEndScores_.reset();
        OnReadyForRankings({});
        lastRankingPageRequest_ = {};
        return;
    }
    // Cleared before the time-out starts and the request goes out: while it is set, both would
    // find their id no longer current and give up.
    requestsWereAborted_ = false;
    lastRankingPageRequest_ = request;
    StartScoreRoutine(RankingsTimeOut(id));
    engine::Ref<QxSocialApiManager> self = this;
    SendWithOwnSlots(
        [&](Slots& slots) {
            slots.getScoresSuccessCallback.Set([self, id](const std::vector<ScoreData>& rows) {
                if (QxSocialApiManager* manager = self.get(); manager && manager->Current(id))
                    manager->OnGetScoresForRankingPageSuccess(id, rows);
            });
            slots.getScoresFailCallback.Set([self, id] {
                QxSocialApiManager* manager = self.get();
                if (!manager || !manager->Current(id)) return;
                manager->backEndScores_.reset();
                // The page is told before the kept request is cleared, so it can still read
                // LastRankingPageRequest while it handles the call.
                manager->OnReadyForRankings({});
                manager->lastRankingPageRequest_ = {};
            });
        },
        [&](QxSocialApiImplementation& transport) {
            transport.GetScores(session_.Token(), request.showTopScores, request.showFriends, request.scoresType,
                                request.spread, request.leaderboard, request.country);
        });
}

// Without an answer in time the requests stop and the loading popup goes, when it is in front.
engine::Routine QxSocialApiManager::RankingsTimeOut(std::uint64_t request) {
    const float start = MasterTotalTime();
    getsScoresResultBeforeTimeout_ = false;
    while (MasterTotalTime() - start < kRankingsTimeOutSeconds) {
        co_await engine::endOfFrame();
        // Ends quietly when OnReadyForRankings has set the flag, or when a stop or newer request
        // has made this time-out stale; otherwise it would abandon somebody else's request.
        if (getsScoresResultBeforeTimeout_ || !Current(request)) co_return;
    }
    engine::logWarning("QxSocialApiManager: the rankings did not come within ", kRankingsTimeOutSeconds, " s");
    // This raises the request counter, so an answer arriving after the limit fails Current and is
    // dropped.
    StopAnyRequest();
    UIManager* ui = UIManager::Instance();
    const UIPopup* front = ui ? ui->FrontPopup() : nullptr;
    // Only the front popup can be popped, so its name is checked as well: a popup opened over the
    // loading one must not be closed in its place.
    if (front && ui->IsPopupInStack("LoadingPopup") && front->gameObject().name() == "LoadingPopup") ui->PopPopup();
}

void QxSocialApiManager::OnGetScoresForRankingPageSuccess(std::uint64_t request, std::vector<ScoreData> scores) {
    backEndScores_ = std::move(scores);
    const std::string own = session_.Id();
    // When the player is already among the rows one request is enough; otherwise a second one
    // fetches their row before the pictures are requested.
    if (std::ranges::find(*backEndScores_, own, &ScoreData::Id) != backEndScores_->end()) {
        RequestRankingPictures(request);
        return;
    }
    engine::Ref<QxSocialApiManager> self = this;
    const ScoreRequest kept = lastRankingPageRequest_;
    SendWithOwnSlots(
        [&](Slots& slots) {
            slots.getScoresSuccessCallback.Set([self, request, own](const std::vector<ScoreData>& rows) {
                QxSocialApiManager* manager = self.get();
                if (!manager || !manager->Current(request)) return;
                // Searched from the back, so when several rows carry the player's id the last one
                // is taken. It is appended at the end of the list whatever its rank, so from here
                // on the rows need not be in rank order.
                const auto mine = std::ranges::find(rows | std::views::reverse, own, &ScoreData::Id);
                if (mine != (rows | std::views::reverse).end() && manager->backEndScores_)
                    manager->backEndScores_->push_back(*mine);
                manager->RequestRankingPictures(request);
            });
            // Losing the player's own row does not fail the page: it goes on with the rows of the
            // first answer.
            slots.getScoresFailCallback.Set([self, request] {
                if (QxSocialApiManager* manager = self.get(); manager && manager->Current(request))
                    manager->RequestRankingPictures(request);
            });
        },
        [&](QxSocialApiImplementation& transport) {
            // Keeps the first request's friends flag, type, leaderboard and country, but leaves
            // out the top scores and asks for a spread of 0.
            transport.GetScores(session_.Token(), false, kept.showFriends, kept.scoresType, 0, kept.leaderboard,
                                kept.country);
        });
}

void QxSocialApiManager::RequestRankingPictures(std::uint64_t request) {
    // The two branches differ in value category, so this is a copy in either case, and the const
    // reference keeps it alive to the end of the method.
    const std::vector<ScoreData>& rows = backEndScores_ ? *backEndScores_ : std::vector<ScoreData>{};
    engine::Ref<QxSocialApiManager> self = this;
    // The levels are requested only after the pictures have answered, so the page is told once,
    // with both in.
    RequestPictures(IdsOf(rows, LoginType::Facebook), IdsOf(rows, LoginType::Google), [self, request] {
        if (QxSocialApiManager* manager = self.get(); manager && manager->Current(request))
            manager->StartScoreRoutine(manager->GetLevelsForRankingsUserListCoroutine(request));
    });
}

// The levels of the first rows, and the player's own when it was not among them. A level that
// is no integer, or missing, is -1.
engine::Routine QxSocialApiManager::GetLevelsForRankingsUserListCoroutine(std::uint64_t request) {
    // Shared with the answer callbacks, because StopAnyRequest can end this routine while a
    // request is still out; a late answer then writes into a map that still exists.
    auto levels = std::make_shared<Levels>();
    std::vector<std::string> ids;
    for (const auto& row : backEndScores_ ? *backEndScores_ : std::vector<ScoreData>{}) {
        // The limit can cut off the player's own row. If 50 rows came without the player, theirs
        // was appended as the 51st, is not among these ids, and is asked for separately below.
        if (ids.size() == kMaxLevelRows) break;
        ids.push_back(row.Id);
    }
    const std::string name = LevelName();
    auto read = [levels, name](const std::vector<RetrievedData>* rows, const std::string* onlyId) {
        // A failed request adds no entries at all; -1 is given only to users whose row came back
        // without a readable level.
        if (!rows) return;
        for (const auto& row : *rows) {
            // With an id given, rows of other users are ignored, so they cannot overwrite levels
            // already read.
            if (onlyId && row.userId != *onlyId) continue;
            const auto* value = FindValue(row, name);
            (*levels)[row.userId] = value ? ParseLevel(value->ValueText()).value_or(-1) : -1;
        }
    };
    auto answered = std::make_shared<bool>(false);
    if (!ids.empty()) {
        // The callback sets answered on failure too, so the wait below ends either way. If no
        // answer comes, the time-out stops this routine through StopAnyRequest.
        GetData({name}, ids, [read, answered](const std::vector<RetrievedData>* rows) {
            read(rows, nullptr);
            *answered = true;
        });
        while (!*answered) co_await engine::nextFrame();
    }
    // The wait may have spanned a stop or a newer request, whose rows and flags must not be
    // touched.
    if (!Current(request)) co_return;
    const std::string own = session_.Id();
    if (std::ranges::find(ids, own) == ids.end() && !levels->contains(own)) {
        *answered = false;
        GetData({name}, {own}, [read, answered, own](const std::vector<RetrievedData>* rows) {
            read(rows, &own);
            *answered = true;
        });
        while (!*answered) co_await engine::nextFrame();
        if (!Current(request)) co_return;
    }
    // Set before the page is told, because RankingPageRows gives no rows until then.
    rankingsServed_ = true;
    OnReadyForRankings(*levels);
}

void QxSocialApiManager::OnReadyForRankings(const Levels& levels) {
    // This is the flag RankingsTimeOut looks at each frame. It is set even when no page is there
    // to tell, or the time-out would go on to stop the requests.
    getsScoresResultBeforeTimeout_ = true;
    const UIManager* ui = UIManager::Instance();
    UIPage* page = ui ? ui->ActivePage() : nullptr;
    auto* rankings = page ? page->gameObject().getComponent<UIRankingsPage>() : nullptr;
    // The player may have left the page while the requests ran; the levels are then dropped.
    if (rankings && rankings->gameObject().activeInHierarchy()) rankings->OnRankingsAvailable(levels);
}

// ---- The rank bar

void QxSocialApiManager::GetFriendsLevelsForRankBar() {
    // The flag goes up only when the friends list answers, so two calls made before that both ask
    // for the list. The same test in the answer lets just one of them go on to the pictures and
    // levels.
    if (friendsRequestForRankBarStarted_) return;
    friendsRequestForRankBarReady_ = friendsPicturesForRankBarReady_ = false;
    engine::Ref<QxSocialApiManager> self = this;
    GetFriends([self](bool) {
        QxSocialApiManager* manager = self.get();
        if (!manager || manager->friendsRequestForRankBarStarted_) return;
        manager->friendsRequestForRankBarStarted_ = true;
        // The callback's success value is not used: whatever list friends_ holds decides, and none
        // counts as no friends. The copy keeps the loop independent of later changes to friends_.
        const std::vector<FriendData> friends = manager->friends_.value_or(std::vector<FriendData>{});
        std::vector<std::string> facebookIds, userIds;
        for (const auto& friendData : friends) {
            facebookIds.push_back(friendData.loginTypeId);
            userIds.push_back(friendData.id);
        }
        manager->RequestPictures(facebookIds, {}, [self] {
            if (QxSocialApiManager* again = self.get()) again->friendsPicturesForRankBarReady_ = true;
        });
        if (userIds.empty()) {
            // There are no levels to ask for, so the flag goes down to let a later call try again.
            manager->friendsRequestForRankBarStarted_ = false;
            return;
        }
        const DurvantQxSocialApiData* display = DurvantQxSocialApiData::Instance();
        const std::string experience = display ? display->experiencePropertyName : manager->experiencePropertyName;
        manager->GetData({LevelName(), experience}, userIds, [self](const std::vector<RetrievedData>* rows) {
            QxSocialApiManager* again = self.get();
            if (!again) return;
            // Both outcomes take the started flag down, here or at the end of ReadRankBarLevels. A
            // failure leaves the previous levels in place and not marked ready.
            if (rows) again->ReadRankBarLevels(*rows);
            else again->friendsRequestForRankBarStarted_ = false;
        });
    });
}

void QxSocialApiManager::ReadRankBarLevels(const std::vector<RetrievedData>& rows) {
    const DurvantQxSocialApiData* display = DurvantQxSocialApiData::Instance();
    const std::string experienceName = display ? display->experiencePropertyName : experiencePropertyName;
    // The new answer replaces the old map, so a friend who is no longer listed does not linger in
    // it.
    lastFriendsExperienceData_.clear();
    for (const auto& row : rows) {
        const auto* levelValue = FindValue(row, LevelName());
        const int level = levelValue ? ParseLevel(levelValue->ValueText()).value_or(0) : 0;
        float progress = static_cast<float>(level);
        if (const auto* experience = FindValue(row, experienceName)) {
            const int threshold = PlayerPersistentData::Instance().GetExperienceThresholdByLevel(level);
            const int earned = ParseLevel(experience->ValueText()).value_or(0);
            // The whole part is the level and the fraction the share of its threshold earned:
            // level 7 with 150 of 600 gives 7.25. Without a positive threshold the level stays
            // whole, which also avoids dividing by zero. The share is not capped, so 900 of 600
            // would give 8.5.
            if (threshold > 0) progress += static_cast<float>(earned) / static_cast<float>(threshold);
        }
        lastFriendsExperienceData_[row.userId] = progress;
    }
    friendsRequestForRankBarStarted_ = false;
    friendsRequestForRankBarReady_ = true;
}

// ---- Stopping

void QxSocialApiManager::StartScoreRoutine(engine::Routine routine) {
    // Finished routines are dropped first, so the list does not grow with every rankings request.
    std::erase_if(scoreRoutines_, [](engine::RoutineId id) { return !engine::Engine::current().routines().running(id); });
    scoreRoutines_.push_back(startRoutine(std::move(routine)));
}

void QxSocialApiManager::StopAnyRequest() {
    requestsWereAborted_ = true;
    // The flag alone would not be enough, since the next request clears it. If request 4 is out,
    // the stop moves the counter to 5 and the next request gets 6, so a late answer to 4 is still
    // refused.
    ++scoreRequest_;
    for (const engine::RoutineId routine : scoreRoutines_) stopRoutine(routine);
    scoreRoutines_.clear();
    // Without this list LastRequestedScores goes back to the wrapper's rows or those set by hand,
    // and RankingPageRows gives none.
    backEndScores_.reset();
    rankingsServed_ = false;
    lastRetrievedDataList_.clear();
    scoresForIngameAreReady_ = false;
}
