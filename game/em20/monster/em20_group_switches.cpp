// The em20 per-frame switches of action groups 1 and 2: each opens a 16-byte frame (ra +12),
// jumps by the sub-action through the overlay's table to one of its wrappers, and each wrapper
// calls its handler and leaves through the switch's shared exit. Main thread only, while em20
// holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em20.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em20/globals.h"

namespace game::em20 {
namespace {

using kit::reg;

constexpr u32 SWITCH_FRAME = 16, SWITCH_RA = 12;
constexpr u32 GROUP1_SUBS = 16, GROUP2_SUBS = 25;

}  // namespace

// A wrapper: the handler with a0 the actor, then the shared exit; N numbers the call.
#define EM20_WRAPPER(LABEL, N, HANDLER) \
  KIT_LABEL(LABEL);                     \
  KIT_CALL_NOADDR(N, HANDLER);          \
  goto exit

// 0x09d1eaf8 em20_group1_update: a0 the actor. The wrappers 0x09d1eb2c .. 0x09d1ec1c by the
// overlay's table (the last runs into the exit); 0x09d1ec24 reloads ra, 0x09d1ec28 releases the
// frame.
KIT_ENTRIES(em20_group1_update, inner(0x09d1eb2c), inner(0x09d1eb3c), inner(0x09d1eb4c), inner(0x09d1eb5c),
            inner(0x09d1eb6c), inner(0x09d1eb7c), inner(0x09d1eb8c), inner(0x09d1eb9c), inner(0x09d1ebac),
            inner(0x09d1ebbc), inner(0x09d1ebcc), inner(0x09d1ebdc), inner(0x09d1ebec), inner(0x09d1ebfc),
            inner(0x09d1ec0c), inner(0x09d1ec1c), resume(0x09d1ec24), inner(0x09d1ec28));
// The updates' frame: ra at its slot.
constexpr kit::frame_layout SWITCH_LAYOUT{SWITCH_FRAME, {{R_RA, SWITCH_RA}}};
KIT_BODY(em20_group1_update) {
  KIT_BEGIN(em20_group1_update);
  KIT_FRAME_OPEN(SWITCH_LAYOUT);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) >= GROUP1_SUBS) {
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  KIT_JUMP(psp_load_u32(EM20_GROUP1_RUNS + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));
  EM20_WRAPPER(0x09d1eb2c, 1, em20_action_approach_m3);
  EM20_WRAPPER(0x09d1eb3c, 2, em20_action_end_now);
  EM20_WRAPPER(0x09d1eb4c, 3, em20_action_approach_m104);
  EM20_WRAPPER(0x09d1eb5c, 4, em20_action_turn_motion_a);
  EM20_WRAPPER(0x09d1eb6c, 5, em20_action_approach_m17);
  EM20_WRAPPER(0x09d1eb7c, 6, em20_action_turn_motion_b);
  EM20_WRAPPER(0x09d1eb8c, 7, em20_action_approach_m10);
  EM20_WRAPPER(0x09d1eb9c, 8, em20_action_face_point_m54);
  EM20_WRAPPER(0x09d1ebac, 9, em20_action_approach_m17);
  EM20_WRAPPER(0x09d1ebbc, 10, em20_empty_routine);
  EM20_WRAPPER(0x09d1ebcc, 11, em20_action_approach_then_m101);
  EM20_WRAPPER(0x09d1ebdc, 12, em20_action_approach_m17);
  EM20_WRAPPER(0x09d1ebec, 13, em20_action_approach_m17);
  EM20_WRAPPER(0x09d1ebfc, 14, em20_action_approach_m17);
  EM20_WRAPPER(0x09d1ec0c, 15, em20_action_approach_m17);
  KIT_LABEL(0x09d1ec1c);
  KIT_CALL(0x09d1ec1c, em20_action_approach_m17);  // resumes at the exit, 0x09d1ec24
exit:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09d1ec28);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1f2b8 em20_group2_update: a0 the actor. The wrappers 0x09d1f2ec .. 0x09d1f46c by the
// overlay's table (the last runs into the exit); 0x09d1f474 reloads ra, 0x09d1f478 releases the
// frame.
KIT_ENTRIES(em20_group2_update, inner(0x09d1f2ec), inner(0x09d1f2fc), inner(0x09d1f30c), inner(0x09d1f31c),
            inner(0x09d1f32c), inner(0x09d1f33c), inner(0x09d1f34c), inner(0x09d1f35c), inner(0x09d1f36c),
            inner(0x09d1f37c), inner(0x09d1f38c), inner(0x09d1f39c), inner(0x09d1f3ac), inner(0x09d1f3bc),
            inner(0x09d1f3cc), inner(0x09d1f3dc), inner(0x09d1f3ec), inner(0x09d1f3fc), inner(0x09d1f40c),
            inner(0x09d1f41c), inner(0x09d1f42c), inner(0x09d1f43c), inner(0x09d1f44c), inner(0x09d1f45c),
            inner(0x09d1f46c), resume(0x09d1f474), inner(0x09d1f478));
