// The em01 monster's slot entry, its attached objects and initialisation, and the four routines
// every em01 action handler leans on: the two hand-overs to the next action and the two keepers
// of single animation layers. Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em01/em01_monster.h"

namespace game::em01 {
namespace {

using namespace steps;

constexpr u32 PART_BITS[3] = {3, 4, 8};
constexpr u32 QUARTER_TURN = 0x4000;
constexpr u32 MOTION_FLAG_CLEARED_AT_SET_UP = 0x4000;
constexpr u32 ATTACHED_CLASS_A_VALUE = 34;
constexpr f32 ONE = 1.0f;
constexpr u32 MOTION_29_LAYER0 = 1029, MOTION_51_LAYER0 = 1051;

// The layer's own code of a layer-0 motion code.
inline u32 on_layer(u32 code, u32 layer) { return code + LAYER_CODE_STRIDE * layer; }

}  // namespace

// 0x09d1a1c0 em01_overlay_entry: the slot's +0x40 entry runs straight into +0x80 (0x09d1a200),
// which is nothing but a jump to the actor core's per-kind set-up with the caller's registers.
KIT_ENTRIES(em01_overlay_entry, inner(0x09d1a200));
KIT_BODY(em01_overlay_entry) {
  KIT_BEGIN(em01_overlay_entry);
  KIT_LABEL(0x09d1a200);
  KIT_TAIL(game_task::actor_kind_setup_virtual_calls);
  KIT_END();
}

// 0x09d1a208 em01_spawn_attached_objects: a0 the actor; the class-0x13 object (value 34, byte 0)
// and the class-0x01 object at joint 10. The guest leaves a2 of the second call as the first
// call left it; 0 is passed there, which keeps the object's variant byte at 0.
KIT_BODY(em01_spawn_attached_objects) {
  KIT_BEGIN(em01_spawn_attached_objects);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR_WITH(1, game_sub::managed_object_spawn_class_a, ::kit::reg(R_S0), ATTACHED_CLASS_A_VALUE);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR_WITH(2, game_sub::spawn_class01_on_entity, ::kit::reg(R_S0), 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a240 em01_init_and_start: a0 the actor; the initialisation, then action (0, 1) in mode 0.
// The entry at 0x09d1a280 after it is the second entry of the initialisation: a jump into it.
KIT_ENTRIES(em01_init_and_start, inner(0x09d1a280));
KIT_BODY(em01_init_and_start) {
  KIT_BEGIN(em01_init_and_start);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR(1, em01_init_actor);
  MONSTER_CHANGE_ACTION_NOADDR(2, ::kit::reg(R_S0), 0, 1, 0);
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09d1a280);
  KIT_TAIL(em01_init_actor);
  KIT_END();
}

// 0x09d1a288 em01_init_actor: a0 the actor; part bits 3, 4, 8, motion record 1 of the kind's
// table, hit points from the kind, and the em01 block's starting values.
KIT_BODY(em01_init_actor) {
  KIT_BEGIN(em01_init_actor);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_bit_halfword_1394, ::kit::reg(R_S0), PART_BITS[0]);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_set_bit_halfword_1394, ::kit::reg(R_S0), PART_BITS[1]);
  KIT_CALL_NOADDR_WITH(3, game_task::actor_set_bit_halfword_1394, ::kit::reg(R_S0), PART_BITS[2]);
  reg(R_A0) = actor();
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, game_task::actor_set_motion_from_kind_table);
  psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
  psp_store_u16(actor() + EM01_MONSTER_TOUCHDOWN_TIME, 0);
  KIT_CALL_NOADDR_WITH(5, game_task::kind_value_scaled, ::kit::reg(R_S0), 0);
  psp_store_u16(actor() + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
  psp_store_u16(actor() + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, QUARTER_TURN);
  psp_store_u32(actor() + EM01_MONSTER_PITCH_STEP, 256);
  psp_store_u32(actor() + EM01_MONSTER_YAW_STEP, 512);
  psp_store_u32(actor() + EM01_MONSTER_ROLL_STEP, 256);
  psp_store_u32(actor() + EM01_MONSTER_WORD_1968, 8192);
  psp_store_u32(actor() + EM01_MONSTER_WORD_1964, 0);
  psp_store_u8(actor() + GAME_ACTOR_VARIANT_768, 1);
  psp_store_u32(actor() + GAME_ACTOR_MOTION_FLAGS,
                psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & ~MOTION_FLAG_CLEARED_AT_SET_UP);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a350 em01_end_action: a0 the actor, a1 the selector (a signed halfword); the action is
// finished, and the next is (2, 2) in the air, (0, 17) for selector 1, else (0, 1), all mode 0.
KIT_BODY(em01_end_action) {
  KIT_BEGIN(em01_end_action);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 1);
  if (psp_load_u8(actor() + GAME_ACTOR_GROUND) != 0) {
    MONSTER_CHANGE_ACTION_NOADDR(1, ::kit::reg(R_S0), 2, 2, 0);
  } else if (kit::sext16(reg(R_A1)) == 1) {
    MONSTER_CHANGE_ACTION_NOADDR(2, ::kit::reg(R_S0), 0, 17, 0);
  } else {
    MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 0, 1, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a3d0 em01_enter_action_2_14_or_15: a0 the actor, a1 the choice (a byte); the action is
// finished at normal motion speed, and the next is (2, 15) for 1, (2, 14) for 0, none else.
KIT_BODY(em01_enter_action_2_14_or_15) {
  KIT_BEGIN(em01_enter_action_2_14_or_15);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_float(actor() + GAME_ACTOR_MOTION_SPEED, ONE);
  if ((reg(R_A1) & 0xFF) == 1) {
    MONSTER_CHANGE_ACTION_NOADDR(1, ::kit::reg(R_S0), 2, 15, 0);
  } else if ((reg(R_A1) & 0xFF) == 0) {
    MONSTER_CHANGE_ACTION_NOADDR(2, ::kit::reg(R_S0), 2, 14, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a440 em01_layer_keep_motion_1: a0 the actor, a1 the layer (0 to 2, others nothing);
// motion 1 is started on the layer once its running bit is clear.
KIT_BODY(em01_layer_keep_motion_1) {
  KIT_BEGIN(em01_layer_keep_motion_1);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (reg(R_A1) < 3 && !layer_running(actor(), reg(R_A1))) {
    EM01_SET_LAYER_MOTION(1, on_layer(IDLE_CODE_LAYER0, reg(R_A1)), reg(R_A1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a4d0 em01_layer_leave_motion_29_51: a0 the actor, a1 the layer (0 to 2, others nothing);
// a layer showing motion 29, then (read again) one showing motion 51, is put on motion 1. The
// layer lives in s1 across the calls (saved at +4).
KIT_BODY(em01_layer_leave_motion_29_51) {
  KIT_BEGIN(em01_layer_leave_motion_29_51);
  KIT_FRAME_OPEN(::game::em01::steps::HANDLER_S1_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S1) < 3) {
    if (layer_code(actor(), reg(R_S1)) == on_layer(MOTION_29_LAYER0, reg(R_S1))) {
      EM01_SET_LAYER_MOTION(1, on_layer(IDLE_CODE_LAYER0, reg(R_S1)), reg(R_S1));
    }
    if (layer_code(actor(), reg(R_S1)) == on_layer(MOTION_51_LAYER0, reg(R_S1))) {
      EM01_SET_LAYER_MOTION(2, on_layer(IDLE_CODE_LAYER0, reg(R_S1)), reg(R_S1));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
