// The em21 scripted path, action (6, 1): a fixed route of world positions that the monster is
// placed at, faces and runs or turns along in fourteen steps, with the area effect along the
// way, one task object at motion frame 114, and a last wait for progress flag 331. The step
// routines come from a step table in the overlay's data and run in the handler's 16-byte frame
// (s0 = the work block at +4, s1 = the actor at +8, ra at +12). Main thread only, while em21
// holds the monster slot.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/em21.h"

#include "game/em21/monster/em21_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace game::em21 {
namespace {

// The actor is in S1 here, and S0 holds the work block, so these helpers work only after the
// handler has loaded both registers.
inline u32 actor() { return reg(R_S1); }
inline u32 step_of() { return psp_load_u8(actor() + GAME_ACTOR_STATE_BYTES); }
// The new step runs from the next frame on, since the jump on the step byte is made once a call.
// Step 13 moves it to 14, where the range test lets nothing more run.
inline void next_step() { psp_store_u8(actor() + GAME_ACTOR_STATE_BYTES, kit::add(step_of(), 1) & 0xFF); }
inline u32 move_angles() { return kit::add(reg(R_S0), EM21_WORK_MOVE_ANGLES); }

constexpr u32 FRAME = 16, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12;
// Has to equal the number of entries in the step table, because it is the only bound on the index
// before the table is read.
constexpr u32 STEPS = 14;
constexpr u32 PATH_MARK = 5;
constexpr u32 HELD_BIT = 0x1;  // in the flag word
// 12288 of 65536 is 67.5 degrees. The subtraction is not cut to 16 bits: an aim of 4096 leaves
// 0xFFFFE000 in the yaw. The first EM21_SP_TURN adds its 256 and masks, giving 0xE100, before the
// move reads it.
constexpr u32 AIM_ASIDE = 12288;
constexpr u32 DONE_FLAG = 331;
constexpr f32 AREA_EFFECT_SIZE = 8.0f;

struct Point {
  f32 x, y, z;
};

// Writes the position outright, with no move in between, so the monster jumps there in one frame.
// Where a distance is needed, measure comes after it.
void place(const Point& p) {
  psp_store_float(actor() + GAME_ACTOR_POSITION, p.x);
  psp_store_float(actor() + GAME_ACTOR_POSITION_Y, p.y);
  psp_store_float(actor() + GAME_ACTOR_POSITION_Z, p.z);
}
// Also clears the pitch. EM21_SP_AIM, which follows each use, sets the yaw and clears the roll, so
// the monster ends up level and facing the point.
void set_target(const Point& t) {
  psp_store_float(actor() + GAME_ACTOR_TARGET_POINT, t.x);
  psp_store_float(actor() + GAME_ACTOR_TARGET_POINT + 4, t.y);
  psp_store_float(actor() + GAME_ACTOR_TARGET_POINT + 8, t.z);
  psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
}
// The distance to the target in the XZ plane into +1900.
void measure() { psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, steps::horizontal_target_distance(actor())); }
// Leaves the Y word alone, because EM21_SP_MOVE writes it from the yaw before each move.
void zero_angles() {
  psp_store_u32(move_angles(), 0);
  psp_store_u32(move_angles() + 8, 0);
}
void set_speed(f32 v) { psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, v); }
bool run_over() {
  const f32 left = psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) - psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED);
  psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, left);
  return left <= 0.0f;
}

// Shared by steps 0 and 2. The distance step 0 measures to it is replaced in step 2 before a run
// counts it down.
constexpr Point TARGET_0{14234.0f, -535.0f, 7088.0f};

}  // namespace
}  // namespace game::em21

