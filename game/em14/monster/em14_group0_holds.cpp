// The em14 group-0 holds: one motion then action 0/1 or 0/25, the timed holds (two of them heal
// while they hold) and the hold with its recurring effect and sound, plus two empty handlers.
// Each handler keeps a frame with s0 (the monster) +8 and ra +12 (16 bytes; 32 for the effect
// hold, whose effect vector lies at +16). Main thread only, while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em14 {
namespace {

using namespace steps;
// The pointer is read from s0 again at each use. It is valid only after a handler has opened its
// frame and copied a0 into s0. By the MIPS calling convention a callee preserves s0 but may change
// a0, so the pointer outlives the calls a handler makes.
inline u32 monster() { return kit::reg(R_S0); }

// The handlers' frames: ra at +12, the monster (s0) at +8; the effect handler's 32 bytes also
// hold the effect's vector at +16.
constexpr kit::frame_layout HOLD_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The vector's three floats take +16, +20 and +24 and end at +28, so they clear the saved s0 and
// ra and stay inside the 32 bytes. The 16-byte frame of the other holds would have no room for
// them.
constexpr kit::frame_layout EFFECT_HOLD_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
// Counted from sp after the frame is opened. The effect call receives this address, so the vector
// is good only until the handler returns.
constexpr u32 EFFECT_VECTOR = 16;
// The timed holds and the effect hold write both bytes at the top of each call and leave +1206 at
// 2 when they make their request. The 0/25 handlers write only +1206, and they put it back to 0
// just before the request.
constexpr u32 HELD_MARK = 2;            // bytes +975 and +1206 while holding
// Travels as the last argument of the action change, after the two action numbers, so a request
// for 0/25 arrives as 0, 25, 4.
constexpr u32 REQUEST_MODE = 4;
// Used for both the first 4/18 request and its repeats, so the two stay identical.
constexpr u32 EFFECT_REQUEST_MODE = 3;
constexpr u32 EFFECT_VALUE = 34;
// Passed in float register f12, apart from the integer arguments in a0 to a2.
constexpr f32 EFFECT_SIZE = 1.6f;
// The period is tested against the step timer itself, not a counter of its own, so the sound
// follows whatever value the timer holds at the end of the call.
constexpr u32 EFFECT_SOUND = 87, EFFECT_JOINT = 35, SOUND_PERIOD = 135;
// Compared with the monster's motion id field, whereas the opening motion is requested from
// actor_set_motion as 105. The two numbers are used in different places and cannot be swapped.
constexpr u32 OPENING_MOTION_ID = 1105;

// Both values are 16-bit fields widened with their sign and compared as signed numbers, so 0xFFFF
// counts as -1 and lies below a maximum of 100. Equal or higher hit points give false, which sends
// a healing hold to its fill branch: with 98 of 100 it adds 1 twice, then adds the whole maximum.
bool hp_below_max(u32 m) {
  return kit::as_signed(kit::sext16(psp_load_u16(m + GAME_ACTOR_HIT_POINTS))) <
         kit::as_signed(kit::sext16(psp_load_u16(m + GAME_ACTOR_HIT_POINTS_MAX)));
}
// Serves as the amount to add, not as a value to store. For hit points of zero or more the sum is
// at least the maximum, as in 10 + 30000 = 30010, and the healing holds rely on
// actor_add_hp_clamped to cut it back to 30000.
u32 hp_max(u32 m) { return kit::sext16(psp_load_u16(m + GAME_ACTOR_HIT_POINTS_MAX)); }

}  // namespace
}  // namespace game::em14

// A handler F of one motion RECORD, then action 0/1 once layer 0 ran out; CLEARS says whether
// the start clears bit 1 of the flag word.
#define EM14_ONE_MOTION_TO_0_1(F, RECORD, CLEARS)                                            \
  KIT_BODY(F) {                                                                              \
    KIT_BEGIN(F);                                                                            \
    KIT_FRAME_OPEN(::game::em14::HOLD_FRAME);                                                \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                     \
    if (::game::em14::steps::step_of(monster()) == 0) {                                      \
      if (CLEARS) {                                                                          \
        ::game::em14::steps::begin(monster());                                               \
      } else {                                                                               \
        ::game::em14::steps::set_step(monster(), 1);                                         \
        psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);                                      \
      }                                                                                      \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, monster(), RECORD, 0, 0); \
    } else if (::game::em14::steps::step_of(monster()) == 1 &&                               \
               !::game::em14::steps::layer_running(monster(), 0)) {                          \
      ::game::em14::steps::set_step(monster(), 2);                                           \
      KIT_CALL_NOADDR_WITH(2, em14_enter_action_0_1, monster());                             \
    }                                                                                        \
    KIT_FRAME_RETURN();                                                                      \
    KIT_END();                                                                               \
  }

