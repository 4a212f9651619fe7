// What every translated source file of the game includes first: the kit, the main executable's
// symbol tags and the firmware imports. An overlay's sources include their module's
// "kit_gen/<module>.h" after it.
#pragma once

#include "game/kit/kit.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
