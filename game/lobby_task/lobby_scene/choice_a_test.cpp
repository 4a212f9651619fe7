// The info menu's choice list A: the list, the colour editor and its confirmation, the wait for
// the rebuild, the START toggle and the preview model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/paged_list.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/info_menu_state.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Each object gets its own address, far from the others, so a pointer passed in the wrong place
// fails an expectation instead of matching by chance.
constexpr u32 MENU = LOBBY_STATICS_OBJECT + 0x12B10, STATE = 0x08C00000, MC = 0x08C10000;
constexpr u32 CAMERA = 0x08C20000, MANAGER = 0x08C30000, OWN = 0x08C40000;
constexpr u32 SOUNDS = 0x08C50000, MODELS = 0x08C60000, PLAYER0 = 0x08C70000, OBJECT = 0x08D00000;
// Stand for the model's virtual functions. SetUp writes them into the display model's table at
// +16, +20 and +8, and the code under test reaches them only through that table.
constexpr u32 START_FN = 0x08F00000, FRAME_FN = 0x08F00010, DESTROY_FN = 0x08F00020;

using Log = std::vector<std::string>;

// Runs the routines on guest memory with their callees replaced. Most fakes write a line with
// their name and chosen arguments, so a test compares the order of calls as a list of strings,
// while the fixed arguments are checked inside the fakes. The lookups, the cursors and the queue
// check leave no line.
class ChoiceATest : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_STATICS_OBJECT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MC);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(CHAR_QUEUE_PTR, CHAR_QUEUE_OBJECT);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(MEMORY_OBJECT_PTR, MODELS);
    // Index 2 leads to OWN and index 0 to PLAYER0, so writes for the own character can be told
    // from reads for the preview.
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
    // Four different bytes, to show which one a row changes: row 0 is 0x44, row 1 is 0x33.
    psp_store_u32(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR, 0x11223344);
    // These two come back in the expected lines of the preview: 9 as the value of entry 0, 6 as
    // the motion argument of params.
    psp_store_u8(PLAYER0 + PLAYER_CHARACTER_PART_DEFAULT_VALUE, 9);
    psp_store_u8(PLAYER0 + PLAYER_CHARACTER_MOTION_SELECT, 6);
    psp_store_u32(DISPLAY_MODEL_VTABLE + 8, DESTROY_FN);
    psp_store_u32(DISPLAY_MODEL_VTABLE + 16, START_FN);
    psp_store_u32(DISPLAY_MODEL_VTABLE + 20, FRAME_FN);
    // The low digit is the preset's number, so 0xA0B0C002 can only have come from preset 2.
    for (u32 k = 0; k < 16; ++k) psp_store_u32(COLOUR_PRESETS + 4 * k, 0xA0B0C000 + k);
    fake_fn(eb::buttons_unless_blocked::address, [this] { reg(R_V0) = buttons; });
    logged_line(lt::lobby_menu_sound::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_STATICS_OBJECT);
    });
    // The line has bank and sound number. The check covers the five register arguments after them
    // and the ninth one, which lies on the guest stack.
    logged_line(eb::sound_effect_request::address, "effect", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      // Any other index gives 0, so a wrong one does not pass for a player.
      reg(R_V0) = reg(R_A1) == 2 ? OWN : reg(R_A1) == 0 ? PLAYER0 : 0;
    });
    logged_line(eb::menu_list_input::address, "list", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MC);
      EXPECT_EQ(reg(R_A1), MENU + INFO_MENU_STATE_LIST_A);
      EXPECT_EQ(reg(R_A3), 1u);
      const u32 l = reg(R_A1);
      if (fresh_list) {  // handed over at entry 0: selection, row and page cleared
        EXPECT_EQ(psp_load_u16(l + PAGED_LIST_SELECTED), 0u);
        EXPECT_EQ(psp_load_u8(l + PAGED_LIST_ROW), 0u);
        EXPECT_EQ(psp_load_u8(l + PAGED_LIST_PAGE), 0u);
      }
      // Works the selection out again from page and row: page 1, row 2 gives 10. A test that
      // stores a selection directly keeps it only as long as the list is not called.
      psp_store_u16(l + PAGED_LIST_SELECTED, psp_load_u8(l + PAGED_LIST_PAGE) * 8 + psp_load_u8(l + PAGED_LIST_ROW));
    });
    // One body for both cursors: "ud" moves by up and down, "lr" by left and right. It wraps at
    // the ends, so with 5 rows up from 0 gives 4 and down from 4 gives 0.
    const auto cursor = [this](const char* name) {
      return [this, name] {
        EXPECT_EQ(reg(R_A0), MC);
        const u32 count = reg(R_A3);
        u32 c = psp_load_u8(reg(R_A1));
        const u32 before = c;
        const u32 back = std::string(name) == "lr" ? 0x80 : 0x10, fwd = std::string(name) == "lr" ? 0x20 : 0x40;
        if (reg(R_A2) & back) c = c == 0 ? count - 1 : c - 1;
        else if (reg(R_A2) & fwd) c = c + 1 >= count ? 0 : c + 1;
        psp_store_u8(reg(R_A1), c);
        // Tells whether the cursor moved, which is what makes colour_edit_step end the frame.
        reg(R_V0) = c != before;
      };
    };
    fake_fn(eb::menu_cursor_input::address, cursor("ud"));
    fake_fn(eb::menu_context_input_b::address, cursor("lr"));
    logged_line(lt::char_queue_add_rebuild::address, "queue rebuild", {});
    logged_line(lt::char_queue_drop_pending::address, "queue drop", {});
    logged_line(lt::char_queue_add_part::address, "queue part", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2)) + " " +
                    std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR_QUEUE_OBJECT);
    });
    fake_fn(lt::word_is_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), CHAR_QUEUE_OBJECT);
      // 1 keeps the queue busy, 0 lets a load or a rebuild finish on the next check.
      reg(R_V0) = pending;
    });
    logged_line(eb::heap_alloc::address, "alloc", {}, [this] {
      EXPECT_EQ(reg(R_A0), MODELS + 0x80000);
      // The size is written out here, as the constant in the source is private to it; a changed
      // model size has to be changed in both places.
      EXPECT_EQ(reg(R_A1), 4368u);
      EXPECT_EQ(reg(R_A2), 16u);
      reg(R_V0) = alloc_fails ? 0 : OBJECT;
    });
    logged_line(eb::heap_free::address, "free", [](const guest_call& c) {
      // Logs "free 1" only for the model's own address, so freeing after the pointer was cleared
      // would show as "free 0".
      return c.name + " " + std::to_string(c.arg(1) == OBJECT);
    }, [this] {
      EXPECT_EQ(reg(R_A0), MODELS + 0x80000);
    });
    logged_line(eb::memset::address, "memset", {}, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 4368u);
    });
    logged_line(eb::object_state_block_init::address, "init", {}, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
    logged_line(START_FN, "start", {}, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
    logged_line(FRAME_FN, "frame", {}, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
    logged_line(DESTROY_FN, "destroy", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
    logged_line(eb::model_parts_free::address, "parts free", {}, [this] {
      EXPECT_EQ(reg(R_A0), MODELS);
      EXPECT_EQ(reg(R_A1), OBJECT);
    });
    logged_line(eb::model_parts_build::address, "parts build", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MODELS);
      EXPECT_EQ(reg(R_A1), OBJECT);
    });
    logged_line(eb::player_parts_release::address, "release group", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
    });
    logged_line(lt::model_params_set::address, "params", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2)) + " " +
                    std::to_string(c.arg(3)) + " " + std::to_string(c.arg(4)) + " " + std::to_string(c.arg(5)) +
                    " " + std::to_string(c.arg(6)) + " " + std::to_string(c.arg(7));
    }, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
    logged_line(lt::model_build_matrix::address, "matrix", {});
    logged_line(lt::model_apply_colour::address, "colour", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
  }
  // Both take an offset from the menu record and touch one byte; wider fields are loaded and
  // stored in full where they are used.
  u32 b(u32 field) { return psp_load_u8(MENU + field); }
  void set(u32 field, u32 v) { psp_store_u8(MENU + field, v); }
  u32 draw() { return psp_load_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS); }
  // The pad goes in twice: choice_a_update asks the faked button routine, while the preview step
  // reads a1. The PAD words in memory, which the channel rows use, are not set here.
  u32 run(u32 routine, u32 pad = 0) {
    buttons = pad;
    reg(R_A0) = MENU;
    reg(R_A1) = pad;
    call(routine);
    return reg(R_V0);
  }
  u32 update(u32 pad = 0) { return run(lt::choice_a_update::address, pad); }
  u32 state() { return b(INFO_MENU_STATE_CHOICE_A_STATE); }
  // Leaves the menu in the list state with an empty log. The one update is needed because init
  // stores state 0.
  void start() {
    // Eight rows a page, the same as the list fake reckons with.
    psp_store_u16(MENU + INFO_MENU_STATE_LIST_A + PAGED_LIST_ROWS_PER_PAGE, 8);
    run(lt::choice_a_init::address);
    update();
    clear_log();
  }
  u32 buttons = 0, pending = 0;
  // Set around init only: the list fake then checks that selection, row and page were cleared
  // before the list was handed over.
  bool fresh_list = false;
  bool alloc_fails = false;
};

