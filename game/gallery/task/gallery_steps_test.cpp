// The gallery's start and initial step (pack load, list building, a visit's start and the return
// from a scene), the movie step and the unlock and seen bits.
#include "game/gallery/task/gallery_test_fixture.h"
#include "game_records/eboot/screen_fade.h"

namespace {

using namespace gallery_test;

// Each test lays out a task record and game state in guest memory, runs one step body as a single
// frame, then checks both the memory it left and the log of calls it made. Neighbour functions are
// fakes that append their name and arguments to a shared log and return a value the test picks by
// name. Multi-frame behaviour, such as a busy load or a sound fade, is driven by calling the same
// step again with the state changed in between. Comparing the whole log also pins the order of
// calls and shows that no other noted call was made.
constexpr u32 BUFFER = 0x09400000;

class GalleryStepsTest : public GalleryTest {
 protected:
  void SetUp() override {
    GalleryTest::SetUp();
    // The number is how many argument registers go into the log line. The name also keys the
    // fake's result; with none set it returns 0, so by default the file system is idle and no
    // voice holds the movie back.
    note(eb::screen_fade_start_black::address, "fade", 3);
    note(eb::res_registry_alloc::address, "alloc", 3);
    note(FS_READ, "read", 7);
    note(FS_BUSY, "busy", 1);
    note(eb::progress_flag_clear::address, "flag_clear", 2);
    note(eb::voice_channels_op_b::address, "voices", 3);
    note(eb::sound_group_stream_play_silent::address, "music", 2);
    note(eb::voice_query_positive::address, "voice_query", 4);
    note(ds::movie_load_modules::address, "movie_load", 2);
    note(ds::movie_open::address, "movie_open", 2);
    note(ds::movie_update::address, "movie_update", 1);
    note(ds::movie_unload_modules::address, "movie_unload", 1);
  }
};

TEST_F(GalleryStepsTest, UnlockedByBitOrAlways) {
  // Bit 40 is word 40 >> 5 = 1, bit 40 & 31 = 8, the one bit set below. Entry 8 tests its clear
  // neighbour in the same word.
  unlock_bits[7] = 40;  // word 1, bit 8
  unlock_bits[8] = 41;
  // Bit number 0 is not negative, so it must still go through the bit test; only a negative number
  // unlocks without one.
  unlock_bits[10] = 0;  // bit 0, clear
  psp_store_u32(GAME + GAME_STATE_FLAG_WORDS + 4, 1u << 8);
  // Entry 9 has no bit number, so the table fake answers -1 and the result is 1 with no flag read.
  const std::pair<u32, u32> cases[] = {{7, 1}, {8, 0}, {9, 1}, {10, 0}, {0x107, 1}};  // 0x107: the low byte 7
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    reg(R_A1) = c.first;
    run(gl::gallery_entry_unlocked::address);
    EXPECT_EQ(reg(R_V0), c.second);
  }
}

TEST_F(GalleryStepsTest, SeenBitsByEntry) {
  // Both edges of the two seen words: entry 31 is word 0 bit 31, entry 32 is word 1 bit 0, and
  // entry 60 is word 1 bit 28.
  for (u32 n : {0u, 31u, 32u, 60u}) {
    SCOPED_TRACE(n);
    reg(R_A1) = n;
    call(gl::gallery_entry_unseen::address);
    EXPECT_EQ(reg(R_V0), 1u);
    reg(R_A1) = n;
    call(gl::gallery_entry_mark_seen::address);
    EXPECT_EQ((psp_load_u32(SEEN + 4 * (n >> 5)) >> (n & 31)) & 1, 1u);
    reg(R_A1) = n;
    call(gl::gallery_entry_unseen::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  // Marking ORs into the word, so the bits of earlier entries survive: 0 and 31 share the first
  // word, 32 and 60 the second.
  EXPECT_EQ(psp_load_u32(SEEN), 0x80000001u);
  EXPECT_EQ(psp_load_u32(SEEN + 4), 0x10000001u);
}

TEST_F(GalleryStepsTest, EntryStartsThePackLoad) {
  set_fade(2);
  results["alloc"] = BUFFER;
  run(gl::gallery_task_entry::address);
  // The allocated block must come back as the read's destination, its third argument. 333056 is
  // 0x51500, the pack size.
  EXPECT_EQ(seen, (Log{"alloc " + signed_text(REGISTRY) + " 18 333056",
                       "read " + signed_text(FILES) + " 36 " + signed_text(BUFFER) + " -1 0 0 1"}));
  // The running state 2 is parked and the live one cleared, so that the next step can put it back
  // after the load.
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_PARKED_STATE), 2u);
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_STATE), 0u);
  EXPECT_EQ(state(), 1u);
}

