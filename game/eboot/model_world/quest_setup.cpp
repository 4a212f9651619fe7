// The quest context's set-up: the seeds drawn locally or shared online, the slot records and
// arrays cleared, then the quest's own random bytes, the counters and tables of
// the previous quest cleared, the sections of the quest data, the start area, the time limit
// and its warnings, and the set-up of the other quest modules. Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "game/eboot/system_services/notice_banner.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/quest_box_stack.h"
#include "game_records/eboot/quest_player_grade.h"

namespace game::eboot {
namespace {

using quest::load_s8;

// The names in the frame comment are MIPS registers: s0 and s1 keep their values across calls, so
// they are saved here on entry and given back on return, together with ra.
constexpr u32 SETUP_FRAME = 32;  // s0 +20, s1 +24, ra +28
constexpr u32 SETUP_TABLE_SIZE = 10;
constexpr u32 ONLINE_BIT = 1;
// Divisor for both the warning count and the time class further down, so a change here moves both.
constexpr u32 FIVE_MINUTES = 9000;
// 24 stacks of 4 bytes make the 96 bytes that the pouch branch copies. The clearing loop steps by
// ITEM_STACK_SIZE instead, so the two sizes have to agree.
constexpr u32 POUCH_SLOT_COUNT = 24;

// Works byte by byte, so the address needs no alignment, and a count of zero writes nothing.
void clear_bytes(u32 at, u32 n) {
  for (u32 k = 0; k < n; ++k) psp_store_u8(at + k, 0);
}

}  // namespace

// 0x08869904 play_state_setup: a0 = PlayState (s1). 32-byte frame: ra +28, s1 +24, s0 +20. s0
// counts the loops: 0x08869964 the shared seed copy, 0x08869994/0x0886999c the local draw,
// 0x088699d8 the table copy after either, 0x08869a90 the slot records, 0x08869ae8 the halfword
// arrays; then the second half from 0x08869ba4.
constexpr kit::frame_layout PLAY_STATE_SETUP_FRAME{SETUP_FRAME, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
// Each inner address has a KIT_LABEL with the same address in the body. Adding, moving or removing
// a label means changing this list with it.
KIT_ENTRIES(play_state_setup, inner(0x08869964), inner(0x08869994), inner(0x0886999c), inner(0x088699d8),
            inner(0x08869a90), inner(0x08869ae8), inner(0x08869ba4), inner(0x08869e78), inner(0x08869f3c),
            inner(0x08869f90), inner(0x08869f94));
KIT_BODY(play_state_setup) {
  KIT_BEGIN(play_state_setup);
  KIT_FRAME_OPEN(PLAY_STATE_SETUP_FRAME);
  // s1 holds the context for the whole body. Calls may overwrite a0, which is why it is loaded
  // again from s1 before each call that takes the context.
  reg(R_S1) = reg(R_A0);
  psp_store_u8(game_state() + GAME_STATE_MODE_BYTE, 2);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, area_points_reset);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(2, objectives_clear);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(3, quest_subgoals_clear);
  reg(R_S0) = 0;
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & ONLINE_BIT) == 0) goto local_seeds;
  for (;;) {  // online: the seeds every member shares, five a pass
    KIT_LABEL(0x08869964);
    // The count is tested only between passes of five, so it must be a multiple of five. With 15
    // seeds the passes start at 0, 5 and 10, and the test at 15 ends the loop.
    if (reg(R_S0) >= QUEST_CONTEXT_SEED_COUNT) break;
    for (u32 k = 0; k < 5; ++k) {
      psp_store_u8(reg(R_S1) + QUEST_CONTEXT_SEEDS + reg(R_S0) + k, static_cast<u8>(psp_load_u8(SHARED_SEEDS + reg(R_S0) + k)));
    }
    reg(R_S0) += 5;
  }
  goto seeds_done;
local_seeds:
  KIT_LABEL(0x08869994);
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x0886999c);
    if (reg(R_S0) >= QUEST_CONTEXT_SEED_COUNT) break;
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(4, random16);
    // Only the low byte of the draw is kept: 0x1234 is stored as 0x34.
    psp_store_u8(reg(R_S1) + QUEST_CONTEXT_SEEDS + reg(R_S0), static_cast<u8>(reg(R_V0)));
    reg(R_S0) += 1;
  }
