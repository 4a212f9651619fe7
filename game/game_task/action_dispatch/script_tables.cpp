// The script-table lookups of the interpreter's events and the actor core (one entry of a table
// of the actor's ActionScriptSet, or the one entry of a one-entry table), and the empty routines
// the game's data points at for operations that do nothing. Leaves; only on the game task's
// guest thread, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/script_set_lookup.h"
#include "game_records/game_task/action_script_set.h"

namespace game::game_task {

// Indexed lookups: a0 = actor, a1 = index (its low byte); v0 = the entry, 0 without the table.
// 0x09ac32c8 script_table_entry_48
KIT_BODY(script_table_entry_48) {
  KIT_ENTER(script_table_entry_48);
  script_set_table_entry(ACTION_SCRIPT_SET_ROUTE);
  KIT_RETURN();
}

// 0x09ac32f8 script_table_entry_8
KIT_BODY(script_table_entry_8) {
  KIT_ENTER(script_table_entry_8);
  script_set_table_entry(ACTION_SCRIPT_SET_LEVEL1);
  KIT_RETURN();
}

// 0x09ac3368 script_table_entry_44
KIT_BODY(script_table_entry_44) {
  KIT_ENTER(script_table_entry_44);
  script_set_table_entry(ACTION_SCRIPT_SET_EVENT08);
  KIT_RETURN();
}

// 0x09ac3398 script_table_entry_40
KIT_BODY(script_table_entry_40) {
  KIT_ENTER(script_table_entry_40);
  script_set_table_entry(ACTION_SCRIPT_SET_EVENT04);
  KIT_RETURN();
}

// 0x09ac33c8 script_table_entry_32
KIT_BODY(script_table_entry_32) {
  KIT_ENTER(script_table_entry_32);
  script_set_table_entry(ACTION_SCRIPT_SET_EVENT02);
  KIT_RETURN();
}

// One-entry lookups: a0 = actor; v0 = the entry, 0 without the table.
// 0x09ac3328 script_table_first_52
KIT_BODY(script_table_first_52) {
  KIT_ENTER(script_table_first_52);
  script_set_table_first(ACTION_SCRIPT_SET_EVENT80);
  KIT_RETURN();
}

// 0x09ac3348 script_table_first_56
KIT_BODY(script_table_first_56) {
  KIT_ENTER(script_table_first_56);
  script_set_table_first(ACTION_SCRIPT_SET_EVENT40);
  KIT_RETURN();
}

// The empty operations: each address is a routine of its own that the game's data points at.
// The void ones return at once and leave v0 as it was; the zero ones return v0 = 0.
#define TASK_DEFAULT_VOID(F) \
  KIT_BODY(F) {              \
    KIT_ENTER(F);            \
    KIT_RETURN();            \
  }
#define TASK_DEFAULT_ZERO(F) \
  KIT_BODY(F) {              \
    KIT_ENTER(F);            \
    kit::reg(R_V0) = 0;      \
    KIT_RETURN();            \
  }

TASK_DEFAULT_VOID(task_default_void)    // 0x09ac33f8
TASK_DEFAULT_ZERO(task_default_zero)    // 0x09ac3400
TASK_DEFAULT_VOID(psp_func_09AC3408)
TASK_DEFAULT_ZERO(psp_func_09AC3410)
TASK_DEFAULT_VOID(psp_func_09AC3418)
TASK_DEFAULT_ZERO(psp_func_09AC3420)
TASK_DEFAULT_VOID(psp_func_09AC3428)
TASK_DEFAULT_ZERO(psp_func_09AC3430)
TASK_DEFAULT_VOID(psp_func_09AC3438)
TASK_DEFAULT_ZERO(psp_func_09AC3440)
TASK_DEFAULT_ZERO(psp_func_09AC3448)

#undef TASK_DEFAULT_VOID
#undef TASK_DEFAULT_ZERO

}  // namespace game::game_task
