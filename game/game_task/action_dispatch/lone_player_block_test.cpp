// Command 69: exactly one of the first four players in the actor's area, with the flag and an
// owned class-22 object, runs the body and becomes the chosen player; a second player in the area
// fails the test; the players that do not count; and the block mechanics, on the real scans.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/two_way_block_test_fixture.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u32 PLAYERS = 0x08C10000, OBJECTS = 0x08C18000, PLAYER_0 = 0x08C20000;
constexpr u32 AREA = 7;
constexpr u8 X = 147;

struct Player {
  bool present = false;
  u32 kind = 1, flags = 1, area = AREA;
  bool flagged = true, owns = true;
};

class LonePlayerBlockTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u16(ACTOR + 666, AREA);
    psp_store_u8(ACTOR + 1297, 0xEE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYERS);
      const u32 i = kit::reg(R_A1);
      EXPECT_LT(i, 4u);
      kit::reg(R_V0) = i < 6 && players[i].present ? PLAYER_0 + 0x1000 * i : 0;
    });
    fake_fn(eb::actor_flag_mask_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 0x80000u);
      kit::reg(R_V0) = players[(kit::reg(R_A0) - PLAYER_0) / 0x1000].flagged ? 0x80000 : 0;
    });
    fake_fn(gs::managed_class22_owned_by::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), OBJECTS);
      kit::reg(R_V0) = players[(kit::reg(R_A1) - PLAYER_0) / 0x1000].owns ? 0x7701 : 0x7700;  // the low byte counts
    });
  }
  void place() {
    for (u32 i = 0; i < 4; ++i) {
      const u32 p = PLAYER_0 + 0x1000 * i;
      psp_store_u8(p + 488, players[i].kind);
      psp_store_u32(p + 4, players[i].flags);
      psp_store_u16(p + 666, players[i].area);
    }
  }
  u32 run_at(u32 handler, const std::vector<u8>& bytes, u32 at) {
    place();
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(handler);
    return reg(R_V0) - SCRIPT;
  }
  // Whether the body runs.
  bool holds() {
    const u32 next = run_at(HANDLER, {69, 0, X, 69, 1, X, 69, 2, X}, 0);
    EXPECT_TRUE(next == 2 || next == 5) << next;  // the body or the else branch
    return next == 2;
  }
  const u32 HANDLER = gt::action_if_lone_player_in_area::address;
  Player players[4];
};

TEST_F(LonePlayerBlockTest, TheLonePlayerInTheArea) {
  for (u32 slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    for (auto& p : players) p = Player{};
    players[slot].present = true;
    psp_store_u16(ACTOR + 802, 0xFFFF - slot);  // any seed picks the one listed slot
    EXPECT_TRUE(holds());
    EXPECT_EQ(psp_load_u8(ACTOR + 1297), slot);
  }
}

TEST_F(LonePlayerBlockTest, TheTestFails) {
  Player other_area;
  other_area.present = true;
  other_area.area = AREA + 1;
  Player kind_12;
  kind_12.present = true;
  kind_12.kind = 12;
  Player absent;
  absent.present = true;
  absent.flags = 0xFFFE;
  Player unflagged;
  unflagged.present = true;
  unflagged.flagged = false;
  Player owns_none;
  owns_none.present = true;
  owns_none.owns = false;
  Player lone;
  lone.present = true;
  const struct {
    Player p[4];
    bool runs;
    u32 chosen;
  } cases[] = {
      {{Player{}, Player{}, Player{}, Player{}}, false, 0xEE},
      {{unflagged, Player{}, Player{}, Player{}}, false, 0xEE},
      {{owns_none, Player{}, Player{}, Player{}}, false, 0xEE},
      {{lone, lone, Player{}, Player{}}, false, 0xEE},          // two in the area
      {{lone, Player{}, Player{}, unflagged}, false, 0xEE},     // the first passed, still two
      {{unflagged, lone, Player{}, Player{}}, false, 0xEE},
      {{other_area, kind_12, absent, lone}, true, 3},           // those do not count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    for (u32 i = 0; i < 4; ++i) players[i] = c.p[i];
    psp_store_u8(ACTOR + 1297, 0xEE);
    EXPECT_EQ(holds(), c.runs);
    EXPECT_EQ(psp_load_u8(ACTOR + 1297), c.chosen);
  }
  // The flag of a player of another area is never asked for, nor the object of an unflagged one.
  for (auto& p : players) p = Player{};
  players[0] = other_area;
  players[1] = unflagged;
  const u32 flags = calls(eb::actor_flag_mask_test::address), owned = calls(gs::managed_class22_owned_by::address);
  EXPECT_FALSE(holds());
  EXPECT_EQ(calls(eb::actor_flag_mask_test::address) - flags, 1u);
  EXPECT_EQ(calls(gs::managed_class22_owned_by::address) - owned, 0u);
}

TEST_F(LonePlayerBlockTest, BlockMechanics) {
  expect_two_way_mechanics([this](u32 h, const std::vector<u8>& b, u32 at) { return run_at(h, b, at); }, HANDLER, {69, 0});
}

}  // namespace
