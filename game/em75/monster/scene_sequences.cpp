// The em75 scripted scenes of action group 6: the arrival, the pose sequence at three fixed spots,
// the walk to a scripted point, the turn in place and the three-layer sequence, each a head run on every call and one case per step
// reached through the step table in the overlay's data; the walk and the turn can be thrown back
// to a fixed pose by the area. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/em75/monster/step_forms.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace game::em75 {

using kit::reg;
using steps::step_of;

namespace {

constexpr u32 SCENE_HOLD = 5;  // +1204 and +862 while a scene runs
constexpr u32 POSES_STEPS = 8, WALK_STEPS = 6, TURN_STEPS = 7;
constexpr u32 RESET = 1;       // the area query's answer that throws the scene back
constexpr u32 FLAG_BIT_0 = 1;
constexpr u32 POSTURE_2 = 2;
constexpr f32 SNAP_RADIUS = 100.0f;

// The every-call writes of the scenes.
void hold_scene(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_AREA_POINT_BLOCK, SCENE_HOLD);
  psp_store_u16(actor + GAME_ACTOR_SCAN_HOLD, SCENE_HOLD);
}
// The last case's writes: the scene's hold undone and bit 0 of +1040 set.
void end_scene(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_AREA_POINT_BLOCK, 0);
  psp_store_u16(actor + GAME_ACTOR_SCAN_HOLD, 0);
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) | FLAG_BIT_0);
}
void place(u32 actor, f32 x, f32 y, f32 z, u32 yaw) {
  psp_store_float(actor + GAME_ACTOR_POSITION, x);
  psp_store_float(actor + GAME_ACTOR_POSITION_Y, y);
  psp_store_float(actor + GAME_ACTOR_POSITION_Z, z);
  psp_store_u32(actor + GAME_ACTOR_YAW, yaw);
}
void set_point(u32 actor, f32 x, f32 y, f32 z) {
  psp_store_float(actor + GAME_ACTOR_TARGET_POINT, x);
  psp_store_float(actor + GAME_ACTOR_TARGET_POINT + 4, y);
  psp_store_float(actor + GAME_ACTOR_TARGET_POINT + 8, z);
}
void set_timer(u32 actor, u32 t) { psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, t); }
void walk_postures(u32 actor, u32 value) {
  psp_store_u8(actor + GAME_ACTOR_SLOPE_HOLD, value);
  psp_store_u8(actor + GAME_ACTOR_ENTRY_REFUSED, value);
}
// The turn's yaw increment by the phase byte +470 (0 for no turn).
f32 turn_increment(u32 phase) {
  if (phase == 5) return 196.5f;
  if (phase == 4) return 216.0f;
  if (phase == 3) return 175.5f;
  if (phase == 2) return 103.5f;
  if (phase == 1) return 36.0f;
  return 0.0f;
}

}  // namespace

// The scene frame of 16 bytes: s0 (the actor) +8, ra +12.
constexpr u32 SCENE_FRAME = 16, SCENE_S0 = 8, SCENE_RA = 12;
// The walk's frame of 64 bytes with the same saves; sp+16..sp+63 the distance test's vectors.
constexpr u32 WALK_FRAME = 64, WALK_POSITION = 16, WALK_POINT = 32, WALK_DIFFERENCE = 48;

