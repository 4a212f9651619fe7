// The record grid selector: life cycle, the operation switch, the update's mode dispatch, the
// opening and cursor modes (moves, wrap-around, sort changes, choosing a cell and the record
// copy without its padding), with the lobby screens' handlers faked as the update's exits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/text_font/record_grid.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 GAME_STATE = 0x08C00000;
constexpr u32 SOUND = 0x08A60000;
constexpr u32 RECORD = 0x08A70000;
constexpr u32 L = 0x100, R = 0x200, UP = 0x10, DOWN = 0x40, LEFT = 0x80, RIGHT = 0x20, CROSS = 0x4000;

class RecordGridTest : public GuestTest {
 protected:
  std::vector<std::string> log;

  // A lobby handler leaves as the update's epilogue does: s0-s3 and ra back, the frame closed.
  void fake_exit(u32 address, const char* name, u32 result) {
    fake_fn(address, [this, name, result] {
      log.push_back(name);
      const u32 sp = reg(R_SP);
      EXPECT_EQ(reg(R_S0), LOBBY_LIST_WINDOW) << name;
      reg(R_S0) = psp_load_u32(sp + RECORD_GRID_FRAME_S0);
      reg(R_S1) = psp_load_u32(sp + RECORD_GRID_FRAME_S1);
      reg(R_S2) = psp_load_u32(sp + RECORD_GRID_FRAME_S2);
      reg(R_S3) = psp_load_u32(sp + RECORD_GRID_FRAME_S3);
      reg(R_RA) = psp_load_u32(sp + RECORD_GRID_FRAME_RA);
      reg(R_SP) = sp + RECORD_GRID_FRAME;
      reg(R_V0) = result;
    });
  }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62D8C, SOUND);
    psp_store_u32(RECORD_GRID_MODE_TABLE + 0, eb::record_sheet_list_screen::address);
    psp_store_u32(RECORD_GRID_MODE_TABLE + 4, 0x088F0194);
    for (u32 m = 2; m < 8; ++m) psp_store_u32(RECORD_GRID_MODE_TABLE + 4 * m, 0x08A50000 + 16 * m);
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(reg(R_A1) | reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log.push_back("sound " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::record_sheet_list_build::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_LIST_WINDOW);
      log.push_back("fill " +
                    std::to_string(psp_load_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_SORT_MODE)));
    });
    fake_exit(eb::profile_store_frame_end::address, "frame end", 0);
    fake_exit(eb::profile_store_browse_actions::address, "browse", 0);
    fake_exit(eb::profile_store_open_refused::address, "refused", 0);
    fake_exit(eb::psp_func_088F1640::address, "exit by buttons", 8);
    fake_exit(0x08A50000 + 16 * 3, "mode 3", 0x33);
    fake_fn(eb::profile_store_open_copy_end::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_SHEET_COPY);
      EXPECT_EQ(reg(R_A1), RECORD);
      const u32 sp = reg(R_SP);
      reg(R_S0) = psp_load_u32(sp + RECORD_GRID_FRAME_S0);
      reg(R_S1) = psp_load_u32(sp + RECORD_GRID_FRAME_S1);
      reg(R_S2) = psp_load_u32(sp + RECORD_GRID_FRAME_S2);
      reg(R_S3) = psp_load_u32(sp + RECORD_GRID_FRAME_S3);
      reg(R_RA) = psp_load_u32(sp + RECORD_GRID_FRAME_RA);
      reg(R_SP) = sp + RECORD_GRID_FRAME;
      log.push_back("copy end");
    });
  }

  u32 update(u32 buttons) {
    reg(R_A0) = LOBBY_LIST_WINDOW;
    reg(R_A1) = buttons;
    call(eb::record_grid_update::address);
    return reg(R_V0);
  }
  void cursor(u32 row, u32 column, u32 sort) {
    psp_store_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_ROW, static_cast<u8>(row));
    psp_store_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_PAGE, static_cast<u8>(column));
    psp_store_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_SORT_MODE, static_cast<u8>(sort));
  }
  std::vector<std::string> take() { return std::exchange(log, {}); }
};

