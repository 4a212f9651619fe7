// The transform node: its two results from scale, local and parent matrices, the turn of kinds
// 33 to 36, the order of the child and sibling updates, and the destructor's release flag.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Guest addresses set far enough apart that the 64-byte matrices at P1 and P2 and the node's own
// fields never overlap.
constexpr u32 NODE = 0x08A00000;
constexpr u32 P1 = 0x08A01000;
constexpr u32 P2 = 0x08A01100;
constexpr u32 CHILD = 0x08A02000;
constexpr u32 SIBLING = 0x08A03000;
constexpr u32 VTABLE = 0x08A04000;
constexpr u32 CHILD_UPDATE = 0x08A05000;
constexpr u32 SUB_OBJECT = 0x08A06000;
// Base of the object that holds the angles, not of the angles themselves: the four words read for
// kinds 36 down to 33 start 1532 bytes in.
constexpr u32 ANGLES = 0x08A07000;

void put(u32 at, const std::vector<f32>& m) {
  for (size_t i = 0; i < m.size(); ++i) psp_store_float(at + 4 * static_cast<u32>(i), m[i]);
}

std::vector<f32> get(u32 at) {
  std::vector<f32> m(16);
  for (u32 i = 0; i < 16; ++i) m[i] = psp_load_float(at + 4 * i);
  return m;
}

const std::vector<f32> IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class TransformNodeTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // With identity matrices and a scale of 1, an unturned node's two results equal its local
    // matrix, so each test changes only the inputs it is about.
    put(NODE + 336, IDENTITY);
    put(P1, IDENTITY);
    put(P2, IDENTITY);
    psp_store_float(NODE + 400, 1.0f);
    psp_store_float(NODE + 404, 1.0f);
    psp_store_float(NODE + 408, 1.0f);
    // The update follows two pointers to reach the angles: this global word gives SUB_OBJECT,
    // whose word at +4640 gives ANGLES.
    psp_store_u32(0x09C121B0, SUB_OBJECT);
    psp_store_u32(SUB_OBJECT + 4640, ANGLES);
  }

  // One update of NODE under P1 and P2. The product with P1 lands at node +208, the one with P2 at
  // +144.
  void update() {
    reg(R_A0) = NODE;
    reg(R_A1) = P1;
    reg(R_A2) = P2;
    call(eb::transform_node_update::address);
  }
};

