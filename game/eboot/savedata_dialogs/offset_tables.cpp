// The offset tables at the head of the game's packed data files ({count, then {offset, size}
// per item}), and the stop and unload of a firmware module the game loaded.
#include "game/kit/prelude.h"

#include "game_records/eboot/offset_entry.h"
#include "game_records/eboot/offset_table.h"

namespace game::eboot {
namespace {

// A negative index would read before the table: it is out of range like one past the count.
bool index_in_range(u32 index, u32 count) { return !kit::slt(index, 0) && kit::slt(index, count); }

}  // namespace

// 0x088b86d4 file_system_module_stop_unload: a1 = module id; ids below 1 are ignored (v0 as it
// came). The stop's result is not checked. 16-byte frame: the stop's status word +0, ra +12.
constexpr kit::frame_layout FRAME_OF_FILE_SYSTEM_MODULE_STOP_UNLOAD{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(file_system_module_stop_unload) {
  KIT_BEGIN(file_system_module_stop_unload);
  if (kit::slt(reg(R_A1), 1)) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME_OF_FILE_SYSTEM_MODULE_STOP_UNLOAD);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = reg(R_SP);
  reg(R_T0) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelStopModule);
  reg(R_A0) = reg(R_S0);
  KIT_IMPORT_NOADDR(2, sceKernelUnloadModule);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b89a8 list8_count: v0 = the table's item count.
KIT_BODY(list8_count) {
  KIT_ENTER(list8_count);
  reg(R_V0) = psp_load_u32(reg(R_A0) + OFFSET_TABLE_COUNT);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0_S1{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};

// 0x088b89b0 list8_word4_get: a0 = table (s0), a1 = index (s1); v0 = item a1's address, 0 when
// out of range or absent. 16-byte frame, ra +12, s0 +8, s1 +4.
KIT_BODY(list8_word4_get) {
  KIT_BEGIN(list8_word4_get);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, list8_count);
  if (!index_in_range(reg(R_S1), reg(R_V0))) {
    reg(R_V0) = 0;
  } else {
    const u32 offset = psp_load_u32(reg(R_S0) + OFFSET_TABLE_ENTRIES + OFFSET_ENTRY_SIZE * reg(R_S1) + OFFSET_ENTRY_OFFSET);
    reg(R_V0) = offset == 0 ? 0 : reg(R_S0) + offset;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b8a0c list8_word8_get: a0 = table (s0), a1 = index (s1); v0 = item a1's size, -1 when
// out of range. 16-byte frame, ra +12, s0 +8, s1 +4.
KIT_BODY(list8_word8_get) {
  KIT_BEGIN(list8_word8_get);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, list8_count);
  if (!index_in_range(reg(R_S1), reg(R_V0)))
    reg(R_V0) = 0xFFFFFFFF;
  else
    reg(R_V0) = psp_load_u32(reg(R_S0) + OFFSET_TABLE_ENTRIES + OFFSET_ENTRY_SIZE * reg(R_S1) + OFFSET_ENTRY_BYTES);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