TEST_F(RecordGridTest, LifeCycle) {
  reg(R_A0) = LOBBY_LIST_WINDOW;
  call(eb::record_grid_construct::address);
  EXPECT_EQ(reg(R_V0), LOBBY_LIST_WINDOW);
  EXPECT_EQ(psp_load_u32(LOBBY_LIST_WINDOW_PTR), LOBBY_LIST_WINDOW);

  u32 cleared = 0;
  fake_fn(eb::memset::address, [&] {
    EXPECT_EQ(reg(R_A0), LOBBY_LIST_WINDOW + 392);
    EXPECT_EQ(reg(R_A1), 0u);
    cleared = reg(R_A2);
  });
  psp_store_u8(LOBBY_LIST_WINDOW, 9);
  psp_store_u8(LOBBY_LIST_WINDOW + 0xA728, 9);
  psp_store_u8(LOBBY_LIST_WINDOW + 1, 9);
  reg(R_A0) = LOBBY_LIST_WINDOW;
  call(eb::record_grid_init::address);
  EXPECT_EQ(cleared, 0xA5A0u);
  EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW) | psp_load_u8(LOBBY_LIST_WINDOW + 0xA728), 0u);
  EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW + 1), 9u);

  fake_fn(eb::own_profile_refresh::address, [&] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    log.push_back("refresh");
  });
  psp_store_u32(0x09CFBBC8, 0x09D00000);
  fake_fn(game::game_sub::partner_summary_rebuild::address, [&] {
    EXPECT_EQ(reg(R_A0), 0x09D00000u);
    log.push_back("sub clear");
  });
  for (u32 at : {13u, 16u, 0xA72Bu, 0xA72Cu, 0xA72Du, 17u}) psp_store_u8(LOBBY_LIST_WINDOW + at, 7);
  reg(R_A0) = LOBBY_LIST_WINDOW;
  reg(R_V0) = 5;
  call(eb::record_grid_reset::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(take(), (std::vector<std::string>{"refresh", "sub clear"}));
  for (u32 at : {13u, 16u, 0xA72Bu, 0xA72Cu, 0xA72Du})
    EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW + at), 0u) << at;
  EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW + 17), 7u);

  u32 freed = 0;
  fake_fn(eb::operator_delete::address, [&] { freed = reg(R_A0); });
  for (const auto& [flag, frees] : {std::pair<u32, bool>{0, false}, {0xFFFF, false}, {0x10001, true}}) {
    psp_store_u32(LOBBY_LIST_WINDOW_PTR, LOBBY_LIST_WINDOW);
    freed = 0;
    reg(R_A0) = LOBBY_LIST_WINDOW;
    reg(R_A1) = flag;
    call(eb::record_grid_destroy::address);
    EXPECT_EQ(reg(R_V0), LOBBY_LIST_WINDOW);
    EXPECT_EQ(psp_load_u32(LOBBY_LIST_WINDOW_PTR), 0u);
    EXPECT_EQ(freed, frees ? LOBBY_LIST_WINDOW : 0u) << flag;
  }
  psp_store_u32(LOBBY_LIST_WINDOW_PTR, LOBBY_LIST_WINDOW);
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(eb::record_grid_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(LOBBY_LIST_WINDOW_PTR), LOBBY_LIST_WINDOW);

  reg(R_V0) = 0x1234;
  call(eb::record_grid_noop::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

TEST_F(RecordGridTest, OperationSwitch) {
  struct Case {
    u32 op, target, a2;
  };
  const Case cases[] = {{0, eb::profile_viewer_input::address, GAME_STATE + 423768},
                        {1, eb::profile_title_edit_screen::address, GAME_STATE + 423768},
                        {2, eb::member_request_screen::address, 2},
                        {7, eb::received_profile_box::address, 7},
                        {0xFFFFFFFF, eb::received_profile_box::address, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    fake_fn(c.target, [this, c] {
      EXPECT_EQ(reg(R_A0), LOBBY_LIST_WINDOW);
      EXPECT_EQ(reg(R_A1), 0x77u);
      EXPECT_EQ(reg(R_A2), c.a2);
      reg(R_V0) = 0x55;
    });
    reg(R_A0) = LOBBY_LIST_WINDOW;
    reg(R_A1) = 0x77;
    reg(R_A2) = c.op;
    call(eb::record_grid_operation::address);
    EXPECT_EQ(reg(R_V0), 0x55u) << c.op;
    EXPECT_EQ(calls(c.target), 1u);
  }
  psp_store_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_STATE, 3);
  reg(R_A0) = LOBBY_LIST_WINDOW;
  reg(R_A1) = 0x10000 | RIGHT;
  reg(R_A2) = 3;
  call(eb::record_grid_operation::address);
  EXPECT_EQ(reg(R_V0), 0x33u) << "operation 3 is one frame of the update";
  EXPECT_EQ(take(), (std::vector<std::string>{"mode 3"}));
}

TEST_F(RecordGridTest, UpdateDispatchesByMode) {
  psp_store_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_STATE, 8);
  EXPECT_EQ(update(0xFFFF), 8u);
  EXPECT_EQ(take(), (std::vector<std::string>{"exit by buttons"}));
  psp_store_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_STATE, 0xFF);
  update(0);
  EXPECT_EQ(take(), (std::vector<std::string>{"exit by buttons"}));
}

