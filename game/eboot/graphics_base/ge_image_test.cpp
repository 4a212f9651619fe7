// The library's image objects: the memory classes and their hooks, the chunk walk of picture
// files, creation, release and reset with shared blocks, texel addresses and plane selection,
// the prepared-list drop, the storage creators with the derived parameters, and the import of a
// picture chunk. The allocation hooks are fakes with a bump allocator.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace e = game::eboot;

constexpr u32 ALLOC = 0x08A70000;  // fake allocation functions of classes 0, 1, 2 at + 0x10 * class
// The free fakes use the same spacing as the allocation fakes, so a recorded free tells which
// class the library used.
constexpr u32 FREE = 0x08A70100;
constexpr u32 HEAP = 0x08C00000;
constexpr u32 FILE_AT = 0x08B00000;
constexpr u32 NID_WRITEBACK = game::imports::sceKernelDcacheWritebackAll::nid;
constexpr u32 MEMCPY = 0x0880c084;

// Lets float fields be compared as their exact guest words.
u32 bits(f32 x) { return std::bit_cast<u32>(x); }

// Records every allocation and free with its class, so the tests can check sizes, the order of
// releases and the paths where memory runs out.
class GeImageTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(e::kit_register_module);
    for (u32 c = 0; c < 3; ++c) {
      psp_store_u32(0x089b9234 + 4 * c, ALLOC + 0x10 * c);
      psp_store_u32(0x089b9240 + 4 * c, FREE + 0x10 * c);
      fake_fn(ALLOC + 0x10 * c, [this, c] {
        // The request is recorded before the failure check, so a refused allocation still appears
        // in the lists.
        sizes.push_back(reg(R_A0));
        classes.push_back(c);
        // The counter holds how many allocations may still succeed; at 0 the hook answers null and
        // stays at 0 until a test raises it.
        if (fail_after == 0) {
          guest_regs.r[R_V0] = 0;
          return;
        }
        --fail_after;
        guest_regs.r[R_V0] = next;
        pattern_fill(next, reg(R_A0));  // fresh memory holds leftovers, not zeros
        next += (reg(R_A0) + 15) & ~15u;
      });
      fake_fn(FREE + 0x10 * c, [this, c] { freed.push_back({c, reg(R_A0)}); });
    }
    fake_hle(NID_WRITEBACK, [] {});
    fake_fn(MEMCPY, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    // Four different values let the defaults test see which word reached which field: object word
    // +48 must hold 2.0 and +56 must hold 4.0.
    psp_store_float(0x0893302c, 1.0f);
    psp_store_float(0x08933030, 2.0f);
    psp_store_float(0x08933034, 3.0f);
    psp_store_float(0x08933038, 4.0f);
    // Bits per texel and per palette entry, indexed by format. Row sizes follow from them, so
    // format 4 at width 100 needs 50 bytes before padding.
    const s8 texel_bits[8] = {16, 16, 16, 32, 4, 8, 16, 32};
    const s8 palette_bits[8] = {16, 16, 16, 32, 0, 0, 0, 0};
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u8(0x089330d4 + i, static_cast<u8>(texel_bits[i]));
      psp_store_u8(0x089330dc + i, static_cast<u8>(palette_bits[i]));
    }
  }
  // With the default 0 the object has no blocks; with a picture chunk its content is imported too,
  // and a failed import makes the result 0.
  u32 create(u32 chunk = 0) {
    reg(R_A0) = chunk;
    call(e::gelib_image_create::address);
    return reg(R_V0);
  }
  // Storage 0 makes the library allocate room for the texels along with the block. Any other value
  // is the address of memory the caller provides.
  u32 pixels(u32 o, u32 format, u32 w, u32 h, u32 levels = 1, u32 frames = 1, u32 storage = 0) {
    reg(R_A0) = o;
    reg(R_A1) = format;
    reg(R_A2) = w;
    reg(R_A3) = h;
    reg(R_T0) = levels;
    reg(R_T1) = frames;
    reg(R_T2) = storage;
    call(e::gelib_image_create_pixels::address);
    return reg(R_V0);
  }
  // Has the arguments of the pixel creator except that one entry count replaces width and height,
  // which moves the later ones down by one register.
  u32 palette(u32 o, u32 format, u32 n, u32 levels = 1, u32 frames = 1, u32 storage = 0) {
    reg(R_A0) = o;
    reg(R_A1) = format;
    reg(R_A2) = n;
    reg(R_A3) = levels;
    reg(R_T0) = frames;
    reg(R_T1) = storage;
    call(e::gelib_image_create_palette::address);
    return reg(R_V0);
  }
  // The image and palette address functions take the same three arguments, so the function to call
  // is itself a parameter.
  u32 level(u32 address, u32 o, u32 l, u32 f) {
    reg(R_A0) = o;
    reg(R_A1) = l;
    reg(R_A2) = f;
    call(address);
    return reg(R_V0);
  }
  // Comparable as a pair, so that one check covers class, address and order of all releases.
  struct Freed {
    u32 cls, block;
    bool operator==(const Freed&) const = default;
  };
  std::vector<u32> sizes, classes;
  std::vector<Freed> freed;
  u32 next = HEAP;
  u32 fail_after = 1000;
};

