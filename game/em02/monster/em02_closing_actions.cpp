// The em02 monster's closing actions of group 5: motion 24 or 29, or the fall with motions 25
// and 26 frozen at frame 100, then the three ground objects under their joints; a fade step and
// step 99 (back to action 0/1) that other code enters. Frames 16 bytes, ra +12: actions 0 and 1
// the monster in s0 (+8), action 2 the monster in s1 (+8) and its own block in s0 (+4). Main
// thread only, while em02 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"

namespace game::em02 {
namespace {

// The two motion actions write this at step 0. The fall writes it later, once motion 26 passes the
// frame 100 test, and carries AIRBORNE and then 0 before that. Step 99 puts 0 back.
constexpr u32 CLOSING = 3;               // GAME_ACTOR_GROUND while the closing runs
// The timer's start value. fade_out divides by 150 and not by 450, so the ratio starts near 3 (449
// / 150) and is below 1 for just the last 149 updates before the timer is out.
constexpr u32 FADE_FRAMES = 450;
constexpr u32 FLAG_WORD_BIT_0 = 1;
constexpr u32 MOTION_FLAG_BIT_15 = 0x8000;
constexpr u32 BYTE_1049_MARK = 2;      // in GAME_STATE_BYTE_1049: set by action (5, 1)

// The raise is relative to the stored step, so a second call in the same update would skip a step.
inline void raise_step(u32 m) { steps::set_step(m, kit::add(steps::step_of(m), 1)); }
// Works on the same word as steps::clear_bit_1 and keeps the other bits. Over a closing action
// 0x43 becomes 0x41 at step 0 and 0x40 once the ground objects are created.
inline void clear_bit_0(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_WORD_BIT_0);
}

// The fade step's stores before its release: the timer lowered; true once it is out (then +468
// counted up and bit 15 of the motion flags cleared), else the fade value written.
inline bool fade_out(u32 m) {
  // The word is unsigned, so a timer of 0 becomes 0xFFFFFFFF, which the signed test below reads as
  // -1 and takes as run out.
  const u32 t = kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, t);
  if (kit::as_signed(t) <= 0) {
    // The step is not moved here. While it stays, the next update comes through this branch again
    // and counts the byte once more; the mask turns 256 into 0.
    psp_store_u8(m + GAME_ACTOR_MODE, kit::add(psp_load_u8(m + GAME_ACTOR_MODE), 1) & 0xFF);
    psp_store_u32(m + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(m + GAME_ACTOR_MOTION_FLAGS) & ~MOTION_FLAG_BIT_15);
    return true;
  }
  // The quotient may exceed 1, and then the low byte alone is stored: t = 449 gives 763, stored as
  // 251; t = 151 gives 256, stored as 0; t = 150 gives 255. From there the level falls steadily to
  // 1 at t = 1.
  psp_store_u8(m + GAME_ACTOR_FADE_LEVEL,
               kit::trunc_w(static_cast<f32>(kit::as_signed(t)) / 150.0f * 255.0f) & 0xFF);
  // False keeps the caller from releasing the ground objects while the timer still runs.
  return false;
}

// Reads the action as it stands at the call. EM02_STEP_99 therefore calls it after
// em02_action_finish, so the pair noted is the new action and not the closing one.
inline void note_pair(u32 m) {
  psp_store_u8(m + GAME_ACTOR_LAST_GROUP, steps::group_of(m));
  psp_store_u8(m + GAME_ACTOR_LAST_SUBACTION, steps::number_of(m));
}

}  // namespace
}  // namespace game::em02

// The per-update opening: +698 = 5 and the status cleared (actor_set_status(WHO, 0, 0)).
#define EM02_CLOSING_ENTRY(N, WHO)                           \
  do {                                                       \
    psp_store_u16((WHO) + GAME_ACTOR_COUNTDOWN_698_, 5);     \
    ::kit::reg(R_A0) = (WHO);                                \
    ::kit::reg(R_A1) = 0;                                    \
    ::kit::reg(R_A2) = 0;                                    \
    KIT_CALL_NOADDR(N, ::game::game_task::actor_set_status); \
  } while (0)

// Step 99: once layer 0 has run out, state 0, action 0/1, then the pair noted. N numbers N0.
#define EM02_STEP_99(N, WHO)                                        \
  if (!::game::em02::steps::layer0_running(WHO)) {                  \
    psp_store_u8((WHO) + GAME_ACTOR_GROUND, 0);                     \
    KIT_CALL_NOADDR_WITH(N, ::game::em02::em02_action_finish, WHO); \
    ::game::em02::note_pair(WHO);                                   \
  }

