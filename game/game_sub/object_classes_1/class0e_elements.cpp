// The small routines of the class-0x0e particle effect: the single slot of a one-piece object,
// the random frame step and the three particle initialisers. Every random number is a draw of
// the effects' stream, in the order the routines make them. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/class0e_element.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

namespace ce = class0e_element;

constexpr f32 SPRAY_ACROSS = std::bit_cast<f32>(0x3C75C290u);  // 0.015
constexpr f32 SPRAY_UP = std::bit_cast<f32>(0x3BA3D70Au);      // 0.005
constexpr f32 SCALED_ACROSS = std::bit_cast<f32>(0x3C23D70Bu); // 0.01
constexpr f32 SCALED_UP = std::bit_cast<f32>(0x3BA3D70Bu);     // 0.005
constexpr f32 SCATTER_SPREAD = 5.0f;
constexpr u32 SPIN_RATE = 91;

// ((r & 0x3FF) - 512) as a signed integer, then as a float.
f32 centred(u32 r) { return static_cast<f32>(kit::as_signed(kit::sub(r & 0x3FF, 512))); }

void copy_quad(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}

// The start shape of entry r mod 5 into E+0, E+4 (each times SCALE) and 1.0 into E+8.
void start_shape(u32 e, u32 r, f32 scale, bool scaled) {
  const u32 k = (r & 0xFFFF) % ce::START_SHAPE_COUNT;
  const f32 x = psp_load_float(START_SHAPES + 8 * k), y = psp_load_float(START_SHAPES + 8 * k + 4);
  psp_store_float(e + PARTICLE0E_SCALE, scaled ? x * scale : x);
  psp_store_float(e + PARTICLE0E_SCALE + 4, scaled ? y * scale : y);
  psp_store_float(e + PARTICLE0E_SCALE + 8, 1.0f);
}

}  // namespace

// Installs the constant state handler at HANDLER into the object in s0 unless all its words are 0.
#define CLASS0E_STATE(N, HANDLER)                                                            \
  do {                                                                                       \
    reg(R_A0) = (HANDLER);                                                                   \
    KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                        \
    if (reg(R_V0) != 0) member_pointer_copy(reg(R_S0) + MANAGED_OBJECT_STATE, (HANDLER));    \
  } while (0)

// 0x09c78c78 class0e_attach_single_slot: a0 the object; one slot of table B (tag 14) at +68,
// the object's position copied into it. Without a slot the object is not drawn. 16-byte frame:
// s0 (object) +0, s1 (slot) +4, ra +12.
constexpr kit::frame_layout CLASS0E_ATTACH_SINGLE_SLOT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class0e_attach_single_slot);
KIT_BODY(class0e_attach_single_slot) {
  KIT_BEGIN(class0e_attach_single_slot);
  KIT_FRAME_OPEN(CLASS0E_ATTACH_SINGLE_SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = MANAGED_OBJECT0E_CLASS_CODE;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(1, managed_slots_alloc);
  reg(R_S1) = reg(R_V0);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS, reg(R_S1));
  if (reg(R_S1) == 0) {
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    CLASS0E_STATE(2, CLASS0E_ELEMENT_STATE_NO_SLOT);
  } else {
    psp_store_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT, 1);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(3, managed_slot_set_owner);
    copy_quad(reg(R_S1) + MANAGED_SLOT_POSITION, reg(R_S0) + MANAGED_OBJECT_POSITION);
    CLASS0E_STATE(4, STATE_SINGLE_SLOT);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c78d90 class0e_step_frame_random: a0 the object; its frame counter +56 steps by 1 or 2
// (a random bit) and wraps from 17 or more to 1. 16-byte frame: s0 (object) +0, ra +12.
constexpr kit::frame_layout CLASS0E_STEP_FRAME_RANDOM_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class0e_step_frame_random);
KIT_BODY(class0e_step_frame_random) {
  KIT_BEGIN(class0e_step_frame_random);
  KIT_FRAME_OPEN(CLASS0E_STEP_FRAME_RANDOM_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  {
    const u32 step = (reg(R_V0) & 1) + 1;
    const u32 frame = kit::add(kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT0E_AGE)), step);
    psp_store_u16(reg(R_S0) + MANAGED_OBJECT0E_AGE, kit::as_signed(frame) >= 17 ? 1 : frame);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c78df8 class0e_element_init_spray: a0 the object (not read), a1 the particle; born after
// nine frames with a random start frame, start shape and offset. Draws: frame, shape, across,
// upward, across. 16-byte frame: s0 (particle) +0, ra +12.
constexpr kit::frame_layout CLASS0E_ELEMENT_INIT_SPRAY_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class0e_element_init_spray);
KIT_BODY(class0e_element_init_spray) {
  KIT_BEGIN(class0e_element_init_spray);
  KIT_FRAME_OPEN(CLASS0E_ELEMENT_INIT_SPRAY_FRAME);
  reg(R_S0) = reg(R_A1);
  psp_store_u16(reg(R_S0) + PARTICLE0E_AGE, kit::neg(9));
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S0) + PARTICLE0E_FRAME, reg(R_V0) & 0x1F);
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  start_shape(reg(R_S0), reg(R_V0), 1.0f, false);
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(reg(R_S0) + PARTICLE0E_OFFSET, centred(reg(R_V0)) * SPRAY_ACROSS);
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(reg(R_S0) + PARTICLE0E_OFFSET + 4, static_cast<f32>(reg(R_V0) & 0x3FF) * SPRAY_UP);
  KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(reg(R_S0) + PARTICLE0E_OFFSET + 8, centred(reg(R_V0)) * SPRAY_ACROSS);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c78f38 class0e_element_init_spray_scaled: a0 the object, a1 the particle; as the spray
