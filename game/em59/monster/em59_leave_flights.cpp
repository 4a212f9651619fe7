// The em59 monster's flights that leave the area (actions 6/1 and 6/2): the take-off from the
// ground with motions 73, 62 and 10, the curves from frame 58 to 72, the straight climb to 600 x
// its size and motion 19, then the accelerating flight upward to 50,000 and the cruise; the
// fly-off runs that flight alone for a monster already in the air. Main thread only, while em59
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_flight.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em59/em59_monster.h"
#include "game_records/em59/globals.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 FRAME = 16;
constexpr u32 STEPS = 9;
constexpr u32 HELD = 5;
constexpr f32 CHAIN_FRAME = 96.0f, CURVES_FROM = 58.0f, CURVES_UNTIL = 72.0f;
constexpr f32 CLIMB_STEP = 30.0f, CLIMB_HEIGHT = 600.0f;
constexpr f32 FLIGHT_RISE = 10.0f, RISE_STEP = 0.75f, RISE_TOP = 100.0f, RISE_FREE = 500.0f;
constexpr f32 FLIGHT_CEILING = 50000.0f, CRUISE_SPEED = 10.0f;
constexpr u32 RECORD_FLY = 18;

void hold_bytes(u32 m) {
  psp_store_u8(m + GAME_ACTOR_AREA_POINT_BLOCK, HELD);
  psp_store_u16(m + GAME_ACTOR_SCAN_HOLD, HELD);
}

void window_args(u32 m, f32 frame) {
  reg(R_A0) = kit::add(m, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

void rotation_move_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = kit::add(m, GAME_ACTOR_PITCH);
}

// After the move of the flight step: the rise speeds up above 500 until 100, and the flight ends
// at 50,000 (true: the step goes on to the cruise).
void rise(u32 m) {
  const f32 y = psp_load_float(m + GAME_ACTOR_POSITION_Y);
  const f32 vy = psp_load_float(m + GAME_ACTOR_LIFT_A);
  if (y > psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT) + RISE_FREE && vy < RISE_TOP) {
    psp_store_float(m + GAME_ACTOR_LIFT_A, vy + RISE_STEP);
  }
}
bool at_ceiling(u32 m) { return psp_load_float(m + GAME_ACTOR_POSITION_Y) >= FLIGHT_CEILING; }

void next_step(u32 m) { set_step(m, kit::add(step_of(m), 1) & 0xFF); }

}  // namespace

