// The part of the prelude that is precompiled: the kit's declarations and the generated
// declarations every game source shares. Game sources include game/kit/prelude.h.
#pragma once

#include "game/kit/kit_core.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
