// The roster menu's commit on a scene change: the edits left pending by the transfer page are
// applied, then the record under the list cursor is marked (status 4 when it is stored, 5 when it
// goes into the scene).
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace game::lobby_task {
// The two commits differ only in the marking routine called last. a0 the RosterMenuState.
constexpr kit::frame_layout ROSTER_COMMIT_MARK_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define ROSTER_COMMIT_MARK(F, MARK)                                                     \
  KIT_BODY(F) {                                                                         \
    KIT_BEGIN(F);                                                                       \
    KIT_FRAME_OPEN(ROSTER_COMMIT_MARK_FRAME);                                           \
    reg(R_S0) = reg(R_A0);                                                              \
    if (psp_load_u8(reg(R_S0) + ROSTER_MENU_STATE_PENDING_APPLY) != 0) {                \
      reg(R_A0) = reg(R_S0);                                                            \
      KIT_CALL_NOADDR(1, roster_apply_changes);                                         \
      psp_store_u8(reg(R_S0) + ROSTER_MENU_STATE_PENDING_APPLY, 0);                     \
    }                                                                                   \
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);                                     \
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + ROSTER_MENU_STATE_LIST_CURSOR));     \
    KIT_CALL_NOADDR(2, MARK);                                                           \
    KIT_FRAME_RETURN();                                                                 \
    KIT_END();                                                                          \
  }

// 0x09a6a560 roster_commit_mark_4
ROSTER_COMMIT_MARK(roster_commit_mark_4, game_sub::roster_record_state_set4)

// 0x09a6a5a8 roster_commit_mark_5
ROSTER_COMMIT_MARK(roster_commit_mark_5, game_sub::roster_record_state_set5)

}  // namespace game::lobby_task
