// The action-number dispatchers of the resident class with the alert network (ResidentActorT),
// sets 0 to 4: each runs the routine of the actor's action number once per update. The table
// switches jump through the game's tables to case entries that call one routine inside the
// switch's 16-byte frame (ra at +12) and leave through its exit entries. Main thread only, while
// the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 16, RA_SLOT = 12;

constexpr u32 SET0_COUNT = 14;
constexpr u32 SET1_COUNT = 11;
constexpr u32 SET3_COUNT = 7;
constexpr u32 SET3_MARK = 0x1;  // in GAME_ACTOR_COLLISION_FLAGS while a set-3 action runs
constexpr u32 SET4_HOLD = 10;   // +862 and +698 on every update of a set-4 action

}  // namespace

// 0x09aff5a8 resident_d_run_set0_action: a0 = actor. Copies the action pair to +1120/+1121 on
// every update, then runs the case of the action number.
constexpr kit::frame_layout RESIDENT_D_RUN_SET0_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(resident_d_run_set0_action, inner(0x09aff5ec), inner(0x09aff5fc), inner(0x09aff60c), inner(0x09aff61c),
            inner(0x09aff62c), inner(0x09aff63c), inner(0x09aff64c), inner(0x09aff65c), inner(0x09aff66c),
            inner(0x09aff67c), inner(0x09aff68c), inner(0x09aff69c), inner(0x09aff6ac), inner(0x09aff6b4),
            inner(0x09aff6b8));
