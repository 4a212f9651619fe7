// The em40 action start routines of groups 0 to 4: each prepares what the new action's handler
// reads (gauges, turn rate, step timer, curve state, target point), may replace the action
// number, and makes the action current. Guest code: only with the CPU token.
#include <bit>

#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em40/em40_monster.h"
#include "game_records/em40/globals.h"

namespace game::em40 {

using kit::reg;

namespace {

constexpr u32 GROUP1_COUNT = 13, GROUP2_COUNT = 25, GROUP3_COUNT = 41;
constexpr u32 FAST_KIND = 40;
constexpr u32 KIND40_SPEED_BITS = 0x3F90A3D7;  // 1.13
constexpr u32 SPEED_133_BITS = 0x3FAA3D71;     // 1.33
constexpr u32 SPEED_128_BITS = 0x3FA3D70A;     // 1.28
constexpr f32 FAST_FORWARD = 50.0f;
constexpr u32 FAST_NUMBER = 18;
constexpr u32 CRUISE_LEGS = 4;
constexpr f32 FLIGHT_SPEED = 20.0f;
constexpr u32 HOVER_TIMER = 500;
constexpr u32 MOTION_FLAG_200 = 0x200;
constexpr u32 NO_PLAYER = 255;
constexpr u32 NO_TARGET_TIMER = 150;
constexpr f32 NORMAL_SPEED = 1.0f;

// The group start routines keep the actor in s0, the number in s1 and the mode in s2. Group 0:
// 16-byte frame, s0 +0, s1 +4, s2 +8, ra +12. Groups 1, 2 and 4: 32-byte frame, s0 +0, s1 +4,
// s2 +8, s3 +12, ra +16. Group 3: 48-byte frame, the scan vector +0, s0 +16, s1 +20, s2 +24,
// s3 +28, ra +32.
struct StartFrame {
  u32 size, s0, ra;
};
constexpr StartFrame SMALL{16, 0, 12}, WIDE{32, 0, 16}, SCAN{48, 16, 32};
constexpr u32 SCAN_VECTOR = 0;

void set_speed(u32 actor, f32 speed) { psp_store_float(actor + GAME_ACTOR_MOTION_SPEED, speed); }

// The group-1 timer rule on the halfword at OFFSET: while it is 0, the step timer becomes a value
// from 90 to 149 drawn from the random halfword +802.
void group1_timer_rule(u32 actor, u32 offset) {
  if (psp_load_u16(actor + offset) != 0) return;
  const u32 seed = psp_load_u16(actor + GAME_ACTOR_ACTION_SEED);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, (seed % 120 + 180) / 2);
}

// The start frame as a layout: s3 kept too in the frames larger than SMALL.
consteval kit::frame_layout start_layout(StartFrame f) {
  if (f.size == SMALL.size) return {f.size, {{R_RA, f.ra}, {R_S0, f.s0}, {R_S1, f.s0 + 4}, {R_S2, f.s0 + 8}}};
  return {f.size, {{R_RA, f.ra}, {R_S0, f.s0}, {R_S1, f.s0 + 4}, {R_S2, f.s0 + 8}, {R_S3, f.s0 + 12}}};
}
// After the open: the arguments into s0 to s2.
void take_arguments() {
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
}

u32 height_band(f32 h, f32 y, f32 d);

// The number the height band of column A (0) or B (1) starts.
u32 height_choice(u32 actor, u32 column, u32 number, f32 h) {
  const u32 slot = psp_load_u8(actor + GAME_ACTOR_TARGET_PLAYER);
  const u32 band = height_band(h, psp_load_float(actor + GAME_ACTOR_POSITION_Y),
                               psp_load_float(actor + GAME_ACTOR_PLAYER_GROUND_DISTANCES + 4 * slot));
  if (column == 1) return band == 0 ? 16 : band == 1 ? 30 : 31;
  const bool seven = (number & 0xFFFF) == 7;
  return band == 0 ? 8 : band == 1 ? (seven ? 7 : 14) : (seven ? 9 : 15);
}

bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }

// The distance from the actor's position to its target point, over x, y and z or (horizontal)
// with both y components taken as 0.0.
f32 target_distance(u32 actor, bool horizontal) {
  game_task::vec::Vec3 p = game_task::vec::load3(actor + GAME_ACTOR_POSITION);
  game_task::vec::Vec3 t = game_task::vec::load3(actor + GAME_ACTOR_TARGET_POINT);
  if (horizontal) p.y = t.y = 0.0f;
  return game_task::vec::distance(p, t);
}

}  // namespace

