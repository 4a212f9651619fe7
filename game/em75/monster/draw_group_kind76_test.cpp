// The em75 kind-76 mesh-group routine: the texture scrolls, the case blocks by position, damage,
// broken-part bits, mode, motion and the effect bit, and the grey pulses into the material colours
// or the GE's fixed blend colour.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_material.h"
#include "game_records/em75/globals.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs the kind-76 routine in guest memory and checks the alpha and texture bytes it leaves in the
// materials, the GE words it emits and the values it hands to the pulse curve. Its four callees
// are replaced by fakes that answer from the fixture's fields, so a test sets fields and actor
// bytes first and draws afterwards. Drawing points a group's table entry at the case under test,
// runs the routine and gathers the result by position. Actor state carries over between draws of
// one test, while materials, GE cursor and recorded keys start afresh.
constexpr u32 ACTOR = 0x08C00000, MODEL = 0x08C10000, MATERIALS = 0x08C20000, LIST = 0x08C30000;
constexpr u32 STATE = 0x08C40000, GE = 0x08C50000;
// B differs from 0, the hidden alpha, and from 7, the fill byte in draw(), so a kept alpha cannot
// be mistaken for either. NONE is wider than a byte, so no texture number read from memory can
// equal it.
constexpr u32 B = 200, NONE = 0x1FF;

// The outcome at one position; the defaulted comparison lets a test check a whole group as one
// vector.
struct Item {
  u32 alpha, texture;
  bool operator==(const Item&) const = default;
};

std::vector<Item> one(u32 alpha, u32 texture) { return {{alpha, texture}}; }

// The fakes answer from count, bits and pulse, and record into group and keys. They run inside
// call(), so a change to a field takes effect at the next draw.
class Em75DrawGroupKind76Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(ACTOR + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(ACTOR + GAME_ACTOR_DRAWN_ENTRIES, MATERIALS);
    psp_store_u8(ACTOR + GAME_ACTOR_FADE_LEVEL, B);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // The index byte is the position plus one, so a routine that used the position itself as
    // material index would write to the wrong material. Twelve entries cover the largest count
    // used here.
    for (u32 p = 0; p < 12; ++p) psp_store_u8(LIST + p, p + 1);
    // The routine makes this call with the group still in a1, so it is recorded here and compared
    // in the next fake, which relies on this one running first.
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      group = reg(R_A1);
      reg(R_V0) = count;
    });
    fake_fn(eb::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), group);
      reg(R_V0) = LIST;
    });
    // bits is a mask and a1 the bit number: bits = 2 sets bit 1, and bits = 4 sets bit 2.
    fake_fn(gt::actor_halfword_1908_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = (bits >> reg(R_A1)) & 1;
    });
    // The result goes through the pointer in a2, which is a slot in the routine's own stack frame.
    // The curve input in f12 is recorded so that tests can check the clock and phase arithmetic.
    fake_fn(eb::key_lerp_scalar::address, [this] {
      EXPECT_EQ(reg(R_A1), EM75_PULSE_CURVE);
      keys.push_back(guest_regs.f[12]);
      psp_store_float(reg(R_A2), pulse);
      guest_regs.f[0] = 0.0f;  // the routine reads the result slot, not f0
    });
  }
  void clock(u32 c) { psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, c); }
  // The + 1 mirrors the index bytes in LIST; the two must change together.
  u32 material(u32 p) const { return MATERIALS + MODEL_MATERIAL_SIZE * (p + 1); }
  // The default group 3 has no texture scroll, so the GE words then come from the case alone. For
  // a group of 10 or more the table write has no effect on the draw, since the routine does not
  // look that group up.
  std::vector<Item> draw(u32 case_entry, u32 g = 3) {
    psp_store_u32(EM75_KIND76_GROUP_CASES + 4 * g, case_entry);
    for (u32 m = 0; m < 16; ++m) {
      // Filling with 7 makes untouched bytes recognisable. The texture pairs use 2 to 6, so a 7
      // left in the texture byte means that nothing was written there.
      for (u32 k = 0; k < MODEL_MATERIAL_SIZE; ++k) psp_store_u8(MATERIALS + MODEL_MATERIAL_SIZE * m + k, 7);
    }
    // Rewinding the cursor limits ge() to the words of this draw.
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    keys.clear();
    const u32 sp = reg(R_SP);
    // Registers 16 to 23 are s0 to s7. Distinct values let the check after the call notice a
    // register that was lost or restored from another's slot; it covers s0 to s5, the ones this
    // routine's frame saves.
    for (u32 r = 16; r <= 23; ++r) reg(r) = 0x100 + r;
    reg(R_A0) = ACTOR;
    reg(R_A1) = g;
    call(em::em75_draw_group_kind76::address);
    EXPECT_EQ(reg(R_SP), sp);
    for (u32 r = 16; r <= 21; ++r) EXPECT_EQ(reg(r), 0x100 + r);
    std::vector<Item> a;
    for (u32 p = 0; p < count; ++p) {
      const u32 t = psp_load_u8(material(p) + MODEL_MATERIAL_TEXTURE);
      a.push_back({psp_load_u8(material(p) + MODEL_MATERIAL_ALPHA), t == 7 ? NONE : t});
    }
    return a;
  }
  // Reads from the start of the list up to the cursor, so it describes the latest draw and must be
  // called before the next one.
  std::vector<u32> ge() const {
    std::vector<u32> w;
    for (u32 at = GE; at < psp_load_u32(GE_LIST_CURSOR_PTR); at += 4) w.push_back(psp_load_u32(at));
    return w;
  }
  // This is a full draw, so ge() and keys describe it afterwards.
  std::vector<u32> alphas(u32 case_entry, u32 g = 3) {
    std::vector<u32> a;
    for (const Item& i : draw(case_entry, g)) a.push_back(i.alpha);
    return a;
  }
  void counter(u32 region, u32 v) { psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * region, v); }
  // Overwrites the whole flags word, so other motion flags are cleared too.
  void effect(bool on) { psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, on ? 0x20 : 0); }
  void mode(bool on) { psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, on ? 1 : 0); }
  void motion(u32 m) { psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, m); }
  u32 count = 4, bits = 0, group = 0;
  f32 pulse = 0.5f;
  std::vector<f32> keys;
};

