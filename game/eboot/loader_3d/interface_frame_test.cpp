// The interface frame: the hold and closing frames, the set-up frame, the running frame's vitals,
// selectors and item-873 edge, the prompt's states, the input's routing and the camera's mask of
// SELECT; and the three passes' layers, their full and reduced sets, the menu pass's precedence,
// its page cases and its tail entries.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CTX = 0x08A00000, GS = 0x08A20000, CHAR = 0x08A60000, TS = 0x08A58000, WA = 0x08000000;
constexpr u32 HOLD = 0x08A70000, CAM = 0x08A74000, SM = 0x08A78000, TALLY = 0x08A7C000, AREA = 0x08A80000;
constexpr u32 GFX = 0x09000000;

class InterfaceFrameTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A631A8, TS);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(0x09A4F06C, HOLD);
    psp_store_u32(0x089CBBE4, CAM);
    psp_store_u32(0x08A62D8C, SM);
    psp_store_u32(CTX + 1328, CHAR);
    for (u32 t = 0; t < 4; ++t) psp_store_u16(CTX + 1388 + 2 * t, 0xFFFF);  // chime timers idle
    psp_store_u32(0x08A62CB4, TALLY);
    // Context-taking neighbours: a0 must be the context.
    for (const auto& [name, address] : std::vector<std::pair<std::string, u32>>{
             {"hand_over", eb::menu_pending_items_hand_over::address},
             {"panel", eb::ui_panel_frame_draw::address},
             {"layer12", eb::ui_layer12_draw::address},
             {"tick", eb::menu_context_tick::address},
             {"emit", eb::ui_emit_2d_state::address},
         }) {
      const std::string n = name;
      fake_fn(address, [this, n] {
        EXPECT_EQ(reg(R_A0), CTX) << n;
        log.push_back(n);
      });
    }
    const auto answering = [this](const std::string& n, std::vector<int> args) {
      return [this, n, args] {
        std::string s = n;
        for (int r : args) s += " " + std::to_string(static_cast<s32>(reg(r)));
        log.push_back(s);
        reg(R_V0) = answers.count(n) ? answers[n] : 0;
      };
    };
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      log.push_back("kind " + std::to_string(reg(R_A1)));
      reg(R_V0) = reg(R_A1) == 1 ? closing : kind0;
    });
    fake_fn(eb::buttons_unless_blocked::address, [this] { reg(R_V0) = buttons; });
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR);
      log.push_back("pair " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      reg(R_V0) = reg(R_A1) * 1000 + reg(R_A2) == pair ? 0x100 | 1 : 0x100;
    });
    fake_fn(eb::player_action_54_or_122_test::address, [this] { reg(R_V0) = 0; });
    fake_fn(eb::pouch_slot_selectable::address, answering("selectable", {R_A0, R_A1}));
    fake_fn(eb::save_byte_sound_set::address, answering("sound_set", {R_A0}));
    fake_fn(eb::save_byte_6af1a_set::address, answering("mode_set", {R_A0}));
    // The frame's own prompt tests take the answers queued; the passes then see the mode set
    // and draw nothing.
    fake_fn(eb::save_flag_6af1a_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      log.push_back("mode?");
      if (modes.empty()) {
        reg(R_V0) = 1;
      } else {
        reg(R_V0) = modes.front();
        modes.erase(modes.begin());
      }
    });
    fake_fn(eb::text_set_layer::address, [this] { log.push_back("text " + std::to_string(reg(R_A1))); });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SM);
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log.push_back("sound " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::menu_list_window_input::address, answering("list_input", {R_A0, R_A1}));
    fake_fn(eb::menu_window_dispatch::address, answering("window", {R_A0, R_A1}));
    fake_fn(eb::menu_list_update::address, answering("start_update", {R_A0, R_A2}));
    fake_fn(eb::camera_flag_a0a_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CAM);
      reg(R_V0) = camera;
    });
  }
  void frame() {
    log.clear();
    reg(R_A0) = CTX;
    call(eb::menu_context_frame_update::address);
  }
  void running() { psp_store_u8(CTX + 1324, 1); }
  bool has(const std::string& s) const {
    for (const auto& e : log) if (e == s) return true;
    return false;
  }
  // The log from the entry named `from` on.
  std::vector<std::string> after(const std::string& from) const {
    for (size_t i = 0; i < log.size(); ++i) {
      if (log[i] == from) return {log.begin() + static_cast<long>(i), log.end()};
    }
    return {};
  }

  std::vector<std::string> log;
  std::map<std::string, u32> answers;
  std::vector<u32> modes;
  u32 closing = 0, kind0 = 0, buttons = 0, pair = 0, camera = 0;
};

// The passes with the interface mode set: the HUD and top passes stop at once, the menu pass
// sets its layer and stops at the prompt box (hidden).
const std::vector<std::string> PASSES = {"tick", "mode?", "text 1", "emit", "mode?", "mode?", "panel"};

