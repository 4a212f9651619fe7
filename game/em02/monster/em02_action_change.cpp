// The em02 monster's action runner and action-request method: the runner hands the current
// action to its group's routine; the request prepares the monster for the action asked for (the
// motion speed, gauges, size, velocity, the action timer from the distance to the target, the
// turn rate, or a fallback action) and hands the pair to the actor core. Main thread only.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em02/monster/em02_steps.h"
#include "game/game_task/action_dispatch/monster_action_dispatch.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {

constexpr u32 ONE_BITS = 0x3F800000;  // 1.0, the motion speed every request restores
constexpr u32 GROUP_COUNT = 7, GROUP2_COUNT = 18, GROUP3_COUNT = 28;
constexpr u32 NUMBER_FLAGS_RESET = 153;
constexpr f32 MOVE_SPEED = 10.0f;
constexpr u32 LONG_TIMER = 300, SHORT_TIMER_FLOOR = 30;
constexpr f32 TURN_NEAR = 1000.0f, TURN_FAR = 500.0f;
constexpr f32 NO_TARGET_DISTANCE = 100.0f;
constexpr u32 SEED_SPAN = 120, SEED_BASE = 180;
constexpr u32 TARGET_DIVISOR = 7;
constexpr u32 SCRATCH_FROM = 16, SCRATCH_TO = 32;  // the 64-byte set-up frames' copies of the two points
// The group set-ups' frames (inner entries of the kind set-up, each its own routine): s0 the mode,
// s1 the number, s2 the monster, ra; groups 2 and 3 add room for the points' copies.
constexpr kit::frame_layout SETUP_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
constexpr kit::frame_layout SETUP_POINTS_FRAME{64, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

u32 number16() { return reg(R_S1) & 0xFFFF; }

// The length of position - target point on the VFPU, over copies of both points in the set-up
// frame's scratch space; on the ground plane both y are taken as 0.
f32 target_distance(u32 m, bool ground) {
  const u32 from = kit::add(reg(R_SP), SCRATCH_FROM), to = kit::add(reg(R_SP), SCRATCH_TO);
  constexpr u32 VSUB_DIFF = 0x00, V_TARGET = 0x01, V_LENGTH = 0x02, VSQRT = 7;
  for (u32 k = 0; k < 3; ++k) {
    psp_store_u32(from + 4 * k, psp_load_u32(m + GAME_ACTOR_POSITION + 4 * k));
    psp_store_u32(to + 4 * k, psp_load_u32(m + GAME_ACTOR_TARGET_POINT + 4 * k));
  }
  if (ground) {
    psp_store_float(from + 4, 0.0f);
    psp_store_float(to + 4, 0.0f);
  }
  for (u32 k = 0; k < 3; ++k) {
    psp_vfpu_write_reg(VSUB_DIFF + 0x20 * k, psp_load_u32(from + 4 * k));
    psp_vfpu_write_reg(V_TARGET + 0x20 * k, psp_load_u32(to + 4 * k));
  }
  psp_vfpu_vsub(VSUB_DIFF, VSUB_DIFF, V_TARGET, 3);
  psp_vfpu_vdot(V_LENGTH, VSUB_DIFF, VSUB_DIFF, 3);
  psp_vfpu_vunary(VSQRT, V_LENGTH, V_LENGTH, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(V_LENGTH));
}

// The fallback guards: with a controller (+1755) and the state byte +640 at `state`.
bool guard(u32 m, u32 state) {
  return psp_load_u8(m + GAME_ACTOR_CONTROLLED) != 0 && psp_load_u8(m + GAME_ACTOR_GROUND) == state;
}

void set_timer(u32 m, u32 frames) { psp_store_u32(m + GAME_ACTOR_STEP_TIMER, frames); }

}  // namespace

