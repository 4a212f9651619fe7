// The music code's view of the area: the engagement rating, the variant change sound, the
// variant tracks with the part-0 track, and the reload bits of the slot check.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/music_controller.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the area music routines on emulated registers and memory and compares the result register,
// the stored fields or the recorded calls with expected values. The base fixture points the global
// pointer words at fixed records and fakes the player lookup and the stage query, so a test sets
// up a scene by writing bytes and then running one routine by its address. The derived fixture
// adds a variant track table, which the collection, resolve and slot check tests share. Memory
// persists between runs inside one test, so many steps build on what earlier steps left there.
constexpr u32 MUSIC = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 PLAYER_MANAGER = 0x08B10000;
constexpr u32 PLAY_STATUS = 0x08B20000;
constexpr u32 SLOTS = 0x08B30000;
constexpr u32 AREA_MANAGER = 0x08B40000;
constexpr u32 SOUND_MANAGER = 0x08B50000;
constexpr u32 PLAYERS = 0x08C00000;  // player i at + 0x1000 i
constexpr u32 ACTORS = 0x08D00000;   // actor i at + 0x1000 i
constexpr u32 AREA = 0x21;

class MusicAreaTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATUS);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, AREA);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 1);
    // Six players can be returned although the rating's loop covers four, so a loop running too
    // far would find player 5 and change the result.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      reg(R_V0) = reg(R_A1) < 6 && present[reg(R_A1)] ? PLAYERS + 0x1000 * reg(R_A1) : 0;
    });
    // 0x77 differs from AREA and from the areas the players start in, so the early exit for the
    // local player stays out of the way until a test puts player 1 in area 0x77.
    fake_fn(eb::stage_param_by_area::address, [] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      kit::reg(R_V0) = 0x77;
    });
  }
  static u32 actor(u32 i) { return ACTORS + 0x1000 * i; }
  static u32 player(u32 i) { return PLAYERS + 0x1000 * i; }
  // An actor of kind k in slot i that passes the actor test when the kind engages.
  static void put_actor(u32 i, u32 kind, bool kind_engages = true) {
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * i, actor(i));
    psp_store_u8(actor(i) + 0x1E8, kind);
    psp_store_u8(actor(i) + 0x298, 0);
    psp_store_u16(actor(i) + 0x29A, AREA);
    psp_store_u8(actor(i) + 0x4B9, 1);
    // This byte belongs to the kind, so it affects all actors of that kind. 0xFE clears bit 0x1
    // alone, which shows that the rating depends on that bit and not on the byte being nonzero.
    psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + 0x5C, kind_engages ? 0xFF : 0xFE);
  }
  u32 level() {
    run(gt::area_engagement_level::address);
    return reg(R_V0);
  }
  bool present[6] = {true, true, true, true, true, true};
};

TEST_F(MusicAreaTest, EngagementByActors) {
  EXPECT_EQ(level(), 0u);
  put_actor(7, 15);
  put_actor(3, 40);
  EXPECT_EQ(level(), 2u);  // slot 3 decides before slot 7
  // Slot 7 now holds an actor that would give 2, so the 0 below can come only from the scan
  // stopping at slot 3.
  put_actor(3, 45);
  put_actor(7, 40);
  EXPECT_EQ(level(), 0u);  // kind 45 ends the scan
  put_actor(3, 41, false);
  EXPECT_EQ(level(), 2u);  // slot 3's kind does not engage: slot 7 does
  struct Case {
    const char* name;
    u32 offset, value, width;
  };
  // Each row breaks one condition of an otherwise accepted actor. The area is a halfword and needs
  // the wider store.
  const Case failing[] = {{"passive action", 0x298, 5, 1}, {"not engaged", 0x4B9, 2, 1}, {"other area", 0x29A, AREA + 1, 2}};
  for (const Case& c : failing) {
    SCOPED_TRACE(c.name);
    // Restores the fields spoiled by the previous row, so that failures do not add up.
    put_actor(7, 40);
    if (c.width == 1) psp_store_u8(actor(7) + c.offset, c.value);
    else psp_store_u16(actor(7) + c.offset, c.value);
    EXPECT_EQ(level(), 0u);
  }
  put_actor(7, 29);
  EXPECT_EQ(level(), 0u);  // kind 29 never engages
}