TEST_F(InterfaceFrameTest, HoldObjectStopsEverything) {
  psp_store_u32(HOLD + 136, 1);
  running();
  frame();
  EXPECT_TRUE(log.empty());
}

TEST_F(InterfaceFrameTest, ClosingFrameClosesMenusAndDrawsOnlyTheTopPanelAndEffect) {
  closing = 0x301;  // only the low byte counts
  running();
  for (u32 off : {1325u, 1326u, 1327u, 1404u, 1540u}) psp_store_u8(CTX + off, 7);
  psp_store_u8(GS + 16, 7);
  psp_store_u8(CTX + 1399, 5);
  psp_store_u8(CTX + 4526, 1);  // a timed effect on its last frame: the step ends it
  psp_store_u16(CTX + 4540, 299);
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"kind 1", "hand_over", "panel"}));
  EXPECT_EQ(psp_load_u16(CTX + 4540), 300u);
  EXPECT_EQ(psp_load_u8(CTX + 4526), 0u);
  for (u32 off : {1325u, 1326u, 1327u, 1404u, 1540u}) EXPECT_EQ(psp_load_u8(CTX + off), 0u) << off;
  EXPECT_EQ(psp_load_u8(GS + 16), 0u);
  EXPECT_EQ(psp_load_u8(CTX + 1399), 5u);  // no running step
  closing = 0x100;                         // low byte 0: not closing
  frame();
  EXPECT_FALSE(has("hand_over"));
}

TEST_F(InterfaceFrameTest, ActionHoldWaitsForTheThreeActionPairs) {
  struct Case {
    u32 pair;
    std::vector<std::string> log;
    bool held;
  };
  const Case cases[] = {
      {115, {"kind 1", "panel", "pair 0 115"}, true},
      {78, {"kind 1", "panel", "pair 0 115", "pair 0 78"}, true},
      {5012, {"kind 1", "panel", "pair 0 115", "pair 0 78", "pair 5 12"}, true},
      {0, {"kind 1", "panel", "pair 0 115", "pair 0 78", "pair 5 12"}, false},
  };
  for (const Case& c : cases) {
    running();
    psp_store_u32(CTX + 1320, 0x400 | 0x20);
    pair = c.pair;
    frame();
    EXPECT_EQ(log, c.log) << c.pair;
    EXPECT_EQ(psp_load_u32(CTX + 1320), c.held ? 0x420u : 0x20u) << c.pair;
  }
}

TEST_F(InterfaceFrameTest, SetUpFrameTakesTheVitalsAndRunsOnlyThePasses) {
  psp_store_u16(CHAR + 740, 0xFFF6);
  psp_store_u16(CHAR + 1052, 321);
  psp_store_u8(GS + 16, 9);
  psp_store_u16(CHAR + 1608, 5);
  psp_store_u8(CTX + 1399, 3);
  buttons = 0x0008;
  frame();
  std::vector<std::string> want = {"kind 1"};
  want.insert(want.end(), PASSES.begin(), PASSES.end());
  EXPECT_EQ(log, want);
  EXPECT_EQ(psp_load_u8(CTX + 1324), 1u);
  EXPECT_EQ(psp_load_u8(GS + 16), 0u);
  EXPECT_EQ(psp_load_u16(CTX + 1376), 0xFFF6u);
  EXPECT_EQ(psp_load_u16(CTX + 1378), 321u);
  EXPECT_EQ(psp_load_u16(CTX + 1430), 0u);
  EXPECT_EQ(psp_load_u8(CTX + 1399), 3u);
  // Any other state skips the set-up, the vitals and the input.
  psp_store_u8(CTX + 1324, 2);
  psp_store_u16(CHAR + 740, 50);
  frame();
  EXPECT_EQ(log, want);
  EXPECT_EQ(psp_load_u16(CTX + 1376), 0xFFF6u);
  EXPECT_EQ(psp_load_u8(CTX + 1324), 2u);
}

TEST_F(InterfaceFrameTest, ShownHitPointsStepOneTowardTheCharacters) {
  struct Case {
    u32 shown, hp, after;
  };
  const Case cases[] = {{10, 50, 11}, {50, 10, 49}, {30, 30, 30}, {0xFFFF, 1, 0}, {1, 0xFFFF, 0}, {0x7FFF, 0x8000, 0x7FFE}};
  for (const Case& c : cases) {
    running();
    psp_store_u16(CTX + 1376, c.shown);
    psp_store_u16(CHAR + 740, c.hp);
    psp_store_u16(CHAR + 1052, 0xBEEF);
    frame();
    EXPECT_EQ(psp_load_u16(CTX + 1376), c.after) << c.shown << " " << c.hp;
    EXPECT_EQ(psp_load_u16(CTX + 1378), 0xBEEFu);
  }
  psp_store_u16(CTX + 1376, 0);
  psp_store_u16(CHAR + 740, 40);
  for (int i = 0; i < 45; ++i) frame();
  EXPECT_EQ(psp_load_u16(CTX + 1376), 40u);
}

