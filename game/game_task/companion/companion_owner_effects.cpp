// Actions 3 to 9 of the companion: motion 1117 played two or three times, then the closing
// motion 1118 with the action's effect on the companion and on its owner (hit points, condition
// levels, the cure of an ailment), each shown by an effect at joint 10; action 8 instead leaves a
// task object where the companion stands. Each returns to action 17. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_turning.h"
#include "game/game_task/companion/companion_steps.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::game_task {
namespace {

// Runs the companion's actions 3 to 9 as small state machines: a call does the work of the current
// phase and returns, and the phase byte and the frame counter in the companion's record carry the
// progress to the next call. Five of the six bodies share the macros below, which start motion
// 1117, count its ends and run the action's own closing statements at the last one; action 8 has
// its own phases. The closings of actions 4 to 7 and 9 reach the owner through the companion's
// leader word, so that word must hold a character by then.
constexpr u32 MOTION_REPEAT = 1117, MOTION_CLOSE = 1118;
constexpr u32 REPEAT_BLEND = 2;
constexpr u32 RESTART_FRAME = 44;   // the repeats start motion 1117 here, without blending
// Counts of ends, the first run included: with 2, motion 1117 runs once from its start and once
// more from frame 44.
constexpr u32 PLAYS_ACT3 = 3, PLAYS = 2;
constexpr u32 FLAG_ACT3 = 0x10000;  // in the flag set +648; every action change clears it

constexpr u32 EFFECT_JOINT = 10;
constexpr f32 EFFECT_SIZE = 4.0f;
// Passed as the third argument of the effect call; actions 4 and 5 share value 0.
constexpr u32 EFFECT_HIT_POINTS = 0, EFFECT_CURE = 1, EFFECT_LEVEL_980 = 2, EFFECT_LEVEL_984 = 3;
constexpr u32 HIT_POINTS_ACT4 = 20, HIT_POINTS_ACT5 = 40;

constexpr u32 LEVEL_980_VALUE = 10, LEVEL_984_VALUE = 40, LEVEL_TIME = 5400;
// Added to the action's own halfword counter, unlike LEVEL_TIME, which replaces the timer it is
// stored in.
constexpr u32 USES_ACT4_5_STEP = 5100, USES_STEP = 5400;

constexpr u32 MOTION_ACT8 = 1109, MOTION_ACT8_END = 1001;
constexpr u32 ACT8_BLEND = 4, ACT8_END_BLEND = 8;
constexpr f32 ACT8_DROP_FRAME = 294.0f;
constexpr u32 ACT8_OBJECT_KIND = 4;

// The counter is one byte at the given offset from the play state pointer, which is read anew at
// each call. It wraps: a count of 255 becomes 0.
void quest_event(u32 counter) {
  const u32 quest = psp_load_u32(PLAY_STATE_PTR);
  psp_store_u8(quest + counter, kit::add(psp_load_u8(quest + counter), 1));
}

// Adds to what the halfword already holds and keeps the low 16 bits, so 30000 + 5100 is stored as
// 35100, which reads as -30436 when taken as signed.
void raise16(u32 address, u32 by) { psp_store_u16(address, kit::add(psp_load_u16(address), by)); }

// One more end of motion 1117; answers whether it is to play again.
bool plays_again(u32 companion, u32 plays) {
  // The count is stored before it is compared, so the end that closes the action is counted too.
  // Phase 0 must have set it to 0, or the number of repeats changes.
  const u32 ends = kit::add(psp_load_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER), 1);
  psp_store_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER, ends);
  // The compare is signed on the low 16 bits. With plays = 2 the first end gives 1 < 2 and the
  // motion repeats, the second fails 2 < 2 and it closes; a counter already past the limit closes
  // at the next end.
  return kit::slt(kit::sext16(ends), plays) != 0;
}

// Reads the leader word from memory at each use, so a macro that names it several times takes the
// owner as it stands after the calls before.
u32 owner_of(u32 companion) { return psp_load_u32(companion + COMPANION_CHARACTER_LEADER); }

// Overwrites level and timer as a pair: a repeated use starts the 5400 again and does not add to
// the time left.
void set_level_984(u32 character) {
  psp_store_u8(character + PLAYER_CHARACTER_BONUS_B, LEVEL_984_VALUE);
  psp_store_u16(character + PLAYER_CHARACTER_BONUS_B_TIMER, LEVEL_TIME);
}

}  // namespace

