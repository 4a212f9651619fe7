// Family5ActorB's approaches without moving: the move to the action point (a start motion and
// countdown by variant, then the turn toward the point until within the variant's radius or out of
// time), the pacing, the turn to the point, the steering to its bearing and the slow turn toward
// home. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family5_actor_b.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 START_COUNT = 7;
constexpr u32 TURN_LIMIT = 2048;
constexpr u32 HOME_TURN_LIMIT = 256;
constexpr u32 TURN_FLAG = 0x20000;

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
// for exactly half a turn, stored unreduced. Returns the step taken.
u32 capped_turn(u32 a, u32 limit) {
  const u32 yaw = psp_load_u32(a + GAME_ACTOR_YAW);
  const u32 d = kit::sub(psp_load_u16(a + GAME_ACTOR_TURN_GOAL), yaw) & 0xFFFF;
  if (d < 0x8000) {
    const u32 s = d < limit ? d : limit;
    psp_store_u32(a + GAME_ACTOR_YAW, kit::add(yaw, s));
    return s;
  }
  const u32 m = kit::neg(d) & 0xFFFF;
  const u32 s = m < limit ? m : limit;
  psp_store_u32(a + GAME_ACTOR_YAW, kit::sub(yaw, s));
  return s;
}
bool layer0_ended(u32 a) { return (psp_load_u16(a + GAME_ACTOR_LAYER_FLAGS) & 1) == 0; }
bool count_down(u32 a) {
  const u32 n = kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(a + GAME_ACTOR_STEP_TIMER, n);
  return kit::as_signed(n) <= 0;
}
void face_args(u32 a, u32 point) {
  reg(R_A0) = a;
  reg(R_A1) = kit::add(a, GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(a, point);
}
void face_result(u32 a) { psp_store_u32(a + GAME_ACTOR_TURN_GOAL, reg(R_V0) & 0xFFFF); }

}  // namespace

// 0x09b52ef8 family5b_move_to_action_point: a0 = actor (s0), a1 = variant (s1, its low byte). The
// start entries of the game's table run on the first frame; 0x09b53110 follows the countdown cut
// and 0x09b53114 returns.
constexpr kit::frame_layout FAMILY5B_MOVE_TO_ACTION_POINT_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(family5b_move_to_action_point, inner(0x09b52f58), inner(0x09b52f78), inner(0x09b52f94),
            inner(0x09b52fac), inner(0x09b52fc4), resume(0x09b53110), inner(0x09b53114));
KIT_BODY(family5b_move_to_action_point) {
  KIT_BEGIN(family5b_move_to_action_point);
  KIT_FRAME_OPEN(FAMILY5B_MOVE_TO_ACTION_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 300);
    if (reg(R_S1) < START_COUNT) KIT_JUMP(psp_load_u32(FAMILY5B_MOVE_START_ENTRIES + 4 * reg(R_S1)));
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
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b53120 family5b_pace_toward_action_point: a0 = actor (s0); a1 is not read. Motion 8 (bit 0
// of the action's random value) or 7 played four times, steering toward the point while it plays.
constexpr kit::frame_layout FAMILY5B_PACE_TOWARD_ACTION_POINT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family5b_pace_toward_action_point) {
  KIT_ENTER(family5b_pace_toward_action_point);
  KIT_FRAME_OPEN(FAMILY5B_PACE_TOWARD_ACTION_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 4);
  }
  if (step_of(reg(R_S0)) == 1) {
    set_step(reg(R_S0), 2);
    motion_args(reg(R_S0), (psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 1) != 0 ? 8 : 7);
    KIT_CALL_NOADDR(1, actor_set_motion);
    face_args(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, yaw_between_points);
    face_result(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 2) {
    if (!layer0_ended(reg(R_S0))) {
      face_args(reg(R_S0), GAME_ACTOR_TARGET_POINT);
      KIT_CALL_NOADDR(3, yaw_between_points);
      face_result(reg(R_S0));
      capped_turn(reg(R_S0), TURN_LIMIT);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, family5b_shorten_countdown_if_target_gone);
    } else if (count_down(reg(R_S0))) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, family5b_end_action);
    } else {
      set_step(reg(R_S0), 1);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b532a0 family5b_turn_to_action_point: a0 = actor (s0). Motion 12 with flag 0x20000 while it
// turns toward the point's bearing taken at the start; once the rest fits in one step, the end.
constexpr kit::frame_layout FAMILY5B_TURN_TO_ACTION_POINT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family5b_turn_to_action_point) {
  KIT_ENTER(family5b_turn_to_action_point);
  KIT_FRAME_OPEN(FAMILY5B_TURN_TO_ACTION_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    face_args(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(1, yaw_between_points);
    face_result(reg(R_S0));
    motion_args(reg(R_S0), 12);
    KIT_CALL_NOADDR(2, actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = TURN_FLAG;
    KIT_CALL_NOADDR(3, eboot::actor_flags_set);
  } else if (step_of(reg(R_S0)) == 1 && capped_turn(reg(R_S0), TURN_LIMIT) < TURN_LIMIT) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = TURN_FLAG;
    KIT_CALL_NOADDR(4, eboot::actor_flags_clear);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, family5b_end_action);
  }
  KIT_FRAME_RETURN();
}

