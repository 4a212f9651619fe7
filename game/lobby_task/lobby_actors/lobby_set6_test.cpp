// Motion set 6: the dispatch through the case table and its common tail, the timed holds, the
// frame-cued hold, the two-stage motion and the table motion.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"
#include "game_records/lobby_task/globals.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;


// One row per timed hold: the handler's entry address, and the a1 (motion code) and a2 (blend) it
// has to pass to actor_layer_motion_code_set.
struct Timed {
  u32 address, code, blend;
};
// The holds share one behaviour and differ only in code and blend, so both timed tests walk this
// table. The blends are not uniform (630 takes 16, 622 takes 4), so a new row needs its own value.
const Timed TIMED[] = {
    {lt::lobby_set6_timed_620::address, 620, 6}, {lt::lobby_set6_timed_622::address, 622, 4},
    {lt::lobby_set6_timed_625::address, 625, 4}, {lt::lobby_set6_timed_627::address, 627, 6},
    {lt::lobby_set6_timed_628::address, 628, 6}, {lt::lobby_set6_timed_630::address, 630, 16},
    {lt::lobby_set6_timed_632::address, 632, 4}, {lt::lobby_set6_timed_633::address, 633, 6},
};

class LobbySet6Test : public LobbyActorsTest {
 protected:
  std::vector<std::array<u32, 4>> codes;     // a0..a3 of actor_layer_motion_code_set
  std::vector<std::array<u32, 4>> requests;  // a0..a3 of virtual slot 27
  std::vector<std::array<u32, 4>> marks;     // of obj_vcall27_mark
  std::vector<std::array<u32, 4>> restarts;
  // What the fake frame test returns in v0. A test sets it before a step to say whether the cue
  // frame has come.
  u32 frame_reached = 0;
  void SetUp() override {
    LobbyActorsTest::SetUp();
    // Builds a fake that appends a0..a3 to one of the vectors above. The inner lambda copies the
    // pointer, so it stays valid after SetUp returns; a reference to the parameter would dangle.
    auto record = [](std::vector<std::array<u32, 4>>* into) {
      return [into] {
        into->push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
      };
    };
    fake_fn(eb::actor_layer_motion_code_set::address, record(&codes));
    fake_fn(VT_REQUEST, record(&requests));
    fake_fn(lt::obj_vcall27_mark::address, record(&marks));
    fake_fn(lt::lobby_actor_restart::address, record(&restarts));
    // Clears byte 640 as its visible effect, so a test that presets the byte can tell that the
    // call was made on the right actor.
    fake_fn(eb::actor_byte640_flags_update::address, [] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      psp_store_u8(guest_regs.r[R_A0] + 640, 0);
    });
    // Does nothing; the tests only count its calls.
    fake_fn(eb::object_byte1381_vcall::address, [] {});
    // This fake and the next really change the flag word at +648, so the two-stage test can read
    // the outcome there instead of logging calls.
    fake_fn(eb::actor_flags_set::address, [] {
      psp_store_u32(guest_regs.r[R_A0] + 648, psp_load_u32(guest_regs.r[R_A0] + 648) | guest_regs.r[R_A1]);
    });
    fake_fn(eb::actor_flags_clear::address, [] {
      psp_store_u32(guest_regs.r[R_A0] + 648, psp_load_u32(guest_regs.r[R_A0] + 648) & ~guest_regs.r[R_A1]);
    });
    // Answers only for LOCAL at frame 90: a query for another actor or another frame fails the
    // expectations here.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LOCAL + 128);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.f[12], 90.0f);
      guest_regs.r[R_V0] = frame_reached;
    });
  }
  // One call stands for one frame of the handler. State carries over between calls in guest memory
  // only, above all in the step byte at +469.
  void step(u32 address, u32 c = LOCAL) {
    reg(R_A0) = c;
    run(address);
  }
};

