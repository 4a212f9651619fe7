// The movie player over faked firmware (MPEG library, threads, event flags), file system,
// resource registry and sound routines: the tasks' calls, the state step and its handlers, one movie's set-up and teardown, and the thread bodies run until they exit.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/demo_sub/front_end/call_log.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/demo_sub/movie_player_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"

namespace {

namespace ds = game::demo_sub;
namespace eb = game::eboot;
namespace im = game::imports;

// Guest addresses of the objects the module reaches through global pointers. Expected calls name
// them as arguments, so a log entry such as {"open", {FS, 0xBEEF}} also proves which object was
// used.
constexpr u32 PLAYER = 0x08C00000, FS = 0x08C10000, FS_VTABLE = 0x08C11000, REGISTRY = 0x08C20000,
              VOICE = 0x08C30000, GFX = 0x09000000;
// Entry points put into the file system's vtable. A fake is registered at each, so an indirect
// call through the vtable lands in the log.
constexpr u32 FS_OPEN = 0x08C12000, FS_READ = 0x08C12100, FS_CLOSE = 0x08C12200, FS_SEEK = 0x08C12300;
constexpr u32 FLAG = 0x4A000123;
// NOT_MET is the fake flag's answer while a polled bit is missing. NO_DATA is the one decoder
// answer that both decode threads treat apart from other failures: they then check whether all
// data is in.
constexpr u32 NOT_MET = 0x800201AF, NO_DATA = 0x80618001;

// Runs the real module code against logged fakes. Each fake records its call before its entry in
// `answers` runs, so an answer can count the calls so far, its own included, and choose what to
// return. Fixtures derived from this one call its SetUp first and then replace single answers.
class MoviePlayerTest : public CallLogTest {
 protected:
  // Bound on the logged polls of one run. It turns a loop that misses its end condition into a
  // test failure instead of a hang.
  static constexpr size_t POLL_LIMIT = 1000;
  // Only the poll and set answers use this word. No answer for the clear call touches it, so a bit
  // once raised stays raised for the rest of the test unless the test writes the word itself.
  u32 flag_bits = 0;  // the event flag's pattern as the fakes keep it

  void SetUp() override {
    CallLogTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(ds::kit_register_module);
    // The code goes from the global pointer to the object, from there to the vtable and then to
    // the entry, so all three links must be in guest memory before any file call.
    psp_store_u32(FILE_SYSTEM_PTR, FS);
    psp_store_u32(FS + FILE_SYSTEM_VTABLE, FS_VTABLE);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_STREAM_OPEN, FS_OPEN);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_STREAM_READ, FS_READ);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_STREAM_CLOSE, FS_CLOSE);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_STREAM_SEEK, FS_SEEK);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(VOICE_LAYER_PTR, VOICE);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
    psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_EVENT_FLAG, FLAG);
    // The last number is how many argument registers go into the log. It must match the length of
    // the argument lists that the tests compare with.
    fn("open", FS_OPEN, 2);
    fn("read", FS_READ, 3);
    fn("close", FS_CLOSE, 1);
    fn("seek", FS_SEEK, 2);
    fn("pause", eb::voice_layer_pause_output::address, 1);
    fn("resume", eb::voice_layer_resume_output::address, 1);
    fn("set_length", eb::audio_slot_set_length::address, 2);
    fn("output", eb::audio_slot_output_panned::address, 4);
    fn("alloc", eb::res_registry_alloc::address, 3);
    fn("free_id", eb::res_registry_free_id::address, 2);
    hle("load_module", im::sceUtilityLoadModule::nid, 1);
    hle("unload_module", im::sceUtilityUnloadModule::nid, 1);
    hle("power_tick", im::sceKernelPowerTick::nid, 1);
    hle("create_flag", im::sceKernelCreateEventFlag::nid, 4);
    hle("delete_flag", im::sceKernelDeleteEventFlag::nid, 1);
    hle("set_flag", im::sceKernelSetEventFlag::nid, 2);
    hle("poll_flag", im::sceKernelPollEventFlag::nid, 4);
    hle("wait_flag", im::sceKernelWaitEventFlag::nid, 5);
    hle("clear_flag", im::sceKernelClearEventFlag::nid, 2);
    hle("delay", im::sceKernelDelayThread::nid, 1);
    hle("priority", im::sceKernelGetThreadCurrentPriority::nid, 0);
    hle("create_thread", im::sceKernelCreateThread::nid, 6);
    hle("start_thread", im::sceKernelStartThread::nid, 3);
    hle("delete_thread", im::sceKernelTerminateDeleteThread::nid, 1);
    hle("query_offset", im::sceMpegQueryStreamOffset::nid, 3);
    hle("query_size", im::sceMpegQueryStreamSize::nid, 2);
    hle("mpeg_init", im::sceMpegInit::nid, 0);
    hle("ring_mem_size", im::sceMpegRingbufferQueryMemSize::nid, 1);
    hle("ring_construct", im::sceMpegRingbufferConstruct::nid, 6);
    hle("mem_size", im::sceMpegQueryMemSize::nid, 1);
    hle("create", im::sceMpegCreate::nid, 7);
    hle("regist", im::sceMpegRegistStream::nid, 3);
    hle("malloc_avc", im::sceMpegMallocAvcEsBuf::nid, 1);
    hle("init_au", im::sceMpegInitAu::nid, 3);
    hle("atrac_size", im::sceMpegQueryAtracEsSize::nid, 3);
    hle("flush", im::sceMpegFlushAllStream::nid, 1);
    hle("free_avc", im::sceMpegFreeAvcEsBuf::nid, 2);
    hle("unregist", im::sceMpegUnRegistStream::nid, 2);
    hle("mpeg_delete", im::sceMpegDelete::nid, 1);
    hle("ring_destruct", im::sceMpegRingbufferDestruct::nid, 1);
    hle("mpeg_finish", im::sceMpegFinish::nid, 0);
    hle("ring_available", im::sceMpegRingbufferAvailableSize::nid, 1);
    hle("ring_put", im::sceMpegRingbufferPut::nid, 3);
    hle("get_avc", im::sceMpegGetAvcAu::nid, 4);
    hle("avc_decode", im::sceMpegAvcDecode::nid, 5);
    hle("avc_stop", im::sceMpegAvcDecodeStop::nid, 4);
    hle("get_atrac", im::sceMpegGetAtracAu::nid, 4);
    hle("atrac_decode", im::sceMpegAtracDecode::nid, 4);
    // On the firmware this call does not come back. The fake therefore ends the run after logging
    // it; returning would let execution fall into whatever follows the thread's last call.
    fake_hle(im::sceKernelExitThread::nid, [this] {
      events.push_back({"exit", {reg(R_A0)}});
      end_run();
    });
    // Polls and sets on the flag follow flag_bits, as the firmware would.
    // Every loop of the threads polls the flag once a pass: a thread that never ends fails here.
    answers["poll_flag"] = [this] {
      if (named("poll_flag").size() > POLL_LIMIT) {
        ADD_FAILURE() << "the thread ran on past " << POLL_LIMIT << " polls";
        end_run();
      }
      // The poll succeeds only when all requested bits are set. With 0x30 raised, a poll for 0xB0
      // yields 0x30 and answers NOT_MET; once 0x80 is added it answers 0.
      return (flag_bits & reg(R_A1)) == reg(R_A1) ? 0u : NOT_MET;
    };
    answers["set_flag"] = [this] {
      flag_bits |= reg(R_A1);
      return 0u;
    };
  }

  // One update in `state`, as a task calls it: movie_state_step jumps to `handler` through the
  // word the game's table holds for the state.
  void update_in(u32 state, u32 handler) {
    // The state is forced before each update, so a test picks the handler itself and does not
    // depend on what the previous update left.
    psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, state);
    // Table entries are 4 bytes wide: state 3 uses the word at offset 12. Only the entry in use is
    // filled in.
    psp_store_u32(MOVIE_STATE_TABLE + 4 * state, handler);
    reg(R_A0) = PLAYER;
    call(ds::movie_update::address);
  }
  u32 state() { return psp_load_u8(PLAYER + MOVIE_PLAYER_STATE_STATE); }
  u32 word(u32 offset) { return psp_load_u32(PLAYER + offset); }
};

