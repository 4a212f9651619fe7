// The scene-select menus' object: opening, the handler and its installing rule, reset, close,
// the small entries, and the availability of the six-entry menu's entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/scene_select_menu.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"
#include "game_records/lobby_task/globals.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace lt = game::lobby_task;

// MENU is an offset inside the lobby object, so the menu and the lobby context share one block of
// guest memory. The other addresses are free areas 0x10000 apart; SetUp stores them in the pointer
// globals, and the guest routines then find the test's objects there.
constexpr u32 MENU = LOBBY_STATICS_OBJECT + 0x12C74, STATE = 0x08C00000, WORK = 0x08C10000;
constexpr u32 CONDITIONS = 0x08C20000, STATE_WORD = 0x08C30000;
// Jump targets of the availability switch, in entry order. By the results below, entry 0 is always
// available, 1 asks condition 5, 2 the state word, 3 condition 7, 4 the record check, and 5 is
// refused.
constexpr u32 CASES[6] = {0x09a63938, 0x09a63940, 0x09a6395c, 0x09a63974, 0x09a63990, 0x09a639ac};

// Runs the real menu routines on prepared guest memory. The null test and the sound call are
// replaced by fakes that record their arguments, so a test checks both the stored state and what
// was asked on the way.
class SceneMenuTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_STATICS_OBJECT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, STATE_WORD);
    // Stands in for the null test of a three-word handler by OR-ing the words, so one set bit
    // anywhere makes it non-null. The offset from sp is kept because each handler copy has its own
    // frame slot, which tells a test which store path ran.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      tested_at = reg(R_A0) - reg(R_SP);
      reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0 ? 1 : 0;
      EXPECT_LT(reg(R_A0), STACK_TOP) << "the copy lies in a frame or in the menu";
    });
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      sounds.push_back(reg(R_A1));
    });
  }
  // Writes the three words of a handler at any guest address: the constants in the module's data
  // that the routines install from, or the menu's own slot at MENU + 4.
  void handler_at(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  // The installed handler, bytes +4 to +15 of the menu, read as one value so that a partial store
  // fails the comparison.
  std::vector<u32> handler() {
    return {psp_load_u32(MENU + 4), psp_load_u32(MENU + 8), psp_load_u32(MENU + 12)};
  }
  // Calls a routine with the menu in a0 and one optional argument in a1. The result is whatever v0
  // holds, so it means something only for routines that return a value.
  u32 run(u32 routine, u32 a1 = 0) {
    reg(R_A0) = MENU;
    reg(R_A1) = a1;
    call(routine);
    return reg(R_V0);
  }
  // Grows over all runs of a test; the opening test counts on that, while the six-entry menu's
  // step clears it first.
  std::vector<u32> sounds;
  u32 tested_at = 0;  // where the null test found its words, from the caller's sp
};

// The opening takes the low byte of a1 as the entry, and turns entry 3 into 4 when bit 0 of the
// work area's flags is set. So 0x103 with flags 1 gives 4, 3 with flags 2 stays 3, and 2 with
// flags 1 stays 2.
TEST_F(SceneMenuTest, OpeningStoresTheEntryAndTheFirstHandler) {
  // The constant the opening installs from. Its first word is 0, yet the handler counts as
  // non-null because of the other two.
  handler_at(0x09B02D60, 0, 0xFFFFFFFF, 0x09A00000);
  struct Case { u32 a1, network, entry; } const CASES_[] = {
      {3, 0, 3}, {3, 1, 4}, {0x103, 1, 4}, {2, 1, 2}, {7, 1, 7}, {3, 2, 3},  // only bit 0 is network play
  };
  for (const auto& c : CASES_) {
    psp_store_u32(WORK + WORK_AREA_FLAGS, c.network);
    run(lt::scene_menu_open::address, c.a1);
    EXPECT_EQ(psp_load_u8(MENU + SCENE_SELECT_MENU_ENTRY), c.entry) << c.a1 << " " << c.network;
  }
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE), 55u);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY), 1u);
  EXPECT_EQ(handler(), (std::vector<u32>{0, 0xFFFFFFFF, 0x09A00000}));
  // Six cases, one sound 9 for each opening.
  EXPECT_EQ(sounds, std::vector<u32>(6, 9));
  EXPECT_EQ(tested_at, 20u);  // the copy in the frame, +20..+31
}

