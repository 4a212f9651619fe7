// The em20 action-group run: the previous-action copy, then the current group's per-frame
// routine through the case block the overlay's table names. Main thread only, while em20 holds
// the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em20.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em20/globals.h"

namespace game::em20 {
namespace {

using kit::reg;

constexpr u32 FRAME = 16, RA_SLOT = 12;
constexpr u32 GROUP_COUNT = 8;

}  // namespace

// 0x09d1b438 em20_run_action_group: a0 the actor (kept in a0 up to the group routine's call).
// Groups of 8 or more run nothing; the pair is copied all the same.
KIT_ENTRIES(em20_run_action_group, inner(0x09d1b47c), inner(0x09d1b48c), inner(0x09d1b49c), inner(0x09d1b4ac),
            inner(0x09d1b4bc), inner(0x09d1b4cc), inner(0x09d1b4dc), inner(0x09d1b4ec), inner(0x09d1b4f4),
            inner(0x09d1b4f8));
constexpr kit::frame_layout FRAME_OF_EM20_RUN_ACTION_GROUP{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em20_run_action_group) {
  KIT_BEGIN(em20_run_action_group);
  KIT_FRAME_OPEN(FRAME_OF_EM20_RUN_ACTION_GROUP);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) >= GROUP_COUNT) goto done;
  KIT_JUMP(psp_load_u32(EM20_GROUP_RUNS + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET)));
  KIT_LABEL(0x09d1b47c);  // group 0
  KIT_CALL_NOADDR(1, em20_group0_update);
  goto done;
  KIT_LABEL(0x09d1b48c);  // group 1
  KIT_CALL_NOADDR(2, em20_group1_update);
  goto done;
  KIT_LABEL(0x09d1b49c);  // group 2
  KIT_CALL_NOADDR(3, em20_group2_update);
  goto done;
  KIT_LABEL(0x09d1b4ac);  // group 3
  KIT_CALL_NOADDR(4, em20_group3_update);
  goto done;
  KIT_LABEL(0x09d1b4bc);  // group 4
  KIT_CALL_NOADDR(5, em20_group4_update);
  goto done;
  KIT_LABEL(0x09d1b4cc);  // group 5
  KIT_CALL_NOADDR(6, em20_group5_update);
  goto done;
  KIT_LABEL(0x09d1b4dc);  // group 6
  KIT_CALL_NOADDR(7, em20_group6_update);
  goto done;
  KIT_LABEL(0x09d1b4ec);  // group 7: its call returns into the shared exit
  KIT_CALL(0x09d1b4ec, em20_group7_update);  // resumes at the shared exit, 0x09d1b4f4
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1b4f8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em20
