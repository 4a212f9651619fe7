// The receiving side of the actor sync: the type jump, the sender test, the five applies with
// their order of steps, the flag byte, the kind read hooks and the state record replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Fixed guest addresses for the blocks the tests fill in. Offsets from GAME_STATE reach as far as
// 0x6AF0E in the type 5 test, which is 0x08CFAF0E and lies beyond METHODS, so a block that is
// moved or added has to stay clear of that spot too.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 MSG = 0x08C80000;
constexpr u32 GAME_STATE = 0x08C90000;
constexpr u32 AREA_MANAGER = 0x08CA0000;
constexpr u32 TASK_WORLD = 0x08CB0000;
constexpr u32 VT = 0x08CC0000;
constexpr u32 METHODS = 0x08CD0000;  // the virtual methods: METHODS + offset
// Kind 33 is on none of the read hook lists, so a test that keeps this kind sees no "read hook"
// entry in its log.
constexpr u32 KIND = 33;
u32 params(u32 kind) { return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind; }
// Upper case, without prefix or padding, so the expected log strings must be written the same way:
// 0x76 gives "76" and 0 gives "0".
std::string hex(u32 v) {
  char s[16];
  std::snprintf(s, sizeof s, "%X", v);
  return s;
}

// Runs the real receive code on one actor in emulated memory. The calls it makes outwards are
// replaced by fakes that append a line to a shared log, so a test can compare both the stored
// fields and the exact order of the steps.
class ActorSyncReceiveTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // These fixed addresses hold pointers, not the objects themselves, so they must be filled
    // before the code under test runs.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(0x09C121B0, TASK_WORLD);
    // Player records are 140 bytes apart, and a 1 at offset 48 marks one as taking part. Players 1
    // and 2 are marked. Player 3 is left out on purpose, because the sender test relies on it
    // being refused.
    psp_store_u8(GAME_STATE + 48 + 140 * 1, 1);
    psp_store_u8(GAME_STATE + 48 + 140 * 2, 1);
    const u32 applies[] = {gt::actor_sync_apply_type1::address, gt::actor_sync_apply_type2::address,
                           gt::actor_sync_apply_type3::address, gt::actor_sync_apply_type4::address,
                           gt::actor_sync_apply_type5::address};
    // The jump table is indexed by the message type itself, so type 1 sits at entry 1 (0x09C0D034)
    // and type 5 at entry 5. The real apply functions are entered here, which makes receive()
    // cover the dispatch as well.
    for (u32 t = 0; t < 5; ++t) psp_store_u32(0x09C0D030 + 4 * (t + 1), applies[t]);
    // The target resolver copies triple B back for real; every kind's handler is its finish.
    for (u32 k = 0; k < 14; ++k) psp_store_u32(0x09C0D0B0 + 4 * k, 0x09AD1B84);
    // The header read returns its results through two pointers: message byte 3 goes to the first
    // and byte 2, the type, to the second. This is why message() puts the type at offset 2.
    fake_fn(eb::net_message_header_read::address, [] {
      EXPECT_EQ(kit::reg(R_A2), MSG);
      psp_store_u8(kit::reg(R_A0), psp_load_u8(MSG + 3));
      psp_store_u8(kit::reg(R_A1), psp_load_u8(MSG + 2));
    });
    fake_fn(eb::area_list_index_of::address, [] { kit::reg(R_V0) = 0; });  // for the state records
    // Area index n comes back as 100 + n, so an expected 103 further down proves that index 3 was
    // taken out of the message.
    fake_fn(eb::area_list_entry_at::address, [] {
      EXPECT_EQ(kit::reg(R_A0), AREA_MANAGER);
      kit::reg(R_V0) = 100 + kit::reg(R_A1);
    });
    psp_store_u32(ACTOR, VT);
    // Each offset in the fake virtual table leads to its own logging fake. The read hooks lie 4
    // bytes apart by message type: 188 for type 1, 192 for type 2, 196 for type 3 and 200 for type
    // 4.
    for (const u32 off : {72u, 136u, 188u, 192u, 196u, 200u, 228u}) {
      psp_store_u32(VT + off, METHODS + off);
      fake_fn(METHODS + off, [this, off] {
        EXPECT_EQ(kit::reg(R_A0), ACTOR);
        if (off == 136) {
          // The entry shows the action set, the action number and the third argument in hex, so
          // "enter 76 77 0" means the pair (0x76, 0x77) with 0.
          log.push_back("enter " + hex(kit::reg(R_A1)) + " " + hex(kit::reg(R_A2)) + " " + hex(kit::reg(R_A3)));
        } else if (off >= 188 && off <= 200) {
          EXPECT_EQ(kit::reg(R_A1), MSG);
          log.push_back("read hook " + std::to_string(off));
        } else {
          log.push_back("method " + std::to_string(off));
        }
      });
    }
    const struct {
      u32 address;
      const char* name;
    } steps[] = {
        {gt::actor_action_start_followup::address, "followup"},
        {gt::actor_begin_action::address, "begin"},
        {gt::actor_state_apply::address, "state apply"},
        {gt::actor_copy_slots_1284_to_1290::address, "copy to B"},
    };
    for (const auto& s : steps) {
      const std::string name = s.name;
      // The name is captured by value because the fakes run long after this loop and its array are
      // gone.
      fake_fn(s.address, [this, name] {
        EXPECT_EQ(kit::reg(R_A0), ACTOR);
        log.push_back(name);
      });
    }
    // The argument is logged because it tells which message byte was used: 0x7D is pattern byte 61
    // (61 + 0x40) and 0x7B is byte 59.
    fake_fn(gt::actor_set_1908_bits::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      log.push_back("1908 " + hex(kit::reg(R_A1)));
    });
    fake_fn(gt::actor_hp_percent_bracket::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      log.push_back("bracket " + hex(kit::reg(R_A1)));
    });
    fake_fn(gt::actor_part_break_effects::address, [this] { log.push_back("breaks " + hex(kit::reg(R_A1))); });
    psp_store_u8(ACTOR + 488, KIND);
    // A 1 here puts the actor in play. Tests set it to 0 to show that the action pair is then
    // refused.
    psp_store_u8(ACTOR + 468, 1);
    // A recognisable value in the kind's parameters, which must turn up at actor offset 1214 once
    // a message brings status 1.
    psp_store_u16(params(KIND) + 328, 0x0328);
    // The upper limit for the value at 1172. It is set very high so that the 10,000 added by an
    // action start is not cut off unless a test lowers the limit.
    psp_store_u32(ACTOR + 1188, 0x7FFFFFFF);
  }
  // A message of the type with a recognisable payload: byte i = i + 0x40, the position floats
  // 1.5, 2.5, 3.5, then what the test sets.
  void message(u32 type) {
    // The pattern makes the source of a field readable from its value: bytes 24 and 25 hold 0x58
    // and 0x59, which load as the little-endian halfword 0x5958. The pattern is written first and
    // the fixed fields over it, so a test must call message() before its own stores into MSG.
    for (u32 i = 4; i < 64; ++i) psp_store_u8(MSG + i, i + 0x40);
    psp_store_u8(MSG, 64);
    psp_store_u8(MSG + 1, 0);
    psp_store_u8(MSG + 2, type);
    psp_store_u8(MSG + 3, 8);
    psp_store_float(MSG + 12, 1.5f);
    psp_store_float(MSG + 16, 2.5f);
    psp_store_float(MSG + 20, 3.5f);
    for (u32 r = 0; r < 9; ++r) psp_store_u16(MSG + 34 + 2 * r, 0);  // no break counts rise
  }
  // Takes the full path: header read, jump by type, then the apply. The log is cleared first, so
  // it describes this one call.
  void receive(u32 sender) {
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = sender;
    reg(R_A2) = MSG;
    run(gt::actor_network_sync_receive::address);
  }
  // Calls the flag step directly, without a message, so that single bits can be tried against a
  // prepared actor state.
  void flags(u32 f) {
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = f;
    run(gt::actor_sync_flags_apply::address);
  }
  std::vector<std::string> log;
};