// 0x09d1b828 em40_begin_action_group0: a0 the actor, a1 the number, a2 the mode. The number's
// set-up (gauges, slot triple, flags), then movement mode 0 and the change to (0, number).
KIT_BODY(em40_begin_action_group0) {
  KIT_BEGIN(em40_begin_action_group0);
  KIT_FRAME_OPEN(start_layout(SMALL));
  take_arguments();
  set_speed(reg(R_S0), NORMAL_SPEED);
  reg(R_A0) = reg(R_S0);
  {
    const u32 n = reg(R_S1) & 0xFFFF;
    if (n == 40) {
      reg(R_A1) = 10000;
      KIT_CALL_NOADDR(1, game_task::actor_select_slot_triple);
    } else if (n == 31 || n == 27) {
      KIT_CALL_NOADDR(2, game_task::actor_gauge1_end);
    } else if (n == 29 || n == 21 || n == 20) {
      KIT_CALL_NOADDR(3, game_task::actor_gauge0_end);
    } else if (n == 28) {
      KIT_CALL_NOADDR(4, game_task::actor_gauge1_raise_threshold);
    } else if (n == 24) {
      KIT_CALL_NOADDR(5, game_task::actor_gauge0_raise_threshold);
    } else if (n == 23) {
      KIT_CALL_NOADDR(6, game_task::actor_reset_gauge_block);
    } else if (n == 18) {
      KIT_CALL_NOADDR(7, game_task::actor_reset_gauge_block_b);
    } else if (n == 36) {
      KIT_CALL_NOADDR(8, game_task::actor_gauge3_raise_threshold);
    } else if (n == 34) {
      KIT_CALL_NOADDR(9, game_task::actor_gauge2_raise_threshold);
    } else if (n == 8) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTER_1522, 0);
    } else if (n == 1 && psp_load_u8(reg(R_S0) + GAME_ACTOR_STATUS) == 1) {
      reg(R_S1) = 17;
    }
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(10, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The turn-rate update of a group-1 start: (actor, FLAGS, f12 = NEAR, f13 = FAR).
#define EM40_TURN_RATE(N, FLAGS, NEAR, FAR) \
  reg(R_A0) = reg(R_S0);                    \
  reg(R_A1) = (FLAGS);                      \
  guest_regs.f[12] = (NEAR);                \
  guest_regs.f[13] = (FAR);                 \
  KIT_CALL_NOADDR(N, game_task::actor_approach_begin)

// 0x09d1b9f8 em40_begin_action_group1: a0 the actor, a1 the number, a2 the mode (s0..s2). The case
// entries 0x09d1ba50 .. 0x09d1bc60 prepare the number's turn rate and step timer; the commit is
// the change to (1, number), which returns to the exit 0x09d1bc70 (ra reloaded); 0x09d1bc74
// restores s0..s3, releases the 32-byte frame and returns.
KIT_ENTRIES(em40_begin_action_group1, inner(0x09d1ba50), inner(0x09d1bae8), inner(0x09d1bb00), inner(0x09d1bb50),
            inner(0x09d1bbac), inner(0x09d1bc08), inner(0x09d1bc54), inner(0x09d1bc5c), inner(0x09d1bc60),
            resume(0x09d1bc70), inner(0x09d1bc74));
KIT_BODY(em40_begin_action_group1) {
  KIT_BEGIN(em40_begin_action_group1);
  KIT_FRAME_OPEN(start_layout(WIDE));
  take_arguments();
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  set_speed(reg(R_S0), NORMAL_SPEED);
  if ((reg(R_S1) & 0xFFFF) >= GROUP1_COUNT) goto group1_exit;
  KIT_JUMP(psp_load_u32(EM40_GROUP1_BEGIN_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1ba50);  // below the kind's share of the maximum hit points: number 6
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, game_task::actor_kind_hp_fraction);
  {
    const f32 max_hp = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX))));
    const u32 threshold = kit::sext16(kit::trunc_w(max_hp * guest_regs.f[0]));
    if (kit::slt(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS)), threshold) != 0) {
      reg(R_S1) = 6;
      goto own_turn_rate;
    }
  }
  EM40_TURN_RATE(2, 0, 1000.0f, 500.0f);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) group1_timer_rule(reg(R_S0), GAME_ACTOR_REQUEST_MODE);
  goto commit;

  KIT_LABEL(0x09d1bae8);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_STATUS) == 1) reg(R_S1) = 5;
  goto commit;

  KIT_LABEL(0x09d1bb00);
  EM40_TURN_RATE(3, 2, 1000.0f, 500.0f);
  group1_timer_rule(reg(R_S0), GAME_ACTOR_CURRENT_MODE);
  goto commit;

  KIT_LABEL(0x09d1bb50);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, SPEED_133_BITS);
  EM40_TURN_RATE(4, 0, 700.0f, 500.0f);
  group1_timer_rule(reg(R_S0), GAME_ACTOR_CURRENT_MODE);
  goto commit;

  KIT_LABEL(0x09d1bbac);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, SPEED_133_BITS);
  EM40_TURN_RATE(5, 0, 500.0f, 1280.0f);
  group1_timer_rule(reg(R_S0), GAME_ACTOR_CURRENT_MODE);
  goto commit;

