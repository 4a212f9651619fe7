// The end of a quest folds the quest's largest and smallest measures per kind into the
// GameState's records, lists each group of kinds whose records changed in the notice
// sequence's new-record list and posts a notice for each new record past its kind's threshold.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/result_entry.h"
#include "game_records/eboot/threshold_record.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 KIND_FIRST = 1;
constexpr u32 KIND_END = 90;                     // kinds 1 to 89
constexpr u32 NOTICE_NEW_LARGEST = 8;
constexpr u32 NOTICE_NEW_SMALLEST = 9;

// The frame: the records' snapshot (u16 by kind), the group minima (u16 by kind), the head marks
// (u8 by kind), then the saved registers.
constexpr u32 FRAME = 512;
constexpr u32 SNAP_HIGH = 16;
constexpr u32 SNAP_LOW = 200;
constexpr u32 HEAD_MARK = 384;
constexpr u32 SAVE_S0 = 476;  // s0..s7 follow at 4-byte steps
constexpr u32 SAVE_RA = 508;

u32 quest_state() { return psp_load_u32(PLAY_STATE_PTR); }
u32 snap_high(u32 kind) { return reg(R_SP) + SNAP_HIGH + 2 * kind; }
u32 snap_low(u32 kind) { return reg(R_SP) + SNAP_LOW + 2 * kind; }

// The free-entry search of the new-record list: from the entry in v1 with index a0, the first
// free entry takes {a1 kind, a2 type, a3 value} and the count s0 + 204 grows; ten used entries
// take no more.
void result_entry_put() {
  for (; reg(R_A0) < NOTICE_PANEL_STATE_RESULT_SLOTS; reg(R_A0) = reg(R_A0) + 1, reg(R_V1) = reg(R_V1) + RESULT_ENTRY_SIZE) {
    if (psp_load_u8(reg(R_V1) + RESULT_ENTRY_KIND) != 0) continue;
    psp_store_u8(reg(R_V1) + RESULT_ENTRY_KIND, reg(R_A1));
    psp_store_u8(reg(R_V1) + RESULT_ENTRY_TYPE, reg(R_A2));
    psp_store_u16(reg(R_V1) + RESULT_ENTRY_BEFORE, reg(R_A3));
    const u32 count = reg(R_S0) + NOTICE_PANEL_STATE_RESULT_COUNT;
    psp_store_u32(count, kit::add(psp_load_u32(count), 1));
    return;
  }
}

void result_entry_start(u32 type, u32 before) {
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = type;
  reg(R_A3) = before;
  reg(R_V1) = reg(R_S0) + NOTICE_PANEL_STATE_RESULT_ENTRIES;
  reg(R_A0) = 0;
}

// cvt to an unsigned word: values of 2^31 and more through the subtracted range.
u32 trunc_unsigned(f32 x) {
  if (x >= 2147483648.0f) return kit::trunc_w(x - 2147483648.0f) ^ 0x80000000u;
  return kit::trunc_w(x);
}

}  // namespace

// 0x08874454 measure_records_merge: a0 = the NoticePanelState. s0 holds the record, s1 the kind,
// s2 and s3 whether the group's largest and smallest changed, s4 and s5 the group's new largest
// and smallest, s6 the kind's ThresholdRecord.
constexpr kit::frame_layout MEASURE_RECORDS_MERGE_FRAME{
    FRAME, {{R_S0, SAVE_S0}, {R_S1, SAVE_S0 + 4}, {R_S2, SAVE_S0 + 8}, {R_S3, SAVE_S0 + 12}, {R_S4, SAVE_S0 + 16},
         {R_S5, SAVE_S0 + 20}, {R_S6, SAVE_S0 + 24}, {R_S7, SAVE_S0 + 28}, {R_RA, SAVE_RA}}};
KIT_ENTRIES(measure_records_merge, inner(0x0887448c), inner(0x088744d8), inner(0x0887458c),
            inner(0x0887464c), inner(0x088746a8), inner(0x08874760), inner(0x088747a4),
            inner(0x088747ac), inner(0x088747f8), inner(0x08874840), inner(0x08874854),
            inner(0x0887489c), inner(0x088748a0), inner(0x088748e0), inner(0x08874a50),
            inner(0x08874a54));
