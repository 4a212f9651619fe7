// The arrival in an area: the pending-event test, the music choice by event and phase byte, the
// extra area file, the sound and voice lists one entry a call, and the own character's voices.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Made-up guest addresses, one per object. No two are equal, so a check of a0 in a fake tells
// which pointer global the code under test loaded.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000;
constexpr u32 SOUND_MANAGER = 0x08C00000;
constexpr u32 AREA_MANAGER = 0x08C10000;
constexpr u32 MUSIC_RECORD = 0x08C20000;
constexpr u32 MUSIC_TABLE = 0x08C30000;
constexpr u32 FILE_CACHE = 0x08C40000;
constexpr u32 LIST = 0x08D10000;

using Args = std::vector<u32>;

// Runs the real lobby bodies against faked eboot functions. The fakes capture this and read flag2,
// pending and position when they are called, so a test can change an answer between two calls.
// What the logging fakes see goes to log in call order, so one comparison checks arguments, order
// and the absence of other logged calls.
class AreaArrivalTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // The controller is reached in two ways: step() passes CTL in a0, while area_music_select
    // loads this pointer to read the phase byte.
    psp_store_u32(NETLINK_PEER_TABLE_PTR, CTL);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(SOUND_OBJECT_PTR, MUSIC_RECORD);
    psp_store_u32(MUSIC_TABLE_PTR, MUSIC_TABLE);
    psp_store_u32(FILE_CACHE_PTR, FILE_CACHE);
    // 0xFF sign-extends to 0xFFFFFFFF, the value for no waiting event. With flag2 at 0, a test
    // therefore starts idle unless it says otherwise.
    psp_store_u8(GAME_STATE + GAME_STATE_PENDING_EVENT, 0xFF);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x1234);
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = flag2;
    });
    // Logged although it takes nothing but a0, because its place matters: the voice step switches
    // channel 0 before this question, and both steps stop when the answer is not 0.
    fake_fn(eb::sound_file_voice_call::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      log.push_back({0xB05E});
      reg(R_V0) = pending;
    });
    // The returned position, not the area id in a2, selects the record on the frame. This call
    // leaves no log entry, so a test that cares whether it happened must use calls().
    fake_fn(eb::area_object_forward::address, [this] {
      EXPECT_EQ(reg(R_A0), AREA_MANAGER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0x1234u);
      reg(R_V0) = position;
    });
    // The third argument counts the logged registers from a1 on: 2 here means a1 and a2, while a 4
    // ends with t0.
    record(eb::sound_bank_table_set::address, 0xBA4C, 2);
    record(eb::sound_record_update::address, 0x5ECD, 4);
    record(eb::sound_slot_entry_clear::address, 0xC1EA, 1, MUSIC_TABLE);
    record(eb::voice_channel_switch::address, 0x5817, 2);
    record(eb::voice_channel_reset::address, 0x4E5E, 1);
    record(eb::voice_layer_update::address, 0x1A7E, 4);
    fake_fn(eb::sound_record_halfword12_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MUSIC_RECORD);
      reg(R_V0) = 0x0777;
    });
  }
  // A fake that logs {code, its arguments after a0}; a0 must be `first`.
  void record(u32 address, u32 code, u32 operands, u32 first = SOUND_MANAGER) {
    // The parameters are captured by value because the fake runs long after record() has returned.
    // The register array holds four entries, so operands must not exceed 4.
    fake_fn(address, [this, code, operands, first] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3, R_T0};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  // Writes record k of the sound table with a stride of 12 bytes, so k = 2 starts at +24. The step
  // copies six records to its frame, which limits k to 0..5.
  static void sound_record(u32 k, u32 area, u32 bank, u32 music_slot, u32 list) {
    const u32 r = AREA_ARRIVAL_SOUND_RECORDS + 12 * k;
    psp_store_u16(r, area);
    psp_store_u8(r + 2, bank);
    psp_store_u16(r + 4, music_slot);
    psp_store_u32(r + 8, list);
  }
  static u32 position_word() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_LIST_POSITION); }
  // Runs one frame's step from a chosen list position and returns v0. The log is emptied first, so
  // it holds this call alone.
  u32 step(u32 address, u32 position_before) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_LIST_POSITION, position_before);
    log.clear();
    reg(R_A0) = CTL;
    call(address);
    return reg(R_V0);
  }
  u32 flag2 = 0, pending = 0, position = 0;
  std::vector<Args> log;
};