// The reset clears the cursor in any case, but replaces the handler only when its constant is
// non-null. An all-zero constant therefore leaves 1, 2, 3 in place.
TEST_F(SceneMenuTest, ANullConstantKeepsTheHandler) {
  handler_at(MENU + 4, 1, 2, 3);
  handler_at(0x09B02D70, 0, 0, 0);
  psp_store_u8(MENU + SCENE_SELECT_MENU_CURSOR, 4);
  run(lt::scene_menu_reset::address);
  EXPECT_EQ(psp_load_u8(MENU + SCENE_SELECT_MENU_CURSOR), 0u);
  EXPECT_EQ(handler(), (std::vector<u32>{1, 2, 3}));
  handler_at(0x09B02D70, 0, 0, 0x80000000);  // bits count, not values
  run(lt::scene_menu_reset::address);
  EXPECT_EQ(handler(), (std::vector<u32>{0, 0, 0x80000000}));
  EXPECT_EQ(tested_at, 20u);
}

// Unlike the reset, the close copies the null constant without testing it, which is how the menu
// ends up with no handler. It also clears the lobby's mode and busy byte.
TEST_F(SceneMenuTest, CloseStoresItsHandlerEvenWhenNull) {
  handler_at(MENU + 4, 1, 2, 3);
  handler_at(NULL_MEMBER_POINTER, 0, 0, 0);
  // 56 rather than the 55 that the opening stores: the close clears the mode without depending on
  // that value.
  psp_store_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE, 56);
  psp_store_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY, 1);
  run(lt::scene_menu_close::address);
  EXPECT_EQ(handler(), (std::vector<u32>{0, 0, 0}));
  EXPECT_EQ(psp_load_u32(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_BUSY), 0u);
}

// With a null handler nothing is called. Otherwise the call helper gets the address of the three
// words in t9 and the menu in a0, and its result comes back unchanged as the routine's own.
TEST_F(SceneMenuTest, RunningTheHandler) {
  fake_fn(eb::member_function_pointer_call::address, [this] {
    EXPECT_EQ(reg(R_T9), MENU + 4);
    EXPECT_EQ(reg(R_A0), MENU);
    reg(R_V0) = 0x77;
  });
  // The null case runs first, so the call count is still 0 here and exactly 1 after the second
  // run.
  handler_at(MENU + 4, 0, 0, 0);
  run(lt::scene_menu_run_handler::address);
  EXPECT_EQ(calls(eb::member_function_pointer_call::address), 0u);
  handler_at(MENU + 4, 0, 0xFFFFFFFF, 0x09A62EF8);
  EXPECT_EQ(run(lt::scene_menu_run_handler::address), 0x77u);
  EXPECT_EQ(calls(eb::member_function_pointer_call::address), 1u);
}

TEST_F(SceneMenuTest, SmallEntries) {
  // Kinds 0 to 4 are valid and only the low byte is looked at: 0x104 counts as 4, while 0x1FF
  // counts as 255 and is refused.
  for (u32 e : {0u, 1u, 4u, 0x104u}) EXPECT_EQ(run(lt::scene_menu_kind_valid::address, e), 1u) << e;
  for (u32 e : {5u, 255u, 0x1FFu}) EXPECT_EQ(run(lt::scene_menu_kind_valid::address, e), 0u) << e;
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 0xBEEF);
  run(lt::scene_menu_area_id_copy::address);
  EXPECT_EQ(psp_load_u16(MENU + SCENE_SELECT_MENU_AREA_ID), 0xBEEFu);
  // A fill pattern shows what the clear leaves alone. Only bytes 0, 1, 22 and 23 become 0, so the
  // handler at +4 to +15 survives a clear.
  for (u32 k = 0; k < 24; ++k) psp_store_u8(MENU + k, 0x5A);
  run(lt::scene_menu_clear::address);
  for (u32 k = 0; k < 24; ++k) {
    const bool cleared = k == 0 || k == 1 || k == 22 || k == 23;
    EXPECT_EQ(psp_load_u8(MENU + k), cleared ? 0u : 0x5Au) << k;
  }
}

