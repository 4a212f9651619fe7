/*
 * Drives the save flow one frame at a time through save_flow_update and checks the return value,
 * the state word and an ordered log of the calls made. The fixture class installs the jump table
 * and area data the update reads, and replaces the sound, stamp and clock routines with fakes that
 * log or return preset values. A test usually sets a state directly, arranges the worker, savedata
 * or button input for it, runs a frame and compares the whole log, so the order of calls matters
 * as much as their arguments. The expected logs hold just the calls of the latest frame.
 */
#include "game/eboot/savedata_dialogs/flow_test_fixture.h"
#include "game/eboot/stage_support/area_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/character_record.h"

namespace {

using namespace flow_test;
namespace g = game::eboot;

constexpr u32 AREA_MGR = 0x09280000;

class SaveFlowTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The position in this list is the state number, because the update jumps to the word at table
    // + 4 * state: state 9 reads offset 36, the image update. Slot 6 is 0, so no test may run
    // state 6.
    write_table(0x0893222C, {g::save_flow_begin::address, g::save_flow_confirm::address,
                             g::save_flow_load_poll::address, g::save_flow_files_wait::address,
                             g::save_flow_message_wait::address, g::save_flow_save_poll::address, 0,
                             g::save_flow_music_wait::address, g::save_flow_seal_wait::address,
                             g::save_flow_image_update::address, g::save_flow_done::address});
    psp_store_u32(AREA_MANAGER_PTR, AREA_MGR);
    psp_store_u16(AREA_MGR + AREA_MANAGER_AREA_NUMBER, 3);
    // A table entry is 4 bytes with the level in its second halfword, so area 3 reads offset 14.
    // The 90 placed there comes back as the last argument of each expected music_in line.
    psp_store_u16(AREA_MUSIC_TABLE + 4 * 3 + 2, 90);
    logged(g::sound_entry_set_pair_global::address, "music_out", 3);
    logged(g::sound_request_object_d94::address, "music_in", 4);
    logged(g::voice_op_by_t0::address, "loop_stop", 5);
    // The tests set busy_test to hold the flow in state 7 or let it go on; the check ensures that
    // the music entry, 0, is the one being asked about.
    fake_fn(g::sound_entry_busy_test::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = busy_test;
    });
    fake_fn(g::voice_query_positive::address, [this] {
      log.push_back("loop_query " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)));
      reg(R_V0) = voice_positive;
    });
    fake_fn(g::save_stamp_matches::address, [this] {
      EXPECT_EQ(reg(R_A0), MGR);
      reg(R_V0) = stamp_matches;
    });
    // Writes a recognisable stamp wherever a1 points, so a test can follow it into the image and
    // from there into the manager.
    fake_fn(g::clock_stamp_get::address, [this] {
      psp_store_u32(reg(R_A1), 0x11112222);
      psp_store_u32(reg(R_A1) + 4, 0x33334444);
    });
  }
  u32 run(std::vector<u32> buttons = {}) { return frame(g::save_flow_update::address, buttons); }
  void set_flags(u32 f) { psp_store_u32(MGR + SAVE_MANAGER_FLOW_FLAGS, f); }
};

// The waiting states draw these two lines after their other work, so with_wait_box appends them at
// the end of the expected calls.
const std::string WAIT_BOX[] = {"box 16 84 448 104", "text 240 96 0"};
Log with_wait_box(Log l) {
  l.insert(l.end(), std::begin(WAIT_BOX), std::end(WAIT_BOX));
  return l;
}
const Log QUESTION = {"box 16 84 448 104", "text 240 112 4", "choices 184 160 1 1"};
// The order is part of the check: both reads are issued, then the image is cleared, and the load
// request (mode 0) comes last so that it fills an empty buffer.
const Log START = {"read 12 " + FlowTest::hex(ICONS), "read 13 " + FlowTest::hex(PICTURE),
                   "clear " + FlowTest::hex(IMAGE) + " 1483008", "savedata " + num(MGR) + " 0"};

TEST_F(SaveFlowTest, StatePastTheTableReturnsZeroAndDoesNothing) {
  // 11 is the first value past the table. 0x80000000 shows that the bound is compared unsigned; as
  // a signed number it would be negative and would pass the check.
  for (u32 s : {11u, 12u, 0x80000000u}) {
    set_state(s);
    EXPECT_EQ(run({PAD_CROSS}), 0u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(state(), s);
  }
}

TEST_F(SaveFlowTest, FirstCallAsksAndCrossStartsTheReadsAndTheLoad) {
  psp_store_u32(MGR + SAVE_MANAGER_SLOT_CURSOR, 2);
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, QUESTION);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(cursor(), 1u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_SLOT_CURSOR), 0u);

  EXPECT_EQ(run({PAD_CROSS}), 0u);
  // The confirm state draws the question after handling the answer, so the frame that starts the
  // load still shows it although the state is already 3.
  Log want = {"sound 0 19"};
  want.insert(want.end(), START.begin(), START.end());
  want.insert(want.end(), QUESTION.begin(), QUESTION.end());
  EXPECT_EQ(log, want);
  EXPECT_EQ(state(), 3u);
}

