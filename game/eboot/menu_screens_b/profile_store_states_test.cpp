// The profile store screen's states, each run in the frame that the screen's update opens, with
// their sounds, changes and the frame's result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_test.h"
#include "game/eboot/records/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;
namespace gl = game::lobby_task;

constexpr u32 WINDOW = 0x08A90000;
constexpr u32 SOUND = 0x08A40000;
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 RECORDS = 0x08B80000;
constexpr u32 ENTRIES = 0x08B70000;
constexpr u32 OSK = 0x08A30000;

class StoreStateTest : public MenuTest {
 protected:
  std::vector<std::string> events;

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(0x08A62D8C, SOUND);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x089CBBEC, 0x08A60000);
    psp_store_u32(0x08A631A8, 0x08A50000);
    psp_store_u32(0x09B22D70, 0x08A20000);
    psp_store_u32(0x08A62C60, OSK);
    fake_fn(ge::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      events.push_back("sound " + std::to_string(reg(R_A2)));
    });
    // The list and the viewer draw for real: their window routines mark them in the log.
    fake_fn(ge::ui_list_panel_draw::address, [this] { events.push_back("list"); });
    // The viewer's background: the sheet shown has theme 1, whose sprite word is the sheet's address.
    psp_store_u8(WINDOW + 0xABB0 + 152, 1);
    psp_store_u32(0x089B81DC + 4, WINDOW + 0xABB0);
    fake_fn(ge::ui_sprite_draw_at::address, [this] {
      if (reg(R_A3) == 480 && reg(R_T0) == 272) events.push_back("viewer " + std::to_string(reg(R_T1)));
    });
    for (u32 a : std::initializer_list<u32>{
             ge::text_printf::address, ge::text_set_attr_302::address, ge::text_set_attr_pair::address,
             ge::ui_fill_rect::address, ge::ui_highlight_bar_pulse_draw::address, ge::ui_pulse_rect_draw::address,
             ge::ui_sprite_draw::address, ge::text_put_wide_at::address, ge::text_string_width::address,
             ge::ui_text_box_draw_set158::address, ge::ge_texfilter_emit::address,
             ge::ui_sprite_draw_rgba::address, ge::ui_text_box_draw::address, ge::sheet_named_entry_page_draw::address}) {
      fake_fn(a, [] {});
    }
    for (u32 k = 0; k < 9; ++k) psp_store_u32(0x08932990 + 4 * k, 0x088f68f8);  // every page by a faked routine
    auto log = [this](u32 address, const char* what) {
      fake_fn(address, [this, what] {
        events.push_back(std::string(what) + " " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                         std::to_string(reg(R_A2)));
      });
    };
    log(ge::memset::address, "memset");
    log(ge::memcpy::address, "memcpy");
    log(ge::record_sheet_list_compact::address, "compact");
    log(ge::record_sheet_list_build::address, "rebuild");
    log(ge::record_sheet_list_move::address, "move");
    log(ge::menu_item_text_draw::address, "choices");
    log(ge::text_draw_centered_record::address, "fixed");
    log(ge::osk_open::address, "keyboard");
    log(ge::text_filter_words::address, "filter");
    fake_fn(gl::lobby_msg_text::address, [this] { reg(R_V0) = 0x0A000000 + reg(R_A1); });
    fake_fn(ge::ui_text_block_centred_draw::address, [this] { events.push_back("message " + std::to_string(reg(R_A3))); });
    psp_store_u32(0x08A631A0, 0x08C00000);
    for (u32 a : std::initializer_list<u32>{ge::text_set_layer::address, ge::ui_emit_2d_state::address,
                                            ge::ui_text_box_draw_set64::address}) {
      fake_fn(a, [] {});
    }
    for (u32 a = 0x09B05590; a < 0x09B055A4; a += 2) psp_store_u16(a, a & 0xFFF);
    // Page 1, row 2 is list position 10; it holds a record.
    psp_store_u8(WINDOW + 20, 1);
    psp_store_u8(WINDOW + 17, 2);
    psp_store_u32(WINDOW + 0xA730 + 40, RECORDS);
    psp_store_u32(WINDOW + 0xA8B0 + 40, ENTRIES);
  }
  // Runs a state in the frame the screen's update opens (s0-s3 and ra saved at +16..+32, s0 the
  // window, s1 the buttons, s3 the result 0); the state's end must release it and restore them.
  u32 run_state(u32 address, u32 pressed, u32 a0 = 0, u32 a1 = 0) {
    events.clear();
    const u32 sp = STACK_TOP - 48;
    const u32 SAVED[] = {0x5A000000, 0x5A000001, 0x5A000002, 0x5A000003};
    for (u32 k = 0; k < 4; ++k) psp_store_u32(sp + 16 + 4 * k, SAVED[k]);
    psp_store_u32(sp + 32, 0);
    guest_regs.r[R_SP] = sp;
    guest_regs.r[R_S0] = WINDOW;
    guest_regs.r[R_S1] = pressed & 0xFFFF;
    guest_regs.r[R_S2] = 0x77;
    guest_regs.r[R_S3] = 0;
    guest_regs.r[R_RA] = 0;
    guest_regs.r[R_A0] = a0;
    guest_regs.r[R_A1] = a1;
    psp_call_guest(address);
    EXPECT_EQ(guest_regs.r[R_SP], STACK_TOP);
    EXPECT_EQ((std::vector<u32>{reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3)}),
              (std::vector<u32>{SAVED[0], SAVED[1], SAVED[2], SAVED[3]}));
    return reg(R_V0);
  }
  u32 mode() { return psp_load_u8(WINDOW + 13); }
};

