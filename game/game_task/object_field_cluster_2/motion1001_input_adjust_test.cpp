/*
 * Runs the lean adjustment one frame at a time and checks the logged calls, the yaw at +800, the
 * mode byte at +1380 and the full-strength frame counter at +1560. A zero mode byte normally leads
 * to the first-press steps, a nonzero one to the held steps. The lean function is faked, so lean
 * steps show in the log, while turns are read from memory.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

// Option byte for the held steps; the first press reads INVERT_PRESS instead. In both, 1 inverts
// the lean only and 2 inverts the lean and the turn.
constexpr u32 INVERT = 0x6ADDF;
constexpr u32 INVERT_PRESS = 0x6ADE2;

class LeanAdjustTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    fake_fn(eb::actor_signed_gauge_add::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("lean " + num(kit::reg(R_A1)));
    });
    logged(eb::character_equip_flag40_test::address, "equip40", {}, [this] { return equip40; });
    pc_logged(gt::player_aim_blend_set::address, "blend", {R_A1, R_A2});
    psp_store_u8(PC + 1523, 1);
    psp_store_u16(PC + 804, 1001);
    // This start is far enough from 0 and 0xFFFF that no single step wraps the 16-bit yaw, which
    // turned() relies on.
    psp_store_u16(PC + 800, 0x1000);
  }
  void frame() { tick(gt::motion1001_input_adjust::address, 0xDEAD); }
  // Restores the mode and the yaw before the frame but leaves the counter at +1560, so repeated
  // calls build up a hold.
  void held(u32 pad, u32 strength) {
    psp_store_u8(PC + 1380, 10);
    psp_store_u32(PC + 1152, pad);
    psp_store_u16(PC + 1182, strength);
    psp_store_u16(PC + 800, 0x1000);
    frame();
  }
  s32 turned() const { return static_cast<s32>(psp_load_u16(PC + 800)) - 0x1000; }

  // Nonzero makes the held path ignore the pad directions 0xF0, leaving only the stick bits
  // 0xF00000.
  u32 equip40 = 1;
};

TEST_F(LeanAdjustTest, EntryTestsSkipEverything) {
  // Each case fails one entry test; the enable byte must be exactly 1, so 2 fails too. Not even
  // the blend runs.
  const struct {
    bool remote;
    u8 enabled;
    u16 motion;
  } CASES[] = {{true, 1, 1001}, {false, 0, 1001}, {false, 2, 1001}, {false, 1, 1000}};
  for (const auto& c : CASES) {
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    psp_store_u8(PC + 1523, c.enabled);
    psp_store_u16(PC + 804, c.motion);
    psp_store_u32(PC + 1152, 0x30);
    psp_store_u8(PC + 1380, 10);
    frame();
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(psp_load_u16(PC + 800), 0x1000u);
  }
}

TEST_F(LeanAdjustTest, FirstPressMovesByFixedSteps) {
  // The turn is handled after the lean, so 0x90 ends in mode 10, not 5. With 0xA0 the two turns
  // cancel, 576 - 576 = 0, yet the mode still becomes 10.
  const struct {
    u32 pad, main;
    u8 invert;
    Log calls;
    s32 turn;
    u8 mode;
  } CASES[] = {
      {0x10, 0x8000, 0, {"lean 5"}, 0, 5},
      {0x40, 0x8000, 0, {"lean -5"}, 0, 5},
      {0x50, 0x8000, 1, {"lean -5"}, 0, 5},   // up and down count as up; inverted
      {0x40, 0x8000, 2, {"lean 5"}, 0, 5},
      {0x80, 0x8000, 0, {}, 576, 10},
      {0x20, 0x8000, 0, {}, -576, 10},
      {0x80, 0x8000, 2, {}, -576, 10},
      {0x20, 0x8000, 1, {}, -576, 10},
      {0x90, 0x8000, 0, {"lean 5"}, 576, 10},
      {0xA0, 0x8000, 0, {}, 0, 10},
      {0, 0x8000, 0, {}, 0, 0},
      {0x10, 0x8001, 0, {}, 0, 0},  // blocked
      {0x10, 0, 0, {}, 0, 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.pad) + " main " + std::to_string(c.main) + " invert " + std::to_string(c.invert));
    psp_store_u8(PC + 1380, 0);
    psp_store_u32(PC + 1556, c.main);
    psp_store_u8(GAME_STATE + INVERT_PRESS, c.invert);
    psp_store_u32(PC + 1152, c.pad);
    psp_store_u16(PC + 800, 0x1000);
    psp_store_u32(PC + 1560, 9);
    frame();
    Log want = c.calls;
    want.push_back("blend 1005 1006");
    EXPECT_EQ(log, want);
    EXPECT_EQ(turned(), c.turn);
    EXPECT_EQ(psp_load_u8(PC + 1380), c.mode);
    EXPECT_EQ(psp_load_u32(PC + 1560), 0u);
  }
}

TEST_F(LeanAdjustTest, AimFlagStartsTheHeldPath) {
  psp_store_u8(PC + 1380, 0);
  // This flag turns mode 0 into 10 within the same frame, so the held steps run at once. Strength
  // 100 is level 2 and gives lean 2, not the first press's 5.
  psp_store_u32(PC + 1556, 0x1000);
  psp_store_u32(PC + 1152, 0x100000);
  psp_store_u16(PC + 1182, 100);
  frame();
  EXPECT_EQ(log, (Log{"equip40", "lean 2", "blend 1005 1006"}));
  EXPECT_EQ(psp_load_u8(PC + 1380), 5u);
}

TEST_F(LeanAdjustTest, HeldStickStepsByStrength) {
  const struct {
    u32 strength;
    Log calls;
    s32 turn;
  } CASES[] = {
      {39, {"equip40", "blend 1005 1006"}, 0},
      {40, {"equip40", "lean 1", "blend 1005 1006"}, -128},
      {89, {"equip40", "lean 1", "blend 1005 1006"}, -128},
      {90, {"equip40", "lean 2", "blend 1005 1006"}, -215},
      {122, {"equip40", "lean 2", "blend 1005 1006"}, -215},
      {123, {"equip40", "lean 2", "blend 1005 1006"}, -215},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.strength);
    psp_store_u32(PC + 1560, 5);
    held(0x300000, c.strength);  // stick up and right
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(turned(), c.turn);
    // Below 40 the frame skips the counter, so 5 stays; levels 1 and 2 clear it. At 123 it rises
    // to 6, still under 12, so the step is that of level 2.
    EXPECT_EQ(psp_load_u32(PC + 1560), c.strength < 40 ? 5u : c.strength >= 123 ? 6u : 0u);
  }
}

TEST_F(LeanAdjustTest, FullStrengthSpeedsUpFromTheTwelfthFrame) {
  psp_store_u32(PC + 1560, 0);
  for (int n = 1; n <= 13; ++n) {
    SCOPED_TRACE(n);
    held(0x800000, 127);  // stick left
    // The counter is raised before it is compared with 12, so the twelfth frame already turns by
    // 400.
    EXPECT_EQ(turned(), n < 12 ? 215 : 400);
  }
  held(0x800000, 100);  // level 2 resets the counter
  EXPECT_EQ(psp_load_u32(PC + 1560), 0u);
  EXPECT_EQ(turned(), 215);
}

TEST_F(LeanAdjustTest, PadDirectionsCountAsFullStrengthUnlessTheEquipmentForbids) {
  equip40 = 0;
  held(0x40, 0);
  EXPECT_EQ(log, (Log{"equip40", "lean -2", "blend 1005 1006"}));
  EXPECT_EQ(psp_load_u32(PC + 1560), 1u);
  equip40 = 1;
  held(0x40, 0);
  EXPECT_EQ(log, (Log{"equip40", "blend 1005 1006"}));
  equip40 = 0;
  held(0x500000 | 0x40, 50);  // stick up and down (level 1) with the pad: level 3, both ways
  EXPECT_EQ(log, (Log{"equip40", "lean 2", "lean -2", "blend 1005 1006"}));
  EXPECT_EQ(psp_load_u8(PC + 1380), 5u);
}

TEST_F(LeanAdjustTest, HeldInversion) {
  const struct {
    u8 invert;
    u32 pad;
    Log calls;
    s32 turn;
  } CASES[] = {
      {1, 0x100000, {"equip40", "lean -2", "blend 1005 1006"}, 0},
      {1, 0x800000, {"equip40", "blend 1005 1006"}, 215},
      {2, 0x800000, {"equip40", "blend 1005 1006"}, -215},
      {2, 0x200000, {"equip40", "blend 1005 1006"}, 215},
      {2, 0x400000, {"equip40", "lean 2", "blend 1005 1006"}, 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.invert) + " " + std::to_string(c.pad));
    psp_store_u8(GAME_STATE + INVERT, c.invert);
    held(c.pad, 100);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(turned(), c.turn);
    // Up and down (0x500000) leave mode 5, left and right leave 10.
    EXPECT_EQ(psp_load_u8(PC + 1380), 10u - ((c.pad & 0x500000) ? 5u : 0u));
  }
}

}  // namespace
