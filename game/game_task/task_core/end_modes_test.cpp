// The timed panel, end screen and confirmation modes: their schedules and waits, the commit on
// cross with its three routines, the frame or panel that runs on every call, and the next mode.
#include <gtest/gtest.h>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/call_trace_test_util.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 TASK = 0x08B00000;
// The pointer globals the fixture fills lie inside this block's span: 0x08A62CB4 is GAME_STATE +
// 0x62CB4. A test that writes a new GameState field has to keep clear of those words, or it
// redirects a pointer.
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 MENU = 0x08B10000;
constexpr u32 SOUND = 0x08B20000;
constexpr u32 END_SCREEN = 0x08B30000;
// The tests reach far past this base: the byte at +0x2FBDC is 0x08B7FBDC, beyond the bases of NET
// and PANEL but still below SESSION.
constexpr u32 FILE_SYSTEM = 0x08B50000;
constexpr u32 FS_VTABLE = 0x08B51000;
// A code address, not data: a fake routine is registered here and called through the file system's
// vtable.
constexpr u32 READ_STATUS = 0x08B52000;
constexpr u32 NET = 0x08B60000;
constexpr u32 PANEL = 0x08B70000;
constexpr u32 SESSION = 0x08B80000;
constexpr u32 EVENT_OBJECT = 0x08B90000;  // no event running
constexpr u32 ACTOR_SLOTS = 0x08BA0000;   // no actor hook set
constexpr u32 WORK = 0x08E00000;

// Runs one mode routine at a time on fake guest objects, with its callees replaced by fakes that
// write to the trace. A test sets the step and the fakes' answers, calls run_mode, then checks the
// trace, the step, the installed handler and the memory written.
class EndModesTest : public TaskTraceTest {
 protected:
  void SetUp() override {
    TaskTraceTest::SetUp();
    // Pairs of address and value. Most point a global at its fake object; two build the virtual
    // call of the busy check: the first word of FILE_SYSTEM leads to FS_VTABLE, whose slot at
    // +0x38 holds READ_STATUS.
    const u32 pointers[][2] = {{GAME_STATE_PTR, GAME_STATE}, {MENU_CONTEXT_PTR, MENU},
                               {SOUND_MANAGER_PTR, SOUND}, {0x08A62CB4, END_SCREEN}, {FILE_SYSTEM_PTR, FILE_SYSTEM},
                               {FILE_SYSTEM, FS_VTABLE}, {FS_VTABLE + 0x38, READ_STATUS},
                               {ADHOC_LAYER_PTR, NET}, {0x09CFBC28, PANEL}, {0x09A0B544, SESSION},
                               {WORK_AREA_PTR, WORK}, {EVENT_OBJECT_PTR, EVENT_OBJECT},
                               {TASK_ACTOR_SLOTS_PTR, ACTOR_SLOTS}};
    for (const auto& p : pointers) psp_store_u32(p[0], p[1]);
    quiet_world_frame();
    fake_vec3_bits_nonzero();
    // Each entry gives the routine's address, its trace label and how many register arguments the
    // trace shows. The optional pointer names the fixture member that supplies the result, so a
    // test can change the answer between runs.
    trace_calls({
        {eb::menu_context_panel_open::address, "panel_open", 2},
        {eb::menu_context_frame_update::address, "menu", 1},
        {gs::actors_virtual_2c_pass::address, "actors_2c", 0},
        {eb::end_screen_step::address, "end_step", 1, &end_result},
        {eb::buttons_unless_blocked::address, "buttons", 1, &buttons},
        {eb::sound_entry_set_pair_global::address, "music_fade", 3},
        {eb::voice_toggle::address, "voice_toggle", 2},
        {eb::net_session_slot_set::address, "net_start", 1},
        {eb::net_request_poll_shutdown::address, "net_step", 1, &net_done},
        {READ_STATUS, "read_status", 1, &read_status},
        {eb::work_area_word_set::address, "work_word", 1},
        {gs::record_byte5_set::address, "panel_byte5", 2},
        {eb::sound_effect_request::address, "sound", 8},
        {eb::object_word1148_update::address, "word1148", 1},
        {eb::end_commit_flagged::address, "commit_flagged", 1},
        {eb::status_word_bit4_test::address, "bit4", 0, &bit4},
        {eb::end_commit_status::address, "commit_status", 1},
        {eb::end_commit_plain::address, "commit_plain", 1},
        {gs::text_panel_draw::address, "panel_draw", 1},
    });
  }
  // Clearing the trace first makes each expectation cover exactly one call of the mode.
  void run_mode(u32 mode) {
    trace.clear();
    reg(R_A0) = TASK;
    run(mode);
  }
  void set_step(u32 s) { psp_store_u32(TASK + GAME_TASK_STEP, s); }
  u32 current() { return psp_load_u32(TASK + GAME_TASK_STEP); }
  // Only the word at +8 of a mode record is filled, and handler() reads the same word from the
  // task's copy. A nonzero handler() therefore shows that the record was installed.
  void next_mode_record(u32 record, u32 handler) { psp_store_u32(record + 8, handler); }
  u32 handler() { return psp_load_u32(TASK + GAME_TASK_MODE + 8); }

