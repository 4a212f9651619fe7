// The layout-4 and layout-5 handlers: each step's wait and work, the due records' count and
// cover colour, the settling of the first due record (the selection's end, the removal of a
// stored record), the countdown and the frame tail's full and reduced frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Made-up guest addresses, one per object the handlers reach. SetUp stores them behind the global
// pointers, so an address in a logged line tells which object the handler passed.
constexpr u32 CTL = 0x08A10000, STATE = 0x08A20000, LOBBY = 0x08A30000, FADE = 0x08A40000;
constexpr u32 SOUND = 0x08A44000, CAMERA = 0x08A48000, MENU = 0x08A4C000, OBJECTS = 0x08A50000;
constexpr u32 AREAS = 0x08A54000, AREA = 0x08A60000, AREA_VTABLE = 0x08A61000, AREA_LOADED = 0x08A62000;
constexpr u32 CHARS = 0x08A64000, ACTIVITY = 0x08A68000, RECORDS = 0x08A6C000, LIGHTS = 0x08A70000;
// A marker for the controller's handler words, used for both layouts. A test that still reads it
// back after a call knows that no new handler was installed.
constexpr u32 HANDLER = 0x09A73660;

// Signed decimal, the form of the numbers in the expected lines: 0xFFFFFFFF becomes -1, while the
// guest addresses used here stay positive.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

// What differs between the two handlers: the entry, the step table with the block for steps 0 to
// 5, the roster mode written by step 1, and the constants in guest memory that hold the next
// handler.
struct Handler {
  const char* name;
  u32 entry, table;
  std::vector<u32> blocks;
  u32 layout, taken, counted_down;
};
const Handler LAYOUT4 = {"layout 4", 0x09A73660, 0x09B0E758,
                         {0x09a736a4, 0x09a73718, 0x09a73878, 0x09a738cc, 0x09a73984, 0x09a73b9c},
                         4, 0x09B03810, 0x09B03820};
// The two step tables lie back to back: six words from 0x09B0E758 end at 0x09B0E770, where this
// one starts. A seventh word written for layout 4 would overwrite step 0 of layout 5.
const Handler LAYOUT5 = {"layout 5", 0x09A73CF0, 0x09B0E770,
                         {0x09a73d34, 0x09a73da8, 0x09a73ef4, 0x09a73f48, 0x09a74000, 0x09a741dc},
                         5, 0x09B03830, 0x09B03840};

// Runs a handler one step at a time against logging fakes, then compares the order of the calls
// and the guest memory they leave. Memory lives on between the runs of one test, so a case has to
// set again whatever an earlier one changed.
class LayoutSequencesTest : public CallLinesTest {
 protected:
  // What the fakes answer: target is the whole v0 word of the target check, and a nonzero same_key
  // makes memcmp report equal keys.
  u32 target = 0, same_key = 1;