// The fields are filled with leftovers first, so that init has to clear each of them.
TEST_F(ChoiceATest, InitAndTheList) {
  psp_store_u16(MENU + INFO_MENU_STATE_LIST_A + PAGED_LIST_SELECTED, 9);
  psp_store_u8(MENU + INFO_MENU_STATE_LIST_A + PAGED_LIST_PAGE, 2);
  psp_store_u32(MENU + INFO_MENU_STATE_PREVIEW_MODEL, OBJECT);
  psp_store_u8(MENU + INFO_MENU_STATE_LIST_A + PAGED_LIST_ROW, 3);
  set(INFO_MENU_STATE_PREVIEW_SHOWN, 1);
  psp_store_u32(MENU + INFO_MENU_STATE_PREVIEW_STATE, 2);
  fresh_list = true;
  run(lt::choice_a_init::address);
  fresh_list = false;
  EXPECT_EQ(psp_load_u16(MENU + INFO_MENU_STATE_LIST_A + PAGED_LIST_SELECTED), 0u);
  EXPECT_EQ(b(INFO_MENU_STATE_LIST_A + PAGED_LIST_ROW), 0u);
  EXPECT_EQ(b(INFO_MENU_STATE_LIST_A + PAGED_LIST_PAGE), 0u);
  EXPECT_EQ(b(INFO_MENU_STATE_PREVIEW_SHOWN), 0u);
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_PREVIEW_STATE), 0u);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 3u);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_COLOUR), 0x11223344u);
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_PREVIEW_MODEL), 0u);
  // Init's own call, made with no buttons.
  EXPECT_EQ(lines(), Log{"list 0"});
  EXPECT_EQ(update(), 2u);
  EXPECT_EQ(state(), 1u);
  clear_log();
  set(INFO_MENU_STATE_PREVIEW_SHOWN, 1);
  psp_store_u32(MENU + INFO_MENU_STATE_PREVIEW_STATE, 2);
  // The model is only an address here. The direction closes the preview before the preview step
  // runs, so nothing is called through it.
  psp_store_u32(MENU + INFO_MENU_STATE_PREVIEW_MODEL, OBJECT);
  update(0x20);  // a direction: the preview closes, the pending requests go
  EXPECT_EQ(lines(), (Log{"list 32", "queue drop"}));
  EXPECT_EQ(b(INFO_MENU_STATE_PREVIEW_SHOWN), 0u);
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_PREVIEW_STATE), 0u);
  clear_log();
  // Neither a direction nor SELECT: the list gets it, nothing is dropped and the closed preview
  // stays closed.
  update(0x1000);  // anything else reaches the list and the preview
  EXPECT_EQ(lines(), (Log{"list 4096"}));
}

