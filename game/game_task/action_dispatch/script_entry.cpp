// An actor's script set and its base-level scripts: the set-up that picks the ActionScriptSet by
// kind and game mode, the base-level script lookup, the restart at base-level script 0, and the
// sub-script calls of commands 129 and 130. Runs on the game task's guest thread only, with the
// CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/action_script_set.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 SCRIPT_SET_LOADER_COUNT = 32;
constexpr u32 ACTOR_KIND_SCRIPT_SETS = 356;     // u32 x 17 by mode class
constexpr u32 ACTOR_KIND_DEFAULT_SCRIPT_SET = 388;

constexpr u32 RESTART_DUE = 0x10;               // in GAME_ACTOR_MOTION_FLAGS

// The fields a reset of the script state sets to "none".
constexpr u32 NONE_BYTES[] = {GAME_ACTOR_SUB_VARIANT, GAME_ACTOR_SUB_LIMIT, GAME_ACTOR_ROUTE_STEP,
                              GAME_ACTOR_ROUTE_STEPS};
constexpr u32 NONE_HALFWORDS[] = {GAME_ACTOR_ROUTE_TARGET_AREA, GAME_ACTOR_PREVIOUS_AREA};

void set_script_set(u32 actor, u32 field) {
  psp_store_u32(actor + GAME_ACTOR_SCRIPT_SET,
                psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) + field));
}

}  // namespace

// A loader of the script set of mode class K (entry E): the set into +1224, then the reset.
#define SCRIPT_SET_LOADER(E, K)                                        \
  KIT_LABEL(E);                                                        \
  set_script_set(kit::reg(R_S0), ACTOR_KIND_SCRIPT_SETS + 4 * (K));    \
  goto state_reset

// a0 = actor; v0 = the position of base-level script 0 and byte +1312 = 0. A leaf.
// 0x09abaa90 actor_base_level_script
KIT_BODY(actor_base_level_script) {
  KIT_ENTER(actor_base_level_script);
  psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_SCRIPT_LOOKED_UP, 0);
  const u32 set = psp_load_u32(kit::reg(R_A0) + GAME_ACTOR_SCRIPT_SET);
  kit::reg(R_V0) = set == 0 ? 0
                            : psp_load_u32(psp_load_u32(set + ACTION_SCRIPT_SET_MAIN) +
                                           4 * psp_load_u16(kit::reg(R_A0) + GAME_ACTOR_MAIN_SCRIPT));
  KIT_RETURN();
}

// a0 = actor; v0 = the position of base-level script 0 of the chosen set. The actor in s0. The
// loaders and the reset run in this frame.
// 0x09abaac0 actor_action_script_init
constexpr kit::frame_layout ACTOR_ACTION_SCRIPT_INIT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(actor_action_script_init, inner(0x09abab30), inner(0x09abab60), inner(0x09abab90), inner(0x09ababc0),
            inner(0x09ababf0), inner(0x09abac20), inner(0x09abac50), inner(0x09abac80), inner(0x09abacb0),
            inner(0x09abace0), inner(0x09abad10), inner(0x09abad40), inner(0x09abad70), inner(0x09abada0),
            inner(0x09abadd0), inner(0x09abae00), inner(0x09abae30), inner(0x09abae8c));
KIT_BODY(actor_action_script_init) {
  KIT_BEGIN(actor_action_script_init);
  KIT_FRAME_OPEN(ACTOR_ACTION_SCRIPT_INIT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_MAIN_SCRIPT, 0);
  psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_SUBSCRIPT_1, 0);
  psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_SUBSCRIPT_2, 0);
  psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_SCRIPT_LOOKED_UP, 0);
  psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_MOTION_FLAGS,
                psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & ~RESTART_DUE);
  psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_CHOSEN_PLAYER, NO_PLAYER_SLOT);
  kit::reg(R_V0) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
  if (kit::reg(R_V0) < SCRIPT_SET_LOADER_COUNT) KIT_JUMP(psp_load_u32(SCRIPT_SET_LOADERS + 4 * kit::reg(R_V0)));
  set_script_set(kit::reg(R_S0), ACTOR_KIND_DEFAULT_SCRIPT_SET);
  goto state_reset;
  SCRIPT_SET_LOADER(0x09abab30, 0);
  SCRIPT_SET_LOADER(0x09abab60, 1);
  SCRIPT_SET_LOADER(0x09abab90, 2);
  SCRIPT_SET_LOADER(0x09ababc0, 3);
  SCRIPT_SET_LOADER(0x09ababf0, 4);
  SCRIPT_SET_LOADER(0x09abac20, 5);
  SCRIPT_SET_LOADER(0x09abac50, 6);
  SCRIPT_SET_LOADER(0x09abac80, 7);
  SCRIPT_SET_LOADER(0x09abacb0, 8);
  SCRIPT_SET_LOADER(0x09abace0, 9);
  SCRIPT_SET_LOADER(0x09abad10, 10);
  SCRIPT_SET_LOADER(0x09abad40, 11);
  SCRIPT_SET_LOADER(0x09abad70, 12);
  SCRIPT_SET_LOADER(0x09abada0, 13);
  SCRIPT_SET_LOADER(0x09abadd0, 14);
  SCRIPT_SET_LOADER(0x09abae00, 15);
  SCRIPT_SET_LOADER(0x09abae30, 16);
