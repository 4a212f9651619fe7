// The area music start: the keep-or-swap decision for the stage slot's track, the variant tracks
// collected, and the part routines chosen by the reload mask (one music request per mask, the
// size route during a scripted sequence, nothing for mask 0 or 8 and above).
#include <gtest/gtest.h>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/task_core/call_trace_test_util.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// The objects sit at separate addresses, so an argument in the trace tells which global pointer
// the code took it from.
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 SOUND = 0x08B20000;
constexpr u32 MUSIC = 0x08B30000;
constexpr u32 AREAS = 0x08B60000;
constexpr u32 EVENT = 0x08B80000;
constexpr u32 FILE_SYSTEM = 0x08B50000;
constexpr u32 FS_VTABLE = 0x08B51000;
constexpr u32 FILE_SIZE = 0x08B52000;
constexpr u32 AREA = 40;
// Indexed by the reload mask: bit 0 is part 0, bit 1 part 1, bit 2 part 2. Index 3 is therefore
// the routine for parts 0 and 1, index 4 the one for part 2 alone, while 0 and 5 lead to the
// shared exit that plays nothing.
constexpr u32 CASES[8] = {0x09a6116c, 0x09a60f70, 0x09a61014, 0x09a61084,
                          0x09a6104c, 0x09a6116c, 0x09a610cc, 0x09a61118};

class AreaMusicStartTest : public TaskTraceTest {
 protected:
  void SetUp() override {
    TaskTraceTest::SetUp();
    // The last two pairs give the file system a function table: the code calls through the
    // object's first word, so FILE_SIZE must sit at +0x18 for the size route to reach the traced
    // call.
    const u32 pointers[][2] = {{GAME_STATE_PTR, GAME_STATE}, {SOUND_MANAGER_PTR, SOUND},
                               {SOUND_OBJECT_PTR, MUSIC}, {AREA_MANAGER_PTR, AREAS},
                               {EVENT_OBJECT_PTR, EVENT}, {FILE_SYSTEM_PTR, FILE_SYSTEM},
                               {FILE_SYSTEM, FS_VTABLE}, {FS_VTABLE + 0x18, FILE_SIZE}};
    for (const auto& p : pointers) psp_store_u32(p[0], p[1]);
    // The code jumps to whatever address this table holds for a mask below 8, mask 0 included, so
    // it must be filled before any run.
    for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09C0BFF0 + 4 * i, CASES[i]);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, AREA);
    // The variant-change table lists areas 7 and 40; the variant tracks of area 40 are 0x501, 0x502.
    psp_store_u16(0x09CE4F10, 7);
    // Entries are 8 bytes apart and 0xFFFF in the area field ends the scan. With area 40 second,
    // the scan has to step past an entry that does not match.
    psp_store_u16(0x09CE4F18, AREA);
    psp_store_u16(0x09CE4F20, 0xFFFF);
    // Area 40 has two entries here, with the track at +4. They are collected in table order: 0x501
    // goes to MUSIC + 0x1C and 0x502 to the halfword after it.
    psp_store_u16(0x09CE4C78, AREA);
    psp_store_u16(0x09CE4C78 + 4, 0x501);
    psp_store_u16(0x09CE4C80, AREA);
    psp_store_u16(0x09CE4C80 + 4, 0x502);
    psp_store_u16(0x09CE4C88, 0xFFFF);
    psp_store_u32(MUSIC + 0x14, 0x31);  // the full variants; bits 0x30 are the flags cleared first
    psp_store_u16(MUSIC + 0x8, 0x300);  // playing
    psp_store_u16(MUSIC + 0xC, 0x300);  // requested
    // The number is how many arguments are traced, the pointer the value returned.
    // variant_tracks_collect and music_track_resolve are not replaced, so their results show in
    // memory and in the play arguments.
    trace_calls({
        {eb::sound_record_flags_clear_30::address, "flags_clear", 1},
        {eb::sound_record_halfword12_equals::address, "same_track", 2, &same_track},
        {eb::sound_record_reset::address, "stream_stop", 2},
        {eb::area_stage_word_444::address, "variant", 1, &variant},
        {eb::sound_slot_track_get::address, "slot_track", 2, &slot_track},
        {eb::sound_record_halfword32_get::address, "previous", 1, &previous},
        {eb::sound_slot_flag60_set::address, "stream_flag", 3},
        {eb::sound_slot_find_track::address, "find", 2, &found_slot},
        {eb::sound_record_halfword8_set::address, "set_playing", 2},
        {eb::sound_record_word36_get::address, "mask", 1, &mask},
        {eb::obj06c_query::address, "event_query", 2, &event_query},
        {eb::music_parts_play::address, "play", 6},
        {eb::sound_record_halfword12_get::address, "requested", 1, &requested},
        {FILE_SIZE, "file_size", 2, &file_size},
        {eb::sound_slot_size_set::address, "size_set", 3},
        {eb::sound_record_update::address, "update", 5},
    });
    // These two read the music object's memory and add nothing to the trace, which is why the
    // expected traces have no line for them.
    fake_fn(eb::sound_record_halfword8_get::address, [this] { reg(R_V0) = psp_load_u16(reg(R_A0) + 8); });
    fake_fn(eb::music_record_variant_track::address,
            [this] { reg(R_V0) = psp_load_u16(reg(R_A0) + 0x1C + 2 * reg(R_A1)); });
  }
  void start() {
    // Emptied here so that a test with several runs compares only the calls of the latest one.
    trace.clear();
    reg(R_A0) = 0x08B00000;
    run(gt::area_music_start::address);
  }

  // Variant 1 selects slot 18 + 1 = 19. slot_track has a bit set above the low 16, so the 0x444
  // expected after a swap shows that the value was cut to 16 bits.
  u32 same_track = 1, variant = 1, slot_track = 0x10444, previous = 0x777, found_slot = 19, mask = 0,
      event_query = 1, requested = 0x333, file_size = 0x8000;
};