TEST_F(AreaArrivalTest, EventIdleNeedsNoPendingEventAndFlag2Clear) {
  struct Case {
    u32 event, flag, expected, tests;
  };
  // The event byte is compared as a signed value: 0xFF becomes -1 and means none, while 0x7F stays
  // 127 and counts as waiting. The last column is the number of flag tests expected.
  const Case CASES[] = {
      {0xFF, 0, 1, 1},      // nothing waits
      {0xFF, 1, 0, 1},      // flag 2 set
      {0xFF, 0x100, 1, 1},  // only the flag's low byte counts
      {4, 0, 0, 0},         // an event waits: the flag is not tested
      {0x7F, 0, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.event);
    // The call counter keeps running across the cases, so each case compares a difference.
    const u32 before = calls(eb::progress_flag_test::address);
    psp_store_u8(GAME_STATE + GAME_STATE_PENDING_EVENT, c.event);
    flag2 = c.flag;
    // Junk in v0 shows that the path which skips the flag test still writes its own 0.
    reg(R_V0) = 0x0BAD0002;
    call(lt::lobby_event_idle::address);
    EXPECT_EQ(reg(R_V0), c.expected);
    EXPECT_EQ(calls(eb::progress_flag_test::address) - before, c.tests);
  }
}

TEST_F(AreaArrivalTest, MusicChoiceFollowsTheEventAndThePhaseByte) {
  psp_store_u16(AREA_MANAGER + AREA_MANAGER_AREA_NUMBER, 3);
  // Entries are 4 bytes, so area number 3 reads its id at +12 and its value at +14.
  psp_store_u16(AREA_MUSIC_TABLE + 12, 0x0456);      // entry 3: music id
  psp_store_u16(AREA_MUSIC_TABLE + 14, 0x8001);      // and its value, zero-extended
  struct Case {
    u32 event, flag, phase, id, value;
  };
  const Case CASES[] = {
      {0xFF, 0, 2, 6648, 0x8001},  // phase 2 plays its own piece with the area's value
      {0xFF, 0, 1, 0x0456, 0},     // phase 1 drops the value
      {0xFF, 0, 3, 0x0456, 0x8001},
      {0xFF, 0, 0, 0x0456, 0x8001},
      {4, 0, 2, 0x0456, 0x8001},   // an event pending: the entry unchanged whatever the phase
      {4, 0, 1, 0x0456, 0x8001},
      {0xFF, 1, 2, 0x0456, 0x8001},  // flag 2 set: not idle
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.phase + 16 * c.event);
    psp_store_u8(GAME_STATE + GAME_STATE_PENDING_EVENT, c.event);
    flag2 = c.flag;
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_PHASE, c.phase);
    // The fill patterns reveal the store widths: the id must leave the upper half at 0xAAAA, and
    // the value must replace the whole word, giving 0x00008001 and not a sign-extended 0xFFFF8001.
    psp_store_u32(MUSIC_RECORD + 12, 0xAAAAAAAA);
    psp_store_u32(MUSIC_RECORD + 16, 0xBBBBBBBB);
    reg(R_A0) = MUSIC_RECORD;
    call(lt::area_music_select::address);
    EXPECT_EQ(psp_load_u16(MUSIC_RECORD + 12), c.id);
    EXPECT_EQ(psp_load_u16(MUSIC_RECORD + 14), 0xAAAAu);  // a halfword store
    EXPECT_EQ(psp_load_u32(MUSIC_RECORD + 16), c.value);
  }
}

