// The dated event log: the same-day rule, the entries' moves, the entry makers, and the banded
// payload slots of the pending entry.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/graphics_base/event_log.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace fw = game::imports;

constexpr u32 STATE = 0x08B00000;
constexpr u32 NEW = 0x08C00000;  // the entry offered to the log
constexpr u32 TODAY = 0x07E80C0F;  // 15 Dec 2024 as the date key: day, month, year
constexpr u32 YESTERDAY = 0x07E80C0E;

u32 record(u32 i) { return STATE + GAME_STATE_EVENT_LOG + EVENT_LOG_ENTRY_SIZE * i; }

// An entry with a date key, kind and id, and every other byte tagged so that moves show.
void make_entry(u32 at, u32 date, u32 kind, u32 id, u32 tag) {
  for (u32 b = 0; b < EVENT_LOG_ENTRY_SIZE; ++b) psp_store_u8(at + b, tag + b);
  psp_store_u32(at, date);
  psp_store_u16(at + EVENT_LOG_ENTRY_KIND, kind);
  psp_store_u16(at + EVENT_LOG_ENTRY_ID, id);
  psp_store_u8(at + 8, tag);
}
u32 tag_of(u32 at) { return psp_load_u8(at + 8); }  // the first slot key carries the tag

class EventLogTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
  }
  // Ten records of today with distinct ids 100.. and tags 0x10, 0x20, ...
  void fill_today() {
    for (u32 i = 0; i < EVENT_LOG_ENTRIES; ++i) make_entry(record(i), TODAY, 0, 100 + i, 0x10 * (i + 1));
  }
  void add() {
    reg(R_A0) = STATE;
    reg(R_A1) = NEW;
    call(eb::event_log_add::address);
  }
  std::vector<u32> tags() const {
    std::vector<u32> t;
    for (u32 i = 0; i < EVENT_LOG_ENTRIES; ++i) t.push_back(tag_of(record(i)));
    return t;
  }
  void fake_clock(u32 year, u32 month, u32 day) {
    fake_hle(fw::sceRtcGetCurrentClockLocalTime::nid, [=, this] {
      const u32 p = reg(R_A0);
      const u32 fields[6] = {year, month, day, 23, 59, 58};
      for (u32 i = 0; i < 6; ++i) psp_store_u16(p + 2 * i, fields[i]);
      psp_store_u32(p + 12, 0);
      reg(R_V0) = 0;
    });
  }
  void fake_memset() {
    fake_logged(eb::memset::address, "", [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    memsets.bind(call_log, eb::memset::address, 3);
  }
  callee_words memsets;
};

TEST_F(EventLogTest, SameDayRuleDecidesBetweenDropMergeAndInsert) {
  // Record 3 carries the id of the new entry; the cases give its kind, the new kind and the
  // tags after the call (0xAA = the new entry).
  struct Case {
    u32 old_kind, new_kind;
    std::vector<u32> after;
  };
  const std::vector<u32> SHIFTED = {0xAA, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90};
  const std::vector<u32> UNCHANGED = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0};
  const std::vector<u32> MERGED = {0xAA, 0x10, 0x20, 0x30, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0};
  const Case CASES[] = {
      {2, 1, UNCHANGED},      // a higher kind of the same day and id stays alone
      {2, 2, MERGED},         // an equal one is replaced
      {1, 2, MERGED},         // so is a lower one
      {0, 4, MERGED},
      {4, 4, SHIFTED},        // kind 4 is kept and the new entry inserted
      {4, 3, UNCHANGED},      // but a lower new kind is still dropped
      {3, 2, SHIFTED},        // kind 3 never merges
      {3, 0xFFFF, SHIFTED},   // a negative new kind is below it but kind 3 is passed over
      {7, 2, SHIFTED},        // nor do kinds of 5 and up
      {2, 5, SHIFTED},        // new kinds of 5 and up are always inserted
      {2, 0x8000, UNCHANGED}, // kinds are signed: -32768 is below 2
      {0xFFFF, 0xFFFF, MERGED},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.old_kind << " " << c.new_kind);
    fill_today();
    psp_store_u16(record(3) + EVENT_LOG_ENTRY_ID, 7);
    psp_store_u16(record(3) + EVENT_LOG_ENTRY_KIND, c.old_kind);
    make_entry(NEW, TODAY, c.new_kind, 7, 0xAA);
    add();
    EXPECT_EQ(tags(), c.after);
  }
}

