// The em59 monster's item-steal attacks and timed single motions of action group 3: the attack
// motion (after a lead-in motion for some) runs, the first strike frame in which the steal check
// finds a caught player takes one pouch item from it, and the action ends with the strike
// motion; two handlers only play one motion to its end. Main thread only, while em59 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 NO_LEAD = 0;
constexpr f32 EFFECT_FRAME = 36.0f;
constexpr u32 EFFECT_JOINT = 41, EFFECT_KIND = 20;
constexpr f32 EFFECT_SIZE = 4.0f;
constexpr u32 SINGLE_MOTION_STEPS = 100;

// Step 0 up to the motion call: step 1, on the ground, bit 1 of +1040 set or cleared, the catch
// flag cleared, the registers set for the motion.
void start_steal(u32 m, bool bit, u32 record) {
  set_step(m, 1);
  set_ground(m, 0);
  if (bit) {
    set_collision_bit(m);
  } else {
    clear_collision_bit(m);
  }
  psp_store_u8(m + GAME_ACTOR_LANDING_SELECTOR, 0);
  motion_args(m, record);
}

void next_step(u32 m) { set_step(m, kit::add(step_of(m), 1) & 0xFF); }

}  // namespace

// A steal attack: LEAD the lead-in motion (NO_LEAD for none), STRIKE the strike motion, BIT
// whether bit 1 of +1040 is set at the start, VARIANT whether a1 (low byte) other than 0 starts
// the strike at once, EFFECT whether the strike puts a ground effect under joint 41 at frame 36.
// 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_STEAL_ATTACK_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define EM59_STEAL_ATTACK(F, LEAD, STRIKE, BIT, VARIANT, EFFECT)                                \
  KIT_BODY(F) {                                                                                 \
    KIT_BEGIN(F);                                                                               \
    constexpr u32 STRIKE_STEP = (LEAD) == NO_LEAD ? 1 : 2;                                      \
    KIT_FRAME_OPEN(EM59_STEAL_ATTACK_FRAME);                                                    \
    reg(R_S0) = reg(R_A0);                                                                      \
    if (step_of(reg(R_S0)) == 0) {                                                              \
      if ((VARIANT) && (reg(R_A1) & 0xFF) != 0) {                                               \
        /* the strike at once, its step next (the motion start does not read the step) */       \
        start_steal(reg(R_S0), BIT, STRIKE);                                                    \
        next_step(reg(R_S0));                                                                   \
      } else {                                                                                  \
        start_steal(reg(R_S0), BIT, (LEAD) == NO_LEAD ? (STRIKE) : (LEAD));                     \
      }                                                                                         \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                                          \
    } else if ((LEAD) != NO_LEAD && step_of(reg(R_S0)) == 1) {                                  \
      if (layer_ran_out(reg(R_S0), 0)) {                                                        \
        next_step(reg(R_S0));                                                                   \
        motion_args(reg(R_S0), STRIKE);                                                         \
        KIT_CALL_NOADDR(2, game_task::actor_set_motion);                                        \
      }                                                                                         \
    } else if (step_of(reg(R_S0)) == STRIKE_STEP) {                                             \
      if (EFFECT) {                                                                             \
        reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                   \
        reg(R_A1) = 0;                                                                          \
        guest_regs.f[12] = EFFECT_FRAME;                                                        \
        KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);                                 \
        if (reg(R_V0) != 0) {                                                                   \
          reg(R_A0) = reg(R_S0);                                                                \
          reg(R_A1) = EFFECT_JOINT;                                                             \
          reg(R_A2) = EFFECT_KIND;                                                              \
          guest_regs.f[12] = EFFECT_SIZE;                                                       \
          KIT_CALL_NOADDR(4, em59_ground_effect_at_joint);                                      \
        }                                                                                       \
      }                                                                                         \
      reg(R_A0) = reg(R_S0);                                                                    \
      KIT_CALL_NOADDR(5, em59_steal_check);                                                     \
      if (reg(R_V0) == 1) {                                                                     \
        next_step(reg(R_S0));                                                                   \
        reg(R_A0) = reg(R_S0);                                                                  \
        reg(R_A1) = psp_load_u32(reg(R_S0) + GAME_ACTOR_PEER_OBJECT);                           \
        KIT_CALL_NOADDR(6, em59_steal_item);                                                    \
      }                                                                                         \
      if (layer_ran_out(reg(R_S0), 0)) {                                                        \
        next_step(reg(R_S0));                                                                   \
        reg(R_A0) = reg(R_S0);                                                                  \
        KIT_CALL_NOADDR(7, em59_action_finish);                                                 \
      }                                                                                         \
    } else if (step_of(reg(R_S0)) == STRIKE_STEP + 1 && layer_ran_out(reg(R_S0), 0)) {          \
      next_step(reg(R_S0));                                                                     \
      reg(R_A0) = reg(R_S0);                                                                    \
      KIT_CALL_NOADDR(8, em59_action_finish);                                                   \
    }                                                                                           \
    KIT_FRAME_RETURN();                                                                         \
    KIT_END();                                                                                  \
  }

// 0x09d21f18 em59_action_steal_48_49: actions (3, 0) with a1 = 0 and (3, 11) with a1 = 1.
EM59_STEAL_ATTACK(em59_action_steal_48_49, 48, 49, true, true, true)
// 0x09d22080 em59_action_steal_41: action (3, 1).
EM59_STEAL_ATTACK(em59_action_steal_41, NO_LEAD, 41, false, false, false)
// 0x09d22240 em59_action_steal_48_50: action (3, 4).
EM59_STEAL_ATTACK(em59_action_steal_48_50, 48, 50, true, false, false)
// 0x09d22348 em59_action_steal_51: action (3, 5).
EM59_STEAL_ATTACK(em59_action_steal_51, NO_LEAD, 51, true, false, false)

// A single motion played to its end with the step timer preset to 100. 16-byte frame: ra +12.
#define EM59_TIMED_SINGLE_MOTION(F, RECORD)                              \
  KIT_BODY(F) {                                                          \
    KIT_BEGIN(F);                                                        \
    KIT_FRAME_OPEN(::game::em59::steps::STEP_FRAME);                     \
    if (step_of(reg(R_A0)) == 0) {                                       \
      set_step(reg(R_A0), 1);                                            \
      psp_store_u32(reg(R_A0) + GAME_ACTOR_STEP_TIMER, SINGLE_MOTION_STEPS); \
      set_ground(reg(R_A0), 0);                                          \
      motion_args(reg(R_A0), RECORD);                                    \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                   \
    } else if (step_of(reg(R_A0)) == 1 && layer_ran_out(reg(R_A0), 0)) { \
      set_step(reg(R_A0), 2);                                            \
      KIT_CALL_NOADDR(2, em59_action_finish);                            \
    }                                                                    \
    KIT_FRAME_RETURN();                                                  \
    KIT_END();                                                           \
  }

// 0x09d22150 em59_action_play_motion_45: action (3, 2).
EM59_TIMED_SINGLE_MOTION(em59_action_play_motion_45, 45)
// 0x09d221c8 em59_action_play_motion_46: action (3, 3).
EM59_TIMED_SINGLE_MOTION(em59_action_play_motion_46, 46)

}  // namespace game::em59
