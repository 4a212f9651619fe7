// The equipment card (box, fixed name line, page counter and body), its page count and page
// codes; the game-data text list; the language resource's load and reload steps.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/character_state/character_values.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/ui_drawing/ui_icons.h"
#include "game/eboot/ui_drawing/ui_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;
using Words = std::vector<u32>;
using Drawn = UiDrawTest::Drawn;

constexpr u32 C = UiDrawTest::CONTEXT;
constexpr u32 GAME_STATE = 0x08B80200;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 TEXT_SYSTEM = 0x08AA0000;
constexpr u32 EQUIPMENT = 0x08AD0000;
constexpr u32 A = 0x08AE0000, B = 0x08AE0100;
constexpr u32 PLAYER = 0x08AC0000;

class UiCardsTest : public UiDrawTest {
 protected:
  void SetUp() override {
    UiDrawTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIPMENT);
    psp_store_u32(C + MENU_CONTEXT_PLAYER, PLAYER);
    for (const u32 a : std::vector<u32>{ge::ui_text_box_draw_set64::address, ge::ui_page_counter_draw::address,
                        ge::equip_card_body_draw::address, ge::text_set_attr_pair::address,
                        ge::text_set_attr_302::address, ge::text_printf::address, ge::text_printf_layout::address}) {
      record(a, 0);
    }
    fake_fn(ge::game_data_table0_record::address, [] { guest_regs.r[R_V0] = 0x09000000 + guest_regs.r[R_A1]; });
    fake_fn(ge::halfword_triple_count::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      const u32 e = reg(R_A1);
      reg(R_V0) = (psp_load_u16(e + 6) != 0) + (psp_load_u16(e + 8) != 0) + (psp_load_u16(e + 10) != 0);
    });
  }
  static void entry(u32 e, u32 kind, u32 id, u32 extra) {
    psp_store_u8(e + 1, static_cast<u8>(kind));
    psp_store_u16(e + 2, static_cast<u16>(id));
    psp_store_u16(e + 8, static_cast<u16>(extra));
  }
  u32 pages(u32 a, u32 flags, u32 b) {
    reg(R_A0) = C;
    reg(R_A1) = a;
    reg(R_A2) = flags;
    reg(R_A3) = b;
    call(ge::ui_equip_card_page_count::address);
    return reg(R_V0);
  }
  std::vector<Drawn> drawn_of(u32 routine, std::size_t n) const {
    std::vector<Drawn> out;
    for (const Drawn& d : drawn) {
      if (d.routine == routine) out.push_back({routine, Words(d.args.begin(), d.args.begin() + static_cast<long>(n))});
    }
    return out;
  }
};

TEST_F(UiCardsTest, PageCounts) {
  struct Case {
    u32 a_kind, a_id, a_extra, b_kind, b_id, b_extra, flags, pages;
  };
  const Case cases[] = {
      {5, 10, 0, 0, 0, 0, 0, 2},          // kind 5 alone: code 2
      {5, 10, 1, 0, 0, 0, 0, 5},          // 0x8005 without 0x20: 5
      {5, 10, 1, 0, 0, 0, 0x20, 6},       // one more when asked
      {5, 10, 0, 0, 0, 0, 0x20, 2},       // asked, but no bit 15
      {5, 10, 0, 0, 0, 0, 0x10, 3},       // one more always
      {3, 10, 0, 0, 0, 0, 0, 3},          // another kind: 0x8003
      {3, 10, 0, 0, 0, 0, 0x20, 4},
      {6, 10, 0, 5, 11, 1, 0, 8},         // the partner's halfwords make 0x8007
      {6, 10, 0, 3, 11, 0, 0, 5},         // 4 and the partner's 0x8003: 4 + 1
      {5, 10, 0, 6, 11, 0, 0x100, 8},     // fixed codes
      {5, 10, 0, 0, 0, 0, 0x100, 6},
      {6, 10, 0, 0, 0, 0, 0x100, 8},
      {5, 0, 0, 6, 11, 0, 0x100, 8},      // no entry: the partner's fixed code
      {5, 0, 0, 5, 0, 0, 0, 0},           // both id 0: no counter
      {5, 1501, 0, 0, 0, 0, 0, 1},        // out of range
      {5, 10, 0, 6, 1501, 0, 0, 2},       // a partner out of range: max(2, 1), no bit 15
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a_kind << " " << c.a_id << " " << c.b_kind << " " << c.flags);
    entry(A, c.a_kind, c.a_id, c.a_extra);
    entry(B, c.b_kind, c.b_id, c.b_extra);
    EXPECT_EQ(pages(A, c.flags, c.b_kind != 0 ? B : 0), c.pages);
  }
  entry(A, 5, 10, 0);
  EXPECT_EQ(pages(0, 0x10, 0), 1u);  // no entry at all: code 0, one more
  // The page code itself: a partner with id 0 brings no halfwords.
  entry(B, 5, 0, 1);
  reg(R_A1) = A;
  reg(R_A2) = 0;
  reg(R_A3) = B;
  call(ge::ui_equip_card_page_code::address);
  EXPECT_EQ(reg(R_V0), 2u);
}

