// The em17 action request and the per-update action run: the request picks the target, reloads the
// kind's parameters, redirects a resting monster to (0, 12) and applies the entry effects of the
// requested group before the actor core changes the action; the run records the pair and calls the
// group's action switch. Both continue through tables of the overlay's data. Main thread only,
// while the em17 overlay is loaded.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em17/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 GROUP_COUNT = 8;
// em17_request_action's 32-byte frame: s0 (the monster) +0, s1 (the group) +4, s2 (the index) +8,
// s3 (the mode) +12, ra +16.
constexpr u32 REQUEST_FRAME = 32, S0_SLOT = 0, S1_SLOT = 4, S2_SLOT = 8, S3_SLOT = 12, REQUEST_RA = 16;
constexpr u32 NETWORK_PLAY = 1;  // in WORK_AREA_FLAGS
constexpr u32 SCENE_STAGE = 22;

bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & NETWORK_PLAY) != 0; }
// The stage byte through the area id table (0xFFFF: itself).
u32 stage() {
  const u32 n = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
  const u32 id = psp_load_u16(MAP_VARIANT_TABLE + 2 * n);
  return id == 0xFFFF ? n : id;
}
void monster_arg() { reg(R_A0) = reg(R_S0); }
// actor_change_action (monster, group, the index, the mode) after the motion speed's reset.
void change_args(u32 group) {
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = group;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
}
void enter_args() {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
}
u32 index16() { return reg(R_S2) & 0xFFFF; }

}  // namespace

// 0x09d1d1d0 em17_run_action: a0 the monster. Word g of EM17_RUN_ROUTINES names group g's case
// piece 0x09d1d214 + 16 g, which calls its action switch and continues at the epilogue 0x09d1d28c.
KIT_ENTRIES(em17_run_action, inner(0x09d1d214), inner(0x09d1d224), inner(0x09d1d234), inner(0x09d1d244),
            inner(0x09d1d254), inner(0x09d1d264), inner(0x09d1d274), inner(0x09d1d284), inner(0x09d1d28c),
            inner(0x09d1d290));
constexpr kit::frame_layout FRAME_OF_EM17_RUN_ACTION{16, {{R_RA, 12}}};
KIT_BODY(em17_run_action) {
  KIT_BEGIN(em17_run_action);
  KIT_FRAME_OPEN(FRAME_OF_EM17_RUN_ACTION);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, group_of(reg(R_A0)));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, index_of(reg(R_A0)));
  if (group_of(reg(R_A0)) >= GROUP_COUNT) {
    KIT_FRAME_RELOAD_RA();
    goto released;
  }
  KIT_JUMP(psp_load_u32(EM17_RUN_ROUTINES + 4 * group_of(reg(R_A0))));
  KIT_LABEL(0x09d1d214);
  KIT_CALL_NOADDR(1, em17_action_switch_39);
  goto epilogue;
  KIT_LABEL(0x09d1d224);
  KIT_CALL_NOADDR(2, em17_action_switch_18);
  goto epilogue;
  KIT_LABEL(0x09d1d234);
  KIT_CALL_NOADDR(3, em17_action_switch_chain12);
  goto epilogue;
  KIT_LABEL(0x09d1d244);
  KIT_CALL_NOADDR(4, em17_action_switch_24a);
  goto epilogue;
  KIT_LABEL(0x09d1d254);
  KIT_CALL_NOADDR(5, em17_action_switch_24b);
  goto epilogue;
  KIT_LABEL(0x09d1d264);
  KIT_CALL_NOADDR(6, em17_action_switch_chain5);
  goto epilogue;
  KIT_LABEL(0x09d1d274);
  KIT_CALL_NOADDR(7, em17_action_switch_6);
  goto epilogue;
  KIT_LABEL(0x09d1d284);
  KIT_CALL(0x09d1d284, em17_action_switch_chain2);  // runs into the epilogue
epilogue:
  KIT_FRAME_RELOAD_RA();
released:
  KIT_LABEL(0x09d1d290);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1d298 em17_request_action: a0 the monster, a1 the group, a2 the index, a3 the mode (the
// monster's action change). Word g of EM17_REQUEST_CASES names group g's case entry; every entry
// returns through the tail 0x09d1d6d8 (0x09d1d6dc after the reload of ra).
KIT_ENTRIES(em17_request_action, inner(0x09d1d394), inner(0x09d1d3ac), inner(0x09d1d3c4), inner(0x09d1d3dc),
            inner(0x09d1d3f4), inner(0x09d1d574), inner(0x09d1d5c8), inner(0x09d1d69c), inner(0x09d1d6d8),
            inner(0x09d1d6dc));
constexpr kit::frame_layout FRAME_OF_EM17_REQUEST_ACTION{
    REQUEST_FRAME, {{R_RA, REQUEST_RA}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}, {R_S2, S2_SLOT}, {R_S3, S3_SLOT}}};
