// The item-use action's two stretches: the link scan (its match rules, the slot it starts from,
// +470 untouched without a match) and the loop-end count (the frame test, the second end's
// finish, the game mode that uses no items up); both leave through the handler's epilogue.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 WORLD = 0x08C40000;
constexpr u32 ACTORS = 0x08C48000;  // actor i at ACTORS + 0x800 i

using Log = std::vector<std::string>;

class ItemUseContinuationsTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    fake_fn(gt::staged_hand_over_return::address, [this] {
      log.push_back("epilogue");
      end_run();
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      log.push_back("window " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " +
                    std::to_string(static_cast<int>(guest_regs.f[12])));
      kit::reg(R_V0) = crossed;
    });
    logged(eb::actor_layer_motion_code_set::address, "motion", {R_A0, R_A1, R_A2, R_A3});
    logged(eb::byte46_kind_switch::address, "phase", {R_A1}, [this] { return phase; });
    logged(eb::item_give_local::address, "give", {R_A0, R_A1, R_A2, R_A3});
    psp_store_u16(PC + 666, 4);
    psp_store_u16(PC + 1684, 33);
  }
  static void actor(u32 slot, u32 area, u32 owner, u32 flags) {
    const u32 a = ACTORS + 0x800 * slot;
    psp_store_u32(WORLD + 4640 + 4 * slot, a);
    psp_store_u16(a + 666, area);
    psp_store_u8(a + 1590, owner);
    psp_store_u32(a + 1592, flags);
  }
  void scan(u32 first, u32 flag) {
    log.clear();
    psp_store_u8(PC + 470, 0x55);
    reg(R_S0) = PC;
    reg(R_A2) = WORLD;
    reg(R_T1) = first;
    reg(R_A3) = 4 * first;
    reg(R_A1) = flag;
    call(gt::owned_actor_match_scan::address);
  }
  void cycle_end() {
    log.clear();
    reg(R_S0) = PC;
    guest_regs.f[12] = 45.0f;
    call(gt::item_use_cycle_end::address);
  }
  u32 crossed = 1, phase = 0;
};

TEST_F(ItemUseContinuationsTest, LinkScan) {
  struct Case {
    u32 area, owner, flags, flag;
    bool links;
  };
  const Case CASES[] = {{4, LOCAL_INDEX, 0x40, 1, true},  {4, LOCAL_INDEX, 0xFFFF, 1, true}, {4, LOCAL_INDEX, 0x0, 0, true},
                        {4, LOCAL_INDEX, 0x40, 0, false}, {4, LOCAL_INDEX, 0xBF, 1, false},  {5, LOCAL_INDEX, 0x40, 1, false},
                        {4, LOCAL_INDEX + 1, 0x40, 1, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.area << " " << c.owner << " " << std::hex << c.flags << " " << c.flag);
    actor(19, c.area, c.owner, c.flags);  // the last slot is still looked at
    scan(0, c.flag);
    EXPECT_EQ(psp_load_u8(PC + 470), c.links ? c.flag : 0x55u);
    EXPECT_EQ(log, (Log{"epilogue"}));
  }
}

TEST_F(ItemUseContinuationsTest, LinkScanStartsAtItsSlot) {
  actor(2, 4, LOCAL_INDEX, 0x40);
  scan(3, 1);
  EXPECT_EQ(psp_load_u8(PC + 470), 0x55u);
  scan(2, 1);
  EXPECT_EQ(psp_load_u8(PC + 470), 1u);
  scan(20, 1);  // past the table: nothing is read
  EXPECT_EQ(psp_load_u8(PC + 470), 0x55u);
  actor(7, 4, LOCAL_INDEX, 0x40);
  scan(0, 0x101);  // the flag as a whole must be 1; its low byte is stored
  EXPECT_EQ(psp_load_u8(PC + 470), 0x55u);
}

TEST_F(ItemUseContinuationsTest, LinkScanReadsOnlyTheTwentySlots) {
  // A matching actor in the word after the table is not one of its slots.
  const u32 a = ACTORS + 0x800 * 20;
  psp_store_u32(WORLD + 4640 + 4 * 20, a);
  psp_store_u16(a + 666, 4);
  psp_store_u8(a + 1590, LOCAL_INDEX);
  psp_store_u32(a + 1592, 0x40);
  scan(0, 1);
  EXPECT_EQ(psp_load_u8(PC + 470), 0x55u);
  // Empty slots match nothing, even a character of area 0 and index 0 looking for flag 0.
  psp_store_u16(PC + 666, 0);
  psp_store_u16(PC + 486, 0);
  scan(0, 0);
  EXPECT_EQ(psp_load_u8(PC + 470), 0x55u);
}

TEST_F(ItemUseContinuationsTest, LoopEnds) {
  psp_store_u8(PC + 469, 2);
  psp_store_u8(PC + 470, 1);
  psp_store_u8(PC + 471, 0);
  cycle_end();
  EXPECT_EQ(log, (Log{"window " + num(PC + 128) + " 0 45", "epilogue"}));
  EXPECT_EQ(psp_load_u8(PC + 471), 1u);
  EXPECT_EQ(psp_load_u8(PC + 469), 2u);
  cycle_end();
  EXPECT_EQ(log, (Log{"window " + num(PC + 128) + " 0 45", "motion " + num(PC) + " 810 4 0", "phase 1",
                      "give " + num(PC) + " 33 -1 0", "epilogue"}));
  EXPECT_EQ(psp_load_u8(PC + 471), 2u);
  EXPECT_EQ(psp_load_u8(PC + 469), 3u);
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
  crossed = 0x100;  // the low byte: not crossed
  cycle_end();
  EXPECT_EQ(log, (Log{"window " + num(PC + 128) + " 0 45", "epilogue"}));
  EXPECT_EQ(psp_load_u8(PC + 471), 2u);
  crossed = 1;
  phase = 0x301;
  psp_store_u8(PC + 471, 0xFF);  // wraps to 0: counted, not finished
  cycle_end();
  EXPECT_EQ(psp_load_u8(PC + 471), 0u);
  EXPECT_FALSE(has("phase 1"));
  psp_store_u8(PC + 471, 1);
  cycle_end();
  EXPECT_TRUE(has("phase 1"));
  EXPECT_FALSE(has("give " + num(PC) + " 33 -1 0"));
}

}  // namespace
