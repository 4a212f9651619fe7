// Command 65: the fraction by kind, truncation, the call made with 0, other kinds and modes.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace gt = game::game_task;

// Runs the heal handler once per row with the hit point routine replaced by a logging fake, so the
// test checks the amount requested and not the actor's resulting hit points. Each row sets the
// kind, the maximum and the mode byte, then reads the logged a1.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 OPS = 0x08D00000;

class HealCommandTest : public TaskCoreTest {};

TEST_F(HealCommandTest, FractionOfTheMaximumByKind) {
  fake_logged(gt::actor_add_hp_clamped::address, "add_hp", [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  auto amounts = [this] { return args_of(gt::actor_add_hp_clamped::address, 1); };
  const struct {
    u32 kind, max, mode;
    bool heals;
    // Products are cut, not rounded: 32767 x 0.1 is 3276.7 and gives 3276. For 9 x 0.1 the amount
    // is 0, yet the call is still expected, which is why `heals` is separate from `amount`.
    u32 amount;
  } cases[] = {{27, 1000, 0, true, 150},  {28, 1000, 0, true, 100},  {77, 1500, 0, true, 225},
               {31, 1500, 0, true, 150},  {27, 9, 0, true, 1},       {77, 9, 0, true, 1},
               {28, 9, 0, true, 0},       {31, 9, 0, true, 0},       {27, 32767, 0, true, 4915},
               {28, 32767, 0, true, 3276}, {27, 1000, 1, false, 0},  {3, 1000, 0, false, 0},
               {27, 0xFC18, 0, true, 0xFFFFFF6A}};  // -1000 x 0.15 truncates toward zero: -150
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.max << " " << c.mode);
    // Without this, calls logged by earlier rows would be counted in this one.
    call_log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u16(ACTOR + 1054, c.max);
    psp_store_u8(OPS, c.mode);
    reg(R_A0) = ACTOR;
    reg(R_A1) = OPS;
    run(gt::action_heal_by_kind::address);
    // The mode byte is consumed even when nothing is healed, or the script would read it as the
    // next command.
    EXPECT_EQ(reg(R_V0), OPS + 1);
    if (c.heals) {
      EXPECT_EQ(amounts(), std::vector<u32>{c.amount});
    } else {
      EXPECT_TRUE(amounts().empty());
    }
  }
}

}  // namespace
