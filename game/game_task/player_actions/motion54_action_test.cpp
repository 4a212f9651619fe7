/*
 * Runs the motion-54 action one frame at a time against faked callees, then compares the ordered
 * call log and the character fields left in guest memory. A test picks the variant and step
 * through frame(), while kind_switch and window set what two of the fakes answer. Guest memory
 * carries over between calls within a test, so several expectations depend on the order of the
 * calls before them.
 */
#include "game/game_task/player_actions/action_routines_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 LIST = 0x08C7B000;      // the ItemCountList

class Motion54Test : public ActionRoutinesTest {
 protected:
  void SetUp() override {
    ActionRoutinesTest::SetUp();
    // The action loads its list pointer from this word; the scaled-value fake below checks that
    // LIST arrives in a0.
    psp_store_u32(0x08A62CB4, LIST);
    logged(eb::counter_696f0_add_capped::address, "counter_f0", 2);
    logged(eb::counter_696e8_add_capped::address, "counter_e8", 2);
    logged(eb::item_count_list_word32_clear::address, "clear", 1);
    logged(game::game_sub::managed_object_attach_joint::address, "attach", 2);
    logged(eb::ui_request_push::address, "ui", 4);
    logged(eb::item_give_local::address, "give", 4);
    // Adding 1000 makes the result differ from the input, so the counter_e8 entry shows that the
    // returned value is passed on: a sum of 200 arrives there as 1200.
    fake_fn(eb::scaled_value_by_record_flags::address, [this] {
      log.push_back("scaled(" + std::to_string(kit::as_signed(kit::reg(R_A1))) + "," + std::to_string(kit::reg(R_A2)) + ")");
      EXPECT_EQ(kit::reg(R_A0), LIST);
      kit::reg(R_V0) = kit::add(kit::reg(R_A1), 1000);
    });
    // This fake checks its arguments but logs nothing, so its calls do not appear in the expected
    // logs.
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      EXPECT_EQ(kit::reg(R_A1), 1u);
      kit::reg(R_V0) = kind_switch;
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC + 128);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      log.push_back("window(" + std::to_string(static_cast<int>(guest_regs.f[12])) + ")");
      kit::reg(R_V0) = window;
    });
  }
  // Writes 4-byte entries, id then count, from LIST + 40. The count word is a separate argument so
  // that it can disagree with the entries written. A negative n is stored as its 16-bit pattern,
  // which the action sign-extends.
  void entries(std::initializer_list<std::pair<u32, s32>> list, u32 count) {
    u32 a = LIST + 40;
    for (auto [id, n] : list) {
      psp_store_u16(a, static_cast<u16>(id));
      psp_store_u16(a + 2, static_cast<u16>(n));
      a += 4;
    }
    psp_store_u32(LIST + 36, count);
  }
  // Rewrites the step byte before each run, so a step advanced by an earlier call does not carry
  // over.
  Log frame(u32 variant, u32 step) {
    psp_store_u8(PC + 469, static_cast<u8>(step));
    return run_action(gt::player_motion54_action::address, variant);
  }
  u32 kind_switch = 0, window = 0;
};

