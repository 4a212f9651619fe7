// The effect cluster's (class 0x29) small routines: the release of its element slots, the
// destructor, the variant's start sound and the element start routines that the set-up and run
// handlers share. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/effect_cluster.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
u32 sp(u32 offset) { return reg(R_SP) + offset; }
s32 half(u32 a) { return kit::as_signed(kit::sext16(psp_load_u16(a))); }

constexpr u32 START_A_TYPE_COUNT = 10;
constexpr u32 HALF_TURN = 0x8000;

// The common first step of both start routines: the matrix's translation row, the object's size
// and both curve flags.
void element_place(u32 object, u32 element, u32 matrix) {
  st(element + MANAGED_CLASS29_ELEMENT_POSITION, ld(matrix + 48));
  st(element + MANAGED_CLASS29_ELEMENT_POSITION + 4, ld(matrix + 52));
  st(element + MANAGED_CLASS29_ELEMENT_POSITION + 8, ld(matrix + 56));
  psp_store_u8(element + MANAGED_CLASS29_ELEMENT_COLOUR_CURVE, 1);
  st(element + MANAGED_CLASS29_ELEMENT_SIZE_FACTOR, ld(object + MANAGED_OBJECT_SIZE));
  psp_store_u8(element + MANAGED_CLASS29_ELEMENT_FLAT_SCALE, 1);
}

void element_scale_size(u32 element, f32 factor) {
  st(element + MANAGED_CLASS29_ELEMENT_SIZE_FACTOR, ld(element + MANAGED_CLASS29_ELEMENT_SIZE_FACTOR) * factor);
}

f32 owner_state_factor(u32 table, u32 object) {
  return ld(table + 4 * psp_load_u8(object + MANAGED_CLASS29_OWNER_STATE));
}

// entity_sound_request(owner, id, 0, position, 1, 0).
void entity_sound_arguments(u32 owner, u32 id, u32 position) {
  reg(R_A0) = owner;
  reg(R_A1) = id;
  reg(R_A2) = 0;
  reg(R_A3) = position;
  reg(R_T0) = 1;
  reg(R_T1) = 0;
}

// sound_effect_request_at(SoundManager, bank, id, 0, 96, class code, position, 1, 0, 0, 0).
void positioned_sound_arguments(u32 object, u32 bank, u32 id, u32 position) {
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = bank;
  reg(R_A2) = id;
  reg(R_A3) = 0;
  reg(R_T0) = 96;
  reg(R_T1) = kit::srl(psp_load_u32(object + MANAGED_OBJECT_ID), 24);
  reg(R_T2) = position;
  reg(R_T3) = 1;
  psp_store_u32(sp(0), 0);
  psp_store_u32(sp(4), 0);
  psp_store_u32(sp(8), 0);
}

// The object (s0) of the routines below, its owner and variant.
u32 owner_of() { return psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER); }
u32 variant_of() { return psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT); }
u32 owner_kind() { return psp_load_u8(owner_of() + GAME_ACTOR_KIND_BYTE); }

}  // namespace

// 0x09cb5fa0 class29_release: a0 this. Once the set-up has given the elements their slots, each
// element slot goes back to the manager; the object is killed in every case. 32-byte frame: s0
// (this) +0, s1 (element) +4, s2 (index) +8, s3 (count) +12, ra +16.
constexpr kit::frame_layout CLASS29_RELEASE_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(class29_release);
KIT_BODY(class29_release) {
  KIT_BEGIN(class29_release);
  KIT_FRAME_OPEN(CLASS29_RELEASE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + MANAGED_CLASS29_READY) == 1) {
    reg(R_S3) = kit::sext16(psp_load_u16(EFFECT_CLUSTER_COUNTS + 2 * psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT)));
    reg(R_S1) = reg(R_S0) + MANAGED_CLASS29_ELEMENTS;
    for (reg(R_S2) = 0; kit::slt(reg(R_S2), reg(R_S3)); reg(R_S2) = kit::add(reg(R_S2), 1)) {
      if (psp_load_u32(reg(R_S1) + MANAGED_CLASS29_ELEMENT_SLOT) != 0) {
        reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
        reg(R_A1) = psp_load_u32(reg(R_S1) + MANAGED_CLASS29_ELEMENT_SLOT);
        reg(R_A2) = 1;
        KIT_CALL_NOADDR(1, managed_slots_free);
      }
      reg(R_S1) = reg(R_S1) + MANAGED_CLASS29_ELEMENT_SIZE;
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb6040 class29_element_start_a: a0 this, a1 element, a2 4x4 matrix, a3 element index.
// The element's type picks its start through the code table at START_A_TYPES; its cases run in
// the frame with s0 (this) +0, s1 (element) +4, s2 (index) +8, ra +12 (16 bytes).
constexpr kit::frame_layout CLASS29_ELEMENT_START_A_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class29_element_start_a, inner(0x09cb60ac), inner(0x09cb60e0), inner(0x09cb6128),
            inner(0x09cb6150), inner(0x09cb6180), inner(0x09cb6198), inner(0x09cb61b8),
            inner(0x09cb61d4));
