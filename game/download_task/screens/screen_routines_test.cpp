// The screen routines known in fragments: the calls each makes, in order and with their
// arguments, the results they hand back, and the fields they keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game/kit/untranslatable.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"

namespace {

namespace dt = game::download_task;
using Lines = std::vector<std::string>;

// The element records start 0x10000 above the state record, so filling the whole element table
// does not run into the state fields.
constexpr u32 STATE = 0x08C00000;     // the state record behind DL_SCREEN_STATE_PTR
constexpr u32 ELEMENTS = 0x08C10000;  // page elements, 0x100 bytes apart

// Upper-case hex with no prefix and no leading zeros, so 20 prints as 14 and 0x08E00100 as
// 8E00100. The expected lines have to be written the same way.
std::string hex(u32 v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", v);
  return buf;
}

// Fixture that runs the screen routines for real and replaces the functions they reach with
// logging fakes. A test sets state fields and the results map, calls run() and compares the
// returned lines. Functions without a fake here, such as dl_page_screen, run their own code, and
// the calls they make in turn are what gets logged.
class ScreenRoutinesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    // The routines find their state record through this pointer word, so it has to be set before
    // any of them is called.
    psp_store_u32(DL_SCREEN_STATE_PTR, STATE);
    // Each callee logs its name and the argument registers it is known to take.
    const struct {
      u32 address;
      const char* name;
      // How many argument registers lines() prints. With 0, whatever an earlier call left in the
      // registers stays out of the comparison.
      int args;
    } CALLEES[] = {
        {dt::dl_nop_h::address, "nop_h", 0},
        {dt::dl_nop_i::address, "nop_i", 0},
        {dt::dl_request_fill::address, "fill", 2},
        {dt::dl_spawn_screen_procs::address, "spawn", 0},
        {dt::dl_return_zero_b::address, "zero_b", 0},
        {dt::dl_focus_save::address, "save", 0},
        {dt::dl_doc_build_stop::address, "build stop", 0},
        {dt::dl_doc_build_begin::address, "build begin", 1},
        {dt::dl_focus_restore::address, "restore", 0},
        {dt::dl_view_size_update::address, "view size", 0},
        {dt::dl_doc_build_slice::address, "slice", 1},
        {dt::dl_return_zero_c::address, "zero_c", 0},
        {dt::dl_proc_list_update::address, "update", 1},
        {dt::dl_stack16_push_thunk::address, "push", 1},
        {dt::dl_walk_entry_table::address, "walk", 0},
        {dt::dl_nop_j::address, "nop_j", 0},
        {dt::dl_focus_try::address, "try", 2},
        {dt::dl_win_progress::address, "progress", 1},
        {dt::dl_win_collect::address, "collect", 1},
        {dt::dl_win_purge::address, "purge", 0},
        {dt::dl_nop_g::address, "nop_g", 0},
        {dt::dl_nop_k::address, "nop_k", 0},
        {dt::dl_proc_pool_init::address, "pool init", 0},
        {dt::dl_release_blocks::address, "release", 0},
    };
    for (const auto& c : CALLEES) {
      args_of[c.name] = c.args;
      // The name is copied into the fake because CALLEES ends with SetUp. The results map is
      // searched when the fake runs, so a test can set a result later; with no entry the fake
      // leaves v0 alone.
      fake_logged(c.address, c.name, [this, name = std::string(c.name)] {
        auto it = results.find(name);
        if (it != results.end()) reg(R_V0) = it->second;
      });
    }
    args_of["load"] = 0;
    // Unlike the fakes above, this one sets v0 on each call: indexing the map creates a missing
    // entry as 0, so without a set result the load gives 0.
    fake_logged(dt::dl_load_images::address, "load", [this] { reg(R_V0) = results["load"]; });
  }

  // The log as lines: the callee's name and its known arguments in hex.
  Lines lines() {
    Lines out;
    for (const auto& c : call_log) {
      std::string line = c.name;
      // Arguments follow the name, each after one space: a fill of 20 and 0xFF000001 becomes "fill
      // 14 FF000001".
      for (int n = 0; n < args_of[c.name]; ++n) line += " " + hex(c.arg(n));
      out.push_back(line);
    }
    return out;
  }

  // Clears the log first, so the lines belong to this call alone and cases in a loop do not add
  // up.
  Lines run(u32 address) {
    call_log.clear();
    call(address);
    return lines();
  }

  // Page element n in use (sub-kind 1), or n's word left 0.
  static void put_element(u32 n, u32 sub_kind = 1) {
    const u32 e = ELEMENTS + 0x100 * n;
    psp_store_u32(DL_ELEM_TABLE + 4 * n, e);
    psp_store_u8(e + DL_PROC_NODE_SUB_KIND, static_cast<u8>(sub_kind));
  }

  // Keyed by the name a callee logs. A fake registered again inside a test has to keep its name,
  // or its arguments drop out of the lines.
  std::map<std::string, int> args_of;
  // A callee's v0 by logged name. Having no entry differs from an entry of 0: the first leaves v0
  // as it was, the second overwrites it.
  std::map<std::string, u32> results;
};

