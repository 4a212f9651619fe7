/*
 * Writes small command lists into guest memory, runs them and checks what they leave behind:
 * registers in g_ge, counters in g_ge_stats, copied guest memory, text on stderr and dump files. A
 * list is executed inside the run or enqueue call, so the checks can follow at once. The state is
 * global, so a test that needs a clean start between two lists calls ge_init there. The two table
 * tests cover commands that load a field, while the others follow control flow, address building,
 * palette loads, block transfers and the diagnostics. Addresses in expected texts depend on a
 * command's position in its list, at four bytes a word.
 */
#include "host/graphics/ge_cmd.h"

#include "host/graphics/ge_debug.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "host/graphics/ge_test_support.h"
#include "host/graphics/soft_render.h"
#include "host/platform/captured_stream.h"
#include "host/platform/file.h"
#include "host/platform/scoped_temp_dir.h"

namespace {

using namespace ge_test;

using GeCmd = GeFixture;

// A reference to the live global, not a copy, so the lambdas in the tables see the state as it
// stands after the list has run.
const ge_render_state& rs() { return g_ge.rs; }

// Each row is one command word: the top byte is the command number and the low 24 bits are its
// argument. Rows set unused bits on purpose where a field is narrow: material update gets 0xFF and
// must keep 7, and material alpha gets 0x180 and must keep 0x80.
TEST_F(GeCmd, StateCommandsSetTheirFields) {
  struct Case {
    const char* name;
    u32 word;
    std::function<u32()> read;
    u32 expected;
  };
  // Where a command fills several fields, the lambda packs them into one number so that a single
  // comparison covers them. Texture size 0x0905 holds two exponents, 1 << 5 = 32 wide and 1 << 9 =
  // 512 high, packed as 32512. Scissor coordinates take ten bits each: 0x5005 is 5 + 20 * 1024, so
  // x is 5 and y is 20.
  const Case CASES[] = {
      {"vertex type", 0x12ABCDEF, [] { return g_ge.vertex_type; }, 0xABCDEF},
      {"lighting", 0x17000001, [] { return g_ge.lighting_enable; }, 1},
      {"light 2", 0x1A000003, [] { return g_ge.light[2].enable; }, 1},
      {"texture", 0x1E000001, [] { return rs().tex_enable; }, 1},
      {"fog", 0x1F000001, [] { return rs().fog_enable; }, 1},
      {"blend", 0x21000001, [] { return rs().blend_enable; }, 1},
      {"alpha test", 0x22000001, [] { return rs().alpha_test_enable; }, 1},
      {"depth test", 0x23000001, [] { return rs().depth_test_enable; }, 1},
      {"shade", 0x50000001, [] { return rs().shade_mode; }, 1},
      {"reverse normals", 0x51000001, [] { return g_ge.reverse_normals; }, 1},
      {"material update", 0x530000FF, [] { return g_ge.mat_update; }, 7},
      {"emissive", 0x54123456, [] { return g_ge.mat_emissive; }, 0x123456},
      {"ambient keeps alpha", 0x55123456, [] { return g_ge.mat_ambient; }, 0xFF123456},
      {"material alpha", 0x58000180, [] { return g_ge.mat_ambient; }, 0x80FFFFFF},
      {"ambient light", 0x5C112233, [] { return g_ge.ambient_light; }, 0x112233},
      {"ambient light alpha", 0x5D0000AA, [] { return g_ge.ambient_light; }, 0xAA000000},
      {"light type computation", 0x60000201, [] { return g_ge.light[1].computation; }, 1},
      {"light type kind", 0x60000201, [] { return g_ge.light[1].kind; }, 2},
      {"light 3 specular", 0x9A445566, [] { return g_ge.light[3].specular; }, 0x445566},
      {"light 0 diffuse", 0x90445566, [] { return g_ge.light[0].diffuse; }, 0x445566},
      {"depth pointer", 0x9E3FF000, [] { return rs().depth_addr; }, 0x041FF000},  // low 21 bits
      {"depth width", 0x9F120200, [] { return rs().depth_stride; }, 0x0200},
      {"texture size", 0xB8000905, [] { return rs().tex_width * 1000 + rs().tex_height; }, 32 * 1000 + 512},
      {"mapping mode", 0xC0000201, [] { return g_ge.tex_map_mode * 10 + g_ge.tex_proj_src; }, 12},
      {"env lights", 0xC1000302, [] { return g_ge.env_light_u * 10 + g_ge.env_light_v; }, 23},
      {"swizzle", 0xC2000001, [] { return rs().tex_swizzled; }, 1},
      {"texture format", 0xC3000015, [] { return rs().tex_format; }, 5},
      {"clut format", 0xC51AF30E, [] {
         // The argument 0x1AF30E splits into format 0x0E & 3 = 2, shift 0x0E >> 2 = 3, mask 0xF3
         // and start 0x1A. The shifts here match those of the expected value.
         return rs().clut_format | rs().clut_shift << 4 | rs().clut_mask << 12 | rs().clut_start << 20;
       }, 2 | 3 << 4 | 0xF3 << 12 | 0x1A << 20},
      {"filter", 0xC6000101, [] { return rs().tex_min_linear * 10 + rs().tex_mag_linear; }, 11},
      {"wrap", 0xC7000100, [] { return rs().tex_clamp_u * 10 + rs().tex_clamp_v; }, 1},
      {"texture function", 0xC9010102, [] { return rs().tex_func * 100 + rs().tex_alpha * 10 + rs().tex_double; }, 211},
      {"env colour", 0xCA123456, [] { return rs().tex_env_color; }, 0x123456},
      {"fog colour", 0xCF123456, [] { return rs().fog_color; }, 0xFF123456},
      {"clear", 0xD3000701, [] {
         // Bit 0 turns clear mode on, and bits 8, 9 and 10 choose colour, alpha and depth. With
         // all four set the sum is 1 + 2 + 4 + 8 = 15.
         return rs().clear_mode | rs().clear_color << 1 | rs().clear_alpha << 2 | rs().depth_clear << 3;
       }, 15},
      {"scissor start", 0xD4005005, [] { return rs().scissor_x1 * 1000 + rs().scissor_y1; }, 5 * 1000 + 20},
      {"scissor end", 0xD5044DDF, [] { return rs().scissor_x2 * 1000 + rs().scissor_y2; }, 479 * 1000 + 275},
      {"alpha test", 0xDBF08004, [] { return rs().alpha_test_func | rs().alpha_ref << 4 | rs().alpha_mask << 12; },
       4 | 0x80 << 4 | 0xF0 << 12},
      {"depth function", 0xDE000006, [] { return rs().depth_func; }, 6},
      {"blend mode", 0xDF000A3B, [] { return rs().blend_src | rs().blend_dst << 4 | rs().blend_eq << 8; }, 0xB | 3 << 4 | 0xA << 8},
      {"fix A", 0xE0ABCDEF, [] { return rs().blend_fix_a; }, 0xABCDEF},
      {"fix B", 0xE1ABCDEF, [] { return rs().blend_fix_b; }, 0xABCDEF},
      {"depth write disable", 0xE7000001, [] { return rs().depth_write; }, 0},
      {"clut upper", 0xB10A0000, [] { return g_ge.clut_addr; }, 0x0A000000},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    // Rows must not see each other's state. The material alpha row expects 0x80FFFFFF, which needs
    // the white that ge_init leaves, not the 0x123456 written by the row before it.
    ge_init();
    list_builder b;
    b.cmd(c.word >> 24, c.word);
    run(b);
    EXPECT_EQ(c.read(), c.expected);
  }
}

// The argument of these commands is the upper 24 bits of a 32-bit float, so 0x7FC000 stands for
// 0x7FC00000, a NaN. The rows check plain loads first, then the limits on the specular power and
// the spot exponent.
TEST_F(GeCmd, FloatCommandsAndTheirLimits) {
  struct Case {
    const char* name;
    u32 word;
    std::function<f32()> read;
    f32 expected;
  };
  const f32 nan = std::nanf("");
  (void)nan;
  // The limit 496 is 1.9375 * 256, the largest value below 512 that four mantissa bits can hold.
  // Both 512 and 1000 end there, and so does a NaN with a clear sign bit, while a NaN with the
  // sign bit set gives 0.
  const Case CASES[] = {
      {"viewport scale y", 0x43000000 | f24(-136.0f), [] { return g_ge.vp_scale[1]; }, -136.0f},
      {"viewport centre z", 0x47000000 | f24(32768.0f), [] { return g_ge.vp_center[2]; }, 32768.0f},
      {"morph weight 7", 0x33000000 | f24(0.25f), [] { return g_ge.morph[7]; }, 0.25f},
      {"texture scale v", 0x49000000 | f24(2.0f), [] { return g_ge.tex_scale_v; }, 2.0f},
      {"texture offset u", 0x4A000000 | f24(0.5f), [] { return g_ge.tex_off_u; }, 0.5f},
      {"screen offset x", 0x4C008008, [] { return g_ge.screen_off_x; }, 2048.5f},  // 0x8008 / 16
      {"fog end", 0xCD000000 | f24(100.0f), [] { return g_ge.fog_end; }, 100.0f},
      {"light 1 position z", 0x68000000 | f24(3.0f), [] { return g_ge.light[1].pos[2]; }, 3.0f},
      {"light 3 direction x", 0x78000000 | f24(-1.0f), [] { return g_ge.light[3].dir[0]; }, -1.0f},
      {"light 0 quadratic", 0x7D000000 | f24(0.5f), [] { return g_ge.light[0].att[2]; }, 0.5f},
      {"spot cutoff 2", 0x8D000000 | f24(0.75f), [] { return g_ge.light[2].spot_cutoff; }, 0.75f},
      {"power 512 saturates", 0x5B000000 | f24(512.0f), [] { return g_ge.spec_power; }, 496.0f},
      {"power NaN", 0x5B7FC000, [] { return g_ge.spec_power; }, 496.0f},
      {"power negative NaN", 0x5BFFC000, [] { return g_ge.spec_power; }, 0.0f},
      // 1.96875 = 1 + 31/32: only the top four mantissa bits stay, 1 + 15/16.
      {"power mantissa", 0x5B000000 | f24(1.96875f), [] { return g_ge.spec_power; }, 1.9375f},
      {"spot exponent limited", 0x88000000 | f24(1000.0f), [] { return g_ge.light[1].spot_exp; }, 496.0f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    ge_init();
    list_builder b;
    b.cmd(c.word >> 24, c.word);
    run(b);
    // Exact comparison of floats works here because the inputs lose nothing when cut to 24 bits,
    // and the limited results are exact too.
    EXPECT_EQ(c.read(), c.expected);
  }
}

// An index command chooses the entry and each data command writes one entry and moves on. Writing
// one value too many shows that the surplus is dropped instead of wrapping round to entry 0 or
// spilling into what follows.
TEST_F(GeCmd, MatrixDataStopsAtTheEndUntilTheIndexIsSet) {
  list_builder b;
  b.cmd(0x3A, 0);
  for (int i = 0; i < 13; ++i) b.cmd(0x3B, f24(static_cast<f32>(i + 1)));
  b.cmd(0x3E, 0);
  for (int i = 0; i < 17; ++i) b.cmd(0x3F, f24(static_cast<f32>(i + 1)));
  b.cmd(0x3A, 0xF5);  // index = 5 (low 4 bits)
  b.cmd(0x3B, f24(-1.0f));
  // Entry 95 is the last bone entry. Writing it moves the index to 96, and from there data is
  // ignored until the index is set again.
  b.cmd(0x2A, 95);
  b.cmd(0x2B, f24(7.0f));
  b.cmd(0x2B, f24(8.0f));  // index 96: ignored
  run(b);
  // Entry 0 must still be 1, not the 13 of the surplus write. Entry 5 holds -1 because setting the
  // index made writing possible again after the end had been reached.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(g_ge.world[i], i == 5 ? -1.0f : static_cast<f32>(i + 1));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(g_ge.proj[i], static_cast<f32>(i + 1));
  EXPECT_EQ(g_ge.bones[95], 7.0f);
  // The ignored write must not advance the index either, so it rests at 96.
  EXPECT_EQ(g_ge.bone_index, 96u);
}

// The main list calls stub 0, and stubs 0 to 7 each call the next, which makes nine calls. Eight
// frames are kept, so the RET in stub 8 goes back into stub 6 and skips the RET of stub 7. The
// remaining frames unwind to the main list, which then sets 0xAA.
TEST_F(GeCmd, CallsNestEightDeepAndReturnAtDepthZeroGoesOn) {
  // Nine nested calls: the ninth jumps without a frame, so the RET that follows pops the eighth.
  list_builder b;
  const u32 sub = LIST_ADDR + 0x1000;
  // Call and jump arguments hold 24 bits, so the base supplies the top byte 0x08 of the target.
  b.cmd(0x10, 0x080000);
  b.cmd(0x0A, sub & 0xFFFFFF);
  b.cmd(0x12, 0x0000AA);  // reached after the outermost return
  b.cmd(0x0B);            // depth 0: goes on
  b.end();
  for (u32 k = 0; k < 9; ++k) {
    // Each stub is two words, eight bytes, so a spacing of 0x10 keeps the stubs from overwriting
    // each other.
    list_builder s(sub + k * 0x10);
    if (k < 8) {
      s.cmd(0x0A, (sub + (k + 1) * 0x10) & 0xFFFFFF);
      s.cmd(0x0B);
    } else {
      // The deepest stub leaves 8.0 in a morph weight, which proves that the ninth call did jump
      // even though no frame was stored for it.
      s.cmd(0x2C, f24(static_cast<f32>(k)));
      s.cmd(0x0B);
    }
  }
  const u32 id = enqueue(LIST_ADDR);
  EXPECT_EQ(g_ge.vertex_type, 0xAAu);
  EXPECT_EQ(g_ge.morph[0], 8.0f);
  // A list that has reached its end gives its id back, so the lookup finds nothing.
  EXPECT_EQ(ge_find_list(id), nullptr);
}

// SIGNAL carries the behaviour in bits 16 to 23 and the upper half of the target, and the END
// after it carries the lower half. An absolute jump to 0x08810000 is thus SIGNAL 0x100881 followed
// by END 0x0000. The vertex type tells the cases apart: a jump stays in the target list and leaves
// 0x77, while a call comes back and overwrites it with 0x55.
TEST_F(GeCmd, SignalEndPairsJumpCallAndReturn) {
  struct Case {
    const char* name;
    u32 behaviour;
    bool relative;
    u32 expect_vt;  // what the target (or the fall-through) leaves in the vertex type
  };
  // The target list at 0x08810000 sets vertex type 0x77 and returns; the words after the END
  // set 0x55 then end the list.
  const Case CASES[] = {
      {"jump", 0x10, false, 0x77},      {"call", 0x11, false, 0x55},  {"return at depth 0", 0x12, false, 0x55},
      {"relative jump", 0x13, true, 0x77}, {"relative call", 0x14, true, 0x55}, {"unknown", 0x30, false, 0x55},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    ge_init();
    const u32 target = 0x08810000;
    list_builder t(target);
    t.cmd(0x12, 0x77);
    // After a call this RET leads back to the word behind the END pair. After a jump there is no
    // frame, so it is passed over and the target list's own end is reached.
    t.cmd(0x0B);
    t.end();
    list_builder b;
    const u32 signal_at = b.at;
    // A relative target counts from the SIGNAL word, not from the END. With the list at 0x08800000
    // the distance is 0x10000, split into 0x0001 and 0x0000.
    const u32 rel = c.relative ? target - signal_at : target;
    b.cmd(0x0E, c.behaviour << 16 | (rel >> 16));
    b.cmd(0x0C, rel & 0xFFFF);
    b.cmd(0x12, 0x55);
    b.end();
    enqueue(LIST_ADDR);
    EXPECT_EQ(g_ge.vertex_type, c.expect_vt);
  }
}

// Behaviour 2 is in bits 16 to 23 and the low half is 5. The END that follows must not finish the
// list, so the 0x66 set behind it has to arrive.
TEST_F(GeCmd, EndAfterSignalWithCallbackBehaviourQueuesAndContinues) {
  list_builder b;
  b.cmd(0x0E, 0x020005);
  b.cmd(0x0C);
  b.cmd(0x12, 0x66);
  b.end();
  enqueue(LIST_ADDR);
  EXPECT_EQ(g_ge.vertex_type, 0x66u);
}

TEST_F(GeCmd, JumpToUnmappedEndsTheListWithAReport) {
  list_builder b;
  // With base 0 the jump argument is the whole address, which puts the target below the mapped
  // memory.
  b.cmd(0x10, 0x000000);
  b.cmd(0x08, 0x100000);  // 0x00100000: unmapped
  b.cmd(0x12, 0x99);
  b.end();
  ::testing::internal::CaptureStderr();
  const u32 id = enqueue(LIST_ADDR);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("ge: JUMP at 0x08800004 to unmapped 0x00100000"), std::string::npos) << err;
  EXPECT_NE(err.find("ge: list 524288 started at 0x08800000"), std::string::npos) << err;
  // Vertex type 0 shows that the word behind the jump was not executed, and the failed lookup
  // shows that the id was released although the list did not reach its END.
  EXPECT_EQ(g_ge.vertex_type, 0u);
  EXPECT_EQ(ge_find_list(id), nullptr);
}

// An address is base plus offset plus the 24-bit argument, fixed when its command runs. For the
// index address that is 0x09000000 + 0x10000 + 0x1230 = 0x09011230.
TEST_F(GeCmd, AddressesUseBaseOffsetAndOrigin) {
  list_builder b;
  b.cmd(0x10, 0x090000);  // base 0x09000000
  b.cmd(0x01, 0x001230);
  b.cmd(0x13, 0x000100);  // offset 0x10000
  b.cmd(0x02, 0x001230);
  // ORIGIN replaces the offset with its own address. It is the fifth word, at 0x08800010, so the
  // vertex address becomes 0x09000010 + 0x08800010 = 0x11800020, which is cut to 28 bits as
  // 0x01800020.
  const u32 origin_at = b.cmd(0x14);
  b.cmd(0x01, 0x000010);
  run(b);
  EXPECT_EQ(g_ge.base, 0x09000000u);
  EXPECT_EQ(g_ge.index_addr, 0x09011230u);
  EXPECT_EQ(g_ge.vertex_addr, (0x09000010u + origin_at) & 0x0FFFFFFFu);
}

// One command gives the low 24 bits, the other gives the top byte together with the buffer width.
// Each must leave the other's part alone, so both orders are run.
TEST_F(GeCmd, TextureAddressUpperBitsInEitherOrder) {
  list_builder b;
  b.cmd(0xA0, 0xA01000);
  b.cmd(0xA8, 0x080200);
  run(b);
  EXPECT_EQ(rs().tex_addr, 0x08A01000u);
  EXPECT_EQ(rs().tex_buffer_width, 0x200u);
  // Clears the first address, so the second half cannot pass on bits left over from it.
  ge_init();
  list_builder c;
  c.cmd(0xA8, 0x090040);
  c.cmd(0xA0, 0x123450);
  run(c);
  EXPECT_EQ(rs().tex_addr, 0x09123450u);
}

TEST_F(GeCmd, LoadClutCopiesWholeBlocksUpToTheBuffer) {
  for (u32 i = 0; i < 2048; ++i) psp_store_u8(CLUT_ADDR + i, i * 7 + 1);
  struct Case {
    u32 blocks;
    u32 bytes;
  };
  // A block is 32 bytes, and zero blocks load nothing. Bytes past the load must still be the zeros
  // that ge_init left.
  const Case CASES[] = {{0, 0}, {1, 32}, {32, 1024}, {63, 1024}};  // 63 x 32 = 2016, limited
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.blocks);
    ge_init();
    list_builder b;
    b.cmd(0xB0, CLUT_ADDR & 0xFFFFFF);
    // Address bits 24 to 27 travel in argument bits 16 to 19. Both address words come before 0xC4
    // because that command does the copy with the address as it then stands.
    b.cmd(0xB1, (CLUT_ADDR >> 8) & 0x0F0000);
    b.cmd(0xC4, c.blocks);
    run(b);
    for (u32 i = 0; i < GE_CLUT_BYTES; ++i) {
      ASSERT_EQ(g_ge.clut[i], i < c.bytes ? static_cast<u8>(i * 7 + 1) : 0) << i;
    }
  }
}

