// The managed-object base: the constructor and destructor every managed class ends in, the
// handler call, the ManagedSlot methods, and the small base singleton's static set-up and destructor.
// Game thread only (under the CPU token), like every user of the ObjectManager.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"

namespace game::game_sub {

// 0x09c56d58 managed_base_singleton_destruct: a0 the static object at 0x09d1a078 or 0, a1 the
// delete flag; v0 a0. The static destructors pass a1 = -1, so nothing is freed there.
constexpr kit::frame_layout MANAGED_BASE_SINGLETON_DESTRUCT_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(managed_base_singleton_destruct);
KIT_BODY(managed_base_singleton_destruct) {
  KIT_BEGIN(managed_base_singleton_destruct);
  KIT_FRAME_OPEN(MANAGED_BASE_SINGLETON_DESTRUCT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (kit::reg(R_S0) != 0) {
    psp_store_u32(MANAGED_BASE_SINGLETON_PTR, 0);
    if (kit::as_signed(kit::sext16(kit::reg(R_A1))) > 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(1, eboot::operator_delete);
    }
  }
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cfb6c4 managed_base_singleton_static_init: no arguments; run from the overlay's constructor
// table once it is loaded. The singleton's address goes to its global and its destructor is
// registered for the static-destructor walk. 16-byte frame (our choice), ra at +12.
constexpr kit::frame_layout MANAGED_BASE_SINGLETON_STATIC_INIT_FRAME{16, {{R_RA, 12}}};
KIT_BODY(managed_base_singleton_static_init) {
  KIT_BEGIN(managed_base_singleton_static_init);
  KIT_FRAME_OPEN(MANAGED_BASE_SINGLETON_STATIC_INIT_FRAME);
  psp_store_u32(MANAGED_BASE_SINGLETON_PTR, MANAGED_BASE_SINGLETON);
  kit::reg(R_A0) = MANAGED_BASE_SINGLETON;
  kit::reg(R_A1) = managed_base_singleton_destruct::address;
  kit::reg(R_A2) = MANAGED_BASE_SINGLETON_EXIT_RECORD;
  KIT_CALL_NOADDR(1, eboot::register_static_destructor);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c56da8 managed_slot_reset: a0 slot; the four words a change of owner resets. The table
// address, the owner's vector at +16 and its byte +32 stay.
KIT_BODY(managed_slot_reset) {
  KIT_ENTER(managed_slot_reset);
  psp_store_u32(kit::reg(R_A0) + MANAGED_SLOT_FLAGS, 3);
  psp_store_u32(kit::reg(R_A0) + MANAGED_SLOT_LINK, 0);
  psp_store_u32(kit::reg(R_A0) + MANAGED_SLOT_DEPTH, 0);
  psp_store_u32(kit::reg(R_A0) + MANAGED_SLOT_OWNER, 0);
  KIT_RETURN();
}

// 0x09c56dc0 managed_slot_notify_owner: a0 slot; entry +16 of the owner's virtual table with
// a0 = owner, a1 = the slot, when the slot has an owner.
constexpr kit::frame_layout FRAME_OF_MANAGED_SLOT_NOTIFY_OWNER{16, {{R_RA, 12}}};
KIT_ENTRIES(managed_slot_notify_owner);
KIT_BODY(managed_slot_notify_owner) {
  KIT_BEGIN(managed_slot_notify_owner);
  KIT_FRAME_OPEN(FRAME_OF_MANAGED_SLOT_NOTIFY_OWNER);
  kit::reg(R_V0) = psp_load_u32(kit::reg(R_A0) + MANAGED_SLOT_OWNER);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A1) = kit::reg(R_A0);
    kit::reg(R_A0) = kit::reg(R_V0);
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + MANAGED_OBJECT_VIRTUAL_DRAW_SLOT));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c56df8 managed_slot_set_owner: a0 slot, a1 the object that holds it.
KIT_BODY(managed_slot_set_owner) {
  KIT_ENTER(managed_slot_set_owner);
  psp_store_u32(kit::reg(R_A0) + MANAGED_SLOT_OWNER, kit::reg(R_A1));
  KIT_RETURN();
}

// 0x09c56e00 managed_object_construct: a0 zero-filled storage; the base table, no slots; v0 a0.
KIT_BODY(managed_object_construct) {
  KIT_ENTER(managed_object_construct);
  psp_store_u32(kit::reg(R_A0), MANAGED_OBJECT_BASE_VTABLE);
  psp_store_u8(kit::reg(R_A0) + MANAGED_OBJECT_SLOT_COUNT, 0);
  psp_store_u32(kit::reg(R_A0) + MANAGED_OBJECT_SLOTS, 0);
  kit::reg(R_V0) = kit::reg(R_A0);
  KIT_RETURN();
}

// 0x09c56e20 managed_object_destruct: a0 object or 0, a1 the delete flag (its low 16 bits,
// signed); v0 a0. The delete does nothing: the manager's walks give the storage back.
constexpr kit::frame_layout FRAME_OF_MANAGED_OBJECT_DESTRUCT{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(managed_object_destruct);
KIT_BODY(managed_object_destruct) {
  KIT_BEGIN(managed_object_destruct);
  KIT_FRAME_OPEN(FRAME_OF_MANAGED_OBJECT_DESTRUCT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (kit::reg(R_S0) != 0) {
    psp_store_u32(kit::reg(R_S0), MANAGED_OBJECT_BASE_VTABLE);
    if (kit::as_signed(kit::sext16(kit::reg(R_A1))) > 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(1, managed_object_delete);
    }
  }
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c56e68 managed_object_run_handler: a0 object; the handler record at +76 called through
// member_function_pointer_call when any of its words is non-zero; v0 its result, else 0.
constexpr kit::frame_layout FRAME_OF_MANAGED_OBJECT_RUN_HANDLER{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(managed_object_run_handler);
KIT_BODY(managed_object_run_handler) {
  KIT_BEGIN(managed_object_run_handler);
  KIT_FRAME_OPEN(FRAME_OF_MANAGED_OBJECT_RUN_HANDLER);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = kit::reg(R_S0) + MANAGED_OBJECT_STATE;
  KIT_CALL_NOADDR(1, eboot::vec3_bits_nonzero);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_T9) = kit::reg(R_S0) + MANAGED_OBJECT_STATE;
    KIT_CALL_NOADDR(2, eboot::member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
