/*
 * Runs the scripted actions of one actor a single update at a time in emulated memory and checks
 * the fields, motions and logged calls each update leaves. A test seeds the actor, names the step
 * to run with update(), or carries on from the stored step with again(), and then reads the call
 * log, which holds the calls of the latest update. SetUp supplies the game-state pointer, the
 * scene's step addresses and the fakes these actions call. Waits are shortened by writing the
 * timer at actor + 1044 directly, so a long timeline needs few updates.
 */
#include "game/game_task/resident_family_1/resident_t_test_fixture.h"
#include "game_records/game_task/globals.h"

using namespace rt_test;

namespace {

using Motions = std::vector<u32>;
constexpr u32 GAME_STATE = 0x08C40000;
// One address for each of the steps 0 to 6. SetUp stores them as consecutive words, so entry i
// lies at the table's base + 4 * i.
constexpr u32 SCENE_STEPS[7] = {0x09b0349c, 0x09b03590, 0x09b03610, 0x09b03680, 0x09b036d0, 0x09b03820, 0x09b03848};

class ResidentTScriptedTest : public ResidentTTest {
 protected:
  // What the faked flag test returns in v0. Set it before the update that asks.
  u32 flag_answer = 0;
  // The progress flags asked about (a1 of progress_flag_test) in the last update.
  std::vector<u32> flags_asked() const {
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.fn == ge::progress_flag_test::address) out.push_back(c.arg(1));
    }
    return out;
  }
  void SetUp() override {
    ResidentTTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    for (u32 i = 0; i < 7; ++i) psp_store_u32(RESIDENT_T_SCRIPTED_SCENE_STEPS + 4 * i, SCENE_STEPS[i]);
    // The fake also checks a0, so an action has to load the game state through the pointer stored
    // above before it asks about a flag.
    fake_logged(ge::progress_flag_test::address, "flag", [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = flag_answer;
    });
    fake_logged(gt::actor_spawn_class02_near_joint::address);
    fake_logged(gt::actor_reset_size_percent::address);
  }
  // The 16-bit counter that paces the scatter: the tests get a spawn at 0, 4, 8 and 12 and none at
  // 1, 2, 3 and 5. Tests that want an empty log set it to 1.
  void counter(u32 value) { psp_store_u16(GAME_STATE + 28, value); }
  // The byte and the halfword have to carry the same value; the scripted waits put 5 in both.
  void holds(u32 value) {
    EXPECT_EQ(psp_load_u8(ACTOR + 1204), value);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), value);
  }
  // Zeroes the holds so that a later holds(5) proves the update wrote them and did not just find
  // old values.
  void clear_holds() {
    psp_store_u8(ACTOR + 1204, 0);
    psp_store_u16(ACTOR + 862, 0);
    psp_store_u16(ACTOR + 698, 0);
  }
};

// Step 0 shared by three actions: the motion starts only if it is not playing yet, while the step,
// the frame mark at + 1315 and the hold at + 698 are set either way.
TEST_F(ResidentTScriptedTest, MotionHoldsStartTheirMotionOnce) {
  struct Case {
    u32 fn, record;
  };
  for (const Case& c : {Case{gt::scripted_motion61_action::address, 61}, Case{gt::scripted_motion63_slide_action::address, 63},
                        Case{gt::scripted_motion64_watch_action::address, 64}}) {
    SCOPED_TRACE(c.record);
    counter(1);
    psp_store_u16(ACTOR + 698, 0);  // the case before left its hold
    // The halfword at + 804 reads 1000 + the record of the playing motion, so 1061 means motion 61
    // is on and must not be restarted.
    psp_store_u16(ACTOR + 804, 1000 + c.record);
    update(c.fn, 0);
    EXPECT_EQ(motions(), Motions{});
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1315), 1u);
    EXPECT_EQ(psp_load_u16(ACTOR + 698), 5u);
    // Now another motion appears to play (1062 for motion 61), so the start is due. The mark is
    // cleared first to show that it is written again.
    psp_store_u16(ACTOR + 804, 1001 + c.record);
    psp_store_u8(ACTOR + 1315, 0);
    update(c.fn, 0);
    EXPECT_EQ(motions(), Motions{c.record});
    EXPECT_EQ(psp_load_u8(ACTOR + 1315), 1u);
    update(c.fn, 3);
    EXPECT_TRUE(call_log.empty());
  }
}