// A palette load from unmapped memory (a direct-colour texture's null palette, or one that runs
// past the end of RAM) is the GE's read: the mapped bytes are copied, the rest of the load reads
// as zero, the palette past the load keeps what it held, and none of it counts as a bad guest
// access.
TEST_F(GeCmd, LoadClutFromUnmappedMemoryReadsZeroWithoutBadAccesses) {
  constexpr u32 RAM_TAIL = 0x09FFFF00;  // the last 256 bytes of RAM
  auto pattern = [](u32 i) { return static_cast<u8>(0x80 | (i & 0x7F)); };  // never zero
  for (u32 i = 0; i < 256; ++i) psp_store_u8(RAM_TAIL + i, pattern(i));
  struct Case {
    u32 address;
    u32 blocks;
    u32 mapped;  // bytes copied from the address; the rest of the load reads as zero
  };
  // The last row starts 32 bytes before the end of RAM and asks for 64, so the load itself is half
  // mapped and half zero.
  const Case CASES[] = {{0x00000000, 32, 0}, {0x00000000, 1, 0}, {RAM_TAIL, 32, 256}, {RAM_TAIL + 0xE0, 2, 32}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address << " " << c.blocks);
    ge_init();
    // The marker goes in after ge_init, which would clear it. It separates bytes the load set to
    // zero from bytes it did not touch.
    std::memset(g_ge.clut, 0xEE, GE_CLUT_BYTES);
    const u64 bad = psp_bad_access_count();
    list_builder b;
    b.cmd(0xB0, c.address & 0xFFFFFF);
    b.cmd(0xB1, (c.address >> 8) & 0x0F0000);
    b.cmd(0xC4, c.blocks);
    run(b);
    EXPECT_EQ(psp_bad_access_count(), bad);
    const u32 loaded = c.blocks * 32;
    for (u32 i = 0; i < GE_CLUT_BYTES; ++i) {
      // For the last row, bytes 0 to 31 are the pattern from 0xE0 on, 32 to 63 are zero and from
      // 64 on the marker remains. The subtraction is not evaluated for address 0, where nothing is
      // mapped.
      const u8 want = i < c.mapped ? pattern((c.address - RAM_TAIL + i) & 0xFF) : i < loaded ? 0 : 0xEE;
      ASSERT_EQ(g_ge.clut[i], want) << i;
    }
  }
}

