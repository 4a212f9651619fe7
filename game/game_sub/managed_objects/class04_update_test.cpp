// Class 0x04 per-frame update: the lifetime, the update cases and their end states, the element
// loop and commit, the curve-driven, owner-synchronised and falling element cases, the scatter
// and the two restarts.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/class04_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives the class 0x04 frame update as guest code and checks what it leaves in guest memory. A
// test picks an update case and an element case by writing their code addresses into the two
// tables the update reads, sets up the object, its owner and its elements, then runs one or more
// updates. The object-level case decides whether the effect goes on or moves to an end state. The
// element loop then advances the counters, samples curves and writes positions and the hidden bit
// into the render slots. Faked engine calls record their arguments and return fixed results, so
// curves, joints, animation frames and random draws are predictable. The scatter and restart
// routines are also run directly.
constexpr u32 JOINT = 0x08DD0000;
constexpr u32 CAMERA = 0x08D80000;
constexpr u32 SPANS = 0x08DE0000;
constexpr u32 SOUND_MANAGER = 0x08DF0000;

// Update cases.
constexpr u32 MOTION_1114 = 0x09c5db78, PARAM22 = 0x09c5dcc8, JOINT34 = 0x09c5dcd0, SPAWN_AT_10 = 0x09c5ddec,
              JOINT23 = 0x09c5de18, ALL_DONE = 0x09c5df34, CURVE = 0x09c5dfe4, MOTION_1003 = 0x09c5e114,
              MOTION_1112 = 0x09c5e214, MOTION_1047 = 0x09c5e314, RUN = 0x09c5e40c;
// Element cases.
constexpr u32 FROM_115 = 0x09c5e508, SINK = 0x09c5e5c0, RISE = 0x09c5e710, CYCLE_CURVE = 0x09c5e850,
              TRACK = 0x09c5e8e8, FLICKER = 0x09c5e9d0, ALPHA_SPIN = 0x09c5ea80, CYCLE = 0x09c5eb90,
              FALLING = 0x09c5ebd8, SIZED_1106 = 0x09c5ecf0, FRAMES_100 = 0x09c5edf4, FRAMES_172 = 0x09c5eee0,
              MODE2 = 0x09c5efac;

// Most tests use this variant as the index into the per-variant tables: lifetime, first curve,
// stride, span table and the two case tables.
constexpr u32 VARIANT = 5;

// Fixture that gives the update a complete guest environment: a running object, six elements with
// slots, numbered curves and an owner joint. Individual tests then change just the fields they are
// about.
class Class04UpdateTest : public Class04Test {
 protected:
  void SetUp() override {
    Class04Test::SetUp();
    psp_store_u32(0x089CC438, 0x08DA0000);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    // Bit 0x10 marks the effect as running, and its loss is how ended() detects an end state. Bit
    // 2 is the end request, so the tests write 0x13 to ask a running effect to stop.
    psp_store_u32(OBJECT + 72, 0x11);
    // This state word stays in place while the effect goes on; a test that expects no state change
    // compares against it.
    put_handler(OBJECT + 76, 0x0A000000);
    // Gives each of the 16 end-state handlers a distinct marker built from the low 12 bits of its
    // address. The handler at 0x09CE6EE8 gets 0x0E000000 + 0xEE8 * 16 = 0x0E00EE80, so the
    // object's state word tells exactly which end state was entered.
    for (u32 a = 0x09CE6EB8; a <= 0x09CE6FA8; a += 16) put_handler(a, 0x0E000000 + (a & 0xFFF) * 16);
    // Starts with no elements, so tests of the object-level cases run without the element loop
    // doing any work. Tests that need elements raise the count themselves.
    set_variant(VARIANT, 0);
    // A lifetime of 100 frames keeps the age limit from ending the effect in tests about something
    // else.
    psp_store_u16(0x09CE6E10 + 2 * VARIANT, 100);
    for (u32 i = 0; i < 6; ++i) psp_store_u32(element(i), SLOTS + 48 * i);
    // Flag value 3 leaves bit 4, the hidden bit, clear. Slots therefore begin as shown, and a
    // hidden slot proves that the update set the bit.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(SLOTS + 48 * i + 4, 3);
    // Curve i lies at 0x08E00000 + 0x100 * i, so a recorded address reveals the index: 0x08E00E00
    // is curve 14.
    for (u32 i = 0; i < 20; ++i) psp_store_u32(0x09CE6D78 + 4 * i, 0x08E00000 + 0x100 * i);
    // Writes ten times the sample time into x, y and z, which lets a test read the time back from
    // the result: time 5 gives 50.
    fake_fn(eb::key_lerp_vec3::address, [this] {
      curves.push_back({reg(R_A1), guest_regs.f[12]});
      for (u32 c = 0; c < 3; ++c) psp_store_float(reg(R_A2) + 4 * c, guest_regs.f[12] * 10.0f);
    });
    // Returns the test's scalar_value whatever the time, while recording which curve was asked for
    // and when.
    fake_fn(eb::key_lerp_scalar::address, [this] {
      scalars.push_back({reg(R_A1), guest_regs.f[12]});
      psp_store_float(reg(R_A2), scalar_value);
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      joints.push_back(reg(R_A1));
      reg(R_V0) = JOINT;
    });
    // The owner's joints: identity axes at (1, 2, 3).
    for (u32 k = 0; k < 3; ++k) psp_store_float(JOINT + 20 * k, 1.0f);
    psp_store_float(JOINT + 48, 1.0f);
    psp_store_float(JOINT + 52, 2.0f);
    psp_store_float(JOINT + 56, 3.0f);
    // A frame counts as reached when it is at or before owner_frame, so equality passes: 115 is
    // reached at 115.0 but not at 114.9.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = guest_regs.f[12] <= owner_frame ? 1 : 0;
    });
  }
  // Both tables hold code addresses indexed by variant, so the two cases can be combined freely.
  // The chosen addresses stay in force until the next call.
  void cases(u32 update_case, u32 element_case) {
    psp_store_u32(0x09CF9A40 + 4 * VARIANT, update_case);
    psp_store_u32(0x09CF9A08 + 4 * VARIANT, element_case);
  }
  // s5 on entry is the caller's: a leader that has not reached its frame must set it itself.
  void update(u32 entry_s5 = 0) {
    reg(R_A0) = OBJECT;
    reg(R_S5) = entry_s5;
    run(gs::class04_update::address);
  }
  bool ended() const { return (psp_load_u32(OBJECT + 72) & 0x10) == 0; }
  static bool shown(u32 i) { return (psp_load_u32(SLOTS + 48 * i + 4) & 4) == 0; }
  static f32 slot_y(u32 i) { return psp_load_float(SLOTS + 48 * i + 20); }

  std::vector<std::pair<u32, f32>> curves, scalars;
  std::vector<u32> joints;
  f32 scalar_value = 1.0f;
  f32 owner_frame = 0.0f;
};

