// The area record base and the AreaManager's record list: linking and destroying one record, the
// update, draw and destroy-all walks, and the base class's destructor, handler call and no-op.
#include "game/kit/prelude.h"

#include "game/eboot/stage_support/area_manager.h"
#include "game_records/eboot/area_sub_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"

namespace game::eboot {

using kit::reg;

// 0x088c7130 area_record_link: a0 the manager, a1 the record; links it at the head.
KIT_BODY(area_record_link) {
  KIT_ENTER(area_record_link);
  reg(R_V0) = psp_load_u32(reg(R_A0) + AREA_MANAGER_RECORD_HEAD);
  if (reg(R_V0) == 0) {
    psp_store_u32(reg(R_A0) + AREA_MANAGER_RECORD_HEAD, reg(R_A1));
    psp_store_u32(reg(R_A1) + AREA_SUB_RECORD_PREVIOUS, 0);
    psp_store_u32(reg(R_A1) + AREA_SUB_RECORD_NEXT, 0);
  } else {
    psp_store_u32(reg(R_V0) + AREA_SUB_RECORD_PREVIOUS, reg(R_A1));
    psp_store_u32(reg(R_A1) + AREA_SUB_RECORD_NEXT, reg(R_V0));
    psp_store_u32(reg(R_A1) + AREA_SUB_RECORD_PREVIOUS, 0);
    psp_store_u32(reg(R_A0) + AREA_MANAGER_RECORD_HEAD, reg(R_A1));
  }
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x088c7184 area_record_destroy: a0 the manager, a1 a linked record. Unlinks it (its own links
// stay), runs its destructor (slot 2, a1 = 1) and frees its block. s0 the manager, s1 the record
// across the calls.
KIT_ENTRIES(area_record_destroy);
KIT_BODY(area_record_destroy) {
  KIT_BEGIN(area_record_destroy);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = psp_load_u32(reg(R_S1) + AREA_SUB_RECORD_NEXT);
  if (psp_load_u32(reg(R_S0) + AREA_MANAGER_RECORD_HEAD) == reg(R_S1)) {
    psp_store_u32(reg(R_S0) + AREA_MANAGER_RECORD_HEAD, reg(R_V0));
    if (reg(R_V0) != 0) psp_store_u32(reg(R_V0) + AREA_SUB_RECORD_PREVIOUS, 0);
  } else {
    reg(R_V1) = psp_load_u32(reg(R_S1) + AREA_SUB_RECORD_PREVIOUS);
    psp_store_u32(reg(R_V1) + AREA_SUB_RECORD_NEXT, reg(R_V0));
    if (reg(R_V0) != 0) psp_store_u32(reg(R_V0) + AREA_SUB_RECORD_PREVIOUS, reg(R_V1));
  }
  if (reg(R_S1) != 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 1;
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S1)) + AREA_SUB_RECORD_VT_DESTRUCT));
  }
  reg(R_A0) = reg(R_S0) + AREA_MANAGER_HEAP;
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, heap_free);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c3364 area_records_draw: a0 the manager. Each record's draw (slot 4), newest first, the
// next link read after the call; then marks the area object's byte +980 when the manager's
// request byte is 1. s0 the record, s1 the manager across the calls.
KIT_ENTRIES(area_records_draw, inner(0x088c338c), resume(0x088c3398), inner(0x088c33a4));
KIT_BODY(area_records_draw) {
  KIT_BEGIN(area_records_draw);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = psp_load_u32(reg(R_S1) + AREA_MANAGER_RECORD_HEAD);
  while (reg(R_S0) != 0) {
    KIT_LABEL(0x088c338c);  // the walk's head
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO(0x088c3390, psp_load_u32(psp_load_u32(reg(R_S0)) + AREA_SUB_RECORD_VT_DRAW));
    reg(R_S0) = psp_load_u32(reg(R_S0) + AREA_SUB_RECORD_NEXT);
  }
  KIT_LABEL(0x088c33a4);  // the walk's end
  reg(R_V0) = psp_load_u32(reg(R_S1) + AREA_MANAGER_AREA_OBJECT);
  if (reg(R_V0) != 0 && psp_load_u8(reg(R_S1) + AREA_MANAGER_OBJECT_FLAG_REQUEST) == 1) {
    psp_store_u8(reg(R_V0) + AREA_OBJECT_OVERLAY_REQUEST, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c33e0 area_record_noop: an empty slot of the record tables.
KIT_BODY(area_record_noop) {
  KIT_ENTER(area_record_noop);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_S2_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};

// 0x088c33e8 area_records_update: a0 the manager. Each record's update (slot 7), newest first;
// a record whose update cleared its alive bit is destroyed right after. Its flags and next link
// are read after the update. s0 the record, s1 the manager, s2 the next record across the calls.
KIT_ENTRIES(area_records_update, inner(0x088c3410), inner(0x088c3448));
KIT_BODY(area_records_update) {
  KIT_BEGIN(area_records_update);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = psp_load_u32(reg(R_S1) + AREA_MANAGER_RECORD_HEAD);
  while (reg(R_S0) != 0) {
    KIT_LABEL(0x088c3410);  // the walk's head
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + AREA_SUB_RECORD_VT_UPDATE));
    reg(R_V0) = psp_load_u32(reg(R_S0) + AREA_SUB_RECORD_FLAGS);
    reg(R_S2) = psp_load_u32(reg(R_S0) + AREA_SUB_RECORD_NEXT);
    if ((reg(R_V0) & AREA_SUB_RECORD_ALIVE) == 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(2, area_record_destroy);
    }
    reg(R_S0) = reg(R_S2);
  }
  KIT_LABEL(0x088c3448);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c3460 area_record_handler_call: a0 the record. v0 the result of its handler (the pointer
// to member at +28, called on the record), 0 when none is set. s0 the record across the calls.
constexpr kit::frame_layout AREA_RECORD_HANDLER_CALL_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(area_record_handler_call);
KIT_BODY(area_record_handler_call) {
  KIT_BEGIN(area_record_handler_call);
  KIT_FRAME_OPEN(AREA_RECORD_HANDLER_CALL_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + AREA_SUB_RECORD_HANDLER;
  KIT_CALL_NOADDR(1, vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_T9) = reg(R_S0) + AREA_SUB_RECORD_HANDLER;
    KIT_CALL_NOADDR(2, member_function_pointer_call);
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c349c area_records_destroy_all: a0 the manager. Destroys and frees every record, newest
// first, reading each next link before the destructor; then empties the list. s0 the record,
// s1 the manager, s2 the next record across the calls.
KIT_ENTRIES(area_records_destroy_all, inner(0x088c34c4), inner(0x088c34f8));
KIT_BODY(area_records_destroy_all) {
  KIT_BEGIN(area_records_destroy_all);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = psp_load_u32(reg(R_S1) + AREA_MANAGER_RECORD_HEAD);
  while (reg(R_S0) != 0) {
    KIT_LABEL(0x088c34c4);  // the walk's head
    reg(R_S2) = psp_load_u32(reg(R_S0) + AREA_SUB_RECORD_NEXT);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + AREA_SUB_RECORD_VT_DESTRUCT));
    reg(R_A0) = reg(R_S1) + AREA_MANAGER_HEAP;
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, heap_free);
    reg(R_S0) = reg(R_S2);
  }
  KIT_LABEL(0x088c34f8);  // the walk's end
  psp_store_u32(reg(R_S1) + AREA_MANAGER_RECORD_HEAD, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088c351c area_record_base_destruct: a0 the record or 0; back to the root class's table.
// v0 = a0; the block is not freed.
KIT_BODY(area_record_base_destruct) {
  KIT_ENTER(area_record_base_destruct);
  if (reg(R_A0) != 0) {
    psp_store_u32(reg(R_A0) + AREA_SUB_RECORD_VTABLE, AREA_RECORD_BASE_VTABLE);
    psp_store_u32(reg(R_A0) + AREA_SUB_RECORD_VTABLE, OBJECT_BASE_VTABLE);
  }
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

}  // namespace game::eboot
