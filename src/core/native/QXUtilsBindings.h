#pragma once

#include "core/native/NativeCalls.h"

// The publisher's message board.
namespace QRT::Tavrix::QXUtilsBindings {

// Asks for the unread count, then the total; stops at the first failed call, whose error it
// returns. A count the native side does not answer with an integer reads as 0.
NativeCallResult GetMessagesCount(int& unread, int& count);
// Shows the board on top of the game.
NativeCallResult ShowBoard();

}  // namespace QRT::Tavrix::QXUtilsBindings
