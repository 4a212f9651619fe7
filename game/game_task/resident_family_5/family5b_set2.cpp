// Family5ActorB's action set 2: the faded-out approach to the action point — motion 68 fading the
// model out, the turn on the spot toward the point, the walk of 10 a frame to within 300 of it and
// the fade-in that hands over to (3, 6); each asks for the next action in mode 4 and repeats the
// request while decided. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/family5_actor_b.h"

namespace game::game_task {
namespace {

constexpr u32 TURN_STEP = 1024;
constexpr u32 TURN_FLAG = 0x20000;
constexpr f32 WALK_STEP = 10.0f;
constexpr f32 ARRIVAL = 300.0f;

u32 step_of(u32 a) { return psp_load_u8(a + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 a, u32 s) { psp_store_u8(a + GAME_ACTOR_STATE_BYTES, s); }
bool layer0_ended(u32 a) { return (psp_load_u16(a + GAME_ACTOR_LAYER_FLAGS) & 1) == 0; }
void change_args(u32 a, u32 set, u32 number) {
  reg(R_A0) = a;
  reg(R_A1) = set;
  reg(R_A2) = number;
  reg(R_A3) = 4;
}
u32 action_change_of(u32 a) { return psp_load_u32(psp_load_u32(a) + GAME_ACTOR_VT_ACTION_CHANGE); }
bool decided(u32 a) { return psp_load_u8(a + GAME_ACTOR_CONTROLLED) != 0; }
void face_args(u32 a) {
  reg(R_A0) = a;
  reg(R_A1) = kit::add(a, GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(a, GAME_ACTOR_TARGET_POINT);
}
// The fields each action of the set holds on every frame (number 0, numbers 1 and 2, number 3).
void common_marks(u32 a) {
  psp_store_u8(a + GAME_ACTOR_SLOPE_HOLD, 2);
  psp_store_u8(a + GAME_ACTOR_ENTRY_REFUSED, 2);
  psp_store_u8(a + GAME_ACTOR_BYTE_1555, 1);
}
void moving_marks(u32 a) {
  common_marks(a);
  psp_store_u16(a + GAME_ACTOR_COUNTDOWN_698_, 2);
  psp_store_u8(a + GAME_ACTOR_HIT_LOCKOUT, 2);
  psp_store_u8(a + GAME_ACTOR_FRAME_MARK, 1);
}
void hold_active_clear(u32 a) {
  psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) & 0xFFFFFFFEu);
}

}  // namespace

// 0x09b54070 matrix_store_identity: a0 = a 64-byte matrix; the 4 x 4 identity.
KIT_BODY(matrix_store_identity) {
  KIT_ENTER(matrix_store_identity);
  for (u32 i = 0; i < 16; ++i) psp_store_float(kit::add(reg(R_A0), 4 * i), i % 5 == 0 ? 1.0f : 0.0f);
  KIT_RETURN();
}

// 0x09b54130 family5b_action_set2_switch: a0 = actor. The routine of number 3, 2, 1 or 0.
constexpr kit::frame_layout FAMILY5B_ACTION_SET2_SWITCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(family5b_action_set2_switch) {
  KIT_ENTER(family5b_action_set2_switch);
  KIT_FRAME_OPEN(FAMILY5B_ACTION_SET2_SWITCH_FRAME);
  {
    const u32 n = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (n == 3) {
      KIT_CALL_NOADDR(1, family5b_set2_fade_in);
    } else if (n == 2) {
      KIT_CALL_NOADDR(2, family5b_set2_walk);
    } else if (n == 1) {
      KIT_CALL_NOADDR(3, family5b_set2_turn);
    } else if (n == 0) {
      KIT_CALL_NOADDR(4, family5b_set2_fade_out);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b53bb0 family5b_set2_fade_out: a0 = actor (s0). Motion 68; the model faded out when it passes
// its frame 220; at its end (2, 1).
constexpr kit::frame_layout FAMILY5B_SET2_FADE_OUT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family5b_set2_fade_out) {
  KIT_ENTER(family5b_set2_fade_out);
  KIT_FRAME_OPEN(FAMILY5B_SET2_FADE_OUT_FRAME);
  reg(R_S0) = reg(R_A0);
  common_marks(reg(R_S0));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 10);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 10);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  hold_active_clear(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 68;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, actor_set_motion);
    goto done;
  }
  if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = 220.0f;
    KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_B_FADED, 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 0);
    }
    if (!layer0_ended(reg(R_S0))) goto done;
    set_step(reg(R_S0), 2);
  } else if (step_of(reg(R_S0)) != 2 || !decided(reg(R_S0))) {
    goto done;
  }
  change_args(reg(R_S0), 2, 1);
  KIT_CALL_TO_NOADDR(3, action_change_of(reg(R_S0)));
