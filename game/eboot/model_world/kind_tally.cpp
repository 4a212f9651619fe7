// The quest's kind tally: monsters per kind over the quest's own records and the area's records,
// each record counted once through a 512-bit seen-set in the QuestState.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

namespace {

// One list of list entries: a0 QuestState, a1 the list, a2 the tally.
void tally_list(u32 qs, u32 list, u32 tally) {
  const u32 base = psp_load_u32(qs + QUEST_CONTEXT_DATA);
  for (u32 entry = list; psp_load_u32(entry + PLACEMENT_KEY_KINDS) != 0; entry += PLACEMENT_KEY_SIZE) {
    const u32 offset = psp_load_u32(entry + PLACEMENT_KEY_RECORDS);
    if (offset == 0) continue;
    for (u32 r = base + offset; psp_load_u16(r + PLACEMENT_RECORD_KIND) != 0xFFFF; r += PLACEMENT_RECORD_SIZE) {
      const u32 number = psp_load_u16(r + PLACEMENT_RECORD_SERIAL);
      const u32 word = qs + QUEST_CONTEXT_TALLY_SEEN + 4 * kit::srl(number, 5);
      const u32 mask = kit::sll(kit::reg(R_V1), number);
      if (psp_load_u32(word) & mask) continue;
      const u32 counter = tally + 2 * psp_load_u16(r + PLACEMENT_RECORD_KIND);
      psp_store_u16(counter, psp_load_u16(counter) + psp_load_u8(r + PLACEMENT_RECORD_LEFT));
      psp_store_u32(word, psp_load_u32(word) | mask);
    }
  }
}

}  // namespace

// 0x08873614 kind_tally_list: a0 QuestState, a1 list of list entries, a2 tally, a3 -1, v1 1.
KIT_BODY(kind_tally_list) {
  KIT_ENTER(kind_tally_list);
  tally_list(kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2));
  KIT_RETURN();
}

// 0x0887370c kind_tally_ptr_list: as kind_tally_list over each list of a pointer table ended by
// 0; the pointers are offsets from the base word while a quest is loaded, else addresses.
KIT_BODY(kind_tally_ptr_list) {
  KIT_ENTER(kind_tally_ptr_list);
  const u32 qs = kit::reg(R_A0);
  const bool offsets = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA) != 0;
  for (u32 p = kit::reg(R_A1); psp_load_u32(p) != 0; p += 4) {
    const u32 list = psp_load_u32(p) + (offsets ? psp_load_u32(qs + QUEST_CONTEXT_DATA) : 0);
    tally_list(qs, list, kit::reg(R_A2));
  }
  KIT_RETURN();
}

// 0x08873554 kind_tally_build: a0 QuestState, a1 the tally array (90 u16). Frame of 16 bytes:
// ra +12, s0 +8 the QuestState, s1 +4 the tally.
KIT_BODY(kind_tally_build) {
  KIT_BEGIN(kind_tally_build);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  kit::save(R_S1, 4);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  for (u32 i = 0; i < 16; ++i) psp_store_u32(kit::reg(R_S0) + QUEST_CONTEXT_TALLY_SEEN + 4 * i, 0);
  for (u32 k = 0; k < QUEST_CONTEXT_KIND_COUNT; ++k) psp_store_u16(kit::reg(R_S1) + 2 * k, 0);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + QUEST_CONTEXT_PICK_BLOCK);
  kit::reg(R_A2) = kit::reg(R_S1);
  kit::reg(R_A3) = 0xFFFFFFFF;
  kit::reg(R_V1) = 1;
  KIT_CALL_NOADDR(1, kind_tally_list);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + QUEST_CONTEXT_LIST_OFFSETS);
  kit::reg(R_A2) = kit::reg(R_S1);
  kit::reg(R_A3) = 0xFFFFFFFF;
  kit::reg(R_V1) = 1;
  KIT_CALL_NOADDR(2, kind_tally_ptr_list);
  kit::restore(R_S1, 4);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
