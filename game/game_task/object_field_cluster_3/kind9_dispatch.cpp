// The dispatchers of the kind-9 action set (action numbers 0 to 29) and of the set after it
// (0 to 20): the number picks a word of the game's action table, a case block that calls the
// action's routine with its variant and leaves through the set's exit. Main thread only, while
// the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 KIND9_ACTION_COUNT = 30;

}  // namespace

// A case at guest CASE: a1 = VARIANT, the routine (call N), then the set's exit.
#define KIND9_CASE(CASE, N, ROUTINE, VARIANT) \
  KIT_LABEL(CASE);                            \
  kit::reg(R_A1) = (VARIANT);                 \
  KIT_CALL_NOADDR(N, ROUTINE);                \
  goto exit;

// A case whose routine takes no variant: a1 keeps the table's address.
#define KIND9_CASE_PLAIN(CASE, N, ROUTINE) \
  KIT_LABEL(CASE);                         \
  KIT_CALL_NOADDR(N, ROUTINE);             \
  goto exit;

// 0x09bb2af8 player_action_dispatch_0_29: a0 = the character. Numbers 0..29 jump through the
// table with a1 = its address; others return at once. The cases run in the dispatcher's 16-byte
// frame (ra at +12) and leave through 0x09bb2d04 (reload ra) and 0x09bb2d08 (release).
constexpr kit::frame_layout PLAYER_ACTION_DISPATCH_0_29_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(player_action_dispatch_0_29, inner(0x09bb2b2c), inner(0x09bb2b3c), inner(0x09bb2b4c),
            inner(0x09bb2b5c), inner(0x09bb2b6c), inner(0x09bb2b7c), inner(0x09bb2b8c), inner(0x09bb2b9c),
            inner(0x09bb2bac), inner(0x09bb2bbc), inner(0x09bb2bcc), inner(0x09bb2bdc), inner(0x09bb2bec),
            inner(0x09bb2bfc), inner(0x09bb2c0c), inner(0x09bb2c1c), inner(0x09bb2c2c), inner(0x09bb2c3c),
            inner(0x09bb2c4c), inner(0x09bb2c5c), inner(0x09bb2c6c), inner(0x09bb2c7c), inner(0x09bb2c8c),
            inner(0x09bb2c9c), inner(0x09bb2cac), inner(0x09bb2cbc), inner(0x09bb2ccc), inner(0x09bb2cdc),
            inner(0x09bb2cec), inner(0x09bb2cfc), inner(0x09bb2d04), inner(0x09bb2d08));
KIT_BODY(player_action_dispatch_0_29) {
  KIT_BEGIN(player_action_dispatch_0_29);
  KIT_FRAME_OPEN(PLAYER_ACTION_DISPATCH_0_29_FRAME);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (kit::reg(R_V0) < KIND9_ACTION_COUNT) {
    kit::reg(R_A1) = KIND9_ACTIONS;
    KIT_JUMP(psp_load_u32(KIND9_ACTIONS + 4 * kit::reg(R_V0)));
  }
  KIT_FRAME_RELOAD_RA();
  goto release;
  KIND9_CASE(0x09bb2b2c, 1, player_kind9_combo_attack_c, 0)
  KIND9_CASE(0x09bb2b3c, 2, player_kind9_shot_action, 0)
  KIND9_CASE(0x09bb2b4c, 3, player_kind9_combo_attack_d, 0)
  KIND9_CASE_PLAIN(0x09bb2b5c, 4, player_kind9_charged_blast)
  KIND9_CASE(0x09bb2b6c, 5, player_kind9_combo_attack_a, 0)
  KIND9_CASE(0x09bb2b7c, 6, player_kind9_refill_action, 0)
  KIND9_CASE(0x09bb2b8c, 7, player_kind9_combo_attack_b, 0)
  KIND9_CASE_PLAIN(0x09bb2b9c, 8, player_kind9_input_link_action)
  KIND9_CASE(0x09bb2bac, 9, player_kind9_combo_attack_c, 1)
  KIND9_CASE(0x09bb2bbc, 10, player_kind9_combo_attack_c, 2)
  KIND9_CASE(0x09bb2bcc, 11, player_kind9_combo_attack_c, 3)
  KIND9_CASE(0x09bb2bdc, 12, player_kind9_combo_attack_c, 4)
  KIND9_CASE(0x09bb2bec, 13, player_kind9_shot_action, 1)
  KIND9_CASE(0x09bb2bfc, 14, player_kind9_shot_action, 2)
  KIND9_CASE(0x09bb2c0c, 15, player_kind9_single_motion_action, 0)
  KIND9_CASE(0x09bb2c1c, 16, player_kind9_combo_attack_d, 1)
  KIND9_CASE(0x09bb2c2c, 17, player_kind9_combo_attack_d, 2)
  KIND9_CASE(0x09bb2c3c, 18, player_kind9_combo_attack_a, 1)
  KIND9_CASE(0x09bb2c4c, 19, player_kind9_combo_attack_a, 2)
  KIND9_CASE(0x09bb2c5c, 20, player_kind9_single_motion_action, 1)
  KIND9_CASE(0x09bb2c6c, 21, player_kind9_combo_attack_b, 1)
  KIND9_CASE(0x09bb2c7c, 22, player_kind9_combo_attack_d, 3)
  KIND9_CASE(0x09bb2c8c, 23, player_kind9_combo_attack_d, 4)
  KIND9_CASE(0x09bb2c9c, 24, player_kind9_shot_action, 3)
  KIND9_CASE(0x09bb2cac, 25, player_kind9_shot_action, 4)
  KIND9_CASE(0x09bb2cbc, 26, player_kind9_shot_action, 5)
  KIND9_CASE(0x09bb2ccc, 27, player_kind9_shot_action, 6)
  KIND9_CASE(0x09bb2cdc, 28, player_kind9_refill_action, 1)
  KIND9_CASE(0x09bb2cec, 29, player_kind9_combo_attack_c, 5)
  // The last case falls into the exit.
  KIT_LABEL(0x09bb2cfc);
  kit::reg(R_A1) = 2;
  KIT_CALL(0x09bb2cfc, player_kind9_combo_attack_b);  // resumes at 0x09bb2d04
exit:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09bb2d08);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
