// What every translated source file of the game includes first: the kit, the main executable's
// symbol tags and the firmware imports. An overlay's sources include their module's
// "kit_gen/<module>.h" after it. The declarations come precompiled (game/kit/precompiled.h);
// the body macros (game/kit/kit.h) are read as they stand, so their checks stay errors.
#pragma once

#include "game/kit/precompiled.h"
#include "game/kit/kit.h"
