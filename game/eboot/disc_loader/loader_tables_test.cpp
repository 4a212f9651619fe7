// The loader's size queries over its two tables, and the de-scrambler's structure: whole words,
// substitution before key, one key step per word, a member in two chunks the same as in one.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

constexpr u32 FILE_SIZE = 0x0884ed24;
constexpr u32 FILE_SPAN = 0x0884ed94;
constexpr u32 DATA_FILE_PATH = 0x0884f86c;
constexpr u32 DESCRAMBLE_CHUNK = 0x0884e998;
constexpr u32 DESCRAMBLE = 0x0884ea1c;
constexpr u32 KEY_SEED = 0x0884ec3c;
constexpr u32 KEY_NEXT = 0x0884ecac;

constexpr u32 FS = 0x08A00000;
constexpr u32 DATA = 0x08A40000;
constexpr u32 SLOT = 0x08A50000;

// Fixture for the size queries: an object whose size table matches no file id until a test writes
// an entry.
class LoaderTablesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The queries mask the id to 16 bits, so these values above 0xFFFF can't match; an entry left
    // at zero would match file 0. Each entry is 8 bytes, the id first and the exact size after it.
    for (u32 i = 0; i < FILE_SYSTEM_SIZE_TABLE_ENTRIES; ++i) psp_store_u32(FS + FILE_SYSTEM_SIZE_TABLE + 8 * i, 0xFFFF0000 + i);
  }
  u32 query(u32 routine, u32 id) {
    reg(R_A0) = FS;
    reg(R_A1) = id;
    call(routine);
    return reg(R_V0);
  }
  // A member's space is the next id's start sector minus its own, so this also sets the start of
  // id + 1.
  static void sectors(u32 id, u32 start, u32 next) {
    psp_store_u32(FS + FILE_SYSTEM_SECTOR_TABLE + 4 * id, start);
    psp_store_u32(FS + FILE_SYSTEM_SECTOR_TABLE + 4 * (id + 1), next);
  }
};

TEST_F(LoaderTablesTest, SizeAndSpan) {
  sectors(10, 100, 103);
  EXPECT_EQ(query(FILE_SIZE, 10), 3u * 2048);
  EXPECT_EQ(query(FILE_SPAN, 0x1000A), 3u * 2048);  // low 16 bits
  psp_store_u32(FS + FILE_SYSTEM_SIZE_TABLE + 8 * 5, 10);
  psp_store_u32(FS + FILE_SYSTEM_SIZE_TABLE + 8 * 5 + 4, 5000);
  psp_store_u32(FS + FILE_SYSTEM_SIZE_TABLE + 8 * 700, 10);  // a later duplicate loses
  psp_store_u32(FS + FILE_SYSTEM_SIZE_TABLE + 8 * 700 + 4, 7000);
  // The size table takes precedence over the 3 x 2,048 = 6,144 bytes from the sectors, while the
  // span below still reports those.
  EXPECT_EQ(query(FILE_SIZE, 10), 5000u);
  EXPECT_EQ(query(FILE_SPAN, 10), 3u * 2048);
  EXPECT_EQ(query(FILE_SIZE, 0xFFFF), 0u);
  // The mask comes before the comparison with the no-file id, so 0x1FFFF counts as 0xFFFF.
  EXPECT_EQ(query(FILE_SIZE, 0x1FFFF), 0u);
  EXPECT_EQ(query(FILE_SPAN, 0xFFFF), 0u);
  // Equal start sectors make an empty member, and with no size entry its size comes out as 0.
  sectors(20, 500, 500);
  EXPECT_EQ(query(FILE_SIZE, 20), 0u);
  call(DATA_FILE_PATH);
  EXPECT_EQ(reg(R_V0), 0x0899A1DCu);
}

