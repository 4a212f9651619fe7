// Em82EffectEmitter, the em82 overlay's managed object of class 0x36: the overlay's entries at +0x40,
// +0x80 (its constructor) and +0x118 (an emitter at a position), its destructor and empty
// operations and its start (installing the frame handler, which lives with its emission patterns).
// Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_effect_emitter.h"
#include "game_records/em82/globals.h"
#include "game_records/game_sub/managed_object.h"

namespace game::em82 {
namespace {

using kit::reg;

constexpr u32 RESOURCE_KEY = 82;         // the factory's resource slot key

// The constructor: 16-byte frame, s0 (the storage) +8, ra +12. The entry's +0x118: 48-byte frame,
// s0 (the quad) +16, s1 (the object) +20, s2 (variant) +24, s3 (pitch) +28, s4 (yaw) +32, f20
// (scale) +36, ra +44. The start: 32-byte frame, the record buffer +0, s0 (the object) +16, ra +28.
// (These frames are this translation's choice.)
constexpr u32 MAKE_FRAME = 48, MAKE_S0 = 16, MAKE_S1 = 20, MAKE_S2 = 24, MAKE_S3 = 28, MAKE_S4 = 32,
              MAKE_F20 = 36, MAKE_RA = 44;
constexpr u32 START_FRAME = 32, START_RECORD = 0, START_S0 = 16, START_RA = 28;

}  // namespace

// 0x09d1a1c0 em82_entry_40: the slot's +0x40 holds no operation and runs on into the constructor.
KIT_BODY(em82_entry_40) {
  KIT_BEGIN(em82_entry_40);
  KIT_TAIL(em82_emitter_construct);
  KIT_END();
}

// 0x09d1a200 em82_emitter_construct: a0 112 zeroed bytes; the base, then the class table; v0 = a0.
constexpr kit::frame_layout EM82_EMITTER_CONSTRUCT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em82_emitter_construct) {
  KIT_BEGIN(em82_emitter_construct);
  KIT_FRAME_OPEN(EM82_EMITTER_CONSTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_sub::managed_object_construct);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE, EM82_EMITTER_CLASS_TABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a238 em82_emitter_destruct: a0 the object or 0, a1 the flag (s16); v0 = a0.
KIT_BODY(em82_emitter_destruct) {
  KIT_BEGIN(em82_emitter_destruct);
  using game_sub::managed_object_destruct;
  using game_sub::managed_object_delete;
  MANAGED_CLASS_DESTRUCT(EM82_EMITTER_CLASS_TABLE);
  KIT_END();
}

// 0x09d1a298 em82_entry_118: a0 the position quad, a1 the variant (low byte), a2 the pitch and a3
// the yaw (low halves), f12 the scale. An emitter from the class factory, initialised, placed and
// appended to the list; nothing when the factory makes none.
constexpr kit::frame_layout EM82_ENTRY_118_FRAME{MAKE_FRAME, {{R_RA, MAKE_RA}, {R_S4, MAKE_S4}, {R_S3, MAKE_S3},
                                                              {R_S2, MAKE_S2}, {R_S1, MAKE_S1}, {R_S0, MAKE_S0},
                                                              {kit::float_reg(20), MAKE_F20}}};
KIT_BODY(em82_entry_118) {
  KIT_BEGIN(em82_entry_118);
  KIT_FRAME_OPEN(EM82_ENTRY_118_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S4) = reg(R_A3);
  guest_regs.f[20] = guest_regs.f[12];
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = RESOURCE_KEY;
  KIT_CALL_NOADDR(1, game_sub::new_managed_class36);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, game_sub::managed_object_init);
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_S1) + MANAGED_OBJECT_POSITION + i, psp_load_u32(reg(R_S0) + i));
    psp_store_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT, reg(R_S2) & 0xFF);
    psp_store_float(reg(R_S1) + EM82_EFFECT_EMITTER_SCALE, guest_regs.f[20]);
    psp_store_u16(reg(R_S1) + EM82_EFFECT_EMITTER_PITCH, reg(R_S3) & 0xFFFF);
    psp_store_u16(reg(R_S1) + EM82_EFFECT_EMITTER_YAW, reg(R_S4) & 0xFFFF);
    managed_object_append(reg(R_S1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a390 em82_emitter_empty_09d1a390
KIT_BODY(em82_emitter_empty_09d1a390) {
  KIT_ENTER(em82_emitter_empty_09d1a390);
  KIT_RETURN();
}

// 0x09d1a398 em82_emitter_empty_09d1a398
KIT_BODY(em82_emitter_empty_09d1a398) {
  KIT_ENTER(em82_emitter_empty_09d1a398);
  KIT_RETURN();
}

// 0x09d1a3a0 em82_emitter_start: a0 the object. Both counters from 0, the emit handler record
// (when it is set), then the object's own start operation (virtual +32).
constexpr kit::frame_layout EM82_EMITTER_START_FRAME{
    START_FRAME, {{R_RA, START_RA}, {R_S0, START_S0}}};
KIT_BODY(em82_emitter_start) {
  KIT_BEGIN(em82_emitter_start);
  KIT_FRAME_OPEN(EM82_EMITTER_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58, 0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, 0);
  MANAGED_STATE_SET(1, reg(R_S0), EM82_EMIT_HANDLER, reg(R_SP) + START_RECORD);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
