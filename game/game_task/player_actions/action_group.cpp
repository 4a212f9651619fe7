// The player character's action-group dispatcher: one frame of the current action of its group,
// by the action number through the fifteen-word table in the overlay's data to the action
// entries, each of which calls its routine with a fixed variant. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 GROUP_FRAME = 16;
constexpr u32 ACTION_COUNT = 15;

}  // namespace

// One action entry: the call of its routine at the entry itself with a1 = the variant (or as it
// arrived), then the common return.
#define GROUP_ENTRY(E, F, VARIANT) \
  KIT_LABEL(E);                    \
  VARIANT;                         \
  KIT_CALL(E, F);                  \
  goto leave
#define VARIANT_OF(n) reg(R_A1) = (n)
#define AS_RECEIVED static_cast<void>(0)

// 0x09a98ce8 player_action_group_dispatch: a0 = character. Clears bit 0x8 of +1040 and jumps by
// +665 through the table (v0 = the entry, v1 = the table, at = 1 on arrival); 15 and more take
// 0x09a98e20, the change to action number 4. 0x09a98e2c reloads ra and 0x09a98e30 releases the
// frame; every entry returns through them.
constexpr kit::frame_layout PLAYER_ACTION_GROUP_DISPATCH_FRAME{GROUP_FRAME, {{R_RA, 12}}};
KIT_ENTRIES(player_action_group_dispatch, inner(0x09a98d2c), resume(0x09a98d34), inner(0x09a98d3c),
            resume(0x09a98d44), inner(0x09a98d4c), resume(0x09a98d54), inner(0x09a98d5c), resume(0x09a98d64),
            inner(0x09a98d6c), resume(0x09a98d74), inner(0x09a98d7c), resume(0x09a98d84), inner(0x09a98d8c),
            resume(0x09a98d94), inner(0x09a98d9c), resume(0x09a98da4), inner(0x09a98dac), resume(0x09a98db4),
            inner(0x09a98dbc), resume(0x09a98dc4), inner(0x09a98dcc), resume(0x09a98dd4), inner(0x09a98ddc),
            resume(0x09a98de4), inner(0x09a98dec), resume(0x09a98df4), inner(0x09a98dfc), resume(0x09a98e04),
            inner(0x09a98e0c), resume(0x09a98e14), inner(0x09a98e20), resume(0x09a98e2c), inner(0x09a98e30));
KIT_BODY(player_action_group_dispatch) {
  KIT_BEGIN(player_action_group_dispatch);
  KIT_FRAME_OPEN(PLAYER_ACTION_GROUP_DISPATCH_FRAME);
  psp_store_u32(reg(R_A0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_ACTION_FLAGS) & ~PLAYER_CHARACTER_ACT_FLAGGED);
  reg(R_AT) = kit::sltu(psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER), ACTION_COUNT);
  if (reg(R_AT) != 0) {
    reg(R_V1) = ACTION_GROUP_ACTION_TABLE;
    reg(R_V0) = psp_load_u32(ACTION_GROUP_ACTION_TABLE + 4 * psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER));
    KIT_JUMP(reg(R_V0));
  }
  KIT_LABEL(0x09a98e20);
  reg(R_A1) = 0;
  reg(R_A2) = 4;
  reg(R_A3) = 0;
  KIT_CALL(0x09a98e24, cx_object_update);
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a98e30);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();

  GROUP_ENTRY(0x09a98d2c, player_motion51_action, VARIANT_OF(0));
  GROUP_ENTRY(0x09a98d3c, player_motion52_action, AS_RECEIVED);
  GROUP_ENTRY(0x09a98d4c, player_gauge_advance_action, AS_RECEIVED);
  GROUP_ENTRY(0x09a98d5c, player_motion54_action, VARIANT_OF(0));
  GROUP_ENTRY(0x09a98d6c, player_motion54_action, VARIANT_OF(1));
  GROUP_ENTRY(0x09a98d7c, player_launch_arc_action, VARIANT_OF(0));
  GROUP_ENTRY(0x09a98d8c, player_launch_arc_action, VARIANT_OF(1));
  GROUP_ENTRY(0x09a98d9c, player_motion57_action, VARIANT_OF(0));
  GROUP_ENTRY(0x09a98dac, player_motion57_action, VARIANT_OF(1));
  GROUP_ENTRY(0x09a98dbc, player_motion51_action, VARIANT_OF(1));
  GROUP_ENTRY(0x09a98dcc, player_motion54_action, VARIANT_OF(2));
  GROUP_ENTRY(0x09a98ddc, player_step6_dispatch, AS_RECEIVED);
  GROUP_ENTRY(0x09a98dec, player_motion54_action, VARIANT_OF(3));
  GROUP_ENTRY(0x09a98dfc, player_motion54_action, VARIANT_OF(4));
  GROUP_ENTRY(0x09a98e0c, player_motion51_action, VARIANT_OF(2));
  KIT_END();
}

}  // namespace game::game_task
