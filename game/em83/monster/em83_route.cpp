// The em83 scripted route (action 1 of group 6): the monster placed at fixed points, turned to
// fixed targets and walked along straight and curving legs at fixed speeds, with an effect trail,
// a closing motion that releases a task object and a burst, and the wait for progress flag 331.
// Fourteen step routines reached through the overlay's step table; each runs in the route
// action's 240-byte frame (s1 the actor, s0 the em83 block, a2 the step) and leaves through the
// shared return. Main thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace game::em83 {
namespace {

using namespace steps;
u32 actor() { return kit::reg(R_S1); }

constexpr u32 ROUTE_FRAME = 240;
constexpr u32 ROUTE_STEPS = 14;
constexpr u32 MARK_VALUE = 5;
constexpr u32 FLAG_BIT_0 = 1;
constexpr u32 TURN_BACK = 0x3000;
constexpr u32 DONE_FLAG = 331;
constexpr u32 SHOT_JOINT = 34, SHOT_SUBTYPE = 1, SHOT_ANGLE = 1820;
constexpr f32 SHOT_FRAME = 114.0f, BURST_FRAME = 30.0f, SHOT_SCALE = 46.0f;
constexpr u32 POSITION_COPY = 16, TARGET_COPY = 32, DISTANCE_SLOT = 48;  // frame scratch

struct Point {
  f32 x, y, z;
};
constexpr Point P0{14503.0f, -535.0f, 13027.0f}, T0{14234.0f, -535.0f, 7088.0f};
constexpr Point P2{14469.0f, -535.0f, 13057.0f};
constexpr Point P4{14452.0f, -215.0f, 12477.0f}, T4{14408.0f, -215.0f, 11298.0f};
constexpr Point T5{14262.0f, -185.0f, 7321.0f};
constexpr Point P6{14376.0f, -535.0f, 11656.0f}, T6{14274.0f, -535.0f, 8540.0f};
constexpr Point P7{14015.0f, -535.0f, 7899.0f}, T7{13496.0f, -535.0f, 8878.0f};
constexpr Point T8{13660.0f, -535.0f, 9982.0f};
constexpr Point T9{14046.0f, -535.0f, 12692.0f};
constexpr Point P11{15167.0f, -585.0f, 9833.0f}, T11{12955.0f, -585.0f, 9802.0f};

f32 get(u32 m, u32 off) { return psp_load_float(m + off); }
void set(u32 m, u32 off, f32 v) { psp_store_float(m + off, v); }
void store_point(u32 at, const Point& p) {
  psp_store_float(at, p.x);
  psp_store_float(at + 4, p.y);
  psp_store_float(at + 8, p.z);
}
void advance(u32 m) { next_step(m); }
void zero_side_angles(u32 m) {
  psp_store_u32(m + EM83_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(m + EM83_MONSTER_MOVE_ANGLES + 8, 0);
}
void set_countdown(u32 m, u32 frames) { psp_store_u32(m + GAME_ACTOR_STEP_TIMER, frames); }
void set_speed(u32 m, f32 v) { set(m, GAME_ACTOR_FORWARD_SPEED, v); }

// The leg's remaining distance: the ground distance from the position to the target point, on the
// VFPU from 16-byte copies in the frame with their heights 0.
void measure(u32 m, u32 sp) {
  const u32 p = kit::add(sp, POSITION_COPY), t = kit::add(sp, TARGET_COPY);
  for (u32 k = 0; k < 16; k += 4) {
    psp_store_u32(p + k, psp_load_u32(m + GAME_ACTOR_POSITION + k));
    psp_store_u32(t + k, psp_load_u32(m + GAME_ACTOR_TARGET_POINT + k));
  }
  psp_store_u32(p + 4, 0);
  psp_store_u32(t + 4, 0);
  psp_vfpu_lv_q(0, p);
  psp_vfpu_lv_q(1, t);
  psp_vfpu_vsub(2, 1, 0, 3);
  psp_vfpu_vdot(3, 2, 2, 3);
  psp_vfpu_vunary(7, 3, 3, 1);  // vsqrt.s
  psp_vfpu_sv_s(3, kit::add(sp, DISTANCE_SLOT));
  set(m, GAME_ACTOR_APPROACH_LEFT, psp_load_float(kit::add(sp, DISTANCE_SLOT)));
}
// The distance leg's bookkeeping after its move: true once the remaining distance is 0 or less.
bool distance_leg_over(u32 m) {
  const f32 left = get(m, GAME_ACTOR_APPROACH_LEFT) - get(m, GAME_ACTOR_FORWARD_SPEED);
  set(m, GAME_ACTOR_APPROACH_LEFT, left);
  return left <= 0.0f;
}

}  // namespace

// Face T: the target point T, the turn words 0 and the yaw toward T (less MINUS, as a word).
#define EM83_FACE(N, T, MINUS)                                                          \
  do {                                                                                  \
    store_point(actor() + GAME_ACTOR_TARGET_POINT, T);                                  \
    psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);                                       \
    kit::reg(R_A0) = actor();                                                           \
    kit::reg(R_A1) = actor() + GAME_ACTOR_POSITION;                                     \
    kit::reg(R_A2) = actor() + GAME_ACTOR_TARGET_POINT;                                 \
    KIT_CALL_NOADDR(N, game_task::yaw_between_points);                                  \
    psp_store_u32(actor() + GAME_ACTOR_YAW, kit::sub(kit::reg(R_V0) & 0xFFFF, MINUS));  \
    psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);                                        \
  } while (0)
