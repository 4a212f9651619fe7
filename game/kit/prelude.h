// What every translated source file of the game includes first: the kit, and the symbol tags,
// names and firmware imports the source uses (its own generated header, see
// tools/gen_symbols.py). The declarations come precompiled (game/kit/precompiled.h); the body
// macros (game/kit/kit.h) are read as they stand, so their checks stay errors.
#pragma once

#include "game/kit/precompiled.h"
#include "game/kit/kit.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
