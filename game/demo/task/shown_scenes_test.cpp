// The notice, the two splash screens, the movie and the title screen: the step machine with its
// hold times, the button latch and the skip levels, the notice's centred lines, the movie's
// sound fade and stop bit, and the title's blinking prompt and time-out.
#include "game/demo/task/demo_test_fixture.h"

namespace {

using namespace demo_test;

// Runs the scene updates one call at a time against a task record in emulated memory, with the
// services around them replaced by recorders. Each recorded call adds a line of name and arguments
// to `seen`, and a recorder's return value comes from `results`, so a test sets the answers, the
// step, the fade state or the buttons first and then calls `run`. One `run` stands for one frame,
// and the task fields carry over from call to call. The checks read the log for order and
// arguments, the task fields for progress, and the request record for the exit taken.
constexpr u32 LINE1 = 0x09400000, LINE2 = 0x09400100, PROMPT = 0x09400200;

class ShownScenesTest : public DemoTest {
 protected:
  void SetUp() override {
    DemoTest::SetUp();
    note_scene_services();
    // The number after each name is how many argument registers go into the log line: "width" logs
    // a0 and a1, "movie_unload" logs its name alone.
    note(ds::fe_sound_seq_step::address, "seq", 1);
    note(ds::fe_sound_seq2_step::address, "seq2", 1);
    // The answer depends on the text id in a1, so the ids stored below select the lines: 11 gives
    // LINE1, 12 gives LINE2, and another id, such as the title's 13, gives PROMPT.
    note(eb::game_data_table0_record::address, "text", 2, [this] {
      results["text"] = reg(R_A1) == 11 ? LINE1 : reg(R_A1) == 12 ? LINE2 : PROMPT;
    });
    // Keyed by the string and not by call order, so w1 stays the width of LINE1 whichever line is
    // measured first.
    note(eb::text_string_width::address, "width", 2, [this] {
      results["width"] = reg(R_A1) == LINE1 ? results["w1"] : results["w2"];
    });
    note(eb::text_x_centered::address, "centre", 4);
    note(eb::text_count_chars::address, "chars", 2);
    note(ds::movie_load_modules::address, "movie_load", 2);
    note(ds::movie_open::address, "movie_open", 2);
    note(ds::movie_update::address, "movie_update", 1);
    note(ds::movie_unload_modules::address, "movie_unload", 0);
    // The ids are 16-bit and lie next to each other, hence the second one at +2, where the notice
    // loads it.
    psp_store_u16(NOTICE_TEXT_IDS, 11);
    psp_store_u16(NOTICE_TEXT_IDS + 2, 12);
    psp_store_u16(TITLE_PROMPT_TEXT_ID, 13);
    const u32 requests[] = {DEMO_REQUEST_NOTICE, DEMO_REQUEST_SPLASH_A_SKIPPED, DEMO_REQUEST_SPLASH_A_SHOWN,
                            DEMO_REQUEST_SPLASH_B_SKIPPED, DEMO_REQUEST_SPLASH_B_SHOWN, DEMO_REQUEST_SPLASH_B_STEP4,
                            DEMO_REQUEST_MOVIE_ENDED, DEMO_REQUEST_MOVIE_STOPPED, DEMO_REQUEST_TITLE_TIMEOUT,
                            DEMO_REQUEST_TITLE_PRESSED};
    // Each request is registered under its own number, so exit_taken() can be compared directly
    // with a DEMO_REQUEST constant.
    for (u32 r : requests) set_request(r, r, 0, 1);
  }
  u32 exit_taken() { return request()[0]; }
};

TEST_F(ShownScenesTest, NoticeDrawsImageAndBothLinesFromTheFirstCall) {
  results["w1"] = 300;
  results["w2"] = 200;
  // The notice sign-extends the low 16 bits only: 0x1FFF6 becomes 0xFFF6, which is -10, and the
  // set bit above them must not reach the print calls.
  results["centre"] = 0x1FFF6;  // -10 in its low half
  run(dm::notice_scene_update::address);
  // The whole log is compared, so the order counts as well: sound step, fade, image, both texts,
  // both widths, then the character size before the centring. LINE1 is the one centred because 300
  // is wider than 200, and both lines share its x.
  EXPECT_EQ(seen, (Log{"seq " + signed_text(FE), "fade " + signed_text(FADE) + " 16 0", "image " + signed_text(FE) + " 2",
                       "text " + signed_text(GAME) + " 11", "text " + signed_text(GAME) + " 12",
                       "width " + signed_text(TEXTS) + " " + signed_text(LINE1),
                       "width " + signed_text(TEXTS) + " " + signed_text(LINE2), "attr " + signed_text(TEXTS) + " 20 20",
                       "centre " + signed_text(GAME) + " " + signed_text(LINE1) + " 240 20",
                       "print " + signed_text(TEXTS) + " -10 112 1 0 " + signed_text(LINE1) + " 2 2",
                       "print " + signed_text(TEXTS) + " -10 144 1 0 " + signed_text(LINE2) + " 2 2"}));
  EXPECT_EQ(step(), 1u);
}

TEST_F(ShownScenesTest, NoticeCentresTheSecondLineWhenItIsNotNarrower) {
  // The first line is chosen only if the second is strictly narrower, so equal widths (300 and
  // 300) already pick LINE2, as 301 does.
  for (u32 w2 : {300u, 301u}) {
    SCOPED_TRACE(w2);
    seen.clear();
    results["w1"] = 300;
    results["w2"] = w2;
    // Step 9 matches no branch of the step chain, so the call only steps the sound list and draws;
    // no fade or timer gets in the way.
    set_step(9);
    run(dm::notice_scene_update::address);
    EXPECT_TRUE(logged("centre " + signed_text(GAME) + " " + signed_text(LINE2) + " 240 20"));
  }
}

TEST_F(ShownScenesTest, NoticeHoldsNinetyFramesAndWaitsForTheSoundList) {
  set_step(1);
  set_fade(3);
  run(dm::notice_scene_update::address);
  EXPECT_EQ(field(DEMO_TASK_TIMER), 90u);
  EXPECT_EQ(step(), 2u);
  // The call that starts the hold does not count down itself, so 89 further calls take the timer
  // from 90 to 1.
  for (int i = 0; i < 89; ++i) run(dm::notice_scene_update::address);
  EXPECT_EQ(field(DEMO_TASK_TIMER), 1u);
  run(dm::notice_scene_update::address);  // timer 0, but the sound list is not done
  run(dm::notice_scene_update::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(field(DEMO_TASK_TIMER), 0u);
  // Only the low byte of the service result is used: 0x201 & 0xFF is 1, which counts as done
  // although the full word is not 1.
  results["seq"] = 0x201;
  seen.clear();
  run(dm::notice_scene_update::address);
  EXPECT_EQ(step(), 3u);
  EXPECT_TRUE(logged("fade " + signed_text(FADE) + " 16 1"));
  // A non-zero level is planted so that the reset to 0 on leaving the notice can be seen.
  set_field(DEMO_TASK_SKIP_LEVEL, 3);
  // Fade state 2 counts as still running and must hold step 3; states 0 and 3 are the finished
  // ones in these tests.
  set_fade(2);
  run(dm::notice_scene_update::address);
  EXPECT_EQ(step(), 3u);
  set_fade(0);
  run(dm::notice_scene_update::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(field(DEMO_TASK_SKIP_LEVEL), 0u);
  EXPECT_EQ(exit_taken(), DEMO_REQUEST_NOTICE);
}

TEST_F(ShownScenesTest, SplashAClearsTheLatchAndOpens) {
  // A press left over from before must not skip this splash. Step 0 clears the latch, and the
  // latch test at the end of the same call finds no button down, so it stays 0.
  psp_store_u8(TASK + DEMO_TASK_PRESSED, 1);
  run(dm::splash_a_scene_update::address);
  EXPECT_EQ(psp_load_u8(TASK + DEMO_TASK_PRESSED), 0u);
  EXPECT_EQ(seen, (Log{"seq2 " + signed_text(FE), "fade " + signed_text(FADE) + " 16 0", "image " + signed_text(FE) + " 0"}));
  press(0x4000);
  run(dm::splash_a_scene_update::address);  // the fade still runs (state 0 here means finished)
  EXPECT_EQ(psp_load_u8(TASK + DEMO_TASK_PRESSED), 1u);
  EXPECT_EQ(field(DEMO_TASK_TIMER), 60u);
}

// One run of the first splash from step 1 to its exit: level and latch going in, then the expected
// wait, exit and level coming out.
struct SplashCase {
  s32 skip_level;
  bool pressed;
  u32 frames;  // step-2 calls until the closing fade
  u32 exit;
  s32 skip_after;
};

TEST_F(ShownScenesTest, SplashAExitsBySkipLevelAndLatch) {
  // The hold is 60, and the 60th step-2 call both reaches 0 and starts the closing fade. With
  // level 2 and a latched press the first call already closes, with the timer at 59. On the shown
  // exit a level below 2 is raised to 2, while 3 is kept.
  const SplashCase cases[] = {
      {0, false, 60, DEMO_REQUEST_SPLASH_A_SHOWN, 2},
      {1, true, 60, DEMO_REQUEST_SPLASH_A_SHOWN, 2},  // latched, but not yet skippable
      {2, true, 1, DEMO_REQUEST_SPLASH_A_SKIPPED, 2},
      {3, false, 60, DEMO_REQUEST_SPLASH_A_SHOWN, 3},
  };
  results["seq2"] = 1;
  for (const SplashCase& c : cases) {
    SCOPED_TRACE(c.skip_level);
    set_field(DEMO_TASK_SKIP_LEVEL, static_cast<u32>(c.skip_level));
    set_field(GAME_PROCESS_HANDLER, 0);
    set_step(1);
    set_fade(0);
    psp_store_u8(TASK + DEMO_TASK_PRESSED, c.pressed ? 1 : 0);
    run(dm::splash_a_scene_update::address);
    u32 n = 0;
    // The bound of 100 ends the loop if step 2 is never left, so the case fails on the count and
    // does not hang.
    while (step() == 2 && n < 100) {
      run(dm::splash_a_scene_update::address);
      ++n;
    }
    EXPECT_EQ(n, c.frames);
    run(dm::splash_a_scene_update::address);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(exit_taken(), c.exit);
    EXPECT_EQ(kit::as_signed(field(DEMO_TASK_SKIP_LEVEL)), c.skip_after);
  }
}

// Level 2 and a latched press would allow the skip, yet the sound list gates both ways out of step
// 2. The later result 0x101 passes because its low byte is 1.
TEST_F(ShownScenesTest, SplashAWaitsForTheSecondSoundList) {
  set_step(2);
  set_field(DEMO_TASK_SKIP_LEVEL, 2);
  psp_store_u8(TASK + DEMO_TASK_PRESSED, 1);
  run(dm::splash_a_scene_update::address);
  EXPECT_EQ(step(), 2u);
  results["seq2"] = 0x101;
  run(dm::splash_a_scene_update::address);
  EXPECT_EQ(step(), 3u);
}

TEST_F(ShownScenesTest, SplashBFadesInAndOut) {
  run(dm::splash_b_scene_update::address);
  // No sound entry is expected here: unlike the other two scenes, this one does not step a sound
  // list.
  EXPECT_EQ(seen, (Log{"fade " + signed_text(FADE) + " 16 0", "image " + signed_text(FE) + " 4"}));
  set_step(2);
  set_field(DEMO_TASK_TIMER, 1);
  seen.clear();
  run(dm::splash_b_scene_update::address);
  EXPECT_EQ(seen, (Log{"fade " + signed_text(FADE) + " 16 1", "image " + signed_text(FE) + " 4"}));
}

TEST_F(ShownScenesTest, SplashBTimeOutSetsSkipLevelThree) {
  // The time-out stores 3 whatever was there, so 0 is raised and 5 is lowered. The exit is still
  // the shown one, because that choice also needs the latch, which is 0.
  for (s32 level : {0, 5}) {
    SCOPED_TRACE(level);
    set_field(DEMO_TASK_SKIP_LEVEL, static_cast<u32>(level));
    set_step(2);
    set_field(DEMO_TASK_TIMER, 1);
    psp_store_u8(TASK + DEMO_TASK_PRESSED, 0);
    run(dm::splash_b_scene_update::address);
    EXPECT_EQ(field(DEMO_TASK_SKIP_LEVEL), 3u);
    EXPECT_EQ(step(), 3u);
    run(dm::splash_b_scene_update::address);
    EXPECT_EQ(exit_taken(), DEMO_REQUEST_SPLASH_B_SHOWN);
  }
}

TEST_F(ShownScenesTest, SplashBLatchedPressLeadsToTheSkippedExit) {
  set_step(1);
  set_field(DEMO_TASK_SKIP_LEVEL, 3);
  press(0x0008);
  run(dm::splash_b_scene_update::address);  // latched in step 1
  // Releasing the button must not undo the press: the latch is only ever set by the button test,
  // so the next call skips with the timer just moved from 90 to 89.
  press(0);
  run(dm::splash_b_scene_update::address);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(field(DEMO_TASK_TIMER), 89u);
  run(dm::splash_b_scene_update::address);
  EXPECT_EQ(exit_taken(), DEMO_REQUEST_SPLASH_B_SKIPPED);
  EXPECT_EQ(seen.back(), "image " + signed_text(FE) + " 4");
}

// The first call takes the timer from 2 to 1 and level 2 is too low to skip. The second reaches 0
// and stores level 3. The third chooses the exit from latch and level as they are then, so the old
// press now gives the skipped exit.
TEST_F(ShownScenesTest, SplashBPressBelowLevelThreeWaitsButSkipsAfterTimeOut) {
  set_step(2);
  set_field(DEMO_TASK_TIMER, 2);
  set_field(DEMO_TASK_SKIP_LEVEL, 2);
  psp_store_u8(TASK + DEMO_TASK_PRESSED, 1);
  run(dm::splash_b_scene_update::address);
  EXPECT_EQ(step(), 2u);
  run(dm::splash_b_scene_update::address);
  run(dm::splash_b_scene_update::address);
  EXPECT_EQ(exit_taken(), DEMO_REQUEST_SPLASH_B_SKIPPED);
}

TEST_F(ShownScenesTest, SplashBStepFourWaitsForTheFade) {
  set_step(4);
  set_fade(1);
  run(dm::splash_b_scene_update::address);
  EXPECT_EQ(step(), 4u);
  set_fade(3);
  run(dm::splash_b_scene_update::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(exit_taken(), DEMO_REQUEST_SPLASH_B_STEP4);
  // Step 5 has no branch, so only the image is drawn and the step is left alone.
  set_step(5);
  seen.clear();
  run(dm::splash_b_scene_update::address);
  EXPECT_EQ(seen, (Log{"image " + signed_text(FE) + " 4"}));
}

TEST_F(ShownScenesTest, MovieStartsAndEndsByItself) {
  // The byte 0xFF is expected as -1 in the movie_load entry, which pins the sign extension.
  psp_store_u8(GAME + GAME_STATE_SOUND_LEVEL, 0xFF);
  run(dm::movie_scene_update::address);
  EXPECT_EQ(seen, (Log{"movie_load " + signed_text(PLAYER) + " -1", "movie_open " + signed_text(PLAYER) + " 47",
                       "movie_update " + signed_text(PLAYER)}));
  EXPECT_EQ(step(), 1u);
  psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, 6);
  run(dm::movie_scene_update::address);
  EXPECT_EQ(step(), 1u);
  psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, 0);
  seen.clear();
  run(dm::movie_scene_update::address);
  // The modules are unloaded before the update call of the same frame, and that update still runs
  // on the way out.
  EXPECT_EQ(seen, (Log{"movie_unload", "vec3", "movie_update " + signed_text(PLAYER)}));
  EXPECT_EQ(exit_taken(), DEMO_REQUEST_MOVIE_ENDED);
}

TEST_F(ShownScenesTest, MovieStopFadesTheSoundThenSetsTheStopBit) {
  u32 flag_bits = 0;
  // Stands in for the kernel call: it checks the flag id planted below and keeps the bits for the
  // later check.
  fake_hle(game::imports::sceKernelSetEventFlag::nid, [&] {
    EXPECT_EQ(reg(R_A0), 77u);
    flag_bits = reg(R_A1);
  });
  set_step(1);
  psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, 6);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_EVENT_FLAG, 77);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_FULL_VOLUME, 0x8000);
  press(0x4000);
  run(dm::movie_scene_update::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(DEMO_MOVIE_FADE_COUNTDOWN), 16u);
  // The volume falls in sixteenths of the full 0x8000: 30720 at c = 15, 16384 at c = 8, 0 at the
  // end. The loop leaves by break because c is unsigned, so a test for c >= 0 would always hold.
  for (u32 c = 15;; --c) {
    run(dm::movie_scene_update::address);
    EXPECT_EQ(psp_load_u32(PLAYER + MOVIE_PLAYER_STATE_VOLUME), 0x8000 * c / 16);
    EXPECT_EQ(psp_load_u32(PLAYER + MOVIE_PLAYER_STATE_FADE_COUNTER), c);
    if (c == 0) break;
  }
  EXPECT_EQ(hle_calls(game::imports::sceKernelSetEventFlag::nid), 0u);
  run(dm::movie_scene_update::address);  // the 17th call sets the stop bit
  EXPECT_EQ(flag_bits, 8u);
  EXPECT_EQ(step(), 3u);
  // Setting the bit does not end the scene; step 3 lasts until the player state drops to 0.
  run(dm::movie_scene_update::address);
  EXPECT_EQ(step(), 3u);
  psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, 0);
  run(dm::movie_scene_update::address);
  EXPECT_EQ(exit_taken(), DEMO_REQUEST_MOVIE_STOPPED);
}