TEST_F(AreaMusicStartTest, KeepOrSwapDecision) {
  struct Case {
    const char* what;
    u32 same, area, previous, found;
    bool swapped, decided_by_slot;
  } cases[] = {
      {"another track requested", 0, AREA, 0x777, 19, false, false},
      {"area without an entry", 1, 8, 0x777, 19, false, false},
      {"previous request already in the stage slot", 1, AREA, 0x444, 19, false, false},
      {"playing track in a common slot", 1, AREA, 0x777, 17, false, true},
      {"playing track in no slot", 1, AREA, 0x777, 0xFFFFFFFF, false, true},
      {"playing track in a stage slot", 1, AREA, 0x777, 18, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    same_track = c.same;
    previous = c.previous;
    // The code compares the slot with 18 as a signed number: 17 and 0xFFFFFFFF, which is -1, keep
    // the track, and 18 is the first value that swaps.
    found_slot = c.found;
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.area);
    // The cases share one set-up and a swap writes 0x444 over the requested track, so both tracks
    // are put back before the run.
    psp_store_u16(MUSIC + 0x8, 0x300);
    psp_store_u16(MUSIC + 0xC, 0x300);
    start();
    Trace want{"flags_clear " + n(MUSIC), "same_track " + n(MUSIC) + " 768"};
    if (c.same == 0) {
      want.push_back("stream_stop " + n(SOUND) + " 0");
    } else {
      want.insert(want.end(), {"variant " + n(AREAS), "slot_track " + n(SOUND) + " 19", "previous " + n(MUSIC)});
      // The playing track is looked up only when the area has an entry and the previous request
      // differs from the slot's track.
      if (c.decided_by_slot) want.push_back("find " + n(SOUND) + " 768");
      want.push_back(c.swapped ? "stream_stop " + n(SOUND) + " 0" : "stream_flag " + n(SOUND) + " 0 1");
      if (c.swapped) want.push_back("set_playing " + n(MUSIC) + " " + n(c.previous));
    }
    want.push_back("mask " + n(MUSIC));
    EXPECT_EQ(trace, want);
    EXPECT_EQ(psp_load_u16(MUSIC + 0xC), c.swapped ? 0x444u : 0x300u);  // the slot's track, 16 bits
    // The variants are collected after a stop, a keep and a swap alike; area 8 has no entry, so
    // its first variant reads 0xFFFF.
    EXPECT_EQ(psp_load_u16(MUSIC + 0x1C), c.area == AREA ? 0x501u : 0xFFFFu);  // variants collected
  }
}

