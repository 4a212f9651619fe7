// The three phase follow-ups (what each does before its hand-over, the hand-over with a null
// constant) and the idle handler's two per-frame checks.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the phase starters and the idle handler's two per-frame checks on guest memory, with the
// functions they call replaced by fakes. SetUp stores stand-alone object addresses in the global
// pointers, and the fakes check that they are handed those objects. They also append a tag and
// their operands to log, so comparing log with an expected list checks which calls were made, with
// what and in which order. The fixture's plain members steer what the fakes answer, so a test sets
// them before run, which empties log and passes the controller in a0.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000;
constexpr u32 CONTEXT = 0x08C00000;
constexpr u32 FADE = 0x08C10000;
constexpr u32 CAMERA = 0x08C20000;
constexpr u32 PLAYERS = 0x08C30000;
constexpr u32 PLAYER = 0x08C40000;
constexpr u32 AREA13_OBJECT = 0x08C50000;

using Args = std::vector<u32>;

class PhaseStartersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(GAME_SUB_RECORDS_PTR, AREA13_OBJECT);
    // The player_table_get fake expects this 3 in a1, which shows that the index is read from the
    // game state.
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 3);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 3u);
      log.push_back({0x9E7});
      reg(R_V0) = player;
    });
    fake_fn(eb::screen_fade_start_black::address, [this] {
      EXPECT_EQ(reg(R_A0), FADE);
      log.push_back({0xFADE, reg(R_A1), reg(R_A2)});
    });
    fake_fn(eb::camera_request::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      log.push_back({0xCA3, reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    // a0 points at a copy of the three-word handler constant. Logging the words themselves lets a
    // test tell which phase's constant was handed over.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);  // the copy on the frame, in whole words
      log.push_back({0x3E7, psp_load_u32(reg(R_A0)), psp_load_u32(reg(R_A0) + 4), psp_load_u32(reg(R_A0) + 8)});
      EXPECT_LT(reg(R_A0), GuestTest::STACK_TOP);  // the copy on the frame
      // Only the low byte is the answer: 0x101 means set and 0x100 means null. A caller that
      // tested the whole register would take 0x100 for true and install a null constant.
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0 ? 0x101 : 0x100;
    });
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      log.push_back({0xA17, reg(R_A1), reg(R_A2)});
      // A miss answers 0x100, whose low byte is 0, so the caller has to mask the result before it
      // compares.
      reg(R_V0) = (reg(R_A1) == action_set && reg(R_A2) == action_number) ? 1 : 0x100;
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      log.push_back({0xF7E, reg(R_A1)});
      // Flag numbers other than 204 and 203 read as 0.
      reg(R_V0) = (reg(R_A1) == 204 && flag204) || (reg(R_A1) == 203 && flag203) ? 1 : 0;
    });
    // Only the call is logged; flag204 and flag203 keep their values, so one setting serves all
    // the runs of a loop.
    fake_fn(eb::progress_flag_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      log.push_back({0xFC1, reg(R_A1)});
    });
    fake_fn(lt::lobby_post_msg::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back({0x359, reg(R_A1)});
    });
    fake_fn(gs::area13_state_update::address, [this] {
      EXPECT_EQ(reg(R_A0), AREA13_OBJECT);
      log.push_back({0xA13});
    });
  }
  // Writes three consecutive words; it serves both for a starter's source constant and for
  // presetting the controller's handler field.
  static void constant(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  static u32 handler(u32 w) { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER + 4 * w); }
  // Only log starts afresh here. Guest memory keeps what earlier runs in the same test wrote, so
  // each case must preset the fields it checks.
  void run(u32 address) {
    log.clear();
    reg(R_A0) = CTL;
    call(address);
  }
  // The defaults describe a present character in action 0/0, which passes the first idle test,
  // with both flags down.
  u32 player = PLAYER, action_set = 0, action_number = 0, flag204 = 0, flag203 = 0;
  std::vector<Args> log;
};

TEST_F(PhaseStartersTest, EachStarterPreparesItsPhaseAndHandsOver) {
  struct Case {
    u32 address, constant, step;
    std::vector<Args> before;
  };
  // Each phase has its own constant and start step. The step is also added to the third word,
  // giving 0x09A71A10, 0x09A71A1A and 0x09A71A24, so a mixed-up constant shows.
  const Case CASES[] = {
      {lt::phase1_sequence_start::address, 0x09B03E88, 0, {{0xFADE, 1, 1}}},
      {lt::phase2_sequence_start::address, 0x09B03E98, 10, {{0x9E7}, {0xCA3, 80, 0, 0}}},
      {lt::phase3_sequence_start::address, 0x09B03EA8, 20, {{0xCA3, 81, 0, 0}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.step);
    constant(c.constant, 0, 0xFFFFFFFF, 0x09A71A10 + c.step);
    // The presets differ from every expected result (step 7 against 0, 10 or 20, skip 1 against 0,
    // busy 0 against 1, mode 0 against 30), so a missing store fails.
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, 7);
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);
    psp_store_u8(CONTEXT + LOBBY_CONTEXT_BUSY, 0);
    psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 0);
    run(c.address);
    std::vector<Args> expected = c.before;
    // The null test of the constant comes last, after the phase's own preparation calls.
    expected.push_back({0x3E7, 0, 0xFFFFFFFF, 0x09A71A10 + c.step});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP), c.step);
    EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP), 0u);
    EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 1u);
    EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 30u);
    EXPECT_EQ(handler(0), 0u);
    EXPECT_EQ(handler(1), 0xFFFFFFFFu);
    EXPECT_EQ(handler(2), 0x09A71A10u + c.step);
  }
}