// A handler F of one motion RECORD, then a request for 0/25 in mode 4 (asked again while +1755
// is set).
#define EM14_ONE_MOTION_TO_0_25(F, RECORD)                                                     \
  KIT_BODY(F) {                                                                                \
    KIT_BEGIN(F);                                                                              \
    KIT_FRAME_OPEN(::game::em14::HOLD_FRAME);                                                  \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                       \
    if (::game::em14::steps::step_of(monster()) == 0) {                                        \
      ::game::em14::steps::set_step(monster(), 1);                                             \
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);                                          \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, monster(), RECORD, 0, 0);   \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_load_kind_params, ::kit::reg(R_S0), 0); \
      psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, ::game::em14::HELD_MARK);               \
    } else if (::game::em14::steps::step_of(monster()) == 1) {                                 \
      psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, ::game::em14::HELD_MARK);               \
      if (!::game::em14::steps::layer_running(monster(), 0)) {                                 \
        ::game::em14::steps::set_step(monster(), 2);                                           \
        psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, 0);                                   \
        MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 0, 25, ::game::em14::REQUEST_MODE);  \
      }                                                                                        \
    } else if (::game::em14::steps::step_of(monster()) == 2 &&                                 \
               psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0) {                          \
      MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 0, 25, ::game::em14::REQUEST_MODE);    \
    }                                                                                          \
    KIT_FRAME_RETURN();                                                                        \
    KIT_END();                                                                                 \
  }

// A timed hold F: opening motion R1, then R2 held while the timer counts (set to T at the start
// when HEALS, which also restore hit points while holding), then a request for 0/A in mode 4.
#define EM14_TIMED_HOLD(F, R1, R2, HEALS, T, A)                                                                                \
  KIT_BODY(F) {                                                                                                                \
    KIT_BEGIN(F);                                                                                                              \
    KIT_FRAME_OPEN(::game::em14::HOLD_FRAME);                                                                                  \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                                                       \
    ::kit::reg(R_A0) = monster();                                                                                              \
    ::kit::reg(R_A1) = ::game::em14::HELD_MARK;                                                                                \
    KIT_CALL_NOADDR(1, ::game::game_task::actor_set_byte_975);                                                                 \
    psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, ::game::em14::HELD_MARK);                                                 \
    if (::game::em14::steps::step_of(monster()) == 0) {                                                                        \
      ::game::em14::steps::begin(monster());                                                                                   \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, monster(), R1, 0, 0);                                       \
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_load_kind_params, ::kit::reg(R_S0), 1);                                 \
      if (HEALS) psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, (T));                                                        \
    } else if (::game::em14::steps::step_of(monster()) == 1) {                                                                 \
      if (!::game::em14::steps::layer_running(monster(), 0)) {                                                                 \
        ::game::em14::steps::set_step(monster(), 2);                                                                           \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, monster(), R2, 0, 0);                                     \
      }                                                                                                                        \
    } else if (::game::em14::steps::step_of(monster()) == 2) {                                                                 \
      if (HEALS) {                                                                                                             \
        if (::game::em14::hp_below_max(monster())) {                                                                           \
          KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_add_hp_clamped, ::kit::reg(R_S0), 1);                               \
        } else {                                                                                                               \
          KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_add_hp_clamped, ::kit::reg(R_S0), ::game::em14::hp_max(monster())); \
        }                                                                                                                      \
      }                                                                                                                        \
      if (::game::em14::steps::count_ran_out(monster())) {                                                                     \
        ::game::em14::steps::set_step(monster(), 3);                                                                           \
        if (HEALS) {                                                                                                           \
          KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_add_hp_clamped, ::kit::reg(R_S0), ::game::em14::hp_max(monster())); \
          KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_clear_byte_1350, monster());                                        \
        }                                                                                                                      \
        MONSTER_CHANGE_ACTION_NOADDR(9, ::kit::reg(R_S0), 0, A, ::game::em14::REQUEST_MODE);                                   \
      }                                                                                                                        \
    } else if (::game::em14::steps::step_of(monster()) == 3 &&                                                                 \
               psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0) {                                                          \
      MONSTER_CHANGE_ACTION_NOADDR(10, ::kit::reg(R_S0), 0, A, ::game::em14::REQUEST_MODE);                                    \
    }                                                                                                                          \
    KIT_FRAME_RETURN();                                                                                                        \
    KIT_END();                                                                                                                 \
  }