TEST_F(Em75DrawGroupKind76Test, ScrollCommands) {
  // 34 mod 6 is 4, which selects the fifth float of the step table, at byte offset 16.
  clock(6 * 5 + 4);
  psp_store_float(EM75_SCROLL_STEPS + 16, 2.0f);
  // With no materials the scroll word must still appear, because it is emitted before the empty
  // group returns.
  count = 0;
  draw(0x09d3e30c, 8);
  // The shift drops the float's lowest 8 bits to leave room for the command byte. The factor is
  // given by its bit pattern so that the product matches exactly.
  const u32 scroll = 0x4A000000 | std::bit_cast<u32>(2.0f * std::bit_cast<f32>(0x3d3c6a7fu)) >> 8;
  EXPECT_EQ(ge(), std::vector<u32>{scroll});
  draw(0x09d3e30c, 9);
  EXPECT_EQ(ge(), std::vector<u32>{scroll});
  // 208 & 63 is 16, and 16 / 64 gives 0.25, whose bits 0x3E800000 make the word 0x4A3E8000.
  clock(64 * 3 + 16);
  draw(0x09d3e30c, 2);
  EXPECT_EQ(ge(), std::vector<u32>{0x4A000000 | std::bit_cast<u32>(0.25f) >> 8});
  draw(0x09d3e30c, 3);
  EXPECT_TRUE(ge().empty());
  // A group of 10 or more keeps the base alpha only.
  count = 3;
  counter(0, 2);
  EXPECT_EQ(alphas(0x09d3e30c, 10), std::vector<u32>(3, B));
  // The same entry hides all three in group 3, which shows that the draw before it kept its alpha
  // by skipping the case.
  EXPECT_EQ(alphas(0x09d3e30c, 3), std::vector<u32>(3, 0));
}

