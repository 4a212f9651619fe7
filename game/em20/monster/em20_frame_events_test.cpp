// The em20 frame-event timeline: the dispatcher's state byte, its copy of the motion code and its
// exits, and the case blocks run through the overlay's table against a model of layer 0 (the
// frames it crosses in this update and its current frame), with the motion flag 0x20, the frame
// counter, random stream 1, the action pair and the em20 block's bytes.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include <bit>
#include <set>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses handed to the dispatcher as objects, 0x10000 apart so that their fields cannot
// overlap. SetUp stores the first three in the pointer globals, while JOINT is reached as the
// answer of the JOINT_AT fake.
constexpr u32 STATE = 0x08D00000, TASKS = 0x08D10000, WORK = 0x08D20000, JOINT = 0x08D30000;
// Each address here does two jobs: SetUp installs a recording fake at it, and the recorded Ev
// carries it as fn. An expected list therefore names the callee by the same constant that
// intercepts it.
constexpr u32 WINDOW = eb::animation_frame_window_test::address, REACHED = eb::animation_frame_reached_test::address,
              C14 = gs::spawn_class14_at_entity_point::address, C0D = gs::spawn_class0d_at_entity_scaled::address,
              C0E = gs::spawn_class0e_at_position_owned::address, T20 = gt::spawn_task_object_em20::address,
              RND = eb::random16::address, CAM = em::em20_camera_request_at_frame::address,
              VOLLEY = em::em20_spawn_task_objects::address, PHASED = gt::behaviour_call_by_state_phase::address,
              POINT11 = em::em20_spawn_class14_point11::address, JOINT_AT = eb::model_joint_at::address,
              GAME_FLAG = gt::game_flag_20000000_set::address, NO_OP_A = em::em20_no_op_a::address,
              NO_OP_B = em::em20_no_op_b::address;
constexpr u32 DISPATCH = em::em20_frame_event_dispatch::address;
// An arbitrary code inside the table: 1050 - 1001 = 49, so block() patches slot 49, at byte offset
// 196.
constexpr u32 CODE = 1050;

// A call the blocks make: the callee and up to four values (floats by their bits).
struct Ev {
  // Values a callee does not take stay 0, so short events such as {POINT11} compare equal to what
  // their fakes push. A fake that begins to record one more value changes every expectation for
  // that callee.
  u32 fn, a = 0, b = 0, c = 0, d = 0;
  bool operator==(const Ev&) const = default;
};
// Floats are compared by bit pattern, so a constant that is off by its last bit fails the test.
u32 bits(f32 f) { return std::bit_cast<u32>(f); }
Ev w(f32 f) { return {WINDOW, bits(f)}; }
Ev r(f32 f) { return {REACHED, bits(f)}; }
Ev c14(u32 p, u32 g, f32 s) { return {C14, p, g, bits(s)}; }
Ev c0d(u32 p, u32 g, f32 s) { return {C0D, p, g, bits(s)}; }
Ev t20(u32 k) { return {T20, k}; }
Ev cam(u32 n, u32 v) { return {CAM, n, v}; }
Ev volley(u32 v, u32 h, u32 p, u32 q) { return {VOLLEY, v, h, p, q}; }
const Ev DRAW{RND}, NOA{NO_OP_A}, NOB{NO_OP_B};

// gtest finds this through the namespace of Ev when it prints a mismatch. Floats appear as their
// bits: w(38.0f) shows 42180000 as its first value.
std::ostream& operator<<(std::ostream& o, const Ev& e) {
  return o << std::hex << "{" << e.fn << " " << e.a << " " << e.b << " " << e.c << " " << e.d << "}";
}