KIT_BODY(em20_group2_update) {
  KIT_BEGIN(em20_group2_update);
  KIT_FRAME_OPEN(SWITCH_LAYOUT);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) >= GROUP2_SUBS) {
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  KIT_JUMP(psp_load_u32(EM20_GROUP2_RUNS + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));
  EM20_WRAPPER(0x09d1f2ec, 1, em20_action_path_m18);
  EM20_WRAPPER(0x09d1f2fc, 2, em20_action_descend_and_land);
  EM20_WRAPPER(0x09d1f30c, 3, em20_action_airborne_m15);
  EM20_WRAPPER(0x09d1f31c, 4, em20_leap_turn_descend);
  EM20_WRAPPER(0x09d1f32c, 5, em20_hop_forward);
  EM20_WRAPPER(0x09d1f33c, 6, em20_hop_backward);
  EM20_WRAPPER(0x09d1f34c, 7, em20_patrol_flight);
  EM20_WRAPPER(0x09d1f35c, 8, em20_glide_to_point);
  EM20_WRAPPER(0x09d1f36c, 9, em20_take_off_and_leave);
  EM20_WRAPPER(0x09d1f37c, 10, em20_fly_to_point_and_wait);
  EM20_WRAPPER(0x09d1f38c, 11, em20_end_select_one);
  EM20_WRAPPER(0x09d1f39c, 12, em20_cruise_to_point);
  EM20_WRAPPER(0x09d1f3ac, 13, em20_leap_land_effect);
  EM20_WRAPPER(0x09d1f3bc, 14, em20_fly_out_of_area);
  EM20_WRAPPER(0x09d1f3cc, 15, em20_hover_on_curve);
  EM20_WRAPPER(0x09d1f3dc, 16, em20_motion12_then_end_select);
  EM20_WRAPPER(0x09d1f3ec, 17, em20_hover_turn_to_point);
  EM20_WRAPPER(0x09d1f3fc, 18, em20_waypoint_flight);
  EM20_WRAPPER(0x09d1f40c, 19, em20_level_pattern_then_wait);
  EM20_WRAPPER(0x09d1f41c, 20, em20_approach_flight);
  EM20_WRAPPER(0x09d1f42c, 21, em20_leap_land_effect_b);
  EM20_WRAPPER(0x09d1f43c, 22, em20_fly_straight_to_point);
  EM20_WRAPPER(0x09d1f44c, 23, em20_level_pattern);
  EM20_WRAPPER(0x09d1f45c, 24, em20_takeoff_descend);
  KIT_LABEL(0x09d1f46c);
  KIT_CALL(0x09d1f46c, em20_rise_above_point);  // resumes at the exit, 0x09d1f474
exit:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09d1f478);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef EM20_WRAPPER

}  // namespace game::em20
