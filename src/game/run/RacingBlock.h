#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Token;

// Marks a stretch of circuit track by its first and last track piece (scene data).
class RacingBlock : public engine::Component {
public:
    engine::Ref<Token> firstToken;
    engine::Ref<Token> lastToken;
};