KIT_BODY(class29_element_start_a) {
  KIT_BEGIN(class29_element_start_a);
  KIT_FRAME_OPEN(CLASS29_ELEMENT_START_A_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A3);
  element_place(reg(R_S0), reg(R_S1), reg(R_A2));
  if (psp_load_u8(reg(R_S1) + MANAGED_CLASS29_ELEMENT_TYPE) >= START_A_TYPE_COUNT) goto start_a_exit;
  KIT_JUMP(psp_load_u32(START_A_TYPES + 4 * psp_load_u8(reg(R_S1) + MANAGED_CLASS29_ELEMENT_TYPE)));

  KIT_LABEL(0x09cb60ac);  // a spinning half: odd elements face the other way
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S1) + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
  psp_store_u16(reg(R_S1) + MANAGED_CLASS29_ELEMENT_SPIN_STEP, 182);
  if ((reg(R_S2) & 1) != 0) psp_store_u16(reg(R_S1) + MANAGED_CLASS29_ELEMENT_YAW, HALF_TURN);
  goto start_a_exit;

  KIT_LABEL(0x09cb60e0);  // a rising piece whose speed the type divides
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S1) + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
  st(reg(R_S1) + MANAGED_CLASS29_ELEMENT_RISE,
     70.0f / static_cast<f32>(half(START_A_SPEED_DIVISORS + 2 * psp_load_u8(reg(R_S1) + MANAGED_CLASS29_ELEMENT_TYPE))));
  goto start_a_exit;

  KIT_LABEL(0x09cb6128);
  element_scale_size(reg(R_S1), owner_state_factor(START_A_SIZE_FACTORS, reg(R_S0)));
  goto start_a_exit;

  KIT_LABEL(0x09cb6150);
  psp_store_u16(reg(R_S1) + MANAGED_CLASS29_ELEMENT_COUNTER, 0xFFFE);
  element_scale_size(reg(R_S1), owner_state_factor(START_A_SIZE_FACTORS, reg(R_S0)));
  goto start_a_exit;

  KIT_LABEL(0x09cb6180);
  element_scale_size(reg(R_S1), 3.0f);
  goto start_a_exit;

  KIT_LABEL(0x09cb6198);
  psp_store_u16(reg(R_S1) + MANAGED_CLASS29_ELEMENT_COUNTER, 0xFFFE);
  element_scale_size(reg(R_S1), 1.5f);
  goto start_a_exit;

  KIT_LABEL(0x09cb61b8);
  psp_store_u16(reg(R_S1) + MANAGED_CLASS29_ELEMENT_COUNTER, 0xFFFC);
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S1) + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));

