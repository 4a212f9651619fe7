// Render lists over a fake graphics object: open and close at the list cursor, linking with two
// reserved words, an empty sub-list only closed, re-opening closes first; the default render
// state per chain; the preset index modulo 64; the screen copy's arming and block transfer.
#include <gtest/gtest.h>

#include <bit>
#include <tuple>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

// The first seven addresses are routines these tests call directly. The last five are callees
// replaced by fakes, so no real graphics object has to be built.
constexpr u32 BEGIN = 0x0884c89c;
constexpr u32 END = 0x0884c914;
constexpr u32 FRAME_SETUP = 0x0884c22c;
constexpr u32 PRESET = 0x0884c7c0;
constexpr u32 COPY_REQUEST = 0x0884cdbc;
constexpr u32 COPY_EMIT = 0x0884c128;
constexpr u32 WORLD_MATRIX = 0x0884cde4;
constexpr u32 LIST_PTR_GET = 0x088597fc;
constexpr u32 LIST_PTR_SET = 0x0885980c;
constexpr u32 CHAIN_APPEND = 0x088596c8;
constexpr u32 COPY_TO_CHAIN = 0x08859480;
constexpr u32 SLOT_GET = 0x088125a4;

constexpr u32 RS = 0x08A00000;
constexpr u32 GFX = 0x08A10000;
constexpr u32 LIST_MEMORY = 0x08B00000;

// One recorded append to a chain. The word count includes the two words reserved for the link.
struct Link {
  u32 start, words, chain;
  bool operator==(const Link&) const = default;
};

class RenderListsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The routines load the graphics object through this pointer, and the fakes check that they
    // pass it on.
    psp_store_u32(0x08A62C40, GFX);
    fake_fn(LIST_PTR_GET, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      reg(R_V0) = free_pointer;
    });
    // Closing a sub-list moves the pointer that the next open reads, so consecutive sub-lists lie
    // back to back in list memory.
    fake_fn(LIST_PTR_SET, [this] { free_pointer = reg(R_A1); });
    fake_fn(CHAIN_APPEND, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      links.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
    });
  }
  bool begin(u32 chain) {
    reg(R_A0) = RS;
    reg(R_A1) = chain;
    call(BEGIN);
    return reg(R_V0) == 1;
  }
  void end() {
    reg(R_A0) = RS;
    call(END);
  }
  // Appends as the routines under test do. It needs an open sub-list, because a closed one leaves
  // the cursor at 0.
  static void write(u32 word) {
    psp_store_u32(psp_load_u32(GE_LIST_CURSOR_PTR), word);
    psp_store_u32(GE_LIST_CURSOR_PTR, psp_load_u32(GE_LIST_CURSOR_PTR) + 4);
  }
  // The closed state is three values together: cursor 0, start address 0 (+528) and open flag 0
  // (+524).
  static void expect_closed() {
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), 0u);
    EXPECT_EQ(psp_load_u32(RS + 528), 0u);
    EXPECT_EQ(psp_load_u8(RS + 524), 0u);
  }

  u32 free_pointer = LIST_MEMORY;
  std::vector<Link> links;
};

TEST_F(RenderListsTest, OpenWriteCloseAndReopen) {
  EXPECT_TRUE(begin(0x103));  // the low byte is the chain
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), LIST_MEMORY);
  write(1);
  write(2);
  EXPECT_TRUE(begin(4));  // closes the first sub-list into chain 3
  // Two written words plus two reserved make 4, so the next sub-list starts 16 bytes on.
  EXPECT_EQ(links, (std::vector<Link>{{LIST_MEMORY, 4, 3}}));
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), LIST_MEMORY + 16);
  write(3);
  end();
  // One written word plus two reserved make 3, which moves the free pointer from +16 to +28.
  EXPECT_EQ(links.back(), (Link{LIST_MEMORY + 16, 3, 4}));
  EXPECT_EQ(free_pointer, LIST_MEMORY + 28);
  expect_closed();
  // Nothing written: closed, nothing linked, the free pointer stays.
  EXPECT_TRUE(begin(5));
  end();
  EXPECT_EQ(links.size(), 2u);
  EXPECT_EQ(free_pointer, LIST_MEMORY + 28);
  expect_closed();
  end();  // closing a closed list does nothing
  // With a null list pointer the open flag is never set, so begin returns 0 and the state stays
  // closed.
  free_pointer = 0;  // no list memory
  EXPECT_FALSE(begin(5));
  expect_closed();
}

