#pragma once

#include "core/math/QRTMatrix4x4.h"
#include "core/math/QRTVector3.h"
#include "platform/engine/Component.h"

class NeverendingBlock;
class Token;
namespace NeverendingTrack {
struct BlockNode;
struct BlocksBranch;
}

// Keeps the car's place on the endless track: its branch and block, its coordinates on the
// current track piece, its absolute track position and the metres run since the race start.
// It sits on the car (the object tagged "Player").
class NeverendingPlayer : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnTutorialEnd", &NeverendingPlayer::OnTutorialEnd);
        c.message("OnDie", &NeverendingPlayer::OnDie);
    }

    Token* lastToken = nullptr;  // the current piece

    // Starts following on the branch's first block (each run, and after a car swap).
    virtual void StartRunning(NeverendingTrack::BlocksBranch* firstBranch);
    void EndRunning();
    // The metres run times 0.05, rounded (halves to even), at most 100.
    virtual int GetDifficultyValue() const;
    // Whether the car takes exit linkIndex (1-based) of a fork: always the first one.
    virtual bool SelectBranch(const NeverendingBlock& block, int linkIndex) const;

    float TokenLongitudinal() const { return tokenLongitudinal_; }
    float TokenTrasversal() const { return tokenTrasversal_; }
    int LastTokenIndex() const { return lastTokenIndex_; }
    float TrackPos() const { return trackPos_; }
    const QRT::Math::QRTVector3& TokenPosition() const { return tokenPos_; }
    const QRT::Math::QRTVector3& TokenTangent() const { return tokenTan_; }
    NeverendingTrack::BlocksBranch* ActiveBranch() const { return activeBranch_; }
    NeverendingTrack::BlockNode* ActiveBlock() const { return activeBlock_; }
    const QRT::Math::QRTMatrix4x4& BlockWorld() const { return blockWorld_; }
    bool IsDied() const { return died_; }
    float StartTrackPos() const { return startTrackPos_; }
    float SessionMeters() const { return sessionMeters_; }
    float Meters() const { return trackPos_ - startTrackPos_ > 0 ? trackPos_ - startTrackPos_ : 0.0f; }

    // Follows the car after every component has moved it this frame.
    void lateUpdate() override;

protected:
    float tokenLongitudinal_ = 0;
    float tokenTrasversal_ = 0;
    int lastTokenIndex_ = 0;
    float trackPos_ = 0;
    QRT::Math::QRTVector3 tokenPos_;
    QRT::Math::QRTVector3 tokenTan_;
    NeverendingTrack::BlocksBranch* activeBranch_ = nullptr;
    NeverendingTrack::BlockNode* activeBlock_ = nullptr;
    QRT::Math::QRTMatrix4x4 blockWorld_;
    bool died_ = false;
    float startTrackPos_ = 0;
    float sessionMeters_ = 0;

private:
    void OnTutorialEnd() { startTrackPos_ = trackPos_; }
    void OnDie() { died_ = true; }
    void SendToCarAndCamera(const char* message);
    void EnterBlock(NeverendingTrack::BlockNode* node);
    // Past the last piece of the branch: onto the branch of the exit the car takes.
    bool ChangeBranch();
    void ComputeCoordinates(const QRT::Math::QRTVector3& carPosition);
};
