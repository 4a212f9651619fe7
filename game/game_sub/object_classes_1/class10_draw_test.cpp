// The sprite pieces' slot draw (its seven bodies and the common step) and the queue entry.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/object_classes_1/class10_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the guest code for one sprite slot draw, and for queueing an object's slots, against
// hand-written memory, and checks what reaches the faked engine calls. Each draw test fills object
// and element fields, then calls draw(), which points the kind's table entry at one body and runs
// the entry function. The matrix fake records scale, order and angle and returns a known matrix;
// the model fake records the arguments and the command list so far. Comparing that snapshot with
// the finished list separates the words written before the model draw from those after it.
constexpr u32 BODY_AGED = 0x09c7bfa8, BODY_HEADING = 0x09c7c2b4, BODY_GROUP = 0x09c7c4f4, BODY_TWO = 0x09c7c6e0,
              BODY_HALF = 0x09c7c818, BODY_KIND = 0x09c7c958, BODY_FLAT = 0x09c7cb10, COMMON = 0x09c7cca0;
// Both addresses are only stored in the object and compared in the model fake, so nothing needs to
// be set up behind them.
constexpr u32 MODEL = 0x08DC0000, DRAW_RECORD = 0x08DC1000;

// The command sits in the top byte and the float loses its low 8 mantissa bits to fit the other
// 24. For 0.125 the bits 0x3E000000 become 0x003E0000, so the word is 0x4A3E0000. Values used here
// must survive that cut to compare exactly.
u32 u_word(f32 u) { return 0x4A000000 | (std::bit_cast<u32>(u) >> 8); }
u32 v_word(f32 v) { return 0x4B000000 | (std::bit_cast<u32>(v) >> 8); }
// The words the common step writes after the model draw, setting back to zero what a body may have
// changed. They are expected in full even when the body wrote none of them.
const std::vector<u32> TAIL = {0xE7000000, 0x4A000000, 0x4B000000};

