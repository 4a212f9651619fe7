// The lobby actor's motion dispatch for sets 7 and 8: the motion number picks the handler's case
// block through the set's jump table of the overlay data. Apart from the handlers, so that its
// tests reach them as fakes. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 SET7_SIZE = 9;
constexpr u32 SET8_SIZE = 25;

}  // namespace

// One case block of a dispatch: the handler with a0 = the actor, then the common exit (call N).
#define MOTION_CASE(CASE, N, HANDLER) \
  KIT_LABEL(CASE);                    \
  KIT_CALL_NOADDR(N, HANDLER);        \
  goto exit;

// 0x09ab1a58 lobby_motion_set7_dispatch: a0 the actor; numbers 0..8 through the table, 9 and
// above nothing. 16-byte frame, ra at +12; 0x09ab1b14 reloads ra, 0x09ab1b18 releases the frame.
constexpr kit::frame_layout LOBBY_MOTION_SET7_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(lobby_motion_set7_dispatch, inner(0x09ab1a8c), inner(0x09ab1a9c), inner(0x09ab1aac),
            inner(0x09ab1abc), inner(0x09ab1acc), inner(0x09ab1adc), inner(0x09ab1aec), inner(0x09ab1afc),
            inner(0x09ab1b0c), inner(0x09ab1b14), inner(0x09ab1b18));
KIT_BODY(lobby_motion_set7_dispatch) {
  KIT_BEGIN(lobby_motion_set7_dispatch);
  KIT_FRAME_OPEN(LOBBY_MOTION_SET7_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (reg(R_V0) < SET7_SIZE) KIT_JUMP(psp_load_u32(SET7_CASES + 4 * reg(R_V0)));
  goto exit;
  MOTION_CASE(0x09ab1a8c, 1, set7_motion_0)
  MOTION_CASE(0x09ab1a9c, 2, set7_motion_1)
  MOTION_CASE(0x09ab1aac, 3, set7_motion_2)
  MOTION_CASE(0x09ab1abc, 4, set7_motion_3)
  MOTION_CASE(0x09ab1acc, 5, set7_motion_4)
  MOTION_CASE(0x09ab1adc, 6, set7_motion_5)
  MOTION_CASE(0x09ab1aec, 7, set7_motion_6)
  MOTION_CASE(0x09ab1afc, 8, set7_motion_7)
  // The last case falls into the exit.
  KIT_LABEL(0x09ab1b0c);
  KIT_CALL(0x09ab1b0c, set7_motion_8);  // resumes at 0x09ab1b14
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ab1b18);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x09ab2130 lobby_motion_set8_dispatch: a0 the actor; numbers 0..24 through the table, 25 and
// above nothing. 16-byte frame, ra at +12; 0x09ab22ec reloads ra, 0x09ab22f0 releases the frame.
constexpr kit::frame_layout LOBBY_MOTION_SET8_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(lobby_motion_set8_dispatch, inner(0x09ab2164), inner(0x09ab2174), inner(0x09ab2184),
            inner(0x09ab2194), inner(0x09ab21a4), inner(0x09ab21b4), inner(0x09ab21c4), inner(0x09ab21d4),
            inner(0x09ab21e4), inner(0x09ab21f4), inner(0x09ab2204), inner(0x09ab2214), inner(0x09ab2224),
            inner(0x09ab2234), inner(0x09ab2244), inner(0x09ab2254), inner(0x09ab2264), inner(0x09ab2274),
            inner(0x09ab2284), inner(0x09ab2294), inner(0x09ab22a4), inner(0x09ab22b4), inner(0x09ab22c4),
            inner(0x09ab22d4), inner(0x09ab22e4), inner(0x09ab22ec), inner(0x09ab22f0));
KIT_BODY(lobby_motion_set8_dispatch) {
  KIT_BEGIN(lobby_motion_set8_dispatch);
  KIT_FRAME_OPEN(LOBBY_MOTION_SET8_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (reg(R_V0) < SET8_SIZE) KIT_JUMP(psp_load_u32(SET8_CASES + 4 * reg(R_V0)));
  goto exit;
  MOTION_CASE(0x09ab2164, 1, lobby_actor_take_item_a)
  MOTION_CASE(0x09ab2174, 2, lobby_actor_take_item_b)
  MOTION_CASE(0x09ab2184, 3, lobby_actor_slot_request_400)
  MOTION_CASE(0x09ab2194, 4, lobby_actor_slot_request_800)
  MOTION_CASE(0x09ab21a4, 5, lobby_actor_throw_and_spawn)
  MOTION_CASE(0x09ab21b4, 6, lobby_actor_wait_for_cross)
  MOTION_CASE(0x09ab21c4, 7, lobby_actor_catch_success)
  MOTION_CASE(0x09ab21d4, 8, lobby_actor_catch_miss)
  MOTION_CASE(0x09ab21e4, 9, lobby_actor_slot_request_200)
  MOTION_CASE(0x09ab21f4, 10, lobby_actor_timing_spot_pose)
  MOTION_CASE(0x09ab2204, 11, lobby_actor_timing_charge)
  MOTION_CASE(0x09ab2214, 12, lobby_actor_event_start_large)
  MOTION_CASE(0x09ab2224, 13, lobby_actor_event_start_medium)
  MOTION_CASE(0x09ab2234, 14, lobby_actor_event_start_small)
  MOTION_CASE(0x09ab2244, 15, lobby_actor_aim_setup)
  MOTION_CASE(0x09ab2254, 16, lobby_actor_aim)
  MOTION_CASE(0x09ab2264, 17, lobby_actor_result_show)
  MOTION_CASE(0x09ab2274, 18, lobby_actor_result_band0)
  MOTION_CASE(0x09ab2284, 19, lobby_actor_result_band1)
  MOTION_CASE(0x09ab2294, 20, lobby_actor_result_band2)
  MOTION_CASE(0x09ab22a4, 21, lobby_actor_result_band3)
  MOTION_CASE(0x09ab22b4, 22, lobby_actor_event_start_b)
  MOTION_CASE(0x09ab22c4, 23, lobby_actor_play_once)
  MOTION_CASE(0x09ab22d4, 24, lobby_actor_event_follow)
  KIT_LABEL(0x09ab22e4);
  KIT_CALL(0x09ab22e4, lobby_actor_take_item_c);  // resumes at 0x09ab22ec
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ab22f0);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

#undef MOTION_CASE

}  // namespace game::lobby_task