// The player is not playing while the countdown is at 9, so one call counts to 8 and leaves at
// once, through the stopped exit and not the ended one.
TEST_F(ShownScenesTest, MovieEndingDuringTheFadeCountsAsStopped) {
  set_step(2);
  psp_store_u32(DEMO_MOVIE_FADE_COUNTDOWN, 9);
  run(dm::movie_scene_update::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(exit_taken(), DEMO_REQUEST_MOVIE_STOPPED);
  EXPECT_EQ(psp_load_u32(DEMO_MOVIE_FADE_COUNTDOWN), 8u);
}

TEST_F(ShownScenesTest, MovieIdleAtTheFadesEndSetsNoStopBit) {
  set_step(2);
  psp_store_u32(DEMO_MOVIE_FADE_COUNTDOWN, 0);
  run(dm::movie_scene_update::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(exit_taken(), DEMO_REQUEST_MOVIE_STOPPED);
}

TEST_F(ShownScenesTest, TitlePromptBlinksAndTimesOut) {
  run(dm::title_scene_update::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(field(DEMO_TASK_TIMER), 0u);
  run(dm::title_scene_update::address);
  EXPECT_EQ(step(), 2u);
  psp_store_u32(TASK + DEMO_TASK_TIMER, 0);
  results["chars"] = 5;  // (480 - 5 x 26 / 2) / 2 = 207
  seen.clear();
  run(dm::title_scene_update::address);
  EXPECT_EQ(seen, (Log{"layer " + signed_text(TEXTS) + " 0", "attr " + signed_text(TEXTS) + " 26 16",
                       "text " + signed_text(GAME) + " 13", "chars " + signed_text(TEXTS) + " " + signed_text(PROMPT),
                       "print " + signed_text(TEXTS) + " 207 232 2 0 " + signed_text(PROMPT) + " 2 2",
                       "image " + signed_text(FE) + " 1"}));
  psp_store_u32(TASK + DEMO_TASK_TIMER, 0);
  std::vector<u32> shown;
  // The timer is raised before the prompt is tested, so call t sees the value t. The prompt shows
  // while bit 0x20 is clear.
  for (u32 t = 1; t < 480; ++t) {
    seen.clear();
    run(dm::title_scene_update::address);
    if (logged("print " + signed_text(TEXTS) + " 207 232 2 0 " + signed_text(PROMPT) + " 2 2")) shown.push_back(t);
  }
  // 31 calls for 1 to 31, then seven full blocks of 32 starting at 64, 128 and so on up to 448: 31
  // + 224 = 255.
  EXPECT_EQ(shown.size(), 255u);  // 1..31, then 32 of every 64

  EXPECT_EQ(shown.front(), 1u);
  EXPECT_EQ(shown[31], 64u);
  seen.clear();
  // This is call 480, the time-out: the closing fade starts and the timer returns to 0. The prompt
  // is absent, as 480 has bit 0x20 set.
  run(dm::title_scene_update::address);
  EXPECT_EQ(seen, (Log{"fade " + signed_text(FADE) + " 16 1", "image " + signed_text(FE) + " 1"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(field(DEMO_TASK_TIMER), 0u);
  run(dm::title_scene_update::address);
  EXPECT_EQ(exit_taken(), DEMO_REQUEST_TITLE_TIMEOUT);
}

TEST_F(ShownScenesTest, TitlePressPlaysTheSoundAndStillDrawsThePrompt) {
  set_step(2);
  set_field(DEMO_TASK_TIMER, 40);
  results["chars"] = 30;  // (480 - 390) / 2 = 45
  press(0x0008);
  run(dm::title_scene_update::address);
  EXPECT_EQ(step(), 4u);
  // The ninth argument goes on the stack and not in a register, so it is checked apart from the
  // eight in the log line.
  EXPECT_EQ(sound_arg8, 0u);
  EXPECT_EQ(seen.front(), "sound " + signed_text(SOUND) + " 1 115 0 0 0 0 0");
  EXPECT_FALSE(logged("layer " + signed_text(TEXTS) + " 0"));  // timer 41 has bit 0x20 set
  set_step(2);
  // The call raises this to 71, which has bit 0x20 clear, so the prompt must be drawn even though
  // the button is still down and the step is left.
  set_field(DEMO_TASK_TIMER, 70);
  seen.clear();
  run(dm::title_scene_update::address);
  EXPECT_TRUE(logged("print " + signed_text(TEXTS) + " 45 232 2 0 " + signed_text(PROMPT) + " 2 2"));
  EXPECT_TRUE(logged("attr " + signed_text(TEXTS) + " 26 16"));
  set_fade(3);
  run(dm::title_scene_update::address);
  EXPECT_EQ(exit_taken(), DEMO_REQUEST_TITLE_PRESSED);
}

TEST_F(ShownScenesTest, TitleIgnoresPressesOutsideStepTwo) {
  // START and CROSS together, with the fade held as running. The log is not cleared between steps,
  // so the final loop covers all four.
  press(0x4008);
  set_fade(1);
  for (u32 s : {0u, 1u, 3u, 4u}) {
    set_step(s);
    run(dm::title_scene_update::address);
  }
  for (const std::string& s : seen) EXPECT_EQ(s.find("sound"), std::string::npos) << s;
}

TEST_F(ShownScenesTest, ExitThreeEndsTheTaskOnly) {
  // Step 5 and handler 0x1234 are markers: this exit sets only the run state and the next kind,
  // whereas the scene exits above bring the step back to 0.
  set_step(5);
  set_field(GAME_PROCESS_HANDLER, 0x1234);
  run(dm::demo_exit_3::address);
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 1u);
  EXPECT_EQ(field(GAME_PROCESS_NEXT_KIND), 3u);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(field(GAME_PROCESS_HANDLER), 0x1234u);
}

}  // namespace
