#include <bit>

#include "game/game_task/companion/partner_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

class PartnerAreaPointsTest : public PartnerTest {
 protected:
  static constexpr u32 TABLE = 0x08C4A000;
  static constexpr u32 PLAY = 0x08C5E000;
  static constexpr u32 COVER = 0x08C40000;  // a kind-29 actor
  static constexpr u32 REGION = 12;

  void SetUp() override {
    PartnerTest::SetUp();
    psp_store_u32(0x08A62C7C, PLAY);
    psp_store_u16(PC + 666, REGION);
    psp_store_float(PC + 516, 50.0f);
    logged(eb::byte46_kind_switch::address, "switch", {R_A0, R_A1}, [this] { return switched; });
    logged(eb::play_area_record::address, "table", {R_A0, R_A1}, [this] { return table; });
    // The cover sphere of kind 29: offset (0, 10, 0), radius 100, both scaled by the actor's size.
    fake_fn(gt::kind_record_vector_read::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 29u);
      EXPECT_EQ(kit::reg(R_A2), 1u);
      EXPECT_EQ(kit::reg(R_A3), STACK_TOP - 192 + 16);
      const f32 sphere[5] = {0.0f, 10.0f, 0.0f, 7.0f, 100.0f};
      for (u32 i = 0; i < 5; ++i) psp_store_float(kit::reg(R_A3) + 4 * i, sphere[i]);
      kit::reg(R_V0) = 1;
      ++sphere_reads;
    });
  }
  // Record i at (x, y, z) with count n; the table ends after `records`.
  void record(u32 i, f32 x, f32 y, f32 z, u32 n = 1) {
    psp_store_float(TABLE + 24 * i, x);
    psp_store_float(TABLE + 24 * i + 4, y);
    psp_store_float(TABLE + 24 * i + 8, z);
    psp_store_u16(TABLE + 24 * i + 18, n);
    psp_store_float(TABLE + 24 * (i + 1), -1.0f);
  }
  u32 find() {
    reg(R_A0) = PC;
    run(gt::area_point_find_nearest::address);
    return reg(R_V0);
  }
  static u32 at(u32 i) { return TABLE + 24 * i; }
  u32 switched = 0, table = TABLE, sphere_reads = 0;
};

TEST_F(PartnerAreaPointsTest, NoTableNoPoint) {
  record(0, 10, 50, 0);
  switched = 2;
  EXPECT_EQ(find(), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"switch 0x8c70000 1"}));
  switched = 0;
  table = 0;
  log.clear();
  EXPECT_EQ(find(), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"switch 0x8c70000 1", "table 0x8c5e000 12"}));
  table = TABLE;
  psp_store_float(TABLE, -1.0f);  // the first record is the end mark
  EXPECT_EQ(find(), 0u);
  record(0, 10, 50, 0);
  EXPECT_EQ(find(), at(0));
}

TEST_F(PartnerAreaPointsTest, NearestWithinTheWindowsWithACount) {
  record(0, 1000.01f, 50, 0);    // too far
  record(1, 0, 50 + 601, 10);    // too high
  record(2, 0, 50 - 601, 10);    // too low
  record(3, 0, 50, 5, 0);        // no count
  record(4, 0, 50 + 600, 600);   // at the window's edge
  record(5, 600, 50 - 600, 800); // 1000 exactly, not nearer
  EXPECT_EQ(find(), at(4));
  record(6, 0, 0, 600);          // as near as record 4: the later one
  EXPECT_EQ(find(), at(6));
  psp_store_float(at(4) + 8, 700.0f);
  psp_store_float(at(6) + 8, 800.0f);
  EXPECT_EQ(find(), at(4));
  psp_store_u16(at(4) + 18, 0);
  psp_store_u16(at(6) + 18, 0);
  EXPECT_EQ(find(), at(5)) << "1000 exactly can be chosen";
  psp_store_float(at(5), 600.01f);
  EXPECT_EQ(find(), 0u);
  EXPECT_EQ(sphere_reads, 0u) << "no kind-29 actor";
}

TEST_F(PartnerAreaPointsTest, EndMarkIsAnExactMinusOne) {
  record(0, -1.0f, 50, 0, 5);
  record(1, 0, 50, 10);
  psp_store_float(at(0), -1.0f);
  EXPECT_EQ(find(), 0u);
  psp_store_float(at(0), std::bit_cast<f32>(0xBF800001u));  // just beyond -1.0: a record
  record(1, 0, 50, 10);
  psp_store_float(at(0) + 8, 0.0f);
  EXPECT_EQ(find(), at(0)) << "a record, 1.0000001 away, nearer than record 1";
}

TEST_F(PartnerAreaPointsTest, KindTwentyNineActorsCoverPoints) {
  record(0, 0, 50, 100);
  record(1, 0, 50, 300);
  // Size 2: centre (0, 0 + 10 x 2, 100), radius 200.
  slot(7, COVER);
  psp_store_u8(COVER + 488, 29);
  psp_store_u16(COVER + 666, REGION);
  psp_store_float(COVER + 512, 0.0f);
  psp_store_float(COVER + 516, 0.0f);
  psp_store_float(COVER + 520, 100.0f);
  for (u32 i = 0; i < 3; ++i) psp_store_float(COVER + 544 + 4 * i, 2.0f);
  psp_store_float(COVER + 556, 3.0f);  // not a size: the sphere's fourth float scales nothing
  // Record 0 is 30 from the centre (y 50 - 20): covered; record 1 is 200.x away: free.
  EXPECT_EQ(find(), at(1));
  EXPECT_EQ(sphere_reads, 2u);
  EXPECT_EQ(psp_load_u32(STACK_TOP - 192 + 160), GuestTest::RETURN_POINT) << "ra saved at +160 of the 192-byte frame";
  // A radius of exactly the distance still covers: record 1 at 200 from the centre.
  record(1, 0, 20, 300);
  sphere_reads = 0;
  EXPECT_EQ(find(), 0u);
  // Another region, or another kind: no cover.
  psp_store_u16(COVER + 666, REGION + 1);
  EXPECT_EQ(find(), at(0));
  psp_store_u16(COVER + 666, REGION);
  psp_store_u8(COVER + 488, 28);
  EXPECT_EQ(find(), at(0));
  // Every slot is tested: a covering actor after one that does not.
  psp_store_u8(COVER + 488, 29);
  slot(2, COVER + 0x1000);
  psp_store_u8(COVER + 0x1000 + 488, 29);
  psp_store_u16(COVER + 0x1000 + 666, REGION);
  psp_store_float(COVER + 0x1000 + 512, 5000.0f);
  record(1, 0, 50, 301);
  sphere_reads = 0;
  EXPECT_EQ(find(), at(1));
  EXPECT_EQ(sphere_reads, 4u);
  // The word after the last slot is not a slot.
  slot(7, 0);
  slot(2, 0);
  slot(20, COVER);
  EXPECT_EQ(find(), at(0));
  EXPECT_EQ(sphere_reads, 4u);
}

}  // namespace
