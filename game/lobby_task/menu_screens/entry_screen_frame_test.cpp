/*
 * Drives the reset, the mode setter and states 0 to 2 against memory at SCREEN, while calls out of
 * the screen land in handlers that log a line and supply the result in v0. A case picks state and
 * mode with open(), sets inputs such as `held` or `level`, and compares the events from frame(),
 * so call order is checked along with the stored fields. Fields are addressed by byte offset: 96
 * list cursor, 98 group cursor, 100 input block, 103 step, 105 mode, 112 and 116 buffer pointers,
 * 2250 extra group. A layout change must be repeated here.
 */
#include "game/lobby_task/menu_screens/entry_screen_test_fixture.h"

namespace {

using namespace entry_screen_test;

class EntryScreenFrameTest : public EntryScreenTest {
 protected:
  // What the allocation handler returns in v0; 0 plays a registry with no room.
  u32 allocated = BUFFER;
  void SetUp() override {
    EntryScreenTest::SetUp();
    // The argument is logged only when it differs from TARGET, so ordinary cases read "talk start"
    // and a missing player shows up as "talk start 0".
    logged_line(
        lt::talk_start::address, "talk start",
        [](const guest_call& c) { return c.arg(1) == TARGET ? c.name : with_a1(c); },
        [this] { EXPECT_EQ(reg(R_A0), LOBBY); });
    // This handler really fills the memory, because the cases read the cleared fields back. The
    // destination is logged relative to SCREEN, which keeps the expected lines independent of its
    // address.
    logged_line(
        eb::memset::address, "memset",
        [](const guest_call& c) { return c.name + " +" + num(c.arg(0) - SCREEN) + " " + num(c.arg(2)); },
        [this] {
          for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
        });
    logged_line(eb::res_registry_alloc::address, "alloc", with_a1_a2, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      reg(R_V0) = allocated;
    });
    logged_line(eb::resource_block_setup::address, "download setup", with_a1_a2,
                [this] { EXPECT_EQ(reg(R_A0), DOWNLOADS); });
    logged_line(gs::id_condition_wrapper::address, "condition 20", {}, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      reg(R_V0) = condition;
    });
    logged_line(gs::id_condition_checks::address, "condition", with_a1, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      reg(R_V0) = condition;
    });
    logged_line(eb::pouch_lacks_masked_type2_item::address, "weapon check", {}, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      reg(R_V0) = weapon_warning;
    });
    logged_line(lt::lobby_post_msg::address, "notice", with_a1, [this] { EXPECT_EQ(reg(R_A0), LOBBY); });
  }
  u32 weapon_warning = 0;
  // Sign-extended like the screen's own cursor read, so a stored 0xFF80 compares as 0xFFFFFF80.
  u32 cursor() const { return kit::sext16(psp_load_u16(SCREEN + 98)); }
};

TEST_F(EntryScreenFrameTest, ResetClearsTheFieldsAndMarksNoFile) {
  // A nonzero pattern tells cleared bytes from untouched ones, which also pins both ends of the
  // reset's range.
  for (u32 i = 0; i < 0x100; ++i) psp_store_u8(SCREEN + i, 0xA5);
  reg(R_A0) = SCREEN;
  call(lt::rec_clear_96_124::address);
  for (u32 i = 96; i < 124; ++i) EXPECT_EQ(psp_load_u8(SCREEN + i), 0u) << "+" << i;
  EXPECT_EQ(psp_load_u16(SCREEN + 124), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(SCREEN + 95), 0xA5u);   // the list header is not the reset's
  EXPECT_EQ(psp_load_u8(SCREEN + 126), 0xA5u);
}

TEST_F(EntryScreenFrameTest, ModeSetterKeepsTheLowByte) {
  reg(R_A0) = SCREEN;
  // The upper byte 0x12 must be dropped and not reach the neighbours at 104 and 106.
  reg(R_A1) = 0x1234;
  call(lt::rec_set_b105::address);
  EXPECT_EQ(psp_load_u8(SCREEN + 105), 0x34u);
  EXPECT_EQ(psp_load_u8(SCREEN + 104), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + 106), 0u);
}

TEST_F(EntryScreenFrameTest, StatesPastTheTableOnlyRunTheCommonEnd) {
  // 25 is the first state without a table entry and 255 the largest the state byte can hold.
  for (u32 s : {25u, 26u, 255u}) {
    SCOPED_TRACE(s);
    open(s, 0);
    EXPECT_EQ(frame(), Events{});
    EXPECT_EQ(state(), s);
  }
}

