// The scene end mode: the layer set-up on every call, the wait for the file system, the release of
// play in its order with its optional parts, the progress flags, the two dialog flows, the
// 20-call delay and the finish with its next-task code.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/call_trace_test_util.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Each object has its own address, so the first argument in a trace line shows which one was
// passed. Far fields reach past later bases: FILE_SYSTEM + 0x2FBDC is 0x08B7FBDC, beyond
// FILE_STORE. Check such offsets before adding another object.
constexpr u32 TASK = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 MENU = 0x08B10000;
constexpr u32 TEXT = 0x08B20000;
constexpr u32 DIALOG = 0x08B30000;
constexpr u32 FADE = 0x08B40000;
constexpr u32 FILE_SYSTEM = 0x08B50000;
constexpr u32 FS_VTABLE = 0x08B51000;
constexpr u32 READ_STATUS = 0x08B52000;
constexpr u32 AREAS = 0x08B60000;
constexpr u32 FILE_STORE = 0x08B70000;
constexpr u32 OBJECTS = 0x08B80000;
constexpr u32 PLAYERS = 0x08B90000;
constexpr u32 MEMORY = 0x08BA0000;
constexpr u32 PLAY_STATUS = 0x08BB0000;
constexpr u32 CONTEXT = 0x08BC0000;
constexpr u32 SOUND = 0x08BD0000;
constexpr u32 NET_LINK = 0x08BE0000;
constexpr u32 REGISTRY = 0x08BF0000;
constexpr u32 TEXTURES = 0x08C00000;
constexpr u32 WORK = 0x08E00000;
// In step order. These must match the entry addresses declared with the mode, since the dispatch
// jumps to whatever the table holds.
constexpr u32 STEPS[6] = {0x09a61bf0, 0x09a61c20, 0x09a62100, 0x09a62178, 0x09a62208, 0x09a622a0};