// The load result and the slot-length result are given different values, which shows that the
// first is kept in the player while the second is what the caller gets back.
TEST_F(MoviePlayerTest, LoadModulesPausesTheVoicesAndSetsTheVolumeOfTheLevel) {
  struct Case {
    u32 level, volume;
  };
  // Level 1 gives 32768 / 7 = 4681 and level 4 gives 131072 / 7 = 18724, both rounded down. For
  // 0xFFFFFFFF the shift drops the high bits and leaves 0xFFFF8000, and an unsigned division by 7
  // gives 0x249236DB; a signed one would give -4681.
  const Case cases[] = {{7, 0x8000}, {1, 4681}, {4, 18724}, {0, 0}, {0xFFFFFFFF, 0x249236DB}};  // (level << 15) / 7, unsigned
  for (const Case& c : cases) {
    // The cases share one log, so it is emptied to let the comparison at the end of the loop see a
    // single call's events.
    events.clear();
    answers["set_length"] = [this] { return 0x80440011u; };
    // A state other than idle beforehand, so that the 0 expected below must have been written by
    // the call.
    psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, 5);
    reg(R_A0) = PLAYER;
    reg(R_A1) = c.level;
    answers["load_module"] = [this] { return 0x1234u; };
    call(ds::movie_load_modules::address);
    EXPECT_EQ(reg(R_V0), 0x80440011u);
    EXPECT_EQ(word(MOVIE_PLAYER_STATE_FULL_VOLUME), c.volume) << c.level;
    EXPECT_EQ(word(MOVIE_PLAYER_STATE_VOLUME), c.volume) << c.level;
    EXPECT_EQ(word(MOVIE_PLAYER_STATE_FADE_COUNTER), 16u);
    EXPECT_EQ(word(MOVIE_PLAYER_STATE_MODULE_RESULT), 0x1234u);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(events, (std::vector<LoggedCall>{{"pause", {VOICE}}, {"load_module", {0x303}}, {"set_length", {0, 2048}}}));
  }
}

// The first call finds state 0 and moves the player to 1. The second therefore meets a busy player
// and must leave the movie number, the flag and the log alone.
TEST_F(MoviePlayerTest, OpenCreatesTheFlagOnlyWhenIdle) {
  answers["create_flag"] = [this] { return 0x77u; };
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_EVENT_FLAG, 0);
  reg(R_A0) = PLAYER;
  // Only the low half is kept: 0x10031 is stored as 0x31.
  reg(R_A1) = 0x10031;  // 16 bits
  call(ds::movie_open::address);
  EXPECT_EQ(reg(R_V0), 0x77u);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(psp_load_u16(PLAYER + MOVIE_PLAYER_STATE_MOVIE_NUMBER), 0x31u);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_EVENT_FLAG), 0x77u);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"create_flag", {MOVIE_FLAG_NAME, 0x200, 0, 0}}}));
  reg(R_A0) = PLAYER;
  reg(R_A1) = 48;
  // A marker in the result register: the refused call returns without writing it, so callers get
  // no meaningful result in that case.
  reg(R_V0) = 0xABCD;
  call(ds::movie_open::address);
  EXPECT_EQ(reg(R_V0), 0xABCDu);  // left as it was
  EXPECT_EQ(psp_load_u16(PLAYER + MOVIE_PLAYER_STATE_MOVIE_NUMBER), 0x31u);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(MoviePlayerTest, UpdateOfAnIdlePlayerCallsNothing) {
  constexpr u32 HANDLER = 0x08C40000;
  // The state's handler, reached through movie_state_step with the player in a0 and s0.
  fake_fn(HANDLER, [this] {
    EXPECT_EQ(reg(R_A0), PLAYER);
    EXPECT_EQ(reg(R_S0), PLAYER);
    // The step jumps to a handler rather than calling it, so the handler must leave through the
    // shared return, which gives back the stack frame and restores s0. A plain return would skip
    // that.
    psp_dispatch(ds::movie_state_return::address);
  });
  // All eight entries lead to the fake, so a handler run by mistake for the idle player would be
  // counted whatever entry was picked.
  for (u32 s = 0; s < 8; ++s) psp_store_u32(MOVIE_STATE_TABLE + 4 * s, HANDLER);
  reg(R_A0) = PLAYER;
  call(ds::movie_update::address);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(calls(HANDLER), 0u);
  // The same table with a state other than 0: now the power tick comes first and the handler runs
  // once.
  psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, 3);
  reg(R_A0) = PLAYER;
  call(ds::movie_update::address);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"power_tick", {0}}}));
  EXPECT_EQ(calls(HANDLER), 1u);
}