// Step 1 does nothing while the motion runs. Once it stops, the action changes, and change()
// returns the three arguments after the actor.
TEST_F(ResidentTScriptedTest, Motion61HandsOverToTheFadeIn) {
  const u32 fn = gt::scripted_motion61_action::address;
  counter(0);  // never scatters
  running(true);
  update(fn, 1);
  EXPECT_TRUE(call_log.empty());
  running(false);
  update(fn, 1);
  EXPECT_EQ(change(), (std::vector<u32>{6, 1, 0}));
}

TEST_F(ResidentTScriptedTest, SlideScattersEveryFourthFrameAndSlidesToFrame30) {
  const u32 fn = gt::scripted_motion63_slide_action::address;
  for (const u32 c : {4u, 8u, 0u}) {
    counter(c);
    update(fn, 2);
    ASSERT_EQ(logged_fns(), std::vector<u32>{gt::actor_spawn_class02_near_joint::address});
    EXPECT_EQ(call_log[0].a[0], ACTOR);
    EXPECT_FLOAT_EQ(call_log[0].f[0], 0.8f);
  }
  for (const u32 c : {1u, 2u, 3u, 5u}) {
    counter(c);
    update(fn, 2);
    EXPECT_TRUE(call_log.empty());
  }
  // Off the scatter beat, so the checks below see the slide alone.
  counter(1);
  running(true);
  frame = 29.0f;
  // The full turn is 0x10000, so 0x4000 puts the whole 150 / 7 step on z. x is compared with a
  // tolerance because the cosine of a quarter turn need not come out as exactly zero.
  psp_store_u32(ACTOR + 500, 0x4000);  // a quarter turn: along -z
  update(fn, 1);
  EXPECT_EQ(frames_asked(), std::vector<float>{30.0f});
  EXPECT_NEAR(psp_load_float(ACTOR + 512), 0.0f, 1e-3);
  EXPECT_NEAR(psp_load_float(ACTOR + 520), -21.428572f, 1e-4);
  EXPECT_EQ(step(), 1u);
  // A held animator blocks the move: z stays at -21.43, where a second step would have given
  // -42.86.
  psp_store_u8(ACTOR + 190, 1);
  update(fn, 1);
  EXPECT_NEAR(psp_load_float(ACTOR + 520), -21.428572f, 1e-4);
  psp_store_u8(ACTOR + 190, 0);
  // Frame 30 is already outside the slide, so z stays put, and the stopped motion moves the action
  // to step 2.
  frame = 30.0f;
  running(false);
  update(fn, 1);
  EXPECT_NEAR(psp_load_float(ACTOR + 520), -21.428572f, 1e-4);
  EXPECT_EQ(step(), 2u);
}

// The watch reads the actor linked at + 1480 and changes action when that actor's kind (+ 488) is
// a watched one and its byte at + 664 is 5.
TEST_F(ResidentTScriptedTest, WatchWaitsForALinkedActorOfAWatchedKind) {
  const u32 fn = gt::scripted_motion64_watch_action::address;
  constexpr u32 OTHER = 0x08C50000;
  counter(12);
  update(fn, 1);
  EXPECT_EQ(logged_fns(), std::vector<u32>{gt::actor_spawn_class02_near_joint::address});
  EXPECT_FLOAT_EQ(call_log[0].f[0], 0.6f);
  counter(1);
  psp_store_u32(ACTOR + 1480, OTHER);
  for (const u32 kind : {0u, 2u, 12u, 43u, 50u}) {
    psp_store_u8(OTHER + 488, kind);
    update(fn, 1);
    EXPECT_TRUE(change().empty()) << kind;
  }
  // For each watched kind the byte value 6 must not trigger and 5 must, so the kind alone is not
  // enough.
  for (const u32 kind : {1u, 42u, 37u, 11u, 41u, 49u}) {
    psp_store_u8(OTHER + 488, kind);
    psp_store_u8(OTHER + 664, 6);
    update(fn, 1);
    EXPECT_TRUE(change().empty()) << kind;
    psp_store_u8(OTHER + 664, 5);
    update(fn, 1);
    EXPECT_EQ(change(), (std::vector<u32>{6, 3, 0})) << kind;
  }
}

