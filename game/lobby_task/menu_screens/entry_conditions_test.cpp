// The entry condition evaluator: ids without a rule, the always-unmet ids, and the single, both
// and either rules with the order and the number of their tests.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 MENU = 0x09B40000, STATE = 0x08C60000, CONDITIONS = 0x08C70000;

using Events = std::vector<std::string>;

class EntryConditionsTest : public GuestTest {
 protected:
  // The conditions and flags that hold. Both start empty, so a test that sets neither sees each
  // question refused.
  std::set<u32> conditions, flags;
  // The questions in the order they were asked, "C" for a condition and "F" for a flag, which
  // reveals tests that should have been skipped.
  Events events;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    fake_fn(gs::id_condition_checks::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      events.push_back("C" + std::to_string(reg(R_A1)));
      // The evaluator accepts an answer only when its low byte equals 1. 0x0101 therefore means
      // yes, and 2 means no although it is not zero.
      reg(R_V0) = conditions.count(reg(R_A1)) ? 0x0101 : 2;
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      events.push_back("F" + std::to_string(reg(R_A1)));
      // Both answers have bits above the low byte, so a plain test against zero would take the
      // refusal for a yes.
      reg(R_V0) = flags.count(reg(R_A1)) ? 0x0301 : 0x0300;
    });
  }
  u32 ask(u32 id) {
    // Cleared for each question, so the events belong to one id alone.
    events.clear();
    reg(R_A0) = MENU;
    reg(R_A1) = id;
    call(lt::entry_conditions_unmet::address);
    return reg(R_V0);
  }
};

TEST_F(EntryConditionsTest, UnlistedAndAlwaysUnmet) {
  // Several of these border on listed ids, such as 110 after 109 and 4001 before 4002. An id
  // without a rule must answer 2 without asking anything.
  for (const u32 id : {0u, 110u, 3228u, 4001u, 11224u, 0xFFFFu}) {
    EXPECT_EQ(ask(id), 2u) << id;
    EXPECT_TRUE(events.empty());
  }
  // Conditions that other rules accept are made to hold, and the two ids still answer 1 without a
  // question.
  conditions = {30, 108};
  for (const u32 id : {3233u, 11225u}) {
    EXPECT_EQ(ask(id), 1u) << id;
    EXPECT_TRUE(events.empty());
  }
}

