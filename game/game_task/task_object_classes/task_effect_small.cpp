// TaskEffect's small methods: the release of its slots and receding sound with the next state,
// the reset and forwarding defaults, the kind's sound of an element's cycle and the placement on
// the owner's joint. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/task_effect.h"
#include "game_records/game_task/task_object_element.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 RECEDING_KINDS[] = {0, 6, 11, 12};  // kinds that sound while they fly
constexpr u32 PITCHED_KIND = 1, PITCHED_VARIANT = 1;
constexpr u32 SOUND_T2 = 32;
constexpr u32 RANDOM_STREAM = 1;

bool receding_kind(u32 kind) {
  for (const u32 k : RECEDING_KINDS) {
    if (k == kind) return true;
  }
  return false;
}

// The effect on the joint matrix copied at M: the kind's offset turned into the world, the
// heading (or for kind 1 variant 1 the pitch) of the joint's forward axis plus the offset turns.
void place_on_joint(u32 effect, u32 m) {
  const u32 offset = JOINT_OFFSETS + 12 * psp_load_u8(effect + TASK_OBJECT_KIND);
  const f32 ox = psp_load_float(offset), oy = psp_load_float(offset + VEC4_Y), oz = psp_load_float(offset + VEC4_Z);
  for (u32 k = 0; k < 3; ++k) {
    const f32 t = psp_load_float(m + 16 * k) * ox + psp_load_float(m + 16 * k + 4) * oy + psp_load_float(m + 16 * k + 8) * oz;
    psp_store_float(effect + TASK_OBJECT_POSITION + 4 * k, psp_load_float(m + MATRIX4_ROW_3 + 4 * k) + t);
  }
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(effect + TASK_OBJECT_SECOND_POSITION + i, psp_load_u32(effect + TASK_OBJECT_POSITION + i));
  }
  const f32 fx = psp_load_float(m + MATRIX4_ROW_2), fy = psp_load_float(m + MATRIX4_ROW_2 + 4 * 1), fz = psp_load_float(m + MATRIX4_ROW_2 + 4 * 2);
  if (psp_load_u8(effect + TASK_OBJECT_KIND) == PITCHED_KIND && psp_load_u8(effect + TASK_EFFECT_VARIANT) == PITCHED_VARIANT) {
    const f32 p = actor_angle::atan2(-fy, __builtin_sqrtf(fx * fx + fz * fz));
    psp_store_u32(effect + TASK_OBJECT_ANGLE_X, kit::add(kit::mul(psp_load_u8(effect + TASK_EFFECT_JOINT_PITCH_TURNS), 256),
                                                  actor_angle::angle_units(p) & 0xFFFF));
  } else {
    const f32 q = actor_angle::atan2(fx, fz);
    psp_store_u32(effect + TASK_OBJECT_ANGLE_Y, kit::add(kit::mul(psp_load_u8(effect + TASK_EFFECT_JOINT_YAW_TURNS), 256),
                                                actor_angle::angle_units(q) & 0xFFFF));
  }
}

}  // namespace

