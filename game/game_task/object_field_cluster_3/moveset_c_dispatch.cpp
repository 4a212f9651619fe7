// Move set C's dispatch: the action byte +665 picks one of 20 cases through the 20-word action
// table of the game data; each case calls one of the set's handlers with its variant. Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_cases.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 MOVESET_C_SIZE = 20;

}  // namespace

// 0x09ba44a0 moveset_c_dispatch: a0 the character. Actions 0..19 jump through the table to
// their case (case k at 0x09ba44d4 + 16 k); 20 and above return at once. The cases run in the
// dispatch's 16-byte frame (ra +12).
constexpr kit::frame_layout MOVESET_C_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(moveset_c_dispatch, inner(0x09ba44d4), inner(0x09ba44e4), inner(0x09ba44f4), inner(0x09ba4504),
            inner(0x09ba4514), inner(0x09ba4524), inner(0x09ba4534), inner(0x09ba4544), inner(0x09ba4554),
            inner(0x09ba4564), inner(0x09ba4574), inner(0x09ba4584), inner(0x09ba4594), inner(0x09ba45a4),
            inner(0x09ba45b4), inner(0x09ba45c4), inner(0x09ba45d4), inner(0x09ba45e4), inner(0x09ba45f4),
            inner(0x09ba4604));
KIT_BODY(moveset_c_dispatch) {
  KIT_BEGIN(moveset_c_dispatch);
  KIT_FRAME_OPEN(MOVESET_C_DISPATCH_FRAME);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (kit::reg(R_V0) < MOVESET_C_SIZE) KIT_JUMP(psp_load_u32(MOVESET_C_ACTIONS + 4 * kit::reg(R_V0)));
  goto release;
  MOVESET_CASE_PLAIN(0x09ba44d4, 1, moveset_c_motion_1401_action)
  MOVESET_CASE(0x09ba44e4, 2, moveset_c_motion_1402_action, 0)
  MOVESET_CASE_PLAIN(0x09ba44f4, 3, moveset_c_motion_1412_action)
  MOVESET_CASE(0x09ba4504, 4, moveset_c_charge_start_action, 0)
  MOVESET_CASE_PLAIN(0x09ba4514, 5, moveset_c_motion_1005_action)
  MOVESET_CASE_PLAIN(0x09ba4524, 6, moveset_c_spin_release_action)
  MOVESET_CASE(0x09ba4534, 7, moveset_c_motion_1405_action, 0)
  MOVESET_CASE_PLAIN(0x09ba4544, 8, moveset_c_motion_1406_action)
  MOVESET_CASE_PLAIN(0x09ba4554, 9, moveset_c_motion_1010_action)
  MOVESET_CASE(0x09ba4564, 10, moveset_c_motion_1411_action, 0)
  MOVESET_CASE_PLAIN(0x09ba4574, 11, moveset_c_motion_1408_action)
  MOVESET_CASE(0x09ba4584, 12, moveset_c_motion_1402_action, 1)
  MOVESET_CASE(0x09ba4594, 13, moveset_c_charge_start_action, 1)
  MOVESET_CASE(0x09ba45a4, 14, moveset_c_charge_start_action, 2)
  MOVESET_CASE(0x09ba45b4, 15, moveset_c_charge_start_action, 3)
  MOVESET_CASE(0x09ba45c4, 16, moveset_c_motion_1405_action, 1)
  MOVESET_CASE(0x09ba45d4, 17, moveset_c_motion_1405_action, 2)
  MOVESET_CASE(0x09ba45e4, 18, moveset_c_motion_1405_action, 3)
  MOVESET_CASE(0x09ba45f4, 19, moveset_c_motion_1405_action, 4)
  MOVESET_CASE(0x09ba4604, 20, moveset_c_motion_1411_action, 1)
epilogue:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
