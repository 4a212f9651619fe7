// ResidentActorA's action set 3: seven ballistic leaps (take-off at frame 22, a task object at
// frame 40, landing on the ground height) and seven single-motion actions that create one task
// object at a given frame. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include <cmath>

#include "game/game_task/resident_families_2_3/resident_2_3.h"
#include "game_records/game_task/resident_actor_a.h"

namespace game::game_task {
namespace {

// Motion 20 covers both the take-off and the flight. Motion 21 is set on the call that touches the
// ground, and step 2 then waits for its end.
constexpr u32 TAKE_OFF_MOTION = 20, LANDING_MOTION = 21;
// Both frames are read from motion 20, and only in step 1. A leap that comes down before frame 40
// has already gone on to step 2, so it makes no object.
constexpr f32 SPAWN_FRAME = 40.0f, FLIGHT_FRAME = 22.0f;
// Bits 0 to 3 and 28 to 31 of the status word; one of them set is enough to hold the forward
// speed. The bits between have no effect here: 0x0FFFFFF0 leaves the leap moving forward.
constexpr u32 FORWARD_HELD = 0xF000000Fu;
// Lowest forward speed a leap keeps in flight. Reaching it also ends the deceleration, see
// restore_forward.
constexpr f32 FORWARD_FLOOR = 10.0f;
// Turn steps handed to actor_turn_toward_target on each call that turns: 256 for the leaps in the
// air, 128 for the single-motion actions.
constexpr u32 LEAP_TURN_STEP = 256, SPAWN_TURN_STEP = 128;
// Mask for bit 0 of the layer flags; the other bits are ignored when the end of a motion is
// tested.
constexpr u32 LAYER0_PLAYING = 1;
// The joint number and the word below go unchanged to spawn_task_object_08 from the two joint
// members; the other members use spawn_task_object_18 and need neither.
constexpr u32 JOINT = 15;
constexpr u32 JOINT_OBJECT_WORD = 0xF8E5;

// The task-object variants by kind of the by-kind members (0: none).
u32 variant_by_kind(u32 kind, u32 v77, u32 v31, u32 v28, u32 v27) {
  // The arguments after kind follow the order of these tests, 77, 31, 28, 27, not ascending order.
  // With (1, 7, 13, 1), kind 28 gives 13.
  if (kind == 77) return v77;
  if (kind == 31) return v31;
  if (kind == 28) return v28;
  if (kind == 27) return v27;
  // Any other kind, such as 30, makes no object: the callers test for 0 before they spawn, while
  // the motion and the rest of the action go on as usual.
  return 0;
}

// True once the playing bit is clear. Both action bodies return right after they set a motion, so
// this is first asked on a later call and not in the call that started the motion.
bool layer0_ended(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER0_PLAYING) == 0; }

// Sets only the vertical and forward components. It has to run after
// actor_clear_velocity_acceleration, which would wipe these values and which leaves the components
// not written here at 0.
void launch(u32 actor, f32 up, f32 gravity, f32 forward, f32 deceleration) {
  psp_store_float(actor + GAME_ACTOR_LIFT_A, up);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Y, gravity);
  psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, forward);
  psp_store_float(actor + GAME_ACTOR_ACCELERATION_Z, deceleration);
}