start_a_exit:
  KIT_LABEL(0x09cb61d4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb61e8 class29_element_restart: a0 this, a1 element; the variant-7 restart of a finished
// element: shown again at once with a new size, spin angle and spin step. 16-byte frame: s0
// (element) +0, ra +4.
constexpr kit::frame_layout CLASS29_ELEMENT_RESTART_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(class29_element_restart);
KIT_BODY(class29_element_restart) {
  KIT_BEGIN(class29_element_restart);
  KIT_FRAME_OPEN(CLASS29_ELEMENT_RESTART_FRAME);
  reg(R_S0) = reg(R_A1);
  psp_store_u16(reg(R_S0) + MANAGED_CLASS29_ELEMENT_COUNTER, 1);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::random_unit_float);
  st(reg(R_S0) + MANAGED_CLASS29_ELEMENT_SIZE_FACTOR, guest_regs.f[0] * 0.7f + 0.8f);
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S0) + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(3, eboot::random_signed_float);
  {
    const f32 period = static_cast<f32>(half(RESTART_SPIN_PERIODS + 2 * psp_load_u8(reg(R_S0) + MANAGED_CLASS29_ELEMENT_TYPE)));
    const f32 degrees = 360.0f * guest_regs.f[0] / period;
    psp_store_u16(reg(R_S0) + MANAGED_CLASS29_ELEMENT_SPIN_STEP, kit::trunc_w(degrees * 65536.0f / 360.0f + 0.5f));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb62b8 class29_element_start_b: a0 this, a1 element, a2 4x4 matrix, a3 element index; the
// second start routine, by the element's type. 16-byte frame: s0 (this) +0, s1 (element) +4, s2
// (index) +8, ra +12.
constexpr kit::frame_layout CLASS29_ELEMENT_START_B_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class29_element_start_b);
KIT_BODY(class29_element_start_b) {
  KIT_BEGIN(class29_element_start_b);
  KIT_FRAME_OPEN(CLASS29_ELEMENT_START_B_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A3);
  element_place(reg(R_S0), reg(R_S1), reg(R_A2));
  if (psp_load_u8(reg(R_S1) + MANAGED_CLASS29_ELEMENT_TYPE) <= 1) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(reg(R_S1) + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
    psp_store_u16(reg(R_S1) + MANAGED_CLASS29_ELEMENT_SPIN_STEP,
                  psp_load_u8(reg(R_S1) + MANAGED_CLASS29_ELEMENT_TYPE) == 0 ? 364 : 127);
    if ((reg(R_S2) & 1) != 0) psp_store_u16(reg(R_S1) + MANAGED_CLASS29_ELEMENT_YAW, HALF_TURN);
  } else if (psp_load_u8(reg(R_S1) + MANAGED_CLASS29_ELEMENT_TYPE) == 2) {
    element_scale_size(reg(R_S1), owner_state_factor(START_B_SIZE_FACTORS, reg(R_S0)));
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(reg(R_S1) + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
    psp_store_u16(reg(R_S1) + MANAGED_CLASS29_ELEMENT_SPIN_STEP, 0);
  } else if (psp_load_u8(reg(R_S1) + MANAGED_CLASS29_ELEMENT_TYPE) == 3) {
    element_scale_size(reg(R_S1), owner_state_factor(START_B_SIZE_FACTORS, reg(R_S0)));
    psp_store_u16(reg(R_S1) + MANAGED_CLASS29_ELEMENT_SPIN, 0);
    psp_store_u16(reg(R_S1) + MANAGED_CLASS29_ELEMENT_SPIN_STEP, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb6408 class29_start_sound: a0 this; the variant's start sound (most variants have none).
// 32-byte frame: the request's stack words +0..+8, s0 (this) +16, ra +20.
constexpr kit::frame_layout CLASS29_START_SOUND_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(class29_start_sound);
KIT_BODY(class29_start_sound) {
  KIT_BEGIN(class29_start_sound);
  KIT_FRAME_OPEN(CLASS29_START_SOUND_FRAME);
  reg(R_S0) = reg(R_A0);
  if (variant_of() == 0 || variant_of() == 4 || variant_of() == 8) {
    entity_sound_arguments(owner_of(), variant_of() == 0 ? 12 : variant_of() == 4 ? 14 : 28,
                           owner_of() + GAME_ACTOR_POSITION);
    KIT_CALL_NOADDR(1, entity_sound_request);
  } else if (variant_of() == 6) {
    if (psp_load_u8(reg(R_S0) + MANAGED_CLASS29_SPAWN_BYTE) == 1 &&
        psp_load_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_41) == 2) {
      positioned_sound_arguments(reg(R_S0), 6, 83, reg(R_S0) + MANAGED_OBJECT_POSITION);
      KIT_CALL_NOADDR(2, eboot::sound_effect_request_at);
    }
  } else if (variant_of() == 10) {
    if (owner_kind() == 0 || owner_kind() == 7) {
      entity_sound_arguments(owner_of(), owner_kind() == 0 ? 7 : 9, reg(R_S0) + MANAGED_OBJECT_POSITION);
      KIT_CALL_NOADDR(3, entity_sound_request);
    }
  } else if (variant_of() == 17) {
    positioned_sound_arguments(reg(R_S0), 1, 156, owner_of() + GAME_ACTOR_POSITION);
    KIT_CALL_NOADDR(4, eboot::sound_effect_request_at);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb65c8 class29_destruct: a0 this or 0, a1 the delete flag (i16); v0 = a0.
KIT_ENTRIES(class29_destruct);
KIT_BODY(class29_destruct) {
  KIT_BEGIN(class29_destruct);
  MANAGED_CLASS_DESTRUCT(EFFECT_CLUSTER_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
