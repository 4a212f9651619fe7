// The player character's input rules: the R-held flag's release, the main flag 0x8000 and the
// face-button combination latch.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/object_fields/pc_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// The menu fake expects this value in a0, which shows that the update passes the pointer it loaded
// and not the address of the cell.
constexpr u32 MENU_CONTEXT = 0x08C48000;
constexpr u32 R = 0x200, L = 0x100, UP = 0x10, LEFT = 0x80;
// CROSS lies outside the latch's face-button mask and is here only to show that its press starts
// nothing.
constexpr u32 TRIANGLE = 0x1000, CIRCLE = 0x2000, CROSS = 0x4000, SQUARE = 0x8000;

// Replaces the three test routines that pc_flag_8000_update calls with fakes. Each fake checks the
// a0 it receives and answers from a bool of the fixture, so a case picks its branch without
// building real action or menu data.
class InputFlagsTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    psp_store_u32(0x089CBBEC, MENU_CONTEXT);
    fake_fn(eb::action_pair_group_a_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = pair_a ? 1 : 0;
    });
    // The negative answer is 0x100, a nonzero word with a zero low byte, so a caller that tested
    // the whole of v0 would take it for a yes.
    fake_fn(eb::action_pair_group_b_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = pair_b ? 0x101 : 0x100;  // only the low byte counts
    });
    fake_fn(eb::menu_context_active_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MENU_CONTEXT);
      kit::reg(R_V0) = menu ? 1 : 0;
    });
  }
  // The fakes read these at call time through the captured this, so a test may change them between
  // runs without installing the fakes again.
  bool pair_a = false, pair_b = false, menu = false;
};

TEST_F(InputFlagsTest, TheRHeldFlagIsReleasedOnlyOnceRIsUp) {
  struct Case {
    u32 flags, held, after;
  };
  // Bit 0x8 is the R-held flag and 0x10 a neighbour that has to survive. The last case holds every
  // button except R, so the release depends on R alone and not on an empty pad.
  const Case cases[] = {{0x8 | 0x10, 0, 0x10}, {0x8 | 0x10, R, 0x8 | 0x10}, {0x10, 0, 0x10}, {0x10, R, 0x10},
                        {0x8, ~R, 0}};
  for (const Case& c : cases) {
    psp_store_u32(PC + 4380, c.flags);
    psp_store_u32(PC + 1152, c.held);
    reg(R_A0) = PC;
    run(gt::pc_hold_flag_release::address);
    EXPECT_EQ(psp_load_u32(PC + 4380), c.after) << std::hex << c.flags << " " << c.held;
  }
}

// One rule case of the flag 0x8000: the character's and the game's fields, then the flag after.
struct FlagCase {
  const char* what;
  // Kind 1 with all else zero runs through every early check and ends in the clear, so a case
  // names only the fields that steer it elsewhere.
  u32 kind = 1;
  bool set_before = false;
  // 1 selects the R rule; 0 and 2 both lead to the L rule.
  u32 r_mode = 0;
  // The R rule reads this word and the L rule reads pad, so the two are set apart to show which
  // one a rule depends on.
  u32 held = 0;         // +1152
  u32 pad = 0;          // the global held word
  u32 r_frames = 0;
  u32 motion = 0;
  u32 action_flags = 0;
  bool pair_a = false, pair_b = false, menu = false;
  u32 fall = 0, group = 0, pair_block = 0, main_extra = 0;
  bool set_after = false;
};

