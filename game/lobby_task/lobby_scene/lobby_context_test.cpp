// The lobby context's reset and the load steps and releases of the lobby's resource blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Runs the lobby context's reset, its three load steps and their releases as guest code against
// fakes for the registry, the file system, the progress flags and the area manager. The fixture
// stores the global pointers those routines follow. The fakes check the object they are given,
// take their answers from the fixture's members and mostly write one log line per call. A test
// sets guest memory and members, calls step(), then compares v0, the context's fields and the log.
// Context and log carry over from one step to the next, so the order of calls inside a test
// matters and clear_log() separates the phases.
constexpr u32 STATE = 0x08C00000, REGISTRY = 0x08C10000, WORK = 0x08C20000;
constexpr u32 FS = 0x08C30000, FS_VTABLE = 0x08C31000, AREAS = 0x08C40000;
constexpr u32 SIZE_FN = 0x08F00000, READ_FN = 0x08F00010, BUSY_FN = 0x08F00020;  // the FileSystem's slots
// The block the fake alloc hands out. The read fake logs its destination relative to this address,
// so the last 0 in "read 31 0" means the read goes to the start of the new block.
constexpr u32 BUFFER = 0x08D00000;

class LobbyContextTest : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(FILE_SYSTEM_PTR, FS);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    // The object's first word points to its vtable and the slots hold guest addresses, so the load
    // steps' indirect calls land in the fakes registered below.
    psp_store_u32(FS, FS_VTABLE);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_FILE_SIZE, SIZE_FN);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_READ_REQUEST, READ_FN);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_IS_BUSY, BUSY_FN);
    logged_line(eb::progress_flag_test::address, "flag", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // Ids other than 427 and 428 answer 0, so asking for a wrong flag shows up in the stage as
      // well as in the log.
      reg(R_V0) = (reg(R_A1) == 427 && flag427) || (reg(R_A1) == 428 && flag428) ? 1 : 0;
    });
    logged_line(eb::res_registry_find::address, "find", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      // An address different from the one alloc returns: a step that read into the old block would
      // log an offset other than 0.
      reg(R_V0) = present ? BUFFER - 0x1000 : 0;
    });
    logged_line(eb::res_registry_free_id::address, "free", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
    });
    logged_line(eb::res_registry_alloc::address, "alloc", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      reg(R_V0) = BUFFER;
    });
    // Not logged, so size queries are absent from the expected lines. The size depends on the file
    // id, and the size given to alloc therefore shows which file was measured: file 44 gives 256 +
    // 44 = 300.
    fake_fn(SIZE_FN, [this] {
      EXPECT_EQ(reg(R_A0), FS);
      reg(R_V0) = 0x100 + reg(R_A1);
    });
    logged_line(READ_FN, "read", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2) - BUFFER);
    }, [this] {
      EXPECT_EQ(reg(R_A0), FS);
      // The remaining read arguments are the same for all three resource files, so they are
      // checked here and left out of the log line.
      EXPECT_EQ(reg(R_A3), 0xFFFFFFFFu);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), 1u);
    });
    logged_line(BUSY_FN, "busy?", {}, [this] {
      EXPECT_EQ(reg(R_A0), FS);
      reg(R_V0) = busy;
    });
    logged_line(eb::area_object_forward::address, "column", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), AREAS);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = column;
    });
  }
  // Calls a routine with the context in a0 and returns v0. For a load step 1 means ready and 0
  // means call again; the tests ignore the value after a reset or a release. Of the routines
  // called here, only the talk step is given an a1 of its own.
  u32 step(u32 routine, u32 a1 = 0) {
    reg(R_A0) = LOBBY_STATICS_OBJECT;
    reg(R_A1) = a1;
    call(routine);
    return reg(R_V0);
  }
  u32 ctx8(u32 field) { return psp_load_u8(LOBBY_STATICS_OBJECT + field); }
  u32 ctx16(u32 field) { return psp_load_u16(LOBBY_STATICS_OBJECT + field); }
  bool flag427 = false, flag428 = false, present = false;
  u32 busy = 0, column = 0;
};

