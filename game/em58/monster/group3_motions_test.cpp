// Group-3 motion actions: the one-motion members (start call, per-frame calls, end), the timed
// pair and the frame-170 events of the timed motion 36 with its tally.
#include "game/em58/monster/em58_handler_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em58;
using namespace em58_test;

// Runs the group-3 motion handlers one frame per call and checks which guest calls they make, in
// what order, through fakes that append to a shared log. Tests put the monster in a step, choose
// whether its motion is still running and what the frame-170 test answers, then read step, timer
// and tally back from guest memory. Step and timer persist between runs, so a loop of runs plays a
// timed action through. The log also keeps growing between runs unless a test clears it.
constexpr u32 CAMERA = 0x08C60000;
constexpr u32 PLAY_STATE = 0x08C70000;
constexpr u32 GAME_STATE = 0x08C80000;

class Group3MotionsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    logged(em::em58_foot_contact_reset::address, "feetreset");
    logged(em::em58_foot_contact_update::address, "feet");
    logged(em::em58_turn_pattern_step::address, "turn");
    logged(em::em58_area_point_effects::address, "effects");
    // Answers with the current value of crossing, read at each call, so a test can change the
    // outcome between two frames. The frame is checked in f12 because the handler passes it as a
    // float register, apart from the integer arguments.
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.f[12], 170.0f);
      guest_regs.r[R_V0] = crossing;
    });
    fake_fn(game::eboot::camera_shake_from_actor_ranged::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A1], 2u);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER);
      EXPECT_EQ(guest_regs.r[R_A3], 2u);
      log.push_back({"camera", 2});
    });
    fake_fn(game::eboot::play_flag284_set::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAY_STATE);
      log.push_back({"flag284", 0});
    });
  }
  // Zero by default, so no event is raised until a test sets 1.
  u32 crossing = 0;
};

// start lists the calls expected after the motion is set, every the calls of each step-1 frame.
// Arguments are compared only for "turn" and "curve".
struct Member { u32 address; u32 motion; std::vector<Call> start; std::vector<Call> every; };

TEST_F(Group3MotionsTest, OneMotionMembers) {
  const Member MEMBERS[] = {
      {em::em58_turn_motion30::address, 30, {{"feetreset", 0}}, {{"feet", 0}, {"turn", 0}}},
      {em::em58_turn_motion31::address, 31, {{"feetreset", 0}}, {{"feet", 0}, {"turn", 1}}},
      {em::em58_footfall_motion34::address, 34, {{"feetreset", 0}}, {{"feet", 0}}},
      {em::em58_footfall_motion35::address, 35, {{"feetreset", 0}}, {{"feet", 0}}},
      {em::em58_curve_motion52::address, 52, {{"curve", 8}}, {{"curvestep", 0}}}};
  for (const Member& m : MEMBERS) {
    SCOPED_TRACE(m.motion);
    log.clear();
    set_step(0);
    // 6 has bits 2 and 4 set; the 4 expected below shows that the start clears bit 2 and keeps the
    // rest.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 6);
    run(m.address, 0);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 4u);
    ASSERT_EQ(log.size(), 1 + m.start.size());
    EXPECT_EQ(log[0], (Call{"motion", m.motion}));
    // Names only: the handlers load no A1 for the foot calls, so the argument logged there means
    // nothing.
    for (size_t i = 0; i < m.start.size(); ++i) EXPECT_EQ(log[1 + i].what, m.start[i].what);
    if (m.start[0].what == "curve") { EXPECT_EQ(log[1].arg, 8u); }
    // Step 1 while the motion plays: the per-frame calls only.
    log.clear();
    running(true);
    run(m.address, 0);
    ASSERT_EQ(log.size(), m.every.size());
    for (size_t i = 0; i < m.every.size(); ++i) {
      EXPECT_EQ(log[i].what, m.every[i].what);
      // The pattern number is what tells motion 30's handler (0) from motion 31's (1).
      if (m.every[i].what == "turn") { EXPECT_EQ(log[i].arg, m.every[i].arg); }
    }
    EXPECT_EQ(step(), 1u);
    // Played out: the calls, then the end.
    log.clear();
    running(false);
    run(m.address, 0);
    // The per-frame calls come before the played-out check, so the last frame still makes them and
    // adds one more call for the end.
    EXPECT_EQ(log.size(), m.every.size() + 1);
    EXPECT_EQ(log.back().what, "enter20");
    EXPECT_EQ(step(), 2u);
    log.clear();
    // Step 2 matches no branch of the handler, so the end is entered once and later frames do
    // nothing.
    run(m.address, 0);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Group3MotionsTest, TimedPairCounts200FramesThenMotion39) {
  set_step(0);
  run(em::em58_timed_motion_pair::address);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 38}}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 200u);
  running(false);  // the first motion is not watched
  u32 frames = 0;
  // The cap ends the loop if the step never leaves 1; the exact count is checked after it.
  while (step() == 1 && frames < 300) {
    ++frames;
    run(em::em58_timed_motion_pair::address);
  }
  // The timer is lowered before it is tested: the first run leaves 199, the 200th leaves 0, which
  // is no longer above zero.
  EXPECT_EQ(frames, 200u);
  EXPECT_EQ(log.back(), (Call{"motion", 39}));
  run(em::em58_timed_motion_pair::address);  // 39 already over: the end on the first step-2 frame
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log.back().what, "enter20");
  const size_t n = log.size();
  run(em::em58_timed_motion_pair::address);
  EXPECT_EQ(log.size(), n);
}

