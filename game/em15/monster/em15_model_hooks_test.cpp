// The em15 model hooks: the group alpha and the hidden positions, the texture scroll of group 2
// with its latch at no hit points, and joint 37's transposed rotation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace ge = game::eboot;

// Guest blocks spaced 0x10000 apart so that their contents cannot overlap. LIST holds part
// numbers, PARTS the 16-byte records they index, and GE the words appended to the display list.
constexpr u32 STATE = 0x08A00000, MODEL = 0x08A10000, PARTS = 0x08A20000, LIST = 0x08A30000, GE = 0x08A40000;
constexpr u32 J35 = 0x08A50000, J37 = 0x08A60000;

class Em15ModelHooksTest : public Em15ActionFixture {
 protected:
  // The part count the faked lookup returns; it stays 0 until a test sets it.
  u32 part_count = 0;

  void SetUp() override {
    Em15ActionFixture::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    psp_store_u32(ACTOR + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(ACTOR + GAME_ACTOR_DRAWN_ENTRIES, PARTS);
    fake_fn(ge::model_record_byte16::address, [this] {
      log.push_back({"count", {reg(R_A0), reg(R_A1)}});
      reg(R_V0) = part_count;
    });
    fake_fn(ge::model_part_slot_ptr::address, [this] {
      log.push_back({"list", {reg(R_A0), reg(R_A1), reg(R_A2)}});
      reg(R_V0) = LIST;
    });
    // Any joint number but 35 yields J37, so the log check on 35 and 37 is what proves the right
    // joints were asked for.
    fake_fn(ge::model_joint_at::address, [this] {
      log.push_back({"joint", {reg(R_A0), reg(R_A1)}});
      reg(R_V0) = reg(R_A1) == 35 ? J35 : J37;
    });
    // The order is reversed so that code using the position itself as the part number would write
    // the wrong record.
    for (u32 i = 0; i < 8; ++i) psp_store_u8(LIST + i, 7 - i);  // position i names part 7 - i
  }
  // The log is cleared per call, so a test sees the lookups of its latest refresh alone.
  void refresh(u32 group) {
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = group;
    call(em::em15_part_group_refresh::address);
  }
  // Goes through the same reversal as LIST: position 1 is part 6, whose alpha byte lies at PARTS +
  // 16 x 6 + 3 = PARTS + 99.
  u32 alpha_at(u32 position) { return psp_load_u8(PARTS + 16 * (7 - position) + 3); }
};

TEST_F(Em15ModelHooksTest, GroupAlphaAndHiddenPositions) {
  psp_store_u8(ACTOR + GAME_ACTOR_FADE_LEVEL, 0xC8);
  part_count = 7;
  struct Case { u32 group; u32 marks, part1410, part1458; std::vector<u32> hidden; };
  // In group 4 position 3 is hidden in both cases, while 4, 5 and 6 depend on the three state
  // bytes. The group 0x10001 must act as group 1, because the routine keeps just the low 16 bits
  // of its argument.
  const Case cases[] = {{1, 0, 1, 2, {1}}, {1, 1, 1, 2, {}}, {3, 1, 1, 2, {1}}, {4, 1, 1, 2, {3}},
                        {4, 0, 0, 1, {3, 4, 5, 6}}, {5, 0, 0, 0, {}}, {0x10001, 0, 1, 2, {1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, c.marks);
    psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, c.part1410);
    psp_store_u8(ACTOR + GAME_ACTOR_BYTE_1458, c.part1458);
    // 0x11 differs from both possible results, 0 and 0xC8, so an untouched record can be told from
    // a written one.
    for (u32 i = 0; i < 8; ++i) psp_store_u8(PARTS + 16 * i + 3, 0x11);
    refresh(c.group);
    for (u32 i = 0; i < 7; ++i) {
      const bool h = std::find(c.hidden.begin(), c.hidden.end(), i) != c.hidden.end();
      EXPECT_EQ(alpha_at(i), h ? 0u : 0xC8u) << i;
    }
    EXPECT_EQ(alpha_at(7), 0x11u);  // past the count
    const u32 g = c.group & 0xFFFF;
    EXPECT_EQ(log, (std::vector<Call>{{"count", {MODEL, g}}, {"list", {MODEL, g, 0}}}));
  }
  // With no parts the loop must be skipped altogether, so the preset 0x11 of position 0 remains.
  part_count = 0;
  psp_store_u8(PARTS + 16 * 7 + 3, 0x11);
  refresh(1);
  EXPECT_EQ(alpha_at(0), 0x11u);
  part_count = 1;  // a single part is still written
  for (u32 i = 0; i < 8; ++i) psp_store_u8(PARTS + 16 * i + 3, 0x11);
  refresh(5);
  EXPECT_EQ(alpha_at(0), 0xC8u);
  EXPECT_EQ(alpha_at(1), 0x11u);
}

TEST_F(Em15ModelHooksTest, TextureScroll) {
  // The low 8 bits of the float make room for the command byte: 0.5f is 0x3F000000, which gives
  // 0x4A3F0000.
  auto word_for = [](f32 u) {
    u32 b;
    std::memcpy(&b, &u, sizeof b);
    return (b >> 8) | 0x4A000000u;
  };
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 10);
  struct Case { u16 counter; f32 u; };
  // Only the counter's low six bits matter: 129 & 63 is 1, hence 1/64, and 64 wraps to 0.
  for (const Case c : {Case{0, 0.0f}, Case{64, 0.0f}, Case{32, 0.5f}, Case{129, 1.0f / 64.0f}, Case{63, 63.0f / 64.0f}}) {
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, c.counter);
    refresh(2);
    EXPECT_EQ(psp_load_u32(GE), word_for(c.u)) << c.counter;
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE + 4);
  }
  EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_SCROLL_LATCH), 0u);
  // No hit points: the scroll goes on to the next multiple of 64, then stays at 0.
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 0);
  // The order of the rows matters because the latch carries over. At 70 the scroll would be 6/64,
  // but the latch set at 64 holds it at 0.
  for (const auto& [counter, u, latch] : {std::tuple<u16, f32, u32>{40, 40.0f / 64.0f, 0}, {64, 0.0f, 1}, {70, 0.0f, 1}}) {
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, counter);
    refresh(2);
    EXPECT_EQ(psp_load_u32(GE), word_for(u)) << counter;
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_SCROLL_LATCH), latch);
  }
  psp_store_u32(GE_LIST_CURSOR_PTR, GE);
  psp_store_u32(GE, 0);
  refresh(1);  // other groups append nothing
  EXPECT_EQ(psp_load_u32(GE), 0u);
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE);
}

