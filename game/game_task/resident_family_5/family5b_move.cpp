// Family5ActorB's move to the action point: a start motion and countdown by variant, then the turn
// toward the point (at most 2048 a frame) until the actor is within the variant's radius or the
// countdown runs out. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 START_ENTRIES = 0x09C0F6E8;  // 7 words, by the variant
constexpr u32 START_COUNT = 7;
constexpr u32 TURN_LIMIT = 2048;

u32 step_of(u32 a) { return psp_load_u8(a + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 a, u32 s) { psp_store_u8(a + GAME_ACTOR_STATE_BYTES, s); }
void motion_args(u32 a, u32 record) {
  reg(R_A0) = a;
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
f32 arrival_radius(u32 variant) {
  if (variant == 4) return 300.0f;
  if (variant == 5) return 600.0f;
  if (variant == 6) return 700.0f;
  return 200.0f;
}
bool within(u32 a, f32 radius) {
  return vec::distance(vec::load3(a + GAME_ACTOR_POSITION), vec::load3(a + GAME_ACTOR_TARGET_POINT)) < radius;
}
// The capped turn: the yaw word toward the target yaw +1124 by at most `limit`, the negative way
// for exactly half a turn, stored unreduced.
void capped_turn(u32 a, u32 limit) {
  const u32 yaw = psp_load_u32(a + GAME_ACTOR_YAW);
  const u32 d = kit::sub(psp_load_u16(a + GAME_ACTOR_TURN_GOAL), yaw) & 0xFFFF;
  if (d < 0x8000) {
    psp_store_u32(a + GAME_ACTOR_YAW, kit::add(yaw, d < limit ? d : limit));
  } else {
    const u32 m = kit::neg(d) & 0xFFFF;
    psp_store_u32(a + GAME_ACTOR_YAW, kit::sub(yaw, m < limit ? m : limit));
  }
}

}  // namespace

// 0x09b52ef8 family5b_move_to_action_point: a0 = actor (s0), a1 = variant (s1, its low byte). The
// start entries of the game's table run on the first frame; 0x09b53110 follows the countdown cut
// and 0x09b53114 returns.
KIT_ENTRIES(family5b_move_to_action_point, inner(0x09b52f58), inner(0x09b52f78), inner(0x09b52f94),
            inner(0x09b52fac), inner(0x09b52fc4), resume(0x09b53110), inner(0x09b53114));
KIT_BODY(family5b_move_to_action_point) {
  KIT_BEGIN(family5b_move_to_action_point);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 300);
    if (reg(R_S1) < START_COUNT) KIT_JUMP(psp_load_u32(START_ENTRIES + 4 * reg(R_S1)));
    goto motion_12;
  }
  if (step_of(reg(R_S0)) != 1) goto leave;
  if (within(reg(R_S0), arrival_radius(reg(R_S1)))) goto end;
  {
    const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) <= 0) goto end;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(1, yaw_between_points);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, reg(R_V0) & 0xFFFF);
  capped_turn(reg(R_S0), TURN_LIMIT);
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09b53108, family5b_shorten_countdown_if_target_gone);
  goto leave;
end:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, family5b_end_action);
  goto leave;

  KIT_LABEL(0x09b52f58);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 210);
  motion_args(reg(R_S0), 12);
  KIT_CALL_NOADDR(3, actor_set_motion);
  goto leave;
motion_12:
  KIT_LABEL(0x09b52f78);
  motion_args(reg(R_S0), 12);
  KIT_CALL_NOADDR(4, actor_set_motion);
  goto leave;
  KIT_LABEL(0x09b52f94);
  motion_args(reg(R_S0), 4);
  KIT_CALL_NOADDR(5, actor_set_motion);
  goto leave;
  KIT_LABEL(0x09b52fac);
  motion_args(reg(R_S0), 13);
  KIT_CALL_NOADDR(6, actor_set_motion);
  goto leave;
  KIT_LABEL(0x09b52fc4);
  motion_args(reg(R_S0), 13);
  KIT_CALL_NOADDR(7, actor_set_motion);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_TURN_STATE, 50);
leave:
  KIT_LABEL(0x09b53114);
  kit::restore(R_RA, 12);
  kit::restore(R_S1, 8);
  kit::restore(R_S0, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
