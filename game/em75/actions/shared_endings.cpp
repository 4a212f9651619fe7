// The em75 monster's shared action endings (the resting requests, the base-motion restart, the
// contact-sector test) and its set-up: the attached objects, the kind set-up and the reset of
// its action state before it rests. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/em75/actions/action_forms.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/em75/em75_monster.h"

namespace game::em75 {

using kit::reg;
using namespace actions;

namespace {

constexpr u32 KIND_75 = 75, KIND_76 = 76, KIND_81 = 81, KIND_88 = 88;
constexpr u32 FRONT_SECTORS = 0xC0000003;  // contact sectors 30, 31, 0 and 1
constexpr u32 BASE_MOTION = 1001;          // motion 1 on layer 0; a layer adds 200

void decide(u32 actor) { psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 1); }

}  // namespace

// 0x09d26158 em75_action_finish: a0 the monster, a1 the resting variant (a signed halfword).
// Asks for the next action and rests meanwhile: group 2 number 2 while the mode byte is set,
// else group 0 number 3 (variant 1), 2 (variant 2) or 1.
constexpr kit::frame_layout EM75_ACTION_FINISH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em75_action_finish) {
  KIT_BEGIN(em75_action_finish);
  KIT_FRAME_OPEN(EM75_ACTION_FINISH_FRAME);
  decide(reg(R_A0));
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_GROUND) != 0) {
    reg(R_A1) = 2;
    reg(R_A2) = 2;
  } else {
    const s32 v = kit::as_signed(kit::sext16(reg(R_A1)));
    reg(R_A2) = v == 1 ? 3 : v == 2 ? 2 : 1;
    reg(R_A1) = 0;
  }
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(1, action_change_of(reg(R_A0)));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26208 em75_action_finish_0_25: a0 the monster. Asks for the next action and ends in the
// action change to (0, 25), which returns to our caller.
KIT_BODY(em75_action_finish_0_25) {
  KIT_BEGIN(em75_action_finish_0_25);
  decide(reg(R_A0));
  reg(R_A1) = 0;
  reg(R_A2) = 25;
  reg(R_A3) = 0;
  KIT_JUMP(action_change_of(reg(R_A0)));
  KIT_END();
}

