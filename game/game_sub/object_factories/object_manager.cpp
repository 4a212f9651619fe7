// The ObjectManager's walks over its object list (update, draw, the class-0x16 owner query and
// the clear at area and scene changes) and its two slot tables. The list runs from the oldest
// object (its +4 is 0) to the newest (its +8 is 0, held at +0x19030). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/object_factories/object_manager.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::game_sub {
namespace {

constexpr u32 CLASS_CODE_16 = 0x16;

// Takes the dead object in s1 (its older neighbour in s2) off the manager's list in s0. An
// object with no neighbours that is not the tail is not listed: list and count stay as they are.
void unlink_dead_object() {
  const u32 manager = kit::reg(R_S0);
  const u32 object = kit::reg(R_S1);
  const u32 older = kit::reg(R_S2);
  const u32 newer = psp_load_u32(object + MANAGED_OBJECT_NEXT);
  if (older == 0 && newer == 0) {
    if (psp_load_u32(manager + OBJECT_MANAGER_TAIL) != object) return;
    psp_store_u32(manager + OBJECT_MANAGER_TAIL, 0);
  } else {
    if (older != 0) {
      if (newer == 0) {
        psp_store_u32(manager + OBJECT_MANAGER_TAIL, older);
        psp_store_u32(older + MANAGED_OBJECT_NEXT, 0);
      } else {
        psp_store_u32(older + MANAGED_OBJECT_NEXT, newer);
      }
    }
    if (newer != 0) psp_store_u32(newer + MANAGED_OBJECT_PREV, older);
  }
  psp_store_u32(manager + OBJECT_MANAGER_COUNT, psp_load_u32(manager + OBJECT_MANAGER_COUNT) - 1);
}

}  // namespace