// The start of the flight: motion 18, the velocity cleared to a rise of 10, the status 0; calls
// without a site numbered N1 to N3 on the monster in s1.
#define EM59_START_LEAVING_FLIGHT(N)                                   \
  do {                                                                 \
    motion_args(reg(R_S1), RECORD_FLY);                                \
    KIT_CALL_NOADDR(N##1, game_task::actor_set_motion);                \
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 0);             \
    reg(R_A0) = reg(R_S1);                                             \
    KIT_CALL_NOADDR(N##2, eboot::actor_clear_velocity_acceleration);   \
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, FLIGHT_RISE);       \
    reg(R_A0) = reg(R_S1);                                             \
    reg(R_A1) = 0;                                                     \
    reg(R_A2) = 0;                                                     \
    KIT_CALL_NOADDR(N##3, game_task::actor_set_status);                \
  } while (0)

// The flight step: the move by the rotation triple, the rise and, at the ceiling, the cruise.
#define EM59_LEAVING_FLIGHT_STEP(N)                                    \
  do {                                                                 \
    rotation_move_args(reg(R_S1));                                     \
    KIT_CALL_NOADDR(N##1, game_task::actor_move_by_velocity);              \
    rise(reg(R_S1));                                                   \
    if (at_ceiling(reg(R_S1))) {                                       \
      next_step(reg(R_S1));                                            \
      reg(R_A0) = reg(R_S1);                                           \
      KIT_CALL_NOADDR(N##2, eboot::actor_clear_velocity_acceleration); \
      psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, CRUISE_SPEED); \
    }                                                                  \
  } while (0)

// 0x09d236b8 em59_action_take_off_and_leave: a0 the monster (action 6/1). The steps 0x09d23704 to
// 0x09d239a0 are entered by the table's word with s1 = the monster, s0 = its own block and a2 =
// the step; step 6's test 0x09d238ac runs with v1 = the layer-0 flag halfword; all leave through
// 0x09d239a8 (f0 = the ground height) and 0x09d239ac (the clamp and the return). 16-byte frame:
// s0 +4, s1 +8, ra +12.
constexpr kit::frame_layout EM59_ACTION_TAKE_OFF_AND_LEAVE_FRAME{
    FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em59_action_take_off_and_leave, inner(0x09d23704), inner(0x09d2374c), inner(0x09d23790),
            inner(0x09d237e4), inner(0x09d23818), inner(0x09d2384c), inner(0x09d238a8), inner(0x09d238ac),
            inner(0x09d23908), inner(0x09d239a0), inner(0x09d239a8), inner(0x09d239ac));
KIT_BODY(em59_action_take_off_and_leave) {
  KIT_BEGIN(em59_action_take_off_and_leave);
  KIT_FRAME_OPEN(EM59_ACTION_TAKE_OFF_AND_LEAVE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  hold_bytes(reg(R_S1));
  reg(R_A2) = step_of(reg(R_S1));
  if (reg(R_A2) < STEPS) KIT_JUMP(psp_load_u32(EM59_LEAVE_STEP_TABLE + 4 * reg(R_A2)));
  goto end;

  KIT_LABEL(0x09d23704);  // step 0: the action reset and motion 73
  set_step(reg(R_S1), 1);
  set_ground(reg(R_S1), 0);
  clear_collision_bit(reg(R_S1));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, game_task::actor_begin_action);
  motion_args(reg(R_S1), 73);
  KIT_CALL_NOADDR(2, game_task::actor_set_motion);
  psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 0);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(3, em59_mode_flag_off);
  goto end;

  KIT_LABEL(0x09d2374c);  // step 1: frame 96, then motion 62
  window_args(reg(R_S1), CHAIN_FRAME);
  KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    set_step(reg(R_S1), 2);
    motion_args(reg(R_S1), 62);
    KIT_CALL_NOADDR(5, game_task::actor_set_motion);
  }
  goto end;

  KIT_LABEL(0x09d23790);  // step 2: the end of motion 62, then motion 10 and curve set 0
  if (layer_ran_out(reg(R_S1), 0)) {
    begin_motion(reg(R_S1), 10);
    set_step(reg(R_S1), 3);
    KIT_CALL_NOADDR(6, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(7, em59_move_block_setup);
  }
  goto end;

  KIT_LABEL(0x09d237e4);  // step 3: frame 58, airborne
  window_args(reg(R_S1), CURVES_FROM);
  KIT_CALL_NOADDR(8, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    set_step(reg(R_S1), 4);
    set_ground(reg(R_S1), MOVING);
  }
  goto end;

  KIT_LABEL(0x09d23818);  // step 4: the curves until frame 72
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(9, em59_move_block_step);
  window_args(reg(R_S1), CURVES_UNTIL);
  KIT_CALL_NOADDR(10, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) set_step(reg(R_S1), 5);
  goto end;

  KIT_LABEL(0x09d2384c);  // step 5: the straight climb, then step 6's test
  psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) + CLIMB_STEP);
  if (psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) >=
      psp_load_float(reg(R_S1) + GAME_ACTOR_SIZE + 4) * CLIMB_HEIGHT + psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT)) {
    set_step(reg(R_S1), 6);
    motion_args(reg(R_S1), 19);
    KIT_CALL_NOADDR(11, game_task::actor_set_motion);
  }
  reg(R_V1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_LAYER_FLAGS);
  goto flight_test;

  KIT_LABEL(0x09d238a8);  // step 6: the layer-0 flags
  reg(R_V1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_LAYER_FLAGS);
flight_test:
  KIT_LABEL(0x09d238ac);  // the motion's end: the flight starts
  if ((reg(R_V1) & ANIM_LAYER_FLAG_ADVANCED) == 0) {
    next_step(reg(R_S1));
    EM59_START_LEAVING_FLIGHT(12);
  }
  goto end;

  KIT_LABEL(0x09d23908);  // step 7: the flight up to 50,000
  EM59_LEAVING_FLIGHT_STEP(13);
  goto end;

  KIT_LABEL(0x09d239a0);  // step 8: the cruise
  rotation_move_args(reg(R_S1));
  KIT_CALL_NOADDR(14, game_task::actor_move_by_velocity);

end:
  KIT_LABEL(0x09d239a8);
  guest_regs.f[0] = psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT);
  KIT_LABEL(0x09d239ac);
  if (psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) < guest_regs.f[0]) {
    psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, guest_regs.f[0]);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d239d8 em59_action_fly_off: a0 the monster (action 6/2). 16-byte frame (its slots chosen
// here as the take-off's): s0 (the own block) +4, s1 (the monster) +8, ra +12.
KIT_BODY(em59_action_fly_off) {
  KIT_BEGIN(em59_action_fly_off);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  hold_bytes(reg(R_S1));
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    clear_collision_bit(reg(R_S1));
    set_ground(reg(R_S1), MOVING);
    EM59_START_LEAVING_FLIGHT(1);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(4, em59_mode_flag_off);
  } else if (step_of(reg(R_S1)) == 1) {
    EM59_LEAVING_FLIGHT_STEP(5);
  } else if (step_of(reg(R_S1)) == 2) {
    rotation_move_args(reg(R_S1));
    KIT_CALL_NOADDR(6, game_task::actor_move_by_velocity);
  }
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
