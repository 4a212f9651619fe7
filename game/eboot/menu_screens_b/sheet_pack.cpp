// The image pack of the record sheet screens: file 79 read into resource block 13 over a few
// frames and its first image made a texture, and both given back when the screens close.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_list_window.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 PACK_FILE = 79;
constexpr u32 PACK_BLOCK_ID = 13;
constexpr u32 FILE_SIZE = 24;            // FileSystem virtual: the size of a file
constexpr u32 FILE_READ_START = 52;      // start an asynchronous read
constexpr u32 FILE_READ_BUSY = 56;       // non-zero while a read is under way

u32 file_system() { return psp_load_u32(FILE_SYSTEM_PTR); }
u32 virtual_of(u32 object, u32 offset) { return psp_load_u32(psp_load_u32(object) + offset); }

}  // namespace

// 0x088fc4f4 sheet_pack_load_step: a0 = the view; v0 = 1 once the pack is loaded. s0 holds the
// view. A block that cannot be allocated starts no read: the step stays in state 0 and tries
// again on the next call.
KIT_BODY(sheet_pack_load_step) {
  KIT_ENTER(sheet_pack_load_step);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if (psp_load_u32(reg(R_S0) + LOBBY_LIST_WINDOW_PACK_LOAD_STATE) == 0) {
    reg(R_A0) = file_system();
    reg(R_A1) = PACK_FILE;
    KIT_CALL_TO_NOADDR(1, virtual_of(reg(R_A0), FILE_SIZE));
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = PACK_BLOCK_ID;
    KIT_CALL_NOADDR(2, res_registry_alloc);
    psp_store_u32(reg(R_S0) + LOBBY_LIST_WINDOW_PACK_BLOCK, reg(R_V0));
    if (reg(R_V0) != 0) {
      reg(R_A0) = file_system();
      reg(R_A1) = PACK_FILE;
      reg(R_A2) = psp_load_u32(reg(R_S0) + LOBBY_LIST_WINDOW_PACK_BLOCK);
      reg(R_A3) = 0xFFFFFFFF;
      reg(R_T0) = 0;
      reg(R_T1) = 0;
      reg(R_T2) = 1;
      KIT_CALL_TO_NOADDR(3, virtual_of(reg(R_A0), FILE_READ_START));
      psp_store_u32(reg(R_S0) + LOBBY_LIST_WINDOW_PACK_LOAD_STATE, 1);
    }
    reg(R_V0) = 0;
  } else if (psp_load_u32(reg(R_S0) + LOBBY_LIST_WINDOW_PACK_LOAD_STATE) == 1) {
    reg(R_A0) = file_system();
    KIT_CALL_TO_NOADDR(4, virtual_of(reg(R_A0), FILE_READ_BUSY));
    if (reg(R_V0) == 0) {
      reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
      reg(R_A1) = LOBBY_LIST_WINDOW_NO_PACK_SLOT;
      reg(R_A2) = psp_load_u32(reg(R_S0) + LOBBY_LIST_WINDOW_PACK_BLOCK);
      reg(R_A3) = 0;
      reg(R_T0) = 0;
      reg(R_T1) = 0;
      KIT_CALL_NOADDR(5, texture_load_from_pack);
      psp_store_u8(reg(R_S0) + LOBBY_LIST_WINDOW_PACK_SLOT, reg(R_V0));
      psp_store_u32(reg(R_S0) + LOBBY_LIST_WINDOW_PACK_LOAD_STATE, 2);
    }
    reg(R_V0) = 0;
  } else {
    reg(R_V0) = 1;
  }
  kit::restore(R_RA, 12);
  kit::restore(R_S0, 8);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x088fc5f8 sheet_pack_release: a0 = the view. No slot is released when the pack gave none.
KIT_BODY(sheet_pack_release) {
  KIT_ENTER(sheet_pack_release);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  reg(R_A1) = psp_load_u8(reg(R_A0) + LOBBY_LIST_WINDOW_PACK_SLOT);
  if (reg(R_A1) != LOBBY_LIST_WINDOW_NO_PACK_SLOT) {
    reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
    KIT_CALL_NOADDR(1, texture_slot_release);
  }
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = PACK_BLOCK_ID;
  KIT_CALL_NOADDR(2, res_registry_free_id);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
}

}  // namespace game::eboot