KIT_BODY(measure_records_merge) {
  KIT_BEGIN(measure_records_merge);
  KIT_FRAME_OPEN(MEASURE_RECORDS_MERGE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = KIND_FIRST;
  KIT_LABEL(0x0887448c);  // the records' snapshot
  while (reg(R_S1) < KIND_END) {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, record_u16_at_4580);
    psp_store_u16(snap_high(reg(R_S1)), reg(R_V0));
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, record_u16_at_4634);
    psp_store_u16(snap_low(reg(R_S1)), reg(R_V0));
    reg(R_S1) = reg(R_S1) + 1;
  }
  reg(R_S1) = KIND_FIRST;
  KIT_LABEL(0x088744d8);  // each kind folded into its group's head
  while (reg(R_S1) < KIND_END) {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, id_list_first_byte);
    {
      const u32 k = reg(R_S1);
      const u32 h = reg(R_V0) & 0xFF;
      if (h == k) {
        psp_store_u8(reg(R_SP) + HEAD_MARK + k, 1);
      } else {
        psp_store_u8(reg(R_SP) + HEAD_MARK + k, 0);
        if (psp_load_u16(snap_high(h)) < psp_load_u16(snap_high(k))) psp_store_u16(snap_high(h), psp_load_u16(snap_high(k)));
        const u32 low_h = psp_load_u16(snap_low(h));
        const u32 low_k = psp_load_u16(snap_low(k));
        if (low_h == 0) {
          psp_store_u16(snap_low(h), low_k);
        } else if (low_k != 0 && low_k < low_h) {
          psp_store_u16(snap_low(h), low_k);
        }
      }
    }
    reg(R_S1) = reg(R_S1) + 1;
  }
  reg(R_S1) = KIND_FIRST;
  KIT_LABEL(0x0887458c);  // the quest's measures merged into the records
  while (reg(R_S1) < KIND_END) {
    if (psp_load_u16(quest_state() + QUEST_CONTEXT_MEASURE_HIGH + 2 * reg(R_S1)) != 0) {
      reg(R_A0) = game_state();
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(4, record_u16_at_4580);
      reg(R_A2) = psp_load_u16(quest_state() + QUEST_CONTEXT_MEASURE_HIGH + 2 * reg(R_S1));
      if ((reg(R_V0) & 0xFFFF) < reg(R_A2)) {
        reg(R_A0) = game_state();
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(5, record_u16_at_4580_raise);
      }
    }
    if (psp_load_u16(quest_state() + QUEST_CONTEXT_MEASURE_LOW + 2 * reg(R_S1)) != 0) {
      reg(R_A0) = game_state();
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(6, record_u16_at_4634);
      reg(R_A2) = psp_load_u16(quest_state() + QUEST_CONTEXT_MEASURE_LOW + 2 * reg(R_S1));
      if (reg(R_A2) < (reg(R_V0) & 0xFFFF) || (reg(R_V0) & 0xFFFF) == 0) {
        reg(R_A0) = game_state();
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(7, record_u16_at_4634_lower);
      }
    }
    reg(R_S1) = reg(R_S1) + 1;
  }
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_RESULT_COUNT, 0);
  reg(R_V0) = reg(R_S0) + NOTICE_PANEL_STATE_RESULT_ENTRIES;
  reg(R_V1) = NOTICE_PANEL_STATE_RESULT_SLOTS * RESULT_ENTRY_SIZE;
  KIT_LABEL(0x0887464c);  // the list cleared byte by byte
  for (; reg(R_V1) != 0; reg(R_V1) = reg(R_V1) - 1, reg(R_V0) = reg(R_V0) + 1) psp_store_u8(reg(R_V0), 0);
  reg(R_S1) = KIND_FIRST;
  KIT_LABEL(0x088746a8);  // the comparison of each group head