// Runs the real mode against a small set of objects in emulated memory. Calls listed in SetUp are
// recorded as text lines instead of being executed, and some of them answer with a member that the
// test sets beforehand.
class SceneEndTest : public TaskTraceTest {
 protected:
  void SetUp() override {
    TaskTraceTest::SetUp();
    // Address and value pairs. FILE_SYSTEM's first word leads to its function table, whose entry
    // at 0x38 is the busy query. The last four pairs hold 1 to 4 in place of objects, which is why
    // the trace reads "end_a 1", "end_b 2", "end_c 3" and "level 4".
    const u32 pointers[][2] = {
        {GAME_STATE_PTR, GAME_STATE}, {MENU_CONTEXT_PTR, MENU}, {TEXT_SYSTEM_PTR, TEXT},
        {SAVEDATA_SYSTEM_PTR, DIALOG}, {0x089CC01C, FADE}, {FILE_SYSTEM_PTR, FILE_SYSTEM},
        {FILE_SYSTEM, FS_VTABLE}, {FS_VTABLE + 0x38, READ_STATUS}, {AREA_MANAGER_PTR, AREAS},
        {0x09A4F0D0, FILE_STORE}, {OBJECT_MANAGER_PTR, OBJECTS}, {PLAYER_MANAGER_PTR, PLAYERS},
        {MEMORY_OBJECT_PTR, MEMORY}, {PLAY_STATE_PTR, PLAY_STATUS}, {TASK_ACTOR_SLOTS_PTR, CONTEXT},
        {SOUND_MANAGER_PTR, SOUND}, {0x09A1DAEC, NET_LINK}, {RESOURCE_REGISTRY_PTR, REGISTRY},
        {TEXTURE_SLOT_TABLE_PTR, TEXTURES}, {WORK_AREA_PTR, WORK}, {0x09CFB898, 0x1}, {0x09CFBBC8, 0x2},
        {0x09CFBBF0, 0x3}, {0x09CFB798, 0x4}};
    for (const auto& p : pointers) psp_store_u32(p[0], p[1]);
    // Fills the table from which the mode takes its jump targets; without it the dispatch would
    // have nowhere valid to go.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0C038 + 4 * i, STEPS[i]);
    // Makes flow a the default, so step 1 ends in step 2 unless a test stores something else here.
    psp_store_u32(DIALOG + 0x97C, 0xFFFFFFFF);
    // Each entry gives the address, the name in the trace, the number of arguments written after
    // it and, where needed, the member that supplies the return value. With 4 arguments a fade is
    // recorded as its object followed by 1, 0 and 0. The member is passed by pointer, so changing
    // it later changes the next answer.
    trace_calls({
        {eb::text_set_layer::address, "text_layer", 2},
        {eb::ui_emit_2d_state::address, "ui_2d", 1},
        {eb::ge_texfilter_draw_by_kind::address, "texfilter", 2},
        {READ_STATUS, "read_status", 1, &read_status},
        {gs::gs_play_end_a::address, "end_a", 1},
        {gs::gs_play_end_b::address, "end_b", 1},
        {gs::gs_play_end_c::address, "end_c", 1},
        {eb::game_state_play_end_update::address, "end_update", 1},
        {eb::res_registry_free_id::address, "registry_free", 2},
        {eb::area_call_pair_a::address, "area_pair_a", 1},
        {eb::area_manager_clear::address, "area_clear", 1},
        {eb::area_stage_release::address, "stage_release", 1},
        {eb::area_block1_release::address, "block1", 1},
        {eb::resource_record_release::address, "file", 2},
        {gs::object_manager_release_all::address, "objects", 1},
        {eb::play_condition_check::address, "condition", 1, &condition},
        {eb::player_file_1517_release::address, "player_file", 0},
        {eb::players_buffer_release::address, "players_buffer", 1},
        {eb::resource_release_slot::address, "memory_slot", 1},
        {eb::model_kind2_release::address, "kind2", 1},
        {eb::model_list0_destroy::address, "list0", 1},
        {eb::player_release_slot::address, "player_slot", 2},
        {eb::players_release_all::address, "players_all", 1},
        {eb::memory_block2_release::address, "block2", 1},
        {eb::memory_models_release_kind1::address, "kind1", 1},
        {eb::players_file_entries_release::address, "player_files", 1},
        {eb::texture_slot_free::address, "texture_free", 2},
        {eb::file_store_release_9_to_12::address, "files_9_12", 1},
        {eb::players_object_list_insert::address, "players_insert", 1},
        {eb::memory_model_group_move::address, "group_move", 3},
        {eb::sound_record_reset::address, "sound_reset", 2},
        {eb::net_link_end_reset::address, "link_reset", 1},
        {eb::file_store_pool_reset::address, "pool_reset", 1},
        {eb::progress_flag_set::address, "flag_set", 2},
        {eb::record_id_flag_test::address, "record_test", 2, &record_test},
        {eb::progress_flag_test::address, "flag_test", 2, &flag96},
        {eb::game_state_bit_test::address, "bit_test", 2, &bit57},
        {eb::game_state_bit_6ade8_set::address, "bit_set", 2},
        {eb::game_state_listed_bit_clear::address, "bit_clear", 2},
        {gs::game_state_end_marks_clear::address, "marks_clear", 0},
        {eb::progress_flag_clear::address, "flag_clear", 2},
        {eb::screen_fade_start::address, "fade", 4},
        {eb::resource_block_setup::address, "dialog_setup", 3},
        {eb::system_dialog_flow_a::address, "flow_a", 1, &flow},
        {eb::system_dialog_flow_b::address, "flow_b", 1, &flow},
        {eb::resource_free_by_block::address, "dialog_free", 1},
    });
    // Needs more than a recorded line: it writes new_level into the character record, so the level
    // read after the call can differ from the one kept before it.
    fake_fn(game::game_sub::id_condition_set_1208::address, [this] {
      trace.push_back("level " + n(reg(R_A0)));
      psp_store_u16(GAME_STATE + 0x4B8, new_level);
    });
  }
  // Forces a step and runs one call.
  void step(u32 s) {
    psp_store_u32(TASK + GAME_TASK_STEP, s);
    again();
  }
  // Runs one call from the step the mode itself left behind, with an empty trace, so every trace a
  // test inspects belongs to a single call.
  void again() {
    trace.clear();
    // Zeroed first so that the 9 expected below can only come from this call. The check thus
    // covers every step that any test runs.
    psp_store_u8(MENU + 0x534, 0);
    reg(R_A0) = TASK;
    run(gt::scene_end_mode::address);
    EXPECT_EQ(psp_load_u8(MENU + 0x534), 9u);
  }
  u32 current() { return psp_load_u32(TASK + GAME_TASK_STEP); }
  // Compares whole lines, arguments included, so a call made with a different object or number
  // does not count.
  bool traced(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }
  // The two calls of the layer macro. Tests use it a second time for the dialog steps, which
  // repeat them.
  Trace layer() const { return {"text_layer " + n(TEXT) + " 0", "ui_2d " + n(MENU)}; }
  // What every call records before its step: the layer calls, then the texture filter with layer
  // 9.
  Trace setup() const {
    Trace t = layer();
    t.push_back("texfilter " + n(MENU) + " 9");
    return t;
  }
  // Builds the full expected trace of a call, so a test needs to list only what the step itself
  // adds.
  Trace with_setup(const Trace& rest) const {
    Trace t = setup();
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
  }