TEST_F(EntryConditionsTest, Rules) {
  const struct {
    u32 id;
    // Condition and flag numbers are separate: 2215 has condition 80 and no flag, so holding flag
    // 80 as well adds no question. For 1213, flag 59 alone does not help, because the rule stops
    // at condition 79.
    std::set<u32> conditions, flags;
    u32 answer;
    // Id 10317 shows the branching. When condition 57 holds, flag 76 decides, and condition 56 is
    // not tried even if the flag fails. When 57 fails, condition 56 decides and the flag is not
    // asked.
    Events events;
  } cases[] = {
      {108, {30}, {}, 0, {"C30"}},
      {0x1006C, {30}, {}, 0, {"C30"}},  // only the low 16 bits count
      {108, {}, {}, 1, {"C30"}},
      {11226, {108}, {}, 0, {"C108"}},
      {4007, {120}, {}, 0, {"C120"}},
      {2215, {80}, {80}, 0, {"C80"}},
      {1213, {}, {59}, 1, {"C79"}},
      {1213, {79}, {59}, 0, {"C79", "F59"}},
      {1213, {79}, {}, 1, {"C79", "F59"}},
      {2216, {40}, {80}, 0, {"C40", "F80"}},
      {11223, {146}, {438}, 0, {"C146", "F438"}},
      {10317, {57}, {76}, 0, {"C57", "F76"}},
      {10317, {57, 56}, {}, 1, {"C57", "F76"}},
      {10317, {56}, {76}, 0, {"C57", "C56"}},
      {10317, {}, {76}, 1, {"C57", "C56"}},
      {10506, {64}, {}, 0, {"C65", "C64"}},
      {10413, {61}, {74}, 0, {"C61", "F74"}},
      {10415, {62}, {}, 0, {"C63", "C62"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    conditions = c.conditions;
    flags = c.flags;
    EXPECT_EQ(ask(c.id), c.answer);
    EXPECT_EQ(events, c.events);
  }
}

// Every listed id asks its own first condition.
TEST_F(EntryConditionsTest, EachIdHasItsCondition) {
  // The ids with a second condition are left out, because a failed first condition would make them
  // ask again and log two events.
  const u32 pairs[][2] = {
      {109, 30},    {1009, 70},   {1106, 71},   {1112, 72},   {1114, 73},   {1124, 74},   {1204, 75},
      {1206, 76},   {1208, 77},   {1210, 78},   {1218, 36},   {2124, 157},  {2214, 80},   {2223, 82},
      {2224, 83},   {2225, 42},   {2226, 43},   {2227, 158},  {2228, 159},  {2229, 159},  {3127, 160},
      {3230, 164},  {3231, 165},  {3232, 166},  {4002, 10},   {4003, 10},   {4004, 12},   {4005, 12},
      {4006, 14},   {10206, 50},  {10207, 51},  {10209, 52},  {10304, 55},  {10308, 53},  {10309, 54},
      {10407, 58},  {10409, 59},  {10509, 20},  {10510, 21},  {10511, 20},  {11119, 144}, {11211, 80},
      {11212, 80},  {11213, 145}, {1211, 34},   {1214, 79},   {1215, 79},   {1216, 79},   {1217, 79},
      {2122, 38},   {2217, 81},   {2218, 81},   {2219, 81},   {2220, 81},   {2221, 81},   {2222, 81},
      {3214, 124},  {3215, 124},  {3222, 161},  {3223, 161},  {3224, 161},  {3225, 161},  {3226, 161},
      {3227, 161},  {10318, 57},  {10402, 16},  {10414, 61},  {10416, 63},  {10505, 65},  {11116, 141},
      {11117, 141}, {11118, 141}, {11215, 105}, {11220, 146}, {11221, 146}, {11222, 146},
  };
  for (const auto& p : pairs) {
    // No condition holds here, so each id must answer 1 after exactly one question.
    EXPECT_EQ(ask(p[0]), 1u) << p[0];
    EXPECT_EQ(events, Events{"C" + std::to_string(p[1])}) << p[0];
  }
  // Each row is an id, its condition and its flag. The last two rows also have a second condition,
  // which must stay unasked once the first one holds.
  const u32 flag_of[][3] = {
      {1211, 34, 79},    {1214, 79, 68},    {1215, 79, 69},    {1216, 79, 66},    {1217, 79, 67},
      {2122, 38, 91},    {2217, 81, 57},    {2218, 81, 58},    {2219, 81, 55},    {2220, 81, 56},
      {2221, 81, 53},    {2222, 81, 54},    {3214, 124, 439},  {3215, 124, 440},  {3222, 161, 441},
      {3223, 161, 442},  {3224, 161, 443},  {3225, 161, 444},  {3226, 161, 445},  {3227, 161, 446},
      {10318, 57, 77},   {10402, 16, 78},   {10414, 61, 75},   {10416, 63, 73},   {10505, 65, 70},
      {11116, 141, 430}, {11117, 141, 431}, {11118, 141, 432}, {11215, 105, 434}, {11220, 146, 435},
      {11221, 146, 436}, {11222, 146, 437}, {10506, 65, 71},   {10415, 63, 72},
  };
  for (const auto& f : flag_of) {
    // Only the row's own condition holds and no flag does, so the evaluator has to go on to the
    // flag and fail there.
    conditions = {f[1]};
    EXPECT_EQ(ask(f[0]), 1u) << f[0];
    EXPECT_EQ(events, (Events{"C" + std::to_string(f[1]), "F" + std::to_string(f[2])})) << f[0];
  }
}

}  // namespace