TEST_F(InterfaceFrameTest, SelectorChangesStartScrollsOnlyForSelectableSlotsAndRealValues) {
  struct Case {
    u32 selectable, bits, scroll, dir;
  };
  const Case cases[] = {{1, 0, 2, 1}, {0x101, 0x4, 2, 0xFF}, {0, 0x4, 9, 9}, {2, 0, 9, 9}};
  for (const Case& c : cases) {
    running();
    psp_store_u16(CTX + 1430, 3);
    psp_store_u16(CHAR + 1608, 7);
    psp_store_u8(CHAR + 1652, c.bits);
    psp_store_u8(CTX + 1432, 9);
    psp_store_u8(CTX + 1433, 9);
    answers["selectable"] = c.selectable;
    psp_store_u32(CTX + 1320, 0x2);
    frame();
    EXPECT_TRUE(has("selectable " + std::to_string(CTX) + " 7"));
    EXPECT_EQ(psp_load_u16(CTX + 1430), 7u);
    EXPECT_EQ(psp_load_u8(CTX + 1432), c.scroll) << c.selectable;
    EXPECT_EQ(psp_load_u8(CTX + 1433), c.dir) << c.selectable;
    EXPECT_EQ(psp_load_u32(CTX + 1320) & 0x2, 0u);
    frame();  // unchanged: no call
    EXPECT_FALSE(has("selectable " + std::to_string(CTX) + " 7"));
  }
  struct Second {
    u32 in_use, value, bits, shown, scroll, dir;
  };
  const Second seconds[] = {{1, 4, 0, 4, 2, 1}, {1, 4, 0x10, 4, 2, 0xFF}, {1, 0xFF, 0x10, 0xFF, 9, 9},
                            {0, 4, 0, 0x1234, 9, 9}, {2, 4, 0, 0x1234, 9, 9}};
  for (const Second& c : seconds) {
    running();
    psp_store_u8(CHAR + 1523, c.in_use);
    psp_store_u8(CHAR + 1670, c.value);
    psp_store_u8(CHAR + 1652, c.bits);
    psp_store_u16(CTX + 1436, 0x1234);
    psp_store_u8(CTX + 1434, 9);
    psp_store_u8(CTX + 1435, 9);
    frame();
    EXPECT_EQ(psp_load_u16(CTX + 1436), c.shown) << c.value;
    EXPECT_EQ(psp_load_u8(CTX + 1434), c.scroll) << c.value;
    EXPECT_EQ(psp_load_u8(CTX + 1435), c.dir) << c.value;
  }
}

TEST_F(InterfaceFrameTest, Item873StartBitOnTheFirstFrameOfEachRun) {
  running();
  psp_store_u8(CTX + 1401, 4);
  const u32 edges[] = {3, 2, 1, 0, 0, 0};
  for (int i = 0; i < 6; ++i) {
    psp_store_u32(CHAR + 1556, 0x10);
    frame();
    EXPECT_EQ(psp_load_u32(CTX + 1320) & 1, i == 0 ? 1u : 0u) << i;
    EXPECT_EQ(psp_load_u8(CTX + 1401), edges[i]) << i;
  }
  psp_store_u32(CHAR + 1556, 0);
  frame();
  EXPECT_EQ(psp_load_u8(CTX + 1401), 4u);
  EXPECT_EQ(psp_load_u32(CTX + 1320) & 1, 0u);
  psp_store_u32(CHAR + 1556, 0x10);
  psp_store_u8(CTX + 1401, 9);
  frame();
  EXPECT_EQ(psp_load_u32(CTX + 1320) & 1, 1u);
  EXPECT_EQ(psp_load_u8(CTX + 1401), 8u);
}

TEST_F(InterfaceFrameTest, ReducedHudCountdownsAndChimes) {
  struct Case {
    u32 status, request, reduced;
    u32 ping, pick, transfer;
    u32 ping_after, pick_after, transfer_after;
  };
  const Case cases[] = {
      {0, 5, 5, 3, 2, 4, 2, 1, 3},
      {1, 5, 0, 0, 0, 0, 0, 0, 0},
      {0x100, 1, 1, 1, 0xFFFF, 1, 0, 0xFFFF, 0},
      {0, 0, 0, 0, 0x8000, 0, 0, 0x8000, 0},
  };
  for (const Case& c : cases) {
    running();
    psp_store_u32(CHAR + 1556, c.status);
    psp_store_u8(CTX + 1500, c.request);
    psp_store_u8(CTX + 1499, 0x77);
    psp_store_u8(CTX + 1399, c.ping);
    psp_store_u16(CTX + 1438, c.pick);
    psp_store_u8(CTX + 1441, c.transfer);
    psp_store_u16(CTX + 1388 + 2, 20);  // slot 1's chime timer: its second chime
    frame();
    EXPECT_EQ(psp_load_u8(CTX + 1499), c.reduced);
    EXPECT_EQ(psp_load_u8(CTX + 1399), c.ping_after);
    EXPECT_EQ(psp_load_u16(CTX + 1438), c.pick_after);
    EXPECT_EQ(psp_load_u8(CTX + 1441), c.transfer_after);
    EXPECT_TRUE(has("sound 1 124"));
    EXPECT_EQ(psp_load_u16(CTX + 1388 + 2), 21u);
  }
}