TEST_F(GeCmd, BlockTransferCopiesARectangle) {
  const u32 src = 0x08A00000, dst = 0x04000000;
  for (u32 y = 0; y < 8; ++y) {
    // Each pixel holds its own row and column, so a wrong stride or offset shows up as a wrong
    // value.
    for (u32 x = 0; x < 64; ++x) psp_store_u32(src + (x + y * 64) * 4, 0x1000 * y + x);
  }
  list_builder b;
  b.cmd(0xB2, src & 0xFFFFFF);
  b.cmd(0xB3, ((src >> 8) & 0xFF0000) | 64);
  b.cmd(0xB4, dst & 0xFFFFFF);
  b.cmd(0xB5, ((dst >> 8) & 0xFF0000) | 512);
  b.cmd(0xEB, 2 | 1 << 10);  // source (2, 1)
  b.cmd(0xEC, 5 | 3 << 10);  // destination (5, 3)
  // Width and height are stored less one, so 3 and 1 stand for 4 and 2.
  b.cmd(0xEE, 3 | 1 << 10);  // 4 x 2
  // This command starts the transfer, so the setup must come before it. Argument 1 selects
  // four-byte pixels; the next test uses 0 for two-byte pixels.
  b.cmd(0xEA, 1);
  run(b);
  // The window is larger than the rectangle so that stray writes around it are caught. Inside, (5,
  // 3) must hold source pixel (2, 1), which is 0x1002.
  for (u32 y = 0; y < 6; ++y) {
    for (u32 x = 0; x < 12; ++x) {
      const bool inside = x >= 5 && x < 9 && y >= 3 && y < 5;
      const u32 expect = inside ? 0x1000 * (y - 3 + 1) + (x - 5 + 2) : 0;
      EXPECT_EQ(psp_load_u32(dst + (x + y * 512) * 4), expect) << x << "," << y;
    }
  }
  EXPECT_EQ(g_ge_stats.transfers, 1u);
  EXPECT_EQ(g_ge_stats.transfer_bytes, 32u);  // 4 x 2 x 4
}

