/*
 * Checks where actor_aim_marker_draw places its world point and what it draws from the projected
 * result. The projection and drawing calls are replaced by logged fakes: the projection fake saves
 * the incoming point and returns the screen values a test has chosen. Tests therefore set screen
 * first, call draw(), then inspect point and the ordered call lines.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 ACTOR = 0x08A10000;
constexpr u32 CAMERA = 0x08A20000;
constexpr u32 MENU = 0x08A30000;
constexpr u32 TEXTS = 0x08A40000;

}  // namespace

class AimMarkerTest : public CallLinesTest {
 protected:
  f32 point[4] = {};
  // Handed back as the projection result; element 3 decides whether the marker is drawn.
  f32 screen[4] = {};
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    // Unequal components reveal a swapped axis, and 0.75 must reach the projection unchanged.
    const f32 w[4] = {10.0f, 20.0f, 30.0f, 0.75f};
    for (u32 i = 0; i < 4; ++i) psp_store_float(AIM_VECTOR + 4 * i, w[i]);
    psp_store_float(ACTOR + PLAYER_CHARACTER_POSITION_QUAD, 1000.0f);
    psp_store_float(ACTOR + PLAYER_CHARACTER_Y, 50.0f);
    psp_store_float(ACTOR + PLAYER_CHARACTER_Z, -2000.0f);
    logged_line(0x08814674, "project", {}, [this] {  // camera_world_to_screen
      EXPECT_EQ(reg(R_A0), CAMERA);
      // Both vectors are in the stack frame of the routine under test, so they are read and filled
      // while the call is running.
      for (u32 i = 0; i < 4; ++i) point[i] = psp_load_float(reg(R_A2) + 4 * i);
      for (u32 i = 0; i < 4; ++i) psp_store_float(reg(R_A1) + 4 * i, screen[i]);
    });
    logged_line(0x08890e08, "layer", {}, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
      EXPECT_EQ(reg(R_A1), 0u);
    });
    logged_line(0x08825da8, "2d", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // The menu layer must already be 9 when the 2D state is emitted.
      EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);
    });
    logged_line(0x08832940, "marker", [](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(1))) + " " +
                    std::to_string(static_cast<s32>(c.arg(2))) + " " + std::to_string(c.arg(3));
    }, [this] {  // ui_corner_marker_draw
      EXPECT_EQ(reg(R_A0), MENU);
    });
  }
  // The heading is stored as a full word but the lean angle as a halfword, which the routine
  // sign-extends and negates.
  void draw(u32 yaw, u32 pitch_angle) {
    clear_log();
    psp_store_u32(ACTOR + PLAYER_CHARACTER_YAW, yaw);
    psp_store_u16(ACTOR + PLAYER_CHARACTER_LEAN_ANGLE, pitch_angle);
    reg(R_A0) = ACTOR;
    call(lt::actor_aim_marker_draw::address);
  }
};

TEST_F(AimMarkerTest, NoTurnPlacesTheVectorAboveTheActor) {
  screen[0] = 12.9f;
  screen[1] = -0.5f;
  screen[3] = 1.0f;
  draw(0, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"project", "layer", "2d", "marker 12 0 " + std::to_string(0xF0FF0000u)}));
  EXPECT_EQ(point[0], 1010.0f);
  EXPECT_EQ(point[1], 170.0f);  // (100 + 50) + 20
  EXPECT_EQ(point[2], -1970.0f);
  EXPECT_EQ(point[3], 0.75f);
}

TEST_F(AimMarkerTest, HeadingAndElevationTurnTheVector) {
  screen[3] = 1.0f;
  // With 65,536 units to a turn, 0x4000 of heading carries the vector's z of 30 onto x and its x
  // of 10 onto negative z, giving 1030 and -2010. Lean 0xC000 is -0x4000, negated to a positive
  // quarter turn: y becomes -30 and z becomes 20.
  const struct {
    u32 yaw, pitch;
    f32 x, y, z;
  } cases[] = {
      {0x4000, 0, 1000.0f + 30.0f, 170.0f, -2000.0f - 10.0f},        // a quarter turn about y
      {0xFFFFC000, 0, 1000.0f - 30.0f, 170.0f, -2000.0f + 10.0f},     // the word read signed
      {0x10000, 0, 1010.0f, 170.0f, -1970.0f},                        // a whole turn
      {0, 0xC000, 1010.0f, 150.0f - 30.0f, -2000.0f + 20.0f},        // -(-0x4000): a quarter about x
      {0, 0x8000, 1010.0f, 150.0f - 20.0f, -2000.0f - 30.0f},        // -(-32768) is +32768: half a turn
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaw + c.pitch);
    draw(c.yaw, c.pitch);
    // Sine and cosine of these angles are not exact in floats, hence the tolerance.
    EXPECT_NEAR(point[0], c.x, 0.01f);
    EXPECT_NEAR(point[1], c.y, 0.01f);
    EXPECT_NEAR(point[2], c.z, 0.01f);
  }
}

TEST_F(AimMarkerTest, NothingDrawnBehindTheCamera) {
  // The marker needs a value strictly above zero: negative zero equals zero, and a NaN comparison
  // is false.
  for (const f32 w : {0.0f, -1.0f, -0.0f, std::numeric_limits<f32>::quiet_NaN()}) {
    SCOPED_TRACE(w);
    screen[3] = w;
    // A value other than 9, so that a stray layer write would show.
    psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 3);
    draw(0, 0);
    EXPECT_EQ(lines(), std::vector<std::string>{"project"});
    EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 3u);
  }
}

TEST_F(AimMarkerTest, ScreenCoordinatesAreTruncatedTowardZero) {
  const struct {
    f32 x, y;
    s32 want_x, want_y;
  } cases[] = {{12.9f, -0.5f, 12, 0}, {200.75f, 136.5f, 200, 136}, {-3.9f, 271.99f, -3, 271}, {479.0f, 0.0f, 479, 0}};
  // -3.9 must give -3, where rounding down would give -4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want_x);
    screen[0] = c.x;
    screen[1] = c.y;
    screen[2] = 0.5f;
    // The expected coordinates are not halved, because the routine uses x and y as returned,
    // without dividing by this value.
    screen[3] = 2.0f;
    draw(0, 0);
    // Stops the test before index 3 is read from a shorter log.
    ASSERT_EQ(lines().size(), 4u);
    EXPECT_EQ(lines()[3], "marker " + std::to_string(c.want_x) + " " + std::to_string(c.want_y) + " " +
                          std::to_string(0xF0FF0000u));
  }
}