TEST_F(GalleryStepsTest, NewVisitBuildsTheListOfUnlockedEntries) {
  set_state(1);
  // While the read is pending the step must change nothing: it stays at 1 and the task's handler
  // is not switched.
  results["busy"] = 1;
  run(gl::gallery_step_init::address);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(step_reference(), 0u);
  // Bit 64 + n falls in words 2 and 3, the same words that hold the seen bits, so the two stores
  // below both unlock entries and give the visit something to copy.
  for (u32 n = 0; n < 61; ++n) unlock_bits[n] = 64 + static_cast<s32>(n);  // word 2 on
  unlock_bits.erase(5);                                                   // always unlocked
  // Bit 127 is word 3 bit 31, which 0x12345678 leaves clear. Without this the other bits of that
  // value would unlock entries between 32 and 59.
  for (u32 n = 29; n < 60; ++n) unlock_bits[n] = 127;                     // clear
  psp_store_u32(GAME + GAME_STATE_FLAG_WORDS + 8, (1u << 3) | (1u << 10));  // entries 3 and 10
  psp_store_u32(GAME + GAME_STATE_FLAG_WORDS + 12, 0x12345678 | (1u << 28)); // entry 60, and more
  psp_store_u32(FADE + SCREEN_FADE_PARKED_STATE, 3);
  // Stale positions, to show that a new visit resets them.
  set_byte(GALLERY_TASK_TOP, 4);
  set_byte(GALLERY_TASK_CURSOR, 6);
  results["busy"] = 0;
  seen.clear();
  run(gl::gallery_step_init::address);
  EXPECT_EQ(step_reference(), GALLERY_STEP_LIST_REF);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_STATE), 3u);
  EXPECT_EQ(byte(GALLERY_TASK_TOP), 0);
  EXPECT_EQ(byte(GALLERY_TASK_CURSOR), 0);
  EXPECT_EQ(byte(GALLERY_TASK_COUNT), 4);
  EXPECT_EQ(std::vector<s32>({byte(GALLERY_TASK_LIST), byte(GALLERY_TASK_LIST + 1), byte(GALLERY_TASK_LIST + 2),
                              byte(GALLERY_TASK_LIST + 3)}),
            (std::vector<s32>{3, 5, 10, 60}));
  EXPECT_EQ(psp_load_u32(GAME + GAME_STATE_GALLERY_SEEN_COPY), (1u << 3) | (1u << 10));
  EXPECT_EQ(psp_load_u32(GAME + GAME_STATE_GALLERY_SEEN_COPY + 4), 0x12345678 | (1u << 28));
  EXPECT_EQ(psp_load_u8(GAME + GAME_STATE_GALLERY_VISIT), 1u);
  // No voice, music or flag call: the visit byte was still 0 when it was tested and is set only
  // afterwards.
  EXPECT_EQ(seen, (Log{"busy " + signed_text(FILES), "fade " + signed_text(FADE) + " 16 0"}));
}

TEST_F(GalleryStepsTest, ReturnFromASceneRestoresThePositionAndTheFlag) {
  set_state(1);
  psp_store_u8(GAME + GAME_STATE_GALLERY_VISIT, 1);
  // The high byte is the top and the low byte the cursor, so this restores 8 and 9.
  psp_store_u16(GAME + GAME_STATE_GALLERY_POSITION, 0x0809);
  psp_store_u8(GAME + GAME_STATE_GALLERY_FLAG_WAS_CLEAR, 1);
  // Differs from the flag words, which are left alone here, so a fresh copy on return would show.
  psp_store_u32(GAME + GAME_STATE_GALLERY_SEEN_COPY, 0x55);
  // With no unlock bits given every entry is listed and list index equals entry number, so cursor
  // 9 selects entry 9. Its number 3 then picks the scene flag record at offset 4 * 3 = 12.
  psp_store_u16(entry(9) + GALLERY_ENTRY_NUMBER, 3);
  // The flag number is sign-extended from 16 bits, so it reaches the call as -2.
  psp_store_u16(GALLERY_SCENE_FLAGS + 4 * 3 + GALLERY_SCENE_FLAG_FLAG, 0xFFFE);
  set_fade(1);
  run(gl::gallery_step_init::address);
  EXPECT_EQ(byte(GALLERY_TASK_TOP), 8);
  EXPECT_EQ(byte(GALLERY_TASK_CURSOR), 9);
  EXPECT_EQ(byte(GALLERY_TASK_COUNT), 61);
  EXPECT_EQ(psp_load_u32(GAME + GAME_STATE_GALLERY_SEEN_COPY), 0x55u);
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_STATE), 1u);  // a running fade is kept
  EXPECT_EQ(seen, (Log{"busy " + signed_text(FILES), "flag_clear " + signed_text(GAME) + " -2",
                       "voices " + signed_text(SOUND) + " 1 1", "music " + signed_text(SOUND) + " 0",
                       "fade " + signed_text(FADE) + " 16 0"}));
}

