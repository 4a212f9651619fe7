// The frames (constructor, destructor, static initialiser) of stage modules 100 to 199, one
// form filled from each module's constants in the stage module table.
#include "game/kit/prelude.h"

#include "game/stages/common/stage_methods.h"
#include "game/stages/common/stage_module_table.h"

#define STAGE_FRAME_OF(M, VTABLE, DELETE, INIT, INIT_14, INIT_30, MEMBERS) \
  namespace game::M {                                                      \
  STAGE_FRAME(VTABLE, DELETE, INIT, INIT_14, INIT_30, MEMBERS)             \
  }

STAGE_MODULES_100_199(STAGE_FRAME_OF)
