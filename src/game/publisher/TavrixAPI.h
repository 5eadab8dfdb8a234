#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/publisher/AbstractService.h"
#include "game/publisher/AbstractUpdateable.h"
#include "game/publisher/EmbedVariables.h"
#include "game/publisher/FlashSwitcher.h"
#include "game/publisher/Highscore.h"
#include "game/publisher/QXLeaderboards.h"
#include "game/publisher/QXSocial.h"
#include "game/publisher/Storage.h"
#include "game/publisher/TavrixEvent.h"
#include "game/publisher/TavrixRecords.h"
#include "game/publisher/UserDetails.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace com::tavrix {

class IAwardsAPI;
namespace currencies {
class ICurrenciesAPI;
}

struct EmbedVariablesEventArgs {
    const EmbedVariables& Variables;
};

struct UserDetailsEventArgs {
    std::optional<com::tavrix::UserDetails> UserDetails;
    bool UserLoggedIn() const { return UserDetails.has_value(); }
};

struct HighscoresEventArgs {
    std::vector<std::pair<std::string, Highscore>> Highscores;  // by row key, in the page's order
};

// The two-way bridge to the hosting page, on the object named "TavrixAPI". Outgoing, requests
// become external calls of the page's script; incoming, the page calls OnJSNotification with a
// notice: an id, a line feed, then JSON, which goes to the service that owns the id or raises one
// of the bridge's events. Notices are taken only as answers to requests the game has made: the
// page's own events are the bridge's, the services' replies go to services that have asked.
class TavrixAPI : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnJSNotification", &TavrixAPI::OnJSNotification);
        c.routine("EndOfFrame", &TavrixAPI::EndOfFrame);
    }

    TavrixAPI();
    ~TavrixAPI() override;

    bool dontDestroyOnLoad = true;

    void awake() override;
    void onEnable() override;
    void update() override;

    // Requests. The login box and the highscore board are drawn by the page over a screen grab.
    void ShowLoginBox();
    void SaveHighscore(std::int32_t score, std::uint32_t level = 0, const std::string& levelName = {});
    void ShowHighscores(std::uint32_t level = 0, const std::string& levelName = {});
    void GetTopHighscores(std::uint32_t period = 1, std::uint32_t count = 10, std::uint32_t level = 0);
    void GetUserDetails();
    void GetEmbedVariables();

    // A service built outside: an awards or a currencies service, maybe with an updateable.
    void AddService(std::unique_ptr<AbstractService> service);

    void OnJSNotification(const std::string& notification);

    IAwardsAPI* Awards() const { return _awards; }
    currencies::ICurrenciesAPI* Currencies() const { return _currencies; }
    Storage& storage() { return _storage; }
    QXSocial& social() { return _social; }
    QXLeaderboards& leaderboards() { return _leaderboards; }
    FlashSwitcher& GetFlashSwitcher() { return _flashSwitcher; }

    TavrixEvent<EmbedVariablesEventArgs> EmbedVariablesReceived;
    TavrixEvent<UserDetailsEventArgs> UserDetailsReceived, LogInCompleted, SignUpCompleted;
    TavrixEvent<> LogInCancelled, HighscoresClosed;
    TavrixEvent<HighscoresEventArgs> HighscoresReceived;
    TavrixEvent<FailedEventArgs> HighscoresFailed;
    TavrixEvent<MessageEventArgs> HighscoresError;
    TavrixEvent<UndefinedEventArgs> UndefinedEvent;

    // None when the text holds details that lack a required entry (no event then).
    static std::optional<UserDetailsEventArgs> BuildUserDetails(const std::string& text);
    static std::optional<HighscoresEventArgs> BuildHighscores(const std::string& text);

private:
    // Answers the game waits for, one flag per kind of request.
    struct PendingAnswers {
        bool embedVariables = false, userDetails = false, loginBox = false, highscoreBoard = false,
             topHighscores = false;
    };

    void Listen(AbstractUpdateable& updateable);
    void OnUpdatePoolRequested(AbstractUpdateable& sender, std::int32_t id);
    std::vector<AbstractUpdateable*>* Pool(std::int32_t id);
    void RunPool(std::vector<AbstractUpdateable*>& pool);
    engine::Routine EndOfFrame();

    void Dispatch(const std::string& id, const std::string& json);
    bool DispatchToServices(const std::string& id, const std::string& json);
    bool DispatchOwnNotice(const std::string& id, const std::string& json);
    void Refuse(const std::string& id) const;

    std::vector<std::unique_ptr<AbstractService>> addedServices_;
    IAwardsAPI* _awards = nullptr;
    AbstractService* awardsService_ = nullptr;
    currencies::ICurrenciesAPI* _currencies = nullptr;
    AbstractService* currenciesService_ = nullptr;
    std::unique_ptr<AbstractService> silentAwards_;
    Storage _storage;
    QXSocial _social;
    QXLeaderboards _leaderboards;
    std::vector<AbstractUpdateable*> _updateables;
    std::vector<AbstractUpdateable*> _updatePool, _lateUpdatePool, _endOfFramePool;
    std::vector<AbstractUpdateable*> passScratch_;
    FlashSwitcher _flashSwitcher;
    PendingAnswers pending_;
};

}  // namespace com::tavrix

using com::tavrix::TavrixAPI;
