/*
 * Runs the ignore test and the measuring step as pieces of the scan, from registers and a stack
 * frame set up by hand. A fake stands in for the scan's loop head: it records the slot, best
 * distance and best actor it is handed, then unwinds the frame, so one entry deals with one actor.
 * A run that ends the scan leaves that record empty and gives its actor back in v0. Guest memory
 * written for one run stays for the next within a test, so later steps build on earlier ones.
 */
#include "game/game_task/companion/partner_test_fixture.h"

namespace gt = game::game_task;

namespace {

class PartnerTargetScanTest : public PartnerTest {
 protected:
  static constexpr u32 ACTOR = 0x08C40000;
  static constexpr u32 BEST = 0x08C41000;  // the best actor so far
  static constexpr u32 PARTS = 0x08C4C000;
  static constexpr u32 KIND = 30;
  // Must equal the sp that enter_piece derives from a frame size of 128, since the fake and scan()
  // address the save slots through it.
  static constexpr u32 FRAME = STACK_TOP - 128;

  void SetUp() override {
    PartnerTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u32(0x09BB89B0 + 464 * KIND + 80, PARTS);
    psp_store_u16(PARTS, 127);  // one part at the origin
    // 0xFFFF where the next 40-byte entry would start ends the part list; the same value in entry
    // 0 leaves the actor without a part.
    psp_store_u16(PARTS + 40, 0xFFFF);
    // The size multiplies the part radius: r = 7.85 takes 15.7 off the distance.
    psp_store_float(ACTOR + 544, 2.0f);
    // The scan's loop head (the scan's own code): what it is handed, then the scan's end.
    fake_fn(gt::target_scan_plain_loop::address, [this] {
      // Recorded before the restore below, which overwrites s2, s3 and s6 with the owner's saved
      // values. The restore itself is needed because enter_piece checks the saved registers, ra
      // and sp after the run.
      looped.push_back({kit::reg(R_S2), kit::reg(R_S3), kit::reg(R_S6)});
      kit::reg(R_V0) = kit::reg(R_S6);
      for (u32 k = 0; k < 8; ++k) kit::reg(static_cast<int>(R_S0 + k)) = psp_load_u32(FRAME + 64 + 4 * k);
      kit::reg(R_RA) = psp_load_u32(FRAME + 96);
      kit::reg(R_SP) = STACK_TOP;
    });
  }
  struct Seen {
    u32 slot, best, actor;
  };
  // Enters `entry` for the actor at distance d along z (part radius r), with the best so far.
  void scan(u32 entry, f32 d, f32 r, u32 best, u32 range2 = 300, u32 slot = 4, u32 flag = 0) {
    psp_store_float(ACTOR + 520, d);
    psp_store_float(PARTS + 12, r);
    // The saved f20 to f22 are 20.5, 21.5 and 22.5, different from the live values set next, so a
    // restore that is left out shows.
    for (u32 k = 0; k < 3; ++k) psp_store_float(FRAME + 100 + 4 * k, 20.5f + static_cast<f32>(k));
    guest_regs.f[20] = 300.0f;
    guest_regs.f[21] = 0.0f;
    guest_regs.f[22] = 0.0f;
    reg(R_S1) = ACTOR;
    reg(R_S2) = slot;
    // The measuring step compares this as a signed number, so 0xFFFFFFFB means a best of -5.
    reg(R_S3) = best;
    reg(R_S4) = range2;
    reg(R_S5) = PC;
    reg(R_S6) = BEST;
    reg(R_S7) = flag;
    looped.clear();
    enter_piece(entry, 128, 96,
                {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_S3, 76}, {R_S4, 80}, {R_S5, 84}, {R_S6, 88}, {R_S7, 92}});
  }
  void measure(f32 d, f32 r, u32 best, u32 range2 = 300) { scan(gt::target_scan_plain_measure::address, d, r, best, range2); }
  std::vector<Seen> looped;
};

TEST_F(PartnerTargetScanTest, IgnoreListUnlessLeftOut) {
  psp_store_u32(PC + 4804 + 8 * 2, ACTOR);
  psp_store_u8(PC + 4808 + 8 * 2, 1);
  scan(gt::target_scan_plain_ignore_test::address, 100.0f, 0.0f, 1000);
  ASSERT_EQ(looped.size(), 1u);
  EXPECT_EQ(looped[0].slot, 5u);
  EXPECT_EQ(looped[0].actor, BEST) << "passed over";
  scan(gt::target_scan_plain_ignore_test::address, 100.0f, 0.0f, 1000, 300, 4, 1);
  ASSERT_EQ(looped.size(), 1u);
  EXPECT_EQ(looped[0].actor, ACTOR) << "the list left out";
  // The first entry holding the actor decides.
  psp_store_u32(PC + 4804, ACTOR);
  // Entry 2 still holds the actor with roll 1, but the search stops at entry 0, whose roll lets
  // the actor through.
  psp_store_u8(PC + 4808, 0);
  scan(gt::target_scan_plain_ignore_test::address, 100.0f, 0.0f, 1000);
  EXPECT_EQ(looped[0].actor, ACTOR);
  psp_store_u8(PC + 4808, 2);
  scan(gt::target_scan_plain_ignore_test::address, 100.0f, 0.0f, 1000);
  EXPECT_EQ(looped[0].actor, ACTOR) << "only roll 1 ignores";
}

