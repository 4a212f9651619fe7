// Placing and boosting on the placement slots, the sparkle over a row, and the take log's
// snapshot, append and undo.
#include "game/lobby_task/menu_screens/talk_screen_test_fixture.h"

#include "game_records/eboot/game_state.h"

namespace {

using namespace talk_screen_test;

// Drives the place, boost, snapshot, append and undo entries against guest memory, with the
// storage, refresh, sparkle and memset calls faked so that they leave lines in a log. A test fills
// the record and the three 40-byte slots, runs an entry, then compares the call lines in order and
// the bytes left behind. The record is the shared state: held-item rows from +80, take-log entries
// of three halfwords from +6 with their count at +72, and the slot snapshot at +60 and +66. Undo
// needs an earlier snapshot and replays the entries appended since.
constexpr u32 RECORD = LOBBY + 0x12BB0;
constexpr u32 SLOTS = STATE + GAME_STATE_DRAW_RECORDS;

class PlacementChangesTest : public TalkScreenTest {
 protected:
  void SetUp() override {
    TalkScreenTest::SetUp();
    // The count is printed signed, so a piece taken from the pouch reads -1 and one given back
    // reads 1.
    logged_line(eb::saved_pouch_add::address, "pouch", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(static_cast<s32>(c.arg(2)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
    });
    logged_line(eb::item_store_remove::address, "box", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
    });
    logged_line(eb::item_store_put::address, "box+", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A3), 0xFFFFu);
    });
    logged_line(eb::pouch_load_copy::address, "refresh", {}, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
    });
    logged_line(eb::ui_burst_spawn::address, "sparkle", [](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(3)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 112u);
    });
    // The fake really writes the fill, since the tests read the log area back afterwards. The 54
    // bytes are nine entries of 6 bytes and end where the snapshot begins at +60.
    logged_line(eb::memset::address, "memset", {}, [this] {
      EXPECT_EQ(reg(R_A0), RECORD + 6);
      EXPECT_EQ(reg(R_A2), 54u);
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    for (u32 r = 0; r < 5; ++r) psp_store_u16(PLACEMENT_SPARKLE_ROWS + 2 * r, 0xFFF0 + r);  // y -16 + row
  }
  void run(u32 entry, u32 a1 = 0) {
    clear_log();
    reg(R_A0) = RECORD;
    reg(R_A1) = a1;
    call(entry);
  }
  // The held-item row under the cursor.
  static void held(u32 cursor, u32 item, u32 pouch) {
    psp_store_u8(RECORD + 3, cursor);
    psp_store_u16(RECORD + 80 + 6 * cursor, item);
    psp_store_u16(RECORD + 80 + 6 * cursor + 2, pouch);
  }
  static u32 level(u32 i) { return psp_load_u16(SLOTS + 40 * i + 2); }
  // Flattens the counted entries into item, pieces from the pouch, pieces from the box, so {163,
  // 1, 0} is one piece of item 163 out of the pouch.
  static std::vector<u32> log_entries() {
    std::vector<u32> v;
    for (u32 i = 0; i < psp_load_u8(RECORD + 72); ++i) {
      for (u32 f = 0; f < 3; ++f) v.push_back(psp_load_u16(RECORD + 6 + 6 * i + 2 * f));
    }
    return v;
  }
};

TEST_F(PlacementChangesTest, PlaceClearsTheResultsAndTakesOnePiece) {
  // The pouch count in the held row decides the source: with 2 there the piece comes from the
  // pouch and a refresh follows, with 0 it comes from the box and no refresh is expected.
  for (auto [pouch, want, logged] :
       {std::tuple{2u, Log{"pouch 163 -1", "refresh"}, std::vector<u32>{163, 1, 0}},
        {0u, Log{"box 163 1"}, std::vector<u32>{163, 0, 1}}}) {
    SCOPED_TRACE(pouch);
    psp_store_u8(RECORD + 72, 0);
    // A nonzero fill shows which bytes placing touches: the item at +0 is replaced, +2 stays, and
    // +4 to +39 must become zero.
    for (u32 o = 0; o < 40; ++o) psp_store_u8(SLOTS + 40 + o, 0xAA);
    held(4, 163, pouch);
    psp_store_u8(RECORD + 2, 1);
    run(lt::placement_place_item::address);
    EXPECT_EQ(lines(), want);
    EXPECT_EQ(psp_load_u16(SLOTS + 40), 163u);
    EXPECT_EQ(level(1), 0xAAAAu);  // the level is kept
    for (u32 o = 4; o < 40; ++o) EXPECT_EQ(psp_load_u8(SLOTS + 40 + o), 0u) << o;
    EXPECT_EQ(log_entries(), logged);
  }
}

