// The quest's reward tallies: clearing them at quest set-up, crediting a source record, and
// marking the kind of an object that is still alive.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_a/quest_tally.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/quest_context.h"

namespace game::eboot {

using kit::reg;

// 0x08873838 quest_tally_reset: a0 the QuestState. Clears the 20 slots, their counts and the
// total, then the 90 kind marks. The slot index lives in v1 across the loop head 0x08873844, the
// mark index in v1 across 0x0887388c.
KIT_ENTRIES(quest_tally_reset, inner(0x08873844), inner(0x0887388c));
KIT_BODY(quest_tally_reset) {
  KIT_BEGIN(quest_tally_reset);
  reg(R_V1) = 0;
  KIT_LABEL(0x08873844);  // the slot loop
  while (reg(R_V1) < QUEST_CONTEXT_TALLY_SLOT_COUNT) {
    psp_store_u32(reg(R_A0) + QUEST_CONTEXT_TALLY_SLOTS + 4 * reg(R_V1), 0);
    psp_store_u16(reg(R_A0) + QUEST_CONTEXT_TALLY_COUNTS + 2 * reg(R_V1), 0);
    reg(R_V1) = reg(R_V1) + 1;
  }
  psp_store_u32(reg(R_A0) + QUEST_CONTEXT_TALLY_TOTAL, 0);
  reg(R_V1) = 0;
  KIT_LABEL(0x0887388c);  // the mark loop
  while (reg(R_V1) < QUEST_CONTEXT_KIND_COUNT) {
    psp_store_u8(reg(R_A0) + QUEST_CONTEXT_KIND_FLAGS + reg(R_V1), 0);
    reg(R_V1) = reg(R_V1) + 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x088738d4 quest_tally_add: a0 the QuestState, a1 the source record. Credits the record's slot
// once, or the first empty slot when no slot holds it yet; nothing once the total is 300 or all
// 20 slots hold other records. The slot index lives in v1 across both search loops (heads
// 0x088738ec and 0x08873930); 0x08873978 is the shared return.
KIT_ENTRIES(quest_tally_add, inner(0x088738ec), inner(0x08873930), inner(0x08873978));
KIT_BODY(quest_tally_add) {
  KIT_BEGIN(quest_tally_add);
  if (psp_load_u32(reg(R_A0) + QUEST_CONTEXT_TALLY_TOTAL) >= QUEST_TALLY_TOTAL_CAP) goto out;
  reg(R_V1) = 0;
  KIT_LABEL(0x088738ec);  // the search for the record's own slot
  for (; reg(R_V1) < QUEST_CONTEXT_TALLY_SLOT_COUNT; reg(R_V1) = reg(R_V1) + 1) {
    if (psp_load_u32(reg(R_A0) + QUEST_CONTEXT_TALLY_SLOTS + 4 * reg(R_V1)) == reg(R_A1)) goto credit;
  }
  reg(R_V1) = 0;
  KIT_LABEL(0x08873930);  // the search for an empty slot
  for (; reg(R_V1) < QUEST_CONTEXT_TALLY_SLOT_COUNT; reg(R_V1) = reg(R_V1) + 1) {
    if (psp_load_u32(reg(R_A0) + QUEST_CONTEXT_TALLY_SLOTS + 4 * reg(R_V1)) == 0) {
      psp_store_u32(reg(R_A0) + QUEST_CONTEXT_TALLY_SLOTS + 4 * reg(R_V1), reg(R_A1));
      goto credit;
    }
  }
  goto out;
credit:
  {
    const u32 count = reg(R_A0) + QUEST_CONTEXT_TALLY_COUNTS + 2 * reg(R_V1);
    psp_store_u16(count, (psp_load_u16(count) + 1) & 0xFFFF);
    const u32 total = reg(R_A0) + QUEST_CONTEXT_TALLY_TOTAL;
    psp_store_u32(total, kit::add(psp_load_u32(total), 1));
  }
out:
  KIT_LABEL(0x08873978);  // the shared return
  KIT_RETURN();
  KIT_END();
}

// 0x08873980 quest_kind_mark: a0 the QuestState, a1 a ModelObject. Marks the object's kind when
// its life state is 1. The kind byte is not checked against the 90 marks, as the guest does not:
// the data holds no kind above 89.
KIT_BODY(quest_kind_mark) {
  KIT_ENTER(quest_kind_mark);
  if (psp_load_u8(reg(R_A1) + MODEL_OBJECT_LIFE) == 1) {
    psp_store_u8(reg(R_A0) + QUEST_CONTEXT_KIND_FLAGS + psp_load_u8(reg(R_A1) + MODEL_OBJECT_KIND), 1);
  }
  KIT_RETURN();
}

}  // namespace game::eboot