// Each case compares the complete list, so an extra logged call or a changed order fails as well
// as a missing one. The long case goes through the real dl_page_screen: its fill must come before
// the first list, and list 2 queues three draw routines after a single update.
TEST_F(ScreenRoutinesTest, RoutinesMakeTheirKnownCallsInOrder) {
  psp_store_u32(STATE + DL_TASK_STATE_DOC_SOURCE, 0x08E00100);
  const struct {
    u32 address;
    Lines expect;
  } CASES[] = {
      {dt::psp_func_09A6B430::address, {}},
      {dt::psp_func_09A6B770::address, {"nop_h"}},
      {dt::psp_func_09A6B860::address, {"load", "nop_i"}},
      {dt::psp_func_09A6B8B8::address, {"fill 14 FF000001", "spawn", "zero_b"}},  // request 20
      {dt::psp_func_09A6BBF0::address, {"save"}},
      {dt::psp_func_09A6BD90::address, {"build stop", "build begin 8E00100"}},   // the source word
      {dt::psp_func_09A6C894::address, {"save", "zero_c"}},
      {dt::psp_func_09A6CB90::address,
       {"fill 14 FF000001", "update 0", "push " + hex(dt::dl_backdrop_list_draw::address), "update 1",
        "push " + hex(dt::dl_elem_pass_list_draw::address), "update 2",
        "push " + hex(dt::dl_vscroll_list_draw::address), "push " + hex(dt::dl_hscroll_list_draw::address),
        "push " + hex(dt::dl_status_bar_list_draw::address), "update 3",
        "push " + hex(dt::dl_option_box_list_draw::address), "update 4",
        "push " + hex(dt::dl_text_entry_list_draw::address), "update 6",
        "push " + hex(dt::dl_panel_list_draw::address), "update 8",
        "push " + hex(dt::dl_pointer_list_draw::address)}},
      {dt::psp_func_09A6CD88::address, {"walk", "nop_j"}},
      {dt::psp_func_09A6CECC::address, {"nop_j"}},
      {dt::psp_func_09A6FF50::address, {"purge"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(hex(c.address));
    EXPECT_EQ(run(c.address), c.expect);
  }
}

TEST_F(ScreenRoutinesTest, ResultsTheCallersTake) {
  // The set-up hands back dl_load_images' result past dl_nop_i; the purging step the count.
  results["load"] = 0x5EED0001;
  // nop_i has no entry in results, so its fake keeps v0 and the load's value is still there at the
  // return.
  run(dt::psp_func_09A6B860::address);
  EXPECT_EQ(reg(R_V0), 0x5EED0001u);
  results["purge"] = 3;
  run(dt::psp_func_09A6FF50::address);
  EXPECT_EQ(reg(R_V0), 3u);
  // The page view's step always asks for the button step, case 6, and calls nothing.
  reg(R_V0) = 0xBAD0;
  EXPECT_EQ(run(dt::psp_func_09A70298::address), Lines{});
  EXPECT_EQ(reg(R_V0), 6u);
  // The common step leaves v0 as it found it.
  reg(R_V0) = 0x5EED0002;
  run(dt::psp_func_09A6B430::address);
  EXPECT_EQ(reg(R_V0), 0x5EED0002u);
}

// The fakes note the circle byte at the moment they are called, which checks the order of the
// store as well as that of the calls: the restore must still see the press, the size update must
// already see 0.
TEST_F(ScreenRoutinesTest, PageShownAgainRestoresItsPositionBeforeTheViewSize) {
  const struct {
    u32 circle, flags;
    bool restore;
  } CASES[] = {
      {0, 0x02EE, false},  // neither: bit 0 clear
      {1, 0x02EE, true},   // the circle press
      {2, 0x02EE, false},  // only 1 counts
      {0, 0x0001, true},   // view flag bit 0
      {1, 0x0001, true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.circle) + "/" + hex(c.flags));
    psp_store_u8(STATE + DL_TASK_STATE_CIRCLE_PRESSED, static_cast<u8>(c.circle));
    psp_store_u16(STATE + DL_TASK_STATE_VIEW_FLAGS, static_cast<u16>(c.flags));
    // 0xFF marks a fake that did not run; no case puts that value in the circle byte.
    u32 circle_at_restore = 0xFF, circle_at_size = 0xFF;
    fake_logged(dt::dl_focus_restore::address, "restore",
                [&] { circle_at_restore = psp_load_u8(STATE + DL_TASK_STATE_CIRCLE_PRESSED); });
    fake_logged(dt::dl_view_size_update::address, "view size",
                [&] { circle_at_size = psp_load_u8(STATE + DL_TASK_STATE_CIRCLE_PRESSED); });
    const Lines got = run(dt::psp_func_09A6BE40::address);
    if (c.restore) {
      EXPECT_EQ(got, (Lines{"restore", "view size", "slice 0"}));
      EXPECT_EQ(circle_at_restore, c.circle);  // cleared after the restore
      EXPECT_EQ(circle_at_size, 0u);
      EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_CIRCLE_PRESSED), 0u);
    } else {
      EXPECT_EQ(got, (Lines{"view size", "slice 0"}));
      // Without a restore the byte is not cleared either, so a value of 2 is still 2 afterwards.
      EXPECT_EQ(psp_load_u8(STATE + DL_TASK_STATE_CIRCLE_PRESSED), c.circle);
    }
    EXPECT_EQ(psp_load_u16(STATE + DL_TASK_STATE_VIEW_FLAGS), c.flags);
  }
}

