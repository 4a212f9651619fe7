// sceLibFont over fonts written into a temporary font folder: loading and its lines, the library
// and font handles with their codes, the info records, FindOptimumFont's choice, and glyph
// images drawn into guest buffers checked against bitmaps worked out by hand.
#include "host/io/font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/io/pgf_test_font.h"
#include "host/io/test_files.h"
#include "host/platform/scoped_temp_dir.h"
#include "host/platform/file.h"

namespace {

using pgf_test::font_spec;
using pgf_test::three_glyphs;

constexpr u32 ERROR_OUT = 0x08800000;
constexpr u32 RECORD = 0x08801000;
constexpr u32 STYLE = 0x08802000;
constexpr u32 IMAGE = 0x08803000;
constexpr u32 BUFFER = 0x08804000;
constexpr u32 CANARY = 0xDEAD0001;

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(psp_mem_init(), 0);
    psp_regs_clear();
    psp_hle_reset();
    font_reset();
    ASSERT_FALSE(dir_.path().empty());
    folder_ = dir_ / "flash0/font";
  }
  void TearDown() override { font_reset(); }

  void write_font(const char* file, const font_spec& layout = three_glyphs()) {
    const std::vector<u8> bytes = pgf_test::build(layout);
    io_test::spit(folder_ + "/" + file, std::string(bytes.begin(), bytes.end()));
  }
  // Registers over the folder and makes the library; the loading lines are kept in log_.
  u32 new_lib() {
    font_register(folder_.c_str());
    psp_store_u32(ERROR_OUT, CANARY);
    ::testing::internal::CaptureStderr();
    const u32 lib = call(firmware::sceFontNewLib, {0, ERROR_OUT});
    log_ = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(psp_load_u32(ERROR_OUT), 0u);
    return lib;
  }
  u32 call(const hle_import& f, std::initializer_list<u32> args) {
    static const int REGS[] = {R_A0, R_A1, R_A2, R_A3};
    int i = 0;
    for (u32 a : args) guest_regs.r[REGS[i++]] = a;
    guest_regs.r[R_V0] = 0xDEAD00FF;
    psp_hle_call(f.nid);
    return guest_regs.r[R_V0];
  }
  // Calls with the error out word preset to a canary; returns {v0, error}.
  std::pair<u32, u32> call_err(const hle_import& f, std::initializer_list<u32> args) {
    psp_store_u32(ERROR_OUT, CANARY);
    const u32 v0 = call(f, args);
    return {v0, psp_load_u32(ERROR_OUT)};
  }
  u32 open(u32 lib, u32 index) { return call(firmware::sceFontOpen, {lib, index, 0, ERROR_OUT}); }

  platform::scoped_temp_dir dir_{"skql_font"};
  std::string folder_;
  std::string log_;
};