TEST_F(RecordGridTest, OpeningModeFillsAndGoesOn) {
  cursor(3, 4, 2);
  psp_store_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_STATE, 0);
  update(0);
  EXPECT_EQ(take(), (std::vector<std::string>{"fill 0", "browse"}));
  EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_STATE), 1u);
  EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_ROW) |
                psp_load_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_PAGE),
            0u);
}

TEST_F(RecordGridTest, CursorMovesAndWraps) {
  struct Case {
    u32 row, column, sort, buttons, want_row, want_column, want_sort;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {7, 0, 0, DOWN, 0, 0, 0, {"sound 23", "browse"}},
      {0, 0, 0, UP, 7, 0, 0, {"sound 23", "browse"}},
      {2, 11, 0, RIGHT, 2, 0, 0, {"sound 17", "browse"}},
      {2, 0, 0, LEFT, 2, 11, 0, {"sound 17", "browse"}},
      {4, 3, 0, UP | DOWN, 3, 3, 0, {"sound 23", "browse"}},
      {4, 3, 0, DOWN | LEFT, 5, 3, 0, {"sound 23", "browse"}},
      {4, 3, 1, L, 4, 3, 0, {"sound 17", "fill 0", "frame end"}},
      {4, 3, 4, R | CROSS, 4, 3, 0, {"sound 17", "fill 0", "frame end"}},
      {4, 3, 0, L, 4, 3, 4, {"sound 17", "fill 4", "frame end"}},
      {9, 0xFE, 7, 0, 0, 11, 0, {"fill 0", "frame end"}},
      {4, 3, 2, 0, 4, 3, 2, {"browse"}},
  };
  for (const Case& c : cases) {
    psp_store_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_STATE, 1);
    cursor(c.row, c.column, c.sort);
    update(c.buttons);
    EXPECT_EQ(take(), c.log) << c.row << " " << c.column << " " << c.sort << " " << c.buttons;
    EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_ROW), c.want_row);
    EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_PAGE), c.want_column);
    EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_SORT_MODE), c.want_sort);
    EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_STATE), 1u);
  }
}

TEST_F(RecordGridTest, CrossChoosesTheCell) {
  psp_store_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_STATE, 1);
  cursor(5, 3, 0);
  update(CROSS);
  EXPECT_EQ(take(), (std::vector<std::string>{"refused"}));
  EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_STATE), 1u);

  psp_store_u32(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_SHEETS + 96 + 20, RECORD);
  for (u32 k = 0; k < 4216; ++k) psp_store_u8(RECORD + k, static_cast<u8>(k * 7 + 1));
  for (u32 k = 0; k < 4216; ++k)
    psp_store_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_SHEET_COPY + k, 0xEE);
  psp_store_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_VIEW_PAGE, 9);
  psp_store_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_VIEW_READY, 9);
  update(CROSS);
  EXPECT_EQ(take(), (std::vector<std::string>{"copy end"}));
  EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_STATE), 2u);
  EXPECT_EQ(psp_load_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_VIEW_PAGE) |
                psp_load_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_VIEW_READY),
            0u);
  u32 wrong = 0;
  for (u32 k = 0; k < 4216; ++k) {
    const bool padding = k == 46 || k == 47 || k == 153 || (k >= 322 && k <= 327) || k == 1598 || k == 1599;
    const u32 want = padding || k >= 3932 ? 0xEE : static_cast<u8>(k * 7 + 1);
    if (psp_load_u8(LOBBY_LIST_WINDOW + LOBBY_LIST_WINDOW_SHEET_COPY + k) != want && wrong++ < 5)
      ADD_FAILURE() << "byte " << k;
  }
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
