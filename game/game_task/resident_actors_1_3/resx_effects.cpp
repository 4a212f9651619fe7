// ResidentActorX's small virtual operations: its frame-cued effects (class-0x0D objects at points
// of the actor on given frames of five motions), the companion object, the periodic effect, the
// kind-4 hold trigger and the query on the linked actor's action.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_1_3/resident_actor_x.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr u32 CUES_OFF = 0;
constexpr u32 CUES_ARMED = 1;
constexpr u32 EFFECT_TYPE_DUST = 3;
constexpr u32 PERIOD = 60;
constexpr u32 PERIODIC_SECOND = 3;
constexpr u32 PERIODIC_TYPE = 11;
constexpr f32 PERIODIC_HEIGHT = std::bit_cast<f32>(0x41A00000u);  // 20.0
constexpr u32 HOLD_KIND = 4;
constexpr u32 HOLD_EFFECT_TYPE = 2;
constexpr f32 HOLD_EFFECT_X = std::bit_cast<f32>(0x42C80000u);   // 100.0
constexpr u32 LINKED_PAIR_SUB = 6;

bool busy_set(u32 set) { return set == 4 || set == 5 || set == 6; }

}  // namespace

// 0x09ae3a58 resx_effect_cues_update: a0 = actor. The first call only arms the cues; armed, the
// cue table runs (with the state and the cue record's address, which it does not need).
KIT_BODY(resx_effect_cues_update) {
  KIT_ENTER(resx_effect_cues_update);
  reg(R_A1) = psp_load_u8(reg(R_A0) + RESIDENT_ACTOR_X_EFFECT_STATE);
  if (reg(R_A1) == CUES_OFF) {
    psp_store_u8(reg(R_A0) + RESIDENT_ACTOR_X_EFFECT_STATE, CUES_ARMED);
    KIT_RETURN();
  }
  if (reg(R_A1) != CUES_ARMED) KIT_RETURN();
  reg(R_A2) = reg(R_A0) + RESIDENT_ACTOR_X_HOME;
  KIT_TAIL(resx_effect_cues);
}

