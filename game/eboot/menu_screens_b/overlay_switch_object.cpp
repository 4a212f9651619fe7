// OverlaySwitchObject: an object of the sound driver's object list whose step covers the screen
// with the fade at full level and replaces overlay slot 1 with overlay file 69, polling the
// asynchronous read once a frame before loading the overlay for good.
#include "game/kit/prelude.h"

#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/overlay_switch_object.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 SWITCH_OVERLAY_FILE = 69;
constexpr u32 SWITCH_OVERLAY_SLOT = 1;

// The three words at `from` into the frame's local vector at sp + 0; a0 points at it.
void local_vector_from(u32 from) {
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(reg(R_SP) + i, psp_load_u32(from + i));
  reg(R_A0) = reg(R_SP);
}

// The local vector at sp + 0 into the object's vector.
void vector_store(u32 object) {
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(object + OVERLAY_SWITCH_OBJECT_VECTOR + i, psp_load_u32(reg(R_SP) + i));
}

}  // namespace

// 0x089038c4 overlay_switch_object_ctor: a0 the object's memory; v0 = a0. The base part takes
// the default vector when it is non-zero, then the class's table and the idle state. 32-byte
// frame: the local vector +0, s0 +16 (the object), ra +20.
KIT_ENTRIES(overlay_switch_object_ctor);
KIT_BODY(overlay_switch_object_ctor) {
  KIT_BEGIN(overlay_switch_object_ctor);
  kit::frame_open(32);
  kit::save(R_S0, 16);
  kit::save(R_RA, 20);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);
  local_vector_from(BASE_DEFAULT_VECTOR);
  KIT_CALL_NOADDR(1, vec3_bits_nonzero);
  if (reg(R_V0) != 0) vector_store(reg(R_S0));
  psp_store_u32(reg(R_S0), OVERLAY_SWITCH_VTABLE);
  psp_store_u32(reg(R_S0) + OVERLAY_SWITCH_OBJECT_STATE, 0);
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S0, 16);
  kit::restore(R_RA, 20);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x08903950 overlay_switch_object_dtor: a0 the object (may be 0), a1 the deletion flag (low 16
// bits, signed); v0 = a0. Neither the class nor its base part releases anything; the list frees
// the block. 16-byte frame: s0 +0 (the object), ra +4.
KIT_ENTRIES(overlay_switch_object_dtor);
KIT_BODY(overlay_switch_object_dtor) {
  KIT_BEGIN(overlay_switch_object_dtor);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0), OVERLAY_SWITCH_VTABLE);
    psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);
    if (kit::as_signed(kit::sext16(reg(R_A1) & 0xFFFF)) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, noop_call);
    }
  }
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x089039ac overlay_switch_object_step: a0 the object. State 0 starts the full-level fade and
// the read of overlay 69 into slot 1; state 1 polls the read and, once it is done, loads the
// overlay and takes the loaded vector when it is non-zero. 32-byte frame: the local vector +0,
// s0 +16 (the object), ra +20.
KIT_ENTRIES(overlay_switch_object_step);
KIT_BODY(overlay_switch_object_step) {
  KIT_BEGIN(overlay_switch_object_step);
  kit::frame_open(32);
  kit::save(R_S0, 16);
  kit::save(R_RA, 20);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + OVERLAY_SWITCH_OBJECT_STATE) == 0) {
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(1, screen_fade_start);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = SWITCH_OVERLAY_FILE;
    reg(R_A2) = SWITCH_OVERLAY_SLOT;
    KIT_CALL_NOADDR(2, overlay_slot_load_start);
    psp_store_u32(reg(R_S0) + OVERLAY_SWITCH_OBJECT_STATE, 1);
  } else if (psp_load_u32(reg(R_S0) + OVERLAY_SWITCH_OBJECT_STATE) == 1) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    KIT_CALL_NOADDR(3, overlay_slot_load_status);
    if (reg(R_V0) == 0) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = SWITCH_OVERLAY_FILE;
      reg(R_A2) = SWITCH_OVERLAY_SLOT;
      KIT_CALL_NOADDR(4, overlay_slot_load);
      psp_store_u32(reg(R_S0) + OVERLAY_SWITCH_OBJECT_STATE, 0);
      local_vector_from(OVERLAY_SWITCH_OBJECT_LOADED_VECTOR);
      KIT_CALL_NOADDR(5, vec3_bits_nonzero);
      if (reg(R_V0) != 0) vector_store(reg(R_S0));
    }
  }
  kit::restore(R_S0, 16);
  kit::restore(R_RA, 20);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