// A test sets the model (crossed, current, drawn, the answers) and the guest bytes, then runs one
// dispatch and compares the list of calls in order. Failed frame tests are recorded too, so the
// list shows which tests a block skips as well as which events it makes.
class Em20FrameEventsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // State 1 with the seen code already equal to the motion code is the running condition, so a
    // test gets its events from the first dispatch. From state 0 the first pass would make no
    // event.
    psp_store_u8(MONSTER + EM20_MONSTER_TIMELINE_STATE, 1);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, CODE);
    psp_store_u16(MONSTER + EM20_MONSTER_MOTION_SEEN, CODE);
    set_fl(GAME_ACTOR_MOTION_SPEED, 1.0f);
    // Answers whether the frame is in the crossed set, by exact float equality. Nothing is
    // consumed: a block that asks for frame 20 twice gets the same answer both times.
    fake_fn(WINDOW, [this] {
      frame_args();
      ev.push_back(w(guest_regs.f[12]));
      reg(R_V0) = crossed.count(guest_regs.f[12]) ? 1 : 0;
    });
    // A frame equal to the current one counts as reached. Blocks pair two of these tests into a
    // range, which makes its start inclusive and its end exclusive: at 78 both r(2) and r(78)
    // succeed and the range is over.
    fake_fn(REACHED, [this] {
      frame_args();
      ev.push_back(r(guest_regs.f[12]));
      reg(R_V0) = guest_regs.f[12] <= current ? reached_answer : 0;
    });
    for (u32 fn : {C14, C0D}) {
      // fn is captured by value because the loop variable is gone by the time the dispatcher calls
      // the fake.
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        ev.push_back({fn, reg(R_A1), reg(R_A2), bits(guest_regs.f[12])});
      });
    }
    fake_fn(T20, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), MONSTER);
      ev.push_back(t20(reg(R_A2)));
    });
    // The work area and stream number 1 are checked here, so DRAW needs no values. The answer is
    // not advanced between calls: two draws in one dispatch return the same number.
    fake_fn(RND, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      ev.push_back(DRAW);
      reg(R_V0) = drawn;
    });
    fake_fn(CAM, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      ev.push_back(cam(reg(R_A1), reg(R_A2)));
    });
    // The fifth argument arrives in t0, the register after a3 in the calling convention used here.
    fake_fn(VOLLEY, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      ev.push_back(volley(reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)));
    });
    fake_fn(POINT11, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      ev.push_back({POINT11});
    });
    // The block passes a small structure on its own stack. Its address is recorded relative to sp,
    // so the expectation does not depend on where the stack lies, and its two floats are added to
    // fit the last slot of Ev.
    fake_fn(PHASED, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      ev.push_back({PHASED, reg(R_A1), reg(R_A2) - reg(R_SP), psp_load_u32(reg(R_A2)),
                    bits(psp_load_float(reg(R_A2) + 4) + psp_load_float(reg(R_A2) + 8))});
    });
    fake_fn(JOINT_AT, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      ev.push_back({JOINT_AT, reg(R_A1)});
      reg(R_V0) = JOINT;
    });
    // The position is also a structure on the stack, recorded by its offset from sp. Its words at
    // 0 and 8 fill the last two slots; the word at 4 is not recorded.
    fake_fn(C0E, [this] {
      EXPECT_EQ(reg(R_A2), MONSTER);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      ev.push_back({C0E, reg(R_A1), reg(R_A0) - reg(R_SP), psp_load_u32(reg(R_A0)), psp_load_u32(reg(R_A0) + 8)});
    });
    fake_fn(GAME_FLAG, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      ev.push_back({GAME_FLAG});
      reg(R_V0) = game_flag;
    });
    for (u32 fn : {NO_OP_A, NO_OP_B}) {
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 80);   // the dispatcher's frame is still open
        EXPECT_EQ(psp_load_u32(reg(R_SP) + 28), GuestTest::RETURN_POINT);
        ev.push_back({fn});
      });
    }
  }
  // Run at each window and reached test. Besides the two arguments it checks s3 and s0, which must
  // still hold the monster and its motion block whichever block is running and whatever it called
  // before.
  void frame_args() {
    EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_S3), MONSTER);
    EXPECT_EQ(reg(R_S0), MONSTER + EM20_MONSTER_MOTION_BLOCK);
  }
  // Runs BLOCK as the table's block of the motion code.
  std::vector<Ev> block(u32 entry) {
    // The table starts at code 1001 and holds 4-byte entries. The patched entry remains, so a
    // later dispatch() in the same test runs the same block again.
    psp_store_u32(EM20_FRAME_EVENT_CASES + 4 * (CODE - 1001), entry);
    return dispatch();
  }
  // Only the event list is cleared. The crossed set, the frame, the counter and the monster's
  // bytes carry over from one run to the next, which several tests rely on and others must reset.
  std::vector<Ev> dispatch() {
    ev.clear();
    reg(R_A0) = MONSTER;
    call(DISPATCH);
    return ev;
  }
  // The two words disagree in every bit of the low byte: 0xFF20 has 0x20 alone there and 0xFFDF
  // has all but 0x20. A block that tested a neighbouring bit would take the opposite road and
  // fail.
  void flag20(bool on) { psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, on ? 0xFF20 : 0xFFDF); }
  void count(u32 c) { psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, c); }
  void action(u32 set, u32 number) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, set);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, number);
  }
  u8 byte(u32 field) const { return psp_load_u8(MONSTER + field); }

  // With these defaults no window is crossed and no positive frame is reached. The drawn value has
  // bit 0 clear, and the reached answer has a nonzero low byte, which is what counts as yes.
  std::set<f32> crossed;
  f32 current = 0.0f;
  u32 drawn = 0x10000, reached_answer = 1, game_flag = 0;
  std::vector<Ev> ev;
};

// A block with events leaves through the second no-op alone, even when none of its events fires.
// The first no-op comes before it for the block without events and for codes outside the table.
std::vector<Ev> with_exit(std::vector<Ev> e) {
  e.push_back(NOB);
  return e;
}

// The pass in state 0 moves the state to 1 and leaves the seen code at 7. The next dispatch, with
// nothing else changed, copies the code and runs the block.
TEST_F(Em20FrameEventsTest, FirstPassOnlyStartsTheTimelines) {
  psp_store_u8(MONSTER + EM20_MONSTER_TIMELINE_STATE, 0);
  psp_store_u16(MONSTER + EM20_MONSTER_MOTION_SEEN, 7);
  EXPECT_EQ(block(0x09d29368), (std::vector<Ev>{NOB}));
  EXPECT_EQ(byte(EM20_MONSTER_TIMELINE_STATE), 1u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM20_MONSTER_MOTION_SEEN), 7u);
  crossed = {38.0f};
  EXPECT_EQ(dispatch(), with_exit({w(38.0f), c14(3, 0, 1.0f), w(74.0f)}));
  EXPECT_EQ(psp_load_u16(MONSTER + EM20_MONSTER_MOTION_SEEN), CODE);
}

