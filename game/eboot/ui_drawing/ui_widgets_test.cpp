// Widgets: the pieces and places of the capped bar, the window frame, the panel and the cross;
// the glow bar's strips; the blend block and the overlay's layers; the spinner, number box, page
// counter, icon caption and numbered label with their texts.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/eboot/ui_drawing/ui_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/ui_drawing/ui_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;
using Words = std::vector<u32>;
using Drawn = UiDrawTest::Drawn;

constexpr u32 C = UiDrawTest::CONTEXT;
// Addresses inside guest memory, not host pointers. SetUp stores them in the guest's global
// pointer slots, so a routine under test that loads one of those globals lands in memory the tests
// can fill with psp_store calls.
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 GAME_STATE = 0x08B80200;
constexpr u32 TEXT_SYSTEM = 0x08AA0000;

// Runs the guest widget routines with their drawing and text leaves replaced, so a test checks
// which leaf was called, in what order and with which values, rather than pixels. Sprite sizes
// come from sprite_row, which a test must fill before running a widget whose layout depends on
// them.
class UiWidgetsTest : public UiDrawTest {
 protected:
  void SetUp() override {
    UiDrawTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    // The second argument is how many values are recorded beyond the first eight: 3 for the tinted
    // draw gives eleven values, 1 for the rgb draw gives nine. The expected lists and the counts
    // passed to calls_of depend on these numbers.
    record(ge::ui_sprite_draw::address, 0);
    record(ge::ui_sprite_draw_at::address, 0);
    record(ge::ui_sprite_draw_area::address, 0);
    record(ge::ui_sprite_draw_rgba::address, 0);
    record(ge::ui_sprite_draw_area_rgba::address, 2);
    record(ge::ui_sprite_draw_rgb::address, 1);
    record(ge::ui_sprite_draw_tinted::address, 3);
    record(ge::ui_sprite_draw_rgb_stackidx::address, 2);
    record(ge::ge_texfilter_emit::address, 0);
    record(ge::ui_text_box_draw_set158::address, 0);
    record(ge::text_set_attr_pair::address, 0);
    record(ge::text_printf_attr::address, 0);
    // The returned address carries the requested record number, so a later text call shows which
    // record was looked up: record 77 comes back as 0x09000000 + 77.
    fake_fn(ge::game_data_table0_record::address, [] { guest_regs.r[R_V0] = 0x09000000 + guest_regs.r[R_A1]; });
    // Formats nothing and leaves the destination buffer untouched. It keeps the first four
    // arguments, and its fixed result of 7 lets a test see the return value passed on by a caller.
    fake_fn(ge::sprintf::address, [this] {
      printed.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
      reg(R_V0) = 7;
    });
  }
  // The calls of one routine among `drawn`, each trimmed to its first n values.
  std::vector<Words> calls_of(u32 routine, std::size_t n) const {
    // Trimming drops values a routine takes no notice of, such as leftovers in unused argument
    // registers. The count n must not exceed what was recorded for that routine, or the copied
    // range runs past the end of args.
    std::vector<Words> out;
    for (const Drawn& d : drawn) {
      if (d.routine == routine) out.push_back(Words(d.args.begin(), d.args.begin() + static_cast<long>(n)));
    }
    return out;
  }
  // One row per sprintf call: destination, format address, then the first two values. Row element
  // 0 is compared with later text calls to prove that the formatted buffer is the one drawn. Rows
  // pile up until a test clears them.
  std::vector<Words> printed;
};