TEST_F(FontTest, NewLibLoadsTheKnownFontsOnceAndSaysSo) {
  write_font("ltn0.pgf");
  write_font("kr0.pgf");
  io_test::spit(folder_ + "/ltn3.pgf", "not a font at all");
  io_test::spit(folder_ + "/ltn4.pgf", "");
  write_font("other.pgf");  // not a known name
  ASSERT_TRUE(platform::make_directories(folder_ + "/ltn5.pgf"));  // never read as a font
  const u32 lib = new_lib();
  EXPECT_EQ(lib, FONT_LIBRARY_HANDLE);
  EXPECT_NE(log_.find("libfont: 2 font(s) from " + folder_ + "\n"), std::string::npos) << log_;
  EXPECT_NE(log_.find("skql: font " + folder_ + "/ltn3.pgf is not a PGF font\n"), std::string::npos) << log_;
  EXPECT_NE(log_.find("libfont: ltn3.pgf: 17 bytes, shorter than the header\n"), std::string::npos) << log_;
  EXPECT_NE(log_.find("skql: font " + folder_ + "/ltn4.pgf is not a PGF font\n"), std::string::npos) << log_;
  EXPECT_NE(log_.find("libfont: ltn4.pgf: empty file\n"), std::string::npos) << log_;
  EXPECT_NE(log_.find("skql: font " + folder_ + "/ltn5.pgf cannot be read: it is a directory\n"), std::string::npos)
      << log_;
  EXPECT_EQ(log_.find("ltn1"), std::string::npos) << log_;  // missing files go unmentioned
  EXPECT_EQ(call_err(firmware::sceFontGetNumFontList, {lib, ERROR_OUT}), std::make_pair(2u, 0u));

  // The second library is the same one: nothing is read again.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(call(firmware::sceFontNewLib, {0, 0}), FONT_LIBRARY_HANDLE);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  EXPECT_NE(open(lib, 1), 0u);
  EXPECT_NE(open(lib, 17), 0u);
  EXPECT_EQ(call_err(firmware::sceFontOpen, {lib, 3, 0, ERROR_OUT}), std::make_pair(0u, FONT_ERR_FONT));  // broken
  EXPECT_EQ(call_err(firmware::sceFontOpen, {lib, 2, 0, ERROR_OUT}), std::make_pair(0u, FONT_ERR_FONT));  // missing
  EXPECT_EQ(call_err(firmware::sceFontOpen, {lib, 18, 0, ERROR_OUT}), std::make_pair(0u, FONT_ERR_FONT));
  EXPECT_EQ(call_err(firmware::sceFontOpen, {lib, 0xFFFFFFFF, 0, ERROR_OUT}), std::make_pair(0u, FONT_ERR_FONT));
}

TEST_F(FontTest, WithoutFontsTheLibraryWarnsAndOpensNothing) {
  const u32 lib = new_lib();
  EXPECT_EQ(lib, FONT_LIBRARY_HANDLE);
  EXPECT_EQ(log_, "skql: no PSP fonts in " + folder_ + " -- text will be blank (see README, Fonts)\n");
  EXPECT_EQ(call_err(firmware::sceFontGetNumFontList, {lib, ERROR_OUT}), std::make_pair(0u, 0u));
  EXPECT_EQ(call_err(firmware::sceFontOpen, {lib, 0, 0, ERROR_OUT}), std::make_pair(0u, FONT_ERR_FONT));
}

TEST_F(FontTest, TheLibraryHandleIsChecked) {
  write_font("jpn0.pgf");
  font_register(folder_.c_str());
  // Before sceFontNewLib even the right handle is no library.
  EXPECT_EQ(call_err(firmware::sceFontGetNumFontList, {FONT_LIBRARY_HANDLE, ERROR_OUT}),
            std::make_pair(0u, FONT_ERR_LIBRARY));
  const u32 lib = new_lib();
  for (u32 bad : {0u, lib + 1, lib - 1}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(call_err(firmware::sceFontGetNumFontList, {bad, ERROR_OUT}), std::make_pair(0u, FONT_ERR_LIBRARY));
    EXPECT_EQ(call_err(firmware::sceFontOpen, {bad, 0, 0, ERROR_OUT}), std::make_pair(0u, FONT_ERR_LIBRARY));
    EXPECT_EQ(call_err(firmware::sceFontFindOptimumFont, {bad, STYLE, ERROR_OUT}), std::make_pair(0u, FONT_ERR_LIBRARY));
  }
  EXPECT_EQ(call_err(firmware::sceFontFindOptimumFont, {lib, 0, ERROR_OUT}), std::make_pair(0u, FONT_ERR_LIBRARY));
  // Error out words at 0 are not written (and are no bad access).
  const u64 bad_before = psp_bad_access_count();
  call(firmware::sceFontGetNumFontList, {0, 0});
  call(firmware::sceFontOpen, {lib, 0, 0, 0});
  call(firmware::sceFontOpen, {0, 0, 0, 0});
  call(firmware::sceFontFindOptimumFont, {lib, STYLE, 0});
  EXPECT_EQ(psp_bad_access_count(), bad_before);

  // Registering again forgets the library: it must be made anew, and the fonts are read anew.
  font_register(folder_.c_str());
  EXPECT_EQ(call_err(firmware::sceFontGetNumFontList, {lib, ERROR_OUT}), std::make_pair(0u, FONT_ERR_LIBRARY));
  std::remove((folder_ + "/jpn0.pgf").c_str());
  new_lib();
  EXPECT_EQ(call_err(firmware::sceFontGetNumFontList, {lib, ERROR_OUT}), std::make_pair(0u, 0u));
}

