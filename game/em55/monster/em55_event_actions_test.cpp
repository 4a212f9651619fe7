// The em55 event-motion actions: motions and selectors, the event at the frame with its counter
// or mode-0 mark and area-28 raise, and the end when the motion finishes.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_task.h"
#include "game/game_task/action_dispatch/area_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em55/em55_monster.h"

namespace {

namespace em = game::em55;
namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 MONSTER = 0x08C00000, STATE = 0x08D00000;
// The markers run from 0x100 to 0x103. A logged motion also carries the ground byte in bits 8 and
// up, but motion 16 with ground 1 is 0x110 and motion 41 with ground 0 is 41, so neither meets a
// marker.
enum : u32 { COUNTER = 0x100, EVENT0, EVENT1, REST };

// Drives the two event-motion actions one update at a time, with the frame test answered by
// crossed and the outcome read from a shared log. The step byte stays in guest memory between
// runs, so consecutive calls walk through the steps as successive updates would.
class Em55EventActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      // Reading the ground byte inside the fake shows that the selector was already stored when
      // the motion was started.
      log.push_back(reg(R_A1) | psp_load_u8(MONSTER + GAME_ACTOR_GROUND) << 8);
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // Keeps the last frame asked for, so a test can check 200 or 134 after the run.
      frame = guest_regs.f[12];
      reg(R_V0) = crossed;
    });
    fake_fn(em::em55_event_counter_advance::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back(COUNTER);
    });
    fake_fn(em::em55_area_event::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back(reg(R_A1) == 0 ? EVENT0 : EVENT1);
    });
    fake_fn(em::em55_return_to_rest::address, [this] { log.push_back(REST); });
  }

  void run(u32 entry, u32 mode = 0) {
    reg(R_A0) = MONSTER;
    reg(R_A1) = mode;
    call(entry);
  }
  void running(bool on) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, on ? 1 : 0); }

  std::vector<u32> log;
  u32 crossed = 0;
  f32 frame = 0;
};

TEST_F(Em55EventActionsTest, Motion41EventAtFrame200) {
  const u32 e = em::em55_motion41_event_action::address;
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1);
  // Both low bits are set beforehand; the start with selector 0 must clear bit 1 and keep bit 0,
  // leaving 1.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
  run(e);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
  // Step 1 with the motion running and the frame not crossed must log nothing.
  running(true);
  run(e);
  crossed = 1;
  run(e);
  EXPECT_EQ(frame, 200.0f);
  crossed = 0;
  running(false);
  run(e);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES), 2u);
  // Step 2 matches no branch, so this extra run must not add a second return to rest.
  run(e);
  EXPECT_EQ(log, (std::vector<u32>{41, COUNTER, EVENT1, REST}));
}

TEST_F(Em55EventActionsTest, Motion16ModeOneCountsAndEndsOnTheSameUpdate) {
  const u32 e = em::em55_motion16_event_action::address;
  run(e, 1);
  // The frame is crossed and the motion is finished on one update: the counter and event must
  // still come before the return to rest.
  crossed = 1;
  running(false);
  run(e, 1);
  EXPECT_EQ(frame, 134.0f);
  EXPECT_EQ(log, (std::vector<u32>{16 | 1 << 8, COUNTER, EVENT0, REST}));
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_BYTE_1049), 0u);
}

TEST_F(Em55EventActionsTest, Motion16ModeZeroMarksAndRaisesInArea28) {
  const u32 e = em::em55_motion16_event_action::address;
  // Gives area 40 the counterpart 28, so a monster in 40 counts as being in the raise area too.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 40, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 40, 28);
  // The level is raised only from below 8, so 7 becomes 8 while 9 is not lowered. An uncontrolled
  // monster, area 29 and area 0xFFFF each leave 3 as it was.
  const struct {
    u32 controlled, area, level, level_after;
  } cases[] = {{1, 28, 3, 8}, {1, 40, 7, 8}, {1, 28, 9, 9}, {1, 28, 8, 8}, {0, 28, 3, 3},
               {1, 29, 3, 3}, {1, 0xFFFF, 3, 3}};
  for (const auto& c : cases) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 1);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    psp_store_u8(MONSTER + EM55_MONSTER_LEVEL, c.level);
    // Starting from 0x80 shows that the mark is ORed in: 0x80 | 1 is 0x81. It is expected in every
    // case, including those without a raise.
    psp_store_u8(STATE + GAME_STATE_BYTE_1049, 0x80);
    crossed = 1;
    running(true);
    run(e, 0);
    EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_LEVEL), c.level_after) << c.area << " " << c.level;
    EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_BYTE_1049), 0x81u);
    EXPECT_EQ(log, (std::vector<u32>{EVENT0}));
  }
  EXPECT_EQ(calls(em::em55_event_counter_advance::address), 0u);
}

// A motion that finishes without crossing the frame returns to rest with no mark or event. That
// run leaves step 2, where a crossed frame no longer has an effect in either action.
TEST_F(Em55EventActionsTest, NoEventWithoutTheFrameAndNothingPastStepOne) {
  running(false);
  psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 1);
  run(em::em55_motion16_event_action::address, 0);
  EXPECT_EQ(log, (std::vector<u32>{REST}));
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_BYTE_1049), 0u);
  crossed = 1;
  run(em::em55_motion16_event_action::address, 0);
  run(em::em55_motion41_event_action::address);
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