  // The defaults hold the waits on the end screen and the network (0 is not done), press no
  // button, report the file system idle and leave the status bit clear.
  u32 end_result = 0, buttons = 0, net_done = 0, read_status = 0, bit4 = 0;
};

TEST_F(EndModesTest, TimedPanelScheduleAndFrame) {
  const Trace frame{"world_update", "menu " + n(MENU), "world_draw"};
  // Five entries for an ordinary call. The mode updates the menu once itself, before the actors
  // pass; the second menu entry arises within the world update and draw.
  const Trace full = [&] {
    Trace t{"menu " + n(MENU), "actors_2c"};
    t.insert(t.end(), frame.begin(), frame.end());
    return t;
  }();
  next_mode_record(0x09BB73A0, 0x09A61A98);
  // Both values are positive as signed halfwords and already past the limits of 192 and 150, so a
  // counter that was not reset would end its wait on the first count.
  psp_store_u16(GAME_STATE + 4, 0x5555);  // both counters start over from 0
  psp_store_u16(GAME_STATE + 6, 0x6666);
  u32 call = 0, panel_call = 0, record_call = 0;
  // The step is 0 before the first call and again after the mode change, so call == 0 is needed to
  // enter the loop.
  while (current() != 0 || call == 0) {
    ++call;
    run_mode(gt::timed_panel_mode::address);
    // On the call that opens the panel only the first entry is checked; the frame entries behind
    // it are not compared.
    if (trace.front().rfind("panel_open", 0) == 0) {
      panel_call = call;
      EXPECT_EQ(trace.front(), "panel_open " + n(MENU) + " 0");
    } else {
      EXPECT_EQ(trace, full) << call;
    }
    if (handler() != 0) {
      record_call = call;
      break;
    }
    ASSERT_LT(call, 400u);
  }
  // Call 1 only sets up, and calls 2 to 193 count 1 to 192.
  EXPECT_EQ(panel_call, 193u);
  // Calls 194 to 343 count 1 to 150, and call 344 finds step 3 and installs the record.
  EXPECT_EQ(record_call, 344u);
  EXPECT_EQ(current(), 0u);
  EXPECT_EQ(psp_load_u16(GAME_STATE + 4), 192u);
  EXPECT_EQ(psp_load_u16(GAME_STATE + 6), 150u);
}

