// The em01 second dive attack: glide to the destination point, face the target player, cruise
// into the dive (motions 44, 87), close in and pass it (motion 45), then fall to the floor and land
// (motion 41). Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>
#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_dive.h"
#include "game/em01/monster/em01_steps.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace game::em01 {
namespace {

using namespace dive;

// 160 bytes: the player's position +112, its shifted point +128; s0 (the target player record)
// +140, s1 (the area row) +144, s2 (the actor's own block) +148, s3 (the actor) +152, ra +156.
constexpr u32 DIVE_B_FRAME = 160, PLAYER_POS = 112, PLAYER_SHIFTED = 128;
// The shifted point has exactly 12 bytes, 128 to 139, before saved s0 at 140; a fourth word
// written there would corrupt it. Note that s0 and s1 hold the player record and the area row
// here, the reverse of the first dive attack.
constexpr u32 DIVE_B_S0 = 140, DIVE_B_S1 = 144, DIVE_B_S2 = 148, DIVE_B_S3 = 152, DIVE_B_RA = 156;
// Step 7 stores 8 when it finishes, which falls outside this bound, so later calls only clamp the
// height.
constexpr u32 STEP_COUNT = 8;

constexpr u32 DIVE_TURN_RATE = 256, STEP_FRAMES = 600;
constexpr u32 FACING_HALF_WINDOW = 2048;
constexpr u32 STRIKE_MOTION_CODE = 1045;
constexpr u32 NO_TARGET = 255;
// Mask for the answer of actor_target_still_valid: the low byte alone decides, so a value such as
// 0x100 would count as a lost target.
constexpr u32 LOW_BYTE = 0xFF;
constexpr f32 FLY_SPEED = 100.0f, FACE_SPEED = 80.0f, DIVE_MIN_SPEED = 50.0f;
constexpr f32 ARRIVE = 3000.0f, DIVE_FROM = 4000.0f, SINK_ABOVE_BASE = 1000.0f;
// The strike aims at the same 50 as a near-level approach, and FALL is the acceleration that
// brings the actor down in step 6.
constexpr f32 ABOVE_PLAYER = 200.0f, PASS_AIM = 50.0f, FAR_AIM = -2000.0f, FALL = -10.0f;

}  // namespace
}  // namespace game::em01