// Pins down the frame that the handlers rely on: 16 bytes, with the caller's s0 at offset 8 and
// the return address at offset 12. Handlers share this layout with the common return, so changing
// it in one place breaks the others.
TEST_F(MoviePlayerTest, StateStepRunsTheHandlerInItsFrame) {
  constexpr u32 HANDLER = 0x08C40000;
  u32 seen_s0 = 0, seen_a1 = 0, seen_ra = 0, seen_s0_slot = 0, seen_frame = 0;
  // Taken before the call, because the step overwrites s0 with the player and the saved slot must
  // hold the old value.
  const u32 caller_s0 = reg(R_S0);
  // A handler runs with the player in s0 inside the 16-byte frame and ends at the shared return.
  fake_fn(HANDLER, [&] {
    seen_s0 = reg(R_S0);
    seen_a1 = reg(R_A1);
    seen_frame = reg(R_SP);
    seen_ra = psp_load_u32(reg(R_SP) + 12);
    seen_s0_slot = psp_load_u32(reg(R_SP) + 8);
    // Stands for a handler moving the player on. The 6 must survive the return path, which shows
    // that the step does not write the state back afterwards.
    psp_store_u8(reg(R_S0) + MOVIE_PLAYER_STATE_STATE, 6);
    psp_dispatch(ds::movie_state_return::address);
  });
  psp_store_u32(MOVIE_STATE_TABLE + 4 * 5, HANDLER);
  psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, 5);
  reg(R_A0) = PLAYER;
  call(ds::movie_state_step::address);
  EXPECT_EQ(calls(HANDLER), 1u);
  EXPECT_EQ(seen_s0, PLAYER);
  EXPECT_EQ(seen_a1, MOVIE_STATE_TABLE);
  EXPECT_EQ(seen_frame, STACK_TOP - 16);
  EXPECT_EQ(seen_ra, RETURN_POINT);
  EXPECT_EQ(seen_s0_slot, caller_s0);
  EXPECT_EQ(state(), 6u);
  EXPECT_TRUE(events.empty());
}

// The table has entries for states 0 to 7. The test takes the first value outside it and the
// largest one a byte can hold.
TEST_F(MoviePlayerTest, StateEightOrMoreRunsNoHandler) {
  for (u32 s : {8u, 255u}) {
    psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, s);
    reg(R_A0) = PLAYER;
    // A handled state leaves the table's address in a1, as the test before this one shows. A
    // marker that survives here means the range check comes before the table is touched.
    reg(R_A1) = 0x1234;
    call(ds::movie_state_step::address);
    EXPECT_EQ(state(), s);
    EXPECT_EQ(reg(R_A1), 0x1234u);  // the table is not looked at
    EXPECT_TRUE(events.empty());
  }
}

// The module is unloaded before the voices resume, the reverse of the loading order, and the
// caller gets the result of the resume call.
TEST_F(MoviePlayerTest, UnloadModulesResumesTheVoices) {
  answers["resume"] = [this] { return 0x55u; };
  call(ds::movie_unload_modules::address);
  EXPECT_EQ(reg(R_V0), 0x55u);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"unload_module", {0x303}}, {"resume", {VOICE}}}));
}

TEST_F(MoviePlayerTest, HandlersWalkTheStatesOneUpdateEach) {
  // The top bit of this 16-bit number is set, so a sign-extending load would show up as 0xFFFFBEEF
  // in the open call.
  psp_store_u16(PLAYER + MOVIE_PLAYER_STATE_MOVIE_NUMBER, 0xBEEF);
  update_in(1, ds::movie_state_setup::address);
  EXPECT_EQ(state(), 2u);
  ASSERT_GE(events.size(), 2u);  // the set-up runs (its own test follows)
  // Index 1, because the power tick of the update is logged at index 0.
  EXPECT_EQ(events[1], (LoggedCall{"alloc", {REGISTRY, 19, 0x348A00}}));
  EXPECT_EQ(events.back().name, "start_thread");
  events.clear();
  update_in(2, ds::movie_state_open_file::address);
  EXPECT_EQ(state(), 3u);
  answers["query_offset"] = [this] {
    // The offset is returned through the pointer in a2. The seek two states later must use this
    // value, which ties the two handlers together through the player's stream offset field.
    psp_store_u32(reg(R_A2), 0x800);
    return 0u;
  };
  answers["query_size"] = [this] {
    // The library reports bytes, and the handler replaces them with whole packets of 2048 bytes in
    // the same field: 2097151 / 2048 rounds down to 1023. The reader thread later counts against
    // that number.
    psp_store_u32(reg(R_A1), 0x1FFFFF);  // 1023 whole packets and a rest
    return 0u;
  };
  // A leftover count from an earlier movie. It must return to 0, or the reader would take part of
  // the new stream as already delivered.
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_PACKETS_PUT, 99);
  update_in(3, ds::movie_query_stream::address);
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_STREAM_SIZE), 1023u);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_PACKETS_PUT), 0u);
  update_in(4, ds::movie_state_seek::address);
  EXPECT_EQ(state(), 5u);
  // Starting consists of raising bit 0x1, the bit the reader thread waits for before it does
  // anything else.
  update_in(5, ds::movie_state_start::address);
  EXPECT_EQ(state(), 6u);
  const std::vector<LoggedCall> expected = {
      {"power_tick", {0}},
      {"open", {FS, 0xBEEF}},
      {"power_tick", {0}},
      {"read", {FS, PLAYER + MOVIE_PLAYER_STATE_HEADER, 2048}},
      {"query_offset", {PLAYER + MOVIE_PLAYER_STATE_MPEG_HANDLE, PLAYER + MOVIE_PLAYER_STATE_HEADER,
                        PLAYER + MOVIE_PLAYER_STATE_STREAM_OFFSET}},
      {"query_size", {PLAYER + MOVIE_PLAYER_STATE_HEADER, PLAYER + MOVIE_PLAYER_STATE_STREAM_SIZE}},
      {"power_tick", {0}},
      {"seek", {FS, 0x800}},
      {"power_tick", {0}},
      {"set_flag", {FLAG, 0x1}},
  };
  EXPECT_EQ(events, expected);
}

