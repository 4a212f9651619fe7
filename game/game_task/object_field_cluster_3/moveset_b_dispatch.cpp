// Move set B's dispatch: the action byte +665 picks one of 9 cases through the 9-word action
// table of the game data; each case calls one of the set's action routines with its arguments.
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

constexpr u32 MOVESET_B_SIZE = 9;

}  // namespace

// One case at guest CASE: the shot action with variant A1 and burst flag A2 (call N).
#define MOVESET_B_SHOT_CASE(CASE, N, A1, A2) \
  KIT_LABEL(CASE);                           \
  kit::reg(R_A1) = (A1);                     \
  kit::reg(R_A2) = (A2);                     \
  KIT_CALL_NOADDR(N, moveset_b_shot_action); \
  goto epilogue;

// 0x09ba32c8 moveset_b_dispatch: a0 the character. Actions 0..8 jump through the table to their
// case; 9 and above return at once. The cases run in the dispatch's 16-byte frame (ra +12) and
// return through its epilogue (0x09ba3394 reloads ra, 0x09ba3398 releases the frame).
constexpr kit::frame_layout MOVESET_B_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(moveset_b_dispatch, inner(0x09ba32fc), inner(0x09ba3310), inner(0x09ba3320), inner(0x09ba3330),
            inner(0x09ba3340), inner(0x09ba3354), inner(0x09ba3368), inner(0x09ba3378), inner(0x09ba3388),
            inner(0x09ba3394), inner(0x09ba3398));
KIT_BODY(moveset_b_dispatch) {
  KIT_BEGIN(moveset_b_dispatch);
  KIT_FRAME_OPEN(MOVESET_B_DISPATCH_FRAME);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (kit::reg(R_V0) < MOVESET_B_SIZE) KIT_JUMP(psp_load_u32(MOVESET_B_ACTIONS + 4 * kit::reg(R_V0)));
  goto release;
  MOVESET_B_SHOT_CASE(0x09ba32fc, 1, 1, 0)
  MOVESET_CASE_PLAIN(0x09ba3310, 2, moveset_b_load_action)
  MOVESET_CASE_PLAIN(0x09ba3320, 3, moveset_b_motion_1412_action)
  MOVESET_CASE_PLAIN(0x09ba3330, 4, moveset_b_motion_1413_action)
  MOVESET_B_SHOT_CASE(0x09ba3340, 5, 0, 0)
  MOVESET_B_SHOT_CASE(0x09ba3354, 6, 2, 0)
  MOVESET_CASE(0x09ba3368, 7, moveset_b_load_sequence, 0)
  MOVESET_CASE(0x09ba3378, 8, moveset_b_load_sequence, 1)
  // The last case, the burst, falls into the epilogue.
  KIT_LABEL(0x09ba3388);
  kit::reg(R_A1) = 1;
  kit::reg(R_A2) = 1;
  KIT_CALL(0x09ba338c, moveset_b_shot_action);  // resumes at 0x09ba3394
epilogue:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09ba3398);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
