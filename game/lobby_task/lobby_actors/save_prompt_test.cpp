/*
 * Runs the save prompt against fake engine calls that log one line each, then compares the log,
 * the answer and the stored stage, cursor and result flag. The fixture points the engine's global
 * pointers at made-up addresses, and the fakes check that these arrive in the right registers.
 * Most tests put the prompt straight into a stage instead of playing through the earlier ones.
 * Each call through the run helper starts a new frame with an empty log, so the lines compared
 * belong to that one step.
 */
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/save_op_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_player_character.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 ACTOR = 0x08A10000;
constexpr u32 SAVE_OP = 0x08A20000;
constexpr u32 WORK = 0x08B00000;
constexpr u32 MENU = 0x08A40000;
constexpr u32 SOUNDS = 0x08A50000;
constexpr u32 TEXTS = 0x08A60000;
constexpr u32 LEFT = 0x80, RIGHT = 0x20, CROSS = 0x4000, CIRCLE = 0x2000;

// Prints the value as signed, so 0xFFFFFFFF would appear as -1 in a log line.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

}  // namespace

class SavePromptTest : public CallLinesTest {
 protected:
  // A logging fake whose line is its name and the entry registers `args` (0 = a0 .. 7 = t3).
  void logged_args(u32 address, const char* name, std::initializer_list<int> args, std::function<void()> body = {}) {
    // The list is copied into a vector because an initializer_list does not keep its elements
    // alive after the call, while the fake is used much later.
    logged_line(
        address, name,
        [kept = std::vector<int>(args)](const guest_call& c) {
          std::string line = c.name;
          for (int i : kept) line += " " + n(c.arg(i));
          return line;
        },
        std::move(body));
  }
  // What both poll fakes return; 1 and 2 are the final statuses.
  u32 poll_status = 0;
  // Written by the set-up fake rather than by the tests directly, so a prompt that read the index
  // before the set-up would pick its stage from an old value.
  u32 found_after_setup = 0xFFFFFFFF;
  // Raised before use, so the first run of a test sees frame 101.
  u32 frame_counter = 100;

  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVE_OP);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    logged_args(0x088ba760, "setup", {1, 2}, [this] {  // resource_block_setup
      EXPECT_EQ(reg(R_A0), SAVE_OP);
      psp_store_u32(SAVE_OP + SAVE_OP_STATE_FOUND_INDEX, found_after_setup);
      reg(R_V0) = 1;  // an answer the prompt must not read as a state
    });
    logged_args(0x088ba870, "poll_new", {}, [this] {
      EXPECT_EQ(reg(R_A0), SAVE_OP);
      reg(R_V0) = poll_status;
    });
    logged_args(0x088bbe58, "poll_existing", {}, [this] {
      EXPECT_EQ(reg(R_A0), SAVE_OP);
      reg(R_V0) = poll_status;
    });
    logged_args(0x088ba860, "free", {}, [this] {
      EXPECT_EQ(reg(R_A0), SAVE_OP);
    });
    // Only the sound's number is logged. The other parameters, with the ninth on the stack, are
    // ORed together, which gives 0 only if every one of them is 0.
    logged_args(0x08883988, "sound", {2}, [this] {  // sound_effect_request
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3) | psp_load_u32(reg(R_SP)), 0u);
    });
    logged_args(0x08890e08, "layer", {1}, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
      // Checks the order too: the layer byte must already be 9 when the text layer is set.
      EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);
    });
    logged_args(0x08825da8, "2d", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
    });
    logged_args(0x088ba5bc, "block", {0, 1, 2, 3});
    logged_args(0x088ba494, "line", {0, 1, 2});
    logged_args(0x088ba2e0, "choice", {0, 1, 2, 3});
    logged_args(0x08831f3c, "glow", {1, 2, 3, 4, 5, 6, 7}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
    });
  }
  // One step in a new frame with the given keys. Without the raised counter the prompt would take
  // a second call for a repeat and return 0.
  u32 run(u32 pressed = 0) {
    clear_log();
    psp_store_u32(WORK + WORK_AREA_FRAME_COUNTER, ++frame_counter);
    psp_store_u32(PAD_PRESSED_WORD, pressed);
    reg(R_A0) = ACTOR;
    call(lt::save_prompt_run::address);
    return reg(R_V0);
  }
  void begin() {
    reg(R_A0) = ACTOR;
    call(lt::save_prompt_begin::address);
  }
  u32 stage() const { return psp_load_u32(ACTOR + LOBBY_PLAYER_CHARACTER_PANEL_STAGE); }
  void set_stage(u32 s) { psp_store_u32(ACTOR + LOBBY_PLAYER_CHARACTER_PANEL_STAGE, s); }
  u32 cursor() const { return psp_load_u8(SAVE_PROMPT_CURSOR); }
  void set_cursor(u32 c) { psp_store_u8(SAVE_PROMPT_CURSOR, c); }
  using Lines = std::vector<std::string>;
  const Lines result_draw = {"block 16 84 448 104", "line 240 112 33"};
  // Uses the cursor at the time of the call, so it has to be called before a step that may move
  // it.
  Lines result_lines() const {
    Lines l = result_draw;
    l.push_back("choice 184 160 " + n(cursor()) + " 1");
    return l;
  }
};

