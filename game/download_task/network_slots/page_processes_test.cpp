/*
 * Runs the download task's process routines in guest memory and checks the bytes they leave
 * behind. A fixture supplies a single node at a fixed address and replaces the node allocator and
 * the list drawing with fakes that write to a log, so a test can see both what was stored and what
 * was called. Arguments travel in guest registers: a spawner takes a request in a0, an update or
 * draw takes the node there. Requests to a running process go through bytes of the task state,
 * which the updates turn into node states. A second fixture builds on the first, adding the page
 * UI record and fakes for node removal and the busy picture.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

constexpr u32 NODE = 0x08A00000;

}  // namespace

// The tests share one node and one log, so a test that checks exact log contents has to clear what
// earlier calls left. The helpers only load registers and call; they do not reset the node's state
// between calls.
class PageProcessesTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // Returned in v0 by the faked allocator. The fake reads it at call time, so setting it to 0
  // imitates a failed allocation without installing another fake; it has to be put back to NODE
  // before a spawn that should succeed.
  u32 add_result = NODE;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    // The routines reach the task state through this pointer, so it must be set before the first
    // guest call.
    psp_store_u32(DL_SCREEN_STATE_PTR, DL_TASK_STATE);
    fake_fn(dl::dl_proc_add::address, [this] {
      log.push_back("add " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
      reg(R_V0) = add_result;
    });
    fake_fn(dl::dl_proc_list_draw::address, [this] { log.push_back("list draw " + std::to_string(reg(R_A0))); });
  }
  // Calls a spawner with the request in a0; 1 is the value that makes it spawn.
  void spawn(u32 address, u32 request = 1) {
    // The fill tells a field the spawner cleared from one it never touched: the first reads 0, the
    // second 0x5A.
    for (u32 i = 0; i < 84; ++i) psp_store_u8(NODE + i, 0x5A);
    reg(R_A0) = request;
    call(address);
  }
  void update(u32 address) {
    reg(R_A0) = NODE;
    call(address);
  }
  u32 state() { return psp_load_u8(NODE + DL_PROC_NODE_STATE); }
  std::vector<f32> rect() {
    return {psp_load_float(NODE + DL_PROC_NODE_X), psp_load_float(NODE + DL_PROC_NODE_Y),
            psp_load_float(NODE + DL_PROC_NODE_WIDTH), psp_load_float(NODE + DL_PROC_NODE_HEIGHT)};
  }
};

TEST_F(PageProcessesTest, SpawnersFillTheirNodes) {
  // Four different margins, so that a mix-up shows in the rectangles. The status bar is 480 - 6 -
  // 8 = 466 wide, and its top at 254 plus its height of 20 ends at 274, two lines below the
  // 272-line screen, which holds only if the bottom margin is read as signed.
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_MARGIN_TOP, 4);
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_MARGIN_BOTTOM, 0xFFFE);  // -2
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_MARGIN_LEFT, 6);
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_MARGIN_RIGHT, 8);
  const struct {
    // The list is the number expected in a0 of the allocator, and first is what a successful spawn
    // leaves in the request byte.
    u32 spawner, list, update, draw, state, request, first;
    std::vector<f32> rect;
    // True for the two scroll bars, whose spawners also clear the period byte.
    bool flash;
  } CASES[] = {
      {dl::dl_spawn_list1::address, 1, dl::dl_elem_pass_update::address, dl::dl_elem_pass_draw::address, 1,
       DL_TASK_STATE_ELEM_PASS_REQUEST, 3, {0, 0, 0, 0}, false},
      {dl::dl_spawn_list2_a::address, 2, dl::dl_vscroll_update::address, dl::dl_vscroll_draw::address, 0,
       DL_TASK_STATE_VSCROLL_REQUEST, 2, {456, 4, 16, 236}, true},
      {dl::dl_spawn_list2_b::address, 2, dl::dl_hscroll_update::address, dl::dl_hscroll_draw::address, 0,
       DL_TASK_STATE_HSCROLL_REQUEST, 2, {6, 238, 464, 16}, true},
      {dl::dl_spawn_list2_c::address, 2, dl::dl_status_bar_update::address, dl::dl_status_bar_draw::address, 0,
       DL_TASK_STATE_STATUS_BAR_REQUEST, 1, {6, 254, 466, 20}, false},
      {dl::dl_spawn_list3::address, 3, dl::dl_option_box_update::address, dl::dl_option_box_draw::address, 0,
       DL_TASK_STATE_OPTION_BOX_REQUEST, 0, {140, 71, 200, 130}, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.list);
    // With 0 or 2 in a0 the spawner must neither allocate a node nor touch the request byte, so
    // the 0x77 marker has to survive.
    for (const u32 other : {0u, 2u}) {
      log.clear();
      psp_store_u8(DL_TASK_STATE + c.request, 0x77);
      spawn(c.spawner, other);
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(psp_load_u8(DL_TASK_STATE + c.request), 0x77u);
    }
    add_result = 0;  // the pool is used up
    // The request byte may change only once a node exists; after a failed allocation the marker is
    // still there.
    spawn(c.spawner);
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + c.request), 0x77u);
    add_result = NODE;
    // Drops anything the failed attempt logged, so that the comparison below sees a single add.
    log.clear();
    spawn(c.spawner);
    EXPECT_EQ(log, (std::vector<std::string>{"add " + std::to_string(c.list) + " 0"}));
    EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_UPDATE_ON), 1u);
    EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_DRAW_ON), 1u);
    EXPECT_EQ(psp_load_u32(NODE + DL_PROC_NODE_UPDATE), c.update);
    EXPECT_EQ(psp_load_u32(NODE + DL_PROC_NODE_DRAW), c.draw);
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_DRAW_STATE), 0u);
    for (const u32 f : {DL_PROC_NODE_FRAME, DL_PROC_NODE_TICKS, DL_PROC_NODE_RANDOM_TURN, DL_PROC_NODE_SPEED})
      EXPECT_EQ(psp_load_u16(NODE + f), 0u);
    // The scroll bars count their flash in this byte and need it to start at 0; the other spawners
    // leave the fill in place.
    EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_PERIOD), c.flash ? 0u : 0x5Au);
    EXPECT_EQ(rect(), c.rect);
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + c.request), c.first);
  }
}

// The same request number means different things to different processes: 0 puts the option box in
// state 0 but leaves the others as they were, and 99 is reached by 2 for the option box and by 5
// for the rest.
TEST_F(PageProcessesTest, RequestsBecomeStates) {
  const struct {
    u32 update, request;
    std::vector<std::pair<u32, u32>> pairs;  // request -> state (7 = unchanged)
  } CASES[] = {
      {dl::dl_elem_pass_update::address, DL_TASK_STATE_ELEM_PASS_REQUEST, {{5, 99}, {3, 1}, {1, 7}, {0, 7}}},
      {dl::dl_status_bar_update::address, DL_TASK_STATE_STATUS_BAR_REQUEST, {{5, 99}, {1, 1}, {4, 0}, {2, 7}, {3, 7}}},
      {dl::dl_option_box_update::address, DL_TASK_STATE_OPTION_BOX_REQUEST, {{2, 99}, {1, 1}, {0, 0}, {3, 7}, {9, 7}}},
      {dl::dl_vscroll_update::address, DL_TASK_STATE_VSCROLL_REQUEST, {{5, 99}, {2, 1}, {1, 0}, {0, 7}, {6, 7}}},
      {dl::dl_hscroll_update::address, DL_TASK_STATE_HSCROLL_REQUEST, {{5, 99}, {2, 1}, {1, 0}, {0, 7}, {6, 7}}},
  };
  for (const auto& c : CASES) {
    for (const auto& [req, want] : c.pairs) {
      SCOPED_TRACE(std::to_string(c.request) + " " + std::to_string(req));
      // 7 is not the result of any mapping here, so finding it afterwards proves that the update
      // ignored the request. It is stored again for each pair because the previous one may have
      // replaced it.
      psp_store_u8(NODE + DL_PROC_NODE_STATE, 7);
      psp_store_u8(DL_TASK_STATE + c.request, req);
      update(c.update);
      EXPECT_EQ(state(), want);
    }
  }
}

// Request 3 holds state 2 and request 4 holds state 3. The period byte counts 1 to 7 and returns
// to 0 on the eighth update, which also rewrites the request to 2; the ninth update then maps that
// 2 to state 1.
TEST_F(PageProcessesTest, ScrollBarFlashHoldsForEightUpdates) {
  for (const auto& [address, request] : std::vector<std::pair<u32, u32>>{
           {dl::dl_vscroll_update::address, DL_TASK_STATE_VSCROLL_REQUEST},
           {dl::dl_hscroll_update::address, DL_TASK_STATE_HSCROLL_REQUEST}}) {
    for (const u32 flash : {3u, 4u}) {
      psp_store_u8(NODE + DL_PROC_NODE_PERIOD, 0);
      psp_store_u8(DL_TASK_STATE + request, flash);
      for (u32 i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        update(address);
        EXPECT_EQ(state(), flash == 3 ? 2u : 3u);
        EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_PERIOD), i == 8 ? 0u : i);
        EXPECT_EQ(psp_load_u8(DL_TASK_STATE + request), i == 8 ? 2u : flash);
      }
      update(address);
      EXPECT_EQ(state(), 1u);
    }
  }
}

// The two scroll bars and the status bar share list 2, so their three wrappers pass the same
// number.
TEST_F(PageProcessesTest, ListDraws) {
  for (const u32 address : std::vector<u32>{dl::dl_elem_pass_list_draw::address, dl::dl_vscroll_list_draw::address,
                            dl::dl_hscroll_list_draw::address, dl::dl_status_bar_list_draw::address,
                            dl::dl_option_box_list_draw::address})
    call(address);
  EXPECT_EQ(log, (std::vector<std::string>{"list draw 1", "list draw 2", "list draw 2", "list draw 2",
                                           "list draw 3"}));
}

// Adds the text entry, pointer and panel processes. For these the node's draw state serves as a
// pulse phase and its tick counter as the pulse level.
class OverlayProcessesTest : public PageProcessesTest {
 protected:
  static constexpr u32 UI = 0x08A40000;
  void SetUp() override {
    // The base set-up comes first because it registers the modules and the task state pointer that
    // the rest relies on.
    PageProcessesTest::SetUp();
    psp_store_u32(DL_PAGE_UI_PTR, UI);
    fake_fn(dl::dl_proc_remove::address, [this] { log.push_back("remove " + std::to_string(reg(R_A0))); });
    fake_fn(dl::dl_busy_picture_draw::address, [this] { log.push_back("busy " + std::to_string(reg(R_A0))); });
  }
  u32 phase() { return psp_load_u8(NODE + DL_PROC_NODE_DRAW_STATE); }
  // The level is a signed halfword; without the cast a level of -85 would read as 65451.
  s32 level() { return static_cast<s16>(psp_load_u16(NODE + DL_PROC_NODE_TICKS)); }
  // Passes the step in a1 and the restart permission in a2; the restart flag itself lives in the
  // task state.
  void pulse(u32 step, u32 restart) {
    reg(R_A0) = NODE;
    reg(R_A1) = step;
    reg(R_A2) = restart;
    call(dl::dl_proc_pulse_step::address);
  }
  void panel_draw() {
    reg(R_A0) = NODE;
    call(dl::dl_panel_draw::address);
  }
};

TEST_F(OverlayProcessesTest, SpawnersFillTheirNodes) {
  const struct {
    u32 spawner, list, update, draw, state, phase, level;
    std::vector<f32> rect;
    u32 command, first;
  } CASES[] = {
      {dl::dl_spawn_text_entry::address, 4, dl::dl_text_entry_update::address, dl::dl_text_entry_draw::address, 1, 0,
       0, {0, 0, 0, 0}, DL_TASK_STATE_TEXT_ENTRY_REQUEST, 2},
      {dl::dl_pointer_spawn::address, 8, dl::dl_pointer_update::address, dl::dl_pointer_draw::address, 0, 1, 5,
       {150, 100, 20, 20}, DL_TASK_STATE_POINTER_REQUEST, 1},
      {dl::dl_panel_spawn::address, 6, dl::dl_panel_update::address, dl::dl_panel_draw::address, 0, 1, 0,
       {160, 77, 160, 77}, DL_TASK_STATE_PANEL_REQUEST, 1},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.list);
    psp_store_u8(DL_TASK_STATE + c.command, 0x77);
    // A second marker, 0x66, shows which spawner clears the restart flag: only the pointer, on
    // list 8, does.
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PULSE_RESTART, 0x66);
    log.clear();
    spawn(c.spawner, 0);
    spawn(c.spawner, 2);
    EXPECT_TRUE(log.empty());
    add_result = 0;
    spawn(c.spawner);
    // The marker has not been rewritten since the two refused requests, so this check covers them
    // as well as the failed allocation.
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + c.command), 0x77u);
    add_result = NODE;
    log.clear();
    spawn(c.spawner);
    EXPECT_EQ(log, (std::vector<std::string>{"add " + std::to_string(c.list) + " 0"}));
    EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_UPDATE_ON), 1u);
    EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_DRAW_ON), 1u);
    EXPECT_EQ(psp_load_u32(NODE + DL_PROC_NODE_UPDATE), c.update);
    EXPECT_EQ(psp_load_u32(NODE + DL_PROC_NODE_DRAW), c.draw);
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_FRAME), 0u);
    EXPECT_EQ(static_cast<u32>(level()), c.level);
    EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_RANDOM_TURN), 0u);
    EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_SPEED), 0u);
    // Only the panel, on list 6, clears its sub state.
    EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_SUB_STATE), c.list == 6 ? 0u : 0x5Au);
    EXPECT_EQ(rect(), c.rect);
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + c.command), c.first);
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_PULSE_RESTART), c.list == 8 ? 0u : 0x66u);
  }
}

// Both processes share one mapping: 3 gives 99, 1 gives 1, 2 gives 0, and other values leave the
// state alone.
TEST_F(OverlayProcessesTest, CommandsBecomeStates) {
  for (const auto& [address, command] : std::vector<std::pair<u32, u32>>{
           {dl::dl_text_entry_update::address, DL_TASK_STATE_TEXT_ENTRY_REQUEST},
           {dl::dl_pointer_update::address, DL_TASK_STATE_POINTER_REQUEST}}) {
    for (const auto& [c, want] : std::vector<std::pair<u32, u32>>{{3, 99}, {1, 1}, {2, 0}, {0, 7}, {4, 7}}) {
      psp_store_u8(NODE + DL_PROC_NODE_STATE, 7);
      psp_store_u8(DL_TASK_STATE + command, c);
      update(address);
      EXPECT_EQ(state(), want);
    }
  }
}

// Commands 0, 99 and 200 become the state as they are and set a centred rectangle: 45 + 390 + 45 =
// 480 across and 24 + 224 + 24 = 272 down. Command 15 also keeps its number but takes the full
// width. Command 38 gives 99, while 2 and 3 give 1, without moving the panel. Command 1 depends on
// the page state: 8 gives 1 and 7 gives 0.
TEST_F(OverlayProcessesTest, PanelUpdate) {
  const struct {
    u32 command, page_state, state;
    std::vector<f32> rect;  // empty: unchanged
  } CASES[] = {{38, 0, 99, {}},  {15, 0, 15, {0, 24, 480, 224}}, {3, 0, 1, {}},    {2, 0, 1, {}},
               {1, 8, 1, {}},    {1, 7, 0, {}},                  {0, 0, 0, {45, 24, 390, 224}},
               {99, 0, 99, {45, 24, 390, 224}}, {200, 0, 200, {45, 24, 390, 224}}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.command);
    // Resets the rectangle to ones, since a case that leaves it alone would otherwise show the
    // previous case's values.
    for (const u32 f : {DL_PROC_NODE_X, DL_PROC_NODE_Y, DL_PROC_NODE_WIDTH, DL_PROC_NODE_HEIGHT})
      psp_store_float(NODE + f, 1.0f);
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PANEL_REQUEST, c.command);
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PAGE_STATE, c.page_state);
    update(dl::dl_panel_update::address);
    EXPECT_EQ(state(), c.state);
    const std::vector<f32> unchanged = {1, 1, 1, 1};
    EXPECT_EQ(rect(), c.rect.empty() ? unchanged : c.rect);
  }
  // A pending line other than 0 is copied to the option line and then cleared. The second update
  // finds 0 pending and must keep the 3 rather than overwrite it.
  psp_store_u8(UI + DL_PAGE_UI_STATE_OPTION_LINE, 1);
  psp_store_u8(UI + DL_PAGE_UI_STATE_PENDING_LINE, 3);
  update(dl::dl_panel_update::address);
  EXPECT_EQ(psp_load_u8(UI + DL_PAGE_UI_STATE_OPTION_LINE), 3u);
  EXPECT_EQ(psp_load_u8(UI + DL_PAGE_UI_STATE_PENDING_LINE), 0u);
  update(dl::dl_panel_update::address);
  EXPECT_EQ(psp_load_u8(UI + DL_PAGE_UI_STATE_OPTION_LINE), 3u);
}

// Phase 1 adds the step and phase 2 subtracts it. From 5, sixteen steps of 15 reach 245; the next
// would make 260, so the level stops at 255 and turns. Sixteen steps down reach 15, the next
// reaches 0 and turns again, and the 36th step ends at 30.
TEST_F(OverlayProcessesTest, PulseClimbsAndFalls) {
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 1);
  psp_store_u16(NODE + DL_PROC_NODE_TICKS, 5);
  std::vector<s32> levels;
  for (int i = 0; i < 36; ++i) {
    pulse(15, 0);
    levels.push_back(level());
  }
  EXPECT_EQ(levels[0], 20);
  EXPECT_EQ(levels[15], 245);
  EXPECT_EQ(levels[16], 255);  // clamped, now falling
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(levels[17], 240);
  EXPECT_EQ(levels[32], 15);
  EXPECT_EQ(levels[33], 0);  // 0 or less: rising again
  EXPECT_EQ(levels[34], 15);
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 5);  // another phase holds the level
  pulse(15, 0);
  EXPECT_EQ(level(), 30);
  // The restart needs this flag and a2 together here. It sets level 0 and phase 1, even from the
  // holding phase 5, clears the flag, and still applies the step, hence 7 and not 0.
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PULSE_RESTART, 1);
  pulse(0x10007, 1);  // a restart from 0; the step's low 16 bits count
  EXPECT_EQ(level(), 7);
  EXPECT_EQ(phase(), 1u);
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_PULSE_RESTART), 0u);
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 2);
  psp_store_u16(NODE + DL_PROC_NODE_TICKS, 10);
  pulse(0xFFFF, 0);  // a step of -1 while falling climbs
  EXPECT_EQ(level(), 11);
  // 11 - 15 is -4, which is stored as 0 with the phase turned to rising.
  pulse(15, 0);  // falling below 0: back to 0, rising
  EXPECT_EQ(level(), 0);
  EXPECT_EQ(phase(), 1u);
  // The lower limit belongs to the falling phase only: while rising, -100 + 15 stays at -85.
  psp_store_u16(NODE + DL_PROC_NODE_TICKS, 0xFF9C);  // -100 rising: no clamp below 255
  pulse(15, 0);
  EXPECT_EQ(level(), -85);
  EXPECT_EQ(phase(), 1u);
}

// The draw chooses by node state: 99 removes the node and adds one to the removed count, 0 resets
// the frame counter, 1 shows the busy picture, and state 15 goes through the routine table.
TEST_F(OverlayProcessesTest, PanelDraw) {
  psp_store_u8(NODE + DL_PROC_NODE_STATE, 99);
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_REMOVED_NODES, 4);
  panel_draw();
  EXPECT_EQ(log, (std::vector<std::string>{"remove " + std::to_string(NODE)}));
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_REMOVED_NODES), 5u);
  log.clear();
  psp_store_u8(NODE + DL_PROC_NODE_STATE, 0);
  psp_store_u16(NODE + DL_PROC_NODE_FRAME, 9);
  panel_draw();
  EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_FRAME), 0u);
  // the busy animation: the counter runs to 601 and back to 0, the frame number goes on
  psp_store_u8(NODE + DL_PROC_NODE_STATE, 1);
  psp_store_u16(NODE + DL_PROC_NODE_FRAME, 600);
  // The picture gets the frame number as it was before the increment, sign-extended, so -1 appears
  // in the log as 4294967295.
  psp_store_u16(NODE + DL_PROC_NODE_TICKS, 0xFFFF);
  panel_draw();
  panel_draw();
  panel_draw();
  EXPECT_EQ(log, (std::vector<std::string>{"busy 4294967295", "busy 0", "busy 1"}));
  EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_FRAME), 1u);  // 601, 0, 1; the frame number -1 (0xFFFF) signed
  log.clear();
  // As a signed value 0x9000 is below 0, which suppresses the picture, yet the counter still
  // advances to 0x9001.
  psp_store_u16(NODE + DL_PROC_NODE_FRAME, 0x9000);  // negative: no picture
  panel_draw();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_FRAME), 0x9001u);
  // another state: the pulse, then its routine
  fake_fn(0x09a7f500, [this] { log.push_back("state routine " + std::to_string(reg(R_A0))); });
  // The table holds one 4-byte guest address per state, so state 15 is found at offset 60.
  psp_store_u32(DL_PANEL_ROUTINES + 4 * 15, 0x09a7f500);
  psp_store_u8(NODE + DL_PROC_NODE_STATE, 15);
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 1);
  psp_store_u16(NODE + DL_PROC_NODE_TICKS, 100);
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PULSE_RESTART, 5);
  reg(R_A0) = NODE;
  reg(R_A2) = 1;  // what the caller leaves in a2 does not restart the pulse
  call(dl::dl_panel_draw::address);
  // The draw pulses with a step of 15, so 100 becomes 115, and the restart flag keeps its 5.
  EXPECT_EQ(level(), 115);
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_PULSE_RESTART), 5u);
  EXPECT_EQ(log, (std::vector<std::string>{"state routine " + std::to_string(NODE)}));
}

// Unlike the page processes on list 2, each of these has a list of its own.
TEST_F(OverlayProcessesTest, ListDraws) {
  for (const u32 address : std::vector<u32>{dl::dl_text_entry_list_draw::address, dl::dl_pointer_list_draw::address,
                                            dl::dl_panel_list_draw::address})
    call(address);
  EXPECT_EQ(log, (std::vector<std::string>{"list draw 4", "list draw 8", "list draw 6"}));
}