TEST_F(InterfaceFrameTest, PromptRequestShowConfirmAndDrop) {
  struct Case {
    u32 prompt, buttons, net, kind0;
    std::vector<u32> modes;  // the frame's own answers of the mode test
    u32 prompt_after, shown_after;
    std::vector<std::string> steps;  // from the prompt step to the window layer or the input
    bool passes;
  };
  const Case cases[] = {
      // Shown, no pending bits: a confirm button confirms it.
      {0x10, 0x2000, 0, 0, {}, 0, 0, {"sound_set " + std::to_string(GS), "sound 0 20", "layer12"}, true},
      {0x10, 0x0008, 0, 0, {}, 0, 0, {"sound_set " + std::to_string(GS), "sound 0 20", "layer12"}, true},
      // Shown with a pending bit, or no confirm button: waits; no input either way.
      {0x12, 0x4000, 0, 0, {}, 0x12, 7, {"layer12"}, true},
      {0x10, 0x1001, 0, 0, {}, 0x10, 7, {"layer12"}, true},
      // Requested and free: shown, no pass this frame.
      {0x01, 0, 0, 0, {0}, 0x11, 1, {"kind 0", "mode?", "mode_set " + std::to_string(GS)}, false},
      // Requested while a mode is set: stays pending, input runs.
      {0x01, 0, 0, 0, {1, 1}, 0x01, 7, {"kind 0", "mode?", "mode?", "list_input"}, true},
      // Requested while the kind switch answers or network play is on: dropped.
      {0x01, 0, 0, 0x101, {0}, 0, 7, {"kind 0", "mode?", "list_input"}, true},
      {0x03, 0, 1, 0, {0}, 0, 7, {"mode?", "list_input"}, true},
      {0x03, 0, 1, 0, {1}, 0x03, 7, {"mode?", "list_input"}, true},
  };
  for (const Case& c : cases) {
    running();
    psp_store_u8(GS + 42, c.prompt);
    psp_store_u8(CTX + 4523, 7);
    psp_store_u32(WA + 0xF7A57C, c.net);
    buttons = c.buttons;
    kind0 = c.kind0;
    modes = c.modes;
    frame();
    EXPECT_TRUE(modes.empty());
    EXPECT_EQ(psp_load_u8(GS + 42), c.prompt_after) << c.prompt << " " << c.buttons;
    EXPECT_EQ(psp_load_u8(CTX + 4523), c.shown_after) << c.prompt;
    std::vector<std::string> steps;
    for (size_t i = 1; i < log.size(); ++i) {  // after the closing test
      const std::string& e = log[i];
      if (e.rfind("list_input", 0) == 0) {
        steps.push_back("list_input");
        break;
      }
      steps.push_back(e);
      if (e == "layer12" || e == "mode_set " + std::to_string(GS)) break;
    }
    EXPECT_EQ(steps, c.steps) << c.prompt << " " << c.buttons;
    EXPECT_EQ(has("tick"), c.passes) << c.prompt;
  }
}