TEST_F(ChoiceATest, CircleLeavesAndFreesThePreview) {
  start();
  psp_store_u32(MENU + INFO_MENU_STATE_PREVIEW_MODEL, OBJECT);
  // The table word is planted by hand, since no preview was opened to build the model; the destroy
  // call goes through it.
  psp_store_u32(OBJECT, DISPLAY_MODEL_VTABLE);
  EXPECT_EQ(update(0x2000), 2u);
  // The order is the point: parts before the object, the object before its memory, and the pointer
  // still whole at "free 1".
  EXPECT_EQ(lines(), (Log{"sound 3", "parts free", "destroy 1", "free 1", "release group 1"}));
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_PREVIEW_MODEL), 0u);
  EXPECT_EQ(state(), 4u);
  clear_log();
  set(INFO_MENU_STATE_HIDDEN, 1);
  // The usual exit would take the title bit out while hidden and leave 0, so the 1 found below
  // shows that the left state does not pass through it.
  psp_store_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS, 1);
  EXPECT_EQ(update(), 3u);
  EXPECT_EQ(update(0x4000), 3u);
  EXPECT_EQ(draw(), 1u);  // state 4 returns before the exit
  EXPECT_TRUE(lines().empty());
  // Without a preview only the staging group goes.
  set(INFO_MENU_STATE_HIDDEN, 0);
  start();
  update(0x2000);
  EXPECT_EQ(lines(), (Log{"sound 3", "release group 1"}));
}

