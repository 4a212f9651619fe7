// The em20 scripted routes: fixed placements and target points, legs toward them through a chain
// of motions, and a last step that waits for a progress flag of the game (323 for route A, 325 for
// route B) before the action finishes. Each head jumps to its step's case through the overlay's
// table; route A moves by its velocity and keeps the monster on its floor, route B only places it.
// Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace game::em20 {

using kit::reg;

namespace {

// The heads' frames (route A 96 bytes, route B 128): s0 the monster +0, s1 its motion block +4,
// ra +12; the step read by the head stays in a2 for the cases.
constexpr u32 ROUTE_A_FRAME = 96, ROUTE_B_FRAME = 128, ROUTE_S0 = 0, ROUTE_S1 = 4, ROUTE_RA = 12;
// A route's frame of SIZE bytes: ra, s1 (the motion block) and s0 (the monster). Route B's exit
// reloads ra apart from s0 and s1 (an entry stands between them), so it closes in two parts.
consteval kit::frame_layout route_frame(u32 size) {
  return {size, {{R_RA, ROUTE_RA}, {R_S1, ROUTE_S1}, {R_S0, ROUTE_S0}}};
}
constexpr u32 ROUTE_STEPS = 9, ROUTE_MARK = 5, AIRBORNE = 2;
constexpr u32 FLAG_BIT_0 = 1;
constexpr u32 ROUTE_A_FLAG = 323, ROUTE_B_FLAG = 325;
constexpr u32 LEG_FRAMES = 300, WAIT_FRAMES = 150, FIRST_LEG_FRAMES = 180;
constexpr u32 QUARTER_TURN = 16384;
constexpr u32 LAYER1_AT = 40, LAYER2_AT = 10;
constexpr f32 LEG_A = 500.0f, LEG_B = 200.0f, LEG_SPEED = 50.0f, SINK_SPEED = -8.0f;
constexpr f32 QUARTER_TURN_UNITS = 16384.0f;

inline u32 monster() { return reg(R_S0); }
inline void vec3(u32 a, f32 x, f32 y, f32 z) {
  psp_store_float(a, x);
  psp_store_float(a + 4, y);
  psp_store_float(a + 8, z);
}
inline void place(f32 x, f32 y, f32 z) { vec3(monster() + GAME_ACTOR_POSITION, x, y, z); }
inline void target(f32 x, f32 y, f32 z) { vec3(monster() + GAME_ACTOR_TARGET_POINT, x, y, z); }
inline void timer(u32 frames) { psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, frames); }
inline void flags_and(u32 mask) {
  psp_store_u32(monster() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(monster() + GAME_ACTOR_COLLISION_FLAGS) & mask);
}
// The leg test with the limit LIMIT: the timer counted down; true once it has run out or the
// target point lies within the limit over x and z.
inline bool leg_ends(f32 limit) {
  const f32 d = forms::flat_distance(monster());
  return !(kit::as_signed(forms::timer_down(monster())) > 0 && !(d <= limit));
}
inline void marks(u32 v) {
  psp_store_u8(monster() + GAME_ACTOR_AREA_POINT_BLOCK, v);
  psp_store_u16(monster() + GAME_ACTOR_SCAN_HOLD, v);
}

}  // namespace

// Face the target point: pitch and roll 0, the yaw from the position to it. Numbered N.
#define EM20_ROUTE_FACE(N)                                                                                                                                   \
  psp_store_u32(monster() + GAME_ACTOR_PITCH, 0);                                                                                                            \
  KIT_CALL_NOADDR_WITH(N, game_task::yaw_between_points, reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_POSITION), kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT)); \
  psp_store_u32(monster() + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);                                                                                             \
  psp_store_u32(monster() + GAME_ACTOR_ROLL, 0)

// Route A's move by (0, yaw, 0), the record's pitch and roll set when the leg starts. Numbered N.
#define EM20_ROUTE_MOVE(N)                                                                           \
  psp_store_u32(monster() + EM20_MONSTER_MOVE_ANGLES + 4, psp_load_u32(monster() + GAME_ACTOR_YAW)); \
  KIT_CALL_NOADDR_WITH(N, game_task::actor_move_by_velocity, ::kit::reg(R_S0), kit::add(reg(R_S1), EM20_MONSTER_MOVE_ANGLES - EM20_MONSTER_MOTION_BLOCK))