// The age at +56 is raised before it is compared, and the effect ends once it exceeds the limit.
// With a limit of 3, ages 1 to 3 go on and the fourth update ends it.
TEST_F(Class04UpdateTest, LifetimeEndsTheEffectAfterItsLastFrame) {
  cases(RUN, TRACK);
  psp_store_u16(0x09CE6E10 + 2 * VARIANT, 3);
  for (u32 age = 1; age <= 3; ++age) {
    update();
    EXPECT_FALSE(ended()) << age;
  }
  update();
  EXPECT_TRUE(ended());
  EXPECT_EQ(state_word(OBJECT, 0), 0x0E000000u + 0xEB8 * 16);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 4u);
  // Variants 3 and 8 take +58: 0 or below ends the first update.
  for (u32 v : {3u, 8u}) {
    SCOPED_TRACE(v);
    set_variant(v, 0);
    // The table still allows 100 frames, so the end below can come only from the object's own
    // limit at +58. Its 0xFFFF has to be read as signed -1; as 65535 it would let the effect go
    // on.
    psp_store_u16(0x09CE6E10 + 2 * v, 100);
    psp_store_u32(0x09CF9A40 + 4 * v, RUN);
    psp_store_u16(OBJECT + 56, 0);
    psp_store_u16(OBJECT + 58, 0xFFFF);
    psp_store_u32(OBJECT + 72, 0x11);
    update();
    EXPECT_TRUE(ended());
  }
}