// The reset of the walk and the turn: the fixed pose, motion 51 from the kind table and the
// request (6, 153) in mode 4; the head then returns through RETURN.
#define EM75_SCENE_RESET(N, X, Y, Z, YAW)                                                       \
  place(reg(R_S0), X, Y, Z, YAW);                                                               \
  steps::ground(reg(R_S0));                                                                     \
  KIT_CALL_NOADDR_WITH(N##0, game_task::actor_set_motion_from_kind_table, reg(R_S0), 51, 0, 0); \
  EM75_REQUEST(N##1, 6, 153, 4)

// 0x09d31538 em75_action_scene_poses: a0 the actor. Three fixed spots with their motions, a
// class-0x23 object at frame 116 of motion 46, then the wait for progress flag 348.
KIT_ENTRIES(em75_action_scene_poses, inner(0x09d3157c), inner(0x09d315cc), inner(0x09d31600), inner(0x09d31660),
            inner(0x09d316a8), inner(0x09d31710), inner(0x09d317b4), inner(0x09d317e8), inner(0x09d31824),
            inner(0x09d31828));
constexpr kit::frame_layout EM75_ACTION_SCENE_POSES_FRAME{SCENE_FRAME, {{R_RA, SCENE_RA}, {R_S0, SCENE_S0}}};
KIT_BODY(em75_action_scene_poses) {
  KIT_BEGIN(em75_action_scene_poses);
  KIT_FRAME_OPEN(EM75_ACTION_SCENE_POSES_FRAME);
  reg(R_S0) = reg(R_A0);
  hold_scene(reg(R_S0));
  reg(R_A2) = step_of(reg(R_S0));
  if (reg(R_A2) >= POSES_STEPS) goto poses_return;
  reg(R_A1) = EM75_SCENE_POSES_STEPS;
  KIT_JUMP(psp_load_u32(kit::add(reg(R_A1), 4 * reg(R_A2))));

  KIT_LABEL(0x09d3157c);  // the first spot, armed for 120 updates
  steps::next_step(reg(R_S0));
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 51, 1, 0);
  steps::ground(reg(R_S0));
  place(reg(R_S0), 11815.0f, 300.0f, 10200.0f, 52793);
  set_timer(reg(R_S0), 120);
  goto poses_return;

  KIT_LABEL(0x09d315cc);
  if (steps::count_down(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 45, 1, 0);
  }
  goto poses_return;

  KIT_LABEL(0x09d31600);  // the second spot
  if (steps::played_out(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 58, 1, 0);
    set_timer(reg(R_S0), 2);
    place(reg(R_S0), 11330.0f, 300.0f, 10530.0f, 51883);
  }
  goto poses_return;

  KIT_LABEL(0x09d31660);  // the timer counts only once layer 0 is done
  if (steps::played_out(reg(R_S0)) && steps::count_down(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 80, 1, 0);
  }
  goto poses_return;

  KIT_LABEL(0x09d316a8);  // the third spot at frame 350 of motion 80
  EM75_FRAME_REACHED(5, 350.0f);
  if (reg(R_V0) != 0) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 46, 1, 0);
    place(reg(R_S0), 9550.0f, 300.0f, 11950.0f, 23302);
  }
  goto poses_return;

  KIT_LABEL(0x09d31710);
  EM75_FRAME_WINDOW(7, 116.0f);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(8, em75_spawn_class23_on_entity);
  }
  if (steps::played_out(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(9, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 17, 0, 0);
    set_point(reg(R_S0), 10170.0f, 300.0f, 12070.0f);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_PITCH, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_ROLL, 0);
    set_timer(reg(R_S0), 80);
  }
  goto poses_return;

  KIT_LABEL(0x09d317b4);
  if (steps::count_down(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);
  }
  goto poses_return;

  KIT_LABEL(0x09d317e8);  // the wait for progress flag 348
  KIT_CALL_NOADDR_WITH(11, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 348);
  if (reg(R_V0) == 1) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(12, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
  }

  poses_return:
  KIT_LABEL(0x09d31824);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d31828);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// The head of the walk and the turn: the scene's hold, then the area query; its answer 1 resets
// the scene (the fixed pose X, Y, Z, YAW) and returns; else a step below COUNT continues at its
// case through TABLE with a0 = the table, a1 = the step, a2 = 1.
#define EM75_AREA_SCENE_HEAD(TABLE, COUNT, X, Y, Z, YAW, RETURN)               \
  hold_scene(reg(R_S0));                                                       \
  KIT_CALL_NOADDR_WITH(1, game_task::actor_step_area_query, ::kit::reg(R_S0)); \
  if ((reg(R_V0) & 0xFF) == RESET) {                                           \
    EM75_SCENE_RESET(2, X, Y, Z, YAW);                                         \
    goto RETURN;                                                               \
  }                                                                            \
  reg(R_A1) = step_of(reg(R_S0));                                              \
  if (reg(R_A1) >= COUNT) goto RETURN;                                         \
  reg(R_A0) = (TABLE);                                                         \
  reg(R_A2) = 1;                                                               \
  KIT_JUMP(psp_load_u32(kit::add(reg(R_A0), 4 * reg(R_A1))))

// 0x09d31838 em75_action_scene_walk_to_point: a0 the actor. Two motions at a fixed spot, the walk
// toward the scripted point with the snap onto it within 100 units (or after 300 updates), two
// more motions with the class-0x20 object at frame 150, then the finish.
KIT_ENTRIES(em75_action_scene_walk_to_point, inner(0x09d318f0), inner(0x09d31970), inner(0x09d319b0),
            inner(0x09d31a24), inner(0x09d31ae0), inner(0x09d31b18), inner(0x09d31b74), inner(0x09d31b78));
