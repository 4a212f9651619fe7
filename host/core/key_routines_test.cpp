// Reading the key streams' constants from routines assembled with chosen constants, in the
// shapes a compiler gives them; refusing routines of other shapes with their one line; and the
// test of the data file's de-scrambled head.
#include "host/core/key_routines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/core/guest_memory.h"
#include "host/core/key_routines_test_support.h"

namespace {

using namespace key_test;

constexpr u32 SEED = 0x08900000;
constexpr u32 NEXT = 0x08900200;
constexpr u32 DATA = 0x08900400;  // the data words a routine may load its constants from
constexpr key_routine_image IMAGE = {0x08900000, 0x08900500};

// Chosen constants, none of them a scheme's real ones: a small and a large value of each role,
// an addiu-sized and an ori-sized immediate.
constexpr key_stream_constants CHOSEN_A = {{0x0123, 0xBEEF}, {0x7FF1, 0xFFC5}, {0x0456, 0x9ABC}};
constexpr key_stream_constants CHOSEN_B = {{0xF00D, 0x0011}, {0xFFFD, 0x0101}, {0x8001, 0x0002}};

// The disc loader's states (a displacement past 16 bits) and the save image's (within it).
constexpr state_words FAR_STATES = {0x2F000, 0x2F004};
constexpr state_words NEAR_STATES = {0x0A00, 0x0A04};

struct KeyRoutines : ::testing::Test {
  void SetUp() override { ASSERT_EQ(psp_mem_init(), 0); }
  void install(const std::vector<u32>& seed, const std::vector<u32>& next, const key_stream_constants& data) {
    for (u32 a = IMAGE.low; a < IMAGE.high; a += 4) psp_store_u32(a, 0xFFFFFFFF);
    for (std::size_t i = 0; i < seed.size(); ++i) psp_store_u32(SEED + 4 * static_cast<u32>(i), seed[i]);
    for (std::size_t i = 0; i < next.size(); ++i) psp_store_u32(NEXT + 4 * static_cast<u32>(i), next[i]);
    const u32 words[4] = {data.multiplier[0], data.modulus[0], data.multiplier[1], data.modulus[1]};
    for (u32 k = 0; k < 4; ++k) psp_store_u32(DATA + 4 * k, words[k]);
  }
  bool read(key_stream_constants& out, std::string& refusal) {
    return key_routines_read({"seed_it", SEED}, {"step_it", NEXT}, IMAGE, out, refusal);
  }
};

void expect_constants(const key_stream_constants& got, const key_stream_constants& want) {
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(got.multiplier[k], want.multiplier[k]) << k;
    EXPECT_EQ(got.modulus[k], want.modulus[k]) << k;
    EXPECT_EQ(got.zero_seed[k], want.zero_seed[k]) << k;
  }
}

// The seed as a select: both zero seeds loaded, movz puts each in place of a half of 0.
std::vector<u32> seed_by_select(const key_stream_constants& k, state_words s) {
  return {andi(V0, A1, 0xFFFF), srl(V1, A1, 16),          li(T0, k.zero_seed[0]),
          li(T1, k.zero_seed[1]), movz(V0, T0, V0),         movz(V1, T1, V1),
          lui(T2, (s.offset1 + 0x8000) >> 16),             addu(T2, A0, T2),
          sw(V0, s.offset1 & 0xFFFF, T2),                   sw(V1, s.offset2 & 0xFFFF, T2),
          jr_ra(),                                          nop()};
}

