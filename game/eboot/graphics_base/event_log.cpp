// The dated event log of the GameState: ten entries, newest first, with the same-day rule that
// merges entries of kinds 0 to 4; the routines that make entries (a kind and id stamped today,
// an entry the caller fills, every tenth use of an equipment attribute), and the three banded
// payload slots of an entry under construction.
#include "game/kit/prelude.h"

#include "game/eboot/graphics_base/event_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

u32 log_record(u32 state, u32 i) { return state + GAME_STATE_EVENT_LOG + EVENT_LOG_ENTRY_SIZE * i; }
s32 kind_of(u32 entry) { return static_cast<s32>(kit::sext16(psp_load_u16(entry + EVENT_LOG_ENTRY_KIND))); }

void copy_bytes(u32 dst, u32 src, u32 n) {
  for (u32 i = 0; i < n; ++i) psp_store_u8(dst + i, psp_load_u8(src + i));
}
// The fields an entry is moved by, in three stretches: the head (+0..+35 but +11), the 54 bytes
// at +36 and the 43 bytes at +90. Bytes +11 and +133..+135 are never written.
void copy_head(u32 dst, u32 src) {
  psp_store_u32(dst, psp_load_u32(src));
  psp_store_u16(dst + EVENT_LOG_ENTRY_KIND, psp_load_u16(src + EVENT_LOG_ENTRY_KIND));
  psp_store_u16(dst + EVENT_LOG_ENTRY_ID, psp_load_u16(src + EVENT_LOG_ENTRY_ID));
  copy_bytes(dst + EVENT_LOG_ENTRY_SLOT_KEYS, src + EVENT_LOG_ENTRY_SLOT_KEYS, 3);
  for (u32 i = 0; i < 6; ++i) psp_store_u32(dst + 12 + 4 * i, psp_load_u32(src + 12 + 4 * i));
}
void copy_a(u32 dst, u32 src) { copy_bytes(dst + EVENT_LOG_ENTRY_BYTES_A, src + EVENT_LOG_ENTRY_BYTES_A, 54); }
void copy_b(u32 dst, u32 src) { copy_bytes(dst + EVENT_LOG_ENTRY_BYTES_B, src + EVENT_LOG_ENTRY_BYTES_B, 43); }

// Writes day, month and year of the date-time block at `date` ({u16 year, month, day, hour,
// minute, second; u32 microseconds}) into the entry.
void stamp_date(u32 entry, u32 date) {
  psp_store_u16(entry + EVENT_LOG_ENTRY_YEAR, psp_load_u16(date + 0));
  psp_store_u8(entry + EVENT_LOG_ENTRY_MONTH, psp_load_u16(date + 2));
  psp_store_u8(entry + EVENT_LOG_ENTRY_DAY, psp_load_u16(date + 4));
}

// The band of a payload key (compared as a signed word): 0 below 3, 1 below 17, 2 below 19, 3
// from there on. A free slot (key 0) is band 0.
u32 key_band(u32 key) { return kit::slt(key, 3) ? 0 : (kit::slt(key, 17) ? 1 : (kit::slt(key, 19) ? 2 : 3)); }

// Exchanges payload slots i and j of an entry: key byte and both values.
void swap_slots(u32 entry, u32 i, u32 j) {
  const u32 key_i = psp_load_u8(entry + EVENT_LOG_ENTRY_SLOT_KEYS + i);
  psp_store_u8(entry + EVENT_LOG_ENTRY_SLOT_KEYS + i, psp_load_u8(entry + EVENT_LOG_ENTRY_SLOT_KEYS + j));
  psp_store_u8(entry + EVENT_LOG_ENTRY_SLOT_KEYS + j, key_i);
  for (const u32 values : {EVENT_LOG_ENTRY_SLOT_FIRST, EVENT_LOG_ENTRY_SLOT_SECOND}) {
    const u32 a = entry + values + 4 * i, b = entry + values + 4 * j;
    const u32 t = psp_load_u32(a);
    psp_store_u32(a, psp_load_u32(b));
    psp_store_u32(b, t);
  }
}

}  // namespace