// Only state 1 runs blocks. For 2 and for the byte's largest value, 255, the dispatcher goes
// straight to its exit and changes neither the state nor the seen code.
TEST_F(Em20FrameEventsTest, OtherStatesSwitchTheFrameEventsOff) {
  for (u32 s : {2u, 255u}) {
    psp_store_u8(MONSTER + EM20_MONSTER_TIMELINE_STATE, s);
    psp_store_u16(MONSTER + EM20_MONSTER_MOTION_SEEN, 7);
    EXPECT_EQ(block(0x09d29368), (std::vector<Ev>{NOB})) << s;
    EXPECT_EQ(byte(EM20_MONSTER_TIMELINE_STATE), s);
    EXPECT_EQ(psp_load_u16(MONSTER + EM20_MONSTER_MOTION_SEEN), 7u);
  }
}

TEST_F(Em20FrameEventsTest, MotionCodesOutsideTheTableSelectNoBlock) {
  // All 111 slots lead to the block without events except the first and the last, so a window test
  // in the list proves which end was selected. Code 1112 would be slot 111, one past the end, and
  // 1000 would be slot -1.
  for (u32 i = 0; i < 111; ++i) psp_store_u32(EM20_FRAME_EVENT_CASES + 4 * i, 0x09d2c008);
  psp_store_u32(EM20_FRAME_EVENT_CASES, 0x09d29368);
  psp_store_u32(EM20_FRAME_EVENT_CASES + 4 * 110, 0x09d2a6f0);
  struct Case {
    u32 code;
    std::vector<Ev> calls;
  };
  const Case CASES[] = {{1000, {NOA, NOB}},
                        {1112, {NOA, NOB}},
                        {0xFFFF, {NOA, NOB}},
                        {1001, {w(38.0f), w(74.0f), NOB}},
                        {1111, {w(30.0f), NOB}},
                        {1060, {NOA, NOB}}};   // the block without events
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.code);
    EXPECT_EQ(dispatch(), c.calls);
    // The seen code is updated even when the motion code selects no block.
    EXPECT_EQ(psp_load_u16(MONSTER + EM20_MONSTER_MOTION_SEEN), c.code);
  }
}

TEST_F(Em20FrameEventsTest, TaskObjectBlocksTestFrameTwoAtTheMotionSpeed) {
  struct Case {
    f32 speed, frame;
  };
  // The first tested frame is 2 times the motion speed, so 1.5 gives 3. The frames 50 and 120 of
  // the same block are not scaled.
  for (const Case& c : {Case{0.5f, 1.0f}, Case{1.0f, 2.0f}, Case{1.5f, 3.0f}}) {
    SCOPED_TRACE(c.speed);
    set_fl(GAME_ACTOR_MOTION_SPEED, c.speed);
    crossed = {c.frame, 50.0f};
    EXPECT_EQ(block(0x09d29290), with_exit({cam(52, 1), cam(116, 1), w(c.frame), t20(2), w(50.0f), t20(3), w(120.0f)}));
  }
}