  // Left at 0 these mean an idle file system, a play condition that fails, no first clear and a
  // dialog still running. new_level is the level the id condition call stores.
  u32 read_status = 0, condition = 0, record_test = 0, flag96 = 0, bit57 = 0, flow = 0, new_level = 0;
};

// Step 6 is the first number past the table, so only the set-up may appear. The busy query is then
// tried with both answers.
TEST_F(SceneEndTest, LayerSetUpAloneBeyondTheSteps) {
  step(6);
  EXPECT_EQ(trace, setup());
  EXPECT_EQ(current(), 6u);
  read_status = 1;
  step(0);
  EXPECT_EQ(trace, with_setup({"read_status " + n(FILE_SYSTEM)}));
  EXPECT_EQ(current(), 0u);
  // The step is still 0 from the call before, so only the changed answer can move it to 1.
  read_status = 0;
  again();
  EXPECT_EQ(current(), 1u);
}

TEST_F(SceneEndTest, ReleaseOrderOfAPlainEnd) {
  psp_store_u32(MENU + 0x538, 1);  // registry block 9 in use
  // Lets the player file and the players' buffer be released; the network flag and the committed
  // byte are still 0.
  condition = 1;
  // Zero selects the branch that releases all players, so no single slot release appears in the
  // expected list.
  psp_store_u8(MEMORY + 0x800A4, 0);
  step(1);
  // The whole trace is compared, so order matters as well as presence. Some lines come from
  // functions that run for real: the message file release produces the registry line with 4, and
  // destroying the actors produces texture slots 37 to 40.
  const Trace want = with_setup({
      "end_a 1", "end_b 2", "end_c 3", "end_update " + n(GAME_STATE), "registry_free " + n(REGISTRY) + " 9",
      "area_pair_a " + n(AREAS), "area_clear " + n(AREAS), "stage_release " + n(AREAS), "block1 " + n(AREAS),
      "file " + n(FILE_STORE) + " 0", "objects " + n(OBJECTS), "file " + n(FILE_STORE) + " 13",
      "file " + n(FILE_STORE) + " 14", "file " + n(FILE_STORE) + " 15", "registry_free " + n(REGISTRY) + " 4",
      "condition " + n(PLAY_STATUS), "player_file", "players_buffer " + n(PLAYERS), "file " + n(FILE_STORE) + " 7",
      "memory_slot " + n(MEMORY), "kind2 " + n(MEMORY), "list0 " + n(MEMORY), "players_all " + n(PLAYERS),
      "block2 " + n(MEMORY), "kind1 " + n(MEMORY), "player_files " + n(PLAYERS),
      "texture_free " + n(TEXTURES) + " 37", "texture_free " + n(TEXTURES) + " 38",
      "texture_free " + n(TEXTURES) + " 39", "texture_free " + n(TEXTURES) + " 40", "files_9_12 " + n(FILE_STORE),
      "players_insert " + n(PLAYERS), "sound_reset " + n(SOUND) + " 0", "pool_reset " + n(FILE_STORE),
      "texture_free " + n(TEXTURES) + " 43", "level 4", "record_test " + n(GAME_STATE) + " 11225", "marks_clear",
      "flag_clear " + n(GAME_STATE) + " 427", "flag_clear " + n(GAME_STATE) + " 428", "fade " + n(FADE) + " 1 0 0",
      "dialog_setup " + n(DIALOG) + " 1 0"});
  EXPECT_EQ(trace, want);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_PROGRESS_RESULT), 0u);
  EXPECT_EQ(psp_load_u16(TASK + GAME_TASK_MSG_FILE_ID), 0xFFFFu);  // the message file released
  EXPECT_EQ(current(), 2u);
}

