// The companion's motion start, action setter and per-frame action dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the motion start, the action setter and the per-frame dispatch against emulated memory,
// with their callees replaced by logging fakes. Fields are checked by raw offset from the
// companion, and the log shows the order and arguments of the calls. The setter calls the real
// motion start when action 17 needs its motion, so those tests cover both routines together. The
// dispatch test replaces the action handlers and fills the jump table itself.
constexpr u32 C = 0x08C00000;  // the companion (the fixture's character)
constexpr u32 MOTION_DATA = 0x08D40000, SOUND_MANAGER = 0x08C8C000;

class CompanionControlTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    // The motion start fetches this function pointer through the companion's first word, so the
    // slot needs a callable address before any motion begins.
    psp_store_u32(TABLE + 32, VT_FN + 32 * 0x10);
    // The returned address must reappear as the second argument of layer_start, which proves the
    // result is passed on.
    logged(VT_FN + 32 * 0x10, "motion_data", {R_A0, R_A1}, [] { return MOTION_DATA; });
    logged(eb::actor_flags_set::address, "flags_set", {R_A0, R_A1});
    logged(eb::actor_flags_clear::address, "flags_clear", {R_A0, R_A1});
    logged(eb::anim_layer_motion_start::address, "layer_start", {R_A0, R_A1, R_A2, R_A3, R_T0});
    // 0x60 is 96 in decimal, the value expected as the third argument of the voice call.
    answers(eb::object_sound_flags::address, "sound_flags", 0x60, {R_A0});
    logged(eb::voice_op_by_t0::address, "voice", {R_A0, R_A1, R_A2, R_A3, R_T0});
    fake_fn(eb::player_skill_slot_add::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), C);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      // The third argument points at a byte in the setter's stack frame, so it has to be read
      // inside the fake, while that frame is still open.
      EXPECT_EQ(psp_load_u8(kit::reg(R_A2)), 0u);
      EXPECT_EQ(kit::reg(R_A3), 0u);
      EXPECT_EQ(kit::reg(R_T0), 0u);
      log.push_back("skill_slot");
    });
  }
  void motion(u32 id, u32 blend, u32 start) {
    reg(R_A0) = C;
    reg(R_A1) = id;
    reg(R_A2) = blend;
    reg(R_A3) = start;
    run(gt::companion_motion_start::address);
  }
  // Passes n unmasked, which lets a test check that only the low 8 bits are used.
  void set_action(u32 n) {
    reg(R_A0) = C;
    reg(R_A1) = n;
    run(gt::companion_set_action::address);
  }
  void place(f32 x, f32 y, f32 z) {
    psp_store_float(C + 512, x);
    psp_store_float(C + 516, y);
    psp_store_float(C + 520, z);
    // The bits of 1.0f in the fourth word let a test see that the anchor copy takes all 16 bytes,
    // not just the coordinates.
    psp_store_u32(C + 524, 0x3F800000);
  }
};

TEST_F(CompanionControlTest, MotionStartStepsAndBlend) {
  struct Case {
    u32 motion, action;
    bool fps60;
    f32 step;
  };
  // With a factor of 1.5 a scaled motion steps 2.0 * 1.5 = 3.0, or 1.0 * 1.5 = 1.5 at 60 FPS, and
  // others keep the plain 2.0 or 1.0. Motions 1109 and 1110 scale only during action 1, hence the
  // two rows for 1109.
  const Case cases[] = {{1015, 0, false, 3.0f}, {1015, 0, true, 1.5f},  {1011, 0, false, 3.0f}, {1012, 0, false, 3.0f},
                        {1014, 0, false, 3.0f}, {1016, 0, false, 3.0f}, {1013, 0, false, 2.0f}, {1017, 0, false, 2.0f},
                        {1109, 0, false, 2.0f}, {1109, 1, false, 3.0f}, {1110, 1, true, 1.5f},  {1111, 1, false, 2.0f},
                        {1001, 1, true, 1.0f}};
  psp_store_float(C + 4560, 1.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    psp_set_fps60_enabled(c.fps60);
    psp_store_u8(C + 665, c.action);
    motion(c.motion, 4, 0);
    EXPECT_EQ(psp_load_float(C + 148), c.step);
    EXPECT_EQ(psp_load_float(C + 212), c.step);
  }
  // The last row leaves 60 FPS on, so it is switched off before anything else runs.
  psp_set_fps60_enabled(false);

  struct Blend {
    u32 request, half;
  };
  // The halving is a signed division that rounds toward zero: -1 gives 0 and -5 gives -2, stored
  // as 0xFFFE. An arithmetic shift would give -1 and -3 instead.
  for (const Blend b : {Blend{1, 0}, Blend{0xFFFFFFFF, 0}, Blend{9, 4}, Blend{5, 2}, Blend{0xFFFFFFFB, 0xFFFE}}) {
    SCOPED_TRACE(b.request);
    log.clear();
    // All bits are set beforehand, so the check shows that 0x180 is cleared and every other bit
    // kept.
    psp_store_u32(C + 1556, 0xFFFFFFFF);
    // Both the id and the start frame carry a bit above 16. The id is compared and stored by its
    // low half, so flag 0x20000 is still set, and the start frame becomes 7.
    motion(0x10000 + 1017, b.request, 0x10007);
    EXPECT_EQ(psp_load_u16(C + 804), 1017u);
    EXPECT_EQ(psp_load_u16(C + 812), 7u);
    EXPECT_EQ(psp_load_u16(C + 820), b.half);
    EXPECT_EQ(psp_load_u32(C + 1556), ~0x180u);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "flags_set " + num(C) + " " + num(0x20000), "motion_data " + num(C) + " 1017",
                       "layer_start " + num(C + 128) + " " + num(MOTION_DATA) + " 7 " + num(kit::sext16(b.half)) + " 0"}));
  }
  log.clear();
  motion(1018, 0, 0);
  EXPECT_EQ(log.front(), "flags_clear " + num(C) + " " + num(0x20000));
}

