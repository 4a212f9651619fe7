// A new actor's kind set-up: area countdowns from the kind's lists and its kind methods.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/game_task/actor_core/actor_vitals.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VT = 0x08C10000;
constexpr u32 LIST_A = 0x08C20000;
constexpr u32 LIST_B = 0x08C21000;
constexpr u32 AREA_MANAGER = 0x08C30000;

class ActorKindSetupTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VT);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER + 644, 0);
    psp_store_u16(MAP_VARIANT_TABLE, 0xFFFF);  // map 0: variant 0
    psp_store_u16(0x09CE5008 + 2 * 30, 1);  // area 30 of variant 1, counterpart 6
    psp_store_u16(0x09CE5220 + 2 * 30, 6);
    // The low five bits of the seed index the adjustment bytes: 0x23 & 31 = 3.
    psp_store_u16(ACTOR + 802, 0x23);  // adjustment byte 3
    // The byte is signed, so each adjustment takes off 2 * 1800 = 3600.
    psp_store_u8(0x09BCF148 + 3, 0xFE);  // -2 steps
    set_kind(2);
  }
  // The lists are found through the kind's own parameter row, so a change of kind must also point
  // the new row at them.
  void set_kind(u32 kind) {
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_AREA_LIST_A, LIST_A);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_AREA_LIST_B, LIST_B);
  }
  // Entries are four bytes, key then value. A list must end with key -1, since the scan stops only
  // there or at a match.
  void write_list(u32 at, std::vector<std::pair<s16, s16>> entries) {
    for (u32 i = 0; i < entries.size(); ++i) {
      psp_store_u16(at + 4 * i, static_cast<u16>(entries[i].first));
      psp_store_u16(at + 4 * i + 2, static_cast<u16>(entries[i].second));
    }
  }
  s16 h(u32 off) { return static_cast<s16>(psp_load_u16(ACTOR + off)); }
};

// The first matching key gives the value, and the entry with key -1 gives the default. Keys are
// remapped before the comparison, so key 30 serves area 6, and an actor in area 30 itself falls to
// the default 70.
TEST_F(ActorKindSetupTest, CountdownAFromTheAreaKeyedList) {
  const struct { std::vector<std::pair<s16, s16>> list; u32 area; s16 value; } cases[] = {
      {{{-1, 70}}, 4, 70},
      {{{3, 10}, {4, 20}, {-1, 70}}, 4, 20},
      {{{3, 10}, {4, 20}, {-1, 70}}, 3, 10},
      {{{3, 10}, {4, 20}, {-1, 70}}, 5, 70},
      {{{30, 11}, {-1, 70}}, 6, 11},  // the key names the other variant's area
      {{{30, 11}, {-1, 70}}, 30, 70},
  };
  for (const auto& c : cases) {
    write_list(LIST_A, c.list);
    psp_store_u16(ACTOR + 666, c.area);
    reg(R_A0) = ACTOR;
    run(gt::actor_area_halfword1358_set::address);
    EXPECT_EQ(h(1358), c.value) << c.area;
  }
}

// An adjusted value loses 3600, so 7000 becomes 3400. A key above 1000 stands for the key less
// 1000 and sets a mark that lasts for the rest of the scan: after 1005, the plain key 7 also keeps
// its 6000. The default is adjusted even when the mark is set, as area 8 shows. Key 1000 itself is
// not above the limit and is compared as it stands.
TEST_F(ActorKindSetupTest, CountdownBIsAdjustedUnlessMarked) {
  const struct { std::vector<std::pair<s16, s16>> list; u32 area; s16 value; } cases[] = {
      {{{-1, 7000}}, 4, 3400},
      {{{3, 5000}, {4, 6000}, {-1, 7000}}, 4, 2400},
      {{{3, 5000}, {1004, 6000}, {-1, 7000}}, 4, 6000},
      {{{1005, 5000}, {7, 6000}, {-1, 7000}}, 7, 6000},
      {{{1005, 5000}, {7, 6000}, {-1, 7000}}, 8, 3400},
      {{{1005, 5000}, {-1, 7000}}, 5, 5000},
      {{{1000, 5000}, {-1, 7000}}, 1000, 1400},
      {{{30, 5000}, {-1, 7000}}, 6, 1400},
  };
  for (const auto& c : cases) {
    write_list(LIST_B, c.list);
    psp_store_u16(ACTOR + 666, c.area);
    reg(R_A0) = ACTOR;
    run(gt::actor_area_halfword1360_set::address);
    EXPECT_EQ(h(1360), c.value) << c.area << " " << c.list[0].first;
  }
}

// The sum is cut to 16 bits: 20 steps from 0 give 36000, which reads back as -29536. Seeds 0x40
// and 0x5F use bytes 0 and 31, the two ends of the table.
TEST_F(ActorKindSetupTest, AdjustmentWrapsIn16Bits) {
  const struct { u32 seed; u8 steps; s16 before, after; } cases[] = {
      {0x23, 0xFE, 5000, 1400}, {0x40, 20, 0, static_cast<s16>(36000 - 65536)}, {0x5F, 1, -1800, 0}, {0x1F, 0, 9, 9},
  };
  for (const auto& c : cases) {
    psp_store_u16(ACTOR + 802, c.seed);
    psp_store_u8(0x09BCF148 + (c.seed & 31), c.steps);
    psp_store_u16(ACTOR + 1360, static_cast<u16>(c.before));
    reg(R_A0) = ACTOR;
    run(gt::actor_area_halfword1360_adjust::address);
    EXPECT_EQ(h(1360), c.after) << c.seed;
  }
}

// Kinds 48 and 86 call only the method at +76, the listed kinds call +76 and then +80, and others
// such as 0, 2 and 83 call neither.
TEST_F(ActorKindSetupTest, KindMethodsByKind) {
  write_list(LIST_A, {{-1, 70}});
  write_list(LIST_B, {{-1, 7000}});
  psp_store_u32(VT + 76, 0x08F00000);
  psp_store_u32(VT + 80, 0x08F00100);
  fake_logged(0x08F00000, "76", [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  fake_logged(0x08F00100, "80", [] { EXPECT_EQ(kit::reg(R_A0), ACTOR); });
  const struct { u32 kind; std::vector<std::string> calls; } cases[] = {
      {1, {"76", "80"}}, {82, {"76", "80"}}, {41, {"76", "80"}}, {65, {"76", "80"}}, {48, {"76"}}, {86, {"76"}},
      {0, {}}, {83, {}}, {2, {}},
  };
  for (const auto& c : cases) {
    call_log.clear();
    set_kind(c.kind);
    // Cleared first, so that the 0xFF checked below must come from this run.
    psp_store_u8(ACTOR + 1332, 0);
    psp_store_u8(ACTOR + 1333, 0);
    reg(R_A0) = ACTOR;
    run(gt::actor_kind_setup_virtual_calls::address);
    EXPECT_EQ(logged_names(), c.calls) << c.kind;
    EXPECT_EQ(psp_load_u8(ACTOR + 1332), 0xFFu);
    EXPECT_EQ(psp_load_u8(ACTOR + 1333), 0xFFu);
    // The countdowns are set for every kind, with or without methods: the default 70 as it is, and
    // 7000 - 3600 = 3400.
    EXPECT_EQ(h(1358), 70);
    EXPECT_EQ(h(1360), 3400);
  }
}

}  // namespace
