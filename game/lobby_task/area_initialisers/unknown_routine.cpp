// A routine of the lobby's area props whose body cannot be written: it stops the run naming
// itself and why. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/untranslatable.h"

namespace game::lobby_task {

// 0x09affcb8 psp_func_09AFFCB8
KIT_UNTRANSLATABLE(psp_func_09AFFCB8,
                   "a routine between the splash prop's throw step and its role-2 step; nothing describes it "
                   "and no translated code calls it");

}  // namespace game::lobby_task
