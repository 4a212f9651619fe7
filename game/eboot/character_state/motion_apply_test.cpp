// The per-frame motion requests with their speed rules, the blended start by id and the shared
// motion bank lookup.
#include <gtest/gtest.h>

#include <cmath>

#include "game/eboot/character_state/call_log_test_fixture.h"
#include "host/core/game_hooks.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

constexpr u32 C = 0x08B00000;
constexpr u32 GS = 0x08A80000;
constexpr u32 VT = 0x08B43000, MOTION_FOR_ID = 0x08B44000;
constexpr u32 PM = 0x08B45000, BANK = 0x08B60000;

class MotionApplyTest : public CallLogTest {
 protected:
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(C, VT);
    // The lookup is reached through the table whose address is the character's first word, so both
    // this slot and the store at C must be set before a request can start.
    psp_store_u32(VT + 32, MOTION_FOR_ID);
    // The number after the name is how many arguments are logged after a0, which is checked
    // against the address given next.
    log_fn(MOTION_FOR_ID, "motion", 1, C, [this] { reg(R_V0) = known(reg(R_A1)) ? 0x09100000 + reg(R_A1) : 0; });
    log_fn(eb::anim_layer_motion_start::address, "start", 4, C + 128);
    log_fn(eb::actor_layers_apply::address, "layers", 0, C);
    // The blend length travels in a2 as an integer. The float register, which held it on entry,
    // must be cleared before the restart.
    log_fn(eb::model_layer_motion_restart::address, "restart", 3, C + 128,
           [this] { EXPECT_EQ(guest_regs.f[12], 0.0f); });
    // Ordinary motions multiply their base step by this factor, so 1.0 leaves the base unchanged.
    psp_store_float(C + 1692, 1.0f);
  }
  void TearDown() override {
    // The 60 fps switch is set outside guest memory, and the last step case leaves it on.
    psp_set_fps60_enabled(false);
    CallLogTest::TearDown();
  }
  static bool known(u32 id) { return id != 99 && id != 199; }
  void apply() {
    log.clear();
    reg(R_A0) = C;
    call(eb::actor_motion_requests_apply::address);
  }
  static std::string rec(u32 id) { return std::to_string(0x09100000 + id); }
};

