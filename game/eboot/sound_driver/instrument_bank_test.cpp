// Instrument banks: the tag tests, the wave data size, the merge with its renumbering, padding
// and slot conflict, the split count and lookup with their refusals, and the voice parameters.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/eboot/sound_driver/bank_voice_params.h"
#include "game/eboot/sound_driver/strncmp_fake.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Fields keep this order because the tests fill them by position: {61, 127, 1} is keys 61 to 127
// on articulation 1. Defaults change nothing: volume 127 multiplies by 127/127, and pan 64 is the
// centre that each pan step subtracts.
struct Split {
  u32 low, high, articulation, volume = 127, pan = 64, transpose = 0, fine = 0;
};
// A split's position in the vector is the split index that the lookup takes.
struct Program {
  std::vector<Split> splits;
  u32 volume = 127, pan = 64, transpose = 0, fine = 0;
};
// The wave index comes first, so {{2}, {0}} gives articulation 0 wave 2 and articulation 1 wave 0.
struct Articulation {
  u32 wave, root = 60, volume = 127, pan = 64, transpose = 0, fine = 0;
};
// last_program is the table's last index, not a count, and must be no lower than the highest key
// in programs, or write_bank would put that slot's offset beyond the table.
struct Bank {
  u32 last_program = 0;
  std::map<u32, Program> programs;
  std::vector<Articulation> articulations;
  std::vector<u32> wave_offsets;
  u32 wave_data = 0;
};

// Copies exactly four bytes and no terminator, so a tag may hold a zero byte in the middle. The
// text must supply at least four bytes.
void put_tag(u32 at, const char* tag) {
  for (u32 i = 0; i < 4; ++i) psp_store_u8(at + i, static_cast<u8>(tag[i]));
}