TEST_F(FontTest, SixteenFontsOpenAndTheSeventeenthIsRefused) {
  write_font("ltn8.pgf");
  const u32 lib = new_lib();
  for (u32 slot = 0; slot < 16; ++slot) {
    EXPECT_EQ(call_err(firmware::sceFontOpen, {lib, 9, 0, ERROR_OUT}), std::make_pair(FONT_HANDLE_BASE + slot, 0u));
  }
  EXPECT_EQ(call_err(firmware::sceFontOpen, {lib, 9, 0, ERROR_OUT}), std::make_pair(0u, FONT_ERR_TOO_MANY));
  // A closed slot is the next one handed out.
  EXPECT_EQ(call(firmware::sceFontClose, {FONT_HANDLE_BASE + 5}), 0u);
  EXPECT_EQ(call(firmware::sceFontGetFontInfo, {FONT_HANDLE_BASE + 5, RECORD}), FONT_ERR_FONT);
  EXPECT_EQ(call(firmware::sceFontGetFontInfo, {FONT_HANDLE_BASE + 6, RECORD}), 0u);
  EXPECT_EQ(open(lib, 9), FONT_HANDLE_BASE + 5);
  // Closing what is not a font handle does nothing.
  EXPECT_EQ(call(firmware::sceFontClose, {FONT_HANDLE_BASE + 16}), 0u);
  EXPECT_EQ(call(firmware::sceFontClose, {FONT_HANDLE_BASE - 1}), 0u);
  EXPECT_EQ(call_err(firmware::sceFontOpen, {lib, 9, 0, ERROR_OUT}), std::make_pair(0u, FONT_ERR_TOO_MANY));
  // DoneLib closes them all; the library stays.
  EXPECT_EQ(call(firmware::sceFontDoneLib, {lib}), 0u);
  EXPECT_EQ(call(firmware::sceFontGetFontInfo, {FONT_HANDLE_BASE + 15, RECORD}), FONT_ERR_FONT);
  EXPECT_EQ(open(lib, 9), FONT_HANDLE_BASE);
}

TEST_F(FontTest, BadFontHandlesAndMissingRecordsAreRefused) {
  write_font("ltn0.pgf");
  const u32 lib = new_lib();
  const u32 font = open(lib, 1);
  ASSERT_EQ(font, FONT_HANDLE_BASE);
  for (u32 handle : {FONT_HANDLE_BASE + 1, FONT_HANDLE_BASE + 16, FONT_HANDLE_BASE - 1, 0u, lib}) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(call(firmware::sceFontGetFontInfo, {handle, RECORD}), FONT_ERR_FONT);
    EXPECT_EQ(call(firmware::sceFontGetCharInfo, {handle, 'A', RECORD}), FONT_ERR_FONT);
    EXPECT_EQ(call(firmware::sceFontGetCharGlyphImage, {handle, 'A', IMAGE}), FONT_ERR_FONT);
  }
  EXPECT_EQ(call(firmware::sceFontGetFontInfo, {font, 0}), FONT_ERR_FONT);
  EXPECT_EQ(call(firmware::sceFontGetCharInfo, {font, 'A', 0}), FONT_ERR_FONT);
  EXPECT_EQ(call(firmware::sceFontGetCharGlyphImage, {font, 'A', 0}), FONT_ERR_FONT);
}

f32 f32_at(u32 at) { return psp_load_float(at); }

