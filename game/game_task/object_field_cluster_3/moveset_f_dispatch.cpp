// Move set F's dispatch, the 21-action set: the action byte +665 picks one of 21 cases through
// the 21-word action table of the game data; each case calls one of the set's action routines
// with its variant and leaves through the set's common exit. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_cases.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 MOVESET_F_SIZE = 21;

}  // namespace

// 0x09ba8f20 moveset_f_dispatch: a0 the character. Actions 0..20 jump through the table to
// their case (case k at 0x09ba8f54 + 16 k); 21 and above reload ra and leave through the
// return at 0x09ba90a0. The cases run in the dispatch's 16-byte frame (ra +12) and end in the
// exit at 0x09ba909c, which reloads ra and falls into that return.
constexpr kit::frame_layout MOVESET_F_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(moveset_f_dispatch, inner(0x09ba8f54), inner(0x09ba8f64), inner(0x09ba8f74), inner(0x09ba8f84),
            inner(0x09ba8f94), inner(0x09ba8fa4), inner(0x09ba8fb4), inner(0x09ba8fc4), inner(0x09ba8fd4),
            inner(0x09ba8fe4), inner(0x09ba8ff4), inner(0x09ba9004), inner(0x09ba9014), inner(0x09ba9024),
            inner(0x09ba9034), inner(0x09ba9044), inner(0x09ba9054), inner(0x09ba9064), inner(0x09ba9074),
            inner(0x09ba9084), inner(0x09ba9094), inner(0x09ba909c), inner(0x09ba90a0));
KIT_BODY(moveset_f_dispatch) {
  KIT_BEGIN(moveset_f_dispatch);
  KIT_FRAME_OPEN(MOVESET_F_DISPATCH_FRAME);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (kit::reg(R_V0) < MOVESET_F_SIZE) KIT_JUMP(psp_load_u32(MOVESET_F_ACTIONS + 4 * kit::reg(R_V0)));
  KIT_FRAME_RELOAD_RA();
  goto release;
  MOVESET_CASE(0x09ba8f54, 1, player_branch_window_attack, 0)
  MOVESET_CASE(0x09ba8f64, 2, player_variant_motion_attack, 0)
  MOVESET_CASE(0x09ba8f74, 3, player_optional_lead_in_attack, 0)
  MOVESET_CASE(0x09ba8f84, 4, player_short_branch_attack, 0)
  MOVESET_CASE(0x09ba8f94, 5, player_turning_stance_action, 0)
  MOVESET_CASE(0x09ba8fa4, 6, player_two_stage_attack, 0)
  MOVESET_CASE_PLAIN(0x09ba8fb4, 7, player_frame_list_attack)
  MOVESET_CASE_PLAIN(0x09ba8fc4, 8, player_single_motion_action)
  MOVESET_CASE_PLAIN(0x09ba8fd4, 9, player_camera_mark_action)
  MOVESET_CASE(0x09ba8fe4, 10, player_branch_window_attack, 1)
  MOVESET_CASE(0x09ba8ff4, 11, player_branch_window_attack, 2)
  MOVESET_CASE(0x09ba9004, 12, player_branch_window_attack, 3)
  MOVESET_CASE(0x09ba9014, 13, player_variant_motion_attack, 1)
  MOVESET_CASE(0x09ba9024, 14, player_variant_motion_attack, 2)
  MOVESET_CASE(0x09ba9034, 15, player_variant_motion_attack, 3)
  MOVESET_CASE(0x09ba9044, 16, player_optional_lead_in_attack, 1)
  MOVESET_CASE(0x09ba9054, 17, player_optional_lead_in_attack, 2)
  MOVESET_CASE(0x09ba9064, 18, player_short_branch_attack, 1)
  MOVESET_CASE(0x09ba9074, 19, player_turning_stance_action, 1)
  MOVESET_CASE(0x09ba9084, 20, player_turning_stance_action, 2)
  // The last case is two words long: its call returns straight into the exit.
  KIT_LABEL(0x09ba9094);
  kit::reg(R_A1) = 1;
  KIT_CALL(0x09ba9094, player_two_stage_attack);  // resumes at 0x09ba909c, the exit
epilogue:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09ba90a0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