TEST_F(PlacementChangesTest, BoostsByItem) {
  // Item 67 lifts the chosen slot to level 2 even from 0, item 137 lifts it by one up to 2, and
  // item 68 lifts all three whatever the slot cursor says, here 9. Item 137 costs five pieces,
  // pouch first: 3 in the pouch leaves 2 for the box, 7 gives 5 and the box none. The cost is
  // taken even when the slot is already at 2.
  struct Case {
    u32 item, pouch, slot;
    std::vector<u32> before, after;
    Log want;
    std::vector<u32> logged;
  } const cases[] = {
      {67, 1, 1, {0, 1, 0}, {0, 2, 0}, {"sparkle -15", "pouch 67 -1", "refresh"}, {67, 1, 0}},
      {67, 0, 2, {0, 0, 0}, {0, 0, 2}, {"sparkle -14", "box 67 1"}, {67, 0, 1}},
      {137, 3, 0, {1, 0, 0}, {2, 0, 0}, {"sparkle -16", "pouch 137 -3", "refresh", "box 137 2"}, {137, 3, 2}},
      {137, 7, 0, {0, 0, 0}, {1, 0, 0}, {"sparkle -16", "pouch 137 -5", "refresh"}, {137, 5, 0}},
      {137, 0, 0, {2, 0, 0}, {2, 0, 0}, {"sparkle -16", "box 137 5"}, {137, 0, 5}},
      {68, 1, 9, {0, 1, 2}, {2, 2, 2}, {"sparkle -13", "sparkle -12", "pouch 68 -1", "refresh"}, {68, 1, 0}},
      {93, 1, 0, {0, 0, 0}, {0, 0, 0}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " " + std::to_string(c.pouch));
    psp_store_u8(RECORD + 72, 0);
    // Cleared for each case, so the 30 expected below must come from this boost; item 93 boosts
    // nothing and has to leave it at 0.
    psp_store_u16(RECORD + 4, 0);
    for (u32 i = 0; i < 3; ++i) psp_store_u16(SLOTS + 40 * i + 2, c.before[i]);
    held(2, c.item, c.pouch);
    psp_store_u8(RECORD + 2, c.slot);
    run(lt::placement_boost_item::address);
    EXPECT_EQ(lines(), c.want);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(level(i), c.after[i]) << i;
    EXPECT_EQ(log_entries(), c.logged);
    EXPECT_EQ(psp_load_u16(RECORD + 4), c.want.empty() ? 0u : 30u);
  }
}

TEST_F(PlacementChangesTest, SnapshotAppendAndUndo) {
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u16(SLOTS + 40 * i, 100 + i);
    psp_store_u16(SLOTS + 40 * i + 2, i + 1);
  }
  psp_store_u32(SLOTS + 40 * 3, 0xABCD1234);  // what follows slot 2 is no slot
  // Stale bytes and a stale count of 5 make it visible that the snapshot empties the whole log as
  // well as copying the slots.
  for (u32 o = 6; o < 60; ++o) psp_store_u8(RECORD + o, 0xCC);
  psp_store_u8(RECORD + 72, 5);
  run(lt::placement_snapshot::address);
  EXPECT_EQ(lines(), Log{"memset"});
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_u16(RECORD + 60 + 2 * i), 100 + i);
    EXPECT_EQ(psp_load_u16(RECORD + 66 + 2 * i), i + 1);
  }
  for (u32 o = 6; o < 60; ++o) EXPECT_EQ(psp_load_u8(RECORD + o), 0u) << o;
  EXPECT_EQ(psp_load_u8(RECORD + 72), 0u);

  // The entry with item 0 must be stored but give nothing back on undo. The last one has bits
  // above the low 16 set, and is kept as 0x44, 2, 0, which is item 68 with two pouch pieces.
  const u32 entries[][3] = {{163, 1, 0}, {0, 4, 4}, {137, 3, 2}, {67, 0, 1}, {0x10044, 0x10002, 0x10000}};
  for (const auto& e : entries) {
    reg(R_A0) = RECORD;
    reg(R_A1) = e[0];
    reg(R_A2) = e[1];
    reg(R_A3) = e[2];
    call(lt::placement_log_append::address);
  }
  EXPECT_EQ(log_entries(), (std::vector<u32>{163, 1, 0, 0, 4, 4, 137, 3, 2, 67, 0, 1, 0x44, 2, 0}));

  for (u32 i = 0; i < 3; ++i) {
    psp_store_u16(SLOTS + 40 * i, 7);
    psp_store_u16(SLOTS + 40 * i + 2, 2);
  }
  // Entries are given back in the order they were logged, pouch part before box part, and a part
  // with count 0 makes no call. The log is cleared last.
  run(lt::placement_undo::address);
  EXPECT_EQ(lines(), (Log{"pouch 163 1", "refresh", "pouch 137 3", "refresh", "box+ 137 2", "box+ 67 1", "pouch 68 2",
                      "refresh", "memset"}));
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_u16(SLOTS + 40 * i), 100 + i);
    EXPECT_EQ(level(i), i + 1);
  }
  EXPECT_EQ(psp_load_u32(SLOTS + 40 * 3), 0xABCD1234u);
  EXPECT_EQ(psp_load_u8(RECORD + 72), 0u);
  // An empty log only restores the slots.
  psp_store_u16(SLOTS, 9);
  // No new snapshot was taken in between, so getting 100 back also shows that the first undo left
  // the snapshot intact.
  run(lt::placement_undo::address);
  EXPECT_EQ(lines(), Log{"memset"});
  EXPECT_EQ(psp_load_u16(SLOTS), 100u);
}

TEST_F(PlacementChangesTest, UndoGivesBackASignedPouchCount) {
  // 0xFFFF is nonzero, so it is handed back, and as a signed halfword it means -1 rather than
  // 65535.
  const u32 e[3] = {99, 0xFFFF, 0};
  psp_store_u8(RECORD + 72, 0);
  reg(R_A0) = RECORD;
  reg(R_A1) = e[0];
  reg(R_A2) = e[1];
  reg(R_A3) = e[2];
  call(lt::placement_log_append::address);
  run(lt::placement_undo::address);
  EXPECT_EQ(lines(), (Log{"pouch 99 -1", "refresh", "memset"}));
}

}  // namespace