TEST_F(FontTest, FontInfoHoldsTheHeaderAndTheKnownFontsStyle) {
  font_spec s = three_glyphs();
  s.bits_per_pixel = 8;
  write_font("ltn9.pgf", s);
  const u32 lib = new_lib();
  const u32 font = open(lib, 10);
  std::memset(psp_mem_translate(RECORD, 512), 0xAA, 512);
  ASSERT_EQ(call(firmware::sceFontGetFontInfo, {font, RECORD}), 0u);
  // The header's metrics are ascender 0xF00, descender -0x300 and then 0x100 i + 1 for the i-th;
  // the record takes them in the order size x, size y, ascender, descender, left, base, centre,
  // top, advance x, advance y.
  const s32 WANT[10] = {0x801, 0x901, 0xF00, -0x300, 0x201, 0x301, 0x401, 0x501, 0x601, 0x701};
  for (u32 i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(static_cast<s32>(psp_load_u32(RECORD + 4 * i)), WANT[i]);
    EXPECT_EQ(f32_at(RECORD + 40 + 4 * i), static_cast<f32>(WANT[i]) / 64.0f);
  }
  EXPECT_EQ(f32_at(RECORD + 40 + 12), -12.0f);  // -0x300 / 64
  EXPECT_EQ(psp_load_u16(RECORD + 80), 0x15u);
  EXPECT_EQ(psp_load_u16(RECORD + 82), 0x16u);
  EXPECT_EQ(psp_load_u32(RECORD + 84), 3u);
  EXPECT_EQ(psp_load_u32(RECORD + 88), 0u);
  // The style: ltn9.pgf is Matisse at 7 points, 128 dots per inch.
  EXPECT_EQ(f32_at(RECORD + 92), 7.0f);  // 448 / 64
  EXPECT_EQ(f32_at(RECORD + 96), 7.0f);
  EXPECT_EQ(f32_at(RECORD + 100), 128.0f);  // 8192 / 64
  EXPECT_EQ(f32_at(RECORD + 104), 128.0f);
  EXPECT_EQ(psp_load_u32(RECORD + 108), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + 112), 2u);  // family
  EXPECT_EQ(psp_load_u16(RECORD + 114), 1u);  // style
  EXPECT_EQ(psp_load_u16(RECORD + 116), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + 118), 2u);  // language
  EXPECT_EQ(psp_load_u16(RECORD + 120), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + 122), 1u);  // country
  const char* base = reinterpret_cast<const char*>(psp_mem_translate(RECORD, FONT_INFO_BYTES));
  EXPECT_EQ(std::string(base + 124, 64), std::string("FTT-Matisse Pro Latin") + std::string(64 - 21, '\0'));
  EXPECT_EQ(std::string(base + 188, 64), std::string("ltn9.pgf") + std::string(64 - 8, '\0'));
  for (u32 at = 252; at < 260; ++at) EXPECT_EQ(psp_load_u8(RECORD + at), 0u) << at;
  EXPECT_EQ(psp_load_u8(RECORD + 260), 8u);  // bits per pixel
  EXPECT_EQ(psp_load_u8(RECORD + 261), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + 262), 0u);
  EXPECT_EQ(psp_load_u8(RECORD + 264), 0xAAu);  // nothing past the record
}

TEST_F(FontTest, CharInfoHoldsTheGlyphsMetrics) {
  write_font("ltn0.pgf");
  const u32 lib = new_lib();
  const u32 font = open(lib, 1);
  std::memset(psp_mem_translate(RECORD, 128), 0xAA, 128);
  ASSERT_EQ(call(firmware::sceFontGetCharInfo, {font, 'A', RECORD}), 0u);
  // Width, height, left, top, dimension, ascender (= horizontal bearing y), descender (bearing y
  // less the dimension's height), horizontal and vertical bearings, advances.
  const s32 WANT[14] = {3, 2, -2, 10, 0x1C0, 0x200, 0x280, 0x280 - 0x200, -0x40, 0x280, 0x50, -0x60, 0x240, 0x300};
  for (u32 i = 0; i < 14; ++i) EXPECT_EQ(static_cast<s32>(psp_load_u32(RECORD + 4 * i)), WANT[i]) << i;
  EXPECT_EQ(psp_load_u16(RECORD + 56), 0x7Fu);
  EXPECT_EQ(psp_load_u16(RECORD + 58), 0x1A5u);
  EXPECT_EQ(psp_load_u8(RECORD + 60), 0xAAu);

  // The code is 16-bit: 0x10000 + 'B' is 'B', whose advances come from the table.
  ASSERT_EQ(call(firmware::sceFontGetCharInfo, {font, 0x10000 + 'B', RECORD}), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + 0), 2u);
  EXPECT_EQ(psp_load_u32(RECORD + 4), 3u);
  EXPECT_EQ(psp_load_u32(RECORD + 48), 0x41u);
  EXPECT_EQ(psp_load_u32(RECORD + 52), 0x42u);

  // Without even a '_' the record is all zero.
  font_spec s = three_glyphs();
  s.charmap[95 - 65] = 0x1F;
  write_font("ltn8.pgf", s);
  new_lib();
  const u32 bare = open(FONT_LIBRARY_HANDLE, 9);
  std::memset(psp_mem_translate(RECORD, 128), 0xAA, 128);
  ASSERT_EQ(call(firmware::sceFontGetCharInfo, {bare, 'C', RECORD}), 0u);
  for (u32 at = 0; at < FONT_CHAR_INFO_BYTES; ++at) EXPECT_EQ(psp_load_u8(RECORD + at), 0u) << at;
  EXPECT_EQ(psp_load_u8(RECORD + 60), 0xAAu);
}