TEST_F(AreaMusicStartTest, EmptyVariantChangeTableKeepsTheTracks) {
  // The end mark in the first entry leaves the found flag at 0, so no slot lookup happens and the
  // sixth call is already the keep.
  psp_store_u16(0x09CE4F10, 0xFFFF);
  start();
  EXPECT_EQ(trace[5], "stream_flag " + n(SOUND) + " 0 1");
  EXPECT_EQ(psp_load_u16(MUSIC + 0xC), 0x300u);
}

TEST_F(AreaMusicStartTest, ReloadMaskChoosesTheParts) {
  same_track = 0;
  const std::string no = " 65535";
  struct Case {
    u32 mask;
    Trace play;
  } cases[] = {
      {0, {}},
      {1, {"play " + n(SOUND) + " 18 768" + no + no + " 0"}},
      {2, {"play " + n(SOUND) + " 19 1281" + no + no + " 0"}},
      {4, {"play " + n(SOUND) + " 20 1282" + no + no + " 0"}},
      {3, {"play " + n(SOUND) + " 18 768 1281" + no + " 0"}},
      {6, {"play " + n(SOUND) + " 19 1281 1282" + no + " 0"}},
      {7, {"play " + n(SOUND) + " 18 768 1281 1282 0"}},
      {5, {}},  // the table's entry for 5 here is the empty part routine
      {8, {}},
      {0xFFFFFFFF, {}},
  };
  // The bound check is unsigned, so 0xFFFFFFFF is refused like 8 and never indexes the routine
  // table.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    mask = c.mask;
    start();
    const Trace head{"flags_clear " + n(MUSIC), "same_track " + n(MUSIC) + " 768", "stream_stop " + n(SOUND) + " 0",
                     "mask " + n(MUSIC)};
    Trace want = head;
    want.insert(want.end(), c.play.begin(), c.play.end());
    EXPECT_EQ(trace, want);
  }
}

TEST_F(AreaMusicStartTest, PartZeroResolvesAVariantRequestToTheBaseTrack) {
  same_track = 0;
  mask = 1;
  // The request is one of the area's own variants. Index 12 then picks the halfword at 0x09CE4848
  // + 48, and its 0x1200, 4608 in decimal, is what part 0 must play.
  psp_store_u16(MUSIC + 0xC, 0x502);
  psp_store_u16(AREAS + 0x288, 12);
  psp_store_u16(0x09CE4848 + 4 * 12, 0x1200);
  start();
  EXPECT_EQ(trace.back(), "play " + n(SOUND) + " 18 4608 65535 65535 0");
}

TEST_F(AreaMusicStartTest, ScriptedSequenceRoutes) {
  same_track = 0;
  // Mask 6 would play parts 1 and 2, so a trace that ends in the size route can only come from the
  // forced mask 1.
  mask = 6;
  // Event word 1 with a pending query forces mask 1, which then starts the request by size.
  psp_store_u32(EVENT + 0x88, 1);
  start();
  EXPECT_EQ(trace, (Trace{"flags_clear " + n(MUSIC), "same_track " + n(MUSIC) + " 768", "stream_stop " + n(SOUND) + " 0",
                          "mask " + n(MUSIC), "event_query " + n(EVENT) + " 1", "requested " + n(MUSIC),
                          "file_size " + n(FILE_SYSTEM) + " 819", "size_set " + n(SOUND) + " 18 32768",
                          "update " + n(SOUND) + " 18 819 1 0"}));
  // Without the query's answer the mask stands.
  event_query = 0;
  start();
  EXPECT_EQ(trace.back(), "play " + n(SOUND) + " 19 1281 1282 65535 0");
  // An event word other than 1 asks nothing, but part 0 still takes the size route.
  psp_store_u32(EVENT + 0x88, 2);
  mask = 1;
  start();
  // The fifth call is already the request read: no event query comes between it and the mask.
  EXPECT_EQ(trace[4], "requested " + n(MUSIC));
  EXPECT_EQ(trace.back(), "update " + n(SOUND) + " 18 819 1 0");
}

}  // namespace
