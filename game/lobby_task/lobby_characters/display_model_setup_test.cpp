// The display models' controls and set-up: pan, zoom and turn by layout, the reset, the
// attachment list by model id and the state byte by kind.
#include <gtest/gtest.h>

#include <bit>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"
#include "game_records/lobby_task/globals.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Each test writes the model's fields by numeric offset, runs one routine through run() and reads
// the fields back, so a field that moves in the records shows up as a failure. The base fixture
// supplies the input system and layout 3 for the pan, zoom and turn tests. Two derived fixtures
// add the attachment key lists and the jump table of the state byte, and call the base SetUp first
// because the module and the model's layout come from there.
constexpr u32 MODEL = 0x08C00000;
constexpr u32 INPUT = 0x08C80000;
constexpr u32 LISTS = 0x08CA0000;  // key lists
constexpr u32 INDICES = 0x08CB0000;

f32 f(u32 at) { return psp_load_float(at); }

class DisplayModelSetupTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(0x08A62C64, INPUT);
    // layout 3: x in [-10, 10], y in [-4, 6], scale 2 (a step of 1.8)
    const f32 layout3[4] = {-10.0f, 10.0f, -4.0f, 6.0f};
    // A layout record is 64 bytes and opens with the low and high bounds of x, then of y.
    for (u32 i = 0; i < 4; ++i) psp_store_float(DISPLAY_MODEL_DRAW_LAYOUTS + 64 * 3 + 4 * i, layout3[i]);
    // The step is 3.6 divided by this scale, so a layout drawn larger pans in smaller steps.
    psp_store_float(DISPLAY_MODEL_DRAW_LAYOUTS + 64 * 3 + 48, 2.0f);
    psp_store_u8(MODEL + 4336, 3);
  }
  // Stored as halfwords although the routine reads only the low byte, which lets a test put noise
  // in the high byte.
  void stick(u32 x, u32 y) {
    psp_store_u16(INPUT + 2, x);
    psp_store_u16(INPUT + 4, y);
  }
  void pan(f32 x, f32 y) {
    psp_store_float(MODEL + 4352, x);
    psp_store_float(MODEL + 4356, y);
  }
  void run(u32 address) {
    reg(R_A0) = MODEL;
    call(address);
  }
  f32 pan_x() const { return f(MODEL + 4352); }
  f32 pan_y() const { return f(MODEL + 4356); }
};

TEST_F(DisplayModelSetupTest, StickPansByStepsOutsideTheDeadZone) {
  const f32 step = std::bit_cast<f32>(0x40666666u) / 2.0f;
  // The dead zone includes both ends: 63 and 0xFFC1 (-63) do nothing, 64 and 0xFFC0 (-64) move a
  // full step. A positive y lowers the pan, and the step does not grow with the deflection.
  const struct {
    u32 x, y;
    f32 dx, dy;
  } cases[] = {{0, 0, 0, 0},       {63, 0xFFC1, 0, 0}, {64, 0, step, 0}, {0xFFC0, 0, -step, 0},
               {0, 64, 0, -step},  {0, 0xC0, 0, step}, {0x17F, 0x180, step, step},  // low bytes 0x7F and 0x80
               {127, 0x81, step, step}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x * 0x10000 + c.y);
    // From 1.0 a step of 1.8 lands on 2.8 or -0.8, inside both ranges, so the clamp cannot hide a
    // wrong step.
    pan(1.0f, 1.0f);
    stick(c.x, c.y);
    run(lt::model_preview_input::address);
    EXPECT_EQ(pan_x(), 1.0f + c.dx);
    EXPECT_EQ(pan_y(), 1.0f + c.dy);
  }
}