TEST_F(ChoiceATest, EditingConfirmingAndWaiting) {
  start();
  // Stored directly and still there at the accept, because this test never sends a frame to the
  // list.
  psp_store_u16(MENU + INFO_MENU_STATE_LIST_A + PAGED_LIST_SELECTED, 5);
  psp_store_u32(MENU + INFO_MENU_STATE_COLOUR, 0x99);  // entering the editor takes the stored colour
  set(INFO_MENU_STATE_PRESET, 2);
  update(0x4000);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(b(INFO_MENU_STATE_PRESET), 0u);
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_COLOUR), 0x11223344u);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 4u);
  EXPECT_EQ(lines(), Log{"sound 0"});
  clear_log();
  // Down to row 1, a tap right: channel 1 (0x33) + 1.
  update(0x40);
  // The press moved the row and the frame ended there, so no channel changed on it.
  EXPECT_EQ(b(INFO_MENU_STATE_EDIT_ROW), 1u);
  // Latched and newly pressed together make a tap. Both have to be put in memory, as the channel
  // step does not read the pad passed to update.
  psp_store_u32(PAD_LATCHED_PTR, 0x20);
  psp_store_u32(PAD_PRESSED_WORD, 0x20);
  update(0x20);
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_COLOUR), 0x11223444u);
  EXPECT_EQ(lines(), Log{"effect 0 23"});
  // Circle in the editor drops the edits.
  clear_log();
  update(0x2000);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_COLOUR), 0x11223344u);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 3u);
  // The title bit alone. The prompt adds 2 and the two-way choice adds 4, which explains the 3 and
  // the 5 further down.
  EXPECT_EQ(draw(), 1u);
  EXPECT_EQ(lines(), Log{"sound 3"});
  // Again: a preset, then OK, decline, OK, accept.
  update(0x4000);
  // From row 0 to the preset row. The latched right of the earlier tap is still in memory but
  // steps nothing, as each move ends its frame.
  for (u32 k = 0; k < 3; ++k) update(0x40);
  // Two presses right take the preset from 0 to 2, and the cross that follows loads it.
  update(0x20);
  update(0x20);
  EXPECT_EQ(b(INFO_MENU_STATE_PRESET), 2u);
  update(0x4000);
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_COLOUR), 0xA0B0C002u);  // all four bytes
  // On to row 4, OK.
  update(0x40);
  clear_log();
  update(0x4000);
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_STATE), 1u);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 5u);
  EXPECT_EQ(draw(), 5u);
  EXPECT_EQ(lines(), (Log{"sound 0", "sound 0"}));  // the editor's OK and the confirmation's
  update(0x20);  // the two-way cursor to decline
  EXPECT_EQ(b(INFO_MENU_STATE_CHOICE), 1u);
  clear_log();
  update(0x4000);
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_STATE), 0u);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 4u);
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_COLOUR), 0xA0B0C002u);  // declining keeps the edit
  EXPECT_EQ(lines(), Log{"sound 3"});
  update(0x4000);  // OK again (row 4)
  clear_log();
  // Keeps the queue busy from the accept on, so the wait can be seen before it ends.
  pending = 1;
  set(INFO_MENU_STATE_PREVIEW_SHOWN, 1);
  update(0x4000);  // accept
  EXPECT_EQ(b(INFO_MENU_STATE_PREVIEW_SHOWN), 0u);
  // Entry 5 is value 4, and the character record and the own player both get it.
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_A), 4u);
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_CHARACTER_PART_DEFAULT_VALUE), 4u);
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR), 0xA0B0C002u);
  EXPECT_EQ(psp_load_u32(OWN + PLAYER_CHARACTER_TINT_COLOUR), 0xA0B0C002u);
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 6u);
  // One rebuild for value and colour together.
  EXPECT_EQ(lines(), (Log{"queue rebuild", "effect 1 131"}));
  // Cross does nothing while the queue is busy; the prompt is not up yet.
  update(0x4000);
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_STATE), 0u);
  pending = 0;
  // The first update with an idle queue brings the done title and the prompt, 1 and 2 making draw
  // 3.
  update();
  EXPECT_EQ(b(INFO_MENU_STATE_SUB_STATE), 1u);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 7u);
  EXPECT_EQ(draw(), 3u);
  clear_log();
  update(0x4000);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 3u);
  EXPECT_EQ(draw(), 1u);
  EXPECT_EQ(lines(), Log{"sound 0"});
}

