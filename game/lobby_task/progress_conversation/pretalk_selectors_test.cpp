// The pre-talk mode selectors: which gate each tests, the topic it requests or the screen object
// it resets and the mode it writes; and the two byte resets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses planted as plain values. Handlers and fakes only pass them along or do loads and
// stores near them, so each needs no more than its own stretch of memory.
constexpr u32 CTX = 0x09B10000, STATE = 0x08C60000, CONDITIONS = 0x08C70000, MENU = 0x09B20000;
// Spaced 0x100 apart, so the address logged by a reset tells which object the handler passed.
constexpr u32 SCREENS[] = {0x09B21000, 0x09B21100, 0x09B21200, 0x09B21300, 0x09B21400, 0x09B21500};
// The byte the handlers for modes 43 to 45 test. It is a literal offset from STATE and has to
// agree with GAME_STATE_AREA_VARIANT_FLAGS.
constexpr u32 ENABLE = STATE + 0x6A23E;

using Events = std::vector<std::string>;

std::string hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

// Callees are replaced by fakes that append to one event list, so a comparison checks calls,
// arguments and order together. b32_b33_clear and mode43_record_reset are not faked: they run for
// real and are checked through memory.
class PretalkSelectorsTest : public GuestTest {
 protected:
  Events events;
  // Searched at the moment of each flag call, so a case assigns it before run().
  std::vector<u32> flags_set;
  u32 condition36 = 1, condition95 = 1;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    psp_store_u32(RANK_FLAG_WORD_PTR, MENU);
    // Order must follow SCREENS: index 0 is mode 3, 1 is mode 46, 2 to 4 are modes 43 to 45, and 5
    // is mode 57.
    const u32 pointers[] = {ITEM_SCREEN_PTR,             ITEM_LIST_AVAILABILITY_PTR, LOBBY_DRAW_KIND_SOURCE_PTR,
                            LOBBY_DRAW_COUNT_SOURCE_PTR, LOBBY_DRAW_WEIGHT_SOURCE_PTR, MODE57_SCREEN_PTR};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(pointers[i], SCREENS[i]);
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      events.push_back("flag " + std::to_string(reg(R_A1)));
      bool set = false;
      for (u32 f : flags_set) set = set || f == reg(R_A1);
      // A clear flag answers 0x100, which is non-zero as a whole word, so a handler without its
      // 0xFF mask would take the set path and fail.
      reg(R_V0) = set ? 0x101 : 0x100;  // only the low byte answers
    });
    fake_fn(gs::id_condition_checks::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      events.push_back("condition " + std::to_string(reg(R_A1)));
      // Ids other than 36 get the condition95 answer; the logged id is what exposes a wrong one.
      reg(R_V0) = 0x200 | (reg(R_A1) == 36 ? condition36 : condition95);
    });
    // Leaves the mode word alone, so on a topic path any change to it would come from the handler.
    fake_fn(lt::topic_request::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      events.push_back("topic " + std::to_string(reg(R_A1)));
    });
    fake_fn(lt::rec_clear_96_124::address, [this] { events.push_back("menu clear " + hex(reg(R_A0))); });
    fake_fn(lt::rec_set_b105::address, [this] {
      events.push_back("menu variant " + hex(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
    });
    const u32 resets[] = {lt::b0_b1_clear_a::address, lt::b4_b5_clear::address, lt::b0_b1_clear_b::address,
                          lt::b0_b1_clear_d::address};
    // The address is captured by value because the fake runs long after this loop variable is
    // gone.
    for (u32 a : resets) fake_fn(a, [this, a] { events.push_back("reset " + hex(a) + " " + hex(reg(R_A0))); });
  }
  Events run(u32 address) {
    events.clear();
    // 0x77 matches no mode the selectors write, so finding it afterwards proves the mode was not
    // stored.
    psp_store_u32(CTX, 0x77);
    reg(R_A0) = CTX;
    // A junk second argument: a handler that forgot to load a1 before a call would log this number
    // instead of its flag or topic.
    reg(R_A1) = 0x09B30000;
    call(address);
    return events;
  }
  static u32 mode() { return psp_load_u32(CTX); }
};

// The flag-gated menus: flag clear requests the topic, flag set resets the lobby menu with its
// variant and writes mode 2.
TEST_F(PretalkSelectorsTest, MenuOrTopic) {
  const struct {
    u32 address, flag, variant, topic;
  } cases[] = {{lt::pretalk_menu2_or_topic26::address, 10, 2, 26}, {lt::pretalk_menu5_or_topic29::address, 12, 5, 29}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    flags_set = {};
    // The whole list is compared, so this also proves that the topic path returns before the menu
    // calls.
    EXPECT_EQ(run(c.address), (Events{"flag " + std::to_string(c.flag), "topic " + std::to_string(c.topic)}));
    EXPECT_EQ(mode(), 0x77u);
    flags_set = {c.flag};
    EXPECT_EQ(run(c.address), (Events{"flag " + std::to_string(c.flag), "menu clear " + hex(MENU),
                                      "menu variant " + hex(MENU) + " " + std::to_string(c.variant)}));
    EXPECT_EQ(mode(), 2u);
  }
}

