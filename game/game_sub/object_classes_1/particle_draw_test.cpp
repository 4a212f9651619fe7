// The particle effect's queue entry and slot draw.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses that stand for the effect, its slots and the objects the draw reaches through
// global pointers, spaced at least 0x10000 apart so that the blocks do not overlap.
constexpr u32 EFFECT = 0x08D00000, SLOTS = 0x08D40000, RENDER_SYSTEM = 0x08D50000, GE_LIST = 0x08D60000,
              CAMERA = 0x08D70000;
// Entry addresses that draw() writes into the draw-case table.
constexpr u32 BILLBOARD = 0x09c6758c, FRAMED = 0x09c67668, ORIENTED = 0x09c677bc, YAWED = 0x09c6789c,
              FINISH = 0x09c67914;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// Six 80-byte records starting at +96 end at +576, where SetUp puts the base scale, so only
// indexes 0 to 5 are particles.
u32 particle(u32 i) { return EFFECT + 96 + 80 * i; }
u32 slot(u32 i) { return SLOTS + 48 * i; }
void put4(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
std::vector<f32> get4(u32 at) {
  return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8), psp_load_float(at + 12)};
}

struct Compose {
  std::vector<f32> scale, angles;
  u32 translation, order;
};
// row0 holds copied values, because a2 only points at the matrix during the call.
struct Draw {
  u32 model, record, part, mode, colour;
  std::vector<f32> row0;
};

class ParticleDrawTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    // The word at 0x089CC000 is the list's write pointer. The draw advances it, and the tests
    // measure its output from how far it has moved.
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x089CBBE4, CAMERA);
    fake_fn(eb::draw_list_insert::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
      EXPECT_EQ(reg(R_T0), 0u);
      queued.push_back(reg(R_A2));
    });
    // The composed matrix: rows (1, 2, 3), (4, 5, 6), (7, 8, 9), translation (10, 11, 12).
    fake_fn(eb::transform_matrix_compose::address, [this] {
      composes.push_back({get4(reg(R_A0)), get4(reg(R_A1)), reg(R_A2), reg(R_A3)});
      for (u32 r = 0; r < 4; ++r) put4(reg(R_T0) + 16 * r, 3.0f * r + 1, 3.0f * r + 2, 3.0f * r + 3, r == 3 ? 1.0f : 0.0f);
    });
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      draws.push_back({reg(R_A0), reg(R_A1), reg(R_A3), reg(R_T0), reg(R_T1), get4(reg(R_A2))});
      // Counts the GE words already written when the model is drawn, which separates state set
      // before the draw from state put back after it.
      ge_at_draw = (psp_load_u32(0x089CC000) - GE_LIST) / 4;
    });
    // The camera's facing rotation: a swap of x and y.
    put4(CAMERA + 3200, 0, 1, 0, 0);
    put4(CAMERA + 3216, 1, 0, 0, 0);
    put4(CAMERA + 3232, 0, 0, 1, 0);
    psp_store_u8(EFFECT + 36, 3);
    // The counts are u16 entries indexed by variant, so +6 belongs to variant 3, chosen on the
    // line before.
    psp_store_u16(PARTICLE_EFFECT_COUNTS + 6, 3);
    psp_store_u32(EFFECT + 44, 0x0800AAAA);
    psp_store_u32(EFFECT + 48, 0x0800BBBB);
    // The w of 5 differs from the particle's 9 below, so the expected scale shows which of the two
    // is kept.
    put4(EFFECT + 576, 2, 3, 4, 5);
    put4(EFFECT + 592, 0.3f, 0.6f, 0.7f, 0.8f);  // 0.3f: a low byte that is not 0
    // The draw receives only the effect and the slot; this index byte leads it to particle 1.
    psp_store_u8(slot(1) + 32, 1);
    put4(particle(1) + 16, 1.5f, 2.0f, 0.5f, 9.0f);
    psp_store_u16(particle(1) + 62, 0x4000);  // a quarter turn
    psp_store_float(particle(1) + 56, 0.5f);
  }
  // Patches the table entry of the variant now stored in the effect, so a test must set the
  // variant byte before calling this. The list pointer is rewound so that ge_words() covers one
  // draw only.
  void draw(u32 draw_case) {
    composes.clear();
    draws.clear();
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(PARTICLE_EFFECT_DRAW_CASES + 4 * psp_load_u8(EFFECT + 36), draw_case);
    reg(R_A0) = EFFECT;
    reg(R_A1) = slot(1);
    run(gs::particle_slot_draw::address);
  }
  std::vector<u32> ge_words() const {
    std::vector<u32> w;
    for (u32 a = GE_LIST; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  std::vector<u32> queued;
  std::vector<Compose> composes;
  std::vector<Draw> draws;
  // draw() does not reset this, so it is meaningful only after a run that reached the model draw.
  u32 ge_at_draw = 0;
};

TEST_F(ParticleDrawTest, QueueShownParticles) {
  psp_store_u32(particle(0), slot(0));
  // Other flag bits are set here, yet the slot is still queued; only bit 0x4 below keeps a slot
  // out.
  psp_store_u32(slot(0) + 4, 0x3);
  psp_store_u32(particle(1), slot(1));
  psp_store_u32(slot(1) + 4, 0x4);  // hidden this frame
  psp_store_u32(particle(2), 0);
  psp_store_u32(particle(3), slot(3));  // past the count
  reg(R_A0) = EFFECT;
  run(gs::particle_effect_queue::address);
  EXPECT_EQ(queued, std::vector<u32>{slot(0)});
}

TEST_F(ParticleDrawTest, Cases) {
  // 16384 of 65536 units is 90 degrees, or 0.25 of a turn, about 1.5708 radians. The angles are
  // compared for exact float equality.
  const f32 quarter = 16384.0f * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI;
  struct Case {
    u32 draw_case, colour_index;
    std::vector<f32> angles;
    u32 order, part, mode;
    std::vector<u32> ge;
    bool faces;
  };
  // A GE word has the command in its top byte and 24 bits of argument, so a float loses its low 8
  // bits: 0.125f is 0x3E000000, giving 0x4A3E0000.
  const u32 u_half = 0x4A000000 | (std::bit_cast<u32>(0.125f) >> 8);
  // Billboards turn about z. The oriented case keeps the base angles but replaces y with the
  // particle's turn, and the yawed case uses that turn alone.
  const Case cases[] = {
      {BILLBOARD, 0, {0, 0, quarter, 0}, 3, 94, 1, {0xE7000001, 0x4A000000, 0x4B000000, 0xE7000000}, true},
      {BILLBOARD, 1, {0, 0, quarter, 0}, 3, 94, 2, {0xE7000001, 0x4A000000, 0x4B000000, 0xE7000000}, true},
      {FRAMED, 1, {0, 0, quarter, 0}, 6, 26, 2, {0xE7000001, u_half, 0x4A000000, 0x4B000000, 0xE7000000}, true},
      {ORIENTED, 1, {0.3f, quarter, 0.7f, 0.8f}, 6, 93, 1,
       {0xE7000001, 0x4A3F4000, 0x4B3F4000, 0x4A000000, 0x4B000000, 0xE7000000}, false},
      {YAWED, 1, {0, quarter, 0, 0}, 2, 93, 1, {0xE7000001, 0x4A000000, 0x4B000000, 0xE7000000}, false},
  };
  psp_store_u16(particle(1) + 60, 2);  // texture column 1, not mirrored
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.draw_case << " colour " << c.colour_index);
    psp_store_u8(EFFECT + 43, c.colour_index);
    draw(c.draw_case);
    ASSERT_EQ(composes.size(), 1u);
    // Base scale times particle scale on x, y and z: 2 * 1.5, 3 * 2 and 4 * 0.5. The w is the
    // base's 5.
    EXPECT_EQ(composes[0].scale, (std::vector<f32>{3.0f, 6.0f, 2.0f, 5.0f}));
    EXPECT_EQ(composes[0].angles, c.angles);
    // The composer is given the address of the slot's position, not a copy.
    EXPECT_EQ(composes[0].translation, slot(1) + 16);
    EXPECT_EQ(composes[0].order, c.order);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].model, 0x0800AAAAu);
    EXPECT_EQ(draws[0].record, 0x0800BBBBu);
    EXPECT_EQ(draws[0].part, c.part);
    EXPECT_EQ(draws[0].mode, c.mode);
    // Row 0 (1, 2, 3) times the swap gives (2, 1, 3).
    EXPECT_EQ(draws[0].row0, c.faces ? (std::vector<f32>{2, 1, 3, 0}) : (std::vector<f32>{1, 2, 3, 0}));
    EXPECT_EQ(ge_words(), c.ge);
    // The last three words put both texture offsets and the depth mask back, so they must follow
    // the draw. With FRAMED, five words mean two come before it.
    EXPECT_EQ(ge_at_draw, c.ge.size() - 3);
  }
  // A mirrored frame turns the framed billboard by pi about y.
  psp_store_u16(particle(1) + 60, 5);
  draw(FRAMED);
  EXPECT_EQ(composes[0].angles[1], std::bit_cast<f32>(0x40490FDBu));
  // Frame 5 is column 2 with the mirror bit set, and at 0.125 per column the offset is 0.25.
  EXPECT_EQ(ge_words()[1], 0x4A000000 | (std::bit_cast<u32>(0.25f) >> 8));
}

