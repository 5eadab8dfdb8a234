#pragma once

#include "platform/engine/Ref.h"

class UIButton;

// Game-wide values without an owner of their own.
namespace UtilsGame {

// The button last pressed as the booster shop's free-booster button.
inline engine::Ref<UIButton> btnSelected;

}  // namespace UtilsGame