TEST_F(Em20FrameEventsTest, RangeSpawnsNeedTheFlagTheRangeAndTheFourthCount) {
  struct Case {
    bool flag;
    f32 frame;
    u32 counter;
    std::vector<Ev> tail;
  };
  // The tests run in the order flag, start, end, counter, and the first failure ends them. With
  // the flag clear no reached test is made; at 1.5 the start fails and the end is not asked; at 9
  // the range holds but the count is no multiple of 4.
  const std::vector<Case> cases = {
      {false, 10.0f, 8, {}},
      {true, 10.0f, 8, {r(2.0f), r(78.0f), c14(26, 1, 1.0f)}},
      {true, 10.0f, 9, {r(2.0f), r(78.0f)}},
      {true, 78.0f, 8, {r(2.0f), r(78.0f)}},
      {true, 1.5f, 8, {r(2.0f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flag << " " << c.frame << " " << c.counter);
    flag20(c.flag);
    current = c.frame;
    count(c.counter);
    std::vector<Ev> calls{cam(60, 1), w(2.0f), w(30.0f)};
    calls.insert(calls.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(block(0x09d293d8), with_exit(calls));
  }
  // The low byte of the reached test's answer decides in this block.
  flag20(true);
  current = 10.0f;
  // 0x100 is nonzero with a zero low byte, so r(2) counts as not reached and r(78) is not asked.
  reached_answer = 0x100;
  EXPECT_EQ(block(0x09d293d8), with_exit({cam(60, 1), w(2.0f), w(30.0f), r(2.0f)}));
}

TEST_F(Em20FrameEventsTest, TwoRangeBlocksSwapTheirFlags) {
  flag20(true);
  count(4);
  struct Case {
    u32 entry;
    f32 frame;
    std::vector<Ev> calls;
  };
  // The ranges are 2 to 18 and 20 to 70. Frame 19 lies in the gap: r(18) ends the first range and
  // r(20) fails, so nothing spawns. The second range is tested even after the first has spawned,
  // and the second block exchanges flags 1 and 0.
  const std::vector<Case> cases = {
      {0x09d29638, 10.0f, {w(18.0f), w(2.0f), r(2.0f), r(18.0f), c14(26, 1, 1.0f), r(20.0f)}},
      {0x09d29638, 19.0f, {w(18.0f), w(2.0f), r(2.0f), r(18.0f), r(20.0f)}},
      {0x09d29638, 30.0f, {w(18.0f), w(2.0f), r(2.0f), r(18.0f), r(20.0f), r(70.0f), c14(26, 0, 1.0f)}},
      {0x09d297dc, 10.0f, {w(2.0f), w(18.0f), r(2.0f), r(18.0f), c14(26, 0, 1.0f), r(20.0f)}},
      {0x09d297dc, 30.0f, {w(2.0f), w(18.0f), r(2.0f), r(18.0f), r(20.0f), r(70.0f), c14(26, 1, 1.0f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << " at " << c.frame);
    current = c.frame;
    EXPECT_EQ(block(c.entry), with_exit(c.calls));
  }
  // With both windows crossed both task objects are made, and 18 comes before 2: the order is that
  // of the block's steps, not of the frame numbers.
  crossed = {2.0f, 18.0f};
  current = 0.0f;
  EXPECT_EQ(block(0x09d29638), with_exit({w(18.0f), t20(9), w(2.0f), t20(10), r(2.0f), r(20.0f)}));
}

TEST_F(Em20FrameEventsTest, FirstCrossedFrameOfAnAlternativeEndsTheTests) {
  // Frame 162 is crossed as well, but the hit at 104 ends the chain, so one object is spawned and
  // 162 is not even asked.
  crossed = {104.0f, 162.0f};
  EXPECT_EQ(block(0x09d29a38), with_exit({w(52.0f), w(104.0f), c0d(2, 7, 5.0f)}));
  crossed = {};
  EXPECT_EQ(block(0x09d29a38), with_exit({w(52.0f), w(104.0f), w(162.0f)}));
  crossed = {26.0f};
  EXPECT_EQ(block(0x09d29aac), with_exit({w(26.0f), c0d(1, 7, 5.0f)}));
}

TEST_F(Em20FrameEventsTest, CounterBlocksDrawTheirFlagsFromStreamOne) {
  flag20(true);
  struct Case {
    u32 counter, drawn;
    std::vector<Ev> calls;
  };
  // The flag is 2 plus bit 0 of the drawn value: 0x10001 gives 3, and 0xFFFE gives 2 although its
  // other low bits are set. At count 31 no number is drawn, so the stream does not advance.
  const std::vector<Case> cases = {{30, 0x10001, {DRAW, c14(25, 3, 1.0f)}},
                                   {30, 0xFFFE, {DRAW, c14(25, 2, 1.0f)}},
                                   {31, 1, {}}};
  for (const Case& c : cases) {
    count(c.counter);
    drawn = c.drawn;
    EXPECT_EQ(block(0x09d29b04), with_exit(c.calls)) << c.counter;
  }
  flag20(false);
  count(30);
  EXPECT_EQ(block(0x09d29b04), with_exit({}));
}

TEST_F(Em20FrameEventsTest, LowBlocksSpawnOnlyNearTheFloor) {
  // The limit is inclusive: a height of 1000 spawns and 1000.5 does not, though the window is
  // still asked.
  place(1100.0f, 100.0f);   // exactly 1000 above
  crossed = {86.0f};
  flag20(false);
  EXPECT_EQ(block(0x09d29b74), with_exit({w(8.0f), w(86.0f), c14(1, 0, 1.0f)}));
  place(1100.5f, 100.0f);
  EXPECT_EQ(block(0x09d29b74), with_exit({w(8.0f), w(86.0f)}));
  // The height stays at 1000.5 here, so the range spawns do not depend on it. Frame 150 falls in
  // the range 146 to 156 and draws; 156 is already past it and moves on to 220; 230 is inside 220
  // to 234, but count 9 stops the spawn.
  crossed = {};
  flag20(true);
  count(8);
  drawn = 3;
  current = 150.0f;
  EXPECT_EQ(block(0x09d29b74), with_exit({w(8.0f), w(86.0f), w(160.0f), r(70.0f), r(84.0f), r(146.0f), r(156.0f),
                                          DRAW, c14(26, 1, 1.0f)}));
  current = 156.0f;
  EXPECT_EQ(block(0x09d29b74),
            with_exit({w(8.0f), w(86.0f), w(160.0f), r(70.0f), r(84.0f), r(146.0f), r(156.0f), r(220.0f)}));
  current = 230.0f;
  count(9);
  EXPECT_EQ(block(0x09d29b74), with_exit({w(8.0f), w(86.0f), w(160.0f), r(70.0f), r(84.0f), r(146.0f), r(156.0f),
                                          r(220.0f), r(234.0f)}));
}

TEST_F(Em20FrameEventsTest, VolleysTakeTheirVariantFromTheActionPair) {
  struct Case {
    u32 set, number, variant;
  };
  // Both halves of the pair matter: 11 gives variant 1 with set 1 but 0 with set 2. The neighbours
  // 10, 15 and 59 pin the edges of the groups, and any pair listed without a variant still fires
  // its volleys with 0.
  const Case CASES[] = {{1, 11, 1}, {1, 12, 1}, {1, 13, 2}, {1, 14, 2}, {3, 60, 1}, {3, 61, 2},
                        {1, 15, 0}, {2, 11, 0}, {3, 59, 0}, {1, 10, 0}};
  crossed = {48.0f, 86.0f, 40.0f};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.set << "," << c.number);
    action(c.set, c.number);
    EXPECT_EQ(block(0x09d29d60), with_exit({w(18.0f), w(48.0f), volley(c.variant, 0, 0x222, 0x2CCD), w(86.0f),
                                            volley(c.variant, 0, 0x444, 0xD112), w(12.0f), w(72.0f), w(40.0f),
                                            c14(3, 0, 1.0f)}));
    EXPECT_EQ(reg(R_S2), 0x5EED0000u + R_S2) << "s2 is the caller's again";
  }
}

TEST_F(Em20FrameEventsTest, PointElevenAndThePhasedObjects) {
  crossed = {16.0f};
  EXPECT_EQ(block(0x09d29fe8), with_exit({w(2.0f), w(16.0f), {POINT11}}));
  for (u32 entry : {0x09d2a110u, 0x09d2a148u}) {
    SCOPED_TRACE(entry);
    // The two blocks make the same call on every dispatch, without a frame test, and differ in
    // where the structure sits in the stack frame.
    const u32 at = entry == 0x09d2a110 ? 64 : 48;
    EXPECT_EQ(block(entry), with_exit({{PHASED, 34, at, 0, bits(150.0f)}}));
  }
}

TEST_F(Em20FrameEventsTest, KindRoadsOfTheRandomRangeBlock) {
  struct Case {
    u32 kind;
    bool flag;
    u32 switch_byte;
    f32 frame;
    std::vector<Ev> calls;
    u32 mark;
  };
  // Kinds 20 and 39 share the ranges 86-92, 146-152 and 196-202, needing the motion flag, and add
  // three windows when the switch byte is set. Kind 21 has the ranges 72-80, 132-140 and 184-192
  // and no windows. The crossed set is empty, so the mark stays 0 throughout.
  const std::vector<Case> cases = {
      {20, true, 1, 90.0f, {r(86.0f), r(92.0f), DRAW, c14(26, 1, 1.0f), w(88.0f), w(146.0f), w(198.0f)}, 0},
      {39, true, 0, 150.0f, {r(86.0f), r(92.0f), r(146.0f), r(152.0f), DRAW, c14(26, 1, 1.0f)}, 0},
      {20, false, 1, 146.5f, {w(88.0f), w(146.0f), w(198.0f)}, 0},
      {20, true, 0, 300.0f, {r(86.0f), r(92.0f), r(146.0f), r(152.0f), r(196.0f), r(202.0f)}, 0},
      {21, true, 1, 75.0f, {r(72.0f), r(80.0f), DRAW, c14(26, 1, 1.0f)}, 0},
      {21, true, 1, 190.0f, {r(72.0f), r(80.0f), r(132.0f), r(140.0f), r(184.0f), r(192.0f), DRAW, c14(26, 1, 1.0f)}, 0},
      {21, false, 1, 75.0f, {}, 0},
  };
  drawn = 0x70001;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.flag << " " << c.frame);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    flag20(c.flag);
    psp_store_u8(MONSTER + EM20_MONSTER_REACT_SWITCH, c.switch_byte);
    psp_store_u8(MONSTER + EM20_MONSTER_ALTERNATE_FRAME, 0);
    current = c.frame;
    EXPECT_EQ(block(0x09d2a728), with_exit(c.calls));
    EXPECT_EQ(byte(EM20_MONSTER_ALTERNATE_FRAME), c.mark);
  }
  // The switch byte is still 1 and the mark 0 from the last case; the kind must go back to 20 to
  // reach the windows. The hit at 146 sets the mark and ends the chain before 198.
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 20);
  flag20(false);
  crossed = {146.0f};
  EXPECT_EQ(block(0x09d2a728), with_exit({w(88.0f), w(146.0f)}));
  EXPECT_EQ(byte(EM20_MONSTER_ALTERNATE_FRAME), 1u);
}