// Actions (5, 0) and (5, 1): RECORD, then the ground objects; MARK sets bit 1 of the GameState
// byte +1049 at the start.
namespace game::em02 {
// s0 has a slot because the body keeps the monster there across its calls and must hand the
// caller's value back.
constexpr kit::frame_layout EM02_CLOSING_MOTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
}  // namespace game::em02
// One branch runs per update, even when it changes the step. Step 0 starts the motion and goes to
// 1. Step 1 waits for layer 0 to end, then loads the fade timer, goes to 2 and creates the
// objects. Step 2 just updates them and does not advance: other code must set step 3 for the fade
// and 99 for the end. A step outside these runs the entry alone. MARK is a constant at both uses,
// and the byte is changed with OR, so 0x81 becomes 0x83.
#define EM02_CLOSING_MOTION(F, RECORD, MARK)                                                                        \
  KIT_BODY(F) {                                                                                                     \
    KIT_BEGIN(F);                                                                                                   \
    KIT_FRAME_OPEN(EM02_CLOSING_MOTION_FRAME);                                                                      \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                                            \
    EM02_CLOSING_ENTRY(1, ::kit::reg(R_S0));                                                                        \
    if (::game::em02::steps::step_of(::kit::reg(R_S0)) == 99) {                                                     \
      EM02_STEP_99(2, ::kit::reg(R_S0))                                                                             \
    } else if (::game::em02::steps::step_of(::kit::reg(R_S0)) == 3) {                                               \
      if (::game::em02::fade_out(::kit::reg(R_S0))) {                                                               \
        KIT_CALL_NOADDR_WITH(3, ::game::em02::em02_joint_objects_release, ::kit::reg(R_S0));                        \
      }                                                                                                             \
    } else if (::game::em02::steps::step_of(::kit::reg(R_S0)) == 2) {                                               \
      KIT_CALL_NOADDR_WITH(4, ::game::em02::em02_joint_objects_update, ::kit::reg(R_S0));                           \
    } else if (::game::em02::steps::step_of(::kit::reg(R_S0)) == 1) {                                               \
      if (!::game::em02::steps::layer0_running(::kit::reg(R_S0))) {                                                 \
        psp_store_u32(::kit::reg(R_S0) + GAME_ACTOR_STEP_TIMER, ::game::em02::FADE_FRAMES);                         \
        ::game::em02::raise_step(::kit::reg(R_S0));                                                                 \
        KIT_CALL_NOADDR_WITH(5, ::game::em02::em02_joint_objects_create, ::kit::reg(R_S0));                         \
        ::game::em02::clear_bit_0(::kit::reg(R_S0));                                                                \
      }                                                                                                             \
    } else if (::game::em02::steps::step_of(::kit::reg(R_S0)) == 0) {                                               \
      ::game::em02::steps::set_step(::kit::reg(R_S0), 1);                                                           \
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), RECORD, 0, 0);                 \
      ::game::em02::steps::clear_bit_1(::kit::reg(R_S0));                                                           \
      psp_store_u8(::kit::reg(R_S0) + GAME_ACTOR_GROUND, ::game::em02::CLOSING);                                    \
      if (MARK) {                                                                                                   \
        const u32 gs = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BYTE_1049;                                         \
        psp_store_u8(gs, psp_load_u8(gs) | ::game::em02::BYTE_1049_MARK);                                           \
      }                                                                                                             \
      KIT_CALL_NOADDR_WITH(7, ::game::eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), ::kit::reg(R_S0)); \
    }                                                                                                               \
    KIT_FRAME_RETURN();                                                                                             \
    KIT_END();                                                                                                      \
  }