// Move: the yaw into the angle record, then actor_move_by_velocity (actor, actor + 1968).
#define EM83_R_MOVE(N)                                                                          \
  do {                                                                                          \
    psp_store_u32(actor() + EM83_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW)); \
    KIT_CALL_NOADDR_WITH(N, game_task::actor_move_by_velocity, actor(),                         \
                         actor() + EM83_MONSTER_MOVE_ANGLES);                                   \
  } while (0)
// The turning leg of D: the yaw turned, the angle record (0, yaw, 0), the move and the count;
// v1 = 1 once the count is over.
#define EM83_TURN_LEG(N, D)                                                                     \
  do {                                                                                          \
    psp_store_u32(actor() + GAME_ACTOR_YAW, kit::add(psp_load_u32(actor() + GAME_ACTOR_YAW), D) & 0xFFFF); \
    psp_store_u32(actor() + EM83_MONSTER_MOVE_ANGLES, 0);                                       \
    psp_store_u32(actor() + EM83_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW)); \
    psp_store_u32(actor() + EM83_MONSTER_MOVE_ANGLES + 8, 0);                                   \
    KIT_CALL_NOADDR_WITH(N, game_task::actor_move_by_velocity, actor(),                         \
                         actor() + EM83_MONSTER_MOVE_ANGLES);                                   \
    kit::reg(R_V1) = count_ran_out(actor());                                                    \
  } while (0)

// 0x09d257e8 em83_route_action: a0 the actor. The 240-byte frame (ra +12, s1 +8, s0 +4), the two
// marks, then the step routine of the table (or the shared return from step 14 on).
KIT_ENTRIES(em83_route_action, inner(0x09d25834), inner(0x09d25930), inner(0x09d25970), inner(0x09d25a60),
            inner(0x09d25a88), inner(0x09d25b98), inner(0x09d25c9c), inner(0x09d25d84), inner(0x09d25e78),
            inner(0x09d25f84), inner(0x09d2608c), inner(0x09d26100), inner(0x09d2619c), inner(0x09d26260),
            inner(0x09d26298), inner(0x09d2629c));
