#include "game/ui/popups/UITrucksAdvisePopup.h"

#include "game/ui/shared/SharedUI.h"
#include "ui/framework/UITextField.h"

void UITrucksAdvisePopup::ShowTexts() {
    SharedUI::SetText(tfTextBig.get(), SharedUI::Translate("you_know"));
    SharedUI::SetText(tfTextSmall.get(), SharedUI::Translate("trucks_advise"));
    SharedUI::SetText(tfTap.get(), SharedUI::Translate("popup_tutorial_tap"));
}