// Fonts at indices 0 (jpn0), 1 (ltn0), 9 (ltn8), 10 (ltn9) and 17 (kr0).
TEST_F(FontTest, FindOptimumFontChoosesByStyleThenSize) {
  for (const char* file : {"jpn0.pgf", "ltn0.pgf", "ltn8.pgf", "ltn9.pgf", "kr0.pgf"}) write_font(file);
  const u32 lib = new_lib();
  struct Case {
    const char* what;
    f32 size_h, size_v, res_h, res_v;
    u32 family, style, language, country;
    const char* font_name;
    const char* file_name;
    u32 want;
  } const CASES[] = {
      // 7 x 128 = 896 against 7 points at 128 dpi: ltn8 and ltn9 both at 0, the first wins.
      {"7 points latin", 7, 0, 128, 0, 0, 0, 2, 0, "", "", 9},
      // 10 x 128 = 1280: ltn0 at |1296 - 1280| = 16, ltn8 at 384; resolution 0 counts as 128.
      {"10 points latin", 10, 0, 0, 0, 0, 0, 2, 0, "", "", 1},
      {"10 points at a negative resolution", 10, 0, -5, 0, 0, 0, 2, 0, "", "", 1},
      // 4 at 256 dpi = 1024: ltn0 at 272, ltn8 at 128.
      {"4 points at 256 dpi", 4, 0, 256, 0, 0, 0, 2, 0, "", "", 9},
      {"vertical size when no horizontal one", 0, 7, 0, 128, 0, 0, 2, 0, "", "", 9},
      {"negative horizontal size", -10, 7, 0, 0, 0, 0, 2, 0, "", "", 9},
      {"no size: the first that qualifies", 0, 0, 0, 0, 0, 0, 2, 0, "", "", 1},
      {"nothing asked", 0, 0, 0, 0, 0, 0, 0, 0, "", "", 0},
      // 10.125 x 128 = 1296: jpn0, ltn0 and kr0 at 0, the first wins.
      {"10.125 points", 10.125f, 0, 128, 0, 0, 0, 0, 0, "", "", 0},
      {"Matisse", 10, 0, 128, 0, 2, 0, 0, 0, "", "", 10},
      {"style 103", 7, 0, 128, 0, 0, 103, 0, 0, "", "", 0},
      {"country 3", 7, 0, 128, 0, 0, 0, 0, 3, "", "", 17},
      {"language 3 family 1", 0, 0, 0, 0, 1, 0, 3, 0, "", "", 17},
      {"font name", 7, 0, 128, 0, 0, 0, 0, 0, "FTT-NewRodin Pro DB", "", 0},
      {"font name at 7 points", 7, 0, 128, 0, 0, 0, 0, 0, "FTT-NewRodin Pro Latin", "", 9},
      {"font name of two", 10, 0, 128, 0, 0, 0, 0, 0, "FTT-NewRodin Pro Latin", "", 1},
      {"file name", 10, 0, 128, 0, 0, 0, 0, 0, "", "ltn9.pgf", 10},
      {"file name not loaded", 10, 0, 128, 0, 0, 0, 0, 0, "", "ltn1.pgf", 0},
      {"nothing qualifies", 7, 0, 128, 0, 0, 0, 5, 0, "", "", 0},
      {"names must match whole", 7, 0, 128, 0, 0, 0, 0, 0, "FTT-NewRodin", "", 0},
      {"family and style", 0, 0, 0, 0, 1, 1, 2, 1, "", "", 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    std::memset(psp_mem_translate(STYLE, FONT_STYLE_BYTES), 0, FONT_STYLE_BYTES);
    psp_store_float(STYLE + 0, c.size_h);
    psp_store_float(STYLE + 4, c.size_v);
    psp_store_float(STYLE + 8, c.res_h);
    psp_store_float(STYLE + 12, c.res_v);
    psp_store_u16(STYLE + 20, c.family);
    psp_store_u16(STYLE + 22, c.style);
    psp_store_u16(STYLE + 26, c.language);
    psp_store_u16(STYLE + 30, c.country);
    psp_mem_write(STYLE + 32, c.font_name, std::strlen(c.font_name));
    psp_mem_write(STYLE + 96, c.file_name, std::strlen(c.file_name));
    EXPECT_EQ(call_err(firmware::sceFontFindOptimumFont, {lib, STYLE, ERROR_OUT}), std::make_pair(c.want, 0u));
  }
}

// One glyph image request: format, position in 1/64 pixel, buffer size and line bytes.
struct image_request {
  u32 format;
  s32 x, y;
  u32 width, height, line_bytes;
};

class GlyphImageTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    write_font("ltn0.pgf");
    font_ = open(new_lib(), 1);
    ASSERT_EQ(font_, FONT_HANDLE_BASE);
  }
  // Draws `code` into the buffer (its previous contents stay) and returns the buffer's bytes.
  std::vector<u8> draw(u32 code, const image_request& r, int times = 1) {
    psp_store_u32(IMAGE + 0, r.format);
    psp_store_u32(IMAGE + 4, static_cast<u32>(r.x));
    psp_store_u32(IMAGE + 8, static_cast<u32>(r.y));
    psp_store_u16(IMAGE + 12, r.width);
    psp_store_u16(IMAGE + 14, r.height);
    psp_store_u16(IMAGE + 16, r.line_bytes);
    psp_store_u16(IMAGE + 18, 0);
    psp_store_u32(IMAGE + 20, BUFFER);
    for (int i = 0; i < times; ++i) EXPECT_EQ(call(firmware::sceFontGetCharGlyphImage, {font_, code, IMAGE}), 0u);
    const u8* p = psp_mem_translate(BUFFER, bytes_);
    return std::vector<u8>(p, p + bytes_);
  }
  u32 font_ = 0;
  u32 bytes_ = 16;  // the buffers below: 4 rows of 4 bytes, or 2 rows of 8
};