TEST_F(MusicAreaTest, EngagementByPlayersAndKind59) {
  psp_store_u8(player(2) + 0x566, 1);
  psp_store_u16(player(2) + 0x29A, AREA);
  EXPECT_EQ(level(), 1u);
  psp_store_u16(player(2) + 0x29A, AREA + 1);
  psp_store_u8(player(5) + 0x566, 1);  // slots 4 and 5 are not examined
  psp_store_u16(player(5) + 0x29A, AREA);
  EXPECT_EQ(level(), 0u);
  // Player 2 would give 1 again from here, which makes the following 0 results evidence that kind
  // 59 blocks the player loop.
  psp_store_u16(player(2) + 0x29A, AREA);
  put_actor(4, 59);
  EXPECT_EQ(level(), 0u);  // an unmoving 59 suppresses the player check
  psp_store_u32(actor(4) + 0x638, 0x20);
  EXPECT_EQ(level(), 2u);
  put_actor(4, 59, false);
  psp_store_u32(actor(4) + 0x638, 0x20);
  EXPECT_EQ(level(), 0u);  // seen, not accepted
}

TEST_F(MusicAreaTest, EngagementExclusions) {
  put_actor(0, 40);
  EXPECT_EQ(level(), 2u);
  psp_store_u8(GAME_STATE + 0x422, 1);
  EXPECT_EQ(level(), 0u);
  // The one call is the local player lookup of the first run, where the actor in slot 0 decided
  // before the player loop. The second run left before any lookup.
  EXPECT_EQ(calls(eb::player_table_get::address), 1);  // not asked at all
  psp_store_u8(GAME_STATE + 0x422, 0);
  psp_store_u16(player(1) + 0x29A, 0x77);  // the local player stands where the stage says
  EXPECT_EQ(level(), 0u);
  psp_store_u16(player(1) + 0x29A, 0);
  for (u32 bit : {0x200u, 0x400u}) {
    psp_store_u32(PLAY_STATUS + 0x28, bit);
    EXPECT_EQ(level(), 0u);
  }
  // A neighbouring bit does not block the rating, and this store also removes 0x400 left by the
  // loop.
  psp_store_u32(PLAY_STATUS + 0x28, 0x800);
  EXPECT_EQ(level(), 2u);
}

TEST_F(MusicAreaTest, VariantChangeSound) {
  constexpr u32 LIST_A = 0x08E00000;
  constexpr u32 LIST_B = 0x08E00100;
  // AREA is listed twice, and the first entry must win: the second leads to an empty list and
  // would play nothing. Area 5 covers a listed area with an empty list, and area 6 is absent.
  const u32 areas[][2] = {{5, LIST_A}, {AREA, LIST_B}, {AREA, LIST_A}, {0xFFFF, 0}};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u16(0x09CE4F10 + 8 * i, areas[i][0]);
    psp_store_u32(0x09CE4F10 + 8 * i + 4, areas[i][1]);
  }
  // Rows are before, after, bank, number. For the change 2 to 3, row 0 fails on its first byte,
  // row 1 matches and gives 7 and 8, and row 2 repeats the pair to show that the search stops at
  // the first match.
  const u8 list_b[][4] = {{1, 3, 9, 9}, {2, 3, 7, 8}, {2, 3, 6, 6}, {0xFF, 0, 1, 1}};
  for (u32 i = 0; i < 4; ++i)
    for (u32 b = 0; b < 4; ++b) psp_store_u8(LIST_B + 4 * i + b, list_b[i][b]);
  psp_store_u8(LIST_A, 0xFF);
  std::vector<std::vector<u32>> played;
  // Eight arguments arrive in registers and the ninth in the word at the stack pointer, so it has
  // to be read while the call is in progress.
  fake_fn(eb::sound_effect_request::address, [this, &played] {
    played.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                      psp_load_u32(reg(R_SP))});
  });
  struct Case {
    u32 area, handled, variant;
    bool plays;
  };
  // The first case has a bit above the low 16, which the routine masks off. The last one equals
  // the bytes 0xFF, 0 of the closing row, but the end test comes before the comparison, so nothing
  // plays.
  const Case cases[] = {{0x10000 + AREA, 2, 3, true}, {AREA, 3, 2, false}, {5, 2, 3, false}, {6, 2, 3, false},
                        {AREA, 0xFF, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    played.clear();
    psp_store_u8(MUSIC + MUSIC_CONTROLLER_VARIANT_HANDLED, c.handled);
    psp_store_u8(MUSIC + MUSIC_CONTROLLER_VARIANT, c.variant);
    reg(R_A0) = MUSIC;
    reg(R_A1) = c.area;
    run(gt::variant_change_sound_play::address);
    if (c.plays) {
      EXPECT_EQ(played, (std::vector<std::vector<u32>>{{SOUND_MANAGER, 7, 8, 0, 0xE0, 1, 0, 0, 0}}));
    } else {
      EXPECT_TRUE(played.empty());
    }
  }
}