// First frame, with step byte 0. The words at +1012 and +640 are preset to nonzero values so that
// their clearing shows, and the hold timer at +1044 must come out as 60.
TEST_F(LobbySet6Test, TimedHoldsStartTheirMotion) {
  for (const Timed& t : TIMED) {
    SCOPED_TRACE(t.code);
    codes.clear();
    psp_store_u8(LOCAL + 469, 0);
    psp_store_u32(LOCAL + 1012, 0x55);
    psp_store_u8(LOCAL + 640, 3);
    step(t.address);
    EXPECT_EQ(psp_load_u8(LOCAL + 469), 1u);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], (std::array<u32, 4>{LOCAL, t.code, t.blend, 0}));
    EXPECT_EQ(psp_load_u32(LOCAL + 1012), 0u);
    EXPECT_EQ(psp_load_u8(LOCAL + 640), 0u);
    EXPECT_EQ(psp_load_u32(LOCAL + 1044), 60u);
    EXPECT_TRUE(requests.empty());
  }
}

// Starts past the set-up with 2 frames left: 2 to 1 does nothing, and 1 to 0 already runs the end
// tests in the same step.
TEST_F(LobbySet6Test, TimedHoldCountsThenTheStickOrTheMenuEndsIt) {
  for (const Timed& t : TIMED) {
    SCOPED_TRACE(t.code);
    requests.clear();
    psp_store_u8(LOCAL + 469, 1);
    psp_store_u32(LOCAL + 1044, 2);
    // The halfword at +1182 triggers from 40 upward: 40 here gives the request (6, 17, 0), while
    // 39 below adds none.
    psp_store_u16(LOCAL + 1182, 40);
    step(t.address);
    EXPECT_EQ(psp_load_u32(LOCAL + 1044), 1u);
    EXPECT_TRUE(requests.empty());
    // The call count keeps growing over the rows of TIMED, so each row compares against its own
    // starting value.
    const u32 menu_before = calls(eb::object_byte1381_vcall::address);
    step(t.address);  // reaches 0: the tests run on this frame
    EXPECT_EQ(psp_load_u32(LOCAL + 1044), 0u);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (std::array<u32, 4>{LOCAL, 6, 17, 0}));
    EXPECT_EQ(psp_load_u32(LOCAL + 1040), 0u);  // no request mark
    psp_store_u16(LOCAL + 1182, 39);
    step(t.address);
    EXPECT_EQ(requests.size(), 1u);
    // The steps with 40 and with 39 together add exactly one call.
    EXPECT_EQ(calls(eb::object_byte1381_vcall::address), menu_before + 1);
    EXPECT_EQ(codes.size(), 0u);
  }
}

// A negative timer neither counts nor reaches the end tests, even with the halfword at +1182 at
// 127. For an actor other than LOCAL the timer still runs down, but its end brings no request and
// no call.
TEST_F(LobbySet6Test, TimedHoldNegativeTimerAndOtherCharacters) {
  psp_store_u8(LOCAL + 469, 1);
  psp_store_u32(LOCAL + 1044, static_cast<u32>(-3));
  psp_store_u16(LOCAL + 1182, 127);
  step(lt::lobby_set6_timed_620::address);
  EXPECT_EQ(psp_load_u32(LOCAL + 1044), static_cast<u32>(-3));
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(calls(eb::object_byte1381_vcall::address), 0u);
  psp_store_u8(OTHER + 469, 1);
  psp_store_u16(OTHER + 1182, 127);
  // From 1 the timer falls to 0; from 0 it stays there and does not wrap to a negative value.
  for (u32 timer : {1u, 0u}) {
    psp_store_u32(OTHER + 1044, timer);
    step(lt::lobby_set6_timed_633::address, OTHER);
    EXPECT_EQ(psp_load_u32(OTHER + 1044), 0u);
  }
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(calls(eb::object_byte1381_vcall::address), 0u);
}

// Here the end tests wait for an animation frame and not for a timer. The 7 preset at +1044 has to
// survive the set-up, which separates this hold from the timed ones.
TEST_F(LobbySet6Test, FrameCuedHold) {
  psp_store_u8(LOCAL + 469, 0);
  psp_store_u32(LOCAL + 1044, 7);
  step(lt::lobby_set6_frame_cued_623::address);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], (std::array<u32, 4>{LOCAL, 623, 6, 0}));
  EXPECT_EQ(psp_load_u32(LOCAL + 1044), 7u);  // no step timer
  psp_store_u16(LOCAL + 1182, 40);
  // The halfword is already at 40, so only the unreached frame holds the mark back.
  frame_reached = 0;
  step(lt::lobby_set6_frame_cued_623::address);
  EXPECT_TRUE(marks.empty());
  frame_reached = 1;
  step(lt::lobby_set6_frame_cued_623::address);
  ASSERT_EQ(marks.size(), 1u);
  // The change goes out through obj_vcall27_mark with (6, 4, 0), not as a plain slot-27 request.
  EXPECT_EQ(marks[0], (std::array<u32, 4>{LOCAL, 6, 4, 0}));
  psp_store_u16(LOCAL + 1182, 39);
  step(lt::lobby_set6_frame_cued_623::address);
  EXPECT_EQ(marks.size(), 1u);
  EXPECT_EQ(calls(eb::object_byte1381_vcall::address), 1u);
  // another character: not even the frame test
  psp_store_u8(OTHER + 469, 1);
  // Taken before the step so that the comparison shows OTHER adds no frame test.
  const u32 tests = calls(eb::animation_frame_reached_test::address);
  step(lt::lobby_set6_frame_cued_623::address, OTHER);
  EXPECT_EQ(calls(eb::animation_frame_reached_test::address), tests);
}