// Pairs each update case with the owner's motion at +804 and the end request. Where a case has
// both exits, the request and the lost motion lead to different end states, and the last three
// rows ignore both.
TEST_F(Class04UpdateTest, CasesEndOnRequestOrLostMotion) {
  struct Case {
    u32 update_case, motion, end_requested;
    // Low 12 bits of the expected handler's address, turned into its marker in the final check.
    u32 end_state;  // 0: goes on
  };
  const Case CASES[] = {
      {JOINT34, 1047, 0, 0},       {JOINT34, 1047, 2, 0xEE8}, {JOINT34, 1048, 0, 0xEF8},
      {JOINT23, 777, 0, 0},        {JOINT23, 777, 2, 0xF08},  {JOINT23, 776, 0, 0xF18},
      {CURVE, 1106, 0, 0},         {CURVE, 1107, 0, 0},       {CURVE, 1107, 2, 0xF38}, {CURVE, 1, 0, 0xF48},
      {MOTION_1003, 1003, 0, 0},   {MOTION_1003, 1003, 2, 0xF58}, {MOTION_1003, 1, 0, 0xF68},
      {MOTION_1112, 1112, 0, 0},   {MOTION_1112, 1112, 2, 0xF78}, {MOTION_1112, 1, 0, 0xF88},
      {MOTION_1047, 1047, 0, 0},   {MOTION_1047, 1047, 2, 0xF98}, {MOTION_1047, 1, 0, 0xFA8},
      {PARAM22, 1, 2, 0},          {SPAWN_AT_10, 1, 2, 0},    {RUN, 1, 2, 0},
  };
  // JOINT23 compares the owner's motion with this halfword of the object instead of a fixed
  // number, so 777 goes on and 776 ends it.
  psp_store_u16(OBJECT + 672, 777);
  fake_fn(gs::spawn_class0d_at_position::address, [] {});
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.update_case << " " << std::dec << c.motion << " " << c.end_requested);
    cases(c.update_case, TRACK);
    // Resets the age, so that every row runs as the first frame and the lifetime can't add up
    // across the table.
    psp_store_u16(OBJECT + 56, 0);
    psp_store_u16(OWNER + 804, c.motion);
    psp_store_u32(OBJECT + 72, 0x11 | c.end_requested);
    put_handler(OBJECT + 76, 0x0A000000);
    update();
    EXPECT_EQ(ended(), c.end_state != 0);
    EXPECT_EQ(state_word(OBJECT, 0), c.end_state == 0 ? 0x0A000000u : 0x0E000000u + c.end_state * 16);
  }
}

// While the owner stays in motion 1114 the update scatters the elements. Both ways out, the end
// request and another motion, send one voice request that carries the owner's sound flags.
TEST_F(Class04UpdateTest, Motion1114ScattersOrEndsWithAVoiceRequest) {
  std::vector<u32> voices;
  fake_fn(eb::object_sound_flags::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OWNER);
    guest_regs.r[R_V0] = 0x25;
  });
  fake_fn(eb::voice_op_by_t0::address, [&] {
    EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A3), 0u);
    EXPECT_EQ(reg(R_T0), 0u);
    voices.push_back(reg(R_A2));
  });
  cases(MOTION_1114, TRACK);
  psp_store_u16(OWNER + 804, 1114);
  update();
  EXPECT_FALSE(ended());
  EXPECT_TRUE(voices.empty());
  EXPECT_EQ(random_draws, 12u);  // the scatter: three draws for each of four elements
  psp_store_u32(OBJECT + 72, 0x13);
  update();
  EXPECT_TRUE(ended());
  EXPECT_EQ(state_word(OBJECT, 0), 0x0E000000u + 0xEC8 * 16);
  // Sets the running bit again and drops the request, so the second ending is caused by the motion
  // change alone.
  psp_store_u32(OBJECT + 72, 0x11);
  psp_store_u16(OWNER + 804, 1115);
  update();
  EXPECT_EQ(state_word(OBJECT, 0), 0x0E000000u + 0xED8 * 16);
  EXPECT_EQ(voices, (std::vector<u32>{0x25, 0x25}));
}

// The joint has identity axes and sits at (1, 2, 3), so the result is that point plus the case's
// local offset. For joint 34, (1, -23, 103) means an offset of (0, -25, 100).
TEST_F(Class04UpdateTest, JointCasesMoveTheObjectToTheJointPoint) {
  fake_fn(gs::spawn_class0d_at_position::address, [] {});
  cases(JOINT34, TRACK);
  psp_store_u16(OWNER + 804, 1047);
  psp_store_u16(OBJECT + 56, 9);  // age 10: only the spawning case spawns at it
  update();
  EXPECT_EQ(calls(gs::spawn_class0d_at_position::address), 0u);
  EXPECT_EQ(joints, (std::vector<u32>{34}));
  EXPECT_EQ(psp_load_float(OBJECT + 16), 1.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 20), -23.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 24), 103.0f);
  cases(JOINT23, TRACK);
  // The motion to follow must match the owner's 1047, or the case would end the effect instead of
  // moving it.
  psp_store_u16(OBJECT + 672, 1047);
  update();
  EXPECT_EQ(joints, (std::vector<u32>{34, 23}));
  // Joint 23 has a different offset: y is 2 + 14 = 16 and z is 3 + 24 = 27.
  EXPECT_EQ(psp_load_float(OBJECT + 20), 16.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 24), 27.0f);
}

TEST_F(Class04UpdateTest, SpawnAtTenSpawnsOnce) {
  fake_fn(gs::spawn_class0d_at_position::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OBJECT + 16);
    EXPECT_EQ(guest_regs.r[R_A1], 27u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
  });
  cases(SPAWN_AT_10, TRACK);
  // Runs past age 10 on purpose: a spawn on "10 or later" would give three calls by age 12, not
  // one.
  for (u32 age = 1; age <= 12; ++age) update();
  EXPECT_EQ(calls(gs::spawn_class0d_at_position::address), 1u);
}

