// Action 21: the spot beside the owner by its facing, the floors found there, the calls in their
// order and the trail dropped.
#include "game/game_task/companion/companion_test_fixture.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace gs = game::game_sub;
using Log = std::vector<std::string>;

constexpr u32 OWNER = 0x08C40000;
constexpr u32 MAP = 0x08C80000;
// The companion's first word points to TABLE, and the word at +64, slot 16 of 4-byte entries,
// holds PLACED. The fake at PLACED therefore catches the indirect call.
constexpr u32 TABLE = 0x08C60000, PLACED = 0x09F00040;

class PlaceBesideTest : public CompanionTest {
 protected:
  // The trail count of 6 and the group byte of 3 start nonzero so that the tests can see them
  // cleared.
  void SetUp() override {
    CompanionTest::SetUp();
    psp_store_u32(COMPANION + 4628, OWNER);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u32(COMPANION, TABLE);
    psp_store_u32(TABLE + 64, PLACED);
    psp_store_u16(OWNER + 666, 41);
    psp_store_float(OWNER + 512, 1000.0f);
    psp_store_float(OWNER + 516, 25.0f);
    psp_store_float(OWNER + 520, -400.0f);
    psp_store_float(OWNER + 524, 1.0f);
    psp_store_u32(COMPANION + 5572, 6);
    psp_store_u8(COMPANION + 664, 3);
    fake_fn(gt::partner_collision_push_step::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      log.push_back("push");
    });
    // Writes `floors` through T2, the address of a slot in the caller's stack frame. The caller
    // reads it back to choose between the spot and the owner's own position.
    fake_fn(gs::actor_ground_contact_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), COMPANION);
      EXPECT_EQ(reg(R_A2), COMPANION + 512);
      EXPECT_EQ(reg(R_A3), COMPANION + 656);
      EXPECT_EQ(reg(R_T0), COMPANION + 716);
      EXPECT_EQ(reg(R_T1), COMPANION + 672);
      EXPECT_NE(reg(R_T2), 0u);
      psp_store_u32(reg(R_T2), floors);
      log.push_back("ground");
    });
    fake_fn(PLACED, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      log.push_back("placed");
    });
  }
  f32 f(u32 a) const { return psp_load_float(a); }
  // One floor is below the limit of two, so by default the companion stays beside the owner.
  u32 floors = 1;
};

TEST_F(PlaceBesideTest, TheCompanionLands160BesideTheOwner) {
  // (160 sin t, 160 cos t) for t = 112.5 and 22.5 degrees
  const struct { u32 yaw; f32 x, z; } cases[] = {{0, 147.8207f, -61.2293f}, {0xC000, 61.2293f, 147.8207f}, {0x1C000, 61.2293f, 147.8207f}, {0xB000, 0.0f, 160.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaw);
    log.clear();
    psp_store_u32(OWNER + 500, c.yaw);
    run(gt::companion_place_beside_owner::address);
    EXPECT_EQ(log, (Log{"push", "ground", "placed", "motion 1001 0 0", "action 17"}));
    EXPECT_NEAR(f(COMPANION + 512), 1000.0f + c.x, 1e-3);
    EXPECT_EQ(f(COMPANION + 516), 25.0f);
    EXPECT_NEAR(f(COMPANION + 520), -400.0f + c.z, 1e-3);
    // The previous position is the owner's, so the velocity equals the offset from the owner.
    EXPECT_NEAR(f(COMPANION + 576), c.x, 1e-3);
    EXPECT_NEAR(f(COMPANION + 584), c.z, 1e-3);
    for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(COMPANION + 528 + i), psp_load_u32(OWNER + 512 + i)) << i;
    EXPECT_EQ(psp_load_u16(COMPANION + 666), 41u);
    EXPECT_EQ(psp_load_u32(COMPANION + 5572), 0u);
    EXPECT_EQ(psp_load_u8(COMPANION + 664), 0u);
  }
}

TEST_F(PlaceBesideTest, OnlyStackedFloorsPutTheCompanionOnTheOwner) {
  // The count is compared as signed: 0xFFFFFFFF is -1, below two, and leaves the companion beside
  // the owner.
  const struct { u32 floors; bool on_owner; } cases[] = {{0, false}, {1, false}, {2, true}, {5, true}, {0xFFFFFFFF, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.floors);
    floors = c.floors;
    // Yaw 0 moves x by about 147.8, so x differs from the owner's 1000 whenever the spot is kept.
    psp_store_u32(OWNER + 500, 0);
    // A w unlike the owner's 1.0 tells the two copies apart. With stacked floors just x, y and z
    // come from the owner, and the companion's whole quad, w of 7 included, then becomes the
    // previous position.
    psp_store_float(COMPANION + 524, 7.0f);
    run(gt::companion_place_beside_owner::address);
    if (c.on_owner) {
      EXPECT_EQ(f(COMPANION + 512), 1000.0f);
      EXPECT_EQ(f(COMPANION + 520), -400.0f);
      EXPECT_EQ(f(COMPANION + 528), 1000.0f);
      EXPECT_EQ(f(COMPANION + 540), 7.0f);  // the previous position takes the companion's own w
    } else {
      EXPECT_NE(f(COMPANION + 512), 1000.0f);
      EXPECT_EQ(f(COMPANION + 540), 1.0f);
    }
    EXPECT_EQ(f(COMPANION + 516), 25.0f);
  }
}

}  // namespace
