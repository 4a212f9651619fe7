// Two-way blocks of the action script on a state byte (27), the gauge against its limit (33) and
// the horizontal distance to the target point (34), and command 30, which clears the state bytes.
// Runs on the game task's guest thread only, with the CPU token.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/two_way_block.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 OP_IF_1348 = 27, OP_IF_GAUGE_LOW = 33, OP_IF_NEAR_TARGET = 34;
constexpr f32 GAUGE_LOW_SHARE = std::bit_cast<f32>(0x3E99999Au);  // 0.3
constexpr f32 DISTANCE_UNIT = 100.0f;

// The bytes command 30 clears, in its order.
constexpr u32 CLEARED_BYTES[] = {GAME_ACTOR_REQUEST_PENDING, GAME_ACTOR_REQUEST_CODE, GAME_ACTOR_REQUEST_PRIORITY,
                                 GAME_ACTOR_LOW_HEALTH, GAME_ACTOR_PLAYER_LINKED, GAME_ACTOR_DRAIN_A_NOTICE,
                                 GAME_ACTOR_DRAIN_B_NOTICE, GAME_ACTOR_LEVEL_REQUEST_64, GAME_ACTOR_DRAIN_A_EMPTY,
                                 GAME_ACTOR_DRAIN_B_EMPTY, GAME_ACTOR_DRAIN_C_EMPTY};

// Command 34's frame (64 bytes): the target quad at +16, the position quad at +32, the distance
// at +60.
constexpr u32 NEAR_FRAME = 64, TARGET_COPY = 16, POSITION_COPY = 32, DISTANCE = 60;

bool gauge_low(u32 actor) {
  const s32 limit = kit::as_signed(psp_load_u32(actor + GAME_ACTOR_COUNTER_B_LIMIT));
  const u32 low = kit::trunc_w(GAUGE_LOW_SHARE * static_cast<f32>(limit));
  return kit::as_signed(low) >= kit::as_signed(psp_load_u32(actor + GAME_ACTOR_COUNTER_B));
}

// The horizontal distance from the position to the target point through the frame's copies.
bool near_target(u32 actor, u32 operands) {
  const u32 sp = kit::reg(R_SP);
  for (u32 k = 0; k < 4; ++k) {
    psp_store_u32(sp + POSITION_COPY + 4 * k, psp_load_u32(actor + GAME_ACTOR_POSITION + 4 * k));
    psp_store_u32(sp + TARGET_COPY + 4 * k, psp_load_u32(actor + GAME_ACTOR_TARGET_POINT + 4 * k));
  }
  psp_store_u32(sp + POSITION_COPY + 4, 0);
  psp_store_u32(sp + TARGET_COPY + 4, 0);
  const f32 s = vec::distance(vec::load3(sp + POSITION_COPY), vec::load3(sp + TARGET_COPY));
  psp_store_float(sp + DISTANCE, s);
  return !(s > static_cast<f32>(psp_load_u8(operands)) * DISTANCE_UNIT);  // a NaN distance passes
}

}  // namespace

// The block handlers: a0 = actor, a1 = the sub-code; v0 = the next position.
// 0x09abec10 action_if_byte_1348_equals
KIT_ENTRIES(action_if_byte_1348_equals, inner(0x09abec5c), inner(0x09abecf0), resume(0x09abecfc), inner(0x09abed00));
KIT_BODY(action_if_byte_1348_equals) {
  KIT_BEGIN(action_if_byte_1348_equals);
  TWO_WAY_STANDARD_HANDLER(OP_IF_1348, 1,
                           psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_REQUEST_PENDING) == psp_load_u8(kit::reg(R_A1)),
                           0x09abec5c, 0x09abecf0, 0x09abecf4, 0x09abed00);
}

// Command 30: a0 = actor, a1 = the next position, returned. A leaf.
// 0x09abf008 action_clear_state_bytes
KIT_BODY(action_clear_state_bytes) {
  KIT_ENTER(action_clear_state_bytes);
  for (const u32 f : CLEARED_BYTES) psp_store_u8(kit::reg(R_A0) + f, 0);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_RETURN();
}

// 0x09abf2b0 action_if_gauge_low
KIT_ENTRIES(action_if_gauge_low, inner(0x09abf31c), inner(0x09abf3b0), resume(0x09abf3bc), inner(0x09abf3c0));
KIT_BODY(action_if_gauge_low) {
  KIT_BEGIN(action_if_gauge_low);
  TWO_WAY_STANDARD_HANDLER(OP_IF_GAUGE_LOW, 0, gauge_low(kit::reg(R_S0)), 0x09abf31c, 0x09abf3b0, 0x09abf3b4,
                           0x09abf3c0);
}

// 0x09abf3d0 action_if_near_target_point
KIT_ENTRIES(action_if_near_target_point, inner(0x09abf4a4), inner(0x09abf538), resume(0x09abf544), inner(0x09abf548));
KIT_BODY(action_if_near_target_point) {
  KIT_BEGIN(action_if_near_target_point);
  TWO_WAY_FRAMED_HANDLER(NEAR_FRAME, OP_IF_NEAR_TARGET, 1, near_target(kit::reg(R_S0), kit::reg(R_A1)), 0x09abf4a4,
                         0x09abf538, 0x09abf53c, 0x09abf548);
}

}  // namespace game::game_task
