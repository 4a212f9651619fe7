// Multi-way switch blocks of the action script with ascending case values: by the actor's byte
// +1523 (86), the task list's selector word (148), a virtual operation of the actor (121), the
// constant 0 (118) and the signed byte +1170 (117). Runs on the game task's guest thread only,
// with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/selection_block.h"
#include "game/game_task/action_dispatch/switch_cases.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr u32 OP_SWITCH_1523 = 86, OP_SWITCH_TASK_WORD = 148, OP_SWITCH_VIRTUAL = 121;
constexpr u32 OP_SWITCH_ZERO = 118, OP_SWITCH_1170 = 117;

s32 byte_1523_key(u32 actor) { return kit::as_signed(psp_load_u8(actor + GAME_ACTOR_ADJACENCY_KEY)); }
s32 task_word_key() { return kit::as_signed(psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_SCRIPT_SELECTOR)); }
u32 unsigned_count(u32 p) { return psp_load_u8(p + 1); }
s32 byte_1170_key(u32 actor) { return kit::as_signed(kit::sext8(psp_load_u8(actor + GAME_ACTOR_STAGE_VARIANT))); }

}  // namespace

// The selector of opcode 121: the low byte of the actor's virtual operation +220 for the head's
// argument byte (P in s1, the actor in s2).
#define VIRTUAL_SELECTOR(N)                                                               \
  kit::reg(R_A0) = kit::reg(R_S2);                                                        \
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) + 2);                                       \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(kit::reg(R_S2)) + GAME_ACTOR_VT_STATE_TEST));  \
  kit::reg(R_V0) = kit::reg(R_V0) & 0xFF

// Every handler: a0 = actor, a1 = the mode byte; v0 = the next position.
// 0x09ac1a20 action_op_switch_1523
KIT_ENTRIES(action_op_switch_1523, inner(0x09ac1a84), inner(0x09ac1ac8), inner(0x09ac1b38), inner(0x09ac1b50),
            inner(0x09ac1b54), inner(0x09ac1ba0), inner(0x09ac1ba4));
KIT_BODY(action_op_switch_1523) {
  KIT_BEGIN(action_op_switch_1523);
  SELECT_ASCENDING_HANDLER(OP_SWITCH_1523, byte_1523_key(kit::reg(R_S2)), 0x09ac1a84, 0x09ac1ac8, 0x09ac1b38,
                           0x09ac1b50, 0x09ac1b54, 0x09ac1ba0, 0x09ac1ba4);
}

// 0x09ac3120 action_op_switch_task_word_132
KIT_ENTRIES(action_op_switch_task_word_132, inner(0x09ac3180), inner(0x09ac31d0), inner(0x09ac3240),
            inner(0x09ac3258), inner(0x09ac325c), inner(0x09ac32a8), inner(0x09ac32ac));
KIT_BODY(action_op_switch_task_word_132) {
  KIT_BEGIN(action_op_switch_task_word_132);
  SELECT_ASCENDING_HANDLER(OP_SWITCH_TASK_WORD, task_word_key(), 0x09ac3180, 0x09ac31d0, 0x09ac3240, 0x09ac3258,
                           0x09ac325c, 0x09ac32a8, 0x09ac32ac);
}

// 0x09ac3870 action_op_switch_zero
KIT_ENTRIES(action_op_switch_zero, inner(0x09ac38d4), inner(0x09ac3910), inner(0x09ac3980), inner(0x09ac3998),
            inner(0x09ac399c), inner(0x09ac39e8), inner(0x09ac39ec));
KIT_BODY(action_op_switch_zero) {
  KIT_BEGIN(action_op_switch_zero);
  SELECT_ASCENDING_HANDLER(OP_SWITCH_ZERO, 0, 0x09ac38d4, 0x09ac3910, 0x09ac3980, 0x09ac3998, 0x09ac399c,
                           0x09ac39e8, 0x09ac39ec);
}

// 0x09ac3a08 action_op_switch_1170
KIT_ENTRIES(action_op_switch_1170, inner(0x09ac3a6c), inner(0x09ac3ab0), inner(0x09ac3b20), inner(0x09ac3b38),
            inner(0x09ac3b3c), inner(0x09ac3b88), inner(0x09ac3b8c));
KIT_BODY(action_op_switch_1170) {
  KIT_BEGIN(action_op_switch_1170);
  SELECT_ASCENDING_HANDLER(OP_SWITCH_1170, byte_1170_key(kit::reg(R_S2)), 0x09ac3a6c, 0x09ac3ab0, 0x09ac3b20,
                           0x09ac3b38, 0x09ac3b3c, 0x09ac3b88, 0x09ac3b8c);
}

// 0x09ac3698 action_op_switch_virtual_220: the selector is the low byte of the actor's virtual
// operation +220 for the head's argument byte, asked once; the head [121][0][count][argument]
// puts the first case value at P + 5.
KIT_ENTRIES(action_op_switch_virtual_220, inner(0x09ac3724), inner(0x09ac3768), inner(0x09ac37dc),
            inner(0x09ac37f4), inner(0x09ac37f8), inner(0x09ac3848), inner(0x09ac384c));
KIT_BODY(action_op_switch_virtual_220) {
  KIT_BEGIN(action_op_switch_virtual_220);
  SWITCH_CASES_HANDLER(OP_SWITCH_VIRTUAL, unsigned_count, psp_load_u8, VIRTUAL_SELECTOR, 5, 0x09ac3724, 0x09ac3768,
                       0x09ac37dc, 0x09ac37f4, 0x09ac37f8, 0x09ac3848, 0x09ac384c);
}

}  // namespace game::game_task
