// The em33 monster's approach and motion-sequence actions of group 1: a motion plays while the
// actor core's smoothed approach turns the monster toward its target and counts the distance
// down, some with a task object of factory 05; and fixed motion sequences, one of them creating
// a task object with each of its four motions. Main thread only, while the em33 overlay is
// loaded.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em33.h"

#include "game/em33/monster/em33_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/globals.h"

namespace game::em33 {
namespace {

constexpr u32 APPROACH_TURN_LIMIT = 64;
constexpr u32 APPROACH_VARIANT = 16;
constexpr u32 SEQUENCE_VARIANT = 13;
constexpr u32 HOLD_FLAG = 0x20000;
constexpr u32 LAYER0_MOTION_14 = 1014;
constexpr u32 LAYER1_MOTION_14 = 1214;
constexpr u32 LAYER_START_FRAME = 2;
constexpr u32 LATE_START_FRAME = 26;
constexpr u32 ALTERNATE_STEPS = 6;

u32 actor() { return reg(R_S0); }
u32 step() { return psp_load_u8(actor() + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 s) { psp_store_u8(actor() + GAME_ACTOR_STATE_BYTES, s); }
bool stopped() { return (psp_load_u16(actor() + GAME_ACTOR_LAYER_FLAGS) & 1) == 0; }

void motion_args(u32 record, u32 blend, u32 start) {
  reg(R_A0) = actor();
  reg(R_A1) = record;
  reg(R_A2) = blend;
  reg(R_A3) = start;
}
void approach_args() {
  reg(R_A0) = actor();
  reg(R_A1) = APPROACH_TURN_LIMIT;
  reg(R_A2) = 0;
}
bool arrived() { return (reg(R_V0) & 0xFF) == 1; }
void spawn_args(u32 variant) {
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = actor();
  reg(R_A2) = variant;
}
void layer_args(u32 code, u32 layer) {
  reg(R_A0) = actor();
  reg(R_A1) = code;
  reg(R_A2) = 0;
  reg(R_A3) = LAYER_START_FRAME;
  reg(R_T0) = layer;
}
void flag_args() {
  reg(R_A0) = actor();
  reg(R_A1) = HOLD_FLAG;
}

}  // namespace

// Motion 14 on layers 0 and 1 from frame 2.
#define EM33_LAYER_PAIR(N)                                  \
  layer_args(LAYER0_MOTION_14, 0);                          \
  KIT_CALL_NOADDR(N##0, game_task::actor_set_layer_motion); \
  layer_args(LAYER1_MOTION_14, 1);                          \
  KIT_CALL_NOADDR(N##1, game_task::actor_set_layer_motion)

// The task object of factory 05 with variant V.
#define EM33_SPAWN_05(N, V) \
  spawn_args(V);            \
  KIT_CALL_NOADDR(N, game_task::spawn_task_object_05)

// 0x09d1b000 em33_action_approach_target: motion 9 while approaching; the end on arrival.
KIT_BODY(em33_action_approach_target) {
  KIT_BEGIN(em33_action_approach_target);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step() == 0) {
    set_step(1);
    motion_args(9, 0, 0);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step() == 1) {
    approach_args();
    KIT_CALL_NOADDR(2, game_task::actor_turn_toward_target_smoothed);
    if (arrived()) {
      set_step(2);
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(3, em33_return_to_rest);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b088 em33_action_spawn_approach_14: motion 10 and a task object, the approach, then
// motion 14 (blend 4) once arrived and stopped.
KIT_BODY(em33_action_spawn_approach_14) {
  KIT_BEGIN(em33_action_spawn_approach_14);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step() == 0) {
    set_step(1);
    motion_args(10, 0, 0);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step() == 1 || step() == 2) {
    if (step() == 1) {
      EM33_SPAWN_05(2, APPROACH_VARIANT);
      set_step(kit::add(step(), 1));
    }
    approach_args();
    KIT_CALL_NOADDR(3, game_task::actor_turn_toward_target_smoothed);
    if (arrived() && stopped()) {
      set_step(3);
      motion_args(14, 4, 0);
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    }
  } else if (step() == 3 && stopped()) {
    set_step(4);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(5, em33_return_to_rest);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b190 em33_action_spawn_approach_layers: as the one above with motion 11, closing with
// motion 14 on layers 0 and 1.
KIT_BODY(em33_action_spawn_approach_layers) {
  KIT_BEGIN(em33_action_spawn_approach_layers);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step() == 0) {
    set_step(1);
    motion_args(11, 0, 0);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step() == 1 || step() == 2) {
    if (step() == 1) {
      EM33_SPAWN_05(2, APPROACH_VARIANT);
      set_step(kit::add(step(), 1));
    }
    approach_args();
    KIT_CALL_NOADDR(3, game_task::actor_turn_toward_target_smoothed);
    if (arrived() && stopped()) {
      set_step(3);
      EM33_LAYER_PAIR(4);
    }
  } else if (step() == 3 && stopped()) {
    set_step(4);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(5, em33_return_to_rest);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1bc38 em33_action_spawn_approach_hold: motion 11 and a task object; on arrival flag
// 0x20000 holds until the motion has stopped, then motion 14 on both layers.
KIT_BODY(em33_action_spawn_approach_hold) {
  KIT_BEGIN(em33_action_spawn_approach_hold);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step() == 0) {
    set_step(1);
    motion_args(11, 0, 0);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step() == 1 || step() == 2) {
    if (step() == 1) {
      EM33_SPAWN_05(2, APPROACH_VARIANT);
      set_step(kit::add(step(), 1));
    }
    approach_args();
    KIT_CALL_NOADDR(3, game_task::actor_turn_toward_target_smoothed);
    if (arrived()) {
      set_step(3);
      flag_args();
      KIT_CALL_NOADDR(4, eboot::actor_flags_set);
    }
  } else if (step() == 3) {
    if (stopped()) {
      set_step(4);
      flag_args();
      KIT_CALL_NOADDR(5, eboot::actor_flags_clear);
      EM33_LAYER_PAIR(6);
    }
  } else if (step() == 4 && stopped()) {
    set_step(5);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(7, em33_return_to_rest);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The late-start twin: record R, then record 14 from frame 26, then the end.
#define EM33_LATE_START_TWIN(F, R)                            \
  KIT_BODY(F) {                                               \
    KIT_BEGIN(F);                                             \
    KIT_FRAME_OPEN(EM33_HANDLER_FRAME);                       \
    kit::reg(R_S0) = kit::reg(R_A0);                          \
    if (step() == 0) {                                        \
      set_step(1);                                            \
      motion_args((R), 0, 0);                                 \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);        \
    } else if (step() == 1 && stopped()) {                    \
      set_step(2);                                            \
      motion_args(14, 0, LATE_START_FRAME);                   \
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);        \
    } else if (step() == 2 && stopped()) {                    \
      set_step(3);                                            \
      reg(R_A0) = actor();                                    \
      KIT_CALL_NOADDR(3, em33_return_to_rest);                \
    }                                                         \
    KIT_FRAME_RETURN();                                       \
    KIT_END();                                                \
  }

// 0x09d1b2b8 em33_action_play_12_14: records 12 and 14.
EM33_LATE_START_TWIN(em33_action_play_12_14, 12)
// 0x09d1b360 em33_action_play_13_14: records 13 and 14.
EM33_LATE_START_TWIN(em33_action_play_13_14, 13)

// 0x09d1b5a8 em33_action_play_18: record 18 once.
KIT_BODY(em33_action_play_18) {
  KIT_BEGIN(em33_action_play_18);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step() == 0) {
    set_step(1);
    motion_args(18, 0, 0);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step() == 1 && stopped()) {
    set_step(2);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(2, em33_return_to_rest);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b618 em33_action_alternate_spawn: records 12, 13, 12, 13, a task object with each; the
// step block of the step read (a2) continues in this frame (overlay data).
KIT_ENTRIES(em33_action_alternate_spawn, inner(0x09d1b650), inner(0x09d1b670), inner(0x09d1b690),
            inner(0x09d1b6e0), inner(0x09d1b728), inner(0x09d1b770), inner(0x09d1b790), inner(0x09d1b794));
KIT_BODY(em33_action_alternate_spawn) {
  KIT_BEGIN(em33_action_alternate_spawn);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_A2) = step();
  if (reg(R_A2) < ALTERNATE_STEPS) KIT_JUMP(psp_load_u32(EM33_ALTERNATE_STEPS + 4 * reg(R_A2)));
  goto em33_alternate_tail;

  // 0x09d1b650 em33_alternate_step_0: record 12.
  KIT_LABEL(0x09d1b650);  // em33_alternate_step_0
  set_step(1);
  motion_args(12, 0, 0);
  KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  goto em33_alternate_tail;

  // 0x09d1b670 em33_alternate_step_1: the first task object, then on into step 2.
  KIT_LABEL(0x09d1b670);  // em33_alternate_step_1
  EM33_SPAWN_05(2, SEQUENCE_VARIANT);
  set_step(kit::add(step(), 1));
  goto em33_alternate_step_2;

  // 0x09d1b690 em33_alternate_step_2: once stopped, record 13 and a task object.
em33_alternate_step_2:
  KIT_LABEL(0x09d1b690);  // em33_alternate_step_2
  if (stopped()) {
    set_step(kit::add(step(), 1));
    motion_args(13, 0, 0);
    KIT_CALL_NOADDR(3, game_task::actor_set_motion);
    EM33_SPAWN_05(4, SEQUENCE_VARIANT);
  }
  goto em33_alternate_tail;

  // 0x09d1b6e0 em33_alternate_step_3: once stopped, step a2 + 1, record 12 and a task object.
  KIT_LABEL(0x09d1b6e0);  // em33_alternate_step_3
  if (stopped()) {
    set_step(kit::add(reg(R_A2), 1));
    motion_args(12, 0, 0);
    KIT_CALL_NOADDR(5, game_task::actor_set_motion);
    EM33_SPAWN_05(6, SEQUENCE_VARIANT);
  }
  goto em33_alternate_tail;

  // 0x09d1b728 em33_alternate_step_4: once stopped, step a2 + 1, record 13 and a task object.
  KIT_LABEL(0x09d1b728);  // em33_alternate_step_4
  if (stopped()) {
    set_step(kit::add(reg(R_A2), 1));
    motion_args(13, 0, 0);
    KIT_CALL_NOADDR(7, game_task::actor_set_motion);
    EM33_SPAWN_05(8, SEQUENCE_VARIANT);
  }
  goto em33_alternate_tail;

  // 0x09d1b770 em33_alternate_step_5: once stopped, the end; then the shared tail and return of
  // the entry's frame.
  KIT_LABEL(0x09d1b770);  // em33_alternate_step_5
  if (stopped()) {
    set_step(kit::add(reg(R_A2), 1));
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(9, em33_return_to_rest);
  }
em33_alternate_tail:
  KIT_LABEL(0x09d1b790);  // em33_alternate_tail
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1b794);  // em33_alternate_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em33
