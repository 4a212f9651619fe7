// The fixed-point event: the point by area, the two sounds with the kind's byte and fresh draw
// flags, the three effects and the camera request.
#include "game/em58/monster/em58_handler_test_fixture.h"

#include <array>

#include "kit_gen/game_sub.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em58;
namespace gt = game::game_task;
namespace gs = game::game_sub;
using namespace em58_test;

constexpr u32 CAMERA = 0x08C60000;

// The fakes stand in for the guest functions the event calls: each checks its fixed arguments and
// appends to one shared list, so a single comparison covers both the calls made and their order.
class FixedPointEventTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 58);
    // A byte with its top bit set shows the sign extension: 0xFE must reach the sound request as
    // 0xFFFFFFFE, not 0xFE.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 58, 0xFE);
    fake_fn(game::eboot::object_sound_flags::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      // Each call returns a new value, 256 then 257, so a sound request that reused the first
      // flags would show up in its entry.
      guest_regs.r[R_V0] = 0x100 + flags++;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      EXPECT_EQ(guest_regs.r[R_A2], 0xFFFFFFFEu);
      EXPECT_EQ(guest_regs.r[R_T0], 0u);
      EXPECT_EQ(guest_regs.r[R_T2], 10u);
      // The point is read during the call because it lies in the event's own stack frame, which is
      // released on return.
      point(guest_regs.r[R_T1]);
      seen.push_back("sound" + std::to_string(guest_regs.r[R_A1]) + "/" + std::to_string(guest_regs.r[R_A3]));
    });
    fake_fn(gs::spawn_class02_on_entity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 9u);
      EXPECT_EQ(guest_regs.f[12], 3.0f);
      point(guest_regs.r[R_T0]);
      seen.push_back("class02/" + std::to_string(guest_regs.r[R_A3]));
    });
    fake_fn(gs::spawn_class0d_at_position_if_matched::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      EXPECT_EQ(guest_regs.r[R_A2], 34u);
      EXPECT_EQ(guest_regs.f[12], 30.0f);
      point(guest_regs.r[R_A1]);
      seen.push_back("class0d");
    });
    fake_fn(game::eboot::camera_shake_from_actor_ranged::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A1], 2u);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER);
      EXPECT_EQ(guest_regs.r[R_A3], 2u);
      seen.push_back("camera");
    });
  }
  void point(u32 p) { points.push_back({psp_load_float(p), psp_load_float(p + 4), psp_load_float(p + 8)}); }
  std::vector<std::string> seen;
  std::vector<std::array<f32, 3>> points;
  u32 flags = 0;
};

TEST_F(FixedPointEventTest, PointByAreaAndEveryCall) {
  // Both tables hold 16-bit entries indexed by area, so area 300 sits at byte offset 600.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 300, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 300, 176);  // 300 counts as 176
  struct Case { u16 area; std::array<f32, 3> at; };
  const Case CASES[] = {{176, {10069.0f, 1630.0f, 16847.0f}}, {300, {10069.0f, 1630.0f, 16847.0f}},
                        {175, {7300.0f, 1500.0f, 12400.0f}}, {0xFFFF, {7300.0f, 1500.0f, 12400.0f}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.area);
    // The fixture lives through all four cases, so the records and the flag counter start afresh
    // for each; otherwise the second case would see sound69/258.
    seen.clear();
    points.clear();
    flags = 0;
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    run(em::em58_area_point_effects::address);
    EXPECT_EQ(seen, (std::vector<std::string>{"sound69/256", "sound68/257", "class02/0", "class02/1", "class0d", "camera"}));
    // Two sounds and three effects record a point, the camera request none. The count is asserted
    // first because the loop below would pass on an empty list.
    ASSERT_EQ(points.size(), 5u);
    for (const auto& p : points) EXPECT_EQ(p, c.at);
  }
}

}  // namespace