TEST_F(KeyRoutines, ReadsTheChosenConstantsOfEveryShape) {
  struct shape {
    const char* name;
    std::function<std::vector<u32>(const key_stream_constants&, state_words)> seed;
    constant_source src;
    state_words states;
  };
  const shape shapes[] = {
      {"branches, immediates, far states", seed_routine, {false, 0}, FAR_STATES},
      {"branches, immediates, near states", seed_routine, {false, 0}, NEAR_STATES},
      {"branches, data words", seed_routine, {true, DATA}, FAR_STATES},
      {"select, immediates", seed_by_select, {false, 0}, FAR_STATES},
  };
  for (const shape& sh : shapes) {
    for (const key_stream_constants& chosen : {CHOSEN_A, CHOSEN_B}) {
      SCOPED_TRACE(sh.name);
      // The data words hold the chosen values only where the routine reads them.
      install(sh.seed(chosen, sh.states), next_routine(chosen, sh.states, sh.src),
              sh.src.from_data ? chosen : key_stream_constants{});
      key_stream_constants got{};
      std::string refusal;
      ASSERT_TRUE(read(got, refusal)) << refusal;
      expect_constants(got, chosen);
      // Nothing of guest memory is written: the routine's object is the reader's own.
      EXPECT_EQ(psp_load_u32(IMAGE.high), 0u);
    }
  }
}

// A signed multiply leaves the same low word: it is read like multu.
TEST_F(KeyRoutines, ASignedMultiplyGivesTheSameLowWord) {
  std::vector<u32> next = next_routine(CHOSEN_A, FAR_STATES);
  for (u32& w : next) {
    if (w == multu(V0, T2)) w = mult(T2, V0);
  }
  install(seed_routine(CHOSEN_A, FAR_STATES), next, {});
  key_stream_constants got{};
  std::string refusal;
  ASSERT_TRUE(read(got, refusal)) << refusal;
  expect_constants(got, CHOSEN_A);
}

// Each refusal is one line: the routine's name and address, what was found, and the likely cause.
TEST_F(KeyRoutines, RefusesRoutinesOfOtherShapes) {
  const std::vector<u32> seed = seed_routine(CHOSEN_A, FAR_STATES);
  const std::vector<u32> next = next_routine(CHOSEN_A, FAR_STATES);
  auto replace = [](std::vector<u32> words, u32 from, u32 to) {
    for (u32& w : words) {
      if (w == from) w = to;
    }
    return words;
  };
  auto without = [](std::vector<u32> words, u32 drop) {
    std::vector<u32> out;
    for (u32 w : words) {
      if (w != drop) out.push_back(w);
    }
    return out;
  };
  struct refusal_case {
    const char* name;
    std::vector<u32> seed, next;
    std::string line;
  };
  const std::string cause = " (another version of the game, or a patched or encrypted EBOOT?)";
  const refusal_case cases[] = {
      {"an encrypted routine", {0x4BADC0DE, 0x12345678}, next,
       "seed_it at 0x08900000: 0x4BADC0DE at 0x08900000 is none of the instructions such a routine is made of" + cause},
      {"a signed remainder", seed, replace(next, divu(V0, T3), div(V0, T3)),
       "step_it at 0x08900200: divides signed at 0x08900224 where the remainder is unsigned" + cause},
      {"no zero seed", replace(seed, li(V0, CHOSEN_A.zero_seed[0]), nop()), next,
       "seed_it at 0x08900000: seeds generator 1 from 0 with 0x00000000, not a constant of its own between 1 and "
       "0xFFFF" +
           cause},
      {"halves swapped", replace(replace(seed, andi(V0, A1, 0xFFFF), srl(V0, A1, 16)), srl(V1, A1, 16), andi(V1, A1, 0xFFFF)),
       next, ""},
      {"a multiplier from the object", seed, replace(next, li(T2, CHOSEN_A.multiplier[0]), lw(T2, 0x100, A0)),
       "step_it at 0x08900200: loads the object's word at +0x00000100, which is neither of its generators' states" + cause},
      {"a product not divided", seed, replace(next, divu(V0, T3), divu(T3, V0)),
       "step_it at 0x08900200: divides what is not a generator's product by a constant" + cause},
      {"a modulus of 0", seed, replace(next, li(T3, CHOSEN_A.modulus[0]), li(T3, 0)),
       "step_it at 0x08900200: divides by 0" + cause},
      {"no return", without(seed, jr_ra()), next, ""},
      {"a quotient stored", seed, replace(next, mfhi(A1), mflo(A1)),
       "step_it at 0x08900200: does not store generator 1's remainder as its state" + cause},
      {"a state address made of its input", replace(seed, addu(T0, A0, T0), addu(T0, A1, T0)), next,
       "seed_it at 0x08900000: stores to 0x0009F005, outside the object it is handed" + cause},
      {"a register it is not handed", seed, replace(next, lw(V0, 0xF000, T0), lw(V0, 0xF000, T3)), ""},
  };
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.name);
    install(c.seed, c.next, {});
    key_stream_constants got = CHOSEN_B;
    std::string refusal;
    EXPECT_FALSE(read(got, refusal));
    if (!c.line.empty()) {
      EXPECT_EQ(refusal, c.line);
    } else {
      EXPECT_NE(refusal.find(cause), std::string::npos) << refusal;
    }
    EXPECT_EQ(refusal.find('\n'), std::string::npos);
    expect_constants(got, CHOSEN_B);  // a refusal leaves the output as it was
  }
  // Routines where the executable has nothing: another layout altogether.
  install(seed, next, {});
  key_stream_constants got{};
  std::string refusal;
  EXPECT_FALSE(key_routines_read({"seed_it", 0x08800000}, {"step_it", NEXT}, IMAGE, got, refusal));
  EXPECT_EQ(refusal, "seed_it at 0x08800000: lies outside the executable's image 0x08900000..0x08900500" + cause);
  EXPECT_FALSE(key_routines_read({"seed_it", SEED}, {"step_it", IMAGE.high - 4}, IMAGE, got, refusal));
  EXPECT_EQ(refusal, "step_it at 0x089004FC: 0xFFFFFFFF at 0x089004FC is none of the instructions such a routine is made of" + cause);
}

