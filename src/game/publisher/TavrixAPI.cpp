/*
 * Carries the game's requests to the hosting page and routes the page's notices back. A request
 * raises its flag in pending_ and then calls the page; OnJSNotification splits the reply, and
 * Dispatch offers it first to the services, then to the bridge's own ids, where an accepted answer
 * takes its flag down. Separately, updateables hooked up through Listen move between pools by
 * raising an event, and update and EndOfFrame each run a pool. awake has to come before the first
 * notice, since it installs the default awards service and connects the storage requests to the
 * page.
 */
#include "game/publisher/TavrixAPI.h"

#include <algorithm>

#include "game/publisher/ICurrenciesAPI.h"
#include "game/publisher/JSCaller.h"
#include "game/publisher/SilentAwards.h"
#include "game/publisher/TavrixUtils.h"
#include "platform/codec/Json.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace com::tavrix {
namespace {

using engine::codec::Json;

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Compares whole ids, unlike the substring tests for currencies and awards, so a new storage
// notice must be added to this list or it falls through to the bridge's own ids.
bool IsStorageNotice(const std::string& id) {
    for (const char* storageId :
         {NoticeID::STORAGE_GET, NoticeID::STORAGE_SET, NoticeID::STORAGE_ERROR, NoticeID::STORAGE_DELETE,
          NoticeID::STORAGE_GHOSTDATA_SET, NoticeID::STORAGE_GHOSTDATA_GET, NoticeID::STORAGE_GHOSTDATA_LIST,
          NoticeID::STORAGE_GHOSTDATA_DELETE})
        if (id == storageId) return true;
    return false;
}

// For score 500, level 3 and name Ice the result is {"score": 500, "level": 3, "levelName": "Ice"
// }. Only the name passes through the JSON writer, because numbers need no escaping.
std::string HighscoreText(std::int32_t score, std::uint32_t level, const std::string& levelName) {
    std::string text = "{\"score\": ";
    text += std::to_string(score);
    text += ", \"level\": ";
    text += std::to_string(level);
    text += ", \"levelName\": ";
    text += engine::codec::writeJson(Json(levelName));  // quoted and escaped
    text += " }";
    return text;
}

}  // namespace

TavrixAPI::TavrixAPI() = default;
TavrixAPI::~TavrixAPI() = default;

void TavrixAPI::awake() {
    if (dontDestroyOnLoad) engine::keepAcrossLoads(gameObject());
    Listen(_flashSwitcher);
    // The silent service stands in until AddService brings a real one. DispatchToServices
    // dereferences awardsService_ without a null test, so it must be set here. Both pointers are
    // taken before the move, while the concrete type is still known.
    auto silent = std::make_unique<SilentAwards>();
    _awards = silent.get();
    awardsService_ = silent.get();
    silentAwards_ = std::move(silent);
    _storage.Get.Add([](const StorageEventArgs& e) { JSCaller::Call(NoticeID::STORAGE_GET, e.data); });
    _storage.Set.Add([](const StorageEventArgs& e) { JSCaller::Call(NoticeID::STORAGE_SET, e.data); });
    _storage.Delete.Add([](const StorageEventArgs& e) { JSCaller::Call(NoticeID::STORAGE_DELETE, e.data); });
}

void TavrixAPI::onEnable() { startRoutine("EndOfFrame"); }

void TavrixAPI::update() { RunPool(_updatePool); }

engine::Routine TavrixAPI::EndOfFrame() {
    for (;;) {
        co_await engine::endOfFrame();
        RunPool(_endOfFramePool);
    }
}

// A pass over a copy: a member may change pools while it runs.
void TavrixAPI::RunPool(std::vector<AbstractUpdateable*>& pool) {
    // Members that leave the pool during the pass still get their Update in it, and members that
    // join wait for the next pass. passScratch_ is shared by the pools, so passes must not nest:
    // an inner one would overwrite the list being walked.
    if (pool.empty()) return;
    passScratch_.assign(pool.begin(), pool.end());
    for (AbstractUpdateable* updateable : passScratch_) updateable->Update();
}

// The handler lives in the updateable's own event and captures the bridge and the updateable by
// reference, so both must exist whenever a pool is requested.
void TavrixAPI::Listen(AbstractUpdateable& updateable) {
    updateable.updatePoolRequested.Add(
        [this, &updateable](const UpdateEventArgs& e) { OnUpdatePoolRequested(updateable, e.RequestedUpdatePool); });
}

