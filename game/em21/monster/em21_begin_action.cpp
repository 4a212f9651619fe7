// The em21 monster's begin-action method: the em21 preparation of a new action pair (initial
// target or the mode gate, the kind parameters, a group's start routine or a small per-sub-action
// step) before the actor core stores it. Its rows are inner entries chosen through two
// code-address tables in the overlay's data; all of them run inside the method's 32-byte frame
// with the monster in s4, the group in s3, the sub-action in s2, the mode in s1 and the monster's
// Em21Work record in s0. Main thread only, while the em21 overlay is loaded.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <bit>

#include "kit_gen/em21.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_begin_subaction_table.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace game::em21 {
namespace {

constexpr u32 SPEED_1_0 = 0x3F800000;
constexpr u32 GROUP_COUNT = 8;
constexpr u32 PLACED_SUBACTION = 4;    // group 5: the sub-action that may be placed from the area table
constexpr u32 GAUGE_SUBACTION = 0;     // group 7: the sub-action that ends gauge 1 first

// The method's frame: ra +28, s4..s0 at +24..+8.
constexpr u32 FRAME = 32;
constexpr u32 RA_SLOT = 28, S4_SLOT = 24, S3_SLOT = 20, S2_SLOT = 16, S1_SLOT = 12, S0_SLOT = 8;

u32 monster() { return reg(R_S4); }
u32 subaction() { return reg(R_S2) & 0xFFFF; }

// The request as the method received it, for the actor core.
void pass_request() {
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
}

// A group's start routine takes the sub-action and the mode.
void pass_to_group_start() {
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
}

}  // namespace

// 0x09d1d2f8 em21_begin_action: a0 = the monster, a1 = group, a2 = sub-action, a3 = mode.
KIT_ENTRIES(em21_begin_action, inner(0x09d1d38c), inner(0x09d1d3a4), inner(0x09d1d3bc), inner(0x09d1d3d4),
            inner(0x09d1d3ec), inner(0x09d1d41c), inner(0x09d1d42c), inner(0x09d1d43c), inner(0x09d1d44c),
            inner(0x09d1d45c), inner(0x09d1d46c), inner(0x09d1d47c), inner(0x09d1d48c), inner(0x09d1d49c),
            inner(0x09d1d4d0), inner(0x09d1d4d8), inner(0x09d1d4dc), inner(0x09d1d4fc), inner(0x09d1d548),
            inner(0x09d1d564), inner(0x09d1d59c), inner(0x09d1d5a0));