constexpr kit::frame_layout EM75_ACTION_SCENE_WALK_TO_POINT_FRAME{WALK_FRAME, {{R_RA, SCENE_RA}, {R_S0, SCENE_S0}}};
KIT_BODY(em75_action_scene_walk_to_point) {
  KIT_BEGIN(em75_action_scene_walk_to_point);
  KIT_FRAME_OPEN(EM75_ACTION_SCENE_WALK_TO_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  EM75_AREA_SCENE_HEAD(EM75_SCENE_WALK_STEPS, WALK_STEPS, 7499.2f, 0.0f, 7608.1f, 3641, walk_return);

  KIT_LABEL(0x09d318f0);  // the start spot and the point
  steps::next_step(reg(R_S0));
  steps::clear_flag_bit_1(reg(R_S0));
  steps::ground(reg(R_S0));
  KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 92, 1, 0);
  place(reg(R_S0), 3200.0f, 0.0f, 5700.0f, 7282);
  set_point(reg(R_S0), 7347.0f, 0.0f, 7190.0f);
  set_timer(reg(R_S0), 240);
  walk_postures(reg(R_S0), POSTURE_2);
  goto walk_return;

  KIT_LABEL(0x09d31970);
  walk_postures(reg(R_S0), POSTURE_2);
  if (steps::count_down(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 93, 1, 0);
  }
  goto walk_return;

  KIT_LABEL(0x09d319b0);  // the walk starts at frame 70, facing the point
  walk_postures(reg(R_S0), POSTURE_2);
  EM75_FRAME_REACHED(5, 70.0f);
  if (reg(R_V0) != 0) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 3, 1, 24);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(7, game_task::yaw_between_points);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
    set_timer(reg(R_S0), 300);
    walk_postures(reg(R_S0), 0);
  }
  goto walk_return;

  KIT_LABEL(0x09d31a24);  // the snap onto the point
  {
    game_task::vec::Vec3 p = game_task::vec::load3(reg(R_S0) + GAME_ACTOR_POSITION);
    game_task::vec::Vec3 q = game_task::vec::load3(reg(R_S0) + GAME_ACTOR_TARGET_POINT);
    p.y = q.y = 0.0f;
    game_task::vec::store3(kit::add(reg(R_SP), WALK_POSITION), p);
    game_task::vec::store3(kit::add(reg(R_SP), WALK_POINT), q);
    const game_task::vec::Vec3 d = game_task::vec::sub(p, q);
    game_task::vec::store3(kit::add(reg(R_SP), WALK_DIFFERENCE), d);
    guest_regs.f[0] = game_task::vec::vsqrt(game_task::vec::dot(d, d));
  }
  if (guest_regs.f[0] <= SNAP_RADIUS || steps::count_down(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 54, 1, 0);
    place(reg(R_S0), 7347.0f, 0.0f, 7190.0f, 3641);
  }
  goto walk_return;

  KIT_LABEL(0x09d31ae0);
  if (steps::played_out(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(9, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 55, 0, 0);
  }
  goto walk_return;

  KIT_LABEL(0x09d31b18);  // the class-0x20 object at frame 150 and the finish
  EM75_FRAME_WINDOW(10, 150.0f);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(11, em75_spawn_class20_on_entity, ::kit::reg(R_S0));
  }
  if (steps::played_out(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(12, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
  }

  walk_return:
  KIT_LABEL(0x09d31b74);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d31b78);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d32078 em75_action_scene_turn: a0 the actor. A fixed spot, a second spot with the class-0x3d
// object, the turn in place by a falling increment, a third spot and three motions, then the wait
// for progress flag 355.
KIT_ENTRIES(em75_action_scene_turn, inner(0x09d32134), inner(0x09d321a4), inner(0x09d32208), inner(0x09d3224c),
            inner(0x09d323bc), inner(0x09d323f4), inner(0x09d3242c), inner(0x09d3247c), inner(0x09d32480));
constexpr kit::frame_layout EM75_ACTION_SCENE_TURN_FRAME{SCENE_FRAME, {{R_RA, SCENE_RA}, {R_S0, SCENE_S0}}};
KIT_BODY(em75_action_scene_turn) {
  KIT_BEGIN(em75_action_scene_turn);
  KIT_FRAME_OPEN(EM75_ACTION_SCENE_TURN_FRAME);
  reg(R_S0) = reg(R_A0);
  EM75_AREA_SCENE_HEAD(EM75_SCENE_TURN_STEPS, TURN_STEPS, 9264.21f, 3.0f, 9992.87f, 4005, turn_return);

  KIT_LABEL(0x09d32134);  // the first spot
  steps::next_step(reg(R_S0));
  steps::clear_flag_bit_1(reg(R_S0));
  steps::ground(reg(R_S0));
  psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_BIT_0);
  place(reg(R_S0), 13150.0f, 0.0f, 10200.0f, 36409);
  KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion_from_kind_table, reg(R_S0), 92, 0, 0);
  set_timer(reg(R_S0), 180);
  goto turn_return;

  KIT_LABEL(0x09d321a4);  // the second spot
  if (steps::count_down(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 84, 0, 0);
    place(reg(R_S0), 13500.0f, 0.0f, 11000.0f, 36409);
    KIT_CALL_NOADDR_WITH(5, em75_spawn_class3d_on_entity, ::kit::reg(R_S0));
  }
  goto turn_return;

  KIT_LABEL(0x09d32208);
  if (steps::played_out(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 5);
    KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion_from_kind_table, reg(R_S0), 87, 0, 0);
    set_timer(reg(R_S0), 198);
  }
  goto turn_return;

  KIT_LABEL(0x09d3224c);  // the turn in place, its phase falling once layer 0 is done
  if (turn_increment(psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP)) != 0.0f) {
    const f32 yaw = static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW,
                  kit::trunc_w(yaw + turn_increment(psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP))));
  }
  if (steps::played_out(reg(R_S0)) && psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) != 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, kit::sub(psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP), 1));
  }
  if (steps::count_down(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion_from_kind_table, reg(R_S0), 90, 0, 0);
    set_timer(reg(R_S0), 90);
    place(reg(R_S0), 8400.0f, 0.0f, 7700.0f, 4005);
  }
  goto turn_return;

  KIT_LABEL(0x09d323bc);
  if (steps::played_out(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 99, 6, 0);
  }
  goto turn_return;

  KIT_LABEL(0x09d323f4);
  if (steps::played_out(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(9, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 51, 0, 0);
  }
  goto turn_return;

  KIT_LABEL(0x09d3242c);  // the wait for progress flag 355
  KIT_CALL_NOADDR_WITH(10, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 355);
  if (reg(R_V0) == 1) {
    steps::next_step(reg(R_S0));
    end_scene(reg(R_S0));
    KIT_CALL_NOADDR_WITH(11, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
  }

  turn_return:
  KIT_LABEL(0x09d3247c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d32480);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

namespace {

constexpr u32 THREE_LAYER_STEPS = 18;
constexpr u32 EMITTING = GAME_ACTOR_EMITTING;  // bit 0x20 of +1592 while the sequence runs
constexpr u32 OPENING_FLAG = 0x20000;
// The frame of the three-layer sequence: s0 (the work block at +1936) +4, s1 (the actor) +8, ra +12.
constexpr u32 TL_FRAME = 16, TL_S0 = 4, TL_S1 = 8, TL_RA = 12;

void hide(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & ~GAME_ACTOR_SHOWN);
  psp_store_u32(actor + GAME_ACTOR_FLAGS, psp_load_u32(actor + GAME_ACTOR_FLAGS) | GAME_ACTOR_HIDDEN);
}
void show(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) | GAME_ACTOR_SHOWN);
  psp_store_u32(actor + GAME_ACTOR_FLAGS, psp_load_u32(actor + GAME_ACTOR_FLAGS) & ~GAME_ACTOR_HIDDEN);
}
void set_angles(u32 actor, u32 x, u32 yaw, u32 z) {
  psp_store_u32(actor + GAME_ACTOR_PITCH, x);
  psp_store_u32(actor + GAME_ACTOR_YAW, yaw);
  psp_store_u32(actor + GAME_ACTOR_ROLL, z);
}
void add_word(u32 address, u32 amount) { psp_store_u32(address, kit::add(psp_load_u32(address), amount)); }
void add_float(u32 address, f32 amount) { psp_store_float(address, psp_load_float(address) + amount); }
void set_speed(u32 actor, f32 speed) { psp_store_float(actor + GAME_ACTOR_MOTION_SPEED, speed); }
// The move triple of the work block: (0, the yaw, 0).
void aim_work(u32 actor, u32 work) {
  psp_store_u32(work + EM75_MONSTER_MOVE_ANGLES - EM75_MONSTER_ACTION_WORK + 8, 0);
  psp_store_u32(work + EM75_MONSTER_MOVE_ANGLES - EM75_MONSTER_ACTION_WORK, 0);
  psp_store_u32(work + EM75_MONSTER_MOVE_ANGLES - EM75_MONSTER_ACTION_WORK + 4, psp_load_u32(actor + GAME_ACTOR_YAW));
}

}  // namespace

