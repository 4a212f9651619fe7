// The em14 monster's change_action method with its inline group preparations (gauges of group
// 4, placement of group 5, area arrival of group 7), the kind set-up entry, and the starters of
// groups 0 (gauge actions) and 3 (target actions). Main thread only, while em14 holds the
// monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em14/globals.h"

namespace game::em14 {
namespace {

constexpr u32 GROUP_COUNT = 8;
constexpr u32 ARRIVAL_INDEX = 16;
constexpr u32 PLACEMENT_INDEX = 3;
constexpr u32 NO_TARGET_PLAYER = 255;
constexpr u32 NO_TARGET_TIMER = 150;
constexpr u32 AREA_IS_INDEX = 0xFFFF;

// The four arrival points of the two arenas with fixed arrivals: x and z bits, yaw.
struct ArrivalPoint {
  u32 x, z, yaw;
};
constexpr ArrivalPoint AREA22_POINTS[4] = {{0x462A1C66u, 0x4632DACDu, 0x91D3},
                                           {0x4619959Au, 0x46084666u, 0x1B78},
                                           {0x46057266u, 0x461F8D9Au, 0x73BF},
                                           {0x4612F666u, 0x461D6CCDu, 0x7556}};
constexpr ArrivalPoint AREA9_POINTS[4] = {{0x460B2ACDu, 0x4627DA66u, 0x5BB5},
                                          {0x46151F33u, 0x45FA7CCDu, 0x24FB},
                                          {0x46428D33u, 0x45FDDB33u, 0xCB61},
                                          {0x4646BE66u, 0x46177533u, 0xCFA3}};

void normal_speed(u32 monster) { psp_store_float(monster + GAME_ACTOR_MOTION_SPEED, 1.0f); }

}  // namespace

// 0x09d1e468 em14_change_action: a0 the monster, a1 group, a2 index, a3 mode. 32-byte frame:
// s0 (monster) +12, s1 (group) +16, s2 (index) +20, s3 (mode) +24, ra +28. The group cases are
// entered by the jump table with those registers; 0x09d1e97c is the common end (group 6's case),
// 0x09d1e998 reloads ra and 0x09d1e99c releases the frame.
KIT_ENTRIES(em14_change_action, inner(0x09d1e4f4), inner(0x09d1e50c), inner(0x09d1e524), inner(0x09d1e53c),
            inner(0x09d1e554), inner(0x09d1e5a8), inner(0x09d1e714), inner(0x09d1e97c), inner(0x09d1e998),
            inner(0x09d1e99c));
constexpr kit::frame_layout FRAME_OF_EM14_CHANGE_ACTION{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(em14_change_action) {
  KIT_BEGIN(em14_change_action);
  KIT_FRAME_OPEN(FRAME_OF_EM14_CHANGE_ACTION);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    KIT_CALL_NOADDR(1, game_task::actor_pick_initial_target);
  } else if ((reg(R_S3) & 0xFF) == 3 || (reg(R_S3) & 0xFF) == 4) {
    goto reload;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);
  if ((reg(R_S1) & 0xFFFF) >= GROUP_COUNT) goto reload;
  KIT_JUMP(psp_load_u32(EM14_CHANGE_ACTION_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1e4f4);  // group 0
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(3, em14_start_group0_action);
  goto reload;
  KIT_LABEL(0x09d1e50c);  // group 1
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(4, em14_start_group1_action);
  goto reload;
  KIT_LABEL(0x09d1e524);  // group 2
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(5, em14_start_group2_action);
  goto reload;
  KIT_LABEL(0x09d1e53c);  // group 3
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(6, em14_start_group3_action);
  goto reload;

  KIT_LABEL(0x09d1e554);  // group 5: index 3 may place the monster from the area's table
  if ((reg(R_S2) & 0xFFFF) == PLACEMENT_INDEX) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(7, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(8, game_task::actor_place_from_area_table);
    }
  }
  goto common_end;

  KIT_LABEL(0x09d1e5a8);  // group 4: the gauge step of the index
  reg(R_A0) = reg(R_S0);
  {
    const u32 index = reg(R_S2) & 0xFFFF;
    if (index == 4) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FINAL_MARKS, psp_load_u8(reg(R_S0) + GAME_ACTOR_FINAL_MARKS) | 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_PART_STATE, kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_PART_STATE), 1) & 0xFF);
      goto group4_dispatch;
    }
    if (index == 11 || index == 14) goto group4_gauge2_end;
    if (index == 15) goto group4_state_apply;
    if (index == 17) goto group4_gauge2_raise;
    if (index == 18) goto group4_gauge0_raise;
    if (index == 19) goto group4_dispatch;
    if (index == 20 || index == 21 || index == 22) goto group4_gauge3_end;
    if (index == 23) goto group4_gauge3_raise;
    goto common_end;
  }
  group4_dispatch:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, game_task::actor_gauge_dispatch);
  goto common_end;
  group4_gauge2_end:
  KIT_CALL_NOADDR(10, game_task::actor_gauge2_end);
  goto common_end;
  group4_state_apply:
  KIT_CALL_NOADDR(11, game_task::actor_state_apply);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(12, game_task::actor_update_1908);
  goto common_end;
  group4_gauge2_raise:
  KIT_CALL_NOADDR(13, game_task::actor_gauge2_raise_threshold);
  goto common_end;
  group4_gauge0_raise:
  KIT_CALL_NOADDR(14, game_task::actor_gauge0_raise_threshold);
  goto common_end;
  group4_gauge3_end:
  KIT_CALL_NOADDR(15, game_task::actor_gauge3_end);
  goto common_end;
  group4_gauge3_raise:
  KIT_CALL_NOADDR(16, game_task::actor_gauge3_raise_threshold);
  goto common_end;

  KIT_LABEL(0x09d1e714);  // group 7: the arrival of index 16
  if ((reg(R_S2) & 0xFFFF) == ARRIVAL_INDEX) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SLOPE_HOLD, 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ENTRY_REFUSED, 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 4);
    {
      const u32 s = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
      u32 area = psp_load_u16(MAP_VARIANT_TABLE + 2 * s);
      if (area == AREA_IS_INDEX) area = s;
      const ArrivalPoint* points = (area & 0xFFFF) == 22 ? AREA22_POINTS : (area & 0xFFFF) == 9 ? AREA9_POINTS : nullptr;
      if (points != nullptr) {
        const ArrivalPoint& p = points[psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 3];
        psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION, p.x);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Z, p.z);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, p.yaw);
      }
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(17, eboot::actor_id666_matches_record);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
      KIT_CALL_NOADDR(18, game_sub::collision_floor_height_below);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,
                      guest_regs.f[0] - psp_load_float(reg(R_S0) + GAME_ACTOR_DEPTH));
    }
  }
  goto common_end;

  common_end:
  KIT_LABEL(0x09d1e97c);  // group 6, and the end of groups 4, 5 and 7
  normal_speed(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(19, game_task::actor_change_action);

reload:
  KIT_LABEL(0x09d1e998);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1e99c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1e9b8 em14_kind_setup: a0 the monster; the actor core's per-kind set-up, which returns
// to our caller.
KIT_BODY(em14_kind_setup) {
  KIT_BEGIN(em14_kind_setup);
  KIT_TAIL(game_task::actor_kind_setup_virtual_calls);
  KIT_END();
}

// 0x09d1e9c0 em14_start_group0_action: a0 the monster, a1 index, a2 mode. The gauge step of the
// index runs before the change, so it still sees the action being left. 16-byte frame: s0
// (monster) +0, s1 (index) +4, s2 (mode) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em14_start_group0_action) {
  KIT_BEGIN(em14_start_group0_action);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  normal_speed(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  {
    const u32 index = reg(R_S1) & 0xFFFF;
    if (index == 18) goto gauge_block_b;
    if (index == 20 || index == 21 || index == 29) goto gauge0_end;
    if (index == 23) goto gauge_block;
    if (index == 24) goto gauge0_raise;
    if (index == 27) goto gauge1_end;
    if (index == 28) goto gauge1_raise;
    if (index == 33) goto gauge2_raise;
    if (index == 34) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_COUNTER_1522, 0);
      goto change;
    }
    if (index == 35) goto gauge3_raise;
    goto change;
  }
  gauge_block_b:
  KIT_CALL_NOADDR(1, game_task::actor_reset_gauge_block_b);
  goto change;
  gauge0_end:
  KIT_CALL_NOADDR(2, game_task::actor_gauge0_end);
  goto change;
  gauge_block:
  KIT_CALL_NOADDR(3, game_task::actor_reset_gauge_block);
  goto change;
  gauge0_raise:
  KIT_CALL_NOADDR(4, game_task::actor_gauge0_raise_threshold);
  goto change;
  gauge1_end:
  KIT_CALL_NOADDR(5, game_task::actor_gauge1_end);
  goto change;
  gauge1_raise:
  KIT_CALL_NOADDR(6, game_task::actor_gauge1_raise_threshold);
  goto change;
  gauge2_raise:
  KIT_CALL_NOADDR(7, game_task::actor_gauge2_raise_threshold);
  goto change;
  gauge3_raise:
  KIT_CALL_NOADDR(8, game_task::actor_gauge3_raise_threshold);
  goto change;

  change:
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(9, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f1a8 em14_start_group3_action: a0 the monster, a1 index, a2 mode. Indices 0, 27 and 29
// refresh the target player; 15 and 17 measure the target point. 16-byte frame: s0 (monster)
// +0, s1 (index) +4, s2 (mode) +8, ra +12.
KIT_BODY(em14_start_group3_action) {
  KIT_BEGIN(em14_start_group3_action);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  normal_speed(reg(R_S0));
  {
    const u32 index = reg(R_S1) & 0xFFFF;
    if (index == 0 || index == 27 || index == 29) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, game_task::actor_target_player_select);
    } else if (index == 15 || index == 17) {
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER) == NO_TARGET_PLAYER) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, NO_TARGET_TIMER);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_APPROACH, 0);
      } else {
        psp_store_u8(reg(R_S0) + GAME_ACTOR_APPROACH, 1);
        const f32 d = steps::horizontal_target_distance(reg(R_S0));
        if (index == 15) {
          psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, 500.0f + d);
        } else {
          psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, d);
          psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::add(kit::trunc_w(d / 30.0f), 30));
        }
      }
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(2, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