own_turn_rate:
  KIT_LABEL(0x09d1bc08);
  EM40_TURN_RATE(6, 6, psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT), 0.0f);
  group1_timer_rule(reg(R_S0), GAME_ACTOR_CURRENT_MODE);
  goto commit;

  KIT_LABEL(0x09d1bc54);  // no change of action
  goto group1_exit;

  KIT_LABEL(0x09d1bc5c);
  reg(R_A0) = reg(R_S0);
commit:
  KIT_LABEL(0x09d1bc60);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL(0x09d1bc68, game_task::actor_change_action);
group1_exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1bc74);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1bc90 em40_begin_action_group2: a0 the actor, a1 the number, a2 the mode (s0..s2, 32-byte
// frame). The case entries 0x09d1bce4 .. 0x09d1bfa4 prepare the number's step timer, target and
// speeds; 0x09d1bfa8 is the change to (2, number) with a0 as it stands, 0x09d1bfb8 the exit
// without a change and 0x09d1bfbc the release after ra is reloaded.
KIT_ENTRIES(em40_begin_action_group2, inner(0x09d1bce4), inner(0x09d1bd0c), inner(0x09d1bd3c), inner(0x09d1be18),
            inner(0x09d1be74), inner(0x09d1be84), inner(0x09d1bec4), inner(0x09d1bf2c), inner(0x09d1bf9c),
            inner(0x09d1bfa4), inner(0x09d1bfa8), inner(0x09d1bfb8), inner(0x09d1bfbc));
KIT_BODY(em40_begin_action_group2) {
  KIT_BEGIN(em40_begin_action_group2);
  KIT_FRAME_OPEN(start_layout(WIDE));
  take_arguments();
  set_speed(reg(R_S0), NORMAL_SPEED);
  if ((reg(R_S1) & 0xFFFF) >= GROUP2_COUNT) goto group2_exit;
  KIT_JUMP(psp_load_u32(EM40_GROUP2_BEGIN_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1bce4);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == FAST_KIND) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, KIND40_SPEED_BITS);
  }
  goto group2_change;

  KIT_LABEL(0x09d1bd0c);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0 &&
      !(psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED) < FAST_FORWARD)) {
    reg(R_S1) = FAST_NUMBER;
  }
  goto group2_change;

  KIT_LABEL(0x09d1bd3c);
  psp_store_u8(reg(R_S0) + EM40_MONSTER_LEG_COUNTER, CRUISE_LEGS);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) goto group2_change;
  if (network_play() && (reg(R_S2) & 0xFF) == 0) goto group2_change;
  psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 3);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE, 2);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, 2);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_target_choice_switch, reg(R_S0),
                       kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,
                kit::trunc_w(target_distance(reg(R_S0), true) * 1.5f / 50.0f));
  goto group2_change;

  KIT_LABEL(0x09d1be18);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
  psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, FLIGHT_SPEED);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,
                kit::mul(3, kit::trunc_w(target_distance(reg(R_S0), false) /
                                         psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED))));
  goto group2_change;

  KIT_LABEL(0x09d1be74);
  KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(kit::add(psp_load_u32(reg(R_S0)), GAME_ACTOR_VT_AREA_MOVED)), reg(R_S0));
  KIT_LABEL(0x09d1be84);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0 ||
      psp_load_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE) == 3) {
    goto group2_change;
  }
  MONSTER_CHANGE_ACTION_NOADDR(4, reg(R_S0), 2, 0, 1);
  goto group2_exit;

  KIT_LABEL(0x09d1bec4);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE, 2);
    if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_200) != 0) {
      psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, 3);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, 0);
    } else {
      psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, 0);
    }
    KIT_CALL_NOADDR_WITH(5, game_task::actor_target_choice_switch, reg(R_S0),
                         kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
  }
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOVER_TIMER);
  KIT_CALL_TO_NOADDR_WITH(6, psp_load_u32(kit::add(psp_load_u32(reg(R_S0)), GAME_ACTOR_VT_AREA_MOVED)), reg(R_S0));
  goto group2_change;

  KIT_LABEL(0x09d1bf2c);
  if (psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED) <= 0.0f) {
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, FLIGHT_SPEED);
  }
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,
                  kit::trunc_w(target_distance(reg(R_S0), false) /
                               psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED)));
  }
  goto group2_change;

  KIT_LABEL(0x09d1bf9c);  // no change of action
  goto group2_exit;

