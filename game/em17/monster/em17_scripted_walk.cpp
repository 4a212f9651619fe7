// The em17 scripted walk: a fixed scene of the area that places the monster, plays its layered
// motions, walks it toward a fixed point, turns it, spawns a task object and effects at motion
// frames and then holds until progress flag 337 is set. Its eleven step routines are entries of
// the handler reached through the overlay's step table. Main thread only, while the em17 overlay
// is loaded.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em17/globals.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

// The handler's 80-byte frame: the scratch joint position +16..+31, s0 (the monster) +72, ra +76.
constexpr u32 FRAME = 80, SCRATCH = 16, S0_SLOT = 72, RA_SLOT = 76;
// Steps 0 to 10 have a word in the step table, so this is both the table's length and the first
// step value that must not index it.
constexpr u32 STEP_COUNT = 11;
constexpr f32 PLACE_X = 9840.0f, PLACE_Y = 2.0f, PLACE_Z = 13000.0f;
constexpr f32 POINT_X = 10740.0f, POINT_Y = 2.0f, POINT_Z = 14275.0f;
// Each time is a count for the shared step timer. count_down reports the end on the update that
// brings it to 0, so 296 lasts 296 updates.
constexpr u32 PLACE_TIME = 296, WALK_TIME = 300, EFFECTS_TIME = 4;
constexpr f32 WALK_NEAR = 200.0f;
// Yaw is in units where 0x4000, or 16384, is a quarter turn, so a full circle is 0x10000 and the
// angle's meaning lies in its low 16 bits.
constexpr u32 EFFECT_JOINT = 36, QUARTER_TURN = 0x4000, SCENE_FLAG = 337;
constexpr f32 TURN_QUARTER = 16384.0f;

// The monster stays in s0 for the whole handler. a0 has to be filled again before each call,
// because a callee may overwrite argument registers.
void monster_arg() { reg(R_A0) = reg(R_S0); }
// The layer travels in t0 as the fifth argument. Since these registers do not survive a call, each
// layer's call needs its own layer_args directly before it.
void layer_args(u32 code, u32 layer) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = code;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = layer;
}
// A point is three consecutive floats at +0, +4 and +8 from the field, which lets the placement
// hand the field's address to the yaw call.
void set_point(u32 field, f32 x, f32 y, f32 z) {
  psp_store_float(reg(R_S0) + field, x);
  psp_store_float(reg(R_S0) + field + 4, y);
  psp_store_float(reg(R_S0) + field + 8, z);
}
// The horizontal distance to the walk's point: both points with their y taken as 0.
f32 level_distance() {
  // From the placement, dx is 9840 - 10740 = -900 and dz is 13000 - 14275 = -1275, so the walk
  // starts about 1560.6 from its point.
  const f32 dx = psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION) - psp_load_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT);
  const f32 dy = 0.0f;
  const f32 dz = psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Z) - psp_load_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT + 8);
  return __builtin_sqrtf(dx * dx + dy * dy + dz * dz);
}
// True for one counter value in four: 8 passes, 9, 10 and 11 do not. It thins an effect that would
// otherwise spawn on every update of its frame range.
bool counter_gate() { return (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 3) == 0; }
void effect_args(u32 flags) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 26;
  reg(R_A2) = flags;
  guest_regs.f[12] = 1.0f;
}

}  // namespace

