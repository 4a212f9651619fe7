// Action-script opcodes that write the actor's numbers: the action counter +1912 (72) and the
// refill of one of its three gauges by half its limit (78, 79, 80). Handlers: a0 = actor, a1 =
// the operand address P; v0 = P + 1. Only on the game task's guest thread, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 GAUGE_LIMIT_1176 = 1184, GAUGE_LIMIT_1172 = 1188, GAUGE_LIMIT_1180 = 1192;  // s32

// Half the signed limit, truncated toward zero.
u32 half_limit(u32 actor, u32 limit) { return static_cast<u32>(kit::as_signed(psp_load_u32(actor + limit)) / 2); }

}  // namespace

// 0x09ac1170 action_op_set_counter_1912 (opcode 72): +1912 = the operand byte.
KIT_BODY(action_op_set_counter_1912) {
  KIT_ENTER(action_op_set_counter_1912);
  psp_store_u16(kit::reg(R_A0) + GAME_ACTOR_DECISION_COUNTER, psp_load_u8(kit::reg(R_A1)));
  kit::reg(R_V0) = kit::reg(R_A1) + 1;
  KIT_RETURN();
}

// The refill of one gauge for an operand of 0: P in s0.
constexpr kit::frame_layout GAUGE_REFILL_BODY_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
#define GAUGE_REFILL_BODY(F, LIMIT, ADD)                      \
  KIT_BEGIN(F);                                               \
  KIT_FRAME_OPEN(GAUGE_REFILL_BODY_FRAME);                    \
  kit::reg(R_S0) = kit::reg(R_A1);                            \
  if (psp_load_u8(kit::reg(R_A1)) == 0) {                     \
    kit::reg(R_A1) = half_limit(kit::reg(R_A0), LIMIT);       \
    KIT_CALL_NOADDR(1, ADD);                                  \
  }                                                           \
  kit::reg(R_V0) = kit::reg(R_S0) + 1;                        \
  KIT_FRAME_RETURN();                                         \
  KIT_END()

// 0x09ac1388 action_op_add_half_limit_1176 (opcode 78)
KIT_BODY(action_op_add_half_limit_1176) { GAUGE_REFILL_BODY(action_op_add_half_limit_1176, GAUGE_LIMIT_1176, actor_add_clamped_1176); }

// 0x09ac13d8 action_op_add_half_limit_1172 (opcode 79)
KIT_BODY(action_op_add_half_limit_1172) { GAUGE_REFILL_BODY(action_op_add_half_limit_1172, GAUGE_LIMIT_1172, actor_add_clamped_1172); }

// 0x09ac1428 action_op_add_half_limit_1180 (opcode 80)
KIT_BODY(action_op_add_half_limit_1180) { GAUGE_REFILL_BODY(action_op_add_half_limit_1180, GAUGE_LIMIT_1180, actor_add_clamped_1180); }

}  // namespace game::game_task
