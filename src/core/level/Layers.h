#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QRT::Level {

// The level's layer names: the i-th registered name owns bit i of a level object's layers mask.
class Layers {
public:
    static constexpr int kMaxLayers = 32;

    // The name's bit (1, 2, 4 ...), the one it already has when registered before,
    // or 0 when all 32 bits are taken.
    int Register(std::string_view name);
    bool Exist(std::string_view name) const;
    int Count() const { return static_cast<int>(names_.size()); }
    const std::string& operator[](int index) const { return names_[static_cast<std::size_t>(index)]; }

private:
    std::vector<std::string> names_;
};

}  // namespace QRT::Level
