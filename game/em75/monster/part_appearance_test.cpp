// The em75 kind-88 part appearance (the alpha copy, the group rules, the group-4 rules through the
// table) and the part break check by kind and part.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/model_material.h"
#include "game_records/em75/globals.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Checks which materials em75_part_alpha_update leaves visible and which request
// em75_part_break_check passes on. The game calls are faked, and the fixture fields count and bits
// steer the fakes' answers. draw() runs one group and returns the alphas by list position, where A
// means copied from the actor and 0 means hidden. The break check is driven from a table of kind,
// part, hit points and part states, with the requests collected by a fake.
constexpr u32 ACTOR = 0x08C00000, MODEL = 0x08C10000, MATERIALS = 0x08C20000, LIST = 0x08C30000;
constexpr u32 A = 200;

class Em75PartAppearanceTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(ACTOR + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(ACTOR + GAME_ACTOR_DRAWN_ENTRIES, MATERIALS);
    psp_store_u8(ACTOR + GAME_ACTOR_FADE_LEVEL, A);
    // The list runs backwards, so position 0 names material 11 and position 5 material 6. Code
    // that took the position for the material index would write to the wrong records.
    for (u32 p = 0; p < 12; ++p) psp_store_u8(LIST + p, 11 - p);
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      reg(R_V0) = count;
    });
    fake_fn(eb::model_part_slot_ptr::address, [] { kit::reg(R_V0) = LIST; });
    // Answers with the asked bit of the field bits: with bits = 2, asking for bit 1 gives 1 and
    // asking for bit 2 gives 0.
    fake_fn(gt::actor_halfword_1908_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The walk's roles and frame, which the case blocks of their own rely on.
      EXPECT_EQ(reg(R_S4), ACTOR);
      EXPECT_EQ(reg(R_S5), count);
      // draw() seeds s0 to s5 with 0x100 to 0x105, so the saved s1, s3 and s4 must read 0x101,
      // 0x103 and 0x104 at their frame offsets.
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 8), 0x101u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 16), 0x103u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 20), 0x104u);
      reg(R_V0) = (bits >> reg(R_A1)) & 1;
    });
  }
  // Draws one group and returns its alphas in list order. Every material starts at 7, a value
  // neither the copy nor the hiding writes here, so a skipped material can be told apart.
  std::vector<u32> draw(u32 group) {
    for (u32 m = 0; m < 12; ++m) psp_store_u8(MATERIALS + MODEL_MATERIAL_SIZE * m + MODEL_MATERIAL_ALPHA, 7);
    for (u32 r = 16; r <= 21; ++r) reg(r) = 0x100 + r - 16;
    reg(R_A0) = ACTOR;
    reg(R_A1) = group;
    call(em::em75_part_alpha_update::address);
    // The routine uses s0 to s5 for its loop and must hand the caller's values back.
    for (u32 r = 16; r <= 21; ++r) EXPECT_EQ(reg(r), 0x100 + r - 16);
    std::vector<u32> a;
    // 11 - p undoes the reversed list, so entry p of the result belongs to position p.
    for (u32 p = 0; p < count; ++p) a.push_back(psp_load_u8(MATERIALS + MODEL_MATERIAL_SIZE * (11 - p) + MODEL_MATERIAL_ALPHA));
    return a;
  }
  void state(u32 part, u32 v) { psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * part, v); }
  // The list and the material array are filled for 12 entries, so count must not exceed 12.
  u32 count = 6, bits = 0;
};

TEST_F(Em75PartAppearanceTest, Groups0To3) {
  // Part 0 at 2 hides position 1 and keeps 2. Bit 1 set hides position 3 and keeps 4. The second
  // draw reverses both conditions, and the hidden positions swap to 2 and 4.
  state(0, 2);
  bits = 2;
  EXPECT_EQ(draw(0), (std::vector<u32>{A, 0, A, 0, A, A}));
  state(0, 1);
  bits = 0;
  EXPECT_EQ(draw(0), (std::vector<u32>{A, A, 0, A, 0, A}));
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1060);
  EXPECT_EQ(draw(1), (std::vector<u32>{0, A, A, A, A, A}));
  for (const u32 motion : {1065u, 1083u}) {
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, motion);
    EXPECT_EQ(draw(1), (std::vector<u32>{A, A, A, A, A, A}));
  }
  // The motion goes back to an ordinary one, so only bit 0 of the mode byte can keep position 0
  // visible.
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1060);
  psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, 1);
  EXPECT_EQ(draw(1), (std::vector<u32>{A, A, A, A, A, A}));
  // Group 2 reads two parts: part 4 decides positions 1 and 2, part 6 positions 3 and 4. The
  // values lie on both sides of the threshold 2.
  state(4, 2);
  state(6, 1);
  EXPECT_EQ(draw(2), (std::vector<u32>{A, 0, A, A, 0, A}));
  state(4, 0);
  state(6, 3);
  EXPECT_EQ(draw(2), (std::vector<u32>{A, A, 0, 0, A, A}));
  // Groups 3 and 5 have no rule, so the actor's alpha stays on every position.
  EXPECT_EQ(draw(3), std::vector<u32>(6, A));
  EXPECT_EQ(draw(5), std::vector<u32>(6, A));
  // With a count of 0 the loop must not run even once; material 11, the first in the list,
  // therefore keeps its 7.
  count = 0;
  EXPECT_TRUE(draw(0).empty());
  EXPECT_EQ(psp_load_u8(MATERIALS + MODEL_MATERIAL_SIZE * 11 + MODEL_MATERIAL_ALPHA), 7u);
}