TEST_F(GlyphImageTest, FourBitImagesMatchTheHandWorkedBitmaps) {
  struct Case {
    const char* what;
    u32 code;
    s32 x, y;
    int times;
    std::vector<u8> want;  // 8 x 4 pixels at 4 bits: 4 rows of 4 bytes, even columns in low nibbles
  } const CASES[] = {
      {"'A' at the origin", 'A', 0, 0, 1,
       {0xFF, 0x0F, 0, 0,  // 15 15 | 15 .
        0x21, 0x03, 0, 0,  // 1 2 | 3 .
        0, 0, 0, 0, 0, 0, 0, 0}},
      // x = 96 is column 1 and a half: each value spreads ((32 x cur + 63) / 64 + (32 x prev) / 64)
      // over two columns and the glyph is four columns wide. Row 0: 15 15 15 -> 8 15 15 7;
      // row 1: 1 2 3 -> 1 (1+0) (2+1) (0+1) = 1 1 3 1. y = 64 is row 1.
      {"'A' at 1.5 pixels", 'A', 96, 64, 1,
       {0, 0, 0, 0,
        0x80, 0xFF, 0x07, 0,  // . 8 | 15 15 | 7
        0x10, 0x31, 0x01, 0,  // . 1 | 1 3 | 1
        0, 0, 0, 0}},
      // f = 16: row 0: (48 x 15 + 63) / 64 = 12, then 12 + (16 x 15) / 64 = 15, 15, then 3.
      // Row 1: 111 / 64 = 1, 159 / 64 + 16 / 64 = 2, 207 / 64 + 32 / 64 = 3, 48 / 64 = 0.
      {"'A' at a quarter pixel", 'A', 16, 0, 1,
       {0xFC, 0x3F, 0, 0,  // 12 15 | 15 3
        0x21, 0x03, 0, 0,  // 1 2 | 3 .
        0, 0, 0, 0, 0, 0, 0, 0}},
      {"'A' twice saturates at 15", 'A', 0, 0, 2,
       {0xFF, 0x0F, 0, 0,  // 15+15 -> 15
        0x42, 0x06, 0, 0,  // 2 4 | 6
        0, 0, 0, 0, 0, 0, 0, 0}},
      {"'B' by columns", 'B', 0, 0, 1,
       {0x74, 0, 0, 0,  // 4 7
        0x75, 0, 0, 0,  // 5 7
        0x76, 0, 0, 0,  // 6 7
        0, 0, 0, 0}},
      {"'C' has no glyph: '_' instead", 'C', 128, 192, 1,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0x99, 0, 0}},  // row 3, columns 2 and 3
      {"left of the buffer", 'A', -64, 0, 1,
       {0xFF, 0, 0, 0,  // column -1 is cut: 15 15
        0x32, 0, 0, 0,  // 2 3
        0, 0, 0, 0, 0, 0, 0, 0}},
      // x = -32: column -1 and a half: row 0 -> (8) 15 15 7, row 1 -> (1) 1 3 1; column -1 is cut.
      {"only the last column inside", 'A', -128, 0, 1,
       {0x0F, 0, 0, 0,  // 15
        0x03, 0, 0, 0,  // 3
        0, 0, 0, 0, 0, 0, 0, 0}},
      {"half a pixel left of the buffer", 'A', -32, 0, 1,
       {0xFF, 0x07, 0, 0,
        0x31, 0x01, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0}},
      {"right of the buffer", 'A', 6 * 64, 0, 1,
       {0, 0, 0, 0xFF,  // columns 6, 7; column 8 is cut, not wrapped into the next row
        0, 0, 0, 0x21,
        0, 0, 0, 0, 0, 0, 0, 0}},
      {"below the buffer", 'A', 0, 3 * 64, 1,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0xFF, 0x0F, 0, 0}},  // row 4 is cut
      {"above the buffer", 'A', 0, -1, 1,
       {0x21, 0x03, 0, 0,  // y = -1 is row -1: only the glyph's second row lands, in row 0
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    std::memset(psp_mem_translate(BUFFER, 64), 0, 64);
    const std::vector<u8> got = draw(c.code, {FONT_FORMAT_4BPP, c.x, c.y, 8, 4, 4}, c.times);
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(psp_load_u8(BUFFER + 16), 0u);  // nothing past the buffer
  }
}