// Each update in this state clears the idle tick, raises 0x100 for the video thread and polls for
// 0xB0. That mask joins the bits the threads raise as they end: 0x10 from the reader, 0x20 from
// the audio and 0x80 from the video.
TEST_F(MoviePlayerTest, PlayTicksEveryUpdateAndFinishesWhenAllThreadsEnded) {
  psp_store_u32(GFX_VBLANK_IDLE_TICK, 1);
  flag_bits = 0x10 | 0x20;  // the video thread still runs
  update_in(6, ds::movie_state_play::address);
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(psp_load_u32(GFX_VBLANK_IDLE_TICK), 0u);
  EXPECT_EQ(named("set_flag"), (std::vector<LoggedCall>{{"set_flag", {FLAG, 0x100}}}));
  EXPECT_EQ(named("poll_flag"), (std::vector<LoggedCall>{{"poll_flag", {FLAG, 0xB0, 0, 0}}}));
  // With the video's bit added the pattern covers 0xB0, so the poll is met and this update moves
  // on to state 7.
  flag_bits |= 0x80;
  update_in(6, ds::movie_state_play::address);
  EXPECT_EQ(state(), 7u);
  answers["poll_flag"] = [this] { return 0x800201A2u; };  // any other answer counts as ended
  update_in(6, ds::movie_state_play::address);
  EXPECT_EQ(state(), 7u);
}

TEST_F(MoviePlayerTest, FinishClosesTheFileTearsDownAndGoesIdle) {
  // Set beforehand so that the test can see the finish handler clear it; otherwise the suppression
  // would outlast the movie.
  psp_store_u8(GFX + GRAPHICS_SYSTEM_SWAP_SUPPRESSED, 1);
  update_in(7, ds::movie_state_finish::address);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u8(GFX + GRAPHICS_SYSTEM_SWAP_SUPPRESSED), 0u);
  // Stops the test before the indexed checks below could read past the end of a short log.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], (LoggedCall{"power_tick", {0}}));
  EXPECT_EQ(events[1], (LoggedCall{"close", {FS}}));
  EXPECT_EQ(events[2].name, "delete_thread");  // the teardown (its own test follows)
  EXPECT_EQ(events.back(), (LoggedCall{"free_id", {REGISTRY, 19}}));
}

TEST_F(MoviePlayerTest, SetupTakesFiveBlocksAndStartsThreeWaitingThreads) {
  u32 next = 0x08D00010;
  // One block for each allocation, in order. The third, fourth and fifth have different
  // alignments: 0x08E20010 is stored as it is, 0x08F00001 is rounded up to 0x08F00040, and
  // 0x08F10040 is already a multiple of 64 and stays.
  const u32 blocks[] = {0x08D00000, 0x08E00000, 0x08E20010, 0x08F00001, 0x08F10040};
  // The call is already in the log when this runs, so the first allocation sees a count of 1 and
  // takes index 0.
  answers["alloc"] = [&] { return blocks[named("alloc").size() - 1]; };
  answers["ring_mem_size"] = [this] { return 0x348A00u; };
  answers["mem_size"] = [this] { return 0x10000u; };
  // The stream type in a1 decides the id: 0 is the video stream and 1 the audio stream. Different
  // ids would expose a mix-up of the two fields.
  answers["regist"] = [this] { return reg(R_A1) == 0 ? 0x51u : 0x52u; };
  answers["malloc_avc"] = [this] { return 1u; };
  // New priorities are derived from the caller's: 40 - 3 = 37 for the reader and the audio, 40 - 1
  // = 39 for the video. A lower number runs first on this system, so the video yields to the other
  // two and all three go ahead of the caller.
  answers["priority"] = [this] { return 40u; };
  // Ids are handed out in creation order: reader, video, audio. The start calls below can
  // therefore be told apart by their ids.
  answers["create_thread"] = [&] { return next++; };
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_VIDEO_CLOCK, 5);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_AUDIO_CLOCK, 6);
  reg(R_A0) = PLAYER;
  call(ds::movie_setup::address);
  // The library calls take the address of the handle field, not its content. Two of the block
  // sizes follow from their use: 0x112000 is two pictures of 0x88000 bytes plus 0x2000 to align to
  // 8 KiB, and 0x4040 is two sound halves of 8192 bytes plus 64 to align. Each thread is started
  // with the 4-byte word at MOVIE_PLAYER as its argument.
  const u32 h = PLAYER + MOVIE_PLAYER_STATE_MPEG_HANDLE, ring = PLAYER + MOVIE_PLAYER_STATE_RINGBUFFER;
  const std::vector<LoggedCall> expected = {
      {"alloc", {REGISTRY, 19, 0x348A00}},
      {"alloc", {REGISTRY, 19, 0x10000}},
      {"alloc", {REGISTRY, 19, 0x112000}},
      {"alloc", {REGISTRY, 19, 0x880}},
      {"alloc", {REGISTRY, 19, 0x4040}},
      {"mpeg_init", {}},
      {"ring_mem_size", {1600}},
      {"ring_construct", {ring, 1600, 0x08D00000, 0x348A00, ds::movie_ring_read_callback::address, 0}},
      {"mem_size", {0}},
      {"create", {h, 0x08E00000, 0x10000, ring, 512, 0, 0}},
      {"regist", {h, 0, 0}},
      {"malloc_avc", {h}},
      {"init_au", {h, 1, PLAYER + MOVIE_PLAYER_STATE_VIDEO_AU}},
      {"regist", {h, 1, 0}},
      {"atrac_size", {h, PLAYER + MOVIE_PLAYER_STATE_ATRAC_ES_SIZE, PLAYER + MOVIE_PLAYER_STATE_ATRAC_OUT_SIZE}},
      {"init_au", {h, 0x08F00040, PLAYER + MOVIE_PLAYER_STATE_AUDIO_AU}},
      {"priority", {}},
      {"create_thread", {MOVIE_READER_NAME, ds::movie_thread_entry::address, 37, 0x800, 0, 0}},
      {"create_thread", {MOVIE_VIDEO_NAME, ds::movie_video_thread::address, 39, 0x800, 0, 0}},
      {"create_thread", {MOVIE_AUDIO_NAME, ds::movie_audio_thread::address, 37, 0x800, 0, 0}},
      {"start_thread", {0x08D00010, 4, MOVIE_PLAYER}},
      {"start_thread", {0x08D00012, 4, MOVIE_PLAYER}},  // audio before video
      {"start_thread", {0x08D00011, 4, MOVIE_PLAYER}},
  };
  EXPECT_EQ(events, expected);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_RING_MEMORY), 0x08D00000u);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_RING_MEMORY_SIZE), 0x348A00u);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_WORK_BLOCK), 0x08E00000u);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_WORK_AREA), 0x08E00000u);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_WORK_SIZE), 0x10000u);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_FRAME_BUFFERS), 0x08E20010u);  // aligned at each use
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_ATRAC_BUFFER), 0x08F00040u);   // 0x08F00001 up to 64
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_PCM_BUFFER), 0x08F10040u);     // already aligned
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_VIDEO_STREAM), 0x51u);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_AUDIO_STREAM), 0x52u);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_AVC_BUFFER), 1u);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_READER_THREAD), 0x08D00010u);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_VIDEO_THREAD), 0x08D00011u);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_AUDIO_THREAD), 0x08D00012u);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_VIDEO_CLOCK), 0u);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_AUDIO_CLOCK), 0u);
  // 255 is no valid buffer index; it stands for no picture shown yet.
  EXPECT_EQ(psp_load_u8(PLAYER + MOVIE_PLAYER_STATE_SHOWN_BUFFER), 255u);
}