TEST_F(RenderListsTest, DefaultRenderState) {
  reg(R_A0) = RS;
  call(FRAME_SETUP);
  ASSERT_EQ(links.size(), 5u);
  const u32 chains[] = {1, 2, 5, 6, 18};
  const u32 words[] = {17, 4, 3, 4, 12};
  // Follows the expected start of each sub-list, which is the previous start plus its state words
  // and two reserved ones.
  u32 at = LIST_MEMORY;
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(links[i], (Link{at, words[i] + 2, chains[i]})) << i;
    at += 4 * (words[i] + 2);
  }
  // 17 + 4 + 3 + 4 + 12 = 40 state words, plus 5 x 2 reserved.
  EXPECT_EQ(free_pointer, LIST_MEMORY + 4 * 50);
  EXPECT_EQ(psp_load_u32(LIST_MEMORY), 0x23000001u);
  EXPECT_EQ(psp_load_u32(LIST_MEMORY + 4 * 16), 0xE1FFFFFFu);
  EXPECT_EQ(psp_load_u32(LIST_MEMORY + 4 * 19), 0xDBFF4007u);
  // Chain 18 starts at word 19 + 6 + 5 + 6 = 36, and its last state word is 11 further on.
  EXPECT_EQ(psp_load_u32(LIST_MEMORY + 4 * (19 + 6 + 5 + 6) + 4 * 11), 0x17000000u);
  expect_closed();
}

TEST_F(RenderListsTest, PresetIndexModulo64) {
  // Every table word gets a distinct value, so a wrong entry or word order shows up.
  for (u32 e = 0; e < 64; ++e) {
    for (u32 w = 0; w < 4; ++w) psp_store_u32(0x0893B7D0 + 16 * e + 4 * w, 0x10000 * e + w);
  }
  // The index is scaled to words within one byte: 65 x 4 = 260 wraps to 4, which is entry 1, and
  // 0x1FF is first cut to 255, giving 252, which is entry 63.
  for (const auto& [index, entry] : {std::pair<u32, u32>{0, 0}, {64, 0}, {65, 1}, {63, 63}, {0x1FF, 63}}) {
    SCOPED_TRACE(index);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST_MEMORY);
    reg(R_A1) = index;
    call(PRESET);
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), LIST_MEMORY + 20);
    EXPECT_EQ(psp_load_u32(LIST_MEMORY), 0x20000001u);
    for (u32 w = 0; w < 4; ++w) EXPECT_EQ(psp_load_u32(LIST_MEMORY + 4 + 4 * w), 0x10000 * entry + w);
  }
}