// The aimed leap: from below the target point, a flight of 100 a frame that rises 1000 above it
// at the top; otherwise the short leap.
void launch_aimed(u32 actor) {
  const f32 y = psp_load_float(actor + GAME_ACTOR_POSITION_Y);
  const f32 target_y = psp_load_float(actor + GAME_ACTOR_TARGET_Y);
  // Written as a negated >= so that an unordered comparison, with a NaN height, takes the aimed
  // branch; y < target_y would send it to the short leap. Equal heights take the short leap.
  if (!(y >= target_y)) {
    const f32 dx = psp_load_float(actor + GAME_ACTOR_POSITION) - psp_load_float(actor + GAME_ACTOR_TARGET_POINT);
    const f32 dz = psp_load_float(actor + GAME_ACTOR_POSITION_Z) - psp_load_float(actor + GAME_ACTOR_TARGET_POINT + 8);
    // Horizontal distance only. The height difference enters the lift below and has no part in the
    // number of frames.
    const f32 d = std::sqrt(dx * dx + dz * dz);
    // The speed and the gravity are stored first because the lines below read them back from the
    // actor. The forward acceleration is not written, so it keeps the 0 of the clear call and the
    // leap flies at a constant 100.
    psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, 100.0f);
    psp_store_float(actor + GAME_ACTOR_ACCELERATION_Y, -10.0f);
    // Whole frames of flight, rounded toward zero: a distance of 450 gives 4.5 and so 4 frames.
    const u32 n = kit::trunc_w(kit::div_s(d, psp_load_float(actor + GAME_ACTOR_FORWARD_SPEED)));
    // The frame count is left in the actor only by this branch; the short leap keeps whatever the
    // timer held.
    psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, n);
    // The truncated word is a signed integer, so it is converted as one.
    const f32 t = static_cast<f32>(kit::as_signed(n));
    const f32 gravity = psp_load_float(actor + GAME_ACTOR_ACCELERATION_Y);
    // Solves lift * t + gravity * t * t / 2 = target_y + 1000 - y for the lift. With y = 0,
    // target_y = 50 and t = 4 this is 1050 / 4 - (-40 / 2) = 262.5 + 20 = 282.5. The negative
    // gravity therefore adds to the lift.
    psp_store_float(actor + GAME_ACTOR_LIFT_A,
                    kit::div_s((1000.0f + target_y) - y, t) - kit::div_s(gravity * t, 2.0f));
  } else {
    // The same four numbers as RESA_SHORT; a change to one of them does not reach the other.
    launch(actor, 75.0f, -10.0f, 50.0f, -1.5f);
  }
}

// One frame of flight: the forward speed held while the actor core's status bits say so, the
// move, and the floor of the forward speed.
void hold_forward(u32 actor) {
  // Runs just before actor_move_and_accelerate, so that a held frame moves with a forward speed of
  // 0 while the vertical speed and gravity still act.
  if ((psp_load_u32(actor + GAME_ACTOR_LIFTED) & FORWARD_HELD) != 0) {
    // The real speed is parked in the actor for restore_forward, which must follow in the same
    // call; otherwise the leap would go on from 0.
    psp_store_float(actor + RESIDENT_ACTOR_A_LEAP_FORWARD_SPEED, psp_load_float(actor + GAME_ACTOR_FORWARD_SPEED));
    psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, 0.0f);
  }
}
void restore_forward(u32 actor) {
  // Zero doubles as the mark for nothing held, which is why the parked value is cleared again
  // after use.
  const f32 held = psp_load_float(actor + RESIDENT_ACTOR_A_LEAP_FORWARD_SPEED);
  if (held != 0.0f) {
    // Overwrites what the move made of the zeroed speed, so the deceleration of a held frame is
    // dropped: 30 with -2 a frame stays 30 for as long as the hold lasts.
    psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, held);
    psp_store_float(actor + RESIDENT_ACTOR_A_LEAP_FORWARD_SPEED, 0.0f);
  }
  // Checked after every move, held or not. In the short leap 50 - 1.5 * 26 = 11 passes, and the
  // next frame's 9.5 is raised to 10. A speed of exactly 10 is left alone.
  if (psp_load_float(actor + GAME_ACTOR_FORWARD_SPEED) < FORWARD_FLOOR) {
    psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, FORWARD_FLOOR);
    // The deceleration is switched off, so later moves keep the floor speed instead of falling
    // below it again each frame. The integer 0 has the same bits as 0.0f.
    psp_store_u32(actor + GAME_ACTOR_ACCELERATION_Z, 0);
  }
}

// Runs once at take-off, so values left from an earlier action cannot leak into the new flight.
// The parameter turning is the macro's TURNING.
void clear_leap_vectors(u32 actor, bool turning) {
  // Clears two triples of words, at +0 to +8 and at +16 to +24. The word at +12 between them is
  // not touched.
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_u32(actor + RESIDENT_ACTOR_A_LEAP_VECTORS + i, 0);
    psp_store_u32(actor + RESIDENT_ACTOR_A_LEAP_VECTORS + 16 + i, 0);
  }
  // A leap that does not turn gets its two tilt angles zeroed once, here. A turning leap leaves
  // them for the flight step, which zeroes them before every move. The yaw between them is copied
  // from the actor by the flight step in both cases.
  if (!turning) {
    psp_store_u32(actor + RESIDENT_ACTOR_A_MOVE_ANGLES, 0);
    psp_store_u32(actor + RESIDENT_ACTOR_A_MOVE_ROLL, 0);
  }
}

}  // namespace