  // A logging fake read as WHAT and the entry registers ARGS (a0-a3, t0-t3), in order.
  void logged(u32 address, const char* what, std::vector<int> args) {
    logged_args(address, what, std::move(args));
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    psp_store_u32(AREAS + AREA_MANAGER_AREA_OBJECT, AREA);
    // The first word of the area object is its vtable. The entry used by the handlers leads to a
    // fake address, so the virtual call is logged as area_loaded.
    psp_store_u32(AREA, AREA_VTABLE);
    psp_store_u32(AREA_VTABLE + AREA_OBJECT_VT_AREA_LOADED, AREA_LOADED);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ACTIVITY);
    psp_store_u32(GAME_SUB_RECORDS_PTR, RECORDS);
    psp_store_u32(LIGHT_SET_PTR, LIGHTS);
    for (const Handler* h : {&LAYOUT4, &LAYOUT5}) {
      for (u32 k = 0; k < 6; ++k) psp_store_u32(h->table + 4 * k, h->blocks[k]);
    }
    // Four constants, 16 bytes apart, of three words each. Each first word is the constant's own
    // address, so both the install line and the handler word read back afterwards show which
    // constant was used.
    for (u32 c = 0x09B03810; c <= 0x09B03840; c += 16) {
      for (u32 w = 0; w < 3; ++w) psp_store_u32(c + 4 * w, c + w);
    }
    // Comes back as the second argument of chars_create in step 1, which ties that call to the
    // area id in the game state.
    psp_store_u16(STATE + GAME_STATE_AREA_ID, 0x1234);
    // Stands in for the test made before a new handler is stored. It adds the first word of the
    // constant to its line and answers 1 if at least one of the three words is nonzero; with 0 the
    // handler words stay as they were.
    logged_line(eb::member_pointer_is_set::address, "install", {}, [this] {
      const u32 a = reg(R_A0);
      EXPECT_EQ(a, reg(R_SP) + 16);  // the constant's copy in the handler's frame
      note(" " + n(psp_load_u32(a)));
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    logged(lt::lobby_scene_frame::address, "frame", {R_A0});
    logged(eb::screen_fade_start_black::address, "black", {R_A0, R_A1, R_A2});
    logged(eb::screen_fade_start_white::address, "white", {R_A0, R_A1, R_A2});
    logged(eb::sound_slot_fade_out::address, "slot_out", {R_A0, R_A1, R_A2});
    logged(gs::activity_flag101_clear::address, "progress_reset", {R_A0});
    logged(eb::voice_channels_op_a::address, "voices_a", {R_A0, R_A1, R_A2});
    logged(eb::voice_channels_op_b::address, "voices_b", {R_A0, R_A1, R_A2});
    logged(gs::activity_phase_set::address, "phase", {R_A0, R_A1});
    logged(lt::lobby_chars_destroy_all::address, "chars_destroy", {R_A0});
    logged(lt::roster_commit_mark_4::address, "sub_record_close", {R_A0});
    logged(gs::activity_prepare::address, "prepare", {R_A0});
    logged(lt::lobby_chars_create::address, "chars_create", {R_A0, R_A1});
    logged(eb::music_stop::address, "music_stop", {R_A0, R_A1});
    logged(eb::music_play_fade_in::address, "music", {R_A0, R_A1, R_A2, R_A3, R_T0});
    logged(eb::camera_request::address, "camera", {R_A0, R_A1, R_A2, R_A3});
    logged_line(eb::area_records_destroy_all::address, "areas_destroy", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0));
    }, [this] {
      // A marker value: the rebuild step must leave 0 here, so its store has to come after this
      // call. A store made earlier would be overwritten and the test would read 9.
      psp_store_u8(AREAS + AREA_MANAGER_OBJECT_FLAG_REQUEST, 9);
    });
    logged(gs::managed_objects_clear::address, "objects_clear", {R_A0});
    logged(eb::voice_toggle::address, "voice_toggle", {R_A0, R_A1});
    logged_line(gs::activity_target_reached::address, "target?", {}, [this] {
      EXPECT_EQ(reg(R_A0), ACTIVITY);
      reg(R_V0) = target;
    });
    // Compares no bytes: the answer comes from same_key alone, with 0 for equal as in the C
    // function. The logged addresses and length show what the handler wanted compared.
    logged_line(eb::memcmp::address, "memcmp", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0)) + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      reg(R_V0) = same_key != 0 ? 0 : 1;
    });
    logged(eb::entry_select_state_reset::address, "selection_end", {R_A0});
    logged(eb::entry_select_drop_on_key::address, "selection_forget", {R_A0, R_A1});
    logged(gs::roster_member_remove::address, "slot_take", {R_A0, R_A1});
    logged(eb::camera_effect_reset::address, "camera_reset", {R_A0});
    logged_line(AREA_LOADED, "area_loaded", [](const guest_call& c) { return c.name + " " + n(c.arg(0)); }, [this] {
      // The same marker as in areas_destroy, but step 4 must leave 1 here, which proves that the
      // request is raised after the area's virtual call.
      psp_store_u8(AREAS + AREA_MANAGER_OBJECT_FLAG_REQUEST, 9);
    });
    logged_line(eb::memset::address, "memset", [](const guest_call& c) {
      return c.name + " " + n(c.arg(0)) + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      // Unlike most fakes this one does the work, because the layout 5 test reads the removed
      // record back and expects its first byte to be 0.
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, reg(R_A1));
    });
    logged(gs::game_state_record_clear::address, "records_clear", {R_A0});
    // The reduced frame.
    logged(lt::pmf_invoke_if_set::address, "chars", {R_A0});
    logged(lt::heap_slot7_op::address, "heap", {});
    logged(lt::own_player_input::address, "input", {R_A0});
    logged(eb::camera_mode_update::address, "camera_update", {R_A0});
    logged(eb::model_camera_matrix_copy::address, "matrix", {R_A0});
    logged(gs::managed_objects_update::address, "objects_update", {R_A0});
    logged(gs::managed_objects_draw::address, "objects_draw", {R_A0});
    logged(eb::area_objects_update::address, "areas_update", {R_A0});
    logged(eb::area_objects_call16::address, "areas_call16", {R_A0});
    logged(eb::menu_frame_run::address, "menu", {R_A0});
  }
  // One call of the handler, which is one frame. Step, handler words and area flags are set afresh
  // each time; the countdown, the fade state and the records carry over, so calls in a row can
  // count down.
  void run(const Handler& h, u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER + 4 * i, HANDLER + i);
    // Bit 0x2 is set on entry. A reduced frame turns 0xF7 into 0xF5, while a full frame leaves
    // 0xF7.
    psp_store_u32(AREA + AREA_OBJECT_FLAGS, 0xF7);
    clear_log();
    reg(R_A0) = CTL;
    call(h.entry);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  static u32 handler() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER); }
  static u32 countdown() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN); }
  // The state word the waits look at. In these tests 1 and 2 hold a step back, while 0 and 3 let
  // it go on.
  static void fade(u32 state) { psp_store_u32(FADE + 28, state); }
  // Records are 112 bytes apart in both lists, so slot(2) lies 224 bytes after slot(0). The tests
  // use 5 slot records and 13 stored ones.
  static u32 slot(u32 i) { return STATE + GAME_STATE_ROSTER_RECORDS + 112 * i; }
  static u32 stored(u32 i) { return STATE + GAME_STATE_SAVED_RECORDS + 112 * i; }
  // The expected log when a call ends in the full scene frame: the step's own work first, then the
  // frame.
  static std::vector<std::string> full(std::vector<std::string> work) {
    work.push_back("frame " + n(CTL));
    return work;
  }
  // The expected log when the reduced frame ends the call. The menu line depends on the step after
  // the work, not on the one at entry: it is there when 2 moves to 3 or 3 stays, and absent when 3
  // moves to 4.
  static std::vector<std::string> reduced(std::vector<std::string> work, bool menu = false) {
    // The bare literal needs the explicit std::string: the other elements are strings already, and
    // a braced list in a range for must have a single element type.
    for (const std::string& line :
         {"chars " + n(CHARS), std::string("heap"), "input " + n(LOBBY), "camera_update " + n(CAMERA),
          "matrix " + n(LIGHTS), "objects_update " + n(OBJECTS), "objects_draw " + n(OBJECTS),
          "areas_update " + n(AREAS), "areas_call16 " + n(AREAS)}) {
      work.push_back(line);
    }
    if (menu) work.push_back("menu " + n(MENU));
    return work;
  }
};