// Checks that null blocks and zero sizes stop before the hooks, and that setting hooks with 0
// brings the built-in functions back.
TEST_F(GeImageTest, MemoryClassesCallTheirHooksAndTheSettersReplaceThem) {
  reg(R_A0) = 1;
  reg(R_A1) = 40;
  call(e::gelib_mem_alloc::address);
  EXPECT_EQ(reg(R_V0), HEAP);
  EXPECT_EQ(classes, (std::vector<u32>{1}));
  reg(R_A0) = 0;
  call(e::gelib_mem_alloc_class1::address);
  // Size 0 yields null without a hook call, which is why only 40 and 8 are recorded below.
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A0) = 8;
  call(e::gelib_mem_alloc_class0::address);
  // The 40 bytes of the first block were rounded up to 48, so the second follows at that distance.
  EXPECT_EQ(reg(R_V0), HEAP + 48);
  EXPECT_EQ(sizes, (std::vector<u32>{40, 8}));
  for (u32 a : {static_cast<u32>(e::gelib_mem_free_class0::address), static_cast<u32>(e::gelib_mem_free_class1::address),
                static_cast<u32>(e::gelib_mem_free_class2::address)}) {
    reg(R_A0) = 0;
    call(a);
    reg(R_A0) = 0x1230 + a % 16;
    call(a);
  }
  // The general free takes the class first. Its null block must leave no record, so the list below
  // holds just one entry for each class wrapper.
  reg(R_A0) = 2;
  reg(R_A1) = 0;
  call(e::gelib_mem_free::address);
  EXPECT_EQ(freed, (std::vector<Freed>{{0, 0x1230 + e::gelib_mem_free_class0::address % 16},
                                       {1, 0x1230 + e::gelib_mem_free_class1::address % 16},
                                       {2, 0x1230 + e::gelib_mem_free_class2::address % 16}}));

  reg(R_A0) = 0;
  reg(R_A1) = 0;
  call(e::gelib_mem_hooks_set::address);
  EXPECT_EQ(psp_load_u32(0x089b9234), 0x0880b6b4u);
  EXPECT_EQ(psp_load_u32(0x089b9238), 0x0880b6b4u);
  EXPECT_EQ(psp_load_u32(0x089b9240), 0x0880b6e0u);
  EXPECT_EQ(psp_load_u32(0x089b9244), 0x0880b6e0u);
  // The setter covers classes 0 and 1 together; class 2 keeps the fixture's hooks.
  EXPECT_EQ(psp_load_u32(0x089b923c), ALLOC + 0x20);
  EXPECT_EQ(psp_load_u32(0x089b9248), FREE + 0x20);
  reg(R_A0) = 0x111;
  reg(R_A1) = 0x222;
  call(e::gelib_mem_hooks_set::address);
  EXPECT_EQ(psp_load_u32(0x089b9234), 0x111u);
  EXPECT_EQ(psp_load_u32(0x089b9240), 0x222u);
  reg(R_A0) = ALLOC + 0x10;
  // The two arguments are handled separately: a null free hook falls back to the built-in one
  // while the given allocation hook is used.
  reg(R_A1) = 0;
  call(e::gelib_mem_hooks_set_class1::address);
  EXPECT_EQ(psp_load_u32(0x089b9238), ALLOC + 0x10);
  EXPECT_EQ(psp_load_u32(0x089b9244), 0x0880b6e0u);
  // Class 0 still has the hook of the previous call, so this setter touches class 1 alone.
  EXPECT_EQ(psp_load_u32(0x089b9234), 0x111u);
  reg(R_A0) = 0;
  reg(R_A1) = FREE;
  call(e::gelib_mem_hooks_set_class1::address);
  EXPECT_EQ(psp_load_u32(0x089b9238), 0x0880b6b4u);
  EXPECT_EQ(psp_load_u32(0x089b9244), FREE);

  call(e::gelib_stub_zero::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

// A chunk at `at`: type, total size, first-child offset, data offset.
void chunk(u32 at, u32 type, u32 size, u32 children, u32 data = 16) {
  // The halfword at +2 is not written. Both offsets count from the chunk's own start, and a
  // first-child offset equal to the size means no children.
  psp_store_u16(at, type);
  psp_store_u32(at + 4, size);
  psp_store_u32(at + 8, children);
  psp_store_u32(at + 12, data);
}

// Covers the header check with its size limit, then the walk over sibling chunks, where each
// chunk's size leads to the next one.
TEST_F(GeImageTest, PictureFilesAreCheckedAndWalkedByChunkType) {
  psp_store_u32(FILE_AT, 0x2E47494D);
  psp_store_u32(FILE_AT + 4, 0x312E3030);
  psp_store_u32(FILE_AT + 8, 0x00505350);
  struct Check {
    u32 file, size, word2, ok;
  };
  // Size 0 means unknown and passes, 32 is the least that holds a file header and a chunk header,
  // and the last entry changes just the top byte of the third word.
  const Check CHECKS[] = {{FILE_AT, 0, 0x00505350, 1}, {FILE_AT, 32, 0x00505350, 1}, {FILE_AT, 31, 0x00505350, 0},
                          {FILE_AT, 1, 0x00505350, 0}, {0, 0, 0x00505350, 0},       {FILE_AT, 0, 0x01505350, 0}};
  for (const Check& c : CHECKS) {
    psp_store_u32(FILE_AT + 8, c.word2);
    reg(R_A0) = c.file;
    reg(R_A1) = c.size;
    call(e::gelib_image_check::address);
    EXPECT_EQ(reg(R_V0), c.ok) << c.size;
  }
  psp_store_u32(FILE_AT + 4, 0x312E3031);
  reg(R_A0) = FILE_AT;
  reg(R_A1) = 0;
  call(e::gelib_image_check::address);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u32(FILE_AT, 0x2E47494E);
  psp_store_u32(FILE_AT + 4, 0x312E3030);
  call(e::gelib_image_check::address);
  EXPECT_EQ(reg(R_V0), 0u);

  // Root at +16: children 3, 4, 3, 3 (the second a 0-size-free chunk of 16 bytes).
  const u32 root = FILE_AT + 16;
  chunk(root, 1, 16 + 4 * 32, 16);
  // The children lie at root + 16, + 48, + 80 and + 112, and each one's first-child offset equals
  // its size of 32, so the walk has nothing below them.
  for (u32 i = 0; i < 4; ++i) chunk(root + 16 + 32 * i, i == 1 ? 4 : 3, 32, 32);
  reg(R_A0) = FILE_AT;
  call(e::gelib_image_root::address);
  EXPECT_EQ(reg(R_V0), root);
  reg(R_A0) = 0;
  call(e::gelib_image_root::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // Type 0 matches every child, so it counts all four, while 3 counts the three that remain
  // without the one of type 4.
  const u32 TYPES[] = {0, 3, 4, 5};
  const u32 COUNTS[] = {4, 3, 1, 0};
  for (u32 i = 0; i < 4; ++i) {
    reg(R_A0) = root;
    reg(R_A1) = TYPES[i];
    call(e::gelib_image_chunk_count::address);
    EXPECT_EQ(reg(R_V0), COUNTS[i]) << TYPES[i];
  }
  struct Find {
    u32 type, n, found;
  };
  // The number counts matching children only: type 3 with number 1 skips the type 4 chunk at + 48
  // and finds + 80.
  const Find FINDS[] = {{3, 0, root + 16}, {3, 1, root + 80}, {3, 2, root + 112}, {3, 3, 0},
                        {0, 1, root + 48}, {4, 0, root + 48}, {5, 0, 0}};
  for (const Find& f : FINDS) {
    reg(R_A0) = root;
    reg(R_A1) = f.type;
    reg(R_A2) = f.n;
    call(e::gelib_image_chunk_find::address);
    EXPECT_EQ(reg(R_V0), f.found) << f.type << " " << f.n;
  }
  reg(R_A0) = FILE_AT;
  reg(R_A1) = 0;
  reg(R_A2) = 2;
  call(e::gelib_image_picture_find::address);
  // Pictures are the type 3 children of the root, so picture 2 is the third of them and not the
  // third child.
  EXPECT_EQ(reg(R_V0), root + 112);
  // No children, a null chunk, and a child whose size would not move the walk on.
  chunk(root, 1, 16, 16);
  reg(R_A0) = root;
  reg(R_A1) = 0;
  call(e::gelib_image_chunk_count::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A2) = 0;
  call(e::gelib_image_chunk_find::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A0) = 0;
  call(e::gelib_image_chunk_count::address);
  EXPECT_EQ(reg(R_V0), 0u);
  chunk(root, 1, 16 + 64, 16);
  // A size of 0 would keep the walk on the same child for good. It is counted once and then ends
  // the walk, although the root has 64 bytes of room.
  chunk(root + 16, 3, 0, 16);
  reg(R_A0) = root;
  reg(R_A1) = 0;
  call(e::gelib_image_chunk_count::address);
  EXPECT_EQ(reg(R_V0), 1u);
  reg(R_A2) = 1;
  call(e::gelib_image_chunk_find::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(GeImageTest, CreatedObjectsCarryTheirDefaultsAndReleaseFreesThemAtZero) {
  const u32 o = create();
  ASSERT_EQ(o, HEAP);
  // An empty object costs a single block of 144 bytes from class 0.
  EXPECT_EQ(sizes, (std::vector<u32>{144}));
  EXPECT_EQ(classes, (std::vector<u32>{0}));
  struct Field {
    u32 off, value;
  };
  // Allocated memory arrives filled with a pattern, so each expected 0 here proves a store by the
  // constructor. Word 0 is the reference count, which starts at 1.
  const Field FIELDS[] = {{0, 1},          {4, 0},   {12, 0},  {24, 0},   {28, 0},   {32, 0},  {36, 0},
                          {40, bits(1.0f)}, {44, bits(1.0f)}, {48, bits(2.0f)}, {56, bits(4.0f)}, {60, 0},
                          {88, 0},         {92, 0xFFFFFFFF}, {96, 0}, {100, 0}, {104, 255}, {108, 0}, {112, 1},
                          {116, 0},        {120, 1}, {124, 1}, {128, 7}, {132, 0}, {136, 0}};
  for (const Field& f : FIELDS) EXPECT_EQ(psp_load_u32(o + f.off), f.value) << f.off;

  // Two references survive one release; the second frees the object (class 0).
  psp_store_u32(o, 2);
  reg(R_A0) = o;
  call(e::gelib_image_release::address);
  EXPECT_EQ(psp_load_u32(o), 1u);
  EXPECT_TRUE(freed.empty());
  reg(R_A0) = o;
  call(e::gelib_image_release::address);
  // The count reaches 0 before the memory goes back, and the free fake leaves the contents alone,
  // so the word can still be read.
  EXPECT_EQ(psp_load_u32(o), 0u);
  EXPECT_EQ(freed, (std::vector<Freed>{{0, o}}));
  reg(R_A0) = 0;
  call(e::gelib_image_release::address);
  call(e::gelib_image_reset::address);
  // Allocation failure.
  fail_after = 0;
  // Creation has to stop at a null block instead of writing the defaults through it.
  EXPECT_EQ(create(), 0u);
}

// Builds an object by hand with blocks at known addresses, some of them shared, and checks which
// are freed, to which class and in what order.
TEST_F(GeImageTest, ResetDropsBlocksBySharedCountsAndEverySequence) {
  const u32 o = create();
  const u32 image = 0x08B10000, pal = 0x08B20000, seqs = 0x08B30000, list = 0x08B40000, over = 0x08B50000;
  psp_store_u32(o + 12, image);
  // Halfword +2 of a block is its own reference count. With 2 the image belongs to someone else as
  // well, so reset may only lower the count.
  psp_store_u16(image + 2, 2);
  psp_store_u32(o + 16, pal);
  psp_store_u16(pal + 2, 1);
  psp_store_u32(o + 84, seqs);
  psp_store_u32(o + 88, 3);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u32(seqs + 4 * i, 0x08B31000 + 0x100 * i);
    // The middle sequence is shared, so of the three only the first and the last are freed.
    psp_store_u16(0x08B31000 + 0x100 * i + 2, i == 1 ? 2 : 1);
  }
  psp_store_u32(o + 20, list);
  psp_store_u32(o + 24, over);
  reg(R_A0) = o;
  call(e::gelib_image_reset::address);
  EXPECT_EQ(psp_load_u16(image + 2), 1u);
  EXPECT_EQ(psp_load_u16(0x08B31100 + 2), 1u);
  // The object's words are cleared even for the shared image block, which lives on for its other
  // owner.
  for (u32 off : {12u, 16u, 20u, 24u, 84u, 88u}) EXPECT_EQ(psp_load_u32(o + off), 0u) << off;
  // The array goes last because the addresses of the sequences are read from it. The list words
  // use classes 2 and 1, image and palette blocks class 1, sequences and their array class 0.
  EXPECT_EQ(freed, (std::vector<Freed>{{2, over}, {1, list}, {1, pal}, {0, 0x08B31000}, {0, 0x08B31200}, {0, seqs}}));

  // The drop: bit 2 without an override frees only that word; bit 1 the prepared list.
  freed.clear();
  psp_store_u32(o + 20, list);
  reg(R_A0) = o;
  // Bit 2 concerns only the override word at +24, which reset has already cleared, so there is
  // nothing to free and the prepared list stays.
  reg(R_A1) = 2;
  call(e::gelib_image_lists_drop::address);
  EXPECT_TRUE(freed.empty());
  EXPECT_EQ(psp_load_u32(o + 20), list);
  reg(R_A0) = o;
  reg(R_A1) = 1;
  call(e::gelib_image_lists_drop::address);
  EXPECT_EQ(freed, (std::vector<Freed>{{1, list}}));
  reg(R_A0) = 0;
  // A null object is ignored even with both bits set; the number of frees does not change.
  reg(R_A1) = 3;
  call(e::gelib_image_lists_drop::address);
  EXPECT_EQ(freed.size(), 1u);
}

TEST_F(GeImageTest, TexelAddressesReduceTheFrameAndPlanesSelectBitRuns) {
  const u32 o = create();
  ASSERT_EQ(pixels(o, 3, 4, 4, 2, 3), 1u);
  const u32 block = psp_load_u32(o + 12);
  const u32 table = block + 48;
  for (u32 address : {static_cast<u32>(e::gelib_image_pixels::address)}) {
    // The table runs frame by frame with its levels together, so the index is frame * levels +
    // level. Frame -1 wraps to 2 of 3, giving 2 * 2 + 0 = 4.
    EXPECT_EQ(level(address, o, 0, 0xFFFFFFFF), psp_load_u32(table + 4 * 4));  // frame 2, level 0
    // Frame 4 reduces to 1 by the 3 frames, so the entry is 1 * 2 + 1 = 3.
    EXPECT_EQ(level(address, o, 1, 4), psp_load_u32(table + 4 * 3));           // frame 1, level 1
    // Unlike the frame, a level is not wrapped: 2 of 2 levels and -1 both give 0.
    EXPECT_EQ(level(address, o, 2, 0), 0u);
    EXPECT_EQ(level(address, o, 0xFFFFFFFF, 0), 0u);
    EXPECT_EQ(level(address, 0, 0, 0), 0u);
  }
  EXPECT_EQ(level(e::gelib_image_palette::address, o, 0, 0), 0u);  // no palette
  ASSERT_EQ(palette(o, 1, 16, 1, 2), 1u);
  const u32 ptable = psp_load_u32(o + 16) + 48;
  // With one level and two frames, frame -1 becomes 1 and picks the second table word.
  EXPECT_EQ(level(e::gelib_image_palette::address, o, 0, 0xFFFFFFFF), psp_load_u32(ptable + 4));
  EXPECT_EQ(level(e::gelib_image_palette::address, o, 1, 0), 0u);

  struct Plane {
    u32 mask, plane, shift, bits;
  };
  // The mask is cut into runs of equal bits from bit 0 up, and the plane number picks a run. 0x0C
  // has runs of 2, 2 and 28 bits, so plane 2 starts at bit 4 with a 28-bit mask. An empty mask
  // gives shift 0 and 255 whatever the plane.
  const Plane PLANES[] = {{0, 3, 0, 255}, {0xF0, 0, 0, 0x0F}, {0xF0, 1, 4, 0x0F}, {0xF0, 0xFFFFFFFF, 0, 0x0F},
                          {0x0C, 1, 2, 0x03}, {0x0C, 2, 4, 0xFFFFFFF}};
  for (const Plane& p : PLANES) {
    SCOPED_TRACE(p.mask);
    psp_store_u32(block + 36, p.mask);
    // A nonzero value is planted here so that the clearing of word +108 can be seen.
    psp_store_u32(o + 108, 9);
    reg(R_A0) = o;
    reg(R_A1) = p.plane;
    call(e::gelib_image_plane_select::address);
    // The number is stored as given, even -1, although the run is then chosen as for plane 0.
    EXPECT_EQ(psp_load_u32(o + 96), p.plane);
    EXPECT_EQ(psp_load_u32(o + 100), p.shift);
    EXPECT_EQ(psp_load_u32(o + 104), p.bits);
    EXPECT_EQ(psp_load_u32(o + 108), 0u);
  }
  // Without an image block only the plane number changes.
  const u32 o2 = create();
  psp_store_u32(o2 + 100, 5);
  reg(R_A0) = o2;
  reg(R_A1) = 2;
  call(e::gelib_image_plane_select::address);
  EXPECT_EQ(psp_load_u32(o2 + 96), 2u);
  EXPECT_EQ(psp_load_u32(o2 + 100), 5u);
  reg(R_A0) = 0;
  call(e::gelib_image_plane_select::address);
  call(e::gelib_image_clut_index_set::address);
}

// Checks limits, block header, level and frame table, caller's storage and failed allocation, with
// the sizes worked out by hand.
TEST_F(GeImageTest, PixelStorageIsLaidOutByLevelAndFrameAndRefusedOutOfRange) {
  const u32 o = create();
  // Drops the record of the object's own block, so an empty list below means that no refused
  // request got as far as allocating.
  sizes.clear();
  struct Refusal {
    u32 w, h, l, f;
  };
  // Sides run from 1 to 512, levels from 1 to 8, and at least one frame is needed. A negative
  // width is refused as well.
  const Refusal REFUSED[] = {{513, 1, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 513, 1, 1}, {1, 1, 0, 1},
                             {1, 1, 9, 1},   {1, 1, 1, 0}, {0xFFFFFFFF, 1, 1, 1}};
  for (const Refusal& r : REFUSED) EXPECT_EQ(pixels(o, 3, r.w, r.h, r.l, r.f), 0u) << r.w << " " << r.l;
  EXPECT_TRUE(sizes.empty());
  EXPECT_EQ(pixels(0, 3, 1, 1), 0u);

  ASSERT_EQ(pixels(o, 3, 512, 512), 1u);
  u32 block = psp_load_u32(o + 12);
  // A 512-texel row of 32-bit texels takes 2048 bytes. The 48-byte header and one table word make
  // 52, rounded up to 64 so that the texels start on a multiple of 16.
  EXPECT_EQ(sizes.back(), 64u + 512 * 2048);
  // The leading halfwords are header size 48, reference count 1 and format 3; width and height
  // follow at +8 and +10, bits per texel at +12 and the row alignment of 16 bytes at +14.
  const u32 HEADER[] = {48, 1, 3, 0, 512, 512, 32, 16, 1, 2, 0, 0};
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_u16(block + 2 * i), HEADER[i]) << i;
  EXPECT_EQ(psp_load_u32(block + 24), 48u);
  // Words +24, +28 and +32 are offsets from the block: the table, the texels and the end.
  EXPECT_EQ(psp_load_u32(block + 28), 64u);
  EXPECT_EQ(psp_load_u32(block + 32), 64u + 1048576);
  EXPECT_EQ(psp_load_u32(block + 36), 0u);
  EXPECT_EQ(psp_load_u16(block + 40), 1u);
  EXPECT_EQ(psp_load_u16(block + 42), 1u);
  EXPECT_EQ(psp_load_u16(block + 44), 3u);
  EXPECT_EQ(psp_load_u16(block + 46), 1u);
  // The table holds finished addresses, not offsets, in a block made by this function.
  EXPECT_EQ(psp_load_u32(block + 48), block + 64);
  EXPECT_EQ(psp_load_u32(o + 4), 0u);  // 512 x 512: a power of two, one level, one frame
  EXPECT_EQ(psp_load_u16(o + 28), 512u);

  // Three 4-bit levels of 100 x 100, two frames: rows of 64, 32 and 16 bytes.
  freed.clear();
  ASSERT_EQ(pixels(o, 4, 100, 100, 3, 2), 1u);
  // The new storage replaces the old, whose count was 1, so it is freed to class 1.
  EXPECT_EQ(freed, (std::vector<Freed>{{1, block}}));
  block = psp_load_u32(o + 12);
  // Six table words end at 48 + 24 = 72, which rounds up to 80.
  const u32 h = (4 * 6 + 63) & ~15u;  // 80
  // Each level halves the width and height: 100, 50 and 25. Their 4-bit rows need 50, 25 and 13
  // bytes and are padded to 64, 32 and 16.
  const u32 s0 = 100 * 64, s1 = 50 * 32, s2 = 25 * 16;
  EXPECT_EQ(sizes.back(), h + 2 * (s0 + s1 + s2));
  const u32 starts[6] = {0, s0, s0 + s1, s0 + s1 + s2, 2 * s0 + s1 + s2, 2 * s0 + 2 * s1 + s2};
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(psp_load_u32(block + 48 + 4 * k), block + h + starts[k]) << k;
  EXPECT_EQ(psp_load_u32(o + 4), 0x73u);  // levels, frames (so animated), 100 not a power of two
  // The scale is the real width over the next power of two, here 0.78125, so coordinate 1 falls on
  // the image's edge.
  EXPECT_EQ(psp_load_u32(o + 40), bits(100.0f / 128.0f));
  // The buffer width is 100 rounded up to that quantum, which gives 128.
  EXPECT_EQ(psp_load_u16(o + 28), 128u);  // 16 * 8 / 4 = 32 texels a quantum

  // Caller's storage: the block holds only the header and the table.
  ASSERT_EQ(pixels(o, 3, 3, 5, 1, 1, 0x08B60000), 1u);
  // The size is the same 64 as the header part above, because the texels lie outside the block;
  // word +32 leaves them out too.
  EXPECT_EQ(sizes.back(), 64u);
  block = psp_load_u32(o + 12);
  EXPECT_EQ(psp_load_u32(block + 48), 0x08B60000u);
  EXPECT_EQ(psp_load_u32(block + 32), 64u);
  // Allocation failure: the old block is gone and none replaces it.
  fail_after = 0;
  EXPECT_EQ(pixels(o, 3, 8, 8), 0u);
  // The pointer is cleared, so the object does not keep the address of a block that was freed
  // before the new one was requested.
  EXPECT_EQ(psp_load_u32(o + 12), 0u);
}

// Checks the flag word, offsets, scales and counts that the creators compute after each change,
// and then the same step called alone.
TEST_F(GeImageTest, DerivedParametersFollowTheBlocks) {
  const u32 o = create();
  psp_store_u32(o + 32, 0x55);  // a scaled image starts its offsets at 0
  psp_store_u32(o + 36, 0x66);
  ASSERT_EQ(pixels(o, 1, 480, 272), 1u);
  // Bits 0x20 and 0x40 tell that width and height are no powers of two: 480 / 512 gives 0.9375 and
  // 272 / 512 gives 0.53125.
  EXPECT_EQ(psp_load_u32(o + 4), 0x60u);
  EXPECT_EQ(psp_load_u32(o + 32), 0u);
  EXPECT_EQ(psp_load_u32(o + 36), 0u);
  EXPECT_EQ(psp_load_u32(o + 40), bits(0.9375f));
  EXPECT_EQ(psp_load_u32(o + 44), bits(0.53125f));
  EXPECT_EQ(psp_load_u16(o + 28), 480u);  // quantum 8 texels
  // A size that is a power of two needs no scaling, so the offsets are left alone and the scale
  // keeps its old value.
  psp_store_u32(o + 32, 0x1234);
  ASSERT_EQ(pixels(o, 3, 256, 256), 1u);
  EXPECT_EQ(psp_load_u32(o + 4), 0u);
  EXPECT_EQ(psp_load_u32(o + 32), 0x1234u);
  EXPECT_EQ(psp_load_u32(o + 40), bits(0.9375f));  // untouched
  struct Palette {
    u32 format, n, levels, frames, blocks, flags;
  };
  // The block counts fit whole groups of 16 entries, doubled at 32 bits: 256 / 16 * 2 is 32, 48 /
  // 16 is 3, and 15 entries give 0. Several palette levels set 0x04; several frames set 0x08 plus
  // the animated bit 0x10.
  const Palette PALETTES[] = {{3, 256, 1, 1, 32, 0}, {1, 16, 1, 1, 1, 0}, {3, 256, 2, 1, 32, 0x04},
                              {1, 48, 1, 3, 3, 0x18}, {3, 15, 1, 1, 0, 0}};
  for (const Palette& p : PALETTES) {
    SCOPED_TRACE(p.n);
    ASSERT_EQ(palette(o, p.format, p.n, p.levels, p.frames), 1u);
    EXPECT_EQ(psp_load_u16(o + 30), p.blocks);
    EXPECT_EQ(psp_load_u32(o + 4), p.flags);
    const u32 block = psp_load_u32(o + 16);
    EXPECT_EQ(psp_load_u16(block + 10), 1u);
    EXPECT_EQ(psp_load_u16(block + 40), 2u);
    // Palette rows are padded to 16 bytes like texel rows: 15 entries of 32 bits take 60 bytes and
    // become 64.
    const u32 row = ((p.n * (p.format == 3 ? 32 : 16) + 7) / 8 + 15) & ~15u;
    const u32 h = (4 * p.levels * p.frames + 63) & ~15u;
    EXPECT_EQ(sizes.back(), h + row * p.levels * p.frames);
    // The last table word is enough to check the layout, since every level has the full entry
    // count and so the same size.
    EXPECT_EQ(psp_load_u32(block + 48 + 4 * (p.levels * p.frames - 1)), block + h + row * (p.levels * p.frames - 1));
  }
  // An entry count runs from 1 to 256, with the same limits for levels and frames as for texels.
  const u32 REFUSED[][3] = {{0, 1, 1}, {257, 1, 1}, {16, 0, 1}, {16, 9, 1}, {16, 1, 0}};
  for (const auto& r : REFUSED) EXPECT_EQ(palette(o, 1, r[0], r[1], r[2]), 0u) << r[0];
  ASSERT_EQ(palette(o, 1, 16, 1, 1, 0x08B70000), 1u);
  EXPECT_EQ(psp_load_u32(psp_load_u32(o + 16) + 48), 0x08B70000u);

  // A sequence whose halfword +14 is set marks the object animated.
  const u32 seqs = 0x08B30000;
  psp_store_u32(o + 84, seqs);
  psp_store_u32(o + 88, 2);
  psp_store_u32(seqs, 0x08B31000);
  psp_store_u32(seqs + 4, 0x08B32000);
  // Only the second sequence is marked, so the search has to go beyond the first.
  psp_store_u16(0x08B32000 + 14, 1);
  reg(R_A0) = o;
  call(e::gelib_image_derive::address);
  EXPECT_EQ(psp_load_u32(o + 4), 0x10u);
  // With a count of 1 the marked sequence is out of reach. The flag disappears because the word is
  // built anew on each call.
  psp_store_u32(o + 88, 1);
  call(e::gelib_image_derive::address);
  EXPECT_EQ(psp_load_u32(o + 4), 0u);
  // A bits value of 0 traps the division and goes on with its quotient.
  psp_store_u16(psp_load_u32(o + 12) + 12, 0);
  call(e::gelib_image_derive::address);
  EXPECT_EQ(psp_load_u16(o + 28), 0u);  // quantum -1: (256 - 2) & ~(-2)
}

// A picture chunk at `at` with children of the given types, each holding a pixel block of
// `w` x `h` (or entries) with one level table entry at offset 48 -> data at +64.
u32 picture(u32 at, const std::vector<std::pair<u32, u32>>& children) {
  u32 c = at + 16;
  for (const auto& [type, w] : children) {
    const u32 data = c + 16;
    // The chunk spans its 16-byte header and 80 data bytes. The first-child offset equals the
    // size, so it also marks the end of the data.
    chunk(c, type, 16 + 80, 16 + 80, 16);
    // The stored count of 7 must not survive the import, since the copy starts with one owner.
    psp_store_u16(data + 2, 7);
    psp_store_u16(data + 4, type == 5 ? 3 : 1);
    psp_store_u16(data + 8, w);
    psp_store_u16(data + 10, type == 5 ? 1 : 4);
    psp_store_u16(data + 12, type == 5 ? 32 : 16);
    psp_store_u16(data + 14, 16);
    psp_store_u32(data + 24, 48);
    psp_store_u16(data + 42, 1);
    // For type 7 this count is 0, so the block has no table entries to relocate.
    psp_store_u16(data + 46, type == 7 ? 0 : 1);
    // In the file the table word is an offset from the block's start; the import turns it into an
    // address.
    psp_store_u32(data + 48, 64);
    // The width is worked into the first data word, so a copy can be traced back to its child.
    psp_store_u32(data + 64, 0xC0DE0000 + w);
    c += 96;
  }
  // The parent is written last because its size is known only once the children are laid out.
  chunk(at, 3, c - at, 16);
  return at;
}

TEST_F(GeImageTest, PicturesImportTheirFirstImageAndPaletteAndEverySequence) {
  // The list mixes two images, two palettes, three sequences and an unknown type 9. Of images and
  // palettes the first one wins, 64 and 16, while the sequences are all taken in file order.
  const u32 pic = picture(FILE_AT, {{6, 1}, {4, 64}, {9, 0}, {5, 16}, {4, 32}, {6, 2}, {5, 256}, {6, 3}});
  const u32 o = create(pic);
  ASSERT_NE(o, 0u);
  const u32 image = psp_load_u32(o + 12);
  const u32 pal = psp_load_u32(o + 16);
  EXPECT_EQ(psp_load_u16(image + 8), 64u);
  EXPECT_EQ(psp_load_u16(image + 2), 1u);
  EXPECT_EQ(psp_load_u32(image + 48), image + 64);  // relocated
  EXPECT_EQ(psp_load_u32(image + 64), 0xC0DE0040u);
  EXPECT_EQ(psp_load_u16(pal + 8), 16u);
  EXPECT_EQ(psp_load_u16(pal + 2), 1u);  // the copy's own count, not the file's 7
  EXPECT_EQ(psp_load_u32(pal + 48), pal + 64);
  EXPECT_EQ(psp_load_u32(o + 88), 3u);
  const u32 seqs = psp_load_u32(o + 84);
  for (u32 i = 0; i < 3; ++i) {
    const u32 s = psp_load_u32(seqs + 4 * i);
    // The sequences were given the widths 1, 2 and 3, so this also confirms their order.
    EXPECT_EQ(psp_load_u16(s + 8), i + 1);
    EXPECT_EQ(psp_load_u16(s + 2), 1u);
    EXPECT_EQ(psp_load_u32(s + 48), 64u);  // not relocated
  }
  // The object's 144 bytes come first, then one word for each of the three sequences. The array is
  // allocated before any block is copied.
  EXPECT_EQ(sizes[1], 12u);  // the sequence array
  EXPECT_EQ(sizes[2], 80u);  // data size: first child offset - data offset
  // The data cache is written back once for the whole import and not once per block.
  EXPECT_EQ(hle_calls(NID_WRITEBACK), 1u);
  EXPECT_EQ(psp_load_u32(o + 4), 0x10u);  // derive ran: the sequences' halfword +14 is set
  // Without a chunk nothing is imported; a null object or chunk gives 0.
  reg(R_A0) = 0;
  reg(R_A1) = pic;
  call(e::gelib_image_from_picture::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A0) = o;
  reg(R_A1) = 0;
  call(e::gelib_image_from_picture::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

// Each case stops the import at another point, and creation must then release the half-filled
// object and answer 0.
TEST_F(GeImageTest, OversizedOrUncopyablePicturesFailAndCreationReleasesTheObject) {
  struct Case {
    std::vector<std::pair<u32, u32>> children;
    u32 fail_after;
  };
  // The first two exceed the limits of 512 texels and 256 entries although memory is plentiful;
  // the others run out of memory at a chosen allocation.
  const Case CASES[] = {
      {{{4, 513}}, 1000},
      {{{5, 257}}, 1000},
      {{{4, 8}}, 0},        // the image block's allocation fails
      {{{6, 1}}, 1},        // the sequence copy's allocation fails (after the array)
      {{{6, 1}}, 0},        // the sequence array's allocation fails
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.children[0].second);
    freed.clear();
    // Starting again at HEAP puts the object at a known address in each case, which the last check
    // relies on.
    next = HEAP;
    fail_after = 1000;
    const u32 pic = picture(FILE_AT, c.children);
    // The object itself uses up one successful allocation, hence the 1 that is added.
    fail_after = c.fail_after + 1;  // allocations that succeed, the object's first
    EXPECT_EQ(create(pic), 0u);
    ASSERT_FALSE(freed.empty());
    // The object goes last, after whatever blocks it had already received.
    EXPECT_EQ(freed.back(), (Freed{0, HEAP}));
  }
  // A picture without children loads with no blocks; level x frame 0 relocates nothing.
  fail_after = 1000;
  const u32 o = create(picture(FILE_AT, {}));
  ASSERT_NE(o, 0u);
  EXPECT_EQ(psp_load_u32(o + 12), 0u);
  const u32 o2 = create(picture(FILE_AT, {{7, 0}}));  // type 7 is skipped
  ASSERT_NE(o2, 0u);
  reg(R_A0) = o2;
  reg(R_A1) = picture(FILE_AT + 0x1000, {{4, 16}});
  // The child's block starts at 32 from the picture, so this clears its count at +46 after the
  // picture has been built. With no table entries to visit, the word at +48 stays the file's
  // offset of 64.
  psp_store_u16(FILE_AT + 0x1000 + 32 + 46, 0);
  call(e::gelib_image_from_picture::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u32(psp_load_u32(o2 + 12) + 48), 64u);
}

}  // namespace