// Adds the switch table and fakes for the three sources of an entry's availability, with answers
// the tests can change between calls.
class AvailabilityTest : public SceneMenuTest {
 protected:
  void SetUp() override {
    SceneMenuTest::SetUp();
    // The guest routine jumps through this table, so a test can give an entry another rule by
    // storing another case address in its word.
    for (u32 k = 0; k < 6; ++k) psp_store_u32(0x09B0E550 + 4 * k, CASES[k]);
    // Condition 5 has its own answer and every other id gets condition7. The ids are logged to
    // show which entries ask at all.
    fake_fn(gs::id_condition_checks::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      conditions.push_back(reg(R_A1));
      reg(R_V0) = reg(R_A1) == 5 ? condition5 : condition7;
    });
    fake_fn(gs::game_state_word_696f4_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE_WORD);
      reg(R_V0) = state_word;
    });
    fake_fn(eb::record_op1_check::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = record;
    });
  }
  u32 available(u32 e) { return run(lt::scene_menu_entry_available::address, e); }
  // Starting answers with bits above the low byte: 0x201 still counts as yes because its low byte
  // is 1, while 0x100 counts as no because its low byte is 0.
  u32 condition5 = 1, condition7 = 0x100, state_word = 0x201, record = 1;
  std::vector<u32> conditions;
};

// Walks the switch with the default answers, then changes one source at a time. An answer's low
// byte only has to be non-zero for the conditions, but the record check must give 1: a record of 2
// refuses entry 4.
TEST_F(AvailabilityTest, CasesByEntry) {
  EXPECT_EQ(available(0), 1u);
  EXPECT_EQ(available(1), 1u);
  EXPECT_EQ(available(2), 1u);      // 0x201: the low byte counts
  EXPECT_EQ(available(3), 0u);      // 0x100
  EXPECT_EQ(available(4), 1u);
  EXPECT_EQ(available(5), 0u);      // none
  EXPECT_EQ(available(0x104), 1u);  // the low byte
  record = 2;
  EXPECT_EQ(available(4), 0u);      // exactly 1
  psp_store_u32(0x09B0E550 + 4 * 5, CASES[0]);
  EXPECT_EQ(available(5), 1u);      // the table decides
  for (u32 e : {6u, 7u, 255u}) EXPECT_EQ(available(e), 0u) << e;  // no table read
  condition5 = 0;
  EXPECT_EQ(available(1), 0u);
  // The low byte 0xFE is non-zero, so the entry is available, and the routine still returns a
  // plain 1.
  condition7 = 0x1FE;
  EXPECT_EQ(available(3), 1u);  // exactly 1
  condition5 = 0x80;
  EXPECT_EQ(available(1), 1u);
  // Only entries 1 and 3 ask a condition, in the order called above. Entry 5 adds none even after
  // it is sent to the first case.
  EXPECT_EQ(conditions, (std::vector<u32>{5, 7, 5, 7, 5}));
}

// The move table has one byte per pair at 6 * current + entry, and a 0 there refuses the move. The
// entry must also be available, and choosing the current entry again needs a non-zero setting: 4
// to 4 fails with 0 and passes with 1 or 0x80.
TEST_F(AvailabilityTest, SelectableByTheMoveTable) {
  for (u32 k = 0; k < 36; ++k) psp_store_u8(0x09B02D40 + k, 1);
  for (u32 i = 0; i < 6; ++i) psp_store_u8(0x09B02D40 + 6 * 2 + i, 0);  // row 2 refuses everything
  // Makes entry 5 available, so that the last case, 0x105 read as entry 5, can give 1.
  psp_store_u32(0x09B0E550 + 4 * 5, CASES[0]);
  for (u32 i = 0; i < 6; ++i) psp_store_u8(0x09B02D40 + i, i == 1 ? 1 : 0);  // from entry 0 only entry 1
  struct Case { u32 current, entry, setting, result; } const CASES_[] = {
      {0, 1, 0, 1}, {0, 0, 0, 0}, {0, 2, 0, 0}, {1, 0, 0, 1}, {2, 1, 0, 0}, {0, 3, 0, 0},  // entry 3 not available
      {4, 4, 0, 0}, {4, 4, 1, 1}, {4, 4, 0x80, 1}, {3, 4, 0, 1}, {4, 0x105, 0, 1},
  };
  for (const Case& c : CASES_) {
    SCOPED_TRACE(testing::Message() << c.current << " " << c.entry << " " << c.setting);
    psp_store_u8(MENU + SCENE_SELECT_MENU_ENTRY, c.current);
    psp_store_u8(STATE + GAME_STATE_SETTING_SWITCH, c.setting);
    EXPECT_EQ(run(lt::scene_menu_entry_selectable::address, c.entry), c.result);
  }
}

