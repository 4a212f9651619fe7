// The built-in mods' images, built at compile time. The code stretches of each image stay zero:
// the host runs the mods' translated functions, never these words, and nothing reads them; only
// the data areas below are read by the translated code.
#include "host/mods/mod_images.h"

#include <array>

namespace {

template <u32 N>
struct image_builder {
  u32 base;
  std::array<u32, N> words{};

  constexpr void put(u32 address, u32 word) { words[(address - base) / 4] = word; }
  constexpr void put_all(u32 address, const u32* list, u32 count) {
    for (u32 i = 0; i < count; ++i) put(address + 4 * i, list[i]);
  }
  constexpr void put_byte(u32 address, u8 value) {
    const u32 shift = 8 * (address & 3);
    u32& w = words[((address & ~3u) - base) / 4];
    w = (w & ~(0xFFu << shift)) | (static_cast<u32>(value) << shift);
  }
};

constexpr u32 half_pair(u32 low, u32 high) { return (low & 0xFFFF) | (high & 0xFFFF) << 16; }

// --- Target camera and crosshair -------------------------------------------------------------

constexpr u32 TARGETCAM_BASE = 0x09E1F600;
constexpr u32 ICON_LIST = 0x09E1FEF0;
constexpr u32 CROSSHAIR_LIST = 0x09E1FF54;
constexpr u32 ICON_TABLE = 0x09E1FFA4;
constexpr u32 CROSSHAIR_TEXTURE = 0x09E20A9C;
constexpr u32 CROSSHAIR_VERTICES = 0x09E20FA0;
constexpr u32 CROSSHAIR_SIDE = 32;

// The icon cell of the game's icon texture, by the target's kind.
struct icon_cell {
  u32 kind;
  u32 u;
  u32 v;
};
constexpr icon_cell ICON_CELLS[] = {
    {16, 0, 0},      {70, 216, 216},  {13, 36, 0},     {30, 72, 0},     {27, 108, 0},    {28, 144, 0},
    {31, 180, 0},    {3, 216, 0},     {6, 0, 36},      {38, 0, 36},     {20, 36, 36},    {39, 36, 36},
    {8, 72, 36},     {34, 72, 36},    {21, 108, 36},   {46, 108, 36},   {11, 144, 36},   {49, 144, 36},
    {41, 144, 36},   {1, 180, 36},    {37, 180, 36},   {42, 180, 36},   {19, 216, 36},   {80, 216, 36},
    {15, 0, 72},     {45, 0, 72},     {17, 36, 72},    {47, 36, 72},    {22, 72, 72},    {26, 108, 72},
    {44, 108, 72},   {14, 144, 72},   {43, 144, 72},   {33, 180, 72},   {24, 216, 72},   {7, 0, 108},
    {50, 0, 108},    {78, 36, 108},   {40, 36, 108},   {5, 72, 108},    {68, 72, 108},   {51, 108, 108},
    {84, 108, 108},  {56, 144, 108},  {53, 180, 108},  {89, 180, 108},  {25, 216, 108},  {66, 0, 144},
    {48, 0, 144},    {86, 0, 144},    {73, 36, 144},   {67, 36, 144},   {87, 36, 144},   {54, 72, 144},
    {60, 72, 144},   {59, 108, 144},  {64, 144, 144},  {65, 180, 144},  {12, 216, 144},  {75, 0, 180},
    {52, 72, 180},   {85, 72, 180},   {61, 144, 180},  {62, 180, 180},  {9, 216, 180},   {23, 0, 216},
    {4, 36, 216},    {35, 72, 216},   {77, 108, 216},  {63, 144, 216},  {69, 180, 216},  {83, 0, 252},
    {82, 36, 252},   {72, 72, 252},   {57, 108, 252},  {55, 144, 252},  {81, 180, 252},
};
static_assert(sizeof ICON_CELLS / sizeof ICON_CELLS[0] == 77);

constexpr u32 ICON_LIST_WORDS[] = {
    0xC9000100, 0xC0000000, 0xC7000000, 0xC6000000, 0x10080000, 0xC2000001, 0xC3000005,
    0xA019BBC0, 0xA8090100, 0xB8000908, 0xC500FF03, 0xB01AE3D0, 0xB1090000, 0xC4000020,
    0xCB000000, 0x10080000, 0x1E000001, 0xC9000100, 0x50000001, 0x12800116, 0x10090000,
    0x01E1F5D0, 0x04060002, 0x0F000000, 0x0C000000,
};
constexpr u32 CROSSHAIR_LIST_WORDS[] = {
    0xC2000000, 0xA00E0000, 0xA8040020, 0xB8000505, 0xC500FF03, 0xB00E0400, 0xB1040000,
    0xC4000020, 0xCB000000, 0x10080000, 0x1E000001, 0xC9000100, 0x50000001, 0x1280011E,
    0x10090000, 0x01E20FA0, 0x04030003, 0x04030003, 0x0F000000, 0x0C000000,
};
static_assert(ICON_LIST + sizeof ICON_LIST_WORDS == CROSSHAIR_LIST);
static_assert(CROSSHAIR_LIST + sizeof CROSSHAIR_LIST_WORDS == ICON_TABLE);

constexpr u32 CROSSHAIR_PALETTE[] = {0x00000000, 0xB30000FB, 0x740000F6, 0xE60000FD, 0x2D0100F6, 0, 0, 0};

// The crosshair's texel (8-bit palette index): a ring about 19 texels across and a horizontal
// and a vertical line through it that stop short of the centre. Index 1 draws the lines, 3 and
// 2 the ring's core and rim, 4 the lines' faint edges; 0 is transparent.
constexpr u8 crosshair_texel(u32 x, u32 y) {
  const auto on_line = [](u32 across, u32 along) {
    return (across == 15 || across == 16) && ((along >= 2 && along <= 11) || (along >= 20 && along <= 29));
  };
  const auto on_edge = [](u32 across, u32 along) {
    return (across == 14 || across == 17) && ((along >= 2 && along <= 11) || (along >= 20 && along <= 29));
  };
  if (on_line(x, y) || on_line(y, x)) return 1;
  if (on_edge(x, y) || on_edge(y, x)) return 4;
  // Squared distance from the centre (15.5, 15.5) in half texels (a difference that wraps below
  // zero squares to the same value modulo 2^32).
  const u32 dx = 2 * x - 31;
  const u32 dy = 2 * y - 31;
  const u32 d2 = dx * dx + dy * dy;
  if (d2 > 282 && d2 < 369) return 3;  // radius 8.4 to 9.6
  if (d2 > 249 && d2 < 409) return 2;  // radius 7.9 to 10.1
  return 0;
}

constexpr std::array<u32, MOD_TARGETCAM_WORDS> targetcam_image() {
  image_builder<MOD_TARGETCAM_WORDS> b{TARGETCAM_BASE};
  b.put_all(ICON_LIST, ICON_LIST_WORDS, sizeof ICON_LIST_WORDS / 4);
  b.put_all(CROSSHAIR_LIST, CROSSHAIR_LIST_WORDS, sizeof CROSSHAIR_LIST_WORDS / 4);
  u32 at = ICON_TABLE;
  for (const icon_cell& c : ICON_CELLS) {
    b.put(at, c.kind);
    b.put(at + 4, half_pair(c.u, c.v));
    at += 8;
  }
  for (u32 y = 0; y < CROSSHAIR_SIDE; ++y) {
    for (u32 x = 0; x < CROSSHAIR_SIDE; ++x) b.put_byte(CROSSHAIR_TEXTURE + y * CROSSHAIR_SIDE + x, crosshair_texel(x, y));
  }
  b.put_all(CROSSHAIR_TEXTURE + CROSSHAIR_SIDE * CROSSHAIR_SIDE, CROSSHAIR_PALETTE, 8);
  // Two triangles over the 32 x 32 square; x and y are rewritten while the target is shown.
  constexpr u32 UV_XY[6][4] = {{0, 0, 14, 39}, {31, 31, 46, 71}, {31, 0, 46, 39},
                               {0, 0, 14, 39}, {31, 31, 46, 71}, {0, 31, 14, 71}};
  for (u32 i = 0; i < 6; ++i) {
    const u32 v = CROSSHAIR_VERTICES + 16 * i;
    b.put(v, half_pair(UV_XY[i][0], UV_XY[i][1]));
    b.put(v + 4, 0xCCFFFFFF);
    b.put(v + 8, half_pair(UV_XY[i][2], UV_XY[i][3]));
  }
  return b.words;
}

// --- Damage numbers --------------------------------------------------------------------------

constexpr u32 DAMAGE_BASE = 0x09E305E0;

constexpr std::array<u32, MOD_DAMAGE_WORDS> damage_image() {
  image_builder<MOD_DAMAGE_WORDS> b{DAMAGE_BASE};
  b.put_byte(0x09E306A0, 1);   // on switch
  b.put_byte(0x09E306A1, 12);  // text size
  b.put_byte(0x09E30A9C, '%');
  b.put_byte(0x09E30A9D, 'd');
  return b.words;
}

// --- Gathering node indicators ---------------------------------------------------------------

constexpr u32 GATHERING_BASE = 0x09E41110;

// One sprite list: the texture and palette of the game's own sheets, then two vertices.
constexpr void put_gathering_list(image_builder<MOD_GATHERING_WORDS>& b, u32 address, u32 texture, u32 palette,
                                  u32 vertices) {
  const u32 words[] = {
      0xC9000100, 0xC0000000, 0xC7000000, 0xC6000000, 0x10080000, 0xC2000001, 0xC3000005,
      0xA0000000 | (texture & 0xFFFFFF), 0xA8000100 | ((texture >> 8) & 0xFF0000), 0xB8000808, 0xC500FF03,
      0xB0000000 | (palette & 0xFFFFFF), 0xB1000000 | ((palette >> 8) & 0xFF0000), 0xC4000020, 0xCB000000,
      0x10080000, 0x1E000001, 0xC9000100, 0x50000001, 0x1280011A, 0x10090000,
      0x01000000 | (vertices & 0xFFFFFF), 0x04060002, 0x0F000000, 0x0C000000,
  };
  b.put_all(address, words, 25);
}

constexpr std::array<u32, MOD_GATHERING_WORDS> gathering_image() {
  image_builder<MOD_GATHERING_WORDS> b{GATHERING_BASE};
  put_gathering_list(b, 0x09E416C0, 0x09156A60, 0x09166A70, 0x09E410E0);  // frame
  put_gathering_list(b, 0x09E41724, 0x09187360, 0x09197370, 0x09E410C0);  // icon
  put_gathering_list(b, 0x09E41788, 0x09156A60, 0x09166A70, 0x09E410A0);  // tool badge
  return b.words;
}

constexpr auto TARGETCAM = targetcam_image();
constexpr auto DAMAGE = damage_image();
constexpr auto GATHERING = gathering_image();

}  // namespace

const u32* mod_targetcam_image() { return TARGETCAM.data(); }
const u32* mod_damage_image() { return DAMAGE.data(); }
const u32* mod_gathering_image() { return GATHERING.data(); }
