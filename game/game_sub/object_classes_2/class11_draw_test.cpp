// The class-0x11 per-slot draw's entry and its draw kinds on a loaded model bank.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the per-slot draw on a hand-filled object, slot and record, and cuts it short by faking the
// code addresses where it would finish. The fakes snapshot the draw's stack frame and saved
// registers, then unwind that frame themselves, because the real epilogue no longer runs. Each
// test picks a variant and a kind address, calls the draw helper and compares the snapshot. The
// bank lookup's answer and the call counters are fixture state shared between the fakes and the
// tests.
constexpr u32 OBJECT = 0x08D00000, SLOT = 0x08D40000, GE_LIST = 0x08D80000, CACHE = 0x08D90000;
constexpr u32 DRAW_KINDS = 0x09CFA658;
constexpr u32 KIND_BANK_1 = 0x09c82aa8, KIND_BANK_2 = 0x09c82c28, DRAW_END = 0x09c84994, DRAW_LEAVE = 0x09c84a58;

// Records start 96 bytes into the object and are 64 bytes apart, so record(2) is OBJECT + 224.
u32 record(u32 i) { return OBJECT + 96 + 64 * i; }

class Class11DrawTest : public ManagedObjectsTest {
 protected:
  struct Frame {
    u32 model, texture, mode, order, mesh, colour, object, slot, record;
    f32 scale0, angle;
  };
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x09A4F0D0, CACHE);
    // The snapshot has to come before close_frame, which moves sp up by 160 and would leave the
    // frame offsets pointing at the wrong words.
    fake_fn(DRAW_END, [this] {
      frames.push_back(frame());
      close_frame();
    }, {regs(R_V0)});
    fake_fn(DRAW_LEAVE, [this] {
      ++leaves;
      close_frame();
    }, {regs(R_V0)});
    fake_fn(eb::key_slot_index_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      asked_key = reg(R_A1);
      reg(R_V0) = bank;
    });
    fake_fn(eb::transform_matrix_compose::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP));  // the scale at the draw's sp
      EXPECT_EQ(reg(R_A2), SLOT + 16);
      EXPECT_EQ(reg(R_A3), 3u);
      ++composed;
    });
    // The slot's index byte is 2, so the draw must work on record(2); the values below go there.
    psp_store_u8(SLOT + 32, 2);
    psp_store_float(record(2) + 16, 2.0f);
    psp_store_float(record(2) + 48, 0.5f);
    // 0x8000 is half of the 65536 steps of a full turn, which the draw must turn into pi.
    psp_store_u16(record(2) + 58, 0x8000);
    psp_store_float(record(2) + 60, 3.0f);
    psp_store_float(OBJECT + 60, 1.5f);
  }
  // The end of the draw's epilogue: the saved registers back and the frame released.
  void close_frame() {
    // The base is kept in a local because sp itself is replaced by the last store.
    const u32 s = reg(R_SP);
    reg(R_S0) = psp_load_u32(s + 128);
    reg(R_S1) = psp_load_u32(s + 132);
    reg(R_S2) = psp_load_u32(s + 136);
    reg(R_RA) = psp_load_u32(s + 140);
    reg(R_SP) = s + 160;
  }
  // The draw's frame as the end of the draw finds it (sp is the draw's own).
  Frame frame() {
    const u32 s = reg(R_SP);
    return {psp_load_u32(s + 96), psp_load_u32(s + 100), psp_load_u32(s + 104), psp_load_u32(s + 108),
            psp_load_u32(s + 112), psp_load_u32(s + 116), reg(R_S0), reg(R_S1), reg(R_S2),
            psp_load_float(s + 0), psp_load_float(s + 24)};
  }
  void draw(u32 variant, u32 kind) {
    psp_store_u8(OBJECT + 36, variant);
    // Variants from 34 up get no table write, so the kind argument is ignored for them.
    if (variant < 34) psp_store_u32(DRAW_KINDS + 4 * variant, kind);
    frames.clear();
    leaves = 0;
    composed = 0;
    // Rewinds the list pointer so that the first word of this draw lands at GE_LIST again, where
    // the tests read it.
    psp_store_u32(0x089CC000, GE_LIST);
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    call(gs::class11_draw_record::address);
  }
  std::vector<Frame> frames;
  u32 leaves = 0, composed = 0, asked_key = 0, bank = 1;
};

TEST_F(Class11DrawTest, BankKindOne) {
  // Pairs of the object's key byte at +43 and the expected mesh: 53 and 89 share mesh 3.
  const u32 cases[][2] = {{53, 3}, {89, 3}, {22, 10}, {7, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    psp_store_u8(OBJECT + 43, c[0]);
    draw(4, KIND_BANK_1);
    ASSERT_EQ(frames.size(), 1u);
    const Frame& f = frames[0];
    EXPECT_EQ(asked_key, c[0]);
    EXPECT_EQ(f.mesh, c[1]);
    EXPECT_EQ(f.mode, 2u);
    EXPECT_EQ(f.order, 3u);
    // Bank 1 selects entry 1 of both tables: models are 32 bytes apart and textures 16. Bank 3
    // below gives 96 for the model.
    EXPECT_EQ(f.model, MANAGER + 0x194A0 + 32);
    EXPECT_EQ(f.texture, MANAGER + 0x19A20 + 16);
    EXPECT_EQ(f.colour, 0x7FFFFFFFu);  // 0.5 x 255 = 127
    EXPECT_EQ(f.scale0, 3.0f);         // 2 x the object's size
    EXPECT_NEAR(f.angle, 3.14159265f, 1e-6);
    EXPECT_EQ(f.object, OBJECT);
    EXPECT_EQ(f.slot, SLOT);
    EXPECT_EQ(f.record, record(2));
    EXPECT_EQ(composed, 1u);
    EXPECT_EQ(psp_load_u32(GE_LIST), 0xE7000001u);
  }
}

TEST_F(Class11DrawTest, BankKindTwo) {
  psp_store_float(record(2) + 48, 1.2f);  // 306: low byte 50
  bank = 3;
  draw(9, KIND_BANK_2);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].mesh, 2u);
  EXPECT_EQ(frames[0].scale0, 6.0f);  // the record's own size
  // The top byte 0x32 is that 50: the product wraps to its low byte instead of being clamped to
  // 255.
  EXPECT_EQ(frames[0].colour, 0x322E90F4u);
  EXPECT_EQ(frames[0].model, MANAGER + 0x194A0 + 96);
}

TEST_F(Class11DrawTest, NoBankNoDraw) {
  // All ones means that no bank was found; the draw must then leave before it composes a matrix.
  bank = 0xFFFFFFFF;
  draw(4, KIND_BANK_1);
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(leaves, 1u);
  EXPECT_EQ(composed, 0u);
}

TEST_F(Class11DrawTest, DefaultsAndVariantsWithoutAKind) {
  std::vector<Frame> seen;
  // Faking the kind's own address shows the frame as it is on dispatch, with the defaults still
  // unchanged by any kind.
  fake_fn(0x09c82d80, [&] {
    seen.push_back(frame());
    close_frame();
  });
  draw(5, 0x09c82d80);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].model, MANAGER + 0x19040);
  EXPECT_EQ(seen[0].texture, MANAGER + 0x19460);
  EXPECT_EQ(seen[0].mode, 1u);
  EXPECT_EQ(seen[0].order, 1u);
  EXPECT_EQ(seen[0].record, record(2));
  draw(34, 0);
  EXPECT_EQ(leaves, 1u);
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(psp_load_u32(GE_LIST), 0xE7000001u);
}

}  // namespace