// Fixture for the two-column grid. Sounds, draws and mode requests go into one log, so the tests
// check their order as well as their arguments.
class GridStepTest : public SceneMenuTest {
 protected:
  static constexpr u32 SESSION = 0x08C40000, CONTROLLER = 0x08C50000, SOUNDS = 0x08C60000, TABLE20 = 0x08C70000;
  void SetUp() override {
    SceneMenuTest::SetUp();
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(NETLINK_PEER_TABLE_PTR, CONTROLLER);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // Entry k of the menu gets code 10 + k, so a code seen in the log shows which entry was read.
    for (u32 k = 0; k < 6; ++k) psp_store_u8(0x09B02D38 + k, 10 + k);
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 0u);
      // The remaining arguments must be 0. Eight go in registers a0 to t3, so the word at sp is
      // the ninth.
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log.push_back("sound " + std::to_string(reg(R_A2)));
    });
    fake_fn(lt::grid_list_panel_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTROLLER);
      log.push_back("draw " + std::to_string(static_cast<s32>(reg(R_A1))));
    });
    // Records are 20 bytes apart, indexed by the entry code: code 12 lies at +240.
    fake_fn(lt::lobby_table20_entry::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      reg(R_V0) = TABLE20 + 20 * reg(R_A1);
    });
    fake_fn(lt::ctl_request_mode16::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
      log.push_back("mode16 " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
  }
  // Sets up one frame's input (position p, entry count n, the two pad words), runs the step and
  // returns the new position. It is sign-extended because the byte can hold negative positions.
  u32 step(u32 p, u32 n, u32 directions, u32 pressed = 0) {
    psp_store_u8(SESSION + 0xEE0, n);
    psp_store_u8(STATE + GAME_STATE_GRID_ENTRY, p);
    psp_store_u32(PAD_LATCHED_PTR, directions);
    psp_store_u32(PAD_PRESSED_WORD, pressed);
    log.clear();
    run(lt::scene_menu_grid_step::address);
    return kit::sext8(psp_load_u8(STATE + GAME_STATE_GRID_ENTRY));
  }
  std::vector<std::string> log;
};

// The first column holds h = n / 2 entries, rounded toward zero, and the second the rest. With n =
// 7, h is 3, so the columns are 0 to 2 and 3 to 6: up from 3 wraps to 6, down from 6 to 3, and
// 0x20 and 0x80 move by h.
TEST_F(GridStepTest, MovesInTwoColumns) {
  struct Case { u32 n, p, d, result; } const CASES_[] = {
      {6, 0, 0x10, 2}, {6, 3, 0x10, 5}, {6, 2, 0x40, 0}, {6, 5, 0x40, 3}, {6, 1, 0x20, 4}, {6, 4, 0x80, 1},
      {6, 1, 0x10, 0}, {6, 1, 0x40, 2},
      {7, 6, 0x40, 3}, {7, 3, 0x10, 6}, {7, 2, 0x20, 5}, {7, 6, 0x80, 3},
      {2, 0, 0x40, 0},  // h - 1 is 0: the first test wins
      {6, 1, 0x50, 0},  // up before down
      {0xFB, 0, 0x10, 0xFFFFFFFD},  // n = -5: h = (n + 1) >> 1 = -2, up from 0 gives h - 1
  };
  for (const auto& c : CASES_) {
    SCOPED_TRACE(testing::Message() << c.n << " " << c.p << " " << c.d);
    // Confirm is held in every case, yet the log shows only the move and the draw: a direction
    // wins over confirm.
    EXPECT_EQ(step(c.p, c.n, c.d, 0x4000), c.result);
    EXPECT_EQ(log, (std::vector<std::string>{"sound 23", "draw " + std::to_string(static_cast<s32>(c.result))}));
  }
}

