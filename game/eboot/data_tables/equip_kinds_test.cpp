// Equipment kind queries (fit mask, whether the local player fits, trade value, class index,
// scaled kind-6 price), the requirement record check over its counting modes and marks, and
// the stored kind-6 records' level and flags.
#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/data_tables/equip_tables_test_fixture.h"

#include <array>
#include <map>

namespace {

using namespace equip_tables_test;

// The case tables' order of piece tables: kind k reads KIND_CASE_TABLE[k] in these tests.
class EquipKindsTest : public EquipTablesTest {
 protected:
  // The routines under test load their jump target from guest memory at table + 4 * kind, so each
  // table has to be filled before the first call. The three tables hold seven words each and lie
  // back to back (0x08931568, 0x08931584, 0x089315a0, 28 bytes apart), so an eighth entry would
  // spill into the next one.
  void SetUp() override {
    EquipTablesTest::SetUp();
    // Kinds 0-4 to the five table cases, 5 to the all/always case, 6 to the first case.
    case_table(0x08931568, {0x0885dc5c, 0x0885dc84, 0x0885dcac, 0x0885dcd4, 0x0885dcfc, 0x0885dd24, 0x0885dc5c});
    case_table(0x089315a0, {0x0885de14, 0x0885de4c, 0x0885de84, 0x0885debc, 0x0885def4, 0x0885df2c, 0x0885de14});
    // Trade value has just two cases: kinds 0-4 go to the piece routine, kinds 5 and 6 to the
    // shared kind-5/6 routine.
    case_table(0x08931584, {0x0885dd6c, 0x0885dd6c, 0x0885dd6c, 0x0885dd6c, 0x0885dd6c, 0x0885dd7c, 0x0885dd7c});
  }
};

// Indexed by kind, in the order of the cases set up above and not by address: kind 2 reads
// 0x0896F84C, kind 3 the lower 0x0896B814.
constexpr u32 CASE_TABLES[5] = {0x08963254, 0x08967674, 0x0896F84C, 0x0896B814, 0x08973834};

TEST_F(EquipKindsTest, FitMaskAndPlayerFitThroughTheKindCases) {
  // Fit byte +4 of record 6, at 40 bytes a record. The 0x30 in the high half must be stripped by
  // the routine's & 15: kind 1 stores 0x33 and has to read back as 3.
  for (u32 k = 0; k < 5; ++k) psp_store_u8(CASE_TABLES[k] + 40 * 6 + 4, 0x30 + k * 3);  // 0, 3, 6, 9, 12
  psp_store_u8(CASE_TABLES[0] + 4, 0x35);  // id 0 is read like any other
  struct Case {
    u32 kind, id, mask;
  };
  // Kind 6 shares the first case, so it reads the 0x30 of table 0 and gives 0. Kinds 7 and 255
  // skip the jump table and keep the 0 set before it.
  const Case CASES[] = {{0, 6, 0}, {1, 6, 3}, {2, 6, 6}, {3, 6, 9}, {4, 6, 12}, {5, 6, 15}, {6, 6, 0},
                        {0, 0, 5}, {7, 6, 0}, {255, 6, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 100 + c.id);
    const u32 r = slot_record(0, c.kind, c.id);
    EXPECT_EQ(run(eb::equip_fit_mask_get::address, CTX, r), c.mask);
  }
  struct Fit {
    u32 select, slot0_kind, kind, id, fits;
  };
  // The need is 1 for select 0 and 2 for any other value, plus 8 when entry 0 is kind 6 and 4
  // otherwise. Every needed bit must be present: 0x35 & 9 is 1, not 9, so the second row fails.
  const Fit FITS[] = {
      {0, 0, 0, 0, 1},  // fit byte 0x35, need 1 | 4
      {0, 6, 0, 0, 0},  // need 1 | 8
      {1, 0, 0, 0, 0},  // need 2 | 4
      {0, 0, 1, 6, 0},  // 3 lacks 4
      {2, 5, 4, 6, 1},  // need 2 | 4 against 0x3E
      {0, 6, 3, 6, 1},  // 9 = need 1 | 8
      {0, 6, 5, 6, 1},  // the always case
      {0, 0, 7, 6, 1},  // kinds 7 and above fit
      {0, 0, 200, 6, 1},
  };
  // Replaces the 0x3C that the mask loop needed: 0x3C & 6 is 4, which lacks bit 2, while 0x3E & 6
  // is 6 and fits. It must therefore come after that loop.
  psp_store_u8(CASE_TABLES[4] + 40 * 6 + 4, 0x3E);
  for (const Fit& f : FITS) {
    SCOPED_TRACE(f.select * 1000 + f.slot0_kind * 100 + f.kind * 10 + f.id);
    // Both bytes lie in the CharacterRecord at GameState +1184: +19 picks need 1 or 2, +33 is the
    // kind byte of equipment entry 0, the weapon.
    psp_store_u8(GS + 1203, f.select);
    psp_store_u8(GS + 1217, f.slot0_kind);
    const u32 r = slot_record(0, f.kind, f.id);
    EXPECT_EQ(run(eb::equip_fits_player::address, CTX, r), f.fits);
  }
}

// The value routines themselves run here, with only the attribute byte faked, so the results cover
// both the dispatch and the halving, which drops the remainder (1001 gives 500).
TEST_F(EquipKindsTest, TradeValueTakesTheKindsRoutineAndClassIndex) {
  // A piece of price 1,001 without levels: 500; a kind-5 record of price 300: 150.
  psp_store_u32(piece(2, 4) + 8, 1001);
  psp_store_u32(kind5(4) + 4, 300);
  fake_fn(eb::equip_attr_byte::address, [] { guest_regs.r[R_V0] = 0; });
  EXPECT_EQ(run(eb::equip_trade_value::address, CTX, slot_record(0, 2, 4)), 500u);
  EXPECT_EQ(run(eb::equip_trade_value::address, CTX, slot_record(0, 5, 4)), 150u);
  EXPECT_EQ(run(eb::equip_trade_value::address, CTX, slot_record(0, 7, 4)), 0u);
  // The kind is an unsigned byte: 0x80 is 128 and fails the below-7 test. Read as signed it would
  // pass and index before the jump table.
  EXPECT_EQ(run(eb::equip_trade_value::address, CTX, slot_record(0, 0x80, 4)), 0u);

  psp_store_u16(kind5(9), 0x1234);
  psp_store_u16(kind6(9), 0x5678);
  psp_store_u16(kind5(0), 0x1111);
  struct Case {
    u32 kind, id, index;
  };
  // Kinds other than 5 and 6 must write the 0 themselves, because run() presets v0 to 0xDEADBEEF.
  const Case CASES[] = {{5, 9, 0x1234}, {6, 9, 0x5678}, {5, 0, 0x1111}, {0, 9, 0}, {4, 9, 0}, {7, 9, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(run(eb::equip_class_index_get::address, CTX, slot_record(0, c.kind, c.id)), c.index);
  }
}

TEST_F(EquipKindsTest, KindSixScaledValue) {
  // Multipliers 2, 3, 4 and 5.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(0x089A5B80 + 4 * i, 2 + i);
  Calls prices;
  record(eb::equip_price_get::address, prices, [](const Args&) { return 1999u; });
  struct Case {
    u32 kind, index, result;
  };
  // The division comes first and truncates: 1999 / 10 is 199, times 2 is 398, where multiplying
  // first would give 399. Kind 0x106 passes because just its low byte is tested. The index is
  // compared as signed, so 0xFFFFFFFF is refused as negative.
  const Case CASES[] = {{6, 0, 398}, {6, 1, 597}, {6, 3, 995}, {0x106, 2, 796}, {6, 4, 0},
                        {6, 0xFFFFFFFF, 0}, {6, 0x80000000, 0}, {5, 1, 0}, {7, 1, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 100 + c.index);
    prices.clear();
    EXPECT_EQ(run(eb::equip_kind6_scaled_value::address, CTX, c.kind, 0x33, c.index), c.result);
    // The arguments must reach the price routine unchanged, with the full 0x106 as kind. Refused
    // input must return before any price is asked for.
    if (c.result != 0) {
      ASSERT_EQ(prices.size(), 1u);
      EXPECT_EQ(prices[0], (Args{CTX, c.kind, 0x33, c.index}));
    } else {
      EXPECT_TRUE(prices.empty());
    }
  }
  // The multipliers are copied into the frame at +16.
  record(eb::equip_price_get::address, prices, [](const Args&) {
    return psp_load_u32(guest_regs.r[R_SP] + 16 + 4 * 2) == 4 ? 0xFFFFFFFFu : 0u;
  });
  // The price must be divided as unsigned: 0xFFFFFFFF / 10 is 429496729, whereas -1 / 10 would
  // give 0.
  EXPECT_EQ(run(eb::equip_kind6_scaled_value::address, CTX, 6, 0x33, 3), 429496729u * 5);
}

class RequirementTest : public EquipKindsTest {
 protected:
  void SetUp() override {
    EquipKindsTest::SetUp();
    // The routine reloads this pointer before each holdings call, so the fakes can check it as
    // their a0.
    psp_store_u32(0x08A62C50, CTX);
    fake_logged(eb::item_flag_test::address, "", [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      reg(R_V0) = known.count(reg(R_A1)) ? known.at(reg(R_A1)) : 0;
    });
    asked.bind(call_log, eb::item_flag_test::address, 1);
    fake_fn(eb::record_pair_table_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      order.push_back('p');
      reg(R_V0) = pouch.count(reg(R_A1)) ? pouch.at(reg(R_A1)) : 0;
    });
    fake_fn(eb::item_store_count::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      order.push_back('s');
      reg(R_V0) = store.count(reg(R_A1)) ? store.at(reg(R_A1)) : 0;
    });
  }
  // Record `index` of table `table`: kind and four {item, need, mark}.
  static void requirement(u32 table, u32 index, u32 kind, std::initializer_list<std::array<u32, 3>> reqs) {
    static constexpr u32 TABLES[3] = {0x0893B818, 0x0894932C, 0x0894E628};
    // Mirrors the routine's sign extension of the index: 0xFFFF addresses the 26 bytes before the
    // table.
    const u32 r = TABLES[table] + 26 * static_cast<u32>(static_cast<s16>(index));
    // Slots left out of the list stay at id 0, which the routine counts as met. A record with an
    // empty list therefore yields 2.
    for (u32 b = 0; b < 26; ++b) psp_store_u8(r + b, 0);
    psp_store_u8(r + 1, kind);
    u32 i = 0;
    for (const auto& q : reqs) {
      psp_store_u16(r + 4 + 4 * i, q[0]);
      psp_store_u16(r + 6 + 4 * i, q[1]);
      psp_store_u8(r + 20 + i, q[2]);
      ++i;
    }
  }
  // Keyed by item id; an id that is absent answers 0, meaning unknown or none held.
  std::map<u32, u32> known, pouch, store;
  callee_arg_list asked;
  std::string order;
};