// Writes a bank at `at`; records carry recognisable copied-only fields.
void write_bank(u32 at, const Bank& b) {
  // Offsets and sizes are written as plain numbers instead of the record constants, so a wrong
  // constant in the bank code shows up as a failing test.
  put_tag(at, "BANK");
  psp_store_u32(at + 8, 2);
  psp_store_u32(at + 16, b.wave_data);
  const u32 p = at + 32;
  psp_store_u32(at + 20, 32);
  put_tag(p, "PROG");
  psp_store_u32(p + 8, b.last_program);
  // w is counted from the program section's start, as the slots are: a 16-byte head, then one word
  // per slot. With last_program at 0xFFFFFFFF the sum wraps to 0 slots, w is 16 and the loop below
  // does not run.
  u32 w = 16 + 4 * (b.last_program + 1);
  for (u32 j = 0; j < b.last_program + 1; ++j) psp_store_u32(p + 16 + 4 * j, 0xFFFFFFFF);
  for (const auto& [slot, prog] : b.programs) {
    psp_store_u32(p + 16 + 4 * slot, w);
    const u32 r = p + w;
    psp_store_u8(r, static_cast<u32>(prog.splits.size()));
    psp_store_u8(r + 1, 0xA1);
    psp_store_u8(r + 2, prog.volume);
    psp_store_u8(r + 3, prog.pan);
    psp_store_u8(r + 4, prog.transpose);
    psp_store_u8(r + 5, prog.fine);
    psp_store_u16(r + 6, 0xB2B2);
    for (size_t s = 0; s < prog.splits.size(); ++s) {
      // Records of 8 + 14 * n bytes are only sure to start on even addresses, so their fields are
      // stored as bytes and halfwords, never as words.
      const u32 k = r + 8 + 14 * static_cast<u32>(s);
      const Split& sp = prog.splits[s];
      psp_store_u16(k, 0xC3C3);
      psp_store_u8(k + 2, sp.low);
      psp_store_u8(k + 3, sp.high);
      psp_store_u16(k + 4, 0x4444);
      psp_store_u16(k + 6, 0x6666);
      psp_store_u8(k + 8, sp.volume);
      psp_store_u8(k + 9, sp.pan);
      psp_store_u8(k + 10, sp.transpose);
      psp_store_u8(k + 11, sp.fine);
      psp_store_u16(k + 12, sp.articulation);
    }
    w += 8 + 14 * static_cast<u32>(prog.splits.size());
  }
  // Rounds up to a multiple of 16, so the next section starts aligned if the bank does. The gap
  // bytes are not filled here, whereas the merge writes 0xFF into its own.
  w = (w + 15) & ~15u;
  psp_store_u32(p + 4, w);
  const u32 t = p + w;
  psp_store_u32(at + 24, t - at);
  put_tag(t, "ARTI");
  // No articulations wraps to 0xFFFFFFFF, the last index that the bank code reads as zero entries.
  // The wave section below does the same.
  psp_store_u32(t + 8, static_cast<u32>(b.articulations.size()) - 1);
  for (size_t i = 0; i < b.articulations.size(); ++i) {
    const u32 q = t + 16 + 12 * static_cast<u32>(i);
    const Articulation& a = b.articulations[i];
    psp_store_u16(q, 0x0A0A);
    psp_store_u16(q + 2, 0x0B0B);
    psp_store_u8(q + 4, 0xEE);
    psp_store_u8(q + 5, a.root);
    psp_store_u8(q + 6, a.volume);
    psp_store_u8(q + 7, a.pan);
    psp_store_u8(q + 8, a.transpose);
    psp_store_u8(q + 9, a.fine);
    psp_store_u16(q + 10, a.wave);
  }
  const u32 tsize = (16 + 12 * static_cast<u32>(b.articulations.size()) + 15) & ~15u;
  psp_store_u32(t + 4, tsize);
  const u32 v = t + tsize;
  psp_store_u32(at + 28, v - at);
  put_tag(v, "WAVE");
  psp_store_u32(v + 8, static_cast<u32>(b.wave_offsets.size()) - 1);
  for (size_t i = 0; i < b.wave_offsets.size(); ++i) {
    const u32 r = v + 16 + 20 * static_cast<u32>(i);
    // The four words after the offset carry the wave's own index in their low bits, so a test can
    // tell which record a value was copied from.
    psp_store_u32(r, b.wave_offsets[i]);
    psp_store_u32(r + 4, 0x4000 + static_cast<u32>(i));
    psp_store_u32(r + 8, 0x8000 + static_cast<u32>(i));
    psp_store_u32(r + 12, 0xC000 + static_cast<u32>(i));
    psp_store_u32(r + 16, 0x10 + static_cast<u32>(i));
  }
  psp_store_u32(v + 4, (16 + 20 * static_cast<u32>(b.wave_offsets.size()) + 15) & ~15u);
}

// The banks, the output and the list lie 0x10000 bytes apart, far more than a test bank needs, so
// writing one does not reach the next.
constexpr u32 BANK_A = 0x08C00000, BANK_B = 0x08C10000, OUT = 0x08C20000, LIST = 0x08C30000;
constexpr u32 REF = 0x08C31000, PARAMS = 0x08C32000;

// Runs the guest functions on banks built in guest memory, with printf and strncmp replaced by
// fakes. Arguments go in through the registers and results come back in v0.
class InstrumentBankTest : public GuestTest {
 protected:
  // Gathers the first argument of each printf call, which is the address of the printed line. The
  // texts themselves are not needed.
  callee_arg_list printed;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    fake_logged(eb::printf::address);
    printed.bind(call_log, eb::printf::address, 0);
    fake_fn(eb::strncmp::address, strncmp_fake);
    // The tag tests compare with the upper-case words and the merge copies the lower-case ones.
    // The differing case lets a test see which group was used. SetUp runs before each test, so a
    // test may overwrite a tag.
    put_tag(0x089B267C, "BANK");
    put_tag(0x089B2684, "PROG");
    put_tag(0x089B268C, "ARTI");
    put_tag(0x089B2694, "WAVE");
    put_tag(0x089B265C, "bank");
    put_tag(0x089B2664, "prog");
    put_tag(0x089B266C, "arti");
    put_tag(0x089B2674, "wave");
  }
  // Does not clear OUT, so what an earlier merge or the test itself put there stays until it is
  // overwritten. An empty vector passes a count of 0.
  u32 merge(std::vector<u32> banks) {
    for (size_t i = 0; i < banks.size(); ++i) psp_store_u32(LIST + 4 * static_cast<u32>(i), banks[i]);
    reg(R_A0) = OUT;
    reg(R_A1) = LIST;
    reg(R_A2) = static_cast<u32>(banks.size());
    call(eb::instrument_bank_merge::address);
    return reg(R_V0);
  }
  // Clears the printed lines first, so afterwards they belong to this call alone. The reference at
  // REF is left as it was, which lets a test see whether a refusal wrote to it.
  u32 lookup(u32 bank, u32 slot, u32 key, u32 split) {
    printed.clear();
    reg(R_A0) = REF;
    reg(R_A1) = bank;
    reg(R_A2) = slot;
    reg(R_A3) = key;
    reg(R_T0) = split;
    call(eb::bank_voice_lookup::address);
    return reg(R_V0);
  }
};