class DescrambleTest : public LoaderTablesTest {
 protected:
  void SetUp() override {
    LoaderTablesTest::SetUp();
    for (u32 v = 0; v < 256; ++v) psp_store_u8(0x0899A018 + v, static_cast<u8>(v * 7 + 3));  // a permutation
    // A stand-in key stream: counts the steps from the seeded sector.
    fake_logged(KEY_SEED, "", [this] { state = reg(R_A1) * 1000; });
    seeds.bind(call_log, KEY_SEED, 1);
    fake_fn(KEY_NEXT, [this] {
      EXPECT_EQ(reg(R_A0), FS);
      // The step number is repeated in all four bytes, so while it is small each byte of a word is
      // combined with the same value.
      reg(R_V0) = 0x01010101u * (++state);
    });
  }
  void descramble(u32 at, u32 length) {
    reg(R_A0) = FS;
    reg(R_A1) = at;
    reg(R_A2) = length;
    call(DESCRAMBLE);
  }
  u32 state = 0;
  callee_arg_list seeds;
};

TEST_F(DescrambleTest, WholeWordsSubstitutionThenKey) {
  for (u32 i = 0; i < 8; ++i) psp_store_u8(DATA + i, static_cast<u8>(i));
  psp_store_u8(DATA + 8, 0xEE);
  // A length of zero or less returns before any byte is changed or any key is drawn.
  descramble(DATA, 0);
  EXPECT_EQ(calls(KEY_NEXT), 0u);
  EXPECT_EQ(psp_load_u8(DATA), 0u);
  // The loop runs at offsets 0 and 4, both below 5, so bytes 5 to 7 are changed as well although
  // they lie past the length.
  descramble(DATA, 5);  // two words, two steps
  EXPECT_EQ(calls(KEY_NEXT), 2u);
  for (u32 i = 0; i < 8; ++i) {
    const u32 key = i < 4 ? 1 : 2;
    // Byte 0 becomes 3 and then 3 ^ 1 = 2; with the key applied first it would be 1 * 7 + 3 = 10,
    // so the order is checked too.
    EXPECT_EQ(psp_load_u8(DATA + i), static_cast<u8>((i * 7 + 3) ^ key)) << i;
  }
  EXPECT_EQ(psp_load_u8(DATA + 8), 0xEEu);
}

TEST_F(DescrambleTest, AMemberInTwoChunksEqualsOnePiece) {
  constexpr u32 BUFFER = 0x08A60000;
  constexpr u32 ONE_PIECE = 0x08A70000;
  sectors(3, 0x12345, 0x12350);
  for (u32 i = 0; i < 64; ++i) {
    psp_store_u8(BUFFER + i, static_cast<u8>(i * 13));
    psp_store_u8(ONE_PIECE + i, static_cast<u8>(i * 13));
  }
  psp_store_u16(SLOT + LOADER_REQUEST_FILE_ID, 3);
  psp_store_u32(SLOT + LOADER_REQUEST_BUFFER, BUFFER);
  // Only the first chunk seeds the keys. Each chunk takes 32 / 4 = 8 key steps, so the second must
  // go on at step 9, which is why chunks have to be handled in order.
  for (const auto& [offset, first] : {std::pair<u32, u32>{0, 1}, {32, 0}}) {
    psp_store_u32(SLOT + LOADER_REQUEST_CHUNK_OFFSET, offset);
    psp_store_u32(SLOT + LOADER_REQUEST_CHUNK_SIZE, 32);
    psp_store_u8(SLOT + LOADER_REQUEST_FIRST_CHUNK, first);
    reg(R_A0) = FS;
    reg(R_A1) = SLOT;
    call(DESCRAMBLE_CHUNK);
  }
  EXPECT_EQ(seeds, std::vector<u32>{0x12345});  // the chunk's sector, seeded once
  reg(R_A0) = FS;
  reg(R_A1) = 0x12345;
  // Puts the key stream back to the member's start, since the two chunks have moved it on by 16
  // steps. This call is logged as well, so the check for a single seed has to come before it.
  call(KEY_SEED);
  descramble(ONE_PIECE, 64);
  for (u32 i = 0; i < 64; ++i) EXPECT_EQ(psp_load_u8(BUFFER + i), psp_load_u8(ONE_PIECE + i)) << i;
}

}  // namespace
