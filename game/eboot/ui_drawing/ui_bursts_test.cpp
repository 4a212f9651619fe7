// The burst effects: what a spawn takes and sounds, the draw pass's layers and blend blocks, and
// each kind's life frame by frame with the sprites it draws.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/work_area.h"
#include "game/eboot/ui_drawing/ui_bursts.h"
#include "game/eboot/ui_drawing/ui_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;
using Words = std::vector<u32>;
using Drawn = UiDrawTest::Drawn;

constexpr u32 C = UiDrawTest::CONTEXT;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 TEXT_SYSTEM = 0x08AA0000;
constexpr u32 SOUNDS = 0x08AA4000;
constexpr u32 SOUND_OBJECT = 0x08AA6000;
constexpr u32 SPRITE = ge::ui_sprite_draw_rgb_stackidx::address;
constexpr u32 QUAD = ge::ui_sprite_quad_draw::address;
constexpr u32 BLEND = ge::ge_blend_mode_emit::address;

u32 slot(u32 i) { return ui_burst_slot(C, i); }

class UiBurstsTest : public UiDrawTest {
 protected:
  void SetUp() override {
    UiDrawTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(SOUND_OBJECT_PTR, SOUND_OBJECT);
    record(ge::sound_effect_request::address, 1);
    record(ge::sound_request_by_area_id::address, 0);
    record(ge::sound_obj_start::address, 0);
    record(ge::text_set_layer::address, 0);
    record(ge::ui_emit_2d_state::address, 0);
    record(BLEND, 0);
    record(SPRITE, 2);
    fake_fn(QUAD, [this] {
      Words a{reg(R_A0), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)};
      for (u32 k = 0; k < 4; ++k) a.push_back(psp_load_u32(reg(R_A1) + 4 * k));
      drawn.push_back({QUAD, a});
    });
    fake_fn(ge::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
    // The constants: flash width +10, alpha +40 for 2 rise frames, fade 60, height 16; sparkle
    // size 20, alpha 200, fade 90, diamond 8, timer 3, shrink 2; glow size 30 + 6, alpha 150,
    // fade 100, halo 40 + 4, grey 0x55, colour 0xC0.
    const u32 k[][2] = {{0x089386F0, 10}, {0x089386F2, 40}, {0x089386F4, 2},   {0x089386F6, 60},
                        {0x089386F8, 16}, {0x089386FC, 20}, {0x089386FE, 200}, {0x08938700, 90},
                        {0x08938702, 8},  {0x08938704, 3},  {0x08938706, 2},   {0x08938708, 30},
                        {0x0893870A, 6},  {0x0893870C, 150}, {0x0893870E, 100}, {0x08938710, 40},
                        {0x08938712, 4},  {0x08938714, 0x55}, {0x08938716, 0xC0}};
    for (const auto& c : k) psp_store_u16(c[0], static_cast<u16>(c[1]));
  }
  // One frame of the draw pass; the sprites and quads it drew (the pass's own calls removed).
  std::vector<Drawn> frame() {
    drawn.clear();
    run(ge::ui_bursts_draw::address, {});
    std::vector<Drawn> out;
    for (const Drawn& d : drawn) {
      if (d.routine == SPRITE) out.push_back({SPRITE, Words(d.args.begin(), d.args.begin() + 10)});
      if (d.routine == QUAD) out.push_back(d);
      if (d.routine == BLEND && !out.empty()) out.push_back({BLEND, {d.args[1]}});
    }
    if (!out.empty() && out.back().routine == BLEND) out.pop_back();  // the closing block
    return out;
  }
  Words burst(u32 i) const {
    const u32 b = slot(i);
    return {psp_load_u8(b + UI_BURST_PHASE), psp_load_u8(b + UI_BURST_IN_USE), psp_load_u8(b + UI_BURST_KIND),
            psp_load_u16(b + UI_BURST_X),    psp_load_u16(b + UI_BURST_Y),     psp_load_u8(b + UI_BURST_TIMER)};
  }
  // `drawn` with each call cut to the length of the expected call at its place.
  std::vector<Drawn> drawn_like(const std::vector<Drawn>& expected) const {
    std::vector<Drawn> out;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const std::size_t n = i < expected.size() ? expected[i].args.size() : drawn[i].args.size();
      out.push_back({drawn[i].routine, Words(drawn[i].args.begin(), drawn[i].args.begin() + static_cast<long>(n))});
    }
    return out;
  }
  void expect_drawn(const std::vector<Drawn>& expected) const { EXPECT_EQ(drawn_like(expected), expected); }
  std::vector<u32> randoms;
};