// The step byte goes 0, 1, 2. Each later stage waits until bit 0 of the halfword at +188 is clear,
// which is how the test plays a motion running (1) or ended (0).
TEST_F(LobbySet6Test, TwoStageMotion) {
  psp_store_u8(LOCAL + 469, 0);
  step(lt::lobby_set6_two_stage_624::address);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], (std::array<u32, 4>{LOCAL, 624, 6, 0}));
  psp_store_u16(LOCAL + 188, 1);  // the first motion runs
  step(lt::lobby_set6_two_stage_624::address);
  EXPECT_EQ(psp_load_u8(LOCAL + 469), 1u);
  EXPECT_EQ(codes.size(), 1u);
  psp_store_u16(LOCAL + 188, 0);
  step(lt::lobby_set6_two_stage_624::address);
  EXPECT_EQ(psp_load_u8(LOCAL + 469), 2u);
  ASSERT_EQ(codes.size(), 2u);
  // The second motion has a negative blend, so a2 is compared as the 32-bit pattern of -4, and a3
  // is 60 where the first motion had 0.
  EXPECT_EQ(codes[1], (std::array<u32, 4>{LOCAL, 207, static_cast<u32>(-4), 60}));
  EXPECT_EQ(psp_load_u32(LOCAL + 648), 0x20000u);
  psp_store_u16(LOCAL + 188, 1);
  // Wiped by hand so that the flag can only be back if this step sets it.
  psp_store_u32(LOCAL + 648, 0);
  step(lt::lobby_set6_two_stage_624::address);
  EXPECT_EQ(psp_load_u32(LOCAL + 648), 0x20000u);  // set again on every frame of the stage
  EXPECT_TRUE(restarts.empty());
  psp_store_u16(LOCAL + 188, 0);
  step(lt::lobby_set6_two_stage_624::address);
  // The end of the second motion takes the flag off again as well as restarting the actor.
  EXPECT_EQ(psp_load_u32(LOCAL + 648), 0u);
  ASSERT_EQ(restarts.size(), 1u);
  EXPECT_EQ(restarts[0][2], 4u);
  EXPECT_EQ(restarts[0][3], 0u);
}

// a1 picks a 4-byte table entry of two halfwords: index 3 lies at +12, with the code there and a
// signed value at +14. That second value is the blend of the closing restart (-6); the motion
// itself starts with blend 4.
TEST_F(LobbySet6Test, TableMotion) {
  psp_store_u16(SET6_MOTION_TABLE + 12, 0x0300);
  psp_store_u16(SET6_MOTION_TABLE + 14, static_cast<u16>(-6));
  psp_store_u8(LOCAL + 469, 0);
  reg(R_A0) = LOCAL;
  reg(R_A1) = 3;
  run(lt::lobby_set6_table_motion::address);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], (std::array<u32, 4>{LOCAL, 0x300, 4, 0}));
  EXPECT_EQ(psp_load_u32(LOCAL + 1044), 0u);
  psp_store_u16(LOCAL + 188, 1);
  // Both arguments are loaded again before each run, since the handler reuses the argument
  // registers for its own calls.
  reg(R_A0) = LOCAL;
  reg(R_A1) = 3;
  run(lt::lobby_set6_table_motion::address);
  EXPECT_TRUE(restarts.empty());
  psp_store_u16(LOCAL + 188, 0);
  reg(R_A0) = LOCAL;
  reg(R_A1) = 3;
  run(lt::lobby_set6_table_motion::address);
  ASSERT_EQ(restarts.size(), 1u);
  EXPECT_EQ(restarts[0], (std::array<u32, 4>{LOCAL, 0, static_cast<u32>(-6), 0}));
  // a negative code is read sign-extended
  psp_store_u16(SET6_MOTION_TABLE + 0, 0xFFFE);
  psp_store_u8(LOCAL + 469, 0);
  reg(R_A0) = LOCAL;
  reg(R_A1) = 0;
  run(lt::lobby_set6_table_motion::address);
  // 0xFFFE has to arrive as 0xFFFFFFFE, not 0x0000FFFE. The log was not cleared, so this start is
  // its second entry.
  EXPECT_EQ(codes[1][1], static_cast<u32>(-2));
}

