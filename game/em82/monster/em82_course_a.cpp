// The em82 monster's action group 6 dispatch and its action 6/0, scripted course A: two legs
// toward fixed course points, a descent and landing, a half turn, layer and closing motions, and
// the wait for progress flag 323. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace steps;
namespace vec = game_task::vec;

constexpr u32 RUN_MARK = 5, STEPS = 9, AIRBORNE = 2, SET_BIT_0 = 1;
constexpr u32 LEG_TIME = 300;
constexpr f32 LEG_SPEED = 50.0f, NEAR = 500.0f, SINK_SPEED = -8.0f;
constexpr f32 TURN_UNITS = 16384.0f, HALF = 0.5f;
constexpr u32 QUARTER_TURN = 0x4000;
constexpr u32 LAYER1_CODE = 1220, LAYER1_AT = 40, LAYER2_CODE = 1427, LAYER2_AT = 10;
constexpr u32 END_FLAG = 323;

// The course's frame (96 bytes; the description gives the size only): s0 (the monster + 1,936)
// +80, s1 (the monster) +84, ra +88.
constexpr u32 COURSE_FRAME = 96, COURSE_S0 = 80, COURSE_S1 = 84, COURSE_RA = 88;

u32 actor() { return reg(R_S1); }
u32 timer() { return psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER); }
void set_timer(u32 t) { psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, t); }
u32 course_step() { return psp_load_u8(actor() + GAME_ACTOR_STATE_BYTES); }
void set_course_step(u32 s) { psp_store_u8(actor() + GAME_ACTOR_STATE_BYTES, s); }
bool course_layer_ended(u32 layer) { return (psp_load_u16(actor() + GAME_ACTOR_LAYER_FLAGS + ANIM_LAYER_STRIDE * layer) & ANIM_LAYER_FLAG_ADVANCED) == 0; }
void set_flag_bits(u32 clear, u32 set) {
  psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, (psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & ~clear) | set);
}
void put(u32 at, f32 x, f32 y, f32 z) { vec::store3(actor() + at, {x, y, z}); }
// The distance to the course point in the XZ plane.
f32 level_distance() {
  vec::Vec3 a = vec::load3(actor() + GAME_ACTOR_POSITION), b = vec::load3(actor() + GAME_ACTOR_TARGET_POINT);
  a.y = 0.0f;
  b.y = 0.0f;
  return vec::distance(a, b);
}
void zero_side_angles() {
  psp_store_u32(actor() + EM82_MONSTER_ANGLE_SLOTS, 0);
  psp_store_u32(actor() + EM82_MONSTER_ANGLE_SLOTS + 8, 0);
}
// One leg's timer: true once it has run out or the course point is within 500.
bool leg_over() {
  set_timer(kit::sub(timer(), 1));
  return kit::as_signed(timer()) <= 0 || level_distance() <= NEAR;
}

}  // namespace
}  // namespace game::em82

// Face the course point: +496 := 0, the yaw toward it, +504 := 0.
#define EM82_FACE_COURSE(N)                                                \
  do {                                                                     \
    psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);                          \
    KIT_CALL_NOADDR_WITH(N, game_task::yaw_between_points, actor(),        \
                         kit::add(actor(), GAME_ACTOR_POSITION),           \
                         kit::add(actor(), GAME_ACTOR_TARGET_POINT));      \
    psp_store_u32(actor() + GAME_ACTOR_YAW, reg(R_V0));                    \
    psp_store_u32(actor() + GAME_ACTOR_PITCH + 8, 0);                      \
  } while (0)
// Angle Y := the yaw, then actor_move_by_velocity(actor, the movement angles).
#define EM82_COURSE_MOVE(N)                                                                        \
  do {                                                                                             \
    psp_store_u32(actor() + EM82_MONSTER_ANGLE_SLOTS + 4, psp_load_u32(actor() + GAME_ACTOR_YAW)); \
    reg(R_A0) = actor();                                                                           \
    reg(R_A1) = kit::add(actor(), EM82_MONSTER_ANGLE_SLOTS);                                       \
    KIT_CALL_NOADDR(N, game_task::actor_move_by_velocity);                                             \
  } while (0)