// 0x09b7e548 task_effect_release: a0 effect. Row 0, both draw nodes given back and cleared, the
// receding flag cleared for the kinds that sound in flight, then the released state when set.
// 32 bytes: s0 the effect +8, ra +12.
constexpr kit::frame_layout FRAME_OF_TASK_EFFECT_RELEASE{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(task_effect_release) {
  KIT_BEGIN(task_effect_release);
  KIT_FRAME_OPEN(FRAME_OF_TASK_EFFECT_RELEASE);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    KIT_CALL_NOADDR(1, task_slot_free);
    psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
  }
  if (psp_load_u32(reg(R_S0) + TASK_EFFECT_SECOND_SLOT) != 0) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_EFFECT_SECOND_SLOT);
    KIT_CALL_NOADDR(2, task_slot_free);
    psp_store_u32(reg(R_S0) + TASK_EFFECT_SECOND_SLOT, 0);
  }
  if (receding_kind(psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND))) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    KIT_CALL_NOADDR(3, eboot::sound_level_byte_set_b);
  }
  TASK_OBJECT_STATE_IF_SET(4, TASK_EFFECT_SMALL_RELEASED_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b7e630 task_effect_reset_handler: a0 effect; on to the base's default state.
KIT_BODY(task_effect_reset_handler) {
  KIT_ENTER(task_effect_reset_handler);
  KIT_TAIL(task_object_reset_vector120);
}

// 0x09b7ea18 task_object_forward_virtual40_a: on to virtual +40.
TASK_OBJECT_FORWARD(task_object_forward_virtual40_a, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b7ea28 task_object_forward_virtual40_b: on to virtual +40.
TASK_OBJECT_FORWARD(task_object_forward_virtual40_b, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b7ea38 task_object_forward_virtual40_c: on to virtual +40.
TASK_OBJECT_FORWARD(task_object_forward_virtual40_c, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b7ea48 task_object_nop.
TASK_OBJECT_EMPTY(task_object_nop)

// 0x09b7f360 task_effect_play_kind_sound: a0 effect, a1 element. The receding flag by the
// velocity against the local player, the owner kind's sound at the effect, then the element's
// counter and angle by its mode. 32 bytes: the ninth argument at +0, s0 the effect +16, s1 the
// element +20, s2 the owner +24, ra +28.
constexpr kit::frame_layout FRAME_OF_TASK_EFFECT_PLAY_KIND_SOUND{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(task_effect_play_kind_sound) {
  KIT_BEGIN(task_effect_play_kind_sound);
  KIT_FRAME_OPEN(FRAME_OF_TASK_EFFECT_PLAY_KIND_SOUND);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_VELOCITY);
  reg(R_A2) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
  KIT_CALL_NOADDR(1, eboot::cosine_to_own_player);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  guest_regs.f[12] = guest_regs.f[0];
  KIT_CALL_NOADDR(2, eboot::sound_level_byte_set);
  reg(R_S2) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(3, eboot::model_draw_flags);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE);
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + reg(R_A1)));
  reg(R_A3) = reg(R_T0);
  reg(R_T0) = psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT);
  reg(R_T1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
  reg(R_T2) = SOUND_T2;
  reg(R_T3) = 0;
  psp_store_u32(reg(R_SP), 0);
  KIT_CALL_NOADDR(4, eboot::sound_play_kind_at);
  {
    const u32 mode = kit::sext8(psp_load_u8(reg(R_S1) + TASK_OBJECT_ELEMENT_MODE));
    if (mode == 4) {
      psp_store_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_COUNTER, 0xFFFF);
    } else if (mode == 3 || mode == 1 || mode == 2 || mode == 0) {
      psp_store_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_COUNTER, 1);
    }
    if (mode == 4 || mode == 3 || mode == 1) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = RANDOM_STREAM;
      KIT_CALL_NOADDR(5, eboot::random16);
      psp_store_u16(reg(R_S1) + TASK_OBJECT_ELEMENT_ANGLE, reg(R_V0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b7ea50 task_effect_attach_to_owner_joint: a0 effect. On the owner's joint +280, pointed
// the way the joint points. 128 bytes: the joint matrix copied at +16, s0 the effect +8, ra +12.
constexpr kit::frame_layout FRAME_OF_TASK_EFFECT_ATTACH_TO_OWNER_JOINT{128, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(task_effect_attach_to_owner_joint) {
  KIT_BEGIN(task_effect_attach_to_owner_joint);
  KIT_FRAME_OPEN(FRAME_OF_TASK_EFFECT_ATTACH_TO_OWNER_JOINT);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + TASK_EFFECT_OWNER_JOINT_INDEX));
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  for (u32 i = 0; i < 64; i += 4) psp_store_u32(reg(R_SP) + 16 + i, psp_load_u32(reg(R_V0) + i));
  place_on_joint(reg(R_S0), kit::add(reg(R_SP), 16));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
