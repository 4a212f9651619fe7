/*
 * Runs the two real dispatch functions against jump tables the fixture writes into guest memory,
 * with a logging fake in place of each handler. A test stores a motion number in the actor, calls
 * the dispatch, and compares the log with the handler expected for that number. The tables have to
 * be filled and the fakes installed before a dispatch, which SetUp does for both sets.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 ACTOR = 0x08A10000;

// What a test needs of one set: dispatch entry, jump table address, number of cases, address of
// the first case block, and the handlers in order of motion number.
struct Set {
  u32 dispatch, cases, size, first_case;
  std::vector<u32> handlers;
};

const Set SET7 = {lt::lobby_motion_set7_dispatch::address, SET7_CASES, 9, 0x09ab1a8c,
                  {0x09ab1b20, 0x09ab1c08, 0x09ab1ca8, 0x09ab1d18, 0x09ab1d60, 0x09ab1e48, 0x09ab1ef8,
                   0x09ab1f88, 0x09ab2050}};
const Set SET8 = {lt::lobby_motion_set8_dispatch::address, SET8_CASES, 25, 0x09ab2164,
                  {0x09ab22f8, 0x09ab2478, 0x09ab25f8, 0x09ab2758, 0x09ab2ac0, 0x09ab2bd0, 0x09ab2c98,
                   0x09ab2e70, 0x09ab2fc0, 0x09ab3110, 0x09ab31b8, 0x09ab36b8, 0x09ab3940, 0x09ab3be0,
                   0x09ab3df0, 0x09ab3f30, 0x09ab4540, 0x09ab47a8, 0x09ab4868, 0x09ab4928, 0x09ab49e8,
                   0x09ab4aa8, 0x09ab4c30, 0x09ab4ce0, 0x09ab4e40}};

}  // namespace

class LobbyMotionDispatchTest : public GuestTest {
 protected:
  std::vector<u32> log;  // handler addresses in call order
  u32 seen_a0 = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    for (const Set* s : {&SET7, &SET8}) {
      // Case blocks lie 16 bytes apart: number 8 of set 7 gives 0x09ab1a8c + 0x80 = 0x09ab1b0c,
      // its last block.
      for (u32 n = 0; n < s->size; ++n) psp_store_u32(s->cases + 4 * n, s->first_case + 16 * n);
      for (const u32 h : s->handlers) {
        fake_fn(h, [this, h] {
          log.push_back(h);
          seen_a0 = reg(R_A0);
        });
      }
    }
  }
  // Group 7 and step 3 are stored for both sets alike; only the number selects the case.
  void dispatch(const Set& s, u32 number) {
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_GROUP, 7);
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_NUMBER, number);
    psp_store_u8(ACTOR + PLAYER_CHARACTER_ACTION_STEP, 3);
    reg(R_A0) = ACTOR;
    call(s.dispatch);
  }
};

TEST_F(LobbyMotionDispatchTest, EachNumberRunsItsHandlerOnce) {
  for (const Set* s : {&SET7, &SET8}) {
    for (u32 n = 0; n < s->size; ++n) {
      SCOPED_TRACE(n);
      log.clear();
      seen_a0 = 0;
      dispatch(*s, n);
      // Comparing the whole log also catches a second handler run, for example a case that falls
      // through into the next.
      EXPECT_EQ(log, std::vector<u32>{s->handlers[n]});
      EXPECT_EQ(seen_a0, ACTOR);
      // The dispatch changes neither the pair nor the step.
      EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_NUMBER), n);
      EXPECT_EQ(psp_load_u8(ACTOR + PLAYER_CHARACTER_ACTION_STEP), 3u);
    }
  }
}

TEST_F(LobbyMotionDispatchTest, NumbersAtOrPastTheBoundRunNothing) {
  for (const Set* s : {&SET7, &SET8}) {
    // The words past the table name a case too: the bound, not the table, must stop them.
    for (u32 n = s->size; n < s->size + 2; ++n) psp_store_u32(s->cases + 4 * n, s->first_case);
    // Tries the first number out of range, the one after it, and the largest a byte can hold.
    for (const u32 n : {s->size, s->size + 1, 255u}) {
      SCOPED_TRACE(n);
      log.clear();
      dispatch(*s, n);
      EXPECT_TRUE(log.empty());
    }
  }
}
