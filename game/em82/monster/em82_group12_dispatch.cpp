// The em82 monster's dispatchers of action groups 1 and 2: the action of the index +665 through a
// table of the overlay's data, one case entry per action function. Main thread only, while em82
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em82.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/globals.h"

namespace game::em82 {

using kit::reg;
using steps::FRAME;
using steps::RA_SLOT;

// 0x09d1ede8 em82_action_group1: a0 the monster. 16-byte frame, ra +12. The action of the index +665 through the
// overlay's table (11 and up: nothing); each case entry calls its action and leaves through
// 0x09d1eea4 (ra reloaded) and 0x09d1eea8 (the frame released).
KIT_ENTRIES(em82_action_group1, inner(0x09d1ee1c), inner(0x09d1ee2c), inner(0x09d1ee3c), inner(0x09d1ee4c),
            inner(0x09d1ee5c), inner(0x09d1ee6c), inner(0x09d1ee7c), inner(0x09d1ee8c), inner(0x09d1ee9c),
            inner(0x09d1eea4), inner(0x09d1eea8));
constexpr kit::frame_layout EM82_ACTION_GROUP1_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em82_action_group1) {
  KIT_BEGIN(em82_action_group1);
  KIT_FRAME_OPEN(EM82_ACTION_GROUP1_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= 11) {
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  KIT_JUMP(psp_load_u32(EM82_GROUP1_CASES + 4 * reg(R_V0)));
  KIT_LABEL(0x09d1ee1c);
  KIT_CALL_NOADDR(1, em82_action_approach_motion_3);
  goto exit;
  KIT_LABEL(0x09d1ee2c);
  KIT_CALL_NOADDR(2, em82_action_step_and_end);
  goto exit;
  KIT_LABEL(0x09d1ee3c);
  KIT_CALL_NOADDR(3, em82_action_approach_motion_104);
  goto exit;
  KIT_LABEL(0x09d1ee4c);
  KIT_CALL_NOADDR(4, em82_action_turn_motions_a);
  goto exit;
  KIT_LABEL(0x09d1ee5c);
  KIT_CALL_NOADDR(5, em82_action_turn_motions_b);
  goto exit;
  KIT_LABEL(0x09d1ee6c);
  KIT_CALL_NOADDR(6, em82_action_approach_timed_motion_10);
  goto exit;
  KIT_LABEL(0x09d1ee7c);
  KIT_CALL_NOADDR(7, em82_action_turn_to_point_motion_54);
  goto exit;
  KIT_LABEL(0x09d1ee8c);
  KIT_CALL_NOADDR(8, em82_action_empty);
  goto exit;
  KIT_LABEL(0x09d1ee9c);
  KIT_CALL(0x09d1ee9c, em82_action_approach_timed_motion_104);
exit:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09d1eea8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1f430 em82_action_group2: a0 the monster. 16-byte frame, ra +12. The action of the index +665 through the
// overlay's table (27 and up: nothing); each case entry calls its action and leaves through
// 0x09d1f60c (ra reloaded) and 0x09d1f610 (the frame released).
KIT_ENTRIES(em82_action_group2, inner(0x09d1f464), inner(0x09d1f474), inner(0x09d1f484), inner(0x09d1f494),
            inner(0x09d1f4a4), inner(0x09d1f4b4), inner(0x09d1f4c4), inner(0x09d1f4d4), inner(0x09d1f4e4),
            inner(0x09d1f4f4), inner(0x09d1f504), inner(0x09d1f514), inner(0x09d1f524), inner(0x09d1f534),
            inner(0x09d1f544), inner(0x09d1f554), inner(0x09d1f564), inner(0x09d1f574), inner(0x09d1f584),
            inner(0x09d1f594), inner(0x09d1f5a4), inner(0x09d1f5b4), inner(0x09d1f5c4), inner(0x09d1f5d4),
            inner(0x09d1f5e4), inner(0x09d1f5f4), inner(0x09d1f604), inner(0x09d1f60c), inner(0x09d1f610));
constexpr kit::frame_layout EM82_ACTION_GROUP2_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em82_action_group2) {
  KIT_BEGIN(em82_action_group2);
  KIT_FRAME_OPEN(EM82_ACTION_GROUP2_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= 27) {
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  KIT_JUMP(psp_load_u32(EM82_GROUP2_CASES + 4 * reg(R_V0)));
  KIT_LABEL(0x09d1f464);
  KIT_CALL_NOADDR(1, em82_action_curve_move_motion_18);
  goto exit;
  KIT_LABEL(0x09d1f474);
  KIT_CALL_NOADDR(2, em82_action_drop_land);
  goto exit;
  KIT_LABEL(0x09d1f484);
  KIT_CALL_NOADDR(3, em82_action_curve_move_turning);
  goto exit;
  KIT_LABEL(0x09d1f494);
  KIT_CALL_NOADDR(4, em82_action_leap_turn_land);
  goto exit;
  KIT_LABEL(0x09d1f4a4);
  KIT_CALL_NOADDR(5, em82_action_leap_land_forward);
  goto exit;
  KIT_LABEL(0x09d1f4b4);
  KIT_CALL_NOADDR(6, em82_action_leap_land_backward);
  goto exit;
  KIT_LABEL(0x09d1f4c4);
  KIT_CALL_NOADDR(7, em82_action_fly_to_slot_point);
  goto exit;
  KIT_LABEL(0x09d1f4d4);
  KIT_CALL_NOADDR(8, em82_action_turn_fly_to_point);
  goto exit;
  KIT_LABEL(0x09d1f4e4);
  KIT_CALL_NOADDR(9, em82_action_fly_to_next_area);
  goto exit;
  KIT_LABEL(0x09d1f4f4);
  KIT_CALL_NOADDR(10, em82_action_head_to_point);
  goto exit;
  KIT_LABEL(0x09d1f504);
  KIT_CALL_NOADDR(11, em82_action_chain_to_2_15);
  goto exit;
  KIT_LABEL(0x09d1f514);
  KIT_CALL_NOADDR(12, em82_action_glide_to_point);
  goto exit;
  KIT_LABEL(0x09d1f524);
  KIT_CALL_NOADDR(13, em82_action_leap_land_effect);
  goto exit;
  KIT_LABEL(0x09d1f534);
  KIT_CALL_NOADDR(14, em82_action_leave_rect);
  goto exit;
  KIT_LABEL(0x09d1f544);
  KIT_CALL_NOADDR(15, em82_action_motion_15_curve);
  goto exit;
  KIT_LABEL(0x09d1f554);
  KIT_CALL_NOADDR(16, em82_action_motion_12_halt);
  goto exit;
  KIT_LABEL(0x09d1f564);
  KIT_CALL_NOADDR(17, em82_action_turn_to_point_moving);
  goto exit;
  KIT_LABEL(0x09d1f574);
  KIT_CALL_NOADDR(18, em82_action_run_to_slot_point);
  goto exit;
  KIT_LABEL(0x09d1f584);
  KIT_CALL_NOADDR(19, em82_action_leap_settle);
  goto exit;
  KIT_LABEL(0x09d1f594);
  KIT_CALL_NOADDR(20, em82_action_run_to_point);
  goto exit;
  KIT_LABEL(0x09d1f5a4);
  KIT_CALL_NOADDR(21, em82_action_none);
  goto exit;
  KIT_LABEL(0x09d1f5b4);
  KIT_CALL_NOADDR(22, em82_action_fly_to_point);
  goto exit;
  KIT_LABEL(0x09d1f5c4);
  KIT_CALL_NOADDR(23, em82_action_leap);
  goto exit;
  KIT_LABEL(0x09d1f5d4);
  KIT_CALL_NOADDR(24, em82_action_leap_and_land);
  goto exit;
  KIT_LABEL(0x09d1f5e4);
  KIT_CALL_NOADDR(25, em82_action_rise);
  goto exit;
  KIT_LABEL(0x09d1f5f4);
  KIT_CALL_NOADDR(26, em82_action_leap_land_effect);
  goto exit;
  KIT_LABEL(0x09d1f604);
  KIT_CALL(0x09d1f604, em82_action_back_leap);
exit:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09d1f610);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em82