TEST_F(LobbyContextTest, ResetGivesEveryScenFieldItsStartingValue) {
  // Fills the context with a pattern that is neither 0 nor 0xFF, so a field the reset skips cannot
  // pass for one it has written.
  for (u32 i = 0; i < 0x12DA4; i += 4) psp_store_u32(LOBBY_STATICS_OBJECT + i, 0xA5A5A5A5);
  step(lt::lobby_ctx_reset::address);
  // The progress stage is 0 here only because both flags are false by default; the next test
  // covers its other values.
  const u32 zero_bytes[] = {LOBBY_CONTEXT_BUSY, LOBBY_CONTEXT_SESSION_STEP, 17, 18, 19, 20, 21, 22, 23,
                            LOBBY_CONTEXT_BYTE_29, LOBBY_CONTEXT_BUSY_SEEN, LOBBY_CONTEXT_TALK_SWEEP,
                            LOBBY_CONTEXT_LOCAL_FLAG, LOBBY_CONTEXT_TALK_LOAD_STATE, LOBBY_CONTEXT_MSG_LOAD_STATE,
                            LOBBY_CONTEXT_SESSION_BUSY, LOBBY_CONTEXT_FILE80_LOAD_STATE, LOBBY_CONTEXT_PROGRESS_STAGE};
  for (u32 f : zero_bytes) EXPECT_EQ(ctx8(f), 0u) << f;
  for (u32 f : {LOBBY_CONTEXT_MODE, LOBBY_CONTEXT_WORD_4, LOBBY_CONTEXT_WORD_12, LOBBY_CONTEXT_TALK_DATA})
    EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + f), 0u) << f;
  for (u32 f : {LOBBY_CONTEXT_MSG_COOLDOWN, LOBBY_CONTEXT_END_DELAY, LOBBY_CONTEXT_MODE20_COUNTDOWN})
    EXPECT_EQ(ctx16(f), 0u) << f;
  EXPECT_EQ(ctx8(LOBBY_CONTEXT_BYTE_30), 0xFFu);
  // 0xFFFF stands for no file loaded. The load steps compare the wanted id with this field, so the
  // first step after a reset reads its file.
  EXPECT_EQ(ctx16(LOBBY_CONTEXT_TALK_FILE_ID), 0xFFFFu);
  EXPECT_EQ(ctx16(LOBBY_CONTEXT_MSG_FILE_ID), 0xFFFFu);
  // Without a reset value: kept. So are the neighbours of the fields.
  EXPECT_EQ(ctx16(LOBBY_CONTEXT_MODE29_ARG), 0xA5A5u);
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE62_ARG), 0xA5A5A5A5u);
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE62_DELAY), 0xA5A5A5A5u);
  for (u32 f : {9u, 32u, 33u, 36u, 42u, 64u, 0x12D9Au, 0x12D9Bu}) EXPECT_EQ(ctx8(f), 0xA5u) << f;
}

TEST_F(LobbyContextTest, ResetComputesTheProgressStage) {
  // Flag 427 wins over 428, which counts only when 427 is off. The last column is the exact
  // expected call list, so it also proves that the second question is skipped.
  struct Case { bool f427, f428; u32 stage; std::vector<std::string> tests; } const CASES[] = {
      {true, true, 1, {"flag 427"}},  // 428 is not asked
      {true, false, 1, {"flag 427"}},
      {false, true, 2, {"flag 427", "flag 428"}},
      {false, false, 0, {"flag 427", "flag 428"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.stage);
    clear_log();
    flag427 = c.f427;
    flag428 = c.f428;
    // A value that is none of the stages, so that stage 0 in the last case must have been stored
    // by the reset.
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_PROGRESS_STAGE, 0x77);
    step(lt::lobby_ctx_reset::address);
    EXPECT_EQ(ctx8(LOBBY_CONTEXT_PROGRESS_STAGE), c.stage);
    EXPECT_EQ(lines(), c.tests);
  }
}

using Log = std::vector<std::string>;