TEST_F(InputFlagsTest, TheMainFlag8000FollowsItsRules) {
  // Order matters in the rules: falling, group 6, pair a and the menu clear before any trigger is
  // looked at, and a trigger rule that fails still falls through to the pair rule. With R at 9
  // frames the hold test fails, yet pair_b sets the flag. The count 0xFFFFFFFF has to compare as
  // unsigned, since as -1 it would miss the 10 and the flag would be cleared.
  std::vector<FlagCase> cases = {
      {.what = "no rule holds: cleared", .set_before = true},
      {.what = "pair rule", .pair_b = true, .set_after = true},
      {.what = "pair rule blocked by +1380", .set_before = true, .pair_b = true, .pair_block = 1},
      {.what = "pair rule blocked by 0x1000", .set_before = true, .pair_b = true, .main_extra = 0x1000},
      {.what = "kind 5 pair rule", .kind = 5, .pair_b = true, .set_after = true},
      {.what = "other kind: only the pair rule", .kind = 2, .r_mode = 1, .held = R, .r_frames = 10, .pair_b = true,
       .fall = 2, .set_after = true},
      {.what = "other kind without the pair", .kind = 0, .set_before = true, .r_mode = 1, .held = R, .r_frames = 10},
      {.what = "falling clears", .set_before = true, .r_mode = 1, .held = R, .r_frames = 10, .pair_b = true, .fall = 2},
      {.what = "group 6 clears", .r_mode = 1, .held = R, .r_frames = 10, .pair_b = true, .group = 6},
      {.what = "pair a clears", .set_before = true, .r_mode = 1, .held = R, .r_frames = 10, .pair_a = true},
      {.what = "menu clears", .set_before = true, .r_mode = 1, .held = R, .r_frames = 10, .menu = true},
      {.what = "R held 10 frames sets", .r_mode = 1, .held = R, .r_frames = 10, .set_after = true},
      {.what = "R held 9 frames", .r_mode = 1, .held = R, .r_frames = 9},
      {.what = "R held 9 frames, pair", .r_mode = 1, .held = R, .r_frames = 9, .pair_b = true, .set_after = true},
      {.what = "R keeps the flag", .set_before = true, .r_mode = 1, .held = R, .r_frames = 0xFFFFFFFF,
       .pair_block = 1, .set_after = true},
      {.what = "R up: pair rule clears", .set_before = true, .r_mode = 1, .held = L, .r_frames = 10},
      {.what = "R mode 2: L rule", .r_mode = 2, .pad = L | LEFT, .motion = 1001, .set_after = true},
      {.what = "L rule in the global word only", .held = L | UP, .pad = 0, .motion = 1001},
      {.what = "L rule", .pad = L | UP, .motion = 1001, .set_after = true},
      {.what = "L rule without direction", .pad = L | 0x100F, .motion = 1001},
      {.what = "L rule other motion", .pad = L | UP, .motion = 1000},
      {.what = "L keeps with +1040 bit 8", .set_before = true, .pad = L, .action_flags = 0x8, .set_after = true},
      {.what = "L keep needs L", .set_before = true, .pad = UP, .action_flags = 0x8},
      {.what = "L keep needs the bit", .set_before = true, .pad = L, .action_flags = 0x7},
      {.what = "L keep then pair", .set_before = true, .pad = L, .pair_b = true, .set_after = true},
      {.what = "R rule does not apply outside R mode", .held = R, .r_frames = 10},
  };
  // Every input is written again for each case, so nothing carries over from the one before.
  for (const FlagCase& c : cases) {
    psp_store_u8(PC + 488, c.kind);
    // 0x40 is an unrelated bit that must come through both the set and the clear.
    psp_store_u32(PC + 1556, 0x40 | c.main_extra | (c.set_before ? 0x8000 : 0));
    psp_store_u32(PC + 4380, 0x2000 | 0x4);
    psp_store_u8(GAME_STATE + 0x6ADE5, c.r_mode);
    psp_store_u32(PC + 1152, c.held);
    // The routine reads the held buttons straight from this address, so the mask itself is stored
    // here and not a pointer to it.
    psp_store_u32(PAD_HELD_PTR, c.pad);
    psp_store_u32(PC + 4528, c.r_frames);
    psp_store_u16(PC + 804, c.motion);
    psp_store_u32(PC + 1040, c.action_flags);
    psp_store_u8(PC + 640, c.fall);
    psp_store_u8(PC + 664, c.group);
    psp_store_u8(PC + 1380, c.pair_block);
    pair_a = c.pair_a;
    pair_b = c.pair_b;
    menu = c.menu;
    reg(R_A0) = PC;
    run(gt::pc_flag_8000_update::address);
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x40 | c.main_extra | (c.set_after ? 0x8000 : 0)) << c.what;
    // Quest bit 0x2000 is dropped only when the R rule newly sets the flag, taking 0x2004 to 0x4;
    // keeping a set flag or setting it by another rule leaves the bit. The expression credits any
    // set with pair_b to the pair rule, so a case where both rules hold would not fit it.
    const bool r_set = c.r_mode == 1 && !c.set_before && c.set_after && c.held == R && !c.pair_b;
    EXPECT_EQ(psp_load_u32(PC + 4380), r_set ? 0x4u : 0x2004u) << c.what;
  }
}

class ComboTest : public InputFlagsTest {
 protected:
  struct Frame {
    // Held and pressed are independent inputs, so a frame can carry a press whose button is
    // already up again.
    u32 held, pressed;
    u32 code, hold, state;
  };
  // Runs the latch over a sequence of frames and checks code, hold code and state after each.
  void play(const char* what, const std::vector<Frame>& frames) {
    // Zeroes the six latch words so that each sequence starts idle. They are not cleared
    // afterwards, which lets a test inspect what the last frame left.
    for (u32 a = 4384; a <= 4404; a += 4) psp_store_u32(PC + a, 0);
    for (size_t i = 0; i < frames.size(); ++i) {
      const Frame& f = frames[i];
      psp_store_u32(PC + 1152, f.held);
      psp_store_u32(PC + 1156, f.pressed);
      reg(R_A0) = PC;
      run(gt::pc_button_combo_update::address);
      EXPECT_EQ(psp_load_u32(PC + 4384), f.code) << what << ", frame " << i;
      EXPECT_EQ(psp_load_u32(PC + 4388), f.hold) << what << ", frame " << i;
      EXPECT_EQ(psp_load_u32(PC + 4396), f.state) << what << ", frame " << i;
    }
  }
};