// The record-id condition comes first: without it topic 0 and no flag test.
TEST_F(PretalkSelectorsTest, Menu3AfterTheCondition) {
  const u32 f = lt::pretalk_menu3_or_topic27::address;
  condition36 = 0;
  EXPECT_EQ(run(f), (Events{"condition 36", "topic 0"}));
  condition36 = 1;
  flags_set = {};
  EXPECT_EQ(run(f), (Events{"condition 36", "flag 11", "topic 27"}));
  EXPECT_EQ(mode(), 0x77u);
  flags_set = {11};
  EXPECT_EQ(run(f), (Events{"condition 36", "flag 11", "menu clear " + hex(MENU), "menu variant " + hex(MENU) + " 3"}));
  EXPECT_EQ(mode(), 2u);
}

// The ungated screens and the screen-enable bits: 0x02 mode 43, 0x01 mode 44, 0x04 mode 45.
TEST_F(PretalkSelectorsTest, Screens) {
  // Seeded non-zero so that clearing shows; byte 34 is a guard against a reset that writes too
  // far.
  psp_store_u8(SCREENS[0] + 32, 5);
  psp_store_u8(SCREENS[0] + 33, 6);
  psp_store_u8(SCREENS[0] + 34, 7);
  EXPECT_EQ(run(lt::pretalk_mode3::address), Events{});
  EXPECT_EQ(mode(), 3u);
  EXPECT_EQ(psp_load_u8(SCREENS[0] + 32), 0u);
  EXPECT_EQ(psp_load_u8(SCREENS[0] + 33), 0u);
  EXPECT_EQ(psp_load_u8(SCREENS[0] + 34), 7u);
  EXPECT_EQ(run(lt::pretalk_mode46::address), (Events{"reset " + hex(lt::b0_b1_clear_a::address) + " " + hex(SCREENS[1])}));
  EXPECT_EQ(mode(), 46u);
  const struct {
    u32 address, bit, mode;
    std::string reset;
  } cases[] = {
      {lt::pretalk_mode43::address, 0x02, 43, ""},
      {lt::pretalk_mode44::address, 0x01, 44, "reset " + hex(lt::b4_b5_clear::address) + " " + hex(SCREENS[3])},
      {lt::pretalk_mode45::address, 0x04, 45, "reset " + hex(lt::b0_b1_clear_b::address) + " " + hex(SCREENS[4])},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // No bits, all bits but the right one, then only the right one. For mode 43 that is 0, 0xFD
    // and 0x02, so a test of the wrong bit fails.
    for (u32 bits : {0u, 0xFFu ^ c.bit, c.bit}) {
      psp_store_u8(ENABLE, bits);
      // Seeded again on each pass, since the enabled mode 43 pass leaves the first two bytes at
      // zero.
      psp_store_u8(SCREENS[2], 1);
      psp_store_u8(SCREENS[2] + 1, 2);
      psp_store_u8(SCREENS[2] + 2, 3);
      const bool on = bits == c.bit;
      EXPECT_EQ(run(c.address), on && !c.reset.empty() ? Events{c.reset} : Events{});
      EXPECT_EQ(mode(), on ? c.mode : 0x77u);
      // Only mode 43 may clear this object; the passes for 44 and 45 must leave it as seeded.
      const bool offer = on && c.mode == 43;
      EXPECT_EQ(psp_load_u8(SCREENS[2]), offer ? 0u : 1u);
      EXPECT_EQ(psp_load_u8(SCREENS[2] + 1), offer ? 0u : 2u);
      EXPECT_EQ(psp_load_u8(SCREENS[2] + 2), 3u);
    }
  }
}

// Topic 25 until flag 5; the pair screen only when condition 95 answers exactly 1.
TEST_F(PretalkSelectorsTest, TopicAndPairScreen) {
  flags_set = {};
  EXPECT_EQ(run(lt::pretalk_topic25::address), (Events{"flag 5", "topic 25"}));
  flags_set = {5};
  EXPECT_EQ(run(lt::pretalk_topic25::address), (Events{"flag 5"}));
  EXPECT_EQ(mode(), 0x77u);
  // Answer 2 separates a comparison with 1 from a plain non-zero test: the fake returns 0x202,
  // whose low byte is 2, and the screen must stay shut.
  for (const auto& [answer, opens] : {std::pair{1u, true}, std::pair{0u, false}, std::pair{2u, false}}) {
    SCOPED_TRACE(answer);
    condition95 = answer;
    const Events want = opens ? Events{"condition 95", "reset " + hex(lt::b0_b1_clear_d::address) + " " + hex(SCREENS[5])}
                              : Events{"condition 95"};
    EXPECT_EQ(run(lt::pretalk_mode57::address), want);
    EXPECT_EQ(mode(), opens ? 57u : 0x77u);
  }
}

}  // namespace