// The head of a data file scrambled with the chosen keys de-scrambles into a table that never
// falls; with other keys, or another substitution, it is noise.
TEST(KeyStreamHead, SectorTableHoldsOnlyWithItsKeys) {
  u8 table[256];
  sample_substitution(table);
  std::vector<u8> plain(0x400);
  for (u32 n = 0; n < plain.size() / 4; ++n) {
    const u32 start = 17 + 3 * (n / 2) + n / 7;  // rises, or stays (an empty member)
    std::memcpy(&plain[4 * n], &start, 4);
  }
  reference_stream keys{CHOSEN_A};
  keys.seed(0);
  std::vector<u8> scrambled = plain;
  disc_scramble(scrambled, table, keys);

  std::vector<u8> head = scrambled;
  EXPECT_TRUE(key_stream_head_table_holds(head.data(), head.size(), table, CHOSEN_A));
  EXPECT_EQ(head, plain);

  head = scrambled;
  EXPECT_FALSE(key_stream_head_table_holds(head.data(), head.size(), table, CHOSEN_B));
  u8 other[256];
  for (u32 v = 0; v < 256; ++v) other[v] = table[v ^ 1];
  head = scrambled;
  EXPECT_FALSE(key_stream_head_table_holds(head.data(), head.size(), other, CHOSEN_A));

  // Equal neighbours (an empty member) are a table that holds; a last partial word is left out.
  std::vector<u8> flat(10, 0);
  reference_stream k2{CHOSEN_B};
  k2.seed(0);
  std::vector<u8> flat_scrambled = flat;
  disc_scramble(flat_scrambled, table, k2);
  flat_scrambled[8] = 0x55;
  flat_scrambled[9] = 0xAA;
  EXPECT_TRUE(key_stream_head_table_holds(flat_scrambled.data(), flat_scrambled.size(), table, CHOSEN_B));
  EXPECT_EQ(flat_scrambled[8], 0x55);
}

}  // namespace