class Class10DrawTest : public Class10Test {
 protected:
  struct Draw {
    u32 group, mode, colour;
    f32 m[16];
  };
  void SetUp() override {
    Class10Test::SetUp();
    // All 18 kinds start at the common step, so a kind runs a real body only after draw() has put
    // one in its entry.
    for (u32 k = 0; k < 18; ++k) psp_store_u32(DRAW_BODIES + 4 * k, COMMON);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, DRAW_RECORD);
    // Stands in for the matrix build. Filling the result with 1 to 16 makes each cell
    // identifiable, so a later swap, sign change or camera turn shows up directly in the drawn
    // matrix.
    fake_fn(eb::transform_matrix_compose::address, [this] {
      EXPECT_EQ(reg(R_A2), slot(1) + 16);
      order = reg(R_A3);
      for (u32 k = 0; k < 4; ++k) scale[k] = psp_load_float(reg(R_A0) + 4 * k);
      angle = psp_load_float(reg(R_A1) + 8);
      for (u32 k = 0; k < 16; ++k) psp_store_float(reg(R_T0) + 4 * k, static_cast<f32>(k + 1));
    });
    // The matrix is copied out here because only its address is passed. The command list is also
    // read at this moment, which leaves out the words written after the draw.
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), DRAW_RECORD);
      Draw d{reg(R_A3), reg(R_T0), reg(R_T1), {}};
      for (u32 k = 0; k < 16; ++k) d.m[k] = psp_load_float(reg(R_A2) + 4 * k);
      draws_made.push_back(d);
      ge_at_draw = ge_words();
    });
    // Answers group 2 for the object's byte 55. With four bytes per entry that selects bytes 8 to
    // 10 of the colour table below: 200, 101, 16.
    fake_fn(gs::kind_group::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), 55u);
      reg(R_V0) = 2;
    });
    psp_store_u8(OBJECT + 64, 55);
    const u8 colours[] = {10, 20, 30, 0, 0, 0, 0, 0, 200, 101, 16, 0};
    for (u32 k = 0; k < 12; ++k) psp_store_u8(COLOUR_GROUP_TABLE + k, colours[k]);
    psp_store_u8(slot(1) + 32, 1);
    // Four different floats, 2 to 5, show which components a body scales and which it only copies.
    for (u32 k = 0; k < 4; ++k) psp_store_float(element(1) + 32 + 4 * k, 2.0f + static_cast<f32>(k));
    psp_store_float(element(1) + 48, 0.5f);
    // The set bit above the low byte must not reach the colour: 0x1C7 has to come out as alpha
    // 0xC7.
    psp_store_u16(element(1) + 62, 0x1C7);  // alpha 0xC7
  }
  // Draws through slot 1 whatever the index, because the byte at slot +32, not the slot's address,
  // picks the element. Kinds from 18 up have no table entry, so body is ignored for them. A body
  // stays in the table until the same kind is drawn again.
  void draw(u32 kind, u32 body, u32 index = 1) {
    psp_store_u8(OBJECT + 36, kind);
    if (kind < 18) psp_store_u32(DRAW_BODIES + 4 * kind, body);
    psp_store_u8(slot(1) + 32, index);
    // Rewinds the list's write pointer, so ge_words() sees only the words of this call.
    psp_store_u32(0x089CC000, GE_LIST);
    draws_made.clear();
    ge_at_draw.clear();
    // A value no test expects, so an order left over from an earlier draw cannot pass.
    order = 99;
    reg(R_A0) = OBJECT;
    reg(R_A1) = slot(1);
    run(gs::class10_draw_element::address);
  }
  static std::vector<u32> ge_words() {
    std::vector<u32> w;
    for (u32 a = GE_LIST; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  std::vector<Draw> draws_made;
  std::vector<u32> ge_at_draw;
  f32 scale[4] = {}, angle = 0;
  u32 order = 0;
};

TEST_F(Class10DrawTest, AgedBody) {
  struct Case {
    u32 flags;
    s16 age;
    f32 table;
    u32 colour;
  };
  // colour group 2: (200, 101, 16); age 16 takes c >> 1 off, age 24 twice that
  const Case cases[] = {{0x22, 7, 2.0f, 0xC71065C8}, {0x22, 16, 2.0f, 0xC7083364}, {0x22, 24, 2.0f, 0xC7000100},
                        {0x20, 0, 2.0f, 0xC71065C8}};
  // The low four bits of the flags pick the size table entry: 0x22 reads entry 2, 0x20 entry 0.
  // Index 0 also brings a factor of 0.3, so the last case expects 2.0 x (2.0 x 0.5) x 0.3 = 0.6
  // instead of 2.0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    psp_store_u8(OBJECT + 41, c.flags);
    psp_store_float(CLASS10_SIZE_TABLE + 4 * (c.flags & 0xF), c.table);
    psp_store_u16(element(1) + 56, static_cast<u16>(c.age));
    psp_store_u16(element(1) + 64, 3);
    // Angles are 16-bit with 65536 to the full turn, so 0x8000 is half a turn, the pi expected
    // below.
    psp_store_u16(element(1) + 60, 0x8000);
    draw(4, BODY_AGED);
    ASSERT_EQ(draws_made.size(), 1u);
    EXPECT_EQ(draws_made[0].group, 97u);
    EXPECT_EQ(draws_made[0].mode, 1u);
    EXPECT_EQ(draws_made[0].colour, c.colour);
    const f32 s = (c.flags & 0xF) == 0 ? 0.3f : 1.0f;
    EXPECT_FLOAT_EQ(scale[0], 2.0f * (2.0f * 0.5f) * s);
    EXPECT_EQ(order, 3u);
    EXPECT_NEAR(angle, 3.14159265f, 1e-6);
    EXPECT_EQ(ge_at_draw, (std::vector<u32>{0xE7000001, u_word(0.125f), v_word(0.125f)}));
    std::vector<u32> all = ge_at_draw;
    all.insert(all.end(), TAIL.begin(), TAIL.end());
    EXPECT_EQ(ge_words(), all);
  }
}