// Sets the old fields to values that differ from the message, so a step that is left out shows up.
// The log fixes the order: the follow-up, the 1908 bits and the part breaks come before the action
// is entered, and the flag byte is applied last.
TEST_F(ActorSyncReceiveTest, TypeOneTakesTheSendersState) {
  message(1);
  // Two area indices share this byte. The low nibble 3 becomes area 103 at offset 666, and the
  // high nibble 7 becomes the previous area 107 at 1342.
  psp_store_u8(MSG + 62, 0x73);
  // 0x06 is binary 0110: bit 0 is the status (0), bit 1 the action start, and the bits from 2 up
  // the zone value 1 that is expected at 1206.
  psp_store_u8(MSG + 63, 0x06);  // the action start, zone bits 1, status 0
  // The top bit is set to prove sign extension: the halfword 0x8001 must arrive at 1044 as
  // 0xFFFF8001.
  psp_store_u16(MSG + 56, 0x8001);
  // A value other than zero means this counter is running, and just then the message's halfword at
  // 52 replaces it. The next test starts from 0 and expects it to stay 0.
  psp_store_u16(ACTOR + 1360, 5);
  psp_store_u16(MSG + 52, 0xFFF0);
  // Bit 8 must be cleared by the action start while the low bits survive, so 0x103 becomes 0x3.
  psp_store_u32(ACTOR + 1592, 0x103);
  psp_store_u8(ACTOR + 1209, 1);
  psp_store_u8(ACTOR + 1399, 9);
  psp_store_u8(ACTOR + 1757, 9);
  psp_store_u32(ACTOR + 1172, 5);
  // With the limit at 8000, 5 + 10,000 = 10,005 is cut to 8000. The type 3 test leaves the limit
  // high and sees the full 10,005.
  psp_store_u32(ACTOR + 1188, 8000);
  // Status 0 lets the held player go (the player table is asked).
  psp_store_u8(ACTOR + 1210, 0x01);
  fake_fn(eb::player_table_get::address, [] { kit::reg(R_V0) = 0; });
  psp_store_u16(MSG + 34, 0x1123);  // part 0: a break and gauge 0x123
  psp_store_u16(MSG + 50, 0x4567);
  // Just the low byte names the sender: 0x102 counts as player 2, who takes part.
  receive(0x102);
  EXPECT_EQ(psp_load_u16(ACTOR + 1408), 0x123u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1410), 1u);
  // Part entries are 8 bytes apart from 1408, so the ninth halfword, at message offset 50, lands
  // at 1408 + 64 = 1472. Unlike part 0 it is stored whole, with no break count split off its top
  // nibble.
  EXPECT_EQ(psp_load_u16(ACTOR + 1472), 0x4567u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1210), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + 512), 1.5f);
  EXPECT_EQ(psp_load_float(ACTOR + 516), 2.5f);
  EXPECT_EQ(psp_load_float(ACTOR + 520), 3.5f);
  EXPECT_EQ(psp_load_u32(ACTOR + 496), 0x5958u);  // bytes 24, 25 zero-extended
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x5B5Au);
  EXPECT_EQ(psp_load_u32(ACTOR + 504), 0x5D5Cu);
  // Byte 5 goes to 1290, bytes 8 and 9 to 1292, and bytes 6 and 7 to 1294. Triple A holds the same
  // three values in a rotated order, at 1286, 1288 and 1284, so the two triples can't be compared
  // slot by slot.
  EXPECT_EQ(psp_load_u16(ACTOR + 1290), 0x45u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1292), 0x4948u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1294), 0x4746u);
  // The slot copy back to triple A by the resolver.
  EXPECT_EQ(psp_load_u16(ACTOR + 1286), 0x45u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1288), 0x4948u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1284), 0x4746u);
  EXPECT_EQ(psp_load_u16(ACTOR + 666), 103u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1342), 107u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0xFFFF8001u);
  EXPECT_EQ(psp_load_u16(ACTOR + 802), 0x7B7Au);
  EXPECT_EQ(psp_load_u16(ACTOR + 740), 0x4B4Au);
  EXPECT_EQ(psp_load_u16(ACTOR + 1360), 0xFFF0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x3u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1172), 8000u);  // +10,000 up to the limit
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1209), 0u);
  // The action pair comes from message bytes 54 and 55 (0x36 + 0x40 = 0x76). Types 2 and 3 carry
  // theirs at 52 and 53.
  EXPECT_EQ(psp_load_u8(ACTOR + 664), 0x76u);
  EXPECT_EQ(psp_load_u8(ACTOR + 665), 0x77u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1768), 1u);  // a record of origin 0 queued
  EXPECT_EQ(psp_load_u8(ACTOR + 1770), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1399), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1757), 0u);
  // Byte 32 = 0x60: bit 5 with the bracket, bit 6 with method 72 and the begin.
  EXPECT_EQ(log, (std::vector<std::string>{"followup", "1908 7D", "breaks 1", "enter 76 77 0", "bracket 0", "method 72",
                                           "begin"}));
}

