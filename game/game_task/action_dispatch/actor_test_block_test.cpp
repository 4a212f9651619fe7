// Command 43: each entry of the test table (bytes, the signed byte +1204, the actor's virtual
// tests with their arguments), a kind past the table, and the block mechanics; the scans are
// the real ones.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/two_way_block_test_fixture.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 METHODS = 0x09B20000;  // the method at slot s at METHODS + s
constexpr u32 SCRIPT = 0x08D00000;
constexpr u8 X = 147;
// The table as this fixture lays it out: kinds 0 to 8 in the entries' order, kind 9 unused.
constexpr u32 TESTS[] = {0x09abfa48, 0x09abfa60, 0x09abfa78, 0x09abfa90, 0x09abfaa8,
                         0x09abfac0, 0x09abfad8, 0x09abfaf0, 0x09abfb08};
constexpr u32 SLOTS[] = {152, 160, 168, 208, 216};

class ActorTestBlockTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    for (u32 k = 0; k < 9; ++k) psp_store_u32(ACTOR_TEST_CASES + 4 * k, TESTS[k]);
    psp_store_u32(ACTOR, VTABLE);
    for (u32 s : SLOTS) {
      psp_store_u32(VTABLE + s, METHODS + s);
      fake_logged(METHODS + s, "method", [this] {
        EXPECT_EQ(kit::reg(R_A0), ACTOR);
        EXPECT_EQ(kit::reg(R_A2), 1u);
        kit::reg(R_V0) = answer;
      });
    }
  }
  u32 run_at(u32 handler, const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(handler);
    return reg(R_V0) - SCRIPT;
  }
  bool holds(u8 kind, u8 value) {
    const u32 next = run_at(gt::action_if_actor_test::address, {43, 0, kind, value, X, 43, 1, X, 43, 2, X}, 0);
    EXPECT_TRUE(next == 4 || next == 7) << next;
    return next == 4;
  }
  u32 answer = 0;
  // The class's tests asked(), from call_log: the method's slot and its a1.
  std::vector<std::pair<u32, u32>> asked() const {
    std::vector<std::pair<u32, u32>> out;
    for (const guest_call& c : call_log) {
      if (c.name == "method") out.push_back({c.fn - METHODS, c.arg(1)});
    }
    return out;
  }
};

TEST_F(ActorTestBlockTest, ByteTests) {
  const struct {
    u8 kind;
    u32 field;
  } bytes[] = {{0, 1206}, {1, 1323}, {3, 1326}};
  for (const auto& b : bytes) {
    SCOPED_TRACE(b.field);
    psp_store_u8(ACTOR + b.field, 200);
    EXPECT_TRUE(holds(b.kind, 200));
    EXPECT_FALSE(holds(b.kind, 199));
  }
  psp_store_u8(ACTOR + 1204, 200);  // -56: no value equals it
  EXPECT_FALSE(holds(2, 200));
  psp_store_u8(ACTOR + 1204, 5);
  EXPECT_TRUE(holds(2, 5));
  EXPECT_TRUE(asked().empty());
}

TEST_F(ActorTestBlockTest, VirtualTestsAndKindsPastTheTable) {
  for (u32 k = 4; k < 9; ++k) {
    SCOPED_TRACE(k);
    call_log.clear();
    answer = 0;
    EXPECT_TRUE(holds(static_cast<u8>(k), 77));
    answer = 0x100;  // any non-zero result skips the body
    EXPECT_FALSE(holds(static_cast<u8>(k), 78));
    EXPECT_EQ(asked(), (std::vector<std::pair<u32, u32>>{{SLOTS[k - 4], 77}, {SLOTS[k - 4], 78}}));
  }
  call_log.clear();
  EXPECT_FALSE(holds(10, 0));
  EXPECT_FALSE(holds(255, 0));
  EXPECT_TRUE(asked().empty());
}

TEST_F(ActorTestBlockTest, BlockMechanics) {
  psp_store_u8(ACTOR + 1206, 1);
  auto run_at = [this](u32 handler, const std::vector<u8>& bytes, u32 at) { return this->run_at(handler, bytes, at); };
  expect_two_way_mechanics(run_at, gt::action_if_actor_test::address, {43, 0, 0, 2});
}

}  // namespace