TEST_F(AreaArrivalTest, AreaFileForAreas13And46Only) {
  std::vector<Args> loads;
  fake_fn(eb::file_entry_load::address, [&] { loads.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
  struct Case {
    u32 area, file;
  };
  // Only the low 16 bits of the area count: 0x1000D gives 13 and 0xFFFF002E gives 46, but 0x0D00
  // is 3328 and matches neither. A file of 0 stands for no load expected.
  const Case CASES[] = {{13, 5401}, {0x1000D, 5401}, {46, 5403}, {0xFFFF002E, 5403}, {17, 0}, {0, 0}, {0x0D00, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.area);
    loads.clear();
    reg(R_A0) = 0x0BAD0004;
    reg(R_A1) = c.area;
    call(lt::area_file_load::address);
    if (c.file == 0) {
      EXPECT_TRUE(loads.empty());
    } else {
      ASSERT_EQ(loads.size(), 1u);
      EXPECT_EQ(loads[0], (Args{FILE_CACHE, 1, c.file, 0}));
    }
  }
}

TEST_F(AreaArrivalTest, SoundListPlaysOneEntryPerCall) {
  position = 2;
  sound_record(0, 10, 0x11, 99, 0x08D20000);  // other areas' records are not read
  sound_record(2, 10, 0x42, 7, LIST);
  // Each entry is a slot and a sound id. Slot 7 equals the record's music slot, so its 0x700 must
  // give way to the 0x0777 from the music record.
  const u32 entries[][2] = {{3, 0x300}, {7, 0x700}, {9, 0x900}, {0xFFFF, 0}};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u16(LIST + 4 * i, entries[i][0]);
    psp_store_u16(LIST + 4 * i + 2, entries[i][1]);
  }
  EXPECT_EQ(step(lt::area_sound_list_step::address, 0), 0u);
  EXPECT_EQ(log, (std::vector<Args>{{0xB05E}, {0xBA4C, 0x42, 1}, {0x5ECD, 3, 0x300, 0, 0}}));
  EXPECT_EQ(position_word(), 1u);
  // The record's music slot plays the area's music, not the entry's own id; no bank after the first.
  EXPECT_EQ(step(lt::area_sound_list_step::address, 1), 0u);
  EXPECT_EQ(log, (std::vector<Args>{{0xB05E}, {0x5ECD, 7, 0x0777, 0, 0}}));
  EXPECT_EQ(position_word(), 2u);
  EXPECT_EQ(step(lt::area_sound_list_step::address, 2), 0u);
  EXPECT_EQ(log, (std::vector<Args>{{0xB05E}, {0x5ECD, 9, 0x900, 0, 0}}));
  EXPECT_EQ(position_word(), 3u);
  // The end: slots 3..20 cleared, the position back to 0.
  EXPECT_EQ(step(lt::area_sound_list_step::address, 3), 1u);
  std::vector<Args> expected = {{0xB05E}};
  // Clearing is not spread over frames: all 18 slots go in the call that meets the end marker.
  for (u32 s = 3; s <= 20; ++s) expected.push_back({0xC1EA, s});
  EXPECT_EQ(log, expected);
  EXPECT_EQ(position_word(), 0u);
}

TEST_F(AreaArrivalTest, SoundListEndingAtOnceClearsEverySlot) {
  struct Case {
    u32 area, first_slot;
  };
  const Case CASES[] = {{10, 0}, {46, 1}, {47, 0}};  // area 46 keeps slot 0
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.area);
    position = 5;
    // The music slot equals the end marker on purpose. The end is tested first, so the entry must
    // not be played as music.
    sound_record(5, c.area, 0x42, 0xFFFF, LIST);
    psp_store_u16(LIST, 0xFFFF);
    EXPECT_EQ(step(lt::area_sound_list_step::address, 0), 1u);
    std::vector<Args> expected = {{0xB05E}};  // no bank is set
    for (u32 s = c.first_slot; s <= 20; ++s) expected.push_back({0xC1EA, s});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(position_word(), 0u);
  }
}