TEST_F(TransformNodeTest, ResultsAreScaleLocalAndParent) {
  psp_store_float(NODE + 400, 2.0f);
  psp_store_float(NODE + 404, 3.0f);
  psp_store_float(NODE + 408, 4.0f);
  update();
  const std::vector<f32> diag = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
  EXPECT_EQ(get(NODE + 208), diag);
  EXPECT_EQ(get(NODE + 144), diag);

  // A non-trivial product: S = diag(2, 1, 1), L a shear with a translation, P1 a translation,
  // P2 a swap of x and y. Row vector convention: (v x S x L) x P.
  psp_store_float(NODE + 400, 2.0f);
  psp_store_float(NODE + 404, 1.0f);
  psp_store_float(NODE + 408, 1.0f);
  put(NODE + 336, {1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1});
  put(P1, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1});
  put(P2, {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  update();
  // S x L doubles only the first row, to (2, 2, 0, 0). P1 then adds its translation to the last
  // row: 5 + 10, 6 + 20, 7 + 30.
  EXPECT_EQ(get(NODE + 208), (std::vector<f32>{2, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 15, 26, 37, 1}));
  // P2 swaps the first two columns, so row (0, 1, 0, 0) becomes (1, 0, 0, 0) and the translation
  // 5, 6 becomes 6, 5.
  EXPECT_EQ(get(NODE + 144), (std::vector<f32>{2, 2, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 6, 5, 7, 1}));
}

TEST_F(TransformNodeTest, KindsThirtyThreeToThirtySixTurnAboutY) {
  put(NODE + 336, {1, 2, 3, 9, 4, 5, 6, 9, 7, 8, 9, 9, 10, 11, 12, 1});
  // Kind k reads entry 36 - k; a quarter turn maps (x, y, z, w) to (z, y, -x, 0).
  for (u32 kind = 32; kind <= 37; ++kind) {
    // Only the entry this kind should read holds a quarter turn (16384 of 65536), so reading a
    // wrong one would leave the rows unturned. Kinds 32 and 37 match no entry, and all four are 0.
    for (u32 e = 0; e < 4; ++e) psp_store_u32(ANGLES + 1532 + 4 * e, e == 36 - kind ? 16384 : 0);
    psp_store_u16(NODE + 278, static_cast<u16>(kind));
    update();
    const bool turned = kind >= 33 && kind <= 36;
    for (u32 at : std::initializer_list<u32>{NODE + 208, NODE + 144}) {
      const std::vector<f32> m = get(at);
      for (u32 r = 0; r < 3; ++r) {
        const f32 x = static_cast<f32>(3 * r + 1), y = x + 1, z = x + 2;
        if (turned) {
          // Near, since the sine and cosine may be slightly off; y is never written by the turn,
          // so it compares exactly.
          EXPECT_NEAR(m[4 * r], z, 1e-5) << kind;
          EXPECT_EQ(m[4 * r + 1], y);
          EXPECT_NEAR(m[4 * r + 2], -x, 1e-5) << kind;
          EXPECT_EQ(m[4 * r + 3], 0.0f);
        } else {
          EXPECT_EQ(m[4 * r], x) << kind;
          // The 9 is what proves that kinds 32 and 37 skip the turn: even a turn by angle 0 would
          // clear this column.
          EXPECT_EQ(m[4 * r + 3], 9.0f) << kind;
        }
      }
      EXPECT_EQ(m[12], 10.0f);
      EXPECT_EQ(m[15], 1.0f);
    }
  }
  // An eighth of a turn: cos = sin = sqrt(1/2).
  psp_store_u16(NODE + 278, 34);
  // Kind 34 reads entry 36 - 34 = 2, hence the offset of 8 bytes; 8192 / 65536 is an eighth.
  psp_store_u32(ANGLES + 1532 + 8, 8192);
  put(NODE + 336, IDENTITY);
  update();
  EXPECT_NEAR(get(NODE + 208)[0], 0.70710678f, 1e-6);
  EXPECT_NEAR(get(NODE + 208)[2], -0.70710678f, 1e-6);
  EXPECT_NEAR(get(NODE + 208)[8], 0.70710678f, 1e-6);
  // No table: no turn.
  psp_store_u32(SUB_OBJECT + 4640, 0);
  // Kind 34 and its angle are still set, so an unturned result comes from the zero address alone.
  update();
  EXPECT_EQ(get(NODE + 208), IDENTITY);
}

TEST_F(TransformNodeTest, ChildThenSibling) {
  callee_words seen;
  psp_store_u32(CHILD, VTABLE);
  psp_store_u32(SIBLING, VTABLE);
  // Child and sibling share one table, so a single fake logs both calls and their order shows in
  // the log.
  psp_store_u32(VTABLE + 12, CHILD_UPDATE);
  fake_logged(CHILD_UPDATE, "", [&] {
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    EXPECT_EQ(guest_regs.f[13], 1.0f);
    EXPECT_EQ(guest_regs.f[14], 1.0f);
  });
  seen.bind(call_log, CHILD_UPDATE, 3);
  update();
  EXPECT_TRUE(seen.empty());
  psp_store_u32(NODE + 332, CHILD);
  psp_store_u32(NODE + 328, SIBLING);
  update();
  // The child receives the addresses of this node's fresh results, while the sibling receives the
  // same parents as the node itself.
  EXPECT_EQ(seen, (std::vector<std::vector<u32>>{{CHILD, NODE + 208, NODE + 144}, {SIBLING, P1, P2}}));
  seen.clear();
  psp_store_u32(NODE + 332, 0);
  update();
  EXPECT_EQ(seen, (std::vector<std::vector<u32>>{{SIBLING, P1, P2}}));
}

TEST_F(TransformNodeTest, DestroyReleasesForAPositiveFlag) {
  // Only the low 16 bits count, read as signed: 0x10001 acts as 1 and releases, while 0xFFFF is -1
  // and 0x8000 is -32768, so neither does.
  const std::pair<u32, u32> cases[] = {{0x10001, 1}, {1, 1}, {0x7FFF, 1}, {0xFFFF, 0}, {0, 0}, {0x8000, 0}};
  fake_fn(eb::delete_noop::address, [this] { EXPECT_EQ(reg(R_A0), NODE); });
  u32 released = 0;
  for (const auto& [flag, release] : cases) {
    // A junk table word each round, so the check below shows that this call stored the table.
    psp_store_u32(NODE, 0x1234);
    reg(R_A0) = NODE;
    reg(R_A1) = flag;
    call(eb::transform_node_destroy::address);
    released += release;
    EXPECT_EQ(reg(R_V0), NODE);
    // The destructor stores two tables in turn; the one left is the second, the base's.
    EXPECT_EQ(psp_load_u32(NODE), 0x089BAB08u);
    EXPECT_EQ(calls(eb::delete_noop::address), released) << flag;
  }
  // A null node returns 0 with no release, even though the flag of 1 asks for one.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(eb::transform_node_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(eb::delete_noop::address), released);
}

}  // namespace
