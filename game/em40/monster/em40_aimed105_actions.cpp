// The em40 aimed motion-105 actions 17, 18, 21, 27 and 34: the turn to the target, motion 105
// with a volley at frames 78, 120 and 164 (two class-0x11 objects and a task object aimed by the
// member's elevation and yaw offset) and the class-0x14 window, then the default action or, for
// 27 and 34, the repeat while the action counter lasts. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/em40_monster.h"

namespace game::em40 {

using kit::reg;
using forms::step_of;
using forms::set_step;

namespace {

// One macro body is expanded into five handlers that move an actor through a step number stored in
// the actor, so a call does the work of the stored step and the next call resumes from there. Step
// 0 zeroes the ground byte, step 1 calls the turn until it reports non-zero and then starts the
// motion, and step 2 tests the animation frame for sparks and volleys until layer 0 ends. Step 3
// matches no branch, so a call made in it does nothing. The handlers differ in the member given to
// volley_aim and in the repeat number.
constexpr u32 TURN_TOLERANCE = 3640;
// VOLLEY_JOINT goes to the class-0x11 spawns and TASK_JOINT to the task object spawn, so one
// volley uses two joints. SPARK_POINT goes to the class-0x14 spawn, which runs once frame 256 is
// reached and while 316 is not, on game frames whose counter is a multiple of 4.
constexpr u32 VOLLEY_JOINT = 36, TASK_JOINT = 34, SPARK_POINT = 26;
// The handler frame's free words: the distance of member 17 at +4, s1 (the volley) at +8.
constexpr u32 DISTANCE_SLOT = 4, S1_SLOT = 8;
// The handler frame with s1 kept in its free word.
constexpr kit::frame_layout AIMED_FRAME{forms::HANDLER_FRAME,
                                        {{R_RA, forms::HANDLER_RA}, {R_S0, forms::HANDLER_S0}, {R_S1, S1_SLOT}}};
// Compared with the actor's kind byte, and it matters for members 17 and 18 alone. For member 17
// it also decides whether the distance has a say in the elevation.
constexpr u32 FAR_KIND = 40;
// Indexed by the volley number in s1, which volley_aim gets as v, so the order here ties a frame
// to its angles: entry 1 is frame 120 and takes the v == 1 offsets. The loop goes on after a
// match, so a call whose animation step crosses two of these frames fires two volleys. The index
// has to survive the spawn calls, which is why it sits in the callee-saved s1 and AIMED_FRAME has
// a slot for it.
constexpr f32 VOLLEY_FRAMES[3] = {78.0f, 120.0f, 164.0f};

// The values run from 0 to 4, so a Member is no action number; the repeat number is a separate
// macro argument. With a repeat number the handler decrements the counter first and then reads it
// as a signed byte: 2 becomes 1 and repeats, 1 becomes 0 and takes the default action, and 0 wraps
// to 0xFF, read as -1, which also ends. M34 has no test of its own in volley_aim, so a new member
// without a branch there would get the angles of M34.
enum Member : u32 { M17, M18, M21, M27, M34 };

// Leaves the other bits of the flag word as they were. The handler calls it on the change from
// step 1 to 2, before the motion is set, and again from step 2 to 3, before the repeat or the
// default action is asked for.
void clear_collision_bit(u32 a) {
  psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}
// A whole number of degrees as a 16-bit angle: trunc(D x 65536 / 360 + 0.5) in single precision.
u32 conv(u32 d) { return kit::trunc_w(static_cast<f32>(kit::as_signed(d)) * 65536.0f / 360.0f + 0.5f) & 0xFFFF; }
// The cast to unsigned is undone inside conv, so negative degrees come through. Truncation goes
// towards zero after the 0.5 is added: -6 gives -1092.27 + 0.5 = -1091.77, cut to -1091, and the
// mask turns that into 64445. Rounding to the nearest unit would give 64444, so a different
// rounding changes the angles the tests expect.
u32 deg(s32 d) { return conv(static_cast<u32>(d)); }

// The result for one volley. The handler copies it to t1 and t2 for spawn_task_object_08 after the
// class-0x11 spawns, since t registers need not survive a call.
struct Aim {
  // Negative angles are held as wrapped 16-bit values, so -20 degrees is 61896 here.
  u32 elevation, yaw;
};
// The elevation and yaw offset of volley V (0 to 2) of a member; b is the seed bit, d the distance
// to the target point (member 17).
Aim volley_aim(Member m, u32 a, u32 v, f32 d) {
  // The low seed bit as whole degrees, 0 or 2: a seed of 4 gives 0 and a seed of 5 gives 2. The
  // value is unsigned, so kit::sub(b2, 6) wraps when the bit is clear, and conv reads the result
  // back as -6.
  const u32 b2 = 2 * (psp_load_u16(a + GAME_ACTOR_ACTION_SEED) & 1);
  const bool far_kind = psp_load_u8(a + GAME_ACTOR_KIND_BYTE) == FAR_KIND;
  // The distance is meaningful for this member alone. The handler stores it in the frame slot
  // during step 2 when the member is M17; for the others it passes on whatever the slot holds, and
  // their branches do not read d. A further member that uses d needs that store as well.
  if (m == M17) {
    if (far_kind) {
      // The bounds are inclusive and tested from near to far: 1800 gives -8 degrees, 1800.5 gives
      // -7 and 3800 gives -5. Past 3800 the volley number counts too, with -6 for the first volley
      // and -7 for the other two. The seed does not touch the elevation here.
      const u32 e = d <= 1800.0f ? deg(-8) : d <= 2800.0f ? deg(-7) : d <= 3800.0f ? deg(-5) : (v == 0 ? deg(-6) : deg(-7));
      // The seed turns the yaw instead, by the same 0 or 2 degrees (0 or 364) for the three
      // volleys.
      return {e, conv(b2)};
    }
    // For other kinds the seed raises the elevation and the yaw depends on the volley alone. With
    // the bit clear the elevations are -6, -5 and -6 degrees; with it set they are -4, -3 and -4.
    if (v == 0) return {conv(kit::sub(b2, 6)), 0};
    if (v == 1) return {conv(kit::sub(b2, 5)), deg(-3)};
    return {conv(kit::sub(b2, 6)), deg(3)};
  }
  if (m == M18) {
    // The seed counts for kind 40 only: -10, -11 and -12 degrees with the bit clear, -8, -9 and
    // -10 with it set.
    if (far_kind) {
      if (v == 0) return {conv(kit::sub(b2, 10)), 0};
      if (v == 1) return {conv(kit::sub(b2, 11)), deg(-1)};
      return {conv(kit::sub(b2, 12)), deg(2)};
    }
    // Fixed angles that match the kind-40 set with the seed bit clear, except that the last yaw is
    // 1 degree and not 2.
    if (v == 0) return {deg(-10), 0};
    if (v == 1) return {deg(-11), deg(-1)};
    return {deg(-12), deg(1)};
  }
  // The elevation is 42 or 44 degrees for the three volleys, and the yaw goes 0, -20, 14 whatever
  // the seed.
  if (m == M21) return {conv(kit::add(42, b2)), v == 0 ? 0 : v == 1 ? deg(-20) : deg(14)};
  // Same elevations as member 21, but the seed is added to the yaw as well. With the bit set the
  // yaws are 2, -18 and 16 degrees (364, 62260, 2913), so the whole spread shifts and its gaps
  // stay the same.
  if (m == M27) return {conv(kit::add(42, b2)), v == 0 ? conv(b2) : v == 1 ? conv(kit::sub(b2, 20)) : conv(kit::add(b2, 14))};
  // What remains is M34. Its first volley ignores the seed and points below zero, while the next
  // two rise to 5 or 7 and 4 or 6 degrees. As in the branches above, a v other than 0 or 1 is
  // treated as the third volley.
  if (v == 0) return {deg(-7), 0};
  if (v == 1) return {conv(kit::add(5, b2)), deg(-20)};
  return {conv(kit::add(4, b2)), deg(14)};
}

}  // namespace

// An aimed motion-105 action of member MEMBER; REPEAT (0 none) is the number asked for again while
// the action counter lasts.
#define EM40_AIMED105_ACTION(F, MEMBER, REPEAT)                                                       \
  KIT_BODY(F) {                                                                                     \
    KIT_BEGIN(F);                                                                                   \
    KIT_FRAME_OPEN(AIMED_FRAME);                                                                    \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                            \
    if (step_of(reg(R_S0)) == 0) {                                                                  \
      set_step(reg(R_S0), 1);                                                                       \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                               \
    } else if (step_of(reg(R_S0)) == 1) {                                                           \
      reg(R_A0) = reg(R_S0);                                                                        \
      reg(R_A1) = TURN_TOLERANCE;                                                                   \
      reg(R_A2) = 3;                                                                                \
      reg(R_A3) = 6;                                                                                \
      reg(R_T0) = 5;                                                                                \
      KIT_CALL_NOADDR(1, game_task::actor_turn_to_target_step);                                     \
      if (reg(R_V0) != 0) {                                                                         \
        set_step(reg(R_S0), 2);                                                                     \
        clear_collision_bit(reg(R_S0));                                                             \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 105, 0, 0);  \
      }                                                                                             \
    } else if (step_of(reg(R_S0)) == 2) {                                                           \
      if ((MEMBER) == M17) {                                                                        \
        psp_store_float(kit::add(reg(R_SP), DISTANCE_SLOT),                                         \
                        game_task::vec::distance(game_task::vec::load3(reg(R_S0) + GAME_ACTOR_POSITION), \
                                                 game_task::vec::load3(reg(R_S0) + GAME_ACTOR_TARGET_POINT))); \
      }                                                                                             \
      EM40_FRAME_REACHED(3, 256.0f);                                                                \
      if (reg(R_V0) == 1) {                                                                         \
        EM40_FRAME_REACHED(4, 316.0f);                                                              \
        if (reg(R_V0) == 0 && (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 3) == 0) { \
          reg(R_A0) = reg(R_S0);                                                                    \
          reg(R_A1) = SPARK_POINT;                                                                  \
          reg(R_A2) = 1;                                                                            \
          guest_regs.f[12] = 1.0f;                                                                  \
          KIT_CALL_NOADDR(5, game_sub::spawn_class14_at_entity_point);                              \
        }                                                                                           \
      }                                                                                             \
      for (reg(R_S1) = 0; reg(R_S1) < 3; reg(R_S1) = kit::add(reg(R_S1), 1)) {                      \
        reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                       \
        reg(R_A1) = 0;                                                                              \
        guest_regs.f[12] = VOLLEY_FRAMES[reg(R_S1)];                                                \
        KIT_CALL_NOADDR(6, eboot::animation_frame_window_test);                                     \
        if (reg(R_V0) != 1) continue;                                                               \
        for (u32 variant = 1; variant <= 2; ++variant) {                                            \
          reg(R_A0) = reg(R_S0);                                                                    \
          reg(R_A1) = VOLLEY_JOINT;                                                                 \
          reg(R_A2) = variant;                                                                      \
          reg(R_A3) = 0;                                                                            \
          KIT_CALL_NOADDR(7, game_sub::spawn_class11_at_joint);                                     \
        }                                                                                           \
        {                                                                                           \
          const Aim aim = volley_aim((MEMBER), reg(R_S0), reg(R_S1), psp_load_float(kit::add(reg(R_SP), DISTANCE_SLOT))); \
          reg(R_T1) = aim.elevation;                                                                \
          reg(R_T2) = aim.yaw;                                                                      \
        }                                                                                           \
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                          \
        reg(R_A1) = reg(R_S0);                                                                      \
        reg(R_A2) = TASK_JOINT;                                                                     \
        reg(R_A3) = 0;                                                                              \
        reg(R_T0) = 0;                                                                              \
        KIT_CALL_NOADDR(8, game_task::spawn_task_object_08);                                        \
      }                                                                                             \
      if (forms::layer_ended(reg(R_S0), 0)) {                                                       \
        set_step(reg(R_S0), 3);                                                                     \
        clear_collision_bit(reg(R_S0));                                                             \
        if ((REPEAT) != 0) {                                                                        \
          psp_store_u8(reg(R_S0) + EM40_MONSTER_REPEAT_COUNT,                                       \
                       kit::sub(psp_load_u8(reg(R_S0) + EM40_MONSTER_REPEAT_COUNT), 1) & 0xFF);      \
        }                                                                                           \
        if ((REPEAT) != 0 && kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + EM40_MONSTER_REPEAT_COUNT))) > 0) { \
          KIT_CALL_NOADDR_WITH(9, game_task::actor_target_yaw_update, ::kit::reg(R_S0));            \
          reg(R_A0) = reg(R_S0);                                                                    \
          reg(R_A1) = 3;                                                                            \
          reg(R_A2) = (REPEAT);                                                                     \
          KIT_CALL_NOADDR(10, game_task::actor_change_action_seeded);                               \
        } else {                                                                                    \
          KIT_CALL_NOADDR_WITH(11, em40_action_finish_a, ::kit::reg(R_S0));                         \
        }                                                                                           \
      }                                                                                             \
    }                                                                                               \
    KIT_FRAME_RETURN();                                                                             \
    KIT_END();                                                                                      \
  }

// 0x09d22cc8 em40_aimed_motion105_17: a0 the actor; aimed by the kind and the distance.
EM40_AIMED105_ACTION(em40_aimed_motion105_17, M17, 0)
// 0x09d23650 em40_aimed_motion105_18: a0 the actor; lower, by the kind.
EM40_AIMED105_ACTION(em40_aimed_motion105_18, M18, 0)
// 0x09d23b18 em40_aimed_motion105_21: a0 the actor; steep volleys.
EM40_AIMED105_ACTION(em40_aimed_motion105_21, M21, 0)
// 0x09d23e60 em40_aimed_motion105_27: a0 the actor; steep volleys, action (3, 27) again.
EM40_AIMED105_ACTION(em40_aimed_motion105_27, M27, 27)
// 0x09d24248 em40_aimed_motion105_34: a0 the actor; action (3, 34) again.
EM40_AIMED105_ACTION(em40_aimed_motion105_34, M34, 34)

}  // namespace game::em40