TEST_F(ActorSyncReceiveTest, TypeOneStatusAreasAndTheHeldActionPair) {
  message(1);
  psp_store_u8(MSG + 32, 0x04);
  // The low nibble is area index 3 again, but a high nibble of 15 means there is no previous area,
  // which is stored as 0xFFFF and not as 115.
  psp_store_u8(MSG + 62, 0xF3);
  // Status 1 without the action start bit, so no "followup" entry may appear in the log.
  psp_store_u8(MSG + 63, 0x01);
  psp_store_u16(ACTOR + 1360, 0);
  receive(1);
  EXPECT_EQ(psp_load_u16(ACTOR + 666), 103u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1342), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(ACTOR + 1360), 0u);  // not running: kept
  EXPECT_EQ(psp_load_u8(ACTOR + 1209), 1u);
  // Status 1 copies the halfword at offset 328 of the kind's parameters to the actor.
  EXPECT_EQ(psp_load_u16(ACTOR + 1214), 0x0328u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1402), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"1908 7D", "enter 76 77 0"}));
  // Kind 28 in action (5, 4) keeps it; so does an actor not in play. The flags still apply.
  for (const u32 mode : {1u, 0u}) {
    SCOPED_TRACE(mode);
    psp_store_u8(ACTOR + 468, mode);
    // Each pass has a single reason to refuse the pair: kind 28 while in play, then the ordinary
    // kind while not in play.
    psp_store_u8(ACTOR + 488, mode == 1 ? 28 : KIND);
    psp_store_u8(ACTOR + 664, 5);
    psp_store_u8(ACTOR + 665, 4);
    // The first state record's countdown. With 0 stored here, a 0 afterwards shows that no record
    // was queued.
    psp_store_u16(ACTOR + 1768, 0);
    psp_store_u8(ACTOR + 1402, 0);
    receive(2);
    EXPECT_EQ(psp_load_u8(ACTOR + 664), 5u);
    EXPECT_EQ(psp_load_u8(ACTOR + 665), 4u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1768), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1402), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"1908 7D"}));
  }
  // Kind 28 in another action takes the pair.
  psp_store_u8(ACTOR + 468, 1);
  psp_store_u8(ACTOR + 488, 28);
  psp_store_u8(ACTOR + 665, 3);
  receive(2);
  EXPECT_EQ(psp_load_u8(ACTOR + 664), 0x76u);
}