namespace game::em01 {

using namespace steps;
using namespace dive;

// 0x09d22b78 em01_act_dive_attack_b
constexpr kit::frame_layout FRAME_DIVE_B_FRAME_RA_S0_S1_S2_S3{
    DIVE_B_FRAME, {{R_RA, DIVE_B_RA}, {R_S3, DIVE_B_S3}, {R_S2, DIVE_B_S2}, {R_S1, DIVE_B_S1}, {R_S0, DIVE_B_S0}}};
// Each inner address is a KIT_LABEL in the body: the eight steps, the glide inside step 1, and two
// points of the common exit.
KIT_ENTRIES(em01_act_dive_attack_b, inner(0x09d22c0c), inner(0x09d22c34), inner(0x09d22c5c),
            inner(0x09d22d54), inner(0x09d22f08), inner(0x09d23060), inner(0x09d231e4),
            inner(0x09d233e4), inner(0x09d23474), inner(0x09d234a0), inner(0x09d234a4));
// Runs one step per call, chosen through the step table, and leaves by dive_exit. A stored step
// takes effect on the next call, since the current one runs on to its end. Steps 1 to 5 share a
// timer that can end the action; steps 6 and 7 do not count it and wait for the floor and for the
// landing motion.
KIT_BODY(em01_act_dive_attack_b) {
  KIT_BEGIN(em01_act_dive_attack_b);
  KIT_FRAME_OPEN(FRAME_DIVE_B_FRAME_RA_S0_S1_S2_S3);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::add(kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  // The row of the actor's own area; step 4 takes its height threshold from the base stored there.
  kit::reg(R_S1) = kit::add(AREA_RECTS, kit::mul(AREA_RECT_SIZE, psp_load_u16(me() + GAME_ACTOR_AREA)));
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(me() + GAME_ACTOR_TARGET_PLAYER);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  kit::reg(R_S0) = kit::reg(R_V0);
  {
    const u32 left = psp_load_u16(me() + EM01_MONSTER_NO_AIM_COUNTDOWN);
    if (left != 0) {
      const u32 next = kit::sub(kit::sext16(left), 1);
      // Signed arithmetic turns 1 and also 0xFFFF into 0. This happens before the dispatch, so the
      // count falls in whichever step is running.
      psp_store_u16(me() + EM01_MONSTER_NO_AIM_COUNTDOWN, kit::as_signed(next) <= 0 ? 0 : next & 0xFFFF);
    }
  }
  // The step stays in a1 across the jump, and steps 0, 4 and 7 store a1 + 1 as the next one. A
  // call placed before those stores could change a1 and with it the step.
  kit::reg(R_A1) = step_of(me());
  if (kit::reg(R_A1) < STEP_COUNT) KIT_JUMP(psp_load_u32(EM01_DIVE_B_STEP_TABLE + 4 * kit::reg(R_A1)));
  goto dive_exit;

  KIT_LABEL(0x09d22c0c);  // step 0
  set_step(me(), kit::add(kit::reg(R_A1), 1));
  psp_store_u8(me() + GAME_ACTOR_GROUND, 2);
  clear_start_bit(me());
  // Clears a leftover count that would hold back the aim in steps 4 and 5.
  psp_store_u16(me() + EM01_MONSTER_NO_AIM_COUNTDOWN, 0);
  goto dive_exit;

  KIT_LABEL(0x09d22c34);  // step 1: the bearing to the destination point
  kit::reg(R_A0) = me();
  kit::reg(R_A1) = kit::add(me(), GAME_ACTOR_POSITION);
  kit::reg(R_A2) = kit::add(me(), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(2, game_task::yaw_between_points);
  // The absolute bearing is stored first, then read back as 16 bits and made relative to the yaw.
  // The relative value overwrites it just below, before the steering call.
  psp_store_u16(me() + GAME_ACTOR_TURN_TARGET, kit::reg(R_V0) & 0xFFFF);
  kit::reg(R_V0) = kit::sub(psp_load_u16(me() + GAME_ACTOR_TURN_TARGET), psp_load_u32(me() + GAME_ACTOR_YAW));
  kit::reg(R_A0) = me();
  kit::reg(R_A2) = EM01_STEER_RECORD_A & 0xFFFF0000;  // the high half the glide expects
  // An entry here must bring the relative yaw in v0, since the next line stores it.
  KIT_LABEL(0x09d22c5c);  // the glide
  psp_store_u16(me() + GAME_ACTOR_TURN_TARGET, kit::reg(R_V0) & 0xFFFF);
  KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_steer_step, ::kit::reg(R_S3), ::game::em01::dive::STEER_OPTIONS, EM01_STEER_RECORD_A);
  // Braking and arrival exclude each other in one call: above 100 the speed drops by 2 and the
  // distance is not looked at. Arrival includes exactly 3000.
  if (fl(me() + GAME_ACTOR_FORWARD_SPEED) > FLY_SPEED) {
    speed_down(2.0f);
  } else if (xz_to(me(), me() + GAME_ACTOR_TARGET_POINT) <= ARRIVE) {
    advance(me());
    timers(me(), STEP_FRAMES);
  }
  angles(me(), psp_load_u32(me() + GAME_ACTOR_PITCH), 0);
  KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S3), ::kit::add(::kit::reg(R_S3), EM01_MONSTER_MOVE_ANGLES));
  // The count follows the arrival test, so a fresh 600 leaves this call as 599 and an arrival on
  // the last count keeps the action alive.
  if (count_ran_out(me())) KIT_CALL_NOADDR_WITH(5, em01_set_action_step_99, ::kit::reg(R_S3));
  goto dive_exit;