namespace game::em14 {

// 0x09d20858 em14_act_motion51: motion 51, then action 0/1.
EM14_ONE_MOTION_TO_0_1(em14_act_motion51, 51, true)

// 0x09d208d8 em14_act_hold_heal_1800: motion 32, then 31 held 1800 counts while healing; 0/23.
EM14_TIMED_HOLD(em14_act_hold_heal_1800, 32, 31, true, 1800, 23)

// 0x09d20a58 em14_act_empty_d: nothing.
KIT_BODY(em14_act_empty_d) {
  // There are no calls here, so no frame is needed to keep ra or s0. The step is left as it was,
  // which means this handler never moves its action on by itself.
  KIT_ENTER(em14_act_empty_d);
  KIT_RETURN();
}

// 0x09d20a60 em14_act_hold_to_0_24: motion 38, then 34 held while the timer counts; 0/24.
EM14_TIMED_HOLD(em14_act_hold_to_0_24, 38, 34, false, 0, 24)

// 0x09d20b98 em14_act_hold_heal_600: motion 39, then 34 held 600 counts while healing; 0/24.
EM14_TIMED_HOLD(em14_act_hold_heal_600, 39, 34, true, 600, 24)

// 0x09d20d20 em14_act_motion80: motion 80, then action 0/1.
EM14_ONE_MOTION_TO_0_1(em14_act_motion80, 80, true)

// 0x09d20da0 em14_act_motion33_to_0_25: motion 33, then action 0/25.
EM14_ONE_MOTION_TO_0_25(em14_act_motion33_to_0_25, 33)

// 0x09d20e80 em14_act_motion37_to_0_25: motion 37, then action 0/25.
EM14_ONE_MOTION_TO_0_25(em14_act_motion37_to_0_25, 37)

// 0x09d20f60 em14_act_motion62: motion 62 (the flag word left alone), then action 0/1.
EM14_ONE_MOTION_TO_0_1(em14_act_motion62, 62, false)

// 0x09d20fd0 em14_act_empty_e: nothing.
KIT_BODY(em14_act_empty_e) {
  // Like the other empty handler, it opens no frame and touches neither the step nor the result
  // register, so a caller finds v0 unchanged.
  KIT_ENTER(em14_act_empty_e);
  KIT_RETURN();
}

// 0x09d20fd8 em14_act_hold_to_0_28: motion 38, then 34 held while the timer counts; 0/28.
EM14_TIMED_HOLD(em14_act_hold_to_0_28, 38, 34, false, 0, 28)

// 0x09d21110 em14_act_hold_effect_sound: the opening motion 105 (or straight to motion 97 after
// motions 1096..1098), motion 97 held while the timer counts, then 4/18 in mode 3; on every call
// the class-0x06 effect by the state phase and sound 87 at joint 35 on multiples of 135.
KIT_BODY(em14_act_hold_effect_sound) {
  // Step 0 picks the opening, step 1 waits for layer 0 to end, step 2 counts the timer down and
  // step 3 only repeats the request. Each call takes at most one of these branches, then falls
  // through to the effect and sound at the bottom. A step outside 0 to 3 therefore still shows the
  // effect.
  KIT_BEGIN(em14_act_hold_effect_sound);
  // The frame has to be open before s0 is overwritten, because it keeps the caller's s0 and ra for
  // the return.
  KIT_FRAME_OPEN(EFFECT_HOLD_FRAME);
  // From here on a0 is free for call arguments, and monster() gives the right pointer.
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = monster();
  reg(R_A1) = HELD_MARK;
  // Runs ahead of the step test, so the mark is renewed in all steps, including the wait in step
  // 3.
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  // Nothing later in this handler clears the byte, so it still reads 2 after the 4/18 request has
  // gone out.
  psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, HELD_MARK);
  if (step_of(monster()) == 0) {
    // Step 1 is set before the test and is the default outcome. The branch for motion 97 raises it
    // to 2, and in both branches the step is already final when actor_set_motion is called.
    set_step(monster(), 1);
    KIT_CALL_NOADDR_WITH(2, em14_motion_1096_1098_test, monster());
    // The whole result word must equal 1. Another non-zero value, such as 0x101, takes the opening
    // branch.
    if (reg(R_V0) == 1) {
      // The ground byte is 0 under motion 97 and starts at 4 under the opening. Skipping step 1
      // means its gate test never runs on this path, so the 0 has to be written here.
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, monster(), 97, 0, 0);
    } else {
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 4);
      // When the id already reads 1105 no new motion is requested, so the one in progress is not
      // started over. Step 1 still waits for layer 0 to end, as it does after a fresh start.
      if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != OPENING_MOTION_ID) {
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, monster(), 105, 0, 0);
      }
    }
    // Both openings reach this point. Only bit 1 is removed and the other flags survive, so 0x43
    // becomes 0x41.
    psp_store_u32(monster() + GAME_ACTOR_COLLISION_FLAGS,
                  psp_load_u32(monster() + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_WORD_BIT_1);
    // This hold and the timed holds pass 1 here, while the 0/25 handlers pass 0.
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_load_kind_params, ::kit::reg(R_S0), 1);
  } else if (step_of(monster()) == 1) {
    // Decided afresh on each call of step 1, so the byte can move between 0 and 4 while the
    // opening plays.
    psp_store_u8(monster() + GAME_ACTOR_GROUND, gate_open(monster()) ? 0 : 4);
    if (!layer_running(monster(), 0)) {
      // Replaces the value stored just above. On the call where the layer ends, motion 97 starts
      // with 0 even if the gate is closed.
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, monster(), 97, 0, 0);
    }
  } else if (step_of(monster()) == 2) {
    // This test also counts the timer down, so it must run exactly once per call. A timer of 2
    // becomes 1 and the hold goes on; the next call brings it to 0 and ends it. A timer already at
    // or below zero ends on the first count. The handler never sets a starting value, so the
    // length of the hold is whatever the timer held on entering step 2.
    if (count_ran_out(monster())) {
      // Moving to step 3 first stops the count, so later calls leave the timer alone and can only
      // repeat the request.
      set_step(monster(), 3);
      MONSTER_CHANGE_ACTION_NOADDR(7, ::kit::reg(R_S0), 4, 18, EFFECT_REQUEST_MODE);
    }
  } else if (step_of(monster()) == 3 && psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0) {
    // The step stays at 3, so the request goes out again on each call for as long as the byte at
    // +1755 is non-zero. With the byte at 0 the handler just waits.
    MONSTER_CHANGE_ACTION_NOADDR(8, ::kit::reg(R_S0), 4, 18, EFFECT_REQUEST_MODE);
  }
  // The vector (0, 10, 140) is built again on each call because it lives in the frame, whose
  // contents do not last from one call to the next.
  psp_store_float(reg(R_SP) + EFFECT_VECTOR, 0.0f);
  psp_store_float(reg(R_SP) + EFFECT_VECTOR + 4, 10.0f);
  psp_store_float(reg(R_SP) + EFFECT_VECTOR + 8, 140.0f);
  // Loaded again because the calls made in the step branches may have changed a0.
  reg(R_A0) = monster();
  reg(R_A1) = EFFECT_VALUE;
  reg(R_A2) = kit::add(reg(R_SP), EFFECT_VECTOR);
  guest_regs.f[12] = EFFECT_SIZE;
  KIT_CALL_NOADDR(9, game_task::behaviour_call_by_state_phase);
  // The division leaves its remainder in hi, so hi must be read before another multiply or divide.
  // The timer is taken after step 2 has counted: a call that starts at 136 sees 135 and plays the
  // sound. The division is signed, so -135 also matches. Zero matches too, so once the count stops
  // at 0 the sound plays on each further call.
  kit::div(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), SOUND_PERIOD);
  if (guest_regs.hi == 0) {
    reg(R_A0) = monster();
    reg(R_A1) = EFFECT_SOUND;
    reg(R_A2) = EFFECT_JOINT;
    KIT_CALL_NOADDR(10, em14_play_sound_at_joint);
  }
  // All branches come through here, so the saved s0 and ra are restored and the stack is released
  // whichever step ran.
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