TEST_F(ResidentTScriptedTest, FixedPlaceIsPlacedOnce) {
  const u32 fn = gt::scripted_fixed_place_action::address;
  // An odd speed, so that the 1.0 expected below has to come from the update.
  psp_store_float(ACTOR + 1200, 0.25f);
  update(fn, 0);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_reset_size_percent::address, gt::actor_set_motion::address}));
  EXPECT_EQ(call_log[0].a[0], ACTOR);
  EXPECT_EQ(motions(), Motions{1});
  EXPECT_EQ(call_log[1].a[2], 0u);  // the wait reset's motion: no blend, from frame 0
  EXPECT_EQ(call_log[1].a[3], 0u);
  EXPECT_EQ(psp_load_float(ACTOR + 512), 17788.5f);
  EXPECT_EQ(psp_load_float(ACTOR + 516), 0.0f);
  // Compared as raw bits to leave no room for rounding; the value is about 17468.3.
  EXPECT_EQ(psp_load_u32(ACTOR + 520), 0x4688789Au);
  EXPECT_EQ(yaw(), 25599u);
  EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + 698), 5u);
  // Moves the actor off its place: if step 1 placed it again, x would no longer be 1.
  psp_store_float(ACTOR + 512, 1.0f);
  update(fn, 1);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_float(ACTOR + 512), 1.0f);
}

TEST_F(ResidentTScriptedTest, Flag323WaitHidesUntilTheFlag) {
  const u32 fn = gt::scripted_wait_flag323_action::address;
  // Each field starts with a value the wait must change: bit 1 of + 1040 is cleared (0xFF to
  // 0xFD), bit 15 of + 1592 is cleared, and bit 2 of + 4 is set (0x10 to 0x14).
  psp_store_u32(ACTOR + 1040, 0xFF);
  psp_store_u8(ACTOR + 640, 2);
  psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
  psp_store_u32(ACTOR + 4, 0x10);
  psp_store_u8(ACTOR + 1205, 1);
  update(fn, 0);
  holds(5);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_reset_size_percent::address, gt::actor_set_motion::address}));
  EXPECT_EQ(motions(), Motions{1});
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xFDu);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFF7FFFu);
  EXPECT_EQ(psp_load_u32(ACTOR + 4), 0x14u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_TRUE(flags_asked().empty());
  // An answer of 2 keeps the wait going just as 0 does, so a non-zero result is not enough to end
  // it.
  for (const u32 answer : {0u, 2u}) {
    flag_answer = answer;
    update(fn, 1);
    EXPECT_EQ(flags_asked().back(), 323u);
    EXPECT_EQ(ended(), 0);
  }
  flag_answer = 1;
  // The holds are expected again after this update, so step 1 has to renew them itself and not
  // rely on step 0.
  clear_holds();
  update(fn, 1);
  holds(5);
  EXPECT_EQ(ended(), 1);
  EXPECT_EQ(step(), 2u);
  // Leaving the wait undoes the hiding: bit 15 of + 1592 is set again and bit 2 of + 4 is cleared.
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(ACTOR + 4), 0x10u);
  update(fn, 2);
  EXPECT_TRUE(call_log.empty());
}