TEST_F(InterfaceFrameTest, InputRouting) {
  struct Case {
    u32 list, window, mode, no_start, buttons, box, tally, status;
    std::vector<std::string> steps;  // after the window dispatch, to the passes
    u32 box_after, tally_after, mode_after, lock_after, hide_after;
  };
  const std::string cx = std::to_string(static_cast<s32>(CTX));
  const Case cases[] = {
      // The list window takes the frame: no window layer.
      {1, 0, 0, 0, 0x8, 1, 0, 0x2, {}, 1, 0, 0, 5, 0},
      {0, 1, 0, 0, 0x8, 1, 0, 0x2, {"layer12"}, 1, 0, 0, 5, 0},
      {0, 0, 1, 0, 0x100, 1, 0, 0x2, {"start_update " + cx + " 256", "layer12"}, 1, 0, 1, 5, 0},
      {0, 0, 2, 0, 0x8, 1, 0, 0x2, {"layer12"}, 1, 0, 2, 5, 0},
      {0, 0, 0, 0, 0x8, 1, 0, 0x2, {"sound 0 17", "layer12"}, 1, 0, 1, 5, 0},
      // START refused by the character: the box input runs and the latches follow the flags.
      {0, 0, 0, 1, 0x8, 1, 1, 0x200, {"layer12"}, 0, 1, 0, 4, 0},
      {0, 0, 0, 0, 0x100, 0, 1, 0x202, {"layer12"}, 1, 1, 0, 5, 0x33},
      // The tally latch follows its flag both ways.
      {0, 0, 0, 0, 0x100, 0, 1, 0, {"layer12"}, 0, 0, 0, 5, 0x33},
      {0, 0, 0, 0, 0x100, 0, 0, 0x200, {"layer12"}, 0, 1, 0, 5, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, {"layer12"}, 0, 0, 0, 5, 0},
  };
  for (const Case& c : cases) {
    running();
    answers["list_input"] = c.list;
    answers["window"] = c.window;
    psp_store_u8(CTX + 1325, c.mode);
    psp_store_u8(CTX + 1404, 0);
    psp_store_u8(CHAR + 1362, c.no_start);
    psp_store_u8(CTX + 1326, c.box);
    psp_store_u8(CTX + 1364, c.tally);
    psp_store_u32(CHAR + 1556, c.status);
    psp_store_u8(CHAR + 1374, 5);  // the box lock: the box input counts it down
    psp_store_u32(CTX + 4500, 0);  // the tally input sets its HUD bits
    buttons = c.buttons;
    frame();
    std::vector<std::string> steps;
    bool on = false;
    for (const auto& e : log) {
      if (e == "tick") break;
      if (on) steps.push_back(e);
      if (e.rfind("window ", 0) == 0 || (c.list && e.rfind("list_input", 0) == 0)) on = true;
    }
    EXPECT_EQ(steps, c.steps) << c.list << c.window << c.mode << c.no_start;
    EXPECT_EQ(psp_load_u8(CTX + 1326), c.box_after);
    EXPECT_EQ(psp_load_u8(CTX + 1364), c.tally_after);
    EXPECT_EQ(psp_load_u8(CTX + 1325), c.mode_after);
    EXPECT_EQ(psp_load_u8(CHAR + 1374), c.lock_after);
    EXPECT_EQ(psp_load_u32(CTX + 4500) & 0x33, c.hide_after);
    EXPECT_EQ(after("tick"), PASSES);
    EXPECT_TRUE(has("list_input " + cx + " " + std::to_string(c.buttons)));
    if (!c.list) {
      EXPECT_TRUE(has("window " + cx + " " + std::to_string(c.buttons)));
    }
  }
}

TEST_F(InterfaceFrameTest, CameraFlagMasksSelectOnTheNextFrame) {
  running();
  buttons = 0x10009;
  camera = 1;
  frame();
  EXPECT_TRUE(has("list_input " + std::to_string(CTX) + " 9"));
  EXPECT_EQ(psp_load_u32(CTX + 1320) & 0x20, 0x20u);
  camera = 0;
  frame();
  EXPECT_TRUE(has("list_input " + std::to_string(CTX) + " 8"));
  EXPECT_EQ(psp_load_u32(CTX + 1320) & 0x20, 0u);
  frame();
  EXPECT_TRUE(has("list_input " + std::to_string(CTX) + " 9"));
}

