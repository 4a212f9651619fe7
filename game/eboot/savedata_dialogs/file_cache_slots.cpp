// Requests of file groups into the file cache's slots and the release of its cache slots 9 to
// 12. A group's main file has id 6111 + group; a stage's groups have three further files each.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 GROUP_FILE_BASE = 6111;
constexpr u32 FIRST_CACHE_SLOT = 9;
constexpr u32 LAST_CACHE_SLOT = 12;
constexpr u32 FIRST_GROUP_SLOT = 22;
constexpr u32 LAST_GROUP_SLOT = 25;

u32 slot_at(u32 cache, u32 slot) { return cache + slot * FILE_CACHE_ENTRY_SIZE; }

u32 group_file(u32 group) { return GROUP_FILE_BASE + (group & 0xFF); }

bool slot_used(u32 cache, u32 slot) {
  return (psp_load_u16(slot_at(cache, slot) + FILE_CACHE_ENTRY_FLAGS) & (FILE_CACHE_ENTRY_LOADING | FILE_CACHE_ENTRY_LOADED)) != 0;
}

// The first of the four slots a search may take: the ones below are left to requests that
// name their slot.
u32 search_start() {
  const u32 st = psp_load_u32(PLAY_STATE_PTR);
  u32 start = kit::as_signed(kit::sext8(psp_load_u8(st + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_COUNT))) > 0 ? 1 : 0;
  if (kit::as_signed(kit::sext8(psp_load_u8(st + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE + MONSTER_QUEUE_COUNT))) > 0 && psp_load_u8(st + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE + MONSTER_QUEUE_KINDS) != psp_load_u8(st + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_KINDS)) {
    start += 1;
  }
  return start;
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x088de2d8 file_group_main_request: a0 the FileCache, a1 the group. v0 = the memory of the
// group's main file when a cache slot 9 to 12 has it loaded, else what file_entry_load returns
// for the first free slot of start + 22 to 25, or 0 when none is free. s0 the cache, s1 the
// file id; the search loop (0x088de380) runs on v1 = the slot.
KIT_ENTRIES(file_group_main_request, inner(0x088de380), inner(0x088de3c0));
KIT_BODY(file_group_main_request) {
  KIT_BEGIN(file_group_main_request);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = group_file(reg(R_A1));
  for (u32 slot = FIRST_CACHE_SLOT; slot <= LAST_CACHE_SLOT; ++slot) {
    const u32 entry = slot_at(reg(R_S0), slot);
    if ((psp_load_u16(entry + FILE_CACHE_ENTRY_FLAGS) & FILE_CACHE_ENTRY_LOADED) != 0 &&
        psp_load_u16(entry + FILE_CACHE_ENTRY_FILE_ID) == reg(R_S1)) {
      reg(R_V0) = psp_load_u32(entry + FILE_CACHE_ENTRY_BUFFER);
      goto done;
    }
  }
  reg(R_V1) = FIRST_GROUP_SLOT + search_start();
  KIT_LABEL(0x088de380);  // the search for a free slot
  while (reg(R_V1) <= LAST_GROUP_SLOT) {
    if (!slot_used(reg(R_S0), reg(R_V1))) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_V1);
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(1, file_entry_load);
      goto done;
    }
    reg(R_V1) += 1;
  }
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x088de3c0);  // the exit, v0 set
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_S2_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};

// 0x088de22c file_group_request: a0 the FileCache, a1 the group, a2 the position 0 to 3. The
// group's main file, then its three further files into slots position + 30, + 34 and + 26; v0 =
// what the last file_entry_load returns. s0 the cache, s1 the group, s2 the position.
KIT_ENTRIES(file_group_request);
KIT_BODY(file_group_request) {
  KIT_BEGIN(file_group_request);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, file_group_main_request);
  KIT_CALL_NOADDR_WITH(2, file_entry_load, reg(R_S0), reg(R_S2) + 30, psp_load_u16(KIND_RESOURCE_IDS + 6 * (reg(R_S1) & 0xFF) + 0), 0);
  KIT_CALL_NOADDR_WITH(3, file_entry_load, reg(R_S0), reg(R_S2) + 34, psp_load_u16(KIND_RESOURCE_IDS + 6 * (reg(R_S1) & 0xFF) + 2), 0);
  KIT_CALL_NOADDR_WITH(4, file_entry_load, reg(R_S0), reg(R_S2) + 26, psp_load_u16(KIND_RESOURCE_IDS + 6 * (reg(R_S1) & 0xFF) + 4), 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088de3d4 cache_entries_act_on_id: a0 the FileCache, a1 the group. Releases every used cache
// slot 9 to 12 holding the group's main file. s0 the cache, s1 the file id, s2 the slot of the
// loop at 0x088de400.
KIT_ENTRIES(cache_entries_act_on_id, inner(0x088de400));
KIT_BODY(cache_entries_act_on_id) {
  KIT_BEGIN(cache_entries_act_on_id);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = group_file(reg(R_A1));
  reg(R_S2) = FIRST_CACHE_SLOT;
  KIT_LABEL(0x088de400);  // the slot loop
  while (reg(R_S2) <= LAST_CACHE_SLOT) {
    if (slot_used(reg(R_S0), reg(R_S2)) && psp_load_u16(slot_at(reg(R_S0), reg(R_S2)) + FILE_CACHE_ENTRY_FILE_ID) == reg(R_S1)) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(1, resource_record_release);
    }
    reg(R_S2) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088de458 cache_entries_release_all: a0 the FileCache. Releases every used cache slot 9 to
// 12. s0 the cache, s1 the slot of the loop at 0x088de478.
KIT_ENTRIES(cache_entries_release_all, inner(0x088de478));
KIT_BODY(cache_entries_release_all) {
  KIT_BEGIN(cache_entries_release_all);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = FIRST_CACHE_SLOT;
  KIT_LABEL(0x088de478);  // the slot loop
  while (reg(R_S1) <= LAST_CACHE_SLOT) {
    if (slot_used(reg(R_S0), reg(R_S1))) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(1, resource_record_release);
    }
    reg(R_S1) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
