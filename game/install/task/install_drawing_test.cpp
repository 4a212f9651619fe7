// The install screen's fixed frame and the copy's progress meter over faked rectangles, icons,
// text and front-end pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/demo_sub/front_end/call_log.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/install/globals.h"
#include "game_records/install/install_task_work.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"
#include "kit_gen/install.h"

namespace {

namespace in = game::install;
namespace ds = game::demo_sub;
namespace eb = game::eboot;

// Made-up guest addresses, set far apart. TASK, MENU and FS have fields that are read or written
// here; GAME, TEXT and FE matter only as argument values compared in the log.
constexpr u32 TASK = 0x08A00000, GAME = 0x08800000, MENU = 0x08C50000, TEXT = 0x08C60000, FE = 0x08C70000,
              FS = 0x08400000;

// Runs the real drawing routines with the calls they make replaced by logging fakes, so a picture
// is checked as an ordered list of names and arguments. The global pointers must be filled in
// before a draw, since the expected arguments come from them.
class InstallDrawingTest : public CallLogTest {
 protected:
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(in::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(FE_RESOURCE_STATE_PTR, FE);
    psp_store_u32(FILE_SYSTEM_PTR, FS);
    fn("layer", eb::text_set_layer::address, 2);
    fn("ui_2d", eb::ui_emit_2d_state::address, 1);
    fn("image_a", ds::fe_draw_image_a::address, 2);
    fn("image_b", ds::fe_draw_image_b::address, 1);
    fn("lang_image", ds::fe_draw_lang_image::address, 2);
    fn("rect", in::install_rect_draw::address, 8);
    fn("icon", in::install_icon_draw::address, 4);
    fn("attr_pair", eb::text_set_attr_pair::address, 3);
    fn("line", eb::menu_number_draw::address, 3);
    fn("record", eb::game_data_table18_record::address, 2);
    fn("printf", eb::text_printf_layout::address, 4);
    // The faked address carries the record number, so 0x08D00000 + 85 arriving at printf shows
    // that record 85's result was passed on.
    answers["record"] = [this] { return 0x08D00000 + reg(R_A1); };
    // The tens digit tells the table's halves apart and the ones digit the phase: at phase 2 the
    // first icon takes entry 2, cell 12, and the second entry 6, cell 22.
    const u8 walk[8] = {10, 11, 12, 13, 20, 21, 22, 23};
    for (u32 i = 0; i < 8; ++i) psp_store_u8(INSTALL_WALK_TABLE + i, walk[i]);
  }
  // Rewrites the four inputs and empties the log, so indexes into named() count from this draw
  // alone and no phase or done flag carries over from an earlier one.
  void meter(u32 copied, u32 total, u32 phase = 0, u32 done = 0) {
    events.clear();
    psp_store_u32(TASK + INSTALL_TASK_WORK_COPIED_BYTES, copied);
    psp_store_u32(TASK + INSTALL_TASK_WORK_TOTAL_BYTES, total);
    psp_store_u32(TASK + INSTALL_TASK_WORK_BEAT_SHOWN, phase);
    psp_store_u8(TASK + INSTALL_TASK_WORK_COPY_DONE, done);
    reg(R_A0) = TASK;
    call(in::install_progress_draw::address);
  }
  // Relies on the draw order border, track, fill. Argument 0 is the task, which puts the width at
  // index 3.
  u32 fill() { return named("rect")[2].args[3]; }
  std::vector<std::vector<u32>> icons() {
    std::vector<std::vector<u32>> out;
    for (const LoggedCall& e : named("icon")) out.push_back({e.args[1], e.args[3]});
    return out;
  }
};

TEST_F(InstallDrawingTest, FixedFrameIsTheFrontEndBackdropWithTitleNine) {
  reg(R_A0) = TASK;
  call(in::install_task_draw::address);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"layer", {TEXT, 0}},
                                             {"ui_2d", {MENU}},
                                             {"image_a", {FE, 2}},
                                             {"image_b", {FE}},
                                             {"lang_image", {FE, 9}}}));
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);
}