// The threads go first, since they use the flag, the streams and the ring buffer that are released
// after them. Set-up made all five allocations under id 19, and teardown answers them with a
// single free call for that id.
TEST_F(MoviePlayerTest, TeardownUndoesTheSetupInReverse) {
  // Different values in every field, so that a handle passed to the wrong release call shows in
  // the log.
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_READER_THREAD, 0x61);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_VIDEO_THREAD, 0x62);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_AUDIO_THREAD, 0x63);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_AVC_BUFFER, 2);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_VIDEO_STREAM, 0x51);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_AUDIO_STREAM, 0x52);
  reg(R_A0) = PLAYER;
  call(ds::movie_teardown::address);
  const u32 h = PLAYER + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  const std::vector<LoggedCall> expected = {
      {"delete_thread", {0x61}}, {"delete_thread", {0x62}},  {"delete_thread", {0x63}},
      {"delete_flag", {FLAG}},   {"flush", {h}},             {"free_avc", {h, 2}},
      {"unregist", {h, 0x51}},   {"unregist", {h, 0x52}},    {"mpeg_delete", {h}},
      {"ring_destruct", {PLAYER + MOVIE_PLAYER_STATE_RINGBUFFER}}, {"mpeg_finish", {}},
      {"free_id", {REGISTRY, 19}},
  };
  EXPECT_EQ(events, expected);
}

TEST_F(MoviePlayerTest, DestroyClearsThePlayerWordAndFreesOnlyForAPositiveFlag) {
  fake_fn(eb::operator_delete::address, [this] { events.push_back({"delete", {reg(R_A0)}}); });
  // The free flag is compared as a signed number: 0 and 0xFFFFFFFF, which is -1, leave the memory
  // alone and only 1 frees it. The log is not emptied between the cases, so the single delete
  // expected below covers all three.
  const u32 flags[] = {0, 0xFFFFFFFF, 1};
  for (u32 f : flags) {
    psp_store_u32(MOVIE_PLAYER, PLAYER);
    reg(R_A0) = PLAYER;
    reg(R_A1) = f;
    call(ds::movie_player_destroy::address);
    EXPECT_EQ(reg(R_V0), PLAYER);
    EXPECT_EQ(psp_load_u32(MOVIE_PLAYER), 0u);
  }
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"delete", {PLAYER}}}));
  psp_store_u32(MOVIE_PLAYER, PLAYER);
  // A null player is returned unchanged, and the global word keeps its value.
  reg(R_A0) = 0;
  call(ds::movie_player_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(MOVIE_PLAYER), PLAYER);
}

TEST_F(MoviePlayerTest, RingCallbackReadsThePacketsAndAlwaysReportsThemAll) {
  // An error code for an answer, so the 7 expected in v0 can only be the packet count passed in.
  // The read itself is sized in bytes: 7 * 2048 = 14336.
  answers["read"] = [this] { return 0x80010002u; };
  reg(R_A0) = 0x08D40000;
  reg(R_A1) = 7;
  reg(R_A2) = 0;
  call(ds::movie_ring_read_callback::address);
  EXPECT_EQ(reg(R_V0), 7u);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"read", {FS, 0x08D40000, 7 * 2048}}}));
}