// The cases come in opposite pairs, one hiding where the other shows, and both are tried on each
// side of the condition. The first checks need unwritten actor bytes to read as zero.
TEST_F(Em75DrawGroupKind76Test, DamageBitsAndMotion) {
  count = 1;
  EXPECT_EQ(alphas(0x09d3e30c), std::vector<u32>{B});
  EXPECT_EQ(alphas(0x09d3e348), std::vector<u32>{0});
  counter(0, 2);
  EXPECT_EQ(alphas(0x09d3e30c), std::vector<u32>{0});
  EXPECT_EQ(alphas(0x09d3e348), std::vector<u32>{B});
  EXPECT_EQ(alphas(0x09d3e380), std::vector<u32>{B});
  EXPECT_EQ(alphas(0x09d3e398), std::vector<u32>{0});
  counter(2, 3);
  EXPECT_EQ(alphas(0x09d3e380), std::vector<u32>{0});
  EXPECT_EQ(alphas(0x09d3e398), std::vector<u32>{B});
  // Regions 4 and 6 get values on opposite sides of the threshold 2, swapped further down, so a
  // case reading the wrong region fails.
  counter(4, 1);
  counter(6, 2);
  EXPECT_EQ(alphas(0x09d3e3dc), std::vector<u32>{0});
  EXPECT_EQ(alphas(0x09d3e40c), std::vector<u32>{B});
  EXPECT_EQ(alphas(0x09d3e3f4), std::vector<u32>{B});
  EXPECT_EQ(alphas(0x09d3e424), std::vector<u32>{0});
  counter(4, 2);
  counter(6, 1);
  EXPECT_EQ(alphas(0x09d3e3dc), std::vector<u32>{B});
  EXPECT_EQ(alphas(0x09d3e40c), std::vector<u32>{0});
  EXPECT_EQ(alphas(0x09d3e3f4), std::vector<u32>{0});
  EXPECT_EQ(alphas(0x09d3e424), std::vector<u32>{B});
  EXPECT_EQ(alphas(0x09d3e324), std::vector<u32>{B});
  EXPECT_EQ(alphas(0x09d3e360), std::vector<u32>{0});
  bits = 2;
  EXPECT_EQ(alphas(0x09d3e324), std::vector<u32>{0});
  EXPECT_EQ(alphas(0x09d3e360), std::vector<u32>{B});
  EXPECT_EQ(alphas(0x09d3e48c), std::vector<u32>{B});
  EXPECT_EQ(alphas(0x09d3e4b4), std::vector<u32>{0});
  for (u32 m : {1065u, 1083u}) {
    motion(m);
    EXPECT_EQ(alphas(0x09d3e48c), std::vector<u32>{0});
    EXPECT_EQ(alphas(0x09d3e4b4), std::vector<u32>{B});
  }
  // 1066 lies between the two special motions, so a range test in place of two equalities would
  // fail here.
  motion(1066);
  EXPECT_EQ(alphas(0x09d3e48c), std::vector<u32>{B});
}

TEST_F(Em75DrawGroupKind76Test, TexturePairs) {
  count = 1;
  EXPECT_EQ(draw(0x09d3e43c), one(B, 3));
  EXPECT_EQ(draw(0x09d3e464), one(B, 2));
  EXPECT_EQ(draw(0x09d3e5f0), one(B, 4));
  effect(true);
  EXPECT_EQ(draw(0x09d3e43c), one(B, 5));
  EXPECT_EQ(draw(0x09d3e464), one(B, 5));
  EXPECT_EQ(draw(0x09d3e5f0), one(B, 6));
  // Bit 2 and the motion and mode tests: hidden, or the pair.
  EXPECT_EQ(draw(0x09d3e618), one(B, 6));
  // Hiding writes the alpha alone and skips the pair, so the texture byte keeps its fill.
  EXPECT_EQ(draw(0x09d3e660), one(0, NONE));
  bits = 4;
  EXPECT_EQ(draw(0x09d3e618), one(0, NONE));
  EXPECT_EQ(draw(0x09d3e660), one(B, 6));
  EXPECT_EQ(draw(0x09d3e6a4), one(0, NONE));
  mode(true);
  EXPECT_EQ(draw(0x09d3e6a4), one(B, 6));
  EXPECT_EQ(draw(0x09d3e700), one(B, 6));
  EXPECT_EQ(draw(0x09d3e74c), one(0, NONE));
  // The mode bit is still set, so in the first of the next three draws it is the motion that hides
  // the piece.
  motion(1083);
  effect(false);
  EXPECT_EQ(draw(0x09d3e6a4), one(0, NONE));
  EXPECT_EQ(draw(0x09d3e700), one(0, NONE));
  EXPECT_EQ(draw(0x09d3e74c), one(B, 4));
}

