// The first action tree of the family's resident actors: the group dispatcher that the update
// runs (and runs again when the action changed) and the dispatchers of groups 0, 4 and 5. All jump through
// the game's tables to case entries that call one routine in the dispatcher's 16-byte frame (ra at
// +12) with a0 and a1 as received. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME = 16, RA_SLOT = 12;
constexpr u32 GROUP_COUNT = 8;
constexpr u32 GROUP0_COUNT = 21;
constexpr u32 GROUP4_COUNT = 9;
constexpr u32 GROUP5_COUNT = 10;
constexpr u32 GROUP5_HOLD = 10;  // +862 and +698 on every call of group 5

}  // namespace

// 0x09b07d28 action_group_dispatch: a0 = actor, a1 passed on. Copies the pair to +1120/+1121, then
// runs the group's dispatcher; leaves through 0x09b07de4 (reload ra) and 0x09b07de8 (release).
constexpr kit::frame_layout ACTION_GROUP_DISPATCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(action_group_dispatch, inner(0x09b07d6c), inner(0x09b07d7c), inner(0x09b07d8c), inner(0x09b07d9c),
            inner(0x09b07dac), inner(0x09b07dbc), inner(0x09b07dcc), inner(0x09b07ddc), inner(0x09b07de4),
            inner(0x09b07de8));