// Covers the order of the rules: the freeze byte wins over the slow countdown, which wins over the
// motion id. With factor 1.5, motion 1 steps by 3.0 normally and by 1.5 at 60 fps, while 1415 with
// the mode bit clear stays at 3.0 either way.
TEST_F(MotionApplyTest, FrameStepRules) {
  struct Case {
    u32 freeze, slow, id;
    bool fps60, mode_bit, pacing_off;
    f32 base, step_before;
    u32 want0, want1, slow_after;  // bit patterns of +148 and +212
  } cases[] = {
      {1, 3, 5, false, false, false, 1.0f, 1.5f, 0x00000000, 0x00000000, 3},
      {0, 3, 5, false, false, false, 1.0f, 1.5f, 0x3E4CCCCD, 0x3E4CCCCD, 2},
      {0, 0, 34, false, false, false, 1.0f, 0.2f, 0x3E4CCCCD, 0x12345678, 0},
      {0, 0, 3, true, false, false, 1.0f, 0.2f, 0x3E4CCCCD, 0x12345678, 0},
      {0, 0, 35, true, false, false, 1.0f, 0.2f, 0x3E4CCCCD, 0x12345678, 0},
      {0, 0, 1841, true, false, false, 1.0f, 0.2f, 0x3E4CCCCD, 0x12345678, 0},
      {0, 0, 405, true, false, false, 1.0f, 0.5f, 0x3F800000, 0x3F800000, 0},
      {0, 0, 405, true, false, false, 1.0f, 1.0f, 0x3F800000, 0x3F800000, 0},
      {0, 0, 405, true, false, false, 1.0f, 1.5f, 0x3FC00000, 0x12345678, 0},
      {0, 0, 423, false, false, false, 3.0f, 1.5f, 0x40000000, 0x40000000, 0},
      {0, 0, 413, false, false, false, 3.0f, 2.5f, 0x40200000, 0x12345678, 0},
      {0, 0, 1415, true, false, false, 1.5f, 9.0f, 0x40400000, 0x40400000, 0},
      {0, 0, 1418, false, false, false, 1.5f, 9.0f, 0x40400000, 0x40400000, 0},
      {0, 0, 1418, true, true, false, 1.5f, 0.5f, 0x3F800000, 0x3F800000, 0},
      {0, 0, 1415, true, true, false, 1.5f, 9.0f, 0x41100000, 0x12345678, 0},
      {0, 0, 1, false, false, false, 1.5f, 9.0f, 0x40400000, 0x40400000, 0},
      {0, 0, 1, true, false, false, 1.5f, 9.0f, 0x3FC00000, 0x3FC00000, 0},
      {0, 0, 1, true, false, true, 1.5f, 9.0f, 0x40400000, 0x40400000, 0},
      {0, 0, 404, true, true, false, 0.5f, 9.0f, 0x3F000000, 0x3F000000, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.id << " fps60 " << k.fps60 << " step " << k.step_before);
    psp_store_u8(C + 828, k.freeze);
    // A slow frame uses up one count, 3 to 2. A frozen frame returns earlier and leaves it at 3.
    psp_store_u8(C + 1368, k.slow);
    psp_store_u16(C + 804, k.id);
    psp_set_fps60_enabled(k.fps60);
    // Both values share their upper bits, so the result can depend on bit 0 alone.
    psp_store_u32(GS + 0x6AF14, k.mode_bit ? 0xF1 : 0xF0);
    // The two words differ in the lowest bit: the pacing test compares the whole bit pattern, and
    // just the exact match brings the base step back to 2.0 at 60 fps.
    psp_store_u32(0x090AF21C, k.pacing_off ? 0x43FA0000 : 0x43FA0001);
    psp_store_float(C + 1692, k.base);
    psp_store_float(C + 148, k.step_before);
    // A marker that shows whether layer 1 was written. Paced motion 405 at 60 fps raises 0.5 to
    // 1.0 on both layers, but a step of 1.5 is already above the base, so the marker survives.
    psp_store_u32(C + 212, 0x12345678);
    // Both applied bits are set, which keeps lookups and starts out of the log.
    psp_store_u32(C + 1556, 0x180);
    apply();
    EXPECT_EQ(psp_load_u32(C + 148), k.want0);
    EXPECT_EQ(psp_load_u32(C + 212), k.want1);
    EXPECT_EQ(psp_load_u8(C + 1368), k.slow_after);
    EXPECT_EQ(log, (Log{"layers"}));
  }
}

// A comparison with NaN is false, so the "not above the base" test fails and neither layer's step
// is written.
TEST_F(MotionApplyTest, NotANumberStepIsKeptForThePacedGroup) {
  psp_store_u16(C + 804, 406);
  psp_store_float(C + 148, std::nanf(""));
  psp_store_u32(C + 212, 7);
  psp_store_u32(C + 1556, 0x180);
  apply();
  EXPECT_TRUE(std::isnan(psp_load_float(C + 148)));
  EXPECT_EQ(psp_load_u32(C + 212), 7u);
}

TEST_F(MotionApplyTest, PendingRequestsStartOnce) {
  psp_store_u16(C + 804, 12);
  psp_store_u16(C + 806, 112);
  psp_store_u16(C + 812, 5);
  psp_store_u16(C + 814, 6);
  // The blend halfword is sign-extended before the call, so it arrives as -3.
  psp_store_u16(C + 820, 0xFFFD);  // -3
  psp_store_u16(C + 822, 4);
  // Every bit but 0x80 and 0x100 is set, so the later check for all ones also proves that the
  // other flags are preserved.
  psp_store_u32(C + 1556, 0xFFFFFE7F);
  apply();
  EXPECT_EQ(log, (Log{"motion 12", "start " + rec(12) + " 5 -3 0", "motion 112", "start " + rec(112) + " 6 4 1",
                      "layers"}));
  EXPECT_EQ(psp_load_u32(C + 1556), 0xFFFFFFFFu);
  apply();
  EXPECT_EQ(log, (Log{"layers"}));
  // Only layer 1 pending.
  psp_store_u32(C + 1556, 0x80);
  apply();
  EXPECT_EQ(log, (Log{"motion 112", "start " + rec(112) + " 6 4 1", "layers"}));
  // A motion the object does not know is dropped with its bit set.
  psp_store_u16(C + 804, 99);
  psp_store_u16(C + 806, 199);
  psp_store_u32(C + 1556, 0);
  apply();
  EXPECT_EQ(log, (Log{"motion 99", "motion 199", "layers"}));
  EXPECT_EQ(psp_load_u32(C + 1556), 0x180u);
}

