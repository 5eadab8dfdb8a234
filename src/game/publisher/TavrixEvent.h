#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace com::tavrix {

// A list of handlers raised with one argument record (or none). A handler added or removed while
// the event is raised takes effect from the next raise.
template <class... Args>
class TavrixEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    int Add(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const Entry& entry) { return entry.id == id; });
    }
    bool HasHandlers() const { return !handlers_.empty(); }
    void Raise(const Args&... args) const {
        const std::vector<Entry> handlers = handlers_;
        for (const Entry& entry : handlers) entry.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int lastId_ = 0;
};

}  // namespace com::tavrix
