// The em59 monster's change-action operation (its actor virtual +136): the target pick on the
// machine that runs the monster's decisions, the kind parameters, and the group's handler from
// the overlay's table: the start routines of groups 0 to 3, the placement check of group 4, the
// timed-state, counter and flag work of group 5, and the plain commit. Main thread only, while
// em59 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/globals.h"

namespace game::em59 {
namespace {

using kit::reg;

// 32-byte frame: s0 (mode) +0, s1 (code) +4, s2 (group) +8, s3 (the monster) +12, ra +16 (the
// routine gives no slots; these are this body's).
constexpr u32 FRAME = 32, S0_SLOT = 0, S1_SLOT = 4, S2_SLOT = 8, S3_SLOT = 12, RA_SLOT = 16;
constexpr u32 GROUP_COUNT = 8;
constexpr u32 CODE_PLACE = 3;
constexpr u32 STEP_BIT_AFTER_RESET = 1;

}  // namespace

// A group 0 to 3 handler: its start routine with (the monster, code, mode), then the shared return.
#define EM59_GROUP_START(N, START)  \
  reg(R_A0) = reg(R_S3);            \
  reg(R_A1) = reg(R_S1);            \
  reg(R_A2) = reg(R_S0);            \
  KIT_CALL_NOADDR(N, START);        \
  goto done

// 0x09d1d2e8 em59_change_action: a0 the monster, a1 the group, a2 the code, a3 the mode; no
// result. The handlers are entries of this body run in its frame: 0x09d1d374 .. 0x09d1d3bc the
// groups 0 to 3, 0x09d1d3d4 group 4, 0x09d1d428 group 5, 0x09d1d4e0 the commit with speed 1.0
// (into 0x09d1d4e4, the commit with the speed in v0), 0x09d1d504 the plain commit, and the shared
// return 0x09d1d520 (ra) / 0x09d1d524 (s0 to s3, the frame).
KIT_ENTRIES(em59_change_action, inner(0x09d1d374), inner(0x09d1d38c), inner(0x09d1d3a4), inner(0x09d1d3bc), inner(0x09d1d3d4),
            inner(0x09d1d428), inner(0x09d1d4e0), inner(0x09d1d4e4), inner(0x09d1d504), inner(0x09d1d520), inner(0x09d1d524));
constexpr kit::frame_layout EM59_CHANGE_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S3, S3_SLOT}, {R_S2, S2_SLOT},
                                                            {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em59_change_action) {
  KIT_BEGIN(em59_change_action);
  KIT_FRAME_OPEN(EM59_CHANGE_ACTION_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A3);
  if (psp_load_u8(reg(R_S3) + GAME_ACTOR_CONTROLLED) != 0) {
    KIT_CALL_NOADDR(1, game_task::actor_pick_initial_target);
  } else if ((reg(R_S0) & 0xFF) == 3 || (reg(R_S0) & 0xFF) == 4) {
    goto done;  // only passed on to the peers: nothing changes here
  }
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);
  if ((reg(R_S2) & 0xFFFF) >= GROUP_COUNT) goto done;
  KIT_JUMP(psp_load_u32(EM59_GROUP_TABLE + 4 * (reg(R_S2) & 0xFFFF)));

  KIT_LABEL(0x09d1d374);
  EM59_GROUP_START(3, em59_group0_action_start);
  KIT_LABEL(0x09d1d38c);
  EM59_GROUP_START(4, em59_group1_action_start);
  KIT_LABEL(0x09d1d3a4);
  EM59_GROUP_START(5, em59_group2_action_start);
  KIT_LABEL(0x09d1d3bc);
  EM59_GROUP_START(6, em59_group3_action_start);

  KIT_LABEL(0x09d1d3d4);  // group 4: placed from the area's table for code 3
  if ((reg(R_S1) & 0xFFFF) == CODE_PLACE) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(7, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S3);
      KIT_CALL_NOADDR(8, game_task::actor_place_from_area_table);
    }
  }
  goto commit_one;

  KIT_LABEL(0x09d1d428);  // group 5: the code's work
  {
    const u32 code = reg(R_S1) & 0xFFFF;
    reg(R_A0) = reg(R_S3);
    if (code == 2 || code == 3 || code == 12 || code == 13) {
      KIT_CALL_NOADDR(9, em59_state_flag_clear);
    } else if (code == 4) {
      psp_store_u8(reg(R_S3) + GAME_ACTOR_PART_STATE, kit::add(kit::sext8(psp_load_u8(reg(R_S3) + GAME_ACTOR_PART_STATE)), 1) & 0xFF);
      KIT_CALL_NOADDR(10, game_task::actor_state_apply);
      reg(R_A0) = reg(R_S3);
      KIT_CALL_NOADDR(11, game_task::actor_timed_states_end);
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = STEP_BIT_AFTER_RESET;
      KIT_CALL_NOADDR(12, game_task::actor_update_1908);
    } else if (code == 5) {
      KIT_CALL_NOADDR(13, game_task::actor_timed_state3_start);
    } else if (code == 11) {
      KIT_CALL_NOADDR(14, game_task::actor_timed_state2_start);
    }
  }
commit_one:
  KIT_LABEL(0x09d1d4e0);  // the speed 1.0
  reg(R_V0) = std::bit_cast<u32>(1.0f);
  KIT_LABEL(0x09d1d4e4);  // the speed in v0, then the core's change
  psp_store_u32(reg(R_S3) + GAME_ACTOR_MOTION_SPEED, reg(R_V0));
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(15, game_task::actor_change_action);
  goto done;

  KIT_LABEL(0x09d1d504);  // the plain commit
  psp_store_float(reg(R_S3) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(16, game_task::actor_change_action);
done:
  KIT_LABEL(0x09d1d520);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1d524);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em59