TEST_F(SceneEndTest, OptionalReleases) {
  // The inputs come first, then what must happen. "kept" is stored in the link's ended byte and
  // "remote" in the memory object's byte that chooses the slot loop.
  struct Case {
    const char* what;
    u32 committed, kind, condition, network, kept, remote, local;
    bool play_end, player_file;
    std::vector<u32> slots_released;
    bool group_move, link_reset;
  } cases[] = {
      {"committed", 1, 0, 1, 0, 0, 0, 0, false, false, {}, false, false},
      {"kind 7", 0, 7, 1, 0, 0, 0, 0, false, true, {}, false, false},
      {"no condition", 0, 0, 0, 0, 0, 0, 0, true, false, {}, false, false},
      {"network, local 2, remote release", 0, 0, 1, 1, 0, 1, 2, true, false, {0, 1, 3}, true, true},
      {"network, local 0", 0, 0, 1, 1, 0, 1, 0, true, false, {1, 2, 3}, false, true},
      {"link kept, local 1", 0, 0, 0, 0, 1, 0, 1, true, false, {}, true, false},
      {"network with the link kept", 0, 0, 0, 1, 1, 0, 3, true, false, {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every input is stored again for each case, so nothing carries over from the case before.
    psp_store_u8(TASK + GAME_TASK_END_COMMITTED, c.committed);
    psp_store_u8(GAME_STATE + GAME_STATE_MODE_BYTE, c.kind);
    condition = c.condition;
    psp_store_u32(WORK + WORK_AREA_FLAGS, c.network);
    psp_store_u8(NET_LINK + 0x170, c.kept);
    psp_store_u8(MEMORY + 0x800A4, c.remote);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, c.local);
    step(1);
    EXPECT_EQ(traced("end_a 1"), c.play_end);
    EXPECT_EQ(traced("end_update " + n(GAME_STATE)), c.play_end);
    // Separate from the play_end check because the two conditions differ: kind 7 skips the updates
    // yet still releases the player file.
    EXPECT_EQ(traced("player_file"), c.player_file);
    EXPECT_EQ(traced("players_buffer " + n(PLAYERS)), c.player_file);
    // Nothing here marks block 9 as in use, so it must stay untouched in all cases.
    EXPECT_FALSE(traced("registry_free " + n(REGISTRY) + " 9"));
    // Collects the slot releases in the order they were made, so an extra, lacking or misplaced
    // slot fails the comparison below.
    Trace slots;
    for (const std::string& l : trace)
      if (l.rfind("player_slot", 0) == 0) slots.push_back(l);
    Trace want_slots;
    for (const u32 s : c.slots_released) want_slots.push_back("player_slot " + n(PLAYERS) + " " + n(s));
    EXPECT_EQ(slots, want_slots);
    // Releasing all players and releasing single slots exclude each other; the byte alone decides.
    EXPECT_EQ(traced("players_all " + n(PLAYERS)), c.remote == 0);
    EXPECT_EQ(traced("block2 " + n(MEMORY)), c.remote == 0);
    // The local slot is the last argument, so local slot 2 expects a move from 0 to 2.
    EXPECT_EQ(traced("group_move " + n(MEMORY) + " 0 " + n(c.local)), c.group_move);
    EXPECT_EQ(traced("link_reset " + n(NET_LINK)), c.link_reset);
  }
}

// The cases cover listed and unlisted levels, then each way through the first-clear branches.
// Answers such as 0x101 and 0x201 have a low byte of 1 and show that the upper bits are ignored.
TEST_F(SceneEndTest, ProgressFlags) {
  struct Case {
    const char* what;
    u32 old_level, new_level, record, flag96, bit57;
    Trace flags;
    u32 result;
  } cases[] = {
      {"level up to a listed level", 1, 2, 0, 0, 0, {"flag_set 203"}, 0},
      {"level up to 13", 12, 13, 0, 0, 0, {"flag_set 203"}, 0},
      {"level up to 9", 8, 9, 0, 0, 0, {}, 0},
      {"level up to 12", 11, 12, 0, 0, 0, {}, 0},
      {"level unchanged", 5, 5, 0, 0, 0, {}, 0},
      {"first clear", 5, 5, 0x101, 0, 0,
       {"flag_test 96", "flag_set 96", "bit_test 57", "bit_set 57", "bit_clear 57", "flag_set 204"}, 1},
      {"first clear, bit already set", 5, 5, 1, 0, 0x201, {"flag_test 96", "flag_set 96", "bit_test 57"}, 1},
      {"flag 96 already set", 5, 5, 1, 1, 0, {"flag_test 96"}, 0},
      {"record test not 1", 5, 5, 2, 0, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The level before the play. new_level replaces it in the middle of step 1, through the id
    // condition call.
    psp_store_u16(GAME_STATE + 0x4B8, c.old_level);
    new_level = c.new_level;
    record_test = c.record;
    flag96 = c.flag96;
    bit57 = c.bit57;
    // 7 is a value step 1 never stores, so a result of 0 proves that it was written and not just
    // left over.
    psp_store_u32(TASK + GAME_TASK_PROGRESS_RESULT, 7);
    step(1);
    // Keeps the first and last word of each line, turning a call with the game state and 203 into
    // "flag_set 203". The clears of 427 and 428 have a name not in this list and so stay out.
    Trace flags;
    for (const std::string& l : trace)
      for (const char* p : {"flag_set", "flag_test", "bit_test", "bit_set", "bit_clear"})
        if (l.rfind(p, 0) == 0) flags.push_back(l.substr(0, l.find(' ')) + l.substr(l.rfind(' ')));
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_PROGRESS_RESULT), c.result);
  }
}

