// The em17 handlers that hold the monster in one or two motions for a time and then hand over to
// a fixed follow-up action with mode 3 or 4; since such a request is dropped on a machine that
// does not control the monster, each ends in a step that repeats it while the control byte is set.
// Each runs once per update from the action run with the monster in a0. Main thread only, while
// the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"

namespace game::em17 {
namespace {

using kit::reg;

// Every handler keeps a 16-byte frame: s0 (the monster) +8, ra +12.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 MOTION_STARTING = 2;  // in GAME_ACTOR_COLLISION_FLAGS: cleared before a motion
constexpr u32 HELD_MARK = 2;
constexpr u32 VARIANT_SET = 5;      // GAME_ACTOR_SPECIAL_DOWN while the motion-97 holds run
constexpr u32 LONG_HOLD = 5400, SHORT_HOLD = 600;

u32 step_of(u32 monster) { return psp_load_u8(monster + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 monster, u32 step) { psp_store_u8(monster + GAME_ACTOR_STATE_BYTES, step); }
bool layer0_ended(u32 monster) { return (psp_load_u16(monster + GAME_ACTOR_LAYER_FLAGS) & ANIM_LAYER_FLAG_ADVANCED) == 0; }
bool controlled(u32 monster) { return psp_load_u8(monster + GAME_ACTOR_CONTROLLED) != 0; }

void motion_args(u32 monster, u32 motion) {
  reg(R_A0) = monster;
  reg(R_A1) = motion;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
// Step 0's common work: step 1, stance 0 and, unless keep_flag, the motion-starting bit cleared;
// then the arguments of actor_set_motion (monster, motion, 0, 0).
void enter(u32 monster, u32 motion, bool keep_flag) {
  set_step(monster, 1);
  psp_store_u8(monster + GAME_ACTOR_GROUND, 0);
  if (!keep_flag) {
    psp_store_u32(monster + GAME_ACTOR_COLLISION_FLAGS,
                  psp_load_u32(monster + GAME_ACTOR_COLLISION_FLAGS) & ~MOTION_STARTING);
  }
  motion_args(monster, motion);
}
void arg1(u32 monster, u32 value) {
  reg(R_A0) = monster;
  reg(R_A1) = value;
}
// The timer wait: one count; when it has run out (0 or less) the step advances and true.
bool timer_wait(u32 monster) {
  const u32 left = kit::sub(psp_load_u32(monster + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(monster + GAME_ACTOR_STEP_TIMER, left);
  if (kit::as_signed(left) > 0) return false;
  set_step(monster, kit::add(step_of(monster), 1));
  return true;
}
// The follow-up request (monster, group, index, mode) through the virtual action change; the
// target.
u32 request(u32 monster, u32 group, u32 index, u32 mode) {
  reg(R_A0) = monster;
  reg(R_A1) = group;
  reg(R_A2) = index;
  reg(R_A3) = mode;
  return psp_load_u32(psp_load_u32(monster + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE);
}

}  // namespace

// The holds' frame: s0 = the monster, ra.
constexpr kit::frame_layout HOLD_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};

// Motion 38 on kind row 1, motion 34 once it has ended, then the timer the requester set; then
// action (0, INDEX) mode 4, repeated under local control.
#define EM17_MOTION38_34_HOLD(F, INDEX)                                        \
  KIT_BODY(F) {                                                                \
  KIT_BEGIN(F);              \
    KIT_FRAME_OPEN(HOLD_FRAME);                                                \
    reg(R_S0) = reg(R_A0);   \
    arg1(reg(R_S0), HELD_MARK);                                                \
    KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);                         \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HELD_MARK);               \
    if (step_of(reg(R_S0)) == 0) {                                             \
      enter(reg(R_S0), 38, false);                                             \
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);                         \
      arg1(reg(R_S0), 1);                                                      \
      KIT_CALL_NOADDR(3, game_task::actor_load_kind_params);                   \
    } else if (step_of(reg(R_S0)) == 1) {                                      \
      if (layer0_ended(reg(R_S0))) {                                           \
        set_step(reg(R_S0), 2);                                                \
        motion_args(reg(R_S0), 34);                                            \
        KIT_CALL_NOADDR(4, game_task::actor_set_motion);                       \
      }                                                                        \
    } else if (step_of(reg(R_S0)) == 2) {                                      \
      if (timer_wait(reg(R_S0))) KIT_CALL_TO_NOADDR(5, request(reg(R_S0), 0, (INDEX), 4)); \
    } else if (step_of(reg(R_S0)) == 3) {                                      \
      if (controlled(reg(R_S0))) KIT_CALL_TO_NOADDR(6, request(reg(R_S0), 0, (INDEX), 4)); \
    }                                                                                      \
    KIT_FRAME_RETURN();                                                                    \
    KIT_END();                                                                             \
  }

// 0x09d1fab8 em17_action_motion38_34_timed_0_24: then action (0, 24).
EM17_MOTION38_34_HOLD(em17_action_motion38_34_timed_0_24, 24)
// 0x09d1ffa0 em17_action_motion38_34_timed_0_28: then action (0, 28).
EM17_MOTION38_34_HOLD(em17_action_motion38_34_timed_0_28, 28)

// The motion-107 holds' every-update marks and their step 0 (motion 107, kind row 1, the timer).
#define EM17_MOTION107_MARKS()                                         \
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SLOPE_HOLD, HELD_MARK);          \
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ENTRY_REFUSED, HELD_MARK);       \
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HELD_MARK);         \
  arg1(reg(R_S0), 3);                                                  \
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975)
#define EM17_MOTION107_ENTRY(TIMER)                                    \
  enter(reg(R_S0), 107, false);                                        \
  KIT_CALL_NOADDR(2, game_task::actor_set_motion);                     \
  arg1(reg(R_S0), 1);                                                  \
  KIT_CALL_NOADDR(3, game_task::actor_load_kind_params);               \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, (TIMER))