// Role 255 at +64 marks a finished element. The case counts such elements from the front and ends
// when that run covers the whole count, so one unfinished element in the middle blocks the end.
// With a count of 0 the condition holds at once.
TEST_F(Class04UpdateTest, AllDoneCountsLeadingFinishedElements) {
  struct Case {
    u32 count;
    std::array<u32, 3> roles;
    bool ends;
  };
  const Case CASES[] = {
      {3, {255, 255, 3}, false}, {3, {255, 3, 255}, false}, {3, {255, 255, 255}, true}, {0, {0, 0, 0}, true},
  };
  cases(ALL_DONE, MODE2);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count * 1000 + c.roles[1]);
    set_variant(VARIANT, c.count);
    for (u32 i = 0; i < 3; ++i) psp_store_u16(element(i) + 64, c.roles[i]);
    psp_store_u32(OBJECT + 72, 0x11);
    update();
    EXPECT_EQ(ended(), c.ends);
    if (c.ends) {
      EXPECT_EQ(state_word(OBJECT, 0), 0x0E000000u + 0xF28 * 16);
    }
  }
}

TEST_F(Class04UpdateTest, ElementLoopCommitsWithoutACase) {
  // The element case table begins 56 bytes before the update case table, which leaves it room for
  // variants 0 to 13. Variant 14 lies past it, so the loop has to commit the elements without
  // running an element case.
  set_variant(14, 2);
  psp_store_u16(0x09CE6E10 + 28, 100);
  psp_store_float(element(0) + 16, 5.0f);
  // An arbitrary bit pattern in the position's fourth word shows that the commit carries over all
  // four words unchanged.
  psp_store_u32(element(0) + 28, 0x12345678);
  psp_store_u32(element(1), 0);  // no slot: still counted
  update();
  EXPECT_TRUE(shown(0));
  EXPECT_EQ(psp_load_float(SLOTS + 16), 5.0f);
  EXPECT_EQ(psp_load_u32(SLOTS + 28), 0x12345678u);
  EXPECT_EQ(s16_at(element(0) + 66), 1);
  EXPECT_EQ(s16_at(element(1) + 66), 1);
  EXPECT_EQ(psp_load_u32(SLOTS + 48 + 4), 3u);
}

// Follows the curve cursor through the elements. It starts at curve 3; active element 0 uses that
// and moves it to 4, waiting element 1 skips it by the stride to 14, and element 2 samples curve
// 14.
TEST_F(Class04UpdateTest, TrackCursorSpanAndStride) {
  cases(RUN, TRACK);
  set_variant(VARIANT, 3);
  psp_store_u16(0x09CE6E30 + 2 * VARIANT, 3);   // the first curve
  psp_store_u16(0x09CE6E50 + 2 * VARIANT, 10);  // the stride of an element not active
  psp_store_u32(0x09CE6E70 + 4 * VARIANT, SPANS);
  psp_store_u16(SPANS, 2);
  psp_store_u16(SPANS + 2, 5);
  psp_store_u16(SPANS + 4, 5);
  psp_store_u16(element(1) + 66, 0xFFFF);  // waits one frame
  psp_store_u16(element(2) + 66, 4);
  update();
  // Element 0 active at 1 (curve 3), element 1 waiting (cursor 4 + 10), element 2 at 5.
  EXPECT_EQ(curves, (std::vector<std::pair<u32, f32>>{{0x08E00300, 1.0f}, {0x08E00E00, 5.0f}}));
  EXPECT_EQ(psp_load_float(element(2) + 32), 50.0f);
  EXPECT_TRUE(shown(0));
  EXPECT_FALSE(shown(1));
  EXPECT_EQ(psp_load_float(element(0) + 32), 10.0f);
  curves.clear();
  // Element 1 goes from 0 to 1 here and to 2 in the next update, so it becomes visible while
  // element 0 runs out.
  update();
  update();  // element 0 at 3, past its span of 2
  EXPECT_FALSE(shown(0));
  EXPECT_TRUE(shown(1));
  // Without a span table every element starts from the first curve (the span from s2 = 22).
  cases(PARAM22, TRACK);
  psp_store_u32(0x09CE6E70 + 4 * VARIANT, 0);
  curves.clear();
  for (u32 i = 0; i < 3; ++i) psp_store_u16(element(i) + 66, 0);
  update();
  ASSERT_EQ(curves.size(), 3u);
  EXPECT_EQ(curves[2].first, 0x08E00300u);
}