TEST_F(LayoutSequencesTest, StepsOutsideTheTableOnlyRunTheSceneFrame) {
  for (const Handler* h : {&LAYOUT4, &LAYOUT5}) {
    // 6 is the first step past the table, and 10 and 11 are the steps left behind by a handover.
    // The last two are negative as signed numbers, so a signed range check would let them through
    // to index the table.
    for (const u32 s : {6u, 10u, 11u, 0x80000000u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(std::string(h->name) + " " + std::to_string(s));
      run(*h, s);
      EXPECT_EQ(lines(), full({}));
      EXPECT_EQ(step(), s);
      EXPECT_EQ(handler(), HANDLER);
      EXPECT_EQ(psp_load_u32(AREA + AREA_OBJECT_FLAGS), 0xF7u);
    }
  }
}

TEST_F(LayoutSequencesTest, CoverStepHoldsTheLobbyAndCovers) {
  for (const Handler* h : {&LAYOUT4, &LAYOUT5}) {
    SCOPED_TRACE(h->name);
    // Cleared for each layout, so that the 39 and the 1 expected below must come from this run and
    // not from the one before.
    psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE, 0);
    psp_store_u8(LOBBY + LOBBY_CONTEXT_BUSY, 0);
    run(*h, 0);
    EXPECT_EQ(lines(), full({"black " + n(FADE) + " 8 1", "slot_out " + n(SOUND) + " 0 8", "progress_reset " + n(ACTIVITY),
                         "voices_a " + n(SOUND) + " 8 0"}));
    EXPECT_EQ(psp_load_u32(LOBBY + LOBBY_CONTEXT_MODE), 39u);
    EXPECT_EQ(psp_load_u8(LOBBY + LOBBY_CONTEXT_BUSY), 1u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(LayoutSequencesTest, RebuildStepWaitsForTheCoverThenRebuilds) {
  for (const Handler* h : {&LAYOUT4, &LAYOUT5}) {
    SCOPED_TRACE(h->name);
    for (const u32 busy : {1u, 2u}) {
      fade(busy);
      run(*h, 1);
      EXPECT_EQ(lines(), full({}));
      EXPECT_EQ(step(), 1u);
    }
    fade(3);
    psp_store_u32(STATE + GAME_STATE_ROSTER_MODE, 0);
    run(*h, 1);
    std::vector<std::string> expected = {"phase " + n(ACTIVITY) + " 6", "chars_destroy " + n(CHARS)};
    // The only call the two layouts do not share in this step; its place between the destroying of
    // the characters and the prepare call is checked as well.
    if (h == &LAYOUT4) expected.push_back("sub_record_close " + n(LOBBY + 0xDA88));
    for (const std::string& line :
         {"prepare " + n(ACTIVITY), "chars_create " + n(CHARS) + " " + n(0x1234), "black " + n(FADE) + " 16 0",
          "music_stop " + n(SOUND) + " 0", "music " + n(SOUND) + " 0 6641 4 127", "camera " + n(CAMERA) + " 86 0 0",
          "areas_destroy " + n(AREAS), "objects_clear " + n(OBJECTS), "voice_toggle " + n(SOUND) + " 0",
          "voices_b " + n(SOUND) + " 1 0"}) {
      expected.push_back(line);
    }
    // While it waits, step 1 ends in the full frame; the call that does the rebuild already ends
    // in the reduced one.
    EXPECT_EQ(lines(), reduced(expected));
    EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_ROSTER_MODE), h->layout);
    EXPECT_EQ(psp_load_u8(AREAS + AREA_MANAGER_OBJECT_FLAG_REQUEST), 0u);
    EXPECT_EQ(psp_load_u32(AREA + AREA_OBJECT_FLAGS), 0xF5u);  // the reduced frame clears bit 0x2
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(LayoutSequencesTest, UncoveredStepResetsTheProgressOnceTheFadeEnds) {
  for (const Handler* h : {&LAYOUT4, &LAYOUT5}) {
    SCOPED_TRACE(h->name);
    fade(2);
    run(*h, 2);
    EXPECT_EQ(lines(), reduced({}));
    EXPECT_EQ(step(), 2u);
    fade(0);
    run(*h, 2);
    EXPECT_EQ(lines(), reduced({"progress_reset " + n(ACTIVITY)}, true));  // step 3 now: the menu frame too
    EXPECT_EQ(step(), 3u);
  }
}

TEST_F(LayoutSequencesTest, WaitTargetStepCoversByTheDueRecords) {
  for (const Handler* h : {&LAYOUT4, &LAYOUT5}) {
    SCOPED_TRACE(h->name);
    target = 0x100;  // only the low byte counts
    run(*h, 3);
    EXPECT_EQ(lines(), reduced({"target?"}, true));
    EXPECT_EQ(step(), 3u);
    target = 1;
    for (u32 i = 0; i < 13; ++i) psp_store_u8(stored(i), 0xEF);  // every flag but 0x10
    // The state is compared as a whole number, not as a bit: 0x14 contains bit 0x4 but is not 4,
    // so the record is not due. With nothing due the cover is white and the sound slot is left
    // alone.
    for (u32 i = 0; i < 5; ++i) psp_store_u8(slot(i), i == 4 ? 0x14 : 3);
    run(*h, 3);
    EXPECT_EQ(lines(), reduced({"target?", "white " + n(FADE) + " 50 1"}));
    EXPECT_EQ(step(), 4u);
    // Each layout counts its own list: layout 4 the slot records whose state is 4, layout 5 the
    // stored records with flag 0x10. The last record of the list is used, so a loop that stops one
    // short would fail here.
    if (h == &LAYOUT4) {
      psp_store_u8(slot(4) + ROSTER_RECORD_STATE, 4);  // the last record is counted
    } else {
      psp_store_u8(stored(12), 0x10);
    }
    run(*h, 3);
    EXPECT_EQ(lines(), reduced({"target?", "slot_out " + n(SOUND) + " 0 8", "black " + n(FADE) + " 8 1"}));
    EXPECT_EQ(step(), 4u);
    // Every record is looked at: one due record anywhere is enough.
    for (u32 i = 0; i < 13; ++i) psp_store_u8(stored(i), i == 3 ? 0x10 : 0);
    for (u32 i = 0; i < 5; ++i) psp_store_u8(slot(i), i == 3 ? 4 : 0);
    run(*h, 3);
    EXPECT_EQ(lines(), reduced({"target?", "slot_out " + n(SOUND) + " 0 8", "black " + n(FADE) + " 8 1"}));
  }
}

TEST_F(LayoutSequencesTest, Layout4SettlesTheFirstSlotRecordInState4) {
  fade(1);
  run(LAYOUT4, 4);
  EXPECT_EQ(lines(), reduced({}));
  EXPECT_EQ(step(), 4u);
  fade(0);
  // The keys are compared only with mode 1 and a selected index other than 0xFF, and the selection
  // ends only if they are equal. In all four cases the rest of the settling still runs.
  const struct {
    const char* name;
    u8 mode;
    u8 selected;
    u32 same;
    bool compared, ends;
  } CASES[] = {
      {"selected", 1, 3, 1, true, true},
      {"other key", 1, 3, 0, true, false},
      {"no selection", 1, 0xFF, 1, false, false},
      {"selection mode 2", 2, 3, 1, false, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    // Slots 2 and 3 are both due and the lower one is settled. The selection points at slot 3, so
    // it ends because of an equal key and not because of an equal index.
    for (u32 i = 0; i < 5; ++i) psp_store_u8(slot(i), i == 2 || i == 3 ? 4 : 5);
    psp_store_u8(STATE + GAME_STATE_OWN_MEMBER_FLAG, c.mode);
    psp_store_u8(STATE + GAME_STATE_OWN_MEMBER_INDEX, c.selected);
    same_key = c.same;
    run(LAYOUT4, 4);
    std::vector<std::string> expected;
    // The key is the 16 bytes at offset 96 of a record: the settled record's comes first, the
    // selected one's second.
    if (c.compared) expected.push_back("memcmp " + n(slot(2) + 96) + " " + n(slot(3) + 96) + " 16");
    if (c.ends) expected.push_back("selection_end " + n(STATE));
    for (const std::string& line : {"selection_forget " + n(STATE) + " " + n(slot(2)), "slot_take " + n(ACTIVITY) + " 2",
                                    "camera_reset " + n(CAMERA), "area_loaded " + n(AREA),
                                    "install " + n(0x09B03810)}) {
      expected.push_back(line);
    }
    EXPECT_EQ(lines(), reduced(expected));
    EXPECT_EQ(step(), 10u);
    EXPECT_EQ(handler(), 0x09B03810u);
    EXPECT_EQ(psp_load_u8(AREAS + AREA_MANAGER_OBJECT_FLAG_REQUEST), 1u);
  }
}

TEST_F(LayoutSequencesTest, Layout5RemovesTheFirstStoredRecordWithFlag10) {
  // A due record is present while the fade still runs, so staying at step 4 can only come from the
  // wait.
  psp_store_u8(stored(0), 0x10);
  fade(2);
  run(LAYOUT5, 4);
  EXPECT_EQ(lines(), reduced({}));
  EXPECT_EQ(step(), 4u);
  fade(0);
  for (const u32 first : {0u, 5u, 12u}) {
    SCOPED_TRACE(first);
    for (u32 i = 0; i < 13; ++i) {
      for (u32 k = 0; k < 112; k += 4) psp_store_u32(stored(i) + k, 0x11111111 * (i + 1));
      // Record 12 is due in each round. With first at 0 or 5 it must survive, which shows that one
      // call removes one record; in the last round it is itself the first. 0x2F has bits on both
      // sides of 0x10 but not that one.
      psp_store_u8(stored(i), i == first || i == 12 ? 0x30 : 0x2F);
      psp_store_u32(STATE + GAME_STATE_RECORD_PAIRS + 8 * i, 0xA0 + i);
      psp_store_u32(STATE + GAME_STATE_RECORD_PAIRS + 8 * i + 4, 0xB0 + i);
    }
    psp_store_u16(STATE + GAME_STATE_RECORD_BITS, 0xFFFF);
    run(LAYOUT5, 4);
    // records_clear is expected twice, once with the removal and once after the area call, just
    // before the install.
    EXPECT_EQ(lines(), reduced({"memset " + n(stored(first)) + " 0 112", "records_clear " + n(RECORDS),
                            "camera_reset " + n(CAMERA), "area_loaded " + n(AREA), "records_clear " + n(RECORDS),
                            "install " + n(0x09B03830)}));
    // Only the removed record's bit goes: for record 5 the mask 0xFFFF becomes 0xFFDF.
    EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_RECORD_BITS), 0xFFFFu & ~(1u << first));
    for (u32 i = 0; i < 13; ++i) {
      SCOPED_TRACE(i);
      const bool removed = i == first;
      EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_RECORD_PAIRS + 8 * i), removed ? 0u : 0xA0 + i);
      EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_RECORD_PAIRS + 8 * i + 4), removed ? 0u : 0xB0 + i);
      EXPECT_EQ(psp_load_u8(stored(i)), removed ? 0u : (i == 12 ? 0x30u : 0x2Fu));
    }
    EXPECT_EQ(step(), 10u);
    EXPECT_EQ(handler(), 0x09B03830u);
    EXPECT_EQ(psp_load_u8(AREAS + AREA_MANAGER_OBJECT_FLAG_REQUEST), 1u);
  }
}