TEST_F(ScreenRoutinesTest, NewPageTakesItsFirstFocus) {
  struct Case {
    const char* what;
    std::vector<u32> elements;  // element numbers put in use (sub-kind 1)
    u32 unused;                 // an element present with sub-kind 0, or 0
    u32 focuses;                // the element whose try takes the focus, or 0
    u32 focused_before;
    Lines expect;
  };
  const Case CASES[] = {
      {"the third takes it", {1, 2, 3, 4}, 0, 3, 0, {"try 1 0", "try 2 0", "try 3 0"}},
      {"none takes it", {1, 2}, 0, 0, 0, {"try 1 0", "try 2 0"}},  // the zero word at 3 ends
      {"an unused element ends", {1, 2, 4}, 3, 0, 0, {"try 1 0", "try 2 0"}},
      {"element 0 is not tried", {0}, 0, 0, 0, {}},
      {"already focused", {1, 2}, 0, 0, 7, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // Wipes the table words earlier cases may have set. Without this, element 3 of the first case
    // would still be there in the second, which relies on a zero word at 3 to stop.
    for (u32 n = 0; n < 8; ++n) psp_store_u32(DL_ELEM_TABLE + 4 * n, 0);
    for (u32 n : c.elements) put_element(n);
    if (c.unused != 0) put_element(c.unused, 0);
    psp_store_u16(STATE + DL_TASK_STATE_HOVER_ELEMENT, static_cast<u16>(c.focused_before));
    // Stands in for a focus attempt that succeeds on one element. The loop watches the hover field
    // and not v0, so storing the number there is what stops it: in the first case 3 is stored and
    // element 4 is not tried.
    fake_logged(dt::dl_focus_try::address, "try", [&] {
      if (reg(R_A0) == c.focuses) psp_store_u16(STATE + DL_TASK_STATE_HOVER_ELEMENT, static_cast<u16>(reg(R_A0)));
      reg(R_V0) = reg(R_A0) == c.focuses ? 1 : 0;
    });
    EXPECT_EQ(run(dt::psp_func_09A6E774::address), c.expect);
  }
}

TEST_F(ScreenRoutinesTest, FirstFocusStopsAtTheTableSize) {
  for (u32 n = 0; n < 759; ++n) put_element(n);
  // This word points at element 0's record, which is in use, so only the size limit can stop the
  // loop. One step too far would try 759 and make the count 759.
  psp_store_u32(DL_ELEM_TABLE + 4 * 759, ELEMENTS);  // the word past the table is not an element
  psp_store_u16(STATE + DL_TASK_STATE_HOVER_ELEMENT, 0);
  u32 last = 0;
  fake_fn(dt::dl_focus_try::address, [&] {
    last = reg(R_A0);
    reg(R_V0) = 0;
  });
  call(dt::psp_func_09A6E774::address);
  EXPECT_EQ(calls(dt::dl_focus_try::address), 758u);  // elements 1 to 758
  EXPECT_EQ(last, 758u);
}

// Covers the keep-the-larger rule and its place in the step: the collect fake reads the kept
// value, so the store must come before the collect. With 40 kept and 55 reported, the collect
// already sees 55.
TEST_F(ScreenRoutinesTest, ProgressStepKeepsTheLargestProgress) {
  const struct {
    u32 kept, progress, expect;
  } CASES[] = {
      {40, 30, 40},    // smaller: kept
      {40, 40, 40},
      {40, 55, 55},    // larger: taken
      {0, 100, 100},
      {100, 140, 140},  // above 100 when more than the announced length arrives
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.kept) + " " + std::to_string(c.progress));
    psp_store_u32(STATE + DL_TASK_STATE_PROGRESS, c.kept);
    results["progress"] = c.progress;
    results["collect"] = 0x09AA8F00;  // DlLoadResult
    u32 kept_at_collect = 0;
    fake_logged(dt::dl_win_collect::address, "collect", [&] {
      kept_at_collect = psp_load_u32(STATE + DL_TASK_STATE_PROGRESS);
      reg(R_V0) = results["collect"];
    });
    // Both calls take the address of the field in the state record, not the word stored in it.
    const std::string holder = hex(STATE + DL_TASK_STATE_REQUEST_URL_PTR);
    EXPECT_EQ(run(dt::psp_func_09A6F8F0::address), (Lines{"progress " + holder, "collect " + holder}));
    EXPECT_EQ(kept_at_collect, c.expect);
    EXPECT_EQ(psp_load_u32(STATE + DL_TASK_STATE_PROGRESS), c.expect);
    EXPECT_EQ(reg(R_V0), 0x09AA8F00u);
  }
}

