// TaskPlacedTrap's per-frame step and its seven states: set-up with effects and sounds,
// settling, the wait for an actor of the owner's area to come within range, then close, engage,
// hold and vanish around the actor it has bound. The states, the target search, the advance and
// the node update run in the step's frame; the sound selector is a routine of its own.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/task_object_node_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_placed_trap.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 STATE_COUNT = 7;
constexpr u32 SETUP_BURST = 55, SETUP_END = 60, SETTLE_END = 122, WAIT_END = 9121;
constexpr u32 CLOSE_FRAMES = 6, ENGAGE_FRAMES = 61, VANISH_FRAMES = 6;
constexpr u32 LAST_STATE = 6;
constexpr u32 MESSAGE_TRIGGERED = 9, MESSAGE_LIFE_OUT = 15;
constexpr u32 ROW_BYTE_FLYING = 99;
constexpr u32 ACTION_SET_DOWN_A = 5, ACTION_SET_DOWN_B = 6;
constexpr u32 BOUND_ACTOR_HELD = 8;  // the bound actor's byte +1521 on a trigger
constexpr u32 RANDOM_STREAM = 1;
constexpr f32 RANGE = 700.0f;
constexpr u32 SOUNDS[] = {37, 38, 70};

// The step: 32 bytes, s0 the trap +0, s1 the bound actor +4, s2 the mode +8, s3 the search
// index (state 5: the table's actor) +12, f20 the range +16, ra +28.
constexpr u32 STEP_FRAME = 32, STEP_S0 = 0, STEP_S1 = 4, STEP_S2 = 8, STEP_S3 = 12, STEP_F20 = 16, STEP_RA = 28;
// The sound selector: 32 bytes, the stack words +0..+8, s0 the trap +16, s1 the selector +20,
// ra +28.
constexpr u32 SOUND_FRAME = 32, SOUND_S0 = 16, SOUND_S1 = 20, SOUND_RA = 28;

s32 life(u32 trap) { return kit::as_signed(kit::sext16(psp_load_u16(trap + TASK_PLACED_TRAP_LIFE))); }
s32 state_counter(u32 trap) { return kit::as_signed(kit::sext16(psp_load_u16(trap + TASK_PLACED_TRAP_STATE_COUNTER))); }
void count_state_frame(u32 trap) {
  psp_store_u16(trap + TASK_PLACED_TRAP_STATE_COUNTER, kit::add(psp_load_u16(trap + TASK_PLACED_TRAP_STATE_COUNTER), 1));
}
void next_state(u32 trap) { psp_store_u8(trap + TASK_PLACED_TRAP_STATE, kit::add(psp_load_u8(trap + TASK_PLACED_TRAP_STATE), 1)); }

// A change of state from state 2 on: the record flag and the state counter cleared.
void change_state(u32 trap, u32 state) {
  psp_store_u8(trap + TASK_OBJECT_ROW_PHASE, 0);
  psp_store_u16(trap + TASK_PLACED_TRAP_STATE_COUNTER, 0);
  psp_store_u8(trap + TASK_PLACED_TRAP_STATE, state);
}
void lose_actor(u32 trap) {
  psp_store_u8(trap + TASK_PLACED_TRAP_BOUND, 0);
  change_state(trap, LAST_STATE);
}

// The bound actor as the table holds it now, when one is bound with life state 1; else 0 (and
// whether one is bound at all in *bound).
u32 held_actor(u32 trap, u32 bound, bool* any) {
  *any = bound != 0 && psp_load_u8(trap + TASK_OBJECT_HIT_TARGET_KIND) == 1;
  return *any ? node_forms::table_actor(psp_load_u8(trap + TASK_OBJECT_HIT_TARGET_INDEX)) : 0;
}

bool set_down(u32 actor) {
  const u32 set = psp_load_u8(actor + GAME_ACTOR_ACTION_SET);
  return set == ACTION_SET_DOWN_A || set == ACTION_SET_DOWN_B;
}

bool qualifies(u32 trap, u32 actor) {
  return psp_load_u16(actor + GAME_ACTOR_AREA) == psp_load_u16(trap + TASK_OBJECT_AREA_ID) && !set_down(actor) &&
         (kit::as_signed(kit::sext8(psp_load_u8(actor + GAME_ACTOR_SPECIAL_DOWN))) > 0 ||
          psp_load_u8(trap + TASK_PLACED_TRAP_ANY_ACTOR) != 0);
}

}  // namespace