TEST_F(UiWidgetsTest, CappedBarWindowFramePanelAndCross) {
  // The cap's width sets the split: with sprite 182 12 wide, a bar of 60 at x 100 has a 48 wide
  // body and its cap at 100 + 60 - 12 = 148.
  sprite_row(182, 0, 0, 12, 10, 0, 0);
  run(ge::ui_capped_bar_draw::address, {100, 50, 60, 10});
  EXPECT_EQ(calls_of(ge::ui_sprite_draw::address, 4), (std::vector<Words>{{C, 148, 50, 182}}));
  EXPECT_EQ(calls_of(ge::ui_sprite_draw_at::address, 6), (std::vector<Words>{{C, 100, 50, 48, 10, 181}}));

  // The window frame: sprite 167 8 x 8, 100 x 40 at (10, 20); white at alpha 0x1FF.
  drawn.clear();
  sprite_row(167, 0, 0, 8, 8, 0, 0);
  run(ge::ui_window_frame_draw::address, {10, 20, 100, 40, 0x1FF});
  const u32 D = ge::ui_sprite_draw::address, A = ge::ui_sprite_draw_area::address;
  // Listed in drawing order, row by row from the top left. Corners keep their 8 x 8 size, while
  // edges and centre stretch to 100 - 16 = 84 and 40 - 16 = 24. The right column starts at 10 +
  // 100 - 8 = 102 and the bottom row at 20 + 40 - 8 = 52.
  const std::vector<Drawn> white = {
      {D, {C, 10, 20, 167}},        {A, {C, 18, 20, 84, 8, 437}},  {D, {C, 102, 20, 168}},
      {A, {C, 10, 28, 8, 24, 169}}, {A, {C, 18, 28, 84, 24, 173}}, {A, {C, 102, 28, 8, 24, 170}},
      {D, {C, 10, 52, 171}},        {A, {C, 18, 52, 84, 8, 438}},  {D, {C, 102, 52, 172}}};
  // An ASSERT, because the loop below indexes drawn up to 8 and must not run on a shorter list.
  ASSERT_EQ(drawn.size(), 9u);
  for (u32 i = 0; i < 9; ++i) {
    EXPECT_EQ(drawn[i].routine, white[i].routine) << i;
    EXPECT_EQ(Words(drawn[i].args.begin(), drawn[i].args.begin() + static_cast<long>(white[i].args.size())),
              white[i].args)
        << i;
  }
  drawn.clear();
  // Alpha 0 still draws all nine pieces, now through the rgba routines that carry a colour and
  // alpha. Their recorded values are all meaningful, so whole entries are compared without
  // trimming.
  run(ge::ui_window_frame_draw::address, {10, 20, 100, 40, 0});
  ASSERT_EQ(drawn.size(), 9u);
  EXPECT_EQ(drawn[0], (Drawn{ge::ui_sprite_draw_rgba::address, {C, 10, 20, 255, 255, 255, 0, 167}}));
  EXPECT_EQ(drawn[4], (Drawn{ge::ui_sprite_draw_area_rgba::address, {C, 18, 28, 84, 24, 255, 255, 255, 0, 173}}));

  // The panel: five stretched grey pieces.
  drawn.clear();
  sprite_row(261, 0, 0, 30, 4, 0, 0);
  sprite_row(262, 0, 0, 6, 30, 0, 0);
  // Only the low byte of the last argument becomes the grey level: 0x180 gives 128. Sprite 261's
  // height and 262's width set the borders, leaving a centre of 100 - 12 = 88 by 40 - 8 = 32.
  run(ge::ui_panel_draw::address, {10, 20, 100, 40, 0x180});
  EXPECT_EQ(calls_of(ge::ui_sprite_draw_rgb::address, 9),
            (std::vector<Words>{{C, 10, 20, 100, 4, 128, 128, 128, 261},
                                {C, 10, 56, 100, 4, 128, 128, 128, 261},
                                {C, 10, 24, 6, 32, 128, 128, 128, 262},
                                {C, 104, 24, 6, 32, 128, 128, 128, 262},
                                {C, 16, 24, 88, 32, 128, 128, 128, 263}}));

  // The cross: sprite 265 16 x 4 around (100, 50), red at alpha 0x80.
  drawn.clear();
  sprite_row(265, 0, 0, 16, 4, 0, 0);
  // The colour word holds alpha in its top byte, then red, green and blue. The left and upper arms
  // start at 100 - 16 + 1 = 85 and 50 - 16 + 1 = 35, so they overlap the centre by one pixel. The
  // vertical arms swap the sprite's width and height.
  run(ge::ui_sprite_cross_draw::address, {100, 50, 0x80FF0000});
  EXPECT_EQ(calls_of(ge::ui_sprite_draw_tinted::address, 11),
            (std::vector<Words>{{C, 100, 50, 16, 4, 255, 0, 0, 0x80, 265, 1},
                                {C, 85, 50, 16, 4, 255, 0, 0, 0x80, 265, 0},
                                {C, 99, 35, 4, 16, 255, 0, 0, 0x80, 265, 3},
                                {C, 99, 50, 4, 16, 255, 0, 0, 0x80, 265, 2}}));
  drawn.clear();
  run(ge::ui_sprite_cross_draw::address, {0xFFFF, 50, 0});  // x is signed 16 bits
  EXPECT_EQ(drawn[0].args[1], 0xFFFFFFFFu);
}

