// The companion's two-stage initialisation from its record and leader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the initialiser on a hand-built companion, leader, record and tables in guest memory, with
// the functions it calls replaced by fakes that write to a shared log. SetUp lays down inputs and
// fakes, a test presets fields or swaps record and leader, and init() empties the log and makes
// the call. Results are read back as offsets from C and as log entries. Memory is not rebuilt
// between two init() calls of one test, so a changed record or table value holds for the later
// calls.
constexpr u32 C = 0x08C00000, LEADER = 0x08C10000, PLAYERS = 0x08C87000, REC = 0x08C76000;
constexpr u32 AREA_HOLDER = 0x08C90000;

class CompanionInitTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x09A4F060, AREA_HOLDER);
    // This 3 selects the start placement: with 16-byte entries it lies at START_PLACEMENTS + 48,
    // the address the "place" log entry must carry.
    psp_store_u16(AREA_HOLDER + 648, 3);
    const u32 placement = START_PLACEMENTS + 16 * 3;
    psp_store_float(placement, 1.0f);
    psp_store_u16(placement + 12, 0x2345);
    for (u32 slot : {32u, 64u}) psp_store_u32(TABLE + slot, VT_FN + slot * 0x10);
    logged(VT_FN + 32 * 0x10, "motion_data", {R_A1}, [] { return 0x08D40000u; });
    logged(VT_FN + 64 * 0x10, "slot16", {R_A0});
    logged(eb::actor_model_state_init::address, "model_init", {R_A0});
    // Both lookups answer from the fixture's members through the captured this, so a test that
    // sets leader or record to 0 after SetUp changes what the next init() finds.
    logged(eb::player_table_get::address, "player", {R_A0, R_A1}, [this] { return leader; });
    logged(eb::roster_first_flagged::address, "record", {R_A0}, [this] { return record; });
    logged(gt::player_profile_apply::address, "level_params", {R_A0});
    fake_fn(eb::object_place_from_record::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), C);
      log.push_back("place " + num(kit::reg(R_A1)));
      psp_store_u32(C + 500, psp_load_u16(kit::reg(R_A1) + 12));
    });
    logged(gt::pc_status_timers_clear::address, "effects_clear", {R_A0});
    // The float argument travels in f12, outside the integer registers, so this fake builds its
    // own entry; std::to_string prints six decimals, hence 0.700000 in the expected log.
    fake_fn(gs::spawn_class06_at_joint::address, [this] {
      log.push_back("spawn06 " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)) + " " +
                    num(kit::reg(R_T0)) + " " + std::to_string(guest_regs.f[12]));
    });
    logged(gs::spawn_class01_on_entity::address, "spawn01", {R_A0, R_A1});
    logged(eb::actor_flags_set::address, "flags_set", {R_A1});
    logged(eb::actor_flags_clear::address, "flags_clear", {R_A1});
    logged(eb::anim_layer_motion_start::address, "layer_start", {R_A2, R_A3});
    logged(eb::player_skill_slot_add::address, "skill_slot", {});
    psp_store_u8(GAME_STATE + 0x6A19C, 2);
    psp_store_u16(LEADER + 666, 0x1F);
    psp_store_u8(LEADER + 665, 44);
    psp_store_float(LEADER + 512, 100.0f);
    psp_store_float(LEADER + 516, 50.0f);
    psp_store_float(LEADER + 520, -20.0f);
    psp_store_u32(LEADER + 524, 0x3F800000);
    // The record.
    psp_store_u8(REC + 22, 7);
    psp_store_float(REC + 24, 0.5f);
    psp_store_float(REC + 28, 1.5f);
    psp_store_u16(REC + 38, 0xBEEF);
    psp_store_u8(REC + 40, 100);
    psp_store_u8(REC + 41, 120);
    psp_store_u16(REC + 42, 2500);
    psp_store_u8(REC + 44, 1);
    psp_store_u8(REC + 75, 2);
    psp_store_u8(REC + 76, 3);
    psp_store_u8(REC + 77, 4);
    psp_store_u32(REC + 56, 0xCAFE);
    // Behaviour entry 2: e0 = 1, e1 = 2, e2 = 0, e3 = 0x1234.
    const u32 e = 0x09BB7538 + 16;
    // The first three values index three halfword tables and the fourth is used directly.
    // 0x09BB7506 + 2 * 1 holds 0x1111, 0x09BB7516 + 2 * 2 holds 0x2222 and 0x09BB7526 holds
    // 0x3333; with 0x1234, the low bytes are 0x11, 0x22, 0x33 and 0x34.
    psp_store_u16(e, 1);
    psp_store_u16(e + 2, 2);
    psp_store_u16(e + 4, 0);
    psp_store_u16(e + 6, 0x1234);
    psp_store_u16(0x09BB7506 + 2, 0x1111);
    psp_store_u16(0x09BB7516 + 4, 0x2222);
    psp_store_u16(0x09BB7526, 0x3333);
  }
  void init() {
    log.clear();
    reg(R_A0) = C;
    run(gt::companion_init::address);
  }
  s32 s16_at(u32 a) { return static_cast<s16>(psp_load_u16(a)); }

  u32 leader = LEADER, record = REC;
};