// The starters' constants are not written here, so the test relies on them reading as zero. The
// handler must then survive, while the step, skip byte and mode are still updated.
TEST_F(PhaseStartersTest, NullConstantKeepsTheHandlerButNotTheRest) {
  const u32 STARTERS[] = {lt::phase1_sequence_start::address, lt::phase2_sequence_start::address,
                          lt::phase3_sequence_start::address};
  for (u32 address : STARTERS) {
    SCOPED_TRACE(address);
    constant(CTL + SCENE_REQUEST_CONTROLLER_HANDLER, 4, 5, 6);
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, 99);
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);
    psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 0);
    run(address);
    EXPECT_EQ(handler(0), 4u);
    EXPECT_EQ(handler(1), 5u);
    EXPECT_EQ(handler(2), 6u);
    // 99 is no phase's start step, so any change from it proves the store.
    EXPECT_NE(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP), 99u);
    EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP), 0u);
    EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 30u);
  }
}

// Hiding ORs 0x4 into the object flags, 0x80000001 becoming 0x80000005, and zeroes one alpha byte.
// The 0x77 in the next byte would be lost if the store were wider.
TEST_F(PhaseStartersTest, Phase2HidesTheOwnCharacter) {
  psp_store_u32(PLAYER + PLAYER_CHARACTER_OBJECT_FLAGS, 0x80000001);
  psp_store_u8(PLAYER + PLAYER_CHARACTER_DRAW_ALPHA, 255);
  psp_store_u8(PLAYER + PLAYER_CHARACTER_DRAW_ALPHA + 1, 0x77);
  run(lt::phase2_sequence_start::address);
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_OBJECT_FLAGS), 0x80000005u);
  EXPECT_EQ(psp_load_u8(PLAYER + PLAYER_CHARACTER_DRAW_ALPHA), 0u);
  EXPECT_EQ(psp_load_u8(PLAYER + PLAYER_CHARACTER_DRAW_ALPHA + 1), 0x77u);
}

TEST_F(PhaseStartersTest, FlagMessagesWaitForAnIdleOwnCharacter) {
  flag204 = flag203 = 1;
  struct Case {
    u32 fade, player, set, number;
    std::vector<Args> expected;
  };
  // Flag 204 is handled before 203, and each flag is cleared before its message is posted: 12 for
  // 204, 21 for 203.
  const std::vector<Args> both = {{0xF7E, 204}, {0xFC1, 204}, {0x359, 12}, {0xF7E, 203}, {0xFC1, 203}, {0x359, 21}};
  auto with = [&](std::vector<Args> head) {
    head.insert(head.end(), both.begin(), both.end());
    return head;
  };
  // Fade words 1 and 2 stop the routine before it even looks up the character, while 0 and 3 let
  // it go on. Idle means pair 0/0, 0/1 or 0/2, tried in that order; 1/0 and 0/3 fail all three
  // tests.
  const Case CASES[] = {
      {1, PLAYER, 0, 0, {}},  // a fade runs
      {2, PLAYER, 0, 0, {}},
      {0, 0, 0, 0, {{0x9E7}}},  // no own character
      {0, PLAYER, 1, 0, {{0x9E7}, {0xA17, 0, 0}, {0xA17, 0, 1}, {0xA17, 0, 2}}},  // busy
      {0, PLAYER, 0, 3, {{0x9E7}, {0xA17, 0, 0}, {0xA17, 0, 1}, {0xA17, 0, 2}}},
      {0, PLAYER, 0, 0, with({{0x9E7}, {0xA17, 0, 0}})},  // the first match stops the tests
      {3, PLAYER, 0, 1, with({{0x9E7}, {0xA17, 0, 0}, {0xA17, 0, 1}})},
      {0, PLAYER, 0, 2, with({{0x9E7}, {0xA17, 0, 0}, {0xA17, 0, 1}, {0xA17, 0, 2}})},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.fade * 100 + c.set * 10 + c.number);
    psp_store_u32(FADE + 28, c.fade);
    player = c.player;
    action_set = c.set;
    action_number = c.number;
    run(lt::pending_flag_messages_post::address);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(PhaseStartersTest, EachFlagPostsOnlyItsOwnMessage) {
  struct Case {
    u32 f204, f203;
    std::vector<Args> tail;
  };
  // Flag 203 is tested whatever 204 answered, and a flag that is down causes neither a clear nor a
  // post.
  const Case CASES[] = {
      {1, 0, {{0xF7E, 204}, {0xFC1, 204}, {0x359, 12}, {0xF7E, 203}}},
      {0, 1, {{0xF7E, 204}, {0xF7E, 203}, {0xFC1, 203}, {0x359, 21}}},
      {0, 0, {{0xF7E, 204}, {0xF7E, 203}}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.f204 * 2 + c.f203);
    flag204 = c.f204;
    flag203 = c.f203;
    run(lt::pending_flag_messages_post::address);
    // The fixture's default action 0/0 matches at the first idle test, so a single 0xA17 entry
    // precedes the flag calls.
    std::vector<Args> expected = {{0x9E7}, {0xA17, 0, 0}};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(log, expected);
  }
}

TEST_F(PhaseStartersTest, Area13RoutineRunsOnlyInArea13WithoutAFade) {
  struct Case {
    u32 fade, area, runs;
  };
  // 0x10D has the low byte 13, so it shows that the area id is compared as a whole halfword. Fade
  // words 1 and 2 block even area 13, while 3 counts as no fade.
  const Case CASES[] = {{0, 13, 1}, {3, 13, 1}, {1, 13, 0}, {2, 13, 0}, {0, 14, 0}, {0, 0x10D, 0}, {0, 46, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.fade * 1000 + c.area);
    psp_store_u32(FADE + 28, c.fade);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.area);
    run(lt::area13_frame_update::address);
    EXPECT_EQ(log.size(), c.runs);
  }
}

}  // namespace