TEST_F(Em20FrameEventsTest, CounterMultiplesOfSixAndNineteen) {
  flag20(true);
  current = 100.0f;
  // 114 is 6 times 19, so both spawns happen. 38 is a multiple of 19 alone and spawns at frame
  // 120, after the range 96 to 120 has ended. 42 is a multiple of 6 alone and spawns with the
  // motion flag clear, so that spawn needs the range but not the flag.
  count(114);
  drawn = 0;
  EXPECT_EQ(block(0x09d2b074),
            with_exit({w(34.0f), w(70.0f), r(96.0f), r(120.0f), c14(18, 0, 1.0f), DRAW, c14(25, 2, 1.0f)}));
  count(38);
  current = 120.0f;
  EXPECT_EQ(block(0x09d2b074), with_exit({w(34.0f), w(70.0f), r(96.0f), r(120.0f), DRAW, c14(25, 2, 1.0f)}));
  count(39);
  flag20(false);
  current = 100.0f;
  EXPECT_EQ(block(0x09d2b074), with_exit({w(34.0f), w(70.0f), r(96.0f), r(120.0f)}));
  count(42);
  EXPECT_EQ(block(0x09d2b074), with_exit({w(34.0f), w(70.0f), r(96.0f), r(120.0f), c14(18, 0, 1.0f)}));
}

