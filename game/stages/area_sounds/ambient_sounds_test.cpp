// stage017's ambient sound: condition 95 gates it; on the ticks the period divides (signed, a zero
// period leaving the tick itself) the period is drawn anew, then the sound, at the fixed point;
// the descriptor walk always runs. The period's reset stores 150 and leaves v1 = 150.
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/stage017.h"

namespace {

namespace eb = game::eboot;

// Made-up guest addresses. Each manager gets its own, so a call handed the wrong pointer fails the
// check in its fake.
constexpr u32 OBJECT = 0x09E00000, STATE = 0x09000000, WORK = 0x09E10000, CONDITIONS = 0x09E20000,
              SOUND_MANAGER = 0x08C00000;
// The word both methods reach through STAGE_OBJECT_MEMBER; the update divides the tick by it and
// stores the new period there.
constexpr u32 PERIOD = OBJECT + 1120;

class AmbientSoundTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    load_stage(game::stage017::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    fake_fn(game::game_sub::id_condition_checks::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      EXPECT_EQ(reg(R_A1), 95u);
      reg(R_V0) = condition;
    });
    // Hands out the scripted draws in order. The assert leaves only this lambda, so a draw past
    // the end of the script fails the test and leaves v0 as it was.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_LT(next, randoms.size());
      reg(R_V0) = randoms[next++];
    });
    // Records a0 to a3, t0, t1 and t3, then the three stack words, then the four words t2 points
    // at. The copy has to be made during the call, because the point lies in the method's frame.
    fake_fn(eb::sound_effect_request_at::address, [this] {
      const u32 sp = reg(R_SP);
      sounds.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T3), psp_load_u32(sp),
                        psp_load_u32(sp + 4), psp_load_u32(sp + 8), psp_load_u32(reg(R_T2)), psp_load_u32(reg(R_T2) + 4),
                        psp_load_u32(reg(R_T2) + 8), psp_load_u32(reg(R_T2) + 12)});
      EXPECT_EQ(sp, STACK_TOP - 48);
      // The return address is saved at +28 of the 48-byte frame.
      EXPECT_EQ(psp_load_u32(sp + 28), GuestTest::RETURN_POINT);
    });
    fake_fn(eb::area_descriptor_walk::address, [this] {
      ++walks;
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
  }
  // Starts each run with fresh counters but leaves condition and randoms alone, so a test sets
  // those first.
  void run(u32 period, u16 tick) {
    psp_store_u32(PERIOD, period);
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, tick);
    next = 0;
    walks = 0;
    sounds.clear();
    reg(R_A0) = OBJECT;
    call(0x09D63238);
    EXPECT_EQ(walks, 1);
  }
  u32 condition = 1;
  std::vector<u32> randoms;
  size_t next = 0;
  int walks = 0;
  std::vector<std::vector<u32>> sounds;
};

TEST_F(AmbientSoundTest, ATickThePeriodDividesPlaysOneOfTheTwoSounds) {
  struct Case {
    u32 period;
    u16 tick;
    std::vector<u32> randoms;
    u32 new_period, sound;
  };
  // The low bit of the first draw picks the period, that of the second the sound: {3, 2} is odd
  // then even, so 360 and 106. 1050 is 7 * 150 and 1080 is 3 * 360. With period 0 the remainder is
  // the tick, so tick 0 still plays.
  const Case cases[] = {
      {150, 1050, {0, 0}, 210, 106}, {150, 1050, {1, 1}, 360, 107}, {150, 1050, {3, 2}, 360, 106},
      {0, 0, {2, 5}, 210, 107},      {360, 1080, {0x10001, 0}, 360, 106},
      {0xFFFFFFFF, 7, {0, 1}, 210, 107},  // a period of -1 divides every tick (signed)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.period << " " << c.tick);
    randoms = c.randoms;
    run(c.period, c.tick);
    EXPECT_EQ(next, 2u);
    EXPECT_EQ(psp_load_u32(PERIOD), c.new_period);
    ASSERT_EQ(sounds.size(), 1u);
    // The point is compared as raw float bits, so no rounding can hide a difference.
    EXPECT_EQ(sounds[0], (std::vector<u32>{SOUND_MANAGER, 6, c.sound, 0, 192, 20, 2, 0, 0, 0, 0x466D9B9A, 0xC1A00000,
                                           0x44E6E666, 0}));
  }
}

TEST_F(AmbientSoundTest, OtherTicksAndAFalseConditionPlayNothing) {
  struct Case {
    u32 condition, period;
    u16 tick;
  };
  // The remainders are 1050 + 1 over 150 = 1, 5 over 0 = 5, and 1050 over 360 = 330. The last two
  // cases have a tick that divides but a failing condition: 0x100 has a low byte of 0, and only
  // the low byte is compared with 1.
  for (const Case& c : {Case{1, 150, 1051}, Case{1, 0, 5}, Case{1, 360, 1050}, Case{0, 150, 1050}, Case{0x100, 150, 0}}) {
    SCOPED_TRACE(testing::Message() << c.condition << " " << c.period << " " << c.tick);
    condition = c.condition;
    // With an empty script, any draw at all fails in the random fake.
    randoms.clear();
    run(c.period, c.tick);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(psp_load_u32(PERIOD), c.period);
  }
}

TEST_F(AmbientSoundTest, TheResetStores150) {
  reg(R_A0) = OBJECT;
  // A marker that shows the reset leaves v0 untouched.
  reg(R_V0) = 0x1234;
  call(0x09D63228);
  EXPECT_EQ(psp_load_u32(PERIOD), 150u);
  EXPECT_EQ(reg(R_V1), 150u);
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

}  // namespace