TEST_F(ScreenRoutinesTest, ResetReleasesTheBlocksOnlyInScreenModeZero) {
  psp_store_u8(DL_SCREEN_MODE, 0);
  EXPECT_EQ(run(dt::psp_func_09A70108::address), (Lines{"nop_g", "nop_k", "pool init", "release"}));
  // The whole byte is compared with 0: 0x80 has its low bits clear and still keeps the blocks from
  // being released.
  for (u32 mode : {1u, 0x80u}) {
    SCOPED_TRACE(mode);
    psp_store_u8(DL_SCREEN_MODE, static_cast<u8>(mode));
    EXPECT_EQ(run(dt::psp_func_09A70108::address), (Lines{"nop_g", "nop_k", "pool init"}));
  }
}

TEST_F(ScreenRoutinesTest, EachSaysOnceWhatItLeavesOut) {
  const u32 ROUTINES[] = {
      dt::psp_func_09A6B430::address, dt::psp_func_09A6B770::address, dt::psp_func_09A6B860::address,
      dt::psp_func_09A6B8B8::address, dt::psp_func_09A6BBF0::address, dt::psp_func_09A6BD90::address,
      dt::psp_func_09A6BE40::address, dt::psp_func_09A6C894::address, dt::psp_func_09A6CB90::address,
      dt::psp_func_09A6CD88::address, dt::psp_func_09A6CECC::address, dt::psp_func_09A6E774::address,
      dt::psp_func_09A6F8F0::address, dt::psp_func_09A6FF50::address, dt::psp_func_09A70108::address,
      dt::psp_func_09A70298::address,
  };
  for (u32 at : ROUTINES) {
    SCOPED_TRACE(hex(at));
    // The count is compared with its value just before the calls, so notices from earlier routines
    // do not matter.
    const u64 before = kit::not_given_count();
    testing::internal::CaptureStderr();
    call(at);
    const std::string first = testing::internal::GetCapturedStderr();
    char head[48];
    // The routine's name contains its address, so one number fills both places: 0x09A6B430 gives
    // "skql: psp_func_09A6B430 (0x09A6B430): ".
    std::snprintf(head, sizeof head, "skql: psp_func_%08X (0x%08X): ", at, at);
    // A search limited to position 0 that returns 0 means the text starts with the head. With the
    // single newline counted below, the notice is exactly one line.
    EXPECT_EQ(first.rfind(head, 0), 0u) << first;
    EXPECT_NE(first.find("; left out\n"), std::string::npos) << first;
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
    testing::internal::CaptureStderr();
    call(at);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // said once, counted again
    EXPECT_EQ(kit::not_given_count(), before + 2);
  }
}

