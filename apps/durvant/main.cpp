#include "platform/engine/Log.h"

int main() {
    engine::logInfo("durvant: nothing to run yet");
    return 0;
}
