// The message texts: the record getter's index and offset rules on a table at an odd address,
// every forwarder's table id and index translation, and the language file's asynchronous read.
#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/data_tables/data_tables_test_fixture.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace data_tables_test;

// Checks how a table id and an index become a record address, and how the block holding the tables
// is requested. Most tests build small tables in guest memory, run one routine and compare v0 with
// the table's start plus the stored offset. The getter's memcpy calls are recorded too, which
// tells a missing record, found only after reading its entry, from an index rejected beforehand.
// The load test instead builds a file-system object with a vtable and logs the call made through
// it.
class TextTablesTest : public DataTablesTest {};

TEST_F(TextTablesTest, RecordGetterOnAnOddTable) {
  const u32 start = text_table(2, 0x1001, {0x40, 0xFFFFFFFF, 0, 0x123});
  struct Case {
    u32 index, result;
    bool copied;
  };
  // Only the low 16 bits of the index count: 0x10003 reads entry 3, and 0x1FFFF becomes 0xFFFF,
  // which gives 0 without a copy. Offset 0 is a valid record at the table's start; only 0xFFFFFFFF
  // means missing.
  const Case CASES[] = {{0, start + 0x40, true},  {1, 0, true},  {2, start, true},
                        {0x10003, start + 0x123, true}, {0xFFFF, 0, false}, {0x1FFFF, 0, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.index);
    copies.clear();
    reg(R_S0) = 0x5050;
    EXPECT_EQ(run(eb::game_data_record_get::address, GS, 2, c.index), c.result);
    // An assertion that stops the test, since copies[0] is read next.
    ASSERT_EQ(copies.size(), c.copied ? 1u : 0u);
    if (c.copied) {
      EXPECT_EQ(copies[0].a1, start + 4 * (c.index & 0xFFFF));
      EXPECT_EQ(copies[0].a2, 4u);
      EXPECT_LT(copies[0].a0, STACK_TOP);  // a slot of the getter's frame
      EXPECT_GE(copies[0].a0, STACK_TOP - 32);
    }
  }
}

TEST_F(TextTablesTest, TableBase) {
  // The offset word alone is enough, because the routine never reads the table itself.
  psp_store_u32(GAME_DATA_TABLE_OFFSETS + 4 * 22, 0x777);
  EXPECT_EQ(run(eb::game_data_table_base::address, 0, 22), GAME_DATA_TABLES + 0x777);
  EXPECT_EQ(reg(R_V1), GAME_DATA_TABLES);
}

TEST_F(TextTablesTest, ForwardersByTableAndTranslation) {
  struct Case {
    u32 forwarder, id, translation;
  };
  // A translation of 0 marks a forwarder that passes its index on unchanged.
  const Case CASES[] = {
      {eb::game_data_table0_record::address, 0, 0},           {eb::game_data_table1_record::address, 1, 0},
      {eb::game_data_table2_record::address, 2, 0},           {eb::game_data_table3_record::address, 3, 0},
      {eb::game_data_table4_record::address, 4, 0x0899A1FC},  {eb::game_data_table5_record::address, 5, 0},
      {eb::game_data_table6_record::address, 6, 0x0899AAF8},  {eb::game_data_table7_record::address, 7, 0},
      {eb::game_data_table8_record::address, 8, 0x0899ADBC},  {eb::game_data_table9_record::address, 9, 0},
      {eb::game_data_table10_record::address, 10, 0x0899B124}, {eb::game_data_table11_record::address, 11, 0},
      {eb::game_data_table12_record::address, 12, 0x0899B46C}, {eb::game_data_table13_record::address, 13, 0},
      {eb::game_data_table14_record::address, 14, 0x0899B7A4}, {eb::game_data_table15_record::address, 15, 0},
      {eb::game_data_table16_record::address, 16, 0x0899BAD8}, {eb::game_data_table17_record::address, 17, 0},
      {eb::game_data_table18_record::address, 18, 0},          {eb::game_data_table21_record::address, 21, 0},
      {eb::game_data_table22_record::address, 22, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.id);
    // Entry 3 is the record 0x100 + id, entry 5 is missing.
    const u32 start = text_table(c.id, 0x100 * c.id + 0x40, {0, 0, 0, 0x100 + c.id, 0, 0xFFFFFFFF});
    if (c.translation == 0) {
      EXPECT_EQ(run(c.forwarder, GS, 0x10003), start + 0x100 + c.id);
      EXPECT_EQ(run(c.forwarder, GS, 0xFFFF), 0u);
    } else {
      psp_store_u16(c.translation + 2 * 7, 3);   // index 7 is entry 3
      psp_store_u16(c.translation + 2 * 8, 0xFFFF);
      psp_store_u16(c.translation + 2 * 9, 5);
      // The index is cut to 16 bits before translation: 0x20007 reads slot 7, which gives entry 3.
      // Slot 8 yields the "no index" value and slot 9 a missing entry, so both return 0.
      EXPECT_EQ(run(c.forwarder, GS, 0x20007), start + 0x100 + c.id);
      EXPECT_EQ(run(c.forwarder, GS, 8), 0u);
      EXPECT_EQ(run(c.forwarder, GS, 9), 0u);
      // Cleared so that a later forwarder reading this translation table by mistake gets entry 0
      // and fails.
      psp_store_u16(c.translation + 2 * 7, 0);
    }
  }
}

TEST_F(TextTablesTest, LoadStartReadsTheLanguageFile) {
  constexpr u32 WA = 0x08400000, FS = 0x08B00000, VTABLE = 0x08B10000, READ = 0x08C00000;
  psp_store_u32(WORK_AREA_PTR, WA);
  psp_store_u32(FILE_SYSTEM_PTR, FS);
  psp_store_u32(FS, VTABLE);
  psp_store_u32(VTABLE + 52, READ);
  psp_store_u32(WA + WORK_AREA_LANGUAGE, 3);
  // File ids are two bytes each, so language 3 is at offset 6.
  psp_store_u16(GAME_DATA_LANGUAGE_FILES + 6, 0x1234);
  callee_words reads;
  fake_logged(READ, "", [&] {
    // The read is entered by a jump, so its v0 must come back as the routine's own result.
    reg(R_V0) = 0x77;
  });
  // Seven words cover a0 to a3 and t0 to t2.
  reads.bind(call_log, READ, 7);
  EXPECT_EQ(run(eb::text_tables_load_start::address), 0x77u);
  EXPECT_EQ(reads, (std::vector<std::vector<u32>>{{FS, 0x1234, GAME_DATA_TABLES, 0xFFFFFFFF, 0, 0, 1}}));
}

}  // namespace
