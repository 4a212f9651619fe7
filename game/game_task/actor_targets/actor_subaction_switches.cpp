// The sub-action switches of action groups 1 and 3: both record the action pair being run, then
// group 1 jumps through the game's table of fifteen case entries and group 3 picks one of three
// step routines by comparisons.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 G1_CASE_COUNT = 15;

void record_pair(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_LAST_GROUP, psp_load_u8(actor + GAME_ACTOR_ACTION_SET));
  psp_store_u8(actor + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER));
}

}  // namespace

// 0x09adced8 actor_subaction_switch_g1: a0 = actor. Each case entry calls its step routine with
// a0 unchanged and leaves through the shared tail (0x09add004 reloads ra, 0x09add008 releases
// the 16-byte frame); sub-actions 9 and 10 reach the routines of 2 and 3.
constexpr kit::frame_layout ACTOR_SUBACTION_SWITCH_G1_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(actor_subaction_switch_g1, inner(0x09adcf1c), inner(0x09adcf2c), inner(0x09adcf3c), inner(0x09adcf4c),
            inner(0x09adcf5c), inner(0x09adcf6c), inner(0x09adcf7c), inner(0x09adcf8c), inner(0x09adcf9c),
            inner(0x09adcfac), inner(0x09adcfbc), inner(0x09adcfcc), inner(0x09adcfdc), inner(0x09adcfec),
            inner(0x09adcffc), inner(0x09add004), inner(0x09add008));
KIT_BODY(actor_subaction_switch_g1) {
  KIT_BEGIN(actor_subaction_switch_g1);
  KIT_FRAME_OPEN(ACTOR_SUBACTION_SWITCH_G1_FRAME);
  record_pair(reg(R_A0));
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= G1_CASE_COUNT) {
    KIT_FRAME_RELOAD_RA();
    goto leave;
  }
  KIT_JUMP(psp_load_u32(ACTOR_SUBACTION_SWITCHES_G1_CASES + 4 * reg(R_V0)));

  KIT_LABEL(0x09adcf1c);  // sub-action 0
  KIT_CALL_NOADDR(1, actor_subaction_turn_to_point);
  goto tail;
  KIT_LABEL(0x09adcf2c);  // sub-action 1
  KIT_CALL_NOADDR(2, actor_subaction_turn_motion9);
  goto tail;
  KIT_LABEL(0x09adcf3c);  // sub-action 2
  KIT_CALL_NOADDR(3, actor_subaction_turn_motion10);
  goto tail;
  KIT_LABEL(0x09adcf4c);  // sub-action 3
  KIT_CALL_NOADDR(4, actor_subaction_turn_motion11);
  goto tail;
  KIT_LABEL(0x09adcf5c);  // sub-action 4
  KIT_CALL_NOADDR(5, actor_subaction_motion_12_14);
  goto tail;
  KIT_LABEL(0x09adcf6c);  // sub-action 5
  KIT_CALL_NOADDR(6, actor_subaction_motion_13_14);
  goto tail;
  KIT_LABEL(0x09adcf7c);  // sub-action 6
  KIT_CALL_NOADDR(7, actor_subaction_spin_motion15);
  goto tail;
  KIT_LABEL(0x09adcf8c);  // sub-action 7
  KIT_CALL_NOADDR(8, actor_subaction_spin_motion22);
  goto tail;
  KIT_LABEL(0x09adcf9c);  // sub-action 8
  KIT_CALL_NOADDR(9, actor_subaction_play_motion_18);
  goto tail;
  KIT_LABEL(0x09adcfac);  // sub-action 9
  KIT_CALL_NOADDR(10, actor_subaction_turn_motion10);
  goto tail;
  KIT_LABEL(0x09adcfbc);  // sub-action 10
  KIT_CALL_NOADDR(11, actor_subaction_turn_motion11);
  goto tail;
  KIT_LABEL(0x09adcfcc);  // sub-action 11
  KIT_CALL_NOADDR(12, actor_subaction_motion_12_13_twice);
  goto tail;
  KIT_LABEL(0x09adcfdc);  // sub-action 12
  KIT_CALL_NOADDR(13, actor_subaction_turn_to_point_by_motion);
  goto tail;
  KIT_LABEL(0x09adcfec);  // sub-action 13
  KIT_CALL_NOADDR(14, actor_subaction_leap);
  goto tail;
  KIT_LABEL(0x09adcffc);  // sub-action 14: its call returns into the tail
  KIT_CALL(0x09adcffc, actor_subaction_turn_motion11_flag);
tail:
  KIT_FRAME_RELOAD_RA();
leave:
  KIT_LABEL(0x09add008);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09add200 actor_subaction_switch_g3: a0 = actor. Sub-actions 0, 1 and 2 (tested from 2 down);
// any other runs nothing.
constexpr kit::frame_layout ACTOR_SUBACTION_SWITCH_G3_FRAME{16, {{R_RA, 12}}};
KIT_BODY(actor_subaction_switch_g3) {
  KIT_BEGIN(actor_subaction_switch_g3);
  KIT_FRAME_OPEN(ACTOR_SUBACTION_SWITCH_G3_FRAME);
  record_pair(reg(R_A0));
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) == 2) {
    KIT_CALL_NOADDR(1, actor_subaction_motion_20_24);
  } else if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR(2, actor_subaction_motion_17_14);
  } else if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR(3, actor_subaction_play_motion_16_or_38);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
