// The reward item draws at the end of an activity: the GameState's reward item list cleared,
// block 0 drawn from the tally credits and block 1 from the marked kinds' drop lists (each kept
// with a chance by the active chance band), each block shuffled and cut to 8 items.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_a/quest_tally.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/roster_record.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 REWARD_LIST = 0x390;             // GameState: 32 {u16 item, u16 count}, four blocks of 8
constexpr u32 REWARD_LIST_BYTES = 128;
constexpr u32 REWARD_BLOCK = 8;
constexpr u32 SCRATCH_ID = 25;                 // the resource registry's id of the draws' block
constexpr u32 KINDS = 90;
constexpr u32 NO_LIST = 0xFFFF;

bool rewardable(u32 item) { return item != 0 && (psp_load_u8(ITEM_DATA_TABLE + 24 * item + ITEM_DATA_TABLE_FLAGS) & ITEM_DATA_TABLE_NOT_A_REWARD) == 0; }

// The chance band of the band points v: 0 below 1000, 1 below 2500, 2 below 4500, 3 below 6000,
// 4 below 7000, else 5.
u32 chance_band(s32 v) { return v < 1000 ? 0 : v < 2500 ? 1 : v < 4500 ? 2 : v < 6000 ? 3 : v < 7000 ? 4 : 5; }

// The drop list of kind k in column `col`; three kinds have their own lists.
u32 drop_list(u32 k, u32 col) {
  if (k == 2) return col == 1 ? 1072 : 1007;
  if (k == 36) return col == 1 ? 1073 : 1008;
  if (k == 71) return col == 2 ? 1009 : col == 1 ? 1074 : 1047;
  return psp_load_u16(KIND_DROP_LISTS + 52 * k + 2 * col);
}

// Keeps an item in the scratch block at s1 (n in s2); nothing is kept when the registry gave no
// block.
void keep(u32 item) {
  if (reg(R_S1) == 0) return;
  psp_store_u16(reg(R_S1) + 2 * reg(R_S2), item);
  reg(R_S2) = reg(R_S2) + 1;
}

}  // namespace

// 0x088739a4 quest_reward_list_clear: the 128 bytes of the reward item list set to 0 (a0 is not
// read). A leaf; the loop head 0x088739b4 keeps the word in v0 and the words left in v1.
KIT_ENTRIES(quest_reward_list_clear, inner(0x088739b4));
KIT_BODY(quest_reward_list_clear) {
  KIT_BEGIN(quest_reward_list_clear);
  reg(R_V0) = game_state() + REWARD_LIST;
  reg(R_V1) = REWARD_LIST_BYTES / 4;
  KIT_LABEL(0x088739b4);
  for (; reg(R_V1) != 0; reg(R_V1) = reg(R_V1) - 1, reg(R_V0) = reg(R_V0) + 4) psp_store_u32(reg(R_V0), 0);
  KIT_RETURN();
  KIT_END();
}