// With entry 0 and an untouched colour the accept still plays its sound and goes to the wait, but
// queues no rebuild.
TEST_F(ChoiceATest, AcceptingNothingNewQueuesNothing) {
  start();
  update(0x4000);
  // Four presses down, from row 0 to OK; the sum comes to 0x40.
  for (u32 k = 0; k < 4; ++k) update(0x10 * 0 + 0x40);
  EXPECT_EQ(b(INFO_MENU_STATE_EDIT_ROW), 4u);
  update(0x4000);
  clear_log();
  // A marker that entry 0 must leave alone; any write of a value would replace it.
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_A, 0x55);
  update(0x4000);
  EXPECT_EQ(lines(), Log{"effect 1 131"});
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_A), 0x55u);
  update();  // the queue is idle: done at once
  EXPECT_EQ(b(INFO_MENU_STATE_TITLE), 7u);
}

// Covers both ends, a value wider than a byte, a step each way and a step of 0. Only the rows
// whose result differs from the value's byte expect a sound.
TEST_F(ChoiceATest, ChannelSteps) {
  struct Case { u32 value, step, result; bool sound; } const CASES[] = {
      {255, 1, 255, false}, {0, 0xFFFFFFFF, 0, false}, {0x1FF, 1, 255, false},  // the value's byte
      {10, 1, 11, true},    {10, 0xFFFFFFFF, 9, true}, {10, 0, 10, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value);
    clear_log();
    // An arbitrary word, to show that a0 has no part in the result.
    reg(R_A0) = 0xDEADBEEF;
    reg(R_A1) = c.value;
    reg(R_A2) = c.step;
    call(lt::colour_channel_step::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(lines().size(), c.sound ? 1u : 0u);
  }
}

// Walks channel 0 through slow and fast mode, one table row per frame. From 0x44 the tap gives
// 0x43, the plain hold nothing, the repeat 0x42 with fast mode on, the next held frame 0x41, and
// the release ends fast mode without a step.
TEST_F(ChoiceATest, HeldStepsFollowTheButton) {
  start();
  update(0x4000);  // row 0, channel 0 = 0x44
  struct Frame { u32 latched, pressed, held, released; u32 channel, fast; } const FRAMES[] = {
      {0x80, 0x80, 0x80, 0, 0x43, 0},   // a tap
      {0, 0, 0x80, 0, 0x43, 0},         // held, no repeat yet
      {0x80, 0, 0x80, 0, 0x42, 1},      // the repeat starts: fast
      {0, 0, 0x80, 0, 0x41, 1},         // every frame
      {0, 0, 0, 0x80, 0x41, 0},         // released
      {0x20, 0, 0x20, 0, 0x42, 1},
      {0, 0, 0x20, 0, 0x43, 1},         // held right, fast: every frame
  };
  for (const Frame& f : FRAMES) {
    psp_store_u32(PAD_LATCHED_PTR, f.latched);
    psp_store_u32(PAD_PRESSED_WORD, f.pressed);
    psp_store_u32(PAD_HELD_PTR, f.held);
    psp_store_u32(PAD_RELEASED, f.released);
    // No buttons in the pad argument: the steps come from the four words in memory alone.
    update(0);
    EXPECT_EQ(b(INFO_MENU_STATE_COLOUR), f.channel);
    EXPECT_EQ(b(INFO_MENU_STATE_FAST_STEP), f.fast);
  }
  // Hidden: the channels do not move.
  set(INFO_MENU_STATE_HIDDEN, 1);
  // Right is still held from the last table row and fast mode is on, so without the hidden flag
  // the channel would go on to 0x44.
  psp_store_u32(PAD_LATCHED_PTR, 0x20);
  reg(R_A0) = MENU;
  reg(R_A1) = 0;
  call(lt::colour_edit_step::address);
  EXPECT_EQ(b(INFO_MENU_STATE_COLOUR), 0x43u);
}

// Calls the step without opening the menu, since for this path it needs only the row and the
// preset number.
TEST_F(ChoiceATest, PresetCrossKeepsTheEditorRunning) {
  set(INFO_MENU_STATE_EDIT_ROW, 3);
  set(INFO_MENU_STATE_PRESET, 5);
  reg(R_A0) = MENU;
  reg(R_A1) = 0x4000;
  reg(R_V0) = 0;  // whatever v0 held: the result is 2
  call(lt::colour_edit_step::address);
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_COLOUR), 0xA0B0C005u);
}

