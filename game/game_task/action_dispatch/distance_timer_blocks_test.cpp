// Blocks on the distance in three dimensions (54), the countdowns (41, 42) and the players'
// halfword +4408 (47): thresholds, NaN, signed countdowns, which slots are asked(), and the block
// mechanics of each code; the scans are the real ones.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/game_task/action_dispatch/two_way_block_test_fixture.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 PLAYERS = 0x08C10000, PLAYER0 = 0x08C20000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u8 X = 147;

// Each test writes a script and the actor's fields to guest memory, runs one handler and reads the
// position it returns. Players come from a faked table lookup whose logged calls show which slots
// the handler tried.
class DistanceTimerBlocksTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    fake_logged(eb::player_table_get::address, "player", [this] {
      // The range check comes first, so a slot of 6 or more gives 0 without indexing past filled.
      kit::reg(R_V0) = kit::reg(R_A1) < 6 && filled[kit::reg(R_A1)] ? PLAYER0 + 0x2000 * kit::reg(R_A1) : 0;
    });
  }
  void player(u32 slot, u32 value) {
    filled[slot] = true;
    psp_store_u16(PLAYER0 + 0x2000 * slot + 4408, value);
  }
  // The handlers take the address of the sub-code, one byte past the command code, hence at + 1.
  // The result is an offset from the script's start.
  u32 run_at(u32 handler, const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(handler);
    return reg(R_V0) - SCRIPT;
  }
  // Appends a body, an else marker, an else part and an end marker to the opening. A passing test
  // stops at the body, a failing one 3 bytes on, past the body byte and the two-byte else marker:
  // for {54, 0, 6} that is 3 or 6.
  bool holds(u32 handler, std::vector<u8> head) {
    const u8 op = head[0];
    const u32 body = head.size();
    head.insert(head.end(), {X, op, 1, X, op, 2, X});
    const u32 next = run_at(handler, head, 0);
    EXPECT_TRUE(next == body || next == body + 3) << next;
    return next == body;
  }
  static void target(f32 dx, f32 dy, f32 dz) {
    for (u32 k = 0; k < 3; ++k) psp_store_float(ACTOR + 512 + 4 * k, 10.0f * (k + 1));
    psp_store_float(ACTOR + 1488, 10.0f + dx);
    psp_store_float(ACTOR + 1492, 20.0f + dy);
    psp_store_float(ACTOR + 1496, 30.0f + dz);
  }
  bool filled[6] = {};
  std::vector<u32> asked() const { return args_of(eb::player_table_get::address, 1); }
};

TEST_F(DistanceTimerBlocksTest, DistanceInThreeDimensions) {
  const u32 h = gt::action_if_near_target_point_3d::address;
  target(300.0f, 400.0f, 0.0f);  // 500 away, 400 of it up
  EXPECT_TRUE(holds(h, {54, 0, 6}));
  EXPECT_TRUE(holds(h, {54, 0, 5}));  // exactly at the radius
  EXPECT_FALSE(holds(h, {54, 0, 4}));
  target(0.0f, 0.0f, 0.0f);
  EXPECT_TRUE(holds(h, {54, 0, 0}));
  target(0.0f, 0.01f, 0.0f);
  EXPECT_FALSE(holds(h, {54, 0, 0}));
  // The handler negates "distance > radius", and that comparison is false for NaN, so the block
  // passes.
  target(std::numeric_limits<f32>::quiet_NaN(), 0.0f, 0.0f);
  EXPECT_TRUE(holds(h, {54, 0, 0}));  // unordered passes
}

TEST_F(DistanceTimerBlocksTest, CountdownsAtZeroOrBelow) {
  const struct {
    u32 handler, field;
    u8 op;
  } timers[] = {{gt::action_if_timer_1358_done::address, 1358, 41}, {gt::action_if_timer_1360_done::address, 1360, 42}};
  for (const auto& t : timers) {
    // As signed halfwords 0xFFFF is -1 and 0x8000 is -32768, both done; 0x7FFF is the largest
    // count still running.
    for (u32 value : {0u, 0xFFFFu, 0x8000u, 1u, 0x7FFFu}) {
      SCOPED_TRACE(testing::Message() << u32{t.op} << " " << value);
      // Both countdowns start out running, so a handler reading the other field would miss the
      // expired values.
      psp_store_u16(ACTOR + 1358, 1);
      psp_store_u16(ACTOR + 1360, 1);
      psp_store_u16(ACTOR + t.field, value);
      EXPECT_EQ(holds(t.handler, {t.op, 0}), value == 0 || value >= 0x8000);
    }
  }
}

TEST_F(DistanceTimerBlocksTest, PlayersWithTheHalfwordSet) {
  const u32 h = gt::action_if_any_player_4408::address;
  // Slot 5 has the halfword set but lies beyond the four scanned slots, so the block still fails.
  player(5, 1);
  player(1, 0);
  EXPECT_FALSE(holds(h, {47, 0}));
  EXPECT_EQ(asked(), (std::vector<u32>{0, 1, 2, 3}));
  forget(eb::player_table_get::address);
  // Only the high byte is set, so a test of the low byte alone would miss it. The scan stops here
  // and slot 3 is not asked.
  player(2, 0x100);
  player(3, 1);
  EXPECT_TRUE(holds(h, {47, 0}));
  EXPECT_EQ(asked(), (std::vector<u32>{0, 1, 2}));
}

TEST_F(DistanceTimerBlocksTest, BlockMechanicsOfEachCode) {
  target(1000.0f, 0.0f, 0.0f);
  psp_store_u16(ACTOR + 1358, 5);
  psp_store_u16(ACTOR + 1360, 5);
  const struct {
    u32 handler;
    std::vector<u8> head;  // a failing opening
  } cases[] = {{gt::action_if_near_target_point_3d::address, {54, 0, 1}},
               {gt::action_if_timer_1358_done::address, {41, 0}},
               {gt::action_if_timer_1360_done::address, {42, 0}},
               {gt::action_if_any_player_4408::address, {47, 0}}};
  // The this-> is needed because the lambda's own name hides the member.
  auto run_at = [this](u32 handler, const std::vector<u8>& bytes, u32 at) { return this->run_at(handler, bytes, at); };
  for (const auto& c : cases) expect_two_way_mechanics(run_at, c.handler, c.head);
}

}  // namespace