// 0x09b533a8 family5b_steer_to_action_point: a0 = actor (s0), a1 = variant (s1, its low byte).
// Motion 13 (variant 1) or 12, steering to the point's bearing taken at the start until within 100
// of it or 300 frames have passed.
constexpr kit::frame_layout FAMILY5B_STEER_TO_ACTION_POINT_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(family5b_steer_to_action_point) {
  KIT_ENTER(family5b_steer_to_action_point);
  KIT_FRAME_OPEN(FAMILY5B_STEER_TO_ACTION_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 300);
    motion_args(reg(R_S0), reg(R_S1) == 1 ? 13 : 12);
    KIT_CALL_NOADDR(1, actor_set_motion);
    face_args(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, yaw_between_points);
    face_result(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (within(reg(R_S0), 100.0f) || count_down(reg(R_S0))) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, family5b_end_action);
    } else {
      capped_turn(reg(R_S0), TURN_LIMIT);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b53518 family5b_turn_toward_home_point: a0 = actor (s0), a1 = variant (s1, its low byte).
// Motion 4 (variant 1) or 12 and a slow turn (256 a frame) toward the home point for 120 to 247
// frames; the end only while decided.
constexpr kit::frame_layout FAMILY5B_TURN_TOWARD_HOME_POINT_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(family5b_turn_toward_home_point) {
  KIT_ENTER(family5b_turn_toward_home_point);
  KIT_FRAME_OPEN(FAMILY5B_TURN_TOWARD_HOME_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,
                  kit::add(psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 127, 120));
    motion_args(reg(R_S0), reg(R_S1) == 1 ? 4 : 12);
    KIT_CALL_NOADDR(1, actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    const u32 a = reg(R_S0);
    if (kit::as_signed(psp_load_u32(a + GAME_ACTOR_STEP_TIMER)) > 0) {
      psp_store_u32(a + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1));
    }
    if (psp_load_u8(a + GAME_ACTOR_CONTROLLED) != 0 && kit::as_signed(psp_load_u32(a + GAME_ACTOR_STEP_TIMER)) <= 0) {
      reg(R_A0) = a;
      KIT_CALL_NOADDR(2, family5b_end_action);
    } else {
      face_args(a, FAMILY5_ACTOR_B_HOME_POINT);
      KIT_CALL_NOADDR(3, yaw_between_points);
      face_result(reg(R_S0));
      capped_turn(reg(R_S0), HOME_TURN_LIMIT);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b53670 family5b_go_to_player_offset_point: a0 = actor (s0), a1 = variant (s1, its low byte
// signed). Motion 13 and 150 frames toward the point 600 off the target player in its own frame
// (behind it, to its one side or the other by variant), until within 300 of it. The frame's local
// vector at +16 is cleared byte by byte first, v0/v1 = its byte address and the bytes left at the
// loop head 0x09b53694.
constexpr kit::frame_layout FAMILY5B_GO_TO_PLAYER_OFFSET_POINT_FRAME{48, {{R_RA, 44}, {R_S1, 40}, {R_S0, 36}}};
KIT_ENTRIES(family5b_go_to_player_offset_point, inner(0x09b53694));
KIT_BODY(family5b_go_to_player_offset_point) {
  KIT_BEGIN(family5b_go_to_player_offset_point);
  KIT_FRAME_OPEN(FAMILY5B_GO_TO_PLAYER_OFFSET_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext8(reg(R_A1));
  reg(R_V0) = kit::add(reg(R_SP), 16);
  reg(R_V1) = 16;
  KIT_LABEL(0x09b53694);
  while (reg(R_V1) != 0) {
    psp_store_u8(reg(R_V0), 0);
    reg(R_V0) = kit::add(reg(R_V0), 1);
    reg(R_V1) = kit::sub(reg(R_V1), 1);
  }
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 150);
    motion_args(reg(R_S0), 13);
    KIT_CALL_NOADDR(1, actor_set_motion);
    if ((reg(R_S1) & 1) != 0) psp_store_u8(reg(R_S0) + GAME_ACTOR_TURN_STATE, 50);
    goto leave;
  }
  if (step_of(reg(R_S0)) != 1) goto leave;
  {
    const s32 v = kit::as_signed(reg(R_S1));
    vec::store3(reg(R_SP) + 16, v < 2 ? vec::Vec3{0.0f, 0.0f, -600.0f}
                                      : v < 4 ? vec::Vec3{600.0f, 0.0f, 0.0f} : vec::Vec3{-600.0f, 0.0f, 0.0f});
  }
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER);
  KIT_CALL_NOADDR(2, eboot::player_table_get);
  if (reg(R_V0) != 0) {
    const u32 p = reg(R_V0);
    const f32 theta = static_cast<f32>(kit::as_signed(psp_load_u32(p + GAME_ACTOR_YAW))) * 360.0f * (1.0f / 65536.0f) /
                      360.0f * 6.2831855f;
    const f32 s = vec::vsin(theta), c = vec::vcos(theta);
    const vec::Vec3 o = vec::load3(reg(R_SP) + 16);
    const vec::Vec3 pos = vec::load3(p + GAME_ACTOR_POSITION);
    vec::store3(reg(R_SP) + 16, {o.x * c + o.z * s + pos.x, o.y + pos.y, o.z * c - o.x * s + pos.z});
  }
  if (vec::distance(vec::load3(reg(R_S0) + GAME_ACTOR_POSITION), vec::load3(reg(R_SP) + 16)) < 300.0f) goto end;
  if (count_down(reg(R_S0))) goto end;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(reg(R_SP), 16);
  KIT_CALL_NOADDR(3, yaw_between_points);
  face_result(reg(R_S0));
  capped_turn(reg(R_S0), TURN_LIMIT);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, family5b_shorten_countdown_if_target_gone);
  goto leave;
end:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, family5b_end_action);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b538f0 family5b_walk_to_target_then_motions: a0 = actor (s0). Motion 13 closing on the target
// with the smoothed approach for at most 300 frames, then motions 24 and 64 to their ends, then the
// end action.
constexpr kit::frame_layout FAMILY5B_WALK_TO_TARGET_THEN_MOTIONS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family5b_walk_to_target_then_motions) {
  KIT_ENTER(family5b_walk_to_target_then_motions);
  KIT_FRAME_OPEN(FAMILY5B_WALK_TO_TARGET_THEN_MOTIONS_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 300);
      motion_args(reg(R_S0), 13);
      KIT_CALL_NOADDR(1, actor_set_motion);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 2;
      guest_regs.f[12] = 500.0f;
      guest_regs.f[13] = -400.0f;
      KIT_CALL_NOADDR(2, actor_approach_begin);
    } else if (step == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 64;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(3, actor_approach_step);
      if ((reg(R_V0) & 0xFF) == 1 || count_down(reg(R_S0))) {
        set_step(reg(R_S0), 2);
        motion_args(reg(R_S0), 24);
        KIT_CALL_NOADDR(4, actor_set_motion);
      }
    } else if (step == 2 && layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      motion_args(reg(R_S0), 64);
      KIT_CALL_NOADDR(5, actor_set_motion);
    } else if (step == 3 && layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, family5b_end_action);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b52d50 family5b_play_motion_64: a0 = actor (s0). On the ground, motion 64 to its end with
// +1315 marked while it plays, then the end action.
constexpr kit::frame_layout FAMILY5B_PLAY_MOTION_64_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family5b_play_motion_64) {
  KIT_ENTER(family5b_play_motion_64);
  KIT_FRAME_OPEN(FAMILY5B_PLAY_MOTION_64_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    motion_args(reg(R_S0), 64);
    KIT_CALL_NOADDR(1, actor_set_motion);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(reg(R_S0)) == 1 && layer0_ended(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, family5b_end_action);
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