TEST_F(StoreStateTest, DeleteQuestion) {
  psp_store_u8(WINDOW + 13, 3);
  psp_store_u8(WINDOW + 37, 0);
  EXPECT_EQ(run_state(ge::profile_store_delete_confirm_state::address, 0x80), 0u);
  EXPECT_EQ(events.front(), "sound 23");
  EXPECT_EQ(psp_load_u8(WINDOW + 37), 1u);
  EXPECT_EQ(events.back(), "choices 184 168 1");
  run_state(ge::profile_store_delete_confirm_state::address, 0x80);
  EXPECT_EQ(events.front(), "list");  // already on the left: no sound
  // Confirm on the left choice deletes the record at the cursor.
  run_state(ge::profile_store_delete_confirm_state::address, 0x4000);
  EXPECT_EQ(mode(), 4u);
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 5),
            (std::vector<std::string>{"memset " + std::to_string(RECORDS) + " 0 4216", "memset " + std::to_string(ENTRIES) + " 0 40",
                                      "compact " + std::to_string(WINDOW) + " " + std::to_string(0xDEAD0005) + " " +
                                          std::to_string(0xDEAD0006),
                                      "rebuild " + std::to_string(WINDOW) + " " + std::to_string(0xDEAD0005) + " " +
                                          std::to_string(0xDEAD0006),
                                      "sound 19"}));
  EXPECT_EQ(events[6], "message " + std::to_string(0x0A00059E));
  // The notice: only confirm leaves it.
  EXPECT_EQ(run_state(ge::profile_store_deleted_state::address, 0x2000), 0u);
  EXPECT_EQ(mode(), 4u);
  EXPECT_EQ(events.back(), "fixed 156 168 " + std::to_string(0xDEAD0006));
  run_state(ge::profile_store_deleted_state::address, 0x4000);
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(events.front(), "sound 19");
  // Confirm on the right choice, or circle, cancels.
  for (u32 pressed : {0x4000u, 0x2000u}) {
    psp_store_u8(WINDOW + 13, 3);
    psp_store_u8(WINDOW + 37, 0);
    run_state(ge::profile_store_delete_confirm_state::address, pressed);
    EXPECT_EQ(mode(), 1u);
    EXPECT_EQ(events.front(), "sound 20");
  }
  psp_store_u8(WINDOW + 37, 1);
  run_state(ge::profile_store_delete_confirm_state::address, 0x20);
  EXPECT_EQ(psp_load_u8(WINDOW + 37), 0u);
  EXPECT_EQ(events.front(), "sound 23");
}

