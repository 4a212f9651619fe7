// The steps of the partner's scripted target-following sequence (a motion with a hold, a task
// object, a walk that follows the target, a settling walk and the turn away at the end) and the
// last steps and return path of its eight-state sequence. Each step is an entry of its own that
// runs in its sequence's frame and returns the finished flag to the sequence's caller. Main
// thread, inside the frame update.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/partner_character.h"
#include "game/game_task/task_core/task_actor_slots.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }

// Where the eight-state sequence's and the target sequence's step entries find their state.
constexpr int SEQ8_RECORD = R_S2, SEQ8_FINISHED = R_S1, SEQ8_FLAG = R_S0;
constexpr int TSEQ_RECORD = R_S3, TSEQ_FINISHED = R_S2, TSEQ_FLAG = R_S0;
constexpr int TSEQ_TARGET = R_S1;  // the lookup's first slot, then the target it found (0 none)

constexpr u32 ACTOR_ID = 1196;            // s16 of a GameActor
constexpr u32 LAYER0_FLAGS = 188;         // u16; bit 0 while the layer-0 motion plays
constexpr u32 ANIMATOR = 128;
constexpr u32 QUEST_STATE = 0x08A62C7C;   // the word holding the quest state object
constexpr u32 QUEST_SEQUENCES_RUN = 1665;  // u8, counts the target sequences
constexpr u32 TASK_OBJECT_MANAGER_PTR = 0x09C18FD0;

constexpr u32 FRAME48_STEP_NEXT = 7;
constexpr f32 FRAME48 = 48.0f;
constexpr u32 MOTION_OPENING = 1036, MOTION_FOLLOW = 1016, MOTION_CLOSING = 1012, BLEND = 4;
constexpr u32 OPENING_FRAMES = 20, SPAWN_WAIT_FRAMES = 110, FOLLOW_FRAMES = 150, CLOSING_FRAMES = 30;
constexpr u32 HOLD_ACTION_TIMER = 1000;
constexpr f32 TURN_RATE = 1536.0f;

void set_motion_args(u32 record, u32 code) {
  reg(R_A0) = record;
  reg(R_A1) = code;
  reg(R_A2) = BLEND;
  reg(R_A3) = 0;
}

// The first actor of the list from slot `first` on whose id is the partner's target id, or 0.
u32 find_target(u32 record, u32 first) {
  const u32 list = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  const u32 id = psp_load_u16(record + PARTNER_TARGET_ID);
  for (u32 i = first; i < TASK_ACTOR_SLOT_COUNT; ++i) {
    const u32 actor = psp_load_u32(list + TASK_ACTOR_SLOTS_ACTORS + 4 * i);
    if (actor != 0 && psp_load_u16(actor + ACTOR_ID) == id) return actor;
  }
  return 0;
}

// The arguments of the steering's two calls: the target part's position into the frame's vector,
// then the turn toward it (or away) by the partner's turning rate.
void part_position_args(u32 record, u32 target) {
  reg(R_A0) = record;
  reg(R_A1) = target;
  reg(R_A2) = psp_load_u32(record + PARTNER_TARGET_PART);
  reg(R_A3) = reg(R_SP) + PARTNER_TSEQ_VECTOR;
}
void turn_args(u32 record, u32 away) {
  reg(R_A0) = record;
  reg(R_A1) = reg(R_SP) + PARTNER_TSEQ_VECTOR;
  reg(R_A2) = kit::trunc_w(psp_load_float(record + PARTNER_SPEED_FACTOR) * TURN_RATE);
  reg(R_A3) = away;
}

u32 count_down(u32 record) {
  psp_store_u16(record + PARTNER_FRAME_COUNTER, kit::sub(psp_load_u16(record + PARTNER_FRAME_COUNTER), 1));
  return psp_load_u16(record + PARTNER_FRAME_COUNTER);
}

}  // namespace

// 0x09a81254 sequence8_frame48_step: s2 = the record, s1 = the finished flag, s0 = the address of
// its +5630, in the eight-state sequence's frame.
KIT_BODY(sequence8_frame48_step) {
  KIT_BEGIN(sequence8_frame48_step);
  reg(R_A0) = reg(SEQ8_RECORD) + ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = FRAME48;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    psp_store_u16(reg(SEQ8_FLAG), 0);
    psp_store_u8(reg(SEQ8_RECORD) + PARTNER_STEP, FRAME48_STEP_NEXT);
  }
  KIT_TAIL(sequence8_result);
  KIT_END();
}

// 0x09a81280 sequence8_finish_test: as sequence8_frame48_step.
KIT_BODY(sequence8_finish_test) {
  KIT_BEGIN(sequence8_finish_test);
  if ((psp_load_u16(reg(SEQ8_RECORD) + LAYER0_FLAGS) & 1) == 0) {
    psp_store_u8(reg(SEQ8_RECORD) + PARTNER_STEP, 0);
    reg(SEQ8_FINISHED) = 1;
  }
  KIT_TAIL(sequence8_result);
  KIT_END();
}