// 0x09b85ec8 task_placed_trap_step: a0 trap. One more life frame, then the state's routine from
// the game's table with s1 = the bound actor and s2 = mode 0 (a state of 7 or more runs none),
// then the node update.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_TRAP_STEP{
    STEP_FRAME, {{R_RA, STEP_RA}, {kit::float_reg(20), STEP_F20}, {R_S3, STEP_S3}, {R_S2, STEP_S2}, {R_S1, STEP_S1},
                 {R_S0, STEP_S0}}};
KIT_ENTRIES(task_placed_trap_step, inner(0x09b85f2c), inner(0x09b86094), inner(0x09b860c8), inner(0x09b861e0),
            inner(0x09b862d8), inner(0x09b86328), inner(0x09b86370), inner(0x09b86444), inner(0x09b8651c),
            inner(0x09b86590), inner(0x09b86594), inner(0x09b865c0), inner(0x09b865c4));
KIT_BODY(task_placed_trap_step) {
  KIT_BEGIN(task_placed_trap_step);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_TRAP_STEP);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + TASK_PLACED_TRAP_LIFE, kit::add(psp_load_u16(reg(R_S0) + TASK_PLACED_TRAP_LIFE), 1));
  reg(R_S1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_HIT_TARGET);
  reg(R_S2) = 0;
  if (psp_load_u8(reg(R_S0) + TASK_PLACED_TRAP_STATE) < STATE_COUNT) {
    KIT_JUMP(psp_load_u32(TASK_PLACED_TRAP_STATES_STATES + 4 * psp_load_u8(reg(R_S0) + TASK_PLACED_TRAP_STATE)));
  }
  goto step_node;
  // 0x09b85f2c task_placed_trap_state_setup: state 0 (in the step). Class-0x02 effects every 8
  // life frames and sound 37 every 16 up to frame 54, three effects and sound 38 at frame 55, and
  // state 1 with sound 70 from frame 60; effects and sounds only in the current area.
  KIT_LABEL(0x09b85f2c);  // task_placed_trap_state_setup
  if (life(reg(R_S0)) < kit::as_signed(SETUP_BURST) && task_object_in_current_area(reg(R_S0))) {
    if ((kit::sext16(psp_load_u16(reg(R_S0) + TASK_PLACED_TRAP_LIFE)) & 7) == 0) {
      reg(R_A0) = 0xC000;
      reg(R_A1) = 0;
      reg(R_A2) = 2;
      reg(R_A3) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(21, game_sub::spawn_class02_at_position_angled);
    }
    if ((kit::sext16(psp_load_u16(reg(R_S0) + TASK_PLACED_TRAP_LIFE)) & 15) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(22, task_placed_trap_play_sound);
    }
  }
  if (life(reg(R_S0)) == kit::as_signed(SETUP_BURST) && task_object_in_current_area(reg(R_S0))) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = RANDOM_STREAM;
    KIT_CALL_NOADDR(23, eboot::random16);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
    reg(R_A1) = 12;
    guest_regs.f[12] = std::bit_cast<f32>(0x3F4CCCCDu);  // 0.8
    KIT_CALL_NOADDR(24, game_sub::spawn_class14_at_position);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = RANDOM_STREAM;
    KIT_CALL_NOADDR(25, eboot::random16);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    guest_regs.f[12] = std::bit_cast<f32>(0x3ECCCCCDu);  // 0.4
    KIT_CALL_NOADDR(26, game_sub::spawn_class11_at_position);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = RANDOM_STREAM;
    KIT_CALL_NOADDR(27, eboot::random16);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
    reg(R_A1) = 20;
    guest_regs.f[12] = 2.0f;
    KIT_CALL_NOADDR(28, game_sub::spawn_class14_at_position);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(29, task_placed_trap_play_sound);
  }
  if (life(reg(R_S0)) >= kit::as_signed(SETUP_END)) {
    next_state(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(30, task_placed_trap_play_sound);
  }
  goto step_node;
  // 0x09b86094 task_placed_trap_state_settle: state 1 (in the step). Counts its frames and goes on
  // to state 2 at life frame 122.
  KIT_LABEL(0x09b86094);  // task_placed_trap_state_settle
  count_state_frame(reg(R_S0));
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, ROW_BYTE_FLYING);
  if (life(reg(R_S0)) >= kit::as_signed(SETTLE_END)) next_state(reg(R_S0));
  goto step_node;
  // 0x09b860c8 task_placed_trap_state_wait: state 2 (in the step). Until life frame 9,121 the
  // target search (s3 = 0, f20 = 700.0), or with the trigger byte set message 9 and the advance
  // with mode 1; afterwards message 15 and the life-out state, without the node update.
  KIT_LABEL(0x09b860c8);  // task_placed_trap_state_wait
  if (life(reg(R_S0)) < kit::as_signed(WAIT_END)) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, ROW_BYTE_FLYING);
    if (psp_load_u8(reg(R_S0) + TASK_PLACED_TRAP_TRIGGER) == 0) {
      reg(R_S3) = 0;
      guest_regs.f[20] = RANGE;
      goto find_target;
    }
    if (psp_load_u8(reg(R_S0) + TASK_PLACED_TRAP_QUIET) == 0) TASK_NODE_PLAYER_MESSAGE(61, MESSAGE_TRIGGERED, reg(R_S0));
    reg(R_S2) = 1;
    goto advance;
  }
  if (psp_load_u8(reg(R_S0) + TASK_PLACED_TRAP_QUIET) == 0) TASK_NODE_PLAYER_MESSAGE(62, MESSAGE_LIFE_OUT, reg(R_S0));
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  TASK_OBJECT_STATE_IF_SET(63, LIFE_OUT_RECORD);
  goto step_return;
  // 0x09b861e0 task_placed_trap_find_target: in the step (s3 the first table number, f20 the
  // base range). The first actor in table order that qualifies and lies within the range (1.25
  // times it for the kinds kind_size_factor enlarges) is bound and the advance runs with mode 2;
  // with none the advance runs with mode 0. s1 holds the actor looked at.