TEST_F(EventLogTest, TheScanLooksOnlyAtTheLeadingRunOfToday) {
  // Record 0 of another day: inserted at once, even with a matching higher kind further down.
  fill_today();
  psp_store_u32(record(0), YESTERDAY);
  psp_store_u16(record(2) + EVENT_LOG_ENTRY_ID, 7);
  psp_store_u16(record(2) + EVENT_LOG_ENTRY_KIND, 2);
  make_entry(NEW, TODAY, 1, 7, 0xAA);
  add();
  EXPECT_EQ(tags()[0], 0xAAu);
  // An older day in the middle stops the scan: the match behind it is not seen.
  fill_today();
  psp_store_u32(record(2), YESTERDAY);
  psp_store_u16(record(4) + EVENT_LOG_ENTRY_ID, 7);
  psp_store_u16(record(4) + EVENT_LOG_ENTRY_KIND, 2);
  add();
  EXPECT_EQ(tags(), (std::vector<u32>{0xAA, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90}));
  // A match at record 9 is simply shifted out.
  fill_today();
  psp_store_u16(record(9) + EVENT_LOG_ENTRY_ID, 7);
  psp_store_u16(record(9) + EVENT_LOG_ENTRY_KIND, 2);
  make_entry(NEW, TODAY, 2, 7, 0xAA);
  add();
  EXPECT_EQ(tags(), (std::vector<u32>{0xAA, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90}));
  // Ten records of today, none matching: inserted.
  fill_today();
  make_entry(NEW, TODAY, 2, 99, 0xAA);
  add();
  EXPECT_EQ(tags()[0], 0xAAu);
  EXPECT_EQ(tags()[9], 0x90u);
  // An empty log: record 0's key 0 differs.
  for (u32 b = 0; b < EVENT_LOG_ENTRY_SIZE * EVENT_LOG_ENTRIES; ++b) psp_store_u8(record(0) + b, 0);
  make_entry(NEW, TODAY, 0, 1, 0xAA);
  add();
  EXPECT_EQ(tags(), (std::vector<u32>{0xAA, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(EventLogTest, MovesCopyTheListedFieldsOnly) {
  fill_today();
  psp_store_u16(record(5) + EVENT_LOG_ENTRY_ID, 7);
  make_entry(NEW, TODAY, 0, 7, 0xAA);
  add();
  // Record 0 is the new entry but for bytes +11 and +133..+135, which keep the old record 0's.
  for (u32 b = 0; b < EVENT_LOG_ENTRY_SIZE; ++b) {
    const bool kept = b == 11 || b >= 133;
    EXPECT_EQ(psp_load_u8(record(0) + b), kept ? (0x10 + b) & 0xFF : psp_load_u8(NEW + b)) << b;
  }
  // Record 5 (the removal filled it from record 4 by the shift, which ran on the removal's
  // result: old record 4) keeps its own +11.
  EXPECT_EQ(psp_load_u8(record(5) + 8), 0x50u);
  EXPECT_EQ(psp_load_u8(record(5) + 11), static_cast<u32>(0x60 + 11));
  EXPECT_EQ(psp_load_u8(record(5) + 90), static_cast<u32>(0x50 + 90));
  EXPECT_EQ(psp_load_u8(record(5) + 132), static_cast<u32>(0x50 + 132));
  EXPECT_EQ(psp_load_u8(record(5) + 133), static_cast<u32>(0x60 + 133));
}

TEST_F(EventLogTest, TheCheckAndItsStepsAnswerAtTheirEntries) {
  fill_today();
  psp_store_u16(record(4) + EVENT_LOG_ENTRY_ID, 7);
  psp_store_u16(record(4) + EVENT_LOG_ENTRY_KIND, 3);
  make_entry(NEW, TODAY, 1, 7, 0xAA);
  reg(R_S0) = NEW;
  reg(R_S1) = STATE;
  call(eb::event_log_same_day_check::address);
  EXPECT_EQ(reg(R_V0), 1u);
  // Stopped by a record of another day: the answer is exactly 1.
  psp_store_u32(record(2), YESTERDAY);
  reg(R_S0) = NEW;
  reg(R_S1) = STATE;
  call(eb::event_log_same_day_check::address);
  EXPECT_EQ(reg(R_V0), 1u);
  psp_store_u32(record(2), TODAY);
  psp_store_u16(record(4) + EVENT_LOG_ENTRY_KIND, 2);
  reg(R_S0) = NEW;
  reg(R_S1) = STATE;
  reg(R_A1) = 4;  // the scan entered at record 4
  call(0x08858bfc);
  EXPECT_EQ(reg(R_V0), 0u);
  // The removal entered at record 6: records 7..9 move up one.
  reg(R_S0) = NEW;
  reg(R_S1) = STATE;
  reg(R_V1) = 6;
  call(0x08858cdc);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(tags(), (std::vector<u32>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x80, 0x90, 0xA0, 0xA0}));
  // The shift entered at record 2 (one step short of the insert's start) moves 1 to 2 and
  // then files the new entry as record 0; the frame is event_log_add's.
  constexpr u32 HEAD = 0x08D00000;
  fake_fn(HEAD, [] {
    kit::frame_open(16);
    kit::save(R_RA, 12);
    kit::save(R_S1, 8);
    kit::save(R_S0, 4);
    guest_regs.r[R_S1] = STATE;
    guest_regs.r[R_S0] = NEW;
    guest_regs.r[R_A1] = 2;
    psp_dispatch(0x08858954);
  });
  call(HEAD);
  EXPECT_EQ(tags(), (std::vector<u32>{0xAA, 0x10, 0x20, 0x40, 0x50, 0x60, 0x80, 0x90, 0xA0, 0xA0}));
}

TEST_F(EventLogTest, StampLocalTimeLogsAZeroedEntryOfToday) {
  fake_memset();
  fake_clock(2024, 12, 31);
  for (u32 b = 0; b < 136; ++b) psp_store_u8(STACK_TOP - 176 + 40 + b, 0x5A);
  reg(R_A0) = STATE;
  reg(R_A1) = 0x10008;
  reg(R_A2) = 0x20033;
  call(eb::stamp_local_time::address);
  ASSERT_EQ(memsets.size(), 1u);
  EXPECT_EQ(memsets[0], (std::vector<u32>{STACK_TOP - 176 + 40, 0, 136}));
  EXPECT_EQ(psp_load_u8(record(0) + EVENT_LOG_ENTRY_DAY), 31u);
  EXPECT_EQ(psp_load_u8(record(0) + EVENT_LOG_ENTRY_MONTH), 12u);
  EXPECT_EQ(psp_load_u16(record(0) + EVENT_LOG_ENTRY_YEAR), 2024u);
  EXPECT_EQ(psp_load_u16(record(0) + EVENT_LOG_ENTRY_KIND), 8u);
  EXPECT_EQ(psp_load_u16(record(0) + EVENT_LOG_ENTRY_ID), 0x33u);
  EXPECT_EQ(psp_load_u32(record(0) + 12), 0u);
  EXPECT_EQ(psp_load_u8(record(0) + 132), 0u);
}

TEST_F(EventLogTest, EntryStampWritesKindIdAndDateOnly) {
  fake_clock(2025, 1, 2);
  make_entry(NEW, 0, 0, 0, 0x30);
  reg(R_A0) = 0xDEADBEEF;
  reg(R_A1) = NEW;
  reg(R_A2) = 0x10005;
  reg(R_A3) = 0x1234;
  call(eb::event_log_entry_stamp::address);
  EXPECT_EQ(psp_load_u32(NEW), 0x07E90102u);
  EXPECT_EQ(psp_load_u16(NEW + EVENT_LOG_ENTRY_KIND), 5u);
  EXPECT_EQ(psp_load_u16(NEW + EVENT_LOG_ENTRY_ID), 0x1234u);
  EXPECT_EQ(psp_load_u8(NEW + 8), 0x30u);
  EXPECT_EQ(psp_load_u8(NEW + 135), static_cast<u32>((0x30 + 135) & 0xFF));
}

TEST_F(EventLogTest, EveryTenthUseOfAnAttributeIsLogged) {
  fake_memset();
  fake_clock(2024, 12, 15);
  constexpr u32 EQUIPMENT = 0x08D10000;
  constexpr u32 REF = 0x08D20000;
  psp_store_u32(0x08A62C54, EQUIPMENT);
  psp_store_u8(REF + 1, 3);
  psp_store_u16(REF + 2, 0x1234);
  std::vector<u32> attr_args;
  fake_fn(eb::equip_attr_byte::address, [&] {
    attr_args = {reg(R_A0), reg(R_A1), reg(R_A2)};
    reg(R_V0) = 0x1A7;  // the attribute is the low byte
  });
  const u32 counter = STATE + GAME_STATE_USE_COUNTERS + 4 * 0xA7;
  struct Case {
    u32 before;
    bool logged;
  };
  for (const Case& c : {Case{9, true}, Case{10, false}, Case{19, true}, Case{0xFFFFFFFE, false}, Case{0xFFFFFFFF, false}}) {
    SCOPED_TRACE(c.before);
    psp_store_u32(record(0) + EVENT_LOG_ENTRY_SLOT_SECOND, 0);
    psp_store_u32(counter, c.before);
    reg(R_A1) = REF;
    call(eb::equip_use_count_add::address);
    EXPECT_EQ(attr_args, (std::vector<u32>{EQUIPMENT, 3, 0x1234}));
    const u32 after = c.before == 0xFFFFFFFF ? c.before : c.before + 1;
    EXPECT_EQ(psp_load_u32(counter), after);
    EXPECT_EQ(psp_load_u32(record(0) + EVENT_LOG_ENTRY_SLOT_SECOND), c.logged ? after : 0);
    if (c.logged) {
      EXPECT_EQ(psp_load_u32(record(0) + EVENT_LOG_ENTRY_SLOT_FIRST), 0xA7u);
      EXPECT_EQ(psp_load_u16(record(0) + EVENT_LOG_ENTRY_KIND), 5u);
      EXPECT_EQ(psp_load_u16(record(0) + EVENT_LOG_ENTRY_ID), 0u);
      EXPECT_EQ(psp_load_u32(record(0)), TODAY);
      EXPECT_EQ(psp_load_u32(record(0) + 16), 0u);  // zeroed
    }
  }
  EXPECT_EQ(memsets.size(), 2u);
}

// The banded payload slots of an entry: keys at +8..+10, values at +12.. and +24..
class BandedSlotTest : public EventLogTest {
 protected:
  void set_slots(std::vector<u32> keys) {
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u8(NEW + 8 + i, keys[i]);
      psp_store_u32(NEW + 12 + 4 * i, 0x100 + keys[i]);
      psp_store_u32(NEW + 24 + 4 * i, 0x200 + keys[i]);
    }
  }
  void insert(u32 key, u32 first, u32 second) {
    reg(R_A0) = STATE;
    reg(R_A1) = NEW;
    reg(R_A2) = key;
    reg(R_A3) = first;
    reg(R_T0) = second;
    call(eb::banded_slot_insert::address);
  }
  std::vector<u32> keys() const { return {psp_load_u8(NEW + 8), psp_load_u8(NEW + 9), psp_load_u8(NEW + 10)}; }
};

TEST_F(BandedSlotTest, InsertTakesAFreeSlotOrTheLowestBandThenOrders) {
  struct Case {
    std::vector<u32> before;
    u32 key;
    std::vector<u32> after;
    int new_slot;  // where the new values land, -1 dropped
  };
  const Case CASES[] = {
      {{0, 0, 0}, 5, {5, 0, 0}, 0},
      {{20, 5, 0}, 1, {20, 5, 1}, 2},
      {{20, 18, 17}, 4, {20, 18, 17}, -1},
      {{20, 18, 17}, 17, {20, 18, 17}, 2},
      {{5, 20, 9}, 19, {20, 19, 5}, 1},
      {{1, 0, 0}, 20, {20, 1, 0}, 0},
      {{0, 20, 0}, 2, {20, 2, 0}, 1},      // the free slot 0 is taken, then ordered
      {{2, 1, 16}, 0x113, {0x13, 16, 2}, 0},  // banded as 3 by the whole word, stored as 0x13
      {{3, 3, 3}, 16, {3, 3, 16}, 2},      // equal bands: the last slot is replaced, no reorder
      {{18, 2, 17}, 0xFFFFFFFF, {0xFF, 18, 17}, 0},  // negative: band 0, yet stored as 0xFF
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.key);
    set_slots(c.before);
    insert(c.key, 0xAAAA, 0xBBBB);
    EXPECT_EQ(keys(), c.after);
    for (u32 i = 0; i < 3; ++i) {
      const u32 k = c.after[i];
      const bool is_new = static_cast<int>(i) == c.new_slot;
      EXPECT_EQ(psp_load_u32(NEW + 12 + 4 * i), is_new ? 0xAAAAu : 0x100 + k) << i;
      EXPECT_EQ(psp_load_u32(NEW + 24 + 4 * i), is_new ? 0xBBBBu : 0x200 + k) << i;
    }
  }
}

TEST_F(BandedSlotTest, TheOrderingStepsRunFromTheirEntries) {
  // The compare step entered for slots 1 and 2, then the row test ends it.
  set_slots({20, 1, 18});
  reg(R_A1) = NEW;
  reg(R_T2) = 1;
  reg(R_T4) = 2;
  call(0x0885875c);
  EXPECT_EQ(keys(), (std::vector<u32>{20, 18, 1}));
  // The row start for row 0 orders the whole entry.
  set_slots({1, 5, 20});
  reg(R_A1) = NEW;
  reg(R_T2) = 0;
  call(0x08858720);
  EXPECT_EQ(keys(), (std::vector<u32>{20, 5, 1}));
  // The row test with i = 2 returns at once; the next-row step with i = 1 does too.
  set_slots({1, 5, 20});
  reg(R_A1) = NEW;
  reg(R_T2) = 2;
  call(0x08858828);
  reg(R_T2) = 1;
  call(0x08858824);
  EXPECT_EQ(keys(), (std::vector<u32>{1, 5, 20}));
  // The scan entered at slot 1 with slot 0 taken as the target so far.
  set_slots({20, 18, 19});
  reg(R_A1) = NEW;
  reg(R_A2) = 17;
  reg(R_A3) = 1;
  reg(R_T0) = 2;
  reg(R_T1) = 2;
  reg(R_T2) = 1;
  reg(R_T3) = 30;
  reg(R_T4) = 0;
  call(0x08858634);
  EXPECT_EQ(keys(), (std::vector<u32>{20, 19, 17}));
}

}  // namespace