TEST_F(ResidentTScriptedTest, Flag348SequenceRunsItsTimeline) {
  const u32 fn = gt::scripted_flag348_sequence_action::address;
  update(fn, 0);
  holds(5);
  EXPECT_EQ(motions(), Motions{1});
  EXPECT_EQ(psp_load_float(ACTOR + 512), 10800.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 516), 300.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 520), 10670.0f);
  EXPECT_EQ(yaw(), 36409u);
  EXPECT_EQ(timer(), 140u);
  // The timer starts at 140, so 139 updates stay in step 1 and the 140th, after the loop, starts
  // motion 67.
  for (u32 n = 1; n < 140; ++n) {
    again(fn);
    ASSERT_EQ(step(), 1u) << n;
  }
  again(fn);
  EXPECT_EQ(motions(), Motions{67});
  EXPECT_EQ(step(), 2u);
  running(true);
  again(fn);
  EXPECT_TRUE(call_log.empty());
  running(false);
  // Set to 2 so that the speed of 0 is seen to be written: motion 65 is started at frame 50 and
  // frozen there.
  psp_store_float(ACTOR + 1200, 2.0f);
  again(fn);
  ASSERT_EQ(call_log.size(), 1u);
  EXPECT_EQ(call_log[0].a[1], 65u);
  EXPECT_EQ(call_log[0].a[2], 0u);
  EXPECT_EQ(call_log[0].a[3], 50u);
  EXPECT_EQ(psp_load_float(ACTOR + 1200), 0.0f);
  EXPECT_EQ(timer(), 498u);
  EXPECT_EQ(step(), 3u);
  // Cuts the 498 updates to two: the first leaves 1 on the timer, the second reaches 0 and moves
  // the actor to its second place.
  psp_store_u32(ACTOR + 1044, 2);
  again(fn);
  EXPECT_EQ(step(), 3u);
  again(fn);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(psp_load_float(ACTOR + 512), 9246.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 516), 273.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 520), 11751.0f);
  EXPECT_EQ(yaw(), 36409u);
  // Hit points that must drop to 0 when flag 348 is set, together with the action change.
  psp_store_u16(ACTOR + 740, 90);
  flag_answer = 0;
  again(fn);
  EXPECT_EQ(flags_asked().back(), 348u);
  EXPECT_EQ(step(), 4u);
  flag_answer = 1;
  again(fn);
  EXPECT_EQ(change(), (std::vector<u32>{5, 0, 3}));
  EXPECT_EQ(psp_load_u16(ACTOR + 740), 0u);
  EXPECT_EQ(step(), 5u);
  // Refilled to show that step 5 is idle and does not clear the hit points again.
  psp_store_u16(ACTOR + 740, 90);
  again(fn);
  EXPECT_TRUE(call_log.empty());
  EXPECT_EQ(psp_load_u16(ACTOR + 740), 90u);
}

TEST_F(ResidentTScriptedTest, VariantSceneIsPlacedByTheVariant) {
  const u32 fn = gt::scripted_scene_variant_dispatch::address;
  struct Case {
    u32 variant, record;
    float x, z;
    u32 yaw;
  };
  // Variants 2 and 3 have their own places and the rest share one. 0x0102 has a low byte of 2 yet
  // takes the shared place, so the whole halfword is compared. The yaws are parts of a 65536 turn:
  // 5461 is 30 degrees, 43691 is 240 and 54613 is 300.
  const Case cases[] = {{2, 6, 11100.0f, 5700.0f, 43691}, {3, 4, 10300.0f, 6200.0f, 5461},
                        {0, 1, 10800.0f, 5000.0f, 54613}, {0xFFFF, 1, 10800.0f, 5000.0f, 54613},
                        {0x0102, 1, 10800.0f, 5000.0f, 54613}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    psp_store_u16(ACTOR + 1198, c.variant);
    psp_store_u32(ACTOR + 1040, 0x7);
    psp_store_u8(ACTOR + 640, 2);
    clear_holds();
    update(fn, 0);
    holds(5);
    EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_reset_size_percent::address, gt::actor_set_motion::address}));
    EXPECT_EQ(motions(), Motions{c.record});
    EXPECT_EQ(psp_load_float(ACTOR + 512), c.x);
    EXPECT_EQ(psp_load_float(ACTOR + 516), 0.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 520), c.z);
    EXPECT_EQ(yaw(), c.yaw);
    EXPECT_EQ(timer(), 120u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0x5u);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
    EXPECT_EQ(step(), 1u);
    // Step 1 restarts the variant's motion after its time.
    psp_store_u32(ACTOR + 1044, 2);
    update(fn, 1);
    EXPECT_TRUE(call_log.empty());
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(timer(), 1u);
    // The timer goes from 1 to 0 here, which restarts the motion and refills the timer to 120.
    update(fn, 1);
    EXPECT_EQ(motions(), Motions{c.record});
    EXPECT_EQ(timer(), 120u);
    EXPECT_EQ(step(), 2u);
  }
  clear_holds();
  // Steps past the seven entries make no call, but the holds are still written.
  for (const u32 s : {7u, 9u}) {
    update(fn, s);
    EXPECT_TRUE(call_log.empty());
    holds(5);
  }
}