// A leap of set 3. LAUNCH sets the take-off speeds; VARIANT (an expression of the actor in s0)
// is the task object made at frame 40, 0 for none. s0 = the actor, s1 = 1 once the flight step
// ran on this call (16-byte frame).
constexpr kit::frame_layout RESA_SET3_LEAP_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// The state byte drives it: 0 takes off, 1 flies, 2 waits for the landing motion and then calls
// resident_a_enter_action_0_1; other values do nothing. In step 1 the order matters. The object
// comes first, then the move, with hold_forward and restore_forward around it. The turn follows,
// so a yaw it changes steers from the next call on. Landing is tested last and only if s1 says the
// move ran, or an actor still standing on the ground before frame 22 would land at once. VARIANT
// is evaluated twice, so it must have no side effects.
#define RESA_SET3_LEAP(F, LAUNCH, VARIANT, TURNING, CLEARS_AIR)                                     \
  KIT_BODY(F) {                                                                                    \
    KIT_ENTER(F);                                                                                  \
    KIT_FRAME_OPEN(RESA_SET3_LEAP_FRAME);                                                          \
    reg(R_S0) = reg(R_A0);                                                                         \
    {                                                                                              \
      const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);                            \
      if (step == 0) {                                                                             \
        if (CLEARS_AIR) psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                            \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);                                       \
        reg(R_A1) = TAKE_OFF_MOTION;                                                               \
        reg(R_A2) = 0;                                                                             \
        reg(R_A3) = 0;                                                                             \
        KIT_CALL_NOADDR(1, actor_set_motion);                                                      \
        reg(R_A0) = reg(R_S0);                                                                     \
        KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);                              \
        LAUNCH;                                                                                    \
        clear_leap_vectors(reg(R_S0), TURNING);                                                    \
        goto done;                                                                                 \
      }                                                                                            \
      if (step == 2) {                                                                             \
        if (layer0_ended(reg(R_S0))) {                                                             \
          reg(R_A0) = reg(R_S0);                                                                   \
          KIT_CALL_NOADDR(3, resident_a_enter_action_0_1);                                         \
        }                                                                                          \
        goto done;                                                                                 \
      }                                                                                            \
      if (step != 1) goto done;                                                                    \
    }                                                                                              \
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                          \
    reg(R_A1) = 0;                                                                                 \
    guest_regs.f[12] = SPAWN_FRAME;                                                                \
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);                                        \
    if (reg(R_V0) != 0 && (VARIANT) != 0) {                                                        \
      reg(R_A2) = (VARIANT);                                                                       \
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                           \
      reg(R_A1) = reg(R_S0);                                                                       \
      KIT_CALL_NOADDR(5, spawn_task_object_18);                                                    \
    }                                                                                              \
    reg(R_S1) = 0;                                                                                 \
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                          \
    reg(R_A1) = 0;                                                                                 \
    guest_regs.f[12] = FLIGHT_FRAME;                                                               \
    KIT_CALL_NOADDR(6, eboot::animation_frame_reached_test);                                       \
    if (reg(R_V0) != 0) {                                                                          \
      reg(R_S1) = 1;                                                                               \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);                                              \
      psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_A_MOVE_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)); \
      if (TURNING) {                                                                               \
        psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_A_MOVE_ANGLES, 0);                                \
        psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_A_MOVE_ROLL, 0);                                  \
      }                                                                                            \
      hold_forward(reg(R_S0));                                                                     \
      reg(R_A0) = reg(R_S0);                                                                       \
      reg(R_A1) = kit::add(reg(R_S0), RESIDENT_ACTOR_A_MOVE_ANGLES);                               \
      KIT_CALL_NOADDR(7, actor_move_and_accelerate);                                               \
      restore_forward(reg(R_S0));                                                                  \
    }                                                                                              \
    if ((TURNING) && psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0 &&                          \
        psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == 2) {                                         \
      reg(R_A0) = reg(R_S0);                                                                       \
      reg(R_A1) = LEAP_TURN_STEP;                                                                  \
      reg(R_A2) = 0;                                                                               \
      KIT_CALL_NOADDR(8, actor_turn_toward_target);                                                \
    }                                                                                              \
    if (reg(R_S1) != 0 && psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <=                     \
                              psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {              \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES,                                             \
                   kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES), 1));                  \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                              \
      psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_u32(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)); \
      reg(R_A0) = reg(R_S0);                                                                       \
      reg(R_A1) = LANDING_MOTION;                                                                  \
      reg(R_A2) = 0;                                                                               \
      reg(R_A3) = 0;                                                                               \
      KIT_CALL_NOADDR(9, actor_set_motion);                                                        \
    }                                                                                              \
  done:                                                                                            \
    KIT_FRAME_RETURN();                                                                            \
  }