TEST_F(CompanionInitTest, FirstAndSecondStage) {
  // Fields that must end at zero start nonzero, since in memory that is already zero a missing
  // clear would go unnoticed.
  for (u32 i = 0; i < 9; ++i) psp_store_u16(C + 5046 + 2 * i, 5);
  for (u32 i = 0; i < 26; ++i) psp_store_u16(C + 5520 + 2 * i, 5);
  for (u32 i = 0; i < 21; ++i) {
    psp_store_u8(C + 1527 + i, 5);
    psp_store_u16(C + 1696 + 2 * i, 5);
    psp_store_u8(C + 4428 + i, 5);
  }
  // With the low sixteen bits all set, the expected 0xF9FF shows which ones go: 0x0600 is cleared
  // and the rest are kept.
  psp_store_u32(C + 4380, 0xFFFF);
  psp_store_u32(C + 5572, 3);
  psp_store_u16(C + 4344, 9);
  // The action number starts at 9 and ends at 17. The previous number at +1121 must be 0, not 9,
  // so the clear has to come before the change to 17.
  psp_store_u8(C + 665, 9);
  psp_store_u16(C + 1108, 9);
  psp_store_u16(C + 4366, 9);
  psp_store_u16(C + 4532, 9);
  for (u32 off : {5064u, 5068u, 5576u, 5577u, 5579u, 5580u, 5581u, 5582u, 5583u, 5584u, 5587u}) psp_store_u8(C + off, 1);
  init();
  EXPECT_EQ(psp_load_u8(C + 1121), 0u) << "the previous action number is the cleared one";
  for (u32 off : {1108u, 4366u, 4532u}) EXPECT_EQ(psp_load_u16(C + off), 0u) << off;
  for (u32 off : {5064u, 5068u, 5576u, 5577u, 5579u, 5580u, 5581u, 5582u, 5583u, 5584u, 5587u}) {
    EXPECT_EQ(psp_load_u8(C + off), 0u) << off;
  }
  EXPECT_EQ(log, (std::vector<std::string>{
                     "model_init " + num(C), "player " + num(PLAYERS) + " 2", "record " + num(GAME_STATE),
                     "level_params " + num(C), "place " + num(START_PLACEMENTS + 48), "effects_clear " + num(C),
                     "spawn06 7 0 1 0 0.700000", "flags_clear " + num(0x20000), "motion_data 1001", "layer_start 0 0",
                     "flags_clear " + num(0x20000), "flags_clear " + num(0x10000), "skill_slot", "spawn01 " + num(C) + " 0",
                     "slot16 " + num(C)}));
  EXPECT_EQ(psp_load_u32(C + 448), 2u);
  EXPECT_EQ(psp_load_u8(C + 488), 12u);
  EXPECT_EQ(psp_load_u8(C + 1678), 255u);
  EXPECT_EQ(psp_load_u32(C + 1040), 0x1u);
  EXPECT_EQ(psp_load_u32(C + 4628), LEADER);
  EXPECT_EQ(psp_load_u8(C + 4544), 7u);
  EXPECT_EQ(psp_load_u32(C + 4548), 0xBEEFu);
  EXPECT_EQ(psp_load_float(C + 4552), 3.5f);
  EXPECT_EQ(psp_load_float(C + 4556), 5.5f);
  EXPECT_EQ(psp_load_float(C + 4560), 1.0f);
  EXPECT_EQ(psp_load_u8(C + 4564), 120u);
  EXPECT_EQ(psp_load_u32(C + 4568), 2u);
  EXPECT_EQ(psp_load_u8(C + 4584), 1u);
  EXPECT_EQ(psp_load_u32(C + 4585), 0x34332211u) << "bytes 0x11, 0x22, 0x33, 0x34";
  EXPECT_EQ(psp_load_u8(C + 4590), 2u);
  EXPECT_EQ(psp_load_u32(C + 4580), 0xCAFEu);
  EXPECT_EQ(s16_at(C + 1054), 100);
  EXPECT_EQ(s16_at(C + 740), 100);
  EXPECT_EQ(s16_at(C + 4418), 100);
  EXPECT_EQ(psp_load_u16(C + 666), 0x1Fu);
  EXPECT_EQ(psp_load_u16(C + 800), 0x2345u);
  EXPECT_EQ(psp_load_u32(C + 500), 0x2345u);
  EXPECT_NEAR(psp_load_float(C + 512), 180.0f, 0.001f);  // yaw 0: (x + 80, y, z + 80)
  EXPECT_EQ(psp_load_float(C + 516), 50.0f);
  EXPECT_NEAR(psp_load_float(C + 520), 60.0f, 0.001f);
  EXPECT_EQ(psp_load_float(C + 1200), 30.0f);
  EXPECT_EQ(psp_load_float(C + 1232), 30.0f);
  // The second stage.
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(psp_load_u8(C + 767 + i), 1u) << i;
  EXPECT_EQ(psp_load_u8(C + 799), 0u);
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(psp_load_u16(C + 5046 + 2 * i), 0u) << i;
  EXPECT_EQ(psp_load_u16(C + 5588), 30u);
  EXPECT_EQ(psp_load_u32(C + 4380), 0xF9FFu);
  for (u32 off : {5065u, 5066u, 5067u}) EXPECT_EQ(psp_load_u8(C + off), 1u) << off;
  EXPECT_EQ(psp_load_u8(C + 5064), 0u);
  EXPECT_EQ(psp_load_u8(C + 5069), 44u);
  EXPECT_EQ(psp_load_u16(C + 5088), 0x1Fu);
  for (u32 k = 0; k < 26; ++k) {
    // The 26 entries take the leader's own position, 100 and -20, not the companion's shifted 180
    // and 60.
    EXPECT_EQ(psp_load_float(C + 5104 + 16 * k), 100.0f) << k;
    EXPECT_EQ(psp_load_float(C + 5104 + 16 * k + 8), -20.0f) << k;
    EXPECT_EQ(psp_load_u32(C + 5104 + 16 * k + 12), 0x3F800000u) << k;
    EXPECT_EQ(psp_load_u16(C + 5520 + 2 * k), 0u) << k;
  }
  EXPECT_EQ(psp_load_u32(C + 5572), 0u);
  for (u32 i = 0; i < 21; ++i) {
    EXPECT_EQ(psp_load_u8(C + 1527 + i), 0u) << i;
    EXPECT_EQ(psp_load_u16(C + 1696 + 2 * i), 0u) << i;
    EXPECT_EQ(psp_load_u8(C + 4428 + i), 0u) << i;
  }
  EXPECT_EQ(psp_load_u16(C + 4344), 9u) << "no timed ability: kept";
  EXPECT_EQ(psp_load_u8(C + 665), 17u);
  EXPECT_EQ(psp_load_u16(C + 804), 1001u);
}