TEST_F(InstrumentBankTest, TagTestsAndWaveDataSize) {
  struct Case {
    u32 function;
    const char* text;
    u32 result;
  };
  const Case cases[] = {
      {eb::bank_is_header::address, "BANK", 1},        {eb::bank_is_header::address, "BANC", 0},
      {eb::bank_is_program_section::address, "PROG", 1}, {eb::bank_is_articulation_section::address, "ARTI", 1},
      {eb::bank_is_wave_section::address, "WAVE", 1},  {eb::bank_is_wave_section::address, "PROG", 0},
  };
  constexpr u32 AT = 0x08C40000;
  for (const Case& c : cases) {
    put_tag(AT, c.text);
    reg(R_A0) = AT;
    call(c.function);
    EXPECT_EQ(reg(R_V0), c.result) << c.text;
  }
  put_tag(0x089B2694, "W\0xy");  // a shared zero byte ends the comparison
  put_tag(AT, "W\0ab");
  reg(R_A0) = AT;
  call(eb::bank_is_wave_section::address);
  EXPECT_EQ(reg(R_V0), 1u);
  Bank b;
  b.articulations = {{0}};
  b.wave_offsets = {0};
  b.wave_data = 0x1234;
  write_bank(BANK_A, b);
  reg(R_A0) = BANK_A;
  call(eb::bank_wave_data_size::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
  // Four bytes further on, the address no longer points at the tag, so the size is refused. This
  // function gives its error without printing.
  reg(R_A0) = BANK_A + 4;
  call(eb::bank_wave_data_size::address);
  EXPECT_EQ(reg(R_V0), 0x80000006u);
  EXPECT_TRUE(printed.empty());
}

TEST_F(InstrumentBankTest, MergeOfNoBanks) {
  // The fill reaches past the 96 bytes expected, to show both that the padding is really written
  // and that the merge stops at its end.
  for (u32 i = 0; i < 128; ++i) psp_store_u8(OUT + i, 0x5A);
  EXPECT_EQ(merge({}), 96u);
  // Even with no banks the program table keeps one slot: 16 + 4 = 20 bytes, padded to 32. The
  // other two sections are bare 16-byte heads, so the offsets are 32, 64 and 80 and the total is
  // 96. Word 0, the tag, is checked apart.
  const u32 header[] = {0, 32, 2, 96, 0, 32, 64, 80};
  for (u32 i = 1; i < 8; ++i) EXPECT_EQ(psp_load_u32(OUT + 4 * i), header[i]) << i;
  EXPECT_EQ(psp_load_u32(OUT), psp_load_u32(0x089B265C));
  EXPECT_EQ(psp_load_u32(OUT + 32), psp_load_u32(0x089B2664));
  EXPECT_EQ(psp_load_u32(OUT + 36), 32u);
  EXPECT_EQ(psp_load_u32(OUT + 40), 0u);
  EXPECT_EQ(psp_load_u32(OUT + 44), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(OUT + 48), 0xFFFFFFFFu);
  for (u32 i = 52; i < 64; ++i) EXPECT_EQ(psp_load_u8(OUT + i), 0xFFu) << i;
  for (const u32 section : {64u, 80u}) {
    EXPECT_EQ(psp_load_u32(OUT + section + 4), 16u);
    // The merge adds up the entry counts from 0 and then takes 1 away, so no entries leaves
    // 0xFFFFFFFF.
    EXPECT_EQ(psp_load_u32(OUT + section + 8), 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u32(OUT + section + 12), 0xFFFFFFFFu);
  }
  EXPECT_EQ(psp_load_u32(OUT + 64), psp_load_u32(0x089B266C));
  EXPECT_EQ(psp_load_u32(OUT + 80), psp_load_u32(0x089B2674));
  EXPECT_EQ(psp_load_u8(OUT + 96), 0x5Au);
}

TEST_F(InstrumentBankTest, MergeRenumbersArticulationsWavesAndData) {
  // Bank A brings two articulations, three waves and 0x1000 bytes of wave data. These are the
  // amounts by which bank B's articulation indices, wave indices and data offsets must rise.
  Bank a;
  a.last_program = 1;
  a.programs[1] = {{{0, 127, 1}}};
  a.articulations = {{0}, {1}};
  a.wave_offsets = {0, 0x100, 0x200};
  a.wave_data = 0x1000;
  Bank b;
  b.last_program = 4;
  b.programs[0] = {{{0, 60, 0}, {61, 127, 1}}};
  b.programs[4] = {{{10, 20, 1}}};
  b.articulations = {{1}, {0}};
  b.wave_offsets = {0x40, 0x80};
  b.wave_data = 0x300;
  write_bank(BANK_A, a);
  write_bank(BANK_B, b);
  const u32 size = merge({BANK_A, BANK_B});
  const u32 p = OUT + 32;
  EXPECT_EQ(psp_load_u32(p + 8), 4u);
  const u32 table_end = 16 + 4 * 5;  // 36
  EXPECT_EQ(psp_load_u32(p + 16 + 4 * 1), table_end);  // bank A's program first
  // Records follow the order of the banks, not of the slots. Slot 0 is bank B's, so it comes after
  // bank A's record of 8 + 14 = 22 bytes. With two splits it takes 8 + 28 = 36 bytes itself.
  EXPECT_EQ(psp_load_u32(p + 16 + 4 * 0), table_end + 22);
  EXPECT_EQ(psp_load_u32(p + 16 + 4 * 4), table_end + 22 + 36);
  EXPECT_EQ(psp_load_u32(p + 16 + 4 * 2), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(p + 16 + 4 * 3), 0xFFFFFFFFu);
  // Copied heads and splits; bank B's articulation indices raised by bank A's two.
  EXPECT_EQ(psp_load_u8(p + table_end + 1), 0xA1u);
  EXPECT_EQ(psp_load_u16(p + table_end + 6), 0xB2B2u);
  EXPECT_EQ(psp_load_u16(p + table_end + 8 + 12), 1u);
  EXPECT_EQ(psp_load_u16(p + table_end + 22 + 8 + 12), 2u);
  // The second 22 is the 8-byte head plus the first split's 14 bytes, which leads to the second
  // split. Its articulation 1 becomes 1 + 2 = 3.
  EXPECT_EQ(psp_load_u16(p + table_end + 22 + 22 + 12), 3u);
  EXPECT_EQ(psp_load_u8(p + table_end + 22 + 22 + 3), 127u);
  EXPECT_EQ(psp_load_u16(p + table_end + 22 + 36 + 8 + 12), 3u);
  const u32 psize = (table_end + 22 + 36 + 22 + 15) & ~15u;  // 116 -> 128
  EXPECT_EQ(psp_load_u32(p + 4), psize);
  EXPECT_EQ(psp_load_u8(p + psize - 1), 0xFFu);
  EXPECT_EQ(psp_load_u32(OUT + 24), 32 + psize);
  const u32 t = OUT + 32 + psize;
  EXPECT_EQ(psp_load_u32(t + 8), 3u);
  const u32 waves[] = {0, 1, 3 + 1, 3 + 0};  // bank B's wave indices raised by bank A's three
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u16(t + 16 + 12 * i + 10), waves[i]) << i;
    EXPECT_EQ(psp_load_u16(t + 16 + 12 * i), 0x0A0Au);
    EXPECT_EQ(psp_load_u8(t + 16 + 12 * i + 4), 0xEEu);
  }
  EXPECT_EQ(psp_load_u32(t + 4), 64u);  // 16 + 48: no padding
  const u32 w = t + 64;
  EXPECT_EQ(psp_load_u32(OUT + 28), 32 + psize + 64);
  EXPECT_EQ(psp_load_u32(w + 8), 4u);
  // Bank B's 0x40 and 0x80 move up by bank A's 0x1000 bytes of wave data.
  const u32 offsets[] = {0, 0x100, 0x200, 0x1040, 0x1080};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(psp_load_u32(w + 16 + 20 * i), offsets[i]) << i;
    // The other words are copied unchanged, so bank B's markers start again from 0 at the fourth
    // wave.
    EXPECT_EQ(psp_load_u32(w + 16 + 20 * i + 8), 0x8000 + (i < 3 ? i : i - 3));
  }
  EXPECT_EQ(psp_load_u32(w + 4), 128u);  // 16 + 100 padded
  EXPECT_EQ(psp_load_u8(w + 116), 0xFFu);
  EXPECT_EQ(psp_load_u32(OUT + 16), 0x1300u);
  EXPECT_EQ(size, 32 + psize + 64 + 128);
  EXPECT_EQ(psp_load_u32(OUT + 12), size);
  // A slot used by both banks ends the merge.
  b.programs[1] = {{{0, 127, 0}}};
  write_bank(BANK_B, b);
  // Overwrites the header left by the first merge, so the zeros checked below must come from this
  // call. The conflict is met while programs are copied, before the total size and the two later
  // offsets are stored.
  for (u32 i = 0; i < 32; i += 4) psp_store_u32(OUT + i, 0x5A5A5A5A);
  EXPECT_EQ(merge({BANK_A, BANK_B}), 0xFFFFFFFFu);
  for (const u32 word : {12u, 24u, 28u}) EXPECT_EQ(psp_load_u32(OUT + word), 0u) << word;  // the header as begun
  EXPECT_EQ(psp_load_u32(OUT + 16), 0x1300u);
  EXPECT_EQ(psp_load_u32(OUT + 32 + 16 + 4 * 1), table_end);  // bank A's program was copied
  // An empty program section brings no slots.
  Bank empty;
  empty.last_program = 0xFFFFFFFF;
  empty.articulations = {{0}};
  empty.wave_offsets = {0};
  write_bank(BANK_B, empty);
  // Programs take 16 + 8 + 22 = 46 bytes, padded to 48. Three articulations take 16 + 36 = 52,
  // padded to 64, and four waves take 16 + 80 = 96.
  EXPECT_EQ(merge({BANK_A, BANK_B}), 32u + 48 + 64 + 96);
  EXPECT_EQ(psp_load_u32(OUT + 32 + 8), 1u);
}