TEST_F(DisplayModelSetupTest, PanClampedToTheZoomedBounds) {
  stick(0, 0);
  // Zoom doubles the bounds to x -20 to 20 and y -8 to 12: (-11, -5) then passes, while (-25, 13)
  // becomes (-20, 12). A value exactly on a bound stays.
  const struct {
    u32 zoom;
    f32 x, y, cx, cy;
  } cases[] = {{0, -11, -5, -10, -4}, {0, 11, 7, 10, 6}, {1, -11, -5, -11, -5}, {1, -25, 13, -20, 12},
               {0, -10, 6, -10, 6}};
  for (const auto& c : cases) {
    psp_store_u8(MODEL + 4349, c.zoom);
    pan(c.x, c.y);
    run(lt::model_preview_input::address);
    EXPECT_EQ(pan_x(), c.cx) << c.x;
    EXPECT_EQ(pan_y(), c.cy) << c.y;
  }
}

TEST_F(DisplayModelSetupTest, LTogglesZoomAndClampsAtOnce) {
  stick(0, 0);
  // The pressed word is not cleared between runs, so every run below counts as a new press of L.
  psp_store_u32(0x08A62C6C, 0x100);
  psp_store_u8(MODEL + 4349, 1);
  // Both values fit the zoomed bounds but not the plain ones. The flag flips before the clamp, so
  // the same call already pulls them in to -10 and 6.
  pan(-18.0f, 11.0f);
  run(lt::model_preview_input::address);
  EXPECT_EQ(psp_load_u8(MODEL + 4349), 0u);
  EXPECT_EQ(pan_x(), -10.0f);
  EXPECT_EQ(pan_y(), 6.0f);
  run(lt::model_preview_input::address);
  EXPECT_EQ(psp_load_u8(MODEL + 4349), 1u);
  // The toggle tests for zero, so any other value turns to 0 and not to its opposite bit.
  psp_store_u8(MODEL + 4349, 7);
  run(lt::model_preview_input::address);
  EXPECT_EQ(psp_load_u8(MODEL + 4349), 0u);
  // Every button bit of the low half except L.
  psp_store_u32(0x08A62C6C, 0xFEFF);
  run(lt::model_preview_input::address);
  EXPECT_EQ(psp_load_u8(MODEL + 4349), 0u);
}

TEST_F(DisplayModelSetupTest, Layout17OnlyTurns) {
  psp_store_u8(MODEL + 4336, 17);
  psp_store_u32(0x08A62C6C, 0x100);
  stick(100, 100);
  // Outside layout 3's bounds and with the stick pushed: the pan stays at 50 because this layout
  // returns before the zoom, pan and clamp steps.
  pan(50.0f, 50.0f);
  psp_store_u32(MODEL + 500, 0xFFFFFFF0);
  run(lt::model_preview_input::address);
  // 0xFFFFFFF0 is -16, and -16 + 182 = 166.
  EXPECT_EQ(psp_load_u32(MODEL + 500), 166u);  // wraps
  EXPECT_EQ(psp_load_u8(MODEL + 4349), 0u);
  EXPECT_EQ(pan_x(), 50.0f);
}

TEST_F(DisplayModelSetupTest, UpdateScalesByZoom) {
  stick(64, 0);  // the input step runs first: a step right
  // Only a flag of exactly 1 doubles the scale; 2 counts as unzoomed.
  for (u32 zoom : {0u, 1u, 2u}) {
    pan(0.0f, 0.0f);
    psp_store_u8(MODEL + 4349, zoom);
    // A stale fourth word shows that the update writes the 0 itself.
    psp_store_float(MODEL + 556, 9.0f);
    run(lt::model_preview_update::address);
    const f32 z = zoom == 1 ? 2.0f : 1.0f;
    EXPECT_EQ(f(MODEL + 544), z);
    EXPECT_EQ(f(MODEL + 548), z);
    EXPECT_EQ(f(MODEL + 552), z);
    EXPECT_EQ(f(MODEL + 556), 0.0f);
    EXPECT_EQ(pan_x(), std::bit_cast<f32>(0x40666666u) / 2.0f);
  }
}

