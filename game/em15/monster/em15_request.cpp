// The em15 action request: the target refresh or the refusal of modes 3 and 4, the movement
// parameters' reload, and one path per action group (the entry routines of groups 0 to 3, and
// the short paths of groups 4 to 7 with their placement, gauge step or height). All paths share
// the request's 32-byte frame (ra +28, s3 +24, s2 +20, s1 +16, s0 +12) and keep s3 = actor,
// s2 = group, s1 = index, s0 = mode. Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em15.h"

#include "game/em15/monster/em15_maps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_gauge_step_entries.h"
#include "game_records/em15/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em15 {
namespace {

constexpr u32 GROUP_COUNT = 8;
constexpr u32 MODE_REFUSED_A = 3;
constexpr u32 MODE_REFUSED_B = 4;
constexpr u32 PLACING_INDEX = 3;       // group 4
constexpr u32 GAUGE1_ENDING_INDEX = 4;  // group 6
constexpr u32 HEIGHT_INDEX = 16;        // groups 6 and 7
constexpr u32 MAP_WITHOUT_HEIGHT_INDEX = 22;
constexpr u32 SUB_STATE_AT_HEIGHT = 2;

void pass_request() {
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
}

void pass_entry() {
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S0);
}

}  // namespace

// 0x09d1d4d0 em15_request_action
KIT_ENTRIES(em15_request_action, inner(0x09d1d55c), inner(0x09d1d574), inner(0x09d1d58c), inner(0x09d1d5a4),
            inner(0x09d1d5bc), inner(0x09d1d610), inner(0x09d1d640), inner(0x09d1d650), inner(0x09d1d660),
            inner(0x09d1d670), inner(0x09d1d680), inner(0x09d1d690), inner(0x09d1d6a0), resume(0x09d1d6a8),
            inner(0x09d1d6cc), inner(0x09d1d6ec), resume(0x09d1d77c), inner(0x09d1d780));
constexpr kit::frame_layout FRAME_OF_EM15_REQUEST_ACTION{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(em15_request_action) {
  KIT_BEGIN(em15_request_action);
  KIT_FRAME_OPEN(FRAME_OF_EM15_REQUEST_ACTION);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A3);
  if (psp_load_u8(reg(R_S3) + GAME_ACTOR_CONTROLLED) != 0) {
    KIT_CALL_NOADDR(1, game_task::actor_pick_initial_target);
  } else if ((reg(R_S0) & 0xFF) == MODE_REFUSED_A || (reg(R_S0) & 0xFF) == MODE_REFUSED_B) {
    goto shared_return;
  }
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);
  if ((reg(R_S2) & 0xFFFF) >= GROUP_COUNT) goto shared_return;
  KIT_JUMP(psp_load_u32(EM15_ACTION_GROUP_ENTRIES + 4 * (reg(R_S2) & 0xFFFF)));

  KIT_LABEL(0x09d1d55c);  // group 0
  pass_entry();
  KIT_CALL_NOADDR(3, em15_enter_group0);
  goto shared_return;

  KIT_LABEL(0x09d1d574);  // group 1
  pass_entry();
  KIT_CALL_NOADDR(4, em15_enter_group1);
  goto shared_return;

  KIT_LABEL(0x09d1d58c);  // group 2
  pass_entry();
  KIT_CALL_NOADDR(5, em15_enter_group2_action);
  goto shared_return;

  KIT_LABEL(0x09d1d5a4);  // group 3
  pass_entry();
  KIT_CALL_NOADDR(6, em15_enter_group3_action);
  goto shared_return;

  KIT_LABEL(0x09d1d5bc);  // group 4: index 3 may place the actor first
  if ((reg(R_S1) & 0xFFFF) == PLACING_INDEX) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(7, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S3);
      KIT_CALL_NOADDR(8, game_task::actor_place_at_spawn);
    }
  }
  goto shared_change;

  KIT_LABEL(0x09d1d610);  // group 5: indices 10 to 21 take a gauge step first
  {
    const u32 index = reg(R_S1) & 0xFFFF;
    if (index >= EM15_GAUGE_STEP_ENTRIES_FIRST && index <= EM15_GAUGE_STEP_ENTRIES_LAST)
      KIT_JUMP(psp_load_u32(EM15_GAUGE_STEP_ENTRIES + 4 * (index - EM15_GAUGE_STEP_ENTRIES_FIRST)));
  }
  goto shared_change;

  // The gauge steps of group 5: each runs one gauge service of the actor core and continues in
  // the shared change of the request's frame.

  KIT_LABEL(0x09d1d640);  // actor_gauge2_raise_threshold
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(9, game_task::actor_gauge2_raise_threshold);
  goto shared_change;

  KIT_LABEL(0x09d1d650);  // actor_gauge2_end
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(10, game_task::actor_gauge2_end);
  goto shared_change;

  KIT_LABEL(0x09d1d660);  // actor_gauge_dispatch
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(11, game_task::actor_gauge_dispatch);
  goto shared_change;

  KIT_LABEL(0x09d1d670);  // actor_gauge0_raise_threshold
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(12, game_task::actor_gauge0_raise_threshold);
  goto shared_change;

  KIT_LABEL(0x09d1d680);  // actor_gauge1_raise_threshold
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(13, game_task::actor_gauge1_raise_threshold);
  goto shared_change;

  KIT_LABEL(0x09d1d690);  // actor_gauge3_end
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(14, game_task::actor_gauge3_end);
  goto shared_change;

  // 0x09d1d6a0 actor_gauge3_raise_threshold
  // Then the shared change (0x09d1d6a8), the paths of groups 6 and 7 and the shared return.
  KIT_LABEL(0x09d1d6a0);  // actor_gauge3_raise_threshold
  reg(R_A0) = reg(R_S3);
  KIT_CALL(0x09d1d6a0, game_task::actor_gauge3_raise_threshold);  // resumes at 0x09d1d6a8
shared_change:
  // The shared change of groups 4 and 5: full motion speed, then the action.
  psp_store_float(reg(R_S3) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  pass_request();
  KIT_CALL_NOADDR(15, game_task::actor_change_action);
  goto shared_return;

  KIT_LABEL(0x09d1d6cc);  // group 6: index 4 ends gauge 1, then as group 7
  if ((reg(R_S1) & 0xFFFF) == GAUGE1_ENDING_INDEX) {
    reg(R_A0) = reg(R_S3);
    KIT_CALL(0x09d1d6e4, game_task::actor_gauge1_end);  // resumes at 0x09d1d6ec: group 7
  }
  // Group 7 (entered at 0x09d1d6ec): index 16 sets the area's height.
  pass_request();
  if ((reg(R_S1) & 0xFFFF) == HEIGHT_INDEX) {
    const u32 actor = reg(R_S3);
    psp_store_float(actor + GAME_ACTOR_POSITION_Y,
                    psp_load_float(AREA_HEIGHTS + 4 * psp_load_u16(actor + GAME_ACTOR_AREA)));
    psp_store_u8(actor + GAME_ACTOR_GROUND, SUB_STATE_AT_HEIGHT);
    if (em15_base_map(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER)) ==
        MAP_WITHOUT_HEIGHT_INDEX)
      reg(R_A2) = 0;
  }
  KIT_CALL(0x09d1d774, game_task::actor_change_action);  // resumes at 0x09d1d77c
shared_return:  // the shared return of every path of the request
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1d780);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em15
