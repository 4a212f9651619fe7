// The em54 actor's action dispatch: the previous pair kept, the scan hold of action (2, 10) in
// areas 14 and 15, then the jump on the category to its case entry, which calls the category's
// index dispatcher; the last two index dispatchers; and the query of the 14 listed actions. Game
// thread only, while em54 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

constexpr u32 FRAME = 16, RA_AT = 12;
// The dispatchers' frame. Their tails reload ra before the inner entry that releases the frame.
constexpr kit::frame_layout RA_FRAME{FRAME, {{R_RA, RA_AT}}};
constexpr u32 CATEGORIES = 8, INDEXES = 8;
constexpr u32 HOLD = 5;
constexpr u32 NO_AREA_TYPE = 0xFFFF;
constexpr u32 DESCEND_INDEX = 16;

u32 area_code() {
  const u32 index = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
  const u32 t = psp_load_u16(MAP_VARIANT_TABLE + 2 * index);
  return t == NO_AREA_TYPE ? index : t;
}

}  // namespace

// A case entry: the index dispatcher F with a0 = the actor, its site P, then the tail.
#define EM54_CATEGORY_CASE(E, P, F) \
  KIT_LABEL(E);                     \
  KIT_CALL(P, F);                   \
  goto tail_b

// 0x09d2c380 em54_action_dispatch: a0 the actor. Its case entries 0x09d2c448 .. 0x09d2c4b8 run in
// this frame (ra +12) and end in 0x09d2c4c0 (ra reloaded) and 0x09d2c4c4 (the frame released).
KIT_ENTRIES(em54_action_dispatch, inner(0x09d2c448), resume(0x09d2c450), inner(0x09d2c458), resume(0x09d2c460),
            inner(0x09d2c468), resume(0x09d2c470), inner(0x09d2c478), resume(0x09d2c480), inner(0x09d2c488),
            resume(0x09d2c490), inner(0x09d2c498), resume(0x09d2c4a0), inner(0x09d2c4a8), resume(0x09d2c4b0),
            inner(0x09d2c4b8), resume(0x09d2c4c0), inner(0x09d2c4c4));
KIT_BODY(em54_action_dispatch) {
  KIT_BEGIN(em54_action_dispatch);
  KIT_FRAME_OPEN(RA_FRAME);
  {
    const u32 a = reg(R_A0);
    psp_store_u8(a + GAME_ACTOR_LAST_GROUP, psp_load_u8(a + GAME_ACTOR_ACTION_SET));
    psp_store_u8(a + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(a + GAME_ACTOR_ACTION_NUMBER));
    if (psp_load_u8(a + GAME_ACTOR_ACTION_SET) == 2 && psp_load_u8(a + GAME_ACTOR_ACTION_NUMBER) == 10) {
      const u32 code = area_code() & 0xFFFF;
      if (code == 15 || code == 14) {
        psp_store_u8(a + GAME_ACTOR_AREA_POINT_BLOCK, HOLD);
        psp_store_u16(a + GAME_ACTOR_SCAN_HOLD, HOLD);
      }
    }
    const u32 category = psp_load_u8(a + GAME_ACTOR_ACTION_SET);
    if (category < CATEGORIES) KIT_JUMP(psp_load_u32(CATEGORY_CASES + 4 * category));
  }
  goto tail_b;
  EM54_CATEGORY_CASE(0x09d2c448, 0x09d2c448, em54_action_group_a);
  EM54_CATEGORY_CASE(0x09d2c458, 0x09d2c458, em54_action_group_b);
  EM54_CATEGORY_CASE(0x09d2c468, 0x09d2c468, em54_action_group_c);
  EM54_CATEGORY_CASE(0x09d2c478, 0x09d2c478, em54_action_group_d);
  EM54_CATEGORY_CASE(0x09d2c488, 0x09d2c488, em54_action_group_e);
  EM54_CATEGORY_CASE(0x09d2c498, 0x09d2c498, em54_action_group_f);
  EM54_CATEGORY_CASE(0x09d2c4a8, 0x09d2c4a8, em54_action_group_g);
  KIT_LABEL(0x09d2c4b8);  // the last case returns straight into the tail
  KIT_CALL(0x09d2c4b8, psp_func_09D2B2F0);  // resumes at 0x09d2c4c0: ra reloaded
tail_b:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d2c4c4);  // the frame released
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// A case entry of the index dispatcher: the handler F with a0 = the actor, its site P, the tail.
#define EM54_INDEX_CASE(E, P, F) \
  KIT_LABEL(E);                  \
  KIT_CALL(P, F);                \
  goto tail_a