// The yaw toward the target (less ASIDE), with the rotation words X and Z cleared.
#define EM21_SP_AIM(N, ASIDE)                                                                          \
  ::kit::reg(R_A0) = ::game::em21::actor();                                                            \
  ::kit::reg(R_A1) = kit::add(::game::em21::actor(), GAME_ACTOR_POSITION);                             \
  ::kit::reg(R_A2) = kit::add(::game::em21::actor(), GAME_ACTOR_TARGET_POINT);                         \
  KIT_CALL_NOADDR(N, ::game::game_task::yaw_between_points);                                           \
  psp_store_u32(::game::em21::actor() + GAME_ACTOR_YAW, kit::sub(::kit::reg(R_V0) & 0xFFFF, (ASIDE))); \
  psp_store_u32(::game::em21::actor() + GAME_ACTOR_ROLL, 0)

// Copies the yaw at the last moment, so a yaw just set by the aim or the turn already counts for
// this move. X and Z keep what zero_angles left there.
#define EM21_SP_MOVE(N)                                                                                 \
  psp_store_u32(::game::em21::move_angles() + 4, psp_load_u32(::game::em21::actor() + GAME_ACTOR_YAW)); \
  ::kit::reg(R_A0) = ::game::em21::actor();                                                             \
  ::kit::reg(R_A1) = ::game::em21::move_angles();                                                       \
  KIT_CALL_NOADDR(N, ::game::game_task::actor_move_by_velocity)

// The turn by D: the yaw on by D, the angles (0, yaw, 0), the move.
#define EM21_SP_TURN(N, D)                                                                             \
  psp_store_u32(::game::em21::actor() + GAME_ACTOR_YAW,                                                \
                kit::add(psp_load_u32(::game::em21::actor() + GAME_ACTOR_YAW), (D)) & 0xFFFF);         \
  ::game::em21::zero_angles();                                                                         \
  EM21_SP_MOVE(N)

#define EM21_SP_EFFECT(N, ROUTINE)                           \
  ::guest_regs.f[12] = ::game::em21::AREA_EFFECT_SIZE;       \
  KIT_CALL_NOADDR_WITH(N, ROUTINE, ::game::em21::actor())

namespace game::em21 {

// 0x09d25b48 em21_action_scripted_path: action (6, 1); the steps 0x09d25b94 .. 0x09d265e4
// through the table.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
// One inner entry for each step, in step order. Each address is also a KIT_LABEL in the body, and
// the two lists have to agree for the table jump to land.
KIT_ENTRIES(em21_action_scripted_path, inner(0x09d25b94), inner(0x09d25c90), inner(0x09d25cd0), inner(0x09d25dc0),
            inner(0x09d25de8), inner(0x09d25efc), inner(0x09d26004), inner(0x09d260f0), inner(0x09d261e8),
            inner(0x09d262f8), inner(0x09d26404), inner(0x09d2647c), inner(0x09d2651c), inner(0x09d265e4));
// Each call runs one step: it loads S1 and S0, jumps through the table and leaves by exit, or by
// effect_a in steps 4 to 11. A step that ends also prepares the next one, with its place, target,
// motion, timer or speed, so most steps open straight with their move or wait.
KIT_BODY(em21_action_scripted_path) {
  KIT_BEGIN(em21_action_scripted_path);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM21_MONSTER_WORK);
  // These two marks are written on every call, ahead of the range test, so they are still renewed
  // once the path is over.
  psp_store_u8(actor() + GAME_ACTOR_AREA_POINT_BLOCK, PATH_MARK);
  psp_store_u16(actor() + GAME_ACTOR_SCAN_HOLD, PATH_MARK);
  reg(R_A1) = step_of();
  if (reg(R_A1) >= STEPS) goto exit;
  KIT_JUMP(psp_load_u32(kit::add(EM21_SCRIPTED_PATH_STEPS, 4 * reg(R_A1))));

