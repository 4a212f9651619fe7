// The em01 partner action: twelve steps reached through the overlay's table from one head that
// works out the target (the linked actor's position, or a far point without one). The monster
// flies to a fixed point, glides and turns toward the target, comes down near it, sets the partner
// 600 units ahead of itself and changes the partner's action over a run of motions, then ends.
// Every step runs in the head's 528-byte frame and leaves through the common end. Main thread
// only, while em01 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace game::em01 {
namespace {

using namespace steps;

// 528 bytes: f20 +8, s0 (the actor's own block) +16, s1 (the partner or 0) +20, s2 (the actor)
// +24, ra +28, the target quad +384; the rest is the steps' scratch.
constexpr u32 PARTNER_FRAME = 528, F20_SLOT = 8, PARTNER_S0 = 16, PARTNER_S1 = 20, PARTNER_S2 = 24,
              PARTNER_RA = 28, TARGET_QUAD = 384;
// The placement's scratch of steps 5 and 6: radians, angle words, matrix, result, offset.
constexpr u32 TAKE_RADIANS = 48, TAKE_ANGLES = 272, TAKE_MATRIX = 288, TAKE_RESULT = 352, TAKE_OFFSET = 368;
// The matrix takes 64 bytes, so 176 to 239 holds it and the result starts right after at 240. The
// radians at 32 begin directly above the saved ra at 28 to 31; a block moved down from there would
// overwrite the return address.
constexpr u32 HOLD_RADIANS = 32, HOLD_ANGLES = 160, HOLD_MATRIX = 176, HOLD_RESULT = 240, HOLD_OFFSET = 256;
constexpr u32 PARTNER_STEPS = 12;
// Written to the actor's ground byte at the start of the action and put back to 0 by the take, so
// every flying step between them runs with this value.
constexpr u32 AIRBORNE = 2;
// From the origin this point is about 14142 away on the level, well past NEAR_POINT, so without a
// partner the glide's distance test still passes around there.
constexpr f32 FAR_X = 10000.0f, FAR_Z = 10000.0f;
constexpr f32 FLY_SPEED = 100.0f, FLY_SLOWDOWN = 2.0f, GLIDE_SPEED = 80.0f, APPROACH_SPEED = 50.0f;
constexpr f32 POINT_X = 3000.0f, POINT_Y = 2000.0f, POINT_Z = 9000.0f;
// NEAR_POINT is used in two opposite ways: the flight to the point ends at 4000 or less, while the
// glide ends only when the target is more than 4000 away.
constexpr f32 NEAR_POINT = 4000.0f, TAKE_DISTANCE = 600.0f, GROUND_LIFT = 30.0f;
constexpr f32 DESCENT_ABOVE_AREA = 1000.0f, DESCENT_PITCH_HEIGHT = -3000.0f, TAKE_PITCH_HEIGHT = -2000.0f;
constexpr f32 TAKE_HEIGHT_MARGIN = 200.0f;
constexpr u32 FLY_STEER = 213, GLIDE_STEER = 209;
// Angles here are 16-bit, 65536 to the full turn, so 2048 is 11.25 degrees to either side.
constexpr u32 FACING_WINDOW = 2048;
constexpr u32 GLIDE_TURN_RATE = 256, HAND_OVER_FRAMES = 1800, GLIDE_FRAMES = 900;
// This is one more than half of 65536, so with the less-than test in the approach a roll of
// exactly 32768 still counts down and 32769 is the first that counts up.
constexpr u32 ROLL_HALF_TURN = 32769, APPROACH_ROLL = 15;
constexpr u32 TAKE_MOTION_CODE = 1045;
constexpr f32 TAKE_FRAME = 52.0f, APPROACH_SLOW_FRAME = 46.0f;
// The yaw offset is a quarter turn of the 16-bit angle, subtracted from the monster's yaw when the
// partner is taken.
constexpr u32 PARTNER_YAW_OFFSET = 0x4000, PARTNER_HOLD_COUNT = 5;
constexpr u32 PARTNER_GROUP = 6;

// Reads the guest register on every use, so it holds only after the head has loaded s2, and it
// relies on the called routines leaving s2 as they found it.
inline u32 me() { return kit::reg(R_S2); }
// May be 0, so a step has to test it before it writes through it. The link is read once per call,
// in the head, and a change to it during a step is not seen until the next call.
inline u32 partner() { return kit::reg(R_S1); }
// Lies in the open stack frame, so the address is valid only between the frame's open and close.
// What must outlast the call is copied into the actor by set_destination.
inline u32 quad() { return kit::add(kit::reg(R_SP), TARGET_QUAD); }
inline f32 f(u32 a) { return psp_load_float(a); }
inline f32 speed() { return f(me() + GAME_ACTOR_FORWARD_SPEED); }
inline void speed(f32 v) { psp_store_float(me() + GAME_ACTOR_FORWARD_SPEED, v); }
inline void timer(u32 t) { psp_store_u32(me() + GAME_ACTOR_STEP_TIMER, t); }
// The horizontal distance from the position to the point P (x at +0, z at +8).
inline f32 level_distance(u32 p) {
  // The height at +4 is left out, so a monster straight above the point counts as 0 away however
  // high it flies. From x -1000 to x 3000 at the same z gives exactly 4000.
  const f32 dx = f(me() + GAME_ACTOR_POSITION) - f(p);
  const f32 dz = f(me() + GAME_ACTOR_POSITION_Z) - f(p + 8);
  return std::sqrt(dx * dx + dz * dz);
}
// The move's angle triple {+496, yaw, ROLL}.
inline void move_angles(u32 roll) {
  // The steps call this after their steering or turn call and just before the move, so that the
  // move uses the pitch and yaw as they stand at that moment.
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES, psp_load_u32(me() + GAME_ACTOR_PITCH));
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(me() + GAME_ACTOR_YAW));
  // The roll comes from the caller and not from the actor: flight and glide pass 0, the approach
  // passes 15, and the actor's own roll field stays as it is.
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES + 8, roll);
}
// After a move: a monster on the lift rises out of its fall and 30 more.
inline void ground_response() {
  if (psp_load_u32(me() + GAME_ACTOR_LIFTED) == 0) return;
  // The move has already used the pitch when this runs, so clearing the first angle does not alter
  // the current frame's movement.
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES, 0);
  const f32 vy = f(me() + GAME_ACTOR_LIFT_A);
  // Subtracting a negative value raises the monster: at height 100 with -5 it goes to 105, then to
  // 135 with the fixed lift. A zero or positive value adds nothing here, so only the 30 applies.
  if (vy < 0.0f) psp_store_float(me() + GAME_ACTOR_POSITION_Y, f(me() + GAME_ACTOR_POSITION_Y) - vy);
  psp_store_float(me() + GAME_ACTOR_POSITION_Y, f(me() + GAME_ACTOR_POSITION_Y) + GROUND_LIFT);
}
// The turn still needed toward the yaw Y, kept in +1898.
inline void store_turn_needed(u32 y) {
  // The target yaw is cut to 16 bits first, then the current yaw is taken off modulo 65536. For a
  // target of 0x11000 and a yaw of 0x1100 this keeps 0x1000, then 0xFF00, which is 256 the other
  // way round.
  psp_store_u16(me() + GAME_ACTOR_TURN_TARGET, y & 0xFFFF);
  psp_store_u16(me() + GAME_ACTOR_TURN_TARGET,
                kit::sub(psp_load_u16(me() + GAME_ACTOR_TURN_TARGET), psp_load_u32(me() + GAME_ACTOR_YAW)) & 0xFFFF);
}
// Steps 3, 4 and 5 run this on every call, replacing the fixed point that the start stored. As the
// head works the quad out anew each time, the destination follows a partner that moves.
inline void set_destination() {
  for (u32 k = 0; k < 4; ++k) psp_store_float(me() + GAME_ACTOR_TARGET_POINT + 4 * k, f(quad() + 4 * k));
}

}  // namespace
}  // namespace game::em01

