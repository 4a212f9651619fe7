// The item box screen's input: cursor wrap-around, closing, the lock and the answer wait, every
// check before a take, and the take itself locally and in network play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// The globals written at 0x08A62C6C to 0x08A631A0 share a region with CHAR, but the highest
// character offset used here is 1556, so record fields and globals do not overlap.
constexpr u32 CTX = 0x08A00000, GS = 0x08A20000, SM = 0x08A40000, CHAR = 0x08A60000, WA = 0x08000000;
constexpr u32 SWITCH = 0x08A78000, LINK = 0x08A79000;
constexpr u32 UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80, CIRCLE = 0x2000, CROSS = 0x4000;

// Runs the guest routine against fakes that check their arguments and append a short line to the
// log. Comparing the whole log therefore proves which calls were made, in what order, and that a
// refused take stopped at the expected check. The fakes' answers come from the fields below, which
// a test sets before it runs a frame.
class ItemBoxInputTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // These globals hold pointers to the records, so each test can fill plain memory at the bases
    // above and the guest code finds it through them.
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A62D8C, SM);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(0x08A62C7C, SWITCH);
    psp_store_u32(0x09A1DAEC, LINK);
    // GS + 40 and CHAR + 486 must agree for the input to run. The test with another player's
    // character changes only the second value and expects nothing to happen.
    psp_store_u8(GS + 40, 2);
    psp_store_u16(CHAR + 486, 2);
    // Bit 0x2 is the open box, the bit that CIRCLE flips. The network take adds 0x10000 beside it
    // while an answer is awaited.
    psp_store_u32(CHAR + 1556, 0x2);
    // Only the sound number in a2 reaches the log. The other arguments, including the first stack
    // word, must be zero and are checked on each request.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SM);
      EXPECT_EQ(reg(R_A1), 0u);
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log.push_back("sound " + std::to_string(reg(R_A2)));
    });
    // This fake leaves no log line, so a test that must prove it was not reached counts its calls
    // instead.
    fake_fn(eb::buttons_unless_blocked::address, [this] { reg(R_V0) = buttons; });
    fake_fn(eb::kind_table_select::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      log.push_back("kind " + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::pouch_count_item::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      log.push_back("count " + std::to_string(reg(R_A1)));
      reg(R_V0) = in_pouch;
    });
    fake_fn(eb::pouch_has_empty_slot::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      log.push_back("empty");
      reg(R_V0) = empty_slot;
    });
    fake_fn(eb::pouch_item_room::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      log.push_back("room " + std::to_string(reg(R_A1)));
      reg(R_V0) = room;
    });
    // The count is logged as signed, so a stack count of 0xFFFE appears as -2.
    fake_fn(eb::item_give_local::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back("give " + std::to_string(reg(R_A1)) + " " + std::to_string(static_cast<s32>(reg(R_A2))));
    });
    // Byte 1 of the message carries the cell number, and it is read during the call while the
    // guest's buffer is still filled.
    fake_fn(eb::adhoc_message_send::address, [this] {
      EXPECT_EQ(reg(R_A0), LINK);
      log.push_back("send " + std::to_string(reg(R_A1)) + " cell " + std::to_string(psp_load_u8(reg(R_A2) + 1)));
    });
  }

  // Pressed buttons go through a global and held ones through the faked call, so a test can drive
  // them apart: CROSS acts from the first, the directions and CIRCLE from the second.
  void frame(u32 pressed, u32 held) {
    psp_store_u32(0x08A62C6C, pressed);
    buttons = held;
    reg(R_A0) = CTX;
    reg(R_A1) = CHAR;
    call(eb::item_box_input::address);
  }
  u32 cursor() { return psp_load_u8(CHAR + 1373); }
  // A cell is an item halfword followed by a count halfword. Cell 31 starts at GS + 1036 and ends
  // just before the taken bits at GS + 1040.
  void cell(u32 n, u32 item, u32 count) {
    psp_store_u16(GS + 912 + 4 * n, item);
    psp_store_u16(GS + 912 + 4 * n + 2, count);
  }

  std::vector<std::string> log;
  // With these defaults the pouch holds none of the item and has an empty slot, so a take goes
  // through unless a test changes them.
  u32 buttons = 0, in_pouch = 0, empty_slot = 1, room = 99;
};

