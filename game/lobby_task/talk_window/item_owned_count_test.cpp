// The owned item count test: the pouch list and the item box counted together.
#include <gtest/gtest.h>

#include "game/lobby_task/talk_window/workshop_test_fixture.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Handed out through ITEM_STORAGE_PTR; the fakes only compare it, so no storage contents are
// needed.
constexpr u32 STORAGE = 0x08D20000;

class ItemOwnedCountTest : public WorkshopTest {
 protected:
  // The fakes capture this and read item, pouch and box when called, so a test can change those
  // members after setup.
  void SetUp() override {
    WorkshopTest::SetUp();
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    fake_fn(eb::record_pair_table_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), item);
      reg(R_V0) = pouch;
    });
    fake_fn(eb::item_box_count::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), item);
      reg(R_V0) = box;
    });
  }
  // Runs the body with its three argument registers and returns v0, 1 when the count is met.
  u32 owned(u32 count) {
    reg(R_A0) = SCREEN;
    reg(R_A1) = item;
    reg(R_A2) = count;
    call(lt::item_owned_at_least::address);
    return reg(R_V0);
  }
  u32 item = 0x25, pouch = 0, box = 0;
};

TEST_F(ItemOwnedCountTest, NoItemIsAlwaysMetWithoutAsking) {
  // 0x10000 counts as no item because its low halfword is 0.
  for (u32 id : {0u, 0x10000u}) {
    item = id;
    for (u32 count : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu}) EXPECT_EQ(owned(count), 1u);
  }
  EXPECT_EQ(calls(eb::record_pair_table_lookup::address), 0u);
  EXPECT_EQ(calls(eb::item_box_count::address), 0u);
}

TEST_F(ItemOwnedCountTest, PouchAndBoxAreAddedAndComparedSigned) {
  // The pouch result is cut to 16 bits and sign-extended: 0xFFFF becomes -1 and misses a count of
  // 0, while 0x10005 becomes 5. The box result keeps all 32 bits, so 0x80000000 is negative.
  const struct {
    u32 pouch, box, count, met;
  } cases[] = {{3, 2, 5, 1},      {3, 2, 6, 0},        {0, 999, 1000, 0},     {1, 999, 1000, 1},
               {0, 0, 0, 1},      {0, 0, 1, 0},        {0xFFFF, 0, 0, 0},     {0x1FFFF, 0, 0xFFFFFFFF, 1},
               {0, 0, 0xFFFFFFFF, 1}, {0x10005, 0, 5, 1}, {0, 0x80000000u, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pouch << " " << c.box << " " << c.count);
    pouch = c.pouch;
    box = c.box;
    EXPECT_EQ(owned(c.count), c.met);
  }
}

TEST_F(ItemOwnedCountTest, TheWholeItemRegisterIsPassedOn) {
  item = 0x30025;  // low halfword decides the zero test only
  pouch = 1;
  EXPECT_EQ(owned(1), 1u);
}

}  // namespace