TEST_F(SaveFlowTest, MusicFlagFadesTheMusicOutAndWaitsForIt) {
  set_flags(FLOW_FLAG_MUSIC_FADE);
  run();
  run({PAD_CROSS});
  EXPECT_TRUE(logged_line("music_out " + num(SOUND_MGR) + " 0 16"));
  EXPECT_EQ(state(), 7u);
  busy_test = 1;
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, with_wait_box({}));
  EXPECT_EQ(state(), 7u);
  busy_test = 0;
  run();
  EXPECT_EQ(log, with_wait_box({"sound 7 113"}));
  EXPECT_EQ(state(), 3u);
}

TEST_F(SaveFlowTest, SkippedQuestionStartsAtOnceAndAsksNextTime) {
  psp_store_u8(MGR + SAVE_MANAGER_SKIP_QUESTION, 1);
  // Circle is pressed to show that state 0 reads no buttons when the question is skipped: the load
  // starts, nothing is drawn and the result is 0 rather than 2.
  EXPECT_EQ(run({PAD_CIRCLE}), 0u);
  EXPECT_EQ(log, START);
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_SKIP_QUESTION), 0u);
  set_state(0);
  run();
  EXPECT_EQ(log, QUESTION);
  EXPECT_EQ(state(), 1u);
}

TEST_F(SaveFlowTest, QuestionAnswers) {
  set_state(1);
  psp_store_u8(MGR + SAVE_MANAGER_CURSOR, 1);
  // Cancelling returns 2 but leaves the state at 1, which is why the following frames can go on
  // with the same question without a reset.
  EXPECT_EQ(run({PAD_CIRCLE}), 2u);
  EXPECT_EQ(log[0], "sound 0 20");
  EXPECT_EQ(state(), 1u);
  // Both buttons are down in one frame: the cursor move is taken and the cross ignored, so the
  // cursor goes from 1 (yes) to 0 (no) and no answer is given.
  EXPECT_EQ(run({PAD_RIGHT, PAD_CROSS}), 0u);
  EXPECT_EQ(log[0], "sound 0 23");
  EXPECT_EQ(log.back(), "choices 184 160 0 1");
  EXPECT_EQ(cursor(), 0u);
  EXPECT_EQ(run({PAD_CROSS}), 2u);  // cross on "no"
  EXPECT_EQ(log[0], "sound 0 20");
  EXPECT_EQ(run({PAD_RIGHT}), 0u);  // already on "no": nothing
  EXPECT_EQ(log, (Log{"box 16 84 448 104", "text 240 112 4", "choices 184 160 0 1"}));
  EXPECT_EQ(run({PAD_LEFT}), 0u);
  EXPECT_EQ(cursor(), 1u);
  EXPECT_EQ(run({PAD_CROSS, PAD_CIRCLE}), 0u);  // cross on "yes" comes first
  EXPECT_EQ(state(), 3u);
}

TEST_F(SaveFlowTest, FilesWaitGoesOnOnceTheReadsAreDone) {
  set_state(3);
  read_status = 1;
  run();
  EXPECT_EQ(log, with_wait_box({}));
  EXPECT_EQ(state(), 3u);
  read_status = 0;
  run();
  EXPECT_EQ(state(), 2u);
}

// One savedata outcome with the flow flags. The calls leave out the trailing wait box, and next is
// the state expected after the frame.
struct LoadCase {
  u32 result, abort_status, flags;
  Log calls;
  u32 next;
};

TEST_F(SaveFlowTest, LoadResultIsSorted) {
  const std::string fade_in = "music_in " + num(SOUND_MGR) + " 0 16 90";
  const std::string stop = "loop_stop " + num(SOUND_MGR) + " 7 0 0 0";
  // Result 0, or 2 with abort status 0, counts as success, while 2 with abort status 1 clears the
  // image and loads again without leaving state 2. Anything else ends in the message state, where
  // the music is always brought back once; the music flag adds a loop stop and an earlier fade-in,
  // hence two fade_in entries.
  const LoadCase cases[] = {
      {0, 0, 0, {"verify " + num(MGR) + " 1 0"}, 9},
      {2, 0, 0, {"verify " + num(MGR) + " 1 0"}, 9},
      {2, 1, 0, {"clear " + FlowTest::hex(IMAGE) + " 1483008", "savedata " + num(MGR) + " 0"}, 2},
      {SAVEDATA_NO_DATA, 0, 0, {"message 27", fade_in}, 4},
      {SAVEDATA_NO_DATA, 0, FLOW_FLAG_MUSIC_FADE, {"message 27", stop, fade_in, fade_in}, 4},
      {2, 3, 0, {"error " + num(MGR) + " 2", fade_in}, 4},
      {0x80110385, 0, FLOW_FLAG_MUSIC_FADE, {"error " + num(MGR) + " " + num(0x80110385), stop, fade_in, fade_in}, 4},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.result);
    set_state(2);
    set_flags(c.flags);
    finish_savedata(c.result, c.abort_status);
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(log, with_wait_box(c.calls));
    EXPECT_EQ(state(), c.next);
  }
  set_state(2);
  psp_store_u8(MGR + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  run();
  EXPECT_EQ(log, with_wait_box({}));
}