TEST_F(Class10DrawTest, HeadingBody) {
  psp_store_u16(element(1) + 58, 5);
  psp_store_u8(OBJECT + 42, 0);
  draw(2, BODY_HEADING);
  EXPECT_EQ(draws_made[0].group, 37u);
  EXPECT_EQ(draws_made[0].mode, 1u);
  EXPECT_EQ(draws_made[0].colour, 0xC71065C8u);  // the entity's colour
  EXPECT_FLOAT_EQ(scale[0], 2.0f * 0.5f * 0.3f);
  EXPECT_EQ(ge_at_draw, (std::vector<u32>{0xE7000001, 0x4A000000, 0x4B000000}));
  psp_store_u8(OBJECT + 42, 1);
  // Read as signed: 0xC000 is -16384, a quarter turn backwards, hence -pi/2.
  psp_store_u16(OBJECT + 58, 0xC000);  // element 0 turns by the heading
  psp_store_u16(element(0) + 62, 0x22);
  draw(2, BODY_HEADING, 0);
  EXPECT_EQ(draws_made[0].group, 0u);
  EXPECT_EQ(draws_made[0].mode, 2u);
  EXPECT_EQ(draws_made[0].colour, 0x22FFFFFFu);
  EXPECT_FLOAT_EQ(scale[0], 0.0f);  // element 0's own size is 0
  EXPECT_NEAR(angle, -1.5707964f, 1e-6);
  EXPECT_EQ(ge_at_draw, (std::vector<u32>{0xE7000001, u_word(0.125f), 0x4B000000}));
  // With these flags element 0 is skipped altogether: not even the closing words are written, so
  // the common step is not reached. Element 1 of the same object still draws.
  psp_store_u8(OBJECT + 41, 0x20);
  draw(2, BODY_HEADING, 0);
  EXPECT_TRUE(draws_made.empty());
  EXPECT_TRUE(ge_words().empty());
  draw(2, BODY_HEADING, 1);
  EXPECT_EQ(draws_made.size(), 1u);
  EXPECT_EQ(ge_at_draw[1], u_word(0.25f));
}

TEST_F(Class10DrawTest, GroupBody) {
  const u32 cases[][2] = {{0, 0}, {5, 36}};
  for (const auto& c : cases) {
    psp_store_u16(element(1) + 58, c[0]);
    psp_store_u8(OBJECT + 42, 1);
    draw(3, BODY_GROUP);
    EXPECT_EQ(draws_made[0].group, c[1]);
    EXPECT_EQ(draws_made[0].mode, 2u);
    EXPECT_EQ(ge_at_draw[1], u_word(c[0] == 0 ? 0.125f : 0.25f));
    EXPECT_FLOAT_EQ(scale[0], 1.0f);
  }
}

TEST_F(Class10DrawTest, TwoPartBodyAndHalfBody) {
  psp_store_u16(element(0) + 58, 3);
  draw(5, BODY_TWO, 0);
  EXPECT_EQ(draws_made[0].group, 35u);
  EXPECT_EQ(draws_made[0].mode, 2u);
  EXPECT_EQ(order, 3u);
  EXPECT_EQ(ge_at_draw, (std::vector<u32>{u_word(0.25f), 0x4B000000}));
  draw(5, BODY_TWO, 1);
  EXPECT_EQ(draws_made[0].group, 21u);
  EXPECT_EQ(order, 0u);
  EXPECT_TRUE(ge_at_draw.empty());
  // The 6 is expected to give u 0.5 and v 0.25, two quarter steps across and one down.
  psp_store_u16(element(1) + 64, 6);
  draw(6, BODY_HALF);
  EXPECT_EQ(draws_made[0].group, 78u);
  EXPECT_EQ(draws_made[0].colour, 0xC7FFFFFFu);
  EXPECT_FLOAT_EQ(scale[0], 2.0f * 0.25f);
  EXPECT_EQ(ge_at_draw, (std::vector<u32>{u_word(0.5f), v_word(0.25f)}));
}