namespace game::em02 {

// 0x09d23e50 psp_func_09D23E50: action (5, 0), motion 24.
EM02_CLOSING_MOTION(psp_func_09D23E50, 24, false)

// 0x09d24028 psp_func_09D24028: action (5, 1), motion 29, the GameState byte +1049 marked.
EM02_CLOSING_MOTION(psp_func_09D24028, 29, true)

// 0x09d24210 psp_func_09D24210: action (5, 2): the fall with motion 25, motion 26 on the ground
// frozen from frame 100 (motion speed 0), the ground objects after it.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Step 0 starts the fall, 1 moves the monster until it lands, 2 waits for the freezing frame, 3
// holds the frozen motion until layer 0 ends and 4 keeps the objects updated. Steps 5 and 99 match
// steps 3 and 99 of the two motion actions and are likewise set from outside.
KIT_BODY(psp_func_09D24210) {
  KIT_BEGIN(psp_func_09D24210);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  // Used below just for the move angles. Their offsets have EM02_MONSTER_OWN_BLOCK subtracted,
  // because s0 already includes it.
  reg(R_S0) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  // Stands before the step tests, so it also runs for a step that has no branch.
  EM02_CLOSING_ENTRY(1, reg(R_S1));
  if (steps::step_of(reg(R_S1)) == 99) {
    EM02_STEP_99(2, reg(R_S1))
  } else if (steps::step_of(reg(R_S1)) == 5) {
    // The release follows the stores of fade_out, on an update that finds the timer run out.
    if (fade_out(reg(R_S1))) KIT_CALL_NOADDR_WITH(3, em02_joint_objects_release, reg(R_S1));
  } else if (steps::step_of(reg(R_S1)) == 4) {
    KIT_CALL_NOADDR_WITH(4, em02_joint_objects_update, reg(R_S1));
  } else if (steps::step_of(reg(R_S1)) == 3) {
    // Written again on each update of this step, so a speed set elsewhere in between does not
    // restart the frozen motion.
    psp_store_float(reg(R_S1) + GAME_ACTOR_MOTION_SPEED, 0.0f);
    KIT_CALL_NOADDR_WITH(5, em02_joint_objects_update, reg(R_S1));
    if (!steps::layer0_running(reg(R_S1))) {
      // Step 4 leaves the timer alone, so the first fade update starts from this value and works
      // with 449.
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);
      raise_step(reg(R_S1));
    }
  } else if (steps::step_of(reg(R_S1)) == 2) {
    reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    // f12 carries the float argument of the call: the frame to test for.
    guest_regs.f[12] = 100.0f;
    KIT_CALL_NOADDR(6, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      raise_step(reg(R_S1));
      // Freezes the motion in the same update that sees the frame, without waiting for step 3.
      psp_store_float(reg(R_S1) + GAME_ACTOR_MOTION_SPEED, 0.0f);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 0);
      // The byte has been 0 since the landing.
      psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, CLOSING);
      KIT_CALL_NOADDR_WITH(7, ::game::eboot::record_sequence_step, psp_load_u32(PLAY_STATE_PTR), reg(R_S1));
      KIT_CALL_NOADDR_WITH(8, em02_joint_objects_create, reg(R_S1));
      clear_bit_0(reg(R_S1));
    }
  } else if (steps::step_of(reg(R_S1)) == 1) {
    reg(R_A0) = reg(R_S1);
    // The two offsets add up to the monster's address plus EM02_MONSTER_MOVE_ANGLES.
    reg(R_A1) = kit::add(reg(R_S0), EM02_MONSTER_MOVE_ANGLES - EM02_MONSTER_OWN_BLOCK);
    KIT_CALL_NOADDR(9, game_task::actor_move_and_accelerate);
    // Tested after the move, so a landing is seen in the update that causes it. Equal heights
    // count as landed.
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT)) {
      raise_step(reg(R_S1));
      // A move may end below the ground: at 4 over a ground of 5 the monster is set to 5.
      psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
      psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
      // The step is already 2 here, raised before the motion is set.
      KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_set_motion, reg(R_S1), 26, 0, 0);
      KIT_CALL_NOADDR_WITH(11, eboot::actor_clear_velocity_acceleration, reg(R_S1));
    }
  } else if (steps::step_of(reg(R_S1)) == 0) {
    steps::set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, steps::AIRBORNE);
    steps::clear_bit_1(reg(R_S1));
    KIT_CALL_NOADDR_WITH(12, ::game::game_task::actor_set_motion, reg(R_S1), 25, 0, 0);
    // Makes the fall start at -50 or faster: -30 becomes -50 while -80 stays. A NaN fails the
    // comparison and is kept.
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_LIFT_A) > -50.0f) psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, -50.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION + 4, -10.0f);
    // The first and third angle words are cleared and the middle one is kept, so the fall keeps
    // its heading.
    psp_store_u32(reg(R_S0) + (EM02_MONSTER_MOVE_ANGLES - EM02_MONSTER_OWN_BLOCK), 0);
    psp_store_u32(reg(R_S0) + (EM02_MONSTER_MOVE_ANGLES + 8 - EM02_MONSTER_OWN_BLOCK), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em02