TEST_F(UiBurstsTest, SpawnTakesFreeSlotsAndAlwaysSounds) {
  // Kind 0 with slots 1, 3 and 4 taken: the flashes with delays 0, 5 and 10 are made.
  for (const u32 i : {1u, 3u, 4u}) psp_store_u8(slot(i) + UI_BURST_IN_USE, 1);
  psp_store_u8(slot(0) + UI_BURST_UNUSED, 9);
  psp_store_u8(slot(0) + UI_BURST_PHASE, 3);
  psp_store_u8(slot(2) + UI_BURST_KIND, 2);
  run(ge::ui_burst_spawn::address, {0, 100, 50});
  EXPECT_EQ(burst(0), (Words{0, 1, 0, 135, 73, 0}));
  EXPECT_EQ(burst(2), (Words{0, 1, 0, 135, 73, 5}));
  EXPECT_EQ(burst(5), (Words{0, 1, 0, 135, 73, 10}));
  EXPECT_EQ(psp_load_u8(slot(0) + UI_BURST_UNUSED), 0u);
  expect_drawn({{ge::sound_request_by_area_id::address, {SOUND_OBJECT, 4}},
                {ge::sound_obj_start::address, {SOUND_OBJECT, 6379}}});

  // A full pool: the burst is lost, the sound still plays.
  drawn.clear();
  reg(R_A0) = C;
  call(ge::ui_burst_slot_alloc::address);
  EXPECT_EQ(reg(R_V0), 0u);
  run(ge::ui_burst_spawn_middle::address, {2});
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].args, (Words{SOUNDS, 0, 13, 0, 0, 0, 0, 0, 0}));

  // Kind 3: nothing at all.
  drawn.clear();
  run(ge::ui_burst_spawn::address, {3, 0, 0});
  EXPECT_TRUE(drawn.empty());
}

TEST_F(UiBurstsTest, SparkleRowAndGlowPlaces) {
  // Two free slots: the sparkles at x + 14 and x + 46, up or down by the second random's low
  // three bits as the first's bit 0 says; the third is lost.
  for (const u32 i : {0u, 2u, 3u, 5u}) psp_store_u8(slot(i) + UI_BURST_IN_USE, 1);
  randoms = {1, 0x0F, 2, 0x0B, 7, 7};
  run(ge::ui_burst_spawn::address, {1, 100, 50});
  EXPECT_EQ(burst(1), (Words{0, 1, 1, 114, 80, 0}));  // 50 + 23 + 7
  EXPECT_EQ(burst(4), (Words{0, 1, 1, 146, 70, 5}));  // 50 + 23 - 3
  EXPECT_EQ(randoms.size(), 2u);
  EXPECT_EQ(drawn, (std::vector<Drawn>{{ge::sound_effect_request::address, {SOUNDS, 0, 14, 0, 0, 0, 0, 0, 0}}}));

  for (u32 i = 0; i < 6; ++i) psp_store_u8(slot(i) + UI_BURST_IN_USE, 0);
  run(ge::ui_burst_spawn_corner::address, {2});
  EXPECT_EQ(burst(0), (Words{0, 1, 2, 90, 71, 0}));
  // Positions wrap in 16 bits.
  run(ge::ui_burst_spawn::address, {2, 0xFFF0, 0xFFF0});
  EXPECT_EQ(burst(1), (Words{0, 1, 2, 26, 7, 0}));
}