group2_change:
  KIT_LABEL(0x09d1bfa4);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09d1bfa8);  // a0 = the actor
  reg(R_A1) = 2;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(7, game_task::actor_change_action);
  KIT_FRAME_RELOAD_RA();
  goto group2_release;
group2_exit:
  KIT_LABEL(0x09d1bfb8);
  KIT_FRAME_RELOAD_RA();
group2_release:
  KIT_LABEL(0x09d1bfbc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// The band of the target player's height h against the actor's height y, with limits by the
// distance d to that player: 0 low, 1 middle, 2 high.
namespace {
u32 height_band(f32 h, f32 y, f32 d) {
  f32 low, high;
  if (d <= 1000.0f) {
    low = y + 50.0f;
    high = y + 150.0f;
  } else if (d <= 2000.0f) {
    low = y - 150.0f;
    high = y + 300.0f;
  } else {
    low = y - 200.0f;
    high = y + 400.0f;
  }
  if (h <= low) return 0;
  return h <= high ? 1 : 2;
}
}  // namespace

// The height choice of the group-3 entries 0x09d1c12c (COLUMN 0) and 0x09d1c338 (COLUMN 1): the
// number from the target player's height band, when control, the target and the play allow.
#define EM40_HEIGHT_CHOICE(N, COLUMN)                                                                    \
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0 && !(network_play() && (reg(R_S2) & 0xFF) == 0) && \
      psp_load_u16(reg(R_S0) + GAME_ACTOR_CURRENT_MODE) == 1 &&                                           \
      psp_load_u16(reg(R_S0) + GAME_ACTOR_CURRENT_PARAM) == 0 &&                                          \
      psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER) != NO_PLAYER) {                                   \
    reg(R_A0) = reg(R_S0);                                                                               \
    reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER);                                       \
    reg(R_A2) = kit::add(reg(R_SP), SCAN_VECTOR);                                                        \
    reg(R_A3) = 0;                                                                                       \
    KIT_CALL_NOADDR(N, game_task::target_slot_position_get);                                             \
    reg(R_S1) = height_choice(reg(R_S0), COLUMN, reg(R_S1), psp_load_float(kit::add(reg(R_SP), SCAN_VECTOR + 4))); \
  }

// 0x09d1bfd0 em40_begin_action_group3: a0 the actor, a1 the number, a2 the mode (s0..s2, 48-byte
// frame with the scan vector at +0). The case entries 0x09d1c028 .. 0x09d1c670 refresh the
// target player and set speeds, the repeat count, a step timer or the number by height.
KIT_ENTRIES(em40_begin_action_group3, inner(0x09d1c028), inner(0x09d1c038), inner(0x09d1c050), inner(0x09d1c058),
            inner(0x09d1c068), inner(0x09d1c07c), inner(0x09d1c098), inner(0x09d1c12c), inner(0x09d1c338),
            inner(0x09d1c4f8), inner(0x09d1c570), inner(0x09d1c5f4), inner(0x09d1c670));