TEST_F(RequirementTest, ResultByHoldingsMarksAndKind) {
  // Item 11 is held -1 times, to show that holdings and needs are compared as signed numbers.
  pouch = {{10, 2}, {11, 0xFFFFFFFF}};
  store = {{10, 3}, {12, 7}};
  known = {{10, 1}, {11, 1}, {12, 2}};
  struct Case {
    const char* what;
    u32 table, kind, mode, progress;
    std::initializer_list<std::array<u32, 3>> reqs;
    u32 result;
  };
  // Result 2 needs all four met bits. Failing that, 1 needs at least one marked slot with all
  // marked ones known, or a nonzero kind. In "marked, one unknown", two slots are marked but item
  // 12 answers 2, so one counts as known and the result is 0.
  const Case CASES[] = {
      {"nothing asked", 0, 0, 0, 0, {}, 2},
      {"nothing asked, kind 2 with progress", 1, 2, 0, 1, {}, 2},
      {"kind 2 without progress", 2, 2, 0, 0, {{10, 1, 0}}, 0},
      {"the progress test's low byte", 2, 2, 0, 0x100, {{10, 1, 0}}, 0},
      {"pouch and store add", 1, 0, 0, 0, {{10, 5, 0}}, 2},
      {"one short", 1, 0, 0, 0, {{10, 6, 0}}, 0},
      {"pouch only", 1, 0, 1, 0, {{10, 3, 0}}, 0},
      {"pouch only suffices", 1, 0, 1, 0, {{10, 2, 0}}, 2},
      {"store only", 2, 0, 2, 0, {{12, 7, 0}, {10, 3, 0}}, 2},
      {"store only, too few", 2, 0, 2, 0, {{10, 4, 0}}, 0},
      {"a need of -1 with nothing held", 0, 0, 0, 0, {{13, 0xFFFF, 0}}, 2},
      {"a negative holding", 0, 0, 1, 0, {{11, 0, 1}, {11, 0xFFFF, 0}}, 2},
      {"marked and known", 0, 0, 0, 0, {{10, 9, 1}, {11, 9, 1}}, 1},
      {"marked, one unknown (2 is not 1)", 0, 0, 0, 0, {{10, 9, 1}, {12, 9, 1}}, 0},
      {"marked, one unknown, kind 1", 0, 1, 0, 0, {{10, 9, 1}, {12, 9, 1}}, 1},
      {"incomplete kind 0 unmarked", 0, 0, 0, 0, {{10, 9, 0}}, 0},
      {"incomplete kind 1", 0, 1, 0, 0, {{10, 9, 0}}, 1},
      {"incomplete kind 2 with progress", 0, 2, 0, 1, {{10, 9, 0}}, 1},
      {"a met marked requirement counts", 0, 0, 0, 0, {{10, 1, 1}, {12, 99, 0}}, 1},
      {"marks of id 0 and need 0 do not count", 0, 0, 0, 0, {{0, 5, 1}, {12, 0, 1}, {13, 5, 0}}, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    requirement(c.table, 7, c.kind, c.reqs);
    progress = c.progress;
    progress_args.clear();
    // The high halves of table and index are noise that the routine must drop: 0x70007 selects
    // record 7.
    EXPECT_EQ(run(eb::requirement_record_check::address, CTX, c.table | 0x30000, 0x70007, c.mode), c.result);
    // Kind 2 asks the level question once, after the counting and even when every slot is met;
    // other kinds must not ask it.
    if (c.kind == 2) {
      ASSERT_EQ(progress_args.size(), 1u);
      EXPECT_EQ(progress_args[0], (Args{GS, 14, 0, 0}));
    } else {
      EXPECT_TRUE(progress_args.empty());
    }
  }
}

TEST_F(RequirementTest, AsksEveryListedRequirementInOrder) {
  // The slots with id 0 or need 0 are skipped before any call, so items 10 and 14 alone are asked
  // about. Mode 0 looks in the pouch and then the store for each item, hence "psps".
  requirement(1, 0xFFFF, 0, {{10, 1, 0}, {0, 4, 1}, {12, 0, 0}, {14, 2, 0}});
  EXPECT_EQ(run(eb::requirement_record_check::address, CTX, 1, 0xFFFF, 0), 0u);
  EXPECT_EQ(asked, (std::vector<u32>{10, 14}));
  EXPECT_EQ(order, "psps");
  // The index is signed: -1 is the record before the table.
  EXPECT_EQ(psp_load_u16(0x0894932C - 26 + 4), 10u);
}

TEST_F(EquipKindsTest, StoredRecordLevelAndFlags) {
  // Record i (a signed halfword) of the stored list.
  auto at = [](u32 i) { return GS + 1352 + 12 * static_cast<u32>(static_cast<s16>(i)); };
  auto stored = [at](u32 i, u32 kind, u32 flags) {
    psp_store_u8(at(i) + 1, kind);
    psp_store_u16(at(i) + 4, flags);
  };
  auto flags = [at](u32 i) { return psp_load_u16(at(i) + 4); };
  struct Case {
    const char* what;
    u32 routine, a2, before, after;
  };
  // Raising keeps bits 4-7 and rebuilds the level: 0x59 gives 0x50 + 4. The flag setters leave the
  // level and high byte alone: 0x1D3 gains 0x20, then loses 0x10 and 0x80, ending at 0x163.
  const Case CASES[] = {
      {"raise 3", eb::stored_equip_level_raise::address, 0, 0x03, 0x04},
      {"raise 4 keeps 4", eb::stored_equip_level_raise::address, 0, 0xA4, 0xA4},
      {"raise 9 gives 4", eb::stored_equip_level_raise::address, 0, 0x59, 0x54},
      {"raise drops the high byte", eb::stored_equip_level_raise::address, 0, 0x0132, 0x0033},
      {"set 0x10 clears 0x20", eb::stored_equip_flag10_set::address, 0, 0x1A3, 0x193},
      {"clear 0x10", eb::stored_equip_flag10_set::address, 5, 0x1B3, 0x1A3},
      {"set 0x20 clears 0x10 and 0x80", eb::stored_equip_flag20_set::address, 0, 0x1D3, 0x163},
      {"clear 0x20", eb::stored_equip_flag20_set::address, 0x100, 0x1F3, 0x1D3},
      {"set 0x40", eb::stored_equip_flag40_set::address, 0, 0x1A2, 0x1E2},
      {"clear 0x40", eb::stored_equip_flag40_set::address, 1, 0x1F3, 0x1B3},
      {"set 0x80 clears 0x20", eb::stored_equip_flag80_set::address, 0, 0x133, 0x193},
      {"set 0x80 keeps 0x10", eb::stored_equip_flag80_set::address, 0, 0x112, 0x192},
      {"clear 0x80", eb::stored_equip_flag80_set::address, 2, 0x1F3, 0x173},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    stored(0xFFFF, 6, 0x1FF);  // the record before the list stays untouched
    stored(3, 6, c.before);
    stored(4, 5, c.before);
    // Just the low halfword of the index counts, so 0x10003 must change record 3.
    run(c.routine, CTX, 0x10003, c.a2);
    EXPECT_EQ(flags(3), c.after);
    run(c.routine, CTX, 4, c.a2);
    EXPECT_EQ(flags(4), c.before);  // another kind is left alone
    EXPECT_EQ(flags(0xFFFF), 0x1FFu);
  }
  stored(2, 6, 0x3B);
  stored(1, 5, 0x3B);
  struct Query {
    u32 index, routine, a2, result;
  };
  // 0x3B is flags 0x30 with level 11, which the getter returns without a cap. One shared bit is
  // enough for the flag test: 0xC4 shares none with 0x3B, 0xC5 shares bit 0. Record -1 is still
  // kind 6 from the loop above.
  const Query QUERIES[] = {
      {2, eb::stored_equip_is_kind6::address, 0, 1},   {1, eb::stored_equip_is_kind6::address, 0, 0},
      {2, eb::stored_equip_flag_test::address, 0x10, 1}, {2, eb::stored_equip_flag_test::address, 0x40, 0},
      {2, eb::stored_equip_flag_test::address, 0, 0},    {2, eb::stored_equip_flag_test::address, 0xC4, 0},
      {2, eb::stored_equip_flag_test::address, 0xC5, 1}, {1, eb::stored_equip_flag_test::address, 0x10, 255},
      {2, eb::stored_equip_level_get::address, 0, 11},   {1, eb::stored_equip_level_get::address, 0, 0},
      {0xFFFF, eb::stored_equip_is_kind6::address, 0, 1},
  };
  for (const Query& q : QUERIES) {
    SCOPED_TRACE(q.index * 0x1000 + q.a2);
    EXPECT_EQ(run(q.routine, CTX, q.index, q.a2), q.result);
  }
  // The queries must not write to the record.
  EXPECT_EQ(flags(2), 0x3Bu);
}

}  // namespace
