#include "platform/settings/SettingsAutoSave.h"

#include "platform/settings/CurrentSettings.h"

namespace engine {

void SettingsAutoSave::applicationPause(bool paused) {
    if (paused) settings().save();
}

void SettingsAutoSave::applicationQuit() { settings().save(); }

}  // namespace engine
