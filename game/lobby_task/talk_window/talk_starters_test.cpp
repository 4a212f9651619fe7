// The screen starters of the lottery and the two event conversations.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace lt = game::lobby_task;

using Log = std::vector<std::string>;

// Runs the three starters against logging handlers for the condition, flag, event and record
// routines, so that the order of the questions asked is checked as well as the outcome. The
// topic_request handler writes nothing, so a started event shows only as an "event N" line, while
// the lottery and the request mode also show in the LobbyContext's mode word. Within a test the
// fixture fields keep their values from one run to the next, and the later steps build on that.
constexpr u32 LOBBY = 0x08C00000;
constexpr u32 STATE = 0x08C40000;
constexpr u32 CONDITIONS = 0x08C50000;
constexpr u32 REQUEST = 0x08C60000;
constexpr u32 LOTTERY = 0x08C70000;

class TalkStartersTest : public CallLinesTest {
 protected:
  std::vector<u32> holds;  // conditions that hold
  // Progress flags reported as set. Like holds, it starts empty in each test, because gtest builds
  // a new fixture object for every test.
  std::vector<u32> set_flags;
  // Given to v0 unmasked, so a test can choose the low byte and the bits above it separately.
  u32 wrapper = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    register_module(gs::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    psp_store_u32(RANK_FLAG_WORD_PTR, REQUEST);
    psp_store_u32(MODE58_SCREEN_PTR, LOTTERY);
    logged_line(gs::id_condition_checks::address, "cond", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      // Both answers have bit 8 set. The starters mask v0 to its low byte; without the mask, 0x100
      // would count as a condition that holds.
      reg(R_V0) = std::find(holds.begin(), holds.end(), reg(R_A1)) != holds.end() ? 0x101 : 0x100;
    });
    logged_line(gs::id_condition_wrapper::address, "wrapper", {}, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      reg(R_V0) = wrapper;
    });
    logged_line(eb::progress_flag_test::address, "flag", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = std::find(set_flags.begin(), set_flags.end(), reg(R_A1)) != set_flags.end() ? 1 : 0;
    });
    logged_line(lt::topic_request::address, "event", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
    });
    logged_line(lt::lottery_record_reset::address, "reset", {}, [this] {
      EXPECT_EQ(reg(R_A0), LOTTERY);
      // Gives the reset a visible effect, so LotteryStarter can tell from memory whether it ran.
      psp_store_u16(LOTTERY, 0);
    });
    logged_line(lt::rec_clear_96_124::address, "clear", {}, [this] {
      EXPECT_EQ(reg(R_A0), REQUEST);
    });
    logged_line(lt::rec_set_b105::address, "b105", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), REQUEST);
    });
  }
  Log run(u32 entry) {
    clear_log();
    // No starter writes 0x77, so finding it afterwards means that the mode was left alone.
    psp_store_u32(LOBBY, 0x77);
    reg(R_A0) = LOBBY;
    reg(R_A1) = 0x08DEAD00;
    reg(R_A2) = 1;
    call(entry);
    return std::move(lines());
  }
};

TEST_F(TalkStartersTest, LotteryStarter) {
  psp_store_u16(LOTTERY, 0xFFFF);
  // 0xF7 is every bit except 0x08, and the second run sets 0x08 alone; together they show that
  // this one bit decides.
  psp_store_u8(STATE + GAME_STATE_AREA_VARIANT_FLAGS, 0xF7);
  EXPECT_EQ(run(lt::lottery_screen_starter::address), Log{});
  EXPECT_EQ(psp_load_u32(LOBBY), 0x77u);
  EXPECT_EQ(psp_load_u16(LOTTERY), 0xFFFFu);
  psp_store_u8(STATE + GAME_STATE_AREA_VARIANT_FLAGS, 0x08);
  EXPECT_EQ(run(lt::lottery_screen_starter::address), Log{"reset"});
  EXPECT_EQ(psp_load_u32(LOBBY), 58u);
  EXPECT_EQ(psp_load_u16(LOTTERY), 0u);
}

TEST_F(TalkStartersTest, Event28Starter) {
  // The handler answers 0x100, whose low byte is 0, so event 0 is requested and flag 92 is never
  // asked.
  EXPECT_EQ(run(lt::mode2_or_event28_starter::address), (Log{"cond 43", "event 0"}));
  holds = {43};
  EXPECT_EQ(run(lt::mode2_or_event28_starter::address), (Log{"cond 43", "flag 92", "event 28"}));
  set_flags = {92};
  EXPECT_EQ(run(lt::mode2_or_event28_starter::address), (Log{"cond 43", "flag 92", "clear", "b105 4"}));
  EXPECT_EQ(psp_load_u32(LOBBY), 2u);
}

TEST_F(TalkStartersTest, Event86Starter) {
  EXPECT_EQ(run(lt::mode2_or_event86_starter::address), (Log{"wrapper", "event 0"}));
  // The low byte 1 passes both wrapper tests, not 0 and then equal to 1, so flag 190 is asked; it
  // is clear, which gives event 86.
  wrapper = 0x101;
  EXPECT_EQ(run(lt::mode2_or_event86_starter::address), (Log{"wrapper", "wrapper", "flag 190", "event 86"}));
  set_flags = {190};
  // Step k pairs condition 101 + k with flag 191 + k and event 87 + k. Step 0 already succeeds, so
  // condition 105 is not reached.
  holds = {101, 105};
  EXPECT_EQ(run(lt::mode2_or_event86_starter::address),
            (Log{"wrapper", "wrapper", "flag 190", "cond 101", "flag 191", "event 87"}));
  // With flag 191 set the search moves on. Conditions 102 to 104 fail without a flag test, then k
  // = 4 gives condition 105, flag 195 and event 91.
  set_flags = {190, 191};
  EXPECT_EQ(run(lt::mode2_or_event86_starter::address),
            (Log{"wrapper", "wrapper", "flag 190", "cond 101", "flag 191", "cond 102", "cond 103", "cond 104",
                 "cond 105", "flag 195", "event 91"}));
  // Only the last step can succeed: k = 8 gives condition 109, flag 199 and event 95.
  holds = {109};
  wrapper = 2;  // holds for the first test only: not 0, not 1
  EXPECT_EQ(run(lt::mode2_or_event86_starter::address),
            (Log{"wrapper", "wrapper", "cond 101", "cond 102", "cond 103", "cond 104", "cond 105", "cond 106",
                 "cond 107", "cond 108", "cond 109", "flag 199", "event 95"}));
  // wrapper is still 2, so flag 190 is not asked although it is set. Flag 199 rules out the last
  // event, and the starter falls through to the request mode with kind 1.
  set_flags = {190, 199};
  Log want = {"wrapper", "wrapper"};
  for (u32 k = 0; k < 9; ++k) want.push_back("cond " + std::to_string(101 + k));
  want.push_back("flag 199");
  want.push_back("clear");
  want.push_back("b105 1");
  EXPECT_EQ(run(lt::mode2_or_event86_starter::address), want);
  EXPECT_EQ(psp_load_u32(LOBBY), 2u);
}

}  // namespace
