// The music table, the music players and the area music.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game/eboot/sound_manager/sound_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

namespace {

namespace eb = game::eboot;

// AREA lies inside the sound manager's own memory, so one object serves as both. The two stream
// addresses are what the fake open returns, and they appear in the expected logs as 8c10000 and
// 8c20000.
constexpr u32 AREA = SOUND_MANAGER_ADDRESS + SOUND_MANAGER_AREA_MUSIC;
constexpr u32 STREAM0 = 0x08C10000;
constexpr u32 STREAM1 = 0x08C20000;
constexpr u32 GAME_STATE = 0x08C30000;

// The record helpers take the manager's address as the table's address, since the MusicTable sits
// at the very start of the manager.
u32 player(u32 p) { return music_player_record(SOUND_MANAGER_ADDRESS, p); }
u32 slot(u32 s) { return music_slot_record(SOUND_MANAGER_ADDRESS, s); }
// Reads a halfword with its sign, as the frame step does for volumes and fade fields, so 0x8000
// would come back as -32768 and not 32768.
s16 half(u32 address) { return static_cast<s16>(psp_load_u16(address)); }

// The stream system: a log of its calls, a state word per stream and the volumes it was given.
class MusicTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // All three globals must be set before any call: some routines take the table from
    // MUSIC_TABLE_PTR and ignore a0, so a right a0 alone is not enough.
    psp_store_u32(MUSIC_TABLE_PTR, SOUND_MANAGER_ADDRESS);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER_ADDRESS);
    psp_store_u32(SOUND_OBJECT_PTR, AREA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // Level 7 leaves volumes unscaled, so a test that does not set a level sees the numbers it
    // asked for. Lower levels scale by level / 7, cut to a whole number: 127 at level 3 gives 381
    // / 7 = 54.
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL, 7);
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_SECOND_LEVEL, 7);
    fake_fn(eb::stream_system_init::address, [this] { log.push_back("init " + std::to_string(reg(R_A0))); });
    fake_fn(eb::stream_set_error_callback::address, [this] { log.push_back("callback " + hex(reg(R_A0))); });
    // The player index in a0 picks the stream that is handed back, so a mix-up of the two players
    // shows in the stream field as well as in the log.
    fake_fn(eb::stream_open::address, [this] {
      log.push_back("open " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " + hex(reg(R_A2)) + " " +
                    hex(reg(R_A3)));
      reg(R_V0) = reg(R_A0) == 0 ? STREAM0 : STREAM1;
    });
    fake_fn(eb::stream_play::address,
            [this] { log.push_back("play " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2))); });
    fake_fn(eb::stream_stop::address, [this] { log.push_back("stop " + hex(reg(R_A0))); });
    fake_fn(eb::stream_set_pause::address, [this] { log.push_back("pause " + hex(reg(R_A0)) + " " + std::to_string(reg(R_A1))); });
    fake_fn(eb::stream_set_volume::address, [this] {
      log.push_back("volume " + hex(reg(R_A0)) + " " + std::to_string(static_cast<s32>(reg(R_A1))));
    });
    // The state words are read at the time of the call, so a test can change state0 or state1
    // between two guest calls. The read is not logged, which keeps state refreshes out of the
    // expected call lists.
    fake_fn(eb::read_word84_under_sema::address, [this] { reg(R_V0) = reg(R_A0) == STREAM0 ? state0 : state1; });
    // The fade setter of the 3D object system, as its description gives it.
    fake_fn(eb::sound_entry_set_pair::address, [this] {
      // Here a2 is the number of frames and a3 the target. The fade starts from the volume at +12
      // as it stands now, so a test must store the volume before it calls this. Length and frames
      // left (+20 and +22) both begin at a2, and a fade of 0 frames therefore leaves nothing
      // pending.
      const u32 p = music_player_record(reg(R_A0), reg(R_A1));
      psp_store_u16(p + 16, psp_load_u16(p + 12));
      psp_store_u16(p + 18, static_cast<u16>(reg(R_A3)));
      psp_store_u16(p + 20, static_cast<u16>(reg(R_A2)));
      psp_store_u16(p + 22, static_cast<u16>(reg(R_A2)));
      log.push_back("fade " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
    });
  }
  static std::string hex(u32 v) {
    char b[16];
    snprintf(b, sizeof b, "%x", v);
    return b;
  }
  // Puts the streams straight into the records, without music_table_start, so the log is still
  // empty when the test's own calls begin.
  void streams_created() {
    psp_store_u32(player(0) + MUSIC_PLAYER_STREAM, STREAM0);
    psp_store_u32(player(1) + MUSIC_PLAYER_STREAM, STREAM1);
  }
  // Makes a slot look loaded. The capacity is left alone because music_player_start_file reads
  // just the buffer and the file size.
  void hold(u32 s, u32 file, u32 buffer, u32 size) {
    psp_store_u16(slot(s) + MUSIC_SLOT_FILE_ID, static_cast<u16>(file));
    psp_store_u32(slot(s) + MUSIC_SLOT_BUFFER, buffer);
    psp_store_u32(slot(s) + MUSIC_SLOT_FILE_SIZE, size);
  }
  // Loads every argument register anew for each call, because the guest code uses the same
  // registers for its own calls and leaves other values in them. The fifth argument goes in t0,
  // where music_start takes its pause flag.
  void call_manager(u32 address, u32 a1, u32 a2 = 0, u32 a3 = 0, u32 t0 = 0) {
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    reg(R_T0) = t0;
    call(address);
  }
  std::vector<std::string> log;
  // 3 is the playing state, the one in which the frame step lets a fade advance.
  u32 state0 = 3, state1 = 3;
};