// Runs the whole reader thread from its entry point, with the ring buffer's room scripted for each
// pass. The order of the bits it raises is the main thing checked: 0x2 lets the decoders begin,
// 0x4 says all data is in and 0x10 says the reader has ended.
class ReaderTest : public MoviePlayerTest {
 protected:
  std::vector<u32> available;  // the ring buffer's room at each pass
  void SetUp() override {
    MoviePlayerTest::SetUp();
    // The thread finds its player through this global word, whose address it also receives as its
    // argument.
    psp_store_u32(MOVIE_PLAYER, PLAYER);
    answers["ring_available"] = [this] {
      const size_t n = named("ring_available").size() - 1;
      // Passes beyond the script see no room, so the reader cannot deliver more than a test
      // planned.
      return n < available.size() ? available[n] : 0u;
    };
    // By default the ring buffer accepts everything offered. The return value is what the reader
    // counts, not the number it asked for.
    answers["ring_put"] = [this] { return reg(R_A1); };
  }
  void run(u32 packets) {
    psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_STREAM_SIZE, packets);
    // The argument length and pointer, as the set-up passes them when it starts the thread.
    reg(R_A0) = 4;
    reg(R_A1) = MOVIE_PLAYER;
    call(ds::movie_thread_entry::address);
  }
  // The packet counts offered in each put, which can be more than were accepted.
  std::vector<u32> puts() {
    std::vector<u32> out;
    for (const LoggedCall& e : named("ring_put")) out.push_back(e.args[1]);
    return out;
  }
  std::vector<u32> sets() {
    std::vector<u32> out;
    for (const LoggedCall& e : named("set_flag")) out.push_back(e.args[1]);
    return out;
  }
};

TEST_F(ReaderTest, ShortStreamReleasesTheDecodersWhenItIsAllIn) {
  // Each put is limited by 32 packets, by the room and by what is left. Of 40 packets the first
  // pass offers 32 and the second the remaining 8. The ring buffer never fills, so 0x2 is raised
  // only once the stream is complete; without it the decoders of a short movie would never begin.
  available = {1600, 1560};
  run(40);
  EXPECT_EQ(named("wait_flag"), (std::vector<LoggedCall>{{"wait_flag", {FLAG, 0x1, 0, 0, 0}}}));
  EXPECT_EQ(puts(), (std::vector<u32>{32, 8}));
  EXPECT_EQ(named("ring_put")[0].args, (std::vector<u32>{PLAYER + MOVIE_PLAYER_STATE_RINGBUFFER, 32, 1600}));
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_PACKETS_PUT), 40u);
  EXPECT_EQ(sets(), (std::vector<u32>{0x2, 0x4, 0x10}));
  EXPECT_EQ(named("delay").size(), 2u);
  // The argument is in microseconds: the reader sleeps 10 ms after a put, which gives the decoders
  // time to run.
  EXPECT_EQ(named("delay")[0].args, std::vector<u32>{10000});
  EXPECT_EQ(events.back(), (LoggedCall{"exit", {0}}));
}

TEST_F(ReaderTest, FullRingBufferTellsDataReadyOnceAndAPartialPutIsCarriedOver) {
  // Of 30 packets 20 are offered and 12 accepted, leaving 18. Two passes without room follow, and
  // only the first raises 0x2. Then 5 fit, and the last pass offers the remaining 13, for 12 + 5 +
  // 13 = 30.
  available = {20, 0, 0, 5, 100};
  answers["ring_put"] = [this] { return reg(R_A1) == 20 ? 12u : reg(R_A1); };  // takes 12 of 20
  run(30);
  EXPECT_EQ(puts(), (std::vector<u32>{20, 5, 13}));
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_PACKETS_PUT), 30u);
  EXPECT_EQ(sets(), (std::vector<u32>{0x2, 0x4, 0x10}));
}

TEST_F(ReaderTest, EmptyStreamEndsAtOnce) {
  // With nothing to deliver the thread does not even ask for the room, but it still raises all
  // three bits so that the other threads and the play state can finish.
  run(0);
  EXPECT_TRUE(named("ring_put").empty());
  EXPECT_TRUE(named("ring_available").empty());
  EXPECT_EQ(sets(), (std::vector<u32>{0x2, 0x4, 0x10}));
}

TEST_F(ReaderTest, StopEndsTheReaderWithoutTheAllInBit) {
  available = {0, 0, 0};
  answers["delay"] = [this] {
    // The stop bit 0x8 appears during the second pause, with the stream far from delivered. The
    // reader raises 0x2 once more on its way out, so that waiting decoders wake up, and leaves out
    // 0x4 because the data is not complete.
    if (named("delay").size() == 2) flag_bits |= 0x8;
    return 0u;
  };
  run(5000);
  EXPECT_EQ(sets(), (std::vector<u32>{0x2, 0x2, 0x10}));
  EXPECT_TRUE(named("ring_put").empty());
}

TEST_F(ReaderTest, AllInBitFoundSetEndsTheReader) {
  // The bit is already there before the first pass, so the reader ends without looking at the ring
  // buffer although 100 packets are outstanding.
  flag_bits = 0x4;
  run(100);
  EXPECT_TRUE(named("ring_available").empty());
  EXPECT_EQ(sets(), (std::vector<u32>{0x2, 0x4, 0x10}));
}

// Enters the video thread in the middle, at its decode step, with registers and stack laid out as
// the loop would have them. Mode 1 shows the picture and mode 2 catches up without showing it.
class VideoTest : public MoviePlayerTest {
 protected:
  static constexpr u32 BLOCK = 0x08E20010, BASE = 0x08E22000;  // aligned up to 8 KiB
  u32 frame = 0;
  void SetUp() override {
    MoviePlayerTest::SetUp();
    psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_FRAME_BUFFERS, BLOCK);
    psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_VIDEO_STREAM, 0x51);
    hle("display", im::sceDisplaySetFrameBuf::nid, 4);
    psp_store_u32(GFX_VBLANK_IDLE_TICK, 1);  // the display is ready: no pacing wait
    // The step runs on through the rest of the thread's loop, which never returns: the run ends
    // at the loop head's wait for the next tick.
    answers["wait_flag"] = [this] {
      // Only the wait for tick bit 0x100 ends the run.
      if (reg(R_A1) == 0x100) end_run();
      return 0u;
    };
    answers["avc_decode"] = [this] {
      // The decoder reports through its fifth argument, passed in t0, whether a whole picture came
      // out. By default one does.
      psp_store_u32(reg(R_T0), 1);
      return 0u;
    };
  }
  // One step of the video thread in its 48-byte frame: offset s0, player s1, mode s2, buffer s3.
  void step(u32 mode, u32 buffer, u32 entry = ds::movie_video_decode::address) {
    // The step is entered past the thread's own prologue, so its 48-byte frame has to be made
    // here. Offset 40 holds the picture address and offset 44 the decoder's picture count.
    reg(R_SP) -= 48;
    frame = reg(R_SP);
    // Cleared so that a picture counts only if a fake writes the word during this step.
    psp_store_u32(frame + 44, 0);
    // Each picture takes 0x88000 bytes, which is 512 * 272 pixels of 4 bytes, so buffer 1 starts
    // that far after the aligned base.
    reg(R_S0) = buffer * 0x88000;
    reg(R_S1) = PLAYER;
    reg(R_S2) = mode;
    reg(R_S3) = buffer;
    // The first request takes the stream id from this register; a retry loads it again from the
    // player.
    reg(R_A1) = 0x51;
    reg(R_A2) = reg(R_A3) = reg(R_T0) = 0xBAD;  // what the loop head's calls left: not arguments
    call(entry);
    reg(R_SP) += 48;
  }
};