TEST_F(ScreenRoutinesTest, GatesThatEndTheRoadLeaveNothingOut) {
  // dl_return_zero_b answering non-zero ends the set-up step there; dl_return_zero_c answering a
  // negative value ends the page screen there: nothing of theirs is left out then.
  const struct {
    u32 at;
    const char* gate;
    // stop is an answer that ends the routine at its gate, go one that passes it. For zero_b any
    // non-zero value stops, 0xFFFFFFFF included. For zero_c the test is signed: 0x80000000 is the
    // lowest negative number and stops, 0x7FFFFFFF is the highest positive one and passes.
    u32 stop, go;
  } CASES[] = {
      {dt::psp_func_09A6B8B8::address, "zero_b", 1, 0},
      {dt::psp_func_09A6B8B8::address, "zero_b", 0xFFFFFFFF, 0},
      {dt::psp_func_09A6C894::address, "zero_c", 0xFFFFFFFF, 0},
      {dt::psp_func_09A6C894::address, "zero_c", 0x80000000, 0x7FFFFFFF},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(hex(c.at) + " " + hex(c.stop));
    const u64 before = kit::not_given_count();
    results[c.gate] = c.stop;
    run(c.at);
    EXPECT_EQ(kit::not_given_count(), before);
    EXPECT_EQ(reg(R_V0), c.stop);  // the gate's answer comes back
    results[c.gate] = c.go;
    // Passing the gate may print the notice, so the output is captured and dropped; this test
    // looks only at the count.
    testing::internal::CaptureStderr();
    run(c.at);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(kit::not_given_count(), before + 1);
  }
}

}  // namespace
