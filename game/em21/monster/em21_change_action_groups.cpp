// The group steps of the em21 change of action: what groups 0 to 3 prepare for a new action
// (gauge steps, target distances, timers, a substitute action) before the actor core stores the
// pair, and the waypoint choice of the group-2 waypoint case. Each step keeps the actor in s0,
// the action in s1 and the mode in s2 across its calls (frames of 16 bytes with s0..s2 at +0..+8
// and ra at +12; group 2's 48-byte frame holds the waypoint vector at +16 and s0..s2 at +32..+40,
// ra at +44). Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <bit>
#include <cmath>

#include "kit_gen/em21.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/game_task/kind_target_data.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace game::em21 {
namespace {

constexpr u32 SPEED_1_0 = 0x3F800000;
constexpr u32 GROUP2_BOUND = 28, GROUP3_BOUND = 13;
constexpr u32 WAYPOINT_MARK = 4, GROUP3_MARK = 1;
constexpr u32 QUARTER_TURN_OFF = 8192, SIDE_LOW = 16384, SIDE_HIGH = 49152;
constexpr f32 FAR = 1000.0f, NEAR = 500.0f, APPROACH_MARGIN = 300.0f;

// Frames (see the head of the file).
constexpr u32 SMALL_FRAME = 16, S0_SLOT = 0, S1_SLOT = 4, S2_SLOT = 8, RA_SLOT = 12;
constexpr u32 GROUP2_FRAME = 48, WAYPOINT_SLOT = 16, G2_S0_SLOT = 32, G2_S1_SLOT = 36, G2_S2_SLOT = 40,
              G2_RA_SLOT = 44;

// em21_pick_next_waypoint's 112-byte frame: the four distances at +0, the actor's position
// (height 0) at +16, the waypoint (height 0) at +32; s3 (the index) +92, s2 (the run) +96, s1
// (the out vector) +100, s0 (the actor) +104, ra +108.
constexpr u32 PICK_FRAME = 112, PICK_DISTANCES = 0, PICK_FROM = 16, PICK_TO = 32, PICK_S3_SLOT = 92,
              PICK_S2_SLOT = 96, PICK_S1_SLOT = 100, PICK_S0_SLOT = 104, PICK_RA_SLOT = 108;
constexpr u32 WAYPOINTS = 4, WAYPOINT_SIZE = 12;

inline u32 actor() { return reg(R_S0); }
inline u32 action() { return reg(R_S1) & 0xFFFF; }
inline u32 work() { return kit::add(actor(), EM21_MONSTER_WORK); }

// The small frame: ra, s2, s1 and s0 (the monster, the action, the mode).
constexpr kit::frame_layout SMALL_LAYOUT{
    SMALL_FRAME, {{R_RA, RA_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
void take_arguments() {
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
}

// a0..a3 for the actor core's change: the actor, GROUP, the action and the mode.
void pass_change(u32 group) {
  reg(R_A0) = actor();
  reg(R_A1) = group;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
}

// The horizontal (X, Z) distance from the actor's position to a point.
f32 horizontal_distance(u32 point) {
  const f32 dx = psp_load_float(point) - psp_load_float(actor() + GAME_ACTOR_POSITION);
  const f32 dz = psp_load_float(point + 8) - psp_load_float(actor() + GAME_ACTOR_POSITION_Z);
  return std::sqrt(dx * dx + dz * dz);
}

// The timer of a run without a target point: 90 to 149 frames from the action's seed.
void seeded_timer() {
  const u32 seed = psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED);
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::add(seed % 120, 180) / 2);
}

void distance_update_args(u32 flags, f32 far, f32 near) {
  reg(R_A0) = actor();
  reg(R_A1) = flags;
  guest_regs.f[12] = far;
  guest_regs.f[13] = near;
}

}  // namespace
}  // namespace game::em21