// The end of both draws: n (s2) shuffled by n swaps of two random16 places (stream 0), cut to 8,
// written from reward entry `first` as {item, 1}, the scratch id freed and n added to the
// QuestState's count. The labels: the shuffle loop (s6 the swaps, s4 the first place), the cut,
// the copy eight a pass, the copy of the rest (a0 the entry, a1 the item, v1 the items left) and
// the release.
#define DRAWS_FINISH(N, SHUFFLE, CUT, COPY_8, REST, REST_2, COPY_1, RELEASE, first, released)                 \
  reg(R_S6) = 0;                                                                                              \
  KIT_LABEL(SHUFFLE);                                                                                         \
  for (; kit::as_signed(reg(R_S6)) < kit::as_signed(reg(R_S2)); reg(R_S6) = reg(R_S6) + 1) {                  \
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                                  \
    reg(R_A1) = 0;                                                                                            \
    KIT_CALL_NOADDR(N##0, random16);                                                                          \
    kit::divu(reg(R_V0), reg(R_S2));                                                                          \
    reg(R_S4) = guest_regs.hi;                                                                                \
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                                  \
    reg(R_A1) = 0;                                                                                            \
    KIT_CALL_NOADDR(N##1, random16);                                                                          \
    kit::divu(reg(R_V0), reg(R_S2));                                                                          \
    {                                                                                                         \
      const u32 a = reg(R_S1) + 2 * reg(R_S4), b = reg(R_S1) + 2 * guest_regs.hi;                             \
      const u32 held = psp_load_u16(a);                                                                       \
      psp_store_u16(a, psp_load_u16(b));                                                                      \
      psp_store_u16(b, held);                                                                                 \
    }                                                                                                         \
  }                                                                                                           \
  KIT_LABEL(CUT);                                                                                             \
  if (kit::as_signed(reg(R_S2)) > s32{REWARD_BLOCK}) {                                                        \
    reg(R_S2) = REWARD_BLOCK;                                                                                 \
  }                                                                                                           \
  reg(R_A0) = game_state() + REWARD_LIST + 4 * (first);                                                       \
  reg(R_A1) = reg(R_S1);                                                                                      \
  reg(R_V1) = reg(R_S2);                                                                                      \
  KIT_LABEL(COPY_8);                                                                                          \
  for (; kit::as_signed(reg(R_V1)) >= s32{REWARD_BLOCK}; reg(R_V1) = reg(R_V1) - REWARD_BLOCK) {              \
    for (u32 j = 0; j < REWARD_BLOCK; ++j) {                                                                  \
      psp_store_u16(reg(R_A0) + 4 * j, psp_load_u16(reg(R_A1) + 2 * j));                                      \
      psp_store_u16(reg(R_A0) + 4 * j + 2, 1);                                                                \
    }                                                                                                         \
    reg(R_A0) = reg(R_A0) + 4 * REWARD_BLOCK;                                                                 \
    reg(R_A1) = reg(R_A1) + 2 * REWARD_BLOCK;                                                                 \
  }                                                                                                           \
  KIT_LABEL(REST);                                                                                            \
  if (reg(R_V1) == 0) goto released;                                                                          \
  KIT_LABEL(REST_2);                                                                                          \
  reg(R_A2) = 1;                                                                                              \
  KIT_LABEL(COPY_1);                                                                                          \
  for (; reg(R_V1) != 0; reg(R_V1) = reg(R_V1) - 1, reg(R_A0) = reg(R_A0) + 4, reg(R_A1) = reg(R_A1) + 2) {   \
    psp_store_u16(reg(R_A0), psp_load_u16(reg(R_A1)));                                                        \
    psp_store_u16(reg(R_A0) + 2, reg(R_A2));                                                                  \
  }                                                                                                           \
  released:                                                                                                   \
  KIT_LABEL(RELEASE);                                                                                         \
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);                                                            \
  reg(R_A1) = SCRATCH_ID;                                                                                     \
  KIT_CALL_NOADDR(N##2, res_registry_free_id);                                                                \
  psp_store_u8(reg(R_S0) + QUEST_CONTEXT_REWARD_DRAWS,                                                        \
               (psp_load_u8(reg(R_S0) + QUEST_CONTEXT_REWARD_DRAWS) + reg(R_S2)) & 0xFF)

// 0x08873a0c quest_reward_draw_tallied: a0 the QuestState. Nothing without tally credits;
// otherwise a scratch block of 2 x total bytes, one draw of a slot's source record's list per
// credit (the slot's count run down to 0; a slot of count 0 still draws once), the walk ending
// at the first empty slot, then block 0 of the reward list. 32-byte frame: s0 +0 (a0), s1 +4 (the
// block), s2 +8 (the items), s3 +12 (the slot), s4 +16, s5 +20, s6 +24, ra +28. 0x08873a6c is one
// draw, 0x08873ae8 the slot loop's test.
constexpr kit::frame_layout QUEST_REWARD_DRAW_TALLIED_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
KIT_ENTRIES(quest_reward_draw_tallied, inner(0x08873a6c), inner(0x08873ae8), inner(0x08873b08), inner(0x08873b70),
            inner(0x08873bcc), inner(0x08873c40), inner(0x08873c44), inner(0x08873c58), inner(0x08873c78));
KIT_BODY(quest_reward_draw_tallied) {
  KIT_BEGIN(quest_reward_draw_tallied);
  KIT_FRAME_OPEN(QUEST_REWARD_DRAW_TALLIED_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + QUEST_CONTEXT_TALLY_TOTAL) == 0) goto out;
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = SCRATCH_ID;
  reg(R_A2) = kit::mul(psp_load_u32(reg(R_S0) + QUEST_CONTEXT_TALLY_TOTAL), 2);
  KIT_CALL_NOADDR(1, res_registry_alloc);
  reg(R_S1) = reg(R_V0);
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  goto slot_test;

draw:
  KIT_LABEL(0x08873a6c);  // one draw of the slot
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(psp_load_u32(reg(R_S0) + QUEST_CONTEXT_TALLY_SLOTS + 4 * reg(R_S3)) + 16) & 0x7FFF;
  KIT_CALL_NOADDR(2, quest_weighted_table_draw);
  if (rewardable(reg(R_V0) & 0xFFFF)) keep(reg(R_V0) & 0xFFFF);
  reg(R_S5) = reg(R_S0) + QUEST_CONTEXT_TALLY_COUNTS + 2 * reg(R_S3);
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S5)))) > 0) {
    psp_store_u16(reg(R_S5), psp_load_u16(reg(R_S5)) - 1);
  }
  if (psp_load_u16(reg(R_S5)) != 0) goto draw;
  reg(R_S3) = reg(R_S3) + 1;