TEST_F(UiWidgetsTest, GlowBarStrips) {
  // Two strips meet at the brightest column. Width 7 splits into 3 and 4, giving x 10, 13 and 17,
  // and alpha rises from 0 at the outer edges to the low byte of 0x1C0, which is 0xC0, in the
  // middle.
  run(ge::ui_glow_bar_draw::address, {10, 20, 7, 8, 0x11, 0x22, 0x33}, {0x1C0});
  ASSERT_EQ(packets.size(), 2u);
  const u32 k0 = 0x00332211, k1 = 0xC0332211;
  // Each vertex is three words: colour, x with y in the upper half, and z. Red sits in the low
  // byte here, the reverse of the cross's colour argument.
  EXPECT_EQ(list_words(AREA, 12),
            (Words{k0, 10 | 20 << 16, 0, k0, 10 | 28 << 16, 0, k1, 13 | 20 << 16, 0, k1, 13 | 28 << 16, 0}));
  // A strip's four vertices take 48 bytes and its eight-word packet follows directly, pointing
  // back at them through the low 24 bits of their address. The second strip therefore starts at 48
  // + 32 = 80, and the list ends at 160.
  EXPECT_EQ(packets[0].at, AREA + 48);
  EXPECT_EQ(packets[0].words, (Words{0x10080000, 0x01000000 | (AREA & 0xFFFFFF), 0x1E000000, 0x50000001, 0x1280011C,
                                     0x04040004, 0x10000000, 0x08000000}));
  EXPECT_EQ(list_words(AREA + 80, 12),
            (Words{k1, 13 | 20 << 16, 0, k1, 13 | 28 << 16, 0, k0, 17 | 20 << 16, 0, k0, 17 | 28 << 16, 0}));
  EXPECT_EQ(packets[1].at, AREA + 128);
  EXPECT_EQ(packets[1].words[1], 0x01000000 | ((AREA + 80) & 0xFFFFFF));
  EXPECT_EQ(packets[1].chain, 7u);
  EXPECT_EQ(write_pointer(), AREA + 160);
  // The pulse: alpha 191 at frame 0 and every 64 frames.
  for (const auto& [frame, alpha] : std::vector<std::pair<u32, u32>>{{0, 191}, {128, 191}, {8, 224}, {40, 158}}) {
    packets.clear();
    // Rewinding the free pointer makes every pass write its vertices at AREA again; otherwise the
    // check at AREA + 24, the colour of the first strip's third vertex, would read an earlier
    // pass.
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, AREA);
    psp_store_u32(WORK_AREA + WORK_AREA_FRAME_COUNTER, frame);
    run(ge::ui_glow_bar_pulse_draw::address, {10, 20, 7, 8, 0x11, 0x22, 0x33});
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(psp_load_u32(AREA + 24), alpha << 24 | 0x332211) << frame;
  }
}