TEST_F(Em15ModelHooksTest, JointThirtySevenIsTheTranspose) {
  for (u32 r = 0; r < 4; ++r)
    for (u32 c = 0; c < 4; ++c) {
      // The value encodes its own place: row 1, column 2 holds 12, which must arrive at row 2,
      // column 1 of joint 37.
      psp_store_float(J35 + 336 + 16 * r + 4 * c, static_cast<f32>(10 * r + c));
      psp_store_float(J37 + 336 + 16 * r + 4 * c, -1.0f);
    }
  log.clear();
  reg(R_A0) = ACTOR;
  call(em::em15_joint37_from_joint35::address);
  EXPECT_EQ(log, (std::vector<Call>{{"joint", {ACTOR + GAME_ACTOR_ANIMATOR, 35}}, {"joint", {ACTOR + GAME_ACTOR_ANIMATOR, 37}}}));
  for (u32 r = 0; r < 4; ++r)
    for (u32 c = 0; c < 4; ++c) {
      // The fourth row and column of joint 37 keep their -1, since just the 3 x 3 rotation is
      // copied.
      const f32 expected = (r < 3 && c < 3) ? static_cast<f32>(10 * c + r) : -1.0f;
      EXPECT_EQ(psp_load_float(J37 + 336 + 16 * r + 4 * c), expected) << r << c;
    }
}

}  // namespace