TEST_F(Em75DrawGroupKind76Test, PositionBlocks) {
  // 0x09d3e264: position 3 by the mode bit, position 1's pair.
  EXPECT_EQ(draw(0x09d3e264), (std::vector<Item>{{B, NONE}, {B, 4}, {B, NONE}, {0, NONE}}));
  mode(true);
  effect(true);
  EXPECT_EQ(draw(0x09d3e264), (std::vector<Item>{{B, NONE}, {B, 6}, {B, NONE}, {B, NONE}}));
  EXPECT_EQ(alphas(0x09d3e2bc), (std::vector<u32>{B, B, B, B}));
  effect(false);
  EXPECT_EQ(alphas(0x09d3e2bc), (std::vector<u32>{0, B, B, B}));
  // Position tables: the first for 0 .. 8, the second for 3 .. 10, the third for 0 .. 6.
  count = 12;
  // Even slots lead to a texture case and odd ones to a case that hides while counter 0 is below
  // 2, as it is here. Positions 9 to 11 lie past the table and keep the base alpha.
  for (u32 s = 0; s < 9; ++s) psp_store_u32(EM75_KIND76_POSITION_CASES_A + 4 * s, s % 2 ? 0x09d3e348 : 0x09d3e43c);
  std::vector<Item> a = draw(0x09d3e2e4);
  for (u32 p = 0; p < 12; ++p) {
    const Item want = p >= 9 ? Item{B, NONE} : p % 2 ? Item{0, NONE} : Item{B, 3};
    EXPECT_EQ(a[p], want) << p;
  }
  // Slot 0 serves position 3: position 4 takes slot 1 and is hidden, and position 10 takes slot 7,
  // the last.
  for (u32 s = 0; s < 8; ++s) psp_store_u32(EM75_KIND76_POSITION_CASES_B + 4 * s, s % 2 ? 0x09d3e348 : 0x09d3e464);
  a = draw(0x09d3e3b0);
  for (u32 p = 0; p < 12; ++p) {
    const Item want = p < 3 || p > 10 ? Item{B, NONE} : (p - 3) % 2 ? Item{0, NONE} : Item{B, 2};
    EXPECT_EQ(a[p], want) << p;
  }
  // The parity is reversed here: even positions are hidden and odd ones take the texture pair.
  for (u32 s = 0; s < 7; ++s) psp_store_u32(EM75_KIND76_POSITION_CASES_C + 4 * s, s % 2 ? 0x09d3e5f0 : 0x09d3e348);
  a = draw(0x09d3e5c8);
  for (u32 p = 0; p < 12; ++p) {
    const Item want = p >= 7 ? Item{B, NONE} : p % 2 ? Item{B, 4} : Item{0, NONE};
    EXPECT_EQ(a[p], want) << p;
  }
}