TEST_F(UiCardsTest, CardBoxCounterAndBody) {
  psp_store_u16(UI_EQUIP_CARD_STYLES + 8 * 3, 200);
  psp_store_u16(UI_EQUIP_CARD_STYLES + 8 * 3 + 2, 120);
  entry(A, 5, 10, 1);
  entry(B, 6, 11, 0);
  run(ge::ui_equip_card_draw::address, {A, 0x10064, 50, 0x20, B, 3});
  EXPECT_EQ(drawn_of(ge::ui_text_box_draw_set64::address, 6), (std::vector<Drawn>{{ge::ui_text_box_draw_set64::address, {C, 100, 50, 200, 120, 255}}}));
  // 0x8007 with a partner: 8 pages, at (x + 156, y + 100).
  EXPECT_EQ(drawn_of(ge::ui_page_counter_draw::address, 6), (std::vector<Drawn>{{ge::ui_page_counter_draw::address, {C, 256, 150, 0, 8, 1}}}));
  EXPECT_EQ(drawn_of(ge::equip_card_body_draw::address, 8),
            (std::vector<Drawn>{{ge::equip_card_body_draw::address, {C, A, 0x10064, 50, 0x20, B, PLAYER, 3}}}));
  EXPECT_EQ(drawn_of(ge::text_set_attr_pair::address, 3), (std::vector<Drawn>{{ge::text_set_attr_pair::address, {TEXT_SYSTEM, 14, 14}}}));

  // Single mode drops the partner; flag 0x40 moves the counter 15 to the left with flags 7.
  drawn.clear();
  run(ge::ui_equip_card_draw::address, {A, 0xFFF0, 50, 0x4D, B, 3});
  EXPECT_EQ(drawn_of(ge::ui_page_counter_draw::address, 6), (std::vector<Drawn>{{ge::ui_page_counter_draw::address, {C, 125, 150, 5, 5, 7}}}));
  EXPECT_EQ(drawn_of(ge::equip_card_body_draw::address, 8)[0].args[5], 0u);

  // No counter with 0x80, and none for two empty entries; the body is still drawn.
  drawn.clear();
  run(ge::ui_equip_card_draw::address, {A, 100, 50, 0x80, B, 3});
  entry(A, 5, 0, 0);
  entry(B, 5, 0, 0);
  run(ge::ui_equip_card_draw::address, {A, 100, 50, 0, B, 3});
  EXPECT_TRUE(drawn_of(ge::ui_page_counter_draw::address, 6).empty());
  const auto bodies = drawn_of(ge::equip_card_body_draw::address, 8);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[1].args[1], 0u);
  EXPECT_EQ(bodies[1].args[5], 0u);

  // An id out of range: only the box and the fixed name line, in colour 10 in single mode.
  drawn.clear();
  psp_store_u16(NO_ENTRY_TEXT_ID, 0x321);
  entry(A, 5, 1501, 0);
  reg(R_V0) = 0xDEAD;
  run(ge::ui_equip_card_draw::address, {A, 0xFFF0, 0x7FFC, 0x08, B, 3});
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(drawn_of(ge::text_set_attr_302::address, 2), (std::vector<Drawn>{{ge::text_set_attr_302::address, {TEXT_SYSTEM, 10}}}));
  EXPECT_EQ(drawn_of(ge::text_printf::address, 5),
            (std::vector<Drawn>{{ge::text_printf::address, {TEXT_SYSTEM, 26, 0xFFFF8004, UI_FORMAT_ONE_STRING, 0x09000321}}}));
  EXPECT_TRUE(drawn_of(ge::equip_card_body_draw::address, 1).empty());
  drawn.clear();
  run(ge::ui_equip_card_draw::address, {A, 0, 0, 0, B, 3});
  EXPECT_EQ(drawn_of(ge::text_set_attr_302::address, 2)[0].args[1], 0u);
}

TEST_F(UiCardsTest, TextIdList) {
  const u32 list = 0x08AF0000, attrs = 0x08AF0100;
  psp_store_u16(list, 0xFFFF);
  run(ge::ui_text_id_list_draw::address, {10, 20, list, 16, attrs});
  EXPECT_TRUE(drawn.empty());
  psp_store_u16(list, 5);
  psp_store_u16(list + 2, 6);
  psp_store_u16(list + 4, 0xFFFF);
  psp_store_u8(attrs, 9);
  psp_store_u8(attrs + 1, 6);
  run(ge::ui_text_id_list_draw::address, {10, 20, list, 0xFFF0, attrs});
  const u32 ATTR = ge::text_set_attr_302::address, LAYOUT = ge::text_printf_layout::address;
  const std::vector<Drawn> expected = {{ATTR, {TEXT_SYSTEM, 9}},
                                       {LAYOUT, {TEXT_SYSTEM, 10, 20, UI_FORMAT_ONE_STRING, 0x09000005}},
                                       {ATTR, {TEXT_SYSTEM, 6}},
                                       {LAYOUT, {TEXT_SYSTEM, 10, 4, UI_FORMAT_ONE_STRING, 0x09000006}}};
  std::vector<Drawn> got;
  for (const Drawn& d : drawn) got.push_back({d.routine, Words(d.args.begin(), d.args.begin() + (d.routine == ATTR ? 2 : 5))});
  EXPECT_EQ(got, expected);
  // Without attributes none is set; the y runs in signed 16 bits.
  drawn.clear();
  run(ge::ui_text_id_list_draw::address, {10, 0x7FF8, list, 16, 0});
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].args[2], 0xFFFF8008u);
}