TEST_F(GeCmd, BlockTransferEdgeCases) {
  const u32 src = 0x08A00000, dst = 0x08B00000;
  for (u32 i = 0; i < 4096; ++i) psp_store_u16(src + i * 2, i);
  // A stride word above 1,024 uses stride 0: every row reads the same source row.
  list_builder b;
  b.cmd(0xB2, src & 0xFFFFFF);
  b.cmd(0xB3, ((src >> 8) & 0xFF0000) | 0x7F8);
  b.cmd(0xB4, dst & 0xFFFFFF);
  b.cmd(0xB5, ((dst >> 8) & 0xFF0000) | 16);
  b.cmd(0xEE, 3 | 2 << 10);
  b.cmd(0xEA, 0);
  run(b);
  // The destination stride is 16 pixels of two bytes, so rows are 32 bytes apart and + 2 is the
  // second pixel. Its source value is 1; if the stride 0x7F8 were used, row 1 would hold 2041
  // instead.
  for (u32 y = 0; y < 3; ++y) EXPECT_EQ(psp_load_u16(dst + y * 32 + 2), 1u);
  // A destination row outside memory stops the transfer without a fault.
  ge_init();
  list_builder c;
  c.cmd(0xB2, src & 0xFFFFFF);
  c.cmd(0xB3, ((src >> 8) & 0xFF0000) | 1024);
  c.cmd(0xB4, 0xFFFF00);
  c.cmd(0xB5, 0x090000 | 1024);  // 0x09FFFF00: rows run past the end of RAM
  // The size is 1024 x 1024, so a row needs 4096 bytes but just 256 are left before the end of
  // RAM. Even the first row does not fit: no bytes are counted, yet the transfer itself is.
  c.cmd(0xEE, 0x3FF | 0x3FF << 10);
  c.cmd(0xEA, 1);
  run(c);
  EXPECT_EQ(g_ge_stats.transfer_bytes, 0u);
  EXPECT_EQ(g_ge_stats.transfers, 1u);
}