TEST_F(ComboTest, TheLatchTurnsFacePressesIntoCodes) {
  const u32 TC = TRIANGLE | CIRCLE;
  // Both buttons down with a new press among them skip collecting: code 3 comes out in the same
  // frame and the state stays 0.
  play("triangle and circle at once", {{TC, TC, 3, 0, 0}, {TC, 0, 0, 0, 0}});
  play("triangle and circle, one new", {{TC, CIRCLE, 3, 0, 0}});
  play("circle, then triangle a frame later",
       {{CIRCLE, CIRCLE, 0, 0, 1}, {TC, TRIANGLE, 3, 0, 0}, {TC, 0, 0, 0, 0}});
  // The press is latched in frame 0. Frame 1 finds no face button held, so the code is taken from
  // the latched press.
  play("square pressed and released in one frame", {{0, SQUARE, 0, 0, 1}, {0, 0, 4, 0, 0}, {0, 0, 0, 0, 0}});
  play("circle tapped", {{CIRCLE, CIRCLE, 0, 0, 1}, {0, 0, 1, 0, 0}});
  play("triangle tapped", {{TRIANGLE, TRIANGLE, 0, 0, 1}, {0, 0, 2, 2, 0}, {0, 0, 0, 0, 0}});
  // Collecting ends when the frame count reaches 2, giving code 2 for one frame. The hold code
  // keeps the latch in state 2 until triangle is up, and it outlives that release by one frame
  // because only the idle branch clears it.
  play("triangle held",
       {{TRIANGLE, TRIANGLE, 0, 0, 1}, {TRIANGLE, 0, 0, 0, 1}, {TRIANGLE, 0, 2, 2, 2}, {TRIANGLE, 0, 0, 2, 2},
        {0, 0, 0, 2, 0}, {0, 0, 0, 0, 0}});
  play("circle held", {{CIRCLE, CIRCLE, 0, 0, 1}, {CIRCLE, 0, 0, 0, 1}, {CIRCLE, 0, 1, 0, 0}});
  // The frame count has to restart at 0 with each collection; left at 2, it would end the second
  // one a frame early.
  play("circle held twice: the second collection counts afresh",
       {{CIRCLE, CIRCLE, 0, 0, 1}, {CIRCLE, 0, 0, 0, 1}, {CIRCLE, 0, 1, 0, 0}, {0, 0, 0, 0, 0},
        {CIRCLE, CIRCLE, 0, 0, 1}, {CIRCLE, 0, 0, 0, 1}, {CIRCLE, 0, 1, 0, 0}});
  play("square held", {{SQUARE, SQUARE, 0, 0, 1}, {SQUARE, 0, 0, 0, 1}, {SQUARE, 0, 4, 0, 0}});
  play("cross is no face button here", {{CROSS, CROSS, 0, 0, 0}});
  // A new press ends collecting at once, and the buttons held now take precedence over the latched
  // circle.
  play("circle, then square while circle is up",
       {{CIRCLE, CIRCLE, 0, 0, 1}, {SQUARE, SQUARE, 4, 0, 0}});
  // With nothing held the code falls back to the latched circle; the new triangle press is not
  // added to the latch.
  play("circle, then nothing held but a new triangle press",
       {{CIRCLE, CIRCLE, 0, 0, 1}, {0, TRIANGLE, 1, 0, 0}});
  // The hold code needs triangle to have been down when collecting began, so here it stays 0 and
  // the latch returns to idle.
  play("square, then triangle held: triangle without a hold code",
       {{SQUARE, SQUARE, 0, 0, 1}, {TRIANGLE, TRIANGLE, 2, 0, 0}});
}

// Letting go of triangle in frame 1 clears its held-at-start bit, so pressing it again in frame 2
// gives code 2 without a hold code. The latched presses keep both buttons, since only the start of
// a collection writes them.
TEST_F(ComboTest, TheTriangleHeldAtTheStartIsForgottenWhenReleasedWhileCollecting) {
  play("triangle then square",
       {{TRIANGLE | SQUARE, TRIANGLE | SQUARE, 0, 0, 1}, {SQUARE, 0, 0, 0, 1}, {TRIANGLE, TRIANGLE, 2, 0, 0}});
  EXPECT_EQ(psp_load_u32(PC + 4400), TRIANGLE | SQUARE);
  EXPECT_EQ(psp_load_u32(PC + 4404), 0u);
}

}  // namespace