TEST_F(Em20FrameEventsTest, KindOfTheTaskObjectByTheActionNumber) {
  struct Case {
    u32 entry, number, kind;
  };
  const Case CASES[] = {{0x09d2b658, 38, 39}, {0x09d2b658, 40, 39}, {0x09d2b658, 39, 24},
                        {0x09d2bf04, 32, 37}, {0x09d2bf04, 31, 14}};
  crossed = {54.0f, 20.0f};
  flag20(false);
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << std::dec << " " << c.number);
    action(0, c.number);
    // The second block asks for frame 20 twice, once for the task object and once for the spawn,
    // so one crossing triggers both.
    const std::vector<Ev> calls = c.entry == 0x09d2b658
                                      ? std::vector<Ev>{w(32.0f), w(54.0f), t20(c.kind)}
                                      : std::vector<Ev>{w(20.0f), t20(c.kind), w(20.0f), c0d(2, 7, 3.0f)};
    EXPECT_EQ(block(c.entry), with_exit(calls));
  }
  // With the flag set the block adds a second series. Frame 5 is short of 10, so it turns to the
  // windows at 30 and 54; the crossed 54 now fires again, and drawn value 6 has bit 0 clear,
  // giving flag 0.
  flag20(true);
  action(0, 38);
  current = 5.0f;
  drawn = 6;
  EXPECT_EQ(block(0x09d2b658), with_exit({w(32.0f), w(54.0f), t20(39), r(10.0f), w(30.0f), w(54.0f), DRAW,
                                          c14(26, 0, 1.0f)}));
}

TEST_F(Em20FrameEventsTest, VolleyRowsComeFromTheActionNumbersEntry) {
  // One code address per action number from 51 to 59, each selecting a row: 0x09d2ba78 row 0,
  // 0x09d2ba64 row 1, 0x09d2ba6c row 2 and 0x09d2ba74 row 3. Number 55 is entry 4, hence row 2.
  const u32 ENTRIES[] = {0x09d2ba78, 0x09d2ba64, 0x09d2ba6c, 0x09d2ba74, 0x09d2ba6c, 0x09d2ba64, 0x09d2ba78,
                         0x09d2ba74, 0x09d2ba6c};
  for (u32 i = 0; i < 9; ++i) psp_store_u32(EM20_SPAWN_ROW_ENTRIES + 4 * i, ENTRIES[i]);
  for (u32 row = 0; row < 4; ++row) {
    // Every cell is distinct and has its top bit set, so the expected value identifies row and
    // column and shows the sign extension: row 2, column 3 holds 0xFF23 and arrives as 0xFFFFFF23.
    for (u32 col = 0; col < 4; ++col) psp_store_u16(EM20_SPAWN_ROWS + 8 * row + 2 * col, 0xFF00 + 16 * row + col);
  }
  struct Case {
    u32 number, selector, row;
  };
  // Numbers outside 51 to 59 fall back to row 0. The selector is chosen separately from the row:
  // 51 and 57 share row 0 but pass 0 and 2.
  const Case CASES[] = {{37, 1, 0}, {45, 1, 0}, {50, 2, 0}, {51, 0, 0}, {52, 0, 1}, {53, 0, 2},
                        {54, 1, 3}, {55, 1, 2}, {56, 1, 1}, {57, 2, 0}, {58, 2, 3}, {59, 2, 2},
                        {60, 0, 0}, {0, 0, 0}};
  crossed = {78.0f, 150.0f, 240.0f, 296.0f};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.number);
    action(0, c.number);
    auto h = [&](u32 col) { return 0xFFFFFF00u + 16 * c.row + col; };   // sign-extended
    // The last two arguments are 16-bit values with a zero upper half, unlike the sign-extended
    // row value before them.
    EXPECT_EQ(block(0x09d2b9e4), with_exit({w(78.0f), volley(c.selector, h(0), 0xF556, 0xEF4B), w(150.0f),
                                            volley(c.selector, h(1), 0xF556, 0x199A), w(240.0f),
                                            volley(c.selector, h(2), 0xF1C8, 0xDC73), w(296.0f),
                                            volley(c.selector, h(3), 0xF940, 0x1C72)}));
    EXPECT_EQ(reg(R_S1), 0x5EED0000u + R_S1);
  }
}

TEST_F(Em20FrameEventsTest, JointPathAndFlagPath) {
  psp_store_float(JOINT + 256, 11.0f);
  psp_store_float(JOINT + 260, 22.0f);
  psp_store_float(JOINT + 264, 33.0f);
  psp_store_u8(MONSTER + EM20_MONSTER_REACT_SWITCH, 3);
  // A nonzero switch byte takes the joint path, which sets the mark even though frame 40 is not
  // crossed.
  EXPECT_EQ(block(0x09d2bdfc), with_exit({w(40.0f)}));
  EXPECT_EQ(byte(EM20_MONSTER_ALTERNATE_FRAME), 1u);
  crossed = {40.0f, 36.0f};
  // The position comes from the joint at 256 to 264; 11 and 33 are its first and third floats.
  // Frame 36 is crossed too, but this path does not ask for it.
  EXPECT_EQ(block(0x09d2bdfc), with_exit({w(40.0f), {JOINT_AT, 35}, {C0E, 5, 32, bits(11.0f), bits(33.0f)}, t20(22)}));
  psp_store_u8(MONSTER + EM20_MONSTER_REACT_SWITCH, 0);
  psp_store_u8(MONSTER + EM20_MONSTER_ALTERNATE_FRAME, 0);
  // The flag path also judges the answer by its low byte: 0x100 means no and ends the block before
  // any window, while 1 lets both windows fire. The first spawn takes its scale from the actor's
  // size, and the mark is left at 0.
  game_flag = 0x100;
  EXPECT_EQ(block(0x09d2bdfc), with_exit({{GAME_FLAG}}));
  game_flag = 1;
  set_fl(GAME_ACTOR_SIZE, 2.5f);
  EXPECT_EQ(block(0x09d2bdfc), with_exit({{GAME_FLAG}, w(36.0f), c14(29, 0, 2.5f), w(40.0f), t20(38)}));
  EXPECT_EQ(byte(EM20_MONSTER_ALTERNATE_FRAME), 0u);
}

