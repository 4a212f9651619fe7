// The AreaManager's first routines: binding it to its global and unbinding it, setting up and
// releasing its private heap and texture slot, and its per-frame hooks on the current area
// record.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 AREA_TEXTURE_SLOT = 6;
constexpr u32 AREA_TEXTURE_BYTES = 320000;
constexpr u32 AREA_RESOURCE_ID = 1;
constexpr u32 AREA_RENDER_PASS = 3;

// The current area record when it is active, else 0.
u32 active_record(u32 manager) {
  const u32 record = psp_load_u32(manager + AREA_MANAGER_AREA_OBJECT);
  return record != 0 && psp_load_u32(record + AREA_OBJECT_MODEL) != 0 ? record : 0;
}

}  // namespace

// 0x088c3138 area_manager_init: a0 the object; binds it to its global; v0 = a0.
KIT_BODY(area_manager_init) {
  KIT_ENTER(area_manager_init);
  psp_store_u32(AREA_MANAGER_PTR, reg(R_A0));
  psp_store_u32(reg(R_A0) + AREA_MANAGER_SCRATCH_BASE, 0);
  psp_store_u32(reg(R_A0) + AREA_MANAGER_SCRATCH_USED, 0);
  psp_store_u32(reg(R_A0) + AREA_MANAGER_WORD_41652, 0);
  psp_store_u32(reg(R_A0) + AREA_MANAGER_WORD_A2B8, 0);
  psp_store_u16(reg(R_A0) + AREA_MANAGER_AREA_INDEX, 0xFFFF);
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// 0x088c3180 area_manager_destroy: a0 the object (0: nothing), a1 the delete flag (frees the
// object when positive as a signed halfword); v0 = a0. s0 the object across the call.
KIT_ENTRIES(area_manager_destroy);
KIT_BODY(area_manager_destroy) {
  KIT_BEGIN(area_manager_destroy);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  if (reg(R_S0) != 0) {
    psp_store_u32(AREA_MANAGER_PTR, 0);
    if (kit::as_signed(kit::sext16(reg(R_A1))) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, operator_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088c31d0 area_manager_area_init: a0 the object. Sets up its private heap and texture slot 6;
// v0 = the slot's address. s0 the object across the calls.
KIT_ENTRIES(area_manager_area_init);
KIT_BODY(area_manager_area_init) {
  KIT_BEGIN(area_manager_area_init);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + AREA_MANAGER_HEAP;
  reg(R_A1) = reg(R_S0) + AREA_MANAGER_HEAP_MEMORY;
  reg(R_A2) = AREA_MANAGER_HEAP_BYTES;
  KIT_CALL_NOADDR(1, heap_init);
  psp_store_u32(reg(R_S0) + AREA_MANAGER_WORD_A2B8, 0);
  reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  reg(R_A1) = AREA_TEXTURE_SLOT;
  reg(R_A2) = AREA_TEXTURE_BYTES;
  reg(R_A3) = 0xFFFFFFFF;
  KIT_CALL_NOADDR(2, texture_slot_alloc);
  reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  reg(R_A1) = AREA_TEXTURE_SLOT;
  KIT_CALL_NOADDR(3, texture_slot_address);
  psp_store_u32(reg(R_S0) + AREA_MANAGER_SCRATCH_BASE, reg(R_V0));
  psp_store_u32(reg(R_S0) + AREA_MANAGER_SCRATCH_USED, 0);
  psp_store_u16(reg(R_S0) + AREA_MANAGER_AREA_INDEX, 0xFFFF);
  psp_store_u8(reg(R_S0) + AREA_MANAGER_ORB_PRESENT, 0);
  psp_store_u32(reg(R_S0) + AREA_MANAGER_RECORD_HEAD, 0);
  psp_store_u8(reg(R_S0) + AREA_MANAGER_SETUP_FLAG, 0);
  psp_store_u8(reg(R_S0) + AREA_MANAGER_OBJECT_FLAG_REQUEST, 1);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088c3290 area_manager_release: a0 the object. Frees the area's registry blocks (id 1) and
// gives texture slot 6 back. s0 the object across the calls.
KIT_ENTRIES(area_manager_release);
KIT_BODY(area_manager_release) {
  KIT_BEGIN(area_manager_release);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = AREA_RESOURCE_ID;
  KIT_CALL_NOADDR(1, res_registry_free_id);
  psp_store_u32(reg(R_S0) + AREA_MANAGER_WORD_A2B8, 0);
  reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  reg(R_A1) = AREA_TEXTURE_SLOT;
  KIT_CALL_NOADDR(2, texture_slot_free);
  psp_store_u32(reg(R_S0) + AREA_MANAGER_SCRATCH_USED, 0);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088c32e8 area_record_vcall: a0 the object. The active area record's frame method.
KIT_ENTRIES(area_record_vcall);
KIT_BODY(area_record_vcall) {
  KIT_BEGIN(area_record_vcall);
  kit::frame_open(16);
  kit::save(R_RA, 4);
  reg(R_A0) = active_record(reg(R_A0));
  if (reg(R_A0) != 0) KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_MANAGER_FRAME));
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088c3324 area_record_render_submit: a0 the object. The active area record into render pass 3.
KIT_ENTRIES(area_record_render_submit);
KIT_BODY(area_record_render_submit) {
  KIT_BEGIN(area_record_render_submit);
  kit::frame_open(16);
  kit::save(R_RA, 4);
  reg(R_A2) = active_record(reg(R_A0));
  if (reg(R_A2) != 0) {
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = AREA_RENDER_PASS;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(1, draw_list_add_simple);
  }
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
