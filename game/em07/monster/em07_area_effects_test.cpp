// The em07 area effects (their points by area, the objects and sounds with their sizes) and the
// frame-cued camera request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em07.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em07;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Calls the area effects and the camera request on a monster in guest memory and checks what
// reaches the faked spawn, sound and camera functions. The area mapping is not faked: the tests
// fill its tables, so an area goes through the mapping before a point is chosen. The fakes check
// the fixed arguments themselves and record the varying ones in log and point, which the tests
// compare after each call.
constexpr u32 MONSTER = 0x08C00000, CAMERA = 0x08C10000;

class Em07AreaEffectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em07::kit_register_module);
    psp_store_u32(CAMERA_PTR, CAMERA);
    fake_fn(gs::spawn_class02_on_entity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 9u);
      // The floats are copied during the call because t0 points into the caller's stack frame,
      // which is closed by the time the test looks. Each spawn overwrites the last, so point holds
      // the second object's position.
      point = {psp_load_float(reg(R_T0)), psp_load_float(reg(R_T0) + 4), psp_load_float(reg(R_T0) + 8)};
      log.push_back("c02/" + std::to_string(reg(R_A3)) + "/" + std::to_string(static_cast<int>(guest_regs.f[12])));
    });
    fake_fn(gs::spawn_class0d_at_position_if_matched::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), 34u);
      log.push_back("c0d/" + std::to_string(static_cast<int>(guest_regs.f[12])));
    });
    fake_fn(eb::object_sound_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // A marker value: the sound fake expects the same 0x4D in a3, which shows that the flags are
      // passed on.
      reg(R_V0) = 0x4D;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);  // the kind's signed byte
      EXPECT_EQ(reg(R_A3), 0x4Du);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T2), 10u);
      EXPECT_EQ(psp_load_float(reg(R_T1) + 4), point_y_expected);
      log.push_back("sound" + std::to_string(reg(R_A1)));
    });
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 7);
    // 0xFE is -2 as a signed byte, so the sound call must see 0xFFFFFFFE; without the sign
    // extension it would be 0xFE. The index 7 matches the kind byte stored above.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 7, 0xFE);
  }
  std::vector<std::string> log;
  std::vector<f32> point;
  f32 point_y_expected = 0;
};

TEST_F(Em07AreaEffectsTest, PointsByEffectiveArea) {
  // Area 40 counts as 30, 41 has a variant flag of 0 and stays, 42's counterpart is 0xFFFF.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 40, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 40, 30);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 41, 30);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 42, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 42, 0xFFFF);
  struct Case {
    u32 area;
    std::vector<f32> effects, sound;
  };
  // Both point choosers end in this same fallback, so it serves as the expected value for effects
  // and sounds alike.
  const std::vector<f32> other{7300.0f, 1500.0f, 12400.0f};
  // The two choosers know different areas: 30 and 11 move the plain effects, 12 and 28 move those
  // with sound. Area 40 takes the point of 30 through the tables, while 41 and 42 keep their own
  // numbers and fall back.
  const Case CASES[] = {
      {30, {15000.0f, 1700.0f, 23000.0f}, other},
      {40, {15000.0f, 1700.0f, 23000.0f}, other},
      {11, {14000.0f, 1700.0f, 20500.0f}, other},
      {12, other, {7300.0f, 500.0f, 12400.0f}},
      {28, other, {10900.0f, 500.0f, 20158.0f}},
      {41, other, other},
      {42, other, other},
      {0xFFFF, other, other},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.area);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    log.clear();
    reg(R_A0) = MONSTER;
    call(em::em07_area_point_effects::address);
    EXPECT_EQ(point, c.effects);
    EXPECT_EQ(log, (std::vector<std::string>{"c02/0/1", "c02/1/1", "c0d/10"}));
    log.clear();
    point_y_expected = c.sound[1];
    // a0 is loaded again because the first call used it for its own arguments.
    reg(R_A0) = MONSTER;
    call(em::em07_area_point_effects_sound::address);
    EXPECT_EQ(point, c.sound);
    // The order matters as well as the content: both sounds come before the objects, and the sizes
    // are twice those of the version without sound.
    EXPECT_EQ(log, (std::vector<std::string>{"sound69", "sound68", "c02/0/2", "c02/1/2", "c0d/20"}));
  }
}

TEST_F(Em07AreaEffectsTest, CameraRequestAtTheFrame) {
  f32 tested = 0;
  // Stands for the answer of the frame test, so each case decides whether the request goes out.
  u32 window = 0;
  fake_fn(eb::animation_frame_window_test::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER + 128);
    EXPECT_EQ(reg(R_A1), 0u);
    tested = guest_regs.f[12];
    reg(R_V0) = window;
  });
  u32 kind = 0;
  fake_fn(eb::camera_shake_from_actor::address, [&] {
    EXPECT_EQ(reg(R_A0), CAMERA);
    EXPECT_EQ(reg(R_A2), MONSTER);
    kind = reg(R_A1);
  });
  struct Case {
    f32 speed;
    u32 frame, window;
    f32 tested;
    bool filed;
  };
  // Frame 2 is the one that scales with motion speed: 2 at 1.5 is tested as 3.0, while 90 stays
  // 90.0. 0xFFFFFFFE is read as signed -2, which is not 2, so it stays -2.0 even at speed 2.0. The
  // 0.5 case tests 1.0 and files nothing because the window answer is 0.
  const Case CASES[] = {{1.5f, 2, 1, 3.0f, true}, {1.5f, 90, 1, 90.0f, true}, {1.0f, 2, 1, 2.0f, true},
                        {0.5f, 2, 0, 1.0f, false}, {2.0f, 0xFFFFFFFE, 1, -2.0f, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame);
    // Cleared so that a 5 left by an earlier case cannot pass for a request filed in this one.
    kind = 0;
    window = c.window;
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, c.speed);
    reg(R_A0) = MONSTER;
    reg(R_A1) = c.frame;
    reg(R_A2) = 5;
    call(em::em07_camera_request_at_frame::address);
    EXPECT_EQ(tested, c.tested);
    EXPECT_EQ(kind, c.filed ? 5u : 0u);
  }
}

}  // namespace