done:
  KIT_FRAME_RETURN();
}

// 0x09b53cd0 family5b_set2_turn: a0 = actor (s0). On the spot, 1024 a frame toward the point's
// heading taken at the start (the negative way for half a turn); within one step it snaps, clears
// flag 0x20000 and asks for (2, 2).
constexpr kit::frame_layout FAMILY5B_SET2_TURN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family5b_set2_turn) {
  KIT_ENTER(family5b_set2_turn);
  KIT_FRAME_OPEN(FAMILY5B_SET2_TURN_FRAME);
  reg(R_S0) = reg(R_A0);
  moving_marks(reg(R_S0));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 5);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  hold_active_clear(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    face_args(reg(R_S0));
    KIT_CALL_NOADDR(1, yaw_between_points);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, reg(R_V0));
    goto done;
  }
  if (step_of(reg(R_S0)) == 1) {
    const u32 a = reg(R_S0);
    const u32 goal = psp_load_u16(a + GAME_ACTOR_TURN_TARGET);
    const u32 yaw = psp_load_u32(a + GAME_ACTOR_YAW);
    const u32 d = kit::sub(goal, yaw) & 0xFFFF;
    if ((kit::add(d, TURN_STEP) & 0xFFFF) >= 2 * TURN_STEP) {
      psp_store_u32(a + GAME_ACTOR_YAW, d < 0x8000 ? kit::add(yaw, TURN_STEP) : kit::sub(yaw, TURN_STEP));
      goto done;
    }
    psp_store_u32(a + GAME_ACTOR_YAW, goal);
    set_step(a, 2);
    reg(R_A0) = a;
    reg(R_A1) = TURN_FLAG;
  } else {
    goto repeat;
  }
  KIT_CALL_NOADDR(2, eboot::actor_flags_clear);
  goto ask;
repeat:
  if (step_of(reg(R_S0)) != 2 || !decided(reg(R_S0))) goto done;
ask:
  change_args(reg(R_S0), 2, 2);
  KIT_CALL_TO_NOADDR(3, action_change_of(reg(R_S0)));
done:
  KIT_FRAME_RETURN();
}

