// The actor's sound and effect routines: a sound at the position of one of its joints, the
// class-0x18 effect with the kind's value (which may switch the actor to action (4, 4)), a
// class-0x06 effect on every 60th value of the game's counter, and an empty routine. All but the
// first are reached only through tables in the game's data.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/model_joint.h"

namespace game::game_task {
namespace {

constexpr u32 SOUND_REQUEST_FLAGS = 6;          // actor_request_sound's t2
constexpr u32 EFFECT_GAUGE_EVENT = 10;          // +1206 once the effect is spawned
constexpr u32 EFFECT_BLOCKED = 0x08;            // in GAME_ACTOR_GAUGE_FULL: no (4, 4) change
constexpr u32 CLASS18_BYTE = 2;
constexpr u32 CLASS18_HALFWORD = 23;
constexpr f32 CLASS18_RADIUS = std::bit_cast<f32>(0x42480000u);  // 50.0
constexpr f32 CLASS18_SCALE = std::bit_cast<f32>(0x3FC00000u);   // 1.5
constexpr u32 CLASS06_PERIOD = 60;
constexpr u32 CLASS06_FACTORY_ARG = 3;
constexpr u32 CLASS06_BYTE = 23;
constexpr f32 CLASS06_HEIGHT = std::bit_cast<f32>(0x42480000u);  // 50.0
constexpr f32 CLASS06_SCALE = std::bit_cast<f32>(0x3F800000u);   // 1.0

}  // namespace

// 0x09adf818 actor_sound_at_joint: a0 = actor, a1 = sound id, a2 = joint index. The joint's world
// position is copied to the frame so the request keeps it. The guest gives no frame layout; 32
// bytes: ra at +28, s1 (the sound id) at +20, s0 (the actor) at +16, the position at +0.
constexpr kit::frame_layout ACTOR_SOUND_AT_JOINT_FRAME{32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(actor_sound_at_joint) {
  KIT_BEGIN(actor_sound_at_joint);
  KIT_FRAME_OPEN(ACTOR_SOUND_AT_JOINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = reg(R_A2);
  KIT_CALL_NOADDR(1, eboot::model_joint_at);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(reg(R_SP) + i, psp_load_float(reg(R_V0) + MODEL_JOINT_WORLD_POSITION + i));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::object_sound_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE)));
  reg(R_T0) = 0;
  reg(R_T1) = reg(R_SP);
  reg(R_T2) = SOUND_REQUEST_FLAGS;
  KIT_CALL_NOADDR(3, actor_request_sound);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adf758 actor_spawn_class18_kind_effect: a0 = actor. Always spawns the effect; the change
// to action (4, 4) needs the target-selection switch +1755 set, neither byte +1520 nor +1522 set
// and bit 3 of +1314 clear. 16-byte frame (the guest's): ra at +12, s0 (the actor) at +0.
KIT_BODY(actor_spawn_class18_kind_effect) {
  KIT_BEGIN(actor_spawn_class18_kind_effect);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, EFFECT_GAUGE_EVENT);
  {
    const u32 value = kit::sext16(
        psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) + ACTOR_KIND_PARAMS_HOLD_TIME));
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, value);
    reg(R_A3) = value;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = CLASS18_BYTE;
  reg(R_A2) = CLASS18_HALFWORD;
  guest_regs.f[12] = CLASS18_RADIUS;
  guest_regs.f[13] = CLASS18_SCALE;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    KIT_CALL_NOADDR_WITH(2, actor_test_bytes_1520_1522, kit::reg(R_S0));
    if ((reg(R_V0) & 0xFF) != 1 && (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & EFFECT_BLOCKED) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 4;
      reg(R_A2) = 4;
      KIT_CALL_NOADDR(3, actor_change_action_seeded);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adf6f8 class06_spawn_every_60: a0 passed on to the spawn. The guest gives no frame layout;
// 32 bytes: ra at +28, the spawn's offset vector at +0.
constexpr kit::frame_layout CLASS06_SPAWN_EVERY_60_FRAME{32, {{R_RA, 28}}};
KIT_BODY(class06_spawn_every_60) {
  KIT_BEGIN(class06_spawn_every_60);
  KIT_FRAME_OPEN(CLASS06_SPAWN_EVERY_60_FRAME);
  kit::divu(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER), CLASS06_PERIOD);
  if (guest_regs.hi == 0) {
    psp_store_float(reg(R_SP) + 0, 0.0f);
    psp_store_float(reg(R_SP) + 4, CLASS06_HEIGHT);
    psp_store_float(reg(R_SP) + 8, 0.0f);
    reg(R_A1) = CLASS06_FACTORY_ARG;
    reg(R_A2) = CLASS06_BYTE;
    reg(R_A3) = reg(R_SP);
    guest_regs.f[12] = CLASS06_SCALE;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adf8a0 empty_leaf_09adf8a0: returns at once.
KIT_BODY(empty_leaf_09adf8a0) {
  KIT_ENTER(empty_leaf_09adf8a0);
  KIT_RETURN();
}

}  // namespace game::game_task
