// The area point lookup: the window's edges and the radius, the outputs of the first holding
// point (also for kind 0), the outputs left alone without a point, and the table and count gates.
#include <gtest/gtest.h>

#include <bit>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

// The lookup follows these addresses as a chain: the global pointer gives the manager, its first
// word the object, the object's first word the virtual table, and the function at +40 there
// returns the data block with the table pointer and count.
constexpr u32 AREA_MANAGER = 0x08C40000;
constexpr u32 AREA_OBJECT = 0x08C41000;
constexpr u32 AREA_TABLE = 0x08C42000;  // its virtual table
constexpr u32 AREA_DATA_FN = 0x08C43000;
constexpr u32 AREA_DATA = 0x08C44000;
constexpr u32 POINTS = 0x08C45000;
constexpr u32 OUT_POSITION = 0x08C46000;
constexpr u32 OUT_ANGLE = 0x08C46100;
constexpr u32 OUT_VALUE = 0x08C46200;
// Every byte is the same, so a store narrower than a word shows up as exactly the bytes it
// replaced.
constexpr u32 UNTOUCHED = 0xA5A5A5A5;

class AreaPointFindTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, AREA_OBJECT);
    psp_store_u32(AREA_OBJECT, AREA_TABLE);
    psp_store_u32(AREA_TABLE + 40, AREA_DATA_FN);
    // Logging the argument lets the tests check both how often the object is asked and that it is
    // passed as its own first argument.
    logged(AREA_DATA_FN, "data", {R_A0}, [] { return AREA_DATA; });
    psp_store_u32(AREA_DATA + 16, POINTS);
    psp_store_float(PC + 512, 100.0f);
    psp_store_float(PC + 516, 10.0f);
    psp_store_float(PC + 520, -300.0f);
  }
  // Writes one 24-byte record. The position starts at +4, and its three floats are what the lookup
  // copies out.
  static void point(u32 i, f32 x, f32 y, f32 z, f32 radius, u32 kind, u32 angle = 0x4000, u32 value = 0x1234) {
    const u32 p = POINTS + 24 * i;
    psp_store_u16(p, value);
    psp_store_u16(p + 2, kind);
    psp_store_float(p + 4, x);
    psp_store_float(p + 8, y);
    psp_store_float(p + 12, z);
    psp_store_float(p + 16, radius);
    psp_store_u16(p + 20, angle);
    psp_store_u16(p + 22, 0xEEEE);
  }
  u32 find(u32 count) {
    log.clear();
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(OUT_POSITION + i, UNTOUCHED);
    psp_store_u32(OUT_ANGLE, UNTOUCHED);
    psp_store_u32(OUT_VALUE, UNTOUCHED);
    // The count is a single byte that the lookup sign-extends, so 0x7F is the largest usable count
    // and 0x80 reads as -128.
    psp_store_u8(AREA_DATA + 62, count);
    reg(R_A0) = PC;
    reg(R_A1) = OUT_POSITION;
    reg(R_A2) = OUT_ANGLE;
    reg(R_A3) = OUT_VALUE;
    run(gt::area_point_find::address);
    return reg(R_V0);
  }
  // Whole words are compared, so even a byte or halfword store into the angle or value output is
  // noticed.
  static bool untouched() {
    return psp_load_u32(OUT_POSITION) == UNTOUCHED && psp_load_u32(OUT_POSITION + 8) == UNTOUCHED &&
           psp_load_u32(OUT_ANGLE) == UNTOUCHED && psp_load_u32(OUT_VALUE) == UNTOUCHED;
  }
};