// 0x09b53e18 family5b_set2_walk: a0 = actor (s0). 10 a frame along the yaw, re-aimed at the point
// by at most 1024 while the target flag is set, until within 300 of it in the plane; then (2, 3).
// Frame: radians +16, matrix +32, angle words +96, vector (0, 0, 10) +112, turned vector +128.
constexpr kit::frame_layout FAMILY5B_SET2_WALK_FRAME{144, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family5b_set2_walk) {
  KIT_ENTER(family5b_set2_walk);
  KIT_FRAME_OPEN(FAMILY5B_SET2_WALK_FRAME);
  reg(R_S0) = reg(R_A0);
  moving_marks(reg(R_S0));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 5);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  hold_active_clear(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    set_step(reg(R_S0), 1);
    goto done;
  }
  if (step_of(reg(R_S0)) != 1) {
    if (step_of(reg(R_S0)) != 2 || !decided(reg(R_S0))) goto done;
    goto ask;
  }
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {
    face_args(reg(R_S0));
    KIT_CALL_NOADDR(1, yaw_between_points);
    {
      const u32 yaw = psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW);
      const u32 d = kit::sub(reg(R_V0) & 0xFFFF, yaw) & 0xFFFF;
      const u32 s = d <= 0x8000 ? (d <= TURN_STEP ? d : TURN_STEP) : (d >= 0xFC00 ? d : 0xFC00);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(yaw, s));
    }
  }
  psp_store_u32(reg(R_SP) + 96, 0);
  psp_store_u32(reg(R_SP) + 100, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
  psp_store_u32(reg(R_SP) + 104, 0);
  reg(R_A0) = kit::add(reg(R_SP), 16);
  reg(R_A1) = kit::add(reg(R_SP), 96);
  KIT_CALL_NOADDR(2, angles16_to_radians);
  reg(R_A0) = kit::add(reg(R_SP), 32);
  KIT_CALL_NOADDR(3, matrix_store_identity);
  reg(R_A0) = kit::add(reg(R_SP), 32);
  reg(R_A1) = reg(R_A0);
  guest_regs.f[12] = psp_load_float(reg(R_SP) + 20);
  KIT_CALL_NOADDR(4, matrix_rotate_y);
  reg(R_A0) = kit::add(reg(R_SP), 32);
  reg(R_A1) = reg(R_A0);
  guest_regs.f[12] = psp_load_float(reg(R_SP) + 16);
  KIT_CALL_NOADDR(5, matrix_rotate_x);
  reg(R_A0) = kit::add(reg(R_SP), 32);
  reg(R_A1) = reg(R_A0);
  guest_regs.f[12] = psp_load_float(reg(R_SP) + 24);
  KIT_CALL_NOADDR(6, matrix_rotate_z);
  {
    const u32 sp = reg(R_SP);
    vec::store3(sp + 112, {0.0f, 0.0f, WALK_STEP});
    const vec::Vec3 v = vec::load3(sp + 112);
    for (u32 j = 0; j < 3; ++j) {
      psp_store_float(sp + 128 + 4 * j, psp_load_float(sp + 32 + 4 * j) * v.x + psp_load_float(sp + 48 + 4 * j) * v.y +
                                            psp_load_float(sp + 64 + 4 * j) * v.z);
    }
    const u32 a = reg(R_S0);
    psp_store_float(a + GAME_ACTOR_POSITION, psp_load_float(a + GAME_ACTOR_POSITION) + psp_load_float(sp + 128));
    psp_store_float(a + GAME_ACTOR_POSITION_Z, psp_load_float(a + GAME_ACTOR_POSITION_Z) + psp_load_float(sp + 136));
    const vec::Vec3 p = vec::load3(a + GAME_ACTOR_POSITION), t = vec::load3(a + GAME_ACTOR_TARGET_POINT);
    const f32 d = vec::distance({p.x, 0.0f, p.z}, {t.x, 0.0f, t.z});
    psp_store_float(a + GAME_ACTOR_APPROACH_LEFT, d);
    if (!(d <= ARRIVAL)) goto done;
  }
  set_step(reg(R_S0), 2);
ask:
  change_args(reg(R_S0), 2, 3);
  KIT_CALL_TO_NOADDR(7, action_change_of(reg(R_S0)));
done:
  KIT_FRAME_RETURN();
}

// 0x09b54088 family5b_set2_fade_in: a0 = actor (s0). The model shown again and (3, 6) asked for,
// repeated while decided.
constexpr kit::frame_layout FAMILY5B_SET2_FADE_IN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family5b_set2_fade_in) {
  KIT_ENTER(family5b_set2_fade_in);
  KIT_FRAME_OPEN(FAMILY5B_SET2_FADE_IN_FRAME);
  reg(R_S0) = reg(R_A0);
  moving_marks(reg(R_S0));
  psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_B_FADED, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 255);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  } else if (step_of(reg(R_S0)) != 1 || !decided(reg(R_S0))) {
    goto done;
  }
  change_args(reg(R_S0), 3, 6);
  KIT_CALL_TO_NOADDR(1, action_change_of(reg(R_S0)));
done:
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