TEST_F(LobbyContextTest, MessageFileLoadsOnceForItsLanguage) {
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 2);
  // The table holds one halfword per language: language 2 is at byte 2 * 2 = 4.
  psp_store_u16(MSG_FILE_IDS + 4, 31);
  psp_store_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MSG_FILE_ID, 0xFFFF);
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MSG_LOAD_STATE, 0);
  // With an old block 4 in the registry, the step has to free it before it allocates the new one.
  present = true;
  EXPECT_EQ(step(lt::lobby_msg_file_load_step::address), 0u);
  EXPECT_EQ(lines(), (Log{"find 4", "free 4", "alloc 4 287", "read 31 0"}));  // 0x100 + 31 bytes
  // The id is recorded when the read is requested, not when it ends. Until then only the load
  // state of 1 keeps the file from counting as ready.
  EXPECT_EQ(ctx16(LOBBY_CONTEXT_MSG_FILE_ID), 31u);
  EXPECT_EQ(ctx8(LOBBY_CONTEXT_MSG_LOAD_STATE), 1u);
  clear_log();
  // A step in state 1 just polls: while the file system is busy it returns 0 and keeps the state,
  // and once idle it returns 1 and goes back to state 0.
  busy = 1;
  EXPECT_EQ(step(lt::lobby_msg_file_load_step::address), 0u);
  EXPECT_EQ(ctx8(LOBBY_CONTEXT_MSG_LOAD_STATE), 1u);
  busy = 0;
  EXPECT_EQ(step(lt::lobby_msg_file_load_step::address), 1u);
  EXPECT_EQ(ctx8(LOBBY_CONTEXT_MSG_LOAD_STATE), 0u);
  EXPECT_EQ(lines(), (Log{"busy?", "busy?"}));
  clear_log();
  EXPECT_EQ(step(lt::lobby_msg_file_load_step::address), 1u);  // loaded: nothing to do
  EXPECT_EQ(step(lt::lobby_msg_file_load_step::address), 1u);
  EXPECT_TRUE(lines().empty());
  // A release makes the next step read the file again; no block is there to free.
  step(lt::lobby_msg_file_release::address);
  EXPECT_EQ(lines(), (Log{"free 4"}));
  EXPECT_EQ(ctx16(LOBBY_CONTEXT_MSG_FILE_ID), 0xFFFFu);
  clear_log();
  present = false;
  EXPECT_EQ(step(lt::lobby_msg_file_load_step::address), 0u);
  EXPECT_EQ(lines(), (Log{"find 4", "alloc 4 287", "read 31 0"}));
}

TEST_F(LobbyContextTest, StrangeStatesAndNoFile) {
  for (u32 state : {2u, 0xFFu}) {
    SCOPED_TRACE(state);
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MSG_LOAD_STATE, state);
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_TALK_LOAD_STATE, state);
    psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_FILE80_LOAD_STATE, state);
    // Only states 0 and 1 lead to work. With 2 or 0xFF the steps return 0 without a call, so a
    // context left in such a state does not become ready by stepping.
    EXPECT_EQ(step(lt::lobby_msg_file_load_step::address), 0u);
    EXPECT_EQ(step(lt::talk_blob_load_step::address), 0u);
    EXPECT_EQ(step(lt::lobby_file80_load_step::address), 0u);
    EXPECT_EQ(ctx8(LOBBY_CONTEXT_MSG_LOAD_STATE), state);
  }
  EXPECT_TRUE(lines().empty());
  // A language without a message file right after a release: ready, block 4 stays empty.
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MSG_LOAD_STATE, 0);
  psp_store_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MSG_FILE_ID, 0xFFFF);
  // The wanted id and the stored id are now both 0xFFFF, and the step must report ready without
  // touching the registry.
  psp_store_u16(MSG_FILE_IDS, 0xFFFF);
  EXPECT_EQ(step(lt::lobby_msg_file_load_step::address), 1u);
  EXPECT_TRUE(lines().empty());
}

