// Predicates asked at the end of a quest: which lines of the result list are to be shown now, and
// whether the current quest is one of a fixed list or open under its progress-flag gate.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_a/quest_tally.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 RESULT_LINE_COUNT = 61;
constexpr u32 RECORD_CONDITION_COUNT = 28;
constexpr u32 FLAG_CONDITION_COUNT = 38;
constexpr u32 CONDITION_SIZE = 6;

constexpr u32 SIDE_RULE_QUEST = 3106;
constexpr u32 OPEN_FLAG = 356;  // set by the side rule; a gate naming it is always open

}  // namespace

// 0x08874124 quest_gate_test: a1 the quest id. 0 only when the first gate record of the quest
// names a progress flag other than 356 that is clear; 1 for an ungated quest. 16-byte frame, ra
// +12 (the description names no slot); the record index lives in v1 across the loop head
// 0x08874138.
KIT_ENTRIES(quest_gate_test, inner(0x08874138));
KIT_BODY(quest_gate_test) {
  KIT_BEGIN(quest_gate_test);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  reg(R_V1) = 0;
  KIT_LABEL(0x08874138);  // the gate record loop
  for (; reg(R_V1) < FLAG_CONDITION_COUNT; reg(R_V1) = reg(R_V1) + 1) {
    const u32 record = FLAG_CONDITIONS + CONDITION_SIZE * reg(R_V1);
    if (psp_load_u16(record + 4) != reg(R_A1)) continue;
    reg(R_A1) = psp_load_u16(record);
    if (reg(R_A1) == OPEN_FLAG) break;
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(1, progress_flag_test);
    reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
    goto out;
  }
  reg(R_V0) = 1;
out:
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08874190 quest_id_listed: a1 the quest id. 1 when the -1-ended list holds it, both read as
// signed 16-bit values. A leaf; the list pointer lives in v1 across the loop head 0x088741ac, and
// 0x088741cc is the return.
KIT_ENTRIES(quest_id_listed, inner(0x088741ac), inner(0x088741cc));
KIT_BODY(quest_id_listed) {
  KIT_BEGIN(quest_id_listed);
  reg(R_V1) = LISTED_QUESTS;
  reg(R_V0) = 0;
  KIT_LABEL(0x088741ac);  // the list walk
  for (; kit::sext16(psp_load_u16(reg(R_V1))) != 0xFFFFFFFFu; reg(R_V1) = reg(R_V1) + 2) {
    if (kit::sext16(psp_load_u16(reg(R_V1))) == kit::sext16(reg(R_A1))) {
      reg(R_V0) = 1;
      break;
    }
  }
  KIT_LABEL(0x088741cc);  // the return
  KIT_RETURN();
  KIT_END();
}

// 0x08874278 result_list_entry_shown: a1 the line, a signed byte. 1 when the line's condition
// holds and its shown bit is clear. Quest 3106 first sets progress flag 356 whenever
// record_mode46_check answers 1. 16-byte frame: s0 +0 (the record under test), s1 +4 (the line,
// then the records left), s2 +8 (the condition), ra +12. 0x08874398 scans the progress-flag
// records, 0x088743fc the record-id records, 0x08874438 answers 0 and 0x0887443c is the common
// return.
KIT_ENTRIES(result_list_entry_shown, inner(0x08874398), inner(0x088743fc), inner(0x08874438),
            inner(0x0887443c));
KIT_BODY(result_list_entry_shown) {
  KIT_BEGIN(result_list_entry_shown);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_RA, 12);
  reg(R_S1) = kit::sext8(reg(R_A1) & 0xFF);
  if (psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) == SIDE_RULE_QUEST) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, record_mode46_check);
    if (reg(R_V0) == 1) {
      reg(R_A0) = game_state();
      reg(R_A1) = OPEN_FLAG;
      KIT_CALL_NOADDR(2, progress_flag_set);
    }
  }
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, class_word_get);
  reg(R_S2) = reg(R_V0);
  if (kit::as_signed(reg(R_S2)) < 0) goto answer_no;
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(4, game_state_word_437736_get);
  if (reg(R_V0) != 0) goto answer_no;
  if (reg(R_S2) <= 10) goto scan_records;
  if (reg(R_S2) >= 44 && reg(R_S2) <= 50) {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S2) + 184;
    KIT_CALL_NOADDR(5, progress_flag_test);
    reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
    goto out;
  }
  if (reg(R_S2) == 51) {
    reg(R_A0) = game_state();
    reg(R_A1) = 237;
    KIT_CALL_NOADDR(6, progress_flag_test);
    reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
    goto out;
  }
  if (reg(R_S2) >= 57) goto answer_no;

  KIT_LABEL(0x08874398);  // conditions 11..43 and 52..56: the progress-flag records
  for (reg(R_S0) = FLAG_CONDITIONS, reg(R_S1) = FLAG_CONDITION_COUNT; reg(R_S1) != 0;
       reg(R_S0) = reg(R_S0) + CONDITION_SIZE, reg(R_S1) = reg(R_S1) - 1) {
    if (psp_load_u16(reg(R_S0) + 2) != reg(R_S2)) continue;
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(reg(R_S0));
    KIT_CALL_NOADDR(7, progress_flag_test);
    if (reg(R_V0) != 0) goto answer_yes;
  }
  goto answer_no;

scan_records:
  KIT_LABEL(0x088743fc);  // conditions 0..10: the record-id records
  for (reg(R_S0) = RECORD_CONDITIONS, reg(R_S1) = RECORD_CONDITION_COUNT; reg(R_S1) != 0;
       reg(R_S0) = reg(R_S0) + CONDITION_SIZE, reg(R_S1) = reg(R_S1) - 1) {
    if (psp_load_u16(reg(R_S0) + 2) != reg(R_S2)) continue;
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(reg(R_S0));
    KIT_CALL_NOADDR(8, record_id_flag_test);
    if (reg(R_V0) != 0) goto answer_yes;
  }

answer_no:
  KIT_LABEL(0x08874438);
  reg(R_V0) = 0;
  goto out;
answer_yes:
  reg(R_V0) = 1;
out:
  KIT_LABEL(0x0887443c);  // the common return
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08874218 result_list_any_shown: a0 passed on to each line's test. 1 at the first line of the
// 61 to be shown, asking no later line. 16-byte frame: s0 +0 (a0), s1 +4 (the line), ra +8; the
// loop head is 0x08874234.
KIT_ENTRIES(result_list_any_shown, inner(0x08874234));
KIT_BODY(result_list_any_shown) {
  KIT_BEGIN(result_list_any_shown);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x08874234);  // the line loop
  for (; reg(R_S1) < RESULT_LINE_COUNT; reg(R_S1) = reg(R_S1) + 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, result_list_entry_shown);
    if (reg(R_V0) != 0) {
      reg(R_V0) = 1;
      goto out;
    }
  }
  reg(R_V0) = 0;
out:
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
