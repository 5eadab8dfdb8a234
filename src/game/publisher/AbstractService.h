#pragma once

#include <string>

namespace com::tavrix {

class AbstractUpdateable;
class FlashSwitcher;

// A service that the bridge hands the page's notices to. It remembers whether it has asked the
// page anything: the bridge passes on only answers to a service that has made a request.
class AbstractService {
public:
    virtual ~AbstractService() = default;

    virtual void ProcessData(const std::string& noticeID, const std::string& json) = 0;

    void SetFlashSwitcher(FlashSwitcher* switcher) { _flashSwitcher = switcher; }
    bool HasMadeRequests() const { return requestsMade_; }

protected:
    void RequestMade() { requestsMade_ = true; }

    FlashSwitcher* _flashSwitcher = nullptr;

private:
    bool requestsMade_ = false;
};

// A service that drives an updateable (its on-screen view, say), which the bridge runs in its pools.
class AbstractUpdateableService : public AbstractService {
public:
    virtual AbstractUpdateable& Updateable() = 0;
};

}  // namespace com::tavrix