// 0x09d1fbf0 em17_action_motion107_timed_0_12: motion 107 for 5,400 updates, then action (0, 12).
KIT_BODY(em17_action_motion107_timed_0_12) {
  KIT_BEGIN(em17_action_motion107_timed_0_12);
  KIT_FRAME_OPEN(HOLD_FRAME);
  reg(R_S0) = reg(R_A0);
  EM17_MOTION107_MARKS();
  if (step_of(reg(R_S0)) == 0) {
    EM17_MOTION107_ENTRY(LONG_HOLD);
  } else if (step_of(reg(R_S0)) == 1) {
    if (timer_wait(reg(R_S0))) KIT_CALL_TO_NOADDR(4, request(reg(R_S0), 0, 12, 4));
  } else if (step_of(reg(R_S0)) == 2) {
    if (controlled(reg(R_S0))) KIT_CALL_TO_NOADDR(5, request(reg(R_S0), 0, 12, 4));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1fe60 em17_action_motion107_two_timers_0_12: the frame mark cleared on entry; motion 107
// for 600 and then 5,400 updates, then action (0, 12).
KIT_BODY(em17_action_motion107_two_timers_0_12) {
  KIT_BEGIN(em17_action_motion107_two_timers_0_12);
  KIT_FRAME_OPEN(HOLD_FRAME);
  reg(R_S0) = reg(R_A0);
  EM17_MOTION107_MARKS();
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);
    EM17_MOTION107_ENTRY(SHORT_HOLD);
  } else if (step_of(reg(R_S0)) == 1) {
    if (timer_wait(reg(R_S0))) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, LONG_HOLD);
  } else if (step_of(reg(R_S0)) == 2) {
    if (timer_wait(reg(R_S0))) KIT_CALL_TO_NOADDR(4, request(reg(R_S0), 0, 12, 4));
  } else if (step_of(reg(R_S0)) == 3) {
    if (controlled(reg(R_S0))) KIT_CALL_TO_NOADDR(5, request(reg(R_S0), 0, 12, 4));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1fcf8 em17_action_emit_motion37_0_25: one emission at the position and motion 37 on kind
// row 0 (the motion-starting bit kept); once it has ended, action (0, 25).
KIT_BODY(em17_action_emit_motion37_0_25) {
  KIT_BEGIN(em17_action_emit_motion37_0_25);
  KIT_FRAME_OPEN(HOLD_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    enter(reg(R_S0), 37, true);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    arg1(reg(R_S0), 0);
    KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HELD_MARK);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, game_task::actor_emit_object_and_sound);
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HELD_MARK);
    if (layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
      KIT_CALL_TO_NOADDR(4, request(reg(R_S0), 0, 25, 4));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (controlled(reg(R_S0))) KIT_CALL_TO_NOADDR(5, request(reg(R_S0), 0, 25, 4));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// Motion 97 on kind row 1 with reaction variant A set, until the timer the requester set runs
// out; then action (4, INDEX) mode 3, repeated under local control; the periodic effect on every
// update.
#define EM17_MOTION97_HOLD(F, INDEX)                                           \
  KIT_BODY(F) {                                                                \
  KIT_BEGIN(F);              \
    KIT_FRAME_OPEN(HOLD_FRAME);                                                \
    reg(R_S0) = reg(R_A0);   \
    arg1(reg(R_S0), HELD_MARK);                                                \
    KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);                         \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, VARIANT_SET);            \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HELD_MARK);               \
    if (step_of(reg(R_S0)) == 0) {                                             \
      enter(reg(R_S0), 97, false);                                             \
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);                         \
      arg1(reg(R_S0), 1);                                                      \
      KIT_CALL_NOADDR(3, game_task::actor_load_kind_params);                   \
    } else if (step_of(reg(R_S0)) == 1) {                                      \
      if (timer_wait(reg(R_S0))) KIT_CALL_TO_NOADDR(4, request(reg(R_S0), 4, (INDEX), 3)); \
    } else if (step_of(reg(R_S0)) == 2) {                                                  \
      if (controlled(reg(R_S0))) KIT_CALL_TO_NOADDR(5, request(reg(R_S0), 4, (INDEX), 3)); \
    }                                                                          \
    reg(R_A0) = reg(R_S0);                                                     \
    KIT_CALL_NOADDR(6, em17_periodic_effect);                                  \
    KIT_FRAME_RETURN();                                                        \
    KIT_END();                                                                 \
  }

// 0x09d200d8 em17_action_motion97_timed_4_19: then action (4, 19).
EM17_MOTION97_HOLD(em17_action_motion97_timed_4_19, 19)
// 0x09d201e8 em17_action_motion97_timed_4_20: then action (4, 20).
EM17_MOTION97_HOLD(em17_action_motion97_timed_4_20, 20)

}  // namespace game::em17