KIT_BODY(action_group_dispatch) {
  KIT_BEGIN(action_group_dispatch);
  KIT_FRAME_OPEN(ACTION_GROUP_DISPATCH_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
  if (reg(R_V0) >= GROUP_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(FAMILY1_DISPATCH_GROUP_CASES + 4 * reg(R_V0)));
  KIT_LABEL(0x09b07d6c);
  KIT_CALL_NOADDR(1, group0_action_dispatch);
  goto tail;
  KIT_LABEL(0x09b07d7c);
  KIT_CALL_NOADDR(2, fam1_turn_walk_group_switch);
  goto tail;
  KIT_LABEL(0x09b07d8c);
  KIT_CALL_NOADDR(3, fam1_jump_group_switch);
  goto tail;
  KIT_LABEL(0x09b07d9c);
  KIT_CALL_NOADDR(4, group3_action_dispatch);
  goto tail;
  KIT_LABEL(0x09b07dac);
  KIT_CALL_NOADDR(5, group4_action_dispatch);
  goto tail;
  KIT_LABEL(0x09b07dbc);
  KIT_CALL_NOADDR(6, group5_action_dispatch);
  goto tail;
  KIT_LABEL(0x09b07dcc);
  KIT_CALL_NOADDR(7, fam1_scripted_group_switch);
  goto tail;
  KIT_LABEL(0x09b07ddc);
  KIT_CALL(0x09b07ddc, fam1_leap_group_switch);  // returns into the case tail, 0x09b07de4
tail:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b07de8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b07df0 group0_action_dispatch: a0 = actor, a1 passed on. The last four cases run the phased
// hold with a2 = 1 to 4.
constexpr kit::frame_layout GROUP0_ACTION_DISPATCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(group0_action_dispatch, inner(0x09b07e24), inner(0x09b07e34), inner(0x09b07e44), inner(0x09b07e54),
            inner(0x09b07e64), inner(0x09b07e74), inner(0x09b07e84), inner(0x09b07e94), inner(0x09b07ea4),
            inner(0x09b07eb4), inner(0x09b07ec4), inner(0x09b07ed4), inner(0x09b07ee4), inner(0x09b07ef4),
            inner(0x09b07f04), inner(0x09b07f14), inner(0x09b07f24), inner(0x09b07f34), inner(0x09b07f44),
            inner(0x09b07f4c), inner(0x09b07f50));
KIT_BODY(group0_action_dispatch) {
  KIT_BEGIN(group0_action_dispatch);
  KIT_FRAME_OPEN(GROUP0_ACTION_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= GROUP0_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(FAMILY1_DISPATCH_GROUP0_CASES + 4 * reg(R_V0)));
  KIT_LABEL(0x09b07e24);
  KIT_CALL_NOADDR(1, hold_motion1_random_step);
  goto tail;
  KIT_LABEL(0x09b07e34);
  KIT_CALL_NOADDR(2, hold_motion1_step);
  goto tail;
  KIT_LABEL(0x09b07e44);
  KIT_CALL_NOADDR(3, one_shot_motion50_step);
  goto tail;
  KIT_LABEL(0x09b07e54);
  KIT_CALL_NOADDR(4, point_motion51_step);
  goto tail;
  KIT_LABEL(0x09b07e64);
  KIT_CALL_NOADDR(5, one_shot_motion52_step);
  goto tail;
  KIT_LABEL(0x09b07e74);
  KIT_CALL_NOADDR(6, one_shot_motion11_step);
  goto tail;
  KIT_LABEL(0x09b07e84);
  KIT_CALL_NOADDR(7, one_shot_motion39_step);
  goto tail;
  KIT_LABEL(0x09b07e94);
  KIT_CALL_NOADDR(8, gauge0_end_step);
  goto tail;
  KIT_LABEL(0x09b07ea4);
  KIT_CALL_NOADDR(9, gauge0_recover_step);
  goto tail;
  KIT_LABEL(0x09b07eb4);
  KIT_CALL_NOADDR(10, motion42_until_1220_step);
  goto tail;
  KIT_LABEL(0x09b07ec4);
  KIT_CALL_NOADDR(11, hold_motion12_marked_step);
  goto tail;
  KIT_LABEL(0x09b07ed4);
  KIT_CALL_NOADDR(12, gauge2_recover_step);
  goto tail;
  KIT_LABEL(0x09b07ee4);
  KIT_CALL_NOADDR(13, hold_motion12_step);
  goto tail;
  KIT_LABEL(0x09b07ef4);
  KIT_CALL_NOADDR(14, hold_motion1_step);
  goto tail;
  KIT_LABEL(0x09b07f04);
  KIT_CALL_NOADDR(15, one_shot_motion52_clear640_step);
  goto tail;
  KIT_LABEL(0x09b07f14);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(16, hold_motion1_phased_step);
  goto tail;
  KIT_LABEL(0x09b07f24);
  reg(R_A2) = 2;
  KIT_CALL_NOADDR(17, hold_motion1_phased_step);
  goto tail;
  KIT_LABEL(0x09b07f34);
  reg(R_A2) = 3;
  KIT_CALL_NOADDR(18, hold_motion1_phased_step);
  goto tail;
  KIT_LABEL(0x09b07f44);
  reg(R_A2) = 4;
  KIT_CALL(0x09b07f44, hold_motion1_phased_step);  // returns into the case tail, 0x09b07f4c
tail:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b07f50);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b09db0 group4_action_dispatch: a0 = actor, a1 passed on. Leaves through 0x09b09e5c (reload
// ra) and 0x09b09e60 (release).
constexpr kit::frame_layout GROUP4_ACTION_DISPATCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(group4_action_dispatch, inner(0x09b09de4), inner(0x09b09df4), inner(0x09b09e04), inner(0x09b09e14),
            inner(0x09b09e24), inner(0x09b09e34), inner(0x09b09e44), inner(0x09b09e54), inner(0x09b09e5c),
            inner(0x09b09e60));
KIT_BODY(group4_action_dispatch) {
  KIT_BEGIN(group4_action_dispatch);
  KIT_FRAME_OPEN(GROUP4_ACTION_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= GROUP4_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(FAMILY1_DISPATCH_GROUP4_CASES + 4 * reg(R_V0)));
  KIT_LABEL(0x09b09de4);
  KIT_CALL_NOADDR(1, one_shot_motion30_step);
  goto tail;
  KIT_LABEL(0x09b09df4);
  KIT_CALL_NOADDR(2, leap_0_step);
  goto tail;
  KIT_LABEL(0x09b09e04);
  KIT_CALL_NOADDR(3, leap_half_turn_step);
  goto tail;
  KIT_LABEL(0x09b09e14);
  KIT_CALL_NOADDR(4, leap_minus_quarter_step);
  goto tail;
  KIT_LABEL(0x09b09e24);
  KIT_CALL_NOADDR(5, leap_plus_quarter_step);
  goto tail;
  KIT_LABEL(0x09b09e34);
  KIT_CALL_NOADDR(6, one_shot_motion42_step);
  goto tail;
  KIT_LABEL(0x09b09e44);
  KIT_CALL_NOADDR(7, timed_motion47_step);
  goto tail;
  KIT_LABEL(0x09b09e54);
  KIT_CALL(0x09b09e54, timed_class18_spawn_step);  // returns into the case tail, 0x09b09e5c
tail:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b09e60);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b0a6a0 group5_action_dispatch: a0 = actor, a1 passed on. Holds +862 and +698 at 10 on
// every call; leaves through 0x09b0a778 (reload ra) and 0x09b0a77c (release).
constexpr kit::frame_layout GROUP5_ACTION_DISPATCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_ENTRIES(group5_action_dispatch, inner(0x09b0a6e0), inner(0x09b0a6f0), inner(0x09b0a700), inner(0x09b0a710),
            inner(0x09b0a720), inner(0x09b0a730), inner(0x09b0a740), inner(0x09b0a750), inner(0x09b0a760),
            inner(0x09b0a770), inner(0x09b0a778), inner(0x09b0a77c));
KIT_BODY(group5_action_dispatch) {
  KIT_BEGIN(group5_action_dispatch);
  KIT_FRAME_OPEN(GROUP5_ACTION_DISPATCH_FRAME);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, GROUP5_HOLD);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, GROUP5_HOLD);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= GROUP5_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(GROUP5_CASES + 4 * reg(R_V0)));
  KIT_LABEL(0x09b0a6e0);
  KIT_CALL_NOADDR(1, leap_vanish_0_dispatch);
  goto tail;
  KIT_LABEL(0x09b0a6f0);
  KIT_CALL_NOADDR(2, leap_vanish_half_dispatch);
  goto tail;
  KIT_LABEL(0x09b0a700);
  KIT_CALL_NOADDR(3, leap_vanish_minus_quarter_dispatch);
  goto tail;
  KIT_LABEL(0x09b0a710);
  KIT_CALL_NOADDR(4, leap_vanish_plus_quarter_dispatch);
  goto tail;
  KIT_LABEL(0x09b0a720);
  KIT_CALL_NOADDR(5, fam1_reenter_at_entry_point);
  goto tail;
  KIT_LABEL(0x09b0a730);
  KIT_CALL_NOADDR(6, fam1_vanish_and_reset);
  goto tail;
  KIT_LABEL(0x09b0a740);
  KIT_CALL_NOADDR(7, fam1_leap_off_fade_0000);
  goto tail;
  KIT_LABEL(0x09b0a750);
  KIT_CALL_NOADDR(8, fam1_leap_off_fade_8000);
  goto tail;
  KIT_LABEL(0x09b0a760);
  KIT_CALL_NOADDR(9, fam1_leap_off_fade_c000);
  goto tail;
  KIT_LABEL(0x09b0a770);
  KIT_CALL(0x09b0a770, fam1_leap_off_fade_4000);  // returns into the case tail, 0x09b0a778
tail:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b0a77c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