TEST_F(ChoiceATest, StartHidesTheWindow) {
  start();
  psp_store_u16(MENU + INFO_MENU_STATE_DRAW_FLAGS, 3);
  // START together with cross: the toggle comes first, so the cross does not open the editor and
  // the list gets 0.
  update(0x4008);
  EXPECT_EQ(b(INFO_MENU_STATE_HIDDEN), 1u);
  EXPECT_EQ(psp_load_u8(CAMERA + CAMERA_PAD_ADJUST), 1u);
  EXPECT_EQ(state(), 1u);  // cross is not seen
  // The title bit is gone from 3 and the other one is kept.
  EXPECT_EQ(draw(), 2u);
  EXPECT_EQ(lines(), (Log{"effect 0 19", "list 0"}));
  clear_log();
  update(0x0008);
  EXPECT_EQ(b(INFO_MENU_STATE_HIDDEN), 0u);
  EXPECT_EQ(psp_load_u8(CAMERA + CAMERA_PAD_ADJUST), 0u);
  EXPECT_EQ(draw(), 3u);
  EXPECT_EQ(lines(), (Log{"effect 0 17", "list 8"}));  // shown again, the list sees the pad
}

// 0x6000 under the mask leaves 0, which is why the list line reads "list 0". The queue is kept
// busy so that the preview stays in its loading state.
TEST_F(ChoiceATest, LoadingMasksThePad) {
  start();
  psp_store_u32(MENU + INFO_MENU_STATE_PREVIEW_STATE, 1);
  pending = 1;
  update(0x6000);  // cross and circle are masked while the preview loads
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(lines(), Log{"list 0"});
  psp_store_u8(STATE + GAME_STATE_INSTALL_DATA_ON, 1);  // with the mode byte it is not
  clear_log();
  // With the mode byte set the same cross goes through and opens the editor, although the preview
  // is still loading.
  update(0x4000);
  EXPECT_EQ(state(), 2u);
}