TEST_F(MusicTest, ConstructionResetsPlayersAndSlotsAndStartCreatesBothStreams) {
  // Fills the two player records of 24 bytes each (48), the 21 slot records of 16 bytes and one
  // record's room more. The extra 16 bytes show a clearing loop that runs one slot too far.
  for (u32 a = SOUND_MANAGER_ADDRESS; a < SOUND_MANAGER_ADDRESS + 48 + 16 * 22; a += 4) psp_store_u32(a, 0x5A5A5A5A);
  // SetUp has already stored this pointer, so it is zeroed here to prove that the constructor
  // writes it itself.
  psp_store_u32(MUSIC_TABLE_PTR, 0);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  call(eb::music_table_construct::address);
  EXPECT_EQ(reg(R_V0), SOUND_MANAGER_ADDRESS);
  EXPECT_EQ(psp_load_u32(MUSIC_TABLE_PTR), SOUND_MANAGER_ADDRESS);
  for (u32 p = 0; p < 2; ++p) {
    EXPECT_EQ(psp_load_u32(player(p) + MUSIC_PLAYER_STREAM), 0u);
    EXPECT_EQ(psp_load_u32(player(p) + MUSIC_PLAYER_SLOT), 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u32(player(p) + MUSIC_PLAYER_STATE), 0xFFFFFFFFu);
    for (u32 h = 12; h <= 22; h += 2) EXPECT_EQ(psp_load_u16(player(p) + h), 0u) << p << " +" << h;
  }
  for (u32 s = 0; s < 21; ++s) {
    EXPECT_EQ(psp_load_u32(slot(s) + MUSIC_SLOT_BUFFER), 0u);
    EXPECT_EQ(psp_load_u32(slot(s) + MUSIC_SLOT_CAPACITY), 0u);
    EXPECT_EQ(psp_load_u32(slot(s) + MUSIC_SLOT_FILE_SIZE), 0u);
    EXPECT_EQ(psp_load_u16(slot(s) + MUSIC_SLOT_FILE_ID), 0xFFFFu);
  }
  EXPECT_EQ(psp_load_u32(slot(21)), 0x5A5A5A5Au);  // the first stream buffer is not touched

  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  call(eb::music_table_start::address);
  // The order matters: system set-up, then the callback, then the streams. 8886898 is the entry of
  // record_state6_reset_jump. Each open gets the player, the player + 1, its work buffer and the
  // buffer's size; the second buffer follows the first directly, 8b51100 + 4400 = 8b55500.
  EXPECT_EQ(log, (std::vector<std::string>{"init 17", "callback 8886898", "open 0 1 8b51100 4400", "open 1 2 8b55500 4400"}));
  EXPECT_EQ(psp_load_u32(player(0) + MUSIC_PLAYER_STREAM), STREAM0);
  EXPECT_EQ(psp_load_u32(player(1) + MUSIC_PLAYER_STREAM), STREAM1);
  log.clear();
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 1;
  call(eb::music_player_stream_create::address);  // has one already
  EXPECT_TRUE(log.empty());
}

TEST_F(MusicTest, SlotAndPlayerResetsOnTheirOwn) {
  for (u32 a = SOUND_MANAGER_ADDRESS; a < SOUND_MANAGER_ADDRESS + 48 + 16 * 22; a += 4) psp_store_u32(a, 0x5A5A5A5A);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  call(eb::music_slots_clear::address);
  for (u32 s = 0; s < 21; ++s) {
    EXPECT_EQ(psp_load_u32(slot(s) + MUSIC_SLOT_BUFFER), 0u);
    EXPECT_EQ(psp_load_u16(slot(s) + MUSIC_SLOT_FILE_ID), 0xFFFFu);
  }
  EXPECT_EQ(psp_load_u32(slot(21)), 0x5A5A5A5Au);
  // The slot clear must not reach back into the player records, which lie just before the slots.
  EXPECT_EQ(psp_load_u32(player(1) + MUSIC_PLAYER_SLOT), 0x5A5A5A5Au);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  call(eb::music_players_reset::address);
  for (u32 p = 0; p < 2; ++p) {
    EXPECT_EQ(psp_load_u32(player(p) + MUSIC_PLAYER_STREAM), 0x5A5A5A5Au);  // the stream stays
    EXPECT_EQ(psp_load_u32(player(p) + MUSIC_PLAYER_SLOT), 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u32(player(p) + MUSIC_PLAYER_STATE), 0xFFFFFFFFu);
    // This reads a whole word from a halfword field, so it checks the frames left at +22 together
    // with the length at +20.
    EXPECT_EQ(psp_load_u32(player(p) + MUSIC_PLAYER_FADE_LENGTH), 0u);
  }
  EXPECT_EQ(psp_load_u32(slot(0) + MUSIC_SLOT_BUFFER), 0u);
}

