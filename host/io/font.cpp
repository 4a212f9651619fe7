// sceLibFont over the user's firmware fonts. The eighteen known fonts are looked for by file name
// in the font folder the first time the game makes its library; sixteen open slots hand out font
// handles. Only the parsed fonts live between calls; glyph bitmaps are decoded on each draw.
// Handlers run on the CPU token holder.
#include "host/io/font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"
#include "host/io/font_files.h"
#include "host/io/pgf.h"
#include "host/platform/file.h"

namespace {

// Sizes and resolutions in 1/64 units (648 = 10.125 points, 8192 = 128 dots per inch).
struct known_font {
  const char* name;
  u32 size_h, size_v, resolution_h, resolution_v;
  u16 family, style, language, country;
};

constexpr const char* RODIN_LATIN = "FTT-NewRodin Pro Latin";
constexpr const char* MATISSE_LATIN = "FTT-Matisse Pro Latin";
// By font index, as the file names of FONT_FILE_NAMES.
static_assert(FONT_KNOWN_COUNT == FONT_FILE_COUNT);
constexpr known_font KNOWN_FONTS[FONT_KNOWN_COUNT] = {
    {"FTT-NewRodin Pro DB", 648, 648, 8192, 8192, 1, 103, 1, 1},
    {RODIN_LATIN, 648, 648, 8192, 8192, 1, 1, 2, 1},
    {MATISSE_LATIN, 648, 648, 8192, 8192, 2, 1, 2, 1},
    {RODIN_LATIN, 648, 648, 8192, 8192, 1, 2, 2, 1},
    {MATISSE_LATIN, 648, 648, 8192, 8192, 2, 2, 2, 1},
    {RODIN_LATIN, 648, 648, 8192, 8192, 1, 5, 2, 1},
    {MATISSE_LATIN, 648, 648, 8192, 8192, 2, 5, 2, 1},
    {RODIN_LATIN, 648, 648, 8192, 8192, 1, 6, 2, 1},
    {MATISSE_LATIN, 648, 648, 8192, 8192, 2, 6, 2, 1},
    {RODIN_LATIN, 448, 448, 8192, 8192, 1, 1, 2, 1},
    {MATISSE_LATIN, 448, 448, 8192, 8192, 2, 1, 2, 1},
    {RODIN_LATIN, 448, 448, 8192, 8192, 1, 2, 2, 1},
    {MATISSE_LATIN, 448, 448, 8192, 8192, 2, 2, 2, 1},
    {RODIN_LATIN, 448, 448, 8192, 8192, 1, 5, 2, 1},
    {MATISSE_LATIN, 448, 448, 8192, 8192, 2, 5, 2, 1},
    {RODIN_LATIN, 448, 448, 8192, 8192, 1, 6, 2, 1},
    {MATISSE_LATIN, 448, 448, 8192, 8192, 2, 6, 2, 1},
    {"AsiaNHH(512Johab)", 648, 648, 8192, 8192, 1, 1, 3, 3},
};

constexpr const char* DEFAULT_FOLDER = "./flash0/font";
// A font file is read whole: this cap keeps a huge file in the font folder from filling memory
// (real PGF fonts are far smaller).
constexpr std::uint64_t FONT_FILE_MAX_BYTES = 32 << 20;
constexpr u32 NAME_BYTES = 64;

// Glyph image record.
constexpr u32 IMAGE_FORMAT = 0, IMAGE_X = 4, IMAGE_Y = 8, IMAGE_WIDTH = 12, IMAGE_HEIGHT = 14, IMAGE_LINE_BYTES = 16,
              IMAGE_BUFFER = 20;
// Style record of sceFontFindOptimumFont.
constexpr u32 STYLE_SIZE_H = 0, STYLE_SIZE_V = 4, STYLE_RES_H = 8, STYLE_RES_V = 12, STYLE_FAMILY = 20,
              STYLE_STYLE = 22, STYLE_LANGUAGE = 26, STYLE_COUNTRY = 30, STYLE_FONT_NAME = 32, STYLE_FILE_NAME = 96;
static_assert(STYLE_FILE_NAME + NAME_BYTES == FONT_STYLE_BYTES);
// Font information record: the style part starts at +92.
constexpr u32 INFO_STYLE = 92, INFO_STYLE_BYTES = 168, INFO_BPP = 260;
static_assert(INFO_STYLE + INFO_STYLE_BYTES == INFO_BPP && INFO_BPP + 4 == FONT_INFO_BYTES);

struct font_state {
  std::string folder = DEFAULT_FOLDER;
  bool library_made = false;
  std::unique_ptr<pgf_font> fonts[FONT_KNOWN_COUNT];  // null: not loaded
  int slots[FONT_SLOTS] = {};                          // font index + 1, 0 = free
  u64 glyphs_drawn = 0;
};

font_state s_state;

void free_slots() { std::fill(std::begin(s_state.slots), std::end(s_state.slots), 0); }

// Host bytes into guest memory; an unmapped span is stored byte by byte so that each bad byte is
// reported by the store routine.
void store_bytes(u32 address, const u8* bytes, u32 size) {
  if (psp_mem_write(address, bytes, size) == 0) return;
  for (u32 i = 0; i < size; ++i) psp_store_u8(address + i, bytes[i]);
}

void put_u16(u8* record, u32 at, u32 v) {
  record[at] = static_cast<u8>(v);
  record[at + 1] = static_cast<u8>(v >> 8);
}
void put_u32(u8* record, u32 at, u32 v) {
  put_u16(record, at, v);
  put_u16(record, at + 2, v >> 16);
}
void put_f32(u8* record, u32 at, f32 v) {
  u32 bits;
  std::memcpy(&bits, &v, 4);
  put_u32(record, at, bits);
}
void put_text(u8* record, u32 at, const char* text) {
  std::strncpy(reinterpret_cast<char*>(record + at), text, NAME_BYTES - 1);
}

void set_error(u32 address, u32 code) {
  if (address != 0) psp_store_u32(address, code);
}

bool library_valid(u32 handle) { return s_state.library_made && handle == FONT_LIBRARY_HANDLE; }

// The parsed font behind an open font handle, else null.
const pgf_font* font_of(u32 handle, int* index = nullptr) {
  const u32 slot = handle - FONT_HANDLE_BASE;
  if (slot >= static_cast<u32>(FONT_SLOTS) || s_state.slots[slot] == 0) return nullptr;
  if (index) *index = s_state.slots[slot] - 1;
  return s_state.fonts[s_state.slots[slot] - 1].get();
}

void load_fonts() {
  int loaded = 0;
  for (int i = 0; i < FONT_KNOWN_COUNT; ++i) {
    const std::string path = s_state.folder + "/" + FONT_FILE_NAMES[i];
    if (!platform::file_exists(path)) continue;
    std::string why;
    const auto bytes = platform::read_file_limited(path, FONT_FILE_MAX_BYTES, &why);
    if (!bytes) {
      diag_print("io", diag_level::warning, "skql: font %s cannot be read: %s\n",
                 platform::printable_path(path).c_str(), why.c_str());
      continue;
    }
    if (bytes->empty()) why = "empty file";
    auto font = std::make_unique<pgf_font>();
    if (bytes->empty() || !pgf_parse(bytes->data(), bytes->size(), *font, &why)) {
      diag_print("io", diag_level::warning, "skql: font %s is not a PGF font\n",
                 platform::printable_path(path).c_str());
      diag_print("io", diag_level::warning, "libfont: %s: %s\n", FONT_FILE_NAMES[i], why.c_str());
      continue;
    }
    s_state.fonts[i] = std::move(font);
    ++loaded;
  }
  if (loaded > 0) {
    diag_print("io", diag_level::warning, "libfont: %d font(s) from %s\n", loaded,
               platform::printable_path(s_state.folder).c_str());
  } else {
    diag_print("io", diag_level::warning, "skql: no PSP fonts in %s -- text will be blank (see README, Fonts)\n",
               platform::printable_path(s_state.folder).c_str());
  }
}

// Adds the glyph's values into the guest buffer: each source column spreads over two output
// columns by the sub-pixel offset, and every sum saturates.
void draw_glyph(const pgf_font& font, const pgf_glyph& glyph, u32 record) {
  const u32 format = psp_load_u32(record + IMAGE_FORMAT);
  if (format != FONT_FORMAT_4BPP && format != FONT_FORMAT_8BPP) return;
  u8 values[PGF_MAX_SIDE * PGF_MAX_SIDE];
  if (!pgf_decode_bitmap(font, glyph, values)) return;
  const s32 x = static_cast<s32>(psp_load_u32(record + IMAGE_X));
  const s32 y = static_cast<s32>(psp_load_u32(record + IMAGE_Y));
  const s64 buffer_w = psp_load_u16(record + IMAGE_WIDTH), buffer_h = psp_load_u16(record + IMAGE_HEIGHT);
  const u32 line_bytes = psp_load_u16(record + IMAGE_LINE_BYTES);
  const u32 buffer = psp_load_u32(record + IMAGE_BUFFER);
  const s64 left = x >> 6, top = y >> 6;
  const u32 f = static_cast<u32>(x) & 63;
  const u32 scale = format == FONT_FORMAT_8BPP ? 17 : 1;
  const u32 limit = format == FONT_FORMAT_8BPP ? 255 : 15;
  const bool eight_bit = format == FONT_FORMAT_8BPP;
  const u32 w = glyph.width;
  const u32 columns = w + (f != 0 ? 1 : 0);
  // The columns that land inside the buffer, and the bytes of a line that hold them.
  const s64 k_first = std::max<s64>(left, 0), k_last = std::min<s64>(left + columns, buffer_w) - 1;
  const u32 byte_first = static_cast<u32>(eight_bit ? k_first : k_first / 2);
  const u32 byte_count = k_first > k_last ? 0 : static_cast<u32>(eight_bit ? k_last : k_last / 2) - byte_first + 1;
  for (u32 j = 0; j < glyph.height && byte_count != 0; ++j) {
    const s64 row = top + j;
    if (row < 0 || row >= buffer_h) continue;
    const u32 line = buffer + line_bytes * static_cast<u32>(row);
    // Straight into host memory when the line's bytes are mapped and no write watch is armed;
    // else through the guest store routines, which report each bad byte.
    u8* host = g_watch_address == 0 ? psp_mem_translate(line + byte_first, byte_count) : nullptr;
    const u8* src = values + j * w;
    for (u32 v = 0; v < columns; ++v) {
      const u32 cur = v < w ? src[v] * scale : 0;
      const u32 prev = v > 0 ? src[v - 1] * scale : 0;
      const u32 e = ((64 - f) * cur + 63) / 64 + (f * prev) / 64;
      const s64 k = left + v;
      if (e == 0 || k < k_first || k > k_last) continue;
      const u32 offset = static_cast<u32>(eight_bit ? k : k / 2);
      const u32 byte = host ? host[offset - byte_first] : psp_load_u8(line + offset);
      u32 sum;
      if (eight_bit) {
        sum = std::min(limit, byte + e);
      } else {
        const u32 shift = (k & 1) ? 4 : 0;
        sum = (byte & ~(15u << shift)) | std::min(limit, ((byte >> shift) & 15) + e) << shift;
      }
      if (host) {
        host[offset - byte_first] = static_cast<u8>(sum);
      } else {
        psp_store_u8(line + offset, sum);
      }
    }
  }
  ++s_state.glyphs_drawn;
}

// Distance of a font from a requested size at a resolution (non-positive: 128 dots per inch).
double size_distance(u32 font_size, u32 font_resolution, f32 size, f32 resolution) {
  const double wanted = static_cast<double>(size) * (resolution > 0 ? static_cast<double>(resolution) : 128.0);
  return std::fabs(font_size / 64.0 * (font_resolution / 64.0) - wanted);
}

bool name_matches(u32 address, const char* name) {
  char wanted[NAME_BYTES + 1] = {};
  for (u32 i = 0; i < NAME_BYTES; ++i) wanted[i] = static_cast<char>(psp_load_u8(address + i));
  return wanted[0] == 0 || std::strcmp(wanted, name) == 0;
}

// A file's metrics may be anything: no signed overflow.
s32 wrap_sub(s32 a, s32 b) { return static_cast<s32>(static_cast<u32>(a) - static_cast<u32>(b)); }

bool field_matches(u32 wanted, u32 value) { return wanted == 0 || wanted == value; }

}  // namespace

