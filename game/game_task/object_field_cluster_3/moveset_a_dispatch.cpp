// Move set A's dispatch: the action byte +665 picks one of 28 cases through the 30-word action
// table of the game data; each case calls one of the set's action routines with its variant.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_cases.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 MOVESET_A_SIZE = 30;

}  // namespace

// 0x09ba09e0 moveset_a_dispatch: a0 the character. Actions 0..29 jump through the table to
// their case; 30 and above return at once. The cases run in the dispatch's 16-byte frame (ra
// +12) and return through its epilogue (0x09ba0bcc reloads ra, 0x09ba0bd0 releases the frame).
constexpr kit::frame_layout MOVESET_A_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(moveset_a_dispatch, inner(0x09ba0a14), inner(0x09ba0a24), inner(0x09ba0a34), inner(0x09ba0a44),
            inner(0x09ba0a54), inner(0x09ba0a64), inner(0x09ba0a74), inner(0x09ba0a84), inner(0x09ba0a94),
            inner(0x09ba0aa4), inner(0x09ba0ab4), inner(0x09ba0ac4), inner(0x09ba0ad4), inner(0x09ba0ae4),
            inner(0x09ba0af4), inner(0x09ba0b04), inner(0x09ba0b14), inner(0x09ba0b24), inner(0x09ba0b34),
            inner(0x09ba0b44), inner(0x09ba0b54), inner(0x09ba0b64), inner(0x09ba0b74), inner(0x09ba0b84),
            inner(0x09ba0b94), inner(0x09ba0ba4), inner(0x09ba0bb4), inner(0x09ba0bc4), inner(0x09ba0bcc),
            inner(0x09ba0bd0));
KIT_BODY(moveset_a_dispatch) {
  KIT_BEGIN(moveset_a_dispatch);
  KIT_FRAME_OPEN(MOVESET_A_DISPATCH_FRAME);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (kit::reg(R_V0) < MOVESET_A_SIZE) KIT_JUMP(psp_load_u32(MOVESET_A_ACTIONS + 4 * kit::reg(R_V0)));
  goto release;
  MOVESET_CASE(0x09ba0a14, 1, moveset_a_motion_1406_action, 0)
  MOVESET_CASE(0x09ba0a24, 2, moveset_a_motion_1407_action, 0)
  MOVESET_CASE(0x09ba0a34, 3, moveset_a_motion_1428_sequence, 0)
  MOVESET_CASE_PLAIN(0x09ba0a44, 4, moveset_a_motion_1404_action)
  MOVESET_CASE_PLAIN(0x09ba0a54, 5, moveset_a_motion_1411_action)
  MOVESET_CASE(0x09ba0a64, 6, moveset_a_motion_1406_action, 1)
  MOVESET_CASE(0x09ba0a74, 7, moveset_a_motion_1406_action, 2)
  MOVESET_CASE(0x09ba0a84, 8, moveset_a_motion_1406_action, 3)
  MOVESET_CASE(0x09ba0a94, 9, moveset_a_motion_1406_action, 4)
  MOVESET_CASE(0x09ba0aa4, 10, moveset_a_motion_1407_action, 1)
  MOVESET_CASE(0x09ba0ab4, 11, moveset_a_motion_1407_action, 2)
  MOVESET_CASE(0x09ba0ac4, 12, moveset_a_motion_1407_action, 3)
  MOVESET_CASE(0x09ba0ad4, 13, moveset_a_motion_1407_action, 4)
  MOVESET_CASE(0x09ba0ae4, 14, moveset_a_motion_1428_sequence, 2)
  MOVESET_CASE(0x09ba0af4, 15, moveset_a_motion_1428_sequence, 3)
  MOVESET_CASE(0x09ba0b04, 16, moveset_a_motion_1428_sequence, 4)
  MOVESET_CASE(0x09ba0b14, 17, moveset_a_motion_1428_sequence, 5)
  MOVESET_CASE(0x09ba0b24, 18, moveset_a_motion_1428_sequence, 6)
  MOVESET_CASE(0x09ba0b34, 19, moveset_a_charge_hold, 0)
  MOVESET_CASE(0x09ba0b44, 20, moveset_a_charge_hold, 1)
  MOVESET_CASE(0x09ba0b54, 21, moveset_a_charge_hold, 2)
  MOVESET_CASE(0x09ba0b64, 22, moveset_a_charge_hold, 3)
  MOVESET_CASE(0x09ba0b74, 23, moveset_a_charge_hold, 5)
  MOVESET_CASE(0x09ba0b84, 24, moveset_a_charge_hold, 6)
  MOVESET_CASE(0x09ba0b94, 25, moveset_a_charged_1428_sequence, 0)
  MOVESET_CASE(0x09ba0ba4, 26, moveset_a_charged_1428_sequence, 1)
  MOVESET_CASE(0x09ba0bb4, 27, moveset_a_charged_1428_sequence, 2)
  // The last case falls into the epilogue.
  KIT_LABEL(0x09ba0bc4);
  kit::reg(R_A1) = 3;
  KIT_CALL(0x09ba0bc4, moveset_a_charged_1428_sequence);  // resumes at 0x09ba0bcc
epilogue:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09ba0bd0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