// A leg's start: velocity and acceleration cleared, forward at 50, a level move, the leg's timer.
// Numbered N.
#define EM20_ROUTE_LEG(N)                                                              \
  KIT_CALL_NOADDR_WITH(N, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0)); \
  psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, LEG_SPEED);                    \
  psp_store_u32(monster() + EM20_MONSTER_MOVE_ANGLES, 0);                              \
  psp_store_u32(monster() + EM20_MONSTER_MOVE_ANGLES + 8, 0);                          \
  timer(LEG_FRAMES)

// The last step: once the progress flag FLAG is set, the route's marks cleared and the finish.
// Numbered N0, N1.
#define EM20_ROUTE_WAIT_FLAG(N, FLAG)                                 \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                           \
  reg(R_A1) = (FLAG);                                                 \
  KIT_CALL_NOADDR(N##0, eboot::progress_flag_test);                   \
  if ((reg(R_V0) & 0xFF) == 1) {                                      \
    forms::set_step(monster(), 9);                                    \
    marks(0);                                                         \
    KIT_CALL_NOADDR_WITH(N##1, em20_finish_action, ::kit::reg(R_S0)); \
  }

// The head: the frame, the route's marks, the step in a2 and the jump to its case.
#define EM20_ROUTE_HEAD(FRAME, TABLE, TAIL)                                         \
  KIT_FRAME_OPEN(route_frame(FRAME));                                               \
  reg(R_S0) = reg(R_A0);                                                            \
  reg(R_S1) = kit::add(reg(R_A0), EM20_MONSTER_MOTION_BLOCK);                       \
  marks(ROUTE_MARK);                                                                \
  reg(R_A2) = forms::step_of(monster());                                            \
  if (reg(R_A2) >= ROUTE_STEPS) goto TAIL;                                          \
  KIT_JUMP(psp_load_u32((TABLE) + 4 * reg(R_A2)))

// 0x09d27fb0 em20_route_a: a0 the monster. Two legs by the velocity, a sinking drop below the
// floor, a landing, a placed quarter-turn motion, layered motions, a timed motion and the wait for
// flag 323; every call ends in the floor clamp (the tail 0x09d28544 loads the floor height into
// f0 for the clamp 0x09d28548).
KIT_ENTRIES(em20_route_a, inner(0x09d27ffc), inner(0x09d280c4), inner(0x09d281e8), inner(0x09d282ac),
            inner(0x09d28300), inner(0x09d28394), inner(0x09d28434), inner(0x09d284c0), inner(0x09d28508),
            inner(0x09d28544), inner(0x09d28548));
KIT_BODY(em20_route_a) {
  KIT_BEGIN(em20_route_a);
  EM20_ROUTE_HEAD(ROUTE_A_FRAME, EM20_ROUTE_A_STEPS, tail);

  KIT_LABEL(0x09d27ffc);  // placed at the start, toward the first point
  forms::set_step(monster(), kit::add(reg(R_A2), 1) & 0xFF);
  forms::clear_flag_bit_1(monster());
  psp_store_u8(monster() + GAME_ACTOR_GROUND, AIRBORNE);
  place(10051.0f, 1040.0f, 8395.0f);
  target(12865.0f, 1040.0f, 9646.0f);
  EM20_ROUTE_FACE(1);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_reset_size_percent, ::kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 14, 0, 0);
  EM20_ROUTE_LEG(4);
  flags_and(~FLAG_BIT_0);
  goto tail;

  KIT_LABEL(0x09d280c4);  // the first leg
  EM20_ROUTE_MOVE(10);
  if (leg_ends(LEG_A)) {
    forms::set_step(monster(), 2);
    place(11375.0f, 1840.0f, 8983.0f);
    target(12865.0f, 1840.0f, 9646.0f);
    EM20_ROUTE_FACE(11);
    KIT_CALL_NOADDR_WITH(12, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 12, 0, 0);
    EM20_ROUTE_LEG(13);
  }
  goto tail;

  KIT_LABEL(0x09d281e8);  // the second leg, then the sinking motion
  EM20_ROUTE_MOVE(20);
  if (leg_ends(LEG_A)) {
    forms::set_step(monster(), 3);
    psp_store_u32(monster() + GAME_ACTOR_COLLISION_FLAGS,
                  psp_load_u32(monster() + GAME_ACTOR_COLLISION_FLAGS) | FLAG_BIT_0);
    KIT_CALL_NOADDR_WITH(21, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    KIT_CALL_NOADDR_WITH(22, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
    psp_store_float(monster() + GAME_ACTOR_LIFT_A, SINK_SPEED);
  }
  goto tail;

  KIT_LABEL(0x09d282ac);  // sinking until below the floor
  EM20_ROUTE_MOVE(30);
  if (forms::floor_height(monster()) > forms::height(monster())) {
    forms::set_step(monster(), 4);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(31, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0);
  }
  goto tail;

  KIT_LABEL(0x09d28300);  // the landing's end: placed a quarter turn short of the start point
  if (forms::layer_ended(monster(), 0)) {
    forms::set_step(monster(), 5);
    KIT_CALL_NOADDR_WITH(40, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 6, 0, 0);
    timer(0);
    place(12426.0f, 1040.0f, 9451.0f);
    target(10051.0f, 1040.0f, 8395.0f);
    psp_store_u32(monster() + GAME_ACTOR_PITCH, 0);
    KIT_CALL_NOADDR_WITH(41, game_task::yaw_between_points, reg(R_S0), kit::add(reg(R_S0), GAME_ACTOR_POSITION), kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
    psp_store_u32(monster() + GAME_ACTOR_YAW, kit::sub(reg(R_V0), QUARTER_TURN));
    psp_store_u32(monster() + GAME_ACTOR_ROLL, 0);
  }
  goto tail;

  KIT_LABEL(0x09d28394);  // a quarter turn over half the motion's frames
  psp_store_u32(monster() + GAME_ACTOR_YAW,
                kit::add(psp_load_u32(monster() + GAME_ACTOR_YAW),
                         kit::trunc_w(psp_load_float(monster() + GAME_ACTOR_MOTION_SPEED) *
                                      (QUARTER_TURN_UNITS / (psp_load_float(monster() + GAME_ACTOR_LAYER0_END) * 0.5f)))));
  if (forms::layer_ended(monster(), 0)) {
    forms::set_step(monster(), 6);
    KIT_CALL_NOADDR_WITH(50, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);
    timer(0);
  }
  goto tail;

  KIT_LABEL(0x09d28434);  // layered motions on layers 1 and 2 by the frame count
  timer(kit::add(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), 1));
  if (psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER) == LAYER1_AT) {
    KIT_CALL_NOADDR_WITH(60, ::game::game_task::actor_set_layer_motion, ::kit::reg(R_S0), 1220, 10, 0, 1);
  }
  if (psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER) == LAYER2_AT) {
    KIT_CALL_NOADDR_WITH(61, ::game::game_task::actor_set_layer_motion, ::kit::reg(R_S0), 1427, 10, 0, 2);
  }
  if (forms::layer_ended(monster(), 1)) {
    forms::set_step(monster(), 7);
    KIT_CALL_NOADDR_WITH(62, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 51, 0, 0);
    timer(1);
  }
  goto tail;

  KIT_LABEL(0x09d284c0);  // motion 51 to its end, then the timer
  if (forms::layer_ended(monster(), 0) && kit::as_signed(forms::timer_down(monster())) <= 0) {
    forms::set_step(monster(), 8);
    KIT_CALL_NOADDR_WITH(70, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 105, 0, 0);
  }
  goto tail;

  KIT_LABEL(0x09d28508);
  EM20_ROUTE_WAIT_FLAG(8, ROUTE_A_FLAG);

tail:
  KIT_LABEL(0x09d28544);
  guest_regs.f[0] = forms::floor_height(monster());
  KIT_LABEL(0x09d28548);
  if (forms::height(monster()) < guest_regs.f[0]) psp_store_float(monster() + GAME_ACTOR_POSITION_Y, guest_regs.f[0]);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28578 em20_route_b: a0 the monster. A wait, legs toward four placed points (the positions
// only placed, never moved), a motion, a last leg with the timer's low bit in +1992, a timed
// motion and the wait for flag 325; no floor clamp (the tail 0x09d28a1c reloads ra, the return
// 0x09d28a20 the saved registers).
KIT_ENTRIES(em20_route_b, inner(0x09d285c4), inner(0x09d2865c), inner(0x09d286b4), inner(0x09d287ec),
            inner(0x09d288a4), inner(0x09d288fc), inner(0x09d289ac), inner(0x09d289e0), inner(0x09d28a1c),
            inner(0x09d28a20));
KIT_BODY(em20_route_b) {
  KIT_BEGIN(em20_route_b);
  EM20_ROUTE_HEAD(ROUTE_B_FRAME, EM20_ROUTE_B_STEPS, tail);

  KIT_LABEL(0x09d285c4);  // placed at the start, waiting
  forms::set_step(monster(), kit::add(reg(R_A2), 1) & 0xFF);
  forms::clear_flag_bit_1(monster());
  psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
  place(11143.0f, 0.0f, 8410.0f);
  target(12337.0f, 0.0f, 6924.0f);
  EM20_ROUTE_FACE(1);
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);
  KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
  timer(WAIT_FRAMES);
  goto tail;

  KIT_LABEL(0x09d2865c);  // the wait, then the first leg's motion
  if (kit::as_signed(forms::timer_down(monster())) > 0) goto tail;
  forms::set_step(monster(), 2);
  EM20_ROUTE_FACE(10);
  KIT_CALL_NOADDR_WITH(11, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 3, 0, 0);
  timer(FIRST_LEG_FRAMES);
  goto tail;

  KIT_LABEL(0x09d286b4);  // the legs of steps 2 and 3
  if (leg_ends(LEG_B)) {
    if (forms::step_of(monster()) == 3) {
      place(12337.0f, 0.0f, 6924.0f);
      target(9316.0f, 0.0f, 10795.0f);
    } else if (forms::step_of(monster()) == 2) {
      target(8847.0f, 0.0f, 12034.0f);
      KIT_CALL_NOADDR_WITH(20, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 104, 0, 0);
    }
    forms::next_step(monster());
    EM20_ROUTE_FACE(21);
    timer(LEG_FRAMES);
  }
  goto tail;

  KIT_LABEL(0x09d287ec);  // the leg of step 4
  if (leg_ends(LEG_B)) {
    forms::set_step(monster(), 5);
    target(8530.0f, 0.0f, 12074.0f);
    KIT_CALL_NOADDR_WITH(30, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 101, 0, 0);
  }
  goto tail;

  KIT_LABEL(0x09d288a4);  // motion 101 to its end
  if (forms::layer_ended(monster(), 0)) {
    forms::set_step(monster(), 6);
    EM20_ROUTE_FACE(40);
    KIT_CALL_NOADDR_WITH(41, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 3, 0, 0);
    timer(WAIT_FRAMES);
  }
  goto tail;

  KIT_LABEL(0x09d288fc);  // the last leg, the timer's low bit marked
  psp_store_u8(monster() + EM20_MONSTER_ALTERNATE_FRAME, psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER) & 1);
  if (leg_ends(LEG_B)) {
    forms::set_step(monster(), 7);
    KIT_CALL_NOADDR_WITH(50, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 51, 0, 0);
    psp_store_u8(monster() + EM20_MONSTER_ALTERNATE_FRAME, 0);
    timer(LEG_FRAMES);
  }
  goto tail;

  KIT_LABEL(0x09d289ac);  // motion 51 for its frames
  if (kit::as_signed(forms::timer_down(monster())) <= 0) {
    forms::set_step(monster(), 8);
    KIT_CALL_NOADDR_WITH(60, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);
  }
  goto tail;

  KIT_LABEL(0x09d289e0);
  EM20_ROUTE_WAIT_FLAG(7, ROUTE_B_FLAG);

tail:
  KIT_LABEL(0x09d28a1c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d28a20);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em20