// The span is a signed halfword. Read as -1 it is already passed when the counter becomes 1, so
// the element is hidden before a curve is sampled; read as 65535 it would stay on screen.
TEST_F(Class04UpdateTest, ANegativeSpanIsOverAtOnce) {
  set_variant(VARIANT, 1);
  psp_store_u32(0x09CE6E70 + 4 * VARIANT, SPANS);
  psp_store_u16(SPANS, 0xFFFF);
  for (u32 element_case : {SINK, RISE, TRACK, 0x09c5e95cu, FLICKER, ALPHA_SPIN}) {
    SCOPED_TRACE(element_case);
    cases(RUN, element_case);
    // The counter carries over between cases, so it is set back to let each one begin at frame 1.
    psp_store_u16(element(0) + 66, 0);
    update();
    EXPECT_FALSE(shown(0));
  }
  EXPECT_TRUE(curves.empty());
}

// The last frame of a span is still drawn: the counter shows the element from 1 to 22 and hides it
// from 23 on, which gives 22 frames out of 30.
TEST_F(Class04UpdateTest, SpanBoundsTheDrawnFrames) {
  cases(PARAM22, TRACK);  // span 22 in s2
  set_variant(VARIANT, 1);
  u32 drawn = 0;
  for (u32 frame = 0; frame < 30; ++frame) {
    update();
    drawn += shown(0) ? 1 : 0;
  }
  EXPECT_EQ(drawn, 22u);
}

// Checks the alpha curve together with vertical movement. The scalar times 255 is truncated to a
// byte, so 0.5 gives 127.
TEST_F(Class04UpdateTest, AlphaSinkAndRise) {
  cases(PARAM22, SINK);
  set_variant(VARIANT, 2);
  // These two values are x and z of the camera row that the offset follows. At 20 units they shift
  // the slot by 10 and 40.
  psp_store_float(CAMERA + 3232, 0.5f);
  psp_store_float(CAMERA + 3240, 2.0f);
  psp_store_float(CAMERA + 3200, 7.0f);  // rows 0 and 1 are taken 0 times
  psp_store_float(CAMERA + 3220, 9.0f);
  psp_store_float(element(0) + 16, 1.0f);
  psp_store_float(element(1) + 20, 100.0f);
  psp_store_u16(element(1) + 64, 1);
  scalar_value = 0.5f;
  update();
  EXPECT_EQ(psp_load_u8(element(0) + 82), 127u);
  EXPECT_EQ(psp_load_float(SLOTS + 16), 1.0f + 10.0f);  // 20 x 0.5 along the camera row
  EXPECT_EQ(psp_load_float(SLOTS + 24), 40.0f);
  // A role 1 element sinks by 50 divided by the span, here 50 / 22 per frame.
  EXPECT_EQ(psp_load_float(element(1) + 20), 100.0f - 50.0f / 22.0f);
  ASSERT_EQ(scalars.size(), 2u);
  EXPECT_EQ(scalars[0].first, 0x08E00100u);  // the curve after the size curve
  cases(PARAM22, RISE);
  scalar_value = 1.0f;
  psp_store_float(OBJECT + 60, 2.0f);
  psp_store_u8(element(1) + 83, 11);
  update();
  EXPECT_EQ(psp_load_u8(element(1) + 82), 255u);
  // The rise is the object's scale at +60 times the element's byte at +83 over the span: 2 * 11 /
  // 22 adds exactly 1 to the sunken height.
  EXPECT_EQ(psp_load_float(element(1) + 20), (100.0f - 50.0f / 22.0f) + 2.0f * (11.0f / 22.0f));
}

// The angle at +72 is 16 bits wide. In the flicker case role 0 takes a random angle, role 1 adds
// 0x1000 and role 2 is left alone: 0xF800 + 0x1000 wraps to 0x0800.
TEST_F(Class04UpdateTest, SpinsAndFlicker) {
  set_variant(VARIANT, 3);
  psp_store_u16(element(1) + 72, 0xF800);
  psp_store_u16(element(1) + 64, 1);
  psp_store_u16(element(2) + 64, 2);
  cases(PARAM22, FLICKER);
  next_random = 0x0777;
  update();
  EXPECT_EQ(psp_load_u16(element(0) + 72), 0x0777u);
  EXPECT_EQ(psp_load_u16(element(1) + 72), 0x0800u);  // wraps
  EXPECT_EQ(psp_load_u16(element(2) + 72), 0u);
  cases(PARAM22, ALPHA_SPIN);
  psp_store_float(OBJECT + 16, 77.0f);  // the elements keep their own positions
  update();
  EXPECT_EQ(psp_load_float(SLOTS + 16), 0.0f);
  // In this case role 0 turns by 0x1000, from 0x0777 to 0x1777, while role 1 keeps its angle.
  EXPECT_EQ(psp_load_u16(element(0) + 72), 0x1777u);
  EXPECT_EQ(psp_load_u16(element(1) + 72), 0x0800u);
}