  KIT_LABEL(0x09d25b94);  // step 0
  next_step();
  psp_store_u8(actor() + GAME_ACTOR_GROUND, 2);
  place({14503.0f, -535.0f, 13027.0f});
  set_target(TARGET_0);
  EM21_SP_AIM(1, 0);
  measure();
  KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_clear_velocity_acceleration, ::game::em21::actor());
  KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::game::em21::actor(), 130, 0, 0);
  zero_angles();
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 180);
  psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & ~HELD_BIT);
  goto exit;

  KIT_LABEL(0x09d25c90);  // step 1
  // Step 0 cleared this bit once; here it is set again on each frame of the 180-frame wait.
  psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) | HELD_BIT);
  if (steps::count_ran_out(actor())) {
    next_step();
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::game::em21::actor(), 131, 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09d25cd0);  // step 2
  if (!steps::motion_ended(actor())) goto exit;
  next_step();
  place({14469.0f, -535.0f, 13057.0f});
  set_target(TARGET_0);
  EM21_SP_AIM(5, 0);
  measure();
  KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::game::em21::actor(), 102, 0, 0);
  zero_angles();
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 30);
  goto exit;

  KIT_LABEL(0x09d25dc0);  // step 3
  if (steps::count_ran_out(actor())) {
    next_step();
    // Steps 0 to 3 do not move the monster. The speed is given only as the 30-frame wait ends, and
    // step 4 makes the first move.
    set_speed(30.0f);
  }
  goto exit;

  KIT_LABEL(0x09d25de8);  // step 4
  EM21_SP_MOVE(7);
  if (run_over()) {
    next_step();
    KIT_CALL_NOADDR_WITH(8, ::game::eboot::actor_clear_velocity_acceleration, ::game::em21::actor());
    place({14452.0f, -215.0f, 12477.0f});
    set_target({14408.0f, -215.0f, 11298.0f});
    EM21_SP_AIM(9, 0);
    measure();
    zero_angles();
    // Set after the clear above, so that it survives it. The distance from this place is about
    // 1179.8, which at 20 a frame takes 59 frames.
    set_speed(20.0f);
  }
  goto effect_a;

  KIT_LABEL(0x09d25efc);  // step 5
  EM21_SP_MOVE(10);
  if (run_over()) {
    next_step();
    KIT_CALL_NOADDR_WITH(11, ::game::eboot::actor_clear_velocity_acceleration, ::game::em21::actor());
    // No new place this time: the run begins where the last move ended, so its length is measured
    // from there.
    set_target({14262.0f, -185.0f, 7321.0f});
    EM21_SP_AIM(12, 0);
    measure();
    set_speed(50.0f);
    KIT_CALL_NOADDR_WITH(13, ::game::game_task::actor_set_motion, ::game::em21::actor(), 103, 0, 0);
  }
  goto effect_a;

  KIT_LABEL(0x09d26004);  // step 6
  EM21_SP_MOVE(14);
  if (run_over()) {
    next_step();
    KIT_CALL_NOADDR_WITH(15, ::game::eboot::actor_clear_velocity_acceleration, ::game::em21::actor());
    place({14376.0f, -535.0f, 11656.0f});
    set_target({14274.0f, -535.0f, 8540.0f});
    EM21_SP_AIM(16, AIM_ASIDE);
    KIT_CALL_NOADDR_WITH(17, ::game::game_task::actor_set_motion, ::game::em21::actor(), 114, 0, 0);
    zero_angles();
    // Step 7 ends by this timer, so no distance is measured. Its 90 frames at 256 each turn the
    // yaw by 23040, about 127 degrees, the last frame included because the turn comes before the
    // count.
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 90);
    set_speed(60.0f);
  }
  goto effect_a;

  KIT_LABEL(0x09d260f0);  // step 7
  EM21_SP_TURN(18, 256);
  if (steps::count_ran_out(actor())) {
    next_step();
    KIT_CALL_NOADDR_WITH(19, ::game::eboot::actor_clear_velocity_acceleration, ::game::em21::actor());
    place({14015.0f, -535.0f, 7899.0f});
    set_target({13496.0f, -535.0f, 8878.0f});
    EM21_SP_AIM(20, AIM_ASIDE);
    KIT_CALL_NOADDR_WITH(21, ::game::game_task::actor_set_motion, ::game::em21::actor(), 114, 0, 0);
    zero_angles();
    // 45 frames at 384 each make 17280, about 95 degrees.
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 45);
    set_speed(20.0f);
  }
  goto effect_a;

  KIT_LABEL(0x09d261e8);  // step 8
  EM21_SP_TURN(22, 384);
  if (steps::count_ran_out(actor())) {
    next_step();
    set_target({13660.0f, -535.0f, 9982.0f});
    EM21_SP_AIM(23, 0);
    measure();
    KIT_CALL_NOADDR_WITH(24, ::game::game_task::actor_set_motion, ::game::em21::actor(), 108, 0, 0);
    set_speed(50.0f);
  }
  goto effect_a;

  KIT_LABEL(0x09d262f8);  // step 9
  EM21_SP_MOVE(25);
  if (run_over()) {
    next_step();
    set_target({14046.0f, -535.0f, 12692.0f});
    EM21_SP_AIM(26, 0);
    measure();
    KIT_CALL_NOADDR_WITH(27, ::game::game_task::actor_set_motion, ::game::em21::actor(), 103, 0, 0);
    set_speed(30.0f);
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, -5.0f);
  }
  goto effect_a;

  KIT_LABEL(0x09d26404);  // step 10
  EM21_SP_MOVE(28);
  if (run_over()) {
    next_step();
    KIT_CALL_NOADDR_WITH(29, ::game::game_task::actor_set_motion, ::game::em21::actor(), 1, 0, 0);
    KIT_CALL_NOADDR_WITH(30, ::game::eboot::actor_clear_velocity_acceleration, ::game::em21::actor());
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 210);
  }
  goto effect_a;

  KIT_LABEL(0x09d2647c);  // step 11
  if (steps::count_ran_out(actor())) {
    next_step();
    place({15167.0f, -585.0f, 9833.0f});
    set_target({12955.0f, -585.0f, 9802.0f});
    EM21_SP_AIM(31, 0);
    KIT_CALL_NOADDR_WITH(32, ::game::game_task::actor_set_motion, ::game::em21::actor(), 117, 0, 0);
  }
  // The monster stands still during this 210-frame wait, but the effect goes on each frame.
  goto effect_a;

  KIT_LABEL(0x09d2651c);  // step 12: the task object at frame 114, the effect b at frame 30
  reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = 114.0f;
  KIT_CALL_NOADDR(33, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = actor();
    reg(R_A2) = 34;
    reg(R_A3) = 1;
    reg(R_T0) = 0;
    reg(R_T1) = 1820;
    reg(R_T2) = 0;
    // The product is cut to a whole number: a motion speed of 1.0 gives 46, and 0.5 gives 23.
    reg(R_T3) = kit::trunc_w(psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED) * 46.0f);
    KIT_CALL_NOADDR(34, game_task::spawn_task_object_09);
  }
  // The arguments are loaded again because the calls above may have changed these registers.
  reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = 30.0f;
  KIT_CALL_NOADDR(35, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    EM21_SP_EFFECT(36, em21_effect_kind5_with_sound);
  }
  // Tested after both frame windows, so they are still checked on the frame that ends the motion.
  if (steps::motion_ended(actor())) {
    next_step();
    KIT_CALL_NOADDR_WITH(37, ::game::game_task::actor_set_motion, ::game::em21::actor(), 1, 0, 0);
    KIT_CALL_NOADDR_WITH(38, ::game::eboot::actor_clear_velocity_acceleration, ::game::em21::actor());
  }
  goto exit;

  KIT_LABEL(0x09d265e4);  // step 13: the wait for progress flag 331
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = DONE_FLAG;
  KIT_CALL_NOADDR(39, eboot::progress_flag_test);
  // Only a result of exactly 1 ends the action; until then the step repeats each frame with no
  // timeout.
  if (reg(R_V0) == 1) {
    next_step();
    KIT_CALL_NOADDR_WITH(40, em21_end_action_stance4, ::game::em21::actor());
  }
  goto exit;

effect_a:
  // Falls through to exit, so the effect comes last in the frame, after any change of step.
  EM21_SP_EFFECT(41, em21_effect_kind2_with_sound);
exit:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em21