TEST_F(Group3MotionsTest, TimedMotion36StartsAndCounts450) {
  set_step(0);
  run(em::em58_timed_motion36_event::address, 0);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], (Call{"motion", 36}));
  EXPECT_EQ(log[1].what, "feetreset");
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 450u);
  u32 frames = 0;
  while (step() == 1 && frames < 600) {
    ++frames;
    run(em::em58_timed_motion36_event::address, 0);
  }
  // Same countdown from 450: the run that brings the timer to 0 also starts motion 37.
  EXPECT_EQ(frames, 450u);
  EXPECT_EQ(log.back(), (Call{"motion", 37}));
  log.clear();
  running(true);
  crossing = 1;  // never an event in step 2
  run(em::em58_timed_motion36_event::address, 0);
  // Step 2 keeps updating the feet but makes no frame test, so crossing has no effect here.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].what, "feet");
  running(false);
  run(em::em58_timed_motion36_event::address, 0);
  EXPECT_EQ(log.back().what, "enter20");
  EXPECT_EQ(step(), 3u);
}

TEST_F(Group3MotionsTest, Variant0CameraEventAtTheCrossing) {
  set_step(1);
  // Long enough that none of the four runs below ends step 1.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 100);
  // Controlled with a tally under ten is the state in which variant 1 would count, so the tally
  // staying at 3 shows that variant 0 leaves it alone.
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  psp_store_u8(MONSTER + EM58_MONSTER_EVENT_TALLY, 3);
  run(em::em58_timed_motion36_event::address, 0);
  EXPECT_EQ(log.size(), 1u);  // the feet only
  crossing = 1;
  run(em::em58_timed_motion36_event::address, 0);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2], (Call{"camera", 2}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_EVENT_TALLY), 3u);
  crossing = 2;  // only a 1 is a crossing
  run(em::em58_timed_motion36_event::address, 0);
  // One more entry per run: the feet update alone, with no event after it.
  EXPECT_EQ(log.size(), 4u);
  run(em::em58_timed_motion36_event::address, 7);  // other variants: no event
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(Group3MotionsTest, Variant1TallyUpToTen) {
  struct Case { u8 controlled; s8 tally; s8 after; bool flag; bool copied; };
  // Going from 9 to 10 raises the flag; a tally already at 10 is neither raised nor copied again.
  // The -3 case needs a signed compare: read as unsigned its byte would be 253, past the limit,
  // and would not count.
  const Case CASES[] = {{1, 0, 1, false, true}, {1, 9, 10, true, true}, {1, 10, 10, false, false},
                        {0, 4, 4, false, false}, {1, -3, -2, false, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(int(c.tally));
    log.clear();
    set_step(1);
    crossing = 1;
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 100);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u8(MONSTER + EM58_MONSTER_EVENT_TALLY, static_cast<u8>(c.tally));
    // A marker that equals none of the tallies in the table, so an unwanted copy shows up.
    psp_store_u8(GAME_STATE + GAME_STATE_BYTE_911, 0x77);
    run(em::em58_timed_motion36_event::address, 1);
    EXPECT_EQ(static_cast<s8>(psp_load_u8(MONSTER + EM58_MONSTER_EVENT_TALLY)), c.after);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_BYTE_911), c.copied ? static_cast<u8>(c.after) : 0x77u);
    std::vector<std::string> whats;
    for (const Call& l : log) whats.push_back(l.what);
    // The effects run in each case, counted or not, and after the flag when there is one.
    std::vector<std::string> expected{"feet"};
    if (c.flag) expected.push_back("flag284");
    expected.push_back("effects");
    EXPECT_EQ(whats, expected);
  }
}

}  // namespace
