// Action group 5: its sub-action switch and the two collapse sequences that take an actor out of
// view: thrown up and back, landed and held with a linked world object (sub-action 0), or held
// where it stands (sub-action 6); both then fade out and change to the hidden wait (5, 4).
#include "game/kit/prelude.h"

#include "host/core/game_hooks.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

using action_step::motion_over;
using action_step::leave_view;
using action_step::set_step;
using action_step::step_of;

constexpr u32 MOTION_THROWN = 62;
constexpr u32 MOTION_LANDED = 63;
constexpr u32 COLLAPSE_HOLD = 2400;    // passes at 30 frames per second
constexpr u32 FPS60_SLOT_COLLAPSE = 3;  // the one slot-3 bit that every launched collapse shares
constexpr u32 LAUNCHED_MARK = 10;      // +862 and +698 on every pass of the launched collapse
constexpr u32 IN_PLACE_MARK = 5;
constexpr f32 THROW_UP = std::bit_cast<f32>(0x41880000u);       // 17.0
constexpr f32 THROW_BACK = std::bit_cast<f32>(0xC1B80000u);     // -23.0 along the own z axis
constexpr f32 THROW_GRAVITY = std::bit_cast<f32>(0xC049999Au);  // -3.15
constexpr f32 THROW_BRAKE = std::bit_cast<f32>(0x3DA3D70Au);    // 0.08
constexpr f32 SPEED_ONE = std::bit_cast<f32>(0x3F800000u);

void mark_pass(u32 actor, u32 mark) {
  psp_store_u16(actor + GAME_ACTOR_SCAN_HOLD, mark);
  psp_store_u16(actor + GAME_ACTOR_COUNTDOWN_698_, mark);
}

// The start of the hold: the motion stands still and the linked world object is made.
void hold_begin(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, COLLAPSE_HOLD);
  psp_store_float(actor + GAME_ACTOR_MOTION_SPEED, 0.0f);
}
void hold_linked(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS,
                psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_LINK_PENDING);
}

}  // namespace

// 0x09add778 actor_subaction_collapse_launched: a0 = actor (a1, the sub-action, is not read).
// The hold counts every second pass at 60 frames per second. Position y is kept at or above the
// landing height on every pass. The guest gives no frame layout; the step frame.
KIT_BODY(actor_subaction_collapse_launched) {
  KIT_BEGIN(actor_subaction_collapse_launched);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  mark_pass(reg(R_S0), LAUNCHED_MARK);
  KIT_CALL_NOADDR_WITH(1, actor_set_status, reg(R_S0), 0, 0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion_with_layer1, kit::reg(R_S0), MOTION_THROWN, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, psp_load_u16(reg(R_S0) + GAME_ACTOR_THROW_ANGLE) + HALF_TURN);
    psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, SPEED_ONE);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    action_step::throw_start(reg(R_S0), THROW_UP, THROW_BACK, THROW_GRAVITY, THROW_BRAKE);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(4, eboot::record_sequence_step);
    action_step::level_move_angles(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    STEP_THROW_MOVE(5, R_S0, reg(R_S0) + GAME_ACTOR_MOVE_ANGLES);
    if (action_step::landed(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      KIT_CALL_NOADDR_WITH(6, actor_set_motion_with_layer1, kit::reg(R_S0), MOTION_LANDED, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (motion_over(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      hold_begin(reg(R_S0));
      KIT_CALL_NOADDR_WITH(7, actor_create_linked_object, kit::reg(R_S0));
      hold_linked(reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 3) {
    {
      u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
      if (fps60_enabled() && fps60_alternate(FPS60_SLOT_COLLAPSE) == 0) left = kit::add(left, 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
    }
    reg(R_V0) = 0;
    if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) >= 1) {
      KIT_CALL_NOADDR_WITH(8, actor_update_linked_object, kit::reg(R_S0));
    }
    if (kit::as_signed(reg(R_V0)) <= 0) {
      set_step(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(9, actor_release_linked_object, kit::reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 4) {
    if (action_step::fade_step(reg(R_S0))) {
      leave_view(reg(R_S0));
      MONSTER_CHANGE_ACTION_NOADDR(10, kit::reg(R_S0), 5, 4, 4);
    }
  }
  if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) < psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09addbf0 actor_subaction_collapse_in_place: a0 = actor (a1 not read). The hold, fade and
// change of the launched collapse where the actor stands, counting every pass at any frame rate.
KIT_BODY(actor_subaction_collapse_in_place) {
  KIT_BEGIN(actor_subaction_collapse_in_place);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  mark_pass(reg(R_S0), IN_PLACE_MARK);
  KIT_CALL_NOADDR_WITH(1, actor_set_status, reg(R_S0), 0, 0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    hold_begin(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_create_linked_object, kit::reg(R_S0));
    hold_linked(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_V0) = 0;
    if (action_step::count_down(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(3, actor_update_linked_object, kit::reg(R_S0));
    }
    if (kit::as_signed(reg(R_V0)) <= 0) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, actor_release_linked_object, kit::reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (action_step::fade_step(reg(R_S0))) {
      leave_view(reg(R_S0));
      MONSTER_CHANGE_ACTION_NOADDR(5, kit::reg(R_S0), 5, 4, 4);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09addd98 actor_subaction_switch_g5: a0 = actor. Tests the sub-action against 6, 5, 4 and 0 and
// calls its routine with a1 = the sub-action; no action pair is recorded.
constexpr kit::frame_layout ACTOR_SUBACTION_SWITCH_G5_FRAME{16, {{R_RA, 12}}};
KIT_BODY(actor_subaction_switch_g5) {
  KIT_BEGIN(actor_subaction_switch_g5);
  KIT_FRAME_OPEN(ACTOR_SUBACTION_SWITCH_G5_FRAME);
  reg(R_A1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_A1) == 6) {
    KIT_CALL_NOADDR(1, actor_subaction_collapse_in_place);
  } else if (reg(R_A1) == 5) {
    KIT_CALL_NOADDR(2, actor_subaction_fade_out_100);
  } else if (reg(R_A1) == 4) {
    KIT_CALL_NOADDR(3, actor_subaction_hidden_wait);
  } else if (reg(R_A1) == 0) {
    KIT_CALL_NOADDR(4, actor_subaction_collapse_launched);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