TEST_F(ItemBoxInputTest, CursorWrapsInsideItsRowOrColumn) {
  struct Case {
    u32 from, held, to, sounds;
  };
  // A row is eight cells, so UP from 3 wraps to 3 + 24 = 27 and LEFT from 8 wraps to 15, not 7.
  // Directions held together apply one after another, each with its own sound: LEFT and UP from 0
  // go to 7, then 31. The mask 0x0F0F contains no direction bit, so nothing moves.
  const Case cases[] = {
      {3, UP, 27, 1},    {27, DOWN, 3, 1},  {8, LEFT, 15, 1},         {15, RIGHT, 8, 1},
      {9, LEFT, 8, 1},   {9, RIGHT, 10, 1}, {9, UP, 1, 1},            {9, DOWN, 17, 1},
      {23, DOWN, 31, 1}, {24, UP, 16, 1},   {5, LEFT | RIGHT, 5, 2},  {0, LEFT | UP, 31, 2},
      {31, RIGHT | DOWN, 0, 2}, {6, UP | DOWN, 6, 2}, {7, 0x0F0F, 7, 0},
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u8(CHAR + 1373, c.from);
    // The upper half of the button word is filled with ones to show that it does not affect the
    // result.
    frame(0, c.held | 0xFFFF0000);
    EXPECT_EQ(cursor(), c.to) << c.from << " " << c.held;
    EXPECT_EQ(log.size(), c.sounds);
    for (const auto& s : log) EXPECT_EQ(s, "sound 22");
  }
}

TEST_F(ItemBoxInputTest, CircleClosesWithoutMovingTheCursor) {
  psp_store_u8(CHAR + 1373, 12);
  // LEFT alone would move the cursor from 12 to 11. Staying at 12 shows that closing ends the
  // frame's input before the directions are handled.
  frame(0, CIRCLE | LEFT);
  EXPECT_EQ(cursor(), 12u);
  EXPECT_EQ(psp_load_u32(CHAR + 1556), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"sound 20", "kind 2"}));
  // The bit flips: a second CIRCLE sets it again.
  frame(0, CIRCLE);
  EXPECT_EQ(psp_load_u32(CHAR + 1556), 2u);
}

TEST_F(ItemBoxInputTest, OtherPlayersCharacterIsNotDriven) {
  psp_store_u16(CHAR + 486, 1);
  psp_store_u8(CHAR + 1374, 3);
  psp_store_u8(CHAR + 1373, 3);
  // Each of these buttons would act on the player's own character, so the silence comes from the
  // character check. The lock must also stay at 3, as its countdown is skipped too.
  frame(CROSS, CIRCLE | UP);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(calls(eb::buttons_unless_blocked::address), 0u);
  EXPECT_EQ(psp_load_u8(CHAR + 1374), 3u);
  EXPECT_EQ(cursor(), 3u);
}

TEST_F(ItemBoxInputTest, LockAndAnswerWaitBlockEveryButton) {
  struct Case {
    u32 lock, wait, awaited_present, flags, lock_after, wait_after, flags_after;
    bool input;
  };
  // Both counters step down before the input is decided, so a lock or wait of 1 already lets this
  // frame through. The wait blocks only while bit 0x10000 is set: without the bit it still counts
  // from 3 to 2 but the cursor moves. An absent owner clears the bit at once, although the counter
  // goes on from 5 to 4.
  const Case cases[] = {
      {1, 0, 1, 0x2, 0, 0, 0x2, true},              // the lock ends this frame: input works
      {2, 0, 1, 0x2, 1, 0, 0x2, false},
      {0, 5, 1, 0x10002, 0, 4, 0x10002, false},     // still waiting
      {0, 1, 1, 0x10002, 0, 0, 0x2, true},          // the wait runs out
      {0, 5, 0, 0x10002, 0, 4, 0x2, true},          // the owner left
      {0, 0, 0, 0x10002, 0, 0, 0x10002, false},     // no wait running: the bit stays
      {0, 3, 1, 0x2, 0, 2, 0x2, true},
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u8(CHAR + 1373, 0);
    psp_store_u8(CHAR + 1374, c.lock);
    psp_store_u16(CHAR + 1516, c.wait);
    // The awaited player's index selects a 140-byte record, so index 3 puts its presence byte at
    // GS + 468.
    psp_store_u8(CHAR + 1518, 3);
    psp_store_u8(GS + 48 + 140 * 3, c.awaited_present);
    psp_store_u32(CHAR + 1556, c.flags);
    // RIGHT from cell 0 gives 1, which makes the cursor a direct sign of whether input was
    // accepted.
    frame(0, RIGHT);
    EXPECT_EQ(psp_load_u8(CHAR + 1374), c.lock_after);
    EXPECT_EQ(psp_load_u16(CHAR + 1516), c.wait_after);
    EXPECT_EQ(psp_load_u32(CHAR + 1556), c.flags_after);
    EXPECT_EQ(cursor(), c.input ? 1u : 0u) << c.lock << " " << c.wait << " " << c.flags;
  }
}