TEST_F(GlyphImageTest, EightBitImagesScaleBySeventeenAndSaturate) {
  struct Case {
    const char* what;
    s32 x;
    u8 fill;
    int times;
    std::vector<u8> want;  // 8 x 2 pixels at 8 bits
  } const CASES[] = {
      {"at the origin", 0, 0, 1, {255, 255, 255, 0, 0, 0, 0, 0, 17, 34, 51, 0, 0, 0, 0, 0}},
      {"twice", 0, 0, 2, {255, 255, 255, 0, 0, 0, 0, 0, 34, 68, 102, 0, 0, 0, 0, 0}},
      {"over a filled buffer", 0, 250, 1,
       {255, 255, 255, 250, 250, 250, 250, 250, 255, 255, 255, 250, 250, 250, 250, 250}},
      // f = 16, row 0: (48 x 255 + 63) / 64 = 192, 192 + 4080 / 64 = 255, 255, 63.
      // Row 1 (17 34 51): (816 + 63) / 64 = 13; (1632 + 63) / 64 + 272 / 64 = 26 + 4 = 30;
      // (2448 + 63) / 64 + 544 / 64 = 39 + 8 = 47; 816 / 64 = 12.
      {"at a quarter pixel", 16, 0, 1, {192, 255, 255, 63, 0, 0, 0, 0, 13, 30, 47, 12, 0, 0, 0, 0}},
      // f = 1: (63 x 255 + 63) / 64 = 252, then 252 + 255 / 64 = 255, 255, and 3 spills over;
      // row 1: 17 (34 + 0) (51 + 0) and 51 / 64 = 0.
      {"at a sixty-fourth of a pixel", 1, 0, 1, {252, 255, 255, 3, 0, 0, 0, 0, 17, 34, 51, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    std::memset(psp_mem_translate(BUFFER, 64), 0, 64);
    std::memset(psp_mem_translate(BUFFER, 16), c.fill, 16);
    EXPECT_EQ(draw('A', {FONT_FORMAT_8BPP, c.x, 0, 8, 2, 8}, c.times), c.want);
  }
}

TEST_F(GlyphImageTest, OnlyDrawnGlyphsAreCounted) {
  std::memset(psp_mem_translate(BUFFER, 64), 0, 64);
  const u64 before = font_glyphs_drawn();
  draw('A', {FONT_FORMAT_4BPP, 0, 0, 8, 4, 4});
  EXPECT_EQ(font_glyphs_drawn(), before + 1);
  // An unknown pixel format draws nothing and counts nothing.
  for (u32 format : {1u, 3u, 0x100u}) {
    SCOPED_TRACE(format);
    std::memset(psp_mem_translate(BUFFER, 64), 0, 64);
    EXPECT_EQ(draw('A', {format, 0, 0, 8, 4, 4}), std::vector<u8>(16, 0));
  }
  EXPECT_EQ(font_glyphs_drawn(), before + 1);
}

TEST_F(FontTest, GlyphsThatCannotBeDrawnLeaveTheBufferAlone) {
  font_spec s = three_glyphs();
  s.glyphs[0].flags = 0;  // order 0
  s.glyphs[1].flags = 3;  // order 3
  s.glyphs[2].width = 0;  // '_' without width
  s.glyphs[2].codes.clear();
  write_font("ltn0.pgf", s);
  const u32 font = open(new_lib(), 1);
  psp_store_u32(IMAGE + 0, FONT_FORMAT_4BPP);
  psp_store_u16(IMAGE + 12, 8);
  psp_store_u16(IMAGE + 14, 4);
  psp_store_u16(IMAGE + 16, 4);
  psp_store_u32(IMAGE + 20, BUFFER);
  std::memset(psp_mem_translate(BUFFER, 16), 0, 16);
  const u64 before = font_glyphs_drawn();
  for (u32 code : {'A', 'B', '_', 'C'}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(call(firmware::sceFontGetCharGlyphImage, {font, code, IMAGE}), 0u);
  }
  const u8* p = psp_mem_translate(BUFFER, 16);
  EXPECT_EQ(std::vector<u8>(p, p + 16), std::vector<u8>(16, 0));
  EXPECT_EQ(font_glyphs_drawn(), before);
}

TEST_F(GlyphImageTest, ABufferOutsideGuestMemoryIsReportedNotWritten) {
  psp_store_u32(IMAGE + 0, FONT_FORMAT_8BPP);
  psp_store_u32(IMAGE + 4, 0);
  psp_store_u32(IMAGE + 8, 0);
  psp_store_u16(IMAGE + 12, 8);
  psp_store_u16(IMAGE + 14, 2);
  psp_store_u16(IMAGE + 16, 8);
  psp_store_u32(IMAGE + 20, 0x0A000000 - 4);  // the end of RAM: the second row lies outside
  const u64 bad = psp_bad_access_count();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(call(firmware::sceFontGetCharGlyphImage, {font_, 'A', IMAGE}), 0u);
  ::testing::internal::GetCapturedStderr();
  EXPECT_GT(psp_bad_access_count(), bad);
  EXPECT_EQ(psp_load_u8(0x0A000000 - 4), 255u);
}

}  // namespace
