// Command 32 of the action script: a multi-way selection by the bearing of the actor's target
// player from its facing; the first branch whose value, in 256ths of a turn, is at or above the
// bearing runs. Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "kit_gen/eboot.h"

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/selection_block.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 OP_SELECT_BEARING = 32;
constexpr u32 FRAME = 64, WORLD = 32, LOCAL = 48;

}  // namespace

// a0 = actor, a1 = the sub-code; v0 = the next position. The frame holds the player's world point
// at +32, its local position at +48. The actor in s1, the position in s0, the player and then the
// index of the value under test in s5, the bearing in s4, the no-target flag and then N in s3 (the
// flag of the scan to the default branch), the scan flag of the scan past the end in s2.
// 0x09abf040 action_select_by_target_bearing
constexpr kit::frame_layout ACTION_SELECT_BY_TARGET_BEARING_FRAME{
    FRAME, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(action_select_by_target_bearing, inner(0x09abf150), inner(0x09abf1c4), inner(0x09abf1d4),
            inner(0x09abf230), inner(0x09abf234), inner(0x09abf284), inner(0x09abf288));
KIT_BODY(action_select_by_target_bearing) {
  KIT_BEGIN(action_select_by_target_bearing);
  KIT_FRAME_OPEN(ACTION_SELECT_BY_TARGET_BEARING_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0));
  if (kit::reg(R_V1) == SELECT_SUB_BRANCH || kit::reg(R_V1) == SELECT_SUB_DEFAULT) {
    // a branch that ran meets the next marker: past the end, after a branch marker's value
    kit::reg(R_S0) = kit::reg(R_S0) + (kit::reg(R_V1) == SELECT_SUB_BRANCH ? 2 : 1);
    goto flag;
  }
  if (kit::reg(R_V1) != SELECT_SUB_OPEN) {
    kit::reg(R_S0) = kit::reg(R_S0) + 1;
    goto position;
  }
  // The bearing of the target player: only a player request of sub-index 0 with a filled slot.
  kit::reg(R_S3) = 1;
  if (psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_MODE) != TARGET_MODE_PLAYER) goto bearing;
  if (psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_PARAM) != 0) goto bearing;
  if (psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_INDEX) == NO_PLAYER_SLOT) goto bearing;
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  kit::reg(R_S5) = kit::reg(R_V0);
  if (kit::reg(R_S5) == 0) goto bearing;
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_REQUEST_INDEX);
  kit::reg(R_A2) = kit::reg(R_SP) + LOCAL;
  kit::reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, player_slots_position_scan);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = kit::reg(R_SP) + WORLD;
  kit::reg(R_A2) = psp_load_u16(kit::reg(R_S5) + PLAYER_CHARACTER_AREA);
  kit::reg(R_A3) = kit::reg(R_SP) + LOCAL;
  KIT_CALL_NOADDR(3, eboot::area_point_to_world);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = kit::reg(R_S1) + GAME_ACTOR_WORLD_POSITION;
  kit::reg(R_A2) = kit::reg(R_SP) + WORLD;
  KIT_CALL_NOADDR(4, yaw_between_points);
  kit::reg(R_S4) = (kit::reg(R_V0) - psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_YAW)) & 0xFFFF;
  kit::reg(R_S3) = 0;
bearing:
  if (kit::reg(R_S3) != 0) {
    kit::reg(R_S0) = kit::reg(R_S0) + 5;  // the first command of branch 1
    goto default_scan;
  }
  KIT_LABEL(0x09abf1c4);  // the choice: N = 0 leaves after the marker that follows the count
  kit::reg(R_S5) = 0;
  kit::reg(R_S3) = psp_load_u8(kit::reg(R_S0) + 1);
  if (kit::reg(R_S3) == 0) {
    kit::reg(R_S0) = kit::reg(R_S0) + 4;
    goto position;
  }
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + 4);
  kit::reg(R_S0) = kit::reg(R_S0) + 5;
  KIT_LABEL(0x09abf1d4);  // the choice loop: a value of 256ths at or above the bearing runs
  for (;;) {
    if (kit::reg(R_S4) <= ((kit::reg(R_V1) << 8) & 0xFFFF)) goto position;
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = kit::reg(R_S0);
    kit::reg(R_A2) = OP_SELECT_BEARING;
    kit::reg(R_A3) = SELECT_SUB_END;
    KIT_CALL_NOADDR(5, actor_logic_helper);
    kit::reg(R_S0) = kit::reg(R_V0);
    if (psp_load_u8(kit::reg(R_S0) + 1) != SELECT_SUB_BRANCH || kit::reg(R_S5) + 1 >= kit::reg(R_S3)) {
      kit::reg(R_S0) = kit::reg(R_S0) + 2;
      goto position;
    }
    kit::reg(R_S5) = kit::reg(R_S5) + 1;
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + 2);
    kit::reg(R_S0) = kit::reg(R_S0) + 3;
  }
default_scan:
  KIT_LABEL(0x09abf150);  // to the default branch, or past the end
  kit::reg(R_S3) = 1;
  while (kit::reg(R_S3) != 0) {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = kit::reg(R_S0);
    kit::reg(R_A2) = OP_SELECT_BEARING;
    kit::reg(R_A3) = SELECT_SUB_END;
    KIT_CALL_NOADDR(6, actor_logic_helper);
    if (psp_load_u8(kit::reg(R_V0) + 1) == SELECT_SUB_DEFAULT || psp_load_u8(kit::reg(R_V0) + 1) == SELECT_SUB_END) {
      kit::reg(R_S3) = 0;
    }
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = kit::reg(R_V0);
    KIT_CALL_NOADDR(7, actor_logic_switch);
    kit::reg(R_S0) = kit::reg(R_V0);
  }
  goto position;
flag:
  KIT_LABEL(0x09abf230);
  kit::reg(R_S2) = 1;
  KIT_LABEL(0x09abf234);  // past the block's end
  while (kit::reg(R_S2) != 0) {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = kit::reg(R_S0);
    kit::reg(R_A2) = OP_SELECT_BEARING;
    kit::reg(R_A3) = SELECT_SUB_END;
    KIT_CALL_NOADDR(8, actor_logic_helper);
    if (psp_load_u8(kit::reg(R_V0) + 1) == SELECT_SUB_END) kit::reg(R_S2) = 0;
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = kit::reg(R_V0);
    KIT_CALL_NOADDR(9, actor_logic_switch);
    kit::reg(R_S0) = kit::reg(R_V0);
  }
position:
  KIT_LABEL(0x09abf284);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_LABEL(0x09abf288);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
