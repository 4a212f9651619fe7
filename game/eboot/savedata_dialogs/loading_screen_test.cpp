// The loading screen: the loader's VRAM bounds and semaphore, the blocks the draw emits (state,
// picture texture, picture sprite, glyph line with its wave) and their chains, the drop of a
// block that does not fit, the menu element and the centred text line, and the switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Runs the loading screen's guest routines against hand-built guest memory and compares what they
// emit. SetUp plants the addresses and tables the draw reads and replaces the routines it calls
// with fakes. The append fake copies each linked block into blocks, and the text and element fakes
// write lines to log. Each test then sets the state fields at FS + 0x29308 to 0x29314, calls a
// routine and checks blocks, log and guest memory. The list pointer at GFX + 0x80198 moves on with
// every draw, so a test that needs known addresses puts it back to LIST0.
constexpr u32 FS = 0x08A00000;
constexpr u32 GFX = 0x08C00000;
constexpr u32 WORK = 0x08B00000;
constexpr u32 TEXT = 0x099712C0;
constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 REGISTRY = 0x08A90000;
constexpr u32 PACK = 0x08AA0000;
constexpr u32 GLYPHS = 0x08AB0000;
constexpr u32 LINE = 0x08AC0000;
// Start of the first list area. The second begins 0x40000 bytes later, and the write pointer at
// GFX + 0x80198 lies right behind both: 0x198 + 2 x 0x40000 = 0x80198.
constexpr u32 LIST0 = GFX + 408;

struct Block {
  u32 chain;
  std::vector<u32> commands;  // as linked
  std::vector<u32> data;      // the words before them in the list
};