// Confirm requests the mode of the menu cursor's entry, not of the grid position, and wins when
// cancel is pressed too. The grid is still drawn with its position in each of these steps.
TEST_F(GridStepTest, ConfirmCancelAndNothing) {
  handler_at(0x09B02DB0, 0, 0xFFFFFFFF, 0x1111);
  handler_at(0x09B02DC0, 0, 0xFFFFFFFF, 0x2222);
  psp_store_u8(MENU + SCENE_SELECT_MENU_CURSOR, 2);
  // Cursor 2 gives code 12. Bit 0 of the record's byte +2 becomes the request's last argument: 3
  // gives 1, and 2 below gives 0.
  psp_store_u8(TABLE20 + 20 * 12 + 2, 3);  // entry code 12, bit 0 of byte +2 set
  EXPECT_EQ(step(4, 6, 0, 0x6000), 4u);
  EXPECT_EQ(log, (std::vector<std::string>{"mode16 12 1", "sound 19", "draw 4"}));
  EXPECT_EQ(psp_load_u8(CONTROLLER + SCENE_REQUEST_CONTROLLER_MAIN_SELECT), 1u);
  EXPECT_EQ(handler(), (std::vector<u32>{0, 0xFFFFFFFF, 0x1111}));
  EXPECT_EQ(tested_at, 52u);
  psp_store_u8(TABLE20 + 20 * 12 + 2, 2);
  step(4, 6, 0, 0x4000);
  EXPECT_EQ(log, (std::vector<std::string>{"mode16 12 0", "sound 19", "draw 4"}));
  // Cleared so that the check after cancel shows that cancel does not set it.
  psp_store_u8(CONTROLLER + SCENE_REQUEST_CONTROLLER_MAIN_SELECT, 0);
  step(4, 6, 0, 0x2000);
  EXPECT_EQ(log, (std::vector<std::string>{"sound 20", "draw 4"}));
  EXPECT_EQ(handler(), (std::vector<u32>{0, 0xFFFFFFFF, 0x2222}));
  EXPECT_EQ(tested_at, 40u);
  EXPECT_EQ(psp_load_u8(CONTROLLER + SCENE_REQUEST_CONTROLLER_MAIN_SELECT), 0u);
  // Neither confirm nor cancel: no sound, only the draw, which receives the position byte 0xFF as
  // -1.
  step(0xFF, 6, 0, 0x1000);
  EXPECT_EQ(log, (std::vector<std::string>{"draw -1"}));
}

