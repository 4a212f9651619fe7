/*
 * Checks the shot handler by running it once per case and comparing the full list of logged calls
 * and the fields it wrote. The first tests enter at step 0, which fresh guest memory already
 * holds, and cover the motion, the pouch and the copied slot fields. The later ones set the step
 * to 1 or more and cover the chains, the step change at frame 8 and the quarter turn. Since fakes
 * stand in for the callees, an item given away never lowers the pouch count, and tests about an
 * emptied slot store that count themselves.
 */
#include "game/game_task/object_field_cluster_3/pc_action_set_test_fixture.h"

using V = std::vector<std::string>;

// Starts from a local player with slot 3 both selected and under the cursor, holding two of item
// 0x0123. The stock, the two bytes at +1660 and +1661 and the slot all differ from 0, so a copy
// that was made can be told from one that was not.
class PcActionShotTest : public PcActionSetTest {
 protected:
  void SetUp() override {
    PcActionSetTest::SetUp();
    psp_store_u8(PC + 1526, 3);   // the selected slot
    psp_store_u16(PC + 1670, 3);  // under the cursor
    pouch(3, 0x0123, 2);
    psp_store_u16(PC + 1606, 2);
    psp_store_u8(PC + 1660, 4);
    psp_store_u8(PC + 1661, 6);
    psp_store_u16(PC + 1650, 77);
    level = 2;
  }
  void copies_untouched() {
    // These targets are not set up anywhere, so 0 means that the handler left before copying.
    EXPECT_EQ(psp_load_u16(PC + 1602), 0u);
    EXPECT_EQ(psp_load_u8(PC + 1604), 0u);
    EXPECT_EQ(psp_load_u8(PC + 1605), 0u);
    EXPECT_EQ(psp_load_u8(PC + 4351), 0u);
  }
};