// The list runs inside enqueue, so without the limit that call would not return. The list has not
// ended when the limit stops it, hence its id stays valid.
TEST_F(GeCmd, RunLimitEndsAListThatNeverStalls) {
  list_builder b;
  b.cmd(0x10, 0x080000);
  b.cmd(0x08, (LIST_ADDR + 4) & 0xFFFFFF);  // jumps to itself for ever
  const u32 id = enqueue(LIST_ADDR);
  EXPECT_EQ(ge_command_count(), GE_RUN_LIMIT);
  ASSERT_NE(ge_find_list(id), nullptr);  // stays in use
}

TEST_F(GeCmd, UndecodedCommandsAreCountedAndReported) {
  list_builder b;
  b.cmd(0xF0, 0x123);
  b.cmd(0xF0, 0x456);
  b.cmd(0x03, 0x1);
  run(b);
  EXPECT_EQ(g_ge_stats.undecoded_total, 3u);
  EXPECT_EQ(g_ge_stats.undecoded[0xF0], 2u);
  const platform::captured_stream f;
  ge_print_report(f.file());
  const std::string report = f.text();
  EXPECT_NE(report.find("GE: 1 lists, 4 commands, 1 finishes\n"), std::string::npos) << report;
  EXPECT_NE(report.find("    3 commands not individually decoded:\n"), std::string::npos) << report;
  // The spaces matter: the count is padded to eight columns, and the argument shown is that of the
  // second 0xF0 command.
  EXPECT_NE(report.find("      0xF0 x2        last arg 0x000456\n"), std::string::npos) << report;
  EXPECT_NE(report.find("    depth: ZBP 0x000000 ZBW 0x000000, test off func 0"), std::string::npos) << report;
}

