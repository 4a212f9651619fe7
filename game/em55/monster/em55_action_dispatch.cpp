// The em55 monster's top-level action dispatcher (the set dispatcher of the action set, through
// the overlay's table of eight case entries) and the dispatcher of action set 5. Main thread
// only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em55.h"

#include "game/game_task/action_dispatch/monster_action_dispatch.h"
#include "game_records/em55/globals.h"

namespace game::em55 {

// 0x09d1e4a8 em55_action_category_dispatch: a0 the monster. The case entries 0x09d1e4dc ..
// 0x09d1e54c (sets 0 to 7; sets 6 and 7 share their routine) leave through 0x09d1e554, which
// reloads ra, and 0x09d1e558, which releases the frame.
KIT_ENTRIES(em55_action_category_dispatch, inner(0x09d1e4dc), inner(0x09d1e4ec), inner(0x09d1e4fc),
            inner(0x09d1e50c), inner(0x09d1e51c), inner(0x09d1e52c), inner(0x09d1e53c), inner(0x09d1e54c),
            resume(0x09d1e554), inner(0x09d1e558));
KIT_BODY(em55_action_category_dispatch) {
  KIT_BEGIN(em55_action_category_dispatch);
  MONSTER_ACTION_DISPATCH_HEAD(EM55_CATEGORY_CASES);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e4dc, 1, em55_action_set0_dispatch);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e4ec, 2, em55_action_set1_dispatch);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e4fc, 3, em55_action_set2_empty);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e50c, 4, em55_action_set3_dispatch);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e51c, 5, em55_action_set4_dispatch);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e52c, 6, em55_category_handler_09d1d5b0);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e53c, 7, em55_category_handler_09d1dcf0);
  MONSTER_ACTION_DISPATCH_TAIL(0x09d1e54c, em55_category_handler_09d1dcf0, 0x09d1e558);
  KIT_END();
}

// 0x09d1d5b0 em55_category_handler_09d1d5b0: action set 5, a0 the monster. (5, 0) holds motions
// 25 to 59, (5, 1) motion 59; other numbers run nothing.
MONSTER_SET5_DISPATCH(em55_category_handler_09d1d5b0, em55_hold_motion_25_59, em55_hold_motion_59)

}  // namespace game::em55
