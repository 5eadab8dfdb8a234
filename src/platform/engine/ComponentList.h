#pragma once

#include <vector>

namespace engine {

class Component;

// The components that receive one per-frame callback, in execution order. Entries leave
// lazily (a disabled component is skipped and dropped at the next compaction) and join
// after the walk in progress, so a callback may enable, disable or destroy anything.
class ComponentList {
public:
    using Flag = bool Component::*;

    explicit ComponentList(Flag membership) : membership_(membership) {}

    void add(Component& component);
    template <class Call>
    void forEach(Call&& call);
    void compact();
    std::size_t size() const { return items_.size(); }

private:
    static constexpr std::size_t kInsertOneByOne = 32;  // joiners inserted in place
    void mergePending();
    void mergeBatch();

    Flag membership_;
    std::vector<Component*> items_;
    std::vector<Component*> pending_;
    std::vector<Component*> scratch_;  // kept between batches, so that a steady run allocates nothing
};

}  // namespace engine