KIT_BODY(em17_request_action) {
  KIT_BEGIN(em17_request_action);
  KIT_FRAME_OPEN(FRAME_OF_EM17_REQUEST_ACTION);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3) & 0xFF;
  if (controlled(reg(R_S0))) {
    monster_arg();
    KIT_CALL_NOADDR(1, game_task::actor_pick_initial_target);
  } else if (reg(R_S3) == 3 || reg(R_S3) == 4) {
    goto tail;
  }
  monster_arg();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);
  if (!network_play() || reg(R_S3) != 0) {
    monster_arg();
    KIT_CALL_NOADDR(3, em17_rest_test);
    if (reg(R_V0) == 1) {
      reg(R_S1) = 0;
      reg(R_S2) = 12;
    }
  }
  if (reg(R_S1) >= GROUP_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(EM17_REQUEST_CASES + 4 * reg(R_S1)));

  KIT_LABEL(0x09d1d394);  // group 0
  enter_args();
  KIT_CALL_NOADDR(4, em17_enter_group0);
  goto tail;
  KIT_LABEL(0x09d1d3ac);  // group 1
  enter_args();
  KIT_CALL_NOADDR(5, em17_enter_group1);
  goto tail;
  KIT_LABEL(0x09d1d3c4);  // group 2
  enter_args();
  KIT_CALL_NOADDR(6, em17_enter_group2);
  goto tail;
  KIT_LABEL(0x09d1d3dc);  // group 3
  enter_args();
  KIT_CALL_NOADDR(7, em17_enter_group3);
  goto tail;

  KIT_LABEL(0x09d1d3f4);  // group 4: the gauge and status steps by index
  monster_arg();
  if (index16() == 4) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FINAL_MARKS, psp_load_u8(reg(R_S0) + GAME_ACTOR_FINAL_MARKS) | 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_PART_STATE, kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_PART_STATE), 1) & 0xFF);
    KIT_CALL_NOADDR(8, game_task::actor_gauge_dispatch);
  } else if (index16() == 12 || index16() == 21) {
    KIT_CALL_NOADDR(9, game_task::actor_gauge_dispatch);
  } else if (index16() == 11 || index16() == 14) {
    KIT_CALL_NOADDR(10, game_task::actor_gauge2_end);
  } else if (index16() == 16 || index16() == 22) {
    KIT_CALL_NOADDR(11, game_task::actor_gauge3_end);
  } else if (index16() == 17) {
    KIT_CALL_NOADDR(12, game_task::actor_state_apply);
    monster_arg();
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(13, game_task::actor_update_1908);
  } else if (index16() == 18) {
    KIT_CALL_NOADDR(14, game_task::actor_gauge2_raise_threshold);
  } else if (index16() == 19) {
    KIT_CALL_NOADDR(15, game_task::actor_gauge0_raise_threshold);
  } else if (index16() == 20) {
    KIT_CALL_NOADDR(16, game_task::actor_gauge1_raise_threshold);
  } else if (index16() == 23) {
    KIT_CALL_NOADDR(17, game_task::actor_gauge3_raise_threshold);
  }
  change_args(4);
  KIT_CALL_NOADDR(18, game_task::actor_change_action);
  goto tail;

  KIT_LABEL(0x09d1d574);  // group 5: index 4 is placed when the records allow it
  if (index16() == 4) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(19, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      monster_arg();
      KIT_CALL_NOADDR(20, game_task::actor_place_at_spawn);
    }
  }
  change_args(5);
  KIT_CALL_NOADDR(21, game_task::actor_change_action);
  goto tail;

  KIT_LABEL(0x09d1d5c8);  // group 7: index 16 by the stage
  if (index16() == 16) {
    if (stage() == SCENE_STAGE) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION, 6270.0f);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, 300.0f);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Z, 5398.0f);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, 0x2000);
      set_stance(reg(R_S0), 0);
      reg(R_S2) = 0;
    } else {
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,
                      psp_load_float(AREA_HEIGHTS + 4 * psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)));
      set_stance(reg(R_S0), 2);
    }
  }
  change_args(7);
  KIT_CALL_NOADDR(22, game_task::actor_change_action);
  goto tail;

  KIT_LABEL(0x09d1d69c);  // group 6: index 4 ends gauge 1
  if (index16() == 4) {
    monster_arg();
    KIT_CALL_NOADDR(23, game_task::actor_gauge1_end);
  }
  change_args(6);
  KIT_CALL(0x09d1d6d0, game_task::actor_change_action);  // runs into the tail
tail:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1d6dc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em17