// The three layers' motions ID, ID + 200 and ID + 400 on layers 0, 1 and 2 with (A2, A3).
#define EM75_TL_LAYERS(N, ID, A2, A3)                                 \
  reg(R_A0) = reg(R_S1);                                             \
  reg(R_A1) = (ID);                                                  \
  reg(R_A2) = (A2);                                                  \
  reg(R_A3) = (A3);                                                  \
  reg(R_T0) = 0;                                                     \
  KIT_CALL_NOADDR(N##0, game_task::actor_set_layer_motion);          \
  reg(R_A0) = reg(R_S1);                                             \
  reg(R_A1) = (ID) + 200;                                            \
  reg(R_A2) = (A2);                                                  \
  reg(R_A3) = (A3);                                                  \
  reg(R_T0) = 1;                                                     \
  KIT_CALL_NOADDR(N##1, game_task::actor_set_layer_motion);          \
  reg(R_A0) = reg(R_S1);                                             \
  reg(R_A1) = (ID) + 400;                                            \
  reg(R_A2) = (A2);                                                  \
  reg(R_A3) = (A3);                                                  \
  reg(R_T0) = 2;                                                     \
  KIT_CALL_NOADDR(N##2, game_task::actor_set_layer_motion)
// The three steps of the keyed tracks: the position track's velocity, the move, the angle track.
#define EM75_TL_TRACKS(N)                                                                         \
  KIT_CALL_NOADDR_WITH(N##0, em75_move_track_step, reg(R_S1));                                    \
  KIT_CALL_NOADDR_WITH(N##1, game_task::actor_move_by_velocity, reg(R_S1),                        \
                       kit::add(reg(R_S0), EM75_MONSTER_MOVE_ANGLES - EM75_MONSTER_ACTION_WORK)); \
  KIT_CALL_NOADDR_WITH(N##2, em75_track_advance, reg(R_S1))

// 0x09d32490 em75_action_scene_three_layer: a0 the actor. Eighteen timed cases driving layers 0 to
// 2 in lockstep: fixed spots, the hidden and shown flags, an arc, a spin and the keyed tracks, then
// the finish.
KIT_ENTRIES(em75_action_scene_three_layer, inner(0x09d3250c), inner(0x09d325e4), inner(0x09d3262c),
            inner(0x09d32674), inner(0x09d32738), inner(0x09d327a4), inner(0x09d3280c), inner(0x09d32874),
            inner(0x09d3295c), inner(0x09d329ec), inner(0x09d32a34), inner(0x09d32afc), inner(0x09d32c04),
            inner(0x09d32c94), inner(0x09d32d24), inner(0x09d32dc0), inner(0x09d32e74), inner(0x09d32f0c),
            inner(0x09d32f8c), inner(0x09d32f90));
constexpr kit::frame_layout EM75_ACTION_SCENE_THREE_LAYER_FRAME{TL_FRAME, {{R_RA, TL_RA}, {R_S1, TL_S1},
                                                                          {R_S0, TL_S0}}};
KIT_BODY(em75_action_scene_three_layer) {
  KIT_BEGIN(em75_action_scene_three_layer);
  KIT_FRAME_OPEN(EM75_ACTION_SCENE_THREE_LAYER_FRAME);
  hold_scene(reg(R_A0));
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, SCENE_HOLD);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_BIT_0);
  set_speed(reg(R_A0), 1.0f);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_SPEED_COUNT, SCENE_HOLD);
  guest_regs.f[12] = 1.0f;
  psp_store_u32(reg(R_A0) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_A0) + GAME_ACTOR_MOTION_FLAGS) | EMITTING);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), 1936);
  reg(R_A2) = step_of(reg(R_S1));
  if (reg(R_A2) >= THREE_LAYER_STEPS) goto three_layer_return;
  reg(R_A1) = EM75_SCENE_THREE_LAYER_STEPS;
  KIT_JUMP(psp_load_u32(kit::add(reg(R_A1), 4 * reg(R_A2))));

  KIT_LABEL(0x09d3250c);  // the first spot, hidden
  steps::next_step(reg(R_S1));
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, POSTURE_2);
  steps::clear_flag_bit_1(reg(R_S1));
  KIT_CALL_NOADDR_WITH(1, game_task::actor_reset_size_percent, reg(R_S1));
  place(reg(R_S1), 12064.4f, 1621.8f, 13149.8f, 32459);
  set_angles(reg(R_S1), 4515, 32459, 65446);
  EM75_TL_LAYERS(32, 1001, 0, 0);
  set_speed(reg(R_S1), 0.0f);
  hide(reg(R_S1));
  set_timer(reg(R_S1), 551);
  goto three_layer_return;

  KIT_LABEL(0x09d325e4);
  if (steps::count_down(reg(R_S1))) {
    steps::next_step(reg(R_S1));
    set_speed(reg(R_S1), guest_regs.f[12]);
    show(reg(R_S1));
    set_timer(reg(R_S1), 91);
  }
  goto three_layer_return;

  KIT_LABEL(0x09d3262c);
  if (steps::count_down(reg(R_S1))) {
    steps::next_step(reg(R_S1));
    set_timer(reg(R_S1), 20);
    hide(reg(R_S1));
  }
  goto three_layer_return;

  KIT_LABEL(0x09d32674);  // the second spot
  if (steps::count_down(reg(R_S1))) {
    steps::next_step(reg(R_S1));
    place(reg(R_S1), 11998.0f, 2025.9f, 13750.8f, 36046);
    set_angles(reg(R_S1), 3277, 36046, 2621);
    EM75_TL_LAYERS(33, 1051, 0, 206);
    set_timer(reg(R_S1), 75);
    show(reg(R_S1));
  }
  goto three_layer_return;

  KIT_LABEL(0x09d32738);
  if (steps::count_down(reg(R_S1))) {
    steps::next_step(reg(R_S1));
    EM75_TL_LAYERS(34, 1100, 4, 10);
    set_timer(reg(R_S1), 5);
  }
  goto three_layer_return;

  KIT_LABEL(0x09d327a4);  // the tilt and the rise
  steps::count_down(reg(R_S1));
  add_word(reg(R_S1) + GAME_ACTOR_ROLL, 65319);
  add_word(reg(R_S1) + GAME_ACTOR_PITCH, 65410);
  add_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, 6.13616f);
  if (kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER)) < 1) {
    steps::next_step(reg(R_S1));
    set_timer(reg(R_S1), 11);
  }
  goto three_layer_return;

  KIT_LABEL(0x09d3280c);  // the arc's start
  if (steps::count_down(reg(R_S1))) {
    steps::next_step(reg(R_S1));
    aim_work(reg(R_S1), reg(R_S0));
    KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, reg(R_S1));
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, 222.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, -10.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION + 4, -5.0f);
    add_word(reg(R_S0) + EM75_MONSTER_MOVE_ANGLES - EM75_MONSTER_ACTION_WORK + 4, 8192);
    psp_store_u32(reg(R_S0) + EM75_MONSTER_SCENE_TURN - EM75_MONSTER_ACTION_WORK, 63898);
    set_timer(reg(R_S1), 5);
  }
  goto three_layer_return;

  KIT_LABEL(0x09d32874);  // the arc, turning
  steps::count_down(reg(R_S1));
  KIT_CALL_NOADDR_WITH(6, game_task::actor_move_and_accelerate, reg(R_S1),
                       kit::add(reg(R_S0), EM75_MONSTER_MOVE_ANGLES - EM75_MONSTER_ACTION_WORK));
  add_word(reg(R_S1) + GAME_ACTOR_YAW, psp_load_u32(reg(R_S0) + EM75_MONSTER_SCENE_TURN - EM75_MONSTER_ACTION_WORK));
  if (kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER)) <= 0) {
    steps::next_step(reg(R_S1));
    place(reg(R_S1), 12787.459f, -4.1501f, 11285.628f, 34134);
    set_angles(reg(R_S1), 0, 34134, 0);
    psp_store_u32(reg(R_S0) + EM75_MONSTER_MOVE_ANGLES - EM75_MONSTER_ACTION_WORK + 4, 34134);
    EM75_TL_LAYERS(37, 1100, 0, 44);
    set_timer(reg(R_S1), 7);
    KIT_CALL_NOADDR_WITH(8, eboot::actor_clear_velocity_acceleration, reg(R_S1));
    psp_store_float(reg(R_S1) + GAME_ACTOR_VELOCITY, 165.86429f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, 52.478573f);
  }
  goto three_layer_return;

  KIT_LABEL(0x09d3295c);  // the slide, turning
  steps::count_down(reg(R_S1));
  KIT_CALL_NOADDR_WITH(9, game_task::actor_move_by_velocity, reg(R_S1),
                       kit::add(reg(R_S0), EM75_MONSTER_MOVE_ANGLES - EM75_MONSTER_ACTION_WORK));
  add_word(reg(R_S1) + GAME_ACTOR_YAW, 63899);
  if (kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER)) <= 0) {
    steps::next_step(reg(R_S1));
    EM75_TL_LAYERS(40, 1101, 0, 0);
    set_timer(reg(R_S1), 46);
  }
  goto three_layer_return;

  KIT_LABEL(0x09d329ec);
  if (steps::count_down(reg(R_S1))) {
    steps::next_step(reg(R_S1));
    set_timer(reg(R_S1), 61);
    hide(reg(R_S1));
  }
  goto three_layer_return;

  KIT_LABEL(0x09d32a34);  // the third spot, slow
  if (steps::count_down(reg(R_S1))) {
    steps::next_step(reg(R_S1));
    place(reg(R_S1), 11593.8f, -119.4f, 11076.0f, 24449);
    set_angles(reg(R_S1), 0, 24449, 0);
    set_speed(reg(R_S1), 0.4f);
    EM75_TL_LAYERS(41, 1080, 0, 86);
    set_timer(reg(R_S1), 51);
    show(reg(R_S1));
  }
  goto three_layer_return;

  KIT_LABEL(0x09d32afc);  // the slow rise, then the tracks' start
  steps::count_down(reg(R_S1));
  set_speed(reg(R_S1), 0.4f);
  if (kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER)) >= 28) {
    add_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, 1.8304347f);
  }
  if (kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER)) <= 0) {
    steps::next_step(reg(R_S1));
    place(reg(R_S1), 12865.557f, 0.0f, 13834.851f, 11059);
    set_angles(reg(R_S1), 0, 11059, 0);
    aim_work(reg(R_S1), reg(R_S0));
    set_speed(reg(R_S1), 1.0f);
    EM75_TL_LAYERS(42, 1117, 0, 38);
    KIT_CALL_NOADDR_WITH(13, em75_move_track_start, reg(R_S1), 0);
    KIT_CALL_NOADDR_WITH(14, em75_turn_track_start, reg(R_S1), 0);
    set_timer(reg(R_S1), 10);
  }
  goto three_layer_return;

  KIT_LABEL(0x09d32c04);
  steps::count_down(reg(R_S1));
  EM75_TL_TRACKS(15);
  if (kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER)) <= 0) {
    steps::next_step(reg(R_S1));
    EM75_TL_LAYERS(46, 1118, 2, 0);
    set_timer(reg(R_S1), 30);
  }
  goto three_layer_return;

  KIT_LABEL(0x09d32c94);
  steps::count_down(reg(R_S1));
  EM75_TL_TRACKS(17);
  if (kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER)) <= 0) {
    steps::next_step(reg(R_S1));
    EM75_TL_LAYERS(48, 1108, 4, 10);
    set_timer(reg(R_S1), 13);
  }
  goto three_layer_return;

  KIT_LABEL(0x09d32d24);  // the tracks with flag 0x20000, still on the last update
  steps::count_down(reg(R_S1));
  KIT_CALL_NOADDR_WITH(19, eboot::actor_flags_set, reg(R_S1), OPENING_FLAG);
  EM75_TL_TRACKS(20);
  if (psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER) == 1) set_speed(reg(R_S1), 0.0f);
  if (kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER)) <= 0) {
    steps::next_step(reg(R_S1));
    set_timer(reg(R_S1), 101);
    KIT_CALL_NOADDR_WITH(21, eboot::actor_flags_clear, reg(R_S1), OPENING_FLAG);
    set_speed(reg(R_S1), 1.0f);
    hide(reg(R_S1));
  }
  goto three_layer_return;

  KIT_LABEL(0x09d32dc0);  // the fourth spot
  if (steps::count_down(reg(R_S1))) {
    steps::next_step(reg(R_S1));
    place(reg(R_S1), 12984.726f, 0.0f, 15542.871f, 34271);
    set_angles(reg(R_S1), 0, 34271, 0);
    EM75_TL_LAYERS(52, 1102, 0, 16);
    set_timer(reg(R_S1), 60);
    show(reg(R_S1));
  }
  goto three_layer_return;

  KIT_LABEL(0x09d32e74);  // the last spot
  if (steps::count_down(reg(R_S1))) {
    steps::next_step(reg(R_S1));
    place(reg(R_S1), 13121.055f, 0.0f, 15185.645f, 32769);
    set_angles(reg(R_S1), 0, 32769, 0);
    EM75_TL_LAYERS(53, 1051, 0, 0);
    set_timer(reg(R_S1), 211);
  }
  goto three_layer_return;

  KIT_LABEL(0x09d32f0c);  // the class-0x23 object at 180, then the end
  steps::count_down(reg(R_S1));
  if (psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER) == 180) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = EM75_SCENE_CLASS23_OFFSET;
    reg(R_A2) = EM75_SCENE_CLASS23_EXTRA_OFFSET;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(24, em75_spawn_class23_on_entity);
  }
  if (kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER)) <= 0) {
    steps::next_step(reg(R_S1));
    steps::ground(reg(R_S1));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(reg(R_S1) + GAME_ACTOR_SCAN_HOLD, 0);
    psp_store_u16(reg(R_S1) + GAME_ACTOR_COUNTDOWN_698_, 0);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S1) + GAME_ACTOR_COLLISION_FLAGS) | FLAG_BIT_0);
    psp_store_u16(reg(R_S1) + GAME_ACTOR_SPEED_COUNT, 0);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS) & ~EMITTING);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(25, em75_action_finish);
  }

  three_layer_return:
  KIT_LABEL(0x09d32f8c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d32f90);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