TEST_F(UiWidgetsTest, BlendBlockAndOverlayLayers) {
  run(ge::ge_blend_mode_emit::address, {0});
  run(ge::ge_blend_mode_emit::address, {2});
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0].words, (Words{0x21000001, 0xDF000032, 0x10000000, 0x08000000}));
  // Mode 2 needs one word more than mode 0, so the two packets take 16 and 20 bytes and the write
  // pointer ends at AREA + 36.
  EXPECT_EQ(packets[1].words, (Words{0x21000001, 0xDF0000A2, 0xE1FFFFFF, 0x10000000, 0x08000000}));
  EXPECT_EQ(packets[1].at, AREA + 16);
  EXPECT_EQ(write_pointer(), AREA + 36);

  // The tables name the leaves in reverse, so the kind and the layer pick distinct layers.
  const u32 kind_leaves[6] = {0x088325d0, 0x088325c4, 0x088325b8, 0x088325ac, 0x088325a0, 0x08832594};
  const u32 layer_leaves[6] = {0x08832660, 0x08832658, 0x0883264c, 0x08832640, 0x08832634, 0x0883261c};
  for (u32 i = 0; i < 6; ++i) {
    psp_store_u32(0x08930BC4 + 4 * i, kind_leaves[i]);
    psp_store_u32(0x08930BAC + 4 * i, layer_leaves[i]);
  }
  // The layer at each draw: the linear filter, the overlay, the closing filter, then after.
  std::vector<u32> layers;
  // Called both before and after the overlay, so each run adds two entries from here, one from the
  // overlay draw and one from the final load after the run.
  fake_fn(ge::ge_texfilter_emit::address, [&layers] {
    EXPECT_EQ(guest_regs.r[R_A0], C);
    layers.push_back(psp_load_u8(C + MENU_CONTEXT_DRAW_LAYER));
  });
  fake_fn(ge::ui_sprite_draw_at::address, [&layers, this] {
    EXPECT_EQ(Words({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}), (Words{C, 0, 0, 480, 272, 264}));
    layers.push_back(psp_load_u8(C + MENU_CONTEXT_DRAW_LAYER));
  });
  struct Case {
    u32 layer, kind;
    Words layers;
  };
  // Kinds 0 to 5 pick the overlay's layer, here 14 - kind; other kinds leave it alone. After the
  // overlay, the layer held at entry picks the closing one: entry layer 2 with kind 5 draws at 9,
  // then moves to 13. Entry layer 15 matches no table slot, so nothing more changes.
  for (const Case& c : std::vector<Case>{{15, 6, {15, 15, 15, 15}},
                                         {15, 0, {15, 14, 14, 14}},
                                         {15, 0xFFFFFFFF, {15, 15, 15, 15}},
                                         {2, 5, {2, 9, 13, 13}},
                                         {0, 3, {0, 11, 11, 11}},
                                         {5, 6, {5, 5, 9, 9}}}) {
    layers.clear();
    psp_store_u8(C + MENU_CONTEXT_DRAW_LAYER, static_cast<u8>(c.layer));
    run(ge::ge_texfilter_draw_by_kind::address, {c.kind});
    layers.push_back(psp_load_u8(C + MENU_CONTEXT_DRAW_LAYER));
    EXPECT_EQ(layers, c.layers) << c.layer << " " << c.kind;
  }
}