TEST_F(CompanionInitTest, RecordValues) {
  struct Level {
    u32 points, level;
  };
  // Pairs around 1000, 2500, 4500, 6000 and 7000 show that a level starts at the bound itself.
  // 0x7FFF gives 5 but 0xFFFF gives 0, because the halfword counts as signed and -1 lies below the
  // first bound.
  for (const Level l : {Level{999, 0}, Level{1000, 1}, Level{2499, 1}, Level{2500, 2}, Level{4499, 2}, Level{4500, 3},
                        Level{5999, 3}, Level{6000, 4}, Level{6999, 4}, Level{7000, 5},
                        Level{0x7FFF, 5}, Level{0xFFFF, 0}}) {
    psp_store_u16(REC + 42, l.points);
    init();
    EXPECT_EQ(psp_load_u32(C + 4568), l.level) << l.points;
  }
  struct Abilities {
    u32 bits;
    s32 hit_points;
    u32 stat_e;
    f32 speed;
  };
  // From 100 base points, 0x200000 gives 120 and 0x40000000 gives 75. Together they give 90, which
  // is 100 * 1.2 * 0.75, so the changes multiply; adding +20 and -25 would give 95. 0x240 sets two
  // bits at once and changes the stat and the speed.
  for (const Abilities a : {Abilities{0x200000, 120, 120, 1.0f}, Abilities{0x40000000, 75, 120, 1.0f},
                            Abilities{0x40200000, 90, 120, 1.0f}, Abilities{0x240, 100, 140, 1.25f},
                            Abilities{0x08000000, 100, 120, 1.0f}}) {
    SCOPED_TRACE(a.bits);
    psp_store_u32(REC + 52, a.bits);
    psp_store_u16(C + 4344, 9);
    init();
    EXPECT_EQ(s16_at(C + 1054), a.hit_points);
    EXPECT_EQ(s16_at(C + 740), a.hit_points);
    EXPECT_EQ(psp_load_u8(C + 4564), a.stat_e);
    EXPECT_EQ(psp_load_float(C + 4560), a.speed);
    EXPECT_EQ(psp_load_u16(C + 4344), a.bits == 0x08000000 ? 300u : 9u);
  }
  // The first value indexes halfwords: e0 = 2 reads the third.
  psp_store_u16(0x09BB7538 + 16, 2);
  // Halfword 2 holds 0x4444 and halfword 3 holds 0x6666, so reading one entry too far would give
  // 0x66.
  psp_store_u16(0x09BB7506 + 4, 0x4444);
  psp_store_u16(0x09BB7506 + 6, 0x6666);
  init();
  EXPECT_EQ(psp_load_u8(C + 4585), 0x44u);
  // A first behaviour value of -1 gives 0xFF.
  psp_store_u16(0x09BB7538 + 16, 0xFFFF);
  init();
  EXPECT_EQ(psp_load_u8(C + 4585), 0xFFu);
  // A quarter turn of the leader: (x + 80, y, z - 80).
  psp_store_u32(LEADER + 500, 0x10000 + 16384);
  init();
  EXPECT_NEAR(psp_load_float(C + 512), 180.0f, 0.001f);
  EXPECT_NEAR(psp_load_float(C + 520), -100.0f, 0.001f);
}

TEST_F(CompanionInitTest, StopsWithoutRecordOrLeader) {
  // The first stage's action reset stands on its own here: no action change follows it.
  const auto preset = [] {
    for (u32 off : {664u, 665u, 1120u, 1121u, 640u}) psp_store_u8(C + off, 9);
  };
  const auto expect_reset = [] {
    for (u32 off : {664u, 665u, 1120u, 1121u, 640u}) EXPECT_EQ(psp_load_u8(C + off), 0u) << off;
  };
  record = 0;
  preset();
  init();
  EXPECT_EQ(log.back(), "record " + num(GAME_STATE));
  EXPECT_EQ(psp_load_u8(C + 488), 12u);
  // A full run sets this byte to 1, so 0 means the second stage was not entered, while the 12 at
  // +488 shows that the first one ran.
  EXPECT_EQ(psp_load_u8(C + 5065), 0u);
  expect_reset();
  record = REC;
  leader = 0;
  preset();
  init();
  // A missing leader does not end the run until the record has been looked up too, so the log ends
  // the same way in both cases.
  EXPECT_EQ(log.back(), "record " + num(GAME_STATE));
  EXPECT_EQ(psp_load_u8(C + 5065), 0u);
  expect_reset();
}

}  // namespace
