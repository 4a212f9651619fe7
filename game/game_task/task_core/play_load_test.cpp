// The play data load sequence: a whole run in one call, the waits that stop it, the player
// count, the run without a monster overlay and network play.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the load sequence on a GameTask in guest memory whose step word carries the progress from
// one call to the next. The functions the steps call are fakes that check their first argument,
// log their name and return an answer the test can change. Comparing the log, the returned v0 and
// the step word shows how far a call ran, where it stopped and where the next one resumed.
constexpr u32 TASK = 0x08B00000;
constexpr u32 STORE = 0x08B10000;
constexpr u32 FILE_SYSTEM = 0x08B20000;
constexpr u32 FS_VTABLE = 0x08B21000;
constexpr u32 FS_STATUS = 0x08B22000;
constexpr u32 PLAYERS = 0x08B30000;
constexpr u32 PLAY_STATUS = 0x08B40000;
constexpr u32 SOUND_MANAGER = 0x08B50000;
constexpr u32 MENU = 0x08B60000;
// The flags word that tells network play lies 0xF7A57C bytes further on, at 0x0907A57C.
constexpr u32 WORK_AREA = 0x08100000;
// The index is the step number. The player loop's head 0x09a629f8 is an inner label of step 4 and
// so is not listed.
constexpr u32 STEPS[13] = {0x09a628b4, 0x09a628d8, 0x09a62924, 0x09a62998, 0x09a629c4, 0x09a62a84, 0x09a62ac0,
                           0x09a62ae0, 0x09a62b3c, 0x09a62b7c, 0x09a62b94, 0x09a62bb4, 0x09a62bcc};

// Starts with every answer set so that no step waits; a test then changes just the answers it is
// about.
class PlayLoadTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // The sequence jumps through this guest table, so it has to be filled before the first call.
    for (u32 i = 0; i < 13; ++i) psp_store_u32(PLAY_LOAD_STEPS + 4 * i, STEPS[i]);
    psp_store_u32(FILE_CACHE_PTR, STORE);
    psp_store_u32(FILE_SYSTEM_PTR, FILE_SYSTEM);
    // The file system status is a virtual call: object word 0 gives the table, and the table's
    // word at +0x38 gives the function, here an address with a fake behind it.
    psp_store_u32(FILE_SYSTEM, FS_VTABLE);
    psp_store_u32(FS_VTABLE + 0x38, FS_STATUS);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATUS);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    // Entry 7 of 12-byte entries, at STORE + 84: flag bit 2 means loaded, and the buffer address
    // follows at +4.
    psp_store_u16(STORE + 12 * 7, 0x2);
    psp_store_u32(STORE + 12 * 7 + 4, 0x09100000);
    // The message file of language 0 (id 0) is already held: its loader answers 1 at once.
    // Each neighbour logs its name and answers what `answer` holds for it (default 0 or 1).
    struct Neighbour {
      u32 address;
      const char* name;
      u32 a0;
      u32 answer;
    };
    // The success value differs by neighbour: some steps go on when the answer is 0, others when
    // its low byte is not 0.
    const Neighbour neighbours[] = {
        {eb::file_entry_load::address, "file load", STORE, 0},
        {eb::resource_record_check::address, "entry check", STORE, 0},
        {eb::players_load_pass_a::address, "pass a", PLAYERS, 1},
        {eb::players_setup_after_a::address, "setup a", PLAYERS, 0},
        {eb::play_condition_check::address, "condition", PLAY_STATUS, 1},
        {eb::player_file_1517_load::address, "file 1517", PLAYERS, 0},
        {FS_STATUS, "fs status", FILE_SYSTEM, 0},
        {eb::players_load_pass_b::address, "pass b", PLAYERS, 1},
        {eb::players_create::address, "create", PLAYERS, 0},
        {eb::players_buffer_setup::address, "buffers", PLAYERS, 0},
        {eb::players_sound_pass::address, "sound pass", PLAYERS, 1},
        {eb::menu_ready_check::address, "menu ready", MENU, 1},
        {eb::monster_overlay_id::address, "monster id", PLAY_STATUS, 0x1234},
        {eb::overlay_slot_load_start::address, "overlay start", WORK_AREA, 0},
        {eb::overlay_slot_load_status::address, "overlay status", WORK_AREA, 0},
        {eb::overlay_slot_load::address, "overlay load", WORK_AREA, 0},
        {eb::kind_files_load_start::address, "kind files", PLAY_STATUS, 0},
        {eb::file_read_status::address, "kind wait", PLAY_STATUS, 0},
        {eb::kind_objects_setup::address, "kind setup", PLAY_STATUS, 0},
        {eb::sound_file_voice_call::address, "sound wait", SOUND_MANAGER, 0},
    };
    for (const Neighbour& n : neighbours) {
      answer[n.name] = n.answer;
      // The name and the argument are copied because the fake is called long after this array and
      // the loop variable are gone.
      const std::string name = n.name;
      const u32 a0 = n.a0;
      fake_fn(n.address, [this, name, a0] {
        EXPECT_EQ(reg(R_A0), a0) << name;
        std::string entry = name;
        // These three also log a1 and a2: the entry and file for the file load, the overlay id and
        // slot for the overlay calls.
        if (name == "file load" || name == "overlay start" || name == "overlay load")
          entry += " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2));
        log.push_back(entry);
        // Looked up at call time, so a changed answer counts from the next call on. All calls of
        // one neighbour share it.
        reg(R_V0) = answer[name];
      });
    }
    // Writes nothing to the log, so the four slot queries of step 4 do not appear in the expected
    // lists.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      reg(R_V0) = present[reg(R_A1)] ? 0x08C00000 : 0;
    });
  }
  // One frame's call. The log is emptied first, but the step word is kept, so repeated calls
  // resume.
  u32 load() {
    log.clear();
    reg(R_A0) = TASK;
    run(gt::play_load_step::address);
    return reg(R_V0);
  }
  static u32 step() { return psp_load_u32(TASK + GAME_TASK_LOAD_STEP); }
  std::map<std::string, u32> answer;
  std::vector<std::string> log;
  // Entries 4 and 5 are present but lie past the four player slots: a loop running too far would
  // count 5 instead of 3.
  bool present[6] = {true, true, false, true, true, true};
};

