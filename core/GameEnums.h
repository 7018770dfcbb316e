#pragma once
// The game's shared enumerations live with the records that save them (data/GameEnums.h).

#include "data/GameEnums.h"