TEST_F(ItemBoxInputTest, TakeChecksInOrder) {
  struct Case {
    const char* what;
    u32 item, count, taken, pressed, take_off, in_pouch, empty, room, limit;
    std::vector<std::string> log;
  };
  // The pouch count chooses the next check: none held asks for an empty slot, otherwise the room
  // is compared with the stack, both signed. Room 4 refuses a stack of 5 and room 5 accepts it;
  // room -1 refuses it, while a count of -2 passes with room 0. A limit of 255 refuses a second
  // piece even though the room reads 255.
  const Case cases[] = {
      {"taken", 401, 3, 1, CROSS, 0, 0, 1, 99, 10, {}},
      {"held only", 401, 3, 0, 0, 0, 0, 1, 99, 10, {}},
      {"empty cell", 0, 3, 0, CROSS, 0, 0, 1, 99, 10, {}},
      {"taking off", 401, 3, 0, CROSS, 1, 0, 1, 99, 10, {}},
      {"no slot", 401, 3, 0, CROSS, 0, 0, 0, 99, 10, {"count 401", "empty"}},
      {"new item", 401, 3, 0, CROSS, 0, 0, 1, 0, 255, {"count 401", "empty", "sound 25", "give 401 3"}},
      {"room short", 401, 5, 0, CROSS, 0, 2, 1, 4, 10, {"count 401", "room 401"}},
      {"room exact", 401, 5, 0, CROSS, 0, 2, 1, 5, 10, {"count 401", "room 401", "sound 25", "give 401 5"}},
      {"room negative", 401, 5, 0, CROSS, 0, 2, 1, 0xFFFFFFFF, 10, {"count 401", "room 401"}},
      {"negative count", 401, 0xFFFE, 0, CROSS, 0, 2, 1, 0, 10,
       {"count 401", "room 401", "sound 25", "give 401 -2"}},
      {"one of a kind", 401, 1, 0, CROSS, 0, 1, 1, 255, 255, {"count 401", "room 401"}},
  };
  for (const Case& c : cases) {
    log.clear();
    // Zero here selects the local take. The network test sets bit 0 of the same word.
    psp_store_u32(WA + 0xF7A57C, 0);
    psp_store_u8(CHAR + 1373, 13);
    psp_store_u8(CHAR + 1374, 0);
    psp_store_u32(CHAR + 1556, 0x2);
    cell(13, c.item, c.count);
    psp_store_u32(GS + 1040, c.taken ? 1u << 13 : 0);
    psp_store_u8(SWITCH + 301, c.take_off);
    in_pouch = c.in_pouch;
    empty_slot = c.empty;
    room = c.room;
    psp_store_u8(0x0899D198 + 24 * 401 + 3, c.limit);
    frame(c.pressed, 0);
    EXPECT_EQ(log, c.log) << c.what;
    // A completed take logs four lines and a refused one at most two, so more than three lines
    // means the 30-frame lock must have been set.
    EXPECT_EQ(psp_load_u8(CHAR + 1374), c.log.size() > 3 ? 30u : 0u) << c.what;
  }
}

