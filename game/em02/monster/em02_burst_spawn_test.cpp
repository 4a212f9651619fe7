// The em02 monster's burst spawn of action (3, 21): the opening, a task object every 10 updates up
// to 8, 16 and 24, the motion restarts, and the request of (2, 15) in mode 4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/globals.h"

namespace {

namespace em = game::em02;
namespace gt = game::game_task;
namespace eb = game::eboot;

using monster_test::MONSTER;
constexpr u32 TASKS = 0x08CD0000, VTABLE = 0x08D10000, REQUEST = 0x08D50000;
// The lists lie 0x100 apart, well clear of the 24 bytes written to each.
constexpr u32 LIST_A = 0x08C60000, LIST_B = 0x08C60100;

// Drives the handler one update at a time and logs each call it makes as a line of text, so a test
// can compare both the calls and their order.
class Em02BurstSpawnTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em02::kit_register_module, VTABLE, REQUEST);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
    // The handler adds bit 0 of the seed to its first burst slot: slot 6 serves even seeds, slot 7
    // odd ones.
    psp_store_u32(EM02_SPAWN_LISTS + 4 * 6, LIST_A);
    psp_store_u32(EM02_SPAWN_LISTS + 4 * 7, LIST_B);
    // Each byte tells its list and its index. Those of LIST_B have the top bit set, so they also
    // test the sign extension.
    for (u32 k = 0; k < 24; ++k) {
      psp_store_u8(LIST_A + k, k);
      psp_store_u8(LIST_B + k, 0x80 + k);
    }
    fake_fn(REQUEST, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("request " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back("motion " + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::actor_flags_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("flags " + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::spawn_task_object_28::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), MONSTER);
      EXPECT_EQ(reg(R_A2), 14u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), 0u);
      // The cast shows the sign-extended byte as a negative number: 0x80 arrives as 0xFFFFFF80 and
      // is logged as -128.
      log.push_back("object " + std::to_string(static_cast<int>(reg(R_A3))));
    });
  }
  // Forces the step before each call, so a step the handler moved on to does not carry over to the
  // next run. Substep and timer do carry over.
  void run(u32 step) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = MONSTER;
    // Values other than 0, because the handler must clear t0 and t1 itself before it spawns an
    // object.
    reg(R_T0) = 5;
    reg(R_T1) = 5;
    call(em::psp_func_09D23290::address);
  }
  u32 substep() const { return psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP); }
  void motion_running(bool on) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, on ? 1 : 0); }
  std::vector<std::string> log;
};

TEST_F(Em02BurstSpawnTest, TheOpeningTakesToTheAir) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  run(0);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 32", "flags 131072"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  // Only bit 1 is cleared: 0xFF becomes 0xFD.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  EXPECT_EQ(timer(), 10u);
}

TEST_F(Em02BurstSpawnTest, ObjectsEveryTenUpdatesUpToTheStepsLimit) {
  for (u32 seed : {0u, 1u}) {
    SCOPED_TRACE(seed);
    // Seeds 2 and 3 show that only the lowest bit chooses the list.
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 2 + seed);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 0);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 10);
    // While the motion runs the step cannot end, which leaves the spawn limit to be tested alone.
    motion_running(true);
    std::vector<std::string> objects;
    // Objects come at updates 10, 20 and so on up to 80; the other 120 updates must add none.
    for (u32 n = 1; n <= 200; ++n) {
      run(1);
      for (const std::string& s : log) objects.push_back(s);
      if (n < 10) {
        EXPECT_TRUE(log.empty()) << n;
      }
      if (n == 10) {
        EXPECT_EQ(log, std::vector<std::string>{seed ? "object -128" : "object 0"});
        EXPECT_EQ(timer(), 10u);
      }
    }
    EXPECT_EQ(objects.size(), 8u);  // the limit of step 1
    EXPECT_EQ(substep(), 8u);
    // The eighth byte of LIST_B is 0x87, which is -121 when signed.
    EXPECT_EQ(objects.back(), seed ? "object -121" : "object 7");
    EXPECT_EQ(step(), 1u);
    // step 2 goes on to 16, step 3 to 24
    for (u32 s : {2u, 3u}) {
      // The timer runs out on the first update here, and 8 more objects need 71 updates, well
      // within the 200.
      psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
      u32 count = 0;
      for (u32 n = 0; n < 200; ++n) {
        run(s);
        count += log.size();
      }
      // The substep is not reset between steps, so each step adds 8 to the total reached before
      // it.
      EXPECT_EQ(count, 8u) << s;
      EXPECT_EQ(substep(), 8u * s);
    }
  }
}

TEST_F(Em02BurstSpawnTest, TheEndsOfTheStepsRestartTheMotionThenAsk) {
  // 24 is the limit of step 3, so no step spawns an object or counts the timer down, and only the
  // end of the motion acts.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 24);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 3);
  motion_running(false);
  for (u32 s : {1u, 2u}) {
    run(s);
    EXPECT_EQ(log, std::vector<std::string>{"motion 32"});
    EXPECT_EQ(step(), s + 1);
    EXPECT_EQ(timer(), 10u);
  }
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 3);
  run(3);
  EXPECT_EQ(log, std::vector<std::string>{"request 2 15 4"});
  EXPECT_EQ(step(), 4u);
  // The last step asks for the next action without restarting the timer, so the 3 stays.
  EXPECT_EQ(timer(), 3u);
  run(4);
  EXPECT_TRUE(log.empty());
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  // In step 4 the request is repeated only while the controlled byte is set, and the step stays at
  // 4.
  run(4);
  EXPECT_EQ(log, std::vector<std::string>{"request 2 15 4"});
  EXPECT_EQ(step(), 4u);
  // Step 5 matches no branch, so nothing happens even with the controlled byte still set.
  run(5);
  EXPECT_TRUE(log.empty());
}

}  // namespace
