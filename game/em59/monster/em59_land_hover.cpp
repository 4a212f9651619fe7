// The em59 monster's landing (group 2, codes 1 and 29), its flying idle, the hover (code 2), and
// the empty flight actions of codes 3 to 5. The landing falls with a speed that covers about its
// height above the 1000-unit level, slows to 10 an update and touches down below 500 x its size.
// Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_flight.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/em59_monster.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 FRAME = 16;
constexpr u32 CODE_CHAINED = 29, CODE_AFTER_CHAIN = 35;
constexpr u32 LAND_HOLD = 5, LAND_BONUS = 100;
constexpr u32 RECORD_FLY = 18, RECORD_TOUCHDOWN = 17;
constexpr f32 SINK_SPEED = -10.0f, SPEED_STEP = 0.75f, FASTEST_FALL = -200.0f;
constexpr f32 LEVEL_ABOVE_GROUND = 1000.0f, TOUCHDOWN_HEIGHT = 500.0f;
constexpr u32 SHAKE_KIND = 1;

bool chained_landing(u32 m) { return psp_load_u8(m + GAME_ACTOR_ACTION_NUMBER) == CODE_CHAINED; }
f32 vertical_speed(u32 m) { return psp_load_float(m + GAME_ACTOR_LIFT_A); }

}  // namespace

// 0x09d1fca8 em59_action_land: a0 the monster. The descent-speed loop 0x09d1fda0
// em59_land_descent_speed runs with f0 = the height left above the 1000-unit level and f1 = the
// vertical speed. 16-byte frame: s0 (the own block) +4, s1 (the monster) +8, ra +12.
KIT_ENTRIES(em59_action_land, inner(0x09d1fda0));
KIT_BODY(em59_action_land) {
  KIT_BEGIN(em59_action_land);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (chained_landing(reg(R_S1))) psp_store_u16(reg(R_S1) + GAME_ACTOR_SCAN_HOLD, LAND_HOLD);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    set_ground(reg(R_S1), MOVING);
    clear_collision_bit(reg(R_S1));
    psp_store_u32(reg(R_S1) + GAME_ACTOR_PITCH, 0);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_ROLL, 0);
    motion_args(reg(R_S1), RECORD_FLY);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, SINK_SPEED);
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 0);
    psp_store_u32(reg(R_S1) + EM59_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S1) + EM59_MONSTER_MOVE_ANGLES + 8, 0);
    guest_regs.f[0] = psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) -
                      (psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT) + LEVEL_ABOVE_GROUND);
    guest_regs.f[1] = SINK_SPEED;
    if (guest_regs.f[0] > 0.0f) {
      KIT_LABEL(0x09d1fda0);  // one more step of the descent speed
      do {
        guest_regs.f[1] = guest_regs.f[1] - SPEED_STEP;
        guest_regs.f[0] = guest_regs.f[0] + guest_regs.f[1];
        psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, guest_regs.f[1]);
      } while (!(guest_regs.f[0] <= 0.0f) && !(guest_regs.f[1] < FASTEST_FALL));
    }
    if (chained_landing(reg(R_S1))) psp_store_u8(reg(R_S1) + GAME_ACTOR_TURN_STATE, LAND_BONUS);
  } else if (step_of(reg(R_S1)) == 1) {
    psp_store_u32(reg(R_S1) + EM59_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), EM59_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(3, game_task::actor_move_by_velocity);
    if (vertical_speed(reg(R_S1)) < SINK_SPEED) {
      psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, vertical_speed(reg(R_S1)) + SPEED_STEP);
    }
    {
      const f32 ground = psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT);
      if (psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) <
          ground + TOUCHDOWN_HEIGHT * psp_load_float(reg(R_S1) + GAME_ACTOR_SIZE + 4)) {
        set_step(reg(R_S1), 2);
        motion_args(reg(R_S1), RECORD_TOUCHDOWN);
        KIT_CALL_NOADDR(4, game_task::actor_set_motion);
        psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
        psp_store_u32(reg(R_S1) + GAME_ACTOR_PITCH, 0);
        psp_store_u32(reg(R_S1) + GAME_ACTOR_ROLL, 0);
        set_ground(reg(R_S1), 0);
        reg(R_A0) = psp_load_u32(CAMERA_PTR);
        reg(R_A1) = SHAKE_KIND;
        reg(R_A2) = reg(R_S1);
        KIT_CALL_NOADDR(5, eboot::record_2752_set_from_actor);
      }
    }
  } else if (step_of(reg(R_S1)) == 2) {
    if (layer_ran_out(reg(R_S1), 0)) {
      set_step(reg(R_S1), 3);
      if (chained_landing(reg(R_S1))) {
        change_args(reg(R_S1), 0, CODE_AFTER_CHAIN, 1);
        KIT_CALL_TO_NOADDR(6, change_action_of(reg(R_S1)));
      } else {
        reg(R_A0) = reg(R_S1);
        KIT_CALL_NOADDR(7, em59_return_to_idle);
      }
    }
  } else if (step_of(reg(R_S1)) == 3 && geometry::controlled(reg(R_S1))) {
    change_args(reg(R_S1), 0, CODE_AFTER_CHAIN, 1);
    KIT_CALL_TO_NOADDR(8, change_action_of(reg(R_S1)));
  }
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ff60 em59_action_hover: a0 the monster; motion 18 once, then the hover again. 16-byte
// frame: s0 (the own block) +4, s1 (the monster) +8, ra +12.
KIT_BODY(em59_action_hover) {
  KIT_BEGIN(em59_action_hover);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    clear_collision_bit(reg(R_S1));
    set_ground(reg(R_S1), MOVING);
    motion_args(reg(R_S1), RECORD_FLY);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 0);
  } else if (step_of(reg(R_S1)) == 1 && layer_ran_out(reg(R_S1), 0)) {
    set_step(reg(R_S1), 2);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, em59_enter_group2_action);
  }
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20020 em59_action_none_3, 0x09d20028 em59_action_none_4, 0x09d20030 em59_action_none_5:
// the actions without logic of their own; they return at once.
EM59_EMPTY_ACTION(em59_action_none_3)
EM59_EMPTY_ACTION(em59_action_none_4)
EM59_EMPTY_ACTION(em59_action_none_5)

}  // namespace game::em59