find_target:;
  KIT_LABEL(0x09b861e0);  // task_placed_trap_find_target
  for (; reg(R_S3) < TASK_ACTOR_SLOTS_COUNT; reg(R_S3) = kit::add(reg(R_S3), 1)) {
    reg(R_S1) = node_forms::table_actor(reg(R_S3));
    if (reg(R_S1) == 0 || !qualifies(reg(R_S0), reg(R_S1))) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
    guest_regs.f[12] = guest_regs.f[20];
    KIT_CALL_NOADDR(81, kind_size_factor);
    {
      const f32 d = vec::distance(vec::load3(reg(R_S0) + TASK_OBJECT_POSITION), vec::load3(reg(R_S1) + GAME_ACTOR_POSITION));
      if (!(d <= guest_regs.f[0])) continue;
    }
    psp_store_u32(reg(R_S0) + TASK_OBJECT_HIT_TARGET, reg(R_S1));
    psp_store_u8(reg(R_S0) + TASK_OBJECT_HIT_TARGET_KIND, psp_load_u8(reg(R_S1) + GAME_ACTOR_CATEGORY));
    psp_store_u8(reg(R_S0) + TASK_OBJECT_HIT_TARGET_INDEX, psp_load_u8(reg(R_S1) + GAME_ACTOR_SLOT_INDEX));
    reg(R_S2) = 2;
    goto advance;
  }
  reg(R_S2) = 0;
  // 0x09b862d8 task_placed_trap_advance: in the step (s2 the mode, s1 the actor). Mode 0 changes
  // nothing; otherwise the next state with the bound flag set when there is an actor (a trigger,
  // mode 1, also sets the actor's byte +1521 to 8). Then the node update.
