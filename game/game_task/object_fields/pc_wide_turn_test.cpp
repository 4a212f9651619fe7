// The wide-turn condition of the player character and its angle test.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs pc_wide_turn_test and angle_diff_outside_70 on a player record at PC, with fakes standing
// in for the routines they call. SetUp leaves a player that passes, so a test can change one input
// and pin a result of 0 on it. The fakes read kind_test and flag_8000 when called, so cases change
// the answers without installing them again.
class WideTurnTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    fake_skills();
    fake_fn(eb::actor_halfword1260_kind_test::address, [this] { reg(R_V0) = kind_test; });
    fake_fn(eb::actor_flag_mask_test::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x8000u);
      reg(R_V0) = flag_8000;
    });
    // A character that passes every test: kind 0, flagged, counter 75, facing 0, wanted 0x8000.
    psp_store_u16(PC + 1370, 75);
    psp_store_u32(PC + 1040, 0x8);
    // Half a turn apart: 0x8000 plus the quarter-turn bias gives 0xC000 (49152), past the 29127
    // bound, so the angle test answers 1.
    psp_store_u16(PC + 864, 0x8000);
  }
  u32 test() {
    reg(R_A0) = PC;
    run(gt::pc_wide_turn_test::address);
    return reg(R_V0);
  }
  u32 kind_test = 0;
  u32 flag_8000 = 1;
};

TEST_F(WideTurnTest, AngleTestIsOutsideSeventyDegrees) {
  struct Case {
    u32 a, b, result;
  };
  // Both edges: 12742 + 16384 = 29126 is still inside and 12743 reaches 29127; the other way,
  // 16384 - 12742 = 3642 is inside and 3641 is not. 0x1000CE3A has the low half of -12742, so it
  // also lands on 3642.
  const Case CASES[] = {
      {0, 0, 0},     {0x8000, 0, 1},     {12742, 0, 0},       {12743, 0, 1},       {0, 12742, 0},
      {0, 12743, 1}, {0x1000CE3A, 0, 0}, {0x10000 + 5, 5, 0}, {0xFFFF, 0xFFFF, 0}, {100, 100 + 12743, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = c.a;
    reg(R_A2) = c.b;
    run(gt::angle_diff_outside_70::address);
    EXPECT_EQ(reg(R_V0), c.result);
  }
}

TEST_F(WideTurnTest, EachTestRefusesInTurn) {
  // The untouched player must pass first, or the zeros below would prove nothing.
  EXPECT_EQ(test(), 1u);
  struct Case {
    const char* name;
    u32 offset, width, value;
  };
  // "kind 1" fails because kind_test is 0, and the flag byte cases because skill 44 is absent.
  const Case CASES[] = {
      {"pending damage -1", 952, 2, 0xFFFF},
      {"state 14", 970, 2, 14},
      {"state 15", 970, 2, 15},
      {"counter 74", 1370, 2, 74},
      {"flag byte 0x40", 974, 1, 0x40},
      {"flag byte 0x80", 974, 1, 0x80},
      {"kind 2", 488, 1, 2},
      {"kind 1", 488, 1, 1},
      {"action flag clear", 1040, 4, 0x7},
      {"falling", 640, 1, 2},
      {"facing near", 864, 2, 12742},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    const u32 old = c.width == 1   ? psp_load_u8(PC + c.offset)
                    : c.width == 2 ? psp_load_u16(PC + c.offset)
                                   : psp_load_u32(PC + c.offset);
    // Stores at the field's own width, so neighbouring bytes keep their values.
    auto put = [&](u32 v) {
      if (c.width == 1) {
        psp_store_u8(PC + c.offset, v);
      } else if (c.width == 2) {
        psp_store_u16(PC + c.offset, v);
      } else {
        psp_store_u32(PC + c.offset, v);
      }
    };
    put(c.value);
    EXPECT_EQ(test(), 0u);
    put(old);
  }
  EXPECT_EQ(test(), 1u);
}

TEST_F(WideTurnTest, SkillsKindsAndTheFreeTurn) {
  struct Case {
    const char* name;
    u32 kind, flag974, main, kind_answer, flag_answer;
    std::set<u32> skills;
    u32 result;
  };
  // With flag_answer 0, a pass needs main bit 0x20 together with skill 45 or a kind test answer of
  // 1.
  const Case CASES[] = {
      {"kinds 3, 4 and 9 pass", 3, 0, 0, 0, 1, {}, 1},
      {"kind 9", 9, 0, 0, 0, 1, {}, 1},
      {"kind 4", 4, 0, 0, 0, 1, {}, 1},
      {"kind 1 with the kind test", 1, 0, 0, 1, 1, {}, 1},
      {"flag byte with skill 44", 0, 0xC0, 0, 0, 1, {44}, 1},
      {"flag byte bit 0x20 needs no skill", 0, 0x20, 0, 0, 1, {}, 1},
      {"no 0x8000 flag", 0, 0, 0, 0, 0, {}, 0},
      {"no 0x8000 flag, skill 45 without bit 0x20", 0, 0, 0, 0, 0, {45}, 0},
      {"no 0x8000 flag, skill 45 and bit 0x20", 0, 0, 0x20, 0, 0, {45}, 1},
      {"no 0x8000 flag, kind test and bit 0x20", 1, 0, 0x20, 1, 0, {}, 1},
      {"no 0x8000 flag, bit 0x20 alone", 0, 0, 0x20, 0, 0, {}, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_store_u8(PC + 488, c.kind);
    psp_store_u8(PC + 974, c.flag974);
    psp_store_u32(PC + 1556, c.main);
    kind_test = c.kind_answer;
    flag_8000 = c.flag_answer;
    skills = c.skills;
    EXPECT_EQ(test(), c.result);
  }
}

}  // namespace
