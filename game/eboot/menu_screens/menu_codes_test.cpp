// Equipment code rows against condition codes, the skill 9 adjustment, map marker positions, the
// 62-flag step and the menu mode byte.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;

// Guest addresses for the data the tests set up. CHARACTER is only compared as an argument by the
// faked skill lookups, so no record is written there.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 CHARACTER = 0x08A90000;
constexpr u32 RECORD = 0x08A94000;
constexpr u32 WORLD = 0x08A98000;

class MenuCodesTest : public MenuTest {
 protected:
  // The routines reach the game state and the world state through global pointers, so both pointer
  // words must be set before a run. The fakes and cases below rely on these two targets.
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A62C7C, WORLD);
  }
  // The routines that make calls overwrite ra and have to reload it from their frame, so each run
  // also checks that part of the frame handling.
  void run(u32 address) {
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
};

// The number of codes read decides most results here: 2 or 3 for kind 2, always 4 for kind 4, and
// 3 or 4 for other kinds, where only a skill answer of exactly 1 gives the fourth.
TEST_F(MenuCodesTest, CodeRowMatchByKindAndSkill) {
  // Handler table: codes 0-14; 1 -> compare 22, 2 -> compare 24, 3 -> compare 23, others skip.
  for (u32 c = 0; c < 15; ++c) {
    // The routine jumps to whatever address the table holds, so the entries must be its own inner
    // labels.
    const u32 target = c == 1 ? 0x088285fc : c == 2 ? 0x0882860c : c == 3 ? 0x0882861c : 0x0882862c;
    psp_store_u32(0x08930ABC + 4 * c, target);
  }
  // Row 5: codes 0xFF (skipped), 0, 2 (24), 3 (23).
  const u32 row = 0x08978E38 + 4 * 5;
  // 0xFF sign-extends to a value far above 14, so it never indexes the handler table, yet it still
  // uses up one of the codes to be tried.
  psp_store_u8(row, 0xFF);
  psp_store_u8(row + 1, 0);
  psp_store_u8(row + 2, 2);
  psp_store_u8(row + 3, 3);
  psp_store_u8(RECORD + 16, 5);
  struct Case {
    u32 kind, skill, code, result;
  };
  u32 skill = 0;
  fake_fn(ge::player_skill_list_contains::address, [&skill] {
    EXPECT_EQ(guest_regs.r[R_A0], CHARACTER);
    EXPECT_EQ(guest_regs.r[R_A1], 170u);
    guest_regs.r[R_V0] = skill;
  });
  // Code 24 sits at index 2: kind 2 without the skill reads two codes and misses it, while any
  // nonzero answer, such as 7, reads three and finds it. Code 23 sits at index 3, so kind 0 needs
  // the answer 1, and 2 is not enough. 0x117 is cut to its low byte 0x17, which is 23.
  for (const Case c : {Case{2, 0, 24, 0}, Case{2, 1, 24, 1}, Case{2, 7, 24, 1}, Case{4, 0, 23, 1}, Case{0, 0, 23, 0},
                       Case{0, 1, 23, 1}, Case{0, 2, 23, 0}, Case{0, 1, 0x117, 1}, Case{0, 0, 22, 0}}) {
    skill = c.skill;
    psp_store_u8(RECORD + 11, static_cast<u8>(c.kind));
    reg(R_A1) = CHARACTER;
    reg(R_A2) = RECORD;
    reg(R_A3) = c.code;
    run(ge::equip_row_code_match::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.kind << " " << c.skill << " " << c.code;
  }
  EXPECT_EQ(calls(ge::player_skill_list_contains::address), 8u);  // kind 4 asks nothing
  // Code 1 compares 22.
  psp_store_u8(row + 1, 1);
  // Kind 4 reads the whole row whatever skill answer is left over from the last case, so index 1
  // is reached and compared with 22.
  psp_store_u8(RECORD + 11, 4);
  reg(R_A1) = CHARACTER;
  reg(R_A2) = RECORD;
  reg(R_A3) = 22;
  run(ge::equip_row_code_match::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

TEST_F(MenuCodesTest, SkillNineAdjustment) {
  // Indexed by value - 17, so the blocks stand in the order of values 17 to 22.
  const u32 blocks[6] = {0x088286a4, 0x088286ac, 0x088286b4, 0x088286bc, 0x088286c4, 0x088286cc};
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x08930AF8 + 4 * i, blocks[i]);
  u32 value = 0;
  fake_fn(ge::player_skill_value_get::address, [&value] {
    EXPECT_EQ(guest_regs.r[R_A0], CHARACTER);
    EXPECT_EQ(guest_regs.r[R_A1], 9u);
    guest_regs.r[R_V0] = value;
  });
  struct Case {
    u32 value, result;
  };
  // 23 lies just past the table, and 16 wraps to a huge unsigned index, so both give 0. 0x111 is
  // cut to its low byte 0x11, which is 17, and gives 20.
  for (const Case c : {Case{17, 20}, Case{18, 30}, Case{19, 50}, Case{20, static_cast<u32>(-10)},
                       Case{21, static_cast<u32>(-20)}, Case{22, static_cast<u32>(-30)}, Case{23, 0}, Case{16, 0},
                       Case{0, 0}, Case{0x111, 20}}) {
    value = c.value;
    reg(R_A1) = CHARACTER;
    run(ge::player_skill9_adjust_get::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.value;
  }
}

TEST_F(MenuCodesTest, MarkerPoints) {
  const u32 out = 0x08A9C000;
  auto point = [](u32 at, s16 x, s16 y, s16 z) {
    psp_store_u16(at, static_cast<u16>(x));
    psp_store_u16(at + 2, static_cast<u16>(y));
    psp_store_u16(at + 4, static_cast<u16>(z));
  };
  // A point is three signed halfwords, 6 bytes in all. Id 128 is filled in both tables with
  // different values so that a wrong choice of table shows.
  point(0x08938AFC + 6 * 128, 1, 2, 3);
  point(0x08938AFC + 6 * 130, -4, 5, -6);
  point(0x08939140, 7, 8, 9);
  point(0x08939140 + 6, 10, 11, 12);
  struct Case {
    u32 kind, id;
    f32 x, y, z;
  };
  // Only area kind 15 with id 128 or 129 uses the second table; id 130 there and id 128 in kind 14
  // stay in the main one. 0x10080 is cut to 16 bits and becomes 128.
  for (const Case c : {Case{15, 128, 7, 8, 9}, Case{15, 129, 10, 11, 12}, Case{15, 130, -4, 5, -6},
                       Case{14, 128, 1, 2, 3}, Case{15, 0x10080, 7, 8, 9}}) {
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, static_cast<u8>(c.kind));
    reg(R_T0) = c.id;
    reg(R_A1) = out;
    reg(R_A2) = out + 4;
    reg(R_A3) = out + 8;
    run(ge::marker_point_get::address);
    EXPECT_EQ(psp_load_float(out), c.x) << c.id;
    EXPECT_EQ(psp_load_float(out + 4), c.y) << c.id;
    EXPECT_EQ(psp_load_float(out + 8), c.z) << c.id;
  }

  // Screen positions: z 0 takes the rectangle's centre, otherwise the scaled point.
  psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 3);
  // The two points differ only in z, which alone selects the branch.
  point(0x08938AFC + 6 * 4, 152, 304, 0);
  point(0x08938AFC + 6 * 5, 152, 304, 1);
  const u32 rect = 0x09CDEF40 + 32 * 4;
  psp_store_float(rect, 10.0f);
  psp_store_float(rect + 4, 20.0f);
  psp_store_float(rect + 16, 30.0f);
  psp_store_float(rect + 20, 41.0f);
  // Each area kind has a pair of floats, 8 bytes, so kind 3 has its x scale at +24 and its y scale
  // at +28.
  psp_store_float(0x0893887C + 24, 2.0f);
  psp_store_float(0x0893887C + 28, 3.0f);
  for (const u32 id : {4u, 5u}) {
    // Filler values, so an output the routine failed to write would not pass.
    psp_store_float(out, 99.0f);
    psp_store_float(out + 4, 99.0f);
    reg(R_A1) = out;
    reg(R_A2) = out + 4;
    reg(R_A3) = id;
    run(ge::marker_screen_position::address);
    if (id == 4) {
      EXPECT_EQ(reg(R_V0), 0u);
      // Origin plus half the size: 10 + 30 / 2 = 25 and 20 + 41 / 2 = 40.5.
      EXPECT_EQ(psp_load_float(out), 25.0f);
      EXPECT_EQ(psp_load_float(out + 4), 40.5f);
    } else {
      const f32 k = 1.0f / 152.0f;
      EXPECT_EQ(reg(R_V0), 1u);
      // The comparison is exact, so the products are grouped as in the routine to round the same
      // way.
      EXPECT_EQ(psp_load_float(out), 2.0f * (152.0f * k));
      EXPECT_EQ(psp_load_float(out + 4), (304.0f * k) * 3.0f);
    }
  }
}

TEST_F(MenuCodesTest, Flag62Step) {
  std::vector<u32> set;
  // A count of 0 makes the routine return -1 before it tests a single flag.
  fake_fn(ge::flag62_count::address, [&set] {
    EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
    guest_regs.r[R_V0] = static_cast<u32>(set.size());
  });
  callee_arg_list tested;
  fake_logged(ge::flag62_test::address, "", [&set] {
    EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
    guest_regs.r[R_V0] = 0;
    for (const u32 f : set) guest_regs.r[R_V0] |= f == guest_regs.r[R_A1] ? 1 : 0;
  });
  tested.bind(call_log, ge::flag62_test::address, 1);
  struct Case {
    std::vector<u32> set;
    u32 index, step, result;
  };
  // The step is added once to find the first candidate; after that the search moves by one in the
  // step's direction. From 4 with step 0xFF (-1) it tests 3 down to 0, wraps to 61 and stops at
  // 30. 10 + 70 is past 61, so that search starts at 0 and climbs to 20. Index 0xFF has bit 0x80
  // set and also starts at 0.
  const std::vector<Case> cases = {
      {{}, 3, 1, 0xFFFFFFFF},          {{10}, 0xFF, 0xFF, 10},      {{0}, 61, 1, 0},
      {{61}, 0, 0xFF, 61},             {{5}, 40, 1, 5},             {{5, 30}, 5, 0, 5},
      {{5, 30}, 6, 0xFF, 5},           {{5, 30}, 4, 0xFF, 30},      {{20}, 10, 70, 20},
      {{3, 9}, 5, 0xFE, 3},
  };
  for (const Case& c : cases) {
    set = c.set;
    tested.clear();
    reg(R_A1) = c.index;
    reg(R_A2) = c.step;
    run(ge::flag62_step::address);
    EXPECT_EQ(reg(R_V0), c.result) << c.index << " " << c.step;
  }
  // A set flag the test never answers: 62 tries, then -1.
  set = {70};
  // The count is 1, so the search does run: it tests 1 to 61, then wraps to 0 as its last try.
  tested.clear();
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  run(ge::flag62_step::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  ASSERT_EQ(tested.size(), 62u);
  EXPECT_EQ(tested.front(), 1u);
  EXPECT_EQ(tested.back(), 0u);
}

TEST_F(MenuCodesTest, MenuModeByte) {
  u32 states[2] = {0, 0}, ids[2] = {0, 0};
  fake_fn(ge::slot8_entry_state::address, [&states] {
    EXPECT_EQ(guest_regs.r[R_A0], WORLD);
    guest_regs.r[R_V0] = states[guest_regs.r[R_A1]];
  });
  fake_fn(ge::slot8_entry_id::address, [&ids] {
    EXPECT_EQ(guest_regs.r[R_A0], WORLD);
    guest_regs.r[R_V0] = ids[guest_regs.r[R_A1]];
  });
  struct Case {
    u32 flags, kind, state0, id0, state1, id1, mode, mode_flags;
  };
  // Flag bits are checked in a fixed order: 0x40004 follows 0x40000, 0x3 follows 0x1 and 0x12
  // follows 0x2. With no flags the entries decide, and the first match wins: entry 0 in state 2
  // with id 36 gives mode flags 0 although entry 1 is in state 3 with id 2. Id 5 never matches, so
  // the last case falls back to mode 6.
  for (const Case c : {Case{0x40004, 12, 0, 0, 0, 0, 4, 0}, Case{0x40000, 1, 0, 0, 0, 0, 3, 0},
                       Case{0x40000, 2, 0, 0, 0, 0, 6, 0}, Case{0x600004, 0, 0, 0, 0, 0, 0, 5},
                       Case{0x200004, 0, 0, 0, 0, 0, 0, 1}, Case{0x3, 0, 1, 0, 3, 0, 1, 2},
                       Case{0x1, 0, 3, 0, 3, 0, 1, 2}, Case{0x1, 0, 3, 0, 1, 0, 1, 2},
                       Case{0x1, 0, 2, 0, 2, 0, 1, 0},
                       Case{0x12, 0, 0, 0, 0, 0, 2, 0}, Case{0x10, 0, 0, 0, 0, 0, 5, 0},
                       Case{0, 0, 2, 36, 3, 2, 1, 0}, Case{0, 0, 1, 36, 3, 71, 1, 2},
                       Case{0, 0, 3, 5, 2, 2, 1, 0}, Case{0, 0, 3, 5, 0, 2, 6, 0}}) {
    psp_store_u32(WORLD + 40, c.flags);
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, static_cast<u8>(c.kind));
    states[0] = c.state0;
    ids[0] = c.id0;
    states[1] = c.state1;
    ids[1] = c.id1;
    // Stale bits that must be gone afterwards, since the routine clears the byte before it
    // rebuilds it.
    psp_store_u8(CONTEXT + MENU_CONTEXT_MODE_FLAGS, 0xF8);
    reg(R_A0) = CONTEXT;
    run(ge::menu_mode_byte_update::address);
    EXPECT_EQ(reg(R_V0), c.mode) << std::hex << c.flags;
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_MENU_MODE_BYTE), c.mode);
    EXPECT_EQ(psp_load_u8(CONTEXT + MENU_CONTEXT_MODE_FLAGS), c.mode_flags) << std::hex << c.flags;
  }
  // The entry search on its own, as any guest caller enters it: the second entry in state 3 with
  // id 71 gives 1, and the caller's registers come back.
  states[0] = 1;
  // Entry 0 is in state 1, so it is passed over without its id being asked for.
  states[1] = 3;
  ids[1] = 71;
  run(ge::world_entry_kind_find::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

}  // namespace