// int sceFontNewLib(FontNewLibParams* params, u32* error) -> 0xF000001; reads the fonts once
void sceFontNewLib() {
  if (!s_state.library_made) {
    load_fonts();
    s_state.library_made = true;
  }
  set_error(arg_ptr(1), 0);
  set_v0(FONT_LIBRARY_HANDLE);
}

// int sceFontDoneLib(FontLibraryHandle library) -> 0; closes every open font
void sceFontDoneLib() {
  free_slots();
  set_v0(0);
}

// int sceFontGetNumFontList(FontLibraryHandle library, u32* error) -> fonts loaded; 0 with error
// 0x80460002 for a bad library
void sceFontGetNumFontList() {
  if (!library_valid(arg_u32(0))) {
    set_error(arg_ptr(1), FONT_ERR_LIBRARY);
    return set_v0(0);
  }
  int count = 0;
  for (const auto& f : s_state.fonts) count += f ? 1 : 0;
  set_error(arg_ptr(1), 0);
  set_v0(static_cast<u32>(count));
}

// int sceFontFindOptimumFont(FontLibraryHandle library, FontStyle* style, u32* error) -> font
// index; 0 with error 0x80460002 for a bad library or no style
void sceFontFindOptimumFont() {
  const u32 style = arg_ptr(1);
  if (!library_valid(arg_u32(0)) || style == 0) {
    set_error(arg_ptr(2), FONT_ERR_LIBRARY);
    return set_v0(0);
  }
  const f32 size_h = psp_load_float(style + STYLE_SIZE_H), size_v = psp_load_float(style + STYLE_SIZE_V);
  const f32 res_h = psp_load_float(style + STYLE_RES_H), res_v = psp_load_float(style + STYLE_RES_V);
  const u32 family = psp_load_u16(style + STYLE_FAMILY), kind = psp_load_u16(style + STYLE_STYLE);
  const u32 language = psp_load_u16(style + STYLE_LANGUAGE), country = psp_load_u16(style + STYLE_COUNTRY);
  int first = -1, best = -1;
  double best_distance = 0;
  for (int i = 0; i < FONT_KNOWN_COUNT; ++i) {
    const known_font& k = KNOWN_FONTS[i];
    if (!s_state.fonts[i] || !field_matches(family, k.family) || !field_matches(kind, k.style) ||
        !field_matches(language, k.language) || !field_matches(country, k.country) ||
        !name_matches(style + STYLE_FONT_NAME, k.name) || !name_matches(style + STYLE_FILE_NAME, FONT_FILE_NAMES[i])) {
      continue;
    }
    if (first < 0) first = i;
    double distance;
    if (size_h > 0) {
      distance = size_distance(k.size_h, k.resolution_h, size_h, res_h);
    } else if (size_v > 0) {
      distance = size_distance(k.size_v, k.resolution_v, size_v, res_v);
    } else {
      continue;
    }
    if (best < 0 || distance < best_distance) best = i, best_distance = distance;
  }
  set_error(arg_ptr(2), 0);
  set_v0(static_cast<u32>(best >= 0 ? best : first >= 0 ? first : 0));
}