TEST_F(Em75PartAppearanceTest, Group4RulesThroughTheTable) {
  // One block address per position 0 to 7. The last is the loop tail itself, so position 7 has no
  // hiding rule.
  const u32 rules[8] = {0x09d3f1f0, 0x09d3f208, 0x09d3f220, 0x09d3f244, 0x09d3f264, 0x09d3f298, 0x09d3f2d0, 0x09d3f300};
  for (u32 i = 0; i < 8; ++i) psp_store_u32(EM75_KIND88_GROUP4_RULES + 4 * i, rules[i]);
  // Ten positions go past the eight table entries: positions 8 and 9 must keep their alpha without
  // a table jump.
  count = 10;
  state(1, 2);
  bits = 4;
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1060);
  EXPECT_EQ(draw(4), (std::vector<u32>{0, A, 0, A, 0, A, 0, A, A, A}));
  // Every condition is now the opposite of the first draw, so positions 0 to 6 flip while 7 to 9
  // stay visible.
  state(1, 1);
  bits = 0;
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1083);
  EXPECT_EQ(draw(4), (std::vector<u32>{A, 0, A, 0, A, 0, A, A, A, A}));
}

TEST_F(Em75PartAppearanceTest, BreakCheck) {
  std::vector<u32> set;
  // The check makes this call only for a nonzero request, so an empty list means nothing was asked
  // for.
  fake_fn(gt::actor_halfword_1910_update::address, [&set] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    set.push_back(kit::reg(R_A1));
  });
  // s0 to s3 are the break states of parts 0 to 3, b945 and b946 the state bytes of parts 1 and 2,
  // and bits the expected requests.
  struct Case {
    u32 kind, part, max, hp, s0, s1, s2, s3, b945, b946;
    std::vector<u32> bits;
  };
  // Half of 1001 is 500.5, truncated to 500, so 499 hit points count as low and 500 do not. The
  // state bytes 2 and 3 lack the bit their kind needs, bit 0 and bit 2. The 76/2, 81/0 and 75/0
  // rows meet the damage conditions but pair a kind with a part that has no rule. Part 0x100 acts
  // as part 0, since only the low byte is used.
  const Case cases[] = {
      {88, 0, 1001, 499, 4, 0, 0, 0, 0, 0, {1}}, {88, 0, 1001, 500, 4, 0, 0, 0, 0, 0, {}},
      {88, 0, 1001, 499, 3, 0, 0, 0, 0, 0, {}},  {76, 0, 1000, 100, 5, 0, 0, 0, 0, 0, {1}},
      {76, 1, 1000, 1000, 0, 2, 0, 0, 1, 0, {2}}, {76, 1, 1000, 1000, 0, 2, 0, 0, 2, 0, {}},
      {76, 1, 1000, 1000, 0, 1, 0, 0, 1, 0, {}}, {88, 2, 1000, 1000, 0, 0, 2, 0, 0, 4, {2}},
      {88, 2, 1000, 1000, 0, 0, 2, 0, 0, 3, {}}, {81, 3, 1000, 1000, 0, 0, 0, 2, 0, 0, {3}},
      {81, 3, 1000, 1000, 0, 0, 0, 1, 0, 0, {}}, {76, 2, 1000, 100, 5, 5, 5, 5, 0xFF, 0xFF, {}},
      {81, 0, 1000, 100, 5, 5, 5, 5, 0xFF, 0xFF, {}}, {75, 0, 1000, 100, 5, 5, 5, 5, 0xFF, 0xFF, {}},
      {88, 0x100, 1001, 499, 4, 0, 0, 0, 0, 0, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " part " << c.part);
    set.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, c.hp);
    state(0, c.s0);
    state(1, c.s1);
    state(2, c.s2);
    state(3, c.s3);
    psp_store_u8(ACTOR + GAME_ACTOR_PART_STATES + 1, c.b945);
    psp_store_u8(ACTOR + GAME_ACTOR_PART_STATES + 2, c.b946);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.part;
    call(em::em75_part_break_check::address);
    EXPECT_EQ(set, c.bits);
  }
}

}  // namespace
