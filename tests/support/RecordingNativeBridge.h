/*
 * Replaces the native bridge with one that stores the calls made through it and replies from a
 * scriptable function. A small owner object installs it for a scope and gives the test access to
 * the recorder, through which it sets answers and reads calls.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/LocalNativeBridge.h"
#include "platform/services/NativeBridge.h"

namespace testing_support {

// Records every native call in order; `answer` scripts the results (none by default).
class RecordingNativeBridge : public engine::services::NativeBridge {
public:
    struct Call {
        std::string className;
        std::string method;
        std::vector<engine::services::NativeValue> arguments;
    };
    using Answer = std::function<engine::services::NativeCallResult(const Call&)>;

    engine::services::NativeCallResult call(std::string_view className, std::string_view method,
                                            const std::vector<engine::services::NativeValue>& arguments) override {
        // The names arrive as views, so they are copied to stay valid after the call. The call is
        // stored before the answer is asked for, so the answer function already finds it in the
        // list.
        calls.push_back({std::string(className), std::string(method), arguments});
        return answer ? answer(calls.back()) : engine::services::NativeCallResult{};
    }
    void poll() override {}

    std::vector<Call> calls;
    Answer answer;
};

// Installs a recording bridge for the test's lifetime, then puts a local one back.
class InstalledRecordingBridge {
public:
    InstalledRecordingBridge() {
        auto bridge = std::make_unique<RecordingNativeBridge>();
        // The pointer is taken before the move gives the bridge away, and is good only while that
        // bridge stays installed.
        recorder_ = bridge.get();
        engine::services::installNativeBridge(std::move(bridge));
    }
    ~InstalledRecordingBridge() { engine::services::installNativeBridge(nullptr); }
    RecordingNativeBridge& operator*() const { return *recorder_; }
    RecordingNativeBridge* operator->() const { return recorder_; }

private:
    RecordingNativeBridge* recorder_;
};

}  // namespace testing_support
