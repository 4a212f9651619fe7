// The em14 fixed routes: placement and motions step by step through the step tables, the walk
// test with its footsteps, its time-out and its 200 arrival, and the wait for the progress flag.
#include "game/em14/monster/em14_handler_test_fixture.h"

namespace {

using namespace em14_handler_test;
namespace em = game::em14;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Each test drives one route handler call by call. SetUp swaps the routines it calls for logging
// ones and fills both step tables. A test then chooses the step, the layer flags, the countdown
// and the replies in answers, which are keyed by the logged text. run_checked makes one call and
// returns what was logged, so the order of calls is tested along with their arguments. Steps carry
// over between calls, and a test's later expectations rest on the earlier ones.
class Em14FixedRoutesTest : public Em14HandlerTest {
 protected:
  void SetUp() override {
    Em14HandlerTest::SetUp();
    ra_slot = 28;
    logged(gt::actor_reset_size_percent::address, [](std::ostream& s) {
      EXPECT_EQ(psp_load_float(r(R_SP) + 16), 7.5f);  // the caller's f20 in its slot
      s << "size";
    });
    logged(eb::progress_flag_test::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), GAME_STATE);
      s << "flag " << r(R_A1);
    }, false);
    // The step tables hold the step entries in step order.
    const u32 a[] = {0x09d24e40, 0x09d24ea8, 0x09d24edc, 0x09d24f10, 0x09d24f44, 0x09d24ff0, 0x09d250a4};
    const u32 b[] = {0x09d25138, 0x09d251d0, 0x09d2524c, 0x09d25300, 0x09d2537c, 0x09d25404, 0x09d254a0};
    for (u32 i = 0; i < 7; ++i) {
      // Entries are 4 bytes apart, so the entry for step 6 lies at +24 and neither table has one
      // for step 7.
      psp_store_u32(EM14_ROUTE_A_STEPS + 4 * i, a[i]);
      psp_store_u32(EM14_ROUTE_B_STEPS + 4 * i, b[i]);
    }
    // 7.5 marks the caller's f20: the size routine looks for it at sp+16 while the route's frame
    // is open, and run_checked looks for it in the register again after the return.
    guest_regs.f[20] = 7.5f;
  }
  static f32 at(u32 field) { return psp_load_float(MONSTER + field); }
  // Writes x and z only. The height at +4 keeps its old value, so a test that cares about it sets
  // it separately.
  static void put(u32 field, f32 x, f32 z) {
    psp_store_float(MONSTER + field, x);
    psp_store_float(MONSTER + field + 8, z);
  }
  static u32 yaw() { return psp_load_u32(MONSTER + GAME_ACTOR_YAW); }
  static void countdown(u32 v) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, v); }
  static u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  // Both fields are zeroed before the call, so the 5s found afterwards were written by this very
  // call. That holds for every step run through here, including those that log nothing.
  Log run_checked(u32 f) {
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    Log l = run(f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
    EXPECT_EQ(guest_regs.f[20], 7.5f);  // kept for the caller
    return l;
  }
};

TEST_F(Em14FixedRoutesTest, RouteAPlacesPlaysWalksAndWaits) {
  const u32 f = em::em14_fixed_route_a::address;
  frame = 80;
  set_step(0);
  // Pitch and roll start non-zero so that the zeros expected below show that step 0 cleared them.
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 9);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 9);
  EXPECT_EQ(run_checked(f), (Log{"size", "motion 1 @1"}));
  EXPECT_EQ(fl(GAME_ACTOR_POSITION), 6660.0f);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 50.0f);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Z), 5737.0f);
  EXPECT_EQ(yaw(), 0x2400u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(timer(), 300u);
  EXPECT_EQ(ground(), 0u);
  // The count goes from 2 to 1 on the first call, which logs nothing, and from 1 to 0 on the
  // second, which starts motion 51.
  countdown(2);
  EXPECT_EQ(run_checked(f), Log{});
  EXPECT_EQ(run_checked(f), Log{"motion 51 @2"});
  // Layer 0 still running holds the route at step 2; the next call, with the flag cleared, moves
  // it on.
  layer_flags(0, 1);
  EXPECT_EQ(run_checked(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run_checked(f), Log{"motion 111 @3"});
  EXPECT_EQ(run_checked(f), Log{"motion 103 @4"});
  // With layer 0 running, step 4 stays put and asks for frame 100 on each call. The marks stay 0
  // until that question is answered with 1.
  layer_flags(0, 1);
  EXPECT_EQ(run_checked(f), Log{"reached 100"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), 0u);
  answers["reached 100"] = 1;
  EXPECT_EQ(run_checked(f), Log{"reached 100"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ENTRY_REFUSED), 2u);
  layer_flags(0, 0);
  // The reply has bits above the low 16; the yaw expected below is 0xABCD, so 0x3ABCD must be cut
  // to a halfword before it is stored.
  answers["yaw 512,1488"] = 0x3ABCD;
  EXPECT_EQ(run_checked(f), (Log{"reached 100", "yaw 512,1488", "motion 17 0,100 @5"}));
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT), 11000.0f);
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_Y), 50.0f);
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT + 8), 8813.0f);
  EXPECT_EQ(yaw(), 0xABCDu);
  EXPECT_EQ(ground(), 4u);
  EXPECT_EQ(timer(), 300u);
  // The walk: footsteps on the multiples of 8 before the count; far away it goes on.
  EXPECT_EQ(run_checked(f), Log{});  // 300
  // 300 leaves a remainder of 4 when divided by 8 and is silent, while 296 is 37 times 8 and
  // sounds. The 295 left afterwards shows that the count is tested before it is lowered.
  countdown(296);
  EXPECT_EQ(run_checked(f), Log{"sound 34,35"});
  EXPECT_EQ(timer(), 295u);
  // Heights do not count: 200 away horizontally arrives.
  put(GAME_ACTOR_POSITION, 11000.0f, 8613.0f);
  // The target is at height 50, so the gap is 850. Were it counted, the distance would be about
  // 873 and the walk would go on. The z gap is 8813 - 8613 = 200, so the limit itself counts as
  // arrived.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 900.0f);
  EXPECT_EQ(run_checked(f), Log{"motion 1 @6"});
  // Step 6 asks for the flag on each call and stays while the reply is 0.
  EXPECT_EQ(run_checked(f), Log{"flag 333"});
  answers["flag 333"] = 1;
  EXPECT_EQ(run_checked(f), (Log{"flag 333", "end 2/1 @7"}));
  EXPECT_EQ(run_checked(f), Log{});
}