seeds_done:
  KIT_LABEL(0x088699d8);
  // Both seed paths meet here. The copy goes to a fixed global address, not into the context.
  for (u32 k = 0; k < SETUP_TABLE_SIZE; ++k) psp_store_u8(SETUP_TABLE_COPY + k, static_cast<u8>(psp_load_u8(PLAY_STATE_SETUP_TABLE + k)));
  reg(R_A0) = reg(R_S1);
  // Seeding runs while the seed bytes still hold the shared or local values. The loop of four
  // draws below overwrites the first four of them, so it has to stay after this call.
  KIT_CALL_NOADDR(5, quest_rng_seed);
  reg(R_A0) = reg(R_S1);
  // The result of this first draw is not stored. It still uses up a step of the stream, so the
  // four bytes kept below come from the second to fifth draws.
  KIT_CALL_NOADDR(6, quest_rng_next);
  reg(R_S0) = 0;
  for (;;) {  // each record's eight slots lose their halfword and first byte
    KIT_LABEL(0x08869a90);
    if (reg(R_S0) >= 4) break;
    for (u32 slot = 0; slot < 8; ++slot) {
      // Four records of 32 bytes, each with eight 4-byte slots: record 2, slot 3 lies at 64 + 12 =
      // 76. Byte +3 of a slot is left as it was.
      const u32 a = reg(R_S1) + QUEST_CONTEXT_SLOT_RECORDS + 32 * reg(R_S0) + 4 * slot;
      psp_store_u16(a, 0);
      psp_store_u8(a + 2, 0);  // raw: the slot's byte +2, after its halfword; no record names the slots
    }
    reg(R_S0) += 1;
  }
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x08869ae8);
    if (reg(R_S0) >= 4) break;
    // 90 halfwords fill one array's 180 bytes, so the four arrays are cleared without gaps, 720
    // bytes in all.
    for (u32 k = 0; k < 90; ++k) psp_store_u16(reg(R_S1) + QUEST_CONTEXT_ARRAYS + 180 * reg(R_S0) + 2 * k, 0);
    reg(R_S0) += 1;
  }
  // The next label is itself the loop head and does not reset s0, so the counter must already be
  // zero here.
  reg(R_S0) = 0;
  // 0x08869ba4 play_state_setup_tail: s1 the QuestContext and s0 the loop counter, both as
  // play_state_setup leaves them (s0 = 0); 0x08869ba4 is also the head of the loop over the four
  // random bytes. 0x08869e78 the saved pouch loop, 0x08869f3c the slot byte loop,
  // 0x08869f90/0x08869f94 the last clears. It closes the set-up's 32-byte frame.
  KIT_LABEL(0x08869ba4);
  for (;;) {
    if (reg(R_S0) >= 4) break;
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(101, quest_rng_next);
    // Replaces seed bytes 0 to 3 with the low bytes of the draws. The bytes from 4 on keep the
    // shared or local values.
    psp_store_u8(reg(R_S1) + QUEST_CONTEXT_SEEDS + reg(R_S0), reg(R_V0));
    reg(R_S0) += 1;
  }
  {
    const u32 ctx = reg(R_S1);
    psp_store_u32(ctx + QUEST_CONTEXT_PLAYER_BITS, 0);
    psp_store_u32(ctx + QUEST_CONTEXT_EXCHANGED_WORD, 0);
    psp_store_u8(ctx + QUEST_CONTEXT_FLAG_284, 0);
    psp_store_u8(ctx + QUEST_CONTEXT_SECOND_LABEL, 0);
    psp_store_u8(ctx + QUEST_CONTEXT_KILL_LABEL, 0);
    // Has to come before the local player's grade is stored below, or that grade would be wiped
    // again.
    clear_bytes(ctx + QUEST_CONTEXT_PROGRESS_GRADES, 8);
    psp_store_u32(ctx + QUEST_CONTEXT_PLAYER_COUNTERS, 0);
    psp_store_u32(ctx + QUEST_CONTEXT_PLAYER_COUNTERS + 4, 0);
    psp_store_u8(ctx + QUEST_CONTEXT_COUNTER_CHANGED, 0);
    psp_store_u32(ctx + QUEST_CONTEXT_COLLECTION_LOW, 0);
    psp_store_u32(ctx + QUEST_CONTEXT_COLLECTION_HIGH, 0);
  }
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(102, record_highest_of_eight_ids);
  // Fills the entry of the local player only. The other players' entries stay at the zero written
  // above.
  psp_store_u8(reg(R_S1) + QUEST_CONTEXT_PROGRESS_GRADES + QUEST_PLAYER_GRADE_SIZE * quest::local_player() + QUEST_PLAYER_GRADE_SET_UP_GRADE,
               reg(R_V0));
  {
    const u32 ctx = reg(R_S1);
    clear_bytes(game_state() + GAME_STATE_QUEST_BYTES, 4);
    // Clears the item and the count of each stack. The rest of the stack record is not written.
    for (u32 i = 0; i < QUEST_CONTEXT_ITEM_BOX_STACKS; ++i) {
      psp_store_u16(ctx + QUEST_CONTEXT_ITEM_BOX + QUEST_BOX_STACK_SIZE * i + QUEST_BOX_STACK_ITEM, 0);
      psp_store_u8(ctx + QUEST_CONTEXT_ITEM_BOX + QUEST_BOX_STACK_SIZE * i + QUEST_BOX_STACK_COUNT, 0);
    }
    for (const u32 at : {QUEST_CONTEXT_BOX_NEXT, QUEST_CONTEXT_BOX_CHANGED, QUEST_CONTEXT_BYTE_3, QUEST_CONTEXT_END_STATE,
                         QUEST_CONTEXT_END_STEP, QUEST_CONTEXT_REACHED_LEVEL, QUEST_CONTEXT_REQUEST_LEVEL}) {
      psp_store_u8(ctx + at, 0);
    }
    psp_store_u32(ctx + QUEST_CONTEXT_MAIN_MONSTER, 0);
    // Time left stays zero while the start area is chosen. The real limit is stored only after
    // that call.
    psp_store_u32(ctx + QUEST_CONTEXT_TIME_LEFT, 0);
    psp_store_u8(ctx + QUEST_CONTEXT_BYTE_4, 0);
    psp_store_u16(ctx + QUEST_CONTEXT_SOUND_BANKS, 0);
    psp_store_u32(ctx + QUEST_CONTEXT_DATA, QUEST_DATA_AREA);
    psp_store_u32(ctx + QUEST_CONTEXT_HEADER, QUEST_DATA_AREA);
    // The definition's place is read from the quest data as an offset from the start of that data:
    // an offset of 0x100 gives QUEST_DATA_AREA + 0x100. The area selector, the time limit and the
    // values copied below depend on this pointer.
    psp_store_u32(ctx + QUEST_CONTEXT_RECORD, QUEST_DATA_AREA + psp_load_u32(QUEST_DATA_AREA + QUEST_DATA_DEFINITION));
    // Stored before the start area is chosen, so that call already sees the new quest's area
    // number.
    psp_store_u8(game_state() + GAME_STATE_AREA_NUMBER,
                 psp_load_u8(psp_load_u32(ctx + QUEST_CONTEXT_RECORD) + QUEST_DEFINITION_AREA_SELECTOR));
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 255;
  KIT_CALL_NOADDR(103, quest_start_area_choose);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(104, obj_or_linked_word16);
  psp_store_u32(reg(R_S1) + QUEST_CONTEXT_TIME_LEFT, reg(R_V0));
  // The division is signed and cuts towards zero. Taking 1 off first means a limit of exactly 9000
  // gives 0 warnings and 9001 gives 1. A limit of 0 gives -1 / 9000 = 0.
  kit::div(reg(R_V0) - 1, FIVE_MINUTES);
  psp_store_u8(reg(R_S1) + QUEST_CONTEXT_WARNINGS_LEFT, guest_regs.lo);
  // Caps the count at 2, so 27001 gives 3 and then 2. The byte is compared as signed, so a -1 from
  // a negative limit passes below the cap and stays 0xFF.
  if (!kit::slt(load_s8(reg(R_S1) + QUEST_CONTEXT_WARNINGS_LEFT), 3)) psp_store_u8(reg(R_S1) + QUEST_CONTEXT_WARNINGS_LEFT, 2);
  {
    const u32 ctx = reg(R_S1);
    const u32 data = psp_load_u32(ctx + QUEST_CONTEXT_DATA);
    const u32 def = psp_load_u32(ctx + QUEST_CONTEXT_RECORD);
    // Sections are stored in the data as offsets from its start and become absolute pointers here,
    // so they hold only while the data stays at this address.
    psp_store_u32(ctx + QUEST_CONTEXT_SCRIPT, data + psp_load_u32(data + QUEST_DATA_SCRIPT));
    psp_store_u16(ctx + QUEST_CONTEXT_SCRIPT_POSITION, 0);
    psp_store_u16(ctx + QUEST_CONTEXT_GOTO_POSITION, 0);
    // This offset is read from the definition, yet it too counts from the start of the quest data,
    // not from the definition.
    psp_store_u32(ctx + QUEST_CONTEXT_TEXT_DIRECTORY, data + psp_load_u32(def + QUEST_DEFINITION_TEXTS));
    psp_store_u32(ctx + QUEST_CONTEXT_LIST_OFFSETS, data + psp_load_u32(data + QUEST_DATA_LIST_OFFSETS));
    psp_store_u32(ctx + QUEST_CONTEXT_PICK_BLOCK, data + psp_load_u32(data + QUEST_DATA_COMMON_KEYS));
    psp_store_u32(ctx + QUEST_CONTEXT_AREA_OFFSETS, data + psp_load_u32(data + QUEST_DATA_AREA_OFFSETS));
    psp_store_u32(ctx + QUEST_CONTEXT_REWARD_LIST, data + psp_load_u32(data + QUEST_DATA_REWARD_LIST));
    psp_store_u32(ctx + QUEST_CONTEXT_BASE_AMOUNT, psp_load_u32(def + QUEST_DEFINITION_BASE_AMOUNT));
    psp_store_u32(ctx + QUEST_CONTEXT_DEDUCTION, psp_load_u32(def + QUEST_DEFINITION_DEDUCTION));
    psp_store_u32(ctx + QUEST_CONTEXT_FLAGS, psp_load_u32(def + QUEST_DEFINITION_FLAGS));
    psp_store_u8(ctx + QUEST_CONTEXT_DEFAULT_MOOD, psp_load_u8(data + QUEST_DATA_DEFAULT_MOOD));
    psp_store_u8(ctx + QUEST_CONTEXT_RANK_COLUMN, psp_load_u8(data + QUEST_DATA_RANK_COLUMN));
  }
  reg(R_A0) = reg(R_S1);
  // The call gets the address of the mood byte, not its value, so the default must be in place
  // before it.
  reg(R_A1) = reg(R_S1) + QUEST_CONTEXT_DEFAULT_MOOD;
  KIT_CALL_NOADDR(105, quest_random_byte_pick);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(106, quest_flag_800000_test);
  // Only an answer of exactly 1 sets the byte; every other value becomes 0.
  psp_store_u8(game_state() + GAME_STATE_SECOND_BANKS, reg(R_V0) == 1 ? 1 : 0);
  {
    const u32 ctx = reg(R_S1);
    const u32 data = psp_load_u32(ctx + QUEST_CONTEXT_DATA);
    psp_store_u8(ctx + QUEST_CONTEXT_ALERT_MODE, psp_load_u8(data + QUEST_DATA_ALERT_MODE));
    psp_store_u8(ctx + QUEST_CONTEXT_ALERT_KIND, psp_load_u8(data + QUEST_DATA_ALERT_KIND));
    psp_store_u8(ctx + QUEST_CONTEXT_ALERT_COUNTDOWN, psp_load_u8(data + QUEST_DATA_ALERT_COUNTDOWN));
    psp_store_u8(ctx + QUEST_CONTEXT_ALERT_STEP, 0);
    // No 1 is taken off here, unlike in the warning count: a limit of 9000 gives class 1 but 0
    // warnings, and 27000 gives class 3 but 2 warnings.
    kit::div(psp_load_u32(ctx + QUEST_CONTEXT_TIME_LEFT), FIVE_MINUTES);
    psp_store_u8(ctx + QUEST_CONTEXT_TIME_CLASS, guest_regs.lo);
  }
  reg(R_A0) = reg(R_S1);
  // Objectives and subgoals were cleared at the very start. They are loaded only now, when the
  // context points at the new quest's data and definition.
  KIT_CALL_NOADDR(107, objectives_load_from_definition);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(108, quest_subgoals_load);
  clear_bytes(reg(R_S1) + QUEST_CONTEXT_KIND_CONDITIONS, 180);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(109, monster_queues_clear);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(110, placements_init);
  // This call takes the menu context, not the quest context, in a0.
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(111, menu_context_quest_reset);
  KIT_CALL_NOADDR(112, status_word_bit4_test);
  if (reg(R_V0) == 1) {
    // The copy must come before the clearing loop, which would otherwise leave only zeros to save.
    // If the test does not answer 1, both the pouch and its copy stay as they are.
    reg(R_A0) = game_state() + GAME_STATE_SAVED_POUCH_COPY;
    reg(R_A1) = game_state() + GAME_STATE_SAVED_POUCH;
    reg(R_A2) = 4 * POUCH_SLOT_COUNT;
    KIT_CALL_NOADDR(113, memcpy);
    reg(R_S0) = 0;
    for (;;) {
      KIT_LABEL(0x08869e78);
      if (reg(R_S0) >= POUCH_SLOT_COUNT) break;
      psp_store_u16(game_state() + GAME_STATE_SAVED_POUCH + ITEM_STACK_SIZE * reg(R_S0) + ITEM_STACK_ITEM, 0);
      psp_store_u16(game_state() + GAME_STATE_SAVED_POUCH + ITEM_STACK_SIZE * reg(R_S0) + ITEM_STACK_COUNT, 0);
      reg(R_S0) += 1;
    }
  }
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x08869f3c);
    if (reg(R_S0) >= 6) break;
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    // Called once for each slot index from 0 to 5, with the index in a1.
    KIT_CALL_NOADDR(114, quest_slot_byte_reset);
    reg(R_S0) += 1;
  }
  {
    const u32 balances = psp_load_u32(NOTICE_PANEL_STATE_PTR);
    // Records both balances as they stand at the start of the quest. They go into the notice
    // panel's state, not into the context.
    psp_store_u32(balances + NOTICE_PANEL_STATE_SAVED_BALANCE, psp_load_u32(game_state() + GAME_STATE_BALANCE));
    psp_store_u32(balances + NOTICE_PANEL_STATE_SAVED_SECOND_BALANCE, psp_load_u32(game_state() + GAME_STATE_SECOND_BALANCE));
  }
  reg(R_A0) = reg(R_S1);
  // a1 is the address of the end counters inside the context. The end state and end step bytes
  // were zeroed earlier in the set-up.
  reg(R_A1) = reg(R_S1) + QUEST_CONTEXT_END_COUNTERS;
  KIT_CALL_NOADDR(115, quest_end_step);
  // Starts at 1, unlike the flags around it, which start at 0.
  psp_store_u8(reg(R_S1) + QUEST_CONTEXT_KIND74_NEAR, 1);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(116, quest_condition_test);
  // Any non-zero answer clears the tables, whereas the pouch and second bank tests above accept
  // only 1.
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(117, quest_tables_clear);
  }
  KIT_LABEL(0x08869f90);
  psp_store_u8(reg(R_S1) + QUEST_CONTEXT_ITEM_USE_LEVEL, 0);
  KIT_LABEL(0x08869f94);
  clear_bytes(reg(R_S1) + QUEST_CONTEXT_SUPPORT_EVENTS, 4);
  psp_store_u16(reg(R_S1) + QUEST_CONTEXT_NOTABLE_ITEM, 0);
  psp_store_u8(reg(R_S1) + QUEST_CONTEXT_MESSAGE_SHOWN, 0);
  // This flag lives in the task actor slots, outside the context, so clearing the context alone
  // would not reset it.
  psp_store_u8(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_HANDOVER_PENDING, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