TEST_F(MusicTest, DestructClearsTheGlobalAndFreesByTheLowHalf) {
  struct Case {
    u32 table, flag;
    bool frees;
    u32 result;
  };
  // The flag counts as a signed 16-bit number. 0x10000 has a low half of 0 and 0xFFFF is -1, so
  // neither frees the table, though both still clear the global. A null table returns 0 before
  // anything is touched, even with a flag of 1.
  const Case cases[] = {{SOUND_MANAGER_ADDRESS, 1, true, SOUND_MANAGER_ADDRESS}, {SOUND_MANAGER_ADDRESS, 0x10000, false, SOUND_MANAGER_ADDRESS}, {SOUND_MANAGER_ADDRESS, 0xFFFF, false, SOUND_MANAGER_ADDRESS}, {0, 1, false, 0}};
  fake_fn(eb::operator_delete::address, [] {});
  // A running total over the cases, because the fixture's call count is compared without being set
  // back between them.
  u32 frees = 0;
  for (const Case& c : cases) {
    psp_store_u32(MUSIC_TABLE_PTR, 0x1234);
    reg(R_A0) = c.table;
    reg(R_A1) = c.flag;
    call(eb::music_table_destruct::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_u32(MUSIC_TABLE_PTR), c.table == 0 ? 0x1234u : 0u);
    frees += c.frees ? 1 : 0;
    EXPECT_EQ(calls(eb::operator_delete::address), frees) << c.flag;
  }
}

TEST_F(MusicTest, FrameAdvancesFadesOnlyWhilePlaying) {
  streams_created();
  // The fade step looks at the state copy and not at the stream. Without these two stores the
  // first frame could do no more than refresh the copy, and both fades would start a frame late.
  psp_store_u32(player(0) + MUSIC_PLAYER_STATE, 3);
  psp_store_u32(player(1) + MUSIC_PLAYER_STATE, 3);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 0;
  reg(R_A2) = 4;
  reg(R_A3) = 127;
  call(eb::sound_entry_set_pair::address);  // 0 -> 127 over 4
  psp_store_u16(player(1) + MUSIC_PLAYER_VOLUME, 127);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 1;
  reg(R_A2) = 3;
  reg(R_A3) = 0;
  call(eb::sound_entry_set_pair::address);  // 127 -> 0 over 3
  std::vector<s16> v0, v1;
  for (u32 frame = 0; frame < 5; ++frame) {
    // The copy is refreshed after the fade has been advanced. State 2 in frame 1 therefore still
    // lets that frame's step through, and it is frame 2 that holds the volume.
    state1 = frame == 1 ? 2 : 3;  // player 1's stream pauses for a frame: its copy lags one frame
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    call(eb::music_table_frame::address);
    v0.push_back(half(player(0) + MUSIC_PLAYER_VOLUME));
    v1.push_back(half(player(1) + MUSIC_PLAYER_VOLUME));
  }
  // Each step is start + (target - start) * frames done / length, cut toward zero: 127 * 1 / 4 =
  // 31, then 63, 95 and 127. Frame 4 finds nothing left and keeps the volume.
  EXPECT_EQ(v0, (std::vector<s16>{31, 63, 95, 127, 127}));
  // Downward the division also cuts toward zero: 127 + (-127 / 3 = -42) = 85, then 127 - 84 = 43.
  // The held frame repeats 43, and the last step lands exactly on 0, since done then equals
  // length.
  EXPECT_EQ(v1, (std::vector<s16>{85, 43, 43, 0, 0}));
  EXPECT_EQ(half(player(0) + MUSIC_PLAYER_FADE_LEFT), 0);
  // A single call at full volume shows that the frame after the fade's end no longer goes to the
  // stream's volume setter.
  EXPECT_EQ(std::count(log.begin(), log.end(), "volume 8c10000 127"), 1);
  // Without a stream the state copy is -1 and nothing is called.
  psp_store_u32(player(1) + MUSIC_PLAYER_STREAM, 0);
  log.clear();
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  call(eb::music_table_frame::address);
  EXPECT_EQ(psp_load_u32(player(1) + MUSIC_PLAYER_STATE), 0xFFFFFFFFu);
  EXPECT_TRUE(log.empty());
}

