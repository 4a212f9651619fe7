// The em17 handlers that play one motion: those that end the action once layer 0's motion has
// run out (plain, by the action's random bit, with kind row 1, with an emission), the one that
// holds its motion, and the one that ends its action at once. Each runs once per update from the
// action run with the monster in a0. Main thread only, while the em17 overlay is loaded.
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
constexpr u32 ROW1_MARKER = 3;      // GAME_ACTOR_REACTION_CLASS while the kind row 1 motion runs
constexpr u32 EMIT_HIT_LOCKOUT = 2;

u32 step_of(u32 monster) { return psp_load_u8(monster + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 monster, u32 step) { psp_store_u8(monster + GAME_ACTOR_STATE_BYTES, step); }
bool layer0_ended(u32 monster) { return (psp_load_u16(monster + GAME_ACTOR_LAYER_FLAGS) & ANIM_LAYER_FLAG_ADVANCED) == 0; }

// Step 0's common work before its motion: step 1, stance cleared and, unless keep_flag, the
// motion-starting bit cleared; then the arguments of actor_set_motion (monster, motion, 0, 0).
void enter(u32 monster, u32 motion, bool keep_flag) {
  set_step(monster, 1);
  psp_store_u8(monster + GAME_ACTOR_GROUND, 0);
  if (!keep_flag) {
    psp_store_u32(monster + GAME_ACTOR_COLLISION_FLAGS,
                  psp_load_u32(monster + GAME_ACTOR_COLLISION_FLAGS) & ~MOTION_STARTING);
  }
  reg(R_A0) = monster;
  reg(R_A1) = motion;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}

// The arguments (monster, row) of the kind-row calls.
void row_args(u32 row) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = row;
}

}  // namespace

// A handler F that plays MOTION and ends the action (step 2, em17_end_action) on the update on
// which layer 0's motion has ended; KEEP_FLAG leaves the motion-starting bit as it was.
constexpr kit::frame_layout EM17_ONE_MOTION_ACTION_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
#define EM17_ONE_MOTION_ACTION(F, MOTION, KEEP_FLAG)                    \
  KIT_BODY(F) {                                                         \
    KIT_BEGIN(F);                                                       \
    KIT_FRAME_OPEN(EM17_ONE_MOTION_ACTION_FRAME);                       \
    reg(R_S0) = reg(R_A0);                                              \
    if (step_of(reg(R_S0)) == 0) {                                      \
      enter(reg(R_S0), (MOTION), (KEEP_FLAG));                          \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                  \
    } else if (step_of(reg(R_S0)) == 1 && layer0_ended(reg(R_S0))) {    \
      set_step(reg(R_S0), 2);                                           \
      reg(R_A0) = reg(R_S0);                                            \
      KIT_CALL_NOADDR(2, em17_end_action);                              \
    }                                                                   \
    KIT_FRAME_RETURN();                                                 \
    KIT_END();                                                          \
  }

// 0x09d1fdf0 em17_action_motion62: motion 62; the motion-starting bit stays as it was.
EM17_ONE_MOTION_ACTION(em17_action_motion62, 62, true)
// 0x09d20878 em17_action_motion100: motion 100.
EM17_ONE_MOTION_ACTION(em17_action_motion100, 100, false)
// 0x09d20f30 em17_action_motion120: motion 120.
EM17_ONE_MOTION_ACTION(em17_action_motion120, 120, false)
// 0x09d1f7f0 em17_action_motion106: motion 106.
EM17_ONE_MOTION_ACTION(em17_action_motion106, 106, false)

// 0x09d20fb0 em17_action_hold_motion121: motion 121 once; the action lasts until other code
// changes it.
constexpr kit::frame_layout FRAME_FRAME_RA{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em17_action_hold_motion121) {
  KIT_BEGIN(em17_action_hold_motion121);
  KIT_FRAME_OPEN(FRAME_FRAME_RA);
  if (step_of(reg(R_A0)) == 0) {
    enter(reg(R_A0), 121, false);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20870 em17_action_end_at_once: em17_end_action on every call, whatever the step.
KIT_BODY(em17_action_end_at_once) {
  KIT_ENTER(em17_action_end_at_once);
  KIT_TAIL(em17_end_action);
}

// 0x09d1ef98 em17_action_motion80_or_81: motion 80 when bit 0 of the action's random halfword is
// set, else 81; the end leaves the step at 1, so a change that does not take effect is asked
// for again on the next update.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em17_action_motion80_or_81) {
  KIT_BEGIN(em17_action_motion80_or_81);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    enter(reg(R_S0), (psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 1) != 0 ? 80 : 81, false);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1 && layer0_ended(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em17_end_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f870 em17_action_kind_row1_motion104: marker 3 on every update; motion 104 with the
// kind's parameter row 1, back to row 0 at its own end.
KIT_BODY(em17_action_kind_row1_motion104) {
  KIT_BEGIN(em17_action_kind_row1_motion104);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = ROW1_MARKER;
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  if (step_of(reg(R_S0)) == 0) {
    enter(reg(R_S0), 104, false);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    row_args(1);
    KIT_CALL_NOADDR(3, game_task::actor_set_1604_from_kind);
    row_args(1);
    KIT_CALL_NOADDR(4, game_task::actor_load_kind_params);
  } else if (step_of(reg(R_S0)) == 1 && layer0_ended(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    row_args(0);
    KIT_CALL_NOADDR(5, game_task::actor_set_1604_from_kind);
    row_args(0);
    KIT_CALL_NOADDR(6, game_task::actor_load_kind_params);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, em17_end_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f218 em17_action_emit_motion108: hit lockout 2 on every update; motion 108 with one
// emission at the position and the frame mark; ends only while this machine controls the monster.
KIT_BODY(em17_action_emit_motion108) {
  KIT_BEGIN(em17_action_emit_motion108);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, EMIT_HIT_LOCKOUT);
  if (step_of(reg(R_S0)) == 0) {
    enter(reg(R_S0), 108, false);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, game_task::actor_emit_object_and_sound);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(reg(R_S0)) == 1 && psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0 &&
             layer0_ended(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em17_end_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