TEST_F(ResidentTScriptedTest, VariantSceneTurnsFacesTheExitAndFades) {
  const u32 fn = gt::scripted_scene_variant_dispatch::address;
  psp_store_u16(ACTOR + 1198, 3);
  // Step 2: motion 1 restarted while the variant's has ended, then motion 5.
  running(false);
  psp_store_u16(ACTOR + 804, 1004);
  // Three updates for three cases: the variant's motion 4 has ended, so motion 1 starts; motion 1
  // is already on, so nothing starts; the timer reaches 0, so motion 5 starts.
  psp_store_u32(ACTOR + 1044, 3);
  update(fn, 2);
  EXPECT_EQ(motions(), Motions{1});
  psp_store_u16(ACTOR + 804, 1001);
  update(fn, 2);
  EXPECT_EQ(motions(), Motions{});
  psp_store_u16(ACTOR + 804, 1004);
  running(true);
  update(fn, 2);
  EXPECT_EQ(motions(), Motions{5});
  EXPECT_EQ(timer(), 40u);
  EXPECT_EQ(step(), 3u);
  // Step 3: motion 21 without blend; variant 3 turns to 14564.
  psp_store_u32(ACTOR + 1044, 1);
  update(fn, 3);
  ASSERT_EQ(call_log.size(), 1u);
  EXPECT_EQ(call_log[0].a[1], 21u);
  EXPECT_EQ(call_log[0].a[2], 1u);
  EXPECT_EQ(yaw(), 14564u);
  EXPECT_EQ(timer(), 100u);
  // With variant 2 the yaw must keep the 14564 left by the update before, so this variant does not
  // turn here.
  psp_store_u16(ACTOR + 1198, 2);
  psp_store_u32(ACTOR + 1044, 1);
  update(fn, 3);
  EXPECT_EQ(yaw(), 14564u);
  // Step 4: speed x 256 a frame between frames 42 and 170, not wrapped.
  psp_store_float(ACTOR + 1200, 1.5f);
  psp_store_u32(ACTOR + 500, 65500);
  // Below frame 42 the second limit is not even asked for, hence the single entry in
  // frames_asked().
  frame = 41.0f;
  update(fn, 4);
  EXPECT_EQ(frames_asked(), std::vector<float>{42.0f});
  EXPECT_EQ(yaw(), 65500u);
  frame = 42.0f;
  update(fn, 4);
  EXPECT_EQ(frames_asked(), (std::vector<float>{42.0f, 170.0f}));
  EXPECT_EQ(yaw(), 65884u);  // + 384
  // Frame 170 itself no longer turns, so the upper limit is exclusive.
  frame = 170.0f;
  update(fn, 4);
  EXPECT_EQ(yaw(), 65884u);
  psp_store_u32(ACTOR + 1044, 1);
  psp_store_float(ACTOR + 1492, 7.0f);  // the exit's height replaces it
  // The high half is set on purpose: the stored yaw must keep the low 16 bits only.
  ybp = 0xFFFF1234;
  update(fn, 4);
  ASSERT_EQ(logged_fns().back(), gt::yaw_between_points::address);
  EXPECT_EQ(call_log.back().a[0], ACTOR);
  EXPECT_EQ(call_log.back().a[1], ACTOR + 512);
  EXPECT_EQ(call_log.back().a[2], ACTOR + 1488);
  EXPECT_EQ(motions(), Motions{13});
  EXPECT_EQ(psp_load_float(ACTOR + 1488), 10400.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 1492), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 1496), 3000.0f);
  EXPECT_EQ(yaw(), 0x1234u);
  EXPECT_EQ(timer(), 220u);
  EXPECT_EQ(step(), 5u);
  // Step 5, then the fade of step 6.
  psp_store_u32(ACTOR + 1044, 1);
  update(fn, 5);
  EXPECT_EQ(timer(), 100u);
  EXPECT_EQ(step(), 6u);
  // The first fade update takes the timer from 100 to 99, and 252 agrees with 255 x 99 / 100 =
  // 252.45 without its fraction.
  again(fn);
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 252u);
  EXPECT_EQ(timer(), 99u);
  EXPECT_TRUE(call_log.empty());
  psp_store_u32(ACTOR + 1044, 1);
  psp_store_u8(ACTOR + 468, 3);
  // Of the two bits set here only bit 15 may be cleared when the fade ends, which leaves 0x10000.
  psp_store_u32(ACTOR + 1592, 0x18000);
  again(fn);
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 0u);
  ASSERT_EQ(logged_fns(), std::vector<u32>{ge::record_sequence_reset::address});
  EXPECT_EQ(call_log[0].a[0], PLAY_STATE);
  EXPECT_EQ(call_log[0].a[1], ACTOR);
  EXPECT_EQ(psp_load_u8(ACTOR + 468), 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x10000u);
  EXPECT_EQ(step(), 6u);
}

}  // namespace
