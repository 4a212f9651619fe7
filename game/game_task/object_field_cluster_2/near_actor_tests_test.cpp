// The near-actor tests: the radius in three dimensions, the kind and ready-byte filters, the
// menu byte, the kind-74 play-state byte and the table's last slot.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

// SetUp stores this base where the scan looks up its actor table; the slot pointers begin 4640
// bytes in.
constexpr u32 WORLD = 0x08C40000;
constexpr u32 ACTORS = 0x08C48000;  // actor i at ACTORS + 0x800 i
constexpr u32 PLAY = 0x08C30000;

// The player stands at (100, 20, -50) and actors are placed by offset from there, so a case's
// numbers are the distance itself. Changing the position in SetUp means changing it in actor()
// too.
class NearActorTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x09C121B0, WORLD);
    psp_store_u32(0x08A62C7C, PLAY);
    // The kind-74 scan does not start while this byte is 0, so it is set here to let both tests
    // run by default.
    psp_store_u8(PLAY + 1895, 1);
    psp_store_float(PC + 512, 100.0f);
    psp_store_float(PC + 516, 20.0f);
    psp_store_float(PC + 520, -50.0f);
  }
  // Points the slot at its own 0x800-byte block and rewrites kind, ready byte and position. A
  // second call for the same slot therefore replaces the first actor.
  static u32 actor(u32 slot, u32 kind, f32 dx, f32 dy, f32 dz, u32 ready = 1) {
    const u32 a = ACTORS + 0x800 * slot;
    psp_store_u32(WORLD + 4640 + 4 * slot, a);
    psp_store_u8(a + 488, kind);
    psp_store_u8(a + 1936, ready);
    psp_store_float(a + 512, 100.0f + dx);
    psp_store_float(a + 516, 20.0f + dy);
    psp_store_float(a + 520, -50.0f + dz);
    return a;
  }
  u32 near(u32 address) {
    reg(R_A0) = PC;
    run(address);
    return reg(R_V0);
  }
  u32 near10() { return near(gt::player_near_actor_kind10::address); }
  u32 near74() { return near(gt::player_near_actor_kind74::address); }
};

TEST_F(NearActorTest, RadiusCountsInThreeDimensions) {
  struct Case {
    f32 dx, dy, dz;
    u32 expected;
  };
  // The limit is inclusive, so exactly 300 counts. For (100, 200, 200.1) the squares add up to
  // about 90040, whose root is about 300.07, just outside.
  const Case CASES[] = {
      {0.0f, 300.0f, 0.0f, 1},   {0.0f, 301.0f, 0.0f, 0},   {0.0f, -300.0f, 0.0f, 1},  {300.0f, 0.0f, 0.0f, 1},
      {0.0f, 0.0f, -300.5f, 0},  {100.0f, 200.0f, 200.0f, 1},  // sqrt(10000 + 40000 + 40000) = 300
      {100.0f, 200.0f, 200.1f, 0}, {0.0f, 0.0f, 0.0f, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " " << c.dz);
    actor(19, 10, c.dx, c.dy, c.dz);  // the last slot is still looked at
    EXPECT_EQ(near10(), c.expected);
    // Reuses slot 19 with the other kind, so each scan finds its match only at the very end of the
    // table.
    actor(19, 74, c.dx, c.dy, c.dz);
    EXPECT_EQ(near74(), c.expected);
  }
}

TEST_F(NearActorTest, KindAndReadyByteFilter) {
  struct Case {
    u32 kind, ready, expected10, expected74;
  };
  // The ready byte has to equal 1: 2 and 0xFF are refused like 0. The neighbouring kinds 9, 11, 73
  // and 75 show that the kind is matched exactly.
  const Case CASES[] = {{10, 1, 1, 0}, {74, 1, 0, 1}, {10, 0, 0, 0}, {10, 2, 0, 0}, {74, 0xFF, 0, 0},
                        {11, 1, 0, 0}, {75, 1, 0, 0}, {9, 1, 0, 0},  {73, 1, 0, 0}, {0, 1, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.ready);
    actor(0, c.kind, 10.0f, 0.0f, 10.0f, c.ready);
    EXPECT_EQ(near10(), c.expected10);
    EXPECT_EQ(near74(), c.expected74);
  }
}

TEST_F(NearActorTest, LaterSlotsAreFoundPastFarAndEmptyOnes) {
  actor(0, 10, 1000.0f, 0.0f, 0.0f);
  actor(1, 74, 1000.0f, 0.0f, 0.0f);
  // Checked before the near actors exist, so the later hits can only come from slots 7 and 12.
  EXPECT_EQ(near10(), 0u);
  EXPECT_EQ(near74(), 0u);
  actor(7, 10, 0.0f, 0.0f, 100.0f);  // slots 2..6 are empty
  actor(12, 74, 0.0f, 0.0f, 100.0f);
  EXPECT_EQ(near10(), 1u);
  EXPECT_EQ(near74(), 1u);
}

TEST_F(NearActorTest, MenuByteAndPlayStateGate) {
  actor(3, 10, 0.0f, 0.0f, 0.0f);
  actor(4, 74, 0.0f, 0.0f, 0.0f);
  psp_store_u8(GAME_STATE + 16, 1);
  EXPECT_EQ(near10(), 0u);
  EXPECT_EQ(near74(), 0u);
  psp_store_u8(GAME_STATE + 16, 0);
  psp_store_u8(PLAY + 1895, 0);  // only the kind-74 test reads it
  EXPECT_EQ(near10(), 1u);
  EXPECT_EQ(near74(), 0u);
  // 0x80 has bit 0 clear and still opens the scan, since the byte is tested for being nonzero.
  psp_store_u8(PLAY + 1895, 0x80);
  EXPECT_EQ(near74(), 1u);
}

}  // namespace
