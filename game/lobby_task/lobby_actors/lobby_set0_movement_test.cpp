// Motion set 0's movement cycle: stand, steer, advance, turn and stop.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

using Call = std::array<u32, 4>;

// Runs the five movement behaviours of set 0 on emulated memory and checks what they store and
// which calls they make. The callees are fakes that append their argument registers to vectors or
// raise counters, while the movement class and stick heading they return come from members a test
// sets beforehand. Guest memory carries over between calls, so a test can let the action step byte
// and guards run on, or store them to enter a behaviour midway. The clear method empties the
// records between cases but leaves memory, move_class and heading as they were.
class LobbySet0MovementTest : public LobbyActorsTest {
 protected:
  std::vector<Call> codes, restarts, pairs, requests, marks, flags;
  u32 control_steps = 0, holds = 0, motion_resets = 0;
  u32 move_class = 0;
  u32 heading = 0x1234;
  void SetUp() override {
    LobbyActorsTest::SetUp();
    // Builds a fake that appends a0 to a3 to the given vector. The inner lambda keeps the pointer
    // by value, as the parameter is gone by the time the fake runs.
    auto record = [](std::vector<Call>* into) {
      return [into] { into->push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]}); };
    };
    // Unlike the plain recorders, this one also stores the motion code at +804, since the
    // behaviours read it back later to see what is playing.
    fake_fn(eb::actor_layer_motion_code_set::address, [this] {
      codes.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
      psp_store_u16(guest_regs.r[R_A0] + 804, guest_regs.r[R_A1]);
    });
    fake_fn(lt::lobby_actor_restart::address, record(&restarts));
    fake_fn(lt::lobby_actor_set_motion_pair::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);  // always set 0
      pairs.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
    });
    fake_fn(VT_REQUEST, record(&requests));
    fake_fn(lt::obj_vcall27_mark::address, record(&marks));
    fake_fn(eb::actor_flags_set::address, record(&flags));
    // The behaviours pass zeros here, so the fake checks the arguments itself and keeps a bare
    // count.
    fake_fn(eb::actor_byte640_flags_update::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      ++motion_resets;
    });
    fake_fn(lt::lobby_player_control_step::address, [this] { ++control_steps; });
    fake_fn(lt::lobby_actor_action_hold_mark::address, [this] { ++holds; });
    // The bits above the low byte are junk: class 0 comes back as 0xA00, and a behaviour that
    // skipped the mask would take it for movement.
    fake_fn(lt::lobby_actor_move_class::address, [this] { guest_regs.r[R_V0] = 0xA00 | move_class; });
    // Junk above the low 16 bits again; the stored target yaw must come out as 0x1234.
    fake_fn(eb::actor_stick_heading::address, [this] { guest_regs.r[R_V0] = 0x70000 | heading; });
  }
  void clear() {
    codes.clear();
    restarts.clear();
    pairs.clear();
    requests.clear();
    marks.clear();
    flags.clear();
    control_steps = holds = motion_resets = 0;
  }
  void behave(u32 address, u32 c = LOCAL) {
    reg(R_A0) = c;
    run(address);
  }
  void code(u32 c, u32 motion) { psp_store_u16(c + 804, motion); }
  // Switching off stores 0x10, not 0, so the tests also show that another lobby flag does not
  // select the alternative motions.
  void alternative(u32 c, bool on) { psp_store_u32(c + 4344, on ? 1 : 0x10); }
};