TEST_F(PlayLoadTest, AllReadyRunsToTheEndInOneCall) {
  psp_store_u8(PLAY_STATUS + 0x70C, 9);  // a count left from before: counted again from 0
  EXPECT_EQ(load(), 1u);
  EXPECT_EQ(step(), 13u);
  // 4660 is 0x1234. The overlay id is asked for twice, by step 7 to start the load and by step 8
  // to finish it. The condition is asked in steps 2, 4 and 5.
  EXPECT_EQ(log, (std::vector<std::string>{"file load 7 81", "entry check", "pass a", "setup a", "condition",
                                           "file 1517", "fs status", "pass b", "create", "condition", "buffers",
                                           "condition", "sound pass", "menu ready", "monster id",
                                           "overlay start 4660 3", "overlay status", "monster id",
                                           "overlay load 4660 3", "kind files", "kind wait", "kind setup",
                                           "sound wait"}));
  EXPECT_EQ(psp_load_u32(PLAYERS + 0x40), 0x09100000u);
  EXPECT_EQ(psp_load_u8(PLAY_STATUS + 0x70C), 3u);  // slots 0, 1 and 3
  // The step is compared unsigned, so 0x80000000 also counts as done. Nothing is called and the
  // step word is left as it was.
  for (u32 done : {13u, 14u, 0x80000000u}) {
    psp_store_u32(TASK + GAME_TASK_LOAD_STEP, done);
    EXPECT_EQ(load(), 1u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), done);
  }
}

TEST_F(PlayLoadTest, EachWaitStopsAtItsStep) {
  struct Case {
    const char* neighbour;
    u32 value;
    u32 step;
  };
  // For answers tested by their low byte, 0x100 must still wait even though the word is not 0. For
  // the status answers any value but 0 waits.
  const Case cases[] = {{"entry check", 1, 1},  {"pass a", 0x100, 2},    {"fs status", 1, 3},  {"pass b", 0, 4},
                        {"sound pass", 0, 5},   {"menu ready", 0x100, 7}, {"overlay status", 1, 8},
                        {"kind wait", 1, 10},   {"sound wait", 1, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.neighbour);
    // The case before ended at step 13, from where nothing would run.
    psp_store_u32(TASK + GAME_TASK_LOAD_STEP, 0);
    const u32 kept = answer[c.neighbour];
    answer[c.neighbour] = c.value;
    EXPECT_EQ(load(), 0u);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(log.back(), c.neighbour);
    EXPECT_EQ(load(), 0u);  // resumes at the same step
    // Step 5 asks the condition again before the sound pass, so a resumed call logs that first.
    EXPECT_EQ(log.front(), c.step == 5 ? "condition" : c.neighbour);
    answer[c.neighbour] = kept;
    // With the answer restored, the same sequence runs from the waiting step to its end.
    EXPECT_EQ(load(), 1u);
  }
}

TEST_F(PlayLoadTest, NoPlayConditionOrNetworkPlaySkipTheExtras) {
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant);
    psp_store_u32(TASK + GAME_TASK_LOAD_STEP, 0);
    if (variant == 0) {
      answer["condition"] = 0;
    } else {
      answer["condition"] = 1;
      // Bit 0 of the work area flags means network play. It stays set, which is harmless only
      // because this is the last variant.
      psp_store_u32(WORK_AREA + 0xF7A57C, 1);
    }
    answer["sound pass"] = 0;  // not waited for without the condition
    // Without the condition the sound pass is not asked and the sequence ends. In network play it
    // is still asked, and its 0 stops the call at step 5, after both places where the extras could
    // have been called.
    EXPECT_EQ(load(), variant == 0 ? 1u : 0u);
    for (const std::string& s : log) {
      EXPECT_NE(s, "file 1517");
      EXPECT_NE(s, "buffers");
    }
    answer["sound pass"] = 1;
  }
}

TEST_F(PlayLoadTest, NoMonsterOverlaySkipsToStep9) {
  answer["monster id"] = 0x3FFFF;  // low 16 bits 0xFFFF
  psp_store_u32(TASK + GAME_TASK_LOAD_STEP, 7);
  // Nothing is pending here, yet the call returns 0: step 7 writes 9 and leaves through the
  // waiting exit, so the kind files start on the next call.
  EXPECT_EQ(load(), 0u);
  EXPECT_EQ(step(), 9u);
  EXPECT_EQ(log, (std::vector<std::string>{"menu ready", "monster id"}));
  EXPECT_EQ(load(), 1u);
  EXPECT_EQ(log.front(), "kind files");
  EXPECT_EQ(calls(eb::overlay_slot_load::address), 0);
  EXPECT_EQ(calls(eb::overlay_slot_load_start::address), 0);
}

TEST_F(PlayLoadTest, EntryWithoutDataGivesNoCommonFile) {
  // The loaded bit 2 is clear although the entry still has a buffer address, which must not be
  // passed on.
  psp_store_u16(STORE + 12 * 7, 0x1);
  // A leftover value, to show that 0 is really written and not just left alone.
  psp_store_u32(PLAYERS + 0x40, 0x777);
  EXPECT_EQ(load(), 1u);
  EXPECT_EQ(psp_load_u32(PLAYERS + 0x40), 0u);
}

}  // namespace