TEST_F(SavePromptTest, BeginArmsAQuietStart) {
  // Stage 4 and frame 5 are leftovers that begin has to overwrite; otherwise the checks could pass
  // on untouched memory.
  set_stage(4);
  psp_store_u32(ACTOR + LOBBY_PLAYER_CHARACTER_PANEL_FRAME, 5);
  begin();
  EXPECT_EQ(stage(), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + LOBBY_PLAYER_CHARACTER_PANEL_SKIP), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + LOBBY_PLAYER_CHARACTER_PANEL_FRAME), 0xFFFFFFFFu);
}

TEST_F(SavePromptTest, StartPicksTheOperationBySaveFound) {
  // Index 0 is here to show that it counts as a found save, like 3: both give stage 2, and only
  // 0xFFFFFFFF gives 1.
  for (const u32 found : {0xFFFFFFFFu, 0u, 3u}) {
    begin();
    // Set beforehand so that the check for 0 proves the start stage clears it.
    psp_store_u8(SAVE_PROMPT_RESULT_FLAG, 1);
    found_after_setup = found;
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(lines(), Lines{"setup 25 0"});
    EXPECT_EQ(stage(), found == 0xFFFFFFFF ? 1u : 2u);
    EXPECT_EQ(psp_load_u8(SAVE_PROMPT_RESULT_FLAG), 0u);
  }
}

TEST_F(SavePromptTest, StepsOncePerFrame) {
  begin();
  run();
  EXPECT_EQ(stage(), 1u);
  clear_log();
  reg(R_A0) = ACTOR;
  // Called directly because the run helper would move on to the next frame.
  call(lt::save_prompt_run::address);  // the same frame again
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(stage(), 1u);
}

TEST_F(SavePromptTest, RunningOperationPollsUntilAFinalStatus) {
  const struct {
    u32 stage;
    std::string poll;
  } stages[] = {{1, "poll_new"}, {2, "poll_existing"}};
  for (const auto& s : stages) {
    // Values that are not final, on both sides of 1 and 2, must keep the stage and free nothing.
    for (const u32 status : {0u, 3u, 0xFFFFFFFFu}) {
      set_stage(s.stage);
      poll_status = status;
      EXPECT_EQ(run(), 0u);
      EXPECT_EQ(lines(), (Lines{"layer 0", "2d", s.poll}));
      EXPECT_EQ(stage(), s.stage);
    }
    for (const u32 status : {1u, 2u}) {
      set_stage(s.stage);
      // Starts at 1 so that the reset to 0 can be seen.
      set_cursor(1);
      psp_store_u8(SAVE_PROMPT_RESULT_FLAG, 0);
      poll_status = status;
      // The answer must be 0 even though the poll returned 1 or 2, numbers that would mean backing
      // out or going on to the caller.
      EXPECT_EQ(run(), 0u);
      EXPECT_EQ(lines(), (Lines{"layer 0", "2d", s.poll, "free"}));
      EXPECT_EQ(stage(), 3u);
      EXPECT_EQ(cursor(), 0u);
      EXPECT_EQ(psp_load_u8(SAVE_PROMPT_RESULT_FLAG), status == 1 ? 1u : 0u);
    }
  }
}

TEST_F(SavePromptTest, ResultPromptIsQuietWhileSkipped) {
  set_stage(3);
  psp_store_u8(ACTOR + LOBBY_PLAYER_CHARACTER_PANEL_SKIP, 1);
  // Cross is pressed to show that the skip byte blocks keys as well as drawing.
  EXPECT_EQ(run(CROSS), 0u);
  EXPECT_TRUE(lines().empty());
}