TEST_F(UiCardsTest, LanguageResourceLoadAndReload) {
  constexpr u32 FILES = 0x08AB0000, VTABLE = 0x08AB1000, REGISTRY = 0x08AB2000;
  constexpr u32 SIZE_OP = 0x08ACF000, READ_OP = 0x08ACF100, BUSY_OP = 0x08ACF200;
  psp_store_u32(FILE_SYSTEM_PTR, FILES);
  psp_store_u32(FILES, VTABLE);
  psp_store_u32(VTABLE + 24, SIZE_OP);
  psp_store_u32(VTABLE + 52, READ_OP);
  psp_store_u32(VTABLE + 56, BUSY_OP);
  psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
  psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 3);
  psp_store_u16(0x0893B208 + 6, 0x1F3);
  u32 busy = 0x100;
  std::vector<Words> ops;
  fake_fn(SIZE_OP, [&] {
    ops.push_back({0, reg(R_A0), reg(R_A1)});
    reg(R_V0) = 0x4000;
  });
  fake_fn(READ_OP, [&] {
    ops.push_back({1, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2)});
  });
  fake_fn(BUSY_OP, [&] {
    ops.push_back({2, reg(R_A0)});
    reg(R_V0) = busy;
  });
  fake_fn(ge::res_registry_alloc::address, [&] {
    ops.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2)});
    reg(R_V0) = 0x09100000;
  });
  fake_fn(ge::res_registry_find::address, [&] {
    ops.push_back({4, reg(R_A0), reg(R_A1)});
    reg(R_V0) = 0x09200000;
  });
  const auto step = [&](u32 routine) {
    reg(R_A0) = C;
    call(routine);
    return reg(R_V0);
  };
  const u32 LOAD = ge::menu_lang_resource_load::address, RELOAD = ge::menu_lang_resource_reload::address;
  const u32 STATE = C + MENU_CONTEXT_PACK_STATE;
  // The load: start, a wait that sees the read done only in its low byte, the finish.
  EXPECT_EQ(step(LOAD), 0u);
  EXPECT_EQ(ops, (std::vector<Words>{{0, FILES, 0x1F3}, {3, REGISTRY, 11, 0x4000},
                                     {1, FILES, 0x1F3, 0x09100000, 0xFFFFFFFF, 0, 0, 1}}));
  EXPECT_EQ(step(LOAD), 0u);
  EXPECT_EQ(psp_load_u32(STATE), 2u);
  EXPECT_EQ(step(LOAD), 1u);
  EXPECT_EQ(psp_load_u32(STATE), 0u);
  EXPECT_EQ(psp_load_u32(C + MENU_CONTEXT_UI_FLAGS), 0x1000u);
  ops.clear();
  EXPECT_EQ(step(LOAD), 1u);  // loaded: nothing more
  EXPECT_TRUE(ops.empty());
  EXPECT_EQ(psp_load_u32(STATE), 0u);
  // A busy read keeps state 1; another state answers 0.
  psp_store_u32(C + MENU_CONTEXT_UI_FLAGS, 0xFFFFEFFF);
  psp_store_u32(STATE, 1);
  busy = 1;
  EXPECT_EQ(step(LOAD), 0u);
  EXPECT_EQ(psp_load_u32(STATE), 1u);
  psp_store_u32(STATE, 3);
  EXPECT_EQ(step(LOAD), 0u);

  // The reload: into the existing block, done when the busy word is 0 (not only its low byte).
  ops.clear();
  psp_store_u32(STATE, 0);
  EXPECT_EQ(step(RELOAD), 0u);
  EXPECT_EQ(ops, (std::vector<Words>{{4, REGISTRY, 11}, {1, FILES, 0x1F3, 0x09200000, 0xFFFFFFFF, 0, 0, 1}}));
  EXPECT_EQ(psp_load_u32(STATE), 1u);
  busy = 0x100;
  EXPECT_EQ(step(RELOAD), 0u);
  busy = 0;
  EXPECT_EQ(step(RELOAD), 1u);
  EXPECT_EQ(psp_load_u32(STATE), 0u);
  ops.clear();
  psp_store_u32(STATE, 2);
  EXPECT_EQ(step(RELOAD), 1u);
  EXPECT_TRUE(ops.empty());
}

}  // namespace