TEST_F(DisplayModelSetupTest, ResetPutsTheModelBack) {
  psp_store_u8(MODEL + 4349, 1);
  psp_store_u8(MODEL + 4348, 1);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_float(MODEL + 4352 + i, 5.0f);
    psp_store_float(MODEL + 544 + i, 5.0f);
  }
  run(lt::model_preview_reset::address);
  EXPECT_EQ(psp_load_u8(MODEL + 4349), 0u);
  EXPECT_EQ(psp_load_u8(MODEL + 4348), 0u);
  for (u32 i = 0; i < 16; i += 4) {
    EXPECT_EQ(f(MODEL + 4352 + i), 0.0f);
    // The scale returns to (1, 1, 1, 0), with a zero fourth word as in the update.
    EXPECT_EQ(f(MODEL + 544 + i), i < 12 ? 1.0f : 0.0f);
  }
}

class AttachListTest : public DisplayModelSetupTest {
 protected:
  void SetUp() override {
    DisplayModelSetupTest::SetUp();
    // Five joints is the smallest count for which a list is built, here set for both the body's
    // and the weapon's animator.
    psp_store_u32(MODEL + 128 + 292, 5);
    psp_store_u32(MODEL + 3968 + 292, 5);
    psp_store_u8(MODEL + 1248, 2);
    // Motion select 2 picks the word at +8 in either pointer table. The tables start only 8 bytes
    // apart, so entry 2 of the first is also entry 0 of the second; another select value needs its
    // slots checked for a clash.
    psp_store_u32(0x089b70ac + 8, LISTS);
    psp_store_u32(0x089b70b4 + 8, LISTS + 0x100);
    // list A: keys 7 (no pointer), 9, 9 again; list B: key 9 with its own indices
    const u32 a[] = {7, 0, 9, INDICES, 9, INDICES + 0x40, 0xFFFFFFFF};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(LISTS + 4 * i, a[i]);
    const u32 b[] = {9, INDICES + 0x80, 0xFFFFFFFF};
    for (u32 i = 0; i < 3; ++i) psp_store_u32(LISTS + 0x100 + 4 * i, b[i]);
    // Five indices before the end mark, one more than the model can hold.
    indices(INDICES, {3, 0, 12, 5, 8, 0xFFFF});
    indices(INDICES + 0x40, {1, 0xFFFF});
    indices(INDICES + 0x80, {4, 0xFFFF});
    // A pattern over all four 64-byte states shows which bytes the build clears.
    for (u32 i = 0; i < 256; i += 4) psp_store_u32(MODEL + 1776 + i, 0x11111111);
    // A stale count, so that an empty result proves the count was reset.
    psp_store_u32(MODEL + 1744, 3);
  }
  static void indices(u32 at, std::initializer_list<u32> list) {
    u32 i = 0;
    for (u32 v : list) psp_store_u16(at + 2 * i++, v);
  }
  void build(u32 id, u32 kind = 0, u32 selector = 0) {
    psp_store_u16(MODEL + 4340, id);
    psp_store_u8(MODEL + 4337, kind);
    psp_store_u8(MODEL + 4351, selector);
    run(lt::model_attach_list_build::address);
  }
  // Cleared are bytes 0 to 3 and the two vectors at 16 to 47; the rest of each state must survive.
  void expect_states_cleared() const {
    for (u32 k = 0; k < 4; ++k) {
      const u32 st = MODEL + 1776 + 64 * k;
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u8(st + i), 0u) << k;
      for (u32 i = 4; i < 16; ++i) EXPECT_EQ(psp_load_u8(st + i), 0x11u) << k;
      for (u32 i = 16; i < 48; i += 4) EXPECT_EQ(psp_load_u32(st + i), 0u) << k;
      for (u32 i = 48; i < 64; i += 4) EXPECT_EQ(psp_load_u32(st + i), 0x11111111u) << k;
    }
  }
  std::vector<u32> defs() const {
    std::vector<u32> out;
    // Turns a stored pointer back into its index: definitions are 18 bytes apart, so index 3 lies
    // at the base + 54.
    for (u32 i = 0; i < psp_load_u32(MODEL + 1744); ++i) out.push_back((psp_load_u32(MODEL + 1748 + 4 * i) - 0x089b73dc) / 18);
    return out;
  }
};