// FontHandle sceFontOpen(FontLibraryHandle library, int index, int mode, u32* error) -> handle;
// 0 with error 0x80460002 (bad library), 0x80460003 (font not loaded) or 0x80460009 (no slot)
void sceFontOpen() {
  const u32 index = arg_u32(1), error = arg_ptr(3);
  if (!library_valid(arg_u32(0))) {
    set_error(error, FONT_ERR_LIBRARY);
    return set_v0(0);
  }
  if (index >= static_cast<u32>(FONT_KNOWN_COUNT) || !s_state.fonts[index]) {
    set_error(error, FONT_ERR_FONT);
    return set_v0(0);
  }
  for (int slot = 0; slot < FONT_SLOTS; ++slot) {
    if (s_state.slots[slot] != 0) continue;
    s_state.slots[slot] = static_cast<int>(index) + 1;
    set_error(error, 0);
    return set_v0(FONT_HANDLE_BASE + static_cast<u32>(slot));
  }
  set_error(error, FONT_ERR_TOO_MANY);
  set_v0(0);
}

// int sceFontClose(FontHandle font) -> 0
void sceFontClose() {
  const u32 slot = arg_u32(0) - FONT_HANDLE_BASE;
  if (slot < static_cast<u32>(FONT_SLOTS)) s_state.slots[slot] = 0;
  set_v0(0);
}

