// The music track choice: the pick by mode and actors, the task's area track table, the per-area
// table with variant overrides, and the choice's request, volume and state on each path.
#include <gtest/gtest.h>

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_core/music_controller.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 MUSIC = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 PLAY_STATUS = 0x08B20000;
constexpr u32 SLOTS = 0x08B30000;
constexpr u32 AREA_MANAGER = 0x08B40000;
constexpr u32 ACTORS = 0x08D00000;
constexpr u32 B = 9;

class MusicTrackTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATUS);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u8(GAME_STATE + 0x6AF10, B);
    psp_store_u16(0x09BB74B0 + 2 * B, 0x1111);  // fallback
    // Pairs of kind and track. Kind 20 appears twice to show that the first match ends the search:
    // 0x2099 must never come back.
    const u32 kinds[][2] = {{20, 0x2020}, {21, 0xFFFF}, {22, 0x2222}, {20, 0x2099}};
    // Gives all 15 entries a kind that no actor here has, so only the four written next can match.
    for (u32 i = 0; i < 15; ++i) psp_store_u16(0x09CE4E50 + 4 * i, 200);
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u16(0x09CE4E50 + 4 * i, kinds[i][0]);
      psp_store_u16(0x09CE4E50 + 4 * i + 2, kinds[i][1]);
    }
  }
  // Writes the entry for area number B only; 0xFFFF there makes the area number itself the mode.
  static void set_mode(u32 m) { psp_store_u16(MAP_VARIANT_TABLE + 2 * B, m); }
  // Each slot gets its own actor block, 0x1000 apart, so setting one kind leaves the other actors
  // unchanged.
  static void put(u32 slot, u32 kind) {
    const u32 a = ACTORS + 0x1000 * slot;
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * slot, a);
    psp_store_u8(a + 0x1E8, kind);
  }
  static void area(u32 id) { psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, id); }
  u32 pick() {
    reg(R_A0) = MUSIC;
    run(gt::area_track_pick::address);
    return reg(R_V0);
  }
};

TEST_F(MusicTrackTest, PickInOtherModes) {
  set_mode(0);
  area(5);
  EXPECT_EQ(pick(), 0x1111u);  // no actors
  put(6, 99);
  EXPECT_EQ(pick(), 0x1111u);  // a kind not in the table
  put(4, 21);
  EXPECT_EQ(pick(), 0x1111u);  // its track is 0xFFFF: the search goes on
  put(8, 22);
  EXPECT_EQ(pick(), 0x2222u);
  // Slot 7 comes before slot 8, so kind 20 now beats kind 22; slot 4 is still passed over because
  // its track is 0xFFFF.
  put(7, 20);
  EXPECT_EQ(pick(), 0x2020u);  // the lower slot, the lower entry
  area(0x109);
  EXPECT_EQ(pick(), 0x19E9u);  // slot 4's kind matches: the override wins over its 0xFFFF
  set_mode(0xFFFF);           // b itself is the mode (9)
  area(5);
  EXPECT_EQ(pick(), 0x2020u);
}

TEST_F(MusicTrackTest, PickInModeOne) {
  psp_store_u16(0x09CE5008 + 2 * 40, 1);
  psp_store_u16(0x09CE5220 + 2 * 40, 12);  // area 40 stands for 12
  psp_store_u16(0x09CE5008 + 2 * 41, 1);
  psp_store_u16(0x09CE5220 + 2 * 41, 0xFFFF);  // 41 stands for itself
  // The first table decides whether the second is read. If it were read for area 11, the canonical
  // id would be 12 and the track 0x19C9 instead of 0x19D2.
  psp_store_u16(0x09CE5008 + 2 * 11, 0);
  psp_store_u16(0x09CE5220 + 2 * 11, 12);  // not consulted: 11 stands for itself
  struct Case {
    u32 area;
    bool kind_present;
    u32 track;
  };
  const Case cases[] = {{12, true, 0x19E3}, {40, true, 0x19E3}, {5, true, 0x19E2}, {0xFFFF, true, 0x19E2},
                        {12, false, 0x19C9}, {40, false, 0x19C9}, {11, false, 0x19D2}, {28, false, 0x19D2},
                        {30, false, 0x19D1}, {14, false, 0x19D1}, {41, false, 0x19CA}, {0xFFFF, false, 0x19CA}};
  set_mode(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area << " " << c.kind_present);
    for (u32 i = 0; i < 20; ++i) psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * i, 0);
    // Kind 22 has a track in the kind table, but mode 1 looks only for kind 0x37, so this actor
    // must not change the result.
    put(2, 22);
    // Slot 19 is the last one cleared above, so the search has to pass the kind 22 actor and the
    // empty slots to find this one.
    if (c.kind_present) put(19, 0x37);
    area(c.area);
    EXPECT_EQ(pick(), c.track);
  }
  set_mode(0xFFFF);
  psp_store_u8(GAME_STATE + 0x6AF10, 1);  // b = 1 selects mode 1 through 0xFFFF
  psp_store_u16(MAP_VARIANT_TABLE + 2, 0xFFFF);
  area(5);
  EXPECT_EQ(pick(), 0x19CAu);  // mode 1 without a kind-0x37 actor (the fallback would be 0)
}