// Phase 1 of the pattern: on each end of motion 1117 it plays again from frame 44 until it has
// ended PLAYS times; then motion 1118 starts and CLOSING applies the action's effect.
#define EFFECTS_PATTERN_REPEAT(N, C, PLAYS_, CLOSING)                                       \
  if (companion_motion_ended(C)) {                                                          \
    if (plays_again(C, PLAYS_)) {                                                           \
      KIT_CALL_NOADDR_WITH(N##1, companion_set_motion, C, MOTION_REPEAT, 0, RESTART_FRAME); \
    } else {                                                                                \
      KIT_CALL_NOADDR_WITH(N##2, companion_set_motion, C, MOTION_CLOSE, REPEAT_BLEND, 0);   \
      CLOSING;                                                                              \
    }                                                                                       \
  }

// N is the id of this call within the body. The repeat macro pastes a 1 or a 2 behind its own N,
// so N = 3 there gives the ids 31 and 32.
#define EFFECTS_PATTERN_START(N, C)                          \
  KIT_CALL_NOADDR_WITH(N, companion_set_motion, C, MOTION_REPEAT, REPEAT_BLEND, 0)

// One layout serves the bodies that keep just the companion in s0. That register belongs to the
// caller, so it has to be saved next to the return address.
constexpr kit::frame_layout EFFECTS_PATTERN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// Two plain statements without a wrapping block, so it has to stand inside braces: under a bare
// if, the counter reset would run unconditionally. The reset is needed because other actions use
// the same counter, such as the waits of action 14, and may leave a value in it.
#define EFFECTS_BEGIN_REPEAT(C)                          \
  psp_store_u8(C + COMPANION_CHARACTER_ACTION_PHASE, 1); \
  psp_store_u16(C + COMPANION_CHARACTER_FRAME_COUNTER, 0)

// a0 = companion. Motion 1117 three times, then 1118; the companion carries flag 0x10000.
// 0x09a79a08 companion_act3_update
KIT_BODY(companion_act3_update) {
  // The flag is set and the event counted on the first call, so both stand even if the action is
  // left before motion 1118. The closing step has just the phase to advance.
  KIT_BEGIN(companion_act3_update);
  KIT_FRAME_OPEN(EFFECTS_PATTERN_FRAME);
  // s0 keeps the companion over the calls, since a0 is an argument register that a callee may
  // overwrite.
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 0) {
    EFFECTS_PATTERN_START(1, reg(R_S0));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = FLAG_ACT3;
    KIT_CALL_NOADDR(2, eboot::actor_flags_set);
    quest_event(QUEST_CONTEXT_SUPPORT_EVENTS);
    EFFECTS_BEGIN_REPEAT(reg(R_S0));
  } else if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 1) {
    // Three ends: two restarts at frame 44, then motion 1118 and phase 2 on the third.
    EFFECTS_PATTERN_REPEAT(3, reg(R_S0), PLAYS_ACT3, psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 2));
  } else if (companion_motion_ended(reg(R_S0))) {
    // Reached with phase 2 and with higher values too, so an unexpected phase still ends the
    // action once the motion is over.
    KIT_CALL_NOADDR_WITH(4, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// Hit points through virtual slot 26 of X, shown by an effect.
#define EFFECTS_HIT_POINTS(N, X)                                                                       \
  reg(R_A0) = X;                                                                                       \
  reg(R_A1) = (reg(R_S0) & 0xFF) == 0 ? HIT_POINTS_ACT4 : HIT_POINTS_ACT5;                             \
  KIT_CALL_TO_NOADDR(N##1, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_HEALTH_CHANGE)); \
  guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(N##2, game_sub::spawn_class06_at_joint, X, 0, EFFECT_HIT_POINTS, EFFECT_JOINT, 0)

// Companion first, then owner. The phase is already 2 when the virtual calls run, so no later
// store here can overwrite a phase that a callee changed. s1 still holds the companion and s0 the
// variant, and the method is read from the vtable of the character it is applied to.
#define EFFECTS_CLOSE_ACT4_5()                                             \
  raise16(reg(R_S1) + COMPANION_CHARACTER_COOLDOWN_4_5, USES_ACT4_5_STEP); \
  quest_event(QUEST_CONTEXT_SUPPORT_EVENTS);                               \
  psp_store_u8(reg(R_S1) + COMPANION_CHARACTER_ACTION_PHASE, 2);           \
  EFFECTS_HIT_POINTS(5, reg(R_S1));                                        \
  EFFECTS_HIT_POINTS(6, owner_of(reg(R_S1)))

// a0 = companion, a1 = 0 (action 4: 20 hit points) or 1 (action 5: 40) to companion and owner.
// 0x09a79b00 companion_act4_5_update
constexpr kit::frame_layout COMPANION_ACT4_5_UPDATE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// The variant is not stored in the companion. It takes effect in the one call that closes phase 1,
// so the caller has to go on passing the right a1 for as long as the action lasts.
KIT_BODY(companion_act4_5_update) {
  KIT_BEGIN(companion_act4_5_update);
  KIT_FRAME_OPEN(COMPANION_ACT4_5_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  // Kept whole; the closing macro tests the low 8 bits, so 0x101 gives 40 hit points and 0x100
  // gives 20.
  reg(R_S0) = reg(R_A1);
  if (psp_load_u8(reg(R_S1) + COMPANION_CHARACTER_ACTION_PHASE) == 0) {
    EFFECTS_PATTERN_START(1, reg(R_S1));
    EFFECTS_BEGIN_REPEAT(reg(R_S1));
  } else if (psp_load_u8(reg(R_S1) + COMPANION_CHARACTER_ACTION_PHASE) == 1) {
    // The closing macro expands into the else branch of the repeat, so the hit points change in
    // the same call that starts motion 1118, not at its end.
    EFFECTS_PATTERN_REPEAT(2, reg(R_S1), PLAYS, EFFECTS_CLOSE_ACT4_5());
  } else if (companion_motion_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(3, companion_change_action, reg(R_S1), COMPANION_ACTION_FOLLOW);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The halfword counter is added to, while level and timer are overwritten: a level still running
// is replaced by 10 with a full 5400. f12 is loaded again before the second effect because the
// first call may change it.
#define EFFECTS_CLOSE_ACT6()                                                                                                                  \
  raise16(reg(R_S0) + COMPANION_CHARACTER_COOLDOWN_6, USES_STEP);                                                                             \
  quest_event(QUEST_CONTEXT_SUPPORT_EVENTS);                                                                                                  \
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 2);                                                                              \
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BONUS_A, LEVEL_980_VALUE);                                                                        \
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BONUS_A_TIMER, LEVEL_TIME);                                                                      \
  guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(5, game_sub::spawn_class06_at_joint, reg(R_S0), 0, EFFECT_LEVEL_980, EFFECT_JOINT, 0); \
  psp_store_u8(owner_of(reg(R_S0)) + PLAYER_CHARACTER_BONUS_A, LEVEL_980_VALUE);                                                              \
  psp_store_u16(owner_of(reg(R_S0)) + PLAYER_CHARACTER_BONUS_A_TIMER, LEVEL_TIME);                                                            \
  guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(6, game_sub::spawn_class06_at_joint, owner_of(reg(R_S0)), 0, EFFECT_LEVEL_980, EFFECT_JOINT, 0)

// a0 = companion. Condition level +980 = 10 for 5400 frames on companion and owner.
// 0x09a79cd0 companion_act6_update
KIT_BODY(companion_act6_update) {
  // The levels are written without a look at the old state, in contrast to action 7, whose closing
  // tests a timer first.
  KIT_BEGIN(companion_act6_update);
  KIT_FRAME_OPEN(EFFECTS_PATTERN_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 0) {
    EFFECTS_PATTERN_START(1, reg(R_S0));
    EFFECTS_BEGIN_REPEAT(reg(R_S0));
  } else if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 1) {
    EFFECTS_PATTERN_REPEAT(2, reg(R_S0), PLAYS, EFFECTS_CLOSE_ACT6());
  } else if (companion_motion_ended(reg(R_S0))) {
    // Phase 2 holds back the follow action until motion 1118 has ended; the levels were written in
    // the call that started it.
    KIT_CALL_NOADDR_WITH(3, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// Condition level +984 on X, or the end of X's running immunity timer instead.
#define EFFECTS_LEVEL_984(N, X)                             \
  if (psp_load_u16(X + PLAYER_CHARACTER_STUN_TIMER) == 0) { \
    set_level_984(X);                                       \
  } else {                                                  \
    reg(R_A0) = X;                                          \
    KIT_CALL_NOADDR(N##1, player_condition_timer_11_clear); \
  }                                                         \
  guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(N##2, game_sub::spawn_class06_at_joint, X, 0, EFFECT_LEVEL_984, EFFECT_JOINT, 0)

// The choice between level and timer is made for companion and owner separately, so one may get
// level 40 while the other has its running timer ended. The effect is shown in both cases. X is
// pasted in several times, so it must be an expression that can be evaluated repeatedly.
#define EFFECTS_CLOSE_ACT7()                                      \
  raise16(reg(R_S0) + COMPANION_CHARACTER_COOLDOWN_7, USES_STEP); \
  quest_event(QUEST_CONTEXT_SUPPORT_EVENTS);                      \
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 2);  \
  EFFECTS_LEVEL_984(5, reg(R_S0));                                \
  EFFECTS_LEVEL_984(6, owner_of(reg(R_S0)))

// a0 = companion. Condition level +984 = 40 for 5400 frames on companion and owner.
// 0x09a79e28 companion_act7_update
KIT_BODY(companion_act7_update) {
  // A character whose timer was running is not given the level here; it takes another use of the
  // action after the timer is gone.
  KIT_BEGIN(companion_act7_update);
  KIT_FRAME_OPEN(EFFECTS_PATTERN_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 0) {
    EFFECTS_PATTERN_START(1, reg(R_S0));
    EFFECTS_BEGIN_REPEAT(reg(R_S0));
  } else if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 1) {
    // The timers are looked at in the call that closes phase 1, so their state at the start of the
    // action does not matter.
    EFFECTS_PATTERN_REPEAT(2, reg(R_S0), PLAYS, EFFECTS_CLOSE_ACT7());
  } else if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// a0 = companion. Motion 1109; on reaching frame 294 a task object of kind 4 is left at the
// companion's position; motion 1001 closes.
// 0x09a79fc0 companion_act8_update
KIT_BODY(companion_act8_update) {
  // Four phases: start, wait for the drop frame, wait for the end of motion 1109, wait for the end
  // of motion 1001. The frame counter is not used, as nothing repeats.
  KIT_BEGIN(companion_act8_update);
  KIT_FRAME_OPEN(EFFECTS_PATTERN_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 0) {
    KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_ACT8, ACT8_BLEND, 0);
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 1);
  } else if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 1) {
    // The test works on the animator inside the companion's record and answers in v0. It is the
    // one way out of phase 1 in this body; the end of the motion is not looked at until the object
    // has been left.
    reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = ACT8_DROP_FRAME;
    KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      // The position is handed over as an address within the companion's record. The area halfword
      // is zero-extended, so 0x8123 arrives as 33059.
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
      reg(R_A3) = ACT8_OBJECT_KIND;
      reg(R_T0) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA);
      KIT_CALL_NOADDR(3, spawn_owned_task_object);
      // A byte counter of its own, separate from the support events that the other actions here
      // count.
      quest_event(QUEST_CONTEXT_ITEM_USE_LEVEL);
      reg(R_V1) = psp_load_u32(MENU_CONTEXT_PTR);
      // Bit 15 is the sign of the halfword: a negative value is reset to 0, while values up to
      // 0x7FFF stay as they are.
      if ((psp_load_u16(reg(R_V1) + MENU_CONTEXT_HALF_1390) & 0x8000) != 0) psp_store_u16(reg(R_V1) + MENU_CONTEXT_HALF_1390, 0);
      // Leaving phase 1 in the same call keeps the drop to one object, since the next call would
      // otherwise make the frame test again.
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 2);
    }
  } else if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 2) {
    if (companion_motion_ended(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(4, companion_set_motion, reg(R_S0), MOTION_ACT8_END, ACT8_END_BLEND, 0);
      psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 3);
    }
  } else if (companion_motion_ended(reg(R_S0))) {
    // Taken by phase 3 and higher values, once motion 1001 has ended.
    KIT_CALL_NOADDR_WITH(5, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The clear is called without looking for an ailment first, and the cure effect is shown in either
// case.
#define EFFECTS_CURE(N, X)                \
  reg(R_A0) = X;                          \
  KIT_CALL_NOADDR(N##1, ailment_clear);   \
  guest_regs.f[12] = EFFECT_SIZE; KIT_CALL_NOADDR_WITH(N##2, game_sub::spawn_class06_at_joint, X, 0, EFFECT_CURE, EFFECT_JOINT, 0)

// No halfword counter is raised here, unlike the closings of actions 4 to 7; the event count and
// the phase are the whole bookkeeping.
#define EFFECTS_CLOSE_ACT9()                                     \
  quest_event(QUEST_CONTEXT_SUPPORT_EVENTS);                     \
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 2); \
  EFFECTS_CURE(5, reg(R_S0));                                    \
  EFFECTS_CURE(6, owner_of(reg(R_S0)))

// a0 = companion. Cures the damage over time of companion and owner.
// 0x09a7a0e8 companion_act9_update
KIT_BODY(companion_act9_update) {
  KIT_BEGIN(companion_act9_update);
  KIT_FRAME_OPEN(EFFECTS_PATTERN_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 0) {
    EFFECTS_PATTERN_START(1, reg(R_S0));
    EFFECTS_BEGIN_REPEAT(reg(R_S0));
  } else if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE) == 1) {
    // Both cures happen in the call that sees the second end of motion 1117, the companion's
    // before the owner's.
    EFFECTS_PATTERN_REPEAT(2, reg(R_S0), PLAYS, EFFECTS_CLOSE_ACT9());
  } else if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