TEST_F(MusicTest, SlotOperationsAndFind) {
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 4;
  reg(R_A2) = 0x08B60000;
  reg(R_A3) = 0x1000;
  // The old id and size are planted so that setting a buffer can be seen to empty the slot:
  // whatever was loaded there no longer counts once the buffer moves.
  psp_store_u16(slot(4) + MUSIC_SLOT_FILE_ID, 7);
  psp_store_u32(slot(4) + MUSIC_SLOT_FILE_SIZE, 9);
  call(eb::music_slot_buffer_set::address);
  EXPECT_EQ(psp_load_u32(slot(4) + MUSIC_SLOT_BUFFER), 0x08B60000u);
  EXPECT_EQ(psp_load_u32(slot(4) + MUSIC_SLOT_CAPACITY), 0x1000u);
  EXPECT_EQ(psp_load_u16(slot(4) + MUSIC_SLOT_FILE_ID), 0xFFFFu);
  EXPECT_EQ(psp_load_u32(slot(4) + MUSIC_SLOT_FILE_SIZE), 0u);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 4;
  // File ids are kept in 16 bits, so 0x12345 is stored as 0x2345, while the size stays a full
  // word.
  reg(R_A2) = 0x12345;
  reg(R_A3) = 777;
  call(eb::music_slot_file_set::address);
  EXPECT_EQ(psp_load_u16(slot(4) + MUSIC_SLOT_FILE_ID), 0x2345u);
  EXPECT_EQ(psp_load_u32(slot(4) + MUSIC_SLOT_FILE_SIZE), 777u);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 4;
  call(eb::music_slot_buffer_get::address);
  EXPECT_EQ(reg(R_V0), 0x08B60000u);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 4;
  call(eb::music_table_slot_file_get::address);
  EXPECT_EQ(reg(R_V0), 0x2345u);
  reg(R_A0) = SOUND_MANAGER_ADDRESS;
  reg(R_A1) = 4;
  call(eb::music_slot_empty::address);
  EXPECT_EQ(psp_load_u16(slot(4) + MUSIC_SLOT_FILE_ID), 0xFFFFu);
  EXPECT_EQ(psp_load_u32(slot(4) + MUSIC_SLOT_FILE_SIZE), 0u);
  EXPECT_EQ(psp_load_u32(slot(4) + MUSIC_SLOT_BUFFER), 0x08B60000u);

  // Slot s gets id 100 + s. Then slot 20 repeats slot 18's id, which leaves 120 in no slot, and
  // slot 9 is made empty.
  for (u32 s = 0; s < 21; ++s) psp_store_u16(slot(s) + MUSIC_SLOT_FILE_ID, static_cast<u16>(100 + s));
  psp_store_u16(slot(20) + MUSIC_SLOT_FILE_ID, 118);
  psp_store_u16(slot(9) + MUSIC_SLOT_FILE_ID, 0xFFFF);
  struct Case {
    u32 id, want;
  };
  // The lowest slot wins, so 118 gives 18 and not 20. Ids are cut to 16 bits: 0x10064 finds 100 in
  // slot 0. An id of 0xFFFF matches an empty slot, so 0x1FFFF gives 9 and not -1. Both searches,
  // the table's own and the manager's, must agree on each case.
  const Case cases[] = {{118, 18}, {100, 0}, {120, 0xFFFFFFFF}, {0x1FFFF, 9}, {0x10064, 0}, {99, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    reg(R_A0) = SOUND_MANAGER_ADDRESS;
    reg(R_A1) = c.id;
    call(eb::music_table_slot_find::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.id;
    call_manager(eb::music_slot_find::address, c.id);
    EXPECT_EQ(reg(R_V0), c.want) << c.id;
  }
  call_manager(eb::music_slot_file_get::address, 20);
  EXPECT_EQ(reg(R_V0), 118u);
}

TEST_F(MusicTest, PlayScalesByTheCategoryLevelAndStartsFromTheSlot) {
  struct Case {
    u32 player, effect, second, want;
  };
  // Player 0 follows the second level and player 1 the effect level; the other level is set
  // differently to show that it has no say. The results are 127 * 7 / 7 = 127, 127 * 0 / 7 = 0 and
  // 127 * 3 / 7 = 54.
  const Case cases[] = {{0, 0, 7, 127}, {0, 7, 0, 0}, {1, 3, 7, 54}, {1, 7, 2, 127}};
  streams_created();
  hold(5, 0x1801, 0x08B52000, 0x3456);
  for (const Case& c : cases) {
    log.clear();
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL, c.effect);
    psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_SECOND_LEVEL, c.second);
    // A state other than the usual 3 proves that the start reads the stream's state back into the
    // copy.
    state0 = state1 = 1;
    call_manager(eb::music_play::address, c.player, 0x1801);
    const std::string s = c.player == 0 ? "8c10000" : "8c20000";
    const std::string v = std::to_string(c.want);
    // Pause and volume come before the play call, so the stream begins at the right level. The
    // fade over 0 frames sets start and target to the same volume and so replaces any fade still
    // pending from the track before.
    EXPECT_EQ(log, (std::vector<std::string>{"pause " + s + " 0", "volume " + s + " " + v,
                                            "fade " + std::to_string(c.player) + " 0 " + v, "play " + s + " 8b52000 3456"}));
    EXPECT_EQ(psp_load_u32(player(c.player) + MUSIC_PLAYER_SLOT), 5u);
    EXPECT_EQ(psp_load_u32(player(c.player) + MUSIC_PLAYER_STATE), 1u);
    EXPECT_EQ(half(player(c.player) + MUSIC_PLAYER_VOLUME), static_cast<s16>(c.want));
  }
  // A file in no slot: slot -1, the state copy kept, nothing played; pause and volume applied.
  log.clear();
  psp_store_u32(player(0) + MUSIC_PLAYER_STATE, 4);
  // The pause flag 0x100 reaches the stream as 1, so the flag counts as set even though its low
  // byte is zero.
  call_manager(eb::music_start::address, 0, 0x999, 90, 0x100);
  EXPECT_EQ(log, (std::vector<std::string>{"pause 8c10000 1", "volume 8c10000 90", "fade 0 0 90"}));
  EXPECT_EQ(psp_load_u32(player(0) + MUSIC_PLAYER_SLOT), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(player(0) + MUSIC_PLAYER_STATE), 4u);
  // At a volume: scaled; music_start itself never scales.
  log.clear();
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_SECOND_LEVEL, 3);
  call_manager(eb::music_play_at_volume::address, 0, 0x1801, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"pause 8c10000 0", "volume 8c10000 42", "fade 0 0 42", "play 8c10000 8b52000 3456"}));
  log.clear();
  call_manager(eb::music_start::address, 0, 0x1801, 100, 0);
  EXPECT_EQ(log[1], "volume 8c10000 100");
  // The file start on its own, as any guest caller enters it: its registers come back.
  log.clear();
  // A stale slot number is planted, so that the 5 below must come from the search.
  psp_store_u32(player(1) + MUSIC_PLAYER_SLOT, 0x77);
  call_manager(eb::music_player_start_file::address, 1, 0x1801);
  EXPECT_EQ(log, (std::vector<std::string>{"play 8c20000 8b52000 3456"}));
  EXPECT_EQ(psp_load_u32(player(1) + MUSIC_PLAYER_SLOT), 5u);
}