TEST_F(ItemBoxInputTest, LocalTakeGivesMarksAndStartsBothEffects) {
  psp_store_u8(CHAR + 1373, 30);
  psp_store_u16(CHAR + 1516, 7);  // a wait left from an earlier network take
  psp_store_u32(CHAR + 1556, 0x2);
  cell(30, 777, 4);
  // Bit 0 stands for another cell already taken. Adding bit 30 must give 0x40000001, and the
  // following word must keep its 5.
  psp_store_u32(GS + 1040, 0x1);
  psp_store_u32(GS + 1044, 0x5);
  frame(CROSS, 0);  // even with buttons_unless_blocked giving nothing
  EXPECT_EQ(log, (std::vector<std::string>{"count 777", "empty", "sound 25", "give 777 4"}));
  EXPECT_EQ(psp_load_u32(GS + 1040), 0x40000001u);
  EXPECT_EQ(psp_load_u32(GS + 1044), 0x5u);
  EXPECT_EQ(psp_load_u8(CHAR + 1374), 30u);
  EXPECT_EQ(psp_load_u32(CHAR + 1556), 0x2u);
  EXPECT_EQ(psp_load_u16(CTX + 1438), 31u);
  EXPECT_EQ(psp_load_u8(CTX + 1440), 30u);
  EXPECT_EQ(psp_load_u8(CTX + 1443), 30u);
  EXPECT_EQ(psp_load_u16(CTX + 1444), 777u);
  EXPECT_EQ(psp_load_u8(CTX + 1441), 28u);  // cell 30: column 6, row 3
  EXPECT_EQ(psp_load_u8(CTX + 1442), 28u);
  EXPECT_EQ(psp_load_u16(CHAR + 1516), 0u);
}

TEST_F(ItemBoxInputTest, TakeOnItsOwnClearsTheWaitAndKeepsTheCallersRegisters) {
  psp_store_u8(CHAR + 1373, 30);
  psp_store_u16(CHAR + 1516, 7);
  psp_store_u32(CHAR + 1556, 0x10002);  // still marked waiting
  cell(30, 777, 4);
  reg(R_A0) = CTX;
  reg(R_A1) = CHAR;
  // Called directly, the take makes none of the pouch checks and requests no sound; those belong
  // to the input routine, so a caller must have done them first.
  call(eb::item_box_take::address);
  EXPECT_EQ(log, (std::vector<std::string>{"give 777 4"}));  // the sound is the input's
  EXPECT_EQ(psp_load_u16(CHAR + 1516), 0u);
  EXPECT_EQ(psp_load_u32(CHAR + 1556), 0x2u);
  EXPECT_EQ(psp_load_u8(CHAR + 1374), 30u);
}

TEST_F(ItemBoxInputTest, NetworkTakeAsksTheOwnerAndWaits) {
  psp_store_u32(WA + 0xF7A57C, 0x1);
  psp_store_u8(GS + 1056, 1);
  psp_store_u8(CHAR + 1373, 5);
  psp_store_u32(CHAR + 1556, 0x2);
  cell(5, 600, 2);
  // These values stand in for an earlier flight. They must survive, since a network take starts
  // only the pick effect and gives no item yet.
  psp_store_u8(CTX + 1443, 9);
  psp_store_u16(CTX + 1444, 11);
  frame(CROSS, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"count 600", "empty", "sound 25", "send 1 cell 5"}));
  EXPECT_EQ(psp_load_u16(CHAR + 1516), 1800u);
  EXPECT_EQ(psp_load_u8(CHAR + 1518), 1u);
  EXPECT_EQ(psp_load_u32(CHAR + 1556), 0x10002u);
  // The cell stays unmarked after the request, unlike in the local take, which sets its bit
  // immediately.
  EXPECT_EQ(psp_load_u32(GS + 1040), 0u);
  EXPECT_EQ(psp_load_u16(CTX + 1438), 31u);
  EXPECT_EQ(psp_load_u8(CTX + 1440), 5u);
  EXPECT_EQ(psp_load_u8(CTX + 1443), 9u);
  EXPECT_EQ(psp_load_u16(CTX + 1444), 11u);
  // Waiting: no move, no close.
  log.clear();
  // The owner must be present and the lock cleared, so that the waiting bit alone is what blocks
  // the buttons in this frame.
  psp_store_u8(GS + 48 + 140, 1);
  psp_store_u8(CHAR + 1374, 0);
  frame(CROSS, CIRCLE | LEFT);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(cursor(), 5u);
  EXPECT_EQ(psp_load_u32(CHAR + 1556), 0x10002u);
}

}  // namespace