TEST_F(InstrumentBankTest, SplitCountAndLookup) {
  Bank a;
  a.last_program = 3;
  // The key ranges overlap on purpose: key 60 fits splits 1 and 2. The lookup does not search by
  // key, it only checks the key against the split it was given.
  a.programs[0] = {{{0, 59, 1}, {60, 72, 0}, {50, 127, 1}}};
  a.programs[3] = {{{0, 127, 0}}};
  a.articulations = {{2}, {0}};
  a.wave_offsets = {0, 0x100, 0x200};
  write_bank(BANK_A, a);
  struct Case {
    u32 slot, count;
  };
  // Slot 0x103 counts as 3, since only the low byte is used. Slot 1 is empty and slot 4 lies past
  // the last index 3, and both give the same code.
  for (const Case& c : {Case{0, 3}, Case{3, 1}, Case{0x103, 1}, Case{1, 0x8000000E}, Case{4, 0x8000000E}}) {
    reg(R_A0) = BANK_A;
    reg(R_A1) = c.slot;
    call(eb::bank_program_split_count::address);
    EXPECT_EQ(reg(R_V0), c.count) << c.slot;
  }
  EXPECT_TRUE(printed.empty());
  struct Look {
    u32 key, split, result;
  };
  // Both ends of a range belong to it: split 1 takes 60 and 72 but refuses 59 and 73. In the last
  // row 0x13C and 0x101 are cut to key 60 and split 1.
  for (const Look& l : {Look{60, 1, 0}, Look{72, 1, 0}, Look{73, 1, 0x8000000F}, Look{59, 1, 0x8000000F},
                        Look{59, 0, 0}, Look{0x13C, 0x101, 0}}) {
    psp_store_u32(REF, 0x11111111);
    EXPECT_EQ(lookup(BANK_A, 0, l.key, l.split), l.result) << l.key << " " << l.split;
    if (l.result != 0) {
      EXPECT_EQ(psp_load_u32(REF), 0x11111111u);
      continue;
    }
    // 32 bytes of bank header, then 32 for the section head (16) and four slot words (16).
    const u32 program = BANK_A + 32 + 32;
    const u32 split = program + 8 + 14 * (l.split & 0xFF);
    const u32 art = psp_load_u16(split + 12);
    const u32 t = BANK_A + psp_load_u32(BANK_A + 24);
    const u32 q = t + 16 + 12 * art;
    EXPECT_EQ(psp_load_u32(REF), program);
    EXPECT_EQ(psp_load_u32(REF + 4), split);
    EXPECT_EQ(psp_load_u32(REF + 8), q);
    EXPECT_EQ(psp_load_u32(REF + 12), BANK_A + psp_load_u32(BANK_A + 28) + 16 + 20 * psp_load_u16(q + 10));
  }
  // Refusals in their order, each with its lines.
  struct Bad {
    u32 at;  // which tag to spoil: 0 header, else the header word holding the section's offset
    u32 code, line;
  };
  for (const Bad& b : {Bad{0, 0x80000006, 0x089B26AC}, Bad{20, 0x80000007, 0x089B26C0},
                       Bad{24, 0x80000008, 0x089B26D4}, Bad{28, 0x80000009, 0x089B26E8}}) {
    // Written afresh each round, because the tag spoiled in the round before would otherwise be
    // refused first.
    write_bank(BANK_A, a);
    const u32 tag = b.at == 0 ? BANK_A : BANK_A + psp_load_u32(BANK_A + b.at);
    psp_store_u8(tag, 'x');
    EXPECT_EQ(lookup(BANK_A, 0, 60, 1), b.code) << b.at;
    EXPECT_EQ(printed, (std::vector<u32>{0x089B269C, 0x089B26A4, b.line})) << b.at;
    // The split count tests only the header and program tags, so only the first two cases apply to
    // it.
    if (b.at <= 20) {
      printed.clear();
      reg(R_A0) = BANK_A;
      reg(R_A1) = 0;
      call(eb::bank_program_split_count::address);
      EXPECT_EQ(reg(R_V0), b.code);
      EXPECT_EQ(printed, (std::vector<u32>{0x089B269C, 0x089B26A4, b.line}));
    }
  }
  write_bank(BANK_A, a);
  // The lookup compares the version before any tag and refuses without printing. The split count
  // does not read the version, so it still answers 3.
  psp_store_u32(BANK_A + 8, 1);
  EXPECT_EQ(lookup(BANK_A, 0, 60, 1), 0xFFFFFFFFu);
  EXPECT_TRUE(printed.empty());
  reg(R_A0) = BANK_A;
  reg(R_A1) = 0;
  call(eb::bank_program_split_count::address);
  EXPECT_EQ(reg(R_V0), 3u);
}