TEST_F(SaveFlowTest, ImageUpdateWritesTheCharacterSettingsAndFlags) {
  set_state(9);
  psp_store_u8(MGR + SAVE_MANAGER_WORKER_BUSY, 1);
  run();
  EXPECT_EQ(log, with_wait_box({}));
  // The verify verdict is 1, so the next frame passes the busy and verdict checks and goes on to
  // write the image.
  finish_worker(1);
  psp_store_u32(MGR + SAVE_MANAGER_SAVED_RECORD, 2);
  for (u32 k = 0; k < 14; ++k) psp_store_u8(GS + 0x6ADD8 + k, 0x40 + k);
  for (u32 k = 0; k < 20; ++k) psp_store_u8(GS + 0x6ADE8 + k, 0x60 + k);
  psp_store_u32(GS + 0x4A0, 0xC0FFEE01);
  psp_store_u32(GS + 0x4A0 + CHARACTER_RECORD_SIZE - 4, 0xC0FFEE02);
  // A marker just past the character record; it must not turn up in the image, which would mean
  // that the copy ran too long.
  psp_store_u32(GS + 0x4A0 + CHARACTER_RECORD_SIZE, 0xBADBAD);
  run();
  // Records start 4096 bytes into the image and lie 0x6B100 (438528) bytes apart, so record 2 is
  // at offset 881152. Only 436536 bytes of that spacing are copied.
  const u32 rec = IMAGE + 4096 + 2 * 0x6B100;
  EXPECT_EQ(log, with_wait_box({"copy " + FlowTest::hex(MGR + 2440) + " " + FlowTest::hex(IMAGE + 0x16A0E0) + " 8",
                                "copy " + FlowTest::hex(IMAGE) + " " + FlowTest::hex(GS + 0x6ADD8) + " 14",
                                "copy " + FlowTest::hex(IMAGE + 16) + " " + FlowTest::hex(GS + 0x6ADE8) + " 20",
                                "copy " + FlowTest::hex(rec) + " " + FlowTest::hex(GS + 0x4A0) + " 436536",
                                "seal " + num(MGR)}));
  EXPECT_EQ(state(), 8u);
  EXPECT_EQ(psp_load_u32(IMAGE + 0x16A0E0), 0x11112222u);
  EXPECT_EQ(psp_load_u32(MGR + 2444), 0x33334444u);
  // The last byte of each settings block proves its full length: 0x40 + 13 = 0x4D at offset 13,
  // and 0x60 + 19 = 0x73 at offset 16 + 19 = 35.
  EXPECT_EQ(psp_load_u8(IMAGE + 13), 0x4Du);
  EXPECT_EQ(psp_load_u8(IMAGE + 35), 0x73u);
  EXPECT_EQ(psp_load_u32(rec + CHARACTER_RECORD_SIZE - 4), 0xC0FFEE02u);
  EXPECT_EQ(psp_load_u32(rec + CHARACTER_RECORD_SIZE), 0u);
  // The status byte lies inside the copied record, so it has to be set after the copy or the copy
  // would overwrite it.
  EXPECT_EQ(psp_load_u8(rec + 18), 1u);
  // The last-record word is stored one higher than the index, so record 2 gives 3.
  EXPECT_EQ(psp_load_u32(IMAGE + 36), 3u);
  EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_IMAGE_PREPARED), 1u);
}