TEST_F(LobbySet0MovementTest, StandRestartsOtherMotions) {
  struct Case {
    u32 code, timer, variant;
    int restart_blend;  // -1 none
    int motion;         // -1 none
  };
  // The timer rows straddle the limit: 239 does nothing and 240 gives motion 63, unless it already
  // plays or the variant byte is 0. The last row has the sign bit set and must count as negative,
  // not as a very long wait.
  const Case cases[] = {
      {1, 0, 0, -1, -1},   {63, 0, 0, -1, -1},  {207, 0, 0, 12, -1},  {622, 0, 0, 12, -1}, {5, 0, 0, 4, -1},
      {1, 239, 1, -1, -1}, {1, 240, 1, -1, 63}, {63, 240, 1, -1, -1}, {1, 240, 0, -1, -1}, {5, 240, 1, -1, 63},
      {1, 0x80000000, 1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.timer << " " << c.variant);
    clear();
    alternative(LOCAL, false);
    code(LOCAL, c.code);
    psp_store_u32(LOCAL + 1012, c.timer);
    psp_store_u8(LOCAL + 1248, c.variant);
    behave(lt::lobby_motion00_stand::address);
    ASSERT_EQ(restarts.size(), c.restart_blend < 0 ? 0u : 1u);
    if (c.restart_blend >= 0) { EXPECT_EQ(restarts[0], (Call{LOCAL, 0, static_cast<u32>(c.restart_blend), 0})); }
    ASSERT_EQ(codes.size(), c.motion < 0 ? 0u : 1u);
    if (c.motion >= 0) { EXPECT_EQ(codes[0], (Call{LOCAL, 63, 2, 0})); }
    // The control step runs exactly once, whichever branch was taken.
    EXPECT_EQ(control_steps, 1u);
  }
  clear();
  alternative(LOCAL, true);
  // Motion 5 would be restarted in the normal stand; here the pair (0, 12) must take precedence.
  code(LOCAL, 5);
  behave(lt::lobby_motion00_stand::address);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0][2], 12u);
  EXPECT_TRUE(restarts.empty());
  EXPECT_EQ(control_steps, 1u);
}

TEST_F(LobbySet0MovementTest, SteerStartsItsMotionAndGuards) {
  // The last row has motion 600 already playing, so no motion may be set, while the rest of the
  // setup still happens.
  const struct {
    bool alt;
    u32 variant, running;
    int motion;
  } cases[] = {{false, 0, 1, 2}, {false, 1, 1, 64}, {true, 1, 1, 600}, {true, 0, 600, -1}};
  for (const auto& c : cases) {
    clear();
    alternative(LOCAL, c.alt);
    psp_store_u8(LOCAL + 1248, c.variant);
    code(LOCAL, c.running);
    psp_store_u8(LOCAL + 469, 0);
    // A leftover value that the setup has to clear.
    psp_store_u8(LOCAL + 470, 7);
    psp_store_u32(LOCAL + 1012, 99);
    move_class = 0;
    behave(lt::lobby_motion01_steer::address);
    ASSERT_EQ(codes.size(), c.motion < 0 ? 0u : 1u);
    if (c.motion >= 0) { EXPECT_EQ(codes[0], (Call{LOCAL, static_cast<u32>(c.motion), 4, 0})); }
    EXPECT_EQ(psp_load_u8(LOCAL + 469), 1u);
    EXPECT_EQ(psp_load_u8(LOCAL + 470), 0u);
    // Loaded with 10 and already counted down once in the same call, as is the timer word below.
    EXPECT_EQ(psp_load_u8(LOCAL + 471), 9u);
    EXPECT_EQ(psp_load_u32(LOCAL + 1044), 9u);
    EXPECT_EQ(psp_load_u32(LOCAL + 1012), 0u);
    EXPECT_EQ(motion_resets, 1u);
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0][1], 0x1000u);
    EXPECT_TRUE(restarts.empty());  // the class is 0 but the guard runs
  }
}

TEST_F(LobbySet0MovementTest, SteerLeavesOnTheTenthCallWithoutStick) {
  psp_store_u8(LOCAL + 469, 0);
  code(LOCAL, 1);
  move_class = 0;
  // The timer word stands at 9 after the first call and reaches 0 on the tenth, where class 0 may
  // at last end the steering.
  for (int i = 1; i <= 10; ++i) {
    behave(lt::lobby_motion01_steer::address);
    EXPECT_EQ(restarts.size(), i == 10 ? 1u : 0u) << i;
  }
  EXPECT_EQ(restarts[0], (Call{LOCAL, 0, 4, 0}));
  EXPECT_EQ(holds, 1u);
  EXPECT_EQ(control_steps, 9u);  // the nine frames before it left
  EXPECT_EQ(calls(eb::actor_stick_heading::address), 0u);  // the class was 0
}

