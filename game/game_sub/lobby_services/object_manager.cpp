// The ObjectManager's construction, reset and destruction, and the constructors and destructors
// of its ManagedBlock and ManagedSlot elements. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/game_sub/managed_slot.h"
#include "game/game_sub/lobby_services/static_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_block.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 BLOCKS_1 = 3;
constexpr u32 BLOCKS_2 = 4;
constexpr u32 SLOTS_A = 82;
constexpr u32 SLOTS_B = 256;

}  // namespace

// Frees a0 (the element in s0) through operator_delete when the flag's low half in a1, read
// signed, is above 0; then v0 = the element.
#define FREE_BY_FLAG(N)                                            \
  if (kit::as_signed(kit::sext16(reg(R_A1) & 0xFFFF)) > 0) {       \
    reg(R_A0) = reg(R_S0);                                         \
    KIT_CALL_NOADDR(N, eboot::operator_delete);                    \
  }

// 0x09c2bdc8 managed_block_construct: a0 the block; its table and the cleared fields; v0 = a0.
KIT_BODY(managed_block_construct) {
  KIT_ENTER(managed_block_construct);
  psp_store_u32(reg(R_A0) + MANAGED_BLOCK_VTABLE, MANAGED_BLOCK_CLASS_VTABLE);
  for (u32 k = 0; k < 4; ++k) psp_store_u32(reg(R_A0) + MANAGED_BLOCK_WORDS + 4 * k, 0);
  for (u32 k = 0; k < 2; ++k) psp_store_u16(reg(R_A0) + MANAGED_BLOCK_HALVES + 2 * k, 0);
  for (u32 k = 0; k < 4; ++k) psp_store_u8(reg(R_A0) + MANAGED_BLOCK_BYTES + k, 0);
  for (u32 k = 0; k < 4; ++k) psp_store_u16(reg(R_A0) + MANAGED_BLOCK_HALVES_B + 2 * k, 0);
  for (u32 k = 0; k < 4; ++k) psp_store_u16(reg(R_A0) + MANAGED_BLOCK_HALVES_C + 2 * k, 0);
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// 0x09c2bd80 managed_block_destruct: a0 the block, a1 the flag; 0 for a null block, else its
// table is set again and it is freed by the flag. 16-byte frame: s0 (the block) +8, ra +12.
constexpr kit::frame_layout FRAME_OF_MANAGED_BLOCK_DESTRUCT{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(managed_block_destruct) {
  KIT_BEGIN(managed_block_destruct);
  KIT_FRAME_OPEN(FRAME_OF_MANAGED_BLOCK_DESTRUCT);
  reg(R_S0) = reg(R_A0);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + MANAGED_BLOCK_VTABLE, MANAGED_BLOCK_CLASS_VTABLE);
    FREE_BY_FLAG(1)
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c2bd38 managed_slot_construct: a0 the slot; the base's table, then the slot's, no owner.
KIT_BODY(managed_slot_construct) {
  KIT_ENTER(managed_slot_construct);
  psp_store_u32(reg(R_A0) + MANAGED_SLOT_VTABLE, AREA_RECORD_NODE_VTABLE);
  psp_store_u32(reg(R_A0) + MANAGED_SLOT_VTABLE, MANAGED_SLOT_CLASS_VTABLE);
  psp_store_u32(reg(R_A0) + MANAGED_SLOT_OWNER, 0);
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// 0x09c2bd08 managed_slot_destruct: a0 the slot; 0 for a null slot, else the slot's table and
// then the base's; frees nothing.
KIT_BODY(managed_slot_destruct) {
  KIT_ENTER(managed_slot_destruct);
  if (reg(R_A0) != 0) {
    psp_store_u32(reg(R_A0) + MANAGED_SLOT_VTABLE, MANAGED_SLOT_CLASS_VTABLE);
    psp_store_u32(reg(R_A0) + MANAGED_SLOT_VTABLE, AREA_RECORD_NODE_VTABLE);
  }
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// 0x09c2bd60 managed_slot_base_destruct: a0 the slot; 0 for a null slot, else the base's table;
// frees nothing.
KIT_BODY(managed_slot_base_destruct) {
  KIT_ENTER(managed_slot_base_destruct);
  if (reg(R_A0) != 0) psp_store_u32(reg(R_A0) + MANAGED_SLOT_VTABLE, AREA_RECORD_NODE_VTABLE);
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// 0x09c2bbd8 object_manager_construct: a0 the manager. It becomes the live manager, its block
// arrays and slot tables are constructed, its heap laid over the arena, and the list and set
// states emptied; v0 = a0. 16-byte frame: s0 (the manager) +8, ra +12.
constexpr kit::frame_layout FRAME_OF_OBJECT_MANAGER_CONSTRUCT{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(object_manager_construct) {
  KIT_BEGIN(object_manager_construct);
  KIT_FRAME_OPEN(FRAME_OF_OBJECT_MANAGER_CONSTRUCT);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(OBJECT_MANAGER_PTR, reg(R_S0));
  KIT_CALL_NOADDR_WITH(1, eboot::array_construct, reg(R_S0) + (OBJECT_MANAGER_SET1_ANIMATORS),
                       managed_block_construct::address, managed_block_destruct::address, MANAGED_BLOCK_SIZE,
                       BLOCKS_1);
  KIT_CALL_NOADDR_WITH(2, eboot::array_construct, reg(R_S0) + (OBJECT_MANAGER_SET2_ANIMATORS),
                       managed_block_construct::address, managed_block_destruct::address, MANAGED_BLOCK_SIZE,
                       BLOCKS_2);
  KIT_CALL_NOADDR_WITH(3, eboot::array_construct, reg(R_S0) + (OBJECT_MANAGER_SLOTS_A),
                       managed_slot_construct::address, managed_slot_destruct::address, MANAGED_SLOT_SIZE,
                       SLOTS_A);
  KIT_CALL_NOADDR_WITH(4, eboot::array_construct, reg(R_S0) + (OBJECT_MANAGER_SLOTS_B),
                       managed_slot_construct::address, managed_slot_destruct::address, MANAGED_SLOT_SIZE,
                       SLOTS_B);
  KIT_CALL_NOADDR_WITH(5, eboot::heap_init, reg(R_S0) + OBJECT_MANAGER_HEAP, reg(R_S0) + OBJECT_MANAGER_ARENA,
                       OBJECT_MANAGER_ARENA_BYTES);
  psp_store_u32(reg(R_S0) + OBJECT_MANAGER_TAIL, 0);
  psp_store_u32(reg(R_S0) + OBJECT_MANAGER_COUNT, 0);
  for (u32 k = 0; k < 4; ++k) psp_store_u8(reg(R_S0) + OBJECT_MANAGER_SET_STATES + k, 0);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c2be28 object_manager_destruct: a0 the manager, a1 the flag; 0 for a null manager, else
// its tables and arrays are destroyed in reverse order, the live manager cleared and the
// manager freed by the flag (its objects and heap stay). 16-byte frame: s0 (the manager) +4,
// s1 (the flag) +8, ra +12.
constexpr kit::frame_layout FRAME_OF_OBJECT_MANAGER_DESTRUCT{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(object_manager_destruct) {
  KIT_BEGIN(object_manager_destruct);
  KIT_FRAME_OPEN(FRAME_OF_OBJECT_MANAGER_DESTRUCT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) == 0) goto done;
  KIT_CALL_NOADDR_WITH(1, eboot::array_destroy, reg(R_S0) + (OBJECT_MANAGER_SLOTS_B),
                       managed_slot_destruct::address, MANAGED_SLOT_SIZE, SLOTS_B);
  KIT_CALL_NOADDR_WITH(2, eboot::array_destroy, reg(R_S0) + (OBJECT_MANAGER_SLOTS_A),
                       managed_slot_destruct::address, MANAGED_SLOT_SIZE, SLOTS_A);
  KIT_CALL_NOADDR_WITH(3, eboot::array_destroy, reg(R_S0) + (OBJECT_MANAGER_SET2_ANIMATORS),
                       managed_block_destruct::address, MANAGED_BLOCK_SIZE, BLOCKS_2);
  KIT_CALL_NOADDR_WITH(4, eboot::array_destroy, reg(R_S0) + (OBJECT_MANAGER_SET1_ANIMATORS),
                       managed_block_destruct::address, MANAGED_BLOCK_SIZE, BLOCKS_1);
  psp_store_u32(OBJECT_MANAGER_PTR, 0);
  reg(R_A1) = reg(R_S1);
  FREE_BY_FLAG(5)
done:
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c2bf00 object_manager_reset: a0 the manager. Every object, from the tail back along the
// previous links, is unlinked, destroyed by its virtual destructor and returned to the heap;
// then the count, the owner bytes, every slot, the heap, the serial and the state bytes start
// over. 16-byte frame: s0 (the manager) +0, s1 (the object) +4, s2 (its previous, then the slot)
// +8, ra +12.
constexpr kit::frame_layout FRAME_OF_OBJECT_MANAGER_RESET{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(object_manager_reset) {
  KIT_BEGIN(object_manager_reset);
  KIT_FRAME_OPEN(FRAME_OF_OBJECT_MANAGER_RESET);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + OBJECT_MANAGER_TAIL);
  while (reg(R_S1) != 0) {
    reg(R_S2) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_PREV);
    {
      const u32 next = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_NEXT);
      const u32 tail = reg(R_S0) + OBJECT_MANAGER_TAIL;
      if (reg(R_S2) == 0 && next == 0) {
        if (psp_load_u32(tail) == reg(R_S1)) {
          psp_store_u32(tail, 0);
          psp_store_u32(reg(R_S0) + OBJECT_MANAGER_COUNT, kit::sub(psp_load_u32(reg(R_S0) + OBJECT_MANAGER_COUNT), 1));
        }
      } else {
        if (reg(R_S2) != 0) {
          if (next != 0) {
            psp_store_u32(reg(R_S2) + MANAGED_OBJECT_NEXT, next);
          } else if (psp_load_u32(tail) == reg(R_S1)) {
            psp_store_u32(tail, reg(R_S2));
            psp_store_u32(reg(R_S2) + MANAGED_OBJECT_NEXT, 0);
          }
        }
        if (next != 0) psp_store_u32(next + MANAGED_OBJECT_PREV, reg(R_S2));
        psp_store_u32(reg(R_S0) + OBJECT_MANAGER_COUNT, kit::sub(psp_load_u32(reg(R_S0) + OBJECT_MANAGER_COUNT), 1));
      }
    }
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 1;
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S1) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VIRTUAL_DESTRUCT));
    reg(R_A0) = reg(R_S0) + OBJECT_MANAGER_HEAP;
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::heap_free);
    reg(R_S1) = reg(R_S2);
  }
  psp_store_u32(reg(R_S0) + OBJECT_MANAGER_COUNT, 0);
  reg(R_A0) = reg(R_S0) + OBJECT_MANAGER_SLOT_OWNERS_A;
  reg(R_A1) = 0;
  reg(R_A2) = SLOTS_A;
  KIT_CALL_NOADDR(3, eboot::memset);
  reg(R_A0) = reg(R_S0) + OBJECT_MANAGER_SLOT_OWNERS_B;
  reg(R_A1) = 0;
  reg(R_A2) = SLOTS_B;
  KIT_CALL_NOADDR(4, eboot::memset);
  for (reg(R_S2) = 0; reg(R_S2) < SLOTS_A + SLOTS_B; reg(R_S2) = kit::add(reg(R_S2), 1)) {
    reg(R_A0) = reg(R_S2) < SLOTS_A
                    ? kit::add(reg(R_S0) + OBJECT_MANAGER_SLOTS_A, kit::mul(reg(R_S2), MANAGED_SLOT_SIZE))
                    : kit::add(reg(R_S0) + OBJECT_MANAGER_SLOTS_B, kit::mul(kit::sub(reg(R_S2), SLOTS_A), MANAGED_SLOT_SIZE));
    KIT_CALL_NOADDR(5, managed_slot_reset);
  }
  KIT_CALL_NOADDR_WITH(6, eboot::heap_init, reg(R_S0) + OBJECT_MANAGER_HEAP, reg(R_S0) + OBJECT_MANAGER_ARENA,
                       OBJECT_MANAGER_ARENA_BYTES);
  psp_store_u32(reg(R_S0) + OBJECT_MANAGER_SERIAL, 0);
  for (u32 k = 0; k < 4; ++k) psp_store_u8(reg(R_S0) + OBJECT_MANAGER_SET_STATES + k, 0);
  psp_store_u8(reg(R_S0) + OBJECT_MANAGER_STATE_A, 0);
  psp_store_u8(reg(R_S0) + OBJECT_MANAGER_STATE_B, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef FREE_BY_FLAG

}  // namespace game::game_sub
