/*
 * Builds the shared client on the first call, then reuses it.
 */
#include "platform/web/CurrentWebClient.h"

namespace engine::web {

WebClient& webClient() {
    static WebClient client;
    return client;
}

}  // namespace engine::web