TEST_F(GeCmd, WatchReportsTheWatchedCommand) {
  // The address is hexadecimal and is read when the debug state is reset, so it must be set before
  // ge_init.
  setenv("TARROW_GE_WATCH", "08800004", 1);
  ge_init();
  list_builder b;
  b.cmd(0x12, 1);
  b.cmd(0x12, 2);
  b.end();
  ::testing::internal::CaptureStderr();
  enqueue(LIST_ADDR);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Removed straight after the run so that a later reset does not pick the watch up again.
  unsetenv("TARROW_GE_WATCH");
  EXPECT_NE(err.find("ge watch: list 524288 (started 0x08800000, list #1) at 0x08800004, word 0x12000002"),
            std::string::npos)
      << err;
  // The words start at the watched command itself; the two behind it are what end() writes.
  EXPECT_NE(err.find("  words from 0x08800004: 12000002 0F000000 0C000000"), std::string::npos) << err;
}

TEST_F(GeCmd, FramebufferCommandsRetargetTheRenderer) {
  list_builder b;
  b.cmd(0x9C, 0x088000);
  b.cmd(0x9D, 0x440100);  // stride 256, address bits 24-31 = 0x44
  b.cmd(0xD2, 1);
  run(b);
  u32 address, stride, format;
  soft_get_target(&address, &stride, &format);
  // The register keeps the full address including bit 30, while the renderer is given the address
  // without it.
  EXPECT_EQ(g_ge.fb_addr, 0x44088000u);
  EXPECT_EQ(address, 0x04088000u);
  EXPECT_EQ(stride, 256u);
  EXPECT_EQ(format, 1u);
}

