// Two-way blocks of the action script on the actor's player masks: opcode 1 on bits 0-3 of
// +1752, opcode 2 on +1283 (a failed test also drops the chosen player). Runs on the game task's
// guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/two_way_block.h"
#include "game_records/eboot/game_actor.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 OP_IF_MASK_B = 1;
constexpr u32 OP_IF_MASK_A = 2;

}  // namespace

// The handlers' frame. Its close is split: RELOAD takes ra back, EXIT (entered with ra as it is)
// the rest.
constexpr kit::frame_layout MASK_BLOCK_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// After the test: the skip to the else part (SKIP), the else marker met while running (ALT),
// the one-byte step of an end marker or a true test (STEP), the exits that reload ra (RELOAD)
// and return a1 (EXIT).
#define MASK_BLOCK_REST(OP, SKIP, ALT, STEP, RELOAD, EXIT)   \
  TWO_WAY_SKIP_TO_ELSE(1, OP, SKIP);                         \
  two_way_else:                                              \
  KIT_LABEL(ALT);                                            \
  kit::reg(R_A0) = kit::reg(R_S0);                           \
  kit::reg(R_A1) = kit::reg(R_A1) + 1;                       \
  kit::reg(R_A2) = (OP);                                     \
  KIT_CALL_NOADDR(4, script_block_end_search);               \
  kit::reg(R_A1) = kit::reg(R_V0);                           \
  goto two_way_reload;                                       \
  two_way_step:                                              \
  KIT_LABEL(STEP);                                           \
  kit::reg(R_A1) = kit::reg(R_A1) + 1;                       \
  two_way_reload:                                            \
  KIT_LABEL(RELOAD);                                         \
  KIT_FRAME_RELOAD_RA();    \
  two_way_exit:                                              \
  KIT_LABEL(EXIT);                                           \
  kit::reg(R_V0) = kit::reg(R_A1);                           \
  KIT_FRAME_CLOSE_AFTER_RA(); \
  KIT_RETURN();

// The sub-code at a1: the end marker and a true test step one byte, the else marker skips past
// the end, undefined sub-codes return a1 itself.
#define MASK_BLOCK_BEGIN()                                    \
  KIT_FRAME_OPEN(MASK_BLOCK_FRAME);                           \
  kit::reg(R_S0) = kit::reg(R_A0);                            \
  if (psp_load_u8(kit::reg(R_A1)) == SCRIPT_SUB_END) goto two_way_step; \
  if (psp_load_u8(kit::reg(R_A1)) == SCRIPT_SUB_ELSE) goto two_way_else; \
  if (psp_load_u8(kit::reg(R_A1)) != SCRIPT_SUB_OPEN) goto two_way_exit;

// Both: a0 = actor, a1 = the sub-code; v0 = the next position. The guest frame (16 bytes): ra
// +12, s0 +8; the actor in s0, the position in a1.
// 0x09aba118 script_op_if_mask1752
KIT_ENTRIES(script_op_if_mask1752, inner(0x09aba160), inner(0x09aba188), inner(0x09aba218), inner(0x09aba228),
            inner(0x09aba22c), inner(0x09aba230));
KIT_BODY(script_op_if_mask1752) {
  KIT_BEGIN(script_op_if_mask1752);
  MASK_BLOCK_BEGIN();
  kit::reg(R_V1) = 0;  // the count of set bits among bits 0-3
  kit::reg(R_T0) = 0;
  KIT_LABEL(0x09aba160);  // the bit-count loop
  for (; kit::reg(R_T0) < PLAYER_SLOTS; kit::reg(R_T0) = kit::reg(R_T0) + 1) {
    if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_PLAYER_MASK) & (1u << kit::reg(R_T0))) kit::reg(R_V1) = kit::reg(R_V1) + 1;
  }
  kit::reg(R_A1) = kit::reg(R_A1) + 1;
  if (kit::reg(R_V1) != 0) goto two_way_exit;
  MASK_BLOCK_REST(OP_IF_MASK_B, 0x09aba188, 0x09aba218, 0x09aba228, 0x09aba22c, 0x09aba230);
  KIT_END();
}

// 0x09aba240 script_op_if_mask1283
KIT_ENTRIES(script_op_if_mask1283, inner(0x09aba288), inner(0x09aba314), inner(0x09aba324), inner(0x09aba328),
            inner(0x09aba32c));
KIT_BODY(script_op_if_mask1283) {
  KIT_BEGIN(script_op_if_mask1283);
  MASK_BLOCK_BEGIN();
  kit::reg(R_A1) = kit::reg(R_A1) + 1;
  if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_PLAYER_MASK_A) != 0) goto two_way_exit;
  psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_CHOSEN_PLAYER, NO_PLAYER_SLOT);
  MASK_BLOCK_REST(OP_IF_MASK_A, 0x09aba288, 0x09aba314, 0x09aba324, 0x09aba328, 0x09aba32c);
  KIT_END();
}

#undef MASK_BLOCK_BEGIN
#undef MASK_BLOCK_REST

}  // namespace game::game_task
