// The em59 monster's take-off (group 2, codes 0 and 25): motion 10, the velocity curves from
// motion frame 58 to 72, a straight climb of 30 an update to 600 x its size above the ground,
// motion 19, then the hover or (2, 26). Its steps are continuations named by the overlay's step
// table, run inside the handler's frame. Main thread only, while em59 holds the monster slot.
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
constexpr u32 STEPS = 6;
constexpr u32 CODE_CHAINED = 25, CODE_NEXT = 26;
constexpr u32 CHAIN_HOLD = 5, CHAIN_BONUS = 100;
constexpr u32 RECORD_TAKE_OFF = 10, RECORD_CLIMBED = 19;
constexpr f32 CURVES_FROM = 58.0f, CURVES_UNTIL = 72.0f;
constexpr f32 CLIMB_STEP = 30.0f, CLIMB_HEIGHT = 600.0f;

bool chained_take_off(u32 m) { return psp_load_u8(m + GAME_ACTOR_ACTION_NUMBER) == CODE_CHAINED; }

void window_args(u32 m, f32 frame) {
  reg(R_A0) = kit::add(m, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}

}  // namespace

// 0x09d1fa88 em59_action_take_off: a0 the monster. The steps 0x09d1fae0 em59_take_off_step0 to
// 0x09d1fc6c em59_take_off_step5 are entered by the table's word and leave through 0x09d1fc94
// em59_take_off_exit. 16-byte frame: s0 (the own block) +4, s1 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_ACTION_TAKE_OFF_FRAME{
    FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em59_action_take_off, inner(0x09d1fae0), inner(0x09d1fb3c), inner(0x09d1fb70), inner(0x09d1fba4),
            inner(0x09d1fc0c), inner(0x09d1fc6c), inner(0x09d1fc94));
KIT_BODY(em59_action_take_off) {
  KIT_BEGIN(em59_action_take_off);
  KIT_FRAME_OPEN(EM59_ACTION_TAKE_OFF_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (chained_take_off(reg(R_S1))) psp_store_u16(reg(R_S1) + GAME_ACTOR_SCAN_HOLD, CHAIN_HOLD);
  if (step_of(reg(R_S1)) < STEPS) KIT_JUMP(psp_load_u32(EM59_TAKE_OFF_STEP_TABLE + 4 * step_of(reg(R_S1))));
  goto leave;

  KIT_LABEL(0x09d1fae0);  // step 0: motion 10 and the curves armed
  set_step(reg(R_S1), 1);
  set_ground(reg(R_S1), 0);
  clear_collision_bit(reg(R_S1));
  motion_args(reg(R_S1), RECORD_TAKE_OFF);
  KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, em59_velocity_curves_start);
  psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 0);
  if (chained_take_off(reg(R_S1))) psp_store_u8(reg(R_S1) + GAME_ACTOR_TURN_STATE, CHAIN_BONUS);
  goto leave;

  KIT_LABEL(0x09d1fb3c);  // step 1: wait for frame 58
  window_args(reg(R_S1), CURVES_FROM);
  KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    set_step(reg(R_S1), 2);
    set_ground(reg(R_S1), MOVING);
  }
  goto leave;

  KIT_LABEL(0x09d1fb70);  // step 2: the curves until frame 72
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(4, em59_velocity_curves_step);
  window_args(reg(R_S1), CURVES_UNTIL);
  KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) set_step(reg(R_S1), 3);
  goto leave;

  KIT_LABEL(0x09d1fba4);  // step 3: the straight climb
  psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) + CLIMB_STEP);
  if (psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) >=
      psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT) + CLIMB_HEIGHT * psp_load_float(reg(R_S1) + GAME_ACTOR_SIZE + 4)) {
    set_step(reg(R_S1), 4);
    motion_args(reg(R_S1), RECORD_CLIMBED);
    KIT_CALL_NOADDR(6, game_task::actor_set_motion);
  }
  goto leave;

  KIT_LABEL(0x09d1fc0c);  // step 4: motion 19 played out, then the next action
  if (layer_ran_out(reg(R_S1), 0)) {
    set_step(reg(R_S1), 5);
    if (chained_take_off(reg(R_S1))) {
      change_args(reg(R_S1), 2, CODE_NEXT, 1);
      KIT_CALL_TO_NOADDR(7, change_action_of(reg(R_S1)));
    } else {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(8, em59_enter_group2_action);
    }
  }
  goto leave;

  KIT_LABEL(0x09d1fc6c);  // step 5: the request repeated under local control
  if (geometry::controlled(reg(R_S1))) {
    change_args(reg(R_S1), 2, CODE_NEXT, 1);
    KIT_CALL_TO_NOADDR(9, change_action_of(reg(R_S1)));
  }

leave:
  KIT_LABEL(0x09d1fc94);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