TEST_F(Class10DrawTest, KindSizedBody) {
  struct Case {
    u32 kind, variant;
    f32 factor;
    u32 group;
    std::vector<u32> ge;
  };
  // The factor comes from the kind and applies to the element's 0.5 before the base size: kind 13
  // gives 2.0 x (0.5 x 0.2) = 0.2. Kinds 13 and 17 share group and words but differ in size.
  const Case cases[] = {{12, 0, 2.0f, 74, {0xE7000001}},
                        {13, 0, 0.2f, 77, {0xE7000001, 0x4A000000, v_word(0.25f)}},
                        {9, 1, 0.5f, 79, {0xE7000001, 0x4A000000, 0x4B000000}},
                        {17, 2, 0.5f, 77, {0xE7000001, 0x4A000000, v_word(0.25f)}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    psp_store_u16(element(1) + 58, c.variant);
    draw(c.kind, BODY_KIND);
    EXPECT_EQ(draws_made[0].group, c.group);
    EXPECT_FLOAT_EQ(scale[0], 2.0f * (0.5f * c.factor));
    EXPECT_EQ(scale[3], 5.0f);  // the fourth float copied
    EXPECT_EQ(ge_at_draw, c.ge);
  }
}

// This body takes the element's 0.5 alone as its scale, without the base size of 2.0, and uses
// colour entry 0 although the group fake would answer 2.
TEST_F(Class10DrawTest, FlatBodyIsLaidDown) {
  psp_store_u16(element(1) + 64, 2);
  draw(7, BODY_FLAT);
  ASSERT_EQ(draws_made.size(), 1u);
  EXPECT_EQ(draws_made[0].group, 97u);
  EXPECT_EQ(draws_made[0].colour, 0xC71E140Au);  // table entry 0
  EXPECT_EQ(scale[0], 0.5f);
  EXPECT_EQ(scale[2], 0.5f);
  // rows (x, y, z, w) become (x, z, -y, 0); the camera is the identity
  const f32* m = draws_made[0].m;
  // The fake's first row (1, 2, 3, 4) becomes (1, 3, -2, 0). The turned cells are compared with a
  // tolerance, the others exactly.
  EXPECT_EQ(m[0], 1.0f);
  EXPECT_NEAR(m[1], 3.0f, 1e-5);
  EXPECT_NEAR(m[2], -2.0f, 1e-5);
  EXPECT_EQ(m[3], 0.0f);
  EXPECT_NEAR(m[9], 11.0f, 1e-5);
  EXPECT_EQ(m[12], 13.0f);  // the translation row stays
  EXPECT_EQ(m[13], 14.0f);
  EXPECT_EQ(m[14], 15.0f);
  EXPECT_EQ(m[15], 16.0f);
  EXPECT_EQ(ge_at_draw, (std::vector<u32>{0x4A000000, v_word(0.125f)}));
}

TEST_F(Class10DrawTest, CommonStepTurnsAllButKindFourteen) {
  // a camera that swaps x and y
  for (u32 k = 0; k < 12; ++k) psp_store_float(CAMERA + 3200 + 4 * k, 0.0f);
  // The three 16-byte rows become (0, 1, 0), (1, 0, 0) and (0, 0, 1), so a turned matrix starts 2,
  // 1 and an unturned one 1, 2.
  psp_store_float(CAMERA + 3200 + 4, 1.0f);
  psp_store_float(CAMERA + 3216, 1.0f);
  psp_store_float(CAMERA + 3232 + 8, 1.0f);
  draw(3, BODY_HALF);
  EXPECT_EQ(draws_made[0].m[0], 2.0f);
  EXPECT_EQ(draws_made[0].m[1], 1.0f);
  draw(14, BODY_HALF);
  EXPECT_EQ(draws_made[0].m[0], 1.0f);
  EXPECT_EQ(draws_made[0].m[1], 2.0f);
  draw(20, BODY_HALF);  // no body: the common step alone
  EXPECT_EQ(draws_made.size(), 1u);
  EXPECT_EQ(draws_made[0].group, 0x5EED0015u);  // s5 as the caller left it
  EXPECT_EQ(ge_words(), TAIL);
  // Kind 18 is the first past the table: the word after it is not a body.
  psp_store_u32(DRAW_BODIES + 4 * 18, BODY_FLAT);
  draw(18, BODY_HALF);
  ASSERT_EQ(draws_made.size(), 1u);
  EXPECT_EQ(draws_made[0].group, 0x5EED0015u);
  EXPECT_EQ(ge_words(), TAIL);
}

TEST_F(Class10DrawTest, SubmitQueuesShownSlots) {
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
    EXPECT_EQ(reg(R_T0), 0u);
    queued.push_back(reg(R_A2));
  });
  // Kind 2 reads the third halfword of the counts, at +4, so four elements are walked. Element 1
  // is held back by the 4 in its slot's word at +4, and element 2 is given no slot; the walk must
  // pass over both and still reach element 3.
  psp_store_u8(OBJECT + 36, 2);
  psp_store_u16(CLASS10_COUNTS + 4, 4);
  psp_store_u32(element(0), slot(0));
  psp_store_u32(element(1), slot(1));
  psp_store_u32(slot(1) + 4, 4);
  psp_store_u32(element(3), slot(3));
  reg(R_A0) = OBJECT;
  run(gs::class10_submit_draw::address);
  EXPECT_EQ(queued, (std::vector<u32>{slot(0), slot(3)}));
  // The elements still hold their slots, so an empty queue shows that the count alone ends the
  // walk.
  psp_store_u16(CLASS10_COUNTS + 4, 0);
  queued.clear();
  reg(R_A0) = OBJECT;
  run(gs::class10_submit_draw::address);
  EXPECT_TRUE(queued.empty());
}

}  // namespace