// A leg's start: motion RECORD, velocity cleared, forward speed 50, side angles 0, timer 300.
#define EM82_LEG_START(N, RECORD)                                                   \
  do {                                                                              \
    KIT_CALL_NOADDR_WITH(N##1, game_task::actor_set_motion, actor(), RECORD, 0, 0); \
    KIT_CALL_NOADDR_WITH(N##2, eboot::actor_clear_velocity_acceleration, actor());  \
    psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, LEG_SPEED);                 \
    zero_side_angles();                                                             \
    set_timer(LEG_TIME);                                                            \
  } while (0)

namespace game::em82 {

// 0x09d27fc8 em82_action_group6_dispatch: a0 the monster. Actions 0 (course A), 1 (course B), 4
// and 5 (the hold-and-fade actions) and 6 (the scene) by the action byte +665; others nothing.
KIT_BODY(em82_action_group6_dispatch) {
  KIT_BEGIN(em82_action_group6_dispatch);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  reg(R_V1) = psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER);
  reg(R_A0) = monster();
  if (reg(R_V1) == 0) {
    KIT_CALL_NOADDR(1, em82_scripted_course_a);
  } else if (reg(R_V1) == 1) {
    KIT_CALL_NOADDR(2, em82_scripted_course_b);
  } else if (reg(R_V1) == 4) {
    KIT_CALL_NOADDR(3, em82_hold_fade_action_c);
  } else if (reg(R_V1) == 5) {
    KIT_CALL_NOADDR(4, em82_hold_fade_action_d);
  } else if (reg(R_V1) == 6) {
    KIT_CALL_NOADDR(5, em82_scene_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28068 em82_scripted_course_a: a0 the monster. +1204 and +862 := 5, then the step routine
// of the step byte through the step table (0x09d280b4 .. 0x09d285c0, steps 0 to 8); all leave
// through 0x09d285fc em82_course_a_exit (f1 := the floor height) and 0x09d28600
// em82_course_a_clamp_exit (the height raised to f1), whose 0x09d2861c restores and returns.
constexpr kit::frame_layout EM82_SCRIPTED_COURSE_A_FRAME{
    COURSE_FRAME, {{R_RA, COURSE_RA}, {R_S1, COURSE_S1}, {R_S0, COURSE_S0}}};
KIT_ENTRIES(em82_scripted_course_a, inner(0x09d280b4), inner(0x09d2817c), inner(0x09d282a0), inner(0x09d28364),
            inner(0x09d283b8), inner(0x09d2844c), inner(0x09d284ec), inner(0x09d28578), inner(0x09d285c0),
            inner(0x09d285fc), inner(0x09d28600), inner(0x09d2861c));
KIT_BODY(em82_scripted_course_a) {
  KIT_BEGIN(em82_scripted_course_a);
  KIT_FRAME_OPEN(EM82_SCRIPTED_COURSE_A_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM82_MONSTER_BLOCK);
  psp_store_u8(actor() + GAME_ACTOR_AREA_POINT_BLOCK, RUN_MARK);
  psp_store_u16(actor() + GAME_ACTOR_SCAN_HOLD, RUN_MARK);
  reg(R_A2) = course_step();
  if (reg(R_A2) >= STEPS) goto exit;
  KIT_JUMP(psp_load_u32(kit::add(EM82_COURSE_A_STEPS, 4 * reg(R_A2))));

  KIT_LABEL(0x09d280b4);  // step 0: the first leg
  set_course_step(1);
  set_flag_bits(GAME_ACTOR_STATE_BIT_1, 0);
  psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
  put(GAME_ACTOR_POSITION, 10051.0f, 1040.0f, 8395.0f);
  put(GAME_ACTOR_TARGET_POINT, 12865.0f, 1040.0f, 9646.0f);
  EM82_FACE_COURSE(1);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_reset_size_percent, actor());
  EM82_LEG_START(3, 14);
  set_flag_bits(SET_BIT_0, 0);
  goto exit;

  KIT_LABEL(0x09d2817c);  // step 1: toward the first point, then the second leg higher up
  EM82_COURSE_MOVE(4);
  if (leg_over()) {
    set_course_step(2);
    put(GAME_ACTOR_POSITION, 11375.0f, 1840.0f, 8983.0f);
    put(GAME_ACTOR_TARGET_POINT, 12865.0f, 1840.0f, 9646.0f);
    EM82_FACE_COURSE(5);
    EM82_LEG_START(6, 12);
  }
  goto exit;

  KIT_LABEL(0x09d282a0);  // step 2: toward the second point, then the descent
  EM82_COURSE_MOVE(7);
  if (leg_over()) {
    set_course_step(3);
    set_flag_bits(0, SET_BIT_0);
    KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, actor(), 15, 0, 0);
    KIT_CALL_NOADDR_WITH(9, eboot::actor_clear_velocity_acceleration, actor());
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, SINK_SPEED);
  }
  goto exit;

  KIT_LABEL(0x09d28364);  // step 3: sinking until below the floor
  EM82_COURSE_MOVE(10);
  if (psp_load_float(actor() + GAME_ACTOR_POSITION_Y) < psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT)) {
    set_course_step(4);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(11, game_task::actor_set_motion, actor(), 19, 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09d283b8);  // step 4: the landing's end, then the turning motion at a new place
  if (course_layer_ended(0)) {
    set_course_step(5);
    KIT_CALL_NOADDR_WITH(12, game_task::actor_set_motion, actor(), 6, 0, 0);
    set_timer(0);
    put(GAME_ACTOR_POSITION, 12426.0f, 1040.0f, 9451.0f);
    put(GAME_ACTOR_TARGET_POINT, 10051.0f, 1040.0f, 8395.0f);
    psp_store_u32(actor() + GAME_ACTOR_PITCH, 0);
    KIT_CALL_NOADDR_WITH(13, game_task::yaw_between_points, actor(),
                         kit::add(actor(), GAME_ACTOR_POSITION),
                         kit::add(actor(), GAME_ACTOR_TARGET_POINT));
    psp_store_u32(actor() + GAME_ACTOR_YAW, kit::sub(reg(R_V0), QUARTER_TURN));
    psp_store_u32(actor() + GAME_ACTOR_PITCH + 8, 0);
  }
  goto exit;

  KIT_LABEL(0x09d2844c);  // step 5: half a turn over the motion
  {
    const f32 per_frame = TURN_UNITS / (psp_load_float(actor() + GAME_ACTOR_LAYER0_END) * HALF) *
                          psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED);
    psp_store_u32(actor() + GAME_ACTOR_YAW, kit::add(psp_load_u32(actor() + GAME_ACTOR_YAW), kit::trunc_w(per_frame)));
  }
  if (course_layer_ended(0)) {
    set_course_step(6);
    KIT_CALL_NOADDR_WITH(14, game_task::actor_set_motion, actor(), 1, 0, 0);
    set_timer(0);
  }
  goto exit;

  KIT_LABEL(0x09d284ec);  // step 6: the layer motions at 10 and 40 frames, until layer 1 ends
  set_timer(kit::add(timer(), 1));
  if (timer() == LAYER1_AT) KIT_CALL_NOADDR_WITH(15, game_task::actor_set_layer_motion, actor(),
                                                 LAYER1_CODE, IDLE_BLEND, 0, 1);
  if (timer() == LAYER2_AT) KIT_CALL_NOADDR_WITH(16, game_task::actor_set_layer_motion, actor(),
                                                 LAYER2_CODE, IDLE_BLEND, 0, 2);
  if (course_layer_ended(1)) {
    set_course_step(7);
    KIT_CALL_NOADDR_WITH(17, game_task::actor_set_motion, actor(), 51, 0, 0);
    set_timer(1);
  }
  goto exit;

  KIT_LABEL(0x09d28578);  // step 7: motion 51's end, then motion 105
  if (course_layer_ended(0)) {
    set_timer(kit::sub(timer(), 1));
    if (kit::as_signed(timer()) <= 0) {
      set_course_step(8);
      KIT_CALL_NOADDR_WITH(18, game_task::actor_set_motion, actor(), 105, 0, 0);
    }
  }
  goto exit;

  KIT_LABEL(0x09d285c0);  // step 8: the wait for progress flag 323, then the end
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = END_FLAG;
  KIT_CALL_NOADDR(19, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    set_course_step(STEPS);
    psp_store_u8(actor() + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(actor() + GAME_ACTOR_SCAN_HOLD, 0);
    KIT_CALL_NOADDR_WITH(20, em82_end_action, actor());
  }
  goto exit;

exit:
  KIT_LABEL(0x09d285fc);
  guest_regs.f[1] = psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT);
  KIT_LABEL(0x09d28600);
  if (psp_load_float(actor() + GAME_ACTOR_POSITION_Y) < guest_regs.f[1]) psp_store_float(actor() + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);
  KIT_LABEL(0x09d2861c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
