// The em01 dive attack: fly to the target point, turn to face the target player, dive at it from
// far enough away (motions 44, 87, 45), pull up, pick the area point farthest from the player,
// climb, fly there and level out. Main thread only, while em01 holds the monster slot.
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

// 192 bytes: the player's position +128, its shifted point +144; s0 (the area row) +160, s1 (the
// target player record) +164, s2 (the actor's own block) +168, s3 (the actor) +172, ra +176.
constexpr u32 DIVE_FRAME = 192, PLAYER_POS = 128, PLAYER_SHIFTED = 144;
// The stored position uses +0, +4 and +8, so 128 to 139 lies clear of the shifted point at 144,
// which in turn ends before saved s0 at 160. These offsets feed the frame layout below and must
// stay inside DIVE_FRAME.
constexpr u32 DIVE_S0 = 160, DIVE_S1 = 164, DIVE_S2 = 168, DIVE_S3 = 172, DIVE_RA = 176;
// Bounds the jump table index: steps 8 and up, such as the end step 99, skip the table and go
// straight to the exit.
constexpr u32 STEP_COUNT = 8;

constexpr u32 DIVE_TURN_RATE = 256;
constexpr u32 STEP_FRAMES = 600, CLIMB_FRAMES = 300;
// Angles take 0x10000 units per turn, so 2048 is 11.25 degrees to either side.
constexpr u32 FACING_HALF_WINDOW = 2048;
constexpr u32 STRIKE_MOTION_CODE = 1045;
constexpr u32 NO_TARGET = 255;
// Held as raw bits because step 5 carries the chosen aim height in v0, an integer register.
constexpr u32 FAR_AIM_BITS = 0xC4FA0000;  // -2000.0
constexpr f32 FLY_SPEED = 100.0f, FACE_SPEED = 80.0f, DIVE_MIN_SPEED = 50.0f;
// Both are compared with xz_to, so they are horizontal distances; a height difference does not
// count.
constexpr f32 ARRIVE = 3000.0f, DIVE_FROM = 4000.0f;
constexpr f32 SINK_ABOVE_BASE = 1000.0f, CLIMB_ABOVE_BASE = 1300.0f;
constexpr f32 ABOVE_PLAYER = 200.0f, STRIKE_AIM = 300.0f, LOW_AIM = 50.0f;

}  // namespace
}  // namespace game::em01