TEST_F(AreaPointFindTest, WindowAndRadius) {
  struct Case {
    f32 dy, dx, dz, radius;
    bool inside;
  };
  // the character is at height 10, the point at 10 + dy: inside from the point 50 above the
  // character (its window's floor) to just under 50 below it
  const Case CASES[] = {
      {0.0f, 0.0f, 0.0f, 0.0f, true},      {50.0f, 0.0f, 0.0f, 1.0f, true},      {-50.0f, 0.0f, 0.0f, 1.0f, false},
      {-49.99f, 0.0f, 0.0f, 1.0f, true},   {50.01f, 0.0f, 0.0f, 1.0f, false},   {0.0f, 30.0f, 40.0f, 50.0f, true},
      {0.0f, 30.0f, 40.0f, 49.99f, false}, {0.0f, -30.0f, -40.0f, 50.0f, true}, {0.0f, 0.0f, 1.0f, 0.5f, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "dy " << c.dy << " dx " << c.dx << " dz " << c.dz << " r " << c.radius);
    // With dy 50 the window is [10, 110) and holds the character's height 10; with dy -50 it is
    // [-90, 10) and just misses it. Offsets 30 and 40 give a distance of exactly 50, which a
    // radius of 50 still holds because the comparison includes equality.
    point(0, 100.0f + c.dx, 10.0f + c.dy, -300.0f + c.dz, c.radius, 31);
    EXPECT_EQ(find(1), c.inside ? 31u : 0u);
    EXPECT_EQ(untouched(), !c.inside);
    // The object is asked twice, once for the table pointer and once for the count, whether or not
    // a point holds the character.
    EXPECT_EQ(log, (std::vector<std::string>{"data " + num(AREA_OBJECT), "data " + num(AREA_OBJECT)}));
  }
}

TEST_F(AreaPointFindTest, FirstHoldingPointGivesItsOutputs) {
  point(0, 5000.0f, 10.0f, 0.0f, 10.0f, 22);
  // Offsets 3 and -4 put this point at distance 5, exactly its radius. Point 2 is centred on the
  // character and would hold it too, so the result shows that table order decides, not nearness.
  point(1, 103.0f, 20.0f, -304.0f, 5.0f, 33, 0xC123, 0xAB77);
  point(2, 100.0f, 10.0f, -300.0f, 20.0f, 34);
  EXPECT_EQ(find(3), 33u);
  EXPECT_EQ(psp_load_float(OUT_POSITION), 103.0f);
  EXPECT_EQ(psp_load_float(OUT_POSITION + 4), 20.0f);
  EXPECT_EQ(psp_load_float(OUT_POSITION + 8), -304.0f);
  EXPECT_EQ(psp_load_u32(OUT_ANGLE), 0xA5A5C123u);  // a halfword
  EXPECT_EQ(psp_load_u32(OUT_VALUE), 0xA5A5A577u);  // the low byte only
  EXPECT_EQ(psp_load_u32(OUT_POSITION + 12), UNTOUCHED);  // nothing past the three floats
}

// A result of 0 can mean either no point or a point of kind 0; only the written outputs tell them
// apart. Had the search gone on, the second record would have given 25.
TEST_F(AreaPointFindTest, KindZeroStillEndsTheSearch) {
  point(0, 100.0f, 10.0f, -300.0f, 10.0f, 0, 0x0101, 0x0002);
  point(1, 100.0f, 10.0f, -300.0f, 10.0f, 25);
  EXPECT_EQ(find(2), 0u);
  EXPECT_EQ(psp_load_u32(OUT_ANGLE) & 0xFFFF, 0x0101u);
  EXPECT_EQ(psp_load_u32(OUT_VALUE) & 0xFF, 2u);
}

TEST_F(AreaPointFindTest, CountBoundsTheTable) {
  point(0, 5000.0f, 10.0f, 0.0f, 10.0f, 22);
  point(1, 100.0f, 10.0f, -300.0f, 10.0f, 23);
  EXPECT_EQ(find(1), 0u);  // only the first record counts
  EXPECT_TRUE(untouched());
  for (u32 count : {0u, 0x80u, 0xFFu}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(find(count), 0u);  // zero or negative
    EXPECT_TRUE(untouched());
  }
  // The search stops at the second record, so the other 125 that the count allows are never read.
  EXPECT_EQ(find(0x7F), 23u);
  // This is the height of record 1. Comparisons with a NaN are false, so the record is skipped and
  // the search runs out.
  psp_store_float(POINTS + 24 + 8, std::bit_cast<f32>(0x7FC00000u));  // a NaN height fails the window
  EXPECT_EQ(find(2), 0u);
}

TEST_F(AreaPointFindTest, NoTableAsksOnce) {
  point(0, 100.0f, 10.0f, -300.0f, 10.0f, 30);
  // The point would hold the character, but a null table pointer returns 0 before the count is
  // requested, which leaves a single call in the log.
  psp_store_u32(AREA_DATA + 16, 0);
  EXPECT_EQ(find(1), 0u);
  EXPECT_TRUE(untouched());
  EXPECT_EQ(log, (std::vector<std::string>{"data " + num(AREA_OBJECT)}));
}

}  // namespace
