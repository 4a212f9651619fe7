// The area point slot: the vertical window's edges, the radius, the first point winning, the
// empty and negative tables, and the announcement's payload and its silence for 0xFFFF.
#include <gtest/gtest.h>

#include <bit>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

// Runs the slot search and the announcement against an area built by hand in guest memory, with
// the virtual data getter and the network send replaced by logging fakes. SetUp writes a chain of
// pointers from a global through manager, object and virtual table to the getter, whose result
// leads to the point records. A test places records with point(), then find() stores the count,
// runs the search and returns its v0, while the log shows which calls were made.
constexpr u32 AREA_MANAGER = 0x08C40000;
constexpr u32 AREA_OBJECT = 0x08C41000;
constexpr u32 AREA_TABLE = 0x08C42000;   // its virtual table
constexpr u32 AREA_DATA_FN = 0x08C43000;
constexpr u32 AREA_DATA = 0x08C44000;
constexpr u32 POINTS = 0x08C45000;
constexpr u32 NET = 0x08C46000;

class AreaPointSlotsTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, AREA_OBJECT);
    psp_store_u32(AREA_OBJECT, AREA_TABLE);
    psp_store_u32(AREA_TABLE + 40, AREA_DATA_FN);
    logged(AREA_DATA_FN, "data", {R_A0}, [] { return AREA_DATA; });
    psp_store_u32(0x09A1DAEC, NET);
    // The payload lies in the caller's stack frame, so its two bytes are read during the call,
    // before that frame is closed.
    fake_fn(game::eboot::net_shared_msg_send::address, [this] {
      log.push_back("send " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " +
                    num(psp_load_u8(kit::reg(R_A2))) + " " + num(psp_load_u8(kit::reg(R_A2) + 1)));
    });
    psp_store_u32(AREA_DATA + 16, POINTS);
    psp_store_float(PC + 512, 100.0f);
    psp_store_float(PC + 516, 10.0f);
    psp_store_float(PC + 520, -300.0f);
  }
  static void point(u32 i, f32 x, f32 y, f32 z, f32 radius, u32 slot) {
    const u32 p = POINTS + 24 * i;
    psp_store_float(p + 4, x);
    psp_store_float(p + 8, y);
    psp_store_float(p + 12, z);
    psp_store_float(p + 16, radius);
    psp_store_u16(p + 22, slot);
  }
  u32 find(u32 count) {
    log.clear();
    psp_store_u8(AREA_DATA + 62, count);
    reg(R_A0) = PC;
    run(gt::area_point_slot_find::address);
    return reg(R_V0);
  }
};

// The window's lower edge is inside and its upper edge outside: dy 50 gives [10, 110), which holds
// height 10, and dy -50 gives [-90, 10), which does not. A distance equal to the radius holds, as
// with 30, 40 and 50.
TEST_F(AreaPointSlotsTest, WindowAndRadius) {
  struct Case {
    f32 dy, dx, dz, radius;
    u32 expected;
  };
  // the character is at height 10, the point at 10 + dy: inside while it is 50 below to 50 above
  const Case CASES[] = {
      {0.0f, 0.0f, 0.0f, 0.0f, 7},      {50.0f, 0.0f, 0.0f, 1.0f, 7},    {-50.0f, 0.0f, 0.0f, 1.0f, 0xFFFF},
      {-49.99f, 0.0f, 0.0f, 1.0f, 7},   {50.01f, 0.0f, 0.0f, 1.0f, 0xFFFF}, {0.0f, 30.0f, 40.0f, 50.0f, 7},
      {0.0f, 30.0f, 40.0f, 49.99f, 0xFFFF}, {0.0f, -30.0f, -40.0f, 50.0f, 7}, {0.0f, 1000.0f, 0.0f, 999.0f, 0xFFFF},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "dy " << c.dy << " dx " << c.dx << " dz " << c.dz << " r " << c.radius);
    point(0, 100.0f + c.dx, 10.0f + c.dy, -300.0f + c.dz, c.radius, 7);
    EXPECT_EQ(find(1), c.expected);
    // The getter is asked twice: first to see whether there is a table, then for the table and its
    // count.
    EXPECT_EQ(log, (std::vector<std::string>{"data " + num(AREA_OBJECT), "data " + num(AREA_OBJECT)}));
  }
}

TEST_F(AreaPointSlotsTest, FirstHoldingPointWinsAndTheCountBounds) {
  point(0, 5000.0f, 10.0f, 0.0f, 10.0f, 1);
  point(1, 100.0f, 10.0f, -300.0f, 10.0f, 2);
  point(2, 100.0f, 10.0f, -300.0f, 20.0f, 3);
  EXPECT_EQ(find(3), 2u);
  EXPECT_EQ(find(1), 0xFFFFu);   // only the first record counts
  EXPECT_EQ(find(0), 0xFFFFu);
  // The count is a signed byte: 0x80 reads as -128 and 0xFF as -1, so the loop is not entered.
  EXPECT_EQ(find(0x80), 0xFFFFu);  // negative
  EXPECT_EQ(find(0xFF), 0xFFFFu);
  point(0, 100.0f, 10.0f, -300.0f, 10.0f, 0x1234);
  EXPECT_EQ(find(0x7F), 0x1234u);
  psp_store_float(POINTS + 8, std::bit_cast<f32>(0x7FC00000u));  // a NaN height fails the window
  EXPECT_EQ(find(1), 0xFFFFu);
}

TEST_F(AreaPointSlotsTest, NoTableAsksOnce) {
  psp_store_u32(AREA_DATA + 16, 0);
  EXPECT_EQ(find(5), 0xFFFFu);
  EXPECT_EQ(log, (std::vector<std::string>{"data " + num(AREA_OBJECT)}));
}

TEST_F(AreaPointSlotsTest, AnnounceSendsTheLowByte) {
  struct Case {
    u32 slot;
    bool sent;
    u32 byte1;
  };
  // The 0xFFFF test looks at all 16 bits, so 0x1FF is sent although its low byte is 0xFF, and slot
  // 0 is sent too.
  const Case CASES[] = {{7, true, 7}, {0x1234, true, 0x34}, {0, true, 0}, {0xFFFF, false, 0}, {0x1FF, true, 0xFF}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.slot);
    point(0, 100.0f, 10.0f, -300.0f, 10.0f, c.slot);
    psp_store_u8(AREA_DATA + 62, 1);
    log.clear();
    reg(R_A0) = PC;
    run(gt::area_point_slot_announce::address);
    EXPECT_EQ(has("send " + num(NET) + " 5 0 " + num(c.byte1)), c.sent);
    EXPECT_EQ(log.size(), c.sent ? 3u : 2u);
  }
}

}  // namespace