// The effect group at the frames 68, 94 and 204 of the walk: for a monster of the current area a
// class-0x13 object, the position of joint 36 into the scratch vector, a class-0x02 object and a
// class-0x0d object there.
#define EM17_WALK_EFFECT_GROUP(N)                                           \
  monster_arg();                                                            \
  KIT_CALL_NOADDR(N##0, eboot::actor_id666_matches_record);                 \
  if (reg(R_V0) != 0) {                                                     \
    monster_arg();                                                          \
    reg(R_A1) = 1;                                                          \
    KIT_CALL_NOADDR(N##1, game_sub::managed_object_spawn_class_b);          \
    monster_arg();                                                          \
    reg(R_A1) = kit::add(reg(R_SP), SCRATCH);                               \
    reg(R_A2) = EFFECT_JOINT;                                               \
    KIT_CALL_NOADDR(N##2, eboot::model_joint_position_get);                 \
    monster_arg();                                                          \
    reg(R_A1) = 0;                                                          \
    reg(R_A2) = 9;                                                          \
    reg(R_A3) = 0;                                                          \
    reg(R_T0) = kit::add(reg(R_SP), SCRATCH);                               \
    guest_regs.f[12] = 1.0f;                                                \
    KIT_CALL_NOADDR(N##3, game_sub::spawn_class02_on_entity);               \
    reg(R_A0) = kit::add(reg(R_SP), SCRATCH);                               \
    reg(R_A1) = 20;                                                         \
    guest_regs.f[12] = 4.0f;                                                \
    KIT_CALL_NOADDR(N##4, game_sub::spawn_class0d_at_position);             \
  }

// The walk's frame tests: the effect group at the first of 68, 94 and 204 that layer 0 crosses.
#define EM17_WALK_EFFECTS(N)                                                \
  frame_args(reg(R_S0), 68.0f);                                             \
  KIT_CALL_NOADDR(N##0, eboot::animation_frame_window_test);                \
  if (reg(R_V0) != 1) {                                                     \
    frame_args(reg(R_S0), 94.0f);                                           \
    KIT_CALL_NOADDR(N##1, eboot::animation_frame_window_test);              \
    if (reg(R_V0) != 1) {                                                   \
      frame_args(reg(R_S0), 204.0f);                                        \
      KIT_CALL_NOADDR(N##2, eboot::animation_frame_window_test);            \
    }                                                                       \
  }                                                                         \
  if (reg(R_V0) == 1) {                                                     \
    EM17_WALK_EFFECT_GROUP(N##3);                                           \
  }

// 0x09d25520 em17_action_scripted_walk_flag_337: a0 the monster. Word s of EM17_SCRIPTED_STEPS names
// step s's routine; every routine ends in the return sequence 0x09d25c70 (0x09d25c74 without the
// reload of ra).
KIT_ENTRIES(em17_action_scripted_walk_flag_337, inner(0x09d25564), inner(0x09d25608), inner(0x09d25678),
            inner(0x09d2573c), inner(0x09d2583c), inner(0x09d25970), inner(0x09d259ac), inner(0x09d25a50),
            inner(0x09d25aa8), inner(0x09d25c0c), inner(0x09d25c40), inner(0x09d25c70), inner(0x09d25c74));
// s0 and ra are saved because the handler keeps the monster in s0 and its calls overwrite ra. The
// joint scratch ends at +31, well below both slots.
constexpr kit::frame_layout FRAME_OF_EM17_ACTION_SCRIPTED_WALK_FLAG_337{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
// Each call runs one step routine and returns. A routine that advances the step only affects the
// next call, so two steps never run in the same update.
KIT_BODY(em17_action_scripted_walk_flag_337) {
  KIT_BEGIN(em17_action_scripted_walk_flag_337);
  KIT_FRAME_OPEN(FRAME_OF_EM17_ACTION_SCRIPTED_WALK_FLAG_337);
  reg(R_S0) = reg(R_A0);
  // Both marks are written before the step is looked at, so they are renewed on every call, even
  // for a step outside the table. The last step depends on this order: its zeros come later in the
  // same call and therefore stand.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 5);
  reg(R_V0) = step_of(reg(R_S0));
  // The bound is tested before the table is read, since step 11 would load the word after the last
  // entry. The loaded word is a guest address and has to equal one of the labels below.
  if (reg(R_V0) < STEP_COUNT) KIT_JUMP(psp_load_u32(EM17_SCRIPTED_STEPS + 4 * reg(R_V0)));
  goto done;

  KIT_LABEL(0x09d25564);  // em17_scripted_step_place
  monster_arg();
  KIT_CALL_NOADDR(1, game_task::actor_reset_size_percent);
  next_step(reg(R_S0));
  clear_motion_starting(reg(R_S0));
  set_stance(reg(R_S0), 0);
  // Both points must be in place before the yaw call below, which receives the addresses of these
  // fields and not copies of the values.
  set_point(GAME_ACTOR_POSITION, PLACE_X, PLACE_Y, PLACE_Z);
  set_point(GAME_ACTOR_TARGET_POINT, POINT_X, POINT_Y, POINT_Z);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_PITCH, 0);
  monster_arg();
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(2, game_task::yaw_between_points);
  // Only the low 16 bits are kept as the yaw: a result of 0x77772000 is stored as 0x2000.
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_ROLL, 0);
  motion_args(reg(R_S0), 1);
  KIT_CALL_NOADDR(3, game_task::actor_set_motion);
  // This count belongs to the next step, which does nothing but wait until it runs out.
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, PLACE_TIME);
  goto done;

  KIT_LABEL(0x09d25608);  // em17_scripted_step_timer_then_layers: reloads ra itself
  if (count_down(reg(R_S0))) {
    next_step(reg(R_S0));
    // The same timer field now limits the walk. It can be refilled here because the count that led
    // to this branch has just finished.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, WALK_TIME);
    layer_args(1002, 0);
    KIT_CALL_NOADDR(4, game_task::actor_set_layer_motion);
    layer_args(1225, 1);
    KIT_CALL_NOADDR(5, game_task::actor_set_layer_motion);
    layer_args(1402, 2);
    KIT_CALL_NOADDR(6, game_task::actor_set_layer_motion);
  }
  // This routine reloads ra here and then joins the exit after the shared reload; the other
  // routines get theirs by going to done.
  KIT_FRAME_RELOAD_RA();
  goto released;

  KIT_LABEL(0x09d25678);  // em17_scripted_step_walk_to_point
  // Motion 1225 is started again whenever layer 1 runs out, which keeps that layer moving for as
  // long as the walk lasts. Layers 0 and 2 are left alone.
  if (layer_ended(reg(R_S0), 1)) {
    layer_args(1225, 1);
    KIT_CALL_NOADDR(7, game_task::actor_set_layer_motion);
  }
  {
    const f32 d = level_distance();
    // count_down stands first so that the timer drops on every update, whatever the distance. The
    // walk goes on only while time remains and the distance is above 200; exactly 200 ends it, and
    // the timer ends it after 300 updates even if the point is not reached.
    if (!count_down(reg(R_S0)) && d > WALK_NEAR) goto done;
  }
  next_step(reg(R_S0));
  motion_args(reg(R_S0), 104);
  KIT_CALL_NOADDR(8, game_task::actor_set_motion);
  goto done;

  KIT_LABEL(0x09d2573c);  // em17_scripted_step_walk_to_frame_250
  // The effects come before the test for 250, so an update that crosses 204 and 250 does both,
  // effects first. The argument prefixes the call numbers: 9 gives 90 to 92 for the frame tests
  // and 930 to 934 for the group, apart from the plain numbers 1 to 30.
  EM17_WALK_EFFECTS(9);
  frame_args(reg(R_S0), 250.0f);
  KIT_CALL_NOADDR(10, eboot::animation_frame_window_test);
  if (reg(R_V0) == 1) {
    next_step(reg(R_S0));
    motion_args(reg(R_S0), 104);
    // Motion 104 is begun again, this time from frame 80. Effect frame 68 is already behind that
    // start, while 94 and 204 lie ahead and can fire a second time in the next step.
    reg(R_A3) = 80;
    KIT_CALL_NOADDR(11, game_task::actor_set_motion);
  }
  goto done;

  KIT_LABEL(0x09d2583c);  // em17_scripted_step_walk_to_frame_400
  EM17_WALK_EFFECTS(12);
  frame_args(reg(R_S0), 400.0f);
  KIT_CALL_NOADDR(13, eboot::animation_frame_window_test);
  if (reg(R_V0) == 1) {
    next_step(reg(R_S0));
    layer_args(1001, 0);
    KIT_CALL_NOADDR(14, game_task::actor_set_layer_motion);
    // The next step waits for layer 1 to end, so this layer's motion decides when the turn begins.
    layer_args(1225, 1);
    KIT_CALL_NOADDR(15, game_task::actor_set_layer_motion);
    layer_args(1401, 2);
    KIT_CALL_NOADDR(16, game_task::actor_set_layer_motion);
  }
  goto done;

  KIT_LABEL(0x09d25970);  // em17_scripted_step_quarter_turn
  if (layer_ended(reg(R_S0), 1)) {
    next_step(reg(R_S0));
    // The quarter turn is applied in one update and the result is not masked: 0x1000 becomes
    // 0xFFFFD000, whose low 16 bits, 0xD000, are the angle.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), QUARTER_TURN));
    motion_args(reg(R_S0), 5);
    KIT_CALL_NOADDR(17, game_task::actor_set_motion);
  }
  goto done;

  KIT_LABEL(0x09d259ac);  // em17_scripted_step_turn_until_end: a quarter turn over half the motion
  {
    // The rate is 16384 over half the end frame, scaled by motion speed: end 64 and speed 1.5 give
    // 16384 / 32 * 1.5 = 768 per update. Nothing stops the turning at the halfway frame; it goes
    // on until the layer ends.
    const f32 q = TURN_QUARTER / (psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_END) * 0.5f) *
                  psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED);
    // The fraction is dropped on each update and not carried over, so 327.68 turns the monster by
    // 327.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), kit::trunc_w(q)));
  }
  if (layer_ended(reg(R_S0))) {
    next_step(reg(R_S0));
    motion_args(reg(R_S0), 110);
    KIT_CALL_NOADDR(18, game_task::actor_set_motion);
    // The count is set here but used two steps later. The spawn step in between must leave the
    // timer untouched.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, EFFECTS_TIME);
  }
  goto done;

  KIT_LABEL(0x09d25a50);  // em17_scripted_step_spawn_at_136
  frame_args(reg(R_S0), 136.0f);
  KIT_CALL_NOADDR(19, eboot::animation_frame_window_test);
  // The step advances on the update that crosses frame 136, so the object is spawned once.
  if (reg(R_V0) == 1) {
    next_step(reg(R_S0));
    // Here a0 is the task object manager, read through its global pointer, and the monster moves
    // to a1.
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = 34;
    reg(R_A3) = 4;
    reg(R_T0) = 1;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 55;
    KIT_CALL_NOADDR(20, game_task::spawn_task_object_09);
  }
  goto done;

  KIT_LABEL(0x09d25aa8);  // em17_scripted_step_point_effects
  frame_args(reg(R_S0), 64.0f);
  KIT_CALL_NOADDR(21, eboot::animation_frame_reached_test);
  // Two reached tests form a range: frame 64 is inside it and frame 88 is already outside. The
  // gate uses the game's counter and not the motion frame, so the frames that get an effect depend
  // on how the two line up.
  if (reg(R_V0) == 1) {
    frame_args(reg(R_S0), 88.0f);
    KIT_CALL_NOADDR(22, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 0 && counter_gate()) {
      effect_args(0);
      KIT_CALL_NOADDR(23, game_sub::spawn_class14_at_entity_point);
    }
  }
  frame_args(reg(R_S0), 208.0f);
  KIT_CALL_NOADDR(24, eboot::animation_frame_reached_test);
  if (reg(R_V0) == 1) {
    frame_args(reg(R_S0), 268.0f);
    KIT_CALL_NOADDR(25, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 0 && counter_gate()) {
      // The second range, from 208 up to but not including 268, differs from the first only in
      // passing 1 in a2.
      effect_args(1);
      KIT_CALL_NOADDR(26, game_sub::spawn_class14_at_entity_point);
    }
  }
  // The order of the two tests matters: while layer 0 is playing, count_down is not called, so the
  // four counts start only after the motion has ended.
  if (!layer_ended(reg(R_S0)) || !count_down(reg(R_S0))) goto done;
  clear_motion_starting(reg(R_S0));
  next_step(reg(R_S0));
  motion_args(reg(R_S0), 114);
  KIT_CALL_NOADDR(27, game_task::actor_set_motion);
  goto done;

  KIT_LABEL(0x09d25c0c);  // em17_scripted_step_motion_1
  // This waits on layer 1, unlike the step before it, and then returns to motion 1, the one used
  // at the placement.
  if (layer_ended(reg(R_S0), 1)) {
    next_step(reg(R_S0));
    motion_args(reg(R_S0), 1);
    KIT_CALL_NOADDR(28, game_task::actor_set_motion);
  }
  goto done;

  KIT_LABEL(0x09d25c40);  // em17_scripted_step_wait_flag_337: the step is not advanced
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = SCENE_FLAG;
  KIT_CALL_NOADDR(29, eboot::progress_flag_test);
  // Only a result of exactly 1 ends the scene; any other value leaves the step as it is and the
  // flag is asked again on the next update.
  if (reg(R_V0) == 1) {
    // The marks written at entry are undone before the action ends; otherwise both would keep the
    // value 5 after the scene.
    psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 0);
    monster_arg();
    KIT_CALL_NOADDR(30, em17_end_action);
  }

// The shared exit for the ten routines that still need ra, and for steps outside the table.
done:
  KIT_LABEL(0x09d25c70);  // em17_scripted_walk_return
  KIT_FRAME_RELOAD_RA();
released:
  KIT_LABEL(0x09d25c74);
  // s0 and the stack space are given back last, so ra must have been reloaded from the frame by
  // every path that arrives here.
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em17