TEST_F(StoreStateTest, BrowseActions) {
  psp_store_u8(WINDOW + 13, 1);
  run_state(ge::profile_store_browse_actions::address, 0x0001 | 0x2000);  // SELECT wins over CIRCLE
  EXPECT_EQ(mode(), 3u);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 19", "list"}));
  psp_store_u8(WINDOW + 13, 1);
  psp_store_u8(ENTRIES + 38, 0x83);
  run_state(ge::profile_store_browse_actions::address, 0x1000);
  EXPECT_EQ(mode(), 5u);
  EXPECT_EQ(psp_load_u8(ENTRIES + 38), 3u);
  EXPECT_EQ(psp_load_u8(WINDOW + 21), 3u);
  // SQUARE: the move in store order; refused when sorted.
  psp_store_u8(WINDOW + 13, 1);
  psp_store_u8(WINDOW + 22, 2);
  run_state(ge::profile_store_browse_actions::address, 0x8000);
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(events.front(), "sound 21");
  psp_store_u8(WINDOW + 22, 0);
  run_state(ge::profile_store_browse_actions::address, 0x8000);
  EXPECT_EQ(mode(), 7u);
  EXPECT_EQ(psp_load_u8(WINDOW + 18), 2u);
  EXPECT_EQ(psp_load_u8(WINDOW + 19), 1u);
  // START opens the keyboard on the comment; CIRCLE leaves with 0x2000.
  psp_store_u8(WINDOW + 13, 1);
  run_state(ge::profile_store_browse_actions::address, 0x0008);
  EXPECT_EQ(mode(), 6u);
  EXPECT_EQ(events[0], "memcpy " + std::to_string(0x09A5E6F8) + " " + std::to_string(ENTRIES + 4) + " 34");
  EXPECT_EQ(events[1], "keyboard " + std::to_string(OSK) + " 2 0");
  psp_store_u8(WINDOW + 13, 1);
  EXPECT_EQ(run_state(ge::profile_store_browse_actions::address, 0x2000), 0x2000u);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 20", "list"}));
  // An empty row refuses everything.
  psp_store_u32(WINDOW + 0xA730 + 40, 0);
  for (u32 pressed : {0x0001u, 0x1000u, 0x8000u, 0x0008u}) {
    run_state(ge::profile_store_browse_actions::address, pressed);
    EXPECT_EQ(events.front(), "sound 21");
    EXPECT_EQ(mode(), 1u);
  }
}

TEST_F(StoreStateTest, CategoryWraps) {
  struct Case { u8 before; u32 pressed; u8 after; u8 mode; const char* sound; };
  const Case CASES[] = {{24, 0x20, 0, 5, "sound 23"}, {0, 0x80, 24, 5, "sound 23"}, {7, 0x4000, 7, 1, "sound 19"},
                        {7, 0x1000, 7, 1, "sound 19"}, {9, 0x2000, 4, 1, "sound 20"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.before * 100 + c.pressed);
    psp_store_u8(WINDOW + 13, 5);
    psp_store_u8(WINDOW + 21, 4);
    psp_store_u8(ENTRIES + 38, c.before);
    EXPECT_EQ(run_state(ge::profile_store_category_state::address, c.pressed), 0u);
    EXPECT_EQ(psp_load_u8(ENTRIES + 38), c.after);
    EXPECT_EQ(mode(), c.mode);
    EXPECT_EQ(events, (std::vector<std::string>{c.sound, "list"}));
  }
}

TEST_F(StoreStateTest, CommentWait) {
  psp_store_u8(WINDOW + 13, 6);
  psp_store_u8(OSK + 116, 1);
  run_state(ge::profile_store_comment_wait_state::address, 0x4000);
  EXPECT_EQ(events, std::vector<std::string>{"list"});
  psp_store_u8(OSK + 116, 0);
  EXPECT_EQ(run_state(ge::profile_store_comment_wait_state::address, 0), 0u);
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(events[0], "memcpy " + std::to_string(ENTRIES + 4) + " " + std::to_string(0x09A5E6F8) + " 34");
  EXPECT_EQ(events[1], "filter " + std::to_string(GAME_STATE) + " " + std::to_string(ENTRIES + 4) + " 1");
}

