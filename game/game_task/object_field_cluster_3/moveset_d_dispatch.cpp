// Move set D's dispatch: the action byte +665 picks one of 17 cases through the 17-word action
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

constexpr u32 MOVESET_D_SIZE = 17;

}  // namespace

// 0x09ba6990 moveset_d_dispatch: a0 the character. Actions 0..16 jump through the table to
// their case (case k at 0x09ba69c4 + 16 k); 17 and above return at once. The cases run in the
// dispatch's 16-byte frame (ra +12).
constexpr kit::frame_layout MOVESET_D_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(moveset_d_dispatch, inner(0x09ba69c4), inner(0x09ba69d4), inner(0x09ba69e4), inner(0x09ba69f4),
            inner(0x09ba6a04), inner(0x09ba6a14), inner(0x09ba6a24), inner(0x09ba6a34), inner(0x09ba6a44),
            inner(0x09ba6a54), inner(0x09ba6a64), inner(0x09ba6a74), inner(0x09ba6a84), inner(0x09ba6a94),
            inner(0x09ba6aa4), inner(0x09ba6ab4), inner(0x09ba6ac4));
KIT_BODY(moveset_d_dispatch) {
  KIT_BEGIN(moveset_d_dispatch);
  KIT_FRAME_OPEN(MOVESET_D_DISPATCH_FRAME);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (kit::reg(R_V0) < MOVESET_D_SIZE) KIT_JUMP(psp_load_u32(MOVESET_D_ACTIONS + 4 * kit::reg(R_V0)));
  goto release;
  MOVESET_CASE(0x09ba69c4, 1, moveset_d_attack_chain_a, 0)
  MOVESET_CASE(0x09ba69d4, 2, moveset_d_attack_chain_b, 0)
  MOVESET_CASE_PLAIN(0x09ba69e4, 3, moveset_d_attack_single_a)
  MOVESET_CASE(0x09ba69f4, 4, moveset_d_stance, 0)
  MOVESET_CASE(0x09ba6a04, 5, moveset_d_stance_exit, 0)
  MOVESET_CASE(0x09ba6a14, 6, moveset_d_stance_react, 0)
  MOVESET_CASE_PLAIN(0x09ba6a24, 7, moveset_d_attack_single_b)
  MOVESET_CASE_PLAIN(0x09ba6a34, 8, moveset_d_reaction_latched)
  MOVESET_CASE(0x09ba6a44, 9, moveset_d_attack_chain_a, 1)
  MOVESET_CASE(0x09ba6a54, 10, moveset_d_attack_chain_a, 2)
  MOVESET_CASE(0x09ba6a64, 11, moveset_d_attack_chain_a, 3)
  MOVESET_CASE(0x09ba6a74, 12, moveset_d_attack_chain_a, 4)
  MOVESET_CASE(0x09ba6a84, 13, moveset_d_attack_chain_b, 1)
  MOVESET_CASE(0x09ba6a94, 14, moveset_d_attack_chain_b, 2)
  MOVESET_CASE(0x09ba6aa4, 15, moveset_d_stance, 1)
  MOVESET_CASE(0x09ba6ab4, 16, moveset_d_stance_exit, 1)
  MOVESET_CASE(0x09ba6ac4, 17, moveset_d_stance_react, 1)
epilogue:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
