// Action 2 of the companion: one of three motion sequences drawn on its first frame (1040,
// 1041 repeated, 1042; 1048, a quarter turn with 1073 repeated, 1047 turning back; 1093 four
// times, then 1001), each ending in action 17. The repeats of the first two are cut short by the
// owner's actions, by low hit points or by a rare monster check. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game/game_task/companion/companion_steps.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 PHASE_LAST = 8;
constexpr u32 FRAME = 32;
constexpr u32 COUNT_BYTE = 16;  // frame slot of the zero count byte handed to the slot append
constexpr u32 REPEATS = 4;
constexpr u32 BLEND = 4;
constexpr u32 QUARTER_TURN = 0x4000;
constexpr u32 SEARCH_RANGE = 1000;
constexpr u32 SEARCH_ONE_IN = 1000;

constexpr u32 MOTION_FIRST_INTRO = 1040, MOTION_FIRST_LOOP = 1041, MOTION_FIRST_OUTRO = 1042;
constexpr u32 MOTION_SECOND_INTRO = 1048, MOTION_SECOND_LOOP = 1073, MOTION_SECOND_OUTRO = 1047;
constexpr u32 MOTION_THIRD_LOOP = 1093, MOTION_THIRD_END = 1001;

constexpr u32 SKILL_ID = 16, SKILL_SECOND = 8;

constexpr u32 OWNER_CLASS_BLOCKING = 2;  // owner pair (2, any) ends the repeat

// The owner's neutral-class actions that end the repeat.
bool owner_action_ends_repeat(u32 owner) {
  if (psp_load_u8(owner + PLAYER_CHARACTER_ACTION_GROUP) != 0) return false;
  const u32 action = psp_load_u8(owner + PLAYER_CHARACTER_ACTION_NUMBER);
  return action == 76 || action == 85 || action == 79 || action == 80;
}

// Lowers the repeat counter +5628 (16-bit wrap) and answers it read signed.
s32 count_down() {
  const u32 left = kit::sub(psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER), 1);
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, left);
  return kit::as_signed(kit::sext16(left));
}

void turn(u32 by) {
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_YAW, kit::add(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW), by) & 0xFFFF);
}

}  // namespace

// Phase 0: the draw 0..32, 33..65 or 66..99 picks the sequence.
#define ACT2_START(N, MOTION, PHASE)                                          \
  KIT_CALL_NOADDR_WITH(N, companion_set_motion, reg(R_S0), MOTION, BLEND, 0); \
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, REPEATS);      \
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, PHASE)