class LoadingScreenTest : public GuestTest {
 protected:
  std::vector<Block> blocks;
  std::vector<std::string> log;
  // What the two lookup fakes answer; a test sets either to 0 to play a missing pack or a missing
  // entry.
  u32 pack = PACK;
  u32 lookup = 1;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(0x089CC434, FS);
    psp_store_u32(0x08A62C40, GFX);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x089CBBEC, CONTEXT);
    psp_store_u32(0x09A0B540, REGISTRY);
    psp_store_u32(GFX + 4, 0);
    psp_store_u32(GFX + 0x80198, LIST0);
    psp_store_u8(FS + 0x2930C, 1);
    psp_store_u32(WORK + 0xF7A574, 2);
    psp_store_u32(0x089B2AD4 + 8, GLYPHS);
    psp_store_u16(0x089B2AF0 + 4, 100);
    // Twelve wave offsets, entry i holding i x 0.5. They fill the 48 bytes up to 0x089B2B30, where
    // the element's two halfwords follow.
    for (u32 i = 0; i < 12; ++i) psp_store_float(0x089B2B00 + 4 * i, static_cast<f32>(i) * 0.5f);
    psp_store_u16(0x089B2B30, 300);
    psp_store_u16(0x089B2B32, 0xFFF0);
    // A blank, one drawn glyph and a closing 0xFFFF, so a full draw yields exactly one glyph
    // sprite.
    set_glyphs({0xFFFE, 96, 0xFFFF});
    fake_fn(eb::res_registry_find::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = pack;
    });
    // Fills the 20-byte record whose address arrives in t1. Its values are chosen so that each can
    // be recognised again in TEXTURE. The PACK check also fails if the draw comes here after the
    // registry returned 0.
    fake_fn(eb::tagged_pack_entry_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      EXPECT_EQ(reg(R_A1), PACK);
      EXPECT_EQ(reg(R_A2) | reg(R_A3) | reg(R_T0), 0u);
      const u32 d = reg(R_T1);
      psp_store_u32(d + 0, 0x04123456);
      psp_store_u32(d + 4, 5);
      psp_store_u16(d + 8, 512);
      psp_store_u16(d + 10, 296);
      psp_store_u32(d + 12, 0x09ABCDEF);
      psp_store_u32(d + 16, 2);
      reg(R_V0) = lookup;
    });
    // Smallest n with 2^n at least a1, capped at 11: 512 gives 9, and 296 also gives 9 because 256
    // is too small.
    fake_fn(eb::pow2_exponent_ceil::address, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      u32 n = 0;
      while ((1u << n) < reg(R_A1) && n < 11) ++n;
      reg(R_V0) = n;
    });
    fake_fn(eb::gfx_chain_append::address, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      Block b{reg(R_A3), {}, {}};
      for (u32 i = 0; i < reg(R_A2); ++i) b.commands.push_back(psp_load_u32(reg(R_A1) + 4 * i));
      // Walks back from the commands over at most six words, the size of one sprite's two
      // vertices, and stops at the list start or at the previous block's end. A block without
      // vertices starts right at that end, so its data stays empty.
      for (u32 at = reg(R_A1); at > LIST0 && at > reg(R_A1) - 24 && !blocks_start(at); at -= 4) {
        b.data.insert(b.data.begin(), psp_load_u32(at - 4));
      }
      blocks.push_back(b);
      last_end = reg(R_A1) + 4 * reg(R_A2);
    });
    auto note = [this](const char* what) { log.push_back(what + (" " + std::to_string(reg(R_A1)))); };
    fake_fn(eb::text_set_layer::address, [note] { note("layer"); });
    // Reads the context byte at the moment of the call, so the log shows what it holds by then;
    // SetUp does not store it.
    fake_fn(eb::ui_emit_2d_state::address, [this] { log.push_back("2d " + std::to_string(psp_load_u8(CONTEXT + 1332))); });
    fake_fn(eb::ge_texfilter_emit::address, [note] { note("filter"); });
    fake_fn(eb::map_whole_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(guest_regs.f[12], 1.5f);
      log.push_back("element " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(eb::text_string_width::address, [this] {
      EXPECT_EQ(reg(R_A1), LINE);
      reg(R_V0) = width;
    });
    fake_fn(eb::text_set_attr_pair::address, [this] {
      log.push_back("size " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
    });
    // The x is logged as signed because a line wider than the screen starts left of 0.
    fake_fn(eb::text_print_offset::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      log.push_back("print " + std::to_string(static_cast<s32>(reg(R_A1))) + "," + std::to_string(reg(R_A2)) +
                    " " + std::to_string(reg(R_A3)) + "," + std::to_string(reg(R_T0)) + " " +
                    std::to_string(reg(R_T1) == LINE) + " " + std::to_string(reg(R_T2)) + "," +
                    std::to_string(reg(R_T3)));
    });
  }

  // End of the last linked block, which bounds the backward walk in the append fake.
  u32 last_end = LIST0;
  u32 width = 10;
  bool blocks_start(u32 at) const { return at == last_end; }

  void set_glyphs(std::vector<u32> codes) {
    for (size_t i = 0; i < codes.size(); ++i) psp_store_u16(GLYPHS + 2 * static_cast<u32>(i), static_cast<u16>(codes[i]));
  }

  void draw(u32 frame_counter = 0) {
    psp_store_u32(WORK + 0xF7A554, frame_counter);
    reg(R_A0) = FS;
    call(eb::loading_screen_draw::address);
  }

  // Two opposite corners of three words each: u and v, then colour and x, then y. The upper half
  // of the y word stays 0.
  static std::vector<u32> sprite(u32 u0, u32 v0, u32 u1, u32 v1, u32 colour, u32 x0, u32 y0, u32 x1, u32 y1) {
    return {u0 | v0 << 16, colour | x0 << 16, y0, u1 | v1 << 16, colour | x1 << 16, y1};
  }
  // The vertex address is split over two commands: its top byte goes to bits 16 to 23 of one, its
  // low 24 bits into the other. For 0x08C001E8 these are 0x10080000 and 0x01C001E8.
  static std::vector<u32> sprite_commands(u32 data_at) {
    return {0x1E000001, 0xC9000100, 0x50000001, 0x12800116, 0x10000000 + ((data_at >> 8) & 0xFF0000),
            0x01000000 | (data_at & 0xFFFFFF), 0x04060002, 0x10000000, 0x08000000};
  }
};

const std::vector<u32> BLEND = {0x21000001, 0xDF000032, 0x10000000, 0x08000000};
const std::vector<u32> DEPTH = {0x23000000, 0xDE000000, 0x10000000, 0x08000000};
// The picture's texture: A 0x04123456, format 5, 512 x 296 (2^9 x 2^9), CLUT 0x09ABCDEF format 2.
const std::vector<u32> TEXTURE = {0xC2000001, 0xC3000005, 0xA0123456, 0xA8040200, 0xB8000909, 0xC500FF02,
                                  0xB0ABCDEF, 0xB1090000, 0xC4000020, 0xCB000000, 0x10000000, 0x08000000};