class VariantTracksTest : public MusicAreaTest {
 protected:
  void SetUp() override {
    MusicAreaTest::SetUp();
    // Columns are area, an index that is not stored, and track. Area 4 has three rows to show that
    // 402 is dropped once both fields are full, and the rows of 0x97 are separated to show that
    // the walk continues past a match.
    const u32 table[][3] = {{3, 0, 300}, {0x97, 0, 971}, {4, 1, 400}, {0x97, 1, 972}, {4, 2, 401}, {4, 3, 402}, {0xFFFF, 0, 0}};
    for (u32 i = 0; i < 7; ++i) {
      psp_store_u16(0x09CE4C78 + 8 * i, table[i][0]);
      psp_store_u16(0x09CE4C78 + 8 * i + 4, table[i][2]);
    }
  }
  void collect(u32 area) {
    reg(R_A0) = MUSIC;
    reg(R_A1) = area;
    run(gt::variant_tracks_collect::address);
  }
  static u32 v1() { return psp_load_u16(MUSIC + MUSIC_CONTROLLER_VARIANT_TRACK_1); }
  static u32 v2() { return psp_load_u16(MUSIC + MUSIC_CONTROLLER_VARIANT_TRACK_2); }
};

TEST_F(VariantTracksTest, Collect) {
  struct Case {
    u32 area, flags, alternate, first, second;
  };
  // Area 0x97 loses its second track, 972, when both the flag and the alternate byte are 0; either
  // one being 1 keeps it. Area 0x10 has no rows, so both fields stay at 0xFFFF.
  const Case cases[] = {{4, 0, 0, 400, 401},          {0x10004, 0, 0, 400, 401}, {3, 0, 0, 300, 0xFFFF},
                        {9, 0, 0, 0xFFFF, 0xFFFF},   {0x97, 0, 0, 971, 0xFFFF}, {0x97, 1, 0, 971, 972},
                        {0x97, 0, 1, 971, 972},      {0x10, 0, 0, 0xFFFF, 0xFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    // Stale values 1 and 2 show that fields without a track are overwritten with 0xFFFF.
    psp_store_u16(MUSIC + MUSIC_CONTROLLER_VARIANT_TRACK_1, 1);
    psp_store_u16(MUSIC + MUSIC_CONTROLLER_VARIANT_TRACK_2, 2);
    psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, c.flags);
    psp_store_u8(GAME_STATE + 0x480, c.alternate);
    collect(c.area);
    EXPECT_EQ(v1(), c.first);
    EXPECT_EQ(v2(), c.second);
    EXPECT_EQ(psp_load_u16(MUSIC + 0x20), 0u);  // nothing past the two fields
  }
  psp_store_u16(0x09CE4C78, 0xFFFF);  // an empty table
  collect(3);
  EXPECT_EQ(v1(), 0xFFFFu);
}

