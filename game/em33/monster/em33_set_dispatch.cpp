// The em33 top-level action dispatcher, the dispatchers of action sets 5 to 7, the finish
// routine with which every em33 action ends, the fade-and-reset action (6, 0) and the turning
// action (7, 16). Main thread only, while the em33 overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/em33.h"

#include "game/em33/monster/em33_actions.h"
#include "game/game_task/action_dispatch/monster_action_dispatch.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/globals.h"

namespace game::em33 {
namespace {

constexpr u32 CLEAR_BIT_0 = 0xFFFFFFFE;
constexpr u32 CLEAR_BIT_1 = 0xFFFFFFFD;
constexpr u32 CLEAR_BIT_15 = 0xFFFF7FFF;
constexpr u32 REST_INDEX = 1;
constexpr u32 FADE_UPDATES = 60;
constexpr f32 FADE_SPAN = 60.0f;
constexpr f32 OPAQUE = 255.0f;
constexpr u32 APPROACH_TURN_LIMIT = 64;
constexpr u32 APPROACH_OPTIONS = 1;

u32 actor() { return reg(R_S0); }
u32 step() { return psp_load_u8(actor() + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 s) { psp_store_u8(actor() + GAME_ACTOR_STATE_BYTES, s); }
bool stopped() { return (psp_load_u16(actor() + GAME_ACTOR_LAYER_FLAGS) & 1) == 0; }
u32 number() { return psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER); }
void motion_args(u32 record) {
  reg(R_A0) = actor();
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}

}  // namespace

// 0x09d1e278 em33_action_dispatch: a0 = the actor; the call block of action group +664
// (overlay data) runs in this 16-byte frame; a group of 8 or more runs nothing.
KIT_ENTRIES(em33_action_dispatch, inner(0x09d1e2ac), inner(0x09d1e2bc), inner(0x09d1e2cc), inner(0x09d1e2dc),
            inner(0x09d1e2ec), inner(0x09d1e2fc), inner(0x09d1e30c), inner(0x09d1e31c), resume(0x09d1e324),
            inner(0x09d1e328));
KIT_BODY(em33_action_dispatch) {
  KIT_BEGIN(em33_action_dispatch);
  MONSTER_ACTION_DISPATCH_HEAD(EM33_ACTION_GROUP_BLOCKS);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e2ac, 1, em33_action_group_dispatch);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e2bc, 2, em33_group1_dispatch);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e2cc, 3, em33_action_group_dispatch);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e2dc, 4, em33_group3_dispatch);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e2ec, 5, em33_group4_dispatch);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e2fc, 6, em33_action_set5_dispatch);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1e30c, 7, em33_action_set6_dispatch);
  MONSTER_ACTION_DISPATCH_TAIL(0x09d1e31c, em33_action_set7_dispatch, 0x09d1e328);
  KIT_END();
}

// A set dispatcher: the handler of the action number, or nothing; 16-byte frame with ra at +12.
constexpr kit::frame_layout SET_DISPATCH_FRAME{16, {{R_RA, 12}}};
// 0x09d1d730 em33_action_set5_dispatch: (5, 0) the linked-object sequence, (5, 1) the area
// placement.
MONSTER_SET5_DISPATCH(em33_action_set5_dispatch, em33_linked_object_sequence, em33_area_placement)

// 0x09d1dd48 em33_action_set6_dispatch: (6, 1) the scripted walk, (6, 0) the fade and reset.
KIT_BODY(em33_action_set6_dispatch) {
  KIT_BEGIN(em33_action_set6_dispatch);
  KIT_FRAME_OPEN(SET_DISPATCH_FRAME);
  if (number() == 1) {
    KIT_CALL_NOADDR(1, em33_scripted_walk);
  } else if (number() == 0) {
    KIT_CALL_NOADDR(2, em33_fade_and_reset);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1dec8 em33_action_set7_dispatch: (7, 16) the turning motions 43 and 45.
KIT_BODY(em33_action_set7_dispatch) {
  KIT_BEGIN(em33_action_set7_dispatch);
  KIT_FRAME_OPEN(SET_DISPATCH_FRAME);
  if (number() == 16) KIT_CALL_NOADDR(1, em33_turn_motion_43_45);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e330 em33_return_to_rest: a0 = the actor; the end of every em33 action: normal motion
// speed, the follow-up selector and bit 1 of +1040 cleared, +1205 = 1, then action (0, 1) in
// mode 0 through the change-action method, which returns to our caller.
KIT_BODY(em33_return_to_rest) {
  KIT_ENTER(em33_return_to_rest);
  psp_store_float(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS) & CLEAR_BIT_1);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  reg(R_A1) = 0;
  reg(R_A2) = REST_INDEX;
  reg(R_A3) = 0;
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE));
}

// 0x09d1d780 em33_fade_and_reset: a fade-out over 60 updates, then the record entry reset, the
// state byte +468 advanced and bit 15 of the motion flags cleared (again on every later update).
KIT_BODY(em33_fade_and_reset) {
  KIT_BEGIN(em33_fade_and_reset);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step() == 0) {
    set_step(1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, FADE_UPDATES);
  } else if (step() == 1) {
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) <= 0) {
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      reg(R_A1) = actor();
      KIT_CALL_NOADDR(1, eboot::record_sequence_reset);
      psp_store_u8(actor() + GAME_ACTOR_MODE, kit::add(psp_load_u8(actor() + GAME_ACTOR_MODE), 1) & 0xFF);
      psp_store_u32(actor() + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & CLEAR_BIT_15);
      psp_store_u8(actor() + GAME_ACTOR_FADE_LEVEL, 0);
    } else {
      const f32 left = static_cast<f32>(kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)));
      psp_store_u8(actor() + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(left / FADE_SPAN * OPAQUE) & 0xFF);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1dd98 em33_turn_motion_43_45: motion 43 while approaching the target (or waiting on the
// step timer without one), then motion 45 and the end.
KIT_BODY(em33_turn_motion_43_45) {
  KIT_BEGIN(em33_turn_motion_43_45);
  KIT_FRAME_OPEN(EM33_HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step() == 0) {
    set_step(1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    motion_args(43);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & CLEAR_BIT_1);
  } else if (step() == 1) {
    if (psp_load_u8(actor() + GAME_ACTOR_APPROACH) != 0) {
      reg(R_A0) = actor();
      reg(R_A1) = APPROACH_TURN_LIMIT;
      reg(R_A2) = APPROACH_OPTIONS;
      KIT_CALL_NOADDR(2, game_task::actor_turn_toward_target_smoothed);
      if ((reg(R_V0) & 0xFF) != 1) goto done;
    } else {
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), 1));
      if (kit::as_signed(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER)) > 0) goto done;
    }
    if (stopped()) {
      motion_args(45);
      KIT_CALL_NOADDR(3, game_task::actor_set_motion);
      set_step(2);
    }
  } else if (step() == 2 && stopped()) {
    set_step(3);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(4, em33_return_to_rest);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em33