TEST_F(LobbySet6Test, DispatchRunsTheCaseThenTheFadeIn) {
  // Each case seen by the motion its behaviour starts on its first frame; the three table
  // motions by their entries' codes (entries 0, 1 and 3).
  const u32 case_entries[13] = {0x09aafc28, 0x09aafc38, 0x09aafc48, 0x09aafc58, 0x09aafc68, 0x09aafc78, 0x09aafc88,
                                0x09aafc98, 0x09aafca8, 0x09aafcb8, 0x09aafcc8, 0x09aafcd8, 0x09aafce8};
  const u32 started[13] = {620, 623, 624, 628, 622, 627, 900, 625, 630, 901, 632, 903, 633};
  for (u32 e = 0; e < 4; ++e) psp_store_u16(SET6_MOTION_TABLE + 4 * e, 900 + e);
  std::vector<u32> fades;
  // Checks the order: the case has to run before the fade-in, so for numbers below 18 the step
  // byte must already be nonzero.
  fake_fn(lt::lobby_actor_fade_in_step::address, [&fades] {
    EXPECT_TRUE(psp_load_u8(guest_regs.r[R_A0] + 469) != 0 || psp_load_u8(guest_regs.r[R_A0] + 665) >= 18);
    fades.push_back(guest_regs.r[R_A0]);
  });
  for (u32 n = 0; n < 13; ++n) {
    SCOPED_TRACE(n);
    codes.clear();
    fades.clear();
    // Case n belongs to number n + 5: n = 0 fills the word at +20 and n = 12 the one at +68.
    psp_store_u32(SET6_CASE_TABLE + 4 * (n + 5), case_entries[n]);  // numbers 5..17
    // Even n runs on OTHER and odd n on LOCAL, so both meet several cases; the fade-in is expected
    // for OTHER only.
    const u32 c = n % 2 ? LOCAL : OTHER;
    psp_store_u8(c + 665, n + 5);
    psp_store_u8(c + 469, 0);
    reg(R_A0) = c;
    run(lt::lobby_actor_set6_dispatch::address);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0][0], c);
    EXPECT_EQ(codes[0][1], started[n]);
    EXPECT_EQ(fades.size(), c == OTHER ? 1u : 0u);
    if (c == OTHER) { EXPECT_EQ(fades[0], OTHER); }
  }
  fake_fn(lt::lobby_actor_restart_blend4::address, [] { EXPECT_EQ(guest_regs.r[R_A0], OTHER); });
  // Number 2 leads to a faked restart that leaves the step byte alone. The fade check still holds
  // because the loop's last case (n = 12) ran on OTHER and left that byte nonzero.
  psp_store_u32(SET6_CASE_TABLE + 4 * 2, 0x09aafcf8);
  psp_store_u8(OTHER + 665, 2);
  fades.clear();
  reg(R_A0) = OTHER;
  run(lt::lobby_actor_set6_dispatch::address);
  EXPECT_EQ(calls(lt::lobby_actor_restart_blend4::address), 1u);
  EXPECT_EQ(fades.size(), 1u);
  // Numbers past the table start no motion but still reach the common tail, so OTHER fades in even
  // here.
  for (u32 n : {18u, 255u}) {
    for (u32 c : {LOCAL, OTHER}) {
      codes.clear();
      fades.clear();
      psp_store_u8(c + 665, n);
      reg(R_A0) = c;
      run(lt::lobby_actor_set6_dispatch::address);
      EXPECT_TRUE(codes.empty());
      EXPECT_EQ(fades.size(), c == OTHER ? 1u : 0u);
    }
  }
}

}  // namespace
