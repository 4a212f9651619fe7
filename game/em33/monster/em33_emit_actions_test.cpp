/*
 * Steps the em33 emit actions one update at a time on a bare guest actor, with the functions they
 * call replaced by fakes that log their argument registers. Each run clears the log and calls the
 * action once; the test then reads the step byte and the log. Nothing plays a motion here, so the
 * tests set by hand whether it is still playing and which frames the update crosses. The step byte
 * carries over from run to run, so the order of the runs within a test matters.
 */
#include <set>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em33.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace em = game::em33;
namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 ACTOR = 0x08C00000;
// Only has to be recognisable in a0 of the emission; the spawner that would use it is a fake.
constexpr u32 MANAGER = 0x08B60000;

// A snapshot of the argument registers at the moment of a call. Registers that the callee does not
// take still hold leftovers, so the tests compare single fields and not whole records.
struct Call {
  u32 fn, a0, a1, a2, a3, t0, t1, t2;
  f32 f12;
  bool operator==(const Call&) const = default;
};

class Em33EmitTest : public GuestTest {
 protected:
  std::vector<Call> log;
  std::set<f32> crossed;  // the frames this update's window contains

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em33::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    for (const u32 fn : {u32{em::em33_return_to_rest::address},
                         u32{gt::spawn_task_object_08::address}, u32{gs::spawn_class04_timed_on_entity::address},
                         u32{em::em33_spawn_class41::address}}) {
      fake_fn(fn, [this, fn] { log_call(fn); });
    }
    // a motion start leaves its layer-0 code
    fake_fn(gt::actor_set_motion::address, [this] {
      log_call(gt::actor_set_motion::address);
      // Gives each motion its own code, for example 1039 for motion 39, so that a bound object's
      // a3 proves the code was read after the motion had started.
      psp_store_u16(reg(R_A0) + GAME_ACTOR_MOTION_ID, 1000 + reg(R_A1));
    });
    fake_fn(ge::animation_frame_window_test::address, [this] {
      log_call(ge::animation_frame_window_test::address);
      // An exact float lookup, which works because 22, 72 and 90 have exact float values and the
      // action passes the same constants.
      reg(R_V0) = crossed.count(guest_regs.f[12]) ? 1 : 0;
    });
  }

  void log_call(u32 fn) {
    log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), guest_regs.f[12]});
  }
  u32 step() const { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s); }
  // Bit 0 alone means playing. The 0x0100 bit stays set in both states, so an action that tested
  // the whole halfword would not see the end.
  void playing(bool on) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, on ? 0x0101 : 0x0100); }
  void run(u32 fn, u32 flag) {
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = flag;
    call(fn);
  }
  std::vector<u32> fns() const {
    std::vector<u32> out;
    for (const Call& c : log) out.push_back(c.fn);
    return out;
  }
  // the emitted variants, in order
  std::vector<u32> emitted() const {
    std::vector<u32> out;
    for (const Call& c : log) {
      if (c.fn != gt::spawn_task_object_08::address) continue;
      // The fixed arguments are checked while filtering, so every test that asks for the variants
      // also checks manager, actor, joint and type.
      EXPECT_EQ(c.a0, MANAGER);
      EXPECT_EQ(c.a1, ACTOR);
      EXPECT_EQ(c.a2, 23u);
      EXPECT_EQ(c.a3, 8u);
      EXPECT_EQ(c.t1, 0u);
      EXPECT_EQ(c.t2, 0u);
      out.push_back(c.t0);
    }
    return out;
  }
  void expect_frame_test(const Call& c, f32 frame) const {
    EXPECT_EQ(c.fn, ge::animation_frame_window_test::address);
    EXPECT_EQ(c.a0, ACTOR + GAME_ACTOR_ANIMATOR);
    EXPECT_EQ(c.a1, 0u);
    EXPECT_EQ(c.f12, frame);
  }
  void expect_bound(const Call& c, u32 code) const {
    EXPECT_EQ(c.fn, gs::spawn_class04_timed_on_entity::address);
    EXPECT_EQ(c.a0, ACTOR);
    EXPECT_EQ(c.a1, 8u);
    EXPECT_EQ(c.a2, 90u);
    EXPECT_EQ(c.a3, code);
    EXPECT_EQ(c.f12, 1.0f);
  }
  // The return to rest has to be the last call of the update, so an emission logged after it would
  // fail here.
  bool finished() const { return !log.empty() && log.back().fn == em::em33_return_to_rest::address && log.back().a0 == ACTOR; }
};