namespace game::em01 {

using namespace steps;
using namespace dive;
// 0x09d20880 em01_act_dive_attack
constexpr kit::frame_layout FRAME_DIVE_FRAME_RA_S0_S1_S2_S3{
    DIVE_FRAME, {{R_RA, DIVE_RA}, {R_S3, DIVE_S3}, {R_S2, DIVE_S2}, {R_S1, DIVE_S1}, {R_S0, DIVE_S0}}};
// The inner addresses are the KIT_LABELs of the body plus 0x09d20a20 and 0x09d2103c, where the two
// addressed KIT_CALLs resume (call address plus 8). A label added or moved in the body has to be
// matched here.
KIT_ENTRIES(em01_act_dive_attack, inner(0x09d20914), inner(0x09d2093c), inner(0x09d209ec),
            inner(0x09d20a1c), inner(0x09d20a20), inner(0x09d20a5c), inner(0x09d20adc),
            inner(0x09d20c4c), inner(0x09d20dcc), inner(0x09d20f50), inner(0x09d21000),
            inner(0x09d2101c), inner(0x09d21020), inner(0x09d2103c), inner(0x09d2109c),
            inner(0x09d210b0), inner(0x09d210b4), inner(0x09d2115c), inner(0x09d21204),
            inner(0x09d21314), inner(0x09d21318));
// Runs one step of the attack per call: it looks up the target, lowers the no-aim countdown, jumps
// through the step table and leaves by dive_exit. Storing a new step does not jump; the rest of
// the current step still runs, and the new one starts on the next call.
KIT_BODY(em01_act_dive_attack) {
  KIT_BEGIN(em01_act_dive_attack);
  KIT_FRAME_OPEN(FRAME_DIVE_FRAME_RA_S0_S1_S2_S3);
  // me() reads s3, so this has to come before the first use of me(); a0 is overwritten two lines
  // down.
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::add(kit::reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(me() + GAME_ACTOR_TARGET_PLAYER);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  kit::reg(R_S1) = kit::reg(R_V0);
  // The row of the actor's own area, not the player's. Steps 4 and 6 measure their height
  // thresholds from its base.
  kit::reg(R_S0) = kit::add(AREA_RECTS, kit::mul(AREA_RECT_SIZE, psp_load_u16(me() + GAME_ACTOR_AREA)));
  {
    const u32 left = psp_load_u16(me() + EM01_MONSTER_NO_AIM_COUNTDOWN);
    if (left != 0) {
      const u32 next = kit::sub(kit::sext16(left), 1);
      // The count is read as signed, so 0xFFFF becomes 0 rather than 0xFFFE. It is lowered before
      // the step runs: a 30 stored in one call reads 29 in the next and reaches 0 on the
      // thirtieth, so aiming is skipped for 29 calls unless contact restarts it.
      psp_store_u16(me() + EM01_MONSTER_NO_AIM_COUNTDOWN, kit::as_signed(next) <= 0 ? 0 : next & 0xFFFF);
    }
  }
  if (step_of(me()) < STEP_COUNT) KIT_JUMP(psp_load_u32(EM01_DIVE_STEP_TABLE + 4 * step_of(me())));
  goto dive_exit;

  KIT_LABEL(0x09d20914);  // step 0
  set_step(me(), 1);
  psp_store_u8(me() + GAME_ACTOR_GROUND, 2);
  clear_start_bit(me());
  // A count left running would keep the dive steps from aiming.
  psp_store_u16(me() + EM01_MONSTER_NO_AIM_COUNTDOWN, 0);
  goto dive_exit;

  KIT_LABEL(0x09d2093c);  // step 1: fly to the target point
  // Stores bearing minus yaw in 16 bits before the steering call: bearing 0x50 with yaw 0x100
  // gives 0xFF50, a small turn the other way.
  DIVE_FACE(2, kit::add(me(), GAME_ACTOR_POSITION), kit::add(me(), GAME_ACTOR_TARGET_POINT));
  KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_steer_step, ::kit::reg(R_S3), ::game::em01::dive::STEER_OPTIONS, EM01_STEER_RECORD_A);
  // Arrival is not tested in a call that still brakes. A speed of 101 drops to 99 and the distance
  // test waits for the next call; exactly 100 is not lowered.
  if (fl(me() + GAME_ACTOR_FORWARD_SPEED) > FLY_SPEED) {
    speed_down(2.0f);
  } else if (xz_to(me(), me() + GAME_ACTOR_TARGET_POINT) <= ARRIVE) {
    set_step(me(), 2);
    timers(me(), STEP_FRAMES);
  }
  KIT_LABEL(0x09d209ec);  // the move
  // The yaw is copied after the steering call, so the move follows the heading as it stands then.
  angles(me(), psp_load_u32(me() + GAME_ACTOR_PITCH), 0);
  KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S3), ::kit::add(::kit::reg(R_S3), EM01_MONSTER_MOVE_ANGLES));
  // Counted after a possible arrival, so the fresh 600 is already 599 when this call ends, and
  // arriving on the last count does not end the action.
  if (!count_ran_out(me())) goto dive_exit;
  KIT_LABEL(0x09d20a1c);  // the timer has run out
  kit::reg(R_A0) = me();
  KIT_CALL(0x09d20a18, em01_set_action_step_99);
  goto dive_exit;

  KIT_LABEL(0x09d20a5c);  // step 2: face the player
  // Has to precede the area check and the area load below, which read through s1.
  if (kit::reg(R_S1) == 0) DIVE_END(5);
  if (fl(me() + GAME_ACTOR_FORWARD_SPEED) > FACE_SPEED) speed_down(1.0f);
  KIT_LABEL(0x09d20adc);
  // A different area alone does not end the action; bit 0 of the player's flags must be set too.
  // Otherwise the step goes on with the shifted point.
  if (target_left_area(me(), kit::reg(R_S1))) DIVE_END(6);
  KIT_CALL_NOADDR_WITH(7, ::game::game_task::player_slots_position_scan, ::kit::reg(R_S3), psp_load_u8(me() + GAME_ACTOR_TARGET_PLAYER), ::kit::add(::kit::reg(R_SP), PLAYER_POS), 0);
  // Two pairs of points are in use: the bearing runs from the actor's world position to the
  // shifted point, the distance below from its plain position to the point as scanned. Keep each
  // pair together.
  kit::reg(R_A0) = me();
  kit::reg(R_A1) = kit::add(kit::reg(R_SP), PLAYER_SHIFTED);
  kit::reg(R_A2) = psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_AREA);
  kit::reg(R_A3) = kit::add(kit::reg(R_SP), PLAYER_POS);
  KIT_CALL_NOADDR(8, eboot::area_point_shift);
  DIVE_FACE(9, kit::add(me(), GAME_ACTOR_WORLD_POSITION), kit::add(kit::reg(R_SP), PLAYER_SHIFTED));
  KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_steer_step, ::kit::reg(R_S3), ::game::em01::dive::STEER_OPTIONS, EM01_STEER_RECORD_A);
  {
    const u32 rel = psp_load_u16(me() + GAME_ACTOR_TURN_TARGET);
    // The relative yaw is unsigned, so a small turn the other way sits near 0x10000 and needs the
    // second test: 2048 and 0xF800 pass, 2049 and 0xF7FF do not.
    if (rel <= FACING_HALF_WINDOW || rel >= 0x10000 - FACING_HALF_WINDOW) {
      // Distance is judged once the player is in the window. At 4000 or less the action ends
      // instead of waiting for more room, though the move and timer check below still run in this
      // call.
      if (xz_to(me(), kit::add(kit::reg(R_SP), PLAYER_POS)) > DIVE_FROM) {
        set_step(me(), 3);
        // Steps 3 to 5 pass this to actor_turn_toward_target as their turn rate, so it must be
        // stored before step 3 first runs.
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
  // The mask tests the whole returned word. The macro ends in a jump, so control does not fall
  // into the next step; when the timer runs out, the target is not checked at all.
  DIVE_TIMER_CHECK(14, 0xFFFFFFFF);

  KIT_LABEL(0x09d20c4c);  // step 3: enter the dive
  {
    const u32 roll = psp_load_u32(me() + GAME_ACTOR_ROLL);
    if (roll != 0) {
      const u32 by = psp_load_u32(me() + EM01_MONSTER_ROLL_STEP);
      // Up to 0x8000 the roll is lowered, above that it is raised: with a roll step of 256, 0x8000
      // becomes 0x7F00 and 0x8001 becomes 0x8101. The compare is signed.
      psp_store_u32(me() + GAME_ACTOR_ROLL, kit::as_signed(roll) < 0x8001 ? kit::sub(roll, by) : kit::add(roll, by));
    }
  }
  DIVE_FRAME_REACHED(15, 46.0f);
  if (kit::reg(R_V0) != 0 && fl(me() + GAME_ACTOR_FORWARD_SPEED) > DIVE_MIN_SPEED) speed_down(0.1f);
  // When motion 44 has played out, the speed is set back to 100, replacing whatever the braking
  // above left, so step 4 starts at full speed.
  if (!layer_running(me(), 0)) {
    set_step(me(), 4);
    KIT_CALL_NOADDR_WITH(16, ::game::game_task::actor_set_motion, ::kit::reg(R_S3), 87, 0, 0);
    psp_store_float(me() + GAME_ACTOR_FORWARD_SPEED, FLY_SPEED);
    timers(me(), STEP_FRAMES);
  }
  if (target_left_area(me(), kit::reg(R_S1))) DIVE_END(17);
  KIT_CALL_NOADDR_WITH(18, ::game::game_task::actor_turn_toward_target, ::kit::reg(R_S3), psp_load_u16(::kit::reg(R_S3) + EM01_MONSTER_YAW_STEP), ::game::em01::dive::TURN_MODE);
  // The 15 goes into the roll slot of the movement angles; the actor's own roll is not touched.
  angles(me(), psp_load_u32(me() + GAME_ACTOR_PITCH), 15);
  KIT_CALL_NOADDR_WITH(19, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S3), ::kit::add(::kit::reg(R_S3), EM01_MONSTER_MOVE_ANGLES));
  psp_store_float(me() + GAME_ACTOR_POSITION_Y, fl(me() + GAME_ACTOR_POSITION_Y) - 0.1f);
  DIVE_TIMER_CHECK(20, 0xFFFFFFFF);

  KIT_LABEL(0x09d20dcc);  // step 4: dive at the player
  // With an area base of 100 this triggers at a height of 1100 or lower.
  if (fl(me() + GAME_ACTOR_POSITION_Y) <= fl(kit::reg(R_S0) + AREA_RECT_BASE) + SINK_ABOVE_BASE) {
    set_step(me(), 5);
    timers(me(), STEP_FRAMES);
  }
  KIT_CALL_NOADDR_WITH(21, em01_dive_reach_check, ::kit::reg(R_S3));
  // The step is read again because the height test above may already have moved on to step 5.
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
  // Only yaw and roll are written, not the whole set through angles(): the movement pitch has to
  // survive while the countdown suppresses aiming.
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(me() + GAME_ACTOR_YAW));
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
  if (psp_load_u16(me() + EM01_MONSTER_NO_AIM_COUNTDOWN) == 0) DIVE_AIM(25, -3000.0f);
  // Acts on the contact flag as it stands before this call's move. It must follow the aim, which
  // would otherwise put a pitch back over the cleared one.
  contact_holds_pitch(me());
  KIT_CALL_NOADDR_WITH(26, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S3), ::kit::add(::kit::reg(R_S3), EM01_MONSTER_MOVE_ANGLES));
  // Reads the flag again after the move. With a lift value of -4 a height of 5000 becomes 5034: 4
  // to undo the lift value, then the fixed 30.
  contact_lift(me());
  DIVE_TIMER_CHECK(27, 0xFFFFFFFF);

  KIT_LABEL(0x09d20f50);  // step 5: strike and pull up
  KIT_CALL_NOADDR_WITH(28, em01_dive_reach_check, ::kit::reg(R_S3));
  // Both halves matter: motion 87 running out does not count, as the layer must hold the strike
  // motion and have finished it. The timer is not restarted, so the check at the end of this call
  // can still end the action.
  if (layer_code(me(), 0) == STRIKE_MOTION_CODE && !layer_running(me(), 0)) {
    set_step(me(), 6);
    KIT_CALL_NOADDR_WITH(29, ::game::game_task::actor_set_motion, ::kit::reg(R_S3), 14, 0, 0);
    // The point chosen here is what steps 6 and 7 fly toward.
    KIT_CALL_NOADDR_WITH(30, em01_pick_far_target_point, ::kit::reg(R_S3));
  }
  KIT_CALL_NOADDR_WITH(31, ::game::game_task::actor_turn_toward_target, ::kit::reg(R_S3), psp_load_u16(::kit::reg(R_S3) + EM01_MONSTER_YAW_STEP), ::game::em01::dive::TURN_MODE);
  if (psp_load_u16(me() + EM01_MONSTER_NO_AIM_COUNTDOWN) != 0) goto keep_pitch;
  DIVE_PITCH(32, 2, 100.0f);
  KIT_LABEL(0x09d21000);  // the aim height
  if (layer_code(me(), 0) == STRIKE_MOTION_CODE) {
    DIVE_FRAME_REACHED(33, 76.0f);
    if (kit::reg(R_V0) != 0) {
      // From frame 76 of the strike the aim is fixed at 300, whatever the target slot or height.
      kit::reg(R_V0) = std::bit_cast<u32>(STRIKE_AIM);
      goto aim_and_move;
    }
  }
  KIT_LABEL(0x09d2101c);
  kit::reg(R_A1) = psp_load_u8(me() + GAME_ACTOR_TARGET_PLAYER);
  KIT_LABEL(0x09d21020);
  // With no target slot there is no position to scan, so the far aim is taken directly.
  if (kit::reg(R_A1) == NO_TARGET) {
    kit::reg(R_V0) = FAR_AIM_BITS;
    goto aim_and_move;
  }
  kit::reg(R_A0) = me();
  kit::reg(R_A2) = kit::add(kit::reg(R_SP), PLAYER_POS);
  kit::reg(R_A3) = 0;
  KIT_CALL(0x09d21034, game_task::player_slots_position_scan);
  // resumes at 0x09d2103c: the height against the player's
  kit::reg(R_V0) = fl(me() + GAME_ACTOR_POSITION_Y) > fl(kit::reg(R_SP) + PLAYER_POS + 4) + ABOVE_PLAYER
                       ? FAR_AIM_BITS
                       : std::bit_cast<u32>(LOW_AIM);