class MusicChooseTest : public MusicTrackTest {
 protected:
  void SetUp() override {
    MusicTrackTest::SetUp();
    // Area, track and volume, 6 bytes an entry. A track of 0xFFFF ends the table, not the area id.
    const u32 table[][3] = {{3, 0x300, 90}, {4, 0x400, 80}, {0, 0xFFFF, 0}};
    for (u32 i = 0; i < 3; ++i)
      for (u32 k = 0; k < 3; ++k) psp_store_u16(0x09BB7420 + 6 * i + 2 * k, table[i][k]);
    psp_store_u16(AREA_MANAGER + 0x288, 7);
    psp_store_u16(0x09CE4848 + 4 * 7, 0x700);
    psp_store_u16(0x09CE4848 + 4 * 7 + 2, 70);
    // Area, variant, track and volume, ended by area 0xFFFF. Areas and variants repeat in
    // different pairs, so matching on one alone would pick a wrong entry.
    const u32 variants[][4] = {{5, 1, 0x501, 51}, {6, 2, 0x602, 62}, {5, 2, 0x502, 52}, {0xFFFF, 0, 0, 0}};
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u16(0x09CE4C78 + 8 * i, variants[i][0]);
      psp_store_u16(0x09CE4C78 + 8 * i + 2, variants[i][1]);
      psp_store_u16(0x09CE4C78 + 8 * i + 4, variants[i][2]);
      psp_store_u8(0x09CE4C78 + 8 * i + 6, variants[i][3]);
      // Fills the byte after the volume: a 16-bit load would give 0xEE33 instead of 51.
      psp_store_u8(0x09CE4C78 + 8 * i + 7, 0xEE);
    }
    // Reads the member when called, so a test sets mode before choose(); 0 lets the choice go on
    // to the play status flags and tables.
    fake_fn(eb::record_mode46_check::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATUS);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = mode;
    });
  }
  // Overwrites the outputs with marker values first, so a state still at 5 means that the choice
  // did not store one. The handled variant is checked here because every path must copy it.
  void choose() {
    psp_store_u32(MUSIC + MUSIC_CONTROLLER_STATE, 5);
    psp_store_u16(MUSIC + MUSIC_CONTROLLER_REQUESTED_TRACK, 0x4242);
    psp_store_u32(MUSIC + MUSIC_CONTROLLER_VOLUME, 1);
    psp_store_u8(MUSIC + MUSIC_CONTROLLER_VARIANT_HANDLED, 0xAA);
    reg(R_A0) = MUSIC;
    run(gt::music_track_choose::address);
    EXPECT_EQ(psp_load_u8(MUSIC + MUSIC_CONTROLLER_VARIANT_HANDLED), psp_load_u8(MUSIC + MUSIC_CONTROLLER_VARIANT));
  }
  static u32 track() { return psp_load_u16(MUSIC + MUSIC_CONTROLLER_REQUESTED_TRACK); }
  static u32 volume() { return psp_load_u32(MUSIC + MUSIC_CONTROLLER_VOLUME); }
  static u32 state() { return psp_load_u32(MUSIC + MUSIC_CONTROLLER_STATE); }
  static u32 flags() { return psp_load_u32(MUSIC + MUSIC_CONTROLLER_FLAGS); }
  u32 mode = 0;
};

TEST_F(MusicChooseTest, FixedTracksByMode) {
  struct Case {
    u32 mode, playing, track, state;
  };
  // With the wanted track already playing, the state stays 5. Any nonzero mode but 1 takes the
  // other track, so mode 2 with 0x18FB playing still requests 0x18FD and state 0x13.
  const Case cases[] = {{1, 0x18FB, 0x18FB, 5}, {1, 0x100, 0x18FB, 0x11}, {0xFFFFFFFF, 0x100, 0x18FD, 0x13},
                        {0xFFFFFFFF, 0x18FD, 0x18FD, 5}, {2, 0x18FB, 0x18FD, 0x13}};
  psp_store_u32(PLAY_STATUS + 0x28, 0xC00);  // not read outside mode 0
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    mode = c.mode;
    psp_store_u16(MUSIC + MUSIC_CONTROLLER_PLAYING_TRACK, c.playing);
    psp_store_u8(MUSIC + MUSIC_CONTROLLER_VARIANT, 3);
    choose();
    EXPECT_EQ(track(), c.track);
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(volume(), 127u);
  }
}