TEST_F(ActorSyncReceiveTest, IgnoredSendersAndTypes) {
  message(1);
  // 9.0 marks the position as untouched, since a message that is applied would write 1.5 here.
  psp_store_float(ACTOR + 512, 9.0f);
  receive(3);  // player 3 does not take part
  EXPECT_EQ(psp_load_float(ACTOR + 512), 9.0f);
  EXPECT_TRUE(log.empty());
  // Types on both sides of the valid range 1 to 5. Player 1 is an accepted sender, so the type
  // alone can be the reason nothing happens.
  for (const u32 type : {0u, 6u, 7u, 255u}) {
    message(type);
    receive(1);
    EXPECT_EQ(psp_load_float(ACTOR + 512), 9.0f) << type;
    EXPECT_TRUE(log.empty()) << type;
  }
  for (const u32 type : {2u, 3u}) {
    message(type);
    // The low byte of 0x103 is player 3, so types 2 and 3 refuse this sender just as type 1 does.
    receive(0x103);
    EXPECT_EQ(psp_load_float(ACTOR + 512), 9.0f) << type;
    EXPECT_EQ(psp_load_u16(ACTOR + 740), 0u) << type;
    EXPECT_TRUE(log.empty()) << type;
  }
}

TEST_F(ActorSyncReceiveTest, FlagByteBitByBit) {
  struct Case {
    const char* what;
    // The state before the call. In the actor these are offset 1314 (full), 1220 (expiry), 1402,
    // 1298, 976 (marker), 978 (countdown) and 1592 (motion).
    u32 flags, full, expiry, b1402, b1298, marker, countdown, motion;
    u32 full_after, expiry_after, b1402_after, b1298_after, marker_after, countdown_after, motion_after;
    std::vector<std::string> log;
  };
  // The rows hold the flags, seven values before, seven after, and the log. Most bits act on a
  // change only: in "marker set" 0x10 finds marker 0 and stores 1 with countdown 18000, while
  // "marker kept" finds 3 and 77 and leaves both. A clear bit ends the reaction by setting expiry
  // to 1, and it clears the marker and motion bit 5, but it never resets 1402 or 1298. In 0x1C0
  // bit 8 has no effect.
  const Case cases[] = {
      {"gauge 4 filled", 0x01, 0, 0, 0, 0, 0, 0, 0, 0x04, 0, 0, 0, 0, 0, 0, {}},
      {"gauge 4 filled beside gauge 1", 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0x05, 0, 0, 0, 0, 0, 0, {}},
      {"gauge 4 already full", 0x01, 0x04, 0, 0, 0, 0, 0, 0, 0x04, 0, 0, 0, 0, 0, 0, {}},
      {"pending reaction", 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {"method 228"}},
      {"reaction running", 0x02, 0, 7, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, {}},
      {"reaction ended here", 0x00, 0, 7, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, {}},
      {"bytes set to 2", 0x0C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 0, {}},
      {"bytes kept", 0x0C, 0, 0, 0xFF, 5, 0, 0, 0, 0, 0, 0xFF, 5, 0, 0, 0, {}},
      {"bytes never cleared", 0x00, 0, 0, 3, 3, 0, 0, 0, 0, 0, 3, 3, 0, 0, 0, {}},
      {"marker set", 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 18000, 0, {}},
      {"marker kept", 0x10, 0, 0, 0, 0, 3, 77, 0, 0, 0, 0, 0, 3, 77, 0, {}},
      {"marker cleared", 0x00, 0, 0, 0, 0, 3, 77, 0, 0, 0, 0, 0, 0, 0, 0, {}},
      {"bracket", 0x20, 0, 0, 0, 0, 0, 0, 0x1, 0, 0, 0, 0, 0, 0, 0x1, {"bracket FFFF8123"}},
      {"bracket already", 0x20, 0, 0, 0, 0, 0, 0, 0x21, 0, 0, 0, 0, 0, 0, 0x21, {}},
      {"bracket off", 0x00, 0, 0, 0, 0, 0, 0, 0x21, 0, 0, 0, 0, 0, 0, 0x1, {}},
      {"begin twice", 0x1C0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {"method 72", "begin", "begin"}},
      {"begin", 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {"begin"}},
      {"begin after the area hook", 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {"method 72", "begin"}},
  };
  psp_store_u16(ACTOR + 1104, 10);
  // A negative halfword, so the bracket call must receive it sign-extended, as FFFF8123.
  psp_store_u16(ACTOR + 1392, 0x8123);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u8(ACTOR + 1314, c.full);
    psp_store_u16(ACTOR + 904, 0);
    psp_store_u16(ACTOR + 1220, c.expiry);
    psp_store_u8(ACTOR + 1402, c.b1402);
    psp_store_u8(ACTOR + 1298, c.b1298);
    psp_store_u8(ACTOR + 976, c.marker);
    psp_store_u16(ACTOR + 978, c.countdown);
    psp_store_u32(ACTOR + 1592, c.motion);
    psp_store_u8(ACTOR + 1758, 2);
    flags(c.flags);
    EXPECT_EQ(psp_load_u8(ACTOR + 1314), c.full_after);
    EXPECT_EQ(psp_load_u16(ACTOR + 1220), c.expiry_after);
    EXPECT_EQ(psp_load_u8(ACTOR + 1402), c.b1402_after);
    EXPECT_EQ(psp_load_u8(ACTOR + 1298), c.b1298_after);
    EXPECT_EQ(psp_load_u8(ACTOR + 976), c.marker_after);
    EXPECT_EQ(psp_load_u16(ACTOR + 978), c.countdown_after);
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), c.motion_after);
    // Bit 6 or bit 7 alone is enough to clear this byte; without them the 2 stored above has to
    // survive.
    EXPECT_EQ(psp_load_u8(ACTOR + 1758), (c.flags & 0xC0) != 0 ? 0u : 2u);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(ActorSyncReceiveTest, KindReadHooksByType) {
  struct Case {
    u32 kind, type;
    std::vector<std::string> log;
  };
  // These rows check which hook is called. In the last one the byte store already cuts kind 0x107
  // to 7, while type 0x101 reaches the function whole in its register and must be read there as 1.
  const Case cases[] = {
      {84, 4, {"read hook 200"}}, {84, 1, {}}, {51, 4, {"read hook 200"}}, {58, 2, {"read hook 192"}},
      {45, 2, {}},                {45, 3, {"read hook 196"}}, {7, 1, {"read hook 188"}}, {7, 5, {}},
      {33, 1, {}},                {0x107, 0x101, {"read hook 188"}},  // low bytes
  };
  // The kinds that have a read hook, indexed by type - 1. Types 1 and 3 share the same ten kinds,
  // type 2 has four of them, and type 4 adds 84 and 51 to the ten.
  const std::vector<u32> lists[4] = {{45, 15, 65, 64, 58, 60, 54, 55, 50, 7},
                                     {58, 55, 50, 7},
                                     {45, 15, 65, 64, 58, 60, 54, 55, 50, 7},
                                     {84, 51, 45, 15, 65, 64, 58, 60, 54, 55, 50, 7}};
  // The sweep proves the lists are complete in both directions: a listed kind logs exactly one
  // call and any other kind below 90 logs none.
  for (u32 type = 1; type <= 4; ++type) {
    for (u32 kind = 0; kind < 90; ++kind) {
      psp_store_u8(ACTOR + 488, kind);
      log.clear();
      reg(R_A0) = ACTOR;
      reg(R_A1) = type;
      reg(R_A2) = MSG;
      run(gt::actor_sync_kind_read_hook::address);
      const auto& l = lists[type - 1];
      const bool listed = std::find(l.begin(), l.end(), kind) != l.end();
      EXPECT_EQ(log.size(), listed ? 1u : 0u) << type << " " << kind;
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.type);
    psp_store_u8(ACTOR + 488, c.kind);
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.type;
    reg(R_A2) = MSG;
    run(gt::actor_sync_kind_read_hook::address);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(ActorSyncReceiveTest, TypeTwoMovesOnlyForANewActionPair) {
  struct Case {
    u32 mode, set, number;
    bool moves;
  };
  // The message carries the pair (0x74, 0x75). The second and third rows show that one matching
  // half is enough to block the move; both the set and the number must differ, and the actor must
  // be in play.
  const Case cases[] = {{1, 1, 2, true}, {1, 0x74, 2, false}, {1, 1, 0x75, false}, {0, 1, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.set << " " << c.number);
    message(2);
    // The low nibble 2 is the area (102), which is taken with a move only. The high nibble 5 is
    // the previous area (105), which is taken in any case.
    psp_store_u8(MSG + 58, 0x52);
    psp_store_u8(MSG + 59, 0x01);
    // With no flag bits set, the log holds nothing but the steps of the apply itself.
    psp_store_u8(MSG + 32, 0);
    psp_store_u8(ACTOR + 468, c.mode);
    psp_store_u8(ACTOR + 664, c.set);
    psp_store_u8(ACTOR + 665, c.number);
    psp_store_float(ACTOR + 512, 9.0f);
    psp_store_u16(ACTOR + 666, 1);
    psp_store_u8(ACTOR + 1209, 0);
    psp_store_u16(ACTOR + 1768, 0);
    receive(2);
    EXPECT_EQ(psp_load_u16(ACTOR + 740), 0x4B4Au);
    EXPECT_EQ(psp_load_u16(ACTOR + 1342), 105u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1209), 1u);
    EXPECT_EQ(psp_load_float(ACTOR + 512), c.moves ? 1.5f : 9.0f);
    EXPECT_EQ(psp_load_u16(ACTOR + 666), c.moves ? 102u : 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + 664), c.moves ? 0x74u : c.set);
    EXPECT_EQ(psp_load_u8(ACTOR + 665), c.moves ? 0x75u : c.number);
    EXPECT_EQ(psp_load_u16(ACTOR + 1768), c.moves ? 1u : 0u);
    if (c.moves) {
      EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x5B5Au);
      EXPECT_EQ(psp_load_u16(ACTOR + 1290), 0x45u);
      EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0x7776u);
      EXPECT_EQ(psp_load_u16(ACTOR + 802), 0x7978u);
      EXPECT_EQ(log, (std::vector<std::string>{"enter 74 75 0"}));
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
  // Previous area 15: none.
  message(2);
  psp_store_u8(MSG + 58, 0xF2);
  receive(1);
  EXPECT_EQ(psp_load_u16(ACTOR + 1342), 0xFFFFu);
}

