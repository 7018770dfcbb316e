#pragma once
// The whole UI model in one include.

#include "platform/engine/ui/UiBuild.h"
#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiColor.h"
#include "platform/engine/ui/UiDraw.h"
#include "platform/engine/ui/UiEvents.h"
#include "platform/engine/ui/UiGraphics.h"
#include "platform/engine/ui/UiJoystick.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/engine/ui/UiOutline.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSprite.h"
#include "platform/engine/ui/UiTypes.h"