TEST_F(Em14FixedRoutesTest, WalkEndsOnTimeOutWhereverItIs) {
  frame = 80;
  set_step(5);
  put(GAME_ACTOR_POSITION, 0.0f, 0.0f);
  put(GAME_ACTOR_TARGET_POINT, 1000.0f, 0.0f);
  countdown(8);
  EXPECT_EQ(run_checked(em::em14_fixed_route_a::address), Log{"sound 34,35"});
  // The monster is still 1000 from the target, so only the count reaching 0 can end this walk.
  countdown(1);
  EXPECT_EQ(run_checked(em::em14_fixed_route_a::address), Log{"motion 1 @6"});
  // 200.5 away with time left goes on.
  set_step(5);
  put(GAME_ACTOR_TARGET_POINT, 200.5f, 0.0f);
  // 10 neither runs out nor is a multiple of 8, so an empty log means no arrival, no time-out and
  // no footstep.
  countdown(10);
  EXPECT_EQ(run_checked(em::em14_fixed_route_a::address), Log{});
}

TEST_F(Em14FixedRoutesTest, WalkArrivesOnTheFlatCopiesWhateverTheBytesOfTheHeights) {
  // Every byte of the heights and depths non-zero: the distance reads the copies' words whole, the
  // heights as the 0 written over them.
  frame = 80;
  set_step(5);
  psp_store_u32(MONSTER + GAME_ACTOR_POSITION, 0x447A7F7F);   // about 1001.99
  psp_store_u32(MONSTER + GAME_ACTOR_POSITION_Y, 0x7E7F7F7F);  // huge
  psp_store_u32(MONSTER + GAME_ACTOR_POSITION_Z, 0x447A7F7F);
  // Both x words are equal, so the distance is the z gap alone: 334 is over the limit of 200, and
  // 101.5 is under it.
  psp_store_u32(MONSTER + GAME_ACTOR_TARGET_POINT, 0x447A7F7F);
  psp_store_u32(MONSTER + GAME_ACTOR_TARGET_Y, 0x7E7F7F7F);
  psp_store_u32(MONSTER + GAME_ACTOR_TARGET_POINT + 8, 0x4426FF7F);  // about 667.99: 334 nearer
  // The two calls see counts of 10 and 9, neither a multiple of 8, so no footstep gets into the
  // logs.
  countdown(10);
  EXPECT_EQ(run_checked(em::em14_fixed_route_a::address), Log{});
  psp_store_u32(MONSTER + GAME_ACTOR_TARGET_POINT + 8, 0x44611F7F);  // about 900.49: 101.5 nearer
  EXPECT_EQ(run_checked(em::em14_fixed_route_a::address), Log{"motion 1 @6"});
}

TEST_F(Em14FixedRoutesTest, WalkCopiesBothPointsFlatIntoTheFrame) {
  frame = 80;
  set_step(5);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 1.25f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 3.5f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, -7.75f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION + 12, 9.0f);
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 5000.5f);
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_Y, 11.1f);  // every byte of y and z non-zero
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, 6000.3f);
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 12, 13.0f);
  // A count of 8 makes the footstep call happen, and that call is the test's chance to look into
  // the open frame.
  countdown(8);
  std::vector<f32> seen;
  // The replacement opens no frame of its own, so sp is still the route's. The 32 bytes from sp+32
  // are two four-word vectors, the position's copy and then the target's.
  fake_fn(em::em14_sound_at_joint::address, [&seen] {
    for (u32 k = 0; k < 32; k += 4) seen.push_back(psp_load_float(guest_regs.r[R_SP] + 32 + k));
  });
  run_checked(em::em14_fixed_route_a::address);
  // Only the y words become 0; the fourth words, 9 and 13, are copied along. Exactly eight values
  // also means that the sound was requested once.
  EXPECT_EQ(seen, (std::vector<f32>{1.25f, 0.0f, -7.75f, 9.0f, 5000.5f, 0.0f, 6000.3f, 13.0f}));
}

