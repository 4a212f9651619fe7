// The class-0x18 ring's per-frame update: its end conditions, its age and ticking sound, and the
// placement of its sprites on a ring turning about the followed joint. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include <bit>

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/class18.h"
#include "game/game_sub/sound_cues/sound_cue_entity.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/model_object.h"

namespace game::game_sub {
namespace {

constexpr u32 OWNER_COUNTDOWN = 1220;      // s16: variant 2 ends when it is 0 or less
constexpr u32 GROUP_OVER = 5;             // variant 2 ends at the owner's action group 5
constexpr u32 MAX_SHOWN = 5;
constexpr u32 TICK_PERIOD = 23;            // the tick at ages 1, 24, 47, ...
constexpr u32 TICK_BANK = 1, TICK_SOUND = 56, TICK_VOLUME = 96, TICK_DISTANCE_CLASS = 1;
constexpr u32 TURN_PER_FRAME = 0x800;      // 1/32 of a turn
constexpr u32 FULL_TURN = 0x10000;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 TWO_OVER_PI = std::bit_cast<f32>(0x3F22F983u);
constexpr u32 VFPU_SIN = 8, VFPU_COS = 9;

// Frame (48 bytes): the sound request's three stack words +0..+8, s0 (object) +16, s1 (shown
// count) +20, s2 (joint matrix) +24, ra +44, the end record +28.
constexpr u32 FRAME = 48, LOCAL_RECORD = 28;

u32 o() { return kit::reg(R_S0); }
u32 owner() { return psp_load_u32(o() + MANAGED_OBJECT_OWNER); }
s32 s16_at(u32 address) { return kit::as_signed(kit::sext16(psp_load_u16(address))); }

// The VFPU's sine or cosine of an angle in radians, as quarter turns on S000.
f32 vfpu_trig(u32 op, f32 radians) {
  psp_vfpu_write_reg(0, std::bit_cast<u32>(radians * TWO_OVER_PI));
  psp_vfpu_vunary(op, 0, 0, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0));
}

// Sprite i of n on the ring: the ring offset turned about y by its angle, into the joint's axes
// (or world axes), about the ring centre.
void place_sprite(u32 slot, u32 i, u32 n, u32 matrix, bool joint_axes) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(o() + MANAGED_CLASS18_RING_OFFSET + k));
  const u32 a = kit::add(static_cast<u32>(s16_at(o() + MANAGED_CLASS18_ANGLE)), kit::mul(i, FULL_TURN / n));
  const f32 r = static_cast<f32>(kit::as_signed(a)) * 360.0f / 65536.0f / 360.0f * TWO_PI;
  const f32 c = vfpu_trig(VFPU_COS, r), s = vfpu_trig(VFPU_SIN, r);
  const f32 x = psp_load_float(slot + MANAGED_SLOT_POSITION), y = psp_load_float(slot + MANAGED_SLOT_POSITION + 4),
            z = psp_load_float(slot + MANAGED_SLOT_POSITION + 8);
  f32 p[3] = {x * c + z * s, y, z * c - x * s};
  if (joint_axes) {
    f32 q[3];
    for (u32 k = 0; k < 3; ++k) {
      f32 v = p[0] * psp_load_float(matrix + 4 * k);
      v = v + p[1] * psp_load_float(matrix + 16 + 4 * k);
      q[k] = v + p[2] * psp_load_float(matrix + 32 + 4 * k);
    }
    for (u32 k = 0; k < 3; ++k) p[k] = q[k];
  }
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(slot + MANAGED_SLOT_POSITION + 4 * k, p[k] + psp_load_float(o() + MANAGED_OBJECT_POSITION + 4 * k));
  }
  psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
}

}  // namespace