comparison:
  if (psp_load_u8(reg(R_SP) + HEAD_MARK + reg(R_S1)) == 0) goto next_kind;
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(8, id_list_max_4580);
  reg(R_S4) = reg(R_V0) & 0xFFFF;
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(9, id_list_min_nonzero_4634);
  reg(R_S5) = reg(R_V0) & 0xFFFF;
  reg(R_S2) = psp_load_u16(snap_high(reg(R_S1))) != reg(R_S4) ? 1 : 0;
  reg(R_S3) = psp_load_u16(snap_low(reg(R_S1))) != reg(R_S5) ? 1 : 0;
  if (reg(R_S2) == 0 && reg(R_S3) == 0) goto next_kind;
  if (reg(R_S2) == 0 || reg(R_S3) == 0) goto one_changed;
  if (reg(R_S4) != reg(R_S5)) goto pair;
  KIT_LABEL(0x08874760);  // the group's first record: one entry of type 0
  result_entry_start(RESULT_ENTRY_TYPE_FIRST, psp_load_u16(snap_high(reg(R_S1))));
  result_entry_put();
  goto notices;
pair:
  KIT_LABEL(0x088747a4);  // a new largest and a new smallest: the type 1 entry first
  result_entry_start(RESULT_ENTRY_TYPE_LARGEST, psp_load_u16(snap_high(reg(R_S1))));
  KIT_LABEL(0x088747ac);
  result_entry_put();
  KIT_LABEL(0x088747f8);  // then the pair's type 2 entry
  result_entry_start(RESULT_ENTRY_TYPE_SMALLEST, psp_load_u16(snap_low(reg(R_S1))));
  result_entry_put();
  goto notices;
one_changed:
  KIT_LABEL(0x08874840);  // only one record changed
  if (reg(R_S2) == 0) goto lone_smallest;
  KIT_LABEL(0x08874854);  // a lone type 1 entry
  result_entry_start(RESULT_ENTRY_TYPE_LARGEST, psp_load_u16(snap_high(reg(R_S1))));
  result_entry_put();
  goto notices;
lone_smallest:
  KIT_LABEL(0x0887489c);  // a lone type 2 entry
  reg(R_A3) = psp_load_u16(snap_low(reg(R_S1)));
  KIT_LABEL(0x088748a0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = RESULT_ENTRY_TYPE_SMALLEST;
  reg(R_V1) = reg(R_S0) + NOTICE_PANEL_STATE_RESULT_ENTRIES;
  reg(R_A0) = 0;
  result_entry_put();
notices:
  KIT_LABEL(0x088748e0);  // the notices of records past the kind's thresholds
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(10, ui_record_by_id_find);
  reg(R_S6) = reg(R_V0);
  // A kind without a ThresholdRecord posts no notice: the guest would read the thresholds
  // through the null record.
  if (reg(R_S6) == 0) goto next_kind;
  if (reg(R_S2) != 0 && kit::as_signed(reg(R_S4)) >= kit::as_signed(kit::sext16(psp_load_u16(reg(R_S6) + THRESHOLD_RECORD_HIGH)))) {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S4);
    KIT_CALL_NOADDR(11, table_percent_scale);
    reg(R_T0) = trunc_unsigned((guest_regs.f[0] + 0.05f) * 10.0f);
    reg(R_A0) = game_state();
    reg(R_A1) = quest_state() + QUEST_CONTEXT_NOTICE_LIST;
    reg(R_A2) = NOTICE_NEW_LARGEST;
    reg(R_A3) = reg(R_S1);
    KIT_CALL_NOADDR(12, banded_slot_insert);
  }
  if (reg(R_S3) != 0 && kit::as_signed(reg(R_S5)) <= kit::as_signed(kit::sext16(psp_load_u16(reg(R_S6) + THRESHOLD_RECORD_LOW)))) {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S5);
    KIT_CALL_NOADDR(13, table_percent_scale);
    reg(R_T0) = trunc_unsigned((guest_regs.f[0] + 0.05f) * 10.0f);
    reg(R_A0) = game_state();
    reg(R_A1) = quest_state() + QUEST_CONTEXT_NOTICE_LIST;
    reg(R_A2) = NOTICE_NEW_SMALLEST;
    reg(R_A3) = reg(R_S1);
    KIT_CALL_NOADDR(14, banded_slot_insert);
  }
next_kind:
  KIT_LABEL(0x08874a50);  // the next kind
  reg(R_S1) = reg(R_S1) + 1;
  KIT_LABEL(0x08874a54);  // the loop's tail and the epilogue
  if (reg(R_S1) < KIND_END) goto comparison;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