TEST_F(VideoTest, DecodedPictureGoesToTheDisplayInModeOne) {
  // A time stamp other than 0xFFFFFFFF is copied to the video clock as it stands. The picture goes
  // out with a line width of 512 pixels and pixel format 3, 32 bits each, taking effect at the
  // next frame.
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_VIDEO_AU_PTS, 90000);
  step(1, 1);
  const u32 h = PLAYER + MOVIE_PLAYER_STATE_MPEG_HANDLE, au = PLAYER + MOVIE_PLAYER_STATE_VIDEO_AU;
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"get_avc", {h, 0x51, au, 0}},
                                        {"avc_decode", {h, au, 0, frame + 40, frame + 44}},
                                        {"display", {BASE + 0x88000, 512, 3, 1}},
                                        {"poll_flag", {FLAG, 0x8, 0, 0}},
                                        {"wait_flag", {FLAG, 0x100, 0, 0, 0}}}));
  EXPECT_EQ(psp_load_u32(frame + 40), BASE + 0x88000);
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_VIDEO_CLOCK), 90000u);
  EXPECT_EQ(psp_load_u8(PLAYER + MOVIE_PLAYER_STATE_SHOWN_BUFFER), 1u);
  EXPECT_EQ(reg(R_S3), 0u);  // the next picture goes into the other buffer
}

TEST_F(VideoTest, CatchUpPictureIsNotShownAndAMissingPictureEndsTheStep) {
  // This value means the unit carries no time stamp. The clock then advances by 3003, one picture
  // at 29.97 per second in units of 1/90000 second.
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_VIDEO_AU_PTS, 0xFFFFFFFF);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_VIDEO_CLOCK, 1000);
  psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_SHOWN_BUFFER, 255);
  step(2, 0);
  // Catching up: the tick is set again at once, nothing shown, the same buffer next.
  EXPECT_EQ(names(), (std::vector<std::string>{"get_avc", "avc_decode", "set_flag", "poll_flag", "wait_flag"}));
  EXPECT_EQ(named("set_flag")[0].args, (std::vector<u32>{FLAG, 0x100}));
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_VIDEO_CLOCK), 4003u);  // 1000 + 3003
  EXPECT_EQ(psp_load_u8(PLAYER + MOVIE_PLAYER_STATE_SHOWN_BUFFER), 255u);
  EXPECT_EQ(reg(R_S3), 0u);
  events.clear();
  answers["avc_decode"] = [this] { return 0u; };  // no whole picture
  step(0x101, 0);  // mode 1 in the low byte: the next tick is waited for
  EXPECT_EQ(names(), (std::vector<std::string>{"get_avc", "avc_decode", "poll_flag", "wait_flag"}));
  // The clock moves on even though no picture came out: 4003 + 3003 = 7006.
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_VIDEO_CLOCK), 7006u);
  events.clear();
  step(0x102, 0);  // no picture in catch-up: the tick set again
  EXPECT_EQ(names(), (std::vector<std::string>{"get_avc", "avc_decode", "set_flag", "poll_flag", "wait_flag"}));
}

// Without data and with 0x4 set, the decoder is stopped so that it gives up the picture it still
// holds. Its buffer becomes the shown one, and 0x80 then tells the play state that the video has
// ended.
TEST_F(VideoTest, EndOfDataRecordsTheLastPictureAndEnds) {
  answers["get_avc"] = [this] { return NO_DATA; };
  answers["avc_stop"] = [this] {
    psp_store_u32(reg(R_A3), 1);
    return 0u;
  };
  flag_bits = 0x4;
  step(1, 1);
  const u32 h = PLAYER + MOVIE_PLAYER_STATE_MPEG_HANDLE;
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"get_avc", {h, 0x51, PLAYER + MOVIE_PLAYER_STATE_VIDEO_AU, 0}},
                                        {"poll_flag", {FLAG, 0x4, 0, 0}},
                                        {"avc_stop", {h, 0, frame + 40, frame + 44}},
                                        {"set_flag", {FLAG, 0x80}},
                                        {"exit", {0}}}));
  EXPECT_EQ(psp_load_u8(PLAYER + MOVIE_PLAYER_STATE_SHOWN_BUFFER), 1u);
  EXPECT_EQ(psp_load_u32(frame + 40), BASE + 0x88000);
}

// Nothing writes the picture count this time, so it keeps the 0 that step() stored and the shown
// index must stay as it was. The end bit is raised all the same.
TEST_F(VideoTest, EndOfDataWithoutALastPictureLeavesTheShownIndex) {
  answers["get_avc"] = [this] { return NO_DATA; };
  psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_SHOWN_BUFFER, 255);
  flag_bits = 0x4;
  step(1, 0);
  EXPECT_EQ(psp_load_u8(PLAYER + MOVIE_PLAYER_STATE_SHOWN_BUFFER), 255u);
  EXPECT_EQ(named("set_flag").size(), 1u);
}