TEST_F(ActorSyncReceiveTest, TypeThreeStateAndTheKindsFollowUp) {
  struct Case {
    u32 kind, set, number;
    bool applies;
  };
  // The follow-up depends on the kind and the exact pair. Set 4 is needed throughout, with number
  // 4 for kind 81, 20 for kinds 40 and 78, 17 for kind 17, and 15 for kinds 1, 43 and 44. The last
  // four rows each miss one of these conditions.
  const Case cases[] = {{81, 4, 4, true},   {40, 4, 20, true}, {78, 4, 20, true}, {17, 4, 17, true},
                        {1, 4, 15, true},   {43, 4, 15, true}, {44, 4, 15, true},
                        {1, 4, 14, false},  {1, 3, 15, false}, {33, 4, 0, false}, {81, 4, 15, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.set << " " << c.number);
    message(3);
    psp_store_u8(MSG + 52, c.set);
    psp_store_u8(MSG + 53, c.number);
    psp_store_u8(MSG + 60, 0x0A);  // the action start, zone bits 2, status 0
    psp_store_u8(MSG + 32, 0);
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u32(ACTOR + 1592, 0x100);
    psp_store_u32(ACTOR + 1172, 5);
    psp_store_u16(ACTOR + 1768, 0);
    psp_store_u8(ACTOR + 1757, 4);
    psp_store_u8(ACTOR + 1399, 0x33);
    receive(1);
    EXPECT_EQ(psp_load_float(ACTOR + 520), 3.5f);
    EXPECT_EQ(psp_load_u16(ACTOR + 1294), 0x4746u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1172), 10005u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + 664), c.set);
    EXPECT_EQ(psp_load_u8(ACTOR + 665), c.number);
    EXPECT_EQ(psp_load_u16(ACTOR + 1768), 1u);
    EXPECT_EQ(psp_load_u16(ACTOR + 740), 0x4B4Au);
    EXPECT_EQ(psp_load_u16(ACTOR + 1766), 0x7978u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0x7776u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1757), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1399), 0u);
    std::vector<std::string> expected = {"followup", "1908 7B", "enter " + hex(c.set) + " " + hex(c.number) + " 0"};
    // The state apply has to come after the action is entered, so it is the last entry.
    if (c.applies) expected.push_back("state apply");
    EXPECT_EQ(log, expected);
  }
  // Not in play: no action; status 1 from bit 0.
  message(3);
  psp_store_u8(MSG + 60, 0x01);
  psp_store_u8(MSG + 32, 0);
  psp_store_u8(ACTOR + 468, 0);
  psp_store_u8(ACTOR + 1209, 0);
  receive(1);
  EXPECT_EQ(psp_load_u8(ACTOR + 1209), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"1908 7B"}));
}