// One model through a whole round: opened, waiting, shown, closed and opened again for another
// entry. The steps are called directly, so the log has only the preview's own calls.
TEST_F(ChoiceATest, PreviewOpensLoadsShowsAndCloses) {
  set(INFO_MENU_STATE_PREVIEW_SHOWN, 0);
  psp_store_u16(MENU + INFO_MENU_STATE_LIST_A + PAGED_LIST_SELECTED, 0);
  psp_store_u32(MENU + INFO_MENU_STATE_COLOUR, 77);
  run(lt::choice_a_preview_step::address, 0);  // nothing without SELECT
  EXPECT_TRUE(lines().empty());
  pending = 1;
  run(lt::choice_a_preview_step::address, 1);
  // The value is 9, PLAYER0's byte, because entry 0 is selected. Opening ends the call, so there
  // is no "frame" line yet.
  EXPECT_EQ(lines(), (Log{"alloc", "memset", "init", "start", "queue part 1 9 0", "effect 1 145"}));
  EXPECT_EQ(psp_load_u32(OBJECT), DISPLAY_MODEL_VTABLE);
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_PREVIEW_MODEL), OBJECT);
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_PREVIEW_STATE), 1u);
  clear_log();
  run(lt::choice_a_preview_step::address, 0);  // the queue is busy
  EXPECT_TRUE(lines().empty());
  pending = 0;
  run(lt::choice_a_preview_step::address, 0);
  // Building and the first shown frame happen in one call. The arguments of params are kind, part,
  // value 9, motion 6 and three fixed ones.
  EXPECT_EQ(lines(), (Log{"parts free", "parts build 2", "params 1 2 9 6 1 0 0", "matrix", "frame", "colour 77"}));
  EXPECT_EQ(b(INFO_MENU_STATE_PREVIEW_SHOWN), 1u);
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_PREVIEW_STATE), 2u);
  clear_log();
  run(lt::choice_a_preview_step::address, 1);
  // The model is still run and coloured on the frame that closes it.
  EXPECT_EQ(lines(), (Log{"frame", "colour 77", "effect 0 20"}));
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_PREVIEW_STATE), 0u);
  // Reopened for entry 5 (value 4): the model is reused.
  clear_log();
  psp_store_u16(MENU + INFO_MENU_STATE_LIST_A + PAGED_LIST_SELECTED, 5);
  run(lt::choice_a_preview_step::address, 1);
  // No "alloc", "memset" or "init": the kept model is only set up again, and entry 5 asks for
  // value 4.
  EXPECT_EQ(lines(), (Log{"start", "queue part 1 4 0", "effect 1 145"}));
  // Matches none of the three states, so the step must do nothing, even with SELECT down.
  psp_store_u32(MENU + INFO_MENU_STATE_PREVIEW_STATE, 3);  // no such state
  clear_log();
  run(lt::choice_a_preview_step::address, 1);
  EXPECT_TRUE(lines().empty());
}

TEST_F(ChoiceATest, PreviewWithTheModeByteAndWithoutMemory) {
  psp_store_u8(STATE + GAME_STATE_INSTALL_DATA_ON, 1);
  // The failed allocation must leave the state closed and call nothing through the model; the next
  // call then tries again.
  alloc_fails = true;
  run(lt::choice_a_preview_step::address, 0);
  EXPECT_EQ(lines(), Log{"alloc"});
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_PREVIEW_STATE), 0u);
  alloc_fails = false;
  clear_log();
  run(lt::choice_a_preview_step::address, 0);  // opens by itself, silently
  EXPECT_EQ(lines(), (Log{"alloc", "memset", "init", "start", "queue part 1 9 0"}));
  // The queue is idle here, so this call builds the model and brings the preview to its shown
  // state.
  run(lt::choice_a_preview_step::address, 0);
  clear_log();
  run(lt::choice_a_preview_step::address, 1);  // SELECT cannot close it
  EXPECT_EQ(lines(), (Log{"frame", "colour 0"}));
  EXPECT_EQ(psp_load_u32(MENU + INFO_MENU_STATE_PREVIEW_STATE), 2u);
}

// The flags count as a signed half word: 0xFFFF is -1 and 0x10000 has a low half of 0, so neither
// reaches the deletion call, while 1 does. Object 0 calls nothing and returns 0.
TEST_F(ChoiceATest, DisplayModelDestroy) {
  logged_line(eb::display_model_base_destroy::address, "base", {}, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), 0u);
  });
  logged_line(eb::object_delete_noop::address, "delete", {});
  struct Case { u32 object, flags; Log calls; } const CASES[] = {
      {0, 1, {}}, {OBJECT, 0, {"base"}}, {OBJECT, 0xFFFF, {"base"}}, {OBJECT, 0x10000, {"base"}},
      {OBJECT, 1, {"base", "delete"}},
  };
  for (const Case& c : CASES) {
    clear_log();
    // A wrong table word, so the check after the call shows that the routine wrote the right one.
    psp_store_u32(OBJECT, 0x1234);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flags;
    call(lt::display_model_destroy::address);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(lines(), c.calls);
    if (c.object) { EXPECT_EQ(psp_load_u32(OBJECT), DISPLAY_MODEL_VTABLE); }
  }
}

}  // namespace