TEST_F(LobbySet0MovementTest, SteerLeavingByTheStopWhileMotionThreeRuns) {
  // A step byte of 1 skips the setup, so the guard values stored below are used as they stand.
  psp_store_u8(LOCAL + 469, 1);
  move_class = 0;
  code(LOCAL, 3);
  psp_store_u8(LOCAL + 471, 0);
  // Counted to 0 within this call, which lets the behaviour leave; the guard byte is already 0, so
  // it leaves by the stop.
  psp_store_u32(LOCAL + 1044, 1);
  behave(lt::lobby_motion01_steer::address);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], (Call{LOCAL, 0, 4, 0}));
  EXPECT_EQ(holds, 1u);
  clear();
  // The byte drops from 2 to 1 and is still nonzero, so motion 3 is restarted and no stop is
  // requested.
  psp_store_u8(LOCAL + 471, 2);  // the guard byte still runs: restart
  psp_store_u32(LOCAL + 1044, 0);
  behave(lt::lobby_motion01_steer::address);
  EXPECT_EQ(restarts.size(), 1u);
  EXPECT_TRUE(requests.empty());
}

TEST_F(LobbySet0MovementTest, SteerUnderTheStick) {
  psp_store_u8(LOCAL + 469, 1);
  psp_store_u32(LOCAL + 1044, 0);
  code(LOCAL, 2);
  for (u32 cls : {1u, 3u, 5u}) {
    clear();
    move_class = cls;
    // Cleared for each class, so a heading left by the previous pass cannot satisfy the check.
    psp_store_u16(LOCAL + 800, 0);
    behave(lt::lobby_motion01_steer::address);
    EXPECT_EQ(psp_load_u16(LOCAL + 800), 0x1234u);
    EXPECT_EQ(control_steps, 1u);
    EXPECT_TRUE(restarts.empty());
  }
  clear();
  code(LOCAL, 3);
  move_class = 3;
  behave(lt::lobby_motion01_steer::address);
  // This exit comes before the stick is read, which is why no control step follows either.
  EXPECT_EQ(restarts.size(), 1u);  // motion 3 with a class below 5
  EXPECT_EQ(control_steps, 0u);
  clear();
  move_class = 5;
  behave(lt::lobby_motion01_steer::address);
  EXPECT_TRUE(restarts.empty());
  // another player's character: no heading and no control step
  clear();
  code(OTHER, 2);
  psp_store_u8(OTHER + 469, 1);
  psp_store_u16(OTHER + 800, 7);
  move_class = 3;
  behave(lt::lobby_motion01_steer::address, OTHER);
  EXPECT_EQ(psp_load_u16(OTHER + 800), 7u);
  EXPECT_EQ(control_steps, 0u);
  // The total covers the whole test, since clear does not reset it: three from the class loop and
  // one from motion 3 at class 5. The other character adds none.
  EXPECT_EQ(calls(eb::actor_stick_heading::address), 4u);
}