// 0x09a8129c sequence8_result: v0 = (s1 != 0); 0x09a812a0 restores the eight-state sequence's
// saves and releases its frame, returning to its caller.
KIT_ENTRIES(sequence8_result, inner(0x09a812a0));
KIT_BODY(sequence8_result) {
  KIT_BEGIN(sequence8_result);
  reg(R_V0) = reg(SEQ8_FINISHED) != 0 ? 1 : 0;
  KIT_LABEL(0x09a812a0);
  partner_frame_close(PARTNER_SEQ8_FRAME);
  // The frame released is the sequence's: its balance was that routine's to keep.
  (void)kit_sp_entry;
  ::kit::guest_return(kit_self::address, 0);
  return;
  KIT_END();
}

// 0x09a8130c target_sequence_begin, step 0: s3 = the record, s2 = the finished flag, s0 = the
// address of its +5630, in the target sequence's frame (so every step below).
KIT_BODY(target_sequence_begin) {
  KIT_BEGIN(target_sequence_begin);
  set_motion_args(reg(TSEQ_RECORD), MOTION_OPENING);
  KIT_CALL_NOADDR(1, companion_motion_start);
  psp_store_u16(reg(TSEQ_RECORD) + PARTNER_FRAME_COUNTER, OPENING_FRAMES);
  psp_store_u16(reg(TSEQ_RECORD) + PC_ACTION_TIMER, HOLD_ACTION_TIMER);
  psp_store_u8(reg(TSEQ_RECORD) + PARTNER_STEP, 1);
  KIT_TAIL(target_sequence_result);
  KIT_END();
}

// 0x09a81338 target_sequence_spawn, step 1: the hold, then the task object.
KIT_BODY(target_sequence_spawn) {
  KIT_BEGIN(target_sequence_spawn);
  if (kit::as_signed(kit::sext16(count_down(reg(TSEQ_RECORD)))) < 1) {
    psp_store_u16(reg(TSEQ_RECORD) + PARTNER_FRAME_COUNTER, SPAWN_WAIT_FRAMES);
    psp_store_u16(reg(TSEQ_RECORD) + PC_ACTION_TIMER, 0);
    psp_store_u16(reg(TSEQ_FLAG), 1);
    psp_store_u8(reg(TSEQ_RECORD) + PARTNER_STEP, 2);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(TSEQ_RECORD);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(1, spawn_task_object_36);
  }
  KIT_TAIL(target_sequence_result);
  KIT_END();
}

// 0x09a81384 target_sequence_walk_start, step 2: the wait, then the walk toward the target.
KIT_BODY(target_sequence_walk_start) {
  KIT_BEGIN(target_sequence_walk_start);
  if (kit::as_signed(kit::sext16(count_down(reg(TSEQ_RECORD)))) <= 0) {
    psp_store_u16(reg(TSEQ_RECORD) + PARTNER_FRAME_COUNTER, FOLLOW_FRAMES);
    set_motion_args(reg(TSEQ_RECORD), MOTION_FOLLOW);
    KIT_CALL_NOADDR(1, companion_motion_start);
    {
      const u32 quest = psp_load_u32(QUEST_STATE);
      psp_store_u8(quest + QUEST_SEQUENCES_RUN, kit::add(psp_load_u8(quest + QUEST_SEQUENCES_RUN), 1));
    }
    psp_store_u8(reg(TSEQ_RECORD) + PARTNER_STEP, 3);
  }
  KIT_TAIL(target_sequence_result);
  KIT_END();
}

// 0x09a813d4 target_sequence_follow_entry, step 3: the lookup starts at slot 0 (s1).
KIT_BODY(target_sequence_follow_entry) {
  KIT_ENTER(target_sequence_follow_entry);
  reg(TSEQ_TARGET) = 0;
  KIT_TAIL(target_sequence_follow);
}

// 0x09a813e8 target_sequence_follow: the lookup of the target from slot s1 on, the three tests
// that end the following, and the following itself. The target lives in s1 across the calls.
KIT_BODY(target_sequence_follow) {
  KIT_BEGIN(target_sequence_follow);
  reg(TSEQ_TARGET) = find_target(reg(TSEQ_RECORD), reg(TSEQ_TARGET));
  {
    bool stop = reg(TSEQ_TARGET) == 0;
    if (!stop) {
      reg(R_A0) = reg(TSEQ_RECORD);
      reg(R_A1) = reg(TSEQ_TARGET);
      KIT_CALL_NOADDR(1, target_listed_action_test);
      stop = (reg(R_V0) & 0xFF) == 1;
    }
    if (!stop) {
      reg(R_A0) = reg(TSEQ_RECORD);
      reg(R_A1) = reg(TSEQ_TARGET);
      KIT_CALL_NOADDR(2, companion_reject_plain_target);
      stop = (reg(R_V0) & 0xFF) == 1;
    }
    if (!stop) {
      reg(R_A0) = reg(TSEQ_RECORD);
      reg(R_A1) = reg(TSEQ_TARGET);
      KIT_CALL_NOADDR(3, companion_reject_marked_target);
      stop = (reg(R_V0) & 0xFF) == 1;
    }
    if (stop) {
      psp_store_u16(reg(TSEQ_RECORD) + PARTNER_FRAME_COUNTER, CLOSING_FRAMES);
      psp_store_u8(reg(TSEQ_RECORD) + PARTNER_STEP, 4);
      KIT_TAIL(target_sequence_result);
    }
  }
  if (kit::as_signed(kit::sext16(count_down(reg(TSEQ_RECORD)))) <= 0) {
    set_motion_args(reg(TSEQ_RECORD), MOTION_CLOSING);
    KIT_CALL_NOADDR(4, companion_motion_start);
    psp_store_u16(reg(TSEQ_FLAG), 0);
    psp_store_u16(reg(TSEQ_RECORD) + PARTNER_FRAME_COUNTER, CLOSING_FRAMES);
    psp_store_u8(reg(TSEQ_RECORD) + PARTNER_STEP, 5);
  } else {
    part_position_args(reg(TSEQ_RECORD), reg(TSEQ_TARGET));
    KIT_CALL_NOADDR(5, actor_part_position);
    turn_args(reg(TSEQ_RECORD), 0);
    KIT_CALL_NOADDR(6, companion_turn_toward_point);
  }
  KIT_TAIL(target_sequence_result);
  KIT_END();
}