TEST_F(MusicTest, FadesScaleTheirTargetsAndFadeInStartsSilent) {
  streams_created();
  hold(2, 50, 0x08B53000, 0x10);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL, 3);
  // The stream starts at volume 0 and the real fade is set after the play call. Its target is
  // scaled by player 1's level: 127 * 3 / 7 = 54 over 4 frames.
  call_manager(eb::music_play_fade_in::address, 1, 50, 4, 127);
  EXPECT_EQ(log, (std::vector<std::string>{"pause 8c20000 0", "volume 8c20000 0", "fade 1 0 0", "play 8c20000 8b53000 10",
                                          "fade 1 4 54"}));
  log.clear();
  // Player 0 is still at level 7, so its target of 100 passes unscaled, while player 1's full
  // volume becomes 54. The last call leaves 12 frames pending on both players, which the check at
  // the end relies on.
  call_manager(eb::music_fade_to::address, 0, 8, 100);
  call_manager(eb::music_fade_in_full::address, 1, 16);
  call_manager(eb::music_fade_out::address, 0, 0);
  call_manager(eb::music_fade_out_both::address, 12);
  EXPECT_EQ(log, (std::vector<std::string>{"fade 0 8 100", "fade 1 16 54", "fade 0 0 0", "fade 0 12 0", "fade 1 12 0"}));
  // The volume setter scales, sets at once and leaves a fade's fields alone.
  log.clear();
  call_manager(eb::music_volume_set::address, 1, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"volume 8c20000 42"}));
  EXPECT_EQ(half(player(1) + MUSIC_PLAYER_FADE_LEFT), 12);
}

TEST_F(MusicTest, PauseStopAndQueries) {
  streams_created();
  call_manager(eb::music_pause_set::address, 1, 7);
  call_manager(eb::music_pause_set_both::address, 0);
  // Changed before the stop, so the copy can hold 5 only if the stop reads the state after it has
  // called the stream.
  state0 = 5;
  call_manager(eb::music_stop::address, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"pause 8c20000 7", "pause 8c10000 0", "pause 8c20000 0", "stop 8c10000"}));
  EXPECT_EQ(psp_load_u32(player(0) + MUSIC_PLAYER_STATE), 5u);

  struct Case {
    u32 state, stream;
    u16 left;
    u32 active, fading;
  };
  // States 1, 3 and 4 count as active; 0, 5 and -1 do not. Active goes by the state copy alone, so
  // a player without a stream is still active at 3. Fading also needs a stream, state 3 and a
  // positive count of frames left; 0x8000 is negative as a signed halfword and so means no fade.
  const Case cases[] = {{0, STREAM0, 1, 0, 0}, {1, STREAM0, 1, 1, 0}, {3, STREAM0, 1, 1, 1}, {3, STREAM0, 0, 1, 0},
                        {3, 0, 5, 1, 0},       {4, STREAM0, 2, 1, 0}, {5, STREAM0, 2, 0, 0}, {0xFFFFFFFF, 0, 0, 0, 0},
                        {3, STREAM0, 0x8000, 1, 0}};
  for (const Case& c : cases) {
    psp_store_u32(player(1) + MUSIC_PLAYER_STATE, c.state);
    psp_store_u32(player(1) + MUSIC_PLAYER_STREAM, c.stream);
    psp_store_u16(player(1) + MUSIC_PLAYER_FADE_LEFT, c.left);
    call_manager(eb::music_is_active::address, 1);
    EXPECT_EQ(reg(R_V0), c.active) << c.state;
    call_manager(eb::music_is_fading::address, 1);
    EXPECT_EQ(reg(R_V0), c.fading) << c.state << " " << c.left;
    call_manager(eb::music_player_state_get::address, 1);
    EXPECT_EQ(reg(R_V0), c.state);
  }
}