// 0x08858840 stamp_local_time: a0 GameState, a1 kind, a2 id. A zeroed entry of that kind and id
// stamped today goes into the log. 176-byte frame: the entry at +40; ours besides: the date-time
// at +0, s2 (id) +20, s1 (kind) +24, s0 (GameState) +28, ra +36.
constexpr kit::frame_layout STAMP_LOCAL_TIME_FRAME{176, {{R_RA, 36}, {R_S0, 28}, {R_S1, 24}, {R_S2, 20}}};
KIT_BODY(stamp_local_time) {
  KIT_BEGIN(stamp_local_time);
  KIT_FRAME_OPEN(STAMP_LOCAL_TIME_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = reg(R_SP) + 40;
  reg(R_A1) = 0;
  reg(R_A2) = EVENT_LOG_ENTRY_SIZE;
  KIT_CALL_NOADDR(1, memset);
  psp_store_u16(reg(R_SP) + 40 + EVENT_LOG_ENTRY_KIND, reg(R_S1));
  psp_store_u16(reg(R_SP) + 40 + EVENT_LOG_ENTRY_ID, reg(R_S2));
  reg(R_A0) = reg(R_SP);
  KIT_IMPORT_NOADDR(2, sceRtcGetCurrentClockLocalTime);
  stamp_date(reg(R_SP) + 40, reg(R_SP));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 40;
  KIT_CALL_NOADDR(3, event_log_add);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088588bc event_log_entry_stamp: a1 entry, a2 kind, a3 id (a0 not read). Kind and id, then
// today's date; nothing else. Ours: a 32-byte frame, the date-time at +0, s0 (entry) +16, ra +20.
constexpr kit::frame_layout FRAME_OF_EVENT_LOG_ENTRY_STAMP{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(event_log_entry_stamp) {
  KIT_BEGIN(event_log_entry_stamp);
  KIT_FRAME_OPEN(FRAME_OF_EVENT_LOG_ENTRY_STAMP);
  reg(R_S0) = reg(R_A1);
  psp_store_u16(reg(R_S0) + EVENT_LOG_ENTRY_KIND, reg(R_A2));
  psp_store_u16(reg(R_S0) + EVENT_LOG_ENTRY_ID, reg(R_A3));
  reg(R_A0) = reg(R_SP);
  KIT_IMPORT_NOADDR(1, sceRtcGetCurrentClockLocalTime);
  stamp_date(reg(R_S0), reg(R_SP));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08858904 event_log_add: a0 GameState (s1), a1 a filled entry (s0). Inserts it as record 0
// unless the same-day rule drops it. 16-byte frame: ra +12, s1 +8, s0 +4. The shift keeps the
// record index in a1; its stretch copies and the insert's are entries of their own.
constexpr kit::frame_layout EVENT_LOG_ADD_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(event_log_add, inner(0x08858954), inner(0x08858a60), inner(0x08858a9c), inner(0x08858b78),
            inner(0x08858bac));
KIT_BODY(event_log_add) {
  KIT_BEGIN(event_log_add);
  KIT_FRAME_OPEN(EVENT_LOG_ADD_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (psp_load_u32(log_record(reg(R_S1), 0)) == psp_load_u32(reg(R_S0))) {
    KIT_CALL_NOADDR(1, event_log_same_day_check);
    if (reg(R_V0) == 0) goto done;
  }
  reg(R_A1) = EVENT_LOG_ENTRIES - 1;
  while (reg(R_A1) != 0) {
    KIT_LABEL(0x08858954);  // event_log_shift_insert: record a1 - 1 to record a1
    copy_head(log_record(reg(R_S1), reg(R_A1)), log_record(reg(R_S1), reg(R_A1) - 1));
    KIT_LABEL(0x08858a60);
    copy_a(log_record(reg(R_S1), reg(R_A1)), log_record(reg(R_S1), reg(R_A1) - 1));
    KIT_LABEL(0x08858a9c);
    copy_b(log_record(reg(R_S1), reg(R_A1)), log_record(reg(R_S1), reg(R_A1) - 1));
    reg(R_A1) -= 1;
  }
  copy_head(log_record(reg(R_S1), 0), reg(R_S0));
  KIT_LABEL(0x08858b78);
  copy_a(log_record(reg(R_S1), 0), reg(R_S0));
  KIT_LABEL(0x08858bac);
  copy_b(log_record(reg(R_S1), 0), reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08858bd8 event_log_same_day_check: on event_log_add's frame (s1 GameState, s0 the new
// entry, record 0 of today); v0 = 1 to insert, 0 to drop. The scan keeps the record index in a1,
// the removal its index in v1.
KIT_ENTRIES(event_log_same_day_check, inner(0x08858bfc), inner(0x08858cdc), inner(0x08858dd8), inner(0x08858e14),
            inner(0x08858e40));
KIT_BODY(event_log_same_day_check) {
  KIT_BEGIN(event_log_same_day_check);
  reg(R_V0) = 1;
  if (kind_of(reg(R_S0)) >= 5) goto out;
  reg(R_A1) = 0;
  while (reg(R_A1) < EVENT_LOG_ENTRIES) {
    KIT_LABEL(0x08858bfc);  // event_log_same_day_scan: record a1
    {
      const u32 record = log_record(reg(R_S1), reg(R_A1));
      const s32 kind = kind_of(record);
      reg(R_V0) = 1;
      if (psp_load_u32(record) != psp_load_u32(reg(R_S0))) goto out;
      if (kind >= 5 || kind == 3 || psp_load_u16(record + EVENT_LOG_ENTRY_ID) != psp_load_u16(reg(R_S0) + EVENT_LOG_ENTRY_ID)) {
        reg(R_A1) += 1;
        continue;
      }
      if (kind_of(reg(R_S0)) < kind) {
        reg(R_V0) = 0;
        goto out;
      }
      if (kind == 4 || reg(R_A1) == EVENT_LOG_ENTRIES - 1) goto out;
    }
    reg(R_V1) = reg(R_A1);
    while (reg(R_V1) < EVENT_LOG_ENTRIES - 1) {
      KIT_LABEL(0x08858cdc);  // event_log_remove_at: record v1 + 1 to record v1
      copy_head(log_record(reg(R_S1), reg(R_V1)), log_record(reg(R_S1), reg(R_V1) + 1));
      KIT_LABEL(0x08858dd8);
      copy_a(log_record(reg(R_S1), reg(R_V1)), log_record(reg(R_S1), reg(R_V1) + 1));
      KIT_LABEL(0x08858e14);
      copy_b(log_record(reg(R_S1), reg(R_V1)), log_record(reg(R_S1), reg(R_V1) + 1));
      reg(R_V1) += 1;
    }
    reg(R_V0) = 1;
    goto out;
  }
  reg(R_V0) = 1;
  KIT_LABEL(0x08858e40);  // back to event_log_add with v0
out:
  KIT_RETURN();
  KIT_END();
}

// 0x08858e48 equip_use_count_add: a1 an item reference {+1 u8 kind, +2 u16 id} (a0 not read).
// Counts a use of the equipment's attribute, saturating at 0xFFFFFFFF, and logs every tenth use
// as a kind-5 entry with the attribute in +12 and the count in +24. Ours: a 176-byte frame, the
// entry at +40, s1 (count) +28, s0 (attribute) +32, ra +36.
constexpr kit::frame_layout EQUIP_USE_COUNT_ADD_FRAME{176, {{R_RA, 36}, {R_S0, 32}, {R_S1, 28}}};
KIT_BODY(equip_use_count_add) {
  KIT_BEGIN(equip_use_count_add);
  KIT_FRAME_OPEN(EQUIP_USE_COUNT_ADD_FRAME);
  reg(R_A2) = psp_load_u16(reg(R_A1) + EVENT_LOG_ENTRY_YEAR);
  reg(R_A1) = psp_load_u8(reg(R_A1) + EVENT_LOG_ENTRY_MONTH);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  KIT_CALL_NOADDR(1, equip_attr_byte);
  reg(R_S0) = reg(R_V0) & 0xFF;
  {
    const u32 counter = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_USE_COUNTERS + 4 * reg(R_S0);
    reg(R_S1) = psp_load_u32(counter);
    if (reg(R_S1) == 0xFFFFFFFFu) goto done;
    reg(R_S1) += 1;
    psp_store_u32(counter, reg(R_S1));
  }
  kit::divu(reg(R_S1), 10);
  if (guest_regs.hi != 0) goto done;
  reg(R_A0) = reg(R_SP) + 40;
  reg(R_A1) = 0;
  reg(R_A2) = EVENT_LOG_ENTRY_SIZE;
  KIT_CALL_NOADDR(2, memset);
  reg(R_A1) = reg(R_SP) + 40;
  reg(R_A2) = 5;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(3, event_log_entry_stamp);
  psp_store_u32(reg(R_SP) + 40 + EVENT_LOG_ENTRY_SLOT_FIRST, reg(R_S0));
  psp_store_u32(reg(R_SP) + 40 + EVENT_LOG_ENTRY_SLOT_SECOND, reg(R_S1));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_SP) + 40;
  KIT_CALL_NOADDR(4, event_log_add);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088585e8 banded_slot_insert: a1 an entry, a2 key, a3 first value, t0 second value (a0 not
// read). Files the fact into a free payload slot, or over the last slot of the lowest band
// present when its own band is not lower, then orders the slots highest band first. Its steps
// are entries of their own; they keep the new key's band in t1, the slot index in t2 (the row
// i of the ordering), the lowest band so far in t3 and the target slot in t4 (the column j).
KIT_ENTRIES(banded_slot_insert, inner(0x08858634), inner(0x08858720), inner(0x0885875c), inner(0x08858824),
            inner(0x08858828), inner(0x08858838));
KIT_BODY(banded_slot_insert) {
  KIT_BEGIN(banded_slot_insert);
  reg(R_T1) = key_band(reg(R_A2));
  reg(R_T3) = 30;
  reg(R_T4) = 0;
  reg(R_T2) = 0;
  while (reg(R_T2) < 3) {
    KIT_LABEL(0x08858634);  // banded_slot_scan: slot t2
    {
      const u32 key = psp_load_u8(reg(R_A1) + EVENT_LOG_ENTRY_SLOT_KEYS + reg(R_T2));
      if (key == 0) {
        reg(R_T4) = reg(R_T2);
        reg(R_T3) = 0;
        break;
      }
      if (key_band(key) <= reg(R_T3)) {
        reg(R_T3) = key_band(key);
        reg(R_T4) = reg(R_T2);
      }
    }
    reg(R_T2) += 1;
  }
  if (reg(R_T1) < reg(R_T3)) goto done;
  psp_store_u8(reg(R_A1) + EVENT_LOG_ENTRY_SLOT_KEYS + reg(R_T4), reg(R_A2));
  psp_store_u32(reg(R_A1) + EVENT_LOG_ENTRY_SLOT_FIRST + 4 * reg(R_T4), reg(R_A3));
  psp_store_u32(reg(R_A1) + EVENT_LOG_ENTRY_SLOT_SECOND + 4 * reg(R_T4), reg(R_T0));
  reg(R_T2) = 0;
  for (;;) {
    KIT_LABEL(0x08858720);  // banded_slot_sort: row t2
    reg(R_T4) = reg(R_T2) + 1;
    while (reg(R_T4) < 3) {
      KIT_LABEL(0x0885875c);  // banded_slot_sort_compare: slots t2 and t4
      if (key_band(psp_load_u8(reg(R_A1) + EVENT_LOG_ENTRY_SLOT_KEYS + reg(R_T2))) <
          key_band(psp_load_u8(reg(R_A1) + EVENT_LOG_ENTRY_SLOT_KEYS + reg(R_T4)))) {
        swap_slots(reg(R_A1), reg(R_T2), reg(R_T4));
      }
      reg(R_T4) += 1;
    }
    KIT_LABEL(0x08858824);  // banded_slot_sort_next_row
    reg(R_T2) += 1;
    KIT_LABEL(0x08858828);  // banded_slot_sort_row_test
    if (!(reg(R_T2) < 2)) break;
  }
  KIT_LABEL(0x08858838);  // banded_slot_return
done:
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