constexpr kit::frame_layout EM83_ROUTE_ACTION_FRAME{ROUTE_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em83_route_action) {
  KIT_BEGIN(em83_route_action);
  KIT_FRAME_OPEN(EM83_ROUTE_ACTION_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_AREA_POINT_BLOCK, MARK_VALUE);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, MARK_VALUE);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM83_MONSTER_BLOCK);
  reg(R_A2) = step_of(actor());
  if (reg(R_A2) >= ROUTE_STEPS) goto em83_route_return_ra;
  reg(R_A1) = EM83_ROUTE_STEPS;
  KIT_JUMP(psp_load_u32(reg(R_A1) + 4 * reg(R_A2)));

  // 0x09d25834 em83_route_step_0: at P0 facing T0, posture 2, motion 130, 180 frames to wait.
  KIT_LABEL(0x09d25834);  // em83_route_step_0
  advance(actor());
  psp_store_u8(actor() + GAME_ACTOR_GROUND, 2);
  store_point(actor() + GAME_ACTOR_POSITION, P0);
  EM83_FACE(1, T0, 0);
  measure(actor(), reg(R_SP));
  KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, actor());
  KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, actor(), 130, 0, 0);
  zero_side_angles(actor());
  set_countdown(actor(), 180);
  psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_BIT_0);
  goto em83_route_return_ra;

  // 0x09d25930 em83_route_step_1: bit 0 of +1040 set every frame; at the count's end motion 131.
  KIT_LABEL(0x09d25930);  // em83_route_step_1
  psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) | FLAG_BIT_0);
  if (count_ran_out(actor())) {
    advance(actor());
    KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, actor(), 131, 0, 0);
  }
  goto em83_route_return_ra;

  // 0x09d25970 em83_route_step_2: at the motion's end to P2 facing T0, motion 102, 30 frames.
  KIT_LABEL(0x09d25970);  // em83_route_step_2
  if (motion_ended(actor())) {
    advance(actor());
    store_point(actor() + GAME_ACTOR_POSITION, P2);
    EM83_FACE(5, T0, 0);
    measure(actor(), reg(R_SP));
    KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, actor(), 102, 0, 0);
    zero_side_angles(actor());
    set_countdown(actor(), 30);
  }
  goto em83_route_return_ra;

  // 0x09d25a60 em83_route_step_3: at the count's end the forward speed 30.0.
  KIT_LABEL(0x09d25a60);  // em83_route_step_3
  if (count_ran_out(actor())) {
    advance(actor());
    set_speed(actor(), 30.0f);
  }
  goto em83_route_return_ra;

  // 0x09d25a88 em83_route_step_4: the leg to T0; then to P4 facing T4 at 20.0.
  KIT_LABEL(0x09d25a88);  // em83_route_step_4
  EM83_R_MOVE(7);
  if (distance_leg_over(actor())) {
    advance(actor());
    KIT_CALL_NOADDR_WITH(8, eboot::actor_clear_velocity_acceleration, actor());
    store_point(actor() + GAME_ACTOR_POSITION, P4);
    EM83_FACE(9, T4, 0);
    measure(actor(), reg(R_SP));
    zero_side_angles(actor());
    set_speed(actor(), 20.0f);
  }
  KIT_CALL_NOADDR_WITH(10, em83_offset_effect_spawn, actor(), 0);
  goto em83_route_return_ra;

  // 0x09d25b98 em83_route_step_5: the leg to T4; then facing T5 at 50.0 with motion 103.
  KIT_LABEL(0x09d25b98);  // em83_route_step_5
  EM83_R_MOVE(11);
  if (distance_leg_over(actor())) {
    advance(actor());
    KIT_CALL_NOADDR_WITH(12, eboot::actor_clear_velocity_acceleration, actor());
    EM83_FACE(13, T5, 0);
    measure(actor(), reg(R_SP));
    set_speed(actor(), 50.0f);
    KIT_CALL_NOADDR_WITH(14, game_task::actor_set_motion, actor(), 103, 0, 0);
  }
  KIT_CALL_NOADDR_WITH(15, em83_offset_effect_spawn, actor(), 0);
  goto em83_route_return_ra;

  // 0x09d25c9c em83_route_step_6: the leg to T5; then to P6 turned back from T6, motion 114, 90
  // frames at 60.0.
  KIT_LABEL(0x09d25c9c);  // em83_route_step_6
  EM83_R_MOVE(16);
  if (distance_leg_over(actor())) {
    advance(actor());
    KIT_CALL_NOADDR_WITH(17, eboot::actor_clear_velocity_acceleration, actor());
    store_point(actor() + GAME_ACTOR_POSITION, P6);
    EM83_FACE(18, T6, TURN_BACK);
    KIT_CALL_NOADDR_WITH(19, game_task::actor_set_motion, actor(), 114, 0, 0);
    zero_side_angles(actor());
    set_countdown(actor(), 90);
    set_speed(actor(), 60.0f);
  }
  KIT_CALL_NOADDR_WITH(20, em83_offset_effect_spawn, actor(), 0);
  goto em83_route_return_ra;

  // 0x09d25d84 em83_route_step_7: the curve turning 256 a frame; then to P7 turned back from T7,
  // motion 114, 45 frames at 20.0.
  KIT_LABEL(0x09d25d84);  // em83_route_step_7
  EM83_TURN_LEG(21, 256);
  if (reg(R_V1) != 0) {
    advance(actor());
    KIT_CALL_NOADDR_WITH(22, eboot::actor_clear_velocity_acceleration, actor());
    store_point(actor() + GAME_ACTOR_POSITION, P7);
    EM83_FACE(23, T7, TURN_BACK);
    KIT_CALL_NOADDR_WITH(24, game_task::actor_set_motion, actor(), 114, 0, 0);
    zero_side_angles(actor());
    set_countdown(actor(), 45);
    set_speed(actor(), 20.0f);
  }
  KIT_CALL_NOADDR_WITH(25, em83_offset_effect_spawn, actor(), 0);
  goto em83_route_return_ra;

  // 0x09d25e78 em83_route_step_8: the curve turning 384 a frame; then facing T8 at 50.0, motion 108.
  KIT_LABEL(0x09d25e78);  // em83_route_step_8
  EM83_TURN_LEG(26, 384);
  if (reg(R_V1) != 0) {
    advance(actor());
    EM83_FACE(27, T8, 0);
    measure(actor(), reg(R_SP));
    KIT_CALL_NOADDR_WITH(28, game_task::actor_set_motion, actor(), 108, 0, 0);
    set_speed(actor(), 50.0f);
  }
  KIT_CALL_NOADDR_WITH(29, em83_offset_effect_spawn, actor(), 0);
  goto em83_route_return_ra;

  // 0x09d25f84 em83_route_step_9: the leg to T8; then facing T9 at 30.0 sinking at 5.0, motion 103.
  KIT_LABEL(0x09d25f84);  // em83_route_step_9
  EM83_R_MOVE(30);
  if (distance_leg_over(actor())) {
    advance(actor());
    EM83_FACE(31, T9, 0);
    measure(actor(), reg(R_SP));
    KIT_CALL_NOADDR_WITH(32, game_task::actor_set_motion, actor(), 103, 0, 0);
    set_speed(actor(), 30.0f);
    set(actor(), GAME_ACTOR_LIFT_A, -5.0f);
  }
  KIT_CALL_NOADDR_WITH(33, em83_offset_effect_spawn, actor(), 0);
  goto em83_route_return_ra;

  // 0x09d2608c em83_route_step_10: the leg to T9; then motion 1, still, 210 frames.
  KIT_LABEL(0x09d2608c);  // em83_route_step_10
  EM83_R_MOVE(34);
  if (distance_leg_over(actor())) {
    advance(actor());
    KIT_CALL_NOADDR_WITH(35, game_task::actor_set_motion, actor(), 1, 0, 0);
    KIT_CALL_NOADDR_WITH(36, eboot::actor_clear_velocity_acceleration, actor());
    set_countdown(actor(), 210);
  }
  KIT_CALL_NOADDR_WITH(37, em83_offset_effect_spawn, actor(), 0);
  goto em83_route_return_ra;

  // 0x09d26100 em83_route_step_11: at the count's end to P11 facing T11, motion 117.
  KIT_LABEL(0x09d26100);  // em83_route_step_11
  if (count_ran_out(actor())) {
    advance(actor());
    store_point(actor() + GAME_ACTOR_POSITION, P11);
    EM83_FACE(38, T11, 0);
    KIT_CALL_NOADDR_WITH(39, game_task::actor_set_motion, actor(), 117, 0, 0);
  }
  KIT_CALL_NOADDR_WITH(40, em83_offset_effect_spawn, actor(), 0);
  goto em83_route_return_ra;

  // 0x09d2619c em83_route_step_12: the task object at frame 114 and the burst at frame 30 of the
  // closing motion; at its end motion 1, still.
  KIT_LABEL(0x09d2619c);  // em83_route_step_12
  reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = SHOT_FRAME;
  KIT_CALL_NOADDR(41, eboot::animation_frame_window_test);
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = actor();
    reg(R_A2) = SHOT_JOINT;
    reg(R_A3) = SHOT_SUBTYPE;
    reg(R_T0) = 0;
    reg(R_T1) = SHOT_ANGLE;
    reg(R_T2) = 0;
    reg(R_T3) = kit::trunc_w(get(actor(), GAME_ACTOR_MOTION_SPEED) * SHOT_SCALE);
    KIT_CALL_NOADDR(42, game_task::spawn_task_object_09);
  }
  reg(R_A0) = actor() + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = BURST_FRAME;
  KIT_CALL_NOADDR(43, eboot::animation_frame_window_test);
  if (reg(R_V0) == 1) KIT_CALL_NOADDR_WITH(44, em83_effect_burst_spawn, actor(), 0);
  if (motion_ended(actor())) {
    advance(actor());
    KIT_CALL_NOADDR_WITH(45, game_task::actor_set_motion, actor(), 1, 0, 0);
    KIT_CALL_NOADDR_WITH(46, eboot::actor_clear_velocity_acceleration, actor());
  }
  goto em83_route_return_ra;

  // 0x09d26260 em83_route_step_13: the wait for progress flag 331, then the stance-4 end (0).
  KIT_LABEL(0x09d26260);  // em83_route_step_13
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = DONE_FLAG;
  KIT_CALL_NOADDR(47, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    advance(actor());
    KIT_CALL_NOADDR_WITH(48, em83_end_action_stance4, actor(), 0);
  }
  goto em83_route_return_ra;

  // 0x09d26298 em83_route_return_ra: ra reloaded; on into em83_route_return (0x09d2629c), which
  // restores the route action's registers, releases its frame and returns.
em83_route_return_ra:
  KIT_LABEL(0x09d26298);  // em83_route_return_ra
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d2629c);  // em83_route_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em83