namespace {

constexpr u32 ARRIVAL_STEPS = 7;
constexpr u32 HIDDEN_WAIT = 540;
constexpr f32 ARRIVAL_TURN = 1170.0f;

}  // namespace

// 0x09d31228 em75_action_6_0: a0 the actor. The arrival: hidden at (6200, 0, 8800) for 540
// updates, then shown with motions 47, 48, 80 (the facing set at frames 182 and 286), 7 (turning
// in frames [16, 44) by the motion speed) and 46, and the wait for progress flag 347.
KIT_ENTRIES(em75_action_6_0, inner(0x09d3127c), inner(0x09d312e8), inner(0x09d31334), inner(0x09d31368),
            inner(0x09d3139c), inner(0x09d31408), inner(0x09d314d4), inner(0x09d31524), inner(0x09d31528));
constexpr kit::frame_layout EM75_ACTION_6_0_FRAME{SCENE_FRAME, {{R_RA, SCENE_RA}, {R_S0, SCENE_S0}}};
KIT_BODY(em75_action_6_0) {
  KIT_BEGIN(em75_action_6_0);
  KIT_FRAME_OPEN(EM75_ACTION_6_0_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_BIT_0);
  hold_scene(reg(R_S0));
  reg(R_A2) = step_of(reg(R_S0));
  if (reg(R_A2) >= ARRIVAL_STEPS) goto arrival_return;
  reg(R_A1) = EM75_ARRIVAL_STEPS;
  KIT_JUMP(psp_load_u32(kit::add(reg(R_A1), 4 * reg(R_A2))));

  KIT_LABEL(0x09d3127c);  // placed and hidden for the wait
  steps::next_step(reg(R_S0));
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);
  hide(reg(R_S0));
  steps::ground(reg(R_S0));
  place(reg(R_S0), 6200.0f, 0.0f, 8800.0f, 0x4000);
  set_timer(reg(R_S0), HIDDEN_WAIT);
  goto arrival_return;

  KIT_LABEL(0x09d312e8);  // shown when the wait has run out
  if (steps::count_down(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 47, 0, 0);
    show(reg(R_S0));
  }
  goto arrival_return;

  KIT_LABEL(0x09d31334);
  if (steps::played_out(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 48, 0, 0);
  }
  goto arrival_return;

  KIT_LABEL(0x09d31368);
  if (steps::played_out(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 80, 1, 110);
  }
  goto arrival_return;

  KIT_LABEL(0x09d3139c);  // the facings of motion 80
  EM75_FRAME_WINDOW(5, 182.0f);
  if (reg(R_V0) != 0) psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, 10923);
  EM75_FRAME_REACHED(6, 286.0f);
  if (reg(R_V0) != 0) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 7, 1, 6);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, 0xEE39);
  }
  goto arrival_return;

  KIT_LABEL(0x09d31408);  // the turn of motion 7
  EM75_FRAME_REACHED(8, 16.0f);
  if (reg(R_V0) != 0) {
    EM75_FRAME_REACHED(9, 44.0f);
    if (reg(R_V0) == 0) {
      const u32 turn = kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED) * ARRIVAL_TURN) & 0xFFFF;
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), turn));
    }
  }
  if (steps::played_out(reg(R_S0))) {
    steps::next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 46, 8, 0);
  }
  goto arrival_return;

  KIT_LABEL(0x09d314d4);  // the wait for progress flag 347
  KIT_CALL_NOADDR_WITH(11, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 347);
  if ((reg(R_V0) & 0xFF) == 1) {
    steps::next_step(reg(R_S0));
    end_scene(reg(R_S0));
    KIT_CALL_NOADDR_WITH(12, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
  }

  arrival_return:
  KIT_LABEL(0x09d31524);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d31528);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
