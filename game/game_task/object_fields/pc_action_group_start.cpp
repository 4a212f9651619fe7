// The player character's action start: the switch on the action group that runs the group's
// start routine for the action pair set before. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 GROUP_COUNT = 7;
constexpr u32 ACT_GROUP_STARTED = 0x1;   // in PLAYER_CHARACTER_ACTION_FLAGS

}  // namespace

// 0x09a67468 pc_action_group_start: a0 = the character. The cases (entered only through the table
// at 0x09c0c128) call their group's start routine with a0 as received and leave through the shared
// return 0x09a67520 (ra reloaded), which falls into the frame release 0x09a67524.
constexpr kit::frame_layout PC_ACTION_GROUP_START_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(pc_action_group_start, inner(0x09a674b8), inner(0x09a674c8), inner(0x09a674d8), inner(0x09a674e8),
            inner(0x09a674f8), inner(0x09a67508), inner(0x09a67518), resume(0x09a67520), inner(0x09a67524));
KIT_BODY(pc_action_group_start) {
  KIT_BEGIN(pc_action_group_start);
  KIT_FRAME_OPEN(PC_ACTION_GROUP_START_FRAME);
  psp_store_u32(reg(R_A0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_CHARACTER_MAIN_NEUTRAL_CALM);
  psp_store_u32(reg(R_A0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_ACTION_FLAGS) | ACT_GROUP_STARTED);
  reg(R_V1) = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_GROUP);
  if (reg(R_V1) >= GROUP_COUNT) goto shared_return;
  KIT_JUMP(psp_load_u32(PC_ACTION_GROUP_START_GROUP_TABLE + 4 * reg(R_V1)));
  KIT_LABEL(0x09a674b8);
  KIT_CALL_NOADDR(1, pc_group_start_a);
  goto shared_return;
  KIT_LABEL(0x09a674c8);
  KIT_CALL_NOADDR(2, pc_group_start_b);
  goto shared_return;
  KIT_LABEL(0x09a674d8);
  KIT_CALL_NOADDR(3, pc_group_start_c);
  goto shared_return;
  KIT_LABEL(0x09a674e8);
  KIT_CALL_NOADDR(4, pc_group_start_d);
  goto shared_return;
  KIT_LABEL(0x09a674f8);
  KIT_CALL_NOADDR(5, pc_group_start_e);
  goto shared_return;
  KIT_LABEL(0x09a67508);
  KIT_CALL_NOADDR(6, pc_group_start_f);
  goto shared_return;
  KIT_LABEL(0x09a67518);
  KIT_CALL(0x09a67518, pc_group_start_g);
shared_return:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a67524);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
