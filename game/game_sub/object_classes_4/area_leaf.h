// What the overlay's area-record leaf classes share: the initialiser's opening steps, the guarded
// state switch and the destructors that walk the virtual tables back down to the render-node
// base. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/area_sub_record.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"

// Copies the 12-byte state-handler constant at CONSTANT into the record in RECORD (a register
// that survives the call) when any of its words is set; a constant of three zero words leaves
// the handler as it was. N numbers the call without a site.
#define AREA_LEAF_STATE_SET(N, RECORD, CONSTANT)                                          \
  do {                                                                                    \
    kit::reg(R_A0) = (CONSTANT);                                                          \
    KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                     \
    if (kit::reg(R_V0) != 0) {                                                            \
      for (u32 i = 0; i < MEMBER_FUNCTION_POINTER_SIZE; i += 4)                           \
        psp_store_u32((RECORD) + AREA_SUB_RECORD_HANDLER + i, psp_load_u32((CONSTANT) + i)); \
    }                                                                                     \
  } while (0)

// A leaf initialiser's frame and opening steps: the record in s0 and the creator's two further
// arguments in s1 and s2 (16-byte frame: s0 +0, s1 +4, s2 +8, ra +12); the flags word becomes 3,
// the queue words are cleared and the first state-handler constant at CONSTANT is installed.
inline constexpr kit::frame_layout AREA_LEAF_INIT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
#define AREA_LEAF_INIT_OPEN(CONSTANT)                                   \
  KIT_FRAME_OPEN(AREA_LEAF_INIT_FRAME);                                 \
  kit::reg(R_S0) = kit::reg(R_A0);                                      \
  kit::reg(R_S1) = kit::reg(R_A1);                                      \
  kit::reg(R_S2) = kit::reg(R_A2);                                      \
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_FLAGS, AREA_SUB_RECORD_FLAGS_INITIAL); \
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_NEXT, 0);       \
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_RENDER_DEPTH, 0);      \
  AREA_LEAF_STATE_SET(1, kit::reg(R_S0), (CONSTANT))

// The lobby task's initialisers close with this name.
#define AREA_LEAF_INIT_CLOSE() KIT_FRAME_RETURN()

// A destructor of the family (a0 this, which may be 0; a1 the flag, ignored): the tables from
// the leaf's (0 for the middle class itself) down to the render-node base are stored in turn
// and v0 = this. Nothing is freed: the area code frees the block.
inline void area_leaf_destruct(u32 leaf_vtable) {
  const u32 self = kit::reg(R_A0);
  if (self != 0) {
    if (leaf_vtable != 0) psp_store_u32(self + AREA_SUB_RECORD_VTABLE, leaf_vtable);
    psp_store_u32(self + AREA_SUB_RECORD_VTABLE, AREA_RECORD_SUB_VTABLE);
    psp_store_u32(self + AREA_SUB_RECORD_VTABLE, AREA_RECORD_NODE_VTABLE);
  }
  kit::reg(R_V0) = self;
}
