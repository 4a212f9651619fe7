// The progress-flag rolls, the state byte's rules on flag 34, the weighted random tables and
// the five records.
#include "game/eboot/data_tables/data_tables_test_fixture.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

// Runs the routines on emulated memory with the flag and random calls replaced by fakes, so a test
// picks the draws and then checks the bytes and calls that result. Setting or clearing a flag goes
// through op, which adds to the log and changes the flag set that the flag test fake reads back.
// State lasts through a test: flags raised by one run are seen by the next unless the test clears
// them. The record and table tests fill their targets with 0xEE first, so bytes that a routine
// leaves alone can be told from cleared ones.
class RandomProgressTest : public DataTablesTest {
 protected:
  void SetUp() override {
    DataTablesTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, 0x08400000);
    fake_fn(eb::progress_flag_set::address, [this] { op('+'); });
    fake_fn(eb::progress_flag_clear::address, [this] { op('-'); });
    // A clear flag answers 0x100, a nonzero word with a zero low byte, so a caller that tested the
    // whole register would take it for set.
    fake_fn(eb::progress_flag_test::address, [this] { reg(R_V0) = flags.count(reg(R_A1)) ? 1 : 0x100; });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08400000u);
      EXPECT_EQ(reg(R_A1), 1u);
      ++drawn;
      // Queued draws go out first, in order; once the queue is empty each further draw gets the
      // fixed value.
      reg(R_V0) = draws.empty() ? fixed : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
  }
  // Logs a call as sign, number and space, such as "+76 ", so a single string comparison checks
  // flags, directions and order together.
  void op(char what) {
    EXPECT_EQ(reg(R_A0), GS);
    log += what + std::to_string(reg(R_A1)) + " ";
    if (what == '+') flags.insert(reg(R_A1));
    else flags.erase(reg(R_A1));
  }
  std::set<u32> flags;
  std::string log;
  std::vector<u32> draws;
  u32 fixed = 0, drawn = 0;
};

TEST_F(RandomProgressTest, RandomiseRollsInOrder) {
  Calls resets;
  record(eb::state_nibble_flags_clear_bit1::address, resets);
  psp_store_u32(EQUIPMENT_DATA_PTR, 0x08D00000);
  fixed = 4660;  // even, mod 10 = 0
  run(eb::progress_flags_randomise::address, GS);
  // The log below shows 9 flags rolled alone and 15 pairs; with the state byte's roll that makes
  // 25 draws.
  EXPECT_EQ(drawn, 25u);
  EXPECT_EQ(log,
            "-78 -79 -80 -91 -434 -439 -440 +76 -77 +74 -75 +72 -73 +70 -71 +430 +431 -432 +435 -436 +437 -438 "
            "+59 +68 -69 +66 -67 +57 -58 +55 -56 +53 -54 +441 -442 +443 -444 +445 -446 ");
  EXPECT_EQ(psp_load_u8(GS + 0x44BD), 1u);  // (4660 & 3) + 1
  // Comparing whole vectors also demands exactly one call. Arguments a1 to a3 are matched against
  // themselves, so a0 is the one value checked.
  EXPECT_EQ(resets, (std::vector<Args>{{0x08D00000, resets[0].a1, resets[0].a2, resets[0].a3}}));
  log.clear();
  drawn = 0;
  // The full value 65554 is 4 mod 10 while its low half 18 is 8, which exposes a roll that fails
  // to mask to 16 bits.
  fixed = 0x10000 + 18;  // mod 10 = 8 (the low 16 bits), even
  run(eb::progress_flags_randomise::address, GS);
  // rfind with position 0 can match only at the start, making this a prefix check. At 8 both flags
  // of pair 76/77 are cleared, where 0 set the first and 5 sets the second.
  EXPECT_EQ(log.rfind("-78 -79 -80 -91 -434 -439 -440 -76 -77 -74 -75 ", 0), 0u);
  EXPECT_NE(log.find("-430 "), std::string::npos);
  EXPECT_NE(log.find("-59 "), std::string::npos);
  EXPECT_EQ(psp_load_u8(GS + 0x44BD), 3u);
  log.clear();
  fixed = 5;  // odd, mod 10 = 5
  run(eb::progress_flags_randomise::address, GS);
  EXPECT_EQ(log.rfind("+78 +79 +80 +91 +434 +439 +440 -76 +77 -74 +75 ", 0), 0u);
  EXPECT_NE(log.find("+430 "), std::string::npos);
  EXPECT_EQ(psp_load_u8(GS + 0x44BD), 2u);
}