// The decision gate of the group 2 and 3 cases: while the decision byte is set and the actor is
// in its area, the request becomes (0, 1) and the step returns through EXIT.
#define EM21_DECISION_GATE(N, EXIT)                                                                  \
  if (psp_load_u8(::game::em21::actor() + GAME_ACTOR_CONTROLLED) != 0) {                             \
    ::kit::reg(R_A0) = ::game::em21::actor();                                                        \
    ::kit::reg(R_A1) = 0;                                                                            \
    KIT_CALL_NOADDR(N##1, em21_flag20_or_other_area_test);                                           \
    if (::kit::reg(R_V0) == 0) {                                                                     \
      ::kit::reg(R_A0) = ::game::em21::actor();                                                      \
      ::kit::reg(R_A1) = 0;                                                                          \
      ::kit::reg(R_A2) = 1;                                                                          \
      ::kit::reg(R_A3) = 0;                                                                          \
      KIT_CALL_TO_NOADDR(N##2, psp_load_u32(psp_load_u32(::game::em21::actor()) + GAME_ACTOR_VT_ACTION_CHANGE)); \
      goto EXIT;                                                                                     \
    }                                                                                                \
  }

namespace game::em21 {

// 0x09d1d5c8 em21_change_action_group0: a0 the actor, a1 the action, a2 the mode.
KIT_BODY(em21_change_action_group0) {
  KIT_BEGIN(em21_change_action_group0);
  KIT_FRAME_OPEN(SMALL_LAYOUT);
  take_arguments();
  psp_store_u32(actor() + GAME_ACTOR_MOTION_SPEED, SPEED_1_0);
  reg(R_A0) = actor();
  if (action() == 42 || action() == 19 || action() == 17 || action() == 13) {
    KIT_CALL_NOADDR(1, game_task::actor_gauge1_raise_threshold);
  } else if (action() == 41 || action() == 16 || action() == 12 || action() == 10) {
    KIT_CALL_NOADDR(2, game_task::actor_gauge1_end);
  } else if (action() == 22) {
    KIT_CALL_NOADDR(3, game_task::actor_gauge3_raise_threshold);
  } else if (action() == 21) {
    psp_store_u8(actor() + GAME_ACTOR_COUNTER_1522, 0);
  } else if (action() == 20) {
    KIT_CALL_NOADDR(4, game_task::actor_gauge2_raise_threshold);
  } else if (action() == 15 || action() == 6) {
    KIT_CALL_NOADDR(5, game_task::actor_gauge0_raise_threshold);
  } else if (action() == 14 || action() == 8 || action() == 5) {
    KIT_CALL_NOADDR(6, game_task::actor_gauge0_end);
  }
  psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
  pass_change(0);
  KIT_CALL_NOADDR(7, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d780 em21_change_action_group1: a0 the actor, a1 the action, a2 the mode. Action 0 at or
// below the kind's hit-point fraction runs as action 3.
KIT_BODY(em21_change_action_group1) {
  KIT_BEGIN(em21_change_action_group1);
  KIT_FRAME_OPEN(SMALL_LAYOUT);
  take_arguments();
  psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
  psp_store_u32(actor() + GAME_ACTOR_MOTION_SPEED, SPEED_1_0);
  if (action() == 0) {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(1, game_task::actor_kind_hp_fraction);
    {
      const f32 limit = guest_regs.f[0] * static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HIT_POINTS_MAX))));
      const u32 threshold = kit::sext16(kit::trunc_w(limit) & 0xFFFF);
      if (kit::as_signed(kit::sext16(psp_load_u16(actor() + GAME_ACTOR_HIT_POINTS))) < kit::as_signed(threshold)) {
        reg(R_S1) = 3;
        goto run_action_3;
      }
    }
    distance_update_args(0, FAR, NEAR);
    KIT_CALL_NOADDR(2, game_task::actor_approach_begin);
    if (psp_load_u8(actor() + GAME_ACTOR_APPROACH) == 0) seeded_timer();
  } else if (action() == 1) {
    if (psp_load_u16(actor() + GAME_ACTOR_CURRENT_MODE) == 0) {
      psp_store_u8(actor() + GAME_ACTOR_APPROACH, 0);
      psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, FAR);
    } else {
      psp_store_u8(actor() + GAME_ACTOR_APPROACH, 1);
      const f32 left = horizontal_distance(actor() + GAME_ACTOR_TARGET_POINT) - APPROACH_MARGIN;
      psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, left < 0.0f ? 0.0f : left);
    }
  } else if (action() == 3) {
  run_action_3:
    distance_update_args(6, psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT), 0.0f);
    KIT_CALL_NOADDR(3, game_task::actor_approach_begin);
    if (psp_load_u8(actor() + GAME_ACTOR_APPROACH) == 0) seeded_timer();
  }
  pass_change(1);
  KIT_CALL_NOADDR(4, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d980 em21_change_action_group2: a0 the actor, a1 the action, a2 the mode; the case block
// of the action (below 28) through the table. Blocks 0x09d1d9dc .. 0x09d1db94 and the change at
// 0x09d1dd60/0x09d1dd64; the return 0x09d1dd74 (ra) and 0x09d1dd78 (the rest).
KIT_ENTRIES(em21_change_action_group2, inner(0x09d1d9dc), resume(0x09d1d9f4), inner(0x09d1dadc),
            inner(0x09d1db44), inner(0x09d1db94), inner(0x09d1dd60), inner(0x09d1dd64), inner(0x09d1dd74),
            inner(0x09d1dd78));
constexpr kit::frame_layout FRAME_OF_EM21_CHANGE_ACTION_GROUP2{
    GROUP2_FRAME, {{R_RA, G2_RA_SLOT}, {R_S2, G2_S2_SLOT}, {R_S1, G2_S1_SLOT}, {R_S0, G2_S0_SLOT}}};
KIT_BODY(em21_change_action_group2) {
  KIT_BEGIN(em21_change_action_group2);
  KIT_FRAME_OPEN(FRAME_OF_EM21_CHANGE_ACTION_GROUP2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  psp_store_u32(actor() + GAME_ACTOR_MOTION_SPEED, SPEED_1_0);
  if (action() >= GROUP2_BOUND) goto exit;
  KIT_JUMP(psp_load_u32(kit::add(EM21_GROUP2_CHANGE_CASES, 4 * action())));

  KIT_LABEL(0x09d1d9dc);  // block 1: the flag byte cleared and a far approach, then block 2 (0x09d1d9f4)
  psp_store_u8(work() + EM21_WORK_FLAG, 0);
  distance_update_args(2, FAR, 0.0f);
  KIT_CALL(0x09d1d9ec, game_task::actor_approach_begin);  // returns into block 2
  // block 2: a gauge step by the action, the gate, the change
  reg(R_A0) = actor();
  if (action() == 25) {
    KIT_CALL_NOADDR(2, game_task::actor_gauge1_raise_threshold);
  } else if (action() == 24) {
    KIT_CALL_NOADDR(3, game_task::actor_gauge0_raise_threshold);
  } else if (action() == 21) {
    KIT_CALL_NOADDR(4, game_task::actor_gauge2_raise_threshold);
  } else if (action() == 20) {
    KIT_CALL_NOADDR(5, game_task::actor_gauge1_end);
  } else if (action() == 19) {
    KIT_CALL_NOADDR(6, game_task::actor_gauge0_end);
  }
  EM21_DECISION_GATE(7, exit)
  goto change;

  KIT_LABEL(0x09d1dadc);  // block 3: the gate and a near approach
  EM21_DECISION_GATE(8, exit)
  distance_update_args(0, FAR, NEAR);
  KIT_CALL_NOADDR(9, game_task::actor_approach_begin);
  goto change;

  KIT_LABEL(0x09d1db44);  // block 4: the gate, then action 8
  EM21_DECISION_GATE(10, exit)
  reg(R_S1) = 8;
  goto change;

  KIT_LABEL(0x09d1db94);  // block 5: the waypoint run
  EM21_DECISION_GATE(11, exit)
  psp_store_u8(work() + EM21_WORK_PASS_COUNT, WAYPOINT_MARK);
  if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) == 0) {
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(12, game_task::actor_resolve_target_point);
    goto change;
  }
  reg(R_A0) = actor();
  reg(R_A1) = kit::add(reg(R_SP), WAYPOINT_SLOT);
  KIT_CALL_NOADDR(13, em21_pick_next_waypoint);
  psp_store_u16(actor() + GAME_ACTOR_REQUEST_INDEX, reg(R_V0));
  psp_store_u16(actor() + GAME_ACTOR_REQUEST_MODE, 2);
  psp_store_u16(actor() + GAME_ACTOR_REQUEST_PARAM, 2);
  reg(R_A0) = actor();
  reg(R_A1) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(14, game_task::actor_target_choice_switch);
  reg(R_A0) = actor();
  reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(15, game_task::yaw_between_points);
  if (kit::sub(kit::sub(reg(R_V0), psp_load_u32(actor() + GAME_ACTOR_YAW)) & 0xFFFF, QUARTER_TURN_OFF + 1) <=
      57343 - (QUARTER_TURN_OFF + 1)) {
    reg(R_S1) = 9;  // the target is more than 45 degrees off the facing
    goto change;
  }
  reg(R_A0) = actor();
  reg(R_A1) = kit::add(actor(), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(reg(R_SP), WAYPOINT_SLOT);
  KIT_CALL_NOADDR(16, game_task::yaw_between_points);
  if (kit::sub(kit::sub(reg(R_V0), psp_load_u32(actor() + GAME_ACTOR_YAW)) & 0xFFFF, SIDE_LOW) <=
          SIDE_HIGH - SIDE_LOW &&
      action() == 10) {
    reg(R_S1) = 11;
  }
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER,
                kit::trunc_w(horizontal_distance(actor() + GAME_ACTOR_TARGET_POINT) / 0.5f * 1.5f / 50.0f));

change:
  KIT_LABEL(0x09d1dd60);  // block 6: the change
  reg(R_A0) = actor();
  KIT_LABEL(0x09d1dd64);
  pass_change(2);
  KIT_CALL(0x09d1dd6c, game_task::actor_change_action);  // runs on into the return
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1dd78);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1dd98 em21_change_action_group3: a0 the actor, a1 the action, a2 the mode; the case block
// of the action (below 13) through the table. Blocks 0x09d1ddec .. 0x09d1de68; the return
// 0x09d1de78 (ra) and 0x09d1de7c (the rest).
KIT_ENTRIES(em21_change_action_group3, inner(0x09d1ddec), inner(0x09d1de30), inner(0x09d1de3c),
            inner(0x09d1de5c), inner(0x09d1de64), inner(0x09d1de68), inner(0x09d1de78), inner(0x09d1de7c));
