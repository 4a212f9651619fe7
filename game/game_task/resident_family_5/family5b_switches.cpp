// Family5ActorB's action-set switches 0 and 1: each picks the action routine of the number +665
// through its table in the game's data; the case entries run in the switch's frame and leave through
// its tail. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
// 0x09b52dd0 family5b_action_set0_switch: a0 = actor. The pair copied into +1120/+1121, then the
// number's case entry (a1 = its variant where it has one); 0x09b52eec returns.
constexpr kit::frame_layout FAMILY5B_ACTION_SET0_SWITCH_FRAME{16, {{R_RA, 12}}};
// The inner addresses are the places the case table can jump to, and each needs its label in the
// body. The resume address is where the last case's call returns, which is also the start of the
// tail.
KIT_ENTRIES(family5b_action_set0_switch, inner(0x09b52e14), inner(0x09b52e24), inner(0x09b52e34), inner(0x09b52e44), inner(0x09b52e54), inner(0x09b52e64), inner(0x09b52e74), inner(0x09b52e84), inner(0x09b52e94), inner(0x09b52ea4), inner(0x09b52eb4), inner(0x09b52ec4), inner(0x09b52ed4), inner(0x09b52ee4), resume(0x09b52eec));
// The actor stays in a0 from the entry to the chosen routine, so a case has to set a1 at most.
// Nothing in the dispatch may overwrite a0 before the call.
KIT_BODY(family5b_action_set0_switch) {
  KIT_BEGIN(family5b_action_set0_switch);
  KIT_FRAME_OPEN(FAMILY5B_ACTION_SET0_SWITCH_FRAME);
  // Set and number are copied before the jump, so the pair keeps what was current at the dispatch
  // even if the routine then changes it. The copy is also made for a number that has no case.
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  // The table holds one word for each number from 0 to 13; number 9, for instance, reads the word
  // at +36. The bound has to match the table's length, since a larger number would jump to
  // whatever word lies behind it. Which label belongs to which number is settled by the table's
  // data and not by the order of the labels here.
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) < 14) KIT_JUMP(psp_load_u32(FAMILY5B_SWITCHES_SET0_CASES + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));
  goto tail;
  KIT_LABEL(0x09b52e14);
  KIT_CALL_NOADDR(1, family5b_wait_random);
  goto tail;
  KIT_LABEL(0x09b52e24);
  KIT_CALL_NOADDR(2, family5b_play_motion_1);
  goto tail;
  // This case and the next two share one routine and differ only in a1, which is 0, 1 or 2.
  KIT_LABEL(0x09b52e34);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, family5b_play_motion_by_variant);
  goto tail;
  KIT_LABEL(0x09b52e44);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(4, family5b_play_motion_by_variant);
  goto tail;
  KIT_LABEL(0x09b52e54);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(5, family5b_play_motion_by_variant);
  goto tail;
  KIT_LABEL(0x09b52e64);
  KIT_CALL_NOADDR(6, family5b_play_motion_9);
  goto tail;
  KIT_LABEL(0x09b52e74);
  KIT_CALL_NOADDR(7, family5b_play_motion_10);
  goto tail;
  KIT_LABEL(0x09b52e84);
  KIT_CALL_NOADDR(8, family5b_play_motion_11);
  goto tail;
  KIT_LABEL(0x09b52e94);
  KIT_CALL_NOADDR(9, family5b_watch_for_players);
  goto tail;
  KIT_LABEL(0x09b52ea4);
  KIT_CALL_NOADDR(10, family5b_pulse_effect_then_change);
  goto tail;
  KIT_LABEL(0x09b52eb4);
  KIT_CALL_NOADDR(11, family5b_play_motion_63_marked);
  goto tail;
  KIT_LABEL(0x09b52ec4);
  KIT_CALL_NOADDR(12, family5b_play_motion_63);
  goto tail;
  KIT_LABEL(0x09b52ed4);
  KIT_CALL_NOADDR(13, family5b_play_motions_7_8_twice);
  goto tail;
  KIT_LABEL(0x09b52ee4);
  // This call carries its address, unlike the others. Its return address lies eight bytes on, past
  // the delay slot, at 0x09b52eec, the resume entry named above, so a return by address lands in
  // the tail.
  KIT_CALL(0x09b52ee4, family5b_play_motion_64);  // runs on into the tail