// For all layers, the id grows by 100 per layer, so 120 becomes 220 and 320, and the record in a2
// is ignored. For one layer, that record is used as given and no lookup happens. Blend frames are
// cut toward zero: 7.9 gives 7 and -2.5 gives -2.
TEST_F(MotionApplyTest, BlendByIdOnEveryLayerOrOne) {
  struct Case {
    u32 layers, layer;
    f32 blend;
    Log want;
  } cases[] = {
      {3, 0xFFFFFFFF, 7.9f, {"motion 120", "restart " + rec(120) + " 7 0", "motion 220", "restart " + rec(220) + " 7 1",
                             "motion 320", "restart " + rec(320) + " 7 2"}},
      {2, 0xFFFFFFFF, 0.0f, {"motion 120", "restart " + rec(120) + " 0 0", "motion 220", "restart " + rec(220) + " 0 1"}},
      {0, 0xFFFFFFFF, 3.0f, {}},
      {3, 2, 5.5f, {"restart 1234 5 2"}},
      {3, 0, -2.5f, {"restart 1234 -2 0"}},
      {1, 1, 3000000000.0f, {"restart 1234 " + std::to_string(static_cast<s32>(852516352u | 0xFFFF8000u)) + " 1"}},
      {1, 1, 2147483648.0f, {"restart 1234 -32768 1"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.blend);
    // The animator's layer count bounds the loop, so a count of 0 makes no calls at all.
    psp_store_u16(C + 418, k.layers);
    psp_store_u16(C + 804, 55);
    log.clear();
    reg(R_A0) = C;
    reg(R_A1) = 120;
    reg(R_A2) = 1234;
    reg(R_A3) = k.layer;
    guest_regs.f[12] = k.blend;
    call(eb::actor_motion_blend_by_id::address);
    EXPECT_EQ(log, k.want);
    // The restart must leave the character's stored motion id as it was.
    EXPECT_EQ(psp_load_u16(C + 804), 55u);
  }
}

TEST_F(MotionApplyTest, SharedBankLookup) {
  psp_store_u32(0x09A4F0C4, PM);
  psp_store_u32(PM + 64, BANK);
  psp_store_u32(BANK + 8 * 3, 5);        // group 3: five motions
  // Each group has a count followed by the offset of its record table. That offset and the table's
  // entries are both relative to the start of the bank, so id 304 takes entry 4 of group 3 and
  // yields BANK + 0x300.
  psp_store_u32(BANK + 8 * 3 + 4, 0x100);
  for (u32 i = 0; i < 5; ++i) psp_store_u32(BANK + 0x100 + 4 * i, 0x200 + 0x40 * i);
  // Entry 2 is marked as absent, so id 302 gives 0 although it lies within the group's count.
  psp_store_u32(BANK + 0x100 + 8, 0xFFFFFFFF);
  psp_store_u32(BANK + 8 * 0, 0);
  // Stands in for the object's own bank. The distinct result shows which path answered, and the a0
  // check shows that the object is passed on unchanged.
  fake_fn(eb::model_motion_lookup::address, [this] {
    EXPECT_EQ(reg(R_A0), C);
    reg(R_V0) = 0x0DD00000 + reg(R_A1);
  });
  struct Case {
    u32 manager, bank, id, want;
  } cases[] = {
      {PM, BANK, 300, BANK + 0x200},  {PM, BANK, 304, BANK + 0x300}, {PM, BANK, 302, 0},
      {PM, BANK, 305, 0},             {PM, BANK, 5, 0},              {PM, BANK, 1005, 0x0DD00000 + 1005},
      {PM, BANK, 999 + 1, 0x0DD00000 + 1000}, {PM, 0, 300, 0x0DD00000 + 300}, {0, BANK, 300, 0x0DD00000 + 300},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    // Either a null manager or a null bank sends the lookup to the object's own bank, whereas an
    // id missing from a loaded shared bank returns 0 without that fallback.
    psp_store_u32(0x09A4F0C4, k.manager);
    psp_store_u32(PM + 64, k.bank);
    reg(R_A0) = C;
    reg(R_A1) = k.id;
    call(eb::motion_bank_lookup::address);
    EXPECT_EQ(reg(R_V0), k.want);
  }
}

}  // namespace
