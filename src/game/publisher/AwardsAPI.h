#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace com::tavrix {

// One of the publisher's awards: a badge with an id, a title and a description.
class AwardData {
public:
    AwardData(std::uint32_t id, std::string title, std::string description)
        : _id(id), _title(std::move(title)), _description(std::move(description)) {}
    virtual ~AwardData() = default;

    std::uint32_t Id() const { return _id; }
    const std::string& Title() const { return _title; }
    const std::string& Description() const { return _description; }

private:
    std::uint32_t _id;
    std::string _title;
    std::string _description;
};

struct AwardDataEventArgs {
    const AwardData& Award;
};

// An awards service of the bridge.
class IAwardsAPI {
public:
    virtual ~IAwardsAPI() = default;
    virtual void Init() = 0;
    virtual void Init(const std::string& awardConfigId) = 0;
    virtual void ShowAward(std::uint32_t awardId) = 0;
    virtual void GiveAward(std::uint32_t awardId) = 0;
    virtual void HasAward(std::uint32_t awardId) = 0;
};

// The page's two award calls. Id 0 names no award and is refused.
class AwardsAPI {
public:
    static constexpr const char* AWARDS_GIVE_AWARD = "awards_GiveAward";
    static constexpr const char* AWARDS_HAS_AWARD = "awards_HasAward";

    // False when the id was refused and nothing went to the page.
    bool GiveAward(std::uint32_t awardId) const { return Send(AWARDS_GIVE_AWARD, awardId); }
    bool HasAward(std::uint32_t awardId) const { return Send(AWARDS_HAS_AWARD, awardId); }

    // { "award_id" : 12 }
    static std::string AwardIdData(std::uint32_t awardId);

private:
    static bool Send(const char* function, std::uint32_t awardId);
};

}  // namespace com::tavrix