TEST_F(InstrumentBankTest, VoiceParameters) {
  struct Case {
    // Each array runs program, split, articulation, the order in which the voice parameters
    // combine them.
    u32 volumes[3], pans[3];
    u32 transposes[3], fines[3];
    u32 root, key;
    u32 volume, pan, pitch;
  };
  // Fourth row: split volume 0xFF is read as -1, so 127 * -1 / 127 is stored as the byte 0xFF. Pan
  // goes 100 - 64 = 36, then 36 + 20 - 64 = -8, then stays, giving 56. Pitch is (100 - 5) + (200 +
  // 7) + (300 - 1) = 601, less 1000 for ten keys below the root: -399. In the fifth row the
  // program's 200 is not read as signed, while pan 0x90 is -112 and stops at the lower limit.
  const Case cases[] = {
      {{127, 127, 127}, {64, 64, 64}, {0, 0, 0}, {0, 0, 0}, 60, 60, 127, 64, 0},
      {{100, 64, 127}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 60, 72, 50, 0, 1200},
      {{127, 127, 127}, {127, 127, 127}, {0xF4, 0, 0}, {0, 0, 0}, 60, 72, 127, 127, 0},
      {{127, 0xFF, 127}, {100, 20, 64}, {1, 2, 3}, {0xFB, 7, 0xFF}, 70, 60, 0xFF, 56, static_cast<u32>(-399)},
      {{200, 127, 127}, {64, 0x90, 64}, {0, 0, 0}, {0, 0, 0}, 0, 127, 200, 0, 12700},
      {{127, 127, 64}, {64, 64, 64}, {0, 0, 0}, {0, 0, 0}, 60, 60, 64, 64, 0},  // the articulation's share
  };
  Bank a;
  a.programs[0] = {{{0, 127, 0}}};
  // Uses the second wave, so the values checked below can't come from the first by accident.
  a.articulations = {{1}};
  a.wave_offsets = {0x300, 0x700};
  for (const Case& c : cases) {
    Program& p = a.programs[0];
    p.volume = c.volumes[0];
    p.pan = c.pans[0];
    p.transpose = c.transposes[0];
    p.fine = c.fines[0];
    Split& s = p.splits[0];
    s.volume = c.volumes[1];
    s.pan = c.pans[1];
    s.transpose = c.transposes[1];
    s.fine = c.fines[1];
    Articulation& q = a.articulations[0];
    q.volume = c.volumes[2];
    q.pan = c.pans[2];
    q.transpose = c.transposes[2];
    q.fine = c.fines[2];
    q.root = c.root;
    write_bank(BANK_A, a);
    // The lookup must succeed first, since it fills the reference that the voice parameters are
    // read through.
    ASSERT_EQ(lookup(BANK_A, 0, c.key, 0), 0u);
    for (u32 i = 0; i < 28; ++i) psp_store_u8(PARAMS + i, 0x77);
    reg(R_A0) = PARAMS;
    reg(R_A1) = REF;
    // The extra 0x100 must be ignored: only the low byte is the key.
    reg(R_A2) = 0x100 | c.key;
    reg(R_A3) = 0x09100000;
    call(eb::bank_voice_params::address);
    EXPECT_EQ(psp_load_u8(PARAMS + BANK_VOICE_PARAMS_VOLUME), c.volume & 0xFF) << c.volumes[0];
    EXPECT_EQ(psp_load_u8(PARAMS + BANK_VOICE_PARAMS_PAN), c.pan) << c.pans[0];
    EXPECT_EQ(psp_load_u16(PARAMS + BANK_VOICE_PARAMS_PITCH), c.pitch & 0xFFFF) << c.key;
    EXPECT_EQ(psp_load_u16(PARAMS + 4), 0x4444u);
    EXPECT_EQ(psp_load_u16(PARAMS + 6), 0x6666u);
    EXPECT_EQ(psp_load_u16(PARAMS + 8), 0x0A0Au);
    EXPECT_EQ(psp_load_u16(PARAMS + 10), 0x0B0Bu);
    EXPECT_EQ(psp_load_u32(PARAMS + 12), 0xC001u);
    // The wave data's base plus the second wave's offset, 0x09100000 + 0x700.
    EXPECT_EQ(psp_load_u32(PARAMS + 16), 0x09100700u);
    EXPECT_EQ(psp_load_u32(PARAMS + 20), 0x4001u);
    EXPECT_EQ(psp_load_u8(PARAMS + 24), 0x11u);
    for (u32 i = 25; i < 28; ++i) EXPECT_EQ(psp_load_u8(PARAMS + i), 0x77u);
  }
}

}  // namespace
