#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/NativeBridge.h"

namespace engine::services {

// A bridge with no phone behind it. A call with a handler (set by the desktop program or a test)
// runs it; any other call does nothing and returns none. Handlers answer through reply().
class LocalNativeBridge : public NativeBridge {
public:
    using Handler = std::function<NativeCallResult(const std::vector<NativeValue>& arguments)>;

    NativeCallResult call(std::string_view className, std::string_view method,
                          const std::vector<NativeValue>& arguments = {}) override;
    void poll() override;

    void setHandler(std::string_view className, std::string_view method, Handler handler);
    void reply(ObjectMessage reply);  // delivered on the next poll

private:
    std::map<std::string, Handler, std::less<>> handlers_;
    std::vector<ObjectMessage> pending_;
    std::vector<ObjectMessage> delivering_;
};

}  // namespace engine::services
