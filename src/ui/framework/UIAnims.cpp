/*
 * Switches the whole game object off when the OnDeactivateMe message arrives.
 */
#include "ui/framework/UIAnims.h"

#include "platform/engine/GameObject.h"

void UIAnims::OnDeactivateMe() { gameObject().setActive(false); }