// 0x09d26230 em75_action_finish_group2: a0 the monster, a1 the variant (its low byte). Asks for
// the next action at normal motion speed and rests in group 2: number 14, 15 or 6 for variants
// 0, 1 and 2; another variant changes nothing.
constexpr kit::frame_layout EM75_ACTION_FINISH_GROUP2_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em75_action_finish_group2) {
  KIT_BEGIN(em75_action_finish_group2);
  KIT_FRAME_OPEN(EM75_ACTION_FINISH_GROUP2_FRAME);
  decide(reg(R_A0));
  psp_store_float(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  {
    const u32 v = reg(R_A1) & 0xFF;
    if (v <= 2) {
      reg(R_A1) = 2;
      reg(R_A2) = v == 0 ? 14 : v == 1 ? 15 : 6;
      reg(R_A3) = 0;
      KIT_CALL_TO_NOADDR(1, action_change_of(reg(R_A0)));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d262c0 em75_contact_sector_test: a0 the monster; v0 = 1 when a kind other than 81 touched
// a surface of the tested attribute in one of the four sectors ahead.
KIT_BODY(em75_contact_sector_test) {
  KIT_ENTER(em75_contact_sector_test);
  const u32 m = reg(R_A0);
  reg(R_V0) = kind_of(m) != KIND_81 && (psp_load_u32(m + GAME_ACTOR_LIFTED) & FRONT_SECTORS) != 0 &&
                      psp_load_u8(m + GAME_ACTOR_BYTE_638) != 0
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x09d26308 em75_layer_base_motion_start: a0 the monster, a1 the layer (0, 1 or 2). A layer
// whose motion has played out goes back on motion 1; a running one is left alone.
constexpr kit::frame_layout EM75_LAYER_BASE_MOTION_START_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em75_layer_base_motion_start) {
  KIT_BEGIN(em75_layer_base_motion_start);
  KIT_FRAME_OPEN(EM75_LAYER_BASE_MOTION_START_FRAME);
  if ((psp_load_u16(reg(R_A0) + GAME_ACTOR_LAYER_FLAGS + ANIM_LAYER_STRIDE * reg(R_A1)) & ANIM_LAYER_FLAG_ADVANCED) == 0 &&
      reg(R_A1) <= 2) {
    reg(R_T0) = reg(R_A1);
    reg(R_A1) = kit::add(BASE_MOTION, kit::mul(200, reg(R_T0)));
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, game_task::actor_set_layer_motion);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25f30 em75_kind_setup_forward: a0 the monster; goes on in the actor core's kind set-up.
KIT_BODY(em75_kind_setup_forward) {
  KIT_BEGIN(em75_kind_setup_forward);
  KIT_TAIL(game_task::actor_kind_setup_virtual_calls);
  KIT_END();
}

// 0x09d25f38 em75_attach_objects: a0 the monster. By kind: kind 81's trail, the class-0x13
// object (32 for kinds 76 and 88, 36 for 75 and 81), then the class-0x01 object for every kind.
KIT_BODY(em75_attach_objects) {
  KIT_BEGIN(em75_attach_objects);
  open_handler();
  {
    const u32 kind = kind_of(monster());
    if (kind == KIND_81) {
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(1, em75_spawn_class38_on_entity);
    }
  }
  {
    const u32 kind = kind_of(monster());
    if (kind == KIND_75 || kind == KIND_76 || kind == KIND_81 || kind == KIND_88) {
      reg(R_A0) = monster();
      reg(R_A1) = (kind == KIND_76 || kind == KIND_88) ? 32 : 36;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(2, game_sub::managed_object_spawn_class_a);
    }
  }
  KIT_CALL_NOADDR_WITH(3, game_sub::spawn_class01_on_entity, ::kit::reg(R_S0), 0);
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d25fd0 em75_reset_and_rest: a0 the monster. The state reset, then the resting action (0, 1).
KIT_BODY(em75_reset_and_rest) {
  KIT_BEGIN(em75_reset_and_rest);
  open_handler();
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(1, em75_state_reset);
  MONSTER_CHANGE_ACTION_NOADDR(2, ::kit::reg(R_S0), 0, 1, 0);
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26010 em75_state_reset_entry: a second entry eight bytes ahead that runs into the reset.
KIT_BODY(em75_state_reset_entry) {
  KIT_BEGIN(em75_state_reset_entry);
  KIT_TAIL(em75_state_reset);
  KIT_END();
}

// 0x09d26018 em75_state_reset: a0 the monster. Part-scaling bits 4 and 6, the kind's first
// motion (record 51 with status 1 for kinds 76 and 88), the mode and countdown cleared, full hit
// points from the kind, the decision flag, the target yaw, the turn rates, kind 81's piece bytes,
// motion flag 0x4000 cleared and the effect countdown at random from 15 to 49.
KIT_BODY(em75_state_reset) {
  KIT_BEGIN(em75_state_reset);
  open_handler();
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_bit_1394, ::kit::reg(R_S0), 4);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_set_bit_1394, ::kit::reg(R_S0), 6);
  {
    const bool pair = kind_of(monster()) == KIND_76 || kind_of(monster()) == KIND_88;
    reg(R_A0) = monster();
    reg(R_A1) = pair ? 51 : 1;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
  }
  KIT_CALL_NOADDR(3, game_task::actor_set_motion_from_kind_table);
  if (kind_of(monster()) == KIND_76 || kind_of(monster()) == KIND_88) {
    psp_store_u8(monster() + GAME_ACTOR_HELD_PLAYERS, 15);
    psp_store_u8(monster() + GAME_ACTOR_STATUS, 1);
  }
  psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
  psp_store_u16(monster() + EM75_MONSTER_COUNTDOWN, 0);
  KIT_CALL_NOADDR_WITH(4, game_task::kind_value_scaled, ::kit::reg(R_S0), 0);
  psp_store_u16(monster() + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
  psp_store_u16(monster() + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  decide(monster());
  psp_store_u8(monster() + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET, 0x4000);
  psp_store_u32(monster() + EM75_MONSTER_PITCH_RETURN_RATE, 256);
  psp_store_u32(monster() + EM75_MONSTER_SCENE_TURN, 512);
  psp_store_u32(monster() + EM75_MONSTER_ROLL_RETURN_RATE, 256);
  psp_store_u32(monster() + EM75_MONSTER_WORK_32, 8192);
  psp_store_u8(monster() + EM75_MONSTER_FADE_LEVEL, 0);
  psp_store_u32(monster() + EM75_MONSTER_WORK_28, 0);
  psp_store_u8(monster() + GAME_ACTOR_VARIANT_768, 1);
  if (kind_of(monster()) == KIND_81) {
    psp_store_u8(monster() + GAME_ACTOR_PART_DRAWN, 0);
    psp_store_u8(monster() + EM75_MONSTER_KEEP_PIECES, 0);
  }
  psp_store_u32(monster() + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & ~0x4000u);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, eboot::random16);
  psp_store_u16(monster() + EM75_MONSTER_EFFECT_COUNTDOWN, (reg(R_V0) & 0xFFFF) % 35 + 15);
  close_handler();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em75