TEST_F(AreaArrivalTest, PendingLoadHoldsBothLists) {
  pending = 1;
  EXPECT_EQ(step(lt::area_sound_list_step::address, 4), 0u);
  EXPECT_EQ(log, (std::vector<Args>{{0xB05E}}));
  EXPECT_EQ(position_word(), 4u);
  EXPECT_EQ(step(lt::area_voice_list_step::address, 4), 0u);
  EXPECT_EQ(log, (std::vector<Args>{{0x5817, 0, 0}, {0xB05E}}));  // channel 0 is switched all the same
  EXPECT_EQ(position_word(), 4u);
  // The area lookup is not logged, so its count proves that both steps stopped before it.
  EXPECT_EQ(calls(eb::area_object_forward::address), 0u);
}

TEST_F(AreaArrivalTest, VoiceListUpdatesOrResetsOneChannelPerCall) {
  position = 1;
  // Voice records are 8 bytes with the list pointer at +4. Position 1 thus reads +12, and record 0
  // points elsewhere to expose a wrong index.
  psp_store_u32(VOICE_RECORDS + 8 + 4, LIST);
  psp_store_u32(VOICE_RECORDS + 4, 0x08D20000);
  // The second entry's 0xFFFF asks for a reset, so its two trailing 1s must not reach any call.
  const u32 entries[][4] = {{2, 10, 20, 30}, {5, 0xFFFF, 1, 1}, {0xFFFF, 0, 0, 0}};
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 4; ++j) psp_store_u16(LIST + 8 * i + 2 * j, entries[i][j]);
  EXPECT_EQ(step(lt::area_voice_list_step::address, 0), 0u);
  EXPECT_EQ(log, (std::vector<Args>{{0x5817, 0, 0}, {0xB05E}, {0x5817, 2, 0}, {0x1A7E, 2, 10, 20, 30}}));
  EXPECT_EQ(position_word(), 1u);
  EXPECT_EQ(step(lt::area_voice_list_step::address, 1), 0u);
  EXPECT_EQ(log, (std::vector<Args>{{0x5817, 0, 0}, {0xB05E}, {0x5817, 5, 0}, {0x4E5E, 5}}));
  EXPECT_EQ(position_word(), 2u);
  EXPECT_EQ(step(lt::area_voice_list_step::address, 2), 1u);
  EXPECT_EQ(log, (std::vector<Args>{{0x5817, 0, 0}, {0xB05E}}));
  EXPECT_EQ(position_word(), 0u);
}

TEST_F(AreaArrivalTest, OwnVoicePairComesFromTheVoiceTypeAndVariant) {
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_RECORDS + 280 + PLAYER_RECORD_LOOKS, 3);  // player 2's record: 2 x 140
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_RECORDS + 280 + PLAYER_RECORD_LOOKS_2, 5);
  // Type 3 and variant 5 give 204 + 20 = 224 bytes into the table. The base is written out as a
  // number, so the test also fails if the table constant moves.
  const u32 entry = 0x089AA140 + 68 * 3 + 4 * 5;
  psp_store_u16(entry, 0x1111);
  psp_store_u16(entry + 2, 0x2222);
  bool requested = false;
  // The pairs lie on the callee's frame, so they are checked inside the fake, while that frame is
  // still open. The requested flag catches a call that never came, which would leave these checks
  // unrun.
  fake_fn(eb::sound_voice_request::address, [&] {
    requested = true;
    EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
    EXPECT_EQ(reg(R_A1), 2u);
    EXPECT_EQ(psp_load_u16(reg(R_A2)), 4693u);
    EXPECT_EQ(psp_load_u16(reg(R_A2) + 2), 0x1111u);
    EXPECT_EQ(psp_load_u16(reg(R_A3)), 4694u);
    EXPECT_EQ(psp_load_u16(reg(R_A3) + 2), 0x2222u);
    EXPECT_EQ(reg(R_T0), 4695u);
    EXPECT_EQ(reg(R_T1), 2u);
    EXPECT_LT(reg(R_A2), GuestTest::STACK_TOP);  // on the caller's frame
  });
  call(lt::own_player_voice_play::address);
  EXPECT_TRUE(requested);
}

}  // namespace