KIT_BODY(em21_change_action_group3) {
  KIT_BEGIN(em21_change_action_group3);
  KIT_FRAME_OPEN(SMALL_LAYOUT);
  take_arguments();
  psp_store_u32(actor() + GAME_ACTOR_MOTION_SPEED, SPEED_1_0);
  if (action() >= GROUP3_BOUND) goto exit;
  KIT_JUMP(psp_load_u32(kit::add(EM21_GROUP3_CHANGE_CASES, 4 * action())));

  KIT_LABEL(0x09d1ddec);  // the gate, then the change
  EM21_DECISION_GATE(1, exit)
  goto change;

  KIT_LABEL(0x09d1de30);  // the em21 mark, then the change
  psp_store_u8(work() + EM21_WORK_BYTE_19, GROUP3_MARK);
  goto change;

  KIT_LABEL(0x09d1de3c);  // a backward approach, then the change
  distance_update_args(0, FAR, -NEAR);
  KIT_CALL_NOADDR(2, game_task::actor_approach_begin);
  goto change;

  KIT_LABEL(0x09d1de5c);  // no change
  goto exit;

change:
  KIT_LABEL(0x09d1de64);
  reg(R_A0) = actor();
  KIT_LABEL(0x09d1de68);
  pass_change(3);
  KIT_CALL(0x09d1de70, game_task::actor_change_action);  // runs on into the return
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1de7c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1de90 em21_pick_next_waypoint: a0 the actor, a1 the out vector; v0 = the index of the
// waypoint nearest the actor (X and Z only), the out vector the waypoint after it on the ring of
// four. An area without a run gives 0 and (1000, 0, 1000). The distance loop is 0x09d1df24, the
// return 0x09d1e03c.
constexpr kit::frame_layout FRAME_PICK_FRAME_RA_S0_S1_S2_S3{
    PICK_FRAME, {{R_RA, PICK_RA_SLOT}, {R_S0, PICK_S0_SLOT}, {R_S1, PICK_S1_SLOT}, {R_S2, PICK_S2_SLOT},
         {R_S3, PICK_S3_SLOT}}};
KIT_ENTRIES(em21_pick_next_waypoint, inner(0x09d1df24), inner(0x09d1e03c));
KIT_BODY(em21_pick_next_waypoint) {
  KIT_BEGIN(em21_pick_next_waypoint);
  KIT_FRAME_OPEN(FRAME_PICK_FRAME_RA_S0_S1_S2_S3);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = psp_load_u32(
      kit::add(psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) +
                            ACTOR_KIND_PARAMS_TABLE_SET),
               KIND_TARGET_DATA_ROUTE_TABLE));
  KIT_CALL_NOADDR(1, game_task::actor_id_switch);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S2) == 0) {
    psp_store_float(reg(R_S1), FAR);
    psp_store_float(reg(R_S1) + 4, 0.0f);
    psp_store_float(reg(R_S1) + 8, FAR);
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_S3) = 0;
  KIT_LABEL(0x09d1df24);  // d(i) for i = s3 .. 3
  while (reg(R_S3) < WAYPOINTS) {
    const u32 point = kit::add(reg(R_S2), kit::mul(reg(R_S3), WAYPOINT_SIZE));
    const u32 from = kit::add(reg(R_SP), PICK_FROM), to = kit::add(reg(R_SP), PICK_TO);
    psp_store_float(from, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION));
    psp_store_float(from + 4, 0.0f);
    psp_store_float(from + 8, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Z));
    psp_store_float(to, psp_load_float(point));
    psp_store_float(to + 4, 0.0f);
    psp_store_float(to + 8, psp_load_float(point + 8));
    const f32 dx = psp_load_float(to) - psp_load_float(from);
    const f32 dy = psp_load_float(to + 4) - psp_load_float(from + 4);
    const f32 dz = psp_load_float(to + 8) - psp_load_float(from + 8);
    psp_store_float(kit::add(reg(R_SP), PICK_DISTANCES + 4 * reg(R_S3)), std::sqrt(dx * dx + dy * dy + dz * dz));
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
  reg(R_V0) = 0;
  for (u32 i = 1; i < WAYPOINTS; ++i) {
    if (psp_load_float(kit::add(reg(R_SP), PICK_DISTANCES + 4 * i)) <
        psp_load_float(kit::add(reg(R_SP), PICK_DISTANCES + 4 * reg(R_V0)))) {
      reg(R_V0) = i;
    }
  }
  {
    const u32 next = kit::add(reg(R_S2), kit::mul(kit::add(reg(R_V0), 1) % WAYPOINTS, WAYPOINT_SIZE));
    psp_store_u32(reg(R_S1), psp_load_u32(next));
    psp_store_u32(reg(R_S1) + 4, psp_load_u32(next + 4));
    psp_store_u32(reg(R_S1) + 8, psp_load_u32(next + 8));
  }
done:
  KIT_LABEL(0x09d1e03c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em21