// Fixture for the six-entry menu. Every entry starts available and every move allowed, so a
// refusal in a test comes from what that test changes.
class SixMenuTest : public AvailabilityTest {
 protected:
  static constexpr u32 CONTROLLER = 0x08C50000, TABLE20 = 0x08C70000, MC = 0x08C80000, TS = 0x08C90000;
  static constexpr u32 TEXTS = 0x09000000;
  void SetUp() override {
    AvailabilityTest::SetUp();
    psp_store_u32(NETLINK_PEER_TABLE_PTR, CONTROLLER);
    psp_store_u32(MENU_CONTEXT_PTR, MC);
    psp_store_u32(TEXT_SYSTEM_PTR, TS);
    for (u32 k = 0; k < 6; ++k) psp_store_u8(0x09B02D38 + k, 10 + k);
    for (u32 k = 0; k < 36; ++k) psp_store_u8(0x09B02D40 + k, 1);
    psp_store_u32(0x09B0E550 + 4 * 5, CASES[0]);
    condition7 = 1;
    // Makes a fake that only logs a name. It keeps the pointer, so the name must outlive the
    // fixture, as a string literal does.
    const auto logged = [this](const char* name) { return [this, name] { log.push_back(name); }; };
    fake_fn(eb::buttons_unless_blocked::address, [this] { reg(R_V0) = buttons; });
    fake_fn(lt::lobby_table20_entry::address, [this] { reg(R_V0) = TABLE20 + 20 * reg(R_A1); });
    fake_fn(lt::ctl_request_mode16::address, [this] {
      log.push_back("mode16 " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(lt::ctl_request_mode41::address, logged("mode41"));
    // Deliberately adds 1 without wrapping, so a stored 6 proves that the step keeps the helper's
    // result as it is.
    fake_fn(lt::cursor_step_wrap::address, [this] {
      EXPECT_EQ(reg(R_A2), 6u);
      reg(R_V0) = kit::add(reg(R_A1), 1);
    });
    fake_fn(eb::text_set_layer::address, [this] {
      EXPECT_EQ(reg(R_A0), TS);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("layer");
    });
    fake_fn(eb::ui_emit_2d_state::address, logged("2d"));
    fake_fn(eb::ui_layout_copy_offset::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x09B02DE0u);
      EXPECT_EQ(reg(R_A2), 1u);
      psp_store_u16(reg(R_A0) + 0, 20);
      psp_store_u16(reg(R_A0) + 4, 200);
      psp_store_u16(reg(R_A0) + 12, 30);
      psp_store_u16(reg(R_A0) + 14, 40);
      psp_store_u16(reg(R_A0) + 16, 12);
    });
    // A text's address is TEXTS plus its message id, so the other fakes can turn a pointer back
    // into an id.
    fake_fn(lt::lobby_msg_text::address, [this] { reg(R_V0) = TEXTS + reg(R_A1); });
    fake_fn(eb::text_string_width::address, [this] {
      EXPECT_EQ(reg(R_A0), TS);
      widths.push_back(reg(R_A1) - TEXTS);
      reg(R_V0) = 10;
    });
    fake_fn(eb::ui_window_draw::address, [this] {
      EXPECT_EQ(reg(R_A2), TEXTS + 99);  // the title
      log.push_back("window " + std::to_string(static_cast<s32>(reg(R_A3))) + " title x " +
                    std::to_string(psp_load_u16(reg(R_A1) + 36)));
    });
    fake_fn(eb::text_printf_attr::address, [this] {
      EXPECT_EQ(reg(R_T0), 0x09B02E00u);
      log.push_back("row " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T1) - TEXTS));
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x4321u);
      reg(R_V0) = TEXTS + 0x1000;
    });
    psp_store_u16(0x089AC578, 0x4321);
    fake_fn(eb::ui_sprite_draw::address, [this] {
      log.push_back("sprite " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    // Row k reads 20 + k here and uses it as an index into the halfwords below, which gives
    // message 120 + k. Index 32 of those is then overwritten with 99 for the title.
    for (u32 k = 0; k < 6; ++k) psp_store_u8(0x09B02DF8 + k, 20 + k);
    for (u32 k = 0; k < 40; ++k) psp_store_u16(0x09B05238 + 2 * k, 100 + k);
    psp_store_u16(0x09B05278, 99);
    for (u32 k = 0; k < 7; ++k) psp_store_u16(0x09B02DD0 + 2 * k, 50 + k);
  }
  // Clears both logs first, so each check sees one step only.
  void step(u32 pad) {
    buttons = pad;
    log.clear();
    sounds.clear();
    run(lt::scene_menu_six_step::address);
  }
  u32 buttons = 0;
  std::vector<std::string> log;
  std::vector<u32> widths;
};

// Confirm on another entry requests its mode, clears the main select byte and installs the handler
// from 0x09B02D90; on the current entry it only installs the one from 0x09B02D80. None of these
// steps draws.
TEST_F(SixMenuTest, ConfirmRequestsOrHandsOver) {
  handler_at(0x09B02D80, 0, 0xFFFFFFFF, 0x80);
  handler_at(0x09B02D90, 0, 0xFFFFFFFF, 0x90);
  handler_at(0x09B02DA0, 0, 0xFFFFFFFF, 0xA0);
  psp_store_u8(MENU + SCENE_SELECT_MENU_ENTRY, 0);
  psp_store_u8(MENU + SCENE_SELECT_MENU_CURSOR, 1);
  psp_store_u8(TABLE20 + 20 * 11 + 2, 1);
  psp_store_u8(CONTROLLER + SCENE_REQUEST_CONTROLLER_MAIN_SELECT, 7);
  step(0x6000);  // confirm wins over cancel
  EXPECT_EQ(sounds, std::vector<u32>{0});
  EXPECT_EQ(log, std::vector<std::string>{"mode16 11 1"});
  EXPECT_EQ(psp_load_u8(CONTROLLER + SCENE_REQUEST_CONTROLLER_MAIN_SELECT), 0u);
  EXPECT_EQ(handler(), (std::vector<u32>{0, 0xFFFFFFFF, 0x90}));
  EXPECT_EQ(tested_at, 40u);
  // The current entry: no request, the other handler.
  psp_store_u8(CONTROLLER + SCENE_REQUEST_CONTROLLER_MAIN_SELECT, 7);
  psp_store_u8(MENU + SCENE_SELECT_MENU_ENTRY, 1);
  step(0x4000);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(CONTROLLER + SCENE_REQUEST_CONTROLLER_MAIN_SELECT), 7u);
  EXPECT_EQ(handler(), (std::vector<u32>{0, 0xFFFFFFFF, 0x80}));
  EXPECT_EQ(tested_at, 28u);
  // Code 0xFF: mode 41, even on the current entry.
  psp_store_u8(0x09B02D38 + 1, 0xFF);
  step(0x4000);
  EXPECT_EQ(log, std::vector<std::string>{"mode41"});
  EXPECT_EQ(psp_load_u8(CONTROLLER + SCENE_REQUEST_CONTROLLER_MAIN_SELECT), 0u);
  EXPECT_EQ(handler(), (std::vector<u32>{0, 0xFFFFFFFF, 0x90}));
  // Cancel: sound 3, the cancel handler, nothing drawn.
  step(0x2000);
  EXPECT_EQ(sounds, std::vector<u32>{3});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(handler(), (std::vector<u32>{0, 0xFFFFFFFF, 0xA0}));
  EXPECT_EQ(tested_at, 52u);
}