// 0x09a81514 target_sequence_settle, step 4: the settling walk after the following ended early.
KIT_BODY(target_sequence_settle) {
  KIT_BEGIN(target_sequence_settle);
  if (kit::as_signed(kit::sext16(count_down(reg(TSEQ_RECORD)))) <= 0) {
    set_motion_args(reg(TSEQ_RECORD), MOTION_CLOSING);
    KIT_CALL_NOADDR(1, companion_motion_start);
    psp_store_u16(reg(TSEQ_FLAG), 0);
    psp_store_u16(reg(TSEQ_RECORD) + PARTNER_FRAME_COUNTER, CLOSING_FRAMES);
    psp_store_u8(reg(TSEQ_RECORD) + PARTNER_STEP, 5);
  }
  KIT_TAIL(target_sequence_result);
  KIT_END();
}

// 0x09a81554 target_sequence_end_entry, step 5: the last count-down; the lookup starts at slot 0.
KIT_BODY(target_sequence_end_entry) {
  KIT_ENTER(target_sequence_end_entry);
  if (kit::as_signed(kit::sext16(count_down(reg(TSEQ_RECORD)))) < 1) {
    psp_store_u8(reg(TSEQ_RECORD) + PARTNER_STEP, 0);
    reg(TSEQ_FINISHED) = 1;
  }
  reg(TSEQ_TARGET) = 0;
  KIT_TAIL(target_sequence_end);
}

// 0x09a81588 target_sequence_end: the lookup from slot s1 on, then the turn away from a target
// both predicates still admit; also on the frame that finishes.
KIT_BODY(target_sequence_end) {
  KIT_BEGIN(target_sequence_end);
  reg(TSEQ_TARGET) = find_target(reg(TSEQ_RECORD), reg(TSEQ_TARGET));
  if (reg(TSEQ_TARGET) != 0) {
    reg(R_A0) = reg(TSEQ_RECORD);
    reg(R_A1) = reg(TSEQ_TARGET);
    KIT_CALL_NOADDR(1, companion_reject_plain_target);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_A0) = reg(TSEQ_RECORD);
      reg(R_A1) = reg(TSEQ_TARGET);
      KIT_CALL_NOADDR(2, companion_reject_marked_target);
      if ((reg(R_V0) & 0xFF) == 0) {
        part_position_args(reg(TSEQ_RECORD), reg(TSEQ_TARGET));
        KIT_CALL_NOADDR(3, actor_part_position);
        turn_args(reg(TSEQ_RECORD), 1);
        KIT_CALL_NOADDR(4, companion_turn_toward_point);
      }
    }
  }
  KIT_TAIL(target_sequence_result);
  KIT_END();
}

// 0x09a81640 target_sequence_reset: a step byte of 6 or more finishes at once.
KIT_BODY(target_sequence_reset) {
  KIT_ENTER(target_sequence_reset);
  psp_store_u8(reg(TSEQ_RECORD) + PARTNER_STEP, 0);
  reg(TSEQ_FINISHED) = 1;
  KIT_TAIL(target_sequence_result);
}

// 0x09a81648 target_sequence_result: v0 = (s2 != 0); 0x09a8164c restores the target sequence's
// saves and releases its frame, returning to its caller.
KIT_ENTRIES(target_sequence_result, inner(0x09a8164c));
KIT_BODY(target_sequence_result) {
  KIT_BEGIN(target_sequence_result);
  reg(R_V0) = reg(TSEQ_FINISHED) != 0 ? 1 : 0;
  KIT_LABEL(0x09a8164c);
  partner_frame_close(PARTNER_TSEQ_FRAME);
  // The frame released is the sequence's: its balance was that routine's to keep.
  (void)kit_sp_entry;
  ::kit::guest_return(kit_self::address, 0);
  return;
  KIT_END();
}

}  // namespace game::game_task