TEST_F(LobbyContextTest, TalkDataByLanguageAndColumn) {
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 1);
  column = 0xABCD0003;  // only the low 16 bits count
  // Each language has a row of 12 bytes, six halfwords: language 1 starts at 12 and column 3 adds
  // 3 * 2 = 6.
  psp_store_u16(TALK_FILE_IDS + 12 + 6, 44);
  // Another file counts as loaded, so the differing id 44 forces a reload.
  psp_store_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_TALK_FILE_ID, 43);
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_TALK_LOAD_STATE, 0);
  present = true;
  EXPECT_EQ(step(lt::talk_blob_load_step::address, 0x5A), 0u);
  EXPECT_EQ(lines(), (Log{"column 90", "find 5", "free 5", "alloc 5 300", "read 44 0"}));
  // The pointer is already set while the read is still running; only a return value of 1 says that
  // the data can be used.
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_TALK_DATA), BUFFER);
  EXPECT_EQ(ctx16(LOBBY_CONTEXT_TALK_FILE_ID), 44u);
  EXPECT_EQ(ctx8(LOBBY_CONTEXT_TALK_LOAD_STATE), 1u);
  clear_log();
  EXPECT_EQ(step(lt::talk_blob_load_step::address, 0x5A), 1u);
  // While a read is pending the step does not ask for the column again, so a changed cell has no
  // effect until that read has ended.
  EXPECT_EQ(lines(), (Log{"busy?"}));
  clear_log();
  EXPECT_EQ(step(lt::talk_blob_load_step::address, 0x5A), 1u);  // the same cell: loaded
  EXPECT_EQ(lines(), (Log{"column 90"}));
  // A cell without talk data: ready at once, the loaded data is not freed.
  clear_log();
  psp_store_u16(TALK_FILE_IDS + 12 + 2, 0xFFFF);
  column = 1;
  EXPECT_EQ(step(lt::talk_blob_load_step::address, 7), 1u);
  EXPECT_EQ(lines(), (Log{"column 7"}));
  // Since id 44 is kept, going back to the earlier cell needs no new read.
  EXPECT_EQ(ctx16(LOBBY_CONTEXT_TALK_FILE_ID), 44u);
  // The release keeps the pointer.
  clear_log();
  step(lt::talk_blob_release::address);
  EXPECT_EQ(lines(), (Log{"free 5"}));
  EXPECT_EQ(ctx16(LOBBY_CONTEXT_TALK_FILE_ID), 0xFFFFu);
  EXPECT_EQ(ctx8(LOBBY_CONTEXT_TALK_LOAD_STATE), 0u);
  // After a release the file id, not this pointer, tells whether talk data is loaded.
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_TALK_DATA), BUFFER);
}

TEST_F(LobbyContextTest, File80ReadsEveryTimeItIsIdle) {
  present = true;  // an earlier block 14 is never freed by the step
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_FILE80_LOAD_STATE, 0);
  // This file has no stored id to compare with, so state 0 always starts a read. The size is 256 +
  // 80 = 336.
  EXPECT_EQ(step(lt::lobby_file80_load_step::address), 0u);
  EXPECT_EQ(lines(), (Log{"alloc 14 336", "read 80 0"}));
  busy = 1;
  EXPECT_EQ(step(lt::lobby_file80_load_step::address), 0u);
  busy = 0;
  EXPECT_EQ(step(lt::lobby_file80_load_step::address), 1u);
  EXPECT_EQ(ctx8(LOBBY_CONTEXT_FILE80_LOAD_STATE), 0u);
  clear_log();
  EXPECT_EQ(step(lt::lobby_file80_load_step::address), 0u);  // a new read
  EXPECT_EQ(lines(), (Log{"alloc 14 336", "read 80 0"}));
  clear_log();
  // Marks the two bytes after the state, to show that the release clears that one byte only. The
  // state itself is 1 here from the read just started.
  psp_store_u16(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_FILE80_LOAD_STATE + 1, 0x1234);
  step(lt::lobby_file80_release::address);
  EXPECT_EQ(lines(), (Log{"free 14"}));
  EXPECT_EQ(ctx8(LOBBY_CONTEXT_FILE80_LOAD_STATE), 0u);
  EXPECT_EQ(ctx16(LOBBY_CONTEXT_FILE80_LOAD_STATE + 1), 0x1234u);
}

}  // namespace
