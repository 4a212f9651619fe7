// The dispatcher of the action set of action numbers 4 to 39: the number less 4 picks one of 36
// words of the game's action table, a case block that calls the action's routine with its
// constants and leaves through the set's exit. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 FIRST_ACTION = 4;
constexpr u32 ACTION_COUNT = 36;

}  // namespace

// A case at guest CASE: a1 = A1, the routine (call N), then the set's exit.
#define SET439_CASE(CASE, N, ROUTINE, A1) \
  KIT_LABEL(CASE);                        \
  kit::reg(R_A1) = (A1);                  \
  KIT_CALL_NOADDR(N, ROUTINE);            \
  goto exit;

// A case of the stance action: a1 = the variant, a2 = the lead-in.
#define SET439_STANCE(CASE, N, VARIANT, LEAD_IN) \
  KIT_LABEL(CASE);                               \
  kit::reg(R_A1) = (VARIANT);                    \
  kit::reg(R_A2) = (LEAD_IN);                    \
  KIT_CALL_NOADDR(N, player_stance_action);      \
  goto exit;

// A case whose routine takes no constant: a1 is the dispatcher's own.
#define SET439_CASE_PLAIN(CASE, N, ROUTINE) \
  KIT_LABEL(CASE);                          \
  KIT_CALL_NOADDR(N, ROUTINE);              \
  goto exit;

// 0x09bae378 player_action_dispatch_4_39: a0 = the character. Numbers 4..39 jump through the
// table; others return at once. The cases run in the dispatcher's 16-byte frame (ra at +12) and
// leave through 0x09bae5d4 (reload ra) and 0x09bae5d8 (release).
constexpr kit::frame_layout PLAYER_ACTION_DISPATCH_4_39_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(player_action_dispatch_4_39, inner(0x09bae3b0), inner(0x09bae3c4), inner(0x09bae3d8),
            inner(0x09bae3ec), inner(0x09bae400), inner(0x09bae410), inner(0x09bae420), inner(0x09bae430),
            inner(0x09bae440), inner(0x09bae450), inner(0x09bae460), inner(0x09bae470), inner(0x09bae480),
            inner(0x09bae490), inner(0x09bae4a0), inner(0x09bae4b0), inner(0x09bae4c4), inner(0x09bae4d4),
            inner(0x09bae4e4), inner(0x09bae4f4), inner(0x09bae504), inner(0x09bae514), inner(0x09bae524),
            inner(0x09bae534), inner(0x09bae544), inner(0x09bae554), inner(0x09bae564), inner(0x09bae574),
            inner(0x09bae584), inner(0x09bae594), inner(0x09bae5a8), inner(0x09bae5b8), inner(0x09bae5c8),
            inner(0x09bae5d4), inner(0x09bae5d8));
KIT_BODY(player_action_dispatch_4_39) {
  KIT_BEGIN(player_action_dispatch_4_39);
  KIT_FRAME_OPEN(PLAYER_ACTION_DISPATCH_4_39_FRAME);
  kit::reg(R_V0) = kit::sub(psp_load_u8(kit::reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER), FIRST_ACTION);
  if (kit::reg(R_V0) < ACTION_COUNT) KIT_JUMP(psp_load_u32(ACTIONS_4_39 + 4 * kit::reg(R_V0)));
  KIT_FRAME_RELOAD_RA();
  goto release;
  SET439_STANCE(0x09bae3b0, 1, 0, 1)
  SET439_STANCE(0x09bae3c4, 2, 1, 1)
  SET439_STANCE(0x09bae3d8, 3, 2, 1)
  SET439_STANCE(0x09bae3ec, 4, 3, 1)
  SET439_CASE(0x09bae400, 5, player_combo_attack_a, 0)
  SET439_CASE_PLAIN(0x09bae410, 6, player_combo_attack_b)
  SET439_CASE_PLAIN(0x09bae420, 7, player_attack_r_followup)
  SET439_CASE(0x09bae430, 8, player_lead_in_attack_r_followup, 0)
  SET439_CASE(0x09bae440, 9, player_action_1412, 0)
  SET439_CASE(0x09bae450, 10, player_table_attack, 0)
  SET439_CASE(0x09bae460, 11, player_table_attack, 1)
  SET439_CASE(0x09bae470, 12, player_table_attack, 2)
  SET439_CASE(0x09bae480, 13, player_table_attack, 3)
  SET439_CASE(0x09bae490, 14, player_action_1413, 0)
  SET439_CASE_PLAIN(0x09bae4a0, 15, player_action_1403)
  SET439_STANCE(0x09bae4b0, 16, 3, 2)
  SET439_CASE(0x09bae4c4, 17, player_table_attack, 4)
  SET439_CASE_PLAIN(0x09bae4d4, 18, player_attack_command_followup)
  SET439_CASE(0x09bae4e4, 19, player_combo_attack_a, 3)
  SET439_CASE(0x09bae4f4, 20, player_action_1413, 1)
  SET439_CASE(0x09bae504, 21, player_action_1413, 2)
  SET439_CASE(0x09bae514, 22, player_table_attack, 5)
  SET439_CASE(0x09bae524, 23, player_table_attack, 6)
  SET439_CASE(0x09bae534, 24, player_table_attack, 7)
  SET439_CASE(0x09bae544, 25, player_table_attack, 8)
  SET439_CASE(0x09bae554, 26, player_table_attack, 9)
  SET439_CASE(0x09bae564, 27, player_table_attack, 10)
  SET439_CASE(0x09bae574, 28, player_table_attack, 11)
  SET439_CASE(0x09bae584, 29, player_lead_in_attack_r_followup, 1)
  SET439_STANCE(0x09bae594, 30, 3, 3)
  SET439_CASE(0x09bae5a8, 31, player_combo_attack_a, 4)
  SET439_CASE(0x09bae5b8, 32, player_action_1412, 1)
  // The last case falls into the exit.
  KIT_LABEL(0x09bae5c8);
  kit::reg(R_A1) = 3;
  kit::reg(R_A2) = 4;
  KIT_CALL(0x09bae5cc, player_stance_action);  // resumes at 0x09bae5d4
exit:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09bae5d8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