TEST_F(Motion54Test, FirstFrameByVariant) {
  const std::string common = "timer(pc,0)";
  const struct {
    u32 variant;
    bool local;
    Log expected;
  } CASES[] = {
      {0, true, {"motion(pc,54,4,0)", common, "anim(pc,0,0,0)"}},
      {1, true, {"motion(pc,55,4,0)", common, "anim(pc,0,0,0)"}},
      {2, true, {"motion(pc,54,4,0)", "sound(35)", common, "anim(pc,0,0,0)"}},
      {2, false, {"motion(pc,54,4,0)", common, "anim(pc,0,0,0)"}},
      {3, true, {"motion(pc,54,4,0)", common, "anim(pc,0,0,0)"}},
      {4, false, {"motion(pc,54,4,0)", common, "anim(pc,0,0,0)"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant * 10 + c.local);
    // Any index other than LOCAL_INDEX makes the character remote, which drops the sound for
    // variant 2.
    psp_store_u16(PC + 486, c.local ? LOCAL_INDEX : LOCAL_INDEX + 1);
    psp_store_u16(PC + 862, 0);
    // A nonzero start value makes the clearing to 0 visible.
    psp_store_u8(PC + 470, 9);
    psp_store_u8(PC + 1362, 0);
    psp_store_u32(PC + 1556, 0);
    kind_switch = 0x100;  // low byte 0
    EXPECT_EQ(frame(c.variant, 0), c.expected);
    EXPECT_EQ(psp_load_u8(PC + 469), 1u);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    EXPECT_EQ(psp_load_u16(PC + 862), c.variant >= 2 ? 5u : 0u);
    EXPECT_EQ(psp_load_u8(PC + 1362), c.variant == 3 ? 60u : 0u);
    // Variant 4 is remote in this table, yet the flag is set, because the action stores it before
    // testing for the local player.
    EXPECT_EQ(psp_load_u32(PC + 1556), c.variant == 4 ? 0x200u : 0u);
  }
  kind_switch = 1;
  psp_store_u8(PC + 1362, 0);
  frame(3, 0);
  EXPECT_EQ(psp_load_u8(PC + 1362), 0u);
}

TEST_F(Motion54Test, VariantFourPaysOutTheListedItemsValue) {
  psp_store_u32(ITEM_DATA_TABLE + 24 * 7 + 16, 100);
  psp_store_u32(ITEM_DATA_TABLE + 24 * 9 + 16, 0x40000000);
  entries({{7, 3}, {9, 4}, {7, -1}, {0, 5}, {7, 50}}, 5);  // stops at the id 0
  // 100 * 3 + 0x40000000 * 4 (wraps to 0) + 100 * -1 = 200
  EXPECT_EQ(frame(4, 0), (Log{"motion(pc,54,4,0)", "counter_f0(" + std::to_string(GAME_STATE) + ",200)", "scaled(200,1)",
                              "counter_e8(" + std::to_string(GAME_STATE) + ",1200)",
                              "clear(" + std::to_string(MENU) + ")", "sound(35)", "timer(pc,0)", "anim(pc,0,0,0)"}));
  entries({{7, 3}}, 0);  // no entries: both sums are 0, the counters are still called
  const Log log = frame(4, 0);
  EXPECT_EQ(log[1], "counter_f0(" + std::to_string(GAME_STATE) + ",0)");
  EXPECT_EQ(log[2], "scaled(0,1)");
  // With a count of 1 the second entry is not added, giving 300 and not 400.
  entries({{7, 3}, {7, 1}}, 1);  // the count bounds the walk
  EXPECT_EQ(frame(4, 0)[1], "counter_f0(" + std::to_string(GAME_STATE) + ",300)");
}

TEST_F(Motion54Test, FrameWaitHandOverAndCue) {
  psp_store_u16(PC + 4408, 4);
  window = 0;
  psp_store_u32(PC + 4380, 0x80);
  EXPECT_EQ(frame(1, 1), (Log{"window(4)", "refresh", "area_sound(" + std::to_string(SOUND_REQUEST) + ",4)",
                              "obj_sound(" + std::to_string(SOUND_REQUEST) + ",6392)"}));
  EXPECT_EQ(psp_load_u8(PC + 470), 1u);
  EXPECT_EQ(frame(0, 1), (Log{"window(114)", "refresh"}));  // the cue is given once
  // Only the low byte of the answer is tested; 0x101 has a nonzero one, so the key frame counts as
  // reached.
  window = 0x101;
  listed = 1120;
  EXPECT_EQ(frame(0, 1), (Log{"window(114)", "attach(pc,4)", "find", "ui(" + std::to_string(MENU) + ",1,12,1120)",
                              "give(pc,1120,-100,0)"}));
  EXPECT_EQ(psp_load_u8(PC + 469), 2u);
  EXPECT_EQ(psp_load_u16(PC + 4408), 0u);
  // 0xFFFF means no listed item was found, so neither the request nor the give follows.
  listed = 0xFFFF;
  EXPECT_EQ(frame(0, 1), (Log{"window(114)", "attach(pc,4)", "find"}));
  listed = 1120;
  EXPECT_EQ(frame(2, 1), (Log{"window(114)", "find"}));
  EXPECT_EQ(frame(1, 1), (Log{"window(4)", "attach(pc,4)", "find"}));
  EXPECT_EQ(frame(3, 1), (Log{"window(114)", "find"}));  // variants 2 to 4 attach nothing
  EXPECT_EQ(frame(4, 1), (Log{"window(114)", "find"}));
  // A remote character still attaches and advances its step, but the pouch search and hand-over
  // are skipped.
  make_remote();
  EXPECT_EQ(frame(0, 1), (Log{"window(114)", "attach(pc,4)"}));
  EXPECT_EQ(psp_load_u8(PC + 469), 2u);
}

TEST_F(Motion54Test, MotionEndAndStepThree) {
  // Bit 0 of flags holds the action in step 2. Once it is clear, variant 4 moves on to step 3
  // while the others make their closing call and keep the step.
  const struct {
    u32 variant, step, flags;
    Log expected;
    u32 step_after;
  } CASES[] = {
      {0, 2, 1, {}, 2},
      {0, 2, 0, {"update(pc,0,8,0)"}, 2},
      {3, 2, 0, {"req(pc,0,78,0)"}, 2},
      {4, 2, 0, {}, 3},
      {1, 7, 0, {"update(pc,0,8,0)"}, 7},  // a step of 4 or more is step 2
      {4, 255, 0, {}, 0},                    // wraps to 0 as the byte does
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant * 1000 + c.step);
    psp_store_u16(PC + 188, static_cast<u16>(c.flags));
    EXPECT_EQ(frame(c.variant, c.step), c.expected);
    EXPECT_EQ(psp_load_u8(PC + 469), c.step_after);
  }
  // With the 0x200 flag clear, step 3 finishes at once; with it set, it waits until the low byte
  // of the kind switch's answer is 1, as in 0x201.
  psp_store_u32(PC + 1556, 0);
  EXPECT_EQ(frame(4, 3), (Log{"update(pc,0,6,0)"}));
  psp_store_u32(PC + 1556, 0x200);
  kind_switch = 0;
  EXPECT_EQ(frame(4, 3), (Log{}));
  kind_switch = 0x201;
  EXPECT_EQ(frame(4, 3), (Log{"update(pc,0,6,0)"}));
}

}  // namespace