TEST_F(Em33EmitTest, EmitZeroEmitsAtFrame22AndEndsWithTheMotion) {
  struct Case {
    u32 flag, variant;
  };
  // Only the low byte of the flag picks the variant: 0x100 has a low byte of 0 and gives 0, while
  // any nonzero low byte gives 6.
  const Case CASES[] = {{0, 0}, {0x100, 0}, {1, 6}, {2, 6}, {0xFF, 6}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flag);
    set_step(0);
    run(em::em33_action_emit_0::address, c.flag);
    EXPECT_EQ(step(), 1u);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].a1, 24u);
    EXPECT_EQ(log[0].a2, 0u);
    EXPECT_EQ(log[0].a3, 0u);
    playing(true);
    crossed = {};
    run(em::em33_action_emit_0::address, c.flag);
    ASSERT_EQ(log.size(), 1u);
    expect_frame_test(log[0], 22.0f);
    crossed = {22.0f};
    run(em::em33_action_emit_0::address, c.flag);
    EXPECT_EQ(emitted(), (std::vector<u32>{c.variant}));
    EXPECT_EQ(step(), 1u);
    // the frame crossed in the update of the end: emits, then finishes
    playing(false);
    run(em::em33_action_emit_0::address, c.flag);
    EXPECT_EQ(emitted(), (std::vector<u32>{c.variant}));
    EXPECT_EQ(step(), 2u);
    EXPECT_TRUE(finished());
    // Step 2 has no branch in the action, so a further update before the action changes must do
    // nothing.
    run(em::em33_action_emit_0::address, c.flag);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em33EmitTest, EmitFamilyBindsThenEmitsAtFrame90) {
  struct Member {
    u32 fn, motion, v0, v1;
  };
  const Member MEMBERS[] = {
      {em::em33_action_emit_1::address, 40, 1, 7},   {em::em33_action_emit_2::address, 39, 2, 10},
      {em::em33_action_emit_3::address, 40, 3, 11},  {em::em33_action_emit_4::address, 39, 4, 10},
      {em::em33_action_emit_5::address, 40, 5, 11},  {em::em33_action_emit_14::address, 40, 14, 15},
  };
  for (const Member& m : MEMBERS) {
    for (const u32 flag : {0u, 1u, 0x200u}) {
      // The trace number joins member and flag: v0 14 with flag 0x200 prints 14512.
      SCOPED_TRACE(m.v0 * 1000 + flag);
      const u32 v = (flag & 0xFF) == 0 ? m.v0 : m.v1;
      set_step(0);
      crossed = {};
      run(m.fn, flag);
      EXPECT_EQ(step(), 1u);
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].a1, m.motion);
      // the next update binds the class-0x04 object with the code the motion set, then tests
      playing(true);
      run(m.fn, flag);
      // Binding moves the step to 2 and the same update goes on to the frame test, so the log
      // holds two calls. Later updates enter at step 2 and do not bind again.
      EXPECT_EQ(step(), 2u);
      ASSERT_EQ(log.size(), 2u);
      expect_bound(log[0], 1000 + m.motion);
      expect_frame_test(log[1], 90.0f);
      crossed = {90.0f};
      run(m.fn, flag);
      EXPECT_EQ(emitted(), (std::vector<u32>{v}));
      crossed = {};
      playing(false);
      run(m.fn, flag);
      EXPECT_EQ(step(), 3u);
      EXPECT_TRUE(emitted().empty());
      EXPECT_TRUE(finished());
      run(m.fn, flag);
      EXPECT_TRUE(log.empty());
    }
  }
}