TEST_F(InstallDrawingTest, MeterDrawsTrackFillAndOneIconPerLap) {
  // With this total, each 2048 bytes copied move the position p by one. A lap is 100 steps of 4
  // pixels across the 400-pixel track, and p / 100 + 1 icons are drawn.
  const u32 total = 799 * 2048;
  u32 sp_seen = 0;
  // The stack pointer is restored on return, so it has to be sampled while a callee runs.
  answers["rect"] = [&] {
    sp_seen = reg(R_SP);
    return 0u;
  };
  meter(0, total);
  EXPECT_EQ(sp_seen, STACK_TOP - 32);  // the meter's 32-byte frame, ra at +28
  EXPECT_EQ(psp_load_u32(sp_seen + 28), RETURN_POINT);
  answers.erase("rect");
  // The black border reaches one pixel past the track on each side: 39 = 40 - 1 and 402 = 400 + 2.
  EXPECT_EQ(named("rect")[0].args, (std::vector<u32>{TASK, 39, 139, 402, 10, 0, 0, 0}));
  EXPECT_EQ(named("rect")[1].args, (std::vector<u32>{TASK, 40, 140, 400, 8, 4, 4, 4}));
  EXPECT_EQ(named("rect")[2].args, (std::vector<u32>{TASK, 40, 140, 0, 8, 28, 0, 0}));
  EXPECT_EQ(icons(), (std::vector<std::vector<u32>>{{8, 10}}));
  EXPECT_EQ(named("icon")[0].args, (std::vector<u32>{TASK, 8, 156, 10}));
  meter(150 * 2048, total, 2);  // p = 150: half a lap, two icons at phase 2
  EXPECT_EQ(fill(), 200u);
  EXPECT_EQ(icons(), (std::vector<std::vector<u32>>{{8, 12}, {66, 22}}));
  meter(100 * 2048, total);  // a lap boundary: empty fill, two icons
  EXPECT_EQ(fill(), 0u);
  EXPECT_EQ(icons().size(), 2u);
  // Copying the last byte does not fill the bar: 799 mod 100 is 99, and 99 x 4 = 396.
  meter(total, total, 1);  // p = 799
  EXPECT_EQ(fill(), 396u);
  ASSERT_EQ(icons().size(), 8u);
  EXPECT_EQ(icons()[7], (std::vector<u32>{8 + 58 * 7, 21 + 4}));
  meter(total + 100 * 2048, total, 3);  // beyond the total: a ninth icon, the fill starting over
  ASSERT_EQ(icons().size(), 9u);
  EXPECT_EQ(icons()[8], (std::vector<u32>{472, 13}));
  EXPECT_EQ(fill(), 396u);  // p = 899: (899 mod 100) x 4
}

TEST_F(InstallDrawingTest, FinishedCopyFillsTheBarAndTheBannerShowsWhileBusy) {
  // The done flag overrides the computed width: nothing is copied, yet the fill is 400 instead of
  // 0.
  meter(0, 799 * 2048, 0, 1);
  EXPECT_EQ(fill(), 400u);
  EXPECT_TRUE(named("line").empty());
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 0u);
  // meter() does not touch this byte, so it stays set for the next draw and is the only input that
  // differs in bringing up the banner.
  psp_store_u8(FS + FILE_SYSTEM_LOADING_SCREEN_ENABLE, 1);
  meter(0, 799 * 2048);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 11u);
  const std::vector<std::string> banner = {"layer", "ui_2d", "attr_pair", "line", "record", "printf"};
  // Both iterators below must come from one vector. Only the last six names are compared, because
  // the meter's rectangles and icons precede the banner.
  const std::vector<std::string> all = names();
  EXPECT_EQ(std::vector<std::string>(all.end() - 6, all.end()), banner);
  EXPECT_EQ(named("layer")[0].args, (std::vector<u32>{TEXT, 2}));
  EXPECT_EQ(named("attr_pair")[0].args, (std::vector<u32>{TEXT, 14, 14}));
  EXPECT_EQ(named("line")[0].args, (std::vector<u32>{240, 64, 20}));
  EXPECT_EQ(named("record")[0].args, (std::vector<u32>{GAME, 85}));
  EXPECT_EQ(named("printf")[0].args, (std::vector<u32>{TEXT, 16, 230, 0x08D00000 + 85}));
}

}  // namespace
