#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/publisher/TavrixEvent.h"

namespace com::tavrix {

struct StorageEventArgs {
    std::string data;
};

// The page's per-player storage (get, set and delete of a JSON document) and its ghost data:
// recorded runs kept per level. The document requests go out through the bridge, which listens
// to Get, Set and Delete; the replies come back as events carrying the notice's JSON as it came.
class Storage {
public:
    Storage();

    void get();
    void get(const std::string& json);
    void set(const std::string& json);
    void delete_(const std::string& json);

    void getGhostData(const std::string& userID, std::int32_t level);
    void setGhostData(const std::string& userID, std::int32_t level, const std::string& jsonObject);
    void setGhostData(const std::string& userID, std::int32_t level, const std::string& jsonObject,
                      const std::string& score);
    void deleteGhostData(const std::string& userID, std::int32_t level);
    void listGhostData(std::int32_t level, std::int32_t limit, bool random, double low_score, double top_score);
    void listGhostData(std::int32_t level, std::int32_t limit, bool random, std::int32_t lek);
    void listGhostData(std::int32_t level, std::int32_t limit, bool random);
    void listGhostData(std::int32_t level, const std::vector<std::string>& uids);
    void getUser(const std::string& userID);

    // A storage notice from the page.
    void ProcessData(const std::string& noticeID, const std::string& json);

    const std::string& data() const { return _data; }
    bool HasMadeRequests() const { return requestsMade_; }

    TavrixEvent<StorageEventArgs> Get, Set, Delete;
    TavrixEvent<StorageEventArgs> DataSet, DataReceived, DataDeleted, Error;
    TavrixEvent<StorageEventArgs> GhostdataSet, GhostdataReceived, GhostdataListReceived, GhostdataDeleted;

private:
    void Request(const char* consoleLine, const TavrixEvent<StorageEventArgs>& event, const std::string& json);
    void CallPage(const char* function, const std::string& data);

    std::string _data;
    bool requestsMade_ = false;
};

}  // namespace com::tavrix