// actor_angle_to_point(actor, the move angles, HEIGHT, 0). N numbers the call.
#define EM01_PARTNER_PITCH(N, HEIGHT)                                            \
  do {                                                                           \
    reg(R_A0) = me();                                                            \
    reg(R_A1) = kit::add(me(), EM01_MONSTER_MOVE_ANGLES);                        \
    guest_regs.f[12] = (HEIGHT);                                                 \
    guest_regs.f[13] = 0.0f;                                                     \
    KIT_CALL_NOADDR(N, game_task::actor_angle_to_point);                         \
  } while (0)

// v0 = 1 when layer 0 passes FRAME_ in this frame. N numbers the call.
#define EM01_FRAME_TEST_OF(N, FRAME_)                                            \
  do {                                                                           \
    reg(R_A0) = kit::add(me(), GAME_ACTOR_ANIMATOR);                             \
    reg(R_A1) = 0;                                                               \
    guest_regs.f[12] = (FRAME_);                                                 \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);                      \
  } while (0)

// The partner set 600 ahead of the monster, turned by its yaw, with the scratch at RAD (radians),
// ANG (angle words), MAT (matrix), RES (result) and OFF (offset) in the frame. Numbers N0-N4.
#define EM01_PLACE_PARTNER(N, RAD, ANG, MAT, RES, OFF)                                                        \
  psp_store_u32(reg(R_SP) + (ANG), 0);                                                                        \
  psp_store_u32(reg(R_SP) + (ANG) + 4, psp_load_u32(me() + GAME_ACTOR_YAW));                                  \
  psp_store_u32(reg(R_SP) + (ANG) + 8, 0);                                                                    \
  psp_store_float(reg(R_SP) + (OFF), 0.0f);                                                                   \
  psp_store_float(reg(R_SP) + (OFF) + 4, 0.0f);                                                               \
  psp_store_float(reg(R_SP) + (OFF) + 8, TAKE_DISTANCE);                                                      \
  psp_store_float(reg(R_SP) + (OFF) + 12, 1.0f);                                                              \
  reg(R_A0) = kit::add(reg(R_SP), (RAD));                                                                     \
  reg(R_A1) = kit::add(reg(R_SP), (ANG));                                                                     \
  KIT_CALL_NOADDR(N##0, em01_angles16_to_radians);                                                            \
  reg(R_A0) = kit::add(reg(R_SP), (MAT));                                                                     \
  KIT_CALL_NOADDR(N##1, em01_matrix_identity);                                                                \
  reg(R_A0) = kit::add(reg(R_SP), (MAT));                                                                     \
  reg(R_A1) = reg(R_A0);                                                                                      \
  guest_regs.f[12] = f(reg(R_SP) + (RAD) + 4);                                                                \
  KIT_CALL_NOADDR(N##2, em01_matrix_rotate_y);                                                                \
  reg(R_A0) = kit::add(reg(R_SP), (MAT));                                                                     \
  reg(R_A1) = reg(R_A0);                                                                                      \
  guest_regs.f[12] = f(reg(R_SP) + (RAD));                                                                    \
  KIT_CALL_NOADDR(N##3, em01_matrix_rotate_x);                                                                \
  reg(R_A0) = kit::add(reg(R_SP), (MAT));                                                                     \
  reg(R_A1) = reg(R_A0);                                                                                      \
  guest_regs.f[12] = f(reg(R_SP) + (RAD) + 8);                                                                \
  KIT_CALL_NOADDR(N##4, em01_matrix_rotate_z);                                                                \
  for (u32 em01_k = 0; em01_k < 3; ++em01_k) {                                                                \
    const u32 em01_m = reg(R_SP) + (MAT) + 4 * em01_k, em01_o = reg(R_SP) + (OFF);                            \
    psp_store_float(reg(R_SP) + (RES) + 4 * em01_k,                                                           \
                    f(em01_o) * f(em01_m) + f(em01_o + 4) * f(em01_m + 16) + f(em01_o + 8) * f(em01_m + 32)); \
  }                                                                                                           \
  psp_store_float(partner() + GAME_ACTOR_POSITION, f(me() + GAME_ACTOR_POSITION) + f(reg(R_SP) + (RES)));     \
  psp_store_float(partner() + GAME_ACTOR_POSITION_Z, f(me() + GAME_ACTOR_POSITION_Z) + f(reg(R_SP) + (RES) + 8))

namespace game::em01 {

using namespace steps;

// 0x09d27368 em01_partner_action: steps 0 to 11 through the overlay's table with s2 = the actor,
// s1 = the partner or 0, s0 = its block, a0 = the area's record, v1 = the step and f20 = 1.0:
// 0x09d27468 the start, 0x09d274b4 the flight to the point, 0x09d275fc the glide, 0x09d2779c the
// approach, 0x09d278f0 the descent, 0x09d279e8 the take, 0x09d27cb0 the hold, 0x09d27de0 the
// effects, 0x09d27ec4, 0x09d27efc and 0x09d27f3c the motions 59, 1 and 20, 0x09d27f74 the finish;
// 0x09d27fa0 (em01_partner_action_end) the floor clamp and the return.
KIT_ENTRIES(em01_partner_action, inner(0x09d27468), inner(0x09d274b4), inner(0x09d275fc), inner(0x09d2779c),
            inner(0x09d278f0), inner(0x09d279e8), inner(0x09d27cb0), inner(0x09d27de0), inner(0x09d27ec4),
            inner(0x09d27efc), inner(0x09d27f3c), inner(0x09d27f74), inner(0x09d27fa0));
// The body overwrites s0, s1, s2 and f20, which belong to the caller, and its calls overwrite ra.
// Each needs its slot here so that closing the frame can put it back.
constexpr kit::frame_layout FRAME_OF_EM01_PARTNER_ACTION{
    PARTNER_FRAME,
    {{R_RA, PARTNER_RA}, {R_S2, PARTNER_S2}, {R_S1, PARTNER_S1}, {R_S0, PARTNER_S0}, {kit::float_reg(20), F20_SLOT}}};
// One call runs one step body. Advancing only changes the stored step: the rest of the current
// body still runs, and the new body starts with the next call.
KIT_BODY(em01_partner_action) {
  KIT_BEGIN(em01_partner_action);
  KIT_FRAME_OPEN(FRAME_OF_EM01_PARTNER_ACTION);
  // The link has to be read while a0 is still the actor; two lines further on a0 is replaced by
  // the area's record.
  reg(R_S1) = psp_load_u32(reg(R_A0) + GAME_ACTOR_LINKED_ACTOR);
  reg(R_S2) = reg(R_A0);
  // The record is found by index from the actor's 16-bit area number. Only the descent reads it,
  // and it must do so before its first call, since a0 is then reused for the argument.
  reg(R_A0) = kit::add(AREA_RECTS, kit::mul(AREA_RECT_SIZE, psp_load_u16(me() + GAME_ACTOR_AREA)));
  reg(R_S0) = kit::add(me(), EM01_MONSTER_OWN_BLOCK);
  // Kept in f20 so that it survives the calls inside a step: the glide takes it off the speed and
  // the approach takes it off the height.
  guest_regs.f[20] = 1.0f;
  if (partner() == 0) {
    psp_store_float(quad(), FAR_X);
    psp_store_float(quad() + 4, 0.0f);
    psp_store_float(quad() + 8, FAR_Z);
  } else {
    for (u32 k = 0; k < 3; ++k) psp_store_float(quad() + 4 * k, f(partner() + GAME_ACTOR_POSITION + 4 * k));
  }
  // Set for both kinds of target, because set_destination copies all four floats into the actor.
  psp_store_float(quad() + 12, 1.0f);
  reg(R_V1) = step_of(me());
  // The comparison is unsigned, so a step of 12 or more, or a negative one seen as unsigned, never
  // indexes the table.
  if (reg(R_V1) < PARTNER_STEPS) KIT_JUMP(psp_load_u32(EM01_PARTNER_STEPS + 4 * reg(R_V1)));
  // This path skips the load at the common end, so it has to fetch the ground height itself before
  // it joins at the clamp. The finish stores step 12, which leads here if the step is still 12 on
  // the next call.
  guest_regs.f[1] = f(me() + GAME_ACTOR_GROUND_HEIGHT);
  goto floor_taken;

  KIT_LABEL(0x09d27468);
  set_step(me(), kit::add(reg(R_V1), 1));
  clear_start_bit(me());
  psp_store_u8(me() + GAME_ACTOR_GROUND, AIRBORNE);
  speed(FLY_SPEED);
  // Only x, y and z are written; the fourth float stays as it was until set_destination fills it.
  psp_store_float(me() + GAME_ACTOR_TARGET_POINT, POINT_X);
  psp_store_float(me() + GAME_ACTOR_TARGET_POINT + 4, POINT_Y);
  psp_store_float(me() + GAME_ACTOR_TARGET_POINT + 8, POINT_Z);
  goto end;

  KIT_LABEL(0x09d274b4);
  reg(R_A0) = me();
  reg(R_A1) = kit::add(me(), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(me(), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(1, game_task::yaw_between_points);
  // The yaw comes back in v0, so it must be stored before the next call can replace that register.
  store_turn_needed(reg(R_V0));
  KIT_CALL_NOADDR_WITH(2, game_task::actor_flight_update, me(), FLY_STEER, EM01_STEER_RECORD_A);
  // A frame that slows down skips the distance test, so the hand-over waits until the speed is 100
  // or less. At 102.5 the speed drops to 100.5 and the step stays, even within 4000 of the point.
  if (FLY_SPEED < speed()) {
    speed(speed() - FLY_SLOWDOWN);
  } else if (level_distance(me() + GAME_ACTOR_TARGET_POINT) <= NEAR_POINT) {
    advance(me());
    // This is the glide's allowance: it counts down one per call, and if the turn has not
    // succeeded by the end of it the action goes back to step 0.
    timer(GLIDE_FRAMES);
  }
  move_angles(0);
  KIT_CALL_NOADDR_WITH(3, game_task::actor_move_by_velocity, me(), kit::add(me(), EM01_MONSTER_MOVE_ANGLES));
  ground_response();
  goto end;

  KIT_LABEL(0x09d275fc);
  // The speed can end just below the limit, since the test comes before the subtraction: 81.5 goes
  // to 80.5, then to 79.5, and stays there.
  if (GLIDE_SPEED < speed()) speed(speed() - guest_regs.f[20]);
  reg(R_A0) = me();
  reg(R_A1) = kit::add(me(), GAME_ACTOR_POSITION);
  reg(R_A2) = quad();
  KIT_CALL_NOADDR(4, game_task::yaw_between_points);
  store_turn_needed(reg(R_V0));
  KIT_CALL_NOADDR_WITH(5, game_task::actor_flight_update, me(), GLIDE_STEER, EM01_STEER_RECORD_A);
  {
    const u32 d = psp_load_u16(me() + GAME_ACTOR_TURN_TARGET);
    // The needed turn is an unsigned 16-bit value, so a small turn the other way appears near
    // 65536. 2048 and 0xF800 both pass, 2049 and 0xF7FF do not. The target must also be more than
    // 4000 off; at exactly 4000 the glide goes on.
    if ((d <= FACING_WINDOW || d >= 0x10000 - FACING_WINDOW) && level_distance(quad()) > NEAR_POINT) {
      advance(me());
      // The steps that follow pass this value to actor_turn_toward_target as their turn rate; 256
      // is about 1.4 degrees.
      psp_store_u32(me() + EM01_MONSTER_YAW_STEP, GLIDE_TURN_RATE);
      KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, me(), 44, 0, 0);
      timer(HAND_OVER_FRAMES);
    }
  }
  move_angles(0);
  KIT_CALL_NOADDR_WITH(7, game_task::actor_move_by_velocity, me(), kit::add(me(), EM01_MONSTER_MOVE_ANGLES));
  ground_response();
  {
    // This countdown also runs in the frame that advances, so the fresh 1800 is already 1799 when
    // the approach begins.
    const u32 t = kit::sub(psp_load_u32(me() + GAME_ACTOR_STEP_TIMER), 1);
    timer(t);
    // A timer of 1 reaches 0 and sends the action back to the start, which sets the speed and the
    // fixed point again. The step test keeps a glide that has just advanced to step 3 from being
    // thrown back.
    if (kit::as_signed(t) <= 0 && step_of(me()) == 2) set_step(me(), 0);
  }
  goto end;

  KIT_LABEL(0x09d2779c);
  {
    const u32 z = psp_load_u32(me() + GAME_ACTOR_ROLL);
    const u32 step = psp_load_u32(me() + EM01_MONSTER_ROLL_STEP);
    // A roll of 0 is left alone. With a roll step of 60, 100 becomes 40 and 32768 becomes 32708,
    // while 32769 becomes 32829, toward the full turn.
    if (z != 0) psp_store_u32(me() + GAME_ACTOR_ROLL, kit::slt(z, ROLL_HALF_TURN) ? kit::sub(z, step) : kit::add(z, step));
  }
  reg(R_A0) = kit::add(me(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = APPROACH_SLOW_FRAME;
  KIT_CALL_NOADDR(8, eboot::animation_frame_reached_test);
  // Both conditions are needed: before frame 46 is reached the speed stays, and at 50 or below it
  // is not reduced further by this step.
  if (reg(R_V0) != 0 && APPROACH_SPEED < speed()) speed(speed() - 0.1f);
  // The end of motion 44, set by the glide, hands over to the descent. The lines after this block
  // still run in the same frame, now with motion 87 and a speed of 100.
  if (!layer_running(me(), 0)) {
    advance(me());
    KIT_CALL_NOADDR_WITH(9, game_task::actor_set_motion, me(), 87, 0, 0);
    speed(FLY_SPEED);
    timer(HAND_OVER_FRAMES);
  }
  set_destination();
  KIT_CALL_NOADDR_WITH(10, game_task::actor_turn_toward_target, me(), psp_load_u16(me() + EM01_MONSTER_YAW_STEP), 1);
  move_angles(APPROACH_ROLL);
  KIT_CALL_NOADDR_WITH(11, game_task::actor_move_by_velocity, me(), kit::add(me(), EM01_MONSTER_MOVE_ANGLES));
  // The monster sinks 1 per frame on top of what the move did; the clamp at the common end stops
  // it at the ground.
  psp_store_float(me() + GAME_ACTOR_POSITION_Y, f(me() + GAME_ACTOR_POSITION_Y) - guest_regs.f[20]);
  goto end;

  KIT_LABEL(0x09d278f0);
  // No call has been made yet, so a0 is still the area's record. With a base of 200 the hand-over
  // comes at a height of 1200 or less.
  if (f(me() + GAME_ACTOR_POSITION_Y) <= f(reg(R_A0) + AREA_RECT_BASE) + DESCENT_ABOVE_AREA) {
    advance(me());
    timer(HAND_OVER_FRAMES);
  }
  reg(R_A0) = me();
  KIT_CALL_NOADDR(12, em01_motion45_near_destination);
  // The height test above may already have advanced. Without the check for step 4 the timer would
  // simply be set twice; with it, either test alone or both together lead to step 5.
  if (reg(R_V0) != 0 && step_of(me()) == 4) {
    set_step(me(), 5);
    timer(HAND_OVER_FRAMES);
  }
  set_destination();
  KIT_CALL_NOADDR_WITH(13, game_task::actor_turn_toward_target, me(), psp_load_u16(me() + EM01_MONSTER_YAW_STEP), 1);
  // Yaw and roll are written one by one instead of through move_angles, which would put the
  // actor's own pitch in the first angle. That angle is left to the pitch call, which gets the
  // triple's address.
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(me() + GAME_ACTOR_YAW));
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
  EM01_PARTNER_PITCH(14, DESCENT_PITCH_HEIGHT);
  KIT_CALL_NOADDR_WITH(15, game_task::actor_move_by_velocity, me(), kit::add(me(), EM01_MONSTER_MOVE_ANGLES));
  goto end;

  KIT_LABEL(0x09d279e8);
  reg(R_A0) = me();
  // The returned value is not used in this step, unlike in the descent; the take is decided by the
  // distance and the motion below.
  KIT_CALL_NOADDR(16, em01_motion45_near_destination);
  set_destination();
  KIT_CALL_NOADDR_WITH(17, game_task::actor_turn_toward_target, me(), psp_load_u16(me() + EM01_MONSTER_YAW_STEP), 1);
  // Above the destination by more than 200 (or unordered), the pitch aims 2000 below it.
  EM01_PARTNER_PITCH(18, f(me() + GAME_ACTOR_TARGET_POINT + 4) + TAKE_HEIGHT_MARGIN >= f(me() + GAME_ACTOR_POSITION_Y)
                             ? 0.0f
                             : TAKE_PITCH_HEIGHT);
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(me() + GAME_ACTOR_YAW));
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
  KIT_CALL_NOADDR_WITH(19, game_task::actor_move_by_velocity, me(), kit::add(me(), EM01_MONSTER_MOVE_ANGLES));
  // Measured after the move of this frame. Within 600 the take happens at once, whatever the
  // motion; farther off, or with an unordered distance, the motion has to reach its moment first.
  if (!(level_distance(quad()) <= TAKE_DISTANCE)) {
    if (layer_code(me(), 0) != TAKE_MOTION_CODE) goto end;
    reg(R_A0) = kit::add(me(), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = TAKE_FRAME;
    KIT_CALL_NOADDR(20, eboot::animation_frame_reached_test);
    // From afar the take needs motion code 1045 and then either frame 52 reached or the layer no
    // longer running, so a motion that ends early cannot hold the step up.
    if (reg(R_V0) == 0 && layer_running(me(), 0)) goto end;
  }
  advance(me());
  // The flight ends here: the monster is put on the ground, levelled and marked as no longer
  // airborne before its next motion starts.
  psp_store_float(me() + GAME_ACTOR_POSITION_Y, f(me() + GAME_ACTOR_GROUND_HEIGHT));
  psp_store_u32(me() + GAME_ACTOR_PITCH, 0);
  psp_store_u32(me() + GAME_ACTOR_ROLL, 0);
  psp_store_u8(me() + GAME_ACTOR_GROUND, 0);
  KIT_CALL_NOADDR_WITH(21, game_task::actor_set_motion, me(), 41, 4, 0);
  // Without a partner the step has still advanced and the motion is set, so the remaining steps
  // play out with the monster alone.
  if (partner() == 0) goto end;
  // With a level yaw-only rotation, the offset (0, 0, 600) picks out the matrix's third row times
  // 600. Only x and z are added to the monster's position; the partner keeps its own height.
  EM01_PLACE_PARTNER(22, TAKE_RADIANS, TAKE_ANGLES, TAKE_MATRIX, TAKE_RESULT, TAKE_OFFSET);
  // A partner already in action 6, 1 is not put into it a second time and keeps its yaw; it is
  // only placed.
  if (psp_load_u8(partner() + GAME_ACTOR_ACTION_SET) != PARTNER_GROUP ||
      psp_load_u8(partner() + GAME_ACTOR_ACTION_NUMBER) != 1) {
    KIT_CALL_NOADDR_WITH(23, game_task::actor_change_action_seeded, partner(), PARTNER_GROUP, 1);
    // The mask keeps the result in 16 bits: a yaw of 0x1000 less 0x4000 gives 0xD000.
    psp_store_u32(partner() + GAME_ACTOR_YAW, kit::sub(psp_load_u32(me() + GAME_ACTOR_YAW), PARTNER_YAW_OFFSET) & 0xFFFF);
  }
  goto end;

  KIT_LABEL(0x09d27cb0);
  if (!layer_running(me(), 0)) {
    advance(me());
    KIT_CALL_NOADDR_WITH(24, game_task::actor_set_motion, me(), 35, 0, 0);
    if (partner() != 0) KIT_CALL_NOADDR_WITH(25, game_task::actor_change_action_seeded, partner(), PARTNER_GROUP, 2);
  }
  if (partner() == 0) goto end;
  // Runs on every frame of this step, including the one that advances, so the partner stays 600
  // ahead right up to the change of motion.
  EM01_PLACE_PARTNER(26, HOLD_RADIANS, HOLD_ANGLES, HOLD_MATRIX, HOLD_RESULT, HOLD_OFFSET);
  // Written anew with each placement; once the step is left, this action no longer renews it.
  psp_store_u16(partner() + GAME_ACTOR_COUNTDOWN_698_, PARTNER_HOLD_COUNT);
  goto end;

  KIT_LABEL(0x09d27de0);
  EM01_FRAME_TEST_OF(27, 60.0f);
  // The second test runs only if the first missed, and v0 then holds the outcome of whichever ran
  // last. Each pair therefore gives at most one spawn per frame.
  if (reg(R_V0) == 0) EM01_FRAME_TEST_OF(28, 202.0f);
  if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(29, game_sub::spawn_class0d_at_entity_unit_b, me(), 28, 6);
  EM01_FRAME_TEST_OF(30, 52.0f);
  if (reg(R_V0) == 0) EM01_FRAME_TEST_OF(31, 208.0f);
  if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(32, game_sub::spawn_class0d_at_entity_unit_b, me(), 22, 6);
  if (!layer_running(me(), 0)) {
    advance(me());
    KIT_CALL_NOADDR_WITH(33, game_task::actor_set_motion, me(), 79, 0, 0);
    if (partner() != 0) KIT_CALL_NOADDR_WITH(34, game_task::actor_change_action_seeded, partner(), PARTNER_GROUP, 3);
  }
  goto end;

  KIT_LABEL(0x09d27ec4);
  if (!layer_running(me(), 0)) {
    // v1 still holds the step from the head because this path makes no call before it. The effects
    // step calls routines first and so uses advance, which does not depend on v1.
    set_step(me(), kit::add(reg(R_V1), 1));
    KIT_CALL_NOADDR_WITH(35, game_task::actor_set_motion, me(), 59, 0, 0);
  }
  goto end;

  KIT_LABEL(0x09d27efc);
  if (!layer_running(me(), 0)) {
    set_step(me(), kit::add(reg(R_V1), 1));
    KIT_CALL_NOADDR_WITH(36, game_task::actor_set_motion, me(), 1, 0, 0);
    // Only the partner's motion speed is stopped here; its action stays the one set when the
    // effects step ended.
    if (partner() != 0) psp_store_float(partner() + GAME_ACTOR_MOTION_SPEED, 0.0f);
  }
  goto end;

  KIT_LABEL(0x09d27f3c);
  if (!layer_running(me(), 0)) {
    set_step(me(), kit::add(reg(R_V1), 1));
    KIT_CALL_NOADDR_WITH(37, game_task::actor_set_motion, me(), 20, 0, 0);
  }
  goto end;

  KIT_LABEL(0x09d27f74);
  if (!layer_running(me(), 0)) {
    // The step becomes 12 before the end routine is called, so that routine already sees the
    // action past its last step.
    set_step(me(), kit::add(reg(R_V1), 1));
    KIT_CALL_NOADDR_WITH(38, em01_end_action, me(), 0);
  }

end:
  KIT_LABEL(0x09d27fa0);
  // Loaded again after the step body, since the calls made there may have changed f1 and the take
  // compares against the same ground height.
  guest_regs.f[1] = f(me() + GAME_ACTOR_GROUND_HEIGHT);
floor_taken:
  // Only a height below the ground is changed: 10 over a ground of 25 becomes 25, while 40 stays
  // 40.
  if (f(me() + GAME_ACTOR_POSITION_Y) < guest_regs.f[1]) psp_store_float(me() + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em01
