// The move to a fixed spot: the cover, the placement by the scene mode (and none outside the
// spot table or without an own character), the uncover and the hand-over.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// The fake objects stand at least 0x10000 bytes apart, so a write at a small field offset from one
// base doesn't land in another object.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000, CONTEXT = 0x08C00000, FADE = 0x08C10000, PLAYERS = 0x08C20000;
constexpr u32 PLAYER = 0x08C30000;

using Args = std::vector<u32>;

// Each faked callee appends a tag and the arguments worth checking to the log. Comparing the whole
// log therefore checks the calls, their arguments and their order at once.
class SpotMoveTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    // This word follows the four 16-byte spots: 0x09B03870 + 4 * 16 = 0x09B038B0. It is the
    // hand-over constant, and the first test looks for 0x5907 in the controller's handler field.
    psp_store_u32(0x09B038B0, 0x5907);
    fake_fn(eb::screen_fade_start_black::address, [this] {
      EXPECT_EQ(reg(R_A0), FADE);
      log.push_back({0xFADE, reg(R_A1), reg(R_A2)});
    });
    // The fake reads the member at call time, so a test can set player to 0 to stand for a missing
    // own character.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      log.push_back({0x9E7});
      reg(R_V0) = player;
    });
    fake_fn(eb::actor_place_from_record::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      log.push_back({0x91A, reg(R_A1)});
    });
    fake_fn(lt::lobby_actor_restart::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      log.push_back({0x4E5, reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);  // the copy on the frame, in whole words
      log.push_back({0x3E7, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
    fake_fn(lt::lobby_scene_frame_common::address, [this] {
      EXPECT_EQ(reg(R_A0), CTL);
      log.push_back({0xF0});
    });
  }
  // The step is written anew before each call, so a test can enter the sequence anywhere. The
  // context and fade words keep their values from one run to the next.
  void run(u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_spot_move::address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  u32 player = PLAYER;
  std::vector<Args> log;
};

TEST_F(SpotMoveTest, CoverPlaceUncoverAndHandOver) {
  run(0);
  EXPECT_EQ(log, (std::vector<Args>{{0xFADE, 8, 1}, {0xF0}}));
  EXPECT_EQ(step(), 1u);
  psp_store_u32(FADE + 28, 2);
  run(1);  // still covering
  EXPECT_EQ(log, (std::vector<Args>{{0xF0}}));
  EXPECT_EQ(step(), 1u);
  psp_store_u32(FADE + 28, 3);
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 48);
  // A nonzero start value makes the clearing after the restart visible.
  psp_store_u32(PLAYER + PLAYER_CHARACTER_PRESENCE_ACTOR, 0x1234);
  run(1);
  // Mode 48 gives spot 48 - 47 = 1, whose record lies 16 bytes into the table, at 0x09B03880.
  EXPECT_EQ(log, (std::vector<Args>{{0x9E7}, {0x91A, 0x09B03880}, {0x4E5, 0, 0, 0}, {0xFADE, 8, 0}, {0xF0}}));
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_PRESENCE_ACTOR), 0u);
  EXPECT_EQ(step(), 2u);
  psp_store_u32(FADE + 28, 1);
  run(2);  // still uncovering
  EXPECT_EQ(log, (std::vector<Args>{{0xF0}}));
  // The mode must outlast the uncovering; it is cleared together with the busy byte at the
  // hand-over.
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 48u);
  psp_store_u32(FADE + 28, 0);
  psp_store_u8(CONTEXT + LOBBY_CONTEXT_BUSY, 1);
  run(2);
  EXPECT_EQ(log, (std::vector<Args>{{0x3E7, 0x5907}, {0xF0}}));
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER), 0x5907u);
}

TEST_F(SpotMoveTest, SpotFollowsTheMode) {
  struct Case {
    u32 mode, spot;  // spot 0xFFFF: not placed
  };
  // Mode 50 is the last spot (3 * 16 = 0x30 into the table) and 51 gives index 4, just past it.
  // Mode 46 wraps to 0xFFFFFFFF in the unsigned subtraction, so the one upper bound also refuses
  // modes below 47.
  const Case CASES[] = {{47, 0x09B03870}, {48, 0x09B03880}, {50, 0x09B038A0}, {51, 0xFFFF}, {46, 0xFFFF},
                        {0, 0xFFFF}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode);
    psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, c.mode);
    run(1);
    std::vector<Args> expected = {{0x9E7}};
    if (c.spot != 0xFFFF) expected.insert(expected.end(), {{0x91A, c.spot}, {0x4E5, 0, 0, 0}});
    expected.insert(expected.end(), {{0xFADE, 8, 0}, {0xF0}});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(step(), 2u);  // the sequence goes on all the same
  }
}

TEST_F(SpotMoveTest, NoOwnCharacterStillUncovers) {
  // Mode 47 is a valid spot, so the missing placement can come from nothing but the null player.
  player = 0;
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 47);
  run(1);
  EXPECT_EQ(log, (std::vector<Args>{{0x9E7}, {0xFADE, 8, 0}, {0xF0}}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(SpotMoveTest, OtherStepsOnlyRunTheFrame) {
  // The handler compares the step for equality with 0, 1 and 2, so other values match no branch
  // and stay as they are.
  for (u32 s : {3u, 100u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(s);
    run(s);
    EXPECT_EQ(log, (std::vector<Args>{{0xF0}}));
    EXPECT_EQ(step(), s);
  }
}

}  // namespace