TEST_F(Em20FrameEventsTest, CameraAndSizedBlocks) {
  crossed = {26.0f, 128.0f, 164.0f, 270.0f};
  EXPECT_EQ(block(0x09d2add4), with_exit({cam(26, 2), w(26.0f), c14(18, 128, 1.0f)}));
  EXPECT_EQ(block(0x09d2ae20), with_exit({cam(26, 2), w(26.0f), c14(18, 129, 1.0f)}));
  EXPECT_EQ(block(0x09d2acd0), with_exit({w(20.0f), w(128.0f), c14(3, 128, 0.6f), w(60.0f)}));
  EXPECT_EQ(block(0x09d2ad94), with_exit({w(270.0f), c14(18, 128, 0.9f)}));
  // Pins the literals themselves, so that the scales expected above stand for these exact bit
  // patterns.
  EXPECT_EQ(bits(0.6f), 0x3F19999Au);
  EXPECT_EQ(bits(0.9f), 0x3F666666u);
}

TEST_F(Em20FrameEventsTest, HeightTestIsMadeAfterEachWindow) {
  // A height of exactly 1000 still spawns. At 1000.5 both windows are asked and nothing follows,
  // so the height suppresses the spawns and not the frame tests.
  place(1000.0f, 0.0f);
  crossed = {50.0f, 102.0f};
  EXPECT_EQ(block(0x09d2af8c), with_exit({w(50.0f), c14(9, 0, 1.0f), c14(14, 0, 1.0f), w(102.0f), c14(9, 0, 1.0f),
                                          c14(14, 0, 1.0f)}));
  place(1000.5f, 0.0f);
  EXPECT_EQ(block(0x09d2af8c), with_exit({w(50.0f), w(102.0f)}));
  crossed = {22.0f, 114.0f};
  place(900.0f, 0.0f);
  EXPECT_EQ(block(0x09d2a5fc), with_exit({w(22.0f), t20(20), t20(21), w(20.0f), w(68.0f), w(114.0f), c14(9, 0, 1.0f),
                                          c14(14, 0, 1.0f)}));
}

TEST_F(Em20FrameEventsTest, ExitWithoutEventsRunsTheFirstNoOp) {
  EXPECT_EQ(block(0x09d2c008), (std::vector<Ev>{NOA, NOB}));
  crossed = {48.0f};
  EXPECT_EQ(block(0x09d2bfd0), with_exit({w(48.0f), t20(40)}));
}