TEST_F(CompanionControlTest, SetActionAnchor) {
  // 19 with no anchor: takes one here.
  place(10, 5, 20);
  set_action(19);
  EXPECT_EQ(psp_load_u8(C + 665), 19u);
  EXPECT_EQ(psp_load_u8(C + 5590), 1u);
  EXPECT_EQ(psp_load_float(C + 5600), 10.0f);
  EXPECT_EQ(psp_load_u32(C + 5612), 0x3F800000u);

  // 23 within 50 horizontally (the height ignored) becomes 18 and drops the anchor.
  place(40, 500, 60);  // 30, 40 away: exactly 50
  // The root of 30 * 30 + 40 * 40 is 50, and the limit is inclusive. 0x100 + 23 is masked to 23
  // first. The anchor position moves to the new spot even though the anchor itself is dropped.
  set_action(0x100 + 23);
  EXPECT_EQ(psp_load_u8(C + 665), 18u);
  EXPECT_EQ(psp_load_u8(C + 5590), 0u);
  EXPECT_EQ(psp_load_float(C + 5600), 40.0f);

  // Farther than 50, or a recorded anchor distance above 100: no change of action.
  set_action(19);
  place(100, 0, 60);  // 60 away
  set_action(23);
  EXPECT_EQ(psp_load_u8(C + 665), 23u);
  EXPECT_EQ(psp_load_u8(C + 5590), 1u);
  // The companion has not moved since the anchor was taken, so its distance is 0. Only the
  // recorded 100.5, above the limit of 100, keeps 19 from becoming 18.
  psp_store_float(C + 5616, 100.5f);
  set_action(19);
  EXPECT_EQ(psp_load_u8(C + 665), 19u);

  // 17 with an anchor records the distance and moves the anchor; without one it changes nothing.
  place(80, 0, 60);
  set_action(19);  // anchor at (80, 0, 60), the distance 100.5 kept
  place(83, 9, 64);
  // Motion 1001 is marked as already playing, so action 17 starts no motion here.
  psp_store_u16(C + 804, 1001);
  // The offsets are 3 and 4 with the height ignored, which gives 5. The distance is recorded
  // before the anchor moves; the other order would yield 0.
  set_action(17);
  EXPECT_EQ(psp_load_float(C + 5616), 5.0f);
  EXPECT_EQ(psp_load_float(C + 5600), 83.0f);
  EXPECT_EQ(psp_load_u8(C + 5590), 1u);
  // An action outside 17, 19 and 23 clears only the anchor mark. The position and distance stay,
  // so the next 17 must leave 5 and 83 untouched.
  set_action(2);
  EXPECT_EQ(psp_load_u8(C + 5590), 0u);
  place(0, 0, 0);
  set_action(17);
  EXPECT_EQ(psp_load_float(C + 5616), 5.0f);
  EXPECT_EQ(psp_load_float(C + 5600), 83.0f);
}