TEST_F(ActorSyncReceiveTest, TypeFourHandsControlOver) {
  struct Case {
    u32 kind, set, local;
    bool moves, takes_hp, takes_over;
    u32 motion_after;
  };
  // The local player is compared with message byte 59, which holds 0x7B: a match takes control
  // over, as in the first row, while local player 3 or 1 does not. Kind 2 keeps its position but
  // takes the rest, kind 36 in set 5 keeps both position and hit points, and kind 76 gets motion
  // bit 4 as well.
  const Case cases[] = {
      {33, 0, 0x7B, true, true, true, 0x100},  {2, 0, 0x7B, false, true, true, 0x100},
      {36, 5, 1, false, false, false, 0x100},  {76, 0, 0x7B, true, true, true, 0x110},
      {88, 0, 3, true, true, false, 0x100},   {84, 0, 3, true, true, false, 0x100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    message(4);
    psp_store_u8(MSG + 52, c.set);
    // A time above zero while 1108 is 0 starts gauge 4: the time is stored, bit 2 is set in 1314,
    // and 904 and 1106 go back to 0.
    psp_store_u16(MSG + 54, 0x0123);
    psp_store_u8(MSG + 60, 0xF4);
    // The value 0x06 gives zone 1 and sets motion bit 8 (0x100). The second half of the test sends
    // 0 and expects that bit to be cleared.
    psp_store_u8(MSG + 61, 0x06);
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u8(GAME_STATE + 40, c.local);
    psp_store_u8(ACTOR + 1755, 0);
    psp_store_u32(ACTOR + 1592, 0);
    psp_store_float(ACTOR + 512, 9.0f);
    psp_store_u16(ACTOR + 740, 7);
    psp_store_u8(TASK_WORLD + 4728, 1);
    psp_store_u16(ACTOR + 1108, 0);
    psp_store_u8(ACTOR + 1314, 0);
    psp_store_u16(ACTOR + 904, 9);
    psp_store_u16(ACTOR + 1106, 9);
    psp_store_u16(MSG + 36, 0x0456);  // part 1's gauge
    psp_store_u16(ACTOR + 1416, 0);
    psp_store_u8(ACTOR + 1399, 0x33);
    psp_store_u8(ACTOR + 1757, 0x44);
    receive(3);  // no sender test
    EXPECT_EQ(psp_load_u16(ACTOR + 1416), 0x456u);
    EXPECT_EQ(psp_load_float(ACTOR + 512), c.moves ? 1.5f : 9.0f);
    EXPECT_EQ(psp_load_u16(ACTOR + 740), c.takes_hp ? 0x4B4Au : 7u);
    EXPECT_EQ(psp_load_u8(ACTOR + 976), 0x7Au);
    EXPECT_EQ(psp_load_u16(ACTOR + 978), 0x7978u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1756), 0x7Bu);
    EXPECT_EQ(psp_load_u16(ACTOR + 1286), 0x45u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1290), 0x45u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1292), 0x4948u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1294), 0x4746u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), 1u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1108), 0x0123u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1314), 0x04u);
    EXPECT_EQ(psp_load_u16(ACTOR + 904), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1106), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 666), 104u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1342), 0xFFFFu);
    EXPECT_EQ(psp_load_u8(ACTOR + 1755), c.takes_over ? 1u : 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1592), c.motion_after);
    EXPECT_EQ(psp_load_u8(TASK_WORLD + 4728), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1399), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1757), 0u);
    if (c.kind == 84) {
      EXPECT_EQ(log, (std::vector<std::string>{"1908 60", "read hook 200"}));
    } else {
      // Message byte 32 is 0x60 here, yet no "bracket", "method 72" or "begin" follows: type 4
      // hands that value to the 1908 step and does not run the flag step.
      EXPECT_EQ(log, (std::vector<std::string>{"1908 60"}));
    }
  }
  // Gauge 4 in effect already: only its time is taken; a time of 0 takes nothing else.
  message(4);
  psp_store_u16(MSG + 54, 0);
  psp_store_u8(MSG + 60, 0x13);
  psp_store_u8(MSG + 61, 0);
  psp_store_u32(ACTOR + 1592, 0x100);
  psp_store_u8(ACTOR + 1314, 0);
  psp_store_u16(ACTOR + 904, 9);
  psp_store_u16(ACTOR + 1108, 5);
  receive(3);
  EXPECT_EQ(psp_load_u16(ACTOR + 1108), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1314), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 904), 9u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1342), 101u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0u);
  psp_store_u16(MSG + 54, 0x0123);
  // The call before left 0 here, so the gauge must be marked as in effect again. Otherwise the new
  // time would start it afresh and set its bit in 1314.
  psp_store_u16(ACTOR + 1108, 5);
  receive(3);
  EXPECT_EQ(psp_load_u16(ACTOR + 1108), 0x0123u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1314), 0u);
}