TEST_F(LayoutSequencesTest, NothingDueStartsTheCountdown) {
  fade(3);
  for (u32 i = 0; i < 5; ++i) psp_store_u8(slot(i), 5);
  for (u32 i = 0; i < 13; ++i) psp_store_u8(stored(i), 0xEF);
  for (const Handler* h : {&LAYOUT4, &LAYOUT5}) {
    SCOPED_TRACE(h->name);
    // A leftover value, so the 30 read below must have been stored by this call and not merely
    // kept.
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 7);
    run(*h, 4);
    EXPECT_EQ(lines(), reduced({"camera_reset " + n(CAMERA), "area_loaded " + n(AREA)}));
    EXPECT_EQ(countdown(), 30u);
    EXPECT_EQ(step(), 5u);
    EXPECT_EQ(handler(), HANDLER);
    EXPECT_EQ(psp_load_u8(AREAS + AREA_MANAGER_OBJECT_FLAG_REQUEST), 1u);
  }
}

TEST_F(LayoutSequencesTest, CountdownHandsOverAtZeroOrBelow) {
  for (const Handler* h : {&LAYOUT4, &LAYOUT5}) {
    SCOPED_TRACE(h->name);
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 30);
    // 29 calls take the countdown from 30 to 1 with no work. The 30th brings it to 0 and hands
    // over in that same call.
    for (u32 call = 1; call < 30; ++call) {
      run(*h, 5);
      ASSERT_EQ(lines(), reduced({})) << call;
    }
    EXPECT_EQ(countdown(), 1u);
    run(*h, 5);
    EXPECT_EQ(lines(), reduced({"slot_out " + n(SOUND) + " 1 4", "install " + n(h->counted_down)}));
    EXPECT_EQ(countdown(), 0u);
    EXPECT_EQ(step(), 11u);
    EXPECT_EQ(handler(), h->counted_down);
    // The count is lowered first and then tested as a signed number: 0 becomes -1, and 0x80000001
    // becomes 0x80000000, still negative. Starting from 0x80000000 would wrap to a large positive
    // count instead.
    for (const u32 left : {0u, 0x80000001u}) {
      psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, left);
      run(*h, 5);
      EXPECT_EQ(step(), 11u) << left;
    }
  }
}

TEST_F(LayoutSequencesTest, NullConstantsLeaveTheHandlerWithItsEntryStep) {
  // Zeroes the constant for the end of layout 4's countdown and the one for layout 5's settled
  // record, the two that the runs below reach.
  for (const u32 c : {0x09B03820u, 0x09B03830u}) {
    for (u32 w = 0; w < 3; ++w) psp_store_u32(c + 4 * w, 0);
  }
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 1);
  run(LAYOUT4, 5);
  // The step moves on even though nothing was installed. The old handler then stands at a step
  // outside its table, where it only runs the scene frame.
  EXPECT_EQ(step(), 11u);
  EXPECT_EQ(handler(), HANDLER);
  fade(0);
  psp_store_u8(stored(3), 0x10);
  run(LAYOUT5, 4);
  EXPECT_EQ(step(), 10u);
  EXPECT_EQ(handler(), HANDLER);
}

}  // namespace