// int sceFontGetFontInfo(FontHandle font, FontInfo* info) -> 0, or 0x80460003 for a bad handle
// or no record
void sceFontGetFontInfo() {
  int index = 0;
  const pgf_font* font = font_of(arg_u32(0), &index);
  const u32 info = arg_ptr(1);
  if (!font || info == 0) return set_v0(FONT_ERR_FONT);
  const known_font& k = KNOWN_FONTS[index];
  u8 record[FONT_INFO_BYTES] = {};
  const s32 metrics[10] = {font->max_size_x,      font->max_size_y,      font->max_ascender,   font->max_descender,
                           font->max_left_adjust, font->max_base_adjust, font->min_centre_adjust,
                           font->max_top_adjust,  font->max_advance_x,   font->max_advance_y};
  for (u32 i = 0; i < 10; ++i) {
    put_u32(record, 4 * i, static_cast<u32>(metrics[i]));
    put_f32(record, 40 + 4 * i, static_cast<f32>(metrics[i]) / 64.0f);
  }
  put_u16(record, 80, font->max_glyph_width);
  put_u16(record, 82, font->max_glyph_height);
  put_u32(record, 84, font->glyph_count);
  put_f32(record, INFO_STYLE + 0, static_cast<f32>(k.size_h) / 64.0f);
  put_f32(record, INFO_STYLE + 4, static_cast<f32>(k.size_v) / 64.0f);
  put_f32(record, INFO_STYLE + 8, static_cast<f32>(k.resolution_h) / 64.0f);
  put_f32(record, INFO_STYLE + 12, static_cast<f32>(k.resolution_v) / 64.0f);
  put_u16(record, INFO_STYLE + STYLE_FAMILY, k.family);
  put_u16(record, INFO_STYLE + STYLE_STYLE, k.style);
  put_u16(record, INFO_STYLE + STYLE_LANGUAGE, k.language);
  put_u16(record, INFO_STYLE + STYLE_COUNTRY, k.country);
  put_text(record, INFO_STYLE + STYLE_FONT_NAME, k.name);
  put_text(record, INFO_STYLE + STYLE_FILE_NAME, FONT_FILE_NAMES[index]);
  record[INFO_BPP] = static_cast<u8>(font->bits_per_pixel);
  store_bytes(info, record, FONT_INFO_BYTES);
  set_v0(0);
}