TEST_F(EntryScreenFrameTest, StateZeroPreparesTheRowsAndBuffersByMode) {
  struct Case {
    u32 mode;
    const char* fill;
    bool downloads;
  };
  // Mode 5 is tested first, then modes below 2; whatever remains takes fill b and the download
  // setup, which is why the out-of-range mode 9 behaves like 2 to 4.
  const Case cases[] = {{0, "fill a", false}, {1, "fill a", false}, {2, "fill b", true},
                        {3, "fill b", true},  {4, "fill b", true},  {5, "fill c", false},
                        {9, "fill b", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    open(0, c.mode);
    psp_store_u8(SCREEN + 103, 7);
    psp_store_u16(SCREEN + 96, 4);
    // A zero pointer here is what makes state 0 allocate.
    psp_store_u32(SCREEN + 112, 0);
    psp_store_u32(SCREEN + 2252, 0x11111111);
    Events want = {"talk start", c.fill, "complete", "memset +2252 18", "memset +2270 66", "alloc 25 131072"};
    if (c.downloads) want.push_back("download setup 0 0");
    EXPECT_EQ(frame(), want);
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(psp_load_u8(SCREEN + 103), 0u);
    EXPECT_EQ(psp_load_u16(SCREEN + 96), 0u);
    EXPECT_EQ(psp_load_u32(SCREEN + 112), BUFFER);
    EXPECT_EQ(psp_load_u32(SCREEN + 116), BUFFER);
    EXPECT_EQ(psp_load_u32(SCREEN + 2252), 0u);
  }
}

TEST_F(EntryScreenFrameTest, StateZeroKeepsABufferAndCopiesAFailedAllocation) {
  open(0, 0);
  // A buffer already held suppresses the "alloc" event, yet +116 is still rewritten from +112.
  psp_store_u32(SCREEN + 112, 0x08E00000);
  psp_store_u32(SCREEN + 116, 0x1234);
  EXPECT_EQ(frame(), (Events{"talk start", "fill a", "complete", "memset +2252 18", "memset +2270 66"}));
  EXPECT_EQ(psp_load_u32(SCREEN + 116), 0x08E00000u);

  open(0, 1);
  psp_store_u32(SCREEN + 112, 0);
  psp_store_u32(SCREEN + 116, 0x1234);
  // The zero lands in both pointers, replacing the old 0x1234; with +112 still zero, another pass
  // through state 0 would ask for the buffer again.
  allocated = 0;  // the registry is full
  frame();
  EXPECT_EQ(psp_load_u32(SCREEN + 112), 0u);
  EXPECT_EQ(psp_load_u32(SCREEN + 116), 0u);
}

TEST_F(EntryScreenFrameTest, WithoutAPlayerTheTalkTargetIsZero) {
  // With no player record the frame routine sets the target to 0 instead of loading it through the
  // null pointer.
  player = 0;
  open(0, 0);
  psp_store_u32(SCREEN + 112, BUFFER);
  const Events got = frame();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0], "talk start 0");
}

TEST_F(EntryScreenFrameTest, StateOneHeldEntryOrGroupList) {
  struct Case {
    u32 mode, held;
    Events want;
    u32 state;
  };
  // Held entries open page 8 in modes below 2 and page 10 otherwise. Without one, page 0 is opened
  // only from mode 2 up. The 96-byte clear ends just before the list cursor, so state and mode
  // survive it.
  const Case cases[] = {
      {0, 0, {"held?", "memset +0 96"}, 2},
      {1, 0, {"held?", "memset +0 96"}, 2},
      {2, 0, {"held?", "page 0", "memset +0 96"}, 2},
      {0, 1, {"held?", "page 8", "select"}, 16},
      {1, 1, {"held?", "page 8", "select"}, 16},
      {3, 1, {"held?", "page 10", "select"}, 16},
      {5, 1, {"held?", "page 10", "select"}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.held);
    open(1, c.mode);
    held = c.held;
    psp_store_u8(SCREEN + 103, 4);
    psp_store_u16(SCREEN + 100, 0);
    psp_store_u16(SCREEN + 88, 0);
    // A marker inside the 96-byte header: it must vanish on the group-list path and stay on the
    // held path.
    psp_store_u32(SCREEN + 8, 0xFFFFFFFF);
    // The held entry's id, which state 1 copies to +88 before calling select.
    psp_store_u16(STATE + 0x6AF12, 10204);
    EXPECT_EQ(frame(), c.want);
    EXPECT_EQ(state(), c.state);
    if (c.held) {
      EXPECT_EQ(psp_load_u16(SCREEN + 100), 20u);
      EXPECT_EQ(psp_load_u16(SCREEN + 88), 10204u);
      EXPECT_EQ(psp_load_u8(SCREEN + 103), 4u);
      EXPECT_EQ(psp_load_u32(SCREEN + 8), 0xFFFFFFFFu);
    } else {
      EXPECT_EQ(psp_load_u8(SCREEN + 103), 0u);
      EXPECT_EQ(psp_load_u32(SCREEN + 8), 0u);
      EXPECT_EQ(psp_load_u16(SCREEN + 100), 0u);
    }
  }
}