// 0x09c975f8 class18_update: a0 object. One frame of the ring; the first end condition that
// holds picks the end record, and an ending ring is neither placed nor drawn again.
constexpr kit::frame_layout CLASS18_UPDATE_FRAME{FRAME, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 44}}};
KIT_ENTRIES(class18_update);
KIT_BODY(class18_update) {
  KIT_BEGIN(class18_update);
  KIT_FRAME_OPEN(CLASS18_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_S1) = STATE_END_FLAGS;
  if ((psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & (MANAGED_OBJECT_OWNER_GONE | MANAGED_OBJECT_FLAG_SUPERSEDED)) != 0) goto end;
  if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == MANAGED_CLASS18_VARIANT_TIMED_OWNER) {
    reg(R_S1) = STATE_END_OWNER;
    if (psp_load_u8(owner() + MODEL_OBJECT_ACTION) == GROUP_OVER || s16_at(owner() + OWNER_COUNTDOWN) <= 0) goto end;
  } else {
    reg(R_A0) = owner();
    reg(R_A1) = psp_load_u16(o() + MANAGED_CLASS18_ACTION_A);
    reg(R_A2) = psp_load_u16(o() + MANAGED_CLASS18_ACTION_B);
    KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
    reg(R_S1) = STATE_END_ACTION;
    if ((reg(R_V0) & 0xFF) == 0) goto end;
  }
  psp_store_u16(o() + MANAGED_CLASS18_AGE, kit::add(psp_load_u16(o() + MANAGED_CLASS18_AGE), 1));
  {
    const u32 variant = psp_load_u8(o() + MANAGED_OBJECT_VARIANT);
    if (variant == MANAGED_CLASS18_VARIANT_TIMED || variant == MANAGED_CLASS18_VARIANT_TIMED_OWNER) {
      reg(R_S1) = STATE_END_TIME;
      if (s16_at(o() + MANAGED_CLASS18_DURATION) < s16_at(o() + MANAGED_CLASS18_AGE)) goto end;
      reg(R_S1) = MAX_SHOWN;
    } else if (variant == MANAGED_CLASS18_VARIANT_COUNT || variant == MANAGED_CLASS18_VARIANT_COUNT_WORLD) {
      reg(R_S1) = psp_load_u8(owner() + GAME_ACTOR_LAYER_NUMBER);
      reg(R_A0) = owner();
      KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
      if ((reg(R_V0) & 0xFF) == 1 && s16_at(o() + MANAGED_CLASS18_AGE) % static_cast<s32>(TICK_PERIOD) == 1) {
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        reg(R_A1) = TICK_BANK;
        reg(R_A2) = TICK_SOUND;
        reg(R_A3) = 0;
        reg(R_T0) = TICK_VOLUME;
        reg(R_T1) = psp_load_u32(o() + MANAGED_OBJECT_ID) >> 24;
        reg(R_T2) = owner() + GAME_ACTOR_POSITION;
        reg(R_T3) = TICK_DISTANCE_CLASS;
        psp_store_u32(reg(R_SP), 0);
        psp_store_u32(reg(R_SP) + 4, 0);
        psp_store_u32(reg(R_SP) + 8, 0);
        KIT_CALL_NOADDR(3, eboot::sound_effect_request_at);
      }
    } else {
      // No caller passes another variant and nothing set a count for one: it shows nothing.
      reg(R_S1) = 0;
    }
  }
  if (reg(R_S1) == 0) {
    reg(R_S1) = STATE_END_COUNT;
    goto end;
  }
  if (reg(R_S1) > MAX_SHOWN) reg(R_S1) = MAX_SHOWN;
  reg(R_A0) = owner();
  reg(R_A1) = psp_load_u16(o() + MANAGED_CLASS18_JOINT);
  KIT_CALL_NOADDR(4, eboot::actor_joint_plus208);
  reg(R_S2) = reg(R_V0);
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(reg(R_S2) + 48 + k));
  psp_store_u16(o() + MANAGED_CLASS18_ANGLE, kit::add(psp_load_u16(o() + MANAGED_CLASS18_ANGLE), TURN_PER_FRAME));
  for (u32 i = 0; i < MANAGED_CLASS18_SLOT_COUNT; ++i) {
    const u32 slot = psp_load_u32(o() + MANAGED_CLASS18_SLOTS + 4 * i);
    if (slot != 0) psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  {
    const u32 variant = psp_load_u8(o() + MANAGED_OBJECT_VARIANT);
    if (variant <= MANAGED_CLASS18_VARIANT_COUNT_WORLD) {
      for (u32 i = 0; i < reg(R_S1); ++i) {
        const u32 slot = psp_load_u32(o() + MANAGED_CLASS18_SLOTS + 4 * i);
        if (slot != 0) place_sprite(slot, i, reg(R_S1), reg(R_S2), variant != MANAGED_CLASS18_VARIANT_COUNT_WORLD);
      }
    }
  }
  goto done;
end:
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
  MANAGED_STATE_SET(5, o(), reg(R_S1), reg(R_SP) + LOCAL_RECORD);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
