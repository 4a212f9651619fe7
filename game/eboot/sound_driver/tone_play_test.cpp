// Tone playback: the tables and the entry lookup, the record from entry and modifier in relative
// and absolute mode, the type table's actions, chains, the start hook and the note starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/sound_driver/tone_params.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Runs the guest's tone routines on a small table written into emulated memory, with the voice
// requests and bank queries below them replaced by fakes. Most fakes add a line to the log, and
// their results are built from their arguments, so a start request's reference shows which split,
// key and part led to it. The three voice requests also copy the record they receive and return a
// rising serial, which tells the tests whose result tone_play passed on. SetUp must run first: it
// fills the type table and gives part 2 a table of eight entries that do nothing until a test
// rewrites them.
constexpr u32 TABLE = 0x08C00000, MODIFIER = 0x08C01000;
constexpr u32 HOOK_FN = 0x08A00000;
// A table is a 16-byte header followed by 32-byte entries, so entry(1) is TABLE + 48.
u32 entry(u32 i) { return TABLE + 16 + 32 * i; }

class TonePlayTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  std::vector<std::vector<u8>> records;  // as each action saw it
  // Raised before it is returned, so the first request of a test answers 101 and each later one a
  // different number.
  u32 serial = 100;
  u32 split_count = 1;
  // Indexed by split; the lookup fake treats a split past the end as one without the key.
  std::vector<bool> key_in_split = {true};

  // Copies the 28 bytes at the moment of the call, so that later writes to the same guest memory
  // cannot alter what a test compares.
  void keep(u32 record) {
    std::vector<u8> r;
    for (u32 i = 0; i < 28; ++i) r.push_back(static_cast<u8>(psp_load_u8(record + i)));
    records.push_back(r);
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    const u32 targets[] = {0x088a64f4, 0x088a6514, 0x088a6524, 0x088a6530};
    // The four targets repeat through the 13 words: types 0, 4, 8 and 12 start notes, 1, 5 and 9
    // release, 2, 6 and 10 stop, and 3, 7 and 11 do nothing.
    for (u32 t = 0; t < 13; ++t) psp_store_u32(TONE_TYPE_TABLE + 4 * t, targets[t % 4]);
    fake_fn(eb::voice_request_release::address, [this] {
      log.push_back("release");
      keep(reg(R_A0));
      reg(R_V0) = ++serial;
    });
    fake_fn(eb::voice_request_stop::address, [this] {
      log.push_back("stop");
      keep(reg(R_A0));
      reg(R_V0) = ++serial;
    });
    fake_fn(eb::voice_request_start::address, [this] {
      log.push_back("start " + std::to_string(psp_load_u32(reg(R_A0))));
      keep(reg(R_A1));
      reg(R_V0) = ++serial;
    });
    // The returned bank is a made-up address that carries the part in its low bits; the count fake
    // subtracts the base again to log which part's bank it was given.
    fake_fn(eb::sound_part_value_get::address, [this] {
      log.push_back("bank of " + std::to_string(reg(R_A0)));
      reg(R_V0) = 0x09200000 + reg(R_A0);
    });
    fake_fn(eb::bank_program_split_count::address, [this] {
      log.push_back("count " + std::to_string(reg(R_A0) - 0x09200000) + " " + std::to_string(reg(R_A1)));
      reg(R_V0) = split_count;
    });
    fake_fn(eb::bank_voice_lookup::address, [this] {
      log.push_back("lookup " + std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)));
      const bool in = reg(R_T0) < key_in_split.size() && key_in_split[reg(R_T0)];
      // The reference is written only on a hit and holds the split number, so split 2 gives
      // 0x5002.
      if (in) psp_store_u32(reg(R_A0), 0x5000 + reg(R_T0));
      reg(R_V0) = in ? 0 : 0x8000000F;
    });
    // Part 2 gives 0x702, which the params fake shifts up by 16 bits: split 0 with key 61 ends as
    // 0x5000 + 0x7020000 + 0x3D, the number logged by the start.
    fake_fn(eb::sound_toc_part_offset::address, [this] { reg(R_V0) = 0x700 + reg(R_A0); });
    fake_fn(eb::bank_voice_params::address, [this] {
      // The reference the lookup filled, the key and the part's base.
      psp_store_u32(reg(R_A0), psp_load_u32(reg(R_A1)) + reg(R_A3) * 0x10000 + reg(R_A2));
    });
    psp_store_u32(TONE_TABLES + 4 * 2, TABLE);
    // The entry count in the header, which bounds both the entry lookup and the chain links.
    psp_store_u32(TABLE + 12, 8);
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u8(entry(i) + 0, 3);  // nothing
      // Link 0xFFFF ends the chain and keeps the result, unlike other links past the count, which
      // turn it into 0.
      psp_store_u16(entry(i) + 22, 0xFFFF);
    }
  }
  // Clears the log and the copied records but leaves the serial running, and takes the modifier as
  // the test last wrote it.
  u32 play(u32 part, u32 index) {
    log.clear();
    records.clear();
    reg(R_A0) = part;
    reg(R_A1) = index;
    reg(R_A2) = MODIFIER;
    call(eb::tone_play::address);
    return reg(R_V0);
  }
  static u32 u16_at(const std::vector<u8>& r, u32 at) { return r[at] | (r[at + 1] << 8); }
  static u32 u32_at(const std::vector<u8>& r, u32 at) { return u16_at(r, at) | (u16_at(r, at + 2) << 16); }
};

