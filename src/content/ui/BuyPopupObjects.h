#pragma once

class UIBuyConfirmPopup;
class UIBuyFeedbackPopup;

// The buy confirmation's question, the cost with its currency icons, yes and no.
void BuildBuyConfirmContent(UIBuyConfirmPopup& popup);
// The bought-item popup's title and text, OK and the share button with its social icons.
void BuildBuyFeedbackContent(UIBuyFeedbackPopup& popup);
