/*
 * Turns a method name and a JSON body into a JSON reply for the social back end. Handle checks and
 * parses the body, picks a member function by the method's name, and runs it on a leased reader
 * connection or through the writer. The operations check their input with the helpers at the top,
 * which throw Failure, and Handle turns that into an error reply. Login creates sessions; the
 * score, data and mailbox operations start with UserOf, which maps the token back to its player.
 * Operations must work on the db they are passed, not on store_, because db carries the
 * transaction.
 */
#include "BackendApi.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "GroupCommit.h"
#include "platform/codec/Hmac.h"

using engine::codec::Json;

namespace {

// In seconds, the unit of Now().
constexpr std::int64_t kDay = 24 * 3600;
// The highest score accepted at all, itself included. Scores between a board's bound and this are
// held, while higher ones are refused.
constexpr std::int64_t kMaxScore = 1'000'000'000;
// Counted in bytes, not characters. It also limits user ids, board names, message ids and content
// types.
constexpr std::size_t kMaxName = 64;

// Not derived from std::exception, so Handle can tell a refused request, answered with this code
// and detail, from an unexpected error, answered with 500. The detail reaches the client.
struct Failure {
    std::string code;
    std::string detail;
};

[[noreturn]] void Fail(std::string code, std::string detail) { throw Failure{std::move(code), std::move(detail)}; }

// True when the text nests arrays and objects deeper than the limit; strings are skipped.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // An escaped character never ends the string: in "a\"[" the second quote is skipped,
            // so the bracket still counts as text.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 8, eight open brackets pass and the ninth stops the scan.
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// A null value counts as absent. The pointer leads into the object, so it is good only while that
// object lives unchanged.
const Json* Member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// An optional text that is present must still be a valid one. A required text may be empty, so
// callers that need content check for it themselves.
std::string Text(const Json& object, const char* key, std::size_t maxSize, bool required = true) {
    const Json* value = Member(object, key);
    if (!value) {
        if (required) Fail("bad_request", std::string(key) + " is missing");
        return {};
    }
    if (!value->is_string()) Fail("bad_request", std::string(key) + " is not a text");
    const auto& text = value->get_ref<const std::string&>();
    if (text.size() > maxSize) Fail("bad_request", std::string(key) + " is too long");
    // Neither store's text holds a NUL: one would cut the text short in PostgreSQL.
    if (text.find('\0') != std::string::npos) Fail("bad_request", std::string(key) + " holds a NUL character");
    return text;
}

// There is no fallback for an absent value: callers with an optional number test Member first.
std::int64_t Integer(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    if (!value || !value->is_number_integer()) Fail("bad_request", std::string(key) + " is not an integer");
    // Numbers past INT64_MAX are held as unsigned and would turn negative in the conversion below:
    // 9223372036854775808 would come out as the lowest 64-bit value.
    if (value->is_number_unsigned() && value->get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        Fail("bad_request", std::string(key) + " is out of range");
    return value->get<std::int64_t>();
}

// Nothing is converted: 0 or "false" is refused, and only an absent or null value takes the
// fallback.
bool Boolean(const Json& object, const char* key, bool fallback) {
    const Json* value = Member(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) Fail("bad_request", std::string(key) + " is not a boolean");
    return value->get<bool>();
}

// A list of texts, each at most maxSize long; none when absent.
std::vector<std::string> Texts(const Json& object, const char* key, std::size_t maxCount, std::size_t maxSize) {
    const Json* value = Member(object, key);
    if (!value) return {};
    if (!value->is_array() || value->size() > maxCount) Fail("bad_request", std::string(key) + " is not a short list");
    std::vector<std::string> texts;
    for (const Json& item : *value) {
        // The type test must come first: get_ref throws on a value that is not a string, and
        // Handle would answer that with 500 instead of bad_request.
        if (!item.is_string() || item.get_ref<const std::string&>().size() > maxSize ||
            item.get_ref<const std::string&>().find('\0') != std::string::npos)
            Fail("bad_request", std::string(key) + " holds something other than short texts");
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

std::string RandomHex(std::size_t digits) {
    static std::random_device device;
    std::string text;
    while (text.size() < digits) {
        const unsigned value = device();
        // Each draw yields up to eight digits, lowest four bits first, so 16 digits take two draws
        // and 32 take four.
        for (int shift = 0; shift < 32 && text.size() < digits; shift += 4) text.push_back("0123456789abcdef"[(value >> shift) & 15]);
    }
    return text;
}

// The store is given digests, never the token or the secret itself. The differing first arguments
// keep the two kinds apart, and changing either one would leave the digests already stored without
// a match.
std::string SessionDigest(std::string_view token) { return engine::codec::hmacMd5Hex("durvant-server session", token); }
std::string GuestSecretDigest(std::string_view secret) { return engine::codec::hmacMd5Hex("durvant-server guest", secret); }

// A message as the mailbox lists it, without its payload.
Json MessageJson(const BackendStore::Message& message) {
    // RetrieveMessage adds the payload to this same object, so a field added here appears in both
    // replies.
    Json json = Json::object();
    json["message_id"] = message.messageId;
    json["sender_id"] = message.senderId;
    json["sender_name"] = message.senderName;
    json["send_time"] = message.sendTime;
    json["content_type"] = message.contentType;
    return json;
}

Json Ok(Json data) {
    Json reply = Json::object();
    reply["error"] = "ok";
    reply["data"] = std::move(data);
    return reply;
}

}  // namespace

// A store shared by connections gets connections of its own for the reads, which run beside the
// writer; one in memory serves everything through the writer.
BackendApi::BackendApi(BackendStore& store, Settings settings)
    : store_(store), settings_(std::move(settings)), writer_(std::make_unique<GroupCommit>(store_)) {
    for (std::size_t i = 0; i < kReaders; ++i) {
        std::unique_ptr<BackendStore> reader = store_.OpenReader();
        // A null on the first try leaves readers_ empty, which sends the reads through the writer
        // as well. A later null just leaves fewer readers.
        if (!reader) return;
        readers_.push_back(std::move(reader));
        // readers_ owns the connections and freeReaders_ only borrows them. readers_ does not
        // change after the constructor, so Handle tests it without the lock.
        freeReaders_.push_back(readers_.back().get());
    }
}

// Defined here because the header only declares GroupCommit, and unique_ptr needs the complete
// type to destroy it.
BackendApi::~BackendApi() = default;

// Blocks while all readers are leased. Call it only when readers_ is not empty, or the wait never
// ends, and match each lease with ReturnReader on the failing path too.
BackendStore& BackendApi::LeaseReader() {
    std::unique_lock lock(readersMutex_);
    readerFree_.wait(lock, [this] { return !freeReaders_.empty(); });
    BackendStore* reader = freeReaders_.back();
    freeReaders_.pop_back();
    return *reader;
}

void BackendApi::ReturnReader(BackendStore& reader) {
    {
        // The lock ends with this block, before the notification, so the woken thread does not run
        // straight into a held mutex.
        std::lock_guard lock(readersMutex_);
        freeReaders_.push_back(&reader);
    }
    readerFree_.notify_one();
}

std::int64_t BackendApi::Now() const {
    if (settings_.now) return settings_.now();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The body is parsed before the lock: a large one holds up no other request.
BackendApi::Reply BackendApi::Handle(std::string_view method, std::string_view body) {
    try {
        // Answered before the body is looked at, so it needs no JSON, no session and no store.
        if (method == "timestamp") return {200, engine::codec::writeJson(Ok(Now()))};
        // Checked on the raw text, so the parser is never given a body nested deeper than
        // kMaxDepth.
        if (NestsDeeperThan(body, kMaxDepth)) Fail("bad_request", "the body nests too deep");
        const std::optional<Json> parsed = engine::codec::parseJson(body);
        if (!parsed || !parsed->is_object()) Fail("bad_request", "the body is not a JSON object");
        const Json& request = *parsed;
        using Operation = Json (BackendApi::*)(BackendStore&, const Json&);
        Operation operation = nullptr;
        // An operation that changes the store must clear this flag. For mailbox/retrieve the
        // request decides: "retain" false deletes the message, so that call goes to the writer.
        bool reads = true;  // by the readers' connections, beside the writer
        // The comma makes both assignments one statement, so the flag changes only in the branch
        // taken. Login always writes, since even a returning player gets a new session.
        if (method == "user/authenticate") operation = &BackendApi::Login, reads = false;
        else if (method == "user/friends") operation = &BackendApi::Friends;
        else if (method == "scores/retrieve") operation = &BackendApi::RetrieveScores;
        else if (method == "scores/store") operation = &BackendApi::StoreScore, reads = false;
        else if (method == "data/store") operation = &BackendApi::StoreData, reads = false;
        else if (method == "data/retrieve") operation = &BackendApi::RetrieveData;
        else if (method == "mailbox/send") operation = &BackendApi::SendMessage, reads = false;
        else if (method == "mailbox/list") operation = &BackendApi::ListMessages;
        else if (method == "mailbox/retrieve") operation = &BackendApi::RetrieveMessage, reads = Boolean(request, "retain", true);
        else return {404, R"({"error":"bad_request","error_list":["no such method"]})"};
        Json reply;
        if (reads && !readers_.empty()) {
            BackendStore& reader = LeaseReader();
            try {
                // Declared inside the try block so that it is destroyed before ReturnReader on
                // both paths. The next request must not lease a connection whose transaction is
                // still open.
                BackendStore::Transaction transaction(reader, false);  // one snapshot of the file
                reply = (this->*operation)(reader, request);
            } catch (...) {
                ReturnReader(reader);
                throw;
            }
            ReturnReader(reader);
        } else {
            // Committed with the writes queued beside it; a failure undoes its own changes only.
            writer_->Run([&](BackendStore& db) { reply = (this->*operation)(db, request); });
        }
        return {200, engine::codec::writeJson(reply)};
    } catch (const Failure& failure) {
        // A refusal keeps status 200, so clients have to look at "error" in the body.
        Json reply = Json::object();
        reply["error"] = failure.code;
        reply["error_list"] = Json::array({failure.detail});
        return {200, engine::codec::writeJson(reply)};
    } catch (const std::exception& error) {
        // The exception's text goes to the log only; the client gets a fixed message.
        Log(std::string(method) + " failed: " + error.what());
        return {500, R"({"error":"bad_request","error_list":["the server failed"]})"};
    }
}

void BackendApi::Log(const std::string& line) const {
    // Handle runs on several worker threads, so the callback has to bear calls at the same time.
    if (settings_.log) settings_.log(line);
}

// ---- Logins

std::string BackendApi::UserOf(BackendStore& db, const Json& request) {
    // Read as optional so that a missing token is reported as invalid_token, not bad_request.
    const std::string token = Text(request, "token", 128, false);
    if (token.empty()) Fail("invalid_token", "no token");
    auto user = db.UserOfSession(SessionDigest(token), Now());
    if (!user) Fail("invalid_token", "the token is unknown or has expired");
    return *user;
}

// A guest gets a new player and a credential ("guest_secret") to log in again as that player
// ("user_id" and "guest_secret") once its session has expired. A social-network token the
// server cannot look up names its player by a digest of the token.
// The local server checks no social network: the token is taken as the player's credential.
Json BackendApi::Login(BackendStore& db, const Json& request) {
    if (Text(request, "api_key", 256) != settings_.apiKey) Fail("invalid_key", "the api key is wrong");
    db.ForgetExpired(Now());
    std::string socialKey;
    if (Member(request, "facebook_token"))
        socialKey = "facebook:" + engine::codec::hmacMd5Hex("durvant-server social", Text(request, "facebook_token", 4096));
    else if (Member(request, "googleplus_token"))
        socialKey = "google:" + engine::codec::hmacMd5Hex("durvant-server social", Text(request, "googleplus_token", 4096));
    // Still empty after the lookups below means no player was found, and one is created.
    std::string userId;
    // A token the social network knows names its player by the network's id, which stays when
    // the token is renewed; a player of an older login is found by the id linked to it.
    const SocialDirectory* network = settings_.socialNetwork.get();
    const SocialDirectory::User* networkUser =
        network && Member(request, "facebook_token") ? network->FindByToken(Text(request, "facebook_token", 4096)) : nullptr;
    if (networkUser) {
        // Replaces the key made from the token's digest, so a new player is filed under the
        // network's id: id 42 gives "facebook-id:42".
        socialKey = "facebook-id:" + networkUser->id;
        userId = db.FindUserBySocialKey(socialKey).value_or("");
        if (const auto linked = db.UsersWithFacebookIds({networkUser->id}); userId.empty() && !linked.empty())
            userId = linked.front().userId;
    } else if (!socialKey.empty()) {
        userId = db.FindUserBySocialKey(socialKey).value_or("");
    } else if (Member(request, "guest_secret")) {
        userId = Text(request, "user_id", kMaxName);
        const auto secret = db.GuestSecretOf(userId);
        // An unknown player and a wrong secret get the same answer. The test for a missing secret
        // must stay first, as the second one dereferences it.
        if (!secret || *secret != GuestSecretDigest(Text(request, "guest_secret", 128)))
            Fail("invalid_token", "the guest's credential is wrong");
    }
    Json data = Json::object();
    if (userId.empty()) {
        userId = RandomHex(16);
        // The name takes the id's first six digits: an id starting with 3fa9c1 gives "Guest
        // 3fa9c1".
        std::string name = socialKey.empty() ? "Guest " : "Player ";
        name += userId.substr(0, 6);
        db.CreateUser(userId, name, socialKey);
        if (socialKey.empty()) {
            const std::string secret = RandomHex(32);
            db.SetGuestSecret(userId, GuestSecretDigest(secret));
            // The one time the secret is sent: only its digest is stored, so later logins cannot
            // return it.
            data["guest_secret"] = secret;
        }
    }
    // Comes after the creation above, so that userId names an existing player whether found or
    // new.
    if (Member(request, "facebook_token")) LinkSocialAccount(db, userId, Text(request, "facebook_token", 4096));
    const std::string token = RandomHex(32);
    // With the default of 30 days this is 2,592,000 seconds from now.
    const std::int64_t expires = Now() + settings_.sessionSeconds;
    db.AddSession(SessionDigest(token), userId, expires);
    data["user_id"] = userId;
    data["name"] = db.NameOf(userId).value_or("");
    data["token"] = token;
    data["expires"] = expires;
    return Ok(std::move(data));
}

// ---- Scores

Json BackendApi::Row(const BackendStore::ScoreRow& row) {
    Json json = Json::object();
    json["user_id"] = row.userId;
    json["name"] = row.name;
    json["country"] = row.country;
    json["score"] = row.score;
    json["rank"] = row.rank;
    return json;
}

// Top scores: the best spread + 1 rows; otherwise the player's row with spread rows either side.
// With friends: the player's and their friends' rows, ranked among them. "all" and "current" take
// every country.
Json BackendApi::RetrieveScores(BackendStore& db, const Json& request) {
    const std::string user = UserOf(db, request);
    const bool top = Boolean(request, "topscores", false);
    const bool friends = Boolean(request, "friends", false);
    const std::string type = Text(request, "type", 16, false);
    // An absent type and "latest" both keep this all-time period.
    BoardPeriod period = BoardPeriod::AllTime();
    if (type == "weekly") period = BoardPeriod::WeekOf(Now());
    else if (type == "monthly") period = BoardPeriod::MonthOf(Now());
    else if (!type.empty() && type != "latest") Fail("bad_request", "unknown type");
    const std::int64_t spread = Member(request, "spread") ? Integer(request, "spread") : 0;
    if (spread < 0) Fail("bad_request", "spread is negative");
    const std::string leaderboard = Text(request, "leaderboard", kMaxName);
    std::string country = Text(request, "country", 16, false);
    if (country == "all" || country == "current") country.clear();

    std::vector<BackendStore::ScoreRow> rows;
    // Friends win over "topscores" when both are set, and "spread" is then checked but not used.
    if (friends) {
        rows = FriendsBoard(db, user, leaderboard, period, country);
    } else if (top) {
        // A spread of 9 asks for 10 rows and one of 500 for 100. Adding 1 after the cap keeps the
        // largest integer from overflowing.
        rows = db.RankedScores(leaderboard, period, country, 1, std::min<std::int64_t>(spread, kMaxRows - 1) + 1);
    } else {
        // At most 50 rows on either side of the player's own.
        rows = db.RowsAround(user, leaderboard, period, country, std::min<std::int64_t>(spread, kMaxRows / 2));
    }
    Json data = Json::array();
    for (const auto& row : rows) data.push_back(Row(row));
    return Ok(std::move(data));
}

std::string BackendApi::SequencedSignature(std::string_view hmacKey, std::string_view userId,
                                           std::string_view leaderboard, std::int64_t score, std::int64_t seq) {
    return engine::codec::hmacMd5HexOfParts(hmacKey, {userId, leaderboard, std::to_string(score), std::to_string(seq)});
}

// A score comes from a live session with both signatures: the "bacon" of "<user id>:<score>",
// and one over the board and the session's counter "seq", which must grow from post to post.
// The last post taken again unchanged (a retry whose answer was lost) is answered "ok" once
// more and not counted again; any other repeat or older counter is refused. A score above its
// board's bound is taken but held out of the boards, with a log line.
Json BackendApi::StoreScore(BackendStore& db, const Json& request) {
    const std::string user = UserOf(db, request);
    const std::int64_t score = Integer(request, "score");
    if (score < 0 || score > kMaxScore) Fail("bad_request", "score is out of range");
    const std::string bacon = Text(request, "bacon", 64);
    const std::string leaderboard = Text(request, "leaderboard", kMaxName);
    if (leaderboard.empty()) Fail("bad_request", "leaderboard is empty");
    std::string country = Text(request, "country", 16, false);
    if (country == "current") country.clear();
    // Built from the session's player, not from an id in the request, so a signature made for
    // another player does not match. Player ab12 with score 1500 signs "ab12:1500".
    std::string message = user;
    message += ':';
    message += std::to_string(score);
    if (bacon != engine::codec::hmacMd5Hex(settings_.hmacKey, message)) Fail("bad_bacon", "the signature is wrong");
    if (!Member(request, "seq") || !Member(request, "signature"))
        Fail("bad_bacon", "the score is not signed with its board and counter");
    const std::int64_t seq = Integer(request, "seq");
    const std::string signature = Text(request, "signature", 64);
    if (signature != SequencedSignature(settings_.hmacKey, user, leaderboard, score, seq))
        Fail("bad_bacon", "the signature is wrong");
    const std::string session = SessionDigest(Text(request, "token", 128));
    const BackendStore::ScoreCounter last = db.ScoreCounterOf(session);
    // Must precede the next test, which would refuse the retry. After counter 7, the same
    // signature with 7 is answered ok, 7 with another signature or 6 is refused, and 8 or 12 is
    // accepted.
    if (seq == last.seq && signature == last.signature) return Ok(Json::object());
    if (seq <= last.seq) Fail("bad_bacon", "the score is replayed or out of order");
    // Set before the bound is tested, so a held score uses up its counter too and a retry of it is
    // not held or logged twice.
    db.SetScoreCounter(session, {seq, signature});
    const auto bound = settings_.maxPlausibleScoreByBoard.find(leaderboard);
    // A board's own bound replaces the default, whether higher or lower. A score equal to the
    // bound still counts.
    const std::int64_t most = bound == settings_.maxPlausibleScoreByBoard.end() ? settings_.maxPlausibleScore : bound->second;
    if (score > most) {
        db.HoldScore(user, leaderboard, score, country, Now());
        Log("a score of " + std::to_string(score) + " on " + leaderboard + " by " + user + " is above the bound of " +
            std::to_string(most) + ": held out of the boards");
        return Ok(Json::object());
    }
    db.AddScore(user, leaderboard, score, country, bacon, Now());
    return Ok(Json::object());
}

// ---- Stored values

Json BackendApi::StoreData(BackendStore& db, const Json& request) {
    const std::string user = UserOf(db, request);
    const Json* fields = Member(request, "fields");
    if (!fields || !fields->is_array() || fields->size() > kMaxFieldsPerUser) Fail("bad_request", "fields is not a short list");
    int count = db.FieldCount(user);
    for (const Json& field : *fields) {
        if (!field.is_object()) Fail("bad_request", "a field is not an object");
        const std::string name = Text(field, "name", kMaxName);
        if (name.empty()) Fail("bad_request", "a field has no name");
        // Looked up directly, not through Member, because null is a value that may be stored and
        // must differ from a missing one.
        const auto value = field.find("value");
        if (value == field.end() || !(value->is_number_integer() || value->is_string() || value->is_boolean() || value->is_null()))
            Fail("bad_request", "a value is not an integer, a text or a boolean");
        // The limit applies to the JSON form, quotes and escapes included: hello takes 7 bytes.
        const std::string valueJson = engine::codec::writeJson(*value);
        if (valueJson.size() > kMaxText) Fail("bad_request", "a value is too long");
        // Only new names count, so a player at the limit can still overwrite. With 63 fields
        // stored, one new name passes and a second one fails the request.
        if (!db.HasField(user, name) && ++count > kMaxFieldsPerUser) Fail("max_quota_exceeded", "too many fields");
        db.StoreField(user, name, valueJson, Boolean(field, "public", false));
    }
    return Ok(Json::object());
}

// Another player's values: only the public ones.
Json BackendApi::RetrieveData(BackendStore& db, const Json& request) {
    const std::string user = UserOf(db, request);
    const std::vector<std::string> names = Texts(request, "fields", kMaxFieldsPerUser, kMaxName);
    std::vector<std::string> users = Texts(request, "user_ids", kMaxIds, kMaxName);
    // Joins the ids of "user_ids" instead of replacing them; with neither given, the caller's own
    // values are returned.
    if (const std::string one = Text(request, "user_id", kMaxName, false); !one.empty()) users.push_back(one);
    if (users.empty()) users.push_back(user);
    Json data = Json::array();
    for (const std::string& id : users) {
        // Unknown ids are left out without an error, so clients must match rows by "user_id", not
        // by position.
        if (!db.NameOf(id)) continue;
        Json values = Json::array();
        for (const auto& field : db.Fields(id, names, id != user)) {
            Json entry = Json::object();
            entry["name"] = field.name;
            // A stored text that does not parse is returned as null, and the other fields are
            // still delivered.
            entry["value"] = engine::codec::parseJson(field.valueJson).value_or(Json());
            values.push_back(std::move(entry));
        }
        Json row = Json::object();
        row["user_id"] = id;
        row["data"] = std::move(values);
        data.push_back(std::move(row));
    }
    return Ok(std::move(data));
}

// ---- Mailboxes

// Only to a friend, and a sender's messages per day are limited: a stranger fills no mailbox.

Json BackendApi::SendMessage(BackendStore& db, const Json& request) {
    const std::string user = UserOf(db, request);
    const std::string recipient = Text(request, "recipient_id", kMaxName);
    if (!db.NameOf(recipient)) Fail("bad_request", "no such recipient");
    const auto friends = FriendsOf(db, user);
    if (std::ranges::find(friends, recipient, &BackendStore::LinkedPlayer::userId) == friends.end())
        Fail("bad_request", "the recipient is not a friend");
    // A sliding window of the last 24 hours, not a calendar day. With the default of 20, the 21st
    // message inside it is refused.
    if (db.MessagesSentSince(user, Now() - kDay) >= settings_.messagesPerSenderPerDay)
        Fail("max_quota_exceeded", "too many messages sent today");
    BackendStore::Message message;
    message.messageId = RandomHex(16);
    message.senderId = user;
    message.senderName = db.NameOf(user).value_or("");
    message.sendTime = Now();
    message.contentType = Text(request, "content_type", kMaxName, false);
    message.payload = Text(request, "payload", kMaxPayload, false);
    // The count and the insertion below belong to one write on the writer, so no other request's
    // message slips in between them.
    if (db.MessageCount(recipient) >= kMaxMessagesPerMailbox) Fail("max_quota_exceeded", "the mailbox is full");
    db.AddMessage(message, recipient);
    return Ok(Json::object());
}

Json BackendApi::ListMessages(BackendStore& db, const Json& request) {
    const std::string user = UserOf(db, request);
    // An empty mailbox gives an empty list, not an error.
    Json data = Json::array();
    for (const auto& message : db.Messages(user)) data.push_back(MessageJson(message));
    return Ok(std::move(data));
}

// "retain" false removes the message once read.
Json BackendApi::RetrieveMessage(BackendStore& db, const Json& request) {
    const std::string user = UserOf(db, request);
    const std::string id = Text(request, "message_id", kMaxName);
    // Looked up by player as well as id, so the id of a message in another mailbox gives
    // message_not_found.
    const auto message = db.FindMessage(user, id);
    if (!message) Fail("message_not_found", "no such message");
    // The default must stay the same as in Handle, which picks the connection by it; otherwise
    // this deletion could run on a reader.
    if (!Boolean(request, "retain", true)) db.DeleteMessage(user, id);
    Json data = MessageJson(*message);
    data["payload"] = message->payload;
    return Ok(std::move(data));
}