TEST_F(Em14FixedRoutesTest, RouteBPlacesPlaysWalksTwiceAndWaits) {
  const u32 f = em::em14_fixed_route_b::address;
  frame = 112;
  set_step(0);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 9);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 9);
  answers["yaw 512,1488"] = 0x1234;
  EXPECT_EQ(run_checked(f), (Log{"size", "yaw 512,1488", "motion 1 @1"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION), 8492.0f);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Z), 5247.0f);
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT), 6040.0f);
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT + 8), 8236.0f);
  EXPECT_EQ(yaw(), 0x1234u);
  EXPECT_EQ(timer(), 500u);
  EXPECT_EQ(ground(), 4u);
  layer_flags(0, 1);
  EXPECT_EQ(run_checked(f), Log{});
  layer_flags(0, 0);
  answers["yaw 512,1488"] = 0x2345;
  EXPECT_EQ(run_checked(f), (Log{"yaw 512,1488", "motion 17 0,100 @2"}));
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT), 5237.0f);
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT + 8), 10800.0f);
  EXPECT_EQ(yaw(), 0x2345u);
  EXPECT_EQ(timer(), 300u);
  // Replaces the 300 just set, so step 2 ends by time-out and leaves a count of 0, which step 5
  // meets later.
  countdown(1);
  EXPECT_EQ(run_checked(f), Log{"motion 104 @3"});  // timed out (1 is no multiple of 8)
  // Step 3: the marks before frame 100 while the gate is open.
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 1);
  layer_flags(0, 1);
  EXPECT_EQ(run_checked(f), Log{});
  EXPECT_EQ(ground(), 4u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), 0u);
  // With the gate byte at 0 the step changes the ground state to 0 and asks for frame 100; the
  // reply is still 0, so the marks are written.
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
  EXPECT_EQ(run_checked(f), Log{"reached 100"});
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ENTRY_REFUSED), 2u);
  // Cleared so that the next call can show that the mark is not written again once frame 100 is
  // reached.
  psp_store_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD, 0);
  answers["reached 100"] = 1;
  layer_flags(0, 0);
  EXPECT_EQ(run_checked(f), (Log{"reached 100", "motion 111 @4"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), 0u);
  EXPECT_EQ(run_checked(f), (Log{"yaw 512,1488", "motion 17 @5"}));
  EXPECT_EQ(fl(GAME_ACTOR_POSITION), 7100.0f);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Z), 13545.0f);
  // The new target is about 5307 from the new position, so arrival cannot be what ends step 5.
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT), 10000.0f);
  EXPECT_EQ(fl(GAME_ACTOR_TARGET_POINT + 8), 9100.0f);
  // Step 5 runs on the time step 2 left, without footsteps: it was out, so it ends at once.
  EXPECT_EQ(run_checked(f), Log{"motion 1 @6"});
  EXPECT_EQ(run_checked(f), Log{"flag 340"});
  answers["flag 340"] = 1;
  EXPECT_EQ(run_checked(f), (Log{"flag 340", "end 0/1 @7"}));
}

TEST_F(Em14FixedRoutesTest, RouteBFirstWalkHasFootstepsTheSecondNone) {
  const u32 f = em::em14_fixed_route_b::address;
  frame = 112;
  put(GAME_ACTOR_TARGET_POINT, 5000.0f, 5000.0f);
  // Both steps get the same count of 16, a multiple of 8, and the same far target, so the footstep
  // is the only difference between them.
  for (u32 s : {2u, 5u}) {
    SCOPED_TRACE(s);
    set_step(s);
    countdown(16);
    EXPECT_EQ(run_checked(f), s == 2 ? Log{"sound 34,35"} : Log{});
  }
}

TEST_F(Em14FixedRoutesTest, StepsFrom7OnOnlyMark) {
  const struct {
    u32 f, frame;
  } cases[] = {{em::em14_fixed_route_a::address, 80}, {em::em14_fixed_route_b::address, 112}};
  for (const auto& c : cases) {
    frame = c.frame;
    // 7 is the first step past the tables' seven entries and 255 the largest a byte holds. The
    // step must stay as it was, while run_checked still expects the marks.
    for (u32 s : {7u, 8u, 255u}) {
      set_step(s);
      EXPECT_EQ(run_checked(c.f), Log{});
      EXPECT_EQ(step(), s);
    }
  }
}

}  // namespace