#ifndef _WIN32
// The dump's file goes to the folder start-up names (the root) and replaces what stands there:
// a FIFO is not waited on, a link out keeps its target's bytes. (POSIX files: Linux only.)
TEST_F(GeCmd, TheDumpFileReplacesAFifoOrALinkInItsFolder) {
  const platform::scoped_temp_dir dir("skql_ge_dump");
  ASSERT_FALSE(dir.path().empty());
  const std::string dump = dir / "ge_dump.txt", outside = dir / "outside.txt";
  ASSERT_TRUE(platform::write_file_atomic(outside, "keep", 4));
  ge_dump_set_folder(dir.path().c_str());
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a link out");
    // Also needed before the name is prepared: while a dump file is open, asking for a new one
    // does nothing, so the FIFO or link would not be replaced.
    ge_debug_reset();
    // On the second pass the file from the first still has this name, and symlink fails if the
    // name exists.
    platform::remove_file(dump);
    if (fifo) {
      ASSERT_EQ(mkfifo(dump.c_str(), 0600), 0);
    } else {
      ASSERT_EQ(symlink(outside.c_str(), dump.c_str()), 0);
    }
    ge_dump_next_lists(1);
    ge_dump_printf("=== list %d\n", 7);
    ge_debug_reset();  // closes the file
    EXPECT_TRUE(platform::is_regular_file(dump));
    const auto text = platform::read_file(dump);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(std::string(text->begin(), text->end()), "=== list 7\n");
    const auto kept = platform::read_file(outside);
    ASSERT_TRUE(kept.has_value());
    // A write through the link would have left the 11 bytes of "=== list 7\n" here instead of the
    // four of "keep".
    EXPECT_EQ(kept->size(), 4u);
  }
  // Back to the current folder, which the next test relies on.
  ge_dump_set_folder(nullptr);
}
#endif