// An element that passes its span is restarted by role instead of simply being hidden. With a span
// of 3, a counter of 3 becomes 4 and triggers it; the new counter then decides whether the element
// is shown in the same frame.
TEST_F(Class04UpdateTest, CyclingCasesRestart) {
  cases(RUN, CYCLE_CURVE);
  set_variant(VARIANT, 2);
  psp_store_u32(0x09CE6E70 + 4 * VARIANT, SPANS);
  psp_store_u16(SPANS, 3);
  psp_store_u16(SPANS + 2, 3);
  psp_store_u16(element(0) + 64, 3);
  psp_store_u16(element(0) + 66, 3);
  psp_store_u16(element(1) + 64, 4);
  psp_store_u16(element(1) + 66, 3);
  psp_store_float(OBJECT + 16, 7.0f);
  update();
  EXPECT_EQ(s16_at(element(0) + 66), -1);  // role 3 waits
  EXPECT_FALSE(shown(0));
  EXPECT_EQ(s16_at(element(1) + 66), 4);  // role 4 is not restarted: it stays active
  EXPECT_TRUE(shown(1));
  EXPECT_EQ(psp_load_float(SLOTS + 48 + 16), 7.0f);
  // A negative span (signed) is already passed: the element restarts at once.
  psp_store_u16(SPANS, 0xFFFF);
  psp_store_u16(element(0) + 66, 1);
  update();
  EXPECT_EQ(s16_at(element(0) + 66), -1);
  EXPECT_FALSE(shown(0));
  psp_store_u16(SPANS, 3);
  cases(RUN, CYCLE);
  psp_store_u16(element(1) + 64, 1);
  psp_store_u16(element(1) + 66, 0xFFFB);  // still waiting (signed): not shown
  update();
  EXPECT_FALSE(shown(1));
  psp_store_u16(element(1) + 66, 3);
  // The largest value of the ten random bits used gives the top of the scale range: 1.2 + 0.0006 *
  // 1023 = 1.8138.
  next_random = 0x3FF;
  update();
  EXPECT_EQ(s16_at(element(1) + 66), 1);
  EXPECT_EQ(psp_load_float(element(1) + 76), 1.2f + 0.0006f * 1023.0f);
  EXPECT_TRUE(shown(1));
}

// Calls both restart routines directly. Roles 0 to 2 go back to counter 1 and role 3 to -1, which
// makes it wait. Role 1 keeps its angle in the plain restart, and roles outside 0 to 3 are left
// untouched.
TEST_F(Class04UpdateTest, RestartsByRole) {
  struct Case {
    u32 role;
    s32 counter;
    u32 angle;
  };
  const Case CASES[] = {{0, 1, 0x0999}, {1, 1, 0x5555}, {2, 1, 0x0999}, {3, -1, 0x0999}, {4, 9, 0x5555}, {0xFFFF, 9, 0x5555}};
  next_random = 0x0999;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.role);
    psp_store_u16(element(0) + 64, c.role);
    psp_store_u16(element(0) + 66, 9);
    psp_store_u16(element(0) + 72, 0x5555);
    reg(R_A0) = OBJECT;
    reg(R_A1) = element(0);
    run(gs::class04_element_restart_by_role::address);
    EXPECT_EQ(s16_at(element(0) + 66), c.counter);
    EXPECT_EQ(psp_load_u16(element(0) + 72), c.angle);
  }
  // The order of the draws matters: for role 1 the rescaling restart takes the angle first and the
  // scale second, so a draw of 0 gives the lowest scale, 1.2.
  randoms = {0x0777, 0};
  psp_store_u16(element(0) + 64, 1);
  reg(R_A1) = element(0);
  run(gs::class04_element_restart_rescale::address);
  EXPECT_EQ(psp_load_u16(element(0) + 72), 0x0777u);
  EXPECT_EQ(psp_load_float(element(0) + 76), 1.2f);
  randoms = {1, 2, 3};
  psp_store_u16(element(0) + 64, 0);
  // A value outside the random range, to show that role 0 draws three angles but keeps its scale.
  psp_store_float(element(0) + 76, 9.0f);
  reg(R_A1) = element(0);
  run(gs::class04_element_restart_rescale::address);
  EXPECT_EQ(psp_load_u16(element(0) + 68), 1u);
  EXPECT_EQ(psp_load_u16(element(0) + 70), 2u);
  EXPECT_EQ(psp_load_u16(element(0) + 72), 3u);
  EXPECT_EQ(psp_load_float(element(0) + 76), 9.0f);
}