// A refused confirm plays sound 7, keeps the handler and still draws the menu. A direction moves
// the cursor and draws in the same step.
TEST_F(SixMenuTest, RefusedConfirmAndMovingDraw) {
  psp_store_u8(MENU + SCENE_SELECT_MENU_CURSOR, 5);  // entry 5: the table says "none"
  psp_store_u32(0x09B0E550 + 4 * 5, CASES[5]);
  handler_at(MENU + 4, 1, 2, 3);
  step(0x4000);
  EXPECT_EQ(sounds, std::vector<u32>{7});
  EXPECT_EQ(handler(), (std::vector<u32>{1, 2, 3}));
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "layer");  // drawn
  step(0x10);
  EXPECT_EQ(psp_load_u8(MENU + SCENE_SELECT_MENU_CURSOR), 6u);  // what cursor_step_wrap gave
  EXPECT_EQ(log[0], "layer");
}

// A row the move table refuses keeps its text and gets attribute 10; an unavailable entry gets 10
// and message 137 instead of its own. Rows are 16 apart, starting at y 40.
TEST_F(SixMenuTest, Drawing) {
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 3);
  psp_store_u8(0x09B0FF90, 0);
  psp_store_u8(MENU + SCENE_SELECT_MENU_ENTRY, 2);
  // Read as a signed byte, so the window receives -1.
  psp_store_u8(MENU + SCENE_SELECT_MENU_CURSOR, 0xFF);
  for (u32 i = 0; i < 6; ++i) psp_store_u8(0x09B02D40 + 12 + i, i == 1 ? 0 : 1);  // row 2 refuses entry 1
  psp_store_u32(0x09B0E550 + 4 * 5, CASES[5]);  // entry 5 unavailable
  log.clear();
  run(lt::scene_menu_six_draw::address);
  // Language 3 picks halfword 50 + 3. It is stored 8 bytes into the layout at 0x09B02DE0, and the
  // byte at 0x09B0FF90 then marks it as done.
  EXPECT_EQ(psp_load_u16(0x09B02DE8), 53u);  // the fourth unit of the table
  EXPECT_EQ(psp_load_u8(0x09B0FF90), 1u);
  EXPECT_EQ(psp_load_u8(MC + MENU_CONTEXT_DRAW_LAYER), 10u);
  EXPECT_EQ(log, (std::vector<std::string>{"layer", "2d", "window -1 title x 85",  // 20 + (200 - 70) / 2
                                           "row 30 40 0 120", "row 30 56 10 121", "row 30 72 0 122", "row 30 88 0 123",
                                           "row 30 104 0 124", "row 30 120 10 137",
                                           "sprite 122 111 51", "row 138 113 0 4096"}));  // 20 + 200 - 70 - 28, 40 + 72
  EXPECT_EQ(widths, (std::vector<u32>{99, 0x1000}));  // the title's, then the hint's
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 5);  // set once only
  run(lt::scene_menu_six_draw::address);
  EXPECT_EQ(psp_load_u16(0x09B02DE8), 53u);
}

}  // namespace
