/*
 * Sends the text and the link, in that order, in one static native call.
 */
#include "core/native/TWBindings.h"

namespace QRT::Tavrix::TWBindings {

NativeCallResult SendTweet(const std::string& text, const std::string& url) {
    return CallStatic("com.tavrix.TWBindings", "sendTweetWithUrl", {text, url});
}

}  // namespace QRT::Tavrix::TWBindings