TEST_F(UiBurstsTest, DrawPassSetsLayersAndBlendsEvenWhenEmpty) {
  psp_store_u8(slot(0) + UI_BURST_IN_USE, 2);  // only 1 counts as living
  run(ge::ui_bursts_draw::address, {});
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_DRAW_LAYER), 12u);
  expect_drawn({{ge::text_set_layer::address, {TEXT_SYSTEM, 3}},
                {ge::ui_emit_2d_state::address, {C}},
                {BLEND, {C, 1}},
                {BLEND, {C, 0}}});
}

TEST_F(UiBurstsTest, FlashLife) {
  randoms = {};
  psp_store_u8(slot(5) + UI_BURST_IN_USE, 1);
  psp_store_u8(slot(5) + UI_BURST_KIND, UI_BURST_FLASH);
  psp_store_u16(slot(5) + UI_BURST_X, 0xFFFE);  // x = -2
  psp_store_u16(slot(5) + UI_BURST_Y, 100);
  psp_store_u8(slot(5) + UI_BURST_TIMER, 1);
  EXPECT_TRUE(frame().empty());  // delay 1 -> 0
  EXPECT_TRUE(frame().empty());  // phase 0 -> 1
  EXPECT_TRUE(frame().empty());  // rise timer 2
  // Rise: width 6 + 10, alpha 64 + 40; then 26 and 144.
  EXPECT_EQ(frame(), (std::vector<Drawn>{{SPRITE, {C, 0xFFF6, 92, 16, 16, 128, 32, 204, 104, 129}}}));
  EXPECT_EQ(frame(), (std::vector<Drawn>{{SPRITE, {C, 0xFFF1, 92, 26, 16, 128, 32, 204, 144, 129}}}));
  EXPECT_EQ(psp_load_u8(slot(5) + UI_BURST_PHASE), 3u);
  // Fade by 60: 84, 24; then 24 - 60 < 1 ends it without a draw.
  EXPECT_EQ(frame()[0].args[8], 84u);
  EXPECT_EQ(frame()[0].args[8], 24u);
  EXPECT_TRUE(frame().empty());
  EXPECT_EQ(psp_load_u8(slot(5) + UI_BURST_PHASE), 4u);
  EXPECT_EQ(psp_load_u8(slot(5) + UI_BURST_IN_USE), 1u);
  EXPECT_TRUE(frame().empty());
  EXPECT_EQ(psp_load_u8(slot(5) + UI_BURST_IN_USE), 0u);

  // A signed height is halved arithmetically.
  psp_store_u16(0x089386F8, 0xFFF0);
  psp_store_u8(slot(5) + UI_BURST_IN_USE, 1);
  psp_store_u8(slot(5) + UI_BURST_PHASE, 3);
  psp_store_u8(slot(5) + UI_BURST_ALPHA, 200);
  EXPECT_EQ(frame(), (std::vector<Drawn>{{SPRITE, {C, 0xFFF1, 108, 26, 0xFFFFFFF0, 128, 32, 204, 140, 129}}}));
}

