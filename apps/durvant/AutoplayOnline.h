#pragma once

#include <array>
#include <chrono>
#include <string>

// The self-player online, once its runs are over, on the start page: it gives every friend a
// fuel gift from the friends popup, accepts the gifts that come, and reads the rankings page's
// board of each location. It goes round again, waiting in between for the game's next mailbox
// check, until a board has shown another player, a gift went each way and every board was read
// again after a gift came (its sender's scores are on them by then), or its real time is up.
// While it waits for the back end (the friends list, a board) its frames keep to real time, so
// that the game's own time-outs and the server's answers meet as they would for a player.
// Prints "online:" (the back-end login), "gift:" and "rankings:" lines (a board's rows, when
// they change). Call Step before every engine frame.
class AutoplayOnline {
public:
    explicit AutoplayOnline(double seconds);

    void Step();
    // The game time the next frame should take: whole seconds while it waits between rounds.
    double FrameSeconds() const;
    bool Finished() const { return phase_ == Phase::Done; }
    // "online: rivals=... gifts_sent=... gifts_taken=... fuel=... met=..."
    std::string Summary() const;

private:
    enum class Phase { Waiting, OpenFriends, Friends, Closing, OpenRankings, Rankings, Back, Pause, Done };

    void EnterPhase(Phase phase);
    bool AnswerPopups();
    void TakeGift();
    void ReportTakenGift();
    void TapBack();
    void WaitForTheStartPage();
    void FriendsStep();
    void RankingsStep();
    void ReadBoard();
    bool Met() const;
    bool WaitedTooLong() const;
    void KeepToRealTime();

    std::chrono::steady_clock::time_point deadline_;
    std::chrono::steady_clock::time_point waitStarted_;  // of the phase, or of the board being read
    std::chrono::steady_clock::time_point lastFrame_;
    Phase phase_ = Phase::Waiting;
    int phaseFrames_ = 0;
    int popupFrames_ = 0;
    std::string popup_;
    bool giftPressed_ = false;  // the gift popup in front was accepted
    int giftReportIn_ = 0;  // steps until the taken gift, its tap landed, is reported
    int giftFuelBefore_ = 0;
    bool giftSentBack_ = false;
    bool introduced_ = false;
    bool releaseBack_ = false;
    std::size_t board_ = 0;             // the location being read, pages' order
    std::array<std::string, 4> rows_;   // each board's rows last printed
    std::array<bool, 4> rivals_{};      // each board: a row of another player seen
    int giftsSent_ = 0, giftsTaken_ = 0;
    bool boardsAfterGift_ = false;  // the boards of this round are read after a gift came
    std::size_t boardsRead_ = 0;    // boards of this round the back end served
    bool allBoardsAfterGift_ = false;  // a whole round of boards was read after a gift came
};