TEST_F(LoadingScreenTest, VramBoundsAndSemaphore) {
  fake_hle(im::sceGeEdramGetAddr::nid, [this] { reg(R_V0) = 0x04000000; });
  fake_hle(im::sceGeEdramGetSize::nid, [this] { reg(R_V0) = 0x200000; });
  fake_hle(im::sceKernelCreateSema::nid, [this] {
    EXPECT_EQ(reg(R_A0), 0x089B2A58u);
    EXPECT_EQ(reg(R_A1), 0x100u);
    EXPECT_EQ(reg(R_A2), 1u);
    EXPECT_EQ(reg(R_A3), 1u);
    EXPECT_EQ(reg(R_T0), 0u);
    // A value with the top bit set, like a kernel error, must still be returned and stored
    // unchanged.
    reg(R_V0) = 0x80020190;
  });
  psp_store_u32(FS + 0x29308, 7);
  reg(R_A0) = FS;
  call(eb::file_system_vram_sema_init::address);
  EXPECT_EQ(reg(R_V0), 0x80020190u);
  EXPECT_EQ(psp_load_u32(FS + 0x29300), 0x04000000u);
  // The upper bound is base plus size, 0x04000000 + 0x200000, so it is one past the last byte.
  EXPECT_EQ(psp_load_u32(FS + 0x29304), 0x04200000u);
  EXPECT_EQ(psp_load_u32(FS + 0x29308), 0u);
  EXPECT_EQ(psp_load_u8(FS + 0x2930C), 1u) << "the enable byte is not touched";
  EXPECT_EQ(psp_load_u32(FS + 0x2931C), 0x80020190u);
}

TEST_F(LoadingScreenTest, DrawsPictureAndGlyphLine) {
  psp_store_u32(FS + 0x29310, 4);
  draw(0);
  ASSERT_EQ(blocks.size(), 6u);
  EXPECT_EQ(blocks[0].chain, 2u);
  EXPECT_EQ(blocks[0].commands, BLEND);
  EXPECT_EQ(blocks[1].commands, DEPTH);
  EXPECT_EQ(blocks[2].commands, TEXTURE);
  EXPECT_EQ(blocks[2].chain, 2u);
  // The picture's vertices follow the blend, depth and texture blocks, 20 words or 80 bytes into
  // the list.
  const u32 picture_data = LIST0 + 4 * (4 + 4 + 12);
  EXPECT_EQ(blocks[3].chain, 2u);
  EXPECT_EQ(blocks[3].commands, sprite_commands(picture_data));
  EXPECT_EQ(blocks[3].data, sprite(0, 0, 512, 272, 0xFFFF, 0, 0, 480, 272));
  EXPECT_EQ(blocks[4].chain, 9u);
  EXPECT_EQ(blocks[4].commands, TEXTURE);
  // The blank advances x; the glyph at 124 takes the wave offset of phase + 1 (5 x 0.5 x 4 = 10).
  EXPECT_EQ(blocks[5].chain, 9u);
  // The blank moves x from 100 to 124. Code 96 returns as the left texture coordinate, and the 24
  // x 24 cell lies in rows 272 to 296, below the part shown as the picture.
  EXPECT_EQ(blocks[5].data, sprite(96, 272, 120, 296, 0xFFFF, 124, 246, 148, 270));
  // Each sprite takes 15 words, six of vertices and nine of commands, which makes 62 words for the
  // whole draw.
  EXPECT_EQ(psp_load_u32(GFX + 0x80198), LIST0 + 4 * (4 + 4 + 12 + 15 + 12 + 15));
  EXPECT_EQ(psp_load_u32(FS + 0x29310), 4u) << "even frame: the phase stays";
  EXPECT_TRUE(log.empty());
}

TEST_F(LoadingScreenTest, WavePhaseStepsInOddFrames) {
  // The results equal half the phase, rounded down, plus one, modulo 6, times two: 3 gives 1, then
  // 2, then 4, while 11 gives 5, then 6, which wraps to 0.
  const std::pair<u32, u32> steps[] = {{0, 2}, {2, 4}, {10, 0}, {3, 4}, {11, 0}, {12, 2}};
  for (const auto& [before, after] : steps) {
    psp_store_u32(FS + 0x29310, before);
    draw(7);
    EXPECT_EQ(psp_load_u32(FS + 0x29310), after) << before;
  }
}