// The leader, element 0, appears when the owner's animation reaches the case's frame, and the
// follower's layer byte at +80 changes with it. The follower itself stays visible throughout.
TEST_F(Class04UpdateTest, LeadersFollowTheOwnersAnimation) {
  set_variant(VARIANT, 2);
  psp_store_u16(element(1) + 64, 1);
  psp_store_float(element(1) + 44, 1.0f);
  struct Case {
    u32 element_case;
    u32 motion;
    f32 frame;
    bool leader;
    u32 follower_layer;
  };
  const Case CASES[] = {
      {FROM_115, 0, 114.9f, false, 2}, {FROM_115, 0, 115.0f, true, 1},
      {SIZED_1106, 1106, 69.0f, false, 2}, {SIZED_1106, 1106, 70.0f, true, 1}, {SIZED_1106, 1107, 0.0f, true, 1},
      {FRAMES_172, 0, 100.0f, false, 2}, {FRAMES_172, 0, 180.0f, true, 3}, {FRAMES_172, 0, 182.0f, true, 1},
      {MODE2, 0, 0.0f, true, 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.element_case << " " << c.frame);
    // Four different components, so the equal ones checked later must have been written by the
    // update.
    for (u32 k = 0; k < 4; ++k) psp_store_float(element(0) + 32 + 4 * k, 1.0f + static_cast<f32>(k));
    cases(PARAM22, c.element_case);
    psp_store_u16(OWNER + 804, c.motion);
    owner_frame = c.frame;
    psp_store_u16(OBJECT + 56, 0);
    update();
    EXPECT_EQ(shown(0), c.leader);
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(psp_load_u8(element(1) + 80), c.follower_layer);
    if (c.element_case == SIZED_1106) {
      // The follower's size vector is (S, S, S, 0) with the update case's size value S, and so is
      // a shown leader's.
      for (u32 e = c.leader ? 0 : 1; e < 2; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(psp_load_u32(element(e) + 36), psp_load_u32(element(e) + 32));
        EXPECT_EQ(psp_load_u32(element(e) + 40), psp_load_u32(element(e) + 32));
        EXPECT_EQ(psp_load_float(element(e) + 44), 0.0f);
      }
    }
  }
  // A shown leader sits at joint 3 and takes new angles once its counter reaches 4.
  cases(PARAM22, FROM_115);
  owner_frame = 200.0f;
  joints.clear();
  psp_store_u16(element(0) + 66, 3);
  next_random = 0x0ABC;
  update();
  EXPECT_EQ(joints, (std::vector<u32>{3}));
  EXPECT_EQ(psp_load_float(SLOTS + 20), 2.0f);
  EXPECT_EQ(s16_at(element(0) + 66), 0);
  EXPECT_EQ(psp_load_u16(element(0) + 70), 0x0ABCu);
}

// The steps depend on each other and must run in this order. Reaching frame 110 sets the latch
// byte at +84, and from then on the leader stays visible even when the animation is back at frame
// 20.
TEST_F(Class04UpdateTest, Frames100To110Latch) {
  set_variant(VARIANT, 2);
  psp_store_u16(element(1) + 64, 1);
  cases(PARAM22, FRAMES_100);
  const struct {
    f32 frame;
    bool leader;
    u32 layer, latch;
  } STEPS[] = {{50.0f, false, 2, 0}, {105.0f, true, 3, 0}, {110.0f, true, 1, 1}, {20.0f, true, 1, 1}};
  for (const auto& s : STEPS) {
    SCOPED_TRACE(s.frame);
    owner_frame = s.frame;
    psp_store_u16(OBJECT + 56, 0);
    update();
    EXPECT_EQ(shown(0), s.leader);
    EXPECT_EQ(psp_load_u8(element(1) + 80), s.layer);
    EXPECT_EQ(psp_load_u8(element(0) + 84), s.latch);
  }
}