TEST_F(VariantTracksTest, ResolveTakesTheAreaManagersBaseTrackForVariants) {
  // The area manager says 12 while the game state says AREA, and their base tracks differ, so a
  // result of 1200 rather than 3300 tells which area was used.
  psp_store_u16(AREA_MANAGER + 0x288, 12);
  psp_store_u16(0x09CE4848 + 4 * 12, 1200);
  psp_store_u16(0x09CE4848 + 4 * AREA, 3300);
  struct Case {
    u32 requested, v1, v2, expected;
  };
  // A request of 0xFFFF equals an empty variant field and so resolves to the base track, 1200;
  // with both fields filled it comes back unchanged.
  const Case cases[] = {{500, 501, 502, 500}, {501, 501, 502, 1200}, {502, 501, 502, 1200}, {0xFFFF, 0xFFFF, 7, 1200},
                        {0xFFFF, 7, 8, 0xFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    psp_store_u16(MUSIC + MUSIC_CONTROLLER_REQUESTED_TRACK, c.requested);
    psp_store_u16(MUSIC + MUSIC_CONTROLLER_VARIANT_TRACK_1, c.v1);
    psp_store_u16(MUSIC + MUSIC_CONTROLLER_VARIANT_TRACK_2, c.v2);
    reg(R_A0) = MUSIC;
    run(gt::music_track_resolve::address);
    EXPECT_EQ(reg(R_V0), c.expected);
  }
}

TEST_F(VariantTracksTest, SlotCheck) {
  psp_store_u16(0x09CE4848 + 4 * 4, 444);
  u32 held[3] = {};
  fake_fn(eb::sound_slot_track_get::address, [this, &held] {
    EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
    // Slots 0x12, 0x13 and 0x14 map to entries 0, 1 and 2.
    reg(R_V0) = held[reg(R_A1) - 0x12];
  });
  struct Case {
    const char* name;
    u32 current, flags, slot0, slot1, slot2, next, reload;
  };
  // For next area 4 the wanted tracks are 444, 400 and 401, and a mismatch adds 1, 2 or 4:
  // swapping the last two gives 2 + 4 = 6. Area 9 has no variants, so parts 1 and 2 are skipped
  // whatever their slots hold. The full reload, 7, depends on the current area: area 1 looks at
  // flag 0x4, areas 0x97 and 0x10 at flag 0x40.
  const Case cases[] = {
      {"all held", AREA, 0, 444, 400, 401, 4, 0},
      {"part 0 differs", AREA, 0, 1, 400, 401, 4, 1},
      {"parts 1 and 2 differ", AREA, 0, 444, 401, 400, 0x10004, 6},
      {"no variants", AREA, 0, 1, 400, 401, 9, 1},
      {"area 1 first time", 1, 0x40, 444, 400, 401, 4, 7},
      {"area 1 again", 1, 0x4, 444, 400, 401, 4, 0},
      {"area 0x97 first time", 0x97, 0x4, 444, 400, 401, 4, 7},
      {"area 0x10 again", 0x10, 0x40, 444, 400, 401, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.current);
    // The extra 0x100 must survive, since the check adds bits to the flag word.
    psp_store_u32(MUSIC + MUSIC_CONTROLLER_FLAGS, c.flags | 0x100);
    // Old reload bits must be cleared, or they would show up in the result.
    psp_store_u32(MUSIC + MUSIC_CONTROLLER_RELOAD, 0xF0);
    held[0] = c.slot0;
    held[1] = c.slot1;
    held[2] = c.slot2;
    reg(R_A0) = MUSIC;
    reg(R_A1) = c.next;
    run(gt::music_slot_check::address);
    EXPECT_EQ(psp_load_u32(MUSIC + MUSIC_CONTROLLER_RELOAD), c.reload);
    // The bits 0x4C are set in all cases, even when nothing needs a reload, so the next check from
    // the same area no longer forces all three parts.
    EXPECT_EQ(psp_load_u32(MUSIC + MUSIC_CONTROLLER_FLAGS), c.flags | 0x100 | 0x4C);
  }
}

}  // namespace