std::vector<AbstractUpdateable*>* TavrixAPI::Pool(std::int32_t id) {
    switch (id) {
        case UpdatePoolId::UPDATE: return &_updatePool;
        case UpdatePoolId::LATE_UPDATE: return &_lateUpdatePool;
        case UpdatePoolId::END_OF_FRAME: return &_endOfFramePool;
        default: return nullptr;
    }
}

// Moves the sender from its current pool to the requested one. The first test keeps a repeated
// request from entering it twice. An id that Pool doesn't know takes the sender out of its pool
// and adds it to none, though the id is still recorded.
void TavrixAPI::OnUpdatePoolRequested(AbstractUpdateable& sender, std::int32_t id) {
    if (sender.currentUpdatePool == id) return;
    if (std::vector<AbstractUpdateable*>* current = Pool(sender.currentUpdatePool)) {
        const auto found = std::find(current->begin(), current->end(), &sender);
        // currentUpdatePool and the pool contents must agree. On a mismatch nothing is changed, so
        // the sender isn't added to a second pool.
        if (found == current->end()) {
            engine::logError("-> TavrixAPI::OnUpdatePoolRequested - removal from current Pool failed!");
            return;
        }
        current->erase(found);
    }
    sender.currentUpdatePool = UpdatePoolId::NONE;
    if (std::vector<AbstractUpdateable*>* requested = Pool(id)) requested->push_back(&sender);
    sender.currentUpdatePool = id;
    engine::logDebug("-> TavrixAPI::OnUpdatePoolRequested - [", sender.Name(), "].currentUpdatePool = ", id);
}

void TavrixAPI::ShowLoginBox() {
    // Raised before the call, so that an answer arriving during the call is already accepted.
    pending_.loginBox = true;
    _flashSwitcher.DisplayServicesAndCall("showLoginBox");
}

// The flag is a yes or no, not a count: after two saves in a row the first close notice takes it
// down and a second one is refused.
void TavrixAPI::SaveHighscore(std::int32_t score, std::uint32_t level, const std::string& levelName) {
    pending_.highscoreBoard = true;
    _flashSwitcher.DisplayServicesAndCall("saveHighscore", HighscoreText(score, level, levelName));
}

// Showing the board is a save with score 0, so the page gets the same call and the same flag waits
// for the close.
void TavrixAPI::ShowHighscores(std::uint32_t level, const std::string& levelName) { SaveHighscore(0, level, levelName); }

// Goes straight to the page without the flash switcher, as the page draws nothing for it. The
// default arguments give {"period": 1, "count": 10, "level": 0 }.
void TavrixAPI::GetTopHighscores(std::uint32_t period, std::uint32_t count, std::uint32_t level) {
    pending_.topHighscores = true;
    std::string text = "{\"period\": ";
    text += std::to_string(period);
    text += ", \"count\": ";
    text += std::to_string(count);
    text += ", \"level\": ";
    text += std::to_string(level);
    text += " }";
    JSCaller::Call("getTopHighscores", text);
}

void TavrixAPI::GetUserDetails() {
    pending_.userDetails = true;
    JSCaller::Call("getUserDetails");
}

void TavrixAPI::GetEmbedVariables() {
    pending_.embedVariables = true;
    JSCaller::Call("getEmbedVariables");
}

void TavrixAPI::AddService(std::unique_ptr<AbstractService> service) {
    if (!service) return;
    engine::logDebug("TavrixAPI::AddService(...)");
    // Awards are tested first, so a service that implements both interfaces is taken as awards
    // only. A service with neither is still kept and may still be updateable.
    if (auto* awards = dynamic_cast<IAwardsAPI*>(service.get())) {
        engine::logDebug("TavrixAPI::AddService(...) - Adding Awards");
        service->SetFlashSwitcher(&_flashSwitcher);
        _awards = awards;
        awardsService_ = service.get();
    } else if (auto* currencies = dynamic_cast<currencies::ICurrenciesAPI*>(service.get())) {
        service->SetFlashSwitcher(&_flashSwitcher);
        _currencies = currencies;
        currenciesService_ = service.get();
    }
    engine::logDebug("TavrixAPI::AddService(...) - _updateables.Count: ", _updateables.size());
    if (auto* updateableService = dynamic_cast<AbstractUpdateableService*>(service.get())) {
        AbstractUpdateable& updateable = updateableService->Updateable();
        _updateables.push_back(&updateable);
        Listen(updateable);
    }
    // Ownership moves last, because the steps above read the service through the pointer. A
    // replaced service stays in this list, which keeps its updateable valid for the pools.
    addedServices_.push_back(std::move(service));
}