// A piece falls until it is at or below the probed ground height, here 0. It is then put on the
// ground, gets role 255, requests a sound and asks for two child effects.
TEST_F(Class04UpdateTest, FallingPiecesLandSoundAndBurst) {
  std::vector<std::array<u32, 2>> spawned;
  std::vector<u32> sounds;
  fake_fn(gs::collision_probe_a::address, [] {
    EXPECT_EQ(guest_regs.r[R_A2], 0u);
    guest_regs.f[0] = 0.0f;
  });
  constexpr u32 CHILD = 0x08E80000;
  fake_fn(gs::new_managed_class04::address, [&] {
    spawned.push_back({reg(R_A1), 0});
    // The second request gets a null result, so the landing must also cope with a child that could
    // not be made.
    reg(R_V0) = spawned.size() == 1 ? CHILD : 0;  // the first landing's first child is made
  });
  fake_fn(game::game_task::actor_request_sound::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A1), 30u);
    EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);  // the kind's signed bank byte
    EXPECT_EQ(reg(R_A3), 96u);
    EXPECT_EQ(reg(R_T0), 4u);
    EXPECT_EQ(reg(R_T1), element(0) + 16);
    EXPECT_EQ(reg(R_T2), 1u);
    sounds.push_back(reg(R_A1));
  });
  psp_store_u32(0x09D1A060, 0x08DE8000);
  psp_store_u8(OWNER + 488, 9);
  psp_store_u8(OBJECT + 43, 9);
  // 0xFE has to be sign-extended to -2 on its way to the sound call, which the fake checks as
  // 0xFFFFFFFE.
  psp_store_u8(0x089AA1C8 + 9, 0xFE);
  cases(PARAM22, FALLING);
  set_variant(VARIANT, 1);
  psp_store_float(element(0) + 20, 100.0f);
  psp_store_float(element(0) + 28, 7.0f);  // the position's fourth word: velocity moves x, y, z only
  psp_store_float(element(0) + 60, 5.0f);
  u32 drawn = 0;
  for (u32 frame = 0; frame < 6; ++frame) {
    update();
    drawn += shown(0) ? 1 : 0;
  }
  EXPECT_EQ(psp_load_float(element(0) + 28), 7.0f);
  // The drop grows by 8 each frame: 8, 16, 24, 32, then 40, which takes 20 to -20 and lands the
  // piece. The sixth update finds role 255 and neither draws nor lands it again.
  EXPECT_EQ(drawn, 4u);  // 92, 76, 52, 20, then the landing
  EXPECT_EQ(psp_load_float(element(0) + 20), 0.0f);
  EXPECT_EQ(psp_load_u16(element(0) + 64), 255u);
  EXPECT_EQ(sounds.size(), 1u);
  EXPECT_EQ(spawned, (std::vector<std::array<u32, 2>>{{9, 0}, {9, 0}}));
  // The child: at the landing point, variant 1, no owner, the parent's kind, 0.3 of its scale.
  EXPECT_EQ(psp_load_float(CHILD + 20), 0.0f);
  EXPECT_EQ(psp_load_u32(CHILD + 16), psp_load_u32(element(0) + 16));
  EXPECT_EQ(psp_load_u8(CHILD + 36), 1u);
  EXPECT_EQ(psp_load_u32(CHILD + 12), 0u);
  EXPECT_EQ(psp_load_u8(CHILD + 43), 9u);
  EXPECT_EQ(psp_load_float(CHILD + 60), std::bit_cast<f32>(0x3E99999Au) * 1.0f);
  // With the end requested, or another kind, a landing makes no sound.
  for (u32 flags : {0x13u, 0x11u}) {
    // The first pass keeps the kinds equal and has the end requested; the second has no request
    // but a differing kind. Each condition is thus shown to silence the landing by itself.
    psp_store_u8(OWNER + 488, flags == 0x13 ? 9 : 8);
    psp_store_u32(OBJECT + 72, flags);
    psp_store_u16(element(0) + 64, 0);
    psp_store_float(element(0) + 20, 0.0f);
    psp_store_u16(OBJECT + 56, 0);
    update();
  }
  EXPECT_EQ(sounds.size(), 1u);
  // Silent landings still ask for two children each, so three landings make six requests.
  EXPECT_EQ(spawned.size(), 6u);
}

// Gives the four elements after the leader different points out of ten. The draw modulo the number
// of points left selects among those not yet taken. For 9: 9 % 10 takes point 9, 9 % 9 = 0 takes
// 0, 9 % 8 = 1 takes 2, and 9 % 7 = 2 takes 4.
TEST_F(Class04UpdateTest, ScatterTakesDistinctPoints) {
  for (u32 p = 0; p < 10; ++p) {
    psp_store_u16(0x09CE63A0 + 48 * p, 40 + p);  // the joint names the point
    psp_store_float(0x09CE63A0 + 48 * p + 32, 2.0f);
  }
  struct Case {
    u32 random;
    std::array<u32, 4> points;
  };
  const Case CASES[] = {{2520, {0, 1, 2, 3}}, {2519, {9, 8, 7, 6}}, {9, {9, 0, 2, 4}}, {5, {5, 6, 7, 8}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.random);
    next_random = c.random;
    joints.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = element(0);
    run(gs::class04_scatter_elements::address);
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(psp_load_u8(element(k + 1) + 81), c.points[k]);
      EXPECT_EQ(joints[k], 40 + c.points[k]);
      EXPECT_EQ(psp_load_u16(element(k + 1) + 72), c.random);
      // The point's own scale is varied by the low ten bits of the draw. For 2520 these are 472,
      // giving 2 * (0.9 + 0.0944) = 1.9888.
      EXPECT_EQ(psp_load_float(element(k + 1) + 76), 2.0f * (0.9f + 0.0002f * static_cast<f32>(c.random & 0x3FF)));
    }
    EXPECT_EQ(psp_load_float(element(1) + 16), 1.0f);  // the joint's translation plus the zero point
  }
}

}  // namespace