// 0x09c2c0f8 managed_objects_clear: a0 manager. Destroys every listed object that is alive and
// not kept (flag 0x04), then frees every lent slot of table B. Killed objects stay for the
// update walk. The manager in s0, the object in s1, its older neighbour in s2, the slot index
// in s1 during the slot walk (16-byte frame: s0 +0, s1 +4, s2 +8, ra +12).
constexpr kit::frame_layout MANAGED_OBJECTS_CLEAR_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(managed_objects_clear, resume(0x09c2c210));
KIT_BODY(managed_objects_clear) {
  KIT_BEGIN(managed_objects_clear);
  KIT_FRAME_OPEN(MANAGED_OBJECTS_CLEAR_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = psp_load_u32(kit::reg(R_S0) + OBJECT_MANAGER_TAIL);
  while (kit::reg(R_S1) != 0) {
    kit::reg(R_S2) = psp_load_u32(kit::reg(R_S1) + MANAGED_OBJECT_PREV);
    if ((psp_load_u32(kit::reg(R_S1) + MANAGED_OBJECT_FLAGS) & (MANAGED_OBJECT_FLAG_KEPT | MANAGED_OBJECT_FLAG_ALIVE)) ==
        MANAGED_OBJECT_FLAG_ALIVE) {
      unlink_dead_object();
      kit::reg(R_A0) = kit::reg(R_S1);
      kit::reg(R_A1) = 1;
      KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + MANAGED_OBJECT_VIRTUAL_DESTRUCT));
      kit::reg(R_A0) = kit::reg(R_S0) + OBJECT_MANAGER_HEAP;
      kit::reg(R_A1) = kit::reg(R_S1);
      KIT_CALL_NOADDR(2, eboot::heap_free);
    }
    kit::reg(R_S1) = kit::reg(R_S2);
  }
  for (kit::reg(R_S1) = 0; kit::reg(R_S1) < SLOT_TABLE_B_COUNT; kit::reg(R_S1) += 1) {
    if (psp_load_u8(kit::reg(R_S0) + OBJECT_MANAGER_SLOT_OWNERS_B + kit::reg(R_S1)) != 0) {
      psp_store_u8(kit::reg(R_S0) + OBJECT_MANAGER_SLOT_OWNERS_B + kit::reg(R_S1), 0);
      kit::reg(R_A0) = kit::reg(R_S0) + OBJECT_MANAGER_SLOTS_B + MANAGED_SLOT_SIZE * kit::reg(R_S1);
      KIT_CALL(0x09c2c208, managed_slot_reset);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c2d2e0 managed_objects_update: a0 manager. From the newest object to the oldest: its
// update, then, when it is no longer alive, unlink, deleting destructor (a1 = 1) and heap_free.
// Flags and the older neighbour are read after the update. The manager in s0, the object in
// s1, its older neighbour in s2 (16-byte frame: s0 +0, s1 +4, s2 +8, ra +12).
constexpr kit::frame_layout MANAGED_OBJECTS_UPDATE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(managed_objects_update);
KIT_BODY(managed_objects_update) {
  KIT_BEGIN(managed_objects_update);
  KIT_FRAME_OPEN(MANAGED_OBJECTS_UPDATE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u32(kit::reg(R_S0) + OBJECT_MANAGER_COUNT) != 0) {
    kit::reg(R_S1) = psp_load_u32(kit::reg(R_S0) + OBJECT_MANAGER_TAIL);
    while (kit::reg(R_S1) != 0) {
      kit::reg(R_A0) = kit::reg(R_S1);
      KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + MANAGED_OBJECT_VIRTUAL_UPDATE));
      kit::reg(R_S2) = psp_load_u32(kit::reg(R_S1) + MANAGED_OBJECT_PREV);
      if ((psp_load_u32(kit::reg(R_S1) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_FLAG_ALIVE) == 0) {
        unlink_dead_object();
        kit::reg(R_A0) = kit::reg(R_S1);
        kit::reg(R_A1) = 1;
        KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + MANAGED_OBJECT_VIRTUAL_DESTRUCT));
        kit::reg(R_A0) = kit::reg(R_S0) + OBJECT_MANAGER_HEAP;
        kit::reg(R_A1) = kit::reg(R_S1);
        KIT_CALL_NOADDR(3, eboot::heap_free);
      }
      kit::reg(R_S1) = kit::reg(R_S2);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c2d418 managed_objects_draw: a0 manager. From the newest object to the oldest, the draw
// of each whose flag 0x10 is set, alive or not; the older neighbour is read after the draw.
// The object in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout MANAGED_OBJECTS_DRAW_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(managed_objects_draw);
KIT_BODY(managed_objects_draw) {
  KIT_BEGIN(managed_objects_draw);
  KIT_FRAME_OPEN(MANAGED_OBJECTS_DRAW_FRAME);
  if (psp_load_u32(kit::reg(R_A0) + OBJECT_MANAGER_COUNT) != 0) {
    kit::reg(R_S0) = psp_load_u32(kit::reg(R_A0) + OBJECT_MANAGER_TAIL);
    while (kit::reg(R_S0) != 0) {
      if ((psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_FLAG_DRAWN) != 0) {
        kit::reg(R_A0) = kit::reg(R_S0);
        KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + MANAGED_OBJECT_VIRTUAL_DRAW));
      }
      kit::reg(R_S0) = psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_PREV);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c33678 managed_objects_owner_has_class16: a0 manager, a1 owner; v0 1 when a listed
// class-0x16 object with variant byte 1 has that owner (dead but listed ones count), else 0.
KIT_BODY(managed_objects_owner_has_class16) {
  KIT_ENTER(managed_objects_owner_has_class16);
  kit::reg(R_V0) = 0;
  for (u32 object = psp_load_u32(kit::reg(R_A0) + OBJECT_MANAGER_TAIL); object != 0;
       object = psp_load_u32(object + MANAGED_OBJECT_PREV)) {
    if (kit::srl(psp_load_u32(object + MANAGED_OBJECT_ID), 24) == CLASS_CODE_16 &&
        psp_load_u8(object + MANAGED_OBJECT_VARIANT) == 1 &&
        psp_load_u32(object + MANAGED_OBJECT_OWNER) == kit::reg(R_A1)) {
      kit::reg(R_V0) = 1;
      break;
    }
  }
  KIT_RETURN();
}

// 0x09c336f0 managed_slots_alloc: a0 manager, a1 count (u8), a2 owner tag, a3 1 for table A,
// anything else table B. The lowest-indexed run of a1 free slots is lent: owner bytes
// (tag & 0x7F) | 0x80 and a reset per slot; v0 its first slot, or 0 (nothing changed). The
// owner bytes in s0, the slots in s1, the run's first index in s2, its end in s3, the owner byte
// in s4, the slot being lent in s5 (32-byte frame: s0 +0 .. s5 +20, ra +24).
constexpr kit::frame_layout MANAGED_SLOTS_ALLOC_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 24}}};
KIT_ENTRIES(managed_slots_alloc);
KIT_BODY(managed_slots_alloc) {
  KIT_BEGIN(managed_slots_alloc);
  KIT_FRAME_OPEN(MANAGED_SLOTS_ALLOC_FRAME);
  {
    const bool table_a = (kit::reg(R_A3) & 0xFF) == 1;
    const u32 slots = table_a ? SLOT_TABLE_A_COUNT : SLOT_TABLE_B_COUNT;
    const u32 wanted = kit::reg(R_A1) & 0xFF;
    kit::reg(R_S0) = kit::reg(R_A0) + (table_a ? OBJECT_MANAGER_SLOT_OWNERS_A : OBJECT_MANAGER_SLOT_OWNERS_B);
    kit::reg(R_S1) = kit::reg(R_A0) + (table_a ? OBJECT_MANAGER_SLOTS_A : OBJECT_MANAGER_SLOTS_B);
    kit::reg(R_S4) = (kit::reg(R_A2) & 0x7F) | 0x80;
    constexpr u32 NO_RUN = 0xFFFFFFFF;
    u32 start = NO_RUN;
    u32 length = 0;
    bool found = false;
    for (u32 i = 0; i < slots && !found; ++i) {
      if (psp_load_u8(kit::reg(R_S0) + i) != 0) {
        start = NO_RUN;
        length = 0;
      } else {
        if (start == NO_RUN) start = i;
        length += 1;
      }
      found = length == wanted;
    }
    kit::reg(R_S2) = start;
    kit::reg(R_S3) = found ? start + wanted : start;
    kit::reg(R_V0) = 0;
  }
  if (kit::reg(R_S2) != kit::reg(R_S3)) {
    for (kit::reg(R_S5) = kit::reg(R_S2); kit::reg(R_S5) != kit::reg(R_S3); kit::reg(R_S5) += 1) {
      psp_store_u8(kit::reg(R_S0) + kit::reg(R_S5), kit::reg(R_S4));
      kit::reg(R_A0) = kit::reg(R_S1) + MANAGED_SLOT_SIZE * kit::reg(R_S5);
      KIT_CALL_NOADDR(1, managed_slot_reset);
    }
    kit::reg(R_V0) = kit::reg(R_S1) + MANAGED_SLOT_SIZE * kit::reg(R_S2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c33870 managed_slots_free: a0 manager, a1 the first slot of a run, a2 its length (u8).
// The table that holds a1 (A first, then B) gives the owner bytes; each slot of the run gets
// owner byte 0 and a reset. An a1 that starts no slot of either table frees nothing. The
// owner byte of the slot in s0, the slot in s1, the slots left in s2 (16-byte frame: s0 +0,
// s1 +4, s2 +8, ra +12).
constexpr kit::frame_layout MANAGED_SLOTS_FREE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(managed_slots_free);
KIT_BODY(managed_slots_free) {
  KIT_BEGIN(managed_slots_free);
  KIT_FRAME_OPEN(MANAGED_SLOTS_FREE_FRAME);
  kit::reg(R_S2) = 0;
  {
    struct table {
      u32 owners, slots, count;
    };
    const table tables[] = {{OBJECT_MANAGER_SLOT_OWNERS_A, OBJECT_MANAGER_SLOTS_A, SLOT_TABLE_A_COUNT},
                            {OBJECT_MANAGER_SLOT_OWNERS_B, OBJECT_MANAGER_SLOTS_B, SLOT_TABLE_B_COUNT}};
    for (const table& t : tables) {
      for (u32 i = 0; i < t.count && kit::reg(R_S2) == 0; ++i) {
        if (kit::reg(R_A0) + t.slots + MANAGED_SLOT_SIZE * i != kit::reg(R_A1)) continue;
        kit::reg(R_S0) = kit::reg(R_A0) + t.owners + i;
        kit::reg(R_S1) = kit::reg(R_A1);
        kit::reg(R_S2) = kit::reg(R_A2) & 0xFF;
        if (kit::reg(R_S2) == 0) break;
      }
      if (kit::reg(R_S2) != 0) break;
    }
  }
  for (; kit::reg(R_S2) != 0; kit::reg(R_S2) -= 1) {
    psp_store_u8(kit::reg(R_S0), 0);
    kit::reg(R_A0) = kit::reg(R_S1);
    KIT_CALL_NOADDR(1, managed_slot_reset);
    kit::reg(R_S0) += 1;
    kit::reg(R_S1) += MANAGED_SLOT_SIZE;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
