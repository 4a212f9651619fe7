// The quest's reward roll: the reward entries of the quest data, each gated by its condition
// code, grant runs of weighted picks into the game state's first reward list; the second list
// is filled by its own routine and both are sorted by item id. Also the quest script's no-op
// command. Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/reward_entry.h"
#include "game_records/eboot/reward_item.h"
#include "game_records/eboot/counter_thresholds.h"

namespace game::eboot {
namespace {

using quest::load_s8;
using quest::load_s16;

constexpr u32 REWARD_SLOTS = 16;
constexpr u32 END_CODE = 0xFFFF;
constexpr u32 CODE_BUILT = 0x8000;
constexpr u32 SURE_PICK = 32;
constexpr u32 FRAMES_PER_MINUTE = 1800;

// The chance byte of the built table by the character's skills: the first that it has.
constexpr u32 CHANCE_SKILLS[][2] = {{144, 26}, {146, 16}, {145, 29}, {147, 8}};
constexpr u32 CHANCE_NO_SKILL = 22;

void set_args(u32 a0, u32 a1) {
  reg(R_A0) = a0;
  reg(R_A1) = a1;
}
void set_draw(u32 stream) { set_args(psp_load_u32(WORK_AREA_PTR), stream); }
u32 entry_code(u32 e) { return psp_load_u16(e); }

// One list of 16 slots sorted by item id with an exchange sort; empty slots stay behind.
void sort_slots(u32 list) {
  for (u32 i = 0; i + 1 < REWARD_SLOTS; ++i) {
    for (u32 j = i + 1; j < REWARD_SLOTS; ++j) {
      const u32 a = list + 4 * i, b = list + 4 * j;
      if (psp_load_u16(b) != 0 && psp_load_u16(b) < psp_load_u16(a)) {
        const u32 slot = psp_load_u32(a);
        psp_store_u32(a, psp_load_u32(b));
        psp_store_u32(b, slot);
      }
    }
  }
}

}  // namespace

// 0x0886e000 quest_script_noop: script command 2; nothing.
KIT_BODY(quest_script_noop) {
  KIT_ENTER(quest_script_noop);
  KIT_RETURN();
}

// 0x0886f894 quest_reward_roll: the game state's reward list A from the quest's reward entries,
// list B by its own routine, both sorted. s0 context, s1 character, s2 entry, s3 slots written,
// s4 next slot offset, s5 chance table, s6 pick, s7 the time-bonus flag, fp the built table's
// sure picks. 64-byte frame: a word kept over a call +16, s0 +20, s1 +24, s2 +28, s3 +32,
// s4 +36, s5 +40, s6 +44, s7 +48, fp +52, ra +56. 0x0886f944 the slots cleared, 0x0886fa2c
// the entry loop, 0x0886fcc4/0x0886fcfc/0x0886fd10/0x0886fd2c/0x0886fda0 the condition codes,
// 0x0886fdc0.. the built table, 0x0886ff40 the roll, 0x0886ff58 its pick loop, 0x0886ffac the
// weight total, 0x0886ffd4 the second draw, 0x08870020 the item walk, 0x08870040 the slot
// written, 0x08870060 the next pick, 0x0887007c the next entry, 0x088700c8 list B,
// 0x088700ec/0x08870108 the sorts, 0x08870154 the exit.
constexpr kit::frame_layout QUEST_REWARD_ROLL_FRAME{
    64, {{R_RA, 56}, {R_FP, 52}, {R_S7, 48}, {R_S6, 44}, {R_S5, 40}, {R_S4, 36}, {R_S3, 32}, {R_S2, 28}, {R_S1, 24},
         {R_S0, 20}}};
KIT_ENTRIES(quest_reward_roll, inner(0x0886f944), inner(0x0886fa2c), inner(0x0886fcc4), inner(0x0886fcfc),
            inner(0x0886fd10), inner(0x0886fd2c), inner(0x0886fd30), inner(0x0886fda0), inner(0x0886fdc0),
            inner(0x0886fdcc), inner(0x0886fdec), inner(0x0886fe50), inner(0x0886fedc), inner(0x0886fee0),
            inner(0x0886feec), inner(0x0886ff40), inner(0x0886ff58), inner(0x0886ffac), inner(0x0886ffd4),
            inner(0x08870020), inner(0x08870024), inner(0x08870040), inner(0x08870044), inner(0x08870060),
            inner(0x0887007c), inner(0x088700c8), resume(0x088700ec), inner(0x08870108), inner(0x08870154));
KIT_BODY(quest_reward_roll) {
  KIT_BEGIN(quest_reward_roll);
  KIT_FRAME_OPEN(QUEST_REWARD_ROLL_FRAME);
  reg(R_S0) = reg(R_A0);
  set_args(psp_load_u32(PLAYER_MANAGER_PTR), quest::local_player());
  KIT_CALL_NOADDR(1, player_table_get);
  reg(R_S1) = reg(R_V0);
  reg(R_S7) = 0;
  psp_store_u32(game_state() + GAME_STATE_ITEM_BOX_TAKEN, 0);
  psp_store_u32(game_state() + GAME_STATE_ITEM_BOX_TAKEN + 4, 0);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886f944);
    if (reg(R_V1) >= 2 * REWARD_SLOTS) break;
    psp_store_u32(game_state() + GAME_STATE_ITEM_LIST + 4 * reg(R_V1), 0);
    reg(R_V1) += 1;
  }
  reg(R_S3) = 0;
  reg(R_S4) = 0;
  reg(R_S2) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_REWARD_LIST);
  for (;;) {
    KIT_LABEL(0x0886fa2c);
    if (entry_code(reg(R_S2)) == END_CODE) goto lists;
    reg(R_S5) = REWARD_CHANCES_BY_BIT;
    {
      const u32 code = entry_code(reg(R_S2));
      if (code >= 247 && code <= 267) goto listed_sum;
      if (code >= 36 && code <= 53) goto time_bonus;
      if (code >= 268 && code <= 281) goto counters;
      if (code == 1) goto listed_sum_1;
      if (code == CODE_BUILT) goto built;
    }
    goto roll;
  listed_sum:
    KIT_LABEL(0x0886fcc4);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, quest_sum_listed_halfwords);
    if ((reg(R_V0) & 0xFFFF) < entry_code(reg(R_S2)) - 247) goto next_entry;
    goto roll;
  time_bonus:
    KIT_LABEL(0x0886fcfc);
    set_args(reg(R_S0), 1);
    KIT_CALL_NOADDR(3, obj_or_linked_word16);
    psp_store_u32(reg(R_SP) + 16, reg(R_V0));  // the time limit while the time left is read
    set_args(reg(R_S0), 0);
    KIT_CALL_NOADDR(4, obj_or_linked_word16);
    kit::div(psp_load_u32(reg(R_SP) + 16) - reg(R_V0), FRAMES_PER_MINUTE);
    if (reg(R_S7) != 0 ||
        !kit::slt(guest_regs.lo, psp_load_u32(QUEST_REWARDS_TIME_THRESHOLDS + 4 * (entry_code(reg(R_S2)) - 36)))) {
      goto next_entry;
    }
    reg(R_S7) = 1;
    goto roll;
  counters:
    KIT_LABEL(0x0886fd10);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, sum_words_1456_1460);
    if (kit::slt(reg(R_V0), psp_load_u32(COUNTER_THRESHOLDS + COUNTER_THRESHOLDS_ROW_SIZE * quest::quest_number() +
                                         4 * entry_code(reg(R_S2)) - COUNTER_THRESHOLDS_BIAS))) {
      goto next_entry;
    }
    goto roll;
  listed_sum_1:
    KIT_LABEL(0x0886fd2c);
    reg(R_A0) = reg(R_S0);
    KIT_LABEL(0x0886fd30);
    KIT_CALL_NOADDR(6, quest_sum_listed_halfwords);
    if (kit::slt(kit::sext16(reg(R_V0)), 1)) goto next_entry;
    reg(R_S5) = CHANCES_CODE_1;
    goto roll;
  built:
    KIT_LABEL(0x0886fda0);
    if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & GAME_STATE_FLAG_CHANCES) != 0) {
      reg(R_S5) = CHANCES_FLAGGED;
      goto roll;
    }
    KIT_LABEL(0x0886fdc0);
    reg(R_FP) = psp_load_u8(reg(R_S2) + REWARD_ENTRY_SURE_PICKS);
    set_args(reg(R_S1), 19);
    KIT_CALL_NOADDR(7, player_save_list_contains);
    if (reg(R_V0) != 0) {
      reg(R_FP) = (reg(R_FP) + 1) & 0xFF;
    } else {
      KIT_LABEL(0x0886fdcc);
      set_args(reg(R_S1), 20);
      KIT_CALL_NOADDR(8, player_save_list_contains);
      if (reg(R_V0) != 0) {
        set_draw(1);
        KIT_CALL_NOADDR(9, random16);
        if ((reg(R_V0) & 1) != 0) reg(R_FP) = (reg(R_FP) + 1) & 0xFF;
      }
    }
    reg(R_V1) = 0;
    for (;;) {
      KIT_LABEL(0x0886fdec);
      if (reg(R_V1) >= reg(R_FP)) break;
      psp_store_u8(reg(R_S0) + QUEST_CONTEXT_BUILT_CHANCES + reg(R_V1), SURE_PICK);
      reg(R_V1) += 1;
    }
    reg(R_S6) = 0;  // the skill tested
    reg(R_S5) = CHANCE_NO_SKILL;
    for (;;) {
      KIT_LABEL(0x0886fe50);
      if (reg(R_S6) >= 4) break;
      set_args(reg(R_S1), CHANCE_SKILLS[reg(R_S6)][0]);
      KIT_CALL_NOADDR(10, player_skill_list_contains);
      if (reg(R_V0) != 0) {
        reg(R_S5) = CHANCE_SKILLS[reg(R_S6)][1];
        break;
      }
      reg(R_S6) += 1;
    }
    reg(R_V1) = reg(R_FP);
    for (;;) {
      KIT_LABEL(0x0886fedc);
      if (reg(R_V1) >= 10) break;
      KIT_LABEL(0x0886fee0);
      psp_store_u8(reg(R_S0) + QUEST_CONTEXT_BUILT_CHANCES + reg(R_V1), reg(R_S5));
      reg(R_V1) += 1;
    }
    KIT_LABEL(0x0886feec);
    psp_store_u8(reg(R_S0) + QUEST_CONTEXT_BUILT_CHANCES + (reg(R_FP) > 10 ? reg(R_FP) : 10), 0);
    reg(R_S5) = reg(R_S0) + QUEST_CONTEXT_BUILT_CHANCES;
  roll:
    KIT_LABEL(0x0886ff40);
    reg(R_S6) = 0;
    for (;;) {
      KIT_LABEL(0x0886ff58);
      set_draw(0);
      KIT_CALL_NOADDR(11, random16);
      if (!kit::slt(reg(R_V0) & 31, load_s8(reg(R_S5) + reg(R_S6)))) goto next_entry;
      // The weights' 16-bit total (t1, kept at +16 over the second draw).
      reg(R_V1) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_DATA) + psp_load_u32(reg(R_S2) + REWARD_ENTRY_ITEMS);
      reg(R_T1) = 0;
      for (;;) {
        KIT_LABEL(0x0886ffac);
        if (psp_load_u16(reg(R_V1)) == END_CODE) break;
        reg(R_T1) = (reg(R_T1) + psp_load_u16(reg(R_V1))) & 0xFFFF;
        reg(R_V1) += REWARD_ITEM_SIZE;
      }
      psp_store_u32(reg(R_SP) + 16, reg(R_T1));
      KIT_LABEL(0x0886ffd4);
      set_draw(0);
      KIT_CALL_NOADDR(12, random16);
      // x in t2. A table whose weights add up to 0 has no pick (the guest's modulo by 0 has no
      // answer and its walk would run onto the end marker): the pick is used up.
      if (psp_load_u32(reg(R_SP) + 16) == 0) goto pick_done;
      kit::divu(reg(R_V0) & 0xFFFF, psp_load_u32(reg(R_SP) + 16));
      reg(R_T2) = entry_code(reg(R_S2)) == CODE_BUILT && reg(R_S6) == 0 ? 0 : guest_regs.hi;
      reg(R_V1) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_DATA) + psp_load_u32(reg(R_S2) + REWARD_ENTRY_ITEMS);
      reg(R_T3) = 0;
      for (;;) {
        KIT_LABEL(0x08870020);
        if (psp_load_u16(reg(R_V1)) == END_CODE) goto pick_done;
        KIT_LABEL(0x08870024);
        reg(R_T3) = (reg(R_T3) + psp_load_u16(reg(R_V1))) & 0xFFFF;
        if (reg(R_T2) < reg(R_T3)) break;
        reg(R_V1) += REWARD_ITEM_SIZE;
      }
      KIT_LABEL(0x08870040);  // v1 the chosen item
      if (psp_load_u16(reg(R_V1) + 2) == 0) goto pick_done;
      KIT_LABEL(0x08870044);
      psp_store_u16(game_state() + GAME_STATE_ITEM_LIST + reg(R_S4), psp_load_u16(reg(R_V1) + 2));
      psp_store_u16(game_state() + GAME_STATE_ITEM_LIST + reg(R_S4) + 2, psp_load_u16(reg(R_V1) + 4));
      reg(R_S4) += 4;
      reg(R_S3) += 1;
    pick_done:
      KIT_LABEL(0x08870060);
      if (reg(R_S3) >= REWARD_SLOTS) goto lists;
      reg(R_S6) += 1;
    }
  next_entry:
    KIT_LABEL(0x0887007c);
    if (reg(R_S3) >= REWARD_SLOTS) goto lists;
    reg(R_S2) += REWARD_ENTRY_SIZE;
  }
lists:
  KIT_LABEL(0x088700c8);
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x088700e4, reward_table_draw);  // resumes at 0x088700ec
  sort_slots(game_state() + GAME_STATE_ITEM_LIST);
  KIT_LABEL(0x08870108);
  sort_slots(game_state() + GAME_STATE_ITEM_LIST + 4 * REWARD_SLOTS);
  KIT_LABEL(0x08870154);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