  KIT_LABEL(0x09d22d54);  // step 2: face the target player
  // Must come before the player's area is read through s0 below.
  if (kit::reg(R_S0) == 0) DIVE_END(6);
  if (fl(me() + GAME_ACTOR_FORWARD_SPEED) > FACE_SPEED) speed_down(1.0f);
  KIT_CALL_NOADDR_WITH(7, ::game::game_task::player_slots_position_scan, ::kit::reg(R_S3), psp_load_u8(me() + GAME_ACTOR_TARGET_PLAYER), ::kit::add(::kit::reg(R_SP), PLAYER_POS), 0);
  kit::reg(R_A0) = me();
  kit::reg(R_A1) = kit::add(kit::reg(R_SP), PLAYER_SHIFTED);
  // The player's area, not the actor's, goes to the shift. Being in another area does not by
  // itself end this step.
  kit::reg(R_A2) = psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_AREA);
  kit::reg(R_A3) = kit::add(kit::reg(R_SP), PLAYER_POS);
  KIT_CALL_NOADDR(8, eboot::area_point_shift);
  // The bearing uses the world position and the shifted point, while the distance below uses the
  // plain position and the scanned point.
  DIVE_FACE(9, kit::add(me(), GAME_ACTOR_WORLD_POSITION), kit::add(kit::reg(R_SP), PLAYER_SHIFTED));
  KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_steer_step, ::kit::reg(R_S3), ::game::em01::dive::STEER_OPTIONS, EM01_STEER_RECORD_A);
  {
    const u32 rel = psp_load_u16(me() + GAME_ACTOR_TURN_TARGET);
    // Accepts 0 to 2048 and 0xF800 to 0xFFFF, that is 11.25 degrees to either side; the second
    // range is the small negative turns after the 16-bit wrap.
    if (rel <= FACING_HALF_WINDOW || rel >= 0x10000 - FACING_HALF_WINDOW) {
      // Written as a negated compare, so an unordered distance would dive. Exactly 4000 is too
      // near and ends the action.
      if (!(xz_to(me(), kit::add(kit::reg(R_SP), PLAYER_POS)) <= DIVE_FROM)) {
        advance(me());
        // The turn rate for steps 3 to 5, needed before step 3 reads it.
        psp_store_u32(me() + EM01_MONSTER_YAW_STEP, DIVE_TURN_RATE);
        KIT_CALL_NOADDR_WITH(11, ::game::game_task::actor_set_motion, ::kit::reg(R_S3), 44, 0, 0);
        timers(me(), STEP_FRAMES);
      } else {
        KIT_CALL_NOADDR_WITH(12, em01_set_action_step_99, ::kit::reg(R_S3));
      }
    }
  }
  angles(me(), psp_load_u32(me() + GAME_ACTOR_PITCH), 0);
  KIT_CALL_NOADDR_WITH(13, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S3), ::kit::add(::kit::reg(R_S3), EM01_MONSTER_MOVE_ANGLES));
  DIVE_TIMER_CHECK(14, LOW_BYTE);

  KIT_LABEL(0x09d22f08);  // step 3: cruise into the dive
  {
    const u32 roll = psp_load_u32(me() + GAME_ACTOR_ROLL);
    if (roll != 0) {
      const u32 by = psp_load_u32(me() + EM01_MONSTER_ROLL_STEP);
      // The compare is unsigned, so a roll that was lowered past zero is raised again: with a roll
      // step of 256, 1 becomes 0xFFFFFF01 and then 1.
      psp_store_u32(me() + GAME_ACTOR_ROLL, roll <= 0x8000 ? kit::sub(roll, by) : kit::add(roll, by));
    }
  }
  DIVE_FRAME_REACHED(15, 46.0f);
  // Pitching and braking both wait for frame 46 of the motion; the speed then falls by 0.1 a call
  // and stops once it is no longer above 50.
  if (kit::reg(R_V0) != 0) {
    DIVE_PITCH(16, 0, -200.0f);
    if (fl(me() + GAME_ACTOR_FORWARD_SPEED) > DIVE_MIN_SPEED) speed_down(0.1f);
  }
  if (!layer_running(me(), 0)) {
    advance(me());
    KIT_CALL_NOADDR_WITH(17, ::game::game_task::actor_set_motion, ::kit::reg(R_S3), 87, 0, 0);
    // Discards the braking above so the closing step begins at 100.
    psp_store_float(me() + GAME_ACTOR_FORWARD_SPEED, FLY_SPEED);
    timers(me(), STEP_FRAMES);
  }
  KIT_CALL_NOADDR_WITH(18, ::game::game_task::actor_turn_toward_target, ::kit::reg(R_S3), psp_load_u16(::kit::reg(R_S3) + EM01_MONSTER_YAW_STEP), ::game::em01::dive::TURN_MODE);
  // Roll 15 is for the movement angles alone; the actor's own roll is handled at the top of the
  // step.
  angles(me(), psp_load_u32(me() + GAME_ACTOR_PITCH), 15);
  KIT_CALL_NOADDR_WITH(19, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S3), ::kit::add(::kit::reg(R_S3), EM01_MONSTER_MOVE_ANGLES));
  psp_store_float(me() + GAME_ACTOR_POSITION_Y, fl(me() + GAME_ACTOR_POSITION_Y) - 0.1f);
  DIVE_TIMER_CHECK(20, LOW_BYTE);

  KIT_LABEL(0x09d23060);  // step 4: close in
  if (fl(me() + GAME_ACTOR_POSITION_Y) <= fl(kit::reg(R_S1) + AREA_RECT_BASE) + SINK_ABOVE_BASE) {
    // No call has run since the dispatch, so a1 is still 4 and this stores 5.
    set_step(me(), kit::add(kit::reg(R_A1), 1));
    timers(me(), STEP_FRAMES);
  }
  KIT_CALL_NOADDR_WITH(21, em01_dive_reach_check, ::kit::reg(R_S3));
  // Reading the step again keeps this from repeating a change the height test has just made.
  if (kit::reg(R_V0) != 0 && step_of(me()) == 4) {
    set_step(me(), 5);
    timers(me(), STEP_FRAMES);
  }
  if (layer_code(me(), 0) == STRIKE_MOTION_CODE) {
    DIVE_PITCH(22, 2, 0.0f);
  } else {
    DIVE_PITCH(23, 0, -200.0f);
  }
  KIT_CALL_NOADDR_WITH(24, ::game::game_task::actor_turn_toward_target, ::kit::reg(R_S3), psp_load_u16(::kit::reg(R_S3) + EM01_MONSTER_YAW_STEP), ::game::em01::dive::TURN_MODE);
  // The movement pitch is left out on purpose of the order below: it comes from the aim, or stays
  // as it was while the countdown runs.
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(me() + GAME_ACTOR_YAW));
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
  if (psp_load_u16(me() + EM01_MONSTER_NO_AIM_COUNTDOWN) == 0) DIVE_AIM(25, -3000.0f);
  // Placed after the aim so that contact wins: the pitch goes to 0 and the count restarts at 30
  // whatever was just aimed.
  contact_holds_pitch(me());
  KIT_CALL_NOADDR_WITH(26, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S3), ::kit::add(::kit::reg(R_S3), EM01_MONSTER_MOVE_ANGLES));
  // The move may have changed the contact flag, so it is tested again here, this time to raise the
  // actor.
  contact_lift(me());
  DIVE_TIMER_CHECK(27, LOW_BYTE);

  KIT_LABEL(0x09d231e4);  // step 5: the pass
  KIT_CALL_NOADDR_WITH(28, em01_dive_reach_check, ::kit::reg(R_S3));
  // The step changes when the strike motion itself has finished, not when an earlier motion stops.
  // The timer check at the end of this call still applies and can end the action instead of
  // letting it fall.
  if (layer_code(me(), 0) == STRIKE_MOTION_CODE && !layer_running(me(), 0)) {
    set_step(me(), 6);
    psp_store_float(me() + GAME_ACTOR_ACCELERATION, 0.0f);
    // These values are used from the next call on, when step 6 moves with
    // actor_move_and_accelerate; the moves up to here use actor_move_by_velocity.
    psp_store_float(me() + GAME_ACTOR_ACCELERATION + 4, FALL);
    psp_store_float(me() + GAME_ACTOR_ACCELERATION + 8, FALL);
  }
  KIT_CALL_NOADDR_WITH(29, ::game::game_task::actor_turn_toward_target, ::kit::reg(R_S3), psp_load_u16(::kit::reg(R_S3) + EM01_MONSTER_YAW_STEP), ::game::em01::dive::TURN_MODE);
  if (psp_load_u16(me() + EM01_MONSTER_NO_AIM_COUNTDOWN) == 0) {
    DIVE_PITCH(30, 2, 100.0f);
    // Stands in for a failed frame test when the strike motion is not playing and the test is
    // skipped.
    kit::reg(R_V0) = 0;
    if (layer_code(me(), 0) == STRIKE_MOTION_CODE) DIVE_FRAME_REACHED(31, 76.0f);
    if (layer_code(me(), 0) == STRIKE_MOTION_CODE && kit::reg(R_V0) != 0) {
      guest_regs.f[12] = PASS_AIM;
    } else if (psp_load_u8(me() + GAME_ACTOR_TARGET_PLAYER) == NO_TARGET) {
      guest_regs.f[12] = FAR_AIM;
    } else {
      // Fills the position on the stack whose +4 is compared next. With the player at height 0, an
      // actor at 200 aims at 50 and one at 201 at -2000.
      KIT_CALL_NOADDR_WITH(32, ::game::game_task::player_slots_position_scan, ::kit::reg(R_S3), psp_load_u8(me() + GAME_ACTOR_TARGET_PLAYER), ::kit::add(::kit::reg(R_SP), PLAYER_POS), 0);
      // Unordered heights aim far as well.
      guest_regs.f[12] = !(fl(kit::reg(R_SP) + PLAYER_POS + 4) + ABOVE_PLAYER >= fl(me() + GAME_ACTOR_POSITION_Y))
                             ? FAR_AIM
                             : PASS_AIM;
    }
    DIVE_AIM(33, guest_regs.f[12]);
  }
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(me() + GAME_ACTOR_YAW));
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
  contact_holds_pitch(me());
  KIT_CALL_NOADDR_WITH(34, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S3), ::kit::add(::kit::reg(R_S3), EM01_MONSTER_MOVE_ANGLES));
  contact_lift(me());
  DIVE_TIMER_CHECK(35, LOW_BYTE);

  KIT_LABEL(0x09d233e4);  // step 6: the fall
  // Runs before the move, so a negative forward speed is not carried into it. The third
  // acceleration component is cleared at the same time, which ends the braking set in step 5.
  if (fl(me() + GAME_ACTOR_FORWARD_SPEED) < 0.0f) {
    psp_store_float(me() + GAME_ACTOR_FORWARD_SPEED, 0.0f);
    psp_store_float(me() + GAME_ACTOR_ACCELERATION + 8, 0.0f);
  }
  // Movement pitch and roll are zeroed so the direction is level along the yaw.
  angles(me(), 0, 0);
  kit::reg(R_A0) = me();
  kit::reg(R_A1) = kit::add(me(), EM01_MONSTER_MOVE_ANGLES);
  KIT_CALL_NOADDR(36, game_task::actor_move_and_accelerate);
  // Reaching the floor is the one way out of this step, as it checks neither timer nor target.
  if (fl(me() + GAME_ACTOR_POSITION_Y) <= fl(me() + GAME_ACTOR_GROUND_HEIGHT)) {
    advance(me());
    psp_store_u32(me() + GAME_ACTOR_PITCH, 0);
    psp_store_u32(me() + GAME_ACTOR_ROLL, 0);
    // The move can end below the floor, so the height is set exactly to it; the tilt is cleared
    // and the ground byte set to 2 in step 0 goes back to 0 along with it.
    psp_store_float(me() + GAME_ACTOR_POSITION_Y, fl(me() + GAME_ACTOR_GROUND_HEIGHT));
    psp_store_u8(me() + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(37, ::game::game_task::actor_set_motion, ::kit::reg(R_S3), 41, 0, 0);
  }
  goto dive_exit;

  KIT_LABEL(0x09d23474);  // step 7: the landing
  if (!layer_running(me(), 0)) {
    // Uses a1 before it is cleared for the call below; the order matters. The 8 stored here lies
    // past the step table.
    set_step(me(), kit::add(kit::reg(R_A1), 1));
    kit::reg(R_A0) = me();
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = 0;
    KIT_CALL_NOADDR(38, em01_end_action);
  }

dive_exit:
  KIT_LABEL(0x09d234a0);  // the common exit
  guest_regs.f[1] = fl(me() + GAME_ACTOR_GROUND_HEIGHT);
  KIT_LABEL(0x09d234a4);
  // Each step ends up here, so a dive that drops under the ground height is put back on it in the
  // same call.
  if (fl(me() + GAME_ACTOR_POSITION_Y) < guest_regs.f[1]) psp_store_float(me() + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
