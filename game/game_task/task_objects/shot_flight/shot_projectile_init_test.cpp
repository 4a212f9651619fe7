// The volley spawner's initialiser: the floor burst of shot level 3 before anything else, and
// the shot value by the owner's weapon group and shot level, read signed.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "kit_gen/game_sub.h"

namespace gt = game::game_task;
namespace gs = game::game_sub;

namespace {

constexpr u32 SPAWNER = 0x08A40000, OWNER = 0x08A41000;
constexpr u32 WEAPON = 6, GROUP = 3;

}  // namespace

class ShotProjectileInitTest : public TaskObjectsTest {
 protected:
  void SetUp() override {
    TaskObjectsTest::SetUp();
    psp_store_u16(OWNER + 1258, WEAPON);
    psp_store_u8(0x08960B9C + 28 * WEAPON + 16, GROUP);
    for (u32 level = 0; level < 4; ++level) psp_store_u8(0x08978E38 + 4 * GROUP + level, 0x80 + 0x11 * level);
    fake_logged(gs::spawn_class08_pair_on_floor::address, "burst", [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
    });
    fake_logged(gt::shot_projectile_spawn_shot::address, "shot", [this] {
      EXPECT_EQ(reg(R_A0), SPAWNER);
      EXPECT_EQ(reg(R_A1), OWNER);
    });
  }
  void init(u32 level) {
    psp_store_u8(OWNER + 1550, level);
    call_log.clear();
    reg(R_A0) = SPAWNER;
    reg(R_A1) = OWNER;
    run(gt::shot_projectile_init::address);
  }
  // The value the shot was spawned with (a2 of the last shot call; 0 without one).
  u32 value() const {
    u32 v = 0;
    for (const guest_call& c : call_log) {
      if (c.fn == gt::shot_projectile_spawn_shot::address) v = c.arg(2);
    }
    return v;
  }
};

TEST_F(ShotProjectileInitTest, ShotValueByGroupAndLevel) {
  const struct {
    u32 level;
    std::vector<std::string> order;
    u32 value;
  } cases[] = {
      {0, {"shot"}, 0xFFFFFF80},           // 0x80 sign-extended
      {1, {"shot"}, 0xFFFFFF91},
      {3, {"burst", "shot"}, 0xFFFFFFB3},  // the floor burst first
      {7, {"shot"}, 0xFFFFFFB3},           // the low two bits pick the level
      {0x83, {"shot"}, 0xFFFFFFB3},        // only exactly 3 bursts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    init(c.level);
    EXPECT_EQ(logged_names(), c.order);
    EXPECT_EQ(value(), c.value);
  }
  psp_store_u8(0x08978E38 + 4 * GROUP, 0x05);
  init(0);
  EXPECT_EQ(value(), 5u);
}