state_reset:
  KIT_LABEL(0x09abae8c);  // actor_script_state_reset: base-level script 0 and no target
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(1, actor_base_level_script);
  psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_CURSOR_MAIN, kit::reg(R_V0));
  for (const u32 f : NONE_BYTES) psp_store_u8(kit::reg(R_S0) + f, 0xFF);
  for (const u32 f : NONE_HALFWORDS) psp_store_u16(kit::reg(R_S0) + f, 0xFFFF);
  psp_store_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_SCRIPT_SELECTOR, 0);
  for (const u32 f : {GAME_ACTOR_REQUEST_MODE, GAME_ACTOR_REQUEST_PARAM, GAME_ACTOR_REQUEST_INDEX,
                      GAME_ACTOR_CURRENT_MODE, GAME_ACTOR_CURRENT_PARAM, GAME_ACTOR_CURRENT_INDEX}) {
    psp_store_u16(kit::reg(R_S0) + f, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// a0 = actor. The actor in s0.
// 0x09abaef0 actor_begin_action
constexpr kit::frame_layout ACTOR_BEGIN_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_begin_action) {
  KIT_BEGIN(actor_begin_action);
  KIT_FRAME_OPEN(ACTOR_BEGIN_ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0 &&
      psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_PENDING_LEVEL) == 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 2;
    KIT_CALL_NOADDR(1, actor_set_flag_1758);
  }
  psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_MOTION_FLAGS,
                psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) | RESTART_DUE);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, actor_action_entry_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

// Command 129: a0 = actor, a1 = the sub-script index; v0 = its start. A leaf.
// 0x09aba9f8 action_enter_subscript
KIT_BODY(action_enter_subscript) {
  KIT_ENTER(action_enter_subscript);
  const u32 actor = kit::reg(R_A0);
  psp_store_u16(actor + GAME_ACTOR_SUBSCRIPT_1, psp_load_u8(kit::reg(R_A1)));
  if (psp_load_u8(actor + GAME_ACTOR_SCRIPT_LOOKED_UP) == 0) psp_store_u32(actor + GAME_ACTOR_RESUME_SUB, kit::reg(R_A1) + 1);
  psp_store_u8(actor + GAME_ACTOR_SCRIPT_LOOKED_UP, 1);
  kit::reg(R_V0) = psp_load_u32(psp_load_u32(psp_load_u32(actor + GAME_ACTOR_SCRIPT_SET) + ACTION_SCRIPT_SET_SUBSCRIPTS) +
                                4 * psp_load_u16(actor + GAME_ACTOR_SUBSCRIPT_1));
  KIT_RETURN();
}

// Command 130: a0 = actor, a1 = the group and the sub-script index; v0 = its start. A leaf.
// 0x09abaa38 action_enter_subscript_group
KIT_BODY(action_enter_subscript_group) {
  KIT_ENTER(action_enter_subscript_group);
  const u32 actor = kit::reg(R_A0);
  const u32 group = psp_load_u8(kit::reg(R_A1));
  psp_store_u16(actor + GAME_ACTOR_SUBSCRIPT_2, psp_load_u8(kit::reg(R_A1) + 1));
  if (psp_load_u8(actor + GAME_ACTOR_SCRIPT_LOOKED_UP) == 1) psp_store_u32(actor + GAME_ACTOR_RESUME_GROUP, kit::reg(R_A1) + 2);
  psp_store_u8(actor + GAME_ACTOR_SCRIPT_LOOKED_UP, 2);
  kit::reg(R_V0) = psp_load_u32(psp_load_u32(psp_load_u32(actor + GAME_ACTOR_SCRIPT_SET) + ACTION_SCRIPT_SET_GROUPS + 4 * group) +
                                4 * psp_load_u16(actor + GAME_ACTOR_SUBSCRIPT_2));
  KIT_RETURN();
}

}  // namespace game::game_task