// Splits at the first line feed; later ones belong to the JSON. A notice without one is echoed by
// size alone and goes no further.
void TavrixAPI::OnJSNotification(const std::string& notification) {
    const std::size_t lineFeed = notification.find('\n');
    std::string echo = "OnJSNotification: ";
    if (lineFeed != std::string::npos) {
        echo += notification.substr(0, lineFeed);
        echo += ' ';
    }
    echo += JSCaller::SizeOf(notification);  // the JSON may hold the player's e-mail or session
    JSCaller::Call("flashtracer", echo);
    JSCaller::consoleLog("************************ OnJSNotification************************* ");
    JSCaller::consoleLog("");
    JSCaller::consoleLog("");
    if (lineFeed == std::string::npos) return;
    const std::string id = notification.substr(0, lineFeed);
    // With the line feed as the last character this is an empty text, which BuildUserDetails reads
    // as not logged in.
    const std::string json = notification.substr(lineFeed + 1);
    JSCaller::consoleLog(id);
    JSCaller::consoleLog(JSCaller::SizeOf(json));
    Dispatch(id, json);
}

// A refused notice generally counts as handled, so UndefinedEvent is for ids that neither step
// recognises.
void TavrixAPI::Dispatch(const std::string& id, const std::string& json) {
    if (DispatchToServices(id, json) || DispatchOwnNotice(id, json)) return;
    if (UndefinedEvent.HasHandlers()) UndefinedEvent.Raise(UndefinedEventArgs{id, json});
}

bool TavrixAPI::DispatchToServices(const std::string& id, const std::string& json) {
    auto deliver = [&](bool requested, auto&& process) {
        if (requested) process();
        else Refuse(id);
        return true;
    };
    // The order decides: an id holding both "currencies" and "award" goes to currencies, and an id
    // with either word never reaches the bridge's own notices.
    if (Contains(id, "currencies")) {
        if (!currenciesService_) return true;  // no currencies service: dropped
        return deliver(currenciesService_->HasMadeRequests(), [&] { currenciesService_->ProcessData(id, json); });
    }
    if (Contains(id, "award"))
        return deliver(awardsService_->HasMadeRequests(), [&] { awardsService_->ProcessData(id, json); });
    if (IsStorageNotice(id))
        return deliver(_storage.HasMadeRequests(), [&] { _storage.ProcessData(id, json); });
    if (id == NoticeID::SOCIAL_API) return deliver(_social.HasMadeRequests(), [&] { _social.ProcessData(json); });
    if (id == NoticeID::LEADERBOARDS_API)
        return deliver(_leaderboards.HasMadeRequests(), [&] { _leaderboards.ProcessData(json); });
    return false;
}