TEST_F(LobbySet0MovementTest, AdvanceStartsAndSetsItsFrameSteps) {
  struct Case {
    bool alt, fps60;
    u32 running;
    int motion;
    f32 step;
  };
  // The step depends on the frame rate in the normal case alone: 2.5 or 1.25, against 2.0 for both
  // alternative rows. A motion that already plays is not set again, but the steps are still
  // written.
  const Case cases[] = {
      {false, false, 1, 3, 2.5f}, {false, true, 1, 3, 1.25f}, {false, false, 3, -1, 2.5f},
      {true, false, 1, 39, 2.0f}, {true, true, 39, -1, 2.0f},
  };
  for (const Case& c : cases) {
    clear();
    psp_set_fps60_enabled(c.fps60);
    alternative(LOCAL, c.alt);
    code(LOCAL, c.running);
    psp_store_u8(LOCAL + 469, 0);
    // Has bits above the low 16, so the expected target yaw 0xABCD shows that the halfword is cut
    // from the word.
    psp_store_u32(LOCAL + 500, 0x2ABCD);
    psp_store_float(LOCAL + 512, 1.0f);
    psp_store_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER, 7);
    behave(lt::lobby_motion02_advance::address);
    EXPECT_EQ(psp_load_u32(LOCAL + PLAYER_CHARACTER_LAYER_TIMER), 0u);
    ASSERT_EQ(codes.size(), c.motion < 0 ? 0u : 1u);
    if (c.motion == 3) { EXPECT_EQ(codes[0], (Call{LOCAL, 3, 0, 58})); }
    if (c.motion == 39) { EXPECT_EQ(codes[0], (Call{LOCAL, 39, 4, 0})); }
    EXPECT_EQ(f(LOCAL + 148), c.step);
    EXPECT_EQ(f(LOCAL + 212), c.step);
    EXPECT_EQ(psp_load_u16(LOCAL + 800), 0xABCDu);
    EXPECT_EQ(psp_load_u16(LOCAL + 1584), 30u);
    EXPECT_EQ(psp_load_u8(LOCAL + 469), 1u);
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0][1], 0x600u);
    EXPECT_EQ(f(LOCAL + 512), 1.0f);  // nothing moves on the first call
    EXPECT_EQ(control_steps, 0u);
  }
  // The last case leaves 60 frames per second on, so the switch is put back for whatever runs
  // next.
  psp_set_fps60_enabled(false);
}

