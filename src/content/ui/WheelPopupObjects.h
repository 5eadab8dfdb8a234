#pragma once

class UIWheelFeedbackPopup;
class UIWheelPopup;

// The prize wheel under the popup's "content": the wheel body on its hinge with its eight slices
// and 24 rim dots, the pointer on its own hinge, the texts and the spin and extra-spin buttons.
void BuildWheelPopup(UIWheelPopup& popup);
// What the wheel gave: title, line, prize icon and number, collect and share buttons.
void BuildWheelFeedbackPopup(UIWheelFeedbackPopup& popup);