TEST_F(StoreStateTest, MoveTargetAndCommit) {
  for (u32 k = 0; k < 10; ++k) psp_store_u16(GAME_STATE + 0x4A58 + 4216 * k, 1);  // 10 used records
  psp_store_u8(WINDOW + 13, 7);
  psp_store_u8(WINDOW + 18, 2);
  psp_store_u8(WINDOW + 19, 0);
  psp_store_u8(WINDOW + 17, 0);
  psp_store_u8(WINDOW + 20, 0);
  run_state(ge::profile_store_move_state::address, 0x10);  // up from row 0: row 7
  EXPECT_EQ(psp_load_u8(WINDOW + 17), 7u);
  run_state(ge::profile_store_move_state::address, 0x80);  // left from page 0: page 11
  EXPECT_EQ(psp_load_u8(WINDOW + 20), 11u);
  EXPECT_EQ(events.front(), "sound 17");
  run_state(ge::profile_store_move_state::address, 0x20);  // right from page 11: page 0
  EXPECT_EQ(psp_load_u8(WINDOW + 20), 0u);
  run_state(ge::profile_store_move_state::address, 0x20);
  EXPECT_EQ(psp_load_u8(WINDOW + 20), 1u);
  run_state(ge::profile_store_move_state::address, 0x40);  // down from row 7: row 0
  EXPECT_EQ(psp_load_u8(WINDOW + 17), 0u);
  psp_store_u8(WINDOW + 20, 0);
  // Position 11 is past the 10 used records: refused.
  psp_store_u8(WINDOW + 20, 1);
  psp_store_u8(WINDOW + 17, 3);
  run_state(ge::profile_store_move_state::address, 0x4000);
  EXPECT_EQ(mode(), 7u);
  EXPECT_EQ(events.front(), "sound 21");
  // Position 10 (the end) is taken.
  psp_store_u8(WINDOW + 17, 2);
  EXPECT_EQ(run_state(ge::profile_store_move_state::address, 0x8000), 0u);
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(events[0], "move " + std::to_string(WINDOW) + " 2 10");
  EXPECT_EQ(events[2], "sound 19");
  psp_store_u8(WINDOW + 13, 7);
  run_state(ge::profile_store_move_state::address, 0x2000);
  EXPECT_EQ(mode(), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 20", "list"}));
}

TEST_F(StoreStateTest, ViewState) {
  psp_store_u8(WINDOW + 13, 2);
  psp_store_u8(WINDOW + 14, 8);
  for (u32 o : {15u, 16u, 30u}) psp_store_u8(WINDOW + o, 3);
  EXPECT_EQ(run_state(ge::profile_store_view_state::address, 0x0208), 8u);  // R from 8: 0; the START bit
  EXPECT_EQ(psp_load_u8(WINDOW + 14), 0u);
  EXPECT_EQ(psp_load_u8(WINDOW + 15) | psp_load_u8(WINDOW + 16) | psp_load_u8(WINDOW + 30), 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 17", "viewer " + std::to_string(WINDOW + 0xABB0)}));
  run_state(ge::profile_store_view_state::address, 0x0100);
  EXPECT_EQ(psp_load_u8(WINDOW + 14), 8u);
  // Other buttons go to the page's handler (here the scroll page with too few rows): no sound.
  psp_store_u8(WINDOW + 14, 2);
  psp_store_u8(WINDOW + 0xA72C, 1);
  psp_store_u32(0x0893296C + 8, ge::profile_scroll_page_input::address);
  run_state(ge::profile_store_view_state::address, 0x0040);
  EXPECT_EQ(events, std::vector<std::string>{"viewer " + std::to_string(WINDOW + 0xABB0)});
  EXPECT_EQ(run_state(ge::profile_store_view_state::address, 0x2000), 0u);
  EXPECT_EQ(mode(), 1u);
}

TEST_F(StoreStateTest, RefusalsAndCopyEnd) {
  // The copy's end: 35 words from 3,932, 35 from 4,072, the halfword at 4,212 and two bytes.
  const u32 COPY = WINDOW + 0xABB0;
  for (u32 k = 3900; k < 4216; ++k) psp_store_u8(RECORDS + k, static_cast<u8>(k * 7));
  run_state(ge::profile_store_open_copy_end::address, 0, COPY, RECORDS);
  for (u32 k = 3932; k < 4216; ++k) {
    const bool copied = k < 3932 + 140 || (k >= 4072 && k < 4072 + 140) || k >= 4212;
    EXPECT_EQ(psp_load_u8(COPY + k), copied ? static_cast<u8>(k * 7) : 0u) << k;
  }
  EXPECT_EQ(psp_load_u8(COPY + 3931), 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 19", "list"}));
  run_state(ge::profile_store_open_refused::address, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 21", "list"}));
  run_state(ge::profile_store_move_refused::address, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 21", "list"}));
}

}  // namespace
