// The object-creating item uses: each item's object and arguments, the count and the pouch (the
// game mode that uses no items up), the items that do nothing; and the use counter's wrap.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 MANAGER = 0x08C40000;

// The spawners and the calls made around them are replaced by logging fakes, so one run leaves its
// calls in order, with their argument registers. The use counter is not faked and is read back
// from guest memory.
class ItemUseObjectsTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x09C18FD0, MANAGER);
    logged(game::game_sub::spawn_class0c_in_front_of_actor::address, "front", {R_A0, R_A1, R_A2});
    logged(gt::spawn_task_object_38_static::address, "class38", {R_A0, R_A1, R_A2, R_A3});
    logged(gt::spawn_task_object_15::address, "class15", {R_A0, R_A1, R_A2});
    logged(gt::spawn_item_task_object::address, "placed", {R_A0, R_A1, R_A2, R_A3, R_T0});
    logged(game::eboot::player_save_list_contains::address, "saved", {R_A0, R_A1}, [this] { return saved; });
    logged(game::eboot::byte46_kind_switch::address, "phase", {R_A0, R_A1}, [this] { return phase; });
    logged(game::eboot::item_give_local::address, "give", {R_A0, R_A1, R_A2, R_A3});
    psp_store_u16(PC + 666, 0x1234);
  }
  // The log is cleared first, so an expected list covers exactly one run, while the counter
  // carries on from run to run.
  void use(u32 address, u32 item) {
    log.clear();
    psp_store_u16(PC + 1684, item);
    reg(R_A0) = PC;
    run(address);
  }
  u32 counter() const { return psp_load_u8(GAME_STATE + 59 + 140 * LOCAL_INDEX); }

  // Both answers are read when the fake is called, so a test can change them between runs. A phase
  // of 0 lets the item be given up.
  u32 saved = 0;
  u32 phase = 0;
};

TEST_F(ItemUseObjectsTest, KindObjectByItem) {
  struct Case {
    u32 item, saved;
    std::string object;
  };
  const std::string p = num(PC), m = num(MANAGER);
  // The variants are not in item order: 45 passes 3 and 46 passes 2. Items 84 and 88 appear with
  // both save-list answers, since only they choose their kind by it.
  const std::vector<Case> CASES = {
      {43, 0, "front " + p + " 3 0"},      {44, 0, "front " + p + " 3 1"},      {45, 0, "front " + p + " 3 3"},
      {46, 0, "front " + p + " 3 2"},      {80, 0, "class38 " + m + " " + p + " 22 0"},
      {84, 0, "class38 " + m + " " + p + " 4 0"},   {84, 1, "class38 " + m + " " + p + " 16 0"},
      {84, 0x100, "class38 " + m + " " + p + " 16 0"},  // the whole word is tested
      {85, 1, "class38 " + m + " " + p + " 16 0"},  {88, 0, "class38 " + m + " " + p + " 20 0"},
      {88, 1, "class38 " + m + " " + p + " 24 0"},  {89, 0, "class38 " + m + " " + p + " 24 0"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.item << " " << c.saved);
    saved = c.saved;
    const u32 before = counter();
    use(gt::item_use_spawn_kind_object::address, c.item);
    std::vector<std::string> expected;
    // Items 84 and 88 must ask before they spawn, because the answer picks the kind; the others
    // must not ask.
    if (c.item == 84 || c.item == 88) expected.push_back("saved " + p + " 8");
    expected.insert(expected.end(), {c.object, "phase " + num(GAME_STATE) + " 1", "give " + p + " " + num(c.item) + " -1 0"});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(counter(), (before + 1) & 0xFF);
  }
}

TEST_F(ItemUseObjectsTest, TaskObjectByItem) {
  struct Case {
    u32 item;
    std::string object;
  };
  const std::string p = num(PC), m = num(MANAGER);
  // For 79 and 868 the arguments after the user are its position at +512, kind 4 and the area from
  // +666, set to 0x1234 in SetUp.
  const std::vector<Case> CASES = {
      {78, "class15 " + m + " " + p + " 0"},
      {871, "class15 " + m + " " + p + " 0"},
      {79, "placed " + m + " " + p + " " + num(PC + 512) + " 4 " + num(0x1234)},
      {868, "placed " + m + " " + p + " " + num(PC + 512) + " 4 " + num(0x1234)},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.item);
    const u32 before = counter();
    use(gt::item_use_spawn_task_object::address, c.item);
    EXPECT_EQ(log, (std::vector<std::string>{c.object, "phase " + num(GAME_STATE) + " 1",
                                             "give " + p + " " + num(c.item) + " -1 0"}));
    EXPECT_EQ(counter(), before + 1);
  }
}

TEST_F(ItemUseObjectsTest, OtherItemsDoNothing) {
  // Mostly direct neighbours of accepted items, such as 42 and 47 around the range 43 to 46.
  for (u32 item : {0u, 42u, 47u, 79u, 81u, 86u, 90u, 1260u}) {
    SCOPED_TRACE(item);
    if (item != 79) {
      use(gt::item_use_spawn_kind_object::address, item);
      EXPECT_TRUE(log.empty());
    }
  }
  // Items 43 and 80 belong to the other spawner and must be refused here.
  for (u32 item : {0u, 43u, 77u, 80u, 869u, 870u, 872u, 1260u}) {
    SCOPED_TRACE(item);
    use(gt::item_use_spawn_task_object::address, item);
    EXPECT_TRUE(log.empty());
  }
  // An unmatched item skips the count as well as the pouch.
  EXPECT_EQ(counter(), 0u);
}

TEST_F(ItemUseObjectsTest, ModeWithoutUseKeepsTheItem) {
  for (u32 answer : {1u, 0x101u}) {
    SCOPED_TRACE(answer);
    phase = answer;
    use(gt::item_use_spawn_kind_object::address, 43);
    EXPECT_EQ(log.back(), "phase " + num(GAME_STATE) + " 1");
    use(gt::item_use_spawn_task_object::address, 78);
    EXPECT_EQ(log.back(), "phase " + num(GAME_STATE) + " 1");
  }
  // Two answers times two spawners gives 4: the use is counted even when the item is kept.
  EXPECT_EQ(counter(), 4u);
  phase = 0x100;  // only the low byte counts
  use(gt::item_use_spawn_task_object::address, 78);
  EXPECT_EQ(log.back(), "give " + num(PC) + " 78 -1 0");
}

TEST_F(ItemUseObjectsTest, CounterOfThePlayerWraps) {
  psp_store_u16(PC + 486, 5);
  psp_store_u8(GAME_STATE + 59 + 140 * 5, 255);
  // This is the byte after the counter: 255 + 1 must wrap to 0 without a carry into it.
  psp_store_u8(GAME_STATE + 60 + 140 * 5, 0x77);
  reg(R_A0) = PC;
  run(gt::item_use_count::address);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 59 + 140 * 5), 0u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 60 + 140 * 5), 0x77u);
  // The record is chosen by the character's index at +486, so the local player's counter stays 0.
  EXPECT_EQ(counter(), 0u);
  psp_store_u16(PC + 486, 0);
  reg(R_A0) = PC;
  run(gt::item_use_count::address);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 59), 1u);
}

}  // namespace