// without the birth delay, the start shape times the object's size and narrower spreads.
// 16-byte frame: s0 (particle) +0, s1 (object) +4, ra +12.
constexpr kit::frame_layout CLASS0E_ELEMENT_INIT_SPRAY_SCALED_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class0e_element_init_spray_scaled);
KIT_BODY(class0e_element_init_spray_scaled) {
  KIT_BEGIN(class0e_element_init_spray_scaled);
  KIT_FRAME_OPEN(CLASS0E_ELEMENT_INIT_SPRAY_SCALED_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S0) + PARTICLE0E_FRAME, reg(R_V0) & 0x1F);
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  start_shape(reg(R_S0), reg(R_V0), psp_load_float(reg(R_S1) + MANAGED_OBJECT_SIZE), true);
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(reg(R_S0) + PARTICLE0E_OFFSET, centred(reg(R_V0)) * SCALED_ACROSS);
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(reg(R_S0) + PARTICLE0E_OFFSET + 4, static_cast<f32>(reg(R_V0) & 0x3FF) * SCALED_UP);
  KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(reg(R_S0) + PARTICLE0E_OFFSET + 8, centred(reg(R_V0)) * SCALED_ACROSS);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c79090 class0e_element_init_scatter: a0 the object, a1 the particle; at the object's
// position scattered across by up to 5 x size, born after fifteen frames, with sub-kind, spin
// angle and spin direction from one draw. 16-byte frame: s0 (particle) +0, s1 (object) +4,
// s2 (the first draw) +8, ra +12.
constexpr kit::frame_layout CLASS0E_ELEMENT_INIT_SCATTER_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class0e_element_init_scatter);
KIT_BODY(class0e_element_init_scatter) {
  KIT_BEGIN(class0e_element_init_scatter);
  KIT_FRAME_OPEN(CLASS0E_ELEMENT_INIT_SCATTER_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  copy_quad(reg(R_S0) + PARTICLE0E_OFFSET, reg(R_S1) + MANAGED_OBJECT_POSITION);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  reg(R_S2) = reg(R_V0) & 0xFFFF;
  psp_store_u16(reg(R_S0) + PARTICLE0E_AGE, kit::neg(15));
  KIT_CALL_NOADDR(2, eboot::random_signed_float);
  psp_store_float(reg(R_S0) + PARTICLE0E_OFFSET, psp_load_float(reg(R_S0) + PARTICLE0E_OFFSET) +
                  guest_regs.f[0] * SCATTER_SPREAD * psp_load_float(reg(R_S1) + MANAGED_OBJECT_SIZE));
  KIT_CALL_NOADDR(3, eboot::random_signed_float);
  psp_store_float(reg(R_S0) + PARTICLE0E_OFFSET + 8, psp_load_float(reg(R_S0) + PARTICLE0E_OFFSET + 8) +
                  guest_regs.f[0] * SCATTER_SPREAD * psp_load_float(reg(R_S1) + MANAGED_OBJECT_SIZE));
  psp_store_u16(reg(R_S0) + PARTICLE0E_MODE, reg(R_S2) & 1);
  psp_store_u16(reg(R_S0) + PARTICLE0E_SPIN, reg(R_S2));
  psp_store_u16(reg(R_S0) + PARTICLE0E_SPIN_STEP, (reg(R_S2) & 2) != 0 ? kit::neg(SPIN_RATE) : SPIN_RATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
