// PARAM.SFO from a parameter block: the index entries' lengths, and texts as long as their slot.
#include "host/io/param_sfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/core/guest_memory.h"

namespace {

constexpr u32 BLOCK = 0x08810000;
constexpr u32 TITLE = 128, SAVEDATA_TITLE = 256, DETAIL = 384, PARENTAL_LEVEL = 1408;

u32 u32_at(const std::vector<u8>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<u32>(b[at + 3]) << 24;
}
std::string text_at(const std::vector<u8>& b, std::size_t at, std::size_t slot) {
  const char* p = reinterpret_cast<const char*>(&b[at]);
  return std::string(p, strnlen(p, slot));
}

// Index entry i: +4 data length, +8 maximum. Data slots: detail at 196 + 8, title at 196 + 1224.
TEST(ParamSfo, TextsFillingTheirFieldKeepTheEndingZeroInTheSlot) {
  struct Case {
    std::size_t title, savedata_title, detail, directory;  // lengths given
  };
  const Case CASES[] = {
      {0, 0, 0, 0},                 // empty texts: length 1, the zero alone
      {127, 127, 1023, 63},         // exactly the room left beside the zero
      {128, 128, 1024, 64},         // the block's whole field: cut by one
      {128, 128, 1024, 200},        // a directory text longer than its slot
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.detail);
    ASSERT_EQ(psp_mem_init(), 0);
    // The next byte after each field is not zero, so only the field's end stops the text.
    psp_store_u8(BLOCK + PARENTAL_LEVEL, 0xAB);
    std::memset(psp_mem_translate(BLOCK + TITLE, c.title), 'T', c.title);
    std::memset(psp_mem_translate(BLOCK + SAVEDATA_TITLE, c.savedata_title), 'S', c.savedata_title);
    std::memset(psp_mem_translate(BLOCK + DETAIL, c.detail), 'D', c.detail);
    const std::vector<u8> sfo = param_sfo_build(BLOCK, std::string(c.directory, 'G'));
    ASSERT_EQ(sfo.size(), 1548u);
    struct Slot {
      std::size_t index, data, maximum, given;
      char fill;
    };
    const Slot SLOTS[] = {
        {2, 196 + 8, 1024, c.detail, 'D'},
        {3, 196 + 1032, 64, c.directory, 'G'},
        {4, 196 + 1096, 128, c.savedata_title, 'S'},
        {5, 196 + 1224, 128, c.title, 'T'},
    };
    for (const Slot& s : SLOTS) {
      const std::size_t kept = std::min(s.given, s.maximum - 1);
      EXPECT_EQ(u32_at(sfo, 20 + s.index * 16 + 4), kept + 1);
      EXPECT_EQ(u32_at(sfo, 20 + s.index * 16 + 8), s.maximum);
      EXPECT_EQ(text_at(sfo, s.data, s.maximum), std::string(kept, s.fill));
      EXPECT_EQ(sfo[s.data + s.maximum - 1], 0);
    }
    EXPECT_EQ(u32_at(sfo, 196 + 4), 0xABu);  // the parental level byte, as a 32-bit integer
  }
}

}  // namespace