// int sceFontGetCharInfo(FontHandle font, u16 code, FontCharInfo* info) -> 0, or 0x80460003 for
// a bad handle or no record; the record stays zero for a code without a glyph
void sceFontGetCharInfo() {
  const pgf_font* font = font_of(arg_u32(0));
  const u32 info = arg_ptr(2);
  if (!font || info == 0) return set_v0(FONT_ERR_FONT);
  u8 record[FONT_CHAR_INFO_BYTES] = {};
  if (const pgf_glyph* g = pgf_find_glyph(*font, arg_u32(1) & 0xFFFF)) {
    const s32 fields[14] = {static_cast<s32>(g->width), static_cast<s32>(g->height), g->left, g->top,
                            g->dimension_w, g->dimension_h, g->bearing_y_h, wrap_sub(g->bearing_y_h, g->dimension_h),
                            g->bearing_x_h, g->bearing_y_h, g->bearing_x_v, g->bearing_y_v,
                            g->advance_h, g->advance_v};
    for (u32 i = 0; i < 14; ++i) put_u32(record, 4 * i, static_cast<u32>(fields[i]));
    put_u16(record, 56, g->shadow_flags);
    put_u16(record, 58, g->shadow_id);
  }
  store_bytes(info, record, FONT_CHAR_INFO_BYTES);
  set_v0(0);
}

// int sceFontGetCharGlyphImage(FontHandle font, u16 code, GlyphImage* image) -> 0, or
// 0x80460003 for a bad handle or no record; a code without a glyph draws nothing
void sceFontGetCharGlyphImage() {
  const pgf_font* font = font_of(arg_u32(0));
  const u32 image = arg_ptr(2);
  if (!font || image == 0) return set_v0(FONT_ERR_FONT);
  const pgf_glyph* g = pgf_find_glyph(*font, arg_u32(1) & 0xFFFF);
  if (g && g->width != 0 && g->height != 0) draw_glyph(*font, *g, image);
  set_v0(0);
}

namespace {

const hle_function FUNCTIONS[] = {
    {firmware::sceFontNewLib, sceFontNewLib},
    {firmware::sceFontDoneLib, sceFontDoneLib},
    {firmware::sceFontGetNumFontList, sceFontGetNumFontList},
    {firmware::sceFontFindOptimumFont, sceFontFindOptimumFont},
    {firmware::sceFontOpen, sceFontOpen},
    {firmware::sceFontClose, sceFontClose},
    {firmware::sceFontGetFontInfo, sceFontGetFontInfo},
    {firmware::sceFontGetCharInfo, sceFontGetCharInfo},
    {firmware::sceFontGetCharGlyphImage, sceFontGetCharGlyphImage},
};

}  // namespace

void font_reset() { s_state = font_state{}; }

void font_register(const char* font_folder) {
  s_state.folder = font_folder ? std::string(font_folder).substr(0, FONT_FOLDER_MAX) : DEFAULT_FOLDER;
  s_state.library_made = false;
  for (auto& f : s_state.fonts) f.reset();
  free_slots();
  hle_register_functions(FUNCTIONS);
}

u64 font_glyphs_drawn() { return s_state.glyphs_drawn; }