// The cases leave through here and not by a direct return, because ra is held in the frame that
// the switch opened.
tail:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b53a28 family5b_action_set1_switch: a0 = actor. The number's case entry (a1 = its variant
// where it has one); 0x09b53ba4 restores ra and 0x09b53ba8 returns.
constexpr kit::frame_layout FAMILY5B_ACTION_SET1_SWITCH_FRAME{16, {{R_RA, 12}}};
// Besides the 21 case entries there are two in the tail: 0x09b53ba4, where the last call returns,
// and 0x09b53ba8, which is entered with ra already loaded.
KIT_ENTRIES(family5b_action_set1_switch, inner(0x09b53a5c), inner(0x09b53a6c), inner(0x09b53a7c), inner(0x09b53a8c), inner(0x09b53a9c), inner(0x09b53aac), inner(0x09b53abc), inner(0x09b53acc), inner(0x09b53adc), inner(0x09b53aec), inner(0x09b53afc), inner(0x09b53b0c), inner(0x09b53b1c), inner(0x09b53b2c), inner(0x09b53b3c), inner(0x09b53b4c), inner(0x09b53b5c), inner(0x09b53b6c), inner(0x09b53b7c), inner(0x09b53b8c), inner(0x09b53b9c), resume(0x09b53ba4), inner(0x09b53ba8));
// Unlike the switch for set 0, this one writes nothing to the actor before it jumps.
KIT_BODY(family5b_action_set1_switch) {
  KIT_BEGIN(family5b_action_set1_switch);
  KIT_FRAME_OPEN(FAMILY5B_ACTION_SET1_SWITCH_FRAME);
  // Numbers 0 to 20 have a table word, the last of them at +80. From 21 on no routine runs and
  // only the frame is closed.
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) < 21) KIT_JUMP(psp_load_u32(FAMILY5B_SWITCHES_SET1_CASES + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));
  goto tail;
  // The routine called here serves seven cases in three separate places: a1 is 0 to 2 here, 3 to 5
  // further down, and 6 in the last case.
  KIT_LABEL(0x09b53a5c);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, family5b_move_to_action_point);
  goto tail;
  KIT_LABEL(0x09b53a6c);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, family5b_move_to_action_point);
  goto tail;
  KIT_LABEL(0x09b53a7c);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(3, family5b_move_to_action_point);
  goto tail;
  KIT_LABEL(0x09b53a8c);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, family5b_pace_toward_action_point);
  goto tail;
  KIT_LABEL(0x09b53a9c);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, family5b_pace_toward_action_point);
  goto tail;
  KIT_LABEL(0x09b53aac);
  KIT_CALL_NOADDR(6, family5b_turn_to_action_point);
  goto tail;
  KIT_LABEL(0x09b53abc);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, family5b_steer_to_action_point);
  goto tail;
  KIT_LABEL(0x09b53acc);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(8, family5b_steer_to_action_point);
  goto tail;
  KIT_LABEL(0x09b53adc);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(9, family5b_turn_toward_home_point);
  goto tail;
  KIT_LABEL(0x09b53aec);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(10, family5b_turn_toward_home_point);
  goto tail;
  KIT_LABEL(0x09b53afc);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(11, family5b_move_to_action_point);
  goto tail;
  KIT_LABEL(0x09b53b0c);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(12, family5b_move_to_action_point);
  goto tail;
  KIT_LABEL(0x09b53b1c);
  reg(R_A1) = 5;
  KIT_CALL_NOADDR(13, family5b_move_to_action_point);
  goto tail;
  // The first of six cases in a row for the same routine, with a1 running from 0 to 5.
  KIT_LABEL(0x09b53b2c);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(14, family5b_go_to_player_offset_point);
  goto tail;
  KIT_LABEL(0x09b53b3c);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(15, family5b_go_to_player_offset_point);
  goto tail;
  KIT_LABEL(0x09b53b4c);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(16, family5b_go_to_player_offset_point);
  goto tail;
  KIT_LABEL(0x09b53b5c);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(17, family5b_go_to_player_offset_point);
  goto tail;
  KIT_LABEL(0x09b53b6c);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(18, family5b_go_to_player_offset_point);
  goto tail;
  KIT_LABEL(0x09b53b7c);
  reg(R_A1) = 5;
  KIT_CALL_NOADDR(19, family5b_go_to_player_offset_point);
  goto tail;
  KIT_LABEL(0x09b53b8c);
  KIT_CALL_NOADDR(20, family5b_walk_to_target_then_motions);
  goto tail;
  // The last case has no jump to the tail. It must stay directly before it, so that the return
  // address 0x09b53ba4 and the fall-through lead to the same place.
  KIT_LABEL(0x09b53b9c);
  reg(R_A1) = 6;
  KIT_CALL(0x09b53b9c, family5b_move_to_action_point);  // runs on into the tail
tail:
  // The frame is closed in two steps, so that ra is reloaded before the second entry point and not
  // after it.
  KIT_FRAME_RELOAD_RA();
  // Code entering here skips the reload, so ra must already hold the caller's address and the
  // 16-byte frame must still be open.
  KIT_LABEL(0x09b53ba8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