// The passes. Parts not yet translated are faked by name; translated ones run and are seen
// through a neighbour they call (named after the part) or through what they write.
class InterfacePassTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A631A8, TS);
    psp_store_u32(CTX + 1328, CHAR);
    psp_store_u32(0x08A631A0, WA);
    for (const auto& [name, address] : std::vector<std::pair<std::string, u32>>{
             {"emit", eb::ui_emit_2d_state::address},
             {"info", eb::menu_info_window_draw::address},
             {"list_window", eb::tip_popup_draw::address},
             {"window", eb::menu_window_draw::address},
             {"option", eb::start_menu_option_text_draw::address},
             {"state", eb::menu_state_query::address},
             {"page c", eb::psp_func_08816F24::address},
             {"page table", eb::item_pouch_page_draw::address},
             {"page a", eb::menu_screen_draw_a::address},
             {"page notice", eb::menu_notice_box_draw::address},
             {"page sub", eb::menu_sub_forward::address},
             {"page row", eb::menu_item_row_draw::address},
             {"page b", eb::menu_screen_draw_b::address},
             {"prompt_panel", eb::ui_prompt_panel_draw::address},
         }) {
      const std::string n = name;
      fake_fn(address, [this, n] {
        EXPECT_EQ(reg(R_A0), CTX) << n;
        log.push_back(n);
      });
    }
    // Seen through a neighbour: the timer dial, the load panel, the prompt box, the options
    // and confirm pages, the item panel.
    fake_fn(eb::obj_or_linked_word16::address, [this] {
      if (reg(R_A1) == 0) log.push_back("dial");
    });
    fake_fn(eb::player_state_value_get::address, [this] {
      log.push_back("rounds");
      reg(R_V0) = 255;
    });
    // The prompt box's frame (at x 183), or the item selector's window.
    fake_fn(eb::ui_text_draw_style64::address, [this] { log.push_back(reg(R_A1) == 183 ? "prompt_box" : "style64"); });
    // The item selector (translated): the compact window, no selectable slot.
    fake_fn(eb::pouch_slot_selectable::address, [this] { reg(R_V0) = 0; });
    // The item box screen (translated): empty cells; seen through its title and marker.
    psp_store_u32(0x08A62C7C, AREA + 0x500);
    fake_fn(eb::ui_layout_copy_offset::address, [this] { log.push_back("page kind"); });
    fake_fn(eb::ui_text_line_draw::address, [this] { log.push_back("page line"); });
    fake_fn(eb::ui_sprite_draw::address, [this] { log.push_back("sprite"); });
    // The camera bar: the check passes, the camera answers the bar state and shows nothing.
    fake_fn(eb::camera_actor_flags_check::address, [this] {
      log.push_back("camera_bar");
      reg(R_V0) = 1;
    });
    fake_fn(eb::camera_gauge_state_get::address, [this] {
      psp_store_u8(reg(R_A1), 0);
      psp_store_u8(reg(R_A2), 0);
      reg(R_V0) = camera_state;
    });
    // The vitals: the area's mode through the area object (an unused mode).
    psp_store_u32(0x09A4F060, AREA);
    psp_store_u32(AREA, AREA + 0x10);
    psp_store_u32(AREA + 0x10, AREA + 0x20);
    psp_store_u32(AREA + 0x20 + 40, AREA + 0x100);
    psp_store_u8(AREA + 0x200 + 60, 9);
    fake_fn(AREA + 0x100, [this] {
      log.push_back("vitals");
      reg(R_V0) = AREA + 0x200;
    });
    // The party list: no other player, the plate's name and its two attribute pairs; the list is
    // seen through its texture filter, the overhead names through their attribute pair.
    fake_fn(eb::player_table_get::address, [this] { reg(R_V0) = 0; });
    fake_fn(eb::player_name_text_put::address, [this] { log.push_back("party"); });
    // The area map (translated): no monster, no map, an empty display list; seen through the
    // sheet window's texture.
    fake_fn(eb::ui_texture_bind::address, [this] { log.push_back("map"); });
    psp_store_u32(0x08A62C40, GFX);
    psp_store_u32(GFX + 0x80198, GFX + 0x198);
    psp_store_u32(0x09CE470C, AREA + 0x300);
    fake_fn(eb::text_set_attr_pair::address, [this] {
      if (reg(R_A1) == 16) log.push_back("pair " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    psp_store_u32(0x09C121B0, AREA + 0x400);
    psp_store_u32(CHAR + 4, 1);
    for (u32 t = 0; t < 4; ++t) psp_store_u16(CTX + 1388 + 2 * t, 0xFFFF);  // no chime rings
    // The weapon gauge's level.
    fake_fn(eb::equip_value_compute::address, [this] {
      log.push_back("gauge");
      reg(R_V0) = 0;
    });
    for (u32 quiet : std::vector<u32>{eb::ui_sprite_draw_scaled::address, eb::ui_rotated_quad_draw::address,
                      game::game_task::data_block_entry_lookup::address, eb::text_set_position::address,
                      eb::actor_effect_bits_get::address, eb::ge_texfilter_emit::address,
                      eb::player_skill_value_get::address, eb::object_half_table_test::address,
                      eb::pouch_count_item::address, eb::gfx_chain_append::address, eb::ui_sprite_draw_quad::address,
                      eb::ui_sprite_draw_tinted::address, eb::ui_fill_rect::address, eb::game_data_table1_record::address,
                      eb::text_printf_attr::address, eb::ui_info_panel_draw::address,
                      eb::ui_sprite_draw_scaled_rgb::address, eb::ui_sprite_draw_rgb_stackidx::address,
                      eb::text_x_centered::address, eb::text_printf_attr::address, eb::sprintf::address,
                      eb::ui_icon_draw_by_kind::address, eb::text_set_attr_302::address,
                      eb::text_measure_lines::address, eb::text_printf_layout::address,
                      eb::text_string_width::address, eb::text_printf::address, eb::ui_highlight_bar_draw::address,
                      eb::game_data_table0_record::address, eb::ui_sprite_draw_at::address,
                      eb::ui_sprite_draw_stretched::address, eb::ui_fill_rect::address,
                      game::game_task::local_player_status_timer_test::address}) {
      fake_fn(quiet, [this] { reg(R_V0) = 0; });
    }
    fake_fn(eb::start_menu_list_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("list");
    });
    fake_fn(eb::text_set_layer::address, [this] {
      EXPECT_EQ(reg(R_A0), TS);
      log.push_back("text " + std::to_string(reg(R_A1)) + " layer " +
                    std::to_string(psp_load_u8(CTX + 1332)));
    });
    fake_fn(eb::save_flag_6af1a_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = mode;
    });
    psp_store_u8(CTX + 4524, 1);        // the prompt box is in
    psp_store_u32(CHAR + 1040, 0x8);    // the load panel asks for its marker
  }
  void pass(u32 address) {
    log.clear();
    reg(R_A0) = CTX;
    call(address);
  }
  std::vector<std::string> log;
  u32 mode = 0, camera_state = 0;
};

