// The kind-7 action set's dispatcher: the action number +665 picks one of 32 words of the game's
// action table, a case entry that calls one attack routine of the set with its constants and
// leaves through the set's exit. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 KIND7_ACTION_COUNT = 32;

}  // namespace

// A case at guest CASE: a1 = A1, the routine (call N), then the set's exit.
#define KIND7_CASE(CASE, N, ROUTINE, A1) \
  KIT_LABEL(CASE);                       \
  kit::reg(R_A1) = (A1);                 \
  KIT_CALL_NOADDR(N, ROUTINE);           \
  goto exit;

// A case that also loads a2.
#define KIND7_CASE2(CASE, N, ROUTINE, A1, A2) \
  KIT_LABEL(CASE);                            \
  kit::reg(R_A1) = (A1);                      \
  kit::reg(R_A2) = (A2);                      \
  KIT_CALL_NOADDR(N, ROUTINE);                \
  goto exit;

// A case whose routine takes no constant: a1 keeps the table's address.
#define KIND7_CASE_PLAIN(CASE, N, ROUTINE) \
  KIT_LABEL(CASE);                         \
  KIT_CALL_NOADDR(N, ROUTINE);             \
  goto exit;

// 0x09baaef8 player_kind7_action_dispatch: a0 = the character. Actions 0..31 jump through the
// table with a1 = its address; 32 and above return at once. The cases run in the dispatcher's
// 16-byte frame (ra at +12) and leave through 0x09bab114 (reload ra) and 0x09bab118 (release).
constexpr kit::frame_layout PLAYER_KIND7_ACTION_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(player_kind7_action_dispatch, inner(0x09baaf2c), inner(0x09baaf40), inner(0x09baaf50),
            inner(0x09baaf60), inner(0x09baaf70), inner(0x09baaf80), inner(0x09baaf90), inner(0x09baafa0),
            inner(0x09baafb0), inner(0x09baafc0), inner(0x09baafd0), inner(0x09baafe0), inner(0x09baaff0),
            inner(0x09bab004), inner(0x09bab014), inner(0x09bab024), inner(0x09bab038), inner(0x09bab048),
            inner(0x09bab05c), inner(0x09bab06c), inner(0x09bab07c), inner(0x09bab08c), inner(0x09bab09c),
            inner(0x09bab0ac), inner(0x09bab0bc), inner(0x09bab0cc), inner(0x09bab0dc), inner(0x09bab0ec),
            inner(0x09bab0fc), inner(0x09bab10c), inner(0x09bab114), inner(0x09bab118));
KIT_BODY(player_kind7_action_dispatch) {
  KIT_BEGIN(player_kind7_action_dispatch);
  KIT_FRAME_OPEN(PLAYER_KIND7_ACTION_DISPATCH_FRAME);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (kit::reg(R_V0) < KIND7_ACTION_COUNT) {
    kit::reg(R_A1) = KIND7_ACTIONS;
    KIT_JUMP(psp_load_u32(KIND7_ACTIONS + 4 * kit::reg(R_V0)));
  }
  KIT_FRAME_RELOAD_RA();
  goto release;
  KIND7_CASE2(0x09baaf2c, 1, player_kind7_attack_row1, 0, 0)
  KIND7_CASE(0x09baaf40, 2, player_kind7_attack_row2, 0)
  KIND7_CASE(0x09baaf50, 3, player_kind7_attack_row3, 0)
  KIND7_CASE_PLAIN(0x09baaf60, 4, player_kind7_latched_attack)
  KIND7_CASE_PLAIN(0x09baaf70, 5, player_kind7_attack_row11)
  KIND7_CASE(0x09baaf80, 6, player_kind7_attack_row3, 1)
  KIND7_CASE(0x09baaf90, 7, player_kind7_attack_row3, 2)
  KIND7_CASE(0x09baafa0, 8, player_kind7_variant_attack, 0)
  KIND7_CASE_PLAIN(0x09baafb0, 9, player_kind7_attack_row5)
  KIND7_CASE(0x09baafc0, 10, player_kind7_attack_row6, 0)
  KIND7_CASE_PLAIN(0x09baafd0, 11, player_kind7_attack_row7)
  KIND7_CASE_PLAIN(0x09baafe0, 12, player_kind7_attack_row5)
  KIND7_CASE2(0x09baaff0, 13, player_kind7_attack_row1, 0, 1)
  KIND7_CASE(0x09bab004, 14, player_kind7_attack_row12, 0)
  KIND7_CASE(0x09bab014, 15, player_kind7_attack_row8, 0)
  KIND7_CASE2(0x09bab024, 16, player_kind7_attack_row1, 2, 0)
  KIND7_CASE(0x09bab038, 17, player_kind7_variant_attack, 1)
  KIND7_CASE2(0x09bab048, 18, player_kind7_attack_row1, 3, 0)
  KIND7_CASE(0x09bab05c, 19, player_kind7_attack_row12, 1)
  KIND7_CASE(0x09bab06c, 20, player_kind7_attack_row3, 3)
  KIND7_CASE(0x09bab07c, 21, player_kind7_attack_row3, 4)
  KIND7_CASE(0x09bab08c, 22, player_kind7_attack_row8, 1)
  KIND7_CASE(0x09bab09c, 23, player_kind7_attack_row2, 1)
  KIND7_CASE(0x09bab0ac, 24, player_kind7_attack_row3, 5)
  KIND7_CASE(0x09bab0bc, 25, player_kind7_attack_row3, 6)
  KIND7_CASE(0x09bab0cc, 26, player_kind7_attack_row6, 1)
  KIND7_CASE(0x09bab0dc, 27, player_kind7_variant_attack, 2)
  KIND7_CASE(0x09bab0ec, 28, player_kind7_variant_attack, 3)
  KIND7_CASE(0x09bab0fc, 29, player_kind7_variant_attack, 4)
  // The last case falls into the exit.
  KIT_LABEL(0x09bab10c);
  kit::reg(R_A1) = 5;
  KIT_CALL(0x09bab10c, player_kind7_variant_attack);  // resumes at 0x09bab114
exit:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09bab118);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