TEST_F(MusicTest, ErrorCallbackGoesOnInTheStreamReset) {
  u32 seen = 0;
  fake_fn(eb::stream_clear_error::address, [this, &seen] { seen = reg(R_A0); });
  // The callback must hand a0 on untouched, since that is how the reset learns which stream
  // failed.
  reg(R_A0) = STREAM1;
  call(eb::record_state6_reset_jump::address);
  EXPECT_EQ(seen, STREAM1);
  EXPECT_EQ(calls(eb::stream_clear_error::address), 1u);
}

// --- AreaMusic ---

// The music functions run for real: what reaches the stream system shows what they were asked.
class AreaMusicTest : public MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    streams_created();
    fake_fn(game::game_task::area_music_task_step::address, [this] {
      EXPECT_EQ(reg(R_A0), AREA);
      log.push_back("task_step");
    });
  }
  void call_area(u32 address, u32 a1 = 0) {
    reg(R_A0) = AREA;
    reg(R_A1) = a1;
    call(address);
  }
  // The fades, stops and plays among the stream calls, and the task steps.
  std::vector<std::string> events() const {
    std::vector<std::string> e;
    for (const std::string& l : log) {
      // Matches only at the start of the line. Pause and volume calls are left out, so these tests
      // do not depend on the small steps inside a start.
      if (l.rfind("fade ", 0) == 0 || l.rfind("stop ", 0) == 0 || l.rfind("play ", 0) == 0 || l == "task_step") e.push_back(l);
    }
    return e;
  }
  u32 flags() { return psp_load_u32(AREA + MUSIC_CONTROLLER_FLAGS); }
};

TEST_F(AreaMusicTest, ConstructResetsAndKeepsTheUntouchedFields) {
  // Fills all 11 words, so each field the constructor leaves alone shows as 77.
  for (u32 a = AREA; a < AREA + 44; a += 4) psp_store_u32(a, 0x77777777);
  reg(R_A0) = AREA;
  call(eb::area_music_construct::address);
  EXPECT_EQ(reg(R_V0), AREA);
  EXPECT_EQ(psp_load_u32(SOUND_OBJECT_PTR), AREA);
  // Partly changed words show the field widths, low bytes first: 0x7777FFFF is a low halfword set
  // to -1, 0x77000000 three cleared bytes with the top one kept, and 0x00007777 a cleared high
  // halfword with the low one kept.
  const std::vector<u32> words = {0x77777777, 0, 0xFFFFFFFF, 0x7777FFFF, 0x77777777, 0, 0x77000000,
                                  0xFFFFFFFF, 0x7777FFFF, 0, 0x00007777};
  for (u32 i = 0; i < words.size(); ++i) EXPECT_EQ(psp_load_u32(AREA + 4 * i), words[i]) << "+" << 4 * i;

  fake_fn(eb::operator_delete::address, [] {});
  // The low half of 0x20001 is 1, so the object is freed; the upper half has no effect.
  call_area(eb::area_music_destruct::address, 0x20001);
  EXPECT_EQ(reg(R_V0), AREA);
  EXPECT_EQ(psp_load_u32(SOUND_OBJECT_PTR), 0u);
  EXPECT_EQ(calls(eb::operator_delete::address), 1u);
  psp_store_u32(SOUND_OBJECT_PTR, AREA);
  call_area(eb::area_music_destruct::address, 0);
  EXPECT_EQ(calls(eb::operator_delete::address), 1u);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  psp_store_u32(SOUND_OBJECT_PTR, 0x4444);
  call(eb::area_music_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(SOUND_OBJECT_PTR), 0x4444u);
}

TEST_F(AreaMusicTest, JinglesByItemKind) {
  struct Case {
    u16 kind;
    std::string want;
    u32 jingle;
  };
  // Kinds 0, 2 and 3 give files 6390, 6391 and 6392; kinds 1 and 4 play nothing and leave the
  // flags as they were.
  const Case cases[] = {{0, "play 8c20000 8b60000 100", 6390}, {1, "", 0}, {2, "play 8c20000 8b60001 101", 6391},
                        {3, "play 8c20000 8b60002 102", 6392}, {4, "", 0}};
  for (u32 s = 0; s < 3; ++s) hold(s, 6390 + s, 0x08B60000 + s, 0x100 + s);
  psp_store_u32(SOUND_MANAGER_ADDRESS + SOUND_MANAGER_EFFECT_LEVEL, 3);  // a jingle plays at its category's level
  for (const Case& c : cases) {
    log.clear();
    psp_store_u32(AREA + MUSIC_CONTROLLER_FLAGS, MUSIC_CONTROLLER_FLAG_PHASE_FADE_IN | 0x10);
    // The item's entry is 24 bytes long with its kind at +10. The index is the low half of the
    // argument, so 0x50123 reads entry 0x123.
    psp_store_u16(0x0899D198 + 24 * 0x123 + 10, c.kind);
    call_area(eb::sound_play_table_entry::address, 0x50123);
    if (c.want.empty()) {
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(flags(), MUSIC_CONTROLLER_FLAG_PHASE_FADE_IN | 0x10);
    } else {
      EXPECT_EQ(events(), (std::vector<std::string>{"fade 1 0 54", c.want}));
      // A started jingle sets its own flag and drops the phase fade-in flag; the unrelated bit
      // 0x10 must survive.
      EXPECT_EQ(flags(), MUSIC_CONTROLLER_FLAG_JINGLE | 0x10);
      EXPECT_EQ(psp_load_u16(AREA + MUSIC_CONTROLLER_JINGLE_TRACK), c.jingle);
    }
  }
}