slot_test:
  KIT_LABEL(0x08873ae8);  // the next slot while it is filled
  if (reg(R_S3) < QUEST_CONTEXT_TALLY_SLOT_COUNT && psp_load_u32(reg(R_S0) + QUEST_CONTEXT_TALLY_SLOTS + 4 * reg(R_S3)) != 0) {
    goto draw;
  }
  DRAWS_FINISH(3, 0x08873b08, 0x08873b70, 0x08873bcc, 0x08873c40, 0x08873c44, 0x08873c58, 0x08873c78, 0, tallied_released);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08873cc0 quest_reward_draw_by_kind: a0 the QuestState. For each marked kind 1..89 one draw
// from the kind's drop list for the activity's column, kept when random16 mod 100 is below the
// kind's chance of the active chance band; then block 1 of the reward list. 64-byte frame: the
// column x 2 +0, the flagged kinds' chance entry +4, the others' +8, the kind's chance +12, s0
// +16 (a0), s1 +20 (the block), s2 +24 (the items), s3 +28 (the kind), s4 +32 (the item), s5 +36,
// s6 +40, s7 +44, fp +48, ra +52. 0x08873df0 is the kind loop's head.
constexpr kit::frame_layout QUEST_REWARD_DRAW_BY_KIND_FRAME{
    64, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}, {R_S7, 44}, {R_FP, 48},
         {R_RA, 52}}};
KIT_ENTRIES(quest_reward_draw_by_kind, inner(0x08873df0), inner(0x08873f64), inner(0x08873fc8), inner(0x08874028),
            inner(0x0887409c), inner(0x088740a0), inner(0x088740b4), inner(0x088740d4));
KIT_BODY(quest_reward_draw_by_kind) {
  KIT_BEGIN(quest_reward_draw_by_kind);
  KIT_FRAME_OPEN(QUEST_REWARD_DRAW_BY_KIND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = SCRATCH_ID;
  reg(R_A2) = 2 * KINDS;
  KIT_CALL_NOADDR(1, res_registry_alloc);
  reg(R_S1) = reg(R_V0);
  reg(R_S2) = 0;
  {
    const u32 quest_class = kit::sext8(psp_load_u8(psp_load_u32(reg(R_S0) + QUEST_CONTEXT_HEADER) + QUEST_DATA_MODE));
    const u32 col = quest_class == 1 ? 0 : quest_class == 2 ? 1 : quest_class == 5 ? 2 : quest_class;
    psp_store_u32(reg(R_SP), kit::mul(col, 2));
  }
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(2, roster_first_flagged);
  {
    const u32 band = chance_band(reg(R_V0) == 0 ? 0 : kit::as_signed(kit::sext16(psp_load_u16(reg(R_V0) + ROSTER_RECORD_GROWTH_VALUE))));
    psp_store_u32(reg(R_SP) + 4, BAND_CHANCES_FLAGGED + 4 * band);
    psp_store_u32(reg(R_SP) + 8, BAND_CHANCES + 4 * band);
  }
  reg(R_S3) = 1;
  KIT_LABEL(0x08873df0);  // a kind
  for (; reg(R_S3) < KINDS; reg(R_S3) = reg(R_S3) + 1) {
    if (psp_load_u8(reg(R_S0) + QUEST_CONTEXT_KIND_FLAGS + reg(R_S3)) == 0) continue;
    reg(R_A1) = drop_list(reg(R_S3), kit::sra(psp_load_u32(reg(R_SP)), 1));
    if (reg(R_A1) == NO_LIST) continue;
    reg(R_A1) = reg(R_A1) & 0x7FFF;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, weighted_table_draw_by_id);
    reg(R_S4) = reg(R_V0) & 0xFFFF;
    if (!rewardable(reg(R_S4))) continue;
    psp_store_u32(reg(R_SP) + 12,
                  (psp_load_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * reg(R_S3) + ACTOR_KIND_PARAMS_FLAGS) & 4) != 0 ? psp_load_u32(psp_load_u32(reg(R_SP) + 4))
                                                                                  : psp_load_u32(psp_load_u32(reg(R_SP) + 8)));
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(4, random16);
    kit::divu(reg(R_V0), 100);
    if (guest_regs.hi < psp_load_u32(reg(R_SP) + 12)) keep(reg(R_S4));
  }
  DRAWS_FINISH(5, 0x08873f64, 0x08873fc8, 0x08874028, 0x0887409c, 0x088740a0, 0x088740b4, 0x088740d4, REWARD_BLOCK, kinds_released);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef DRAWS_FINISH

}  // namespace game::eboot