constexpr kit::frame_layout FRAME_OF_EM21_BEGIN_ACTION{
    FRAME, {{R_RA, RA_SLOT}, {R_S4, S4_SLOT}, {R_S3, S3_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em21_begin_action) {
  KIT_BEGIN(em21_begin_action);
  KIT_FRAME_OPEN(FRAME_OF_EM21_BEGIN_ACTION);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  reg(R_S0) = kit::add(reg(R_A0), EM21_MONSTER_WORK);
  if (psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0) {
    // a1..a3 still hold the request
    KIT_CALL_NOADDR(1, game_task::actor_pick_initial_target);
  } else if (kit::sub(reg(R_S1) & 0xFF, 3) < 2) {
    goto epilogue_return;  // modes 3 and 4: nothing is started
  }
  reg(R_A0) = monster();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);
  if ((reg(R_S3) & 0xFFFF) >= GROUP_COUNT) goto epilogue;
  reg(R_A0) = EM21_ACTION_GROUP_TABLE;  // every row reloads a0 from s4
  KIT_JUMP(psp_load_u32(EM21_ACTION_GROUP_TABLE + 4 * (reg(R_S3) & 0xFFFF)));

  KIT_LABEL(0x09d1d38c);  // em21_begin_row_1: group 0's start routine
  pass_to_group_start();
  KIT_CALL_NOADDR(3, em21_change_action_group0);
  goto epilogue;

  KIT_LABEL(0x09d1d3a4);  // em21_begin_row_2: group 1's start routine
  pass_to_group_start();
  KIT_CALL_NOADDR(4, em21_change_action_group1);
  goto epilogue;

  KIT_LABEL(0x09d1d3bc);  // em21_begin_row_3: group 2's start routine
  pass_to_group_start();
  KIT_CALL_NOADDR(5, em21_change_action_group2);
  goto epilogue;

  KIT_LABEL(0x09d1d3d4);  // em21_begin_row_4: group 3's start routine
  pass_to_group_start();
  KIT_CALL_NOADDR(6, em21_change_action_group3);
  goto epilogue;

  // em21_begin_by_subaction: sub-actions 7 to 28 have a row of their own (overlay data); the
  // others start at unit speed.
  KIT_LABEL(0x09d1d3ec);
  if (kit::sub(subaction(), EM21_BEGIN_SUBACTION_TABLE_FIRST) < EM21_BEGIN_SUBACTION_TABLE_COUNT) {
    KIT_JUMP(psp_load_u32(EM21_BEGIN_SUBACTION_TABLE + 4 * (subaction() - EM21_BEGIN_SUBACTION_TABLE_FIRST)));
  }
  reg(R_V0) = SPEED_1_0;
  goto commit;

// The sub-action rows that run one gauge step of the actor core, then start at unit speed.
#define EM21_GAUGE_ROW(A, N, GAUGE) \
  KIT_LABEL(A);                     \
  reg(R_A0) = monster();            \
  KIT_CALL_NOADDR(N, GAUGE);        \
  goto unit_speed

  EM21_GAUGE_ROW(0x09d1d41c, 7, game_task::actor_gauge2_end);               // em21_begin_gauge2_end
  EM21_GAUGE_ROW(0x09d1d42c, 8, game_task::actor_gauge2_raise_threshold);   // em21_begin_gauge2_raise
  EM21_GAUGE_ROW(0x09d1d43c, 9, game_task::actor_gauge_dispatch);           // em21_begin_gauge_dispatch
  EM21_GAUGE_ROW(0x09d1d44c, 10, game_task::actor_gauge0_raise_threshold);  // em21_begin_gauge0_raise
  EM21_GAUGE_ROW(0x09d1d45c, 11, game_task::actor_gauge1_raise_threshold);  // em21_begin_gauge1_raise
  EM21_GAUGE_ROW(0x09d1d46c, 12, game_task::actor_gauge1_end);              // em21_begin_gauge1_end
  EM21_GAUGE_ROW(0x09d1d47c, 13, game_task::actor_gauge3_end);              // em21_begin_gauge3_end
  EM21_GAUGE_ROW(0x09d1d48c, 14, game_task::actor_gauge3_raise_threshold);  // em21_begin_gauge3_raise

#undef EM21_GAUGE_ROW

  KIT_LABEL(0x09d1d49c);  // em21_begin_slot_triple: the slot triple (1, 2, 1) is written before it is copied
  psp_store_u16(monster() + GAME_ACTOR_REQUEST_MODE, 2);
  psp_store_u16(monster() + GAME_ACTOR_REQUEST_PARAM, 1);
  psp_store_u16(monster() + GAME_ACTOR_REQUEST_INDEX, 1);
  reg(R_A0) = monster();
  reg(R_A1) = kit::add(monster(), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(15, game_task::actor_copy_slots_1284_to_1290);
  reg(R_A0) = monster();
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(16, game_task::actor_update_1908);
  goto unit_speed;

  KIT_LABEL(0x09d1d4d0);  // em21_begin_mark_2058: the em21 flag byte is raised
  psp_store_u8(reg(R_S0) + EM21_WORK_FLAG, 1);

unit_speed:
  KIT_LABEL(0x09d1d4d8);  // em21_begin_unit_speed: v0 = 1.0, the speed the commit stores
  reg(R_V0) = SPEED_1_0;

commit:
  KIT_LABEL(0x09d1d4dc);  // em21_begin_commit: the motion speed from v0 and the request to the actor core
  psp_store_u32(monster() + GAME_ACTOR_MOTION_SPEED, reg(R_V0));
  pass_request();
  KIT_CALL_NOADDR(17, game_task::actor_change_action);
  goto epilogue;

  KIT_LABEL(0x09d1d4fc);  // group 5: sub-action 4 may first be placed from the area table
  if (subaction() == PLACED_SUBACTION) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = monster();
    KIT_CALL_NOADDR(18, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(19, game_task::actor_place_from_area_table);
    }
  }
  pass_request();
  KIT_CALL_NOADDR(20, game_task::actor_change_action);
  goto epilogue;

  KIT_LABEL(0x09d1d548);  // group 6: the request as it stands
  pass_request();
  KIT_CALL_NOADDR(21, game_task::actor_change_action);
  goto epilogue;

  KIT_LABEL(0x09d1d564);  // group 7: sub-action 0 ends gauge 1 first
  if (subaction() == GAUGE_SUBACTION) {
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(22, game_task::actor_gauge1_end);
  }
  psp_store_float(monster() + GAME_ACTOR_MOTION_SPEED, std::bit_cast<f32>(SPEED_1_0));
  pass_request();
  // runs on into the epilogue: its first entry, em21_begin_action_exit, is this call's return
  KIT_CALL(0x09d1d594, game_task::actor_change_action);
epilogue:
  KIT_FRAME_RELOAD_RA();
epilogue_return:
  KIT_LABEL(0x09d1d5a0);  // em21_begin_action_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em21
