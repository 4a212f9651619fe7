// The em59 monster's glide to the target point (group 2, codes 7 and 28) and its area-change
// flight (code 8): the glide turns toward the point at a fixed rate and pitches its path at it
// until it is within ten updates' travel, then hovers or lands; the area change flies out of the
// current area, moves into the destination area and goes on to the next one or to a landing.
// Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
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

constexpr u32 GLIDE_FRAME = 64, AREA_FRAME = 16;
constexpr u32 CODE_GLIDE_LAND = 28, CODE_LANDING = 29;
constexpr u32 GLIDE_HOLD = 5, GLIDE_BONUS = 100;
constexpr u32 RECORD_GLIDE = 18, RECORD_AREA = 12;
constexpr u32 GLIDE_TURN_RATE = 256;
constexpr u32 TURN_WITH_TARGET_ONLY = 1;
constexpr f32 REACH_UPDATES = 10.0f;
constexpr f32 AREA_SPEED = 50.0f;
constexpr u32 AREA_STEER = 0xE1;
constexpr u32 AREA_RETRY = 600;

bool landing_glide(u32 m) { return psp_load_u8(m + GAME_ACTOR_ACTION_NUMBER) == CODE_GLIDE_LAND; }

}  // namespace

// 0x09d202f0 em59_action_glide_to_target_point: a0 the monster. 64-byte frame: s0 (the own
// block) +4, s1 (the monster) +8, ra +12.
KIT_BODY(em59_action_glide_to_target_point) {
  KIT_BEGIN(em59_action_glide_to_target_point);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(GLIDE_FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (landing_glide(reg(R_S1))) psp_store_u16(reg(R_S1) + GAME_ACTOR_SCAN_HOLD, GLIDE_HOLD);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    set_ground(reg(R_S1), MOVING);
    clear_collision_bit(reg(R_S1));
    psp_store_u32(reg(R_S1) + EM59_MONSTER_TURN_RATE, GLIDE_TURN_RATE);
    motion_args(reg(R_S1), RECORD_GLIDE);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 0);
    if (landing_glide(reg(R_S1))) psp_store_u8(reg(R_S1) + GAME_ACTOR_TURN_STATE, GLIDE_BONUS);
  } else if (step_of(reg(R_S1)) == 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u32(reg(R_S1) + EM59_MONSTER_TURN_RATE) & 0xFFFF;
    reg(R_A2) = TURN_WITH_TARGET_ONLY;
    KIT_CALL_NOADDR(2, game_task::actor_turn_toward_target);
    psp_store_u32(reg(R_S1) + EM59_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_S1) + EM59_MONSTER_MOVE_ANGLES + 8, 0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), EM59_MONSTER_MOVE_ANGLES);
    guest_regs.f[12] = 0.0f;
    guest_regs.f[13] = 0.0f;
    KIT_CALL_NOADDR(3, game_task::actor_angle_to_point);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), EM59_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(4, game_task::actor_move_by_velocity);
    {
      const f32 d = geometry::horizontal_distance(reg(R_S1));
      const u32 before = psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, kit::sub(before, 1));
      if (kit::as_signed(before) >= 2 &&
          !(d <= REACH_UPDATES * psp_load_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED))) {
        goto done;
      }
    }
    set_step(reg(R_S1), 2);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(5, eboot::actor_clear_velocity_acceleration);
    if (landing_glide(reg(R_S1))) {
      change_args(reg(R_S1), 2, CODE_LANDING, 1);
      KIT_CALL_TO_NOADDR(6, change_action_of(reg(R_S1)));
    } else {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(7, em59_enter_group2_action);
    }
  } else if (step_of(reg(R_S1)) == 2 && geometry::controlled(reg(R_S1))) {
    change_args(reg(R_S1), 2, CODE_LANDING, 1);
    KIT_CALL_TO_NOADDR(8, change_action_of(reg(R_S1)));
  }
done:
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d204f8 em59_action_area_change_flight: a0 the monster. 16-byte frame: s0 (the own block)
// +4, s1 (the monster) +8, ra +12.
KIT_BODY(em59_action_area_change_flight) {
  KIT_BEGIN(em59_action_area_change_flight);
  KIT_FRAME_OPEN(::game::em59::flight::flight_frame(AREA_FRAME));
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    set_ground(reg(R_S1), MOVING);
    clear_collision_bit(reg(R_S1));
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, AREA_SPEED);
    motion_args(reg(R_S1), RECORD_AREA);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(3, game_task::actor_area_exit_point);
    psp_store_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG, 1);
  } else if (step_of(reg(R_S1)) == 1) {
    EM59_STEER(1, AREA_STEER);
    reg(R_A0) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    reg(R_A1) = kit::add(reg(R_S1), GAME_ACTOR_POSITION);
    KIT_CALL_NOADDR(4, game_sub::point_in_table_rect);
    if (reg(R_V0) == 0) set_step(reg(R_S1), 2);
  } else if (step_of(reg(R_S1)) == 2) {
    set_step(reg(R_S1), 3);
  } else if (step_of(reg(R_S1)) == 3) {
    set_step(reg(R_S1), 4);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, AREA_RETRY);
    EM59_ENTER_DESTINATION(5);
  } else if (step_of(reg(R_S1)) == 4 && geometry::controlled(reg(R_S1))) {
    const u32 before = psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, kit::sub(before, 1));
    if (kit::as_signed(before) <= 1) set_step(reg(R_S1), 3);
  }
  ::game::em59::flight::ground_clamp(kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