TEST_F(SceneEndTest, DialogChoiceAndFlows) {
  // Any value but 0xFFFFFFFF selects flow b, so step 1 must end in step 3 this time.
  psp_store_u32(DIALOG + 0x97C, 0);
  step(1);
  EXPECT_EQ(current(), 3u);
  // Flow a: waits until it reports 1 or 2.
  for (const u32 r : {0u, 3u, 0xFFFFFFFFu}) {
    // None of these three results ends the dialog, not even 3 or a negative one; the step must
    // stay at 2.
    flow = r;
    step(2);
    // The layer lines appear twice, once from the top of the call and once from the dialog step.
    Trace want = with_setup(layer());
    want.push_back("flow_a " + n(DIALOG));
    EXPECT_EQ(trace, want) << r;
    EXPECT_EQ(current(), 2u);
  }
  for (const u32 r : {1u, 2u}) {
    flow = r;
    step(2);
    // The last argument is 1 here, unlike the fade started in step 1, which passes 0.
    EXPECT_EQ(trace.back(), "fade " + n(FADE) + " 1 0 1");
    // The buffers are freed just before the fade starts.
    EXPECT_EQ(trace[trace.size() - 2], "dialog_free " + n(DIALOG));
    EXPECT_EQ(current(), 4u);
  }
  // Flow b: 2 ends at once, 1 starts the 20-call delay.
  flow = 2;
  step(3);
  EXPECT_EQ(trace.back(), "fade " + n(FADE) + " 1 0 1");
  EXPECT_EQ(current(), 4u);
  // With 0 the flow itself is the last call made: nothing is freed and no fade starts.
  flow = 0;
  step(3);
  EXPECT_EQ(trace.back(), "flow_b " + n(DIALOG));
  EXPECT_EQ(current(), 3u);
  flow = 1;
  step(3);
  EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_COUNTDOWN), 20u);
  EXPECT_EQ(current(), 5u);
  // These 19 calls bring the countdown from 20 to 1, each running the flow once and freeing
  // nothing.
  for (u32 call = 1; call < 20; ++call) {
    again();
    EXPECT_EQ(trace, with_setup({"flow_b " + n(DIALOG)})) << call;
    EXPECT_EQ(current(), 5u);
  }
  // The call that reaches 0 runs the flow once more, before its buffers are freed.
  again();
  EXPECT_EQ(trace, with_setup({"flow_b " + n(DIALOG), "dialog_free " + n(DIALOG), "fade " + n(FADE) + " 1 0 1"}));
  EXPECT_EQ(current(), 4u);
  // A countdown already below zero ends on the next call as well.
  psp_store_u32(TASK + GAME_TASK_COUNTDOWN, 0xFFFFFFF0);
  step(5);
  EXPECT_EQ(current(), 4u);
}

// 0x4 is the held flag and 0x200 the playing flag. The first case sets both along with a result of
// 1 and shows that held takes precedence.
TEST_F(SceneEndTest, FinishCodes) {
  struct Case {
    u32 flags, result, code;
  } cases[] = {{0x204, 1, 13}, {0x4, 0, 13}, {0x200, 1, 14}, {0, 0, 10}, {0, 2, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.flags);
    psp_store_u32(TASK + GAME_TASK_PROGRESS_RESULT, c.result);
    // This byte and the next are cleared so that the ones checked below must come from this call.
    psp_store_u8(TASK + GAME_TASK_FINISHED, 0);
    psp_store_u8(FILE_SYSTEM + 0x2FBDC, 0);
    step(4);
    // Step 4 only stores values, so nothing may follow the set-up lines.
    EXPECT_EQ(trace, setup());
    // Only the playing flag is removed: 0x204 becomes 0x4.
    EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_FLAGS), c.flags & ~0x200u);
    EXPECT_EQ(psp_load_u8(FILE_SYSTEM + 0x2FBDC), 1u);
    EXPECT_EQ(psp_load_u8(TASK + GAME_TASK_FINISHED), 1u);
    EXPECT_EQ(psp_load_u32(TASK + GAME_TASK_NEXT_TASK), c.code);
    // The step does not move on, so further calls would store the same finish values again.
    EXPECT_EQ(current(), 4u);
  }
}

}  // namespace