TEST_F(AreaMusicTest, DuckByStateAndArea) {
  struct Case {
    u32 state, area, playing;
    std::string fade;
  };
  // States 15 and 20 duck to 70, even in area 91. Otherwise the target is 50, for states 4 and 14,
  // for area 91, and for area 89 while track 6612 plays. Area 89 with another track, or track 6612
  // in area 90, leaves music and flags alone.
  const Case cases[] = {{15, 0, 0, "fade 0 9 70"},    {20, 91, 0, "fade 0 9 70"},
                        {14, 0, 0, "fade 0 9 50"},    {4, 0, 0, "fade 0 9 50"},
                        {2, 91, 0, "fade 0 9 50"},    {2, 89, 6612, "fade 0 9 50"},
                        {2, 89, 6611, ""},                     {2, 90, 6612, ""},
                        {0xFFFFFFFF, 91, 0, "fade 0 9 50"}};
  for (const Case& c : cases) {
    log.clear();
    psp_store_u32(AREA + MUSIC_CONTROLLER_STATE, c.state);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, static_cast<u16>(c.area));
    psp_store_u16(AREA + MUSIC_CONTROLLER_PLAYING_TRACK, static_cast<u16>(c.playing));
    psp_store_u32(AREA + MUSIC_CONTROLLER_FLAGS, 0x133);
    call_area(eb::area_music_duck::address, 9);
    if (c.fade.empty()) {
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(flags(), 0x133u);
    } else {
      EXPECT_EQ(events(), std::vector<std::string>{c.fade}) << c.state << " " << c.area;
      // From 0x133 the two lowest bits are cleared and 0x400 is set, which gives 0x530; 0x100 and
      // 0x30 stay.
      EXPECT_EQ(flags(), 0x530u);
    }
  }
}

TEST_F(AreaMusicTest, JingleEndStopsOnlyItsJingleAndRestoresPlayerZero) {
  struct Case {
    u32 jingle, flags, state;
    std::vector<std::string> want;
    u32 flags_after;
  };
  // Jingle 6377 is stopped on player 1, while 6390 is left to play on. Player 0 comes back over 15
  // frames if 0x400 was set, to the stored volume of 90 in states 2 and -1 and to 127 in state 4.
  // Bits 0x400, 0x100 and 0x002 are cleared, so 0x503 becomes 0x001.
  const Case cases[] = {
      {6377, 0x503, 2, {"stop 8c20000", "fade 0 15 90"}, 0x001},
      {6390, 0x402, 4, {"fade 0 15 127"}, 0x000},
      {6390, 0x131, 3, {}, 0x031},
      {6377, 0x400, 0xFFFFFFFF, {"stop 8c20000", "fade 0 15 90"}, 0x000},
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u16(AREA + MUSIC_CONTROLLER_JINGLE_TRACK, static_cast<u16>(c.jingle));
    psp_store_u32(AREA + MUSIC_CONTROLLER_FLAGS, c.flags);
    psp_store_u32(AREA + MUSIC_CONTROLLER_STATE, c.state);
    psp_store_u32(AREA + MUSIC_CONTROLLER_VOLUME, 90);
    psp_store_u16(AREA + MUSIC_CONTROLLER_FADE_IN_DELAY, 0x4242);
    // A marker in the halfword at +40, to show that clearing the fade-in delay is a 16-bit store
    // that spares it.
    psp_store_u16(AREA + 40, 0x4040);
    call_area(eb::area_music_jingle_end::address);
    EXPECT_EQ(events(), c.want) << c.jingle;
    EXPECT_EQ(flags(), c.flags_after);
    EXPECT_EQ(psp_load_u16(AREA + MUSIC_CONTROLLER_FADE_IN_DELAY), 0u);
    EXPECT_EQ(psp_load_u16(AREA + 40), 0x4040u);
  }
}

TEST_F(AreaMusicTest, FrameEndsFinishedJinglesAndRunsTheTaskStep) {
  struct Case {
    u32 countdown, flags, jingle_state, state, play_flags;
    std::vector<std::string> want;
    u32 countdown_after, flags_after;
    u16 jingle_after;
  };
  // A jingle ends when bit 0x002 is set, 0x100 is clear and player 1 is in an inactive state such
  // as 5 or 9; state 4 keeps it going. The countdown falls by one but stays at 0 and at -1. Game
  // flags of 1 and 3 hold back the task step, yet the second case still ends its jingle.
  const Case cases[] = {
      {3, 0x403, 5, 2, 0, {"stop 8c20000", "fade 0 15 60", "task_step"}, 2, 0x400, 0xFFFF},
      {0, 0x002, 9, 7, 1, {"stop 8c20000", "fade 0 15 127"}, 0, 0x000, 0xFFFF},
      {0xFFFFFFFF, 0x002, 4, 7, 0, {"task_step"}, 0xFFFFFFFF, 0x002, 6390},
      {1, 0x102, 5, 7, 0, {"task_step"}, 0, 0x102, 6390},
      {1, 0x001, 5, 7, 3, {}, 0, 0x001, 6390},
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u32(AREA + MUSIC_CONTROLLER_COUNTDOWN, c.countdown);
    psp_store_u32(AREA + MUSIC_CONTROLLER_FLAGS, c.flags);
    psp_store_u32(AREA + MUSIC_CONTROLLER_STATE, c.state);
    psp_store_u32(AREA + MUSIC_CONTROLLER_VOLUME, 60);
    psp_store_u16(AREA + MUSIC_CONTROLLER_JINGLE_TRACK, 6390);
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.play_flags);
    psp_store_u32(player(1) + MUSIC_PLAYER_STATE, c.jingle_state);
    call_area(eb::area_music_frame::address);
    EXPECT_EQ(events(), c.want) << c.flags;
    EXPECT_EQ(psp_load_u32(AREA + MUSIC_CONTROLLER_COUNTDOWN), c.countdown_after);
    EXPECT_EQ(flags(), c.flags_after);
    EXPECT_EQ(psp_load_u16(AREA + MUSIC_CONTROLLER_JINGLE_TRACK), c.jingle_after);
  }
}

