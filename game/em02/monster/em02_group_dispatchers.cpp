// The em02 monster's action-group dispatchers of groups 0 to 5: by the action number, a table
// dispatcher jumps to the call row of the action, which calls its handler (a1 its selector, or the
// table) and leaves through the group's common end; groups 1 and 5 compare the number with 2, 1
// and 0. Each keeps a 16-byte frame with ra at +12. Main thread only.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em02.h"

#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
constexpr kit::frame_layout EM02_TABLE_DISPATCH_FRAME{16, {{R_RA, 12}}};
}  // namespace game::em02
// The head of a table dispatcher over N actions: past the table, the common end at END.
#define EM02_TABLE_DISPATCH(TABLE, N, END, RELEASE)                                        \
  KIT_FRAME_OPEN(EM02_TABLE_DISPATCH_FRAME);                                               \
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);                 \
  if (kit::reg(R_V1) >= (N)) goto END;                                                     \
  kit::reg(R_A1) = (TABLE);                                                                \
  KIT_JUMP(psp_load_u32(kit::add(kit::reg(R_A1), kit::mul(4, kit::reg(R_V1)))))
// A call row: HANDLER(the monster, SELECTOR), then the common end; N numbers the call.
#define EM02_ROW(LABEL, N, HANDLER, SELECTOR, END) \
  KIT_LABEL(LABEL);                                \
  kit::reg(R_A1) = (SELECTOR);                     \
  KIT_CALL_NOADDR(N, HANDLER);                     \
  goto END
// The last row, whose call returns into the common end.
#define EM02_LAST_ROW(LABEL, HANDLER, SELECTOR) \
  KIT_LABEL(LABEL);                             \
  kit::reg(R_A1) = (SELECTOR);                  \
  KIT_CALL(LABEL, HANDLER)