bool TavrixAPI::DispatchOwnNotice(const std::string& id, const std::string& json) {
    // Takes the answer when one is awaited; false otherwise (refused).
    auto answer = [&](bool& awaited) {
        if (!awaited) {
            Refuse(id);
            return false;
        }
        // One request takes one answer; a repeat of the same notice is refused.
        awaited = false;
        return true;
    };
    auto raiseDetails = [&](TavrixEvent<UserDetailsEventArgs>& event) {
        if (!event.HasHandlers()) return;
        if (std::optional<UserDetailsEventArgs> details = BuildUserDetails(json)) event.Raise(*details);
    };
    if (id == NoticeID::REQUEST_SCREENGRAB) {
        // The page asks for this on its own, so no flag is tested.
        _flashSwitcher.DisplayServices();
    } else if (id == NoticeID::EMBED_VARIABLES) {
        // The flag is tested first so that the answer is used up even when nobody listens.
        if (!answer(pending_.embedVariables) || !EmbedVariablesReceived.HasHandlers()) return true;
        // The event arguments hold a reference to this local value, so handlers must copy what
        // they want to keep.
        if (const std::optional<EmbedVariables> variables = EmbedVariables::FromJson(json))
            EmbedVariablesReceived.Raise(EmbedVariablesEventArgs{*variables});
    } else if (id == NoticeID::HIGHSCORES_CLOSE) {
        if (answer(pending_.highscoreBoard) && HighscoresClosed.HasHandlers()) HighscoresClosed.Raise();
    } else if (id == NoticeID::LOGIN_CANCELLED) {
        if (answer(pending_.loginBox) && LogInCancelled.HasHandlers()) LogInCancelled.Raise();
    } else if (id == NoticeID::USER_DETAILS) {
        // answer clears only this copy. With just the login box open, the details are accepted and
        // pending_.loginBox stays up for the login, sign-up or cancel notice that follows.
        bool awaited = pending_.userDetails || pending_.loginBox;  // a login also sends the details
        pending_.userDetails = false;
        if (answer(awaited)) raiseDetails(UserDetailsReceived);
    } else if (id == NoticeID::LOGIN || id == NoticeID::SIGNUP) {
        if (answer(pending_.loginBox)) raiseDetails(id == NoticeID::LOGIN ? LogInCompleted : SignUpCompleted);
    } else if (id == NoticeID::HIGHSCORES) {
        if (!answer(pending_.topHighscores) || !HighscoresReceived.HasHandlers()) return true;
        if (std::optional<HighscoresEventArgs> rows = BuildHighscores(json)) HighscoresReceived.Raise(*rows);
    } else if (id == NoticeID::HIGHSCORES_FAILED || id == NoticeID::HIGHSCORES_ERROR) {
        // A failure answers the board or the top list; the board still waits for its close.
        bool awaited = pending_.topHighscores || pending_.highscoreBoard;
        pending_.topHighscores = false;
        if (!answer(awaited)) return true;
        const auto message = TavrixUtils::ExtractMessage(json);
        if (id == NoticeID::HIGHSCORES_ERROR) {
            // An error needs a message and a failure needs both code and message; without them the
            // answer is used up but no event is raised.
            if (message && HighscoresError.HasHandlers()) HighscoresError.Raise(MessageEventArgs{*message});
        } else if (const auto code = TavrixUtils::ExtractCode(json); code && message && HighscoresFailed.HasHandlers()) {
            HighscoresFailed.Raise(FailedEventArgs{*code, *message});
        }
    } else {
        return false;
    }
    return true;
}

// Touches no flag, so a request still waiting can be answered later.
void TavrixAPI::Refuse(const std::string& id) const {
    engine::logWarning("-> TavrixAPI: a notice '", engine::clipForLog(id, 40),
                       "' answers no request of the game; dropped");
}

// Empty text, text that isn't JSON, a non-object and an empty object all give arguments without
// details, so the event still tells handlers that the player isn't logged in. Only an object that
// UserDetails rejects gives none.
std::optional<UserDetailsEventArgs> TavrixAPI::BuildUserDetails(const std::string& text) {
    if (text.empty()) {
        engine::logDebug("-> TavrixAPI::BuildUserDetails() - no User Details - NOT logged in!");
        return UserDetailsEventArgs{};
    }
    const std::optional<Json> object = engine::codec::parseJson(text);
    if (!object || !object->is_object() || object->empty()) {
        engine::logDebug("-> TavrixAPI::BuildUserDetails() - No JSON Dictionary! :(");
        return UserDetailsEventArgs{};
    }
    std::optional<UserDetails> details = UserDetails::FromJson(*object);
    if (!details) return std::nullopt;
    return UserDetailsEventArgs{std::move(details)};
}

// All or nothing: one row that isn't an object discards the whole list. An empty object is valid
// and gives an event with no rows.
std::optional<HighscoresEventArgs> TavrixAPI::BuildHighscores(const std::string& text) {
    const std::optional<Json> object = engine::codec::parseJson(text);
    if (!object || !object->is_object()) return std::nullopt;
    HighscoresEventArgs rows;
    for (const auto& [key, row] : object->items()) {
        if (!row.is_object()) return std::nullopt;
        rows.Highscores.emplace_back(key, Highscore(row));
    }
    return rows;
}

}  // namespace com::tavrix