// Reads the kind through s0, so this and the macros below work only inside a body where s0 already
// holds the actor.
#define RESA_KIND psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)
// Kinds 77 and 27 share variant 3, kind 31 gets 9 and kind 28 gets 8; for the rest the leap makes
// no object.
#define RESA_LEAP_KIND_VARIANT variant_by_kind(RESA_KIND, 3, 9, 8, 3)
// Forward speed falls from 50 to the floor of 10 on the 27th unheld move. The lift turns negative
// after eight steps of gravity, 75 - 80 = -5.
#define RESA_SHORT launch(reg(R_S0), 75.0f, -10.0f, 50.0f, -1.5f)
// Same lift and gravity as the short leap, so the same arc in height, but twice the forward speed
// and half the deceleration. 100 - 0.75 * 120 is exactly 10, so the floor first acts on move 121.
#define RESA_LONG launch(reg(R_S0), 75.0f, -10.0f, 100.0f, -0.75f)
// Lift and gravity are both double those of the short leap, so the actor rises twice as high in
// the same number of frames. The forward speed reaches exactly 10 after five moves, and the sixth,
// at 7, is raised to the floor.
#define RESA_HIGH launch(reg(R_S0), 150.0f, -20.0f, 25.0f, -3.0f)

// 0x09b18180 resident_a_set3_leap_short_by_kind
RESA_SET3_LEAP(resident_a_set3_leap_short_by_kind, RESA_SHORT, RESA_LEAP_KIND_VARIANT, false, true)
// 0x09b18548 resident_a_set3_leap_long_by_kind
RESA_SET3_LEAP(resident_a_set3_leap_long_by_kind, RESA_LONG, RESA_LEAP_KIND_VARIANT, true, false)
// 0x09b187f8 resident_a_set3_leap_high_by_kind
RESA_SET3_LEAP(resident_a_set3_leap_high_by_kind, RESA_HIGH, RESA_LEAP_KIND_VARIANT, true, false)
// 0x09b18c78 resident_a_set3_leap_short
RESA_SET3_LEAP(resident_a_set3_leap_short, RESA_SHORT, 3u, false, true)
// 0x09b18f40 resident_a_set3_leap_long
RESA_SET3_LEAP(resident_a_set3_leap_long, RESA_LONG, 3u, true, false)
// 0x09b19170 resident_a_set3_leap_high
RESA_SET3_LEAP(resident_a_set3_leap_high, RESA_HIGH, 3u, true, false)
// 0x09b193a0 resident_a_set3_leap_aimed: the speeds from the distance to the target point. A
// target less than 100 away gives a flight of 0 frames, and the up speed the guest's division by
// zero gives.
RESA_SET3_LEAP(resident_a_set3_leap_aimed, launch_aimed(reg(R_S0)), 3u, false, true)

// A single-motion action of set 3: motion M, the object SPAWN (statements, with a0 = the manager
// and a1 = the actor set) when the motion passes frame W, the turn rule TURNS (an expression),
// then the decision once the motion has ended (after step 2 when STEP2). s0 = the actor, s1 = the
// variant a1 of the joint members (16-byte frame).
constexpr kit::frame_layout RESA_SET3_SPAWN_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Step 0 sets the motion and returns; step 1 tests the spawn frame, then turns, then tests for the
// end, so the last call can still spawn and turn. Other steps do nothing. The turn does not ask
// whether the actor is in the air, unlike the leaps. With STEP2 the state byte is already 2 when
// resident_a_enter_action_0_1 runs, without it the byte is still 1. s1 is taken from a1 on every
// call and kept nowhere in the actor, so the caller of a joint member has to pass the variant each
// time. SPAWN must set its remaining arguments itself.
#define RESA_SET3_SPAWN(F, M, W, SPAWN, TURNS, CLEARS_AIR, STEP2)                     \
  KIT_BODY(F) {                                                                      \
    KIT_ENTER(F);                                                                    \
    KIT_FRAME_OPEN(RESA_SET3_SPAWN_FRAME);                                           \
    reg(R_S0) = reg(R_A0);                                                           \
    reg(R_S1) = reg(R_A1);                                                           \
    {                                                                                \
      const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);              \
      if (step == 0) {                                                               \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);                         \
        if (CLEARS_AIR) psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);              \
        reg(R_A1) = (M);                                                             \
        reg(R_A2) = 0;                                                               \
        reg(R_A3) = 0;                                                               \
        KIT_CALL_NOADDR(1, actor_set_motion);                                        \
        goto done;                                                                   \
      }                                                                              \
      if (step != 1) goto done;                                                      \
    }                                                                                \
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                            \
    reg(R_A1) = 0;                                                                   \
    guest_regs.f[12] = (W);                                                          \
    KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);                          \
    if (reg(R_V0) != 0) {                                                            \
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                             \
      reg(R_A1) = reg(R_S0);                                                         \
      SPAWN;                                                                         \
    }                                                                                \
    if (TURNS) {                                                                     \
      reg(R_A0) = reg(R_S0);                                                         \
      reg(R_A1) = SPAWN_TURN_STEP;                                                   \
      reg(R_A2) = 0;                                                                 \
      KIT_CALL_NOADDR(3, actor_turn_toward_target);                                  \
    }                                                                                \
    if (layer0_ended(reg(R_S0))) {                                                   \
      if (STEP2) {                                                                   \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES,                             \
                     kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES), 1));  \
      }                                                                              \
      reg(R_A0) = reg(R_S0);                                                         \
      KIT_CALL_NOADDR(4, resident_a_enter_action_0_1);                               \
    }                                                                                \
  done:                                                                              \
    KIT_FRAME_RETURN();                                                              \
  }