TEST_F(Em75DrawGroupKind76Test, ColourPulse) {
  clock(96 * 2 + 40);
  pulse = 0.5f;
  count = 3;
  EXPECT_EQ(draw(0x09d3e4d8), (std::vector<Item>{{B, 4}, {B, 4}, {B, NONE}}));
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(psp_load_u8(material(1) + MODEL_MATERIAL_DIFFUSE), 7u);
  effect(true);
  EXPECT_EQ(draw(0x09d3e4d8), (std::vector<Item>{{B, 6}, {B, 6}, {B, NONE}}));
  // A single key shows that position 1 alone asks for the curve; 232 mod 96 is 40.
  EXPECT_EQ(keys, std::vector<f32>{40.0f});
  // 127.5 is truncated to 127, not rounded.
  const u32 g = static_cast<u32>(0.5f * 255.0f);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(psp_load_u8(material(1) + MODEL_MATERIAL_DIFFUSE + k), g);
    EXPECT_EQ(psp_load_u8(material(1) + MODEL_MATERIAL_AMBIENT + k), g);
    EXPECT_EQ(psp_load_u8(material(0) + MODEL_MATERIAL_DIFFUSE + k), 7u);
  }
  EXPECT_EQ(psp_load_u8(material(1) + MODEL_MATERIAL_ALPHA), B);
  EXPECT_TRUE(ge().empty());
}

TEST_F(Em75DrawGroupKind76Test, BlendPulse) {
  clock(96 + 95);
  pulse = 1.0f;
  count = 4;
  // Bit clear: positions 0 and 1 hidden without a command, the rest the base alpha grey.
  EXPECT_EQ(alphas(0x09d3e798), (std::vector<u32>{0, 0, B, B}));
  EXPECT_EQ(ge(), (std::vector<u32>{0xE0000000 | B * 0x010101, 0xE0000000 | B * 0x010101}));
  EXPECT_TRUE(keys.empty());
  effect(true);
  EXPECT_EQ(alphas(0x09d3e798), (std::vector<u32>{B, B, B, B}));
  // The phases 4 and 8 are added after the modulo, so 95 gives 99 and 103 instead of wrapping to 3
  // and 7.
  EXPECT_EQ(keys, (std::vector<f32>{99.0f, 103.0f}));
  EXPECT_EQ(ge(), (std::vector<u32>{0xE0FFFFFF, 0xE0FFFFFF, 0xE0000000 | B * 0x010101, 0xE0000000 | B * 0x010101}));
  // Only the low 8 bits of the grey: 1.25 × 255 = 318 → 62.
  pulse = 1.25f;
  count = 1;
  draw(0x09d3e798);
  EXPECT_EQ(ge(), std::vector<u32>{0xE0000000 | 62 * 0x010101});
}

TEST_F(Em75DrawGroupKind76Test, EffectPieces) {
  clock(10);
  pulse = 0.25f;
  count = 4;
  EXPECT_EQ(alphas(0x09d3e988), (std::vector<u32>{0, 0, 0, B}));
  EXPECT_TRUE(ge().empty());
  effect(true);
  // Positions 1 and 2 are alternatives chosen by the motion: an ordinary one shows 1, and 1065
  // below shows 2.
  EXPECT_EQ(alphas(0x09d3e988), (std::vector<u32>{B, B, 0, B}));
  EXPECT_EQ(keys, std::vector<f32>{10.0f});
  // 0.25 × 255 is 63.75, truncated to 63.
  EXPECT_EQ(ge(), std::vector<u32>{0xE0000000 | 63 * 0x010101});
  motion(1065);
  EXPECT_EQ(alphas(0x09d3e988), (std::vector<u32>{B, 0, B, B}));
  // 0x09d3eae8: position 0 only, hidden by a clear bit or the mode bit.
  EXPECT_EQ(alphas(0x09d3eae8), (std::vector<u32>{B, B, B, B}));
  // 10 plus the phase 4. The motion is still 1065, which this case ignores.
  EXPECT_EQ(keys, std::vector<f32>{14.0f});
  EXPECT_EQ(ge(), std::vector<u32>{0xE0000000 | 63 * 0x010101});
  mode(true);
  EXPECT_EQ(alphas(0x09d3eae8), (std::vector<u32>{0, B, B, B}));
  EXPECT_TRUE(ge().empty());
  mode(false);
  effect(false);
  EXPECT_EQ(alphas(0x09d3eae8), (std::vector<u32>{0, B, B, B}));
  EXPECT_TRUE(keys.empty());
}

}  // namespace