TEST_F(LoadingScreenTest, FlagsDimHideAndAddElements) {
  psp_store_u32(FS + 0x29308, 1);
  draw();
  EXPECT_EQ(blocks[3].data, sprite(0, 0, 512, 272, 0xBDEF, 0, 0, 480, 272));
  // The element's second value comes from the halfword 0xFFF0 and arrives zero-extended, as 65520
  // and not -16.
  EXPECT_EQ(log, (std::vector<std::string>{"layer 0", "2d 9", "filter 1", "element 300,65520,1"}));
  blocks.clear();
  log.clear();
  psp_store_u32(FS + 0x29308, 2 | 4);
  psp_store_u32(FS + 0x29314, LINE);
  psp_store_u32(GFX + 0x80198, LIST0);
  draw();
  ASSERT_EQ(blocks.size(), 5u) << "no picture sprite";
  EXPECT_EQ(blocks[2].commands, TEXTURE);
  EXPECT_EQ(blocks[3].chain, 9u);
  // The line is centred on 480 pixels at 8 per unit of width: (480 - 10 x 8) / 2 = 200.
  EXPECT_EQ(log, (std::vector<std::string>{"layer 0", "size 16,16", "print 200,132 1,0 1 2,2"}));
  log.clear();
  // 61 units are 488 pixels, 8 more than the screen, so x becomes -4 and is not clamped to 0.
  width = 61;
  draw();
  EXPECT_EQ(log.back(), "print -4,132 1,0 1 2,2");
}

TEST_F(LoadingScreenTest, OffOrWithoutPictureOrFull) {
  psp_store_u8(FS + 0x2930C, 0);
  psp_store_u32(FS + 0x29310, 2);
  // Frame 1 is odd, yet the phase stays 2: with the enable byte clear the draw does not step the
  // wave either.
  draw(1);
  EXPECT_TRUE(blocks.empty());
  EXPECT_EQ(psp_load_u32(FS + 0x29310), 2u);
  psp_store_u8(FS + 0x2930C, 1);
  for (const auto& [p, l] : {std::pair<u32, u32>{0, 1}, {PACK, 0}}) {
    blocks.clear();
    pack = p;
    lookup = l;
    draw();
    EXPECT_EQ(blocks.size(), 2u) << "the state blocks only";
  }
  // A list with 65,530 words written: the blend block (4 words) fits, the rest does not.
  pack = PACK;
  lookup = 1;
  blocks.clear();
  // After the blend block 65,534 words are used. Another four would pass the area's 65,536, so the
  // later blocks are dropped and the pointer stays put.
  psp_store_u32(GFX + 0x80198, LIST0 + 4 * 65530);
  draw();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].commands, BLEND);
  EXPECT_EQ(psp_load_u32(GFX + 0x80198), LIST0 + 4 * 65534);
  // The second list area counts from its own start.
  blocks.clear();
  psp_store_u32(GFX + 4, 1);
  // Measured from LIST0 this pointer would already be 65,536 words in and nothing would fit; all
  // six blocks appear only if the area index at GFX + 4 picks the start.
  psp_store_u32(GFX + 0x80198, LIST0 + 0x40000);
  draw();
  EXPECT_EQ(blocks.size(), 6u);
}

TEST_F(LoadingScreenTest, SwitchTurnsTheScreenOn) {
  struct Case {
    u32 enable, flags, kind, want_flags, want_phase;
  };
  // Kinds 1, 2 and 3 add flag bits 1, 2 and 4 to those already set; 0, 4 and 0xFFFFFFFF add none
  // but still turn the screen on. The phase restarts at 0 only when the screen was off.
  const Case cases[] = {{0, 0, 0, 0, 0}, {1, 0, 2, 2, 6}, {1, 1, 2, 3, 6}, {0, 0, 3, 4, 0},
                        {1, 2, 1, 3, 6}, {0, 0, 4, 0, 0}, {0, 0, 0xFFFFFFFF, 0, 0}};
  for (const Case& c : cases) {
    psp_store_u8(FS + 0x2930C, c.enable);
    psp_store_u32(FS + 0x29308, c.flags);
    psp_store_u32(FS + 0x29310, 6);
    psp_store_u32(FS + 0x29314, 0x1111);
    reg(R_A0) = FS;
    reg(R_A1) = c.kind;
    reg(R_A2) = LINE;
    call(eb::state_word_168712_set::address);
    EXPECT_EQ(psp_load_u8(FS + 0x2930C), 1u);
    EXPECT_EQ(psp_load_u32(FS + 0x29308), c.want_flags) << c.kind;
    EXPECT_EQ(psp_load_u32(FS + 0x29310), c.want_phase) << c.kind;
    // Only kind 2 stores the line address; otherwise the marker 0x1111 must survive.
    EXPECT_EQ(psp_load_u32(FS + 0x29314), c.kind == 2 ? LINE : 0x1111u);
  }
}

}  // namespace