KIT_BODY(em40_begin_action_group3) {
  KIT_BEGIN(em40_begin_action_group3);
  KIT_FRAME_OPEN(start_layout(SCAN));
  take_arguments();
  set_speed(reg(R_S0), NORMAL_SPEED);
  if ((reg(R_S1) & 0xFFFF) >= GROUP3_COUNT) goto group3_change;
  KIT_JUMP(psp_load_u32(EM40_GROUP3_BEGIN_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1c028);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_target_yaw_update, reg(R_S0));
  goto group3_change;

  KIT_LABEL(0x09d1c038);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, SPEED_133_BITS);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_target_yaw_update, reg(R_S0));
  goto group3_change;

  KIT_LABEL(0x09d1c050);
  KIT_CALL_NOADDR_WITH(3, game_task::actor_target_yaw_update, reg(R_S0));
  KIT_LABEL(0x09d1c058);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, SPEED_128_BITS);
  goto group3_change;

  KIT_LABEL(0x09d1c068);
  psp_store_u8(reg(R_S0) + EM40_MONSTER_REPEAT_COUNT, 1);
  KIT_CALL_NOADDR_WITH(4, game_task::actor_target_yaw_update, reg(R_S0));
  goto group3_change;

  KIT_LABEL(0x09d1c07c);
  set_speed(reg(R_S0), 1.25f);
  psp_store_u8(reg(R_S0) + EM40_MONSTER_REPEAT_COUNT, 1);
  KIT_CALL_NOADDR_WITH(5, game_task::actor_target_yaw_update, reg(R_S0));
  goto group3_change;

  KIT_LABEL(0x09d1c098);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER) == NO_PLAYER) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, NO_TARGET_TIMER);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_APPROACH, 0);
  } else {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_APPROACH, 1);
    const f32 d = target_distance(reg(R_S0), true);
    psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, d);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::add(kit::trunc_w(d / 30.0f), 30));
  }
  goto group3_change;

  KIT_LABEL(0x09d1c12c);
  psp_store_u8(reg(R_S0) + EM40_MONSTER_REPEAT_COUNT, 1);
  EM40_HEIGHT_CHOICE(6, 0);
  KIT_CALL_NOADDR_WITH(7, game_task::actor_target_yaw_update, reg(R_S0));
  goto group3_change;

  KIT_LABEL(0x09d1c338);
  set_speed(reg(R_S0), 1.25f);
  psp_store_u8(reg(R_S0) + EM40_MONSTER_REPEAT_COUNT, 1);
  EM40_HEIGHT_CHOICE(8, 1);
  KIT_CALL_NOADDR_WITH(9, game_task::actor_target_yaw_update, reg(R_S0));
  goto group3_change;

  KIT_LABEL(0x09d1c4f8);
  psp_store_u8(reg(R_S0) + EM40_MONSTER_REPEAT_COUNT, 1);
  KIT_CALL_NOADDR_WITH(10, game_task::actor_target_yaw_update, reg(R_S0));
  goto group3_change;

  KIT_LABEL(0x09d1c570);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, SPEED_128_BITS);
  psp_store_u8(reg(R_S0) + EM40_MONSTER_REPEAT_COUNT, 1);
  KIT_CALL_NOADDR_WITH(11, game_task::actor_target_yaw_update, reg(R_S0));
  goto group3_change;

  KIT_LABEL(0x09d1c5f4);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, SPEED_128_BITS);
  psp_store_u8(reg(R_S0) + EM40_MONSTER_REPEAT_COUNT, 1);
  KIT_CALL_NOADDR_WITH(12, game_task::actor_target_yaw_update, reg(R_S0));
  goto group3_change;

group3_change:
  KIT_LABEL(0x09d1c670);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(13, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c6a0 em40_begin_action_group4: a0 the actor, a1 the number, a2 the mode (s0..s2, 32-byte
// frame). The number's gauge or state set-up, then the change to (4, number) for any number.
KIT_BODY(em40_begin_action_group4) {
  KIT_BEGIN(em40_begin_action_group4);
  KIT_FRAME_OPEN(start_layout(WIDE));
  take_arguments();
  set_speed(reg(R_S0), NORMAL_SPEED);
  reg(R_A0) = reg(R_S0);
  {
    const u32 n = reg(R_S1) & 0xFFFF;
    if (n == 24) {
      KIT_CALL_NOADDR(1, game_task::actor_gauge_dispatch);
    } else if (n == 23) {
      KIT_CALL_NOADDR(2, game_task::actor_gauge3_raise_threshold);
    } else if (n == 22 || n == 21) {
      KIT_CALL_NOADDR(3, game_task::actor_gauge3_end);
    } else if (n == 20) {
      KIT_CALL_NOADDR(4, game_task::actor_state_apply);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 5;
      KIT_CALL_NOADDR(5, game_task::actor_update_1908);
    } else if (n == 19) {
      KIT_CALL_NOADDR(6, game_task::actor_gauge1_raise_threshold);
    } else if (n == 18) {
      KIT_CALL_NOADDR(7, game_task::actor_gauge0_raise_threshold);
    } else if (n == 17) {
      KIT_CALL_NOADDR(8, game_task::actor_gauge2_raise_threshold);
    } else if (n == 16) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, 2);
      KIT_CALL_NOADDR(9, game_task::actor_gauge_dispatch);
    } else if (n == 14 || n == 11) {
      KIT_CALL_NOADDR(10, game_task::actor_gauge2_end);
    } else if (n == 12) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, 50);
      KIT_CALL_NOADDR(11, game_task::actor_gauge_dispatch);
    } else if (n == 4) {
      KIT_CALL_NOADDR(12, game_task::actor_gauge_dispatch);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FINAL_MARKS, psp_load_u8(reg(R_S0) + GAME_ACTOR_FINAL_MARKS) | 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_PART_STATE, kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_PART_STATE), 1) & 0xFF);
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(13, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em40