aim_and_move:
  KIT_LABEL(0x09d2109c);
  DIVE_AIM(34, std::bit_cast<f32>(kit::reg(R_V0)));
keep_pitch:
  KIT_LABEL(0x09d210b0);
  // Loaded ahead of the next label because an entry there expects the yaw in v0.
  kit::reg(R_V0) = psp_load_u32(me() + GAME_ACTOR_YAW);
  KIT_LABEL(0x09d210b4);  // the move and the count
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES + 4, kit::reg(R_V0));
  psp_store_u32(me() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
  contact_holds_pitch(me());
  KIT_CALL_NOADDR_WITH(35, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S3), ::kit::add(::kit::reg(R_S3), EM01_MONSTER_MOVE_ANGLES));
  contact_lift(me());
  DIVE_TIMER_CHECK(36, 0xFFFFFFFF);

  KIT_LABEL(0x09d2115c);  // step 6: climb away
  DIVE_FACE(37, kit::add(me(), GAME_ACTOR_POSITION), kit::add(me(), GAME_ACTOR_TARGET_POINT));
  DIVE_PITCH(38, 1, 0.0f);
  KIT_CALL_NOADDR_WITH(39, ::game::game_task::actor_steer_step, ::kit::reg(R_S3), ::game::em01::dive::STEER_OPTIONS, EM01_STEER_RECORD_A);
  angles(me(), psp_load_u32(me() + GAME_ACTOR_PITCH), 0);
  KIT_CALL_NOADDR_WITH(40, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S3), ::kit::add(::kit::reg(R_S3), EM01_MONSTER_MOVE_ANGLES));
  // No timer runs in this step; height alone moves it on. With a base of 100 that is 1400, and
  // step 7 then starts with the full 300 counts.
  if (CLIMB_ABOVE_BASE + fl(kit::reg(R_S0) + AREA_RECT_BASE) <= fl(me() + GAME_ACTOR_POSITION_Y)) {
    advance(me());
    timers(me(), CLIMB_FRAMES);
  }
  goto dive_exit;

  KIT_LABEL(0x09d21204);  // step 7: fly to the retreat point and level out
  DIVE_FACE(41, kit::add(me(), GAME_ACTOR_POSITION), kit::add(me(), GAME_ACTOR_TARGET_POINT));
  DIVE_PITCH(42, 2, 0.0f);
  KIT_CALL_NOADDR_WITH(43, ::game::game_task::actor_steer_step, ::kit::reg(R_S3), ::game::em01::dive::STEER_OPTIONS, EM01_STEER_RECORD_A);
  angles(me(), psp_load_u32(me() + GAME_ACTOR_PITCH), 0);
  KIT_CALL_NOADDR_WITH(44, ::game::game_task::actor_move_by_velocity, ::kit::reg(R_S3), ::kit::add(::kit::reg(R_S3), EM01_MONSTER_MOVE_ANGLES));
  // Reaching the point does not end the step: another point is picked and the flight goes on until
  // pitch and roll are both zero or the timer runs out.
  if (xz_to(me(), me() + GAME_ACTOR_TARGET_POINT) <= ARRIVE) KIT_CALL_NOADDR_WITH(45, em01_pick_far_target_point, ::kit::reg(R_S3));
  if (psp_load_u32(me() + GAME_ACTOR_PITCH) == 0 && psp_load_u32(me() + GAME_ACTOR_ROLL) == 0) {
    psp_store_u32(me() + GAME_ACTOR_ROLL, 0);
    DIVE_END(46);
  }
  if (!count_ran_out(me())) goto dive_exit;
  // On a timeout the actor may still be tilted, so both angles are forced level before the action
  // ends.
  psp_store_u32(me() + GAME_ACTOR_PITCH, 0);
  psp_store_u32(me() + GAME_ACTOR_ROLL, 0);
  DIVE_END(47);

dive_exit:
  KIT_LABEL(0x09d21314);  // the common exit
  guest_regs.f[1] = fl(me() + GAME_ACTOR_GROUND_HEIGHT);
  KIT_LABEL(0x09d21318);
  // Applied on each path out, including steps past the table, so no step needs its own floor test.
  if (fl(me() + GAME_ACTOR_POSITION_Y) < guest_regs.f[1]) psp_store_float(me() + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
