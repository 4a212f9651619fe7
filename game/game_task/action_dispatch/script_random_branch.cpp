// Random blocks of the action script (opcodes 128 and 133): the opening draws a case by weights
// from the actor's random halfword, a case marker reached by running leaves the block, the
// closing instruction ends it. Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game_records/eboot/game_actor.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 OP_RANDOM = 128;  // the markers and closing of both kinds of block
constexpr u32 SUB_CLOSE = 255;
constexpr u32 SUB_CASE_LAST = 13;
constexpr u32 WEIGHT_ALWAYS = 255;
constexpr u32 DRAW_MASK = 0x1F;
constexpr u32 SHIFT_MAX = 11;

}  // namespace

// The draw over s2 cases from s1 (entered at DRAW), then the case marker reached by running
// (MARKER: past its weight; SKIP: to the closing at this level; CLOSE: past it), the exit that
// reloads ra (RELOAD) and the exit with v0 = s1 (EXIT). The actor is in s0, the drawn value in
// s3 and the weight sum in s4.
// The handlers' frame. Its close is split: RELOAD takes ra back, EXIT (entered with ra as it is)
// the rest.
constexpr kit::frame_layout RANDOM_BRANCH_FRAME{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

#define RANDOM_BRANCH_REST(DRAW, MARKER, SKIP, CLOSE, RELOAD, EXIT)            \
  for (;;) {                                                                   \
    KIT_LABEL(DRAW);                                                           \
    kit::reg(R_A0) = kit::reg(R_S0);                                           \
    kit::reg(R_A1) = kit::reg(R_S1);                                           \
    kit::reg(R_A2) = OP_RANDOM;                                                \
    kit::reg(R_A3) = SUB_CLOSE;                                                \
    KIT_CALL_NOADDR(1, actor_logic_helper);                                    \
    {                                                                          \
      const u32 w = psp_load_u8(kit::reg(R_V0) + 2);                           \
      kit::reg(R_S1) = kit::reg(R_V0) + 3;                                     \
      if (w == WEIGHT_ALWAYS) goto random_reload;                              \
      if (w != 0) {                                                            \
        kit::reg(R_S4) = (kit::reg(R_S4) + w) & 0xFF;                          \
        if (kit::reg(R_S3) < kit::reg(R_S4)) goto random_reload;               \
      }                                                                        \
    }                                                                          \
    kit::reg(R_S2) = kit::reg(R_S2) - 1;                                       \
    if (kit::reg(R_S2) == 0) goto random_reload;                               \
  }                                                                            \
  random_marker:                                                               \
  KIT_LABEL(MARKER);                                                           \
  kit::reg(R_S1) = kit::reg(R_S1) + 2;                                         \
  for (;;) {                                                                   \
    KIT_LABEL(SKIP);                                                           \
    kit::reg(R_A0) = kit::reg(R_S0);                                           \
    kit::reg(R_A1) = kit::reg(R_S1);                                           \
    kit::reg(R_A2) = OP_RANDOM;                                                \
    kit::reg(R_A3) = SUB_CLOSE;                                                \
    KIT_CALL_NOADDR(2, actor_logic_helper);                                    \
    kit::reg(R_S1) = kit::reg(R_V0);                                           \
    if (psp_load_u8(kit::reg(R_S1) + 1) == SUB_CLOSE) break;                   \
    kit::reg(R_S1) = kit::reg(R_S1) + 3;                                       \
  }                                                                            \
  KIT_LABEL(CLOSE);                                                            \
  kit::reg(R_S1) = kit::reg(R_S1) + 2;                                         \
  random_reload:                                                               \
  KIT_LABEL(RELOAD);                                                           \
  KIT_FRAME_RELOAD_RA();                   \
  random_exit:                                                                 \
  KIT_LABEL(EXIT);                                                             \
  kit::reg(R_V0) = kit::reg(R_S1);                                             \
  KIT_FRAME_CLOSE_AFTER_RA();              \
  KIT_RETURN();

// The opening's sub-code at s1: the closing steps one byte, a case marker leaves the block, any
// other but the opening does nothing.
#define RANDOM_BRANCH_BEGIN()                                                  \
  KIT_FRAME_OPEN(RANDOM_BRANCH_FRAME);                                         \
  kit::reg(R_S0) = kit::reg(R_A0);                                             \
  kit::reg(R_S1) = kit::reg(R_A1);                                             \
  if (psp_load_u8(kit::reg(R_S1)) == SUB_CLOSE) {                              \
    kit::reg(R_S1) = kit::reg(R_S1) + 1;                                       \
    goto random_exit;                                                          \
  }                                                                            \
  if (psp_load_u8(kit::reg(R_S1)) != 0 && psp_load_u8(kit::reg(R_S1)) <= SUB_CASE_LAST) goto random_marker; \
  if (psp_load_u8(kit::reg(R_S1)) != 0) goto random_exit;

// Both: a0 = actor, a1 = the sub-code; v0 = the next position. The guest frame (32 bytes): ra
// +20, s4 +16 ... s0 +0.
// 0x09ab89e0 script_op_random_branch
KIT_ENTRIES(script_op_random_branch, inner(0x09ab8ad8), inner(0x09ab8b30), inner(0x09ab8b34), inner(0x09ab8b5c),
            inner(0x09ab8b60), inner(0x09ab8b64));
KIT_BODY(script_op_random_branch) {
  KIT_BEGIN(script_op_random_branch);
  RANDOM_BRANCH_BEGIN();
  kit::reg(R_S2) = psp_load_u8(kit::reg(R_S1) + 1);
  kit::reg(R_S1) = kit::reg(R_S1) + 2;
  kit::reg(R_S3) = psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_ACTION_SEED) & DRAW_MASK;
  kit::reg(R_S4) = 0;
  if (kit::reg(R_S2) == 0) goto random_exit;
  RANDOM_BRANCH_REST(0x09ab8ad8, 0x09ab8b30, 0x09ab8b34, 0x09ab8b5c, 0x09ab8b60, 0x09ab8b64);
  KIT_END();
}

// 0x09ab8b88 script_op_random_branch_shifted
KIT_ENTRIES(script_op_random_branch_shifted, inner(0x09ab8c9c), inner(0x09ab8cf4), inner(0x09ab8cf8),
            inner(0x09ab8d20), inner(0x09ab8d24), inner(0x09ab8d28));
KIT_BODY(script_op_random_branch_shifted) {
  KIT_BEGIN(script_op_random_branch_shifted);
  RANDOM_BRANCH_BEGIN();
  kit::reg(R_S2) = psp_load_u8(kit::reg(R_S1) + 1);
  {
    const u32 shift = psp_load_u8(kit::reg(R_S1) + 2);
    kit::reg(R_S3) = (psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_ACTION_SEED) >> (shift > SHIFT_MAX ? SHIFT_MAX : shift)) & DRAW_MASK;
  }
  kit::reg(R_S1) = kit::reg(R_S1) + 3;
  kit::reg(R_S4) = 0;
  if (kit::reg(R_S2) == 0) goto random_exit;
  RANDOM_BRANCH_REST(0x09ab8c9c, 0x09ab8cf4, 0x09ab8cf8, 0x09ab8d20, 0x09ab8d24, 0x09ab8d28);
  KIT_END();
}

#undef RANDOM_BRANCH_BEGIN
#undef RANDOM_BRANCH_REST

}  // namespace game::game_task
