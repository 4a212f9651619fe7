// The part of the prelude that is precompiled: the kit's declarations and each module's
// namespace, which change only with the kit and modules.tsv (so a symbol table edit does not
// rebuild the precompiled header). Game sources include game/kit/prelude.h.
#pragma once

#include "game/kit/kit_core.h"
#include "kit_gen/modules.h"