TEST_F(InterfacePassTest, HudPassFullAndReducedSets) {
  struct Case {
    u32 mode, reduced, bar, kind;
    std::vector<std::string> log;
  };
  const std::vector<std::string> head = {"text 0 layer 9", "emit", "camera_bar"};
  auto with = [&](std::vector<std::string> tail) {
    std::vector<std::string> v = head;
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
  };
  // The vitals draw their two end caps, the level gauge its sprite.
  const std::vector<std::string> full = {"dial",   "vitals", "sprite",     "sprite", "gauge",
                                         "sprite", "pair 16 14", "party", "pair 16 14"};
  const Case cases[] = {
      {1, 0, 0, 1, {}},
      {0x101, 0, 0, 8, {}},
      {0x100, 0, 0, 2, with(full)},
      {0, 1, 0, 1, with({"rounds"})},
      {0, 1, 0, 5, with({"rounds"})},
      {0, 1, 0, 8, with({})},
      {0, 1, 0xFF, 1, with({})},
      {0, 1, 1, 5, with({})},
  };
  for (const Case& c : cases) {
    mode = c.mode;
    camera_state = c.bar;
    psp_store_u8(CTX + 1332, 3);
    psp_store_u8(CTX + 1499, c.reduced);
    psp_store_u8(CHAR + 488, c.kind);
    psp_store_u8(CHAR + 4354, 0x5A);  // the mark history takes the counter for kind 8
    psp_store_u8(CTX + 4516, 0);
    pass(eb::hud_layer_draw::address);
    EXPECT_EQ(log, c.log) << c.mode << " " << c.reduced << " " << c.bar << " " << c.kind;
    EXPECT_EQ(psp_load_u8(CTX + 1332), c.log.empty() ? 3u : 9u);
    EXPECT_EQ(psp_load_u8(CTX + 4516), !c.log.empty() && c.kind == 8 ? 0x5Au : 0u);
  }
}

TEST_F(InterfacePassTest, MenuPassDrawsOneThingThenThePromptBox) {
  struct Case {
    u32 mode, list_on, map_only, window, menu, sub, cursor, status, tally, second;
    std::vector<std::string> body;
  };
  const Case cases[] = {
      {1, 0, 1, 1, 1, 1, 4, 0, 0, 4, {}},
      {1, 1, 0, 0, 1, 1, 4, 0, 0, 4, {"info", "list_window"}},
      {1, 1, 0, 0, 1, 1, 3, 0, 0, 0, {"list_window"}},
      {1, 1, 0, 0, 0, 1, 4, 0, 0, 0, {"list_window"}},
      {1, 1, 0, 0, 1, 0, 4, 0, 0, 0, {"list_window"}},
      {0, 0, 1, 1, 1, 1, 0, 0, 0, 0, {"map"}},
      {0, 1, 1, 1, 1, 1, 0, 0, 0, 0, {}},
      {0, 0, 0, 3, 1, 1, 0, 0, 0, 4, {"window"}},
      {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, {"list", "option"}},
      {0, 0, 0, 0, 1, 0, 0, 0, 0, 4, {"list", "option", "state"}},
      {0, 0, 0, 0, 1, 2, 0, 0, 0, 4, {"state"}},
      {0, 0, 0, 0, 1, 1, 11, 0, 0, 4, {"state"}},
      {0, 0, 0, 0, 1, 1, 11, 0, 0, 3, {}},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 4, {"map", "selector"}},
      {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, {}},
      {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, {}},
  };
  for (const Case& c : cases) {
    mode = c.mode;
    psp_store_u32(GS + 0x6AF14, c.list_on ? 0x100 : 0xEFF);
    psp_store_u8(CTX + 1540, c.map_only);
    psp_store_u8(CTX + 1327, c.window);
    psp_store_u8(CTX + 1325, c.menu);
    psp_store_u8(CTX + 1404, c.sub);
    psp_store_u8(CTX + 1405, c.cursor);
    psp_store_u32(CHAR + 1556, c.status);
    psp_store_u8(CTX + 1364, c.tally);
    psp_store_u32(CTX + 1512, c.second);
    pass(eb::menu_layer_draw::address);
    std::vector<std::string> want = {"text 1 layer 10", "emit"};
    for (const auto& e : c.body) {
      if (e == "selector") {
        // The compact window: its box, the plain bar's caps, the icon frame, 417 and two marks.
        for (const char* d : {"style64", "sprite", "sprite", "sprite", "sprite", "sprite", "sprite"}) want.push_back(d);
        continue;
      }
      want.push_back(e);
      if (e == "map") want.push_back("sprite");  // the map's fixed area marker
    }
    want.push_back("prompt_box");
    EXPECT_EQ(log, want) << c.mode << c.map_only << c.window << c.menu << c.sub << c.cursor;
  }
}