TEST_F(EndModesTest, TimedPanelCountsSigned) {
  // A counter at -5 has to climb to 192 first; a step above 3 only runs the frame.
  set_step(1);
  // 0xFFFB becomes 0xFFFC, which is -4; read as unsigned it would be 65532 and end the wait at
  // once.
  psp_store_u16(GAME_STATE + 4, 0xFFFB);
  run_mode(gt::timed_panel_mode::address);
  EXPECT_EQ(current(), 1u);
  psp_store_u16(GAME_STATE + 4, 0x7FFF);  // +1 wraps to -32768: still below
  run_mode(gt::timed_panel_mode::address);
  EXPECT_EQ(current(), 1u);
  set_step(2);
  // 148 becomes 149, one short of the limit, and the next call reaches 150 and moves on.
  psp_store_u16(GAME_STATE + 6, 148);
  run_mode(gt::timed_panel_mode::address);
  EXPECT_EQ(current(), 2u);
  run_mode(gt::timed_panel_mode::address);
  EXPECT_EQ(current(), 3u);
  // An empty record: the mode stays, the step starts again.
  run_mode(gt::timed_panel_mode::address);
  EXPECT_EQ(handler(), 0u);
  EXPECT_EQ(current(), 0u);
  set_step(4);
  run_mode(gt::timed_panel_mode::address);
  EXPECT_EQ(current(), 4u);
  EXPECT_EQ(trace.size(), 5u);
}

TEST_F(EndModesTest, EndScreenRunsUntilItReportsOne) {
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 9);
  psp_store_u32(END_SCREEN + 0xA0, 5);
  psp_store_u32(END_SCREEN + 0xC4, 6);
  run_mode(gt::end_screen_mode::address);
  EXPECT_EQ(trace, Trace{});
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_AREA_ID), 0u);
  EXPECT_EQ(psp_load_u32(END_SCREEN + 0xA0), 0u);
  EXPECT_EQ(psp_load_u32(END_SCREEN + 0xC4), 0u);
  EXPECT_EQ(current(), 1u);
  // Only the low byte of the result counts: 0x201 & 0xFF is 1, while 0x100 below gives 0 and keeps
  // the screen running.
  end_result = 0x201;  // low byte 1
  run_mode(gt::end_screen_mode::address);
  EXPECT_EQ(trace, Trace{"end_step " + n(END_SCREEN)});
  EXPECT_EQ(current(), 0u);
  EXPECT_EQ(handler(), 0u);  // an empty record
  next_mode_record(0x09BB73C0, 0x09A61B78);
  for (const u32 r : {0u, 2u, 0x100u}) {
    // The finished run above went back to step 0, so the step is set by hand; the last pass leaves
    // it at 1 for the run that follows.
    set_step(1);
    end_result = r;
    run_mode(gt::end_screen_mode::address);
    EXPECT_EQ(current(), 1u) << r;
  }
  end_result = 1;
  run_mode(gt::end_screen_mode::address);
  EXPECT_EQ(handler(), 0x09A61B78u);
  set_step(2);
  run_mode(gt::end_screen_mode::address);
  EXPECT_EQ(trace, Trace{});
  EXPECT_EQ(current(), 2u);
}

TEST_F(EndModesTest, ConfirmationWaitsThenCommitsOnCross) {
  buttons = 0x4000;  // cross held from the start is ignored until step 3
  run_mode(gt::confirm_commit_mode::address);
  EXPECT_EQ(trace, (Trace{"buttons " + n(GAME_STATE), "music_fade " + n(SOUND) + " 0 4", "voice_toggle " + n(SOUND) + " 0",
                          "net_start " + n(NET), "panel_draw " + n(PANEL)}));
  EXPECT_EQ(current(), 1u);
  run_mode(gt::confirm_commit_mode::address);
  EXPECT_EQ(trace, (Trace{"buttons " + n(GAME_STATE), "net_step " + n(NET), "panel_draw " + n(PANEL)}));
  EXPECT_EQ(current(), 1u);
  net_done = 1;
  // This call still stands at step 1 and does not ask the file system. Each call handles one step,
  // so the busy answer first matters on the next one.
  read_status = 1;
  run_mode(gt::confirm_commit_mode::address);
  EXPECT_EQ(current(), 2u);
  // Set to 1 so that the clearing is visible; it happens only once the file system reports idle.
  psp_store_u8(FILE_SYSTEM + 0x2FBDC, 1);
  run_mode(gt::confirm_commit_mode::address);
  EXPECT_EQ(trace, (Trace{"buttons " + n(GAME_STATE), "read_status " + n(FILE_SYSTEM), "panel_draw " + n(PANEL)}));
  EXPECT_EQ(current(), 2u);
  read_status = 0;
  run_mode(gt::confirm_commit_mode::address);
  EXPECT_EQ(trace, (Trace{"buttons " + n(GAME_STATE), "read_status " + n(FILE_SYSTEM), "work_word " + n(WORK),
                          "panel_byte5 " + n(PANEL) + " 1", "panel_draw " + n(PANEL)}));
  EXPECT_EQ(psp_load_u8(FILE_SYSTEM + 0x2FBDC), 0u);
  EXPECT_EQ(current(), 3u);
  buttons = 0xBFFF;  // everything but cross
  run_mode(gt::confirm_commit_mode::address);
  EXPECT_EQ(trace, (Trace{"buttons " + n(GAME_STATE), "panel_draw " + n(PANEL)}));
  EXPECT_EQ(current(), 3u);
}