TEST_F(MusicChooseTest, PlayStatusFlagsAndTables) {
  set_mode(0);
  area(3);
  psp_store_u32(PLAY_STATUS + 0x28, 0xC00);
  choose();
  EXPECT_EQ(track(), 0x19D4u);  // 0x800 wins over 0x400
  EXPECT_EQ(volume(), 127u);
  EXPECT_EQ(state(), 0u);
  psp_store_u32(PLAY_STATUS + 0x28, 0x400);
  choose();
  EXPECT_EQ(track(), 0x1111u);  // the pick's fallback
  EXPECT_EQ(volume(), 127u);
  EXPECT_EQ(state(), 0u);

  psp_store_u32(PLAY_STATUS + 0x28, 0);
  choose();  // area 3 is in the task's table
  EXPECT_EQ(track(), 0x300u);
  EXPECT_EQ(volume(), 90u);
  EXPECT_EQ(flags(), 1u);
  EXPECT_EQ(state(), 0u);
  // The lookup set flag 1, so area 3's own entry is no longer consulted; area number 7 gives 0x700
  // at volume 70.
  choose();  // now straight to the per-area table
  EXPECT_EQ(track(), 0x700u);
  EXPECT_EQ(volume(), 70u);
  EXPECT_EQ(psp_load_u16(MUSIC + MUSIC_CONTROLLER_PREVIOUS_REQUEST), 0x4242u);
  EXPECT_EQ(state(), 0u);

  // Clears flag 1, without which the task's table would not be searched again.
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, 0);
  area(4);
  psp_store_u8(GAME_STATE + 0x480, 1);  // alternate mode: the task's table is passed over
  choose();
  EXPECT_EQ(track(), 0x700u);
  // Only 0x80 is set, not 1, so the next choice would search the task's table again.
  EXPECT_EQ(flags(), 0x80u);
  psp_store_u8(GAME_STATE + 0x480, 0);
  psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, 0);
  area(9);  // not in the task's table
  choose();
  EXPECT_EQ(track(), 0x700u);
  EXPECT_EQ(flags(), 0u);
  EXPECT_EQ(state(), 0u);
}

TEST_F(MusicChooseTest, VariantOverridesOfThePerAreaTable) {
  struct Case {
    u32 variant, area, track, volume;
  };
  // Variant 2 in area 5 passes (5, 1) and (6, 2) before matching the third entry. Variant 3 in
  // area 5 and variant 1 in area 6 match no pair and keep the per-area values, while variant 0
  // skips the search.
  const Case cases[] = {{0, 5, 0x700, 70}, {1, 5, 0x501, 51}, {2, 5, 0x502, 52}, {2, 6, 0x602, 62}, {3, 5, 0x700, 70},
                        {1, 6, 0x700, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variant << " " << c.area);
    psp_store_u8(MUSIC + MUSIC_CONTROLLER_VARIANT, c.variant);
    area(c.area);
    reg(R_A0) = MUSIC;
    run(gt::music_track_from_area_table::address);
    EXPECT_EQ(track(), c.track);
    EXPECT_EQ(volume(), c.volume);
  }
  // Puts the end mark over the first entry, which would otherwise match area 5 with variant 1.
  psp_store_u16(0x09CE4C78, 0xFFFF);
  psp_store_u8(MUSIC + MUSIC_CONTROLLER_VARIANT, 1);
  area(5);
  reg(R_A0) = MUSIC;
  run(gt::music_track_from_area_table::address);
  EXPECT_EQ(track(), 0x700u);
}

TEST_F(MusicChooseTest, AreaTableLookupEnds) {
  area(9);
  reg(R_A0) = MUSIC;
  run(gt::area_track_table_lookup::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFu);
  // The first entry still holds area 3, but its track is tested before its area, so the search
  // never starts.
  psp_store_u16(0x09BB7420 + 2, 0xFFFF);  // an empty table: not even area 3
  area(3);
  reg(R_A0) = MUSIC;
  run(gt::area_track_table_lookup::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFu);
  // Neither miss may store a volume; area 3's entry would have left 90.
  EXPECT_EQ(psp_load_u32(MUSIC + MUSIC_CONTROLLER_VOLUME), 0u);
}

}  // namespace