TEST_F(GalleryStepsTest, ReturnWithTheFlagSetLeavesIt) {
  set_state(1);
  psp_store_u8(GAME + GAME_STATE_GALLERY_VISIT, 1);
  run(gl::gallery_step_init::address);
  // The scene flag table is not filled in here, so a wrong clear would be logged with flag 0.
  EXPECT_FALSE(logged("flag_clear " + signed_text(GAME) + " 0"));
  EXPECT_TRUE(logged("voices " + signed_text(SOUND) + " 1 1"));
}

TEST_F(GalleryStepsTest, InitIgnoresOtherStates) {
  set_state(2);
  run(gl::gallery_step_init::address);
  // Not even the file system is asked: the step leaves before the busy test.
  EXPECT_TRUE(seen.empty());
}

TEST_F(GalleryStepsTest, MovieWaitsForTheVoiceThenPlaysTheEntry) {
  set_list(3, 0, 2);
  psp_store_u16(entry(2) + GALLERY_ENTRY_NUMBER, 12);
  psp_store_u8(GAME + GAME_STATE_SOUND_LEVEL, 5);
  results["voice_query"] = 1;
  run(gl::gallery_step_movie::address);
  EXPECT_EQ(seen, (Log{"voice_query " + signed_text(SOUND) + " 1 0 0", "movie_update " + signed_text(PLAYER)}));
  // Circle held in the opening frame must not start a skip, because step 0 does not read the pad.
  press(0x2000);
  results["voice_query"] = 0;
  seen.clear();
  run(gl::gallery_step_movie::address);
  EXPECT_EQ(seen, (Log{"voice_query " + signed_text(SOUND) + " 1 0 0", "movie_load " + signed_text(PLAYER) + " 5",
                       "movie_open " + signed_text(PLAYER) + " 12", "movie_update " + signed_text(PLAYER)}));
  EXPECT_EQ(state(), 1u);
  press(0);
  // Any nonzero player state keeps the step waiting.
  psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, 6);
  run(gl::gallery_step_movie::address);
  EXPECT_EQ(state(), 1u);
  psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, 0);
  run(gl::gallery_step_movie::address);
  EXPECT_EQ(step_reference(), GALLERY_LIST_AFTER_MOVIE_REF);
  EXPECT_EQ(state(), 0u);
}

TEST_F(GalleryStepsTest, MovieSkipFadesTheSoundThenStops) {
  u32 bits = 0;
  fake_hle(game::imports::sceKernelSetEventFlag::nid, [&] {
    EXPECT_EQ(reg(R_A0), 9u);
    bits = reg(R_A1);
  });
  set_state(1);
  psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, 6);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_EVENT_FLAG, 9);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_FULL_VOLUME, 0x7000);
  press(0x2000);
  run(gl::gallery_step_movie::address);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(psp_load_u32(GALLERY_SKIP_COUNTDOWN), 16u);
  // The press frame only stores 16. Each later frame decrements first, so the first volume is
  // 0x7000 * 15 / 16 = 0x6900. The loop ends from inside at 0, since an unsigned c would wrap.
  for (u32 c = 15;; --c) {
    run(gl::gallery_step_movie::address);
    EXPECT_EQ(psp_load_u32(PLAYER + MOVIE_PLAYER_STATE_VOLUME), 0x7000 * c / 16);
    EXPECT_EQ(psp_load_u32(PLAYER + MOVIE_PLAYER_STATE_FADE_COUNTER), c);
    if (c == 0) break;
  }
  // The frame at 0 still only writes the volume; the stop is sent on the next one, when the
  // countdown reaches -1.
  EXPECT_EQ(bits, 0u);
  run(gl::gallery_step_movie::address);
  EXPECT_EQ(bits, 8u);
  EXPECT_EQ(state(), 3u);
  psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, 0);
  run(gl::gallery_step_movie::address);
  EXPECT_EQ(step_reference(), GALLERY_LIST_AFTER_SKIP_REF);
  // Waiting in step 3 does not send the stop again.
  EXPECT_EQ(hle_calls(game::imports::sceKernelSetEventFlag::nid), 1u);
}

TEST_F(GalleryStepsTest, MovieEndingDuringTheSkipFadeSetsNoStopBit) {
  fake_hle(game::imports::sceKernelSetEventFlag::nid, [] {});
  set_state(2);
  // The player state is 0 already, yet the count goes from 3 to 2 and the step keeps fading.
  psp_store_u32(GALLERY_SKIP_COUNTDOWN, 3);
  run(gl::gallery_step_movie::address);
  EXPECT_EQ(state(), 2u);  // a fade frame does no more
  // 0 drops to -1, and the same frame moves to step 3, finds the player stopped and switches, with
  // no event sent.
  psp_store_u32(GALLERY_SKIP_COUNTDOWN, 0);
  run(gl::gallery_step_movie::address);
  EXPECT_EQ(hle_calls(game::imports::sceKernelSetEventFlag::nid), 0u);
  EXPECT_EQ(step_reference(), GALLERY_LIST_AFTER_SKIP_REF);
  EXPECT_EQ(state(), 0u);
}

}  // namespace