// Everything falls into one update: bind, test, emit, end. The step advances twice, from 1 to 2
// after binding and from 2 to 3 at the end, and the nonzero flag gives variant 10.
TEST_F(Em33EmitTest, EmitFamilyEndedMotionFinishesInTheBindingUpdate) {
  set_step(1);
  playing(false);
  crossed = {90.0f};
  // The test enters at step 1 and skips the motion start, so it has to store the code that the
  // start would have left.
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1039);
  run(em::em33_action_emit_2::address, 1);
  EXPECT_EQ(fns(), (std::vector<u32>{gs::spawn_class04_timed_on_entity::address, ge::animation_frame_window_test::address,
                                     gt::spawn_task_object_08::address, em::em33_return_to_rest::address}));
  expect_bound(log[0], 1039);
  EXPECT_EQ(emitted(), (std::vector<u32>{10}));
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em33EmitTest, EmitTwelveLeadsInThenBindsAndEmits) {
  for (const u32 flag : {0u, 0x300u, 1u}) {
    SCOPED_TRACE(flag);
    const u32 v = (flag & 0xFF) == 0 ? 12 : 13;
    set_step(0);
    // Both frames count as crossed from the outset, so a frame test made during the lead-in would
    // show up as an extra call.
    crossed = {72.0f, 90.0f};
    run(em::em33_action_emit_12::address, flag);
    EXPECT_EQ(step(), 1u);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].a1, 41u);
    // no frame tests while the lead-in plays
    playing(true);
    run(em::em33_action_emit_12::address, flag);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 1u);
    playing(false);
    run(em::em33_action_emit_12::address, flag);
    EXPECT_EQ(step(), 2u);
    // The update that ends the lead-in starts motion 39 and binds, but tests no frames although
    // both are in the window; that begins with the next update, at step 2.
    EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_motion::address, gs::spawn_class04_timed_on_entity::address}));
    EXPECT_EQ(log[0].a1, 39u);
    expect_bound(log[1], 1039);  // read after motion 39 started
    // both frames in one update: class 0x41 first, then the emission
    playing(true);
    run(em::em33_action_emit_12::address, flag);
    EXPECT_EQ(fns(), (std::vector<u32>{ge::animation_frame_window_test::address, em::em33_spawn_class41::address,
                                       ge::animation_frame_window_test::address, gt::spawn_task_object_08::address}));
    expect_frame_test(log[0], 72.0f);
    EXPECT_EQ(log[1].a0, ACTOR);
    expect_frame_test(log[2], 90.0f);
    EXPECT_EQ(emitted(), (std::vector<u32>{v}));
    // With only frame 72 crossed, the class-0x41 object is made and the second test still runs but
    // emits nothing.
    crossed = {72.0f};
    run(em::em33_action_emit_12::address, flag);
    EXPECT_EQ(fns(), (std::vector<u32>{ge::animation_frame_window_test::address, em::em33_spawn_class41::address,
                                       ge::animation_frame_window_test::address}));
    crossed = {};
    playing(false);
    run(em::em33_action_emit_12::address, flag);
    EXPECT_EQ(step(), 3u);
    EXPECT_TRUE(finished());
    // The three calls are the two frame tests and the return to rest.
    EXPECT_EQ(log.size(), 3u);
    run(em::em33_action_emit_12::address, flag);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em33EmitTest, UnlistedStepsDoNothing) {
  struct Case {
    // The lowest step value that the action has no branch for: 2 for emit_0, which only starts and
    // runs, and 3 for the others, which have one more step.
    u32 fn, first_unlisted;
  };
  const Case CASES[] = {{em::em33_action_emit_0::address, 2}, {em::em33_action_emit_1::address, 3},
                        {em::em33_action_emit_14::address, 3}, {em::em33_action_emit_12::address, 3}};
  // All frames crossed and the motion ended is the state in which a listed step would make the
  // most calls, so an empty log shows that the step value alone stops the action.
  crossed = {22.0f, 72.0f, 90.0f};
  playing(false);
  for (const Case& c : CASES) {
    for (const u32 s : {c.first_unlisted, c.first_unlisted + 1, 255u}) {
      SCOPED_TRACE(c.fn + s);
      set_step(s);
      run(c.fn, 0);
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(step(), s);
    }
  }
}

}  // namespace