// 0x09d1e5b0 em02_run_action: a0 the monster. Notes the pair that runs, then the group routine
// through the case entries 0x09d1e5f4 .. 0x09d1e664; 16-byte frame with ra at +12.
KIT_ENTRIES(em02_run_action, inner(0x09d1e5f4), inner(0x09d1e604), inner(0x09d1e614), inner(0x09d1e624),
            inner(0x09d1e634), inner(0x09d1e644), inner(0x09d1e654), inner(0x09d1e664), inner(0x09d1e66c),
            inner(0x09d1e670));
KIT_BODY(em02_run_action) {
  KIT_BEGIN(em02_run_action);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, steps::group_of(reg(R_A0)));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, steps::number_of(reg(R_A0)));
  MONSTER_ACTION_DISPATCH_HEAD(EM02_RUN_GROUP_CASES);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e5f4, 1, psp_func_09D244D0);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e604, 2, psp_func_09D24578);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e614, 3, psp_func_09D245E0);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e624, 4, psp_func_09D24738);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e634, 5, psp_func_09D24930);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e644, 6, psp_func_09D249F8);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e654, 7, psp_func_09D26180);
  MONSTER_ACTION_DISPATCH_TAIL(0x09d1e664, psp_func_09D26180, 0x09d1e670);
  KIT_END();
}

// 0x09d1e678 em02_change_action: a0 the monster, a1 the group, a2 the number, a3 the mode.
// 32-byte frame: s0 (mode) +12, s1 (number) +16, s2 (group) +20, s3 (monster) +24, ra +28. The
// group cases 0x09d1e6f8 .. 0x09d1e7d4 run in it; 0x09d1e7b4 is the common change tail of groups
// 4-6 (v0 the bits of 1.0), 0x09d1e82c the exit and 0x09d1e830 its second entry.
KIT_ENTRIES(em02_change_action, inner(0x09d1e6f8), inner(0x09d1e710), inner(0x09d1e728), inner(0x09d1e740),
            inner(0x09d1e758), inner(0x09d1e7b0), inner(0x09d1e7b4), inner(0x09d1e7d4), inner(0x09d1e82c),
            inner(0x09d1e830));
