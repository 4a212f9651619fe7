// The actor collision pass: which players and table actors reach the collision response, in what
// order, and the loop heads entered on their own.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

constexpr u32 PLAYER_MANAGER = 0x08B00000;
constexpr u32 SLOTS = 0x08B10000;
constexpr u32 PLAYERS = 0x08C00000;  // player i at PLAYERS + 0x1000 * i
constexpr u32 ACTORS = 0x08D00000;   // slot actor i at ACTORS + 0x1000 * i
constexpr u32 PASS = 0x09a632b0;
constexpr u32 PLAYERS_LOOP = 0x09a632c4;
constexpr u32 SLOTS_LOOP = 0x09a63314;

class ActorCollisionTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    fake_logged(game::eboot::player_table_get::address, "player", [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      reg(R_V0) = reg(R_A1) < 6 && player_present[reg(R_A1)] ? PLAYERS + 0x1000 * reg(R_A1) : 0;
    });
    fake_logged(game::game_sub::actor_collision_response::address, "response",
                [this] { EXPECT_EQ(reg(R_A1), 1u); });
  }
  static void flag(u32 actor, u32 flags) { psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, flags); }
  static void put_actor(u32 slot, u32 flags) {
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * slot, ACTORS + 0x1000 * slot);
    flag(ACTORS + 0x1000 * slot, flags);
  }

  bool player_present[6] = {};
  // The player slots asked for (a1 of each lookup) and the actors that got a response (a0), in
  // order.
  std::vector<u32> asked() const { return args_of(game::eboot::player_table_get::address, 1); }
  std::vector<u32> responded() const { return args_of(game::game_sub::actor_collision_response::address, 0); }
};

TEST_F(ActorCollisionTest, AllFlaggedCandidatesInOrder) {
  std::vector<u32> expected;
  for (u32 i = 0; i < 6; ++i) {
    player_present[i] = true;
    flag(PLAYERS + 0x1000 * i, 0x80);
    if (i < 4) expected.push_back(PLAYERS + 0x1000 * i);
  }
  for (u32 i = 0; i < TASK_ACTOR_SLOTS_COUNT; ++i) {
    put_actor(i, 0x80);
    expected.push_back(ACTORS + 0x1000 * i);
  }
  psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * TASK_ACTOR_SLOTS_COUNT, ACTORS + 0x30000);  // past the table
  flag(ACTORS + 0x30000, 0x80);
  run(PASS);
  EXPECT_EQ(asked(), (std::vector<u32>{0, 1, 2, 3}));
  EXPECT_EQ(responded(), expected);
  EXPECT_EQ(responded().size(), 24u);
}

TEST_F(ActorCollisionTest, EmptyAndUnflaggedAreSkipped) {
  player_present[1] = true;
  flag(PLAYERS + 0x1000, 0xFFFFFF7F);  // every bit but the collision bit
  player_present[2] = true;
  flag(PLAYERS + 0x2000, 0x80);
  put_actor(0, 0x7F);
  put_actor(5, 0x80 | 0x100);
  put_actor(19, 0x80);
  run(PASS);
  EXPECT_EQ(responded(), (std::vector<u32>{PLAYERS + 0x2000, ACTORS + 0x5000, ACTORS + 0x13000}));
}

TEST_F(ActorCollisionTest, TheTableIsReadAfreshForEachSlot) {
  put_actor(0, 0x80);
  put_actor(1, 0x80);
  constexpr u32 OTHER = 0x08B50000;
  psp_store_u32(OTHER + TASK_ACTOR_SLOTS_ACTORS + 4 * 1, ACTORS + 0x9000);
  flag(ACTORS + 0x9000, 0x80);
  fake_logged(game::game_sub::actor_collision_response::address, "response", [] {
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, OTHER);  // the response moves the table
  });
  run(PASS);
  EXPECT_EQ(responded(), (std::vector<u32>{ACTORS, ACTORS + 0x9000}));
}

TEST_F(ActorCollisionTest, LoopHeadsRunOnFromTheIndexInS0) {
  // Entered at a loop head inside the routine's frame, as a resume does.
  for (u32 i = 0; i < 4; ++i) {
    player_present[i] = true;
    flag(PLAYERS + 0x1000 * i, 0x80);
  }
  put_actor(2, 0x80);
  put_actor(18, 0x80);
  // The last response ends the run: the caller's s-registers are not in this hand-made frame.
  fake_logged(game::game_sub::actor_collision_response::address, "response", [this] {
    if (reg(R_A0) == ACTORS + 0x12000) end_run();
  });
  reg(R_SP) -= 16;
  reg(R_S0) = 2;
  reg(R_S1) = PLAYER_MANAGER;
  call(PLAYERS_LOOP);
  EXPECT_EQ(asked(), (std::vector<u32>{2, 3}));
  EXPECT_EQ(responded(), (std::vector<u32>{PLAYERS + 0x2000, PLAYERS + 0x3000, ACTORS + 0x2000, ACTORS + 0x12000}));
}

}  // namespace