TEST_F(AreaMusicTest, Accessors) {
  // Several values have their top bit set, so a getter that extended the sign would return
  // 0xFFFF8123 instead of 0x8123.
  psp_store_u16(AREA + MUSIC_CONTROLLER_REQUESTED_TRACK, 0x8123);
  psp_store_u16(AREA + MUSIC_CONTROLLER_VARIANT_TRACK_1, 11);
  psp_store_u16(AREA + MUSIC_CONTROLLER_VARIANT_TRACK_1 + 2, 12);
  psp_store_u16(AREA + MUSIC_CONTROLLER_VARIANT_TRACK_1 + 4, 0x9013);
  psp_store_u32(AREA + MUSIC_CONTROLLER_VOLUME, 0xFFFFFFF0);
  psp_store_u32(AREA + MUSIC_CONTROLLER_RELOAD, 0xCAFEF00D);
  psp_store_u8(AREA + MUSIC_CONTROLLER_OWN_TRACK, 0x81);
  struct Case {
    u32 address, a1, want;
  };
  // Index and id arguments count by their low 16 bits: 0x10001 reads entry 1, and 0x18123 equals
  // the stored 0x8123. The third-file getter must give the same value as index 2.
  const Case cases[] = {{eb::area_music_file_get::address, 0, 0x8123},
                        {eb::area_music_extra_file_get::address, 0x10001, 12},
                        {eb::area_music_extra_file_get::address, 2, 0x9013},
                        {eb::area_music_extra_file3_get::address, 0, 0x9013},
                        {eb::area_music_volume_get::address, 0, 0xFFFFFFF0},
                        {eb::area_music_word36_get::address, 0, 0xCAFEF00D},
                        {eb::area_music_task_flag_get::address, 0, 0x81},
                        {eb::area_music_file_is::address, 0x18123, 1},
                        {eb::area_music_file_is::address, 0x8124, 0}};
  for (const Case& c : cases) {
    call_area(c.address, c.a1);
    EXPECT_EQ(reg(R_V0), c.want) << std::hex << c.address;
  }
  call_area(eb::area_music_playing_set::address, 0x7ABCD);
  call_area(eb::area_music_playing_get::address);
  EXPECT_EQ(reg(R_V0), 0xABCDu);
  // The flag is one byte wide, so 0x302 is stored as 2.
  call_area(eb::area_music_task_flag_set::address, 0x302);
  EXPECT_EQ(psp_load_u8(AREA + MUSIC_CONTROLLER_OWN_TRACK), 2u);
  psp_store_u32(AREA + MUSIC_CONTROLLER_FLAGS, 0x1FF);
  call_area(eb::area_music_flags_clear::address);
  // Clears just the two bits 0x30: 0x1FF becomes 0x1CF.
  EXPECT_EQ(flags(), 0x1CFu);

  // Takes the neighbours 7 and 10 on both sides of the pair, and -1, which must not pass as a
  // small number.
  for (u32 state : {0xFFFFFFFFu, 0u, 7u, 8u, 9u, 10u}) {
    psp_store_u32(AREA + MUSIC_CONTROLLER_STATE, state);
    call_area(eb::area_music_state_is_8_or_9::address);
    EXPECT_EQ(reg(R_V0), state == 8 || state == 9 ? 1u : 0u) << state;
  }
  const std::vector<u32> at_once = {6462, 6469, 6481, 6482, 6483, 6484, 6485, 6488, 6489, 6494, 6517, 6519,
                                    6526, 6527, 6531, 6532, 6533, 6534, 6535, 6536, 6537, 6538, 6539};
  // Runs through all 82 ids from 6460 to 6541, so an id wrongly let in between the listed ones is
  // caught too. The junk in a0 and the 0x30000 on top of the id show that neither affects the
  // answer.
  for (u32 id = 6460; id < 6542; ++id) {
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = 0x30000 + id;
    call(eb::area_music_file_starts_at_once::address);
    EXPECT_EQ(reg(R_V0), std::count(at_once.begin(), at_once.end(), id) ? 1u : 0u) << id;
  }
}

}  // namespace