TEST_F(RandomProgressTest, StateByteRules) {
  // No first-time rule: a draw 1..4, 1, and nothing.
  fixed = 7;
  // 7 & 3 is 3, plus 1 gives 4.
  run(eb::save_byte_44bd_roll::address, GS);
  EXPECT_EQ(psp_load_u8(GS + 0x44BD), 4u);
  run(eb::save_byte_44bd_reset::address, GS);
  EXPECT_EQ(psp_load_u8(GS + 0x44BD), 1u);
  psp_store_u8(GS + 0x44BD, 9);
  // 9 is outside what the roll and the reset write, so finding it again proves the byte was not
  // written.
  run(eb::save_byte_44bd_first_zero::address, GS);
  EXPECT_EQ(psp_load_u8(GS + 0x44BD), 9u);
  EXPECT_EQ(log, "");
  // Under the rule: 0 the first time with flag 34 set, then the later answers.
  psp_store_u32(GS + 0x6ADF8, 0x1000);
  // Flag 34 is cleared before each routine, so each one meets the first-time case by itself: it
  // raises the flag, stores 0 and takes no draw.
  for (const u32 routine : {u32{eb::save_byte_44bd_roll::address}, u32{eb::save_byte_44bd_reset::address},
                            u32{eb::save_byte_44bd_first_zero::address}}) {
    SCOPED_TRACE(routine);
    flags.clear();
    log.clear();
    drawn = 0;
    psp_store_u8(GS + 0x44BD, 9);
    run(routine, GS);
    EXPECT_EQ(log, "+34 ");
    EXPECT_EQ(psp_load_u8(GS + 0x44BD), 0u);
    EXPECT_EQ(drawn, 0u);
  }
  // Flag 34 is still set from the last pass of the loop. The low half 9 gives 4 mod 5, whereas the
  // full 65545 would give 0 and the roll without the rule (9 & 3) + 1 = 2.
  fixed = 0x10009;  // 9 mod 5
  psp_store_u8(GS + 0x44BD, 9);
  run(eb::save_byte_44bd_first_zero::address, GS);
  EXPECT_EQ(psp_load_u8(GS + 0x44BD), 9u);
  run(eb::save_byte_44bd_roll::address, GS);
  EXPECT_EQ(psp_load_u8(GS + 0x44BD), 4u);
  run(eb::save_byte_44bd_reset::address, GS);
  EXPECT_EQ(psp_load_u8(GS + 0x44BD), 1u);
  psp_store_u8(GS + 0x44BD, 9);
  run(eb::save_byte_44bd_set_one::address, GS);
  EXPECT_EQ(psp_load_u8(GS + 0x44BD), 1u);
}

TEST_F(RandomProgressTest, Records) {
  Calls templates, inits;
  // Templates are 6 bytes apart, so the 30 bytes filled below cover the five of them with distinct
  // values.
  record(eb::unit_template_get::address, templates, [](const Args& a) { return 0x0899C8C8 + 6 * a.a1; });
  record(eb::unit_record_init::address, inits);
  for (u32 i = 0; i < 30; ++i) psp_store_u8(0x0899C8C8 + i, 0x80 + i);
  // The four extra bytes past the fifth record catch a write that runs over the end.
  for (u32 i = 0; i < 5 * 112 + 4; ++i) psp_store_u8(GS + 0x699B8 + i, 0xEE);
  run(eb::save_records_699b8_init::address, GS);
  for (u32 i = 0; i < 5; ++i) {
    const u32 r = GS + 0x699B8 + 112 * i;
    // Seven fixed or index bytes, then the six template bytes; record 2 ends in 0x8C to 0x91. The
    // init call is faked, so these bytes come from the routine under test.
    const u8 head[13] = {1, static_cast<u8>(i), 0, 1, 0, 0, static_cast<u8>(i), static_cast<u8>(0x80 + 6 * i),
                         static_cast<u8>(0x81 + 6 * i), static_cast<u8>(0x82 + 6 * i), static_cast<u8>(0x83 + 6 * i),
                         static_cast<u8>(0x84 + 6 * i), static_cast<u8>(0x85 + 6 * i)};
    for (u32 b = 0; b < 13; ++b) EXPECT_EQ(psp_load_u8(r + b), head[b]) << i << " " << b;
    EXPECT_EQ(psp_load_u8(r + 13), 0xEEu);
    EXPECT_EQ(inits[i], (Args{GS, r, 1, inits[i].a3}));
    EXPECT_EQ(templates[i].a1, i);
  }
  EXPECT_EQ(psp_load_u8(GS + 0x699B8 + 560), 0xEEu);
}

