// The dispatch of the player character's action set 0..20: the action number +665 picks a case
// block through the 21-word table of the overlay data; each block calls one handler with its
// variant and returns through the dispatch's shared exit. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

}  // namespace

// A block at guest CASE: jal ROUTINE with a1 = VARIANT in its delay slot, then j to the exit.
#define PC_SET_CASE(CASE, N, ROUTINE, VARIANT) \
  KIT_LABEL(CASE);                             \
  kit::reg(R_A1) = (VARIANT);                  \
  KIT_CALL_NOADDR(N, ROUTINE);                 \
  goto dispatch_tail;

// A block whose handler takes no variant: a1 still holds the table's address.
#define PC_SET_CASE_PLAIN(CASE, N, ROUTINE) \
  KIT_LABEL(CASE);                          \
  KIT_CALL_NOADDR(N, ROUTINE);              \
  goto dispatch_tail;

// 0x09bb4e18 player_action_dispatch_0_20: a0 the character. Numbers 0..20 jump through the
// table with a1 = the table's address; 21 and above return at once. The blocks run in the
// dispatch's 16-byte frame (ra +12): 0x09bb4f74 reloads ra, 0x09bb4f78 releases the frame.
constexpr kit::frame_layout PLAYER_ACTION_DISPATCH_0_20_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(player_action_dispatch_0_20, inner(0x09bb4e4c), inner(0x09bb4e5c), inner(0x09bb4e6c),
            inner(0x09bb4e7c), inner(0x09bb4e8c), inner(0x09bb4e9c), inner(0x09bb4eac), inner(0x09bb4ebc),
            inner(0x09bb4ecc), inner(0x09bb4edc), inner(0x09bb4eec), inner(0x09bb4efc), inner(0x09bb4f0c),
            inner(0x09bb4f1c), inner(0x09bb4f2c), inner(0x09bb4f3c), inner(0x09bb4f4c), inner(0x09bb4f5c),
            inner(0x09bb4f6c), inner(0x09bb4f74), inner(0x09bb4f78));
KIT_BODY(player_action_dispatch_0_20) {
  KIT_BEGIN(player_action_dispatch_0_20);
  KIT_FRAME_OPEN(PLAYER_ACTION_DISPATCH_0_20_FRAME);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (kit::reg(R_V0) < PLAYER_CHARACTER_ACTION_SET_SIZE) {
    kit::reg(R_A1) = PC_ACTION_SET_TABLE;
    KIT_JUMP(psp_load_u32(PC_ACTION_SET_TABLE + 4 * kit::reg(R_V0)));
  }
  goto dispatch_return;
  PC_SET_CASE(0x09bb4e4c, 1, pc_action_shot, 0)
  PC_SET_CASE(0x09bb4e5c, 2, pc_action_ready, 0)
  PC_SET_CASE(0x09bb4e6c, 3, pc_action_motion_1413, 0)
  PC_SET_CASE_PLAIN(0x09bb4e7c, 4, pc_action_motion_1414)
  PC_SET_CASE(0x09bb4e8c, 5, pc_action_aim, 0)
  PC_SET_CASE_PLAIN(0x09bb4e9c, 6, pc_action_hold)
  PC_SET_CASE(0x09bb4eac, 7, pc_action_aim, 1)
  PC_SET_CASE(0x09bb4ebc, 8, pc_action_move_1006, 0)
  PC_SET_CASE(0x09bb4ecc, 9, pc_action_ready, 1)
  PC_SET_CASE(0x09bb4edc, 10, pc_action_move_1006, 1)
  PC_SET_CASE(0x09bb4eec, 11, pc_action_ready, 2)
  PC_SET_CASE(0x09bb4efc, 12, pc_action_motion_1413, 1)
  PC_SET_CASE(0x09bb4f0c, 13, pc_action_shot, 1)
  PC_SET_CASE(0x09bb4f1c, 14, pc_action_ready, 3)
  PC_SET_CASE_PLAIN(0x09bb4f2c, 15, pc_action_motion_1411)
  PC_SET_CASE_PLAIN(0x09bb4f3c, 16, pc_action_item_slot_toggle)
  PC_SET_CASE(0x09bb4f4c, 17, pc_action_move_1006, 2)
  PC_SET_CASE(0x09bb4f5c, 18, pc_action_ready, 4)
  // The last block is 8 bytes and runs straight into the exit.
  KIT_LABEL(0x09bb4f6c);
  kit::reg(R_A1) = 5;
  KIT_CALL(0x09bb4f6c, pc_action_ready);  // resumes at 0x09bb4f74
dispatch_tail:
  KIT_FRAME_RELOAD_RA();
dispatch_return:
  KIT_LABEL(0x09bb4f78);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
