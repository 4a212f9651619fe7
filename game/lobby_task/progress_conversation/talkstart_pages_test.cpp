// The conversation-start page handlers of talk ids 15, 16, 17 and 25: the topic pages, the
// default chooser outside mode 36, the new-talk mark of topic 29 and the random page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 CTX = 0x09B10000, CHAR = 0x09B30000, WORK = 0x08CC0000;

using Events = std::vector<std::string>;

class TalkstartPagesTest : public CallLinesTest {
 protected:
  u32 roll = 0;

  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK);
    const Line with_a2 = [](const guest_call& c) { return c.name + " " + std::to_string(c.arg(2)); };
    logged_line(lt::talk_select_generic::address, "generic", with_a2, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), CHAR);
      psp_store_u16(CTX + 60, 99);
    });
    logged_line(lt::talk_new_mark_set::address, "mark", with_a2, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), CHAR);
      note(" page " + std::to_string(psp_load_u16(CTX + 60)));  // the page chosen before the mark
    });
    logged_line(eb::random16::address, "random", {}, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = roll;
    });
  }
  Events run(u32 address, u32 mode, u32 topic, u32 probe = 0) {
    clear_log();
    psp_store_u32(CTX, mode);
    psp_store_u32(CTX + 4, topic);
    psp_store_u16(CTX + 60, 0x5555);
    reg(R_A0) = CTX;
    reg(R_A1) = CHAR;
    reg(R_A2) = probe;
    call(address);
    EXPECT_EQ(psp_load_u32(CTX), mode);
    EXPECT_EQ(psp_load_u32(CTX + 4), topic);
    return lines();
  }
  static u32 page() { return psp_load_u16(CTX + 60); }
};

TEST_F(TalkstartPagesTest, TopicPagesAndTheDefaultChooser) {
  const struct {
    u32 address, mode, topic, page;
    bool generic;
  } cases[] = {
      {lt::talkstart_id15::address, 36, 26, 13, false}, {lt::talkstart_id15::address, 36, 27, 0, false},
      {lt::talkstart_id15::address, 5, 26, 99, true},   {lt::talkstart_id16::address, 36, 27, 17, false},
      {lt::talkstart_id16::address, 36, 0, 13, false},  {lt::talkstart_id16::address, 36, 26, 0, false},
      {lt::talkstart_id16::address, 0, 27, 99, true},   {lt::talkstart_id17::address, 36, 28, 0, false},
      {lt::talkstart_id17::address, 6, 29, 99, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.topic));
    const Events got = run(c.address, c.mode, c.topic, 1);
    // The default chooser gets the mode word in a2 from ids 15 and 16.
    const Events want = !c.generic ? Events{}
                        : c.address == lt::talkstart_id17::address ? Events{"generic 1"}
                                                                   : Events{"generic " + std::to_string(c.mode)};
    EXPECT_EQ(got, want);
    EXPECT_EQ(page(), c.page);
  }
}

// Topic 29 of id 17 passes the probe argument on to the new-talk mark, then opens page 13.
TEST_F(TalkstartPagesTest, Topic29MarksThenOpens) {
  for (u32 probe : {0u, 1u}) {
    EXPECT_EQ(run(lt::talkstart_id17::address, 36, 29, probe),
              (Events{"mark " + std::to_string(probe) + " page " + std::to_string(0x5555)}));
    EXPECT_EQ(page(), 13u);
  }
}

// Id 25: a random page by the low two bits of the draw; a requested topic opens page 0 without
// a draw.
TEST_F(TalkstartPagesTest, RandomPage) {
  for (const auto& [r, want] : {std::pair{0x1234u, 6u}, std::pair{0x0005u, 9u}, std::pair{0xFFFEu, 12u}, std::pair{3u, 15u}}) {
    roll = r;
    EXPECT_EQ(run(lt::talkstart_id25::address, 6, 25), Events{"random"});
    EXPECT_EQ(page(), want);
  }
  EXPECT_EQ(run(lt::talkstart_id25::address, 36, 25), Events{});
  EXPECT_EQ(page(), 0u);
}

}  // namespace