advance:;
  KIT_LABEL(0x09b862d8);  // task_placed_trap_advance
  if (reg(R_S2) != 0) {
    u32 bound = 0;
    if (reg(R_S1) != 0) {
      if ((reg(R_S2) & 0xFF) == 1) psp_store_u8(reg(R_S1) + GAME_ACTOR_REACTION_1521, BOUND_ACTOR_HELD);
      bound = 1;
    }
    psp_store_u8(reg(R_S0) + TASK_PLACED_TRAP_BOUND, bound);
    next_state(reg(R_S0));
    psp_store_u16(reg(R_S0) + TASK_PLACED_TRAP_STATE_COUNTER, 0);
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  }
  goto step_node;
  // 0x09b86328 task_placed_trap_state_close: state 3 (in the step). After 6 frames state 4 with
  // an actor bound, else state 6.
  KIT_LABEL(0x09b86328);  // task_placed_trap_state_close
  count_state_frame(reg(R_S0));
  if (state_counter(reg(R_S0)) >= kit::as_signed(CLOSE_FRAMES)) {
    if (psp_load_u8(reg(R_S0) + TASK_PLACED_TRAP_BOUND) == 0) {
      psp_store_u8(reg(R_S0) + TASK_PLACED_TRAP_STATE, LAST_STATE);
    } else {
      next_state(reg(R_S0));
    }
    psp_store_u16(reg(R_S0) + TASK_PLACED_TRAP_STATE_COUNTER, 0);
  }
  goto step_node;
  // 0x09b86370 task_placed_trap_state_engage: state 4 (in the step). Up to 60 frames for the
  // bound actor's byte +1520 to turn non-zero (state 5); state 6 when the time runs out or the
  // actor is gone.
  KIT_LABEL(0x09b86370);  // task_placed_trap_state_engage
  count_state_frame(reg(R_S0));
  if (state_counter(reg(R_S0)) >= kit::as_signed(ENGAGE_FRAMES)) {
    change_state(reg(R_S0), LAST_STATE);
  } else {
    bool any = false;
    const u32 actor = held_actor(reg(R_S0), reg(R_S1), &any);
    if (!any || actor == 0) {
      lose_actor(reg(R_S0));
    } else if (psp_load_u8(actor + GAME_ACTOR_SPECIAL_DOWN) != 0) {
      change_state(reg(R_S0), kit::add(psp_load_u8(reg(R_S0) + TASK_PLACED_TRAP_STATE), 1));
    }
  }
  goto step_node;
  // 0x09b86444 task_placed_trap_state_hold: state 5 (in the step, s3 the table's actor). The
  // local player's count goes back once the actor is out of action sets 5 and 6; state 6 when
  // the actor's byte +1520 falls to 0 or below or the actor is gone.
  KIT_LABEL(0x09b86444);  // task_placed_trap_state_hold
  {
    bool any = false;
    reg(R_S3) = held_actor(reg(R_S0), reg(R_S1), &any);
    if (!any || reg(R_S3) == 0) {
      lose_actor(reg(R_S0));
      goto step_node;
    }
  }
  if (psp_load_u8(reg(R_S0) + TASK_PLACED_TRAP_PLAYER_COUNTED) != 0 && !set_down(reg(R_S3))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(161, task_forms::virtual_slot(reg(R_S0), TASK_PLACED_TRAP_VIRTUAL_UNCOUNT));
    psp_store_u8(reg(R_S0) + TASK_PLACED_TRAP_PLAYER_COUNTED, 0);
  }
  if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_S3) + GAME_ACTOR_SPECIAL_DOWN))) <= 0) {
    change_state(reg(R_S0), kit::add(psp_load_u8(reg(R_S0) + TASK_PLACED_TRAP_STATE), 1));
  }
  goto step_node;
  // 0x09b8651c task_placed_trap_state_vanish: state 6 (in the step). After 6 frames the vanished
  // state, without the node update.
  KIT_LABEL(0x09b8651c);  // task_placed_trap_state_vanish
  count_state_frame(reg(R_S0));
  if (state_counter(reg(R_S0)) < kit::as_signed(VANISH_FRAMES)) goto step_node;
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  TASK_OBJECT_STATE_IF_SET(181, VANISHED_RECORD);
  goto step_return;
  // 0x09b86590 task_placed_trap_step_node: in the step; the draw node into v1.
step_node:;
  KIT_LABEL(0x09b86590);  // task_placed_trap_step_node
  reg(R_V1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
  // 0x09b86594 task_placed_trap_step_node_update: in the step (v1 the node). The node takes the
  // position quad and may be queued again.
  KIT_LABEL(0x09b86594);  // task_placed_trap_step_node_update
  if (reg(R_V1) != 0) node_forms::sync_node(reg(R_S0), reg(R_V1));
  // 0x09b865c0 task_placed_trap_step_return: the step's ra back, then its epilogue 0x09b865c4.
step_return:;
  KIT_LABEL(0x09b865c0);  // task_placed_trap_step_return
  KIT_FRAME_RELOAD_RA();
  // 0x09b865c4 task_placed_trap_step_epilogue: the step's saved registers back and its return.
  KIT_LABEL(0x09b865c4);  // psp_func_09B865C4
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b866b8 task_placed_trap_play_sound: a0 trap, a1 selector. Selector 0, 1 or 2 plays sound
// 37, 38 or 70 at the trap in the current area; anything else plays nothing.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_TRAP_PLAY_SOUND{
    SOUND_FRAME, {{R_RA, SOUND_RA}, {R_S1, SOUND_S1}, {R_S0, SOUND_S0}}};
KIT_ENTRIES(task_placed_trap_play_sound);
KIT_BODY(task_placed_trap_play_sound) {
  KIT_BEGIN(task_placed_trap_play_sound);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_TRAP_PLAY_SOUND);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (task_object_in_current_area(reg(R_S0)) && reg(R_S1) < 3) {
    TASK_NODE_TAGGED_SOUND_AT(1, reg(R_S0), SOUNDS[reg(R_S1)], 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
