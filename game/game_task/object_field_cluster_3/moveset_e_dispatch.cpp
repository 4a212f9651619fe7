// Move set E's dispatch: the action byte +665 picks one of 13 cases through the 13-word action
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

constexpr u32 MOVESET_E_SIZE = 13;

}  // namespace

// 0x09ba7df0 moveset_e_dispatch: a0 the character. Actions 0..12 jump through the table to
// their case (case k at 0x09ba7e24 + 16 k); 13 and above return at once. The cases run in the
// dispatch's 16-byte frame (ra +12).
constexpr kit::frame_layout MOVESET_E_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(moveset_e_dispatch, inner(0x09ba7e24), inner(0x09ba7e34), inner(0x09ba7e44), inner(0x09ba7e54),
            inner(0x09ba7e64), inner(0x09ba7e74), inner(0x09ba7e84), inner(0x09ba7e94), inner(0x09ba7ea4),
            inner(0x09ba7eb4), inner(0x09ba7ec4), inner(0x09ba7ed4), inner(0x09ba7ee4));
KIT_BODY(moveset_e_dispatch) {
  KIT_BEGIN(moveset_e_dispatch);
  KIT_FRAME_OPEN(MOVESET_E_DISPATCH_FRAME);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (kit::reg(R_V0) < MOVESET_E_SIZE) KIT_JUMP(psp_load_u32(MOVESET_E_ACTIONS + 4 * kit::reg(R_V0)));
  goto release;
  MOVESET_CASE(0x09ba7e24, 1, moveset_e_motion_1401_action, 0)
  MOVESET_CASE(0x09ba7e34, 2, moveset_e_motion_1404_action, 0)
  MOVESET_CASE_PLAIN(0x09ba7e44, 3, moveset_e_motion_1405_action)
  MOVESET_CASE_PLAIN(0x09ba7e54, 4, moveset_e_motion_1416_action)
  MOVESET_CASE(0x09ba7e64, 5, moveset_e_motion_1406_action, 0)
  MOVESET_CASE_PLAIN(0x09ba7e74, 6, moveset_e_motion_1408_action)
  MOVESET_CASE(0x09ba7e84, 7, moveset_e_motion_1401_action, 1)
  MOVESET_CASE(0x09ba7e94, 8, moveset_e_motion_1401_action, 2)
  MOVESET_CASE(0x09ba7ea4, 9, moveset_e_motion_1401_action, 3)
  MOVESET_CASE(0x09ba7eb4, 10, moveset_e_motion_1404_action, 1)
  MOVESET_CASE(0x09ba7ec4, 11, moveset_e_motion_1404_action, 2)
  MOVESET_CASE(0x09ba7ed4, 12, moveset_e_motion_1406_action, 1)
  MOVESET_CASE(0x09ba7ee4, 13, moveset_e_motion_1406_action, 2)
epilogue:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
