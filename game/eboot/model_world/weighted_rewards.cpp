// Weighted picks from u16 lists and the quest's extra reward draws into the GameState's records.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

constexpr u32 WEIGHT_END = 0xFFFF;

// 0x0887265c weighted_pick_u16: a0 list of {u16 weight, u16 value[, u16 extra]} ended by weight
// 0xFFFF, a1 where the extra goes (0: no extras, stride 4). v0 = the picked value or 0xFFFF.
// Frame of 16 bytes: ra +12, s0 +8 the list, s1 +4 the extra's address, s2 +0 the total.
constexpr kit::frame_layout WEIGHTED_PICK_U16_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
KIT_ENTRIES(weighted_pick_u16, resume(0x08872700), inner(0x08872750));
KIT_BODY(weighted_pick_u16) {
  KIT_BEGIN(weighted_pick_u16);
  KIT_FRAME_OPEN(WEIGHTED_PICK_U16_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  {
    const u32 stride = kit::reg(R_S1) != 0 ? 6 : 4;
    u32 total = 0;
    for (u32 p = kit::reg(R_S0); psp_load_u16(p) != WEIGHT_END; p += stride) total = (total + psp_load_u16(p)) & 0xFFFF;
    kit::reg(R_S2) = total;
  }
  kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  kit::reg(R_A1) = 0;
  KIT_CALL(0x088726f8, random16);
  kit::divu(kit::reg(R_V0), kit::reg(R_S2));
  {
    const u32 stride = kit::reg(R_S1) != 0 ? 6 : 4;
    const u32 pick = guest_regs.hi;
    u32 sum = 0;
    for (u32 p = kit::reg(R_S0); psp_load_u16(p) != WEIGHT_END; p += stride) {
      sum = (sum + psp_load_u16(p)) & 0xFFFF;
      if (pick < sum) {
        if (kit::reg(R_S1) != 0) psp_store_u16(kit::reg(R_S1), psp_load_u16(p + 4));
        kit::reg(R_V0) = psp_load_u16(p + 2);
        KIT_FRAME_RETURN();
      }
    }
  }
  KIT_LABEL(0x08872750);  // the end mark reached: no pick
  if (kit::reg(R_S1) != 0 && psp_load_u16(kit::reg(R_S1)) != 0) psp_store_u16(kit::reg(R_S1), 0);
  kit::reg(R_V0) = WEIGHT_END;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08872444 reward_table_draw: a0 QuestState. Draws the quest's extra rewards into the
// GameState's reward records 16..31. Frame of 32 bytes: ra +28, s0 +24 the draw entry, s1 +20
// the record number, s2 +16 the QuestState, s3 +12 the chance byte, s4 +8 the list.
constexpr kit::frame_layout REWARD_TABLE_DRAW_FRAME{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}, {R_S4, 8}}};
KIT_BODY(reward_table_draw) {
  KIT_BEGIN(reward_table_draw);
  KIT_FRAME_OPEN(REWARD_TABLE_DRAW_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_S0) = REWARD_DRAW_TABLE;
  kit::reg(R_S1) = REWARD_FIRST_DRAWN;
  for (; psp_load_u8(kit::reg(R_S0)) != 0xFF; kit::reg(R_S0) += REWARD_DRAW_ENTRY_SIZE) {
    {
      const u32 qs = kit::reg(R_S2);
      const u32 index = psp_load_u8(kit::reg(R_S0));
      const u32 bit = psp_load_u8(kit::reg(R_S0) + 1);
      bool applies;
      if (bit == REWARD_DRAW_ENTRY_BY_ID) {
        applies = psp_load_u16(qs + QUEST_CONTEXT_ID_COUNTERS + 2 * index) != 0 &&
                  (psp_load_u32(qs + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_VARIANT_6) == 0;
      } else {
        const u32 mask = kit::sll(1, bit);
        const u32 drawn = qs + QUEST_CONTEXT_KIND_VITALS_B + index;
        applies = (psp_load_u8(qs + QUEST_CONTEXT_KIND_CONDITIONS + index) & mask) != 0 && (psp_load_u8(drawn) & mask) == 0;
        if (applies) psp_store_u8(drawn, psp_load_u8(drawn) | mask);
      }
      if (!applies) continue;
      const u32 level = kit::sext8(psp_load_u8(psp_load_u32(qs + QUEST_CONTEXT_HEADER) + QUEST_DATA_MODE));
      const u32 number = psp_load_u16(kit::reg(R_S0) + 2 + 2 * level);
      if (number == 0xFFFF) continue;
      kit::reg(R_S4) = psp_load_u32(REWARD_LIST_POINTERS + 4 * number);
      kit::reg(R_S3) = REWARD_CHANCES_BY_BIT;
      if (bit != REWARD_DRAW_ENTRY_BY_ID) goto draw;
    }
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(1, player_table_get);
    kit::reg(R_S3) = kit::reg(R_V0);  // the player record, until the chance table is known
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = 206;
    KIT_CALL_NOADDR(2, player_skill_list_contains);
    if (kit::reg(R_V0) != 0) {
      kit::reg(R_S3) = REWARD_CHANCES_SKILL_206;
    } else {
      kit::reg(R_A0) = kit::reg(R_S3);
      kit::reg(R_A1) = 205;
      KIT_CALL_NOADDR(3, player_skill_list_contains);
      kit::reg(R_S3) = kit::reg(R_V0) != 0 ? REWARD_CHANCES_SKILL_205 : REWARD_CHANCES_PLAIN;
    }
  draw:
    while (kit::reg(R_S1) < REWARD_RECORDS) {
      kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      kit::reg(R_A1) = 0;
      KIT_CALL_NOADDR(4, random16);
      if (!kit::slt(kit::reg(R_V0) & 0x1F, kit::sext8(psp_load_u8(kit::reg(R_S3))))) break;
      kit::reg(R_S3) += 1;
      kit::reg(R_A0) = kit::reg(R_S4);
      kit::reg(R_A1) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ITEM_LIST + ITEM_STACK_SIZE * kit::reg(R_S1) + ITEM_STACK_COUNT;
      KIT_CALL_NOADDR(5, weighted_pick_u16);
      psp_store_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ITEM_LIST + 4 * kit::reg(R_S1), kit::reg(R_V0));
      kit::reg(R_S1) += 1;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