TEST_F(ActorSyncReceiveTest, TypeFiveStandsInForAnActorElsewhere) {
  // The arguments after the actor. On the PSP the fifth and later ones travel in t0 onwards, so
  // all six can be read from registers.
  struct Proxy {
    u32 a1, a2, a3, t0, t1, t2;
  };
  std::vector<Proxy> proxies;
  fake_fn(gs::actor_proxy_object_create::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    proxies.push_back({kit::reg(R_A1), kit::reg(R_A2), kit::reg(R_A3), kit::reg(R_T0), kit::reg(R_T1), kit::reg(R_T2)});
  });
  message(5);
  psp_store_u16(MSG + 6, 0x8765);
  // The low nibble 6 gives area 106, the area that is compared with the one being shown.
  psp_store_u8(MSG + 8, 0xF6);
  psp_store_u16(GAME_STATE + 0x6AF0E, 106);  // the area shown: nothing
  // Player 0 is not marked as taking part, yet the later calls with the same sender are obeyed, so
  // here it is the matching area that stops the message.
  receive(0);
  EXPECT_TRUE(proxies.empty());
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0u);
  psp_store_u16(GAME_STATE + 0x6AF0E, 7);
  psp_store_u8(ACTOR + 488, 81);
  psp_store_u8(ACTOR + 696, 0x10);
  psp_store_u8(ACTOR + 768, 5);
  receive(0);
  ASSERT_EQ(proxies.size(), 1u);
  EXPECT_EQ(proxies[0].a1, 106u);
  // The position is passed as a pointer into the message, not as a copy.
  EXPECT_EQ(proxies[0].a2, MSG + 12);
  EXPECT_EQ(proxies[0].a3, 0xFFFF8765u);
  EXPECT_EQ(proxies[0].t0, 1u);
  EXPECT_EQ(proxies[0].t1, 84u);
  EXPECT_EQ(proxies[0].t2, 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x6000u);
  EXPECT_EQ(psp_load_u8(ACTOR + 696), 0x11u);
  EXPECT_EQ(psp_load_u8(ACTOR + 768), 0u);
  receive(0);  // taken once only
  EXPECT_EQ(proxies.size(), 1u);
  psp_store_u32(ACTOR + 1592, 0);
  psp_store_u8(ACTOR + 488, KIND);
  receive(0);
  ASSERT_EQ(proxies.size(), 2u);
  EXPECT_EQ(proxies[1].t0, 0u);
  EXPECT_EQ(proxies[1].t1, 0u);
}