// spawn_task_object_18 with the variant V, none for 0.
#define RESA_SPAWN18(V)                                \
  do {                                                 \
    reg(R_A2) = (V);                                   \
    if (reg(R_A2) != 0) KIT_CALL_NOADDR(5, spawn_task_object_18); \
  } while (0)

// TURNS is evaluated on each call of step 1, after the spawn, whether or not the object was made
// on that call.
#define RESA_TURNS_ALWAYS true
#define RESA_TURNS_NEVER false
// Reads the byte anew each time, so turning can start or stop in the middle of the motion.
#define RESA_TURNS_WHILE_ENABLED (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0)

// 0x09b18030 resident_a_set3_motion22_spawn_by_kind
RESA_SET3_SPAWN(resident_a_set3_motion22_spawn_by_kind, 22, 40.0f,
                RESA_SPAWN18(variant_by_kind(RESA_KIND, 1, 7, 13, 1)), RESA_TURNS_ALWAYS, true, true)
// 0x09b18408 resident_a_set3_motion25_spawn_by_kind
RESA_SET3_SPAWN(resident_a_set3_motion25_spawn_by_kind, 25, 12.0f,
                RESA_SPAWN18(variant_by_kind(RESA_KIND, 5, 11, 10, 5)), RESA_TURNS_NEVER, true, true)
// 0x09b18bb0 resident_a_set3_motion22_spawn_6
RESA_SET3_SPAWN(resident_a_set3_motion22_spawn_6, 22, 40.0f, RESA_SPAWN18(6), RESA_TURNS_WHILE_ENABLED, false, false)
// 0x09b18e80 resident_a_set3_motion25_spawn_5
RESA_SET3_SPAWN(resident_a_set3_motion25_spawn_5, 25, 12.0f, RESA_SPAWN18(5), RESA_TURNS_NEVER, true, true)
// 0x09b19670 resident_a_set3_motion22_spawn_12
RESA_SET3_SPAWN(resident_a_set3_motion22_spawn_12, 22, 40.0f, RESA_SPAWN18(12), RESA_TURNS_WHILE_ENABLED, true,
                false)
// 0x09b18aa8 resident_a_set3_joint_spawn_9: a1 = variant.
RESA_SET3_SPAWN(resident_a_set3_joint_spawn_9, 26, 80.0f, KIT_CALL_NOADDR_WITH(5, spawn_task_object_08, ::kit::reg(R_A0), ::kit::reg(R_A1), JOINT, 9, reg(R_S1) == 1 ? 3 : (1), JOINT_OBJECT_WORD, 0);, RESA_TURNS_NEVER, false, false)
// 0x09b19740 resident_a_set3_joint_spawn_23: a1 = variant.
RESA_SET3_SPAWN(resident_a_set3_joint_spawn_23, 26, 80.0f, KIT_CALL_NOADDR_WITH(5, spawn_task_object_08, ::kit::reg(R_A0), ::kit::reg(R_A1), JOINT, 23, reg(R_S1) == 1 ? 3 : (2), JOINT_OBJECT_WORD, 0);, RESA_TURNS_NEVER, false, false)

}  // namespace game::game_task