TEST_F(EndModesTest, CommitRoutineChoice) {
  // The flag 0x4 decides first, whatever bit4 says, and it alone sets the mark. 0x3FB has the
  // other low ten bits set without 0x4, so it must still take the plain routine.
  struct Case {
    u32 flags, bit4;
    const char* commit;
    u32 mark;
  } cases[] = {
      {0x4, 1, "commit_flagged", 1}, {0x4, 0, "commit_flagged", 1}, {0x0, 1, "commit_status", 0},
      {0x0, 0, "commit_plain", 0},   {0x3FB, 0, "commit_plain", 0},
  };
  next_mode_record(0x09BB73B0, 0x09A61B78);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commit);
    set_step(3);
    // Cross plus another bit: the mode masks with 0x4000 and does not compare the whole word.
    buttons = 0x14000;
    bit4 = c.bit4;
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.flags);
    // Everything the commit writes is put back to a different value for each case, so a result
    // left by the previous case cannot pass.
    psp_store_u8(GAME_STATE + 0x6AEA4, 0);
    psp_store_u8(SESSION + 0x1AFC, 7);
    psp_store_u8(TASK + GAME_TASK_END_COMMITTED, 0);
    psp_store_u32(TASK + GAME_TASK_MODE + 8, 0);
    psp_store_u32(END_SCREEN + 0x104, 0x1111);
    psp_store_u32(END_SCREEN + 0x108, 0x2222);
    // Replaces the plain trace to include the ninth argument, the stack word at sp + 0. The
    // arguments that must be zero are ORed together, so one nonzero value shows up in its group.
    fake_fn(eb::sound_effect_request::address, [this] {
      trace.push_back("sound " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3) | reg(R_T0) | reg(R_T1)) + " " +
                      n(reg(R_T2) | reg(R_T3) | psp_load_u32(reg(R_SP))));
    });
    run_mode(gt::confirm_commit_mode::address);
    Trace want{"buttons " + n(GAME_STATE), "sound 0 19 0 0", "word1148 " + n(GAME_STATE)};
    if (c.flags & 4) {
      want.push_back(std::string(c.commit) + " " + n(END_SCREEN));
    } else {
      want.push_back("bit4");
      want.push_back(std::string(c.commit) + " " + n(END_SCREEN));
    }
    want.push_back("panel_draw " + n(PANEL));
    EXPECT_EQ(trace, want);
    EXPECT_EQ(psp_load_u32(GAME_STATE + 0x696F0), 0x1111u);
    EXPECT_EQ(psp_load_u32(GAME_STATE + 0x696E8), 0x2222u);
    EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6AEA4), c.mark);
    EXPECT_EQ(psp_load_u8(SESSION + 0x1AFC), 0u);
    EXPECT_EQ(psp_load_u8(TASK + GAME_TASK_END_COMMITTED), 1u);
    EXPECT_EQ(handler(), 0x09A61B78u);
    // The confirmation mode never sets step 0 itself; the reset comes with the mode change.
    EXPECT_EQ(current(), 0u);
  }
}

}  // namespace