// The repeat of phases 2 and 5; the first test that holds ends the call, CLOSE ends the repeat.
#define ACT2_REPEAT(N, CLOSE)                                                                                                \
  reg(R_V1) = psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_LEADER);                                                          \
  if (psp_load_u8(reg(R_V1) + PLAYER_CHARACTER_ACTION_GROUP) == OWNER_CLASS_BLOCKING) goto CLOSE;                            \
  if (!companion_hit_points_above_limit(reg(R_S0))) goto CLOSE;                                                              \
  if (owner_action_ends_repeat(reg(R_V1))) goto CLOSE;                                                                       \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                                                   \
  reg(R_A1) = 1;                                                                                                             \
  KIT_CALL_NOADDR(N##1, eboot::random16);                                                                                    \
  if ((reg(R_V0) & 0xFFFF) % SEARCH_ONE_IN == 0) {                                                                           \
    KIT_CALL_NOADDR_WITH(N##2, companion_find_plain_target, reg(R_S0), SEARCH_RANGE, SEARCH_RANGE, 1);                       \
    if (reg(R_V0) != 0) goto CLOSE;                                                                                          \
    KIT_CALL_NOADDR_WITH(N##3, companion_find_marked_target, reg(R_S0), SEARCH_RANGE, SEARCH_RANGE, 1);                      \
    if (reg(R_V0) != 0) goto CLOSE;                                                                                          \
  }                                                                                                                          \
  if (!companion_motion_ended(reg(R_S0))) goto done;                                                                         \
  if (count_down() > 0) {                                                                                                    \
    KIT_CALL_NOADDR_WITH(N##4, companion_set_motion, reg(R_S0), psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID), 0, 0); \
    goto done;                                                                                                               \
  }

// a0 = companion. The phase handlers are the cases of the phase table; they share this frame
// (the companion in s0) and the return path at 0x09a799f8.
// 0x09a79458 companion_act2_update
constexpr kit::frame_layout COMPANION_ACT2_UPDATE_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(companion_act2_update, inner(0x09a79490), inner(0x09a79574), inner(0x09a795a4), inner(0x09a79730),
            inner(0x09a79754), inner(0x09a79794), inner(0x09a79950), inner(0x09a79974), inner(0x09a799d8),
            inner(0x09a799f8), inner(0x09a799fc));
KIT_BODY(companion_act2_update) {
  KIT_BEGIN(companion_act2_update);
  KIT_FRAME_OPEN(COMPANION_ACT2_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE);
  if (reg(R_V0) > PHASE_LAST) goto finish;  // a phase beyond the table runs the last one
  KIT_JUMP(psp_load_u32(COMPANION_ACT2_PHASE_TABLE + 4 * reg(R_V0)));

  KIT_LABEL(0x09a79490);  // companion_act2_pick_sequence
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::random16);
  reg(R_V0) = (reg(R_V0) & 0xFFFF) % 100;
  if (reg(R_V0) < 33) {
    ACT2_START(2, MOTION_FIRST_INTRO, 1);
  } else if (reg(R_V0) < 66) {
    ACT2_START(3, MOTION_SECOND_INTRO, 4);
  } else {
    ACT2_START(4, MOTION_THIRD_LOOP, 7);
  }
  psp_store_u8(kit::reg(R_SP) + COUNT_BYTE, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SKILL_ID;
  reg(R_A2) = kit::reg(R_SP) + COUNT_BYTE;
  reg(R_A3) = SKILL_SECOND;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(5, eboot::player_skill_slot_append);
  reg(R_V1) = psp_load_u32(PLAY_STATE_PTR);
  psp_store_u8(reg(R_V1) + QUEST_CONTEXT_ACT2_EVENTS, kit::add(psp_load_u8(reg(R_V1) + QUEST_CONTEXT_ACT2_EVENTS), 1));
  goto done;

  KIT_LABEL(0x09a79574);  // companion_act2_first_intro
  if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(6, companion_set_motion, reg(R_S0), MOTION_FIRST_LOOP, BLEND, 0);
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 2);
  }
  goto done;

  KIT_LABEL(0x09a795a4);  // companion_act2_first_loop
  ACT2_REPEAT(3, close_first);
close_first:
  KIT_CALL_NOADDR_WITH(7, companion_set_motion, reg(R_S0), MOTION_FIRST_OUTRO, BLEND, 0);
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 3);
  goto done;

  KIT_LABEL(0x09a79730);  // companion_act2_first_outro
  if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(8, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  goto done;

  KIT_LABEL(0x09a79754);  // companion_act2_second_intro: a quarter turn left for the repeat
  if (companion_motion_ended(reg(R_S0))) {
    turn(kit::neg(QUARTER_TURN));
    KIT_CALL_NOADDR_WITH(9, companion_set_motion, reg(R_S0), MOTION_SECOND_LOOP, 0, 0);
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 5);
  }
  goto done;

  KIT_LABEL(0x09a79794);  // companion_act2_second_loop
  ACT2_REPEAT(4, close_second);
close_second:  // the closing motion turns back
  KIT_CALL_NOADDR_WITH(10, companion_set_motion, reg(R_S0), MOTION_SECOND_OUTRO, 0, 0);
  turn(QUARTER_TURN);
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 6);
  goto done;

  KIT_LABEL(0x09a79950);  // companion_act2_second_outro
  if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(11, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  goto done;

  KIT_LABEL(0x09a79974);  // companion_act2_third_loop
  if (companion_motion_ended(reg(R_S0))) {
    if (count_down() >= 1) {
      KIT_CALL_NOADDR_WITH(12, companion_set_motion, reg(R_S0), psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID), 0, 0);
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_RESTARTED_1093, 1);
    } else {
      KIT_CALL_NOADDR_WITH(13, companion_set_motion, reg(R_S0), MOTION_THIRD_END, BLEND, 0);
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_RESTARTED_1093, 0);
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 8);
    }
  }
  goto done;

finish:
  KIT_LABEL(0x09a799d8);  // companion_act2_finish
  if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(14, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }

done:
  KIT_LABEL(0x09a799f8);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a799fc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