TEST_F(VideoTest, NoDataYetOrAFailureRetriesAfterAPause) {
  int n = 0;
  // Three answers in turn. NO_DATA causes two polls, for all data in and for stop, and then a
  // pause. The other error skips the first of these polls. The third request succeeds and the step
  // goes on as usual.
  answers["get_avc"] = [&] { return ++n == 1 ? NO_DATA : n == 2 ? 0x80618002u : 0u; };
  step(1, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"get_avc", "poll_flag", "poll_flag", "delay", "get_avc", "poll_flag",
                                               "delay", "get_avc", "avc_decode", "display", "poll_flag", "wait_flag"}));
  EXPECT_EQ(named("delay")[0].args, std::vector<u32>{10000});
  EXPECT_EQ(named("get_avc")[1].args[1], 0x51u);  // the stream reloaded
}

TEST_F(VideoTest, StopWhileWaitingForDataEndsTheVideo) {
  answers["get_avc"] = [this] { return NO_DATA; };
  // The poll for 0x4 fails and the one for 0x8 is met. On a stop the thread ends without fetching
  // a last picture from the decoder.
  flag_bits = 0x8;
  step(1, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"get_avc", "poll_flag", "poll_flag", "set_flag", "exit"}));
  EXPECT_EQ(named("set_flag")[0].args, (std::vector<u32>{FLAG, 0x80}));
  EXPECT_TRUE(named("avc_stop").empty());
}

// Enters the audio thread at its decode loop and runs it until it exits. The loop polls for stop
// at the top of each pass.
class AudioTest : public MoviePlayerTest {
 protected:
  static constexpr u32 PCM = 0x08F10040;
  std::vector<u32> au;  // the answers of sceMpegGetAtracAu, then a stop
  void SetUp() override {
    MoviePlayerTest::SetUp();
    psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_PCM_BUFFER, PCM);
    psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_AUDIO_STREAM, 0x52);
    psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_VOLUME, 0x4000);
    answers["get_atrac"] = [this] {
      const size_t n = named("get_atrac").size() - 1;
      // The stop bit goes up together with the last scripted answer. That unit is still processed,
      // and the thread ends at the next poll.
      if (n + 1 >= au.size()) flag_bits |= 0x8;
      return n < au.size() ? au[n] : 0u;
    };
  }
  void run() {
    reg(R_S0) = PLAYER;
    // Start values of the loop: the first decode gets 1 as its last argument, which initialises
    // the decoder, and output begins in the first half of the sound buffer.
    reg(R_S1) = 1;
    reg(R_S2) = 0;
    call(ds::movie_audio_decode::address);
  }
};

TEST_F(AudioTest, FirstBlockPrimesTheDecoderThenTheHalvesAlternate) {
  // The first unit only primes the decoder and is not played. The second overwrites the same half
  // and is played, and the third goes to the other half, 8192 bytes on, so the block being played
  // is not overwritten.
  au = {0, 0, 0};
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_AUDIO_AU_PTS, 0xFFFFFFFF);
  run();
  const u32 h = PLAYER + MOVIE_PLAYER_STATE_MPEG_HANDLE, unit = PLAYER + MOVIE_PLAYER_STATE_AUDIO_AU;
  EXPECT_EQ(named("atrac_decode"), (std::vector<LoggedCall>{{"atrac_decode", {h, unit, PCM, 1}},
                                                       {"atrac_decode", {h, unit, PCM, 0}},
                                                       {"atrac_decode", {h, unit, PCM + 8192, 0}}}));
  EXPECT_EQ(named("output"), (std::vector<LoggedCall>{{"output", {0, 0x4000, 0x4000, PCM}},
                                                 {"output", {0, 0x4000, 0x4000, PCM + 8192}}}));
  EXPECT_EQ(named("get_atrac")[0].args, (std::vector<u32>{h, 0x52, unit, 0}));
  // Units without a time stamp advance the clock by 4180 each, which is 2048 samples at 44100 Hz
  // in units of 1/90000 second, rounded. The priming unit counts too.
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_AUDIO_CLOCK), 3 * 4180u);
  EXPECT_EQ(named("set_flag"), (std::vector<LoggedCall>{{"set_flag", {FLAG, 0x20}}}));
  EXPECT_EQ(events.back(), (LoggedCall{"exit", {0}}));
}

TEST_F(AudioTest, NoDataPausesAndEndsOnceAllIsIn) {
  // The first NO_DATA pauses, finds 0x4 missing and starts over. The other error goes straight
  // back to the top without a pause. The next NO_DATA pauses again, finds 0x4 raised meanwhile and
  // ends the thread.
  au = {NO_DATA, 0x80000001, NO_DATA, NO_DATA, NO_DATA};
  answers["delay"] = [this] {
    if (named("delay").size() == 2) flag_bits |= 0x4;
    return 0u;
  };
  // Replaces the fixture's answer, which would raise the stop bit at the end of the script: this
  // run has to end through the all-in bit.
  answers["get_atrac"] = [this] {
    const size_t n = named("get_atrac").size() - 1;
    return n < au.size() ? au[n] : NO_DATA;
  };
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_AUDIO_AU_PTS, 777);
  run();
  EXPECT_EQ(names(), (std::vector<std::string>{"poll_flag", "get_atrac", "delay", "poll_flag", "poll_flag",
                                               "get_atrac", "poll_flag", "get_atrac", "delay", "poll_flag",
                                               "set_flag", "exit"}));
  EXPECT_TRUE(named("atrac_decode").empty());
  EXPECT_EQ(named("delay")[0].args, std::vector<u32>{10000});
}

TEST_F(AudioTest, TimeStampSetsTheClockAndStopEndsAtTheTop) {
  // Two units, the second raising the stop bit. It is still decoded and played, which makes one
  // output after the priming unit. Both units carry the same time stamp, and the clock holds
  // exactly that value with no 4180 added.
  au = {0, 0};
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_AUDIO_AU_PTS, 123456);
  run();
  EXPECT_EQ(word(MOVIE_PLAYER_STATE_AUDIO_CLOCK), 123456u);
  EXPECT_EQ(named("output").size(), 1u);
  EXPECT_EQ(named("get_atrac").size(), 2u);
}

}  // namespace
