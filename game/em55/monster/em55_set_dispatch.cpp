// The set dispatchers of the em55 monster's action sets 1, 3 and 4 (each runs the handler of the
// action number once) and the empty routine of set 2. Main thread only, while em55 holds the
// monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em55.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em55/globals.h"

namespace game::em55 {
namespace {

using kit::reg;

constexpr u32 SET1_CASE_COUNT = 8;
constexpr u32 SET3_CASE_COUNT = 11;
constexpr u32 SET4_CASE_COUNT = 22;

u32 action_number(u32 monster) { return psp_load_u8(monster + GAME_ACTOR_ACTION_NUMBER); }

}  // namespace

// A case block: the handler with a0 the monster (a1 its mode where it takes one), N numbering the
// call without a site; then the shared tail.
#define EM55_CASE(LABEL, N, HANDLER) \
  KIT_LABEL(LABEL);                  \
  KIT_CALL_NOADDR(N, HANDLER);       \
  goto tail
#define EM55_CASE_MODE(LABEL, N, HANDLER, MODE) \
  KIT_LABEL(LABEL);                             \
  reg(R_A1) = MODE;                             \
  KIT_CALL_NOADDR(N, HANDLER);                  \
  goto tail

// 0x09d1be10 em55_action_set1_dispatch: a0 the monster. 16-byte frame: ra +12. The blocks
// 0x09d1be44 .. 0x09d1beb4 (numbers 0 to 7) leave through the tail 0x09d1bebc, which the last
// block runs straight into.
constexpr kit::frame_layout EM55_ACTION_SET1_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(em55_action_set1_dispatch, inner(0x09d1be44), inner(0x09d1be54), inner(0x09d1be64), inner(0x09d1be74),
            inner(0x09d1be84), inner(0x09d1be94), inner(0x09d1bea4), inner(0x09d1beb4), resume(0x09d1bebc));
KIT_BODY(em55_action_set1_dispatch) {
  KIT_BEGIN(em55_action_set1_dispatch);
  KIT_FRAME_OPEN(EM55_ACTION_SET1_DISPATCH_FRAME);
  if (action_number(reg(R_A0)) < SET1_CASE_COUNT) KIT_JUMP(psp_load_u32(EM55_SET1_CASES + 4 * action_number(reg(R_A0))));
  goto tail;
  EM55_CASE(0x09d1be44, 1, em55_walk_to_point_a);
  EM55_CASE(0x09d1be54, 2, em55_back_to_point_a);
  EM55_CASE(0x09d1be64, 3, em55_walk_to_point_b);
  EM55_CASE(0x09d1be74, 4, em55_back_to_point_b);
  EM55_CASE(0x09d1be84, 5, em55_turn_toward_target_a);
  EM55_CASE(0x09d1be94, 6, em55_turn_toward_target_b);
  EM55_CASE(0x09d1bea4, 7, em55_turn_away_from_target_b);
  KIT_LABEL(0x09d1beb4);
  KIT_CALL(0x09d1beb4, em55_turn_away_from_target_a);  // returns into the tail at 0x09d1bebc
tail:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1bec8 em55_action_set2_empty: the set without actions; nothing.
KIT_BODY(em55_action_set2_empty) {
  KIT_ENTER(em55_action_set2_empty);
  KIT_RETURN();
}

// 0x09d1cb48 em55_action_set3_dispatch: a0 the monster. 16-byte frame: ra +12. The blocks
// 0x09d1cb7c .. 0x09d1cc1c (numbers 0 to 10) leave through the tail 0x09d1cc24, which the last
// block runs straight into.
constexpr kit::frame_layout EM55_ACTION_SET3_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(em55_action_set3_dispatch, inner(0x09d1cb7c), inner(0x09d1cb8c), inner(0x09d1cb9c), inner(0x09d1cbac),
            inner(0x09d1cbbc), inner(0x09d1cbcc), inner(0x09d1cbdc), inner(0x09d1cbec), inner(0x09d1cbfc),
            inner(0x09d1cc0c), inner(0x09d1cc1c), resume(0x09d1cc24));
KIT_BODY(em55_action_set3_dispatch) {
  KIT_BEGIN(em55_action_set3_dispatch);
  KIT_FRAME_OPEN(EM55_ACTION_SET3_DISPATCH_FRAME);
  if (action_number(reg(R_A0)) < SET3_CASE_COUNT) KIT_JUMP(psp_load_u32(EM55_SET3_CASES + 4 * action_number(reg(R_A0))));
  goto tail;
  EM55_CASE(0x09d1cb7c, 1, em55_class28_spread_action);
  EM55_CASE_MODE(0x09d1cb8c, 2, em55_class28_area_action, 0);
  EM55_CASE(0x09d1cb9c, 3, em55_motion41_event_action);
  EM55_CASE_MODE(0x09d1cbac, 4, em55_motion16_event_action, 0);
  EM55_CASE(0x09d1cbbc, 5, em55_play_motion_10);
  EM55_CASE(0x09d1cbcc, 6, em55_play_motion_11);
  EM55_CASE(0x09d1cbdc, 7, em55_play_motion_12);
  EM55_CASE(0x09d1cbec, 8, em55_play_motion_42);
  EM55_CASE_MODE(0x09d1cbfc, 9, em55_motion16_event_action, 1);
  EM55_CASE_MODE(0x09d1cc0c, 10, em55_class28_area_action, 1);
  KIT_LABEL(0x09d1cc1c);
  reg(R_A1) = 2;
  KIT_CALL(0x09d1cc1c, em55_class28_area_action);  // returns into the tail at 0x09d1cc24
tail:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d198 em55_action_set4_dispatch: a0 the monster. 16-byte frame: ra +12. The blocks
// 0x09d1d1cc .. 0x09d1d31c (numbers 0 to 21) leave through the tail 0x09d1d324 (ra reloaded),
// which the last block runs straight into; 0x09d1d328 releases the frame.
KIT_ENTRIES(em55_action_set4_dispatch, inner(0x09d1d1cc), inner(0x09d1d1dc), inner(0x09d1d1ec), inner(0x09d1d1fc),
            inner(0x09d1d20c), inner(0x09d1d21c), inner(0x09d1d22c), inner(0x09d1d23c), inner(0x09d1d24c),
            inner(0x09d1d25c), inner(0x09d1d26c), inner(0x09d1d27c), inner(0x09d1d28c), inner(0x09d1d29c),
            inner(0x09d1d2ac), inner(0x09d1d2bc), inner(0x09d1d2cc), inner(0x09d1d2dc), inner(0x09d1d2ec),
            inner(0x09d1d2fc), inner(0x09d1d30c), inner(0x09d1d31c), resume(0x09d1d324), inner(0x09d1d328));
constexpr kit::frame_layout EM55_ACTION_SET4_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em55_action_set4_dispatch) {
  KIT_BEGIN(em55_action_set4_dispatch);
  KIT_FRAME_OPEN(EM55_ACTION_SET4_DISPATCH_FRAME);
  if (action_number(reg(R_A0)) < SET4_CASE_COUNT) KIT_JUMP(psp_load_u32(EM55_SET4_CASES + 4 * action_number(reg(R_A0))));
  goto tail;
  EM55_CASE(0x09d1d1cc, 1, em55_begin_motion_21);
  EM55_CASE(0x09d1d1dc, 2, em55_begin_motion_51);
  EM55_CASE_MODE(0x09d1d1ec, 3, em55_begin_motion_55_58, 1);
  EM55_CASE_MODE(0x09d1d1fc, 4, em55_begin_motion_55_58, 3);
  EM55_CASE_MODE(0x09d1d20c, 5, em55_begin_motion_55_58, 0);
  EM55_CASE_MODE(0x09d1d21c, 6, em55_begin_motion_55_58, 2);
  EM55_CASE(0x09d1d22c, 7, em55_hold_motion_52_54);
  EM55_CASE(0x09d1d23c, 8, em55_hold_motion_22_24);
  EM55_CASE(0x09d1d24c, 9, em55_hold_motion_49_54);
  EM55_CASE(0x09d1d25c, 10, em55_begin_motion_21);
  EM55_CASE(0x09d1d26c, 11, em55_begin_motion_21);
  EM55_CASE(0x09d1d27c, 12, em55_begin_motion_21);
  EM55_CASE(0x09d1d28c, 13, em55_begin_motion_21);
  EM55_CASE(0x09d1d29c, 14, em55_hold_motion_22_24);
  EM55_CASE(0x09d1d2ac, 15, em55_hold_motion_22_24);
  EM55_CASE(0x09d1d2bc, 16, em55_hold_motion_22_24);
  EM55_CASE(0x09d1d2cc, 17, em55_hold_motion_22_24);
  EM55_CASE_MODE(0x09d1d2dc, 18, em55_begin_motion_55_58, 1);
  EM55_CASE_MODE(0x09d1d2ec, 19, em55_begin_motion_55_58, 3);
  EM55_CASE_MODE(0x09d1d2fc, 20, em55_begin_motion_55_58, 0);
  EM55_CASE_MODE(0x09d1d30c, 21, em55_begin_motion_55_58, 2);
  KIT_LABEL(0x09d1d31c);  // em55_set4_block_21
  KIT_CALL(0x09d1d31c, em55_hold_motion_52_54);  // returns into the tail at 0x09d1d324
tail:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1d328);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em55