TEST_F(AttachListTest, FirstPairAndAtMostFour) {
  // Key 9 is listed twice and the first pair wins; the second would give index 1.
  build(9);
  expect_states_cleared();
  EXPECT_EQ(defs(), (std::vector<u32>{3, 0, 12, 5}));
}

TEST_F(AttachListTest, SecondTableBySelector) {
  build(9, 0, 1);
  EXPECT_EQ(defs(), std::vector<u32>{4});
  // Only selector 1 reads the second table, so 2 falls back to the first.
  build(9, 0, 2);
  EXPECT_EQ(defs(), (std::vector<u32>{3, 0, 12, 5}));
}

TEST_F(AttachListTest, EmptyLists) {
  build(8);  // no such key
  EXPECT_EQ(psp_load_u32(MODEL + 1744), 0u);
  expect_states_cleared();
  build(7);  // a pair without indices
  EXPECT_EQ(psp_load_u32(MODEL + 1744), 0u);
  // One joint too few: the build stops before the key search, but after clearing the states.
  psp_store_u32(MODEL + 128 + 292, 4);
  build(9);
  EXPECT_EQ(psp_load_u32(MODEL + 1744), 0u);
  expect_states_cleared();
  // From kind 5 on the count comes from the animator at 3968, so the 4 left at 128 no longer
  // matters.
  build(9, 5);  // the weapon animator's grade is 5
  EXPECT_EQ(defs(), (std::vector<u32>{3, 0, 12, 5}));
  // The count is compared unsigned, so this is a large number and not -1.
  psp_store_u32(MODEL + 3968 + 292, 0xFFFFFFFF);
  build(9, 6);
  EXPECT_EQ(defs().size(), 4u);
  indices(INDICES, {0xFFFF});
  build(9);
  EXPECT_EQ(psp_load_u32(MODEL + 1744), 0u);
}

class StateByteTest : public DisplayModelSetupTest {
 protected:
  // The fake reads this when it is called, so a test can change the answer between two states.
  u32 flag_test = 0;
  void SetUp() override {
    DisplayModelSetupTest::SetUp();
    // Kinds 1 and 4 jump to the check and the others straight to the end.
    for (u32 i = 0; i < 11; ++i) psp_store_u32(0x09b0f490 + 4 * i, i == 1 || i == 4 ? 0x09ab8278u : 0x09ab82a0u);
    fake_fn(eb::character_equip_flag20_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MODEL);
      guest_regs.r[R_V0] = flag_test;
    });
  }
  u32 state(u32 kind, u32 before) {
    psp_store_u8(MODEL + 488, kind);
    psp_store_u8(MODEL + 1554, before);
    run(lt::model_state_byte_set::address);
    // The old state has to be saved before the new one overwrites it.
    EXPECT_EQ(psp_load_u8(MODEL + 2032), before);
    return psp_load_u8(MODEL + 1554);
  }
};

TEST_F(StateByteTest, ByKindAndFlagTest) {
  flag_test = 1;
  EXPECT_EQ(state(1, 4), 3u);
  EXPECT_EQ(state(4, 4), 1u);  // the check entry tests the kind itself
  EXPECT_EQ(state(0, 9), 1u);
  // 11 is the first kind past the table: it skips the jump and keeps state 1.
  EXPECT_EQ(state(11, 2), 1u);
  EXPECT_EQ(state(200, 2), 1u);
  // One call for five states: kind 4 reaches the check, but its kind test stops it before the flag
  // test.
  EXPECT_EQ(calls(eb::character_equip_flag20_test::address), 1u);
  // The result is compared with 1, so another nonzero answer does not give state 3.
  flag_test = 2;
  EXPECT_EQ(state(1, 0), 1u);
  flag_test = 0;
  EXPECT_EQ(state(1, 0), 1u);
}

}  // namespace