// Every block not tested above, with the frames of its steps crossed or reached as the case says.
TEST_F(Em20FrameEventsTest, EachBlockMakesItsEventsInOrder) {
  struct Case {
    u32 entry;
    std::vector<f32> crossed;
    f32 frame;
    bool flag;
    u32 counter, number;
    std::vector<Ev> calls;
  };
  // Action numbers do not map alike in each block: 0x09d2bba0 gives kind 39 for number 39 and 24
  // for 38, the reverse of 0x09d2b658. In its first row, frame 30 lies in 24 to 42 and draws once,
  // then the crossed 122 draws again. Block 0x09d2a28c makes its range spawns with the flag clear.
  const std::vector<Case> cases = {
      {0x09d29508, {30, 2}, 10, true, 4, 0,
       {cam(60, 1), w(30), t20(7), w(2), t20(8), r(2), r(78), c14(26, 0, 1.0f)}},
      {0x09d29980, {42, 2, 74}, 0, false, 0, 0, {w(42), t20(25), w(2), t20(26), w(74), t20(26)}},
      {0x09d29ef0, {42, 38}, 0, true, 0, 0, {w(42), c14(1, 0, 1.0f), w(38), c14(25, 5, 1.0f), c14(25, 4, 1.0f)}},
      {0x09d29ef0, {156}, 0, false, 0, 0, {w(42), w(102), w(156), c14(1, 0, 1.0f)}},
      {0x09d2a180, {50, 46}, 0, false, 0, 0, {w(50), t20(1), w(46), t20(33)}},
      {0x09d29fe8, {2}, 20, true, 4, 0, {w(2), t20(13), w(16), r(18), r(44), DRAW, c14(26, 1, 1.0f)}},
      {0x09d29fe8, {}, 44, true, 4, 0, {w(2), w(16), r(18), r(44)}},
      {0x09d2a1e8, {148, 156}, 0, false, 0, 0, {w(148), t20(15), w(156), c14(0, 0, 1.0f)}},
      {0x09d2a254, {60}, 0, false, 0, 0, {w(60), t20(28)}},
      {0x09d2a28c, {2, 102, 62}, 30, false, 4, 0,
       {w(2), t20(29), r(20), r(50), c14(2, 0, 1.0f), w(102), c14(2, 0, 1.0f), r(22), r(38), c14(3, 0, 1.0f), w(62),
        c14(3, 0, 1.0f)}},
      {0x09d2a41c, {30}, 10, true, 4, 0, {cam(44, 1), cam(73, 1), w(30), t20(17), r(6), r(38), c14(26, 0, 1.0f)}},
      {0x09d2a50c, {30}, 10, true, 4, 0, {cam(44, 1), cam(73, 1), w(30), t20(17), r(6), r(38), c14(26, 1, 1.0f)}},
      {0x09d2a50c, {}, 10, true, 5, 0, {cam(44, 1), cam(73, 1), w(30), r(6), r(38)}},
      {0x09d2a6f0, {30}, 0, false, 0, 0, {w(30), t20(34)}},
      {0x09d2aa2c, {72, 80, 84}, 0, false, 0, 0,
       {w(72), c14(4, 0, 1.0f), w(80), c14(1, 0, 1.0f), w(84), c14(4, 1, 1.0f)}},
      {0x09d2aad0, {12, 30, 28, 2, 36}, 0, false, 0, 0,
       {w(12), c14(4, 0, 1.0f), w(30), c14(5, 0, 1.0f), w(28), t20(27), w(2), t20(31), w(36), t20(32)}},
      {0x09d2abf0, {44, 62, 80}, 0, false, 0, 0,
       {w(44), c0d(27, 7, 1.0f), w(62), c0d(22, 7, 1.0f), w(80), c14(1, 128, 0.5f)}},
      {0x09d2ac94, {24}, 0, false, 0, 0, {w(24), c0d(26, 7, 1.0f)}},
      {0x09d2ae6c, {8}, 0, false, 0, 0, {w(8), c14(11, 0, 1.0f)}},
      {0x09d2aea8, {174}, 0, false, 0, 0, {w(48), w(106), w(174), t20(16)}},
      {0x09d2aea8, {48, 106}, 0, false, 0, 0, {w(48), t20(16)}},
      {0x09d2af18, {80}, 0, false, 0, 0, {w(42), w(60), w(80), c14(1, 0, 1.0f)}},
      {0x09d2b1bc, {10}, 30, true, 4, 0, {w(10), c14(11, 128, 1.0f), r(4), r(60), DRAW, c14(26, 1, 1.0f)}},
      {0x09d2b1bc, {10}, 30, false, 4, 0, {w(10), c14(11, 128, 1.0f)}},
      {0x09d2b2a4, {}, 50, true, 4, 0, {r(12), r(24), r(46), r(90), DRAW, c14(26, 1, 1.0f)}},
      {0x09d2b2a4, {}, 20, true, 4, 0, {r(12), r(24), DRAW, c14(26, 1, 1.0f)}},
      {0x09d2b2a4, {}, 100, true, 4, 0, {r(12), r(24), r(46), r(90)}},
      {0x09d2b2a4, {}, 30, true, 4, 0, {r(12), r(24), r(46)}},
      {0x09d2b074, {34, 70}, 0, false, 1, 0, {w(34), c14(3, 0, 1.0f), w(70), c14(2, 0, 1.0f), r(96)}},
      {0x09d2b3ac, {204}, 290, true, 8, 0,
       {w(118), w(164), w(204), t20(35), r(54), r(250), r(282), r(296), DRAW, c14(26, 1, 1.0f)}},
      {0x09d2b3ac, {}, 100, true, 9, 0, {w(118), w(164), w(204), r(54), r(250)}},
      {0x09d2b51c, {52}, 90, true, 4, 0,
       {w(52), c14(1, 128, 1.0f), r(10), r(68), r(84), r(96), DRAW, c14(26, 1, 1.0f)}},
      {0x09d2b51c, {}, 5, true, 4, 0, {w(52), r(10), r(84)}},
      {0x09d2b860, {30, 60, 80}, 60, true, 8, 0,
       {w(30), t20(23), w(18), w(60), c0d(26, 3, 4.0f), w(38), w(80), c0d(20, 3, 4.0f), r(54), r(112), DRAW,
        c14(26, 1, 1.0f)}},
      {0x09d2b860, {18, 38}, 112, true, 8, 0, {w(30), w(18), c0d(26, 3, 4.0f), w(38), c0d(20, 3, 4.0f), r(54), r(112)}},
      {0x09d2bba0, {20, 116, 122}, 30, true, 4, 39,
       {w(20), t20(18), w(50), w(76), w(96), w(116), t20(39), w(20), c14(3, 0, 1.0f), r(24), r(42), DRAW,
        c14(26, 1, 1.0f), w(54), w(80), w(100), w(122), DRAW, c14(26, 1, 1.0f)}},
      {0x09d2bba0, {50}, 42, false, 4, 38, {w(20), w(50), t20(24), w(20)}},
  };
  drawn = 0x30001;   // the flag byte is the drawn value's bit 0
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << std::dec << " at " << c.frame);
    // Becomes a set, so the order in which a row lists its crossed frames has no effect; the order
    // of its calls does.
    crossed = std::set<f32>(c.crossed.begin(), c.crossed.end());
    current = c.frame;
    flag20(c.flag);
    count(c.counter);
    action(0, c.number);
    EXPECT_EQ(block(c.entry), with_exit(c.calls));
  }
}

}  // namespace
