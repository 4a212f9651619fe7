// The em20 row-D per-frame switch (action group 4): the action number picks one of 28 entries
// through the overlay's table; each entry calls its handler (the last three with a1 = 0, 1, 2)
// in the switch's 16-byte frame (ra +12) and leaves through the shared epilogue. Main thread
// only, while em20 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em20.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em20/globals.h"

namespace game::em20 {
namespace {

using kit::reg;

constexpr u32 SWITCH_FRAME = 16, SWITCH_RA = 12;
constexpr u32 ROW_D_SIZE = 28;

}  // namespace

// An entry: the handler with a0 the actor, then the epilogue; N numbers the call.
#define EM20_ENTRY(LABEL, N, HANDLER) \
  KIT_LABEL(LABEL);                   \
  KIT_CALL_NOADDR(N, HANDLER);        \
  goto exit
// An entry with an argument: a1 = A1 for the handler.
#define EM20_ARG_ENTRY(LABEL, N, HANDLER, A1) \
  KIT_LABEL(LABEL);                           \
  reg(R_A1) = (A1);                           \
  KIT_CALL_NOADDR(N, HANDLER);                \
  goto exit

// 0x09d256f8 em20_row_d_dispatch: a0 the actor. Numbers of 28 or more run nothing; the others
// jump through the overlay's table with a1 = the table's base. The entries 0x09d2572c ..
// 0x09d258dc (the last runs into the epilogue); 0x09d258e4 reloads ra, 0x09d258e8 releases the
// frame.
KIT_ENTRIES(em20_row_d_dispatch, inner(0x09d2572c), inner(0x09d2573c), inner(0x09d2574c), inner(0x09d2575c), inner(0x09d2576c), inner(0x09d2577c), inner(0x09d2578c), inner(0x09d2579c), inner(0x09d257ac), inner(0x09d257bc), inner(0x09d257cc), inner(0x09d257dc), inner(0x09d257ec), inner(0x09d257fc), inner(0x09d2580c), inner(0x09d2581c), inner(0x09d2582c), inner(0x09d2583c), inner(0x09d2584c), inner(0x09d2585c), inner(0x09d2586c), inner(0x09d2587c), inner(0x09d2588c), inner(0x09d2589c), inner(0x09d258ac), inner(0x09d258bc), inner(0x09d258cc), inner(0x09d258dc), resume(0x09d258e4), inner(0x09d258e8));
constexpr kit::frame_layout FRAME_OF_EM20_ROW_D_DISPATCH{SWITCH_FRAME, {{R_RA, SWITCH_RA}}};
KIT_BODY(em20_row_d_dispatch) {
  KIT_BEGIN(em20_row_d_dispatch);
  KIT_FRAME_OPEN(FRAME_OF_EM20_ROW_D_DISPATCH);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) >= ROW_D_SIZE) {
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  reg(R_A1) = EM20_GROUP4_RUNS;
  KIT_JUMP(psp_load_u32(kit::add(reg(R_A1), 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER))));
  EM20_ENTRY(0x09d2572c, 1, em20_motion60_then_end);
  EM20_ENTRY(0x09d2573c, 2, em20_motion66_then_end);
  EM20_ENTRY(0x09d2574c, 3, em20_motion63_then_end);
  EM20_ENTRY(0x09d2575c, 4, em20_motion64_then_end);
  EM20_ENTRY(0x09d2576c, 5, em20_action_noop_d);
  EM20_ENTRY(0x09d2577c, 6, em20_timed_loop_120_a);
  EM20_ENTRY(0x09d2578c, 7, em20_timed_loop_120_b);
  EM20_ENTRY(0x09d2579c, 8, em20_drop_until_frame_14);
  EM20_ENTRY(0x09d257ac, 9, em20_fall_and_land);
  EM20_ENTRY(0x09d257bc, 10, em20_fall_and_land_facing);
  EM20_ENTRY(0x09d257cc, 11, em20_single_motion_61);
  EM20_ENTRY(0x09d257dc, 12, em20_state_timed_76);
  EM20_ENTRY(0x09d257ec, 13, em20_state_enter_95);
  EM20_ENTRY(0x09d257fc, 14, em20_state_loop_96_a);
  EM20_ENTRY(0x09d2580c, 15, em20_state_timed_97);
  EM20_ENTRY(0x09d2581c, 16, em20_emit_effect_and_finish);
  EM20_ENTRY(0x09d2582c, 17, em20_motion_68_then_request);
  EM20_ENTRY(0x09d2583c, 18, em20_state_loop_96_b);
  EM20_ENTRY(0x09d2584c, 19, em20_state_enter_98_a);
  EM20_ENTRY(0x09d2585c, 20, em20_state_enter_98_b);
  EM20_ENTRY(0x09d2586c, 21, em20_joint39_spawn_and_finish);
  EM20_ENTRY(0x09d2587c, 22, em20_timed_loop_with_effect);
  EM20_ENTRY(0x09d2588c, 23, em20_state_timed_97_effect);
  EM20_ENTRY(0x09d2589c, 24, em20_state_loop_96_c);
  EM20_ENTRY(0x09d258ac, 25, em20_flagged_motion_then_timed);
  EM20_ARG_ENTRY(0x09d258bc, 26, em20_ground_effect_timed, 0);
  EM20_ARG_ENTRY(0x09d258cc, 27, em20_ground_effect_timed, 1);
  KIT_LABEL(0x09d258dc);
  reg(R_A1) = 2;
  KIT_CALL(0x09d258dc, em20_ground_effect_timed);  // resumes at the epilogue, 0x09d258e4
exit:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09d258e8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}
#undef EM20_ENTRY
#undef EM20_ARG_ENTRY

}  // namespace game::em20