// 0x09d2b238 em54_action_group_g: a0 the actor. The handler of the index (below 8) through the
// case entries 0x09d2b26c .. 0x09d2b2dc, which run in this frame (ra +12) and end in 0x09d2b2e4
// (ra reloaded) and 0x09d2b2e8 (the frame released).
KIT_ENTRIES(em54_action_group_g, inner(0x09d2b26c), resume(0x09d2b274), inner(0x09d2b27c), resume(0x09d2b284),
            inner(0x09d2b28c), resume(0x09d2b294), inner(0x09d2b29c), resume(0x09d2b2a4), inner(0x09d2b2ac),
            resume(0x09d2b2b4), inner(0x09d2b2bc), resume(0x09d2b2c4), inner(0x09d2b2cc), resume(0x09d2b2d4),
            inner(0x09d2b2dc), resume(0x09d2b2e4), inner(0x09d2b2e8));
KIT_BODY(em54_action_group_g) {
  KIT_BEGIN(em54_action_group_g);
  KIT_FRAME_OPEN(RA_FRAME);
  {
    const u32 index = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (index < INDEXES) KIT_JUMP(psp_load_u32(EM54_ACTION_INDEX_CASES + 4 * index));
  }
  goto tail_a;
  EM54_INDEX_CASE(0x09d2b26c, 0x09d2b26c, em54_act_g00);
  EM54_INDEX_CASE(0x09d2b27c, 0x09d2b27c, em54_act_g01);
  EM54_INDEX_CASE(0x09d2b28c, 0x09d2b28c, em54_act_g02);
  EM54_INDEX_CASE(0x09d2b29c, 0x09d2b29c, em54_act_g03);
  EM54_INDEX_CASE(0x09d2b2ac, 0x09d2b2ac, em54_act_g04);
  EM54_INDEX_CASE(0x09d2b2bc, 0x09d2b2bc, em54_act_g05);
  EM54_INDEX_CASE(0x09d2b2cc, 0x09d2b2cc, em54_act_g06);
  KIT_LABEL(0x09d2b2dc);  // the last case returns straight into the tail
  KIT_CALL(0x09d2b2dc, em54_act_g07);  // resumes at 0x09d2b2e4: ra reloaded
tail_a:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d2b2e8);  // the frame released
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d2b2f0 psp_func_09D2B2F0: a0 the actor. Index 16 runs its handler; any other returns.
// 16-byte frame: ra +12.
KIT_BODY(psp_func_09D2B2F0) {
  KIT_BEGIN(psp_func_09D2B2F0);
  KIT_FRAME_OPEN(RA_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == DESCEND_INDEX) {
    KIT_CALL_NOADDR(1, em54_act_descend);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c4d0 em54_action_pair_in_list: a0 the actor; v0 = 1 for the actions (0, 2), (0, 3),
// (0, 19), (1, 3), (1, 8), (1, 23), (1, 25), (1, 27), (1, 28), (1, 29), (3, 2), (3, 15), (3, 16)
// and (3, 17), else 0.
KIT_BODY(em54_action_pair_in_list) {
  KIT_ENTER(em54_action_pair_in_list);
  {
    const u32 category = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
    reg(R_V0) = 0;
    if (category == 0 || category == 1 || category == 3) {
      const u32 i = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
      bool listed = false;
      if (category == 0) listed = i == 2 || i == 3 || i == 19;
      if (category == 1) listed = i == 3 || i == 8 || i == 23 || i == 25 || i == 27 || i == 28 || i == 29;
      if (category == 3) listed = i == 2 || i == 15 || i == 16 || i == 17;
      reg(R_V0) = listed ? 1u : 0u;
    }
  }
  KIT_RETURN();
}

}  // namespace game::em54