TEST_F(CompanionControlTest, SetActionResetsTheActionState) {
  // Gives each field a value that differs from its reset value, so an omitted store shows up. The
  // three gates at 5065 to 5067 start at 0 because the reset raises them to 1.
  auto fill = [] {
    psp_store_u8(C + 664, 2);
    psp_store_u8(C + 640, 1);
    psp_store_u8(C + 4620, 3);
    for (u32 off : {1128u, 5630u, 862u, 698u, 5628u}) psp_store_u16(C + off, 9);
    psp_store_u8(C + 5620, 1);
    psp_store_u8(C + 5582, 1);
    psp_store_u8(C + 630, 1);
    for (u32 off : {5065u, 5066u, 5067u}) psp_store_u8(C + off, 0);
    psp_store_u32(C + 4380, 0xFFFF);
    // The list has 20 words, cleared in four rounds of five. The twenty-first is a guard against
    // the loop running too far.
    for (u32 i = 0; i < 21; ++i) psp_store_u32(C + 4964 + 4 * i, 0xAAAA0000 + i);
    for (u32 i = 0; i < 7; ++i) psp_store_u32(C + 576 + 4 * i, 0x40000000);  // velocity and acceleration
    for (u32 off : {4622u, 4623u, 4624u}) psp_store_u8(C + off, 7);
  };
  fill();
  // Action 8 is not one of the voiced actions, so the log below holds no sound calls.
  psp_store_u8(C + 665, 8);
  psp_store_u16(C + 804, 1005);
  set_action(29);
  EXPECT_EQ(log, (std::vector<std::string>{"flags_clear " + num(C) + " " + num(0x20000),
                                           "flags_clear " + num(C) + " " + num(0x10000), "skill_slot"}));
  EXPECT_EQ(psp_load_u8(C + 664), 0u);
  EXPECT_EQ(psp_load_u8(C + 640), 0u);
  EXPECT_EQ(psp_load_u8(C + 4620), 0u);
  for (u32 off : {1128u, 5630u, 862u, 698u, 5628u}) EXPECT_EQ(psp_load_u16(C + off), 0u) << off;
  EXPECT_EQ(psp_load_u8(C + 5620), 0u);
  EXPECT_EQ(psp_load_u8(C + 5582), 0u);
  EXPECT_EQ(psp_load_u8(C + 630), 0u);
  for (u32 off : {5065u, 5066u, 5067u}) EXPECT_EQ(psp_load_u8(C + off), 1u) << off;
  // 0xFFFF with bits 0x600 removed is 0xF9FF.
  EXPECT_EQ(psp_load_u32(C + 4380), 0xF9FFu);
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(psp_load_u32(C + 4964 + 4 * i), 0u) << i;
  EXPECT_EQ(psp_load_u32(C + 4964 + 80), 0xAAAA0014u) << "the word after the list stays";
  // 588 lies between the two vectors and is not checked. 596 is the vertical acceleration, which
  // is set to -5 and checked separately.
  for (u32 off : {576u, 580u, 584u, 592u, 600u}) EXPECT_EQ(psp_load_u32(C + off), 0u) << off;
  EXPECT_EQ(psp_load_float(C + 596), -5.0f);
  EXPECT_EQ(psp_load_u8(C + 4624), 0u);
  // Action 29 resets only its own phase byte; the two shared by 25 and 26 and by 27 and 28 keep
  // their 7.
  EXPECT_EQ(psp_load_u8(C + 4622), 7u);
  EXPECT_EQ(psp_load_u8(C + 4623), 7u);

  struct Phase {
    u32 action, offset;
  };
  // Each pair of actions shares one phase byte, so it is refilled with 7 before every call.
  for (const Phase p : {Phase{25, 4622}, Phase{26, 4622}, Phase{27, 4623}, Phase{28, 4623}}) {
    psp_store_u8(C + p.offset, 7);
    set_action(p.action);
    EXPECT_EQ(psp_load_u8(C + p.offset), 0u) << p.action;
  }

  // 22 with ailment bit 0x400: the gates and the ailment bits stay.
  fill();
  psp_store_u32(C + 4380, 0x400);
  // The setter skips the whole block that opens the gates, zeroes the countdown and clears bits
  // 0x600. The mark at 5582 is reset outside that block, so it still becomes 0.
  set_action(22);
  EXPECT_EQ(psp_load_u8(C + 630), 1u);
  for (u32 off : {5065u, 5066u, 5067u}) EXPECT_EQ(psp_load_u8(C + off), 0u) << off;
  EXPECT_EQ(psp_load_u32(C + 4380), 0x400u);
  EXPECT_EQ(psp_load_u8(C + 5582), 0u);
  // Without bit 0x400 action 22 gets the ordinary reset, which also removes 0x200.
  psp_store_u32(C + 4380, 0x200);
  set_action(22);
  EXPECT_EQ(psp_load_u32(C + 4380), 0u);
}