TEST_F(UiWidgetsTest, SpinnerAndNumberBox) {
  sprite_row(157, 0, 0, 10, 6, 0, 0);
  struct Case {
    u32 value, max, flags;
    std::vector<Words> arrows;
  };
  const Words up = {C, 106, 34, 10, 6, 0, 192, 64, 255, 157, 0}, down = {C, 106, 66, 10, 6, 0, 192, 64, 255, 157, 4};
  // The up arrow needs a value below the maximum, compared unsigned, so 0xFFFFFFFF has none. The
  // down arrow is missing only at exactly 1, which is why 0 still shows both. Flag 1 hides the
  // arrows but keeps the number.
  for (const Case& c : std::vector<Case>{{1, 5, 0, {up}}, {5, 5, 0, {down}}, {3, 5, 0, {up, down}}, {0, 5, 0, {up, down}},
                                         {0xFFFFFFFF, 5, 0, {down}}, {3, 5, 1, {}}}) {
    drawn.clear();
    printed.clear();
    run(ge::ui_number_spinner_draw::address, {100, 50, c.value, c.max, c.flags});
    EXPECT_EQ(calls_of(ge::ui_sprite_draw_tinted::address, 11), c.arrows) << c.value;
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0][1], 0x089386E8u);
    EXPECT_EQ(printed[0][2], c.value);
    EXPECT_EQ(calls_of(ge::text_set_attr_pair::address, 3), (std::vector<Words>{{TEXT_SYSTEM, 14, 14}}));
    EXPECT_EQ(calls_of(ge::text_printf_attr::address, 5), (std::vector<Words>{{TEXT_SYSTEM, 105, 50, 0, printed[0][0]}}));
  }
  drawn.clear();
  psp_store_u16(0x089ACA08, 77);
  // A negative x, -16 in 16 bits. The box routine gets it as passed, while the caption's x is
  // sign-extended before 8 is added, giving -8. The caption is the record numbered by the halfword
  // stored above.
  run(ge::ui_number_box_draw::address, {0xFFF0, 50, 3, 5, 1});
  EXPECT_EQ(calls_of(ge::ui_text_box_draw_set158::address, 6), (std::vector<Words>{{C, 0xFFF0, 50, 88, 48, 255}}));
  const auto texts = calls_of(ge::text_printf_attr::address, 5);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], (Words{TEXT_SYSTEM, 0xFFFFFFF8, 58, 5, 0x09000000 + 77}));
  EXPECT_EQ(texts[1][1], 41u);  // the spinner at x + 52 in 16 bits (36), its number 5 further
  EXPECT_EQ(texts[1][2], 68u);
}

TEST_F(UiWidgetsTest, PageCounterArrowsAndIcons) {
  sprite_row(142, 0, 0, 8, 10, 0, 0);
  sprite_row(54, 0, 0, 12, 12, 0, 0);
  fake_fn(ge::text_string_width::address, [this] {
    EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(reg(R_A1), printed.back()[0]);  // the text just formatted
    reg(R_V0) = 4;                            // 28 pixels
  });
  struct Case {
    u32 page, pages, flags;
    std::vector<Drawn> arrows;
  };
  // The text is centred on x: 28 pixels put its left edge at 100 - 14 = 86. Arrows stand 2 pixels
  // clear of it, at 86 - 2 - 8 = 76 and 86 + 28 + 2 = 116.
  const Drawn left{ge::ui_sprite_draw_tinted::address, {C, 76, 49, 8, 10, 0, 192, 64, 240, 142, 1}};
  const Drawn right{ge::ui_sprite_draw_rgb_stackidx::address, {C, 116, 49, 8, 10, 0, 192, 64, 240, 142}};
  // With icons, each 12 pixel icon takes the place next to the text and pushes its arrow outward
  // by 14: from 76 to 62 on the left, from 116 to 130 on the right.
  const Drawn left_icon{ge::ui_sprite_draw_tinted::address, {C, 62, 49, 8, 10, 0, 192, 64, 240, 142, 1}};
  const Drawn icon54{ge::ui_sprite_draw::address, {C, 72, 48, 54}};
  const Drawn right_icon{ge::ui_sprite_draw_rgb_stackidx::address, {C, 130, 49, 8, 10, 0, 192, 64, 240, 142}};
  const Drawn icon55{ge::ui_sprite_draw::address, {C, 116, 48, 55}};
  // Pages count from 0, so the left arrow needs a page above 0 and the right one a page before the
  // last. Flag 1 forces both even for a single page, and flag 2 adds the icons. Page 0x100 is cut
  // to its low byte and prints as page 1.
  for (const Case& c : std::vector<Case>{{0, 1, 0, {}},
                                         {0, 3, 0, {right}},
                                         {0, 2, 0, {right}},
                                         {1, 3, 0, {left, right}},
                                         {2, 3, 0, {left}},
                                         {0x100, 1, 1, {left, right}},
                                         {1, 3, 2, {left_icon, icon54, right_icon, icon55}}}) {
    drawn.clear();
    printed.clear();
    run(ge::ui_page_counter_draw::address, {100, 50, c.page, c.pages, c.flags});
    std::vector<Drawn> arrows;
    // One pass over all calls keeps arrows and icons in their mutual drawing order, which separate
    // calls_of lists would lose. Each is cut to the values its routine uses so that whole entries
    // compare equal.
    for (Drawn d : drawn) {
      if (d.routine == ge::ui_sprite_draw_tinted::address) {
        d.args.resize(11);
      } else if (d.routine == ge::ui_sprite_draw_rgb_stackidx::address) {
        d.args.resize(10);
      } else if (d.routine == ge::ui_sprite_draw::address) {
        d.args.resize(4);
      } else {
        continue;
      }
      arrows.push_back(d);
    }
    EXPECT_EQ(arrows, c.arrows) << c.page << " " << c.pages << " " << c.flags;
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0][1], 0x0893879Cu);
    EXPECT_EQ(printed[0][2], (c.page & 0xFF) + 1);
    EXPECT_EQ(printed[0][3], c.pages);
    const auto texts = calls_of(ge::text_printf_attr::address, 6);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], (Words{TEXT_SYSTEM, 86, 50, 0, 0x08938478, printed[0][0]}));
  }
  printed.clear();
  // Flag 4 changes only which format string is checked here.
  run(ge::ui_page_counter_draw::address, {100, 50, 0, 1, 4});
  EXPECT_EQ(printed[0][1], 0x08938540u);
}

