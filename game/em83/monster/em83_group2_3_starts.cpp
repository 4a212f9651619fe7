// The em83 start routines of action groups 2 and 3 (gauges, heights, the redirect back to action
// (0, 1) while the monster may change action, the waypoint approach with its turn check and
// countdown, the player target), and the choice of the next waypoint of the monster's area.
// Main thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_task/kind_target_data.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace game::em83 {
namespace {

constexpr u32 GROUP2_CASE_COUNT = 35, GROUP3_CASE_COUNT = 13;
constexpr u32 AREA_BOUND_BIT = 0x40;      // in the action flag word +1040
constexpr u32 MOTION_FLAG_800 = 0x800;    // in the motion flags +1592
constexpr f32 HEIGHT_START = 500.0f, HEIGHT_FAR = 1000.0f;
constexpr f32 NEAR_DISTANCE = 1000.0f, MARGIN = 500.0f;
constexpr u32 APPROACH_MARK = 4;
constexpr u32 WAYPOINTS = 4, WAYPOINT_SIZE = 12;

// em83_group2_action_start's frame: the next waypoint W at +16, s0 the monster +32, s1 the action
// index +36, s2 the mode +40, ra +44.
constexpr u32 G2_FRAME = 48, G2_WAYPOINT = 16;

bool may_change(u32 monster) { return psp_load_u8(monster + GAME_ACTOR_CONTROLLED) != 0; }
// The ground-plane distance between two points (their y taken as 0).
f32 ground_distance(u32 p, u32 q) {
  const f32 dx = psp_load_float(p) - psp_load_float(q);
  const f32 dy = 0.0f - 0.0f;
  const f32 dz = psp_load_float(p + 8) - psp_load_float(q + 8);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// The redirect rule on em83_area_mismatch_test: back to (0, 1) and out while the monster may
// change action and the test answers 0.
#define EM83_AREA_REDIRECT(n, OUT)                                     \
  do {                                                                 \
    if (::game::em83::may_change(kit::reg(R_S0))) {                    \
      kit::reg(R_A0) = kit::reg(R_S0);                                 \
      kit::reg(R_A1) = 0;                                              \
      KIT_CALL_NOADDR(n##0, em83_flag20_or_away_test);                 \
      if (kit::reg(R_V0) == 0) {                                       \
        MONSTER_CHANGE_ACTION_NOADDR(n##1, kit::reg(R_S0), 0, 1, 1);   \
        goto OUT;                                                      \
      }                                                                \
    }                                                                  \
  } while (0)
// The distance budget: actor_turn_rate_update (monster, 0, 1000.0, 500.0).
#define EM83_BUDGET(n)                               \
  do {                                               \
    kit::reg(R_A0) = kit::reg(R_S0);                 \
    kit::reg(R_A1) = 0;                              \
    guest_regs.f[12] = ::game::em83::NEAR_DISTANCE;  \
    guest_regs.f[13] = ::game::em83::MARGIN;         \
    KIT_CALL_NOADDR(n, game_task::actor_turn_rate_update); \
  } while (0)

// 0x09d1dd58 em83_group2_action_start: a0 the monster, a1 the action index (low 16 bits select the
// case of the overlay's table), a2 the hand-off mode. The cases continue in this body's frame.
KIT_ENTRIES(em83_group2_action_start, inner(0x09d1ddbc), inner(0x09d1de90), inner(0x09d1def8),
            inner(0x09d1df48), inner(0x09d1e10c), inner(0x09d1e120), inner(0x09d1e128),
            inner(0x09d1e16c), inner(0x09d1e1d8), inner(0x09d1e1e0), inner(0x09d1e1e4),
            inner(0x09d1e1f4), inner(0x09d1e1f8));
constexpr kit::frame_layout EM83_GROUP2_ACTION_START_FRAME{G2_FRAME, {{R_RA, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_BODY(em83_group2_action_start) {
  KIT_BEGIN(em83_group2_action_start);
  KIT_FRAME_OPEN(EM83_GROUP2_ACTION_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_float(reg(R_S0) + GAME_ACTOR_DEPTH, HEIGHT_START);
  if ((reg(R_S1) & 0xFFFF) >= GROUP2_CASE_COUNT) goto out;
  KIT_JUMP(psp_load_u32(EM83_GROUP2_START_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1ddbc);  // a gauge by the action index, then the redirect rule
  reg(R_V1) = reg(R_S1) & 0xFFFF;
  if (reg(R_V1) == 25) {
    KIT_CALL_NOADDR_WITH(1, game_task::actor_gauge1_raise_threshold, kit::reg(R_S0));
  } else if (reg(R_V1) == 24) {
    KIT_CALL_NOADDR_WITH(2, game_task::actor_gauge0_raise_threshold, kit::reg(R_S0));
  } else if (reg(R_V1) == 21) {
    KIT_CALL_NOADDR_WITH(3, game_task::actor_gauge2_raise_threshold, kit::reg(R_S0));
  } else if (reg(R_V1) == 20) {
    KIT_CALL_NOADDR_WITH(4, game_task::actor_gauge1_end, kit::reg(R_S0));
  } else if (reg(R_V1) == 19) {
    KIT_CALL_NOADDR_WITH(5, game_task::actor_gauge0_end, kit::reg(R_S0));
  }
  EM83_AREA_REDIRECT(6, out);
  goto plain;

  KIT_LABEL(0x09d1de90);  // the redirect rule, then the distance budget
  EM83_AREA_REDIRECT(7, out);
  EM83_BUDGET(8);
  goto plain;

  KIT_LABEL(0x09d1def8);  // the redirect rule, then action index 8
  EM83_AREA_REDIRECT(9, out);
  reg(R_A2) = 8;
  goto change;

  KIT_LABEL(0x09d1df48);  // the approach
  EM83_AREA_REDIRECT(10, out);
  psp_store_u8(reg(R_S0) + EM83_MONSTER_BYTE_1943, APPROACH_MARK);
  if (!may_change(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(11, game_task::actor_copy_slots_1290_to_1284);
    goto plain;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), G2_WAYPOINT);
  KIT_CALL_NOADDR(12, em83_pick_next_waypoint);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, reg(R_V0) & 0xFFFF);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_MODE, 2);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, 2);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(13, game_task::actor_copy_slots_1284_to_1290);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(14, game_task::yaw_between_points);
  {
    const u32 d1 = kit::sub(reg(R_V0), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF;
    if (d1 >= 0x2001 && d1 < 0xE000) {
      reg(R_S1) = 9;
      goto plain;
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(reg(R_SP), G2_WAYPOINT);
  KIT_CALL_NOADDR(15, game_task::yaw_between_points);
  {
    const u32 m = reg(R_S0);
    const u32 d2 = kit::sub(reg(R_V0), psp_load_u32(m + GAME_ACTOR_YAW)) & 0xFFFF;
    if (d2 >= 0x4000 && d2 <= 0xC000 && (reg(R_S1) & 0xFFFF) == 10) reg(R_S1) = 11;
    const f32 d = ground_distance(m + GAME_ACTOR_POSITION, m + GAME_ACTOR_TARGET_POINT);
    psp_store_u32(m + GAME_ACTOR_STEP_TIMER, kit::trunc_w(d / 0.5f * 1.5f / 50.0f));
  }
  goto plain;

  KIT_LABEL(0x09d1e10c);  // height 0.0 and motion flag 0x800, then the flag-0x40 rule
  psp_store_float(reg(R_S0) + GAME_ACTOR_DEPTH, 0.0f);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) | MOTION_FLAG_800);
  goto bound_rule;

  KIT_LABEL(0x09d1e120);  // height 1000.0, then the flag-0x40 rule
  psp_store_float(reg(R_S0) + GAME_ACTOR_DEPTH, HEIGHT_FAR);
bound_rule:
  KIT_LABEL(0x09d1e128);  // the flag-0x40 redirect rule
  if (may_change(reg(R_S0)) && (psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & AREA_BOUND_BIT) == 0) {
    MONSTER_CHANGE_ACTION_NOADDR(16, kit::reg(R_S0), 0, 1, 1);
    goto out;
  }
  goto plain;

  KIT_LABEL(0x09d1e16c);  // height 1000.0, the flag-0x40 rule, the distance budget
  psp_store_float(reg(R_S0) + GAME_ACTOR_DEPTH, HEIGHT_FAR);
  if (may_change(reg(R_S0)) && (psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & AREA_BOUND_BIT) == 0) {
    MONSTER_CHANGE_ACTION_NOADDR(17, kit::reg(R_S0), 0, 1, 1);
    goto out;
  }
  EM83_BUDGET(18);
  goto plain;

  KIT_LABEL(0x09d1e1d8);  // no change
  goto out;

plain:
  KIT_LABEL(0x09d1e1e0);  // the plain change: the index as it stands
  reg(R_A2) = reg(R_S1);
change:
  KIT_LABEL(0x09d1e1e4);  // the change with the index in a2
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A3) = reg(R_S2);
  KIT_CALL(0x09d1e1ec, game_task::actor_change_action);
out:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1e1f8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1e218 em83_group3_action_start: a0 the monster, a1 the action index (low 16 bits select the
// case), a2 the hand-off mode. 32-byte frame (this body's own): s3 the em83 record +12, s0 the
// monster +16, s1 the index +20, s2 the mode +24, ra +28; the cases continue in it.
KIT_ENTRIES(em83_group3_action_start, inner(0x09d1e26c), inner(0x09d1e274), inner(0x09d1e2bc),
            inner(0x09d1e2d8), inner(0x09d1e2dc), inner(0x09d1e2ec), inner(0x09d1e2f0));
constexpr kit::frame_layout EM83_GROUP3_ACTION_START_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16},
                                                               {R_S3, 12}}};
KIT_BODY(em83_group3_action_start) {
  KIT_BEGIN(em83_group3_action_start);
  KIT_FRAME_OPEN(EM83_GROUP3_ACTION_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = kit::add(reg(R_S0), EM83_MONSTER_BLOCK);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if ((reg(R_S1) & 0xFFFF) >= GROUP3_CASE_COUNT) goto out;
  KIT_JUMP(psp_load_u32(EM83_GROUP3_START_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1e26c);  // a player target, then the redirect rule
  KIT_CALL_NOADDR_WITH(1, game_task::actor_target_player_select, kit::reg(R_S0));
  KIT_LABEL(0x09d1e274);  // the redirect rule
  EM83_AREA_REDIRECT(2, out);
  goto change;

  KIT_LABEL(0x09d1e2bc);  // the record's byte +19 and a player target, no redirect
  psp_store_u8(kit::add(reg(R_S3), EM83_MONSTER_BYTE_1955 - EM83_MONSTER_BLOCK), 1);
  KIT_CALL_NOADDR_WITH(3, game_task::actor_target_player_select, kit::reg(R_S0));
  goto change;

  KIT_LABEL(0x09d1e2d8, 0x09d1e2dc);  // the change
change:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL(0x09d1e2e4, game_task::actor_change_action);
out:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1e2f0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1e308 em83_pick_next_waypoint: a0 the monster, a1 the 3-float output. v0 the index of the
// waypoint nearest the monster, the output the one after it. 32-byte frame (its own): the four
// distances at +0, s0 the monster +16, s1 the output +20, ra +24. The distance loop (0x09d1e39c)
// keeps the list in a2 and the index in a3; 0x09d1e4b4 returns.
constexpr kit::frame_layout EM83_PICK_NEXT_WAYPOINT_FRAME{
    32, {{R_RA, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(em83_pick_next_waypoint, inner(0x09d1e39c), inner(0x09d1e4b4));
KIT_BODY(em83_pick_next_waypoint) {
  KIT_BEGIN(em83_pick_next_waypoint);
  KIT_FRAME_OPEN(EM83_PICK_NEXT_WAYPOINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = psp_load_u32(kit::add(psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_TABLE_SET +
                                                 kit::mul(ACTOR_KIND_PARAMS_SIZE, psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE))),
                                    KIND_TARGET_DATA_ROUTE_TABLE));
  KIT_CALL_NOADDR(1, game_task::actor_id_switch);
  if (reg(R_V0) == 0) {
    psp_store_float(reg(R_S1), 1000.0f);
    psp_store_float(reg(R_S1) + 4, 0.0f);
    psp_store_float(reg(R_S1) + 8, 1000.0f);
    reg(R_V0) = 0;
    goto out;
  }
  reg(R_A2) = reg(R_V0);
  reg(R_A3) = 0;
  KIT_LABEL(0x09d1e39c);  // the distance loop
  while (reg(R_A3) < WAYPOINTS) {
    psp_store_float(kit::add(reg(R_SP), 4 * reg(R_A3)),
                    ground_distance(reg(R_S0) + GAME_ACTOR_POSITION, kit::add(reg(R_A2), WAYPOINT_SIZE * reg(R_A3))));
    reg(R_A3) = kit::add(reg(R_A3), 1);
  }
  {
    u32 n = 0;
    f32 best = psp_load_float(reg(R_SP));
    for (u32 i = 1; i < WAYPOINTS; ++i) {
      const f32 d = psp_load_float(kit::add(reg(R_SP), 4 * i));
      if (best > d) {
        best = d;
        n = i;
      }
    }
    const u32 next = kit::add(reg(R_A2), WAYPOINT_SIZE * ((n + 1) & 3));
    psp_store_u32(reg(R_S1), psp_load_u32(next));
    psp_store_u32(reg(R_S1) + 4, psp_load_u32(next + 4));
    psp_store_u32(reg(R_S1) + 8, psp_load_u32(next + 8));
    reg(R_V0) = n;
  }
out:
  KIT_LABEL(0x09d1e4b4);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