KIT_BODY(resident_d_run_set0_action) {
  KIT_BEGIN(resident_d_run_set0_action);
  KIT_FRAME_OPEN(RESIDENT_D_RUN_SET0_ACTION_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= SET0_COUNT) goto exit;
  KIT_JUMP(psp_load_u32(RESIDENT_T_DISPATCH_SET0_CASES + 4 * reg(R_V0)));
  KIT_LABEL(0x09aff5ec);
  KIT_CALL_NOADDR(1, resident_d_play1_until_stop);
  goto exit;
  KIT_LABEL(0x09aff5fc);
  KIT_CALL_NOADDR(2, resident_d_turn_to_anchor_timed);
  goto exit;
  KIT_LABEL(0x09aff60c);
  KIT_CALL_NOADDR(3, resident_d_play3_timed);
  goto exit;
  KIT_LABEL(0x09aff61c);
  KIT_CALL_NOADDR(4, resident_d_play2_then_7_kept);
  goto exit;
  KIT_LABEL(0x09aff62c);
  KIT_CALL_NOADDR(5, resident_d_play4_timed);
  goto exit;
  KIT_LABEL(0x09aff63c);
  KIT_CALL_NOADDR(6, resident_d_play5_until_stop);
  goto exit;
  KIT_LABEL(0x09aff64c);
  KIT_CALL_NOADDR(7, resident_d_play6_until_stop);
  goto exit;
  KIT_LABEL(0x09aff65c);
  KIT_CALL_NOADDR(8, resident_d_play63_slide_then_68);
  goto exit;
  KIT_LABEL(0x09aff66c);
  KIT_CALL_NOADDR(9, resident_d_play66_raise_gauge0);
  goto exit;
  KIT_LABEL(0x09aff67c);
  KIT_CALL_NOADDR(10, resident_d_play30_until_stop);
  goto exit;
  KIT_LABEL(0x09aff68c);
  KIT_CALL_NOADDR(11, resident_d_play35_until_stop);
  goto exit;
  KIT_LABEL(0x09aff69c);
  KIT_CALL_NOADDR(12, resident_d_play13_fade_out);
  goto exit;
  KIT_LABEL(0x09aff6ac);
  KIT_CALL(0x09aff6ac, resident_d_play32_until_stop);  // runs on into the exit, 0x09aff6b4
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aff6b8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b00200 resident_d_run_set1_action: a0 = actor.
constexpr kit::frame_layout RESIDENT_D_RUN_SET1_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(resident_d_run_set1_action, inner(0x09b00234), inner(0x09b00244), inner(0x09b00254), inner(0x09b00264),
            inner(0x09b00274), inner(0x09b00284), inner(0x09b00294), inner(0x09b002a4), inner(0x09b002b4),
            inner(0x09b002c4), inner(0x09b002d4), inner(0x09b002dc), inner(0x09b002e0));
KIT_BODY(resident_d_run_set1_action) {
  KIT_BEGIN(resident_d_run_set1_action);
  KIT_FRAME_OPEN(RESIDENT_D_RUN_SET1_ACTION_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= SET1_COUNT) goto exit;
  KIT_JUMP(psp_load_u32(RESIDENT_T_DISPATCH_SET1_CASES + 4 * reg(R_V0)));
  KIT_LABEL(0x09b00234);
  KIT_CALL_NOADDR(1, resident_d_turn_to_target_point_timed);
  goto exit;
  KIT_LABEL(0x09b00244);
  KIT_CALL_NOADDR(2, resident_d_scan_and_turn);
  goto exit;
  KIT_LABEL(0x09b00254);
  KIT_CALL_NOADDR(3, resident_d_fixed_turn_plus);
  goto exit;
  KIT_LABEL(0x09b00264);
  KIT_CALL_NOADDR(4, resident_d_fixed_turn_minus);
  goto exit;
  KIT_LABEL(0x09b00274);
  KIT_CALL_NOADDR(5, resident_d_turn_to_point);
  goto exit;
  KIT_LABEL(0x09b00284);
  KIT_CALL_NOADDR(6, resident_d_walk_to_point_timed);
  goto exit;
  KIT_LABEL(0x09b00294);
  KIT_CALL_NOADDR(7, resident_d_turn_away_from_point);
  goto exit;
  KIT_LABEL(0x09b002a4);
  KIT_CALL_NOADDR(8, resident_d_turn_away_from_point_quick);
  goto exit;
  KIT_LABEL(0x09b002b4);
  KIT_CALL_NOADDR(9, resident_d_walk_to_point);
  goto exit;
  KIT_LABEL(0x09b002c4);
  KIT_CALL_NOADDR(10, resident_d_end_action_at_once);
  goto exit;
  KIT_LABEL(0x09b002d4);
  KIT_CALL(0x09b002d4, resident_d_turn_with_turn_motions);  // runs on into the exit, 0x09b002dc
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b002e0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b012d8 resident_d_run_set2_action: a0 = actor. Actions 0 to 4; others run nothing.
constexpr kit::frame_layout RESIDENT_D_RUN_SET2_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(resident_d_run_set2_action) {
  KIT_BEGIN(resident_d_run_set2_action);
  KIT_FRAME_OPEN(RESIDENT_D_RUN_SET2_ACTION_FRAME);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action == 0) {
      KIT_CALL_NOADDR(1, resident_d_play31_until_stop);
    } else if (action == 1) {
      KIT_CALL_NOADDR(2, resident_d_play6_then_36);
    } else if (action == 2) {
      KIT_CALL_NOADDR(3, resident_d_turn_in_place_37);
    } else if (action == 3) {
      KIT_CALL_NOADDR(4, resident_d_play36);
    } else if (action == 4) {
      KIT_CALL_NOADDR(5, resident_d_play2_then_7);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b01668 resident_d_run_set3_action: a0 = actor. Marks bit 0 of +1040 on every update; actions
// 3 and 4 run one routine with a1 = 0 and 1.
constexpr kit::frame_layout RESIDENT_D_RUN_SET3_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(resident_d_run_set3_action, inner(0x09b016a8), inner(0x09b016b8), inner(0x09b016c8), inner(0x09b016d8),
            inner(0x09b016e8), inner(0x09b016f8), inner(0x09b01708), inner(0x09b01710), inner(0x09b01714));
KIT_BODY(resident_d_run_set3_action) {
  KIT_BEGIN(resident_d_run_set3_action);
  KIT_FRAME_OPEN(RESIDENT_D_RUN_SET3_ACTION_FRAME);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS) | SET3_MARK);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= SET3_COUNT) goto exit;
  KIT_JUMP(psp_load_u32(RESIDENT_T_DISPATCH_SET3_CASES + 4 * reg(R_V0)));
  KIT_LABEL(0x09b016a8);
  KIT_CALL_NOADDR(1, resident_d_play60_reset_hp);
  goto exit;
  KIT_LABEL(0x09b016b8);
  KIT_CALL_NOADDR(2, resident_d_side_step_minus);
  goto exit;
  KIT_LABEL(0x09b016c8);
  KIT_CALL_NOADDR(3, resident_d_side_step_plus);
  goto exit;
  KIT_LABEL(0x09b016d8);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, resident_d_step_hold_sequence);
  goto exit;
  KIT_LABEL(0x09b016e8);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, resident_d_step_hold_sequence);
  goto exit;
  KIT_LABEL(0x09b016f8);
  KIT_CALL_NOADDR(6, resident_d_random_side_step);
  goto exit;
  KIT_LABEL(0x09b01708);
  KIT_CALL(0x09b01708, resident_d_gauge2_step_sequence);  // runs on into the exit, 0x09b01710
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b01714);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b023f0 resident_d_run_set4_action: a0 = actor. Holds +862 and +698 at 10 on every update;
// actions 0 and 1 run the linked rest with a1 = 0 and 1.
constexpr kit::frame_layout RESIDENT_D_RUN_SET4_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(resident_d_run_set4_action) {
  KIT_BEGIN(resident_d_run_set4_action);
  KIT_FRAME_OPEN(RESIDENT_D_RUN_SET4_ACTION_FRAME);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, SET4_HOLD);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, SET4_HOLD);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action == 0) {
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(1, resident_d_linked_rest_sequence);
    } else if (action == 1) {
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(2, resident_d_linked_rest_sequence);
    } else if (action == 2) {
      KIT_CALL_NOADDR(3, vanish_fade_action);
    } else if (action == 3) {
      KIT_CALL_NOADDR(4, resident_d_wait_record_then_idle);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