namespace game::em02 {

// 0x09d244d0 psp_func_09D244D0: a0 the monster; the handler of the action number of group 0 through the
// call rows 0x09d24504 .. 0x09d24564 (7 actions); a row without a selector hands its handler
// the table in a1. The common end 0x09d2456c reloads ra, 0x09d24570 closes the 16-byte frame.
KIT_ENTRIES(psp_func_09D244D0, inner(0x09d24504), inner(0x09d24514), inner(0x09d24524), inner(0x09d24534),
            inner(0x09d24544), inner(0x09d24554), inner(0x09d24564), inner(0x09d2456c), inner(0x09d24570));
KIT_BODY(psp_func_09D244D0) {
  KIT_BEGIN(psp_func_09D244D0);
  EM02_TABLE_DISPATCH(EM02_GROUP0_ROWS, 7, g0_end, g0_release);
  EM02_ROW(0x09d24504, 1, em02_action_layers_timed, kit::reg(R_A1), g0_end);
  EM02_ROW(0x09d24514, 2, em02_action_play_1, kit::reg(R_A1), g0_end);
  EM02_ROW(0x09d24524, 3, em02_action_play_30, kit::reg(R_A1), g0_end);
  EM02_ROW(0x09d24534, 4, em02_action_play_32, kit::reg(R_A1), g0_end);
  EM02_ROW(0x09d24544, 5, em02_action_play_34_timed, kit::reg(R_A1), g0_end);
  EM02_ROW(0x09d24554, 6, em02_action_play_8_state2, kit::reg(R_A1), g0_end);
  EM02_LAST_ROW(0x09d24564, em02_action_play_8, kit::reg(R_A1));
g0_end:
  KIT_FRAME_RELOAD_RA();
g0_release:
  KIT_LABEL(0x09d24570);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d245e0 psp_func_09D245E0: a0 the monster; the handler of the action number of group 2 through the
// call rows 0x09d24614 .. 0x09d24724 (18 actions); a row without a selector hands its handler
// the table in a1. The common end 0x09d2472c reloads ra, 0x09d24730 closes the 16-byte frame.
KIT_ENTRIES(psp_func_09D245E0, inner(0x09d24614), inner(0x09d24624), inner(0x09d24634), inner(0x09d24644),
            inner(0x09d24654), inner(0x09d24664), inner(0x09d24674), inner(0x09d24684), inner(0x09d24694),
            inner(0x09d246a4), inner(0x09d246b4), inner(0x09d246c4), inner(0x09d246d4), inner(0x09d246e4),
            inner(0x09d246f4), inner(0x09d24704), inner(0x09d24714), inner(0x09d24724), inner(0x09d2472c),
            inner(0x09d24730));
KIT_BODY(psp_func_09D245E0) {
  KIT_BEGIN(psp_func_09D245E0);
  EM02_TABLE_DISPATCH(EM02_GROUP2_ROWS, 18, g2_end, g2_release);
  EM02_ROW(0x09d24614, 1, em02_action_play_9_move, 0, g2_end);
  EM02_ROW(0x09d24624, 2, em02_action_land, kit::reg(R_A1), g2_end);
  EM02_ROW(0x09d24634, 3, em02_action_hover, kit::reg(R_A1), g2_end);
  EM02_ROW(0x09d24644, 4, em02_action_hover_turn, 0, g2_end);
  EM02_ROW(0x09d24654, 5, em02_action_fly_to_target_pitched, kit::reg(R_A1), g2_end);
  EM02_ROW(0x09d24664, 6, em02_action_rise_above_target, kit::reg(R_A1), g2_end);
  EM02_ROW(0x09d24674, 7, em02_action_fly_to_target_direct, kit::reg(R_A1), g2_end);
  EM02_ROW(0x09d24684, 8, em02_action_descend, kit::reg(R_A1), g2_end);
  EM02_ROW(0x09d24694, 9, em02_action_ascend, kit::reg(R_A1), g2_end);
  EM02_ROW(0x09d246a4, 10, em02_action_fly_to_target_level, kit::reg(R_A1), g2_end);
  EM02_ROW(0x09d246b4, 11, em02_action_fly_to_target, 0, g2_end);
  EM02_ROW(0x09d246c4, 12, em02_action_take_off, kit::reg(R_A1), g2_end);
  EM02_ROW(0x09d246d4, 13, em02_action_fly_to_target, 1, g2_end);
  EM02_ROW(0x09d246e4, 14, em02_action_hover_turn, 1, g2_end);
  EM02_ROW(0x09d246f4, 15, em02_action_land_fixed, kit::reg(R_A1), g2_end);
  EM02_ROW(0x09d24704, 16, em02_action_play_9_move, 1, g2_end);
  EM02_ROW(0x09d24714, 17, em02_action_fly_to_target, 0, g2_end);
  EM02_LAST_ROW(0x09d24724, psp_func_09D21700, kit::reg(R_A1));
g2_end:
  KIT_FRAME_RELOAD_RA();
g2_release:
  KIT_LABEL(0x09d24730);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d24738 psp_func_09D24738: a0 the monster; the handler of the action number of group 3 through the
// call rows 0x09d2476c .. 0x09d2491c (28 actions); a row without a selector hands its handler
// the table in a1. The common end 0x09d24924 reloads ra, 0x09d24928 closes the 16-byte frame.
KIT_ENTRIES(psp_func_09D24738, inner(0x09d2476c), inner(0x09d2477c), inner(0x09d2478c), inner(0x09d2479c),
            inner(0x09d247ac), inner(0x09d247bc), inner(0x09d247cc), inner(0x09d247dc), inner(0x09d247ec),
            inner(0x09d247fc), inner(0x09d2480c), inner(0x09d2481c), inner(0x09d2482c), inner(0x09d2483c),
            inner(0x09d2484c), inner(0x09d2485c), inner(0x09d2486c), inner(0x09d2487c), inner(0x09d2488c),
            inner(0x09d2489c), inner(0x09d248ac), inner(0x09d248bc), inner(0x09d248cc), inner(0x09d248dc),
            inner(0x09d248ec), inner(0x09d248fc), inner(0x09d2490c), inner(0x09d2491c), inner(0x09d24924),
            inner(0x09d24928));
KIT_BODY(psp_func_09D24738) {
  KIT_BEGIN(psp_func_09D24738);
  EM02_TABLE_DISPATCH(EM02_GROUP3_ROWS, 28, g3_end, g3_release);
  EM02_ROW(0x09d2476c, 1, psp_func_09D21920, 0, g3_end);
  EM02_ROW(0x09d2477c, 2, psp_func_09D219C0, kit::reg(R_A1), g3_end);
  EM02_ROW(0x09d2478c, 3, psp_func_09D21A40, kit::reg(R_A1), g3_end);
  EM02_ROW(0x09d2479c, 4, psp_func_09D21B10, kit::reg(R_A1), g3_end);
  EM02_ROW(0x09d247ac, 5, psp_func_09D21BE0, 0, g3_end);
  EM02_ROW(0x09d247bc, 6, psp_func_09D21D48, 0, g3_end);
  EM02_ROW(0x09d247cc, 7, psp_func_09D21F88, kit::reg(R_A1), g3_end);
  EM02_ROW(0x09d247dc, 8, psp_func_09D220B8, kit::reg(R_A1), g3_end);
  EM02_ROW(0x09d247ec, 9, psp_func_09D22208, kit::reg(R_A1), g3_end);
  EM02_ROW(0x09d247fc, 10, psp_func_09D222C8, kit::reg(R_A1), g3_end);
  EM02_ROW(0x09d2480c, 11, psp_func_09D21D48, 1, g3_end);
  EM02_ROW(0x09d2481c, 12, psp_func_09D21D48, 2, g3_end);
  EM02_ROW(0x09d2482c, 13, psp_func_09D22500, kit::reg(R_A1), g3_end);
  EM02_ROW(0x09d2483c, 14, psp_func_09D22698, kit::reg(R_A1), g3_end);
  EM02_ROW(0x09d2484c, 15, psp_func_09D21BE0, 1, g3_end);
  EM02_ROW(0x09d2485c, 16, psp_func_09D21BE0, 2, g3_end);
  EM02_ROW(0x09d2486c, 17, psp_func_09D21BE0, 3, g3_end);
  EM02_ROW(0x09d2487c, 18, psp_func_09D21BE0, 4, g3_end);
  EM02_ROW(0x09d2488c, 19, psp_func_09D22CA8, 4, g3_end);
  EM02_ROW(0x09d2489c, 20, psp_func_09D21920, 1, g3_end);
  EM02_ROW(0x09d248ac, 21, psp_func_09D22F00, kit::reg(R_A1), g3_end);
  EM02_ROW(0x09d248bc, 22, psp_func_09D23290, kit::reg(R_A1), g3_end);
  EM02_ROW(0x09d248cc, 23, psp_func_09D21BE0, 8, g3_end);
  EM02_ROW(0x09d248dc, 24, psp_func_09D21BE0, 9, g3_end);
  EM02_ROW(0x09d248ec, 25, psp_func_09D21BE0, 10, g3_end);
  EM02_ROW(0x09d248fc, 26, psp_func_09D21BE0, 11, g3_end);
  EM02_ROW(0x09d2490c, 27, psp_func_09D21BE0, 12, g3_end);
  EM02_LAST_ROW(0x09d2491c, psp_func_09D21BE0, 13);
g3_end:
  KIT_FRAME_RELOAD_RA();
g3_release:
  KIT_LABEL(0x09d24928);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d24930 psp_func_09D24930: a0 the monster; the handler of the action number of group 4 through the
// call rows 0x09d24964 .. 0x09d249e4 (9 actions); a row without a selector hands its handler
// the table in a1. The common end 0x09d249ec reloads ra, 0x09d249f0 closes the 16-byte frame.
KIT_ENTRIES(psp_func_09D24930, inner(0x09d24964), inner(0x09d24974), inner(0x09d24984), inner(0x09d24994),
            inner(0x09d249a4), inner(0x09d249b4), inner(0x09d249c4), inner(0x09d249d4), inner(0x09d249e4),
            inner(0x09d249ec), inner(0x09d249f0));
KIT_BODY(psp_func_09D24930) {
  KIT_BEGIN(psp_func_09D24930);
  EM02_TABLE_DISPATCH(EM02_GROUP4_ROWS, 9, g4_end, g4_release);
  EM02_ROW(0x09d24964, 1, psp_func_09D23570, kit::reg(R_A1), g4_end);
  EM02_ROW(0x09d24974, 2, psp_func_09D23608, kit::reg(R_A1), g4_end);
  EM02_ROW(0x09d24984, 3, psp_func_09D236A0, kit::reg(R_A1), g4_end);
  EM02_ROW(0x09d24994, 4, psp_func_09D23768, kit::reg(R_A1), g4_end);
  EM02_ROW(0x09d249a4, 5, psp_func_09D238E8, kit::reg(R_A1), g4_end);
  EM02_ROW(0x09d249b4, 6, psp_func_09D23A30, kit::reg(R_A1), g4_end);
  EM02_ROW(0x09d249c4, 7, psp_func_09D23B78, kit::reg(R_A1), g4_end);
  EM02_ROW(0x09d249d4, 8, psp_func_09D23C40, kit::reg(R_A1), g4_end);
  EM02_LAST_ROW(0x09d249e4, psp_func_09D23CD8, kit::reg(R_A1));
g4_end:
  KIT_FRAME_RELOAD_RA();
g4_release:
  KIT_LABEL(0x09d249f0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d24578 psp_func_09D24578: a0 the monster; group 1 by the number in a1: 2 the turn to the
// point (case block 0x09d245ac), 1 the turn with motion (0x09d245bc), 0 the smoothed turn
// (0x09d245cc, whose call returns into the end 0x09d245d4; 0x09d245d8 closes the frame).
KIT_ENTRIES(psp_func_09D24578, inner(0x09d245ac), inner(0x09d245bc), inner(0x09d245cc), inner(0x09d245d4),
            inner(0x09d245d8));
// The dispatchers' frame: ra at +12.
constexpr kit::frame_layout DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(psp_func_09D24578) {
  KIT_BEGIN(psp_func_09D24578);
  KIT_FRAME_OPEN(DISPATCH_FRAME);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (kit::reg(R_A1) == 2) goto g1_two;
  if (kit::reg(R_A1) == 1) goto g1_one;
  if (kit::reg(R_A1) == 0) goto g1_zero;
  goto g1_end;
g1_two:
  KIT_LABEL(0x09d245ac);
  KIT_CALL_NOADDR(1, em02_action_turn_to_point);
  goto g1_end;
g1_one:
  KIT_LABEL(0x09d245bc);
  KIT_CALL_NOADDR(2, em02_action_turn_with_motion);
  goto g1_end;
g1_zero:
  KIT_LABEL(0x09d245cc);
  KIT_CALL(0x09d245cc, em02_action_turn_smoothed);
g1_end:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d245d8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d249f8 psp_func_09D249F8: a0 the monster; group 5 by the number in a1: 2 (case block
// 0x09d24a2c), 1 (0x09d24a3c), 0 (0x09d24a4c, whose call returns into the end 0x09d24a54;
// 0x09d24a58 closes the frame).
KIT_ENTRIES(psp_func_09D249F8, inner(0x09d24a2c), inner(0x09d24a3c), inner(0x09d24a4c), inner(0x09d24a54),
            inner(0x09d24a58));
KIT_BODY(psp_func_09D249F8) {
  KIT_BEGIN(psp_func_09D249F8);
  KIT_FRAME_OPEN(DISPATCH_FRAME);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (kit::reg(R_A1) == 2) goto g5_two;
  if (kit::reg(R_A1) == 1) goto g5_one;
  if (kit::reg(R_A1) == 0) goto g5_zero;
  goto g5_end;
g5_two:
  KIT_LABEL(0x09d24a2c);
  KIT_CALL_NOADDR(1, psp_func_09D24210);
  goto g5_end;
g5_one:
  KIT_LABEL(0x09d24a3c);
  KIT_CALL_NOADDR(2, psp_func_09D24028);
  goto g5_end;
g5_zero:
  KIT_LABEL(0x09d24a4c);
  KIT_CALL(0x09d24a4c, psp_func_09D23E50);
g5_end:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d24a58);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em02