TEST_F(TonePlayTest, TablesAndEntries) {
  // One word more than the 16 parts is filled, so a reset that ran past the end would show in the
  // seventeenth.
  for (u32 p = 0; p < 17; ++p) psp_store_u32(TONE_TABLES + 4 * p, 0x55);
  psp_store_u32(TONE_START_HOOK, 0x55);
  call(eb::tone_tables_reset::address);
  EXPECT_EQ(reg(R_V0), 0u);
  for (u32 p = 0; p < 16; ++p) EXPECT_EQ(psp_load_u32(TONE_TABLES + 4 * p), 0u);
  EXPECT_EQ(psp_load_u32(TONE_TABLES + 64), 0x55u);
  EXPECT_EQ(psp_load_u32(TONE_START_HOOK), 0u);
  reg(R_A0) = HOOK_FN;
  call(eb::tone_start_hook_set::address);
  EXPECT_EQ(psp_load_u32(TONE_START_HOOK), HOOK_FN);
  reg(R_A0) = 5;
  reg(R_A1) = TABLE;
  call(eb::tone_table_set::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(TONE_TABLES + 20), TABLE);
  struct Case {
    u32 part, index, result;
  };
  // With eight entries, index 7 is the last valid one; 0xFFFFFFFF must fail as a large unsigned
  // number, and part 4 fails because the reset left its table null.
  for (const Case& c : {Case{5, 0, entry(0)}, Case{5, 7, entry(7)}, Case{5, 8, 0}, Case{5, 0xFFFFFFFF, 0}, Case{4, 0, 0}}) {
    reg(R_A0) = c.part;
    reg(R_A1) = c.index;
    call(eb::tone_entry_get::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.part << " " << c.index;
  }
  // A non-zero value beforehand proves that the routine itself writes the 0.
  reg(R_V0) = 9;
  call(eb::tone_update_noop::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(TonePlayTest, RecordFromEntryAndModifier) {
  const u32 e = entry(1);
  psp_store_u8(e + 0, 1);  // release
  psp_store_u16(e + 4, 0x0031);
  psp_store_u8(e + 7, 60);
  psp_store_u8(e + 8, 0x04);
  psp_store_u8(e + 9, 50);
  psp_store_u8(e + 10, 3);
  psp_store_u8(e + 11, 4);
  psp_store_u8(e + 12, 100);
  psp_store_u8(e + 13, 64);
  psp_store_u16(e + 14, 0xFFF0);
  psp_store_u32(e + 16, 1000);
  psp_store_u8(e + 20, 2);
  psp_store_u8(e + 24, 250);
  struct Case {
    u32 mask;
    std::vector<std::pair<u32, u32>> values;  // bit, value
    u32 key, mode, priority, effect, volume, age, percent;
  };
  // Without bit 31 in the mask the values are added to the entry's, or ORed in for the mode: key
  // 60 + 5 = 65, mode 0x04 | 0x80 = 0x84. With it, only the values whose mask bit is set replace
  // the entry's. Priority is the exception: value 6 is added even though mask 0x80000002 leaves
  // its bit out, giving 53. Value 13 is clamped to 0..255 in both modes, so 250 + 10 gives 255 and
  // 250 - 300 gives 0.
  const Case cases[] = {
      {0, {{1, 5}}, 65, 0x04, 50, 250, 100, 1000, 0},
      {0, {{13, 10}}, 60, 0x04, 50, 255, 100, 1000, 0},
      {0, {{13, static_cast<u32>(-300)}}, 60, 0x04, 50, 0, 100, 1000, 0},
      {0, {{12, 0x80}, {6, 3}, {7, static_cast<u32>(-1)}, {4, 24}, {8, 3}}, 60, 0x84, 53, 250, 99, 1024, 0},
      {0x80000002, {{1, 5}, {6, 3}}, 5, 0x04, 53, 250, 100, 1000, 0},
      {0x80001000, {{12, 0x80}}, 60, 0x80, 50, 250, 100, 1000, 0},
      {0x80002000, {{13, 300}}, 60, 0x04, 50, 255, 100, 1000, 0},
      {0x80000090, {{4, 7}, {7, 33}}, 60, 0x04, 50, 250, 33, 7, 0},
      {0x00000002, {{1, 5}}, 65, 0x04, 50, 250, 100, 1000, 0},  // relative: the mask changes nothing
      {0x80000800, {{11, 9}}, 60, 0x04, 50, 250, 100, 1000, 9},
      {0x80000401, {{0, 9}, {10, 9}}, 60, 0x04, 50, 250, 100, 1000, 0},  // bits 0 and 10 store nothing
  };
  for (const Case& c : cases) {
    // Relative mode adds values whatever the mask says, so leftovers from the previous case would
    // change the record.
    for (u32 k = 0; k < 32; ++k) psp_store_u32(MODIFIER + 4 + 4 * k, 0);
    psp_store_u32(MODIFIER, c.mask);
    for (const auto& [bit, v] : c.values) psp_store_u32(MODIFIER + 4 + 4 * bit, v);
    // Each case posts exactly one release, so the serial follows the case's position in the array.
    EXPECT_EQ(play(2, 1), 101u + static_cast<u32>(&c - cases));
    ASSERT_EQ(records.size(), 1u);
    const auto& r = records[0];
    EXPECT_EQ(u16_at(r, 0), 0x0031u) << c.mask;  // the entry's flags unchanged for a release
    EXPECT_EQ(r[2], c.mode) << c.mask;
    EXPECT_EQ(r[3], c.priority) << c.mask;
    EXPECT_EQ(r[4], 2u);
    EXPECT_EQ(r[5], c.key) << c.mask;
    EXPECT_EQ(r[6], 3u);
    EXPECT_EQ(r[7], 4u);
    EXPECT_EQ(u16_at(r, 8), c.volume) << c.mask;
    // Only the fourth case sets value 8, which raises the entry's 64 to 67.
    EXPECT_EQ(u16_at(r, 10), 64u + (c.mask == 0 && &c == &cases[3] ? 3u : 0u));
    EXPECT_EQ(u16_at(r, 12), 0xFFF0u);
    EXPECT_EQ(r[16], 2u);
    EXPECT_EQ(r[17], c.effect) << c.mask;
    EXPECT_EQ(r[19], c.percent) << c.mask;
    EXPECT_EQ(u32_at(r, 20), c.age) << c.mask;
    // Bytes the entry and modifier do not supply must be zero rather than stale memory.
    EXPECT_EQ(r[14] | r[15] | r[18] | u32_at(r, 24), 0u);
  }
}

TEST_F(TonePlayTest, ChainsAndTypes) {
  // 0: start notes -> 3: nothing -> 5: stop.
  psp_store_u8(entry(0) + 0, 0);
  psp_store_u16(entry(0) + 22, 3);
  psp_store_u8(entry(3) + 0, 3);
  psp_store_u16(entry(3) + 22, 5);
  psp_store_u8(entry(5) + 0, 2);
  psp_store_u32(MODIFIER, 0);
  psp_store_u32(MODIFIER + 4 + 4 * 11, 4);
  // The start returns 101 and the stop 102; the chain reports its last request.
  EXPECT_EQ(play(2, 0), 102u);
  EXPECT_EQ(log, (std::vector<std::string>{"bank of 2", "count 2 0", "lookup 0 0", "start " + std::to_string(0x5000 + 0x7020000),
                                           "stop"}));
  EXPECT_EQ(records[0][19], 4u);
  EXPECT_EQ(records[1][19], 12u);  // value 11 added at every step of the chain
  // An entry that links to itself plays once; type 13 and above do nothing.
  psp_store_u8(entry(6) + 0, 13);
  // Following this link again would never end, so the test also guards against a hang.
  psp_store_u16(entry(6) + 22, 6);
  EXPECT_EQ(play(2, 6), 0u);
  EXPECT_TRUE(log.empty());
  psp_store_u8(entry(6) + 0, 6);  // the table's word 6: stop
  // Only the low 16 bits of the index count, so 0x10006 plays entry 6.
  EXPECT_EQ(play(2, 0x10006), serial);
  EXPECT_EQ(log, (std::vector<std::string>{"stop"}));
  psp_store_u8(entry(6) + 0, 7);  // word 7: nothing keeps the earlier result... of this call: 0
  EXPECT_EQ(play(2, 6), 0u);
  // A link past the table's end drops the result.
  psp_store_u8(entry(6) + 0, 1);
  // The release is still posted before the bad link is met; only its serial is lost.
  psp_store_u16(entry(6) + 22, 9);
  EXPECT_EQ(play(2, 6), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"release"}));
  EXPECT_EQ(play(3, 0), 0u);  // no table
  EXPECT_TRUE(log.empty());
}

TEST_F(TonePlayTest, StartProgramHookAndNotes) {
  psp_store_u8(entry(0) + 0, 0);
  psp_store_u8(entry(0) + 6, 7);
  psp_store_u8(entry(0) + 7, 61);
  psp_store_u32(MODIFIER, 0);
  psp_store_u32(MODIFIER + 4, 0x102);  // program offset: 7 + 0x102, low byte 9 reaches the bank
  struct Flags {
    u32 entry, record;
  };
  // When the entry has 0x10, bit 0x04 becomes the opposite of bit 0x02: 0x0010 gains 0x04, while
  // 0x0016 loses it. Without 0x10, as in 0x0004, the flags pass unchanged. That last case stays in
  // the entry for the hook check below.
  for (const Flags& f : {Flags{0x0012, 0x0012}, Flags{0x0010, 0x0014}, Flags{0x0016, 0x0012}, Flags{0x0004, 0x0004}}) {
    psp_store_u16(entry(0) + 4, f.entry);
    play(2, 0);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(u16_at(records[0], 0), f.record) << f.entry;
  }
  EXPECT_EQ(log[1], "count 2 9");
  // The hook sees record and entry and may move the part.
  psp_store_u32(TONE_START_HOOK, HOOK_FN);
  u32 seen_entry = 0;
  fake_fn(HOOK_FN, [&, this] {
    seen_entry = reg(R_A1);
    EXPECT_EQ(psp_load_u16(reg(R_A0)), 0x0004u);
    // Byte 4 of the record is the part; since the hook runs before the bank is fetched, the notes
    // then come from part 5's bank.
    psp_store_u8(reg(R_A0) + 4, 5);
  });
  play(2, 0);
  EXPECT_EQ(seen_entry, entry(0));
  EXPECT_EQ(log[0], "bank of 5");
  EXPECT_EQ(records[0][4], 5u);
  psp_store_u32(TONE_START_HOOK, 0);
  // Three splits, the key in splits 0 and 2: two starts, the second's serial.
  split_count = 3;
  key_in_split = {true, false, true};
  const u32 before = serial;
  // Split 1 is looked up but posts nothing, and the search goes on to split 2 instead of stopping
  // there.
  EXPECT_EQ(play(2, 0), before + 2);
  EXPECT_EQ(log, (std::vector<std::string>{"bank of 2", "count 2 9", "lookup 61 0", "start " + std::to_string(0x5000 + 0x702003D),
                                           "lookup 61 1", "lookup 61 2", "start " + std::to_string(0x5002 + 0x702003D)}));
  // No splits or a refused count: nothing posted, 0.
  for (const u32 count : {0u, 0x8000000Eu}) {
    split_count = count;
    EXPECT_EQ(play(2, 0), 0u);
    // Just the bank and count lines: no split was looked up.
    EXPECT_EQ(log.size(), 2u);
  }
  // Splits that hold no key: 0.
  split_count = 2;
  key_in_split = {false, false};
  EXPECT_EQ(play(2, 0), 0u);
  // Called on its own, the note start keeps the caller's registers.
  split_count = 1;
  key_in_split = {true};
  constexpr u32 RECORD = 0x08C02000;
  // The note start reads the part from the record, so this byte has to be in place before the
  // call.
  psp_store_u8(RECORD + 4, 2);
  reg(R_A0) = RECORD;
  reg(R_A1) = 0x309;
  call(eb::tone_start_notes::address);
  EXPECT_EQ(reg(R_V0), serial);
  // So does the program start (entry flags 0x0004 kept), which goes on into the notes.
  psp_store_u16(entry(0) + 4, 0x0004);
  reg(R_A0) = entry(0);
  reg(R_A1) = RECORD;
  reg(R_A2) = 0x309;
  call(eb::tone_start_program::address);
  EXPECT_EQ(psp_load_u16(RECORD), 0x0004u);
  EXPECT_EQ(reg(R_V0), serial);
}

}  // namespace