TEST_F(EntryScreenFrameTest, StateTwoWaitsForTheTalkChoice) {
  // Only an answer of 1 moves on; 0 and 2 both leave state and cursor alone and play no sound.
  for (u32 answer_of_step : {0u, 2u}) {
    open(2, 0);
    choice_step = answer_of_step;
    psp_store_u16(SCREEN + 98, 0x77);
    EXPECT_EQ(frame(), Events{"choice step"});
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(psp_load_u16(SCREEN + 98), 0x77u);
  }
}

TEST_F(EntryScreenFrameTest, StateTwoFitsTheReachedLevelToTheModesRows) {
  struct Case {
    u32 mode, level, cursor;
  };
  // Mode 1 subtracts 6 and stops at 2: level 4 gives -2, held at 0, while 9 gives 3, cut to 2.
  // Mode 4 subtracts 8 with no upper limit, so 40 gives 32. Level 0x80 is -128, which passes the
  // signed cap of mode 0 unchanged. Mode 7 lies past the six-entry table and keeps the level.
  const Case cases[] = {
      {0, 3, 3}, {0, 5, 5},   {0, 6, 5},  {0, 8, 5},  {0, 0x80, 0xFFFFFF80},  // the level is a signed byte
      {1, 4, 0}, {1, 6, 0},   {1, 7, 1},  {1, 8, 2},  {1, 9, 2},  {1, 20, 2},
      {2, 4, 4}, {2, 5, 4},   {2, 7, 4},
      {3, 4, 0}, {3, 5, 0},   {3, 7, 2},  {3, 8, 2},
      {4, 7, 0}, {4, 8, 0},   {4, 10, 2}, {4, 40, 32},
      {5, 9, 9}, {7, 11, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 1000 + c.level);
    open(2, c.mode);
    level = c.level;
    // Zero selects the path by level; any other value takes the extra group's row.
    psp_store_u16(SCREEN + 2250, 0);
    const Events got = frame();
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0], "choice step");
    EXPECT_EQ(got[1], "sound 9");
    EXPECT_EQ(got[2], "level");
    EXPECT_EQ(cursor(), c.cursor);
    EXPECT_EQ(state(), c.mode == 5 ? 20u : 3u);
  }
}

TEST_F(EntryScreenFrameTest, StateTwoWithAnExtraGroupTakesTheModesRow) {
  struct Case {
    u32 mode, condition;
    const char* asked;
    u32 cursor;
  };
  const Case cases[] = {
      {0, 1, "condition 20", 5}, {0, 0, "condition 20", 6}, {1, 1, nullptr, 3},
      {2, 1, "condition 36", 4}, {2, 0, "condition 36", 5}, {3, 1, "condition 43", 2},
      {3, 0, "condition 43", 3}, {4, 0, nullptr, 3},        {5, 1, nullptr, 0},
      {6, 1, nullptr, 0x55},  // no row for this mode: the cursor is kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.condition);
    open(2, c.mode);
    condition = c.condition;
    // The low byte is zero, so this passes only if the whole halfword is tested.
    psp_store_u16(SCREEN + 2250, 0x100);
    psp_store_u16(SCREEN + 98, 0x55);
    Events want = {"choice step", "sound 9"};
    if (c.asked) want.push_back(c.asked);
    // Mode 5 leaves the join for state 20 before the weapon check is reached.
    if (c.mode != 5) want.push_back("weapon check");
    EXPECT_EQ(frame(), want);
    EXPECT_EQ(cursor(), c.cursor);
    EXPECT_EQ(state(), c.mode == 5 ? 20u : 3u);
  }
}

TEST_F(EntryScreenFrameTest, TheJoinWarnsOfAnUnusableWeaponOnlyWithAPlayer) {
  open(2, 1);
  psp_store_u16(SCREEN + 2250, 1);
  weapon_warning = 1;
  EXPECT_EQ(frame(), (Events{"choice step", "sound 9", "weapon check", "notice 11"}));
  EXPECT_EQ(state(), 3u);

  // The extra-group value and `weapon_warning` carry over from the first half; only the player
  // changes, and without one the check itself is skipped.
  open(2, 1);
  player = 0;
  EXPECT_EQ(frame(), (Events{"choice step", "sound 9"}));
  EXPECT_EQ(state(), 3u);
}

TEST_F(EntryScreenFrameTest, ModeFiveGoesFromTheTalkStraightToItsGroup) {
  // The frames run without reopening the screen, so each one dispatches on the state the last one
  // stored.
  open(0, 5);
  psp_store_u32(SCREEN + 112, BUFFER);
  frame();
  EXPECT_EQ(state(), 1u);
  frame();
  EXPECT_EQ(state(), 2u);
  // The extra-group path puts mode 5 on row 0; the path by level would leave the reached level in
  // the cursor.
  psp_store_u16(SCREEN + 2250, 1);
  frame();
  EXPECT_EQ(state(), 20u);
  EXPECT_EQ(cursor(), 0u);
}

}  // namespace