TEST_F(RandomProgressTest, WeightedTables) {
  // Every data row: values 100 + 10 x row + k with weights 30, 70, then 0s.
  const struct {
    // Each entry is 4 bytes, a 16-bit value and then its 16-bit weight, so stride is 4 x entries.
    // The tables lie back to back: 0x0899C51C + 5 x 48 = 0x0899C60C.
    u32 at, rows, entries, stride;
  } DATA[] = {{0x0899C51C, 5, 12, 48}, {0x0899C60C, 5, 11, 44}, {0x0899C6E8, 3, 7, 28}, {0x0899C73C, 3, 3, 12}};
  for (const auto& d : DATA) {
    for (u32 r = 0; r < d.rows; ++r) {
      for (u32 k = 0; k < d.entries; ++k) {
        psp_store_u16(d.at + d.stride * r + 4 * k, 100 + 10 * r + k);
        psp_store_u16(d.at + d.stride * r + 4 * k + 2, k == 0 ? 30 : k == 1 ? 70 : 0);
      }
    }
  }
  psp_store_u16(0x0899C73C + 2, 10);  // T4 row 0: a row that sums below 100 gives its last entry
  psp_store_u16(0x0899C73C + 6, 10);
  const u32 bases[3] = {0, 0xFFFFFFFF, 6};
  for (u32 i = 0; i < 3; ++i) psp_store_u32(0x0899CBFC + 4 * i, bases[i]);
  for (u32 i = 0; i < 0xA8; ++i) psp_store_u8(GS + 0x6A240 + i, 0xEE);
  psp_store_u8(GS + 0x6A239, 85);
  // Count draws odd (4 picks, +1), pick draws 29, 30, 99 in turn.
  std::vector<u32> seq;
  // Queues one output row's draws in the order they are consumed: the count draw, then one per
  // pick. A wrong count shifts the meaning of the draws after it.
  const auto row = [&seq](u32 count_draw, u32 picks) {
    seq.push_back(count_draw);
    // Taken mod 100, 29 is the last draw inside the first weight of 30, 130 becomes 30 and is the
    // first in the second, and 99 is the last of all.
    const u32 p[3] = {29, 130, 99};
    for (u32 i = 0; i < picks; ++i) seq.push_back(p[i % 3]);
  };
  for (u32 r = 0; r < 4; ++r) row(1, 4);
  row(0, 3);
  for (u32 r = 0; r < 5; ++r) row(0, 3);
  row(1, 4);
  row(0, 5);
  row(1, 8);
  row(1, 1);   // base 0 + 1
  row(0, 0);   // base -1: no picks
  row(1, 6);   // base 6 + 1, capped at 6
  // The closing draw comes after the tables and feeds the product checked at 0x6A23F.
  seq.push_back(3);
  draws = seq;
  run(eb::save_random_tables_init::address, GS);
  // A skipped count or pick would leave values in the queue.
  EXPECT_TRUE(draws.empty());
  // Output rows hold 16-bit values without weights, so k steps by 2 bytes here, against 4 in the
  // data.
  const auto t = [](u32 table, u32 stride, u32 r, u32 k) { return psp_load_u16(GS + table + stride * r + 2 * k); };
  EXPECT_EQ(t(0x6A240, 8, 0, 0), 100u);
  EXPECT_EQ(t(0x6A240, 8, 0, 1), 101u);
  EXPECT_EQ(t(0x6A240, 8, 0, 2), 101u);
  EXPECT_EQ(t(0x6A240, 8, 3, 3), 130u);
  EXPECT_EQ(t(0x6A240, 8, 4, 2), 141u);
  EXPECT_EQ(t(0x6A240, 8, 4, 3), 0u);  // cleared beyond the picks
  EXPECT_EQ(t(0x6A268, 8, 2, 2), 121u);
  EXPECT_EQ(t(0x6A268, 8, 2, 3), 0u);   // cleared beyond the picks
  EXPECT_EQ(t(0x6A290, 16, 0, 3), 100u);
  EXPECT_EQ(t(0x6A290, 16, 0, 4), 0u);
  // Picks cycle through three draws, so k = 4 uses p[1], which is 30 after the mod: the second
  // entry of row 1, 111.
  EXPECT_EQ(t(0x6A290, 16, 1, 4), 111u);
  EXPECT_EQ(t(0x6A290, 16, 1, 5), 0u);
  EXPECT_EQ(t(0x6A290, 16, 2, 7), 121u);
  EXPECT_EQ(t(0x6A2C0, 12, 0, 0), 102u);  // weights 10, 10, 0: 29 walks on to the row's last entry
  EXPECT_EQ(t(0x6A2C0, 12, 0, 1), 0u);
  // The base of -1 with an even count draw leaves the row without picks, yet its 0xEE filling must
  // still be zeroed.
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(t(0x6A2C0, 12, 1, k), 0u);
  EXPECT_NE(t(0x6A2C0, 12, 2, 5), 0u);
  EXPECT_EQ(psp_load_u16(GS + 0x6A2E4), 67u);
  // The factor 86 is the stored 85 plus 1, and the byte keeps 258 - 256 = 2.
  EXPECT_EQ(psp_load_u8(GS + 0x6A23F), 2u);  // 3 x 86 = 258
  EXPECT_EQ(psp_load_u8(GS + 0x6A2E6), 0xEEu);
}

}  // namespace