TEST_F(GeCmd, DumpWritesPrimitivesTexturesAndFlow) {
  // The dump writes into the current folder: a fresh one, left again at the end.
  const platform::scoped_temp_dir dir("skql_ge_dump");
  ASSERT_FALSE(dir.path().empty());
  char* previous = getcwd(nullptr, 0);
  ASSERT_NE(previous, nullptr);
  // Declared after dir and therefore destroyed first, so the process has left the folder before
  // dir is cleaned up, also when an ASSERT returns early. It frees the buffer that getcwd
  // allocated.
  struct back_to {
    char* folder;
    ~back_to() {
      if (chdir(folder) != 0) std::perror("chdir");
      std::free(folder);
    }
  } restore{previous};
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  for (u32 i = 0; i < 16; ++i) psp_store_u32(TEXTURE_ADDR + i * 4, 0xFF0000FF);
  psp_store_u16(VERTEX_ADDR + 0, 0);   // through-mode sprite: u16 uv, s16 position
  psp_store_u16(VERTEX_ADDR + 14, 4);  // second vertex (10 bytes on): x 4, y 4
  psp_store_u16(VERTEX_ADDR + 16, 4);
  list_builder b;
  b.cmd(0x10, 0x080000);
  // Two-byte texture coordinates, two-byte positions and the through bit: together 0x800102, as
  // the dump prints it.
  b.cmd(0x12, 2 | 2 << 7 | 1 << 23);
  b.cmd(0x01, VERTEX_ADDR & 0xFFFFFF);
  b.cmd(0x1E, 1);
  b.cmd(0xA0, TEXTURE_ADDR & 0xFFFFFF);
  b.cmd(0xA8, ((TEXTURE_ADDR >> 8) & 0xFF0000) | 4);
  b.cmd(0xB8, 2 | 2 << 8);
  b.cmd(0xC3, 3);
  // The ninth word, at 0x08800020. The flow line expected below names this address, so adding a
  // command before it changes that text.
  b.cmd(0x0A, (LIST_ADDR + 0x100) & 0xFFFFFF);
  b.end();
  list_builder sub(LIST_ADDR + 0x100);
  // Primitive kind 6, sprites, with two vertices.
  sub.cmd(0x04, 6 << 16 | 2);
  sub.cmd(0x0B);
  ge_dump_next_lists(0);  // below 1 counts as 1
  EXPECT_TRUE(platform::file_exists("ge_dump.txt"));
  enqueue(LIST_ADDR);
  // The window covers one list, so this one's id, 524289, must not appear in the dump.
  enqueue(LIST_ADDR);  // outside the window
  // The dump file is still open here; the test relies on the flush at the end of
  // ge_dump_primitive.
  const auto text = platform::read_file("ge_dump.txt");
  ASSERT_TRUE(text.has_value());
  const std::string dump(text->begin(), text->end());
  EXPECT_NE(dump.find("=== run list 524288 at 0x08800000 (lists 1)\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  flow C 0x08800020 -> 0x08800100\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("=== list 1\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  sprites x2 vtype 800102 vaddr 08900000"), std::string::npos) << dump;
  EXPECT_NE(dump.find(" through"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  texture 0x08A00000 fmt 3 4x4 bw 4"), std::string::npos) << dump;
  EXPECT_NE(dump.find("    v1 clip (0 0 0 1) -> 4 4 z 0"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("524289"), std::string::npos) << dump;
  const auto ppm = platform::read_file("ge_tex_08A00000_f3.ppm");
  ASSERT_TRUE(ppm.has_value());
  EXPECT_EQ(ppm->size(), 11u + 4 * 4 * 3);  // "P6\n4 4\n255\n" + 16 texels
}

}  // namespace