TEST_F(SaveFlowTest, ImageUpdateRefusesABadImageAStampChangeAndNoRecord) {
  const std::string fade_in = "music_in " + num(SOUND_MGR) + " 0 16 90";
  const std::string stop = "loop_stop " + num(SOUND_MGR) + " 7 0 0 0";
  // The verdict is tested before the stamp and the record, so 0 gives message 2 even when those
  // are fine. Records 3 and 0xFFFFFFFF both fail the unsigned range check. Unlike the load errors,
  // these refusals touch the music only with the flag set, and then fade it in once.
  struct Case {
    u32 verdict, matches, record, flags;
    Log calls;
  } cases[] = {
      {0, 1, 0, 0, {"message 2"}},
      {0, 1, 0, FLOW_FLAG_MUSIC_FADE, {"message 2", stop, fade_in}},
      {1, 0, 0, 0, {"message 27"}},
      {1, 0, 1, FLOW_FLAG_MUSIC_FADE, {"message 27", stop, fade_in}},
      {1, 1, 0xFFFFFFFF, 0, {"message 27"}},
      {1, 1, 3, 0, {"message 27"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls[0]);
    set_state(9);
    finish_worker(c.verdict);
    stamp_matches = c.matches;
    psp_store_u32(MGR + SAVE_MANAGER_SAVED_RECORD, c.record);
    set_flags(c.flags);
    run();
    EXPECT_EQ(log, with_wait_box(c.calls));
    EXPECT_EQ(state(), 4u);
    EXPECT_EQ(psp_load_u8(MGR + SAVE_MANAGER_IMAGE_PREPARED), 0u);
  }
}

TEST_F(SaveFlowTest, SealWaitStartsTheAutosave) {
  set_state(8);
  psp_store_u8(MGR + SAVE_MANAGER_WORKER_BUSY, 1);
  run();
  EXPECT_EQ(log, with_wait_box({}));
  EXPECT_EQ(state(), 8u);
  // The seal wait looks only at the busy byte, so a result of 0 still leads to the save.
  finish_worker(0);
  run();
  EXPECT_EQ(log, with_wait_box({"savedata " + num(MGR) + " 1"}));
  EXPECT_EQ(state(), 5u);
}

TEST_F(SaveFlowTest, SaveResultIsSorted) {
  const std::string fade_in = "music_in " + num(SOUND_MGR) + " 0 16 90";
  const std::string stop = "loop_stop " + num(SOUND_MGR) + " 7 0 0 0";
  const Log saving = {"box 16 84 448 104", "text 240 112 20"};
  auto with_saving = [&](Log l) {
    l.insert(l.end(), saving.begin(), saving.end());
    return l;
  };
  set_state(5);
  psp_store_u8(MGR + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, saving);

  finish_savedata(2, 1);
  EXPECT_EQ(run(), 0u);  // a repeated save does not clear the image
  EXPECT_EQ(log, with_saving({"savedata " + num(MGR) + " 1"}));
  EXPECT_EQ(state(), 5u);

  finish_savedata(0x80110385);
  set_flags(FLOW_FLAG_MUSIC_FADE);
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, with_saving({"error " + num(MGR) + " " + num(0x80110385), stop, fade_in, fade_in}));
  EXPECT_EQ(state(), 4u);

  // Success waits for the loop sound with the flag.
  set_state(5);
  finish_savedata(2, 0);
  psp_store_u32(MGR + SAVE_MANAGER_WRITTEN_STAMP, 0xAAAA0001);
  psp_store_u32(MGR + SAVE_MANAGER_WRITTEN_STAMP + 4, 0xAAAA0002);
  // While the loop sound is still playing, a successful save stays in state 5 and leaves the
  // expected stamp alone; the next frame polls the same result again.
  voice_positive = 1;
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, with_saving({"loop_query 7 0 0"}));
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_EXPECTED_STAMP), 0u);
  voice_positive = 0;
  // The 1 is returned in this frame only, since the flow moves to state 10, which returns 0.
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(log, with_saving({"loop_query 7 0 0", "sound 0 36", fade_in}));
  EXPECT_EQ(state(), 10u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_EXPECTED_STAMP), 0xAAAA0001u);
  EXPECT_EQ(psp_load_u32(MGR + SAVE_MANAGER_EXPECTED_STAMP + 4), 0xAAAA0002u);

  // Without the flag: no query, and the error path makes one fade-in.
  set_flags(0);
  set_state(5);
  finish_savedata(0);
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(log, with_saving({"sound 0 36", fade_in}));
  // The success above left the flow in state 10, so the poll state must be set again before the
  // next result.
  set_state(5);
  finish_savedata(2, 7);
  EXPECT_EQ(run(), 0u);
  EXPECT_EQ(log, with_saving({"error " + num(MGR) + " 2", fade_in}));
}

TEST_F(SaveFlowTest, MessageWaitAndDone) {
  set_state(4);
  psp_store_u8(MGR + SAVE_MANAGER_MSG_ACTIVE, 1);
  EXPECT_EQ(run({PAD_CROSS}), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 4u);
  psp_store_u8(MGR + SAVE_MANAGER_MSG_ACTIVE, 0);
  // Closing the dialog only resets the state; nothing is drawn until state 0 runs in the following
  // frame.
  EXPECT_EQ(run(), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 0u);
  set_state(10);
  EXPECT_EQ(run({PAD_CROSS}), 0u);
  EXPECT_EQ(log, (Log{"box 16 84 448 104", "text 240 112 20"}));
  EXPECT_EQ(state(), 10u);
}

}  // namespace
