// The quest data loader: a quest number maps to a file through the executable's three-level
// table; the file is read into resource-registry block 23 and unpacked into the destination
// once the read has finished. Called once per frame until it answers 1.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {


constexpr u32 QUEST_FILE_BLOCK_ID = 23;
constexpr u32 QUEST_FILE_BLOCK_SIZE = 0x6800;

// Each range keeps its own formula; they are tested from the top down.
u32 quest_band(u32 number) {
  if (number >= 50000) return 12;
  if (number >= 40000) return 11;
  if (number >= 30000) return 10;
  if (number >= 20000) return 7 + (number - 20000) / 1000;
  if (number >= 10000) return 5 + (number - 10000) / 1000;
  return number / 1000;
}

u32 quest_file_number(u32 number) {
  const u32 band = psp_load_u32(QUEST_FILE_BANDS + 4 * quest_band(number));
  const u32 hundreds = psp_load_u32(band + 4 * ((number % 1000) / 100));
  return psp_load_u16(hundreds + 2 * (number % 100));
}

}  // namespace

// 0x08870aec quest_data_load_step: a0 QuestContext (s0), a1 quest number (s2 holds the file),
// a2 destination (s1; 0 = the QuestData area). 16-byte frame: ra +12, s2 +8, s1 +4, s0 +0.
KIT_BODY(quest_data_load_step) {
  KIT_BEGIN(quest_data_load_step);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  if (psp_load_u8(reg(R_S0) + QUEST_CONTEXT_LOADER_STATE) == 0) {
    const u32 number = reg(R_A1) & 0xFFFF;
    reg(R_V0) = 1;
    if (number >= 60000) goto done;
    reg(R_S2) = quest_file_number(number);
    if (reg(R_S2) == psp_load_u16(reg(R_S0) + QUEST_CONTEXT_DATA_FILE)) goto done;  // already in place
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = QUEST_FILE_BLOCK_ID;
    reg(R_A2) = QUEST_FILE_BLOCK_SIZE;
    KIT_CALL_NOADDR(1, res_registry_alloc);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_V0);
    reg(R_A3) = 0xFFFFFFFF;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 1;
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_READ_REQUEST));
    psp_store_u16(reg(R_S0) + QUEST_CONTEXT_DATA_FILE, reg(R_S2));
    psp_store_u8(reg(R_S0) + QUEST_CONTEXT_LOADER_STATE, psp_load_u8(reg(R_S0) + QUEST_CONTEXT_LOADER_STATE) + 1);
    reg(R_V0) = 0;
    goto done;
  }
  if (psp_load_u8(reg(R_S0) + QUEST_CONTEXT_LOADER_STATE) != 1) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0;
    goto done;
  }
  if (reg(R_S1) == 0) reg(R_S1) = QUEST_DATA_AREA;
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = QUEST_FILE_BLOCK_ID;
  KIT_CALL_NOADDR(4, res_registry_find);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(5, quest_file_unpack);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = QUEST_FILE_BLOCK_ID;
  KIT_CALL_NOADDR(6, res_registry_free_id);
  psp_store_u8(reg(R_S0) + QUEST_CONTEXT_LOADER_STATE, 0);
  reg(R_V0) = 1;
done:
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08870d30 quest_data_load_reset: forgets the data in place.
KIT_BODY(quest_data_load_reset) {
  KIT_ENTER(quest_data_load_reset);
  psp_store_u8(reg(R_A0) + QUEST_CONTEXT_LOADER_STATE, 0);
  psp_store_u16(reg(R_A0) + QUEST_CONTEXT_DATA_FILE, 0xFFFF);
  KIT_RETURN();
}

}  // namespace game::eboot