struct MeasureCase {
  f32 d, r;
  u32 best, posture;
  f32 height;
  bool taken;
  u32 best_after;
};

TEST_F(PartnerTargetScanTest, NearerCandidatesBecomeTheBestInWholeUnits) {
  const MeasureCase cases[] = {
      {500.9f, 0, 1000, 0, 0, true, 500},
      {500.2f, 0, 500, 0, 0, false, 500},    // the truncated best: 500.2 is not nearer than 500
      {499.9f, 0, 500, 0, 0, true, 499},
      {1000.0f, 0, 1000, 0, 0, false, 1000},  // the range itself is not taken
      {10.0f, 7.85f, 1000, 0, 0, true, 0xFFFFFFFB},  // 10 - 15.7: -5.7 truncates to -5
      {10.0f, 7.85f, 0xFFFFFFFB, 0, 0, true, 0xFFFFFFFB},  // -5.7 < -5
      {10.0f, 7.0f, 0xFFFFFFFC, 0, 0, false, 0xFFFFFFFC},  // -4 is not nearer
      {100.0f, 0, 1000, 4, 0, false, 1000},   // sub-step 4: never
      {100.0f, 0, 1000, 3, 0, true, 100},
      {299.0f, 0, 1000, 2, 0, true, 299},     // sub-step 2 within its range
      {300.0f, 0, 1000, 2, 0, false, 1000},
      {100.0f, 0, 1000, 2, 299.9f, true, 100},  // its lowest point below 300 up
      {100.0f, 0, 1000, 2, 300.0f, false, 1000},
  };
  // Truncation goes toward zero. A positive best is therefore stored slightly too near: after
  // 500.9 is kept as 500, an actor at 500.2 loses. A negative one is stored slightly too far, so
  // -5.7 beats its own stored -5 and is taken again.
  for (const MeasureCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "d " << c.d << " r " << c.r << " best " << static_cast<s32>(c.best)
                                    << " posture " << c.posture << " height " << c.height);
    psp_store_u8(ACTOR + 640, c.posture);
    psp_store_float(ACTOR + 516, c.height);
    measure(c.d, c.r, c.best);
    ASSERT_EQ(looped.size(), 1u);
    EXPECT_EQ(looped[0].slot, 5u);
    EXPECT_EQ(looped[0].actor, c.taken ? ACTOR : BEST);
    EXPECT_EQ(looped[0].best, c.best_after);
  }
}

// When the listed-action test answers 1, the posture rules are skipped. Posture 4 would otherwise
// reject the actor, and posture 2 would fail on both the 300 range and the height. The best
// becomes 700 despite the height of 5000 because the distance is horizontal.
TEST_F(PartnerTargetScanTest, ListedStatesAreCandidatesInAnySubstep) {
  psp_store_u8(ACTOR + 488, 83);
  // Parts are found through the actor's kind, so the new kind needs its own pointer to them.
  psp_store_u32(0x09BB89B0 + 464 * 83 + 80, PARTS);
  psp_store_u8(ACTOR + 664, 2);
  psp_store_u8(ACTOR + 665, 34);
  psp_store_u8(ACTOR + 640, 4);
  psp_store_float(ACTOR + 516, 5000.0f);
  measure(700.0f, 0.0f, 1000, 300);
  EXPECT_EQ(looped[0].actor, ACTOR);
  EXPECT_EQ(looped[0].best, 700u);
  psp_store_u8(ACTOR + 640, 2);
  measure(700.0f, 0.0f, 1000, 300);
  EXPECT_EQ(looped[0].actor, ACTOR) << "no sub-step-2 range either";
}

TEST_F(PartnerTargetScanTest, NoPartNoChangeAndTheLastSlotReturnsTheBest) {
  psp_store_u16(PARTS, 0xFFFF);
  measure(1.0f, 0.0f, 1000);
  ASSERT_EQ(looped.size(), 1u);
  EXPECT_EQ(looped[0].actor, BEST);
  EXPECT_EQ(looped[0].best, 1000u);
  psp_store_u16(PARTS, 127);
  // Slot 19 steps to 20, which fails the loop test, so the piece closes the frame itself and the
  // fake is not entered.
  scan(gt::target_scan_plain_measure::address, 1.0f, 0.0f, 1000, 300, 19);
  EXPECT_TRUE(looped.empty()) << "after slot 19 the scan ends";
  EXPECT_EQ(reg(R_V0), ACTOR);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(guest_regs.f[20 + k], 20.5f + static_cast<f32>(k)) << "f" << 20 + k;
  }
}

}  // namespace