constexpr kit::frame_layout FRAME_OF_EM02_CHANGE_ACTION{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(em02_change_action) {
  KIT_BEGIN(em02_change_action);
  KIT_FRAME_OPEN(FRAME_OF_EM02_CHANGE_ACTION);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A3);
  if (psp_load_u8(reg(R_S3) + GAME_ACTOR_CONTROLLED) != 0) {
    KIT_CALL_NOADDR_WITH(1, game_task::actor_pick_initial_target, reg(R_S3));
  } else if ((reg(R_S0) & 0xFF) == 3 || (reg(R_S0) & 0xFF) == 4) {
    goto change_exit;
  }
  if ((reg(R_S2) & 0xFFFF) >= GROUP_COUNT) goto change_exit;
  reg(R_A0) = EM02_CHANGE_GROUP_CASES;
  KIT_JUMP(psp_load_u32(kit::add(reg(R_A0), 4 * (reg(R_S2) & 0xFFFF))));

  KIT_LABEL(0x09d1e6f8);  // group 0
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(2, psp_func_09D1E850);
  goto change_exit;

  KIT_LABEL(0x09d1e710);  // group 1
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(3, psp_func_09D1E940);
  goto change_exit;

  KIT_LABEL(0x09d1e728);  // group 2
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(4, psp_func_09D1E9E0);
  goto change_exit;

  KIT_LABEL(0x09d1e740);  // group 3
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(5, psp_func_09D1ED68);
  goto change_exit;

  KIT_LABEL(0x09d1e758);  // group 4
  if (number16() == NUMBER_FLAGS_RESET) {
    KIT_CALL_NOADDR_WITH(6, game_task::actor_action_flags_reset, reg(R_S3));
  } else if (number16() == 1 || number16() == 3 || number16() == 4) {
    KIT_CALL_NOADDR_WITH(7, game_task::actor_set_size_percent, reg(R_S3));
  }
  reg(R_V0) = ONE_BITS;
  goto change_tail;

  KIT_LABEL(0x09d1e7b0);  // group 5
  reg(R_V0) = ONE_BITS;
change_tail:
  KIT_LABEL(0x09d1e7b4);  // v0 the motion speed's bits
  psp_store_u32(reg(R_S3) + GAME_ACTOR_MOTION_SPEED, reg(R_V0));
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(8, game_task::actor_change_action);
  goto change_exit;

  KIT_LABEL(0x09d1e7d4);  // group 6
  if (number16() == 5) {
    KIT_CALL_NOADDR_WITH(9, game_task::actor_gauge2_end, reg(R_S3));
  } else if (number16() == 4) {
    KIT_CALL_NOADDR_WITH(10, game_task::actor_gauge_dispatch, reg(R_S3));
  }
  reg(R_V0) = ONE_BITS;
  goto change_tail;

change_exit:
  KIT_LABEL(0x09d1e82c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1e830);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1e848 em02_kind_setup: a0 the monster; the actor core's kind set-up, arguments unchanged.
// The set-ups of the action change's groups 0-3 follow it: a0 the monster, a1 the number, a2 the
// mode; each opens a frame with s0 (mode) +0, s1 (number) +4, s2 (monster) +8, ra +12, 16 bytes
// for groups 0 and 1 and 64 for groups 2 and 3 (the points' copies at +16 and +32). The group-2
// cases 0x09d1ea30 .. 0x09d1ed38 end in its change 0x09d1ed38 or exit 0x09d1ed4c (second entry
// 0x09d1ed50); the group-3 cases 0x09d1edbc .. 0x09d1eed8 in 0x09d1efd4 (a0 = the monster),
// 0x09d1efd8 (the change with a0), the exit 0x09d1efe8 and its second entry 0x09d1efec.
KIT_ENTRIES(em02_kind_setup, inner(0x09d1e850), inner(0x09d1e940), inner(0x09d1e9e0), inner(0x09d1ea30),
            inner(0x09d1ea74), inner(0x09d1eb34), inner(0x09d1ebcc), inner(0x09d1ec64), inner(0x09d1ecbc),
            inner(0x09d1ed14), inner(0x09d1ed38), inner(0x09d1ed4c), inner(0x09d1ed50), inner(0x09d1ed68),
            inner(0x09d1edbc), inner(0x09d1edf4), inner(0x09d1ee50), inner(0x09d1ee94), inner(0x09d1eed8),
            inner(0x09d1efd4), inner(0x09d1efd8), inner(0x09d1efe8), inner(0x09d1efec));
KIT_BODY(em02_kind_setup) {
  KIT_BEGIN(em02_kind_setup);
  KIT_TAIL(game_task::actor_kind_setup_virtual_calls);

  KIT_LABEL(0x09d1e850);  // group 0
  kit::frame<SETUP_FRAME>::open();
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  reg(R_S2) = reg(R_A0);
  psp_store_u32(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, ONE_BITS);
  if (number16() == 6) {
    KIT_CALL_NOADDR_WITH(1, game_task::actor_gauge2_raise_threshold, reg(R_S2));
  } else if (number16() == 5) {
    KIT_CALL_NOADDR_WITH(2, game_task::actor_gauge0_raise_threshold, reg(R_S2));
  } else if (number16() == 4) {
    KIT_CALL_NOADDR_WITH(3, game_task::actor_gauge0_end, reg(R_S2));
  } else if (number16() == 1 || number16() == 2) {
    if ((psp_load_u16(reg(R_S2) + GAME_ACTOR_ACTION_SEED) & 1) == 0) {
      reg(R_S1) = 2;
    } else {
      reg(R_S1) = reg(R_S0) == 0 ? 2 : 1;
    }
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(4, game_task::actor_change_action);
  goto small_exit;

  KIT_LABEL(0x09d1e940);  // group 1
  kit::frame<SETUP_FRAME>::open();
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  reg(R_S2) = reg(R_A0);
  psp_store_u32(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, ONE_BITS);
  if (number16() == 1 || number16() == 2) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 1;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = reg(R_S0);
    KIT_CALL_NOADDR(5, game_task::actor_change_action);
  } else if (number16() == 0) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 0;
    guest_regs.f[12] = TURN_NEAR;
    guest_regs.f[13] = TURN_FAR;
    KIT_CALL_NOADDR(6, game_task::actor_turn_rate_update);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = reg(R_S0);
    KIT_CALL_NOADDR(7, game_task::actor_change_action);
  }
small_exit:
  kit::frame<SETUP_FRAME>::close();
  KIT_RETURN();

  KIT_LABEL(0x09d1e9e0);  // group 2
  kit::frame<SETUP_POINTS_FRAME>::open();
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  reg(R_S2) = reg(R_A0);
  psp_store_u32(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, ONE_BITS);
  if (number16() >= GROUP2_COUNT) goto group2_exit;
  reg(R_A1) = EM02_CHANGE_GROUP2_CASES;
  KIT_JUMP(psp_load_u32(kit::add(reg(R_A1), 4 * number16())));

  KIT_LABEL(0x09d1ea30);
  if (guard(reg(R_S2), 0)) goto group2_fallback;
  set_timer(reg(R_S2), LONG_TIMER);
  goto group2_change;

  KIT_LABEL(0x09d1ea74);  // the measured move on the ground plane
  if (guard(reg(R_S2), 0)) goto group2_fallback;
  KIT_CALL_NOADDR_WITH(8, eboot::actor_clear_velocity_acceleration, reg(R_S2));
  psp_store_float(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED, MOVE_SPEED);
  {
    const f32 d = target_distance(reg(R_S2), true);
    const u32 t = kit::trunc_w(d / psp_load_float(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED));
    set_timer(reg(R_S2), kit::slt(t, SHORT_TIMER_FLOOR) ? SHORT_TIMER_FLOOR : t);
  }
  goto group2_change;

  KIT_LABEL(0x09d1eb34);  // the measured move in three dimensions
  if (guard(reg(R_S2), 0)) goto group2_fallback;
  goto measured_3d;
  KIT_LABEL(0x09d1ebcc);
  if (guard(reg(R_S2), 0)) goto group2_fallback;
measured_3d:
  KIT_CALL_NOADDR_WITH(9, eboot::actor_clear_velocity_acceleration, reg(R_S2));
  psp_store_float(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED, MOVE_SPEED);
  {
    const f32 d = target_distance(reg(R_S2), false);
    set_timer(reg(R_S2), kit::mul(3, kit::trunc_w(d / psp_load_float(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED))));
  }
  goto group2_change;

  KIT_LABEL(0x09d1ec64);
  if (guard(reg(R_S2), 0)) goto group2_fallback;
  goto timed_move;
  KIT_LABEL(0x09d1ecbc);
  if (guard(reg(R_S2), 0)) goto group2_fallback;
  goto timed_move;
  KIT_LABEL(0x09d1ed14);
timed_move:
  KIT_CALL_NOADDR_WITH(10, eboot::actor_clear_velocity_acceleration, reg(R_S2));
  psp_store_float(reg(R_S2) + GAME_ACTOR_FORWARD_SPEED, MOVE_SPEED);
  set_timer(reg(R_S2), LONG_TIMER);
  goto group2_change;

group2_fallback:
  MONSTER_CHANGE_ACTION_NOADDR(11, reg(R_S2), 2, 0, 1);
  goto group2_exit;

group2_change:
  KIT_LABEL(0x09d1ed38);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 2;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(12, game_task::actor_change_action);
group2_exit:
  KIT_LABEL(0x09d1ed4c);
  kit::frame_reload_ra<SETUP_POINTS_FRAME>();
  KIT_LABEL(0x09d1ed50);
  kit::frame_close_after_ra<SETUP_POINTS_FRAME>();
  KIT_RETURN();

  KIT_LABEL(0x09d1ed68);  // group 3
  kit::frame<SETUP_POINTS_FRAME>::open();
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  reg(R_S2) = reg(R_A0);
  psp_store_u32(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, ONE_BITS);
  reg(R_V0) = kit::add(reg(R_S2), EM02_MONSTER_OWN_BLOCK);
  if (number16() >= GROUP3_COUNT) goto group3_plain;
  KIT_JUMP(psp_load_u32(EM02_CHANGE_GROUP3_CASES + 4 * number16()));

  KIT_LABEL(0x09d1edbc);
  if (guard(reg(R_S2), steps::AIRBORNE)) goto group3_fallback_air;
  goto group3_plain;

  KIT_LABEL(0x09d1edf4);
  if (guard(reg(R_S2), steps::AIRBORNE)) goto group3_fallback_air;
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 6;
  guest_regs.f[12] = TURN_NEAR;
  guest_regs.f[13] = TURN_FAR;
  KIT_CALL_NOADDR(13, game_task::actor_turn_rate_update);
  goto group3_plain;

  KIT_LABEL(0x09d1ee50);
  if (guard(reg(R_S2), 0)) goto group3_fallback;
  psp_store_u8(reg(R_S2) + EM02_MONSTER_CHANGE_MARK, 1);
  goto group3_plain;

  KIT_LABEL(0x09d1ee94);
  if (guard(reg(R_S2), 0)) goto group3_fallback;
  psp_store_u8(reg(R_S2) + EM02_MONSTER_CHANGE_MARK, 3);
  goto group3_plain;

  KIT_LABEL(0x09d1eed8);  // the target-distance set-up
  if (guard(reg(R_S2), 0)) goto group3_fallback;
  if (psp_load_u16(reg(R_S2) + GAME_ACTOR_CURRENT_MODE) == 0) {
    psp_store_u8(reg(R_S2) + EM02_MONSTER_HAS_TARGET, 0);
    psp_store_float(reg(R_S2) + EM02_MONSTER_TARGET_DISTANCE, NO_TARGET_DISTANCE);
    set_timer(reg(R_S2), kit::add(psp_load_u16(reg(R_S2) + GAME_ACTOR_ACTION_SEED) % SEED_SPAN, SEED_BASE) / 2);
  } else {
    psp_store_u8(reg(R_S2) + EM02_MONSTER_HAS_TARGET, 1);
    const f32 d = target_distance(reg(R_S2), true);
    psp_store_float(reg(R_S2) + EM02_MONSTER_TARGET_DISTANCE, d);
    kit::div(kit::trunc_w(d), TARGET_DIVISOR);
    set_timer(reg(R_S2), guest_regs.lo);
  }
  goto group3_plain;

group3_fallback:
  MONSTER_CHANGE_ACTION_NOADDR(14, reg(R_S2), 2, 0, 1);
  goto group3_exit;
group3_fallback_air:
  MONSTER_CHANGE_ACTION_NOADDR(15, reg(R_S2), 2, 1, 1);
  goto group3_exit;

group3_plain:
  KIT_LABEL(0x09d1efd4);
  reg(R_A0) = reg(R_S2);
  KIT_LABEL(0x09d1efd8);  // a0 the monster
  reg(R_A1) = 3;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(16, game_task::actor_change_action);
group3_exit:
  KIT_LABEL(0x09d1efe8);
  kit::frame_reload_ra<SETUP_POINTS_FRAME>();
  KIT_LABEL(0x09d1efec);
  kit::frame_close_after_ra<SETUP_POINTS_FRAME>();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em02