// Adds the queue of state records to the fixture. A record is 64 bytes, starts with a 16-bit
// countdown and an origin byte, and otherwise keeps its fields at the offsets of a type 1 message,
// such as the position at 12 and the action pair at 54.
class StateReplayTest : public ActorSyncReceiveTest {
 protected:
  u32 record(u32 i) { return ACTOR + 1768 + 64 * i; }
  void fill(u32 i, u32 countdown, u32 origin) {
    const u32 r = record(i);
    // The pattern tells both byte and record: byte 54 is 0xB6 in record 0 and 0xC6 in record 1.
    // The countdown, origin and position are written over it afterwards.
    for (u32 b = 2; b < 64; ++b) psp_store_u8(r + b, 0x80 + b + 0x10 * i);
    psp_store_u16(r, countdown);
    psp_store_u8(r + 2, origin);
    psp_store_float(r + 12, 10.0f + static_cast<f32>(i));
  }
  void replay() {
    log.clear();
    reg(R_A0) = ACTOR;
    run(gt::actor_replay_state_records::address);
  }
};

TEST_F(StateReplayTest, RecordsCountDownAndReplayTheirState) {
  psp_store_u8(ACTOR + 1755, 1);
  // Countdowns 3 and 1 put the two replays on different calls: record 1 is applied by the first
  // call and record 0 by the third, with an idle call between them.
  fill(0, 3, 0);
  fill(1, 1, 0);
  replay();
  EXPECT_EQ(psp_load_u16(record(0)), 2u);
  EXPECT_EQ(psp_load_u16(record(1)), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + 512), 11.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0xABAAu);
  EXPECT_EQ(psp_load_u8(ACTOR + 664), 0xC6u);
  EXPECT_EQ(psp_load_u8(ACTOR + 665), 0xC7u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1290), 0x95u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1292), 0x9998u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1294), 0x9796u);
  // Byte 62 of record 1 is 0x80 + 62 + 0x10 = 0xCE, so its low nibble gives area 100 + 14 = 114.
  EXPECT_EQ(psp_load_u16(ACTOR + 666), 100u + (0xCE & 15));
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0xFFFFC9C8u);
  EXPECT_EQ(psp_load_u16(ACTOR + 802), 0xCBCAu);
  EXPECT_EQ(log, (std::vector<std::string>{"copy to B", "enter C6 C7 0"}));  // controlled: triple A goes to B
  replay();
  EXPECT_TRUE(log.empty());
  replay();  // the third call applies record 0
  EXPECT_EQ(psp_load_float(ACTOR + 512), 10.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"copy to B", "enter B6 B7 0"}));
  // Both countdowns are 0 now, which means free: they must neither wrap below zero nor be applied
  // a second time.
  replay();
  EXPECT_TRUE(log.empty());
}

TEST_F(StateReplayTest, RecordsExpireWithoutBeingApplied) {
  psp_store_float(ACTOR + 512, 9.0f);
  // Not controlled here: record 0 runs out and is freed, record 1 not even counted.
  fill(0, 1, 0);
  fill(1, 2, 0);
  replay();
  EXPECT_EQ(psp_load_u16(record(0)), 0u);
  // While the actor is not controlled here, the call stops after freeing the first record, so this
  // countdown stays at 2.
  EXPECT_EQ(psp_load_u16(record(1)), 2u);
  psp_store_u8(ACTOR + 1755, 1);
  struct Case {
    const char* what;
    u32 mode, set, origin, countdown;
  };
  // Each row has one reason not to apply a record that is due: action set 4 or 5, an actor not in
  // play, or an origin other than 0. The last row's 0xFFFE is -2 as a signed halfword and is freed
  // at once, not counted down from 65534.
  const Case cases[] = {
      {"action set 4", 1, 4, 0, 1}, {"action set 5", 1, 5, 0, 1}, {"not in play", 0, 0, 0, 1},
      {"another origin", 1, 0, 2, 1}, {"a negative countdown", 1, 4, 0, 0xFFFE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u8(ACTOR + 468, c.mode);
    psp_store_u8(ACTOR + 664, c.set);
    fill(0, c.countdown, c.origin);
    // Record 1 is emptied so that it can't add to the log or change the position in place of
    // record 0.
    psp_store_u16(record(1), 0);
    replay();
    EXPECT_EQ(psp_load_u16(record(0)), 0u);
    // The 9.0 is stored once before the loop and has to survive all the rows, so a single wrong
    // replay would also fail the rows after it.
    EXPECT_EQ(psp_load_float(ACTOR + 512), 9.0f);
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
