#pragma once

#include <string>

#include "ui/framework/UIPopup.h"

// The waiting popup (object "LoadingPopup") shown while a login or a download runs.
class UILoadingPopup : public UIPopup {
public:
    using Base = UIPopup;

    // Writes the text into the popup's first text field ("" clears it).
    void SetText(const std::string& text);
};