TEST_F(RenderListsTest, ScreenCopy) {
  // The second request comes while the first is still pending, so it must return 0 and change
  // nothing.
  for (const auto& [destination, chain, armed] :
       {std::tuple<u32, u32, u32>{0x04188000, 0x113, 1}, {0x08C00000, 7, 0}}) {
    reg(R_A0) = RS;
    reg(R_A1) = destination;
    reg(R_A2) = chain;
    call(COPY_REQUEST);
    EXPECT_EQ(reg(R_V0), armed);
  }
  EXPECT_EQ(psp_load_u32(RS + 536), 0x04188000u);  // the first request is kept
  // The chain is stored as a byte, so 0x113 becomes 0x13.
  EXPECT_EQ(psp_load_u8(RS + 533), 0x13u);
  psp_store_u32(GFX + 4, 1);  // display buffer 1 shown: the copy takes buffer 0
  // Fills only the address field of the slot record, the one field the routine reads.
  fake_fn(SLOT_GET, [] {
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    psp_store_u32(guest_regs.r[R_A2] + 8, 0x04000000);
  });
  std::vector<u32> copied;
  fake_fn(COPY_TO_CHAIN, [&copied] {
    EXPECT_EQ(guest_regs.r[R_A0], GFX);
    EXPECT_EQ(guest_regs.r[R_A2], 12u);
    EXPECT_EQ(guest_regs.r[R_A3], 0x13u);
    for (u32 i = 0; i < 12; ++i) copied.push_back(psp_load_u32(guest_regs.r[R_A1] + 4 * i));
  });
  reg(R_A0) = RS;
  call(COPY_EMIT);
  // Each address is split in two: 0x04188000 gives 0x188000 in the B4 word and its top byte 04 in
  // bits 16 to 23 of the B5 word.
  const std::vector<u32> expected = {0xCC000000, 0xB2000000, 0xB3040100, 0xB4188000, 0xB5040100, 0xEB000000,
                                     0xEC000000, 0xEE043CFF, 0xEA000001, 0xCC000000, 0x10000000, 0x08000000};
  EXPECT_EQ(copied, expected);
}

TEST_F(RenderListsTest, WorldMatrixIsModelTimesScaleTimesView) {
  constexpr u32 CAMERA = 0x08A20000;
  constexpr u32 A = 0x08A30000;
  psp_store_u32(0x089CBBE4, CAMERA);
  auto identity = [](u32 at) {
    for (u32 i = 0; i < 16; ++i) psp_store_float(at + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  };
  identity(A);
  identity(CAMERA + 3008);
  // The world scale is the first float of the graphics object.
  psp_store_float(GFX, 1.0f);
  psp_store_u32(GE_LIST_CURSOR_PTR, LIST_MEMORY);
  reg(R_A0) = RS;
  reg(R_A1) = A;
  call(WORLD_MATRIX);
  std::vector<u32> expected = {0x3A000000};
  for (u32 r = 0; r < 4; ++r) {
    // 1.0f is 0x3F800000. Shifted right by 8 it fits under the command byte as 0x3B3F8000. The
    // fourth row has no diagonal element among its three columns, so it is all zero.
    for (u32 c = 0; c < 3; ++c) expected.push_back(r == c ? 0x3B3F8000 : 0x3B000000);
  }
  std::vector<u32> words;
  for (u32 i = 0; i < 13; ++i) words.push_back(psp_load_u32(LIST_MEMORY + 4 * i));
  EXPECT_EQ(words, expected);
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), LIST_MEMORY + 52);

  // A general case against the product formed here: small integers keep every sum exact.
  f32 a[16], v[16];
  for (u32 i = 0; i < 16; ++i) {
    // The cast to int comes before the subtraction, since an unsigned difference would wrap.
    // Neither matrix is symmetric, so a transposed operand would change the result.
    a[i] = static_cast<f32>(static_cast<int>(i * 7 % 11) - 5);
    v[i] = static_cast<f32>(static_cast<int>(i * 5 % 9) - 4);
    psp_store_float(A + 4 * i, a[i]);
    psp_store_float(CAMERA + 3008 + 4 * i, v[i]);
  }
  const f32 s = 3.0f;
  psp_store_float(GFX, s);
  psp_store_u32(GE_LIST_CURSOR_PTR, LIST_MEMORY);
  // a1 still holds A from the first call, because the routine does not write it.
  call(WORLD_MATRIX);
  for (u32 r = 0; r < 4; ++r) {
    for (u32 c = 0; c < 3; ++c) {
      f32 m = 0.0f;
      // The fourth diagonal element of the scale matrix stays 1, so the last column of A is not
      // scaled.
      for (u32 k = 0; k < 4; ++k) m += a[4 * r + k] * (k < 3 ? s : 1.0f) * v[4 * k + c];
      EXPECT_EQ(psp_load_u32(LIST_MEMORY + 4 + 4 * (3 * r + c)), 0x3B000000u | (std::bit_cast<u32>(m) >> 8))
          << r << "," << c;
    }
  }
}

}  // namespace