// The delay starts at 9 to show that it is pulled to 5, and item 0x0123 appears in the log as 291.
TEST_F(PcActionShotTest, FirstFrameShootsAtTheLevelAndUsesAnItem) {
  psp_store_u8(PC + 1380, 9);
  run(SHOT, 0);
  EXPECT_EQ(log, (V{"mode 0 1 0", "pose 1409 1410", "motion 1408 0 0", "level", "shots", "switch", "give 291 -1"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(PC + 471), 255u);
  EXPECT_EQ(psp_load_u8(PC + 1380), 5u);       // a running delay held at 5
  EXPECT_EQ(psp_load_u8(PC + 1550), 2u);       // the level's low byte
  EXPECT_EQ(psp_load_u16(PC + 1650), 0u);      // hold timer cleared
  EXPECT_EQ(psp_load_u16(PC + 1602), 2u);      // the cursor count copied
  EXPECT_EQ(psp_load_u8(PC + 1604), 4u);
  EXPECT_EQ(psp_load_u8(PC + 1605), 6u);
  EXPECT_EQ(psp_load_u8(PC + 4351), 3u);
  EXPECT_EQ(psp_load_u16(PC + 1670), 3u);      // the slot still holds items: the cursor stays
}

// The delay is left at 0 here: only a running one is set to 5, so a handler that stored 5
// regardless would fail.
TEST_F(PcActionShotTest, VariantOneShootsMotion1415AndNoDelayStaysNone) {
  run(SHOT, 1);
  EXPECT_EQ(log, (V{"mode 0 1 0", "pose 1416 1417", "motion 1415 0 0", "level", "shots", "switch", "give 291 -1"}));
  EXPECT_EQ(psp_load_u8(PC + 1380), 0u);
}

// With 255 in +1526 the handler stops after the spawn, so the level and the cleared timer are the
// last things it writes.
TEST_F(PcActionShotTest, NoSelectedSlotStillShootsButLeavesThePouch) {
  psp_store_u8(PC + 1526, 255);
  run(SHOT, 0);
  EXPECT_EQ(log, (V{"mode 0 1 0", "pose 1409 1410", "motion 1408 0 0", "level", "shots"}));
  EXPECT_EQ(psp_load_u8(PC + 1550), 2u);
  EXPECT_EQ(psp_load_u16(PC + 1650), 0u);
  copies_untouched();
}

TEST_F(PcActionShotTest, TheModeSwitchKeepsTheItem) {
  switch_answer = 0x100;  // only the low byte counts: 0 uses the item up
  run(SHOT, 0);
  EXPECT_EQ(log.back(), "give 291 -1");
  switch_answer = 0xFF01;
  // The first run left step 1, and without this the second would take the later-frames path and
  // never ask the switch.
  set_step(0);
  run(SHOT, 0);
  EXPECT_EQ(log.back(), "switch");
  // Keeping the item does not skip the copies: the shot's slot is still recorded.
  EXPECT_EQ(psp_load_u8(PC + 4351), 3u);
}

TEST_F(PcActionShotTest, TheLastItemMovesTheCursorBeforeTheCopies) {
  // Stored before the run, because the give fake only logs. The handler reads this 0 right after
  // the call and starts the search.
  pouch(3, 0x0123, 0);  // what item_give_local left
  pouch(7, 0x0456, 9);
  search_answer = 7;
  run(SHOT, 0);
  EXPECT_EQ(log, (V{"mode 0 1 0", "pose 1409 1410", "motion 1408 0 0", "level", "shots", "switch", "give 291 -1",
                    "search 24 2", "cursor"}));
  EXPECT_EQ(psp_load_u16(PC + 1670), 7u);
  EXPECT_EQ(psp_load_u16(PC + 1606), 9u);
  // The copy shows 9, the new slot's count, while the recorded shot slot remains 3, which pins the
  // order of cursor move and copies.
  EXPECT_EQ(psp_load_u16(PC + 1602), 9u);
  EXPECT_EQ(psp_load_u8(PC + 4351), 3u);
}

TEST_F(PcActionShotTest, TheCursorMovesOnlyFromTheEmptiedSlot) {
  struct Case {
    const char* what;
    u32 cursor, count;
    bool moves;
  };
  const Case CASES[] = {
      {"negative count", 3, 0xFFFF, true},
      {"one left", 3, 1, false},
      {"cursor elsewhere, its slot empty", 5, 0, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    set_step(0);
    psp_store_u16(PC + 1670, c.cursor);
    // Writes the slot under the cursor. In the last case that is slot 5, while slot 3 is the one
    // shot from, so its count of 0 must not start a search.
    pouch(c.cursor, 0x0123, c.count);
    run(SHOT, 0);
    // When the cursor moves, its refresh is the last call logged; otherwise the log ends with the
    // give line.
    EXPECT_EQ(log.back() == "cursor", c.moves);
  }
}

TEST_F(PcActionShotTest, AnotherPlayersShotOnlyCopies) {
  // Changes the character's id only; the slot and pouch stay as set up, so the missing switch and
  // give lines come from the local check alone.
  remote();
  run(SHOT, 0);
  EXPECT_EQ(log, (V{"mode 0 1 0", "pose 1409 1410", "motion 1408 0 0", "level", "shots"}));
  EXPECT_EQ(psp_load_u16(PC + 1602), 2u);
  EXPECT_EQ(psp_load_u8(PC + 1604), 4u);
  EXPECT_EQ(psp_load_u8(PC + 1605), 6u);
  EXPECT_EQ(psp_load_u8(PC + 4351), 3u);
}

TEST_F(PcActionShotTest, LaterFramesChainFromTheVariantsFrame) {
  struct Case {
    const char* what;
    u32 variant;
    f32 frame;
    bool run;
    u32 pressed, held, gauge, command;
    V want;
  };
  const Case CASES[] = {
      {"motion ended", 0, 50, false, 0x4000, 0, 100, 2, {"request 1 7 5"}},
      {"before frame 40", 0, 39.5f, true, 0x4000, 0, 100, 2, {}},
      {"variant 1 from frame 22", 1, 22, true, 0x4000, 0, 100, 0, {"request 1 8 4"}},
      {"variant 1 before frame 22", 1, 21, true, 0x4000, 0, 100, 0, {}},
      {"cross, no stick", 0, 40, true, 0x4000, 0x0FFFFF, 75, 0, {"request 1 8 4"}},
      {"cross, gauge 74", 0, 40, true, 0x4000, 0, 74, 0, {}},
      {"cross, gauge 74, command held", 0, 40, true, 0x4000, 0, 74, 2, {"request 1 15 5"}},
      {"command held", 0, 45, true, 0, 0, 100, 2, {"request 1 15 5"}},
      {"nothing", 0, 45, true, 0xBFFF, 0, 100, 1, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // Any step other than 0 reaches the chains; it is set again for each case so that no case
    // depends on the one before.
    set_step(1);
    frame = c.frame;
    running(c.run);
    psp_store_u32(PC + 1156, c.pressed);
    // 0x0FFFFF holds down the twenty bits below 0x100000 and still counts as no stick, so the
    // handler must mask the stick bits out.
    psp_store_u32(PC + 1152, c.held);
    psp_store_u16(PC + 1370, c.gauge);
    psp_store_u32(PC + 4388, c.command);
    run(SHOT, c.variant);
    // An empty list means no request at all. The pressed value 0xBFFF in the last case is every
    // low bit except cross, which must not chain.
    EXPECT_EQ(log, c.want);
  }
}

TEST_F(PcActionShotTest, Layer1CrossingFrame8EntersStep2) {
  running(true);
  crossing = 8.0f;
  crossing_layer = 1;
  set_step(1);
  // frame is still 0, so the handler stops at the frame 40 test and only the step can change.
  run(SHOT, 0);
  EXPECT_EQ(step(), 2u);
  set_step(3);
  run(SHOT, 0);
  EXPECT_EQ(step(), 3u);  // only from step 1
  // The same frame crossed on layer 0 must not advance the step.
  crossing_layer = 0;
  set_step(1);
  run(SHOT, 0);
  EXPECT_EQ(step(), 1u);
}

TEST_F(PcActionShotTest, CrossWithTheStickTurnsByAQuarterOutsideTheMiddle) {
  struct Case {
    u32 stick, option, camera, yaw;
    u32 want_yaw;
    bool asks_camera;
  };
  // r = stick + 0x4000, or camera + 0x4000 + r - yaw with the camera option.
  const Case CASES[] = {
      {23666 - 0x4000, 0, 0, 0x12345, 0x12345, false},           // r 23666: no turn
      {23665 - 0x4000, 0, 0, 0x12345, 0x2345 - 0x4000 + 0x10000, false},  // 23665: -0x4000, kept to 16 bits
      {41869 - 0x4000, 0, 0, 0x0100, 0x0100, false},              // 41869: no turn
      {41870 - 0x4000, 0, 0, 0xF000, 0x3000, false},              // 41870: +0x4000, wrapped
      {0, 1, 0x14000, 0x8000, 0x4000, true},  // camera low half 0x4000: 0x4000 + 0x4000 + 0x4000 - 0x8000 < 23666
      {0x6000, 1, 0x1000, 0x0000, 0x4000, true},                 // 0x5000 + 0xA000 = 0xF000 >= 41870
      {0, 1, 0x6000, 0x0000, 0x4000, true},                     // 0xA000 + 0x4000 = 0xE000 >= 41870
      {0, 1, 0xFFFF2000, 0x0000, 0x0000, true},                 // 0x6000 + 0x4000 = 0xA000: the heading's high bits wrap away
      {0x6000, 2, 0x1000, 0x0000, 0x0000, false},                // option 2 is not the camera's: r 0xA000 no turn
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.stick);
    set_step(2);
    running(true);
    frame = 40;
    psp_store_u32(PC + 1156, 0x4000);
    // 0x100000 is one of the stick bits, which sends the cross press to the turning branch.
    psp_store_u32(PC + 1152, 0x100000);
    psp_store_u16(PC + 1370, 75);
    psp_store_u16(PC + 1180, c.stick);
    psp_store_u8(GS + 0x6ADE4, c.option);
    // The high bits must not matter: 0x14000 + 0x4000 + 0x4000 - 0x8000 is 0x14000, cut to 0x4000
    // (16384), so yaw 0x8000 turns down to 0x4000.
    camera_heading = c.camera;
    psp_store_u32(PC + 500, c.yaw);
    // A marker value, so that a turn which writes the aim heading can be told from a case that
    // leaves it alone.
    psp_store_u16(PC + 800, 0x7777);
    run(SHOT, 0);
    EXPECT_EQ(log, (c.asks_camera ? V{"camera", "request 0 28 4"} : V{"request 0 28 4"}));
    EXPECT_EQ(psp_load_u32(PC + 500), c.want_yaw);
    // An expected yaw equal to the starting one means no turn, and then the marker has to survive;
    // otherwise both fields must agree.
    EXPECT_EQ(psp_load_u16(PC + 800), c.want_yaw == c.yaw ? 0x7777u : c.want_yaw);
  }
}
