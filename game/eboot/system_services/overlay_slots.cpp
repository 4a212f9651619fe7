// The game's overlay slot interface: start a load (from a resident copy by DMA, else an
// asynchronous FileSystem read), poll it, complete it (constructors, the slot's id, and the
// instruction-cache invalidate that switches the overlay's translated code in), and ask which
// file a slot holds.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

// Word n is the start of overlay slot n (n = 1 to 4); the execution core reads the same table.

// FileSystem virtual table offsets used here.

constexpr u32 NOT_FOUND = 0xFFFFFFFF;

u32 virtual_method(u32 object, u32 offset) { return psp_load_u32(psp_load_u32(object) + offset); }

}  // namespace

// 0x08890144 overlay_slot_load_start: a1 = file id, a2 = slot. 16-byte frame: ra +8, s1 +4,
// s0 +0; s0 keeps the destination, s1 the file id.
KIT_BODY(overlay_slot_load_start) {
  KIT_BEGIN(overlay_slot_load_start);
  kit::frame_open(16);
  kit::save(R_RA, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = psp_load_u32(OVERLAY_SLOT_TABLE + 4 * reg(R_A2));
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  KIT_CALL_NOADDR(1, resident_copy_find);
  if (reg(R_V0) != NOT_FOUND) {
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A3) = NOT_FOUND;  // the whole file
    KIT_CALL_NOADDR(2, resident_copy_dma);
    KIT_IMPORT_NOADDR(3, sceKernelDcacheWritebackAll);
  } else {
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S0);
    reg(R_A3) = NOT_FOUND;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 1;
    KIT_CALL_TO_NOADDR(4, virtual_method(reg(R_A0), FILE_SYSTEM_VT_READ_REQUEST));
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088901e0 overlay_slot_load_status: v0 = the FileSystem's read status (0 once finished),
// reached by a tail jump into its virtual function.
KIT_BODY(overlay_slot_load_status) {
  KIT_ENTER(overlay_slot_load_status);
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_JUMP(virtual_method(reg(R_A0), FILE_SYSTEM_VT_IS_BUSY));
}

// 0x088901f8 overlay_slot_load: a0 = WorkArea, a1 = file id, a2 = slot. 32-byte frame: ra +16,
// s3 +12, s2 +8, s1 +4, s0 +0; s0 the WorkArea, s1 the file id, s2 the slot, s3 the
// destination.
KIT_BODY(overlay_slot_load) {
  KIT_BEGIN(overlay_slot_load);
  kit::frame_open(32);
  kit::save(R_RA, 16);
  kit::save(R_S3, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = psp_load_u32(OVERLAY_SLOT_TABLE + 4 * reg(R_A2));
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_TO_NOADDR(1, virtual_method(reg(R_A0), FILE_SYSTEM_VT_FILE_SIZE));
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(2, overlay_post_load);
  psp_store_u16(reg(R_S0) + WORK_AREA_SLOT_IDS + 2 * reg(R_S2), static_cast<u16>(reg(R_S1)));
  // The firmware's invalidate is where the runtime identifies the slot's image and switches its
  // translated module in.
  KIT_IMPORT_NOADDR(3, sceKernelIcacheInvalidateAll);
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_S3, 12);
  kit::restore(R_RA, 16);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x08890284 overlay_slot_holds: v0 = 1 when slot a2's id equals the low 16 bits of a1.
KIT_BODY(overlay_slot_holds) {
  KIT_ENTER(overlay_slot_holds);
  const u32 held = psp_load_u16(reg(R_A0) + WORK_AREA_SLOT_IDS + 2 * reg(R_A2));
  reg(R_V0) = held == (reg(R_A1) & 0xFFFF) ? 1 : 0;
  KIT_RETURN();
}

}  // namespace game::eboot
