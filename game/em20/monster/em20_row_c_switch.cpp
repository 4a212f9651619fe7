// The em20 row-C per-frame switch (action group 3): the action number picks one of 52 entries
// through the overlay's table; each entry calls its handler (sixteen of them with two small
// arguments in a1 and a2) in the switch's 16-byte frame (ra +12) and leaves through the shared
// epilogue. Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em20.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em20/globals.h"

namespace game::em20 {
namespace {

using kit::reg;

constexpr u32 SWITCH_FRAME = 16, SWITCH_RA = 12;
constexpr u32 ROW_C_SIZE = 62;

}  // namespace

// An entry: the handler with a0 the actor, then the epilogue; N numbers the call.
#define EM20_ENTRY(LABEL, N, HANDLER) \
  KIT_LABEL(LABEL);                   \
  KIT_CALL_NOADDR(N, HANDLER);        \
  goto exit
// An entry with arguments: a1 = A1 and a2 = A2 for the handler.
#define EM20_ARG_ENTRY(LABEL, N, HANDLER, A1, A2) \
  KIT_LABEL(LABEL);                               \
  reg(R_A1) = (A1);                               \
  reg(R_A2) = (A2);                               \
  KIT_CALL_NOADDR(N, HANDLER);                    \
  goto exit

// 0x09d22618 em20_row_c_dispatch: a0 the actor. Numbers of 62 or more run nothing; the others
// jump through the overlay's table with a1 = the table's base. The entries 0x09d2264c ..
// 0x09d229bc (the last runs into the epilogue); 0x09d229c4 reloads ra, 0x09d229c8 releases the
// frame.
KIT_ENTRIES(em20_row_c_dispatch, inner(0x09d2264c), inner(0x09d2265c), inner(0x09d2266c), inner(0x09d2267c), inner(0x09d2268c), inner(0x09d2269c), inner(0x09d226ac), inner(0x09d226bc), inner(0x09d226cc), inner(0x09d226dc), inner(0x09d226ec), inner(0x09d226fc), inner(0x09d2270c), inner(0x09d2271c), inner(0x09d22730), inner(0x09d22744), inner(0x09d22758), inner(0x09d2276c), inner(0x09d2277c), inner(0x09d2278c), inner(0x09d2279c), inner(0x09d227ac), inner(0x09d227bc), inner(0x09d227cc), inner(0x09d227e0), inner(0x09d227f4), inner(0x09d22808), inner(0x09d2281c), inner(0x09d2282c), inner(0x09d2283c), inner(0x09d2284c), inner(0x09d2285c), inner(0x09d22870), inner(0x09d22884), inner(0x09d22898), inner(0x09d228ac), inner(0x09d228bc), inner(0x09d228d0), inner(0x09d228e4), inner(0x09d228f8), inner(0x09d2290c), inner(0x09d2291c), inner(0x09d2292c), inner(0x09d2293c), inner(0x09d2294c), inner(0x09d2295c), inner(0x09d2296c), inner(0x09d2297c), inner(0x09d2298c), inner(0x09d2299c), inner(0x09d229ac), inner(0x09d229bc), resume(0x09d229c4), inner(0x09d229c8));
constexpr kit::frame_layout FRAME_OF_EM20_ROW_C_DISPATCH{SWITCH_FRAME, {{R_RA, SWITCH_RA}}};
KIT_BODY(em20_row_c_dispatch) {
  KIT_BEGIN(em20_row_c_dispatch);
  KIT_FRAME_OPEN(FRAME_OF_EM20_ROW_C_DISPATCH);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) >= ROW_C_SIZE) {
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  reg(R_A1) = EM20_GROUP3_RUNS;
  KIT_JUMP(psp_load_u32(kit::add(reg(R_A1), 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER))));
  EM20_ENTRY(0x09d2264c, 1, em20_turn_then_motion36);
  EM20_ENTRY(0x09d2265c, 2, em20_motion111_once);
  EM20_ENTRY(0x09d2266c, 3, em20_leap_at_target);
  EM20_ENTRY(0x09d2267c, 4, em20_motion36_flagged);
  EM20_ENTRY(0x09d2268c, 5, em20_motion68_hold_request);
  EM20_ENTRY(0x09d2269c, 6, em20_spin_motion42);
  EM20_ENTRY(0x09d226ac, 7, em20_motion109_begin);
  EM20_ENTRY(0x09d226bc, 8, em20_dive_bite_climb);
  EM20_ENTRY(0x09d226cc, 9, em20_motion110_hold_request);
  EM20_ENTRY(0x09d226dc, 10, em20_turn_then_motion102);
  EM20_ENTRY(0x09d226ec, 11, em20_turn_then_take_item);
  EM20_ENTRY(0x09d226fc, 12, em20_approach_then_spawn);
  EM20_ENTRY(0x09d2270c, 13, em20_dive_bite_land);
  EM20_ARG_ENTRY(0x09d2271c, 14, em20_turn_then_cue_spawn, 1, 0);
  EM20_ARG_ENTRY(0x09d22730, 15, em20_turn_then_cue_spawn, 2, 0);
  EM20_ARG_ENTRY(0x09d22744, 16, em20_turn_then_cue_spawn, 3, 0);
  EM20_ARG_ENTRY(0x09d22758, 17, em20_turn_then_cue_spawn, 0, 0);
  EM20_ENTRY(0x09d2276c, 18, em20_turn_then_motion_a);
  EM20_ENTRY(0x09d2277c, 19, em20_turn_then_motion_b);
  EM20_ENTRY(0x09d2278c, 20, em20_motion107_flagged);
  EM20_ENTRY(0x09d2279c, 21, em20_motion_cue_spawn);
  EM20_ENTRY(0x09d227ac, 22, em20_motion105_once);
  EM20_ENTRY(0x09d227bc, 23, em20_motion109_begin);
  EM20_ARG_ENTRY(0x09d227cc, 24, em20_turn_then_cue_spawn, 1, 1);
  EM20_ARG_ENTRY(0x09d227e0, 25, em20_turn_then_cue_spawn, 2, 1);
  EM20_ARG_ENTRY(0x09d227f4, 26, em20_turn_then_cue_spawn, 3, 1);
  EM20_ARG_ENTRY(0x09d22808, 27, em20_turn_then_cue_spawn, 0, 1);
  EM20_ENTRY(0x09d2281c, 28, em20_turn_then_motion_a);
  EM20_ENTRY(0x09d2282c, 29, em20_turn_then_motion102);
  EM20_ENTRY(0x09d2283c, 30, em20_turn_then_motion_b);
  EM20_ENTRY(0x09d2284c, 31, em20_turn_then_take_item);
  EM20_ARG_ENTRY(0x09d2285c, 32, em20_turn_then_cue_spawn, 1, 1);
  EM20_ARG_ENTRY(0x09d22870, 33, em20_turn_then_cue_spawn, 2, 1);
  EM20_ARG_ENTRY(0x09d22884, 34, em20_turn_then_cue_spawn, 3, 1);
  EM20_ARG_ENTRY(0x09d22898, 35, em20_turn_then_cue_spawn, 0, 1);
  EM20_ENTRY(0x09d228ac, 36, em20_turn_then_motion_a);
  EM20_ARG_ENTRY(0x09d228bc, 37, em20_turn_then_cue_spawn, 1, 2);
  EM20_ARG_ENTRY(0x09d228d0, 38, em20_turn_then_cue_spawn, 2, 2);
  EM20_ARG_ENTRY(0x09d228e4, 39, em20_turn_then_cue_spawn, 3, 2);
  EM20_ARG_ENTRY(0x09d228f8, 40, em20_turn_then_cue_spawn, 0, 2);
  EM20_ENTRY(0x09d2290c, 41, em20_turn_then_motion_a);
  EM20_ENTRY(0x09d2291c, 42, em20_turn_then_motion_a);
  EM20_ENTRY(0x09d2292c, 43, em20_turn_then_motion_a);
  EM20_ENTRY(0x09d2293c, 44, em20_turn_then_motion_a);
  EM20_ENTRY(0x09d2294c, 45, em20_turn_then_motion_a);
  EM20_ENTRY(0x09d2295c, 46, em20_turn_then_motion_a);
  EM20_ENTRY(0x09d2296c, 47, em20_turn_then_motion_a);
  EM20_ENTRY(0x09d2297c, 48, em20_turn_then_motion_a);
  EM20_ENTRY(0x09d2298c, 49, em20_turn_then_motion_a);
  EM20_ENTRY(0x09d2299c, 50, em20_turn_then_motion_a);
  EM20_ENTRY(0x09d229ac, 51, em20_approach_then_spawn);
  KIT_LABEL(0x09d229bc);
  KIT_CALL(0x09d229bc, em20_approach_then_spawn);  // resumes at the epilogue, 0x09d229c4
exit:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09d229c8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}
#undef EM20_ENTRY
#undef EM20_ARG_ENTRY

}  // namespace game::em20