TEST_F(InterfacePassTest, MenuPassPageCasesThroughThePageTable) {
  const std::pair<u32, std::string> cases[] = {
      {0x0883fc40, "page c"},    {0x0883fc50, "page table"}, {0x0883fc60, "page a"},
      {0x0883fc70, "page notice"}, {0x0883fc80, "info"},     {0x0883fc90, "page sub"},
      {0x0883fca0, "page row"},  {0x0883fcb0, "page b"},     {0x0883fcc0, "page kind"},
      {0x0883fcd0, "page line"}, {0x0883fcd8, ""},
  };
  psp_store_u8(CTX + 1325, 1);
  psp_store_u8(CTX + 1404, 1);
  for (u32 i = 0; i < 11; ++i) {
    // Every page through entry 6 of the table, and the tail through entry 10.
    psp_store_u8(CTX + 1405, i == 10 ? 10 : 6);
    psp_store_u32(0x0893115C + 4 * (i == 10 ? 10 : 6), cases[i].first);
    for (u32 second : {0u, 4u}) {
      psp_store_u32(CTX + 1512, second);
      pass(eb::menu_layer_draw::address);
      std::vector<std::string> want = {"text 1 layer 10", "emit"};
      if (!cases[i].second.empty()) want.push_back(cases[i].second);
      if (second) want.push_back("state");
      want.push_back("prompt_box");
      EXPECT_EQ(log, want) << std::hex << cases[i].first;
    }
  }
}

TEST_F(InterfacePassTest, MenuPassTailEntriesThroughThePageTable) {
  // Reached through the table inside the pass's frame: the page tail loads the second flag
  // word, its second entry tests v0 as it stands (the mode test's 0 here), and the entries after
  // the description panel and the finish go straight to the prompt box.
  struct Case {
    u32 entry;
    std::vector<std::string> body;
  };
  const Case cases[] = {
      {0x0883fcd8, {"state"}}, {0x0883fcdc, {}}, {0x0883fcf8, {}}, {0x0883fd28, {}},
  };
  psp_store_u8(CTX + 1325, 1);
  psp_store_u8(CTX + 1404, 1);
  psp_store_u8(CTX + 1405, 2);
  psp_store_u32(CTX + 1512, 4);
  for (const Case& c : cases) {
    psp_store_u32(0x0893115C + 8, c.entry);
    pass(eb::menu_layer_draw::address);
    std::vector<std::string> want = {"text 1 layer 10", "emit"};
    want.insert(want.end(), c.body.begin(), c.body.end());
    want.push_back("prompt_box");
    EXPECT_EQ(log, want) << std::hex << c.entry;
  }
}

TEST_F(InterfacePassTest, TopPassItemPanelBoxTallyAndPromptPanel) {
  struct Case {
    u32 mode, map_only, window, menu, prompt;
    std::vector<std::string> log;
    bool tally;  // seen through the HUD bits the closed tally clears
    u32 prompt_after;
  };
  // The item panel: its header bar and its two marks, four sprites.
  const std::vector<std::string> head = {"text 2 layer 11", "emit", "sprite", "sprite", "sprite", "sprite"};
  auto with = [&](std::vector<std::string> tail) {
    std::vector<std::string> v = head;
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 0x80, {}, false, 0x80},
      // The item box screen: its title (a text line) and its marker sprite.
      {0, 0, 0, 0, 0, with({"page line", "sprite"}), true, 0},
      {0, 0, 0, 0, 0x80, with({"page line", "sprite", "prompt_panel"}), true, 0},
      {0, 1, 0, 0, 0, with({}), false, 0},
      {0, 0, 1, 0, 1, with({"prompt_panel"}), false, 0},
      {0, 0, 0, 2, 0, with({}), false, 0},
  };
  for (const Case& c : cases) {
    mode = c.mode;
    psp_store_u8(CTX + 1540, c.map_only);
    psp_store_u8(CTX + 1327, c.window);
    psp_store_u8(CTX + 1325, c.menu);
    psp_store_u8(CTX + 1520, c.prompt);
    psp_store_u32(CTX + 1320, 0x2);   // the item panel draws its two marks
    psp_store_u32(CTX + 4500, 0xFF);
    psp_store_u32(CHAR + 1556, 0x2);  // the item box screen is open
    pass(eb::hud_top_layer_draw::address);
    EXPECT_EQ(log, c.log) << c.mode << c.map_only << c.window << c.menu;
    EXPECT_EQ(psp_load_u32(CTX + 4500), c.tally ? 0xCCu : 0xFFu);
    EXPECT_EQ(psp_load_u8(CTX + 1520), c.prompt_after);
  }
}

}  // namespace
