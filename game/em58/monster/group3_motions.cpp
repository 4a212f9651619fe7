// The em58 monster's group-3 motion actions: one motion with foot contacts, a turn pattern or a
// movement curve, and the two timed ones, the longer raising an event at each pass over frame 170.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game/em58/monster/em58_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"

namespace game::em58 {

using kit::reg;
using namespace steps;

namespace {

constexpr u32 EVENT_FRAME_TIMER = 450;
constexpr u32 PAIR_FRAME_TIMER = 200;
constexpr u32 TALLY_FULL = 10;
constexpr f32 EVENT_FRAME = 170.0f;
constexpr u32 SHAKE_MODE = 2;

}  // namespace

// The one-motion handlers: start MOTION and run START (a call of the monster), then EVERY_FRAME
// (calls numbered 3 and up) each step-1 frame until the motion has played out, then (2, 0).
// Frame: s0 = monster.
#define EM58_ONE_MOTION(F, MOTION, START, EVERY_FRAME)       \
  KIT_BODY(F) {                                              \
    KIT_BEGIN(F);                                            \
    KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);         \
    kit::reg(R_S0) = kit::reg(R_A0);                         \
    kit::reg(R_S1) = kit::reg(R_A1);                         \
    if (step_of(reg(R_S0)) == 0) {                           \
      start_motion(reg(R_S0), STANCE_AIRBORNE, MOTION);      \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);       \
      reg(R_A0) = reg(R_S0);                                 \
      START                                                  \
    } else if (step_of(reg(R_S0)) == 1) {                    \
      EVERY_FRAME                                            \
      if (motion_played_out(reg(R_S0))) {                    \
        set_step(reg(R_S0), 2);                              \
        reg(R_A0) = reg(R_S0);                               \
        KIT_CALL_NOADDR(9, em58_enter_action_2_0);           \
      }                                                      \
    }                                                        \
    KIT_FRAME_RETURN();                                      \
    KIT_END();                                               \
  }
#define EM58_FEET_START KIT_CALL_NOADDR(2, em58_foot_contact_reset);
#define EM58_FEET_EVERY_FRAME   \
  reg(R_A0) = reg(R_S0);        \
  KIT_CALL_NOADDR(3, em58_foot_contact_update);
#define EM58_TURN_EVERY_FRAME(PATTERN) \
  EM58_FEET_EVERY_FRAME                \
  reg(R_A0) = reg(R_S0);               \
  reg(R_A1) = PATTERN;                 \
  KIT_CALL_NOADDR(4, em58_turn_pattern_step);

// 0x09d1d868 em58_turn_motion30: a0 = monster; group-3 action 3, turn pattern 0.
EM58_ONE_MOTION(em58_turn_motion30, 30, EM58_FEET_START, EM58_TURN_EVERY_FRAME(0))
// 0x09d1d920 em58_turn_motion31: a0 = monster; group-3 action 4, turn pattern 1.
EM58_ONE_MOTION(em58_turn_motion31, 31, EM58_FEET_START, EM58_TURN_EVERY_FRAME(1))
// 0x09d1d9d8 em58_footfall_motion34: a0 = monster; group-3 action 5.
EM58_ONE_MOTION(em58_footfall_motion34, 34, EM58_FEET_START, EM58_FEET_EVERY_FRAME)
// 0x09d1da80 em58_footfall_motion35: a0 = monster; group-3 action 6.
EM58_ONE_MOTION(em58_footfall_motion35, 35, EM58_FEET_START, EM58_FEET_EVERY_FRAME)
// 0x09d1dce0 em58_curve_motion52: a0 = monster; group-3 action 8, on movement curve 8.
EM58_ONE_MOTION(em58_curve_motion52, 52, reg(R_A1) = 8; KIT_CALL_NOADDR(2, em58_select_move_curve);,
                reg(R_A0) = reg(R_S0); KIT_CALL_NOADDR(3, em58_move_curve_step);)
#undef EM58_ONE_MOTION
#undef EM58_FEET_START
#undef EM58_FEET_EVERY_FRAME
#undef EM58_TURN_EVERY_FRAME

// 0x09d1d798 em58_timed_motion_pair: a0 = monster; group-3 action 2. Motion 38 for 200 frames,
// then motion 39 to its end, then (2, 0). Frame: s0 = monster.
KIT_BODY(em58_timed_motion_pair) {
  KIT_BEGIN(em58_timed_motion_pair);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    start_motion(reg(R_S0), STANCE_AIRBORNE, 38);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, PAIR_FRAME_TIMER);
  } else if (step_of(reg(R_S0)) == 1) {
    {
      const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
      if (kit::as_signed(left) > 0) goto out;
    }
    set_step(reg(R_S0), 2);
    motion_args(reg(R_S0), 39);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 2 && motion_played_out(reg(R_S0))) {
    set_step(reg(R_S0), 3);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em58_enter_action_2_0);
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1db28 em58_timed_motion36_event: a0 = monster, a1 = variant (0: a camera event at each
// pass over frame 170; 1: the effects at the area's world point, with the tally kept in the
// GameState while the monster is controlled here). Motion 36 for 450 frames, then motion 37 to
// its end, then (2, 0). Frame: s0 = monster, s1 = variant.
KIT_BODY(em58_timed_motion36_event) {
  KIT_BEGIN(em58_timed_motion36_event);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    start_motion(reg(R_S0), STANCE_AIRBORNE, 36);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, EVENT_FRAME_TIMER);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em58_foot_contact_reset);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em58_foot_contact_update);
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = EVENT_FRAME;
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    if (reg(R_V0) == 1) {
      if (reg(R_S1) == 0) {
        reg(R_A0) = psp_load_u32(CAMERA_PTR);
        reg(R_A1) = SHAKE_MODE;
        reg(R_A2) = reg(R_S0);
        reg(R_A3) = SHAKE_MODE;
        KIT_CALL_NOADDR(5, eboot::camera_shake_from_actor_ranged);
      } else if (reg(R_S1) == 1) {
        if (controlled(reg(R_S0)) &&
            kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + EM58_MONSTER_EVENT_TALLY))) < static_cast<s32>(TALLY_FULL)) {
          psp_store_u8(reg(R_S0) + EM58_MONSTER_EVENT_TALLY, psp_load_u8(reg(R_S0) + EM58_MONSTER_EVENT_TALLY) + 1);
          if (kit::sext8(psp_load_u8(reg(R_S0) + EM58_MONSTER_EVENT_TALLY)) == TALLY_FULL) {
            reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
            KIT_CALL_NOADDR(6, eboot::play_flag284_set);
          }
          psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BYTE_911, psp_load_u8(reg(R_S0) + EM58_MONSTER_EVENT_TALLY));
        }
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(7, em58_area_point_effects);
      }
    }
    {
      const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
      if (kit::as_signed(left) > 0) goto out;
    }
    set_step(reg(R_S0), 2);
    motion_args(reg(R_S0), 37);
    KIT_CALL_NOADDR(8, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, em58_foot_contact_update);
    if (motion_played_out(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(10, em58_enter_action_2_0);
    }
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em58