TEST_F(SavePromptTest, ResultPromptAnswers) {
  const struct {
    // Cross at cursor 1 answers 2 when the flag is 1, but with flag 0 it answers 0 and moves to
    // stage 4. The rows with 0x10, 0x01 and 0x8000 check that other buttons change nothing.
    u32 cursor, flag, pressed, answer, cursor_after, stage_after;
    Lines sounds;
  } cases[] = {
      {0, 0, LEFT, 0, 1, 3, {"sound 23"}},
      {1, 0, LEFT, 0, 1, 3, {}},
      {1, 0, RIGHT, 0, 0, 3, {"sound 23"}},
      {0, 0, RIGHT, 0, 0, 3, {}},
      {0, 0, LEFT | CROSS, 0, 1, 3, {"sound 23"}},  // left wins
      {1, 1, CROSS, 2, 1, 3, {"sound 19"}},
      {1, 0, CROSS, 0, 1, 4, {"sound 19"}},
      {0, 1, CROSS, 1, 0, 3, {"sound 20"}},
      {1, 1, CIRCLE, 1, 1, 3, {"sound 20"}},
      {0, 0, 0x10, 0, 0, 3, {}},
      {0, 0, 0x01, 0, 0, 3, {}},
      {1, 0, 0x8000, 0, 1, 3, {}},
  };
  for (const auto& c : cases) {
    // A plain sum that identifies the failing row: cursor 1, flag 1 and cross (16384) give 126384.
    SCOPED_TRACE(c.cursor * 100000 + c.flag * 10000 + c.pressed);
    set_stage(3);
    psp_store_u8(ACTOR + LOBBY_PLAYER_CHARACTER_PANEL_SKIP, 0);
    set_cursor(c.cursor);
    psp_store_u8(SAVE_PROMPT_RESULT_FLAG, c.flag);
    // Taken before the step, since the prompt draws the old cursor: left at cursor 0 still logs
    // choice 0, though the cursor ends at 1.
    const Lines drawn = result_lines();
    EXPECT_EQ(run(c.pressed), c.answer);
    Lines want = drawn;
    want.insert(want.end(), c.sounds.begin(), c.sounds.end());
    EXPECT_EQ(lines(), want);
    EXPECT_EQ(cursor(), c.cursor_after);
    EXPECT_EQ(stage(), c.stage_after);
  }
}

TEST_F(SavePromptTest, RetryPromptAnswers) {
  const struct {
    u32 cursor, pressed, answer, cursor_after, stage_after;
    Lines tail;
  } cases[] = {
      {0, LEFT, 0, 1, 4, {"sound 23"}},
      {1, RIGHT, 0, 0, 4, {"sound 23"}},
      {1, LEFT, 0, 1, 4, {}},
      {1, CROSS, 0, 1, 2, {"setup 25 0", "sound 19"}},  // run again; a save was found
      {0, CROSS, 2, 0, 4, {"sound 19"}},
      {0, CIRCLE, 0, 0, 3, {"sound 20"}},
      {1, CIRCLE | CROSS, 0, 1, 2, {"setup 25 0", "sound 19"}},  // cross wins
      {0, 0, 0, 0, 4, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursor * 100000 + c.pressed);
    set_stage(4);
    set_cursor(c.cursor);
    // A found save, so running again leads to stage 2 rather than 1.
    found_after_setup = 2;
    psp_store_u8(SAVE_PROMPT_RESULT_FLAG, 0);
    // Chosen by the cursor before the key press, as the sprite is drawn before the keys are
    // handled.
    const Lines glow = {c.cursor == 0 ? "glow 212 158 168 16 0 128 0" : "glow 114 158 98 16 0 128 0"};
    EXPECT_EQ(run(c.pressed), c.answer);
    Lines want = {"block 16 84 448 104", "line 240 96 34", "line 240 160 37"};
    want.insert(want.end(), glow.begin(), glow.end());
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(lines(), want);
    EXPECT_EQ(cursor(), c.cursor_after);
    EXPECT_EQ(stage(), c.stage_after);
    // The flag stays 0 in every row, including the one that answers 2: going on from here does not
    // count as a successful save.
    EXPECT_EQ(psp_load_u8(SAVE_PROMPT_RESULT_FLAG), 0u);
  }
}

TEST_F(SavePromptTest, OtherStatesDoNothing) {
  // Values just past the last stage, well past it and at the top of the range: no drawing, no
  // answer and no change of stage, even with cross pressed.
  for (const u32 s : {5u, 99u, 0xFFFFFFFFu}) {
    set_stage(s);
    EXPECT_EQ(run(CROSS), 0u);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(stage(), s);
  }
}