TEST_F(LobbySet0MovementTest, AdvanceMovesTheLocalCharacterAndLeavesByClass) {
  psp_store_float(LOCAL + 48, 0.5f);
  // A large height in the direction row; if it were added, y would jump from 3 to 48 or 12.
  psp_store_float(LOCAL + 52, 9.0f);
  psp_store_float(LOCAL + 56, -0.25f);
  struct Case {
    u32 cls, guard;
    bool alt;
    int request;  // -1 none
    u32 steps;
  };
  // Class 5 goes on without the guard, and class 2 goes on with it and asks for steering without
  // it. Class 0 asks for the stop even with 7 left on the guard.
  const Case cases[] = {
      {5, 0, false, -1, 1}, {0, 7, false, 4, 0}, {2, 7, false, -1, 1}, {2, 0, true, 1, 0}, {1, 0, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    clear();
    alternative(LOCAL, c.alt);
    psp_store_u8(LOCAL + 469, 1);
    psp_store_float(LOCAL + 512, 10.0f);
    psp_store_float(LOCAL + 516, 3.0f);
    psp_store_float(LOCAL + 520, 20.0f);
    psp_store_u16(LOCAL + 1584, c.guard);
    // One below the threshold, so the target yaw must keep 0x55.
    psp_store_u16(LOCAL + 1182, 39);
    psp_store_u16(LOCAL + 800, 0x55);
    move_class = c.cls;
    behave(lt::lobby_motion02_advance::address);
    const f32 speed = c.alt ? 1.0f : 5.0f;
    // At speed 5, x goes from 10 to 12.5 and z from 20 to 18.75; at speed 1 they reach 10.5 and
    // 19.75.
    EXPECT_EQ(f(LOCAL + 512), 10.0f + speed * 0.5f);
    EXPECT_EQ(f(LOCAL + 516), 3.0f);
    EXPECT_EQ(f(LOCAL + 520), 20.0f + speed * -0.25f);
    EXPECT_EQ(psp_load_u16(LOCAL + 800), 0x55u);  // stick below 40
    ASSERT_EQ(requests.size(), c.request < 0 ? 0u : 1u);
    if (c.request >= 0) { EXPECT_EQ(requests[0], (Call{LOCAL, 0, static_cast<u32>(c.request), 0})); }
    EXPECT_EQ(control_steps, c.steps);
  }
  clear();
  // Exactly at the threshold, which already counts as moved.
  psp_store_u16(LOCAL + 1182, 40);
  move_class = 5;
  behave(lt::lobby_motion02_advance::address);
  EXPECT_EQ(psp_load_u16(LOCAL + 800), 0x1234u);
  // another player's character never moves here
  clear();
  psp_store_u8(OTHER + 469, 1);
  psp_store_float(OTHER + 48, 1.0f);
  psp_store_float(OTHER + 512, 10.0f);
  // Well past the threshold, so it is the local player check that holds back the new heading.
  psp_store_u16(OTHER + 1182, 127);
  psp_store_u16(OTHER + 800, 0x66);
  behave(lt::lobby_motion02_advance::address, OTHER);
  EXPECT_EQ(f(OTHER + 512), 10.0f);
  EXPECT_EQ(psp_load_u16(OTHER + 800), 0x66u);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(control_steps, 0u);
}

TEST_F(LobbySet0MovementTest, TurnStart) {
  alternative(LOCAL, false);
  psp_store_u8(LOCAL + 469, 0);
  psp_store_u16(LOCAL + 800, 0xC123);
  // A bit above the low 16 is set to show that the whole yaw word is replaced, not just its lower
  // half.
  psp_store_u32(LOCAL + 500, 0x50000);
  psp_store_u32(LOCAL + 1012, 5);
  behave(lt::lobby_motion03_turn_start::address);
  EXPECT_EQ(psp_load_u8(LOCAL + 469), 1u);
  EXPECT_EQ(psp_load_u32(LOCAL + 500), 0xC123u);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], (Call{LOCAL, 42, 0, 0}));
  EXPECT_EQ(psp_load_u32(LOCAL + 1012), 0u);
  EXPECT_EQ(motion_resets, 1u);
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_EQ(flags[0][1], 0x1000u);
  // A nonzero halfword at +188 makes layer 0 count as running, so the second call must wait.
  psp_store_u16(LOCAL + 188, 1);
  behave(lt::lobby_motion03_turn_start::address);
  EXPECT_TRUE(marks.empty());
  // Layer 0 has ended; the next call asks for the advance, once.
  psp_store_u16(LOCAL + 188, 0);
  behave(lt::lobby_motion03_turn_start::address);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0], (Call{LOCAL, 0, 2, 0}));
  clear();
  alternative(LOCAL, true);
  // The step byte would allow the setup, yet no motion is set, because the alternative case is
  // decided first.
  psp_store_u8(LOCAL + 469, 0);
  behave(lt::lobby_motion03_turn_start::address);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0][2], 2u);
  EXPECT_TRUE(codes.empty());
}

TEST_F(LobbySet0MovementTest, Stop) {
  alternative(LOCAL, false);
  psp_store_u8(LOCAL + 469, 0);
  behave(lt::lobby_motion04_stop::address);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], (Call{LOCAL, 30, 4, 0}));
  EXPECT_EQ(motion_resets, 1u);
  // Keeps layer 0 running for one call, so the restart must not come yet.
  psp_store_u16(LOCAL + 188, 1);
  behave(lt::lobby_motion04_stop::address);
  EXPECT_TRUE(restarts.empty());
  psp_store_u16(LOCAL + 188, 0);
  behave(lt::lobby_motion04_stop::address);
  ASSERT_EQ(restarts.size(), 1u);
  // The 10 in a2 sets this restart apart from the 4 used when steering ends.
  EXPECT_EQ(restarts[0], (Call{LOCAL, 0, 10, 0}));
  clear();
  alternative(LOCAL, true);
  psp_store_u8(LOCAL + 469, 0);
  behave(lt::lobby_motion04_stop::address);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0][2], 12u);
  // The count was cleared above, so this one comes from the alternative branch, which updates the
  // flags as well as setting the pair.
  EXPECT_EQ(motion_resets, 1u);
  EXPECT_TRUE(codes.empty());
}

}  // namespace