TEST_F(CompanionControlTest, SetActionVoicesAndFollowMotion) {
  for (u32 from = 0; from < 12; ++from) {
    SCOPED_TRACE(from);
    log.clear();
    // The voice depends on the action being left, read before the new number is stored, so the old
    // action has to be in place first.
    psp_store_u8(C + 665, from);
    set_action(from);
    const bool voiced = from == 3 || from == 4 || from == 5 || from == 6 || from == 7 || from == 9;
    EXPECT_EQ(has("voice " + num(SOUND_MANAGER) + " 1 96 0 0"), voiced);
    EXPECT_EQ(has("sound_flags " + num(C)), voiced);
    EXPECT_TRUE(has("flags_clear " + num(C) + " " + num(0x20000))) << "a0 is the companion again";
  }
  // 17 starts motion 1001 (blend 10) unless it already plays.
  log.clear();
  psp_store_u16(C + 804, 1002);
  set_action(17);
  EXPECT_EQ(psp_load_u16(C + 804), 1001u);
  // The blend request of 10 is halved by the motion start.
  EXPECT_EQ(psp_load_u16(C + 820), 5u);
  EXPECT_TRUE(has("motion_data " + num(C) + " 1001"));
  log.clear();
  set_action(17);
  EXPECT_FALSE(has("motion_data " + num(C) + " 1001"));
  psp_store_u16(C + 804, 1002);
  set_action(16);
  EXPECT_EQ(psp_load_u16(C + 804), 1002u);
}

TEST_F(CompanionControlTest, ActionUpdateRunsTheCaseOfTheAction) {
  struct Handler {
    u32 address;
    // Also decides whether the fake logs a1, since handlers without a variant are not given a
    // defined one.
    int a1;  // -1: not set
  };
  const Handler handlers[46] = {
      {0x09a77df8, -1}, {0x09a78d38, -1}, {0x09a79458, -1}, {0x09a79a08, -1}, {0x09a79b00, 0}, {0x09a79b00, 1},
      {0x09a79cd0, -1}, {0x09a79e28, -1}, {0x09a79fc0, -1}, {0x09a7a0e8, -1}, {0x09a7a228, -1}, {0x09a7ac08, -1},
      {0x09a7aca0, -1}, {0x09a7ad08, -1}, {0x09a7b818, -1}, {0x09a7be28, -1}, {0x09a7c2e8, -1}, {0x09a7c6c8, -1},
      {0x09a7c9f8, -1}, {0x09a7d008, -1}, {0x09a7d2d0, -1}, {0x09a7d608, -1}, {0x09a7d8b8, -1}, {0x09a7e240, -1},
      {0x09a7e5a8, -1}, {0x09a7ea60, 0},  {0x09a7ea60, 1},  {0x09a7f7f8, 0},  {0x09a7f7f8, 1},  {0x09a801f8, -1},
      {0x09a81668, -1}, {0x09a81938, -1}, {0x09a819d8, -1}, {0x09a81ab0, -1}, {0x09a81b28, -1}, {0x09a81cf0, -1},
      {0x09a81ea0, -1}, {0x09a81fc0, -1}, {0x09a82578, -1}, {0x09a823b0, 0},  {0x09a823b0, 1},  {0x09a82490, 1},
      {0x09a82490, 2},  {0x09a82490, 3},  {0x09a82490, 4},  {0x09a82838, -1}};
  std::vector<std::string> called;
  for (const Handler& h : handlers) {
    // Some handlers appear more than once with different variants. The fake logs the a1 it
    // actually receives, so it does not matter which row it was installed from.
    fake_fn(h.address, [&called, h] {
      EXPECT_EQ(kit::reg(R_A0), C);
      called.push_back(num(h.address) + (h.a1 >= 0 ? " " + num(kit::reg(R_A1)) : ""));
      kit::reg(R_V0) = 0x5150;
    });
  }
  // The case blocks lie 16 bytes apart in action order, so entry 45 is 0x09a77dd4 and the default
  // block follows directly after it.
  for (u32 n = 0; n < 46; ++n) psp_store_u32(COMPANION_UPDATE_TABLE + 4 * n, 0x09a77b04 + 16 * n);
  // Visits 0 to 50 one by one, then 101, 152, 203 and 254, covering each table entry, the boundary
  // at 46 and a few high values.
  for (u32 n = 0; n < 256; n = n < 50 ? n + 1 : n + 51) {
    SCOPED_TRACE(n);
    called.clear();
    psp_store_u8(C + 665, n);
    reg(R_A0) = C;
    // A filler that no case uses as a variant, so a block that fails to set a1 is noticed.
    reg(R_A1) = 0xA1A1;
    run(gt::companion_action_update::address);
    // From 46 up the table is not read and the handler of action 17 runs.
    const Handler& h = handlers[n < 46 ? n : 17];
    EXPECT_EQ(called, (std::vector<std::string>{num(h.address) + (h.a1 >= 0 ? " " + num(static_cast<u32>(h.a1)) : "")}));
    EXPECT_EQ(reg(R_V0), 0x5150u) << "the handler's result is passed on";
    EXPECT_EQ(psp_load_u8(C + 665), n);
  }
}

}  // namespace