TEST_F(UiWidgetsTest, IconCaptionAndNumberedLabel) {
  // Placement records are four halfwords, 8 bytes apart: icon x and y, then text x and y. The
  // argument 0x103 selects record 3 by its low byte, and the text x of 0xFFFE is read as -2.
  const u32 r = 0x0893878C + 8 * 3;
  psp_store_u16(r, 20);
  psp_store_u16(r + 2, 30);
  psp_store_u16(r + 4, 0xFFFE);
  psp_store_u16(r + 6, 40);
  psp_store_u16(0x089ACAD8, 9);
  run(ge::ui_icon_caption_draw::address, {0x103});
  EXPECT_EQ(calls_of(ge::ui_sprite_draw::address, 4), (std::vector<Words>{{C, 20, 30, 56}}));
  EXPECT_EQ(calls_of(ge::text_set_attr_pair::address, 3), (std::vector<Words>{{TEXT_SYSTEM, 14, 14}}));
  EXPECT_EQ(calls_of(ge::text_printf_attr::address, 5), (std::vector<Words>{{TEXT_SYSTEM, 0xFFFFFFFE, 40, 0, 0x09000009}}));

  psp_store_u16(0x089AD048 + 2, 100);
  psp_store_u16(0x089AD048 + 4, 200);
  // Either of flag bits 4 and 8 selects the second name; the two lowest bits have no effect, as 3
  // still gives 100.
  for (const auto& [flags, name] : std::vector<std::pair<u32, u32>>{{0, 100}, {4, 200}, {8, 200}, {3, 100}}) {
    printed.clear();
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, flags);
    run(ge::menu_game_data_line::address, {0, 0x08A91000});
    EXPECT_EQ(reg(R_V0), 7u);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0][1], 0x089386E8u);
    EXPECT_EQ(printed[0][2], 1u);
    EXPECT_EQ(printed[1], (Words{0x08A91000, 0x08938784, 0x09000000 + name, printed[0][0]}));
  }
}

}  // namespace
