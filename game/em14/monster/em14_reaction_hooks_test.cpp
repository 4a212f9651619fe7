// The em14 monster's periodic class-0x06 effect, its class-0x18 reaction with the action change,
// and the empty method.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;
namespace gs = game::game_sub;

using monster_test::MONSTER;
constexpr u32 GAME_STATE = 0x08CB0000, VTABLE = 0x08D10000, REQUEST = 0x08D50000;

// The fakes for the reaction's callees write to one shared log, so a test sees both which calls
// were made and their order. The class-0x06 fake is installed in its own test.
class Em14ReactionHooksTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em14::kit_register_module, VTABLE, REQUEST);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // The step byte must already be 0 when the change request arrives. run() sets it to 1
    // beforehand, so clearing it after the request would fail here.
    fake_fn(REQUEST, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
      log.push_back("request " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    // The routine leaves the sign-extended hold time in a3 and does not load a3 again before this
    // call, so it is checked here as an argument.
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A2), 34u);
      EXPECT_EQ(reg(R_A3), 0xFFFFFF9Cu);  // -100, read signed
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      log.push_back("18");
    });
    fake_fn(gt::actor_test_bytes_1520_1522::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("test");
      reg(R_V0) = tested;
    });
    // A kind other than 0 makes the row offset in the parameter table matter. 0xFF9C has its top
    // bit set, so a zero-extended load would give 0x0000FF9C and fail the a3 check.
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 21);
    psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 21 + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFF9C);
  }
  // The three fields start at values the reaction would change, so a test can tell an untouched
  // field from a written one. State, controller and action are not reset here; the test stores
  // them before the call.
  void run(u32 routine) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_HOLD_TIME, 0);
    reg(R_A0) = MONSTER;
    call(routine);
  }
  void action(u32 group, u32 number) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, group);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, number);
  }
  std::vector<std::string> log;
  // Returned as the full v0 word, because the routine compares it with 1 without masking.
  u32 tested = 0;
};

TEST_F(Em14ReactionHooksTest, Class06EverySixtiethCount) {
  // a3 points into the routine's own stack frame, so the offset has to be read here, while that
  // frame is still open.
  fake_fn(gs::spawn_class06_at_position::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 34u);
    EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 4), 100.0f);
    EXPECT_EQ(psp_load_float(reg(R_A3) + 8), 0.0f);
    EXPECT_EQ(guest_regs.f[12], 2.0f);
    log.push_back("06");
  });
  // A count of 0 fires too. 65520 is 60 * 1092 and fires near the top of the 16-bit counter, while
  // 0xFFFF leaves a remainder of 15 and does not.
  for (u32 count : {0u, 60u, 120u, 59u, 61u, 0xFFFFu, 65520u}) {
    SCOPED_TRACE(count);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, count);
    run(em::em14_periodic_class06_spawn::address);
    EXPECT_EQ(log.size(), count % 60 == 0 ? 1u : 0u);
  }
}

// The controller byte is set so that state 4 alone explains the early exit. Nothing may be written
// or called: the event and hold time stay 0 and the step byte stays 1.
TEST_F(Em14ReactionHooksTest, StateFourChangesNothing) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  run(em::em14_class18_and_action_4_10::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HOLD_TIME), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
}

TEST_F(Em14ReactionHooksTest, TheReactionAndItsActionChange) {
  struct Case {
    u32 controlled, test, gauge, state, group, number;
    std::vector<std::string> log;
  };
  // Without a controller the routine stops after the spawn, before "test". Gauge 8 blocks the
  // change, while 0xF7, all bits but that one, does not. State 2 is checked before the kept
  // actions: 2/5 goes to 4/9 in state 2 but is left alone in state 0. Action 4/10 is not a kept
  // action, so it is requested again.
  const Case cases[] = {
      {0, 0, 0, 0, 1, 28, {"18"}},
      {1, 1, 0, 0, 1, 28, {"18", "test"}},
      {1, 0x101, 0, 0, 1, 28, {"18", "test", "request 4 10 2"}},  // only 1 itself stops it
      {1, 0, 8, 0, 1, 28, {"18", "test"}},
      {1, 0, 0xF7, 0, 1, 28, {"18", "test", "request 4 10 2"}},
      {1, 0, 0, 2, 2, 5, {"18", "test", "request 4 9 2"}},
      {1, 0, 0, 0, 2, 5, {"18", "test"}},
      {1, 0, 0, 0, 4, 6, {"18", "test"}},
      {1, 0, 0, 0, 4, 7, {"18", "test", "request 4 10 2"}},
      {1, 0, 0, 0, 4, 13, {"18", "test"}},
      {1, 0, 0, 0, 4, 14, {"18", "test"}},
      {1, 0, 0, 0, 4, 17, {"18", "test"}},
      {1, 0, 0, 0, 4, 18, {"18", "test"}},
      {1, 0, 0, 0, 4, 10, {"18", "test", "request 4 10 2"}},
      {1, 0, 0, 0, 0, 28, {"18", "test"}},
      {1, 0, 0, 0, 0, 29, {"18", "test"}},
      {1, 0, 0, 0, 0, 33, {"18", "test"}},
      {1, 0, 0, 0, 0, 30, {"18", "test", "request 4 10 2"}},
      {1, 0, 0, 0, 3, 6, {"18", "test", "request 4 10 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.controlled << " " << c.test << " " << c.gauge << " " << c.state << " "
                                    << c.group << "/" << c.number);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_FULL, c.gauge);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.state);
    action(c.group, c.number);
    tested = c.test;
    run(em::em14_class18_and_action_4_10::address);
    EXPECT_EQ(log, c.log);
    // The event and hold time are expected in all rows, since they are stored before the
    // controller and lock checks.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 10u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HOLD_TIME), 0xFF9Cu);
    // Three log entries mean that a request was made, and only that path clears the step byte.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.log.size() == 3 ? 0u : 1u);
  }
}

// The call enters at the inner address, past the reaction's frame, and must return at once. v0 is
// preset to 7 to show that the method leaves it alone.
TEST_F(Em14ReactionHooksTest, TheEmptyMethodReturns) {
  reg(R_V0) = 7;
  run(0x09d27188);
  EXPECT_EQ(reg(R_V0), 7u);
  EXPECT_TRUE(log.empty());
}

}  // namespace