TEST_F(UiBurstsTest, SparkleLife) {
  psp_store_u8(slot(0) + UI_BURST_IN_USE, 1);
  psp_store_u8(slot(0) + UI_BURST_KIND, UI_BURST_SPARKLE);
  psp_store_u16(slot(0) + UI_BURST_X, 100);
  psp_store_u16(slot(0) + UI_BURST_Y, 50);
  EXPECT_TRUE(frame().empty());  // phase 0 -> 1: size 20, alpha 200, diamond 8
  EXPECT_EQ(psp_load_u8(slot(0) + UI_BURST_SIZE_SECOND), 8u);
  // Phase 1: the diamond at 16 / 2 = 8 around the centre.
  const Words diamond16 = {C, 240, 240, 128, 127, 92 | 50u << 16, 100 | 42u << 16, 100 | 58u << 16, 108 | 50u << 16};
  EXPECT_EQ(frame(), (std::vector<Drawn>{{QUAD, diamond16}}));
  EXPECT_EQ(psp_load_u8(slot(0) + UI_BURST_TIMER), 3u);
  // Fade: alpha 110, the square, the diamond at 16, then it shrinks by 2 while 2 < its size.
  EXPECT_EQ(frame(), (std::vector<Drawn>{{SPRITE, {C, 90, 40, 20, 20, 240, 240, 128, 110, 129}}, {QUAD, diamond16}}));
  EXPECT_EQ(psp_load_u8(slot(0) + UI_BURST_SIZE_SECOND), 14u);
  EXPECT_EQ(frame()[0].args[8], 20u);
  EXPECT_EQ(psp_load_u8(slot(0) + UI_BURST_SIZE_SECOND), 12u);
  EXPECT_TRUE(frame().empty());  // 20 - 90 < 1
  EXPECT_EQ(psp_load_u8(slot(0) + UI_BURST_PHASE), 3u);
  EXPECT_TRUE(frame().empty());
  EXPECT_EQ(burst(0)[0], 4u);
  EXPECT_EQ(burst(0)[1], 0u);

  // The diamond stops shrinking once the step is not below its size.
  psp_store_u8(slot(0) + UI_BURST_IN_USE, 1);
  psp_store_u8(slot(0) + UI_BURST_PHASE, 2);
  psp_store_u8(slot(0) + UI_BURST_ALPHA, 255);
  psp_store_u8(slot(0) + UI_BURST_SIZE_SECOND, 2);
  frame();
  EXPECT_EQ(psp_load_u8(slot(0) + UI_BURST_SIZE_SECOND), 2u);
  // A waiting sparkle counts its delay down.
  psp_store_u8(slot(0) + UI_BURST_PHASE, 0);
  psp_store_u8(slot(0) + UI_BURST_TIMER, 2);
  EXPECT_TRUE(frame().empty());
  EXPECT_EQ(burst(0)[5], 1u);
  EXPECT_EQ(burst(0)[0], 0u);
}

TEST_F(UiBurstsTest, GlowLife) {
  psp_store_u8(slot(2) + UI_BURST_IN_USE, 1);
  psp_store_u8(slot(2) + UI_BURST_KIND, UI_BURST_GLOW);
  psp_store_u16(slot(2) + UI_BURST_X, 100);
  psp_store_u16(slot(2) + UI_BURST_Y, 50);
  EXPECT_TRUE(frame().empty());  // no delay: size 30, alpha 150
  // Phase 1: the core at 30, then size 36 and the halo's 40.
  EXPECT_EQ(frame(), (std::vector<Drawn>{{SPRITE, {C, 85, 35, 30, 30, 0xC0, 0xC0, 0x40, 150, 129}}}));
  EXPECT_EQ(psp_load_u8(slot(2) + UI_BURST_SIZE_MAIN), 36u);
  // Fade: alpha 50, the core at 36, the halo at 44 with normal blending between.
  EXPECT_EQ(frame(), (std::vector<Drawn>{{SPRITE, {C, 82, 32, 36, 36, 0xC0, 0xC0, 0x40, 50, 129}},
                                         {BLEND, {0}},
                                         {SPRITE, {C, 78, 28, 44, 44, 0x55, 0x55, 0x55, 50, 128}},
                                         {BLEND, {1}}}));
  EXPECT_TRUE(frame().empty());  // 50 - 100 < 1
  EXPECT_EQ(burst(2)[0], 3u);
  EXPECT_TRUE(frame().empty());
  EXPECT_EQ(burst(2)[0], 3u);
  EXPECT_EQ(burst(2)[1], 0u);
  // Other kinds and phases do nothing.
  psp_store_u8(slot(2) + UI_BURST_IN_USE, 1);
  psp_store_u8(slot(2) + UI_BURST_PHASE, 7);
  EXPECT_TRUE(frame().empty());
  EXPECT_EQ(burst(2)[1], 1u);
  psp_store_u8(slot(2) + UI_BURST_KIND, 3);
  psp_store_u8(slot(2) + UI_BURST_PHASE, 0);
  EXPECT_TRUE(frame().empty());
  EXPECT_EQ(burst(2)[0], 0u);
}

}  // namespace