// 0x09ae3aa0 resx_effect_cues: a0 = actor. The guest gives no frame layout; 16 bytes: ra at +12,
// s0 (the actor) at +0.
KIT_BODY(resx_effect_cues) {
  KIT_BEGIN(resx_effect_cues);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_X_EFFECT_KEY) != psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID)) {
    psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_X_EFFECT_KEY, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));
  }
  reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_X_EFFECT_KEY));
  if (reg(R_V1) == 1014) {
    guest_regs.f[12] = (66.0f); KIT_CALL_NOADDR_WITH(1, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) { guest_regs.f[12] = (std::bit_cast<f32>(0x3F333333u)); KIT_CALL_NOADDR_WITH(2, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 6, EFFECT_TYPE_DUST); }  // 0.7
  } else if (reg(R_V1) == 1015) {
    guest_regs.f[12] = (16.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) { guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(4, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 4, EFFECT_TYPE_DUST); }
    guest_regs.f[12] = (30.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) { guest_regs.f[12] = (3.5f); KIT_CALL_NOADDR_WITH(6, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 17, EFFECT_TYPE_DUST); }
  } else if (reg(R_V1) == 1016) {
    guest_regs.f[12] = (10.0f); KIT_CALL_NOADDR_WITH(7, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) == 0) { guest_regs.f[12] = (14.0f); KIT_CALL_NOADDR_WITH(8, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0); }
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (std::bit_cast<f32>(0x3F99999Au)); KIT_CALL_NOADDR_WITH(9, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 6, EFFECT_TYPE_DUST);   // 1.2
      guest_regs.f[12] = (std::bit_cast<f32>(0x3F99999Au)); KIT_CALL_NOADDR_WITH(10, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 9, EFFECT_TYPE_DUST);
    }
  } else if (reg(R_V1) == 1063) {
    // Frame 2 of the motion, at the motion's speed.
    const f32 speed = psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED);
    guest_regs.f[12] = (speed == 1.0f ? 2.0f : 2.0f * speed); KIT_CALL_NOADDR_WITH(11, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) { guest_regs.f[12] = (std::bit_cast<f32>(0x3F4CCCCDu)); KIT_CALL_NOADDR_WITH(12, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 2, 7); }  // 0.8
  } else if (reg(R_V1) == 1071) {
    guest_regs.f[12] = (34.0f); KIT_CALL_NOADDR_WITH(13, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) { guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(14, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 2, 6); }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae3cc8 resx_spawn_companion: a0 = actor, a2 passed on. A tail call: the spawner's result
// is this routine's.
KIT_BODY(resx_spawn_companion) {
  KIT_ENTER(resx_spawn_companion);
  reg(R_A1) = 0;
  KIT_TAIL(game_sub::spawn_class01_on_entity);
}

// 0x09ae3cd0 resx_periodic_effect: a0 = actor. On every 60th value of the GameState counter, a
// class-0x06 object 20 units above the actor. The guest gives no frame layout; 32 bytes: the
// position vector at +0, ra at +28.
constexpr kit::frame_layout RESX_PERIODIC_EFFECT_FRAME{32, {{R_RA, 28}}};
KIT_BODY(resx_periodic_effect) {
  KIT_BEGIN(resx_periodic_effect);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % PERIOD != 0) KIT_RETURN();
  KIT_FRAME_OPEN(RESX_PERIODIC_EFFECT_FRAME);
  psp_store_float(reg(R_SP) + 0, 0.0f);
  psp_store_float(reg(R_SP) + 4, PERIODIC_HEIGHT);
  psp_store_float(reg(R_SP) + 8, 0.0f);
  psp_store_float(reg(R_SP) + 12, 0.0f);
  reg(R_A1) = PERIODIC_SECOND;
  reg(R_A2) = PERIODIC_TYPE;
  reg(R_A3) = reg(R_SP);
  guest_regs.f[12] = 1.0f;
  KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae3d30 resx_kind4_hold_trigger: a0 = actor. A free kind-4 actor controlled here gets its
// kind's hold time, a class-0x18 object for it and the action (4, 4). 16 bytes: ra at +12, s0
// (the actor) at +0.
KIT_BODY(resx_kind4_hold_trigger) {
  KIT_BEGIN(resx_kind4_hold_trigger);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE) != HOLD_KIND || psp_load_u8(reg(R_A0) + GAME_ACTOR_CONTROLLED) == 0 ||
      psp_load_u8(reg(R_A0) + GAME_ACTOR_GROUND) != 0 || busy_set(psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET))) {
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  {
    const u32 record = kit::add(ACTOR_KIND_PARAMS, psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) * ACTOR_KIND_PARAMS_SIZE);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, psp_load_u16(record + ACTOR_KIND_PARAMS_HOLD_TIME));
  }
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME)));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = HOLD_EFFECT_TYPE;
  reg(R_A2) = 0;
  reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME));
  guest_regs.f[12] = HOLD_EFFECT_X;
  guest_regs.f[13] = 1.0f;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  MONSTER_CHANGE_ACTION_NOADDR(2, kit::reg(R_S0), 4, 4, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae3e30 resx_linked_action_query: a0 = actor, a1 = query code; v0 = 1 when the code is 0
// and the linked actor, in the actor's area, is in action (0, 6). The last test is a tail call.
KIT_BODY(resx_linked_action_query) {
  KIT_ENTER(resx_linked_action_query);
  const u32 partner = psp_load_u32(reg(R_A0) + GAME_ACTOR_PARTNER);
  if ((reg(R_A1) & 0xFF) != 0 || partner == 0 ||
      psp_load_u16(partner + GAME_ACTOR_AREA) != psp_load_u16(reg(R_A0) + GAME_ACTOR_AREA)) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  reg(R_A0) = partner;
  reg(R_A1) = 0;
  reg(R_A2) = LINKED_PAIR_SUB;
  KIT_TAIL(eboot::actor_byte_pair_equals);
}

}  // namespace game::game_task