TEST_F(ParticleDrawTest, ColourAndScale) {
  struct Case {
    u32 index;
    f32 alpha;
    u32 own, word, want;
  };
  // Alpha times 255 is truncated into the top byte: 0.5 gives 127, or 0x7F. A nonzero own field
  // takes the particle's word unchanged, ignoring both index and alpha.
  const Case cases[] = {
      {0, 0.5f, 0, 0, 0x7FFFFFFF},      {1, 1.0f, 0, 0, 0xFF007FFF},     {2, 0.0f, 0, 0, 0x008AB6D8},
      {3, 1.0f, 0, 0, 0xFFBBE4FF},      {7, 1.0f, 0, 0, 0xFFFFFFFF},     // above 3: index 0's colour
      {1, 0.5f, 1, 0x12345678, 0x12345678},  {1, 2.0f, 0, 0, 0xFE007FFF},  // 510: its low byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    psp_store_u8(EFFECT + 43, c.index);
    psp_store_float(particle(1) + 56, c.alpha);
    psp_store_u16(particle(1) + 68, c.own);
    psp_store_u32(particle(1) + 48, c.word);
    draw(YAWED);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].colour, c.want);
  }
  // Variant 8 keeps the particle's own x and z scale.
  psp_store_u8(EFFECT + 36, 8);
  draw(YAWED);
  // Only y is still multiplied by the base, 2 * 3, and w still comes from the base.
  EXPECT_EQ(composes[0].scale, (std::vector<f32>{1.5f, 6.0f, 0.5f, 5.0f}));
  // A variant whose case is the finishing entry (or none) draws nothing but sets the GE back.
  draw(FINISH);
  EXPECT_TRUE(draws.empty());
  EXPECT_TRUE(composes.empty());
  EXPECT_EQ(ge_words(), (std::vector<u32>{0xE7000001, 0x4A000000, 0x4B000000, 0xE7000000}));
  // draw() fills the entry for variant 11 as well, so an empty result shows that the variant is
  // checked before its entry is used.
  psp_store_u8(EFFECT + 36, 11);
  draw(YAWED);
  EXPECT_TRUE(draws.empty());
}

}  // namespace
