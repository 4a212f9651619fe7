// A hit applied to a monster: the attack's state, the bookkeeping, the multiplier path of a
// player character's attack, the sounds, the serial ring and the damage written.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/game_sub/collision_map/attack_test_world.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;

constexpr u32 KIND = 30, PART = 2;
constexpr u32 KIND_PARAMS = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;

class MonsterHitTest : public attack_test::AttackWorld {
 protected:
  static constexpr u32 ATTACK_RECORD = VOLUMES, ZONE = VOLUMES + 0x100, ZONE_ROWS = VOLUMES + 0x200,
                       ZONE_VALUES = VOLUMES + 0x300, CONTACT = VOLUMES + 0x400;
  static constexpr u32 MONSTER_VTABLE = 0x08DF0000, STOP = 0x09CF0000, ATTACK_VTABLE = 0x08DF0100, CODE = 0x09CF0100;
  void SetUp() override {
    AttackWorld::SetUp();
    a = make_object(0);
    w = make_target(1, 0);
    m = make_target(2, 1);
    psp_store_u8(w + 488, 3);
    psp_store_u8(m + 488, KIND);
    psp_store_u8(m + 1755, 1);  // takes the damage path (see SpecialPath)
    psp_store_u8(a + 30, 50);
    psp_store_u16(a + 26, 0x4321);
    psp_store_u16(ZONE + 4, 1);     // zone values record 1
    psp_store_u16(ZONE + 6, PART);
    psp_store_u32(KIND_PARAMS + 268, ZONE_ROWS);
    psp_store_u32(ZONE_ROWS, ZONE_VALUES - 10);  // row of zone-table index 0
    put_point(CONTACT, 1, 2, 3, 4);
    psp_store_u32(m, MONSTER_VTABLE);
    psp_store_u32(MONSTER_VTABLE + 248, STOP);
    fake_fn(STOP, [this] { stops.push_back(kit::reg(R_A0)); });
    psp_store_u32(a, ATTACK_VTABLE);
    psp_store_u32(ATTACK_VTABLE + 24, CODE);
    fake_fn(CODE, [this] { kit::reg(R_V0) = attack_code; });
    fake_fn(game::game_task::task_object_set_state_code::address, [this] { states.push_back(kit::reg(R_A1)); });
    fake_fn(game::eboot::object_sound_flags::address, [] { kit::reg(R_V0) = 0x5F; });
    fake_fn(game::eboot::object_sound_request_at::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), m);
      EXPECT_EQ(kit::reg(R_A3), 0x5Fu);
      EXPECT_EQ(kit::reg(R_A2), 0u);
      EXPECT_EQ(kit::reg(R_T0), 0u);
      EXPECT_EQ(kit::reg(R_T1), CONTACT);
      EXPECT_EQ(kit::reg(R_T2), 1u);
      EXPECT_EQ(kit::reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(kit::reg(R_SP)), 0u);
      sounds.push_back(kit::reg(R_A1));
    });
    fake_fn(game::game_task::actor_request_sound::address, [this] {
      bank_sounds.push_back({kit::reg(R_A1), kit::reg(R_A2), kit::reg(R_T2)});
    });
    fake_fn(game::eboot::actor_flags_set::address, [this] { flag_calls.push_back(kit::reg(R_A1)); });
    fake_fn(game::eboot::actor_flags_clear::address, [this] { flag_calls.push_back(~kit::reg(R_A1)); });
    fake_fn(game::eboot::player_save_list_contains::address,
            [this] { kit::reg(R_V0) = save_list.count(kit::reg(R_A1)) != 0 ? 1 : 0; });
    fake_fn(game::eboot::player_skill_list_contains::address,
            [this] { kit::reg(R_V0) = skills.count(kit::reg(R_A1)) != 0 ? 1 : 0; });
    fake_fn(game::eboot::object_flag_word_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), w);  // the attacker's flag word
      EXPECT_EQ(kit::reg(R_A1), 1u);
      kit::reg(R_V0) = flag_word_1 ? 1 : 0;
    });
    fake_fn(game::eboot::random16::address, [this] { kit::reg(R_V0) = random_value; });
    fake_fn(game::game_task::player_kind7_gauge_add::address, [this] { gauges.push_back(kit::reg(R_A1)); });
    fake_fn(game::game_task::pc_gauge_adjust::address,
            [this] { level_points.push_back({kit::reg(R_A1), kit::reg(R_A2)}); });
    fake_fn(game::game_task::character_level_row::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), w);
      kit::reg(R_V0) = 2;
    });
    fake_fn(game::game_task::actor_reset_motion_speed::address, [] {});
    fake_fn(game::eboot::game_state_next_serial::address, [] { kit::reg(R_V0) = 0x7777; });
    psp_store_u32(0x08A62C7C, 0x08DF0200);  // the world-object manager, threshold flag clear
  }
  void apply(u32 attacker) {
    states.clear();
    sounds.clear();
    bank_sounds.clear();
    flag_calls.clear();
    gauges.clear();
    level_points.clear();
    stops.clear();
    reg(R_A0) = a;
    reg(R_A1) = attacker;
    reg(R_A2) = m;
    reg(R_A3) = ATTACK_RECORD;
    reg(R_T0) = ZONE;
    reg(R_T1) = CONTACT;
    call(gs::monster_hit_apply::address);
  }
  void zone_value(u32 k, u32 percent) { psp_store_u8(ZONE_VALUES + k, percent); }
  s32 part_damage() const { return static_cast<s16>(psp_load_u16(m + 952 + 2 * PART)); }
  void owned_by_player() {
    psp_store_u8(a + 14, 0);
    psp_store_u8(a + 15, 0);
  }
  u32 a = 0, w = 0, m = 0;
  u32 attack_code = 0, random_value = 0;
  bool flag_word_1 = false;
  std::set<u32> save_list, skills;
  std::vector<u32> states, sounds, flag_calls, gauges, stops;
  std::vector<std::vector<u32>> bank_sounds, level_points;
};

TEST_F(MonsterHitTest, AttackState) {
  struct Case {
    u32 budget, flags, parts, kind;
    u32 counter_a, counter_b;
    std::vector<u32> states;
    u32 stops;
  };
  const Case cases[] = {
      {0, 0, 0, KIND, 0, 0, {3}, 0},
      {0x21, 0x11, 0x3, 65, 1, 0, {}, 0},         // a budget left: counted, the state kept
      {0, 0x10, 0x3, 65, 1, 0, {9}, 0},           {0, 0x10, 0x3, 64, 1, 0, {9}, 0},
      {0, 0x10, 0x3, 85, 1, 0, {5}, 1},           {0, 0x10, 0x3, 52, 1, 0, {5}, 1},
      {0, 0x10, 0x3, KIND, 1, 0, {5}, 0},         {0, 0x10, 0x3, KIND, 0, 0, {3}, 0},  // no part bit 0
      {0, 0x01, 0xC, KIND, 0, 1, {5}, 0},         {0, 0x01, 0xC, KIND, 0, 0, {3}, 0},
      {0, 0x11, 0xC, 65, 0, 1, {5}, 0},           // flag 16 without bit 0, then flag 1 with bit 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.budget << " " << c.flags << " " << c.parts << std::dec << " kind "
                                    << c.kind);
    psp_store_u8(a + 46, c.budget);
    psp_store_u16(a + 192, c.flags);
    psp_store_u8(ZONE + 10, c.parts);
    psp_store_u8(m + 488, c.kind);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * c.kind + ACTOR_KIND_PARAMS_ZONE_VALUES, ZONE_ROWS);
    psp_store_u8(m + 1589, c.counter_a);
    psp_store_u8(m + 1588, c.counter_b);
    psp_store_u8(a + 22, 0);
    apply(0);
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(stops.size(), c.stops);
    EXPECT_EQ(psp_load_u8(a + 22), c.states.empty() ? 0u : 1u);
    // A stopped attack still rings its serial but adds no damage.
    EXPECT_EQ(part_damage() != 0, c.states == std::vector<u32>{3} || c.states.empty());
    psp_store_u16(m + 952 + 2 * PART, 0);
  }
}

TEST_F(MonsterHitTest, BookkeepingAndSerialRing) {
  psp_store_u8(m + 920, 15);
  psp_store_u8(m + 484, 6);
  psp_store_u8(a + 116, 7);
  apply(0);
  EXPECT_EQ(psp_load_u8(a + 116), 0u);
  EXPECT_EQ(psp_load_u32(a + 104), m);
  EXPECT_EQ(psp_load_u8(a + 108), 1u);
  EXPECT_EQ(psp_load_u8(a + 109), 6u);
  EXPECT_EQ(psp_load_u32(a + 112), ZONE);
  EXPECT_EQ(psp_load_u16(m + 830 + 30), 0x4321u);
  EXPECT_EQ(psp_load_u8(m + 920), 0u);
  EXPECT_TRUE(sounds.empty());
  // The 15th slot: the index goes on to the last one.
  psp_store_u8(m + 920, 14);
  psp_store_u16(m + 830 + 28, 0x5555);
  apply(0);
  EXPECT_EQ(psp_load_u16(m + 830 + 28), 0x4321u);
  EXPECT_EQ(psp_load_u8(m + 920), 15u);
  // An owned attack of a player character: the attacker's fields.
  owned_by_player();
  psp_store_u8(a + 44, 0x5A);
  for (u32 flags : {0x0000u, 0x0020u, 0x0800u}) {
    SCOPED_TRACE(flags);
    psp_store_u16(a + 192, flags);
    psp_store_u32(w + 744, 0);
    psp_store_u32(w + 748, 0);
    psp_store_u8(w + 918, 0x11);
    psp_store_u8(w + 1016, 0);
    apply(w);
    EXPECT_EQ(psp_load_u8(w + 918), flags != 0 ? 0x5Au : 0x11u);
    EXPECT_EQ(psp_load_u32(w + 868), a + 28);
    EXPECT_EQ(psp_load_u8(w + 829), 2u);  // zone values index 1, plus 1
    EXPECT_EQ(psp_load_u32(w + 744), flags != 0 ? m : 0u);
    EXPECT_EQ(psp_load_u32(w + 748), flags != 0 ? a : 0u);
    EXPECT_EQ(psp_load_u8(w + 1016), flags == 0x800 ? 1u : 0u);
  }
  // A hard zone: the mark, the zone sound in the monster's bank, and a capped multiplier.
  psp_store_u8(ZONE + 10, 0xC);
  psp_store_u8(m + 1588, 1);
  psp_store_u8(0x089AA1C8 + KIND, 0xFE);
  psp_store_u8(0x089AB79C + KIND, 0x03);
  apply(w);
  EXPECT_EQ(psp_load_u8(w + 829), 0x82u);
  EXPECT_EQ(bank_sounds, (std::vector<std::vector<u32>>{{45, 0xFFFFFFFE, 3}}));
  // A non-player attacker: the sound 96 and no multiplier path.
  psp_store_u8(ZONE + 10, 0);
  psp_store_u8(w + 489, 1);
  psp_store_u16(a + 192, 0x0040);
  psp_store_u8(a + 39, 1);
  apply(w);
  EXPECT_EQ(sounds, (std::vector<u32>{96}));
  EXPECT_TRUE(level_points.empty());
  EXPECT_EQ(part_damage(), 0 + 50 + 50 + 50 + 50 + 50 + 50 + 50);  // every hit so far: 50
}

TEST_F(MonsterHitTest, AStoppedAttackOnTheFixedPathTakesElementNineAndSelectorFive) {
  // A player character's attack stopped on part bit 0 (flag 16): element code 9 and the
  // silent sound selector 5; the same attack not stopped keeps both and sounds selector 1.
  owned_by_player();
  psp_store_u8(w + 488, 3);
  psp_store_u16(a + 192, 0x0010);
  psp_store_u8(ZONE + 10, 0x3);
  for (const u32 stopped : {1u, 0u}) {
    SCOPED_TRACE(stopped);
    psp_store_u8(m + 1589, stopped);
    psp_store_u8(a + 39, 1);
    psp_store_u8(a + 43, 0x21);
    apply(w);
    EXPECT_EQ(states, (std::vector<u32>{stopped != 0 ? 5u : 3u}));
    EXPECT_EQ(psp_load_u8(a + 43), stopped != 0 ? 9u : 0x21u);
    EXPECT_EQ(psp_load_u8(a + 39), stopped != 0 ? 5u : 1u);
    EXPECT_EQ(sounds, stopped != 0 ? std::vector<u32>{} : std::vector<u32>{32});
  }
}

TEST_F(MonsterHitTest, DamagePath) {
  struct Case {
    const char* what;
    u32 klass, percent, mode, b1216, owner_table, kind;
    s32 want;
  };
  const Case cases[] = {
      {"plain", 0, 0, 0, 0, 0, KIND, 50},
      {"percent 150", 0, 150, 0, 0, 0, KIND, 75},
      {"mode 2, +1216 at most 0", 0, 0, 2, 0xFF, 0, KIND, 150},
      {"mode 2, +1216 above 0", 0, 0, 2, 1, 0, KIND, 50},
      {"mode 3", 0, 0, 3, 0, 0, KIND, 55},
      {"mode 4", 0, 0, 4, 0, 0, KIND, 55},
      {"mode 5", 0, 0, 5, 0, 0, KIND, 50},
      {"class 11", 11, 150, 2, 0, 0, KIND, -50},
      {"an actor's attack: a quarter", 0, 0, 0, 0, 1, KIND, 12},
      {"an actor's class 11: a quarter toward zero", 11, 0, 0, 0, 1, KIND, -12},
      {"an actor's attack on kind 29", 0, 0, 0, 0, 1, 29, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u8(a + 31, c.klass);
    psp_store_u8(a + 119, c.percent);
    psp_store_u8(m + 975, c.mode);
    psp_store_u8(m + 1216, c.b1216);
    psp_store_u8(a + 15, c.owner_table);
    psp_store_u8(m + 488, c.kind);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * c.kind + ACTOR_KIND_PARAMS_ZONE_VALUES, ZONE_ROWS);
    psp_store_u16(m + 952 + 2 * PART, 0);
    apply(0);
    EXPECT_EQ(part_damage(), c.want);
  }
  // A damage of 0 from a non-zero base is 1; a zero base stays 0.
  psp_store_u8(m + 488, KIND);
  psp_store_u8(m + 975, 0);
  psp_store_u8(a + 15, 1);
  psp_store_u8(a + 31, 0);
  psp_store_u8(a + 30, 3);
  psp_store_u16(m + 952 + 2 * PART, 0);
  apply(0);
  EXPECT_EQ(part_damage(), 1);
  psp_store_u8(a + 30, 0);
  apply(0);
  EXPECT_EQ(part_damage(), 1);
}

TEST_F(MonsterHitTest, MonsterFieldsWritten) {
  owned_by_player();
  psp_store_u16(w + 486, 0x102);  // slot 2
  psp_store_u8(a + 31, 17);
  psp_store_u8(a + 36, 0x81);
  psp_store_u8(a + 33, 0x0C);
  psp_store_u8(a + 44, 0x5A);
  psp_store_u8(m + 974, 0x41);
  psp_store_u16(ZONE + 6, 0x7A);  // part 2 (the low 3 bits), +646 the low byte
  psp_store_u8(a + 37, 0x0A);     // part marks 2 (with the first type) and 8
  psp_store_u16(a + 40, 0x01F0);  // every typed selector: marks 4, 16, 128, 64, 32
  psp_store_u8(a + 42, 0);
  apply(w);
  EXPECT_EQ(psp_load_u8(m + 944 + PART), 0x02u | 0x08u | 4u | 16u | 128u | 64u | 32u);
  EXPECT_EQ(static_cast<s16>(psp_load_u16(m + 1154 + 4)), 50);
  EXPECT_EQ(psp_load_u8(m + 918), 0x5Au);
  EXPECT_EQ(psp_load_u8(m + 645), 2u);
  EXPECT_EQ(psp_load_u8(m + 646), 0x7Au);
  EXPECT_EQ(psp_load_u32(m + 752), a);
  EXPECT_EQ(psp_load_u16(m + 970), 17u);
  EXPECT_EQ(psp_load_u16(m + 972), 0x81u);
  EXPECT_EQ(psp_load_u8(m + 974), 0x4Du);
  EXPECT_EQ(flag_calls, (std::vector<u32>{0x80000001}));
  EXPECT_EQ(calls(game::game_task::actor_reset_motion_speed::address), 1u);
  psp_store_u16(a + 192, 0x0020);
  apply(w);
  EXPECT_EQ(flag_calls, (std::vector<u32>{~0x80000001u}));
  // A two-type attack's bit 0 alone marks nothing; the attack's effect flags reach the monster.
  psp_store_u8(m + 944 + PART, 0);
  psp_store_u8(a + 37, 0x01);
  psp_store_u16(a + 40, 0x0001);
  psp_store_u8(a + 42, 5);
  psp_store_u16(m + 908, 7);
  apply(w);
  EXPECT_EQ(psp_load_u8(m + 944 + PART), 0u);
  EXPECT_EQ(psp_load_u16(m + 908), 12u);
}

TEST_F(MonsterHitTest, SecondaryAmountAndSpecialPath) {
  zone_value(9, 50);
  psp_store_u8(a + 48, 9);  // 0.5 x 9: 4
  psp_store_u8(ZONE + 11, 0x8);
  apply(0);
  EXPECT_EQ(psp_load_u16(m + 916), 4u);
  EXPECT_EQ(psp_load_u16(a + 40), 0x2000u);
  save_list = {48};
  psp_store_u8(ZONE + 11, 0);
  apply(w);
  EXPECT_EQ(psp_load_u16(m + 916), 4u + 4u);  // 4 x 1.1 truncated
  EXPECT_EQ(psp_load_u16(a + 40), 0u);
  psp_store_u8(a + 48, 20);
  psp_store_u8(ZONE + 11, 0x01);  // only bit 3 of +11 sets the effect bit
  psp_store_u16(a + 40, 0x2000);
  apply(w);
  EXPECT_EQ(psp_load_u16(m + 916), 8u + 11u);
  EXPECT_EQ(psp_load_u16(a + 40), 0u);
  psp_store_u8(a + 15, 1);  // an actor's attack has no secondary amount
  apply(w);
  EXPECT_EQ(psp_load_u16(m + 916), 19u);
  // A monster without byte +1755 takes the special path: the attack noted, no damage.
  psp_store_u8(a + 15, 0);
  psp_store_u8(m + 1755, 0);
  psp_store_u16(m + 952 + 2 * PART, 0);
  psp_store_u32(m + 752, 0);
  psp_store_u8(ZONE + 11, 0x8);
  apply(0);
  EXPECT_EQ(part_damage(), 0);
  EXPECT_EQ(psp_load_u32(m + 752), a);
  EXPECT_EQ(psp_load_u16(m + 916), 19u);
  EXPECT_EQ(psp_load_u16(a + 40), 0x2000u);
  EXPECT_TRUE(flag_calls.empty());
  // The damage-numbers mod's word at the comparison makes every hit take the damage path.
  psp_store_u32(0x09C447DC, 0x24030008);
  apply(0);
  EXPECT_EQ(part_damage(), 50);
}

TEST_F(MonsterHitTest, TablePathLevels) {
  owned_by_player();
  psp_store_u16(a + 192, 0x0040);
  psp_store_u8(w + 1522, 1);  // level row 1
  psp_store_u8(w + 4336, 100);
  psp_store_u8(w + 4337, 50);
  psp_store_float(w + 896, 1.0f);
  zone_value(1, 100);
  zone_value(2, 100);
  psp_store_float(LEVEL_SCALES + 4, 1.0f);
  psp_store_float(TYPED_MULTIPLIERS + 4, 1.0f);
  for (u32 lv = 0; lv < 4; ++lv) psp_store_u16(LEVEL_POINTS + 2 * lv, 10 + lv);
  psp_store_u8(a + 44, 0x90);
  struct Case {
    f32 column;  // the table's multiplier, column 0
    u32 level, value918;
    s32 damage;
  };
  const Case cases[] = {
      {1.0f, 3, 0x20, 50},  // 2 x 0x90, low byte
      {0.99f, 2, 0, 49},
      {0.45f, 2, 0, 22},
      {0.44f, 0, 0, 22},
      {0.26f, 0, 0, 13},
      {0.25f, 1, 0, 12},
      {0.1f, 1, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    psp_store_float(LEVEL_COLUMNS + 16, c.column);
    psp_store_u16(m + 952 + 2 * PART, 0);
    psp_store_u8(w + 1368, 0);
    apply(w);
    EXPECT_EQ(psp_load_u8(w + 919), c.level);
    EXPECT_EQ(psp_load_u8(a + 116), c.level);
    EXPECT_EQ(psp_load_u8(w + 918), c.value918);
    EXPECT_EQ(psp_load_u8(w + 1368), c.level == 2 ? 0x90u : 0u);
    EXPECT_EQ(part_damage(), c.damage);
    EXPECT_EQ(level_points, (std::vector<std::vector<u32>>{{10 + c.level, 0}}));
  }
  // The world-object manager's flag raises the low threshold to 0.29.
  psp_store_u32(0x08DF0200 + 40, 0x40000000);
  psp_store_float(LEVEL_COLUMNS + 16, 0.27f);
  apply(w);
  EXPECT_EQ(psp_load_u8(w + 919), 1u);
  psp_store_u32(0x08DF0200 + 40, 0);
  apply(w);
  EXPECT_EQ(psp_load_u8(w + 919), 0u);
}

TEST_F(MonsterHitTest, TablePathMultiplier) {
  owned_by_player();
  psp_store_u16(a + 192, 0x0040);
  psp_store_u8(w + 1522, 2);
  psp_store_float(w + 896, 2.0f);  // the attacker's multiplier
  for (u32 c = 0; c < 4; ++c) psp_store_float(LEVEL_COLUMNS + 32 + 4 * c, 0.1f * static_cast<f32>(c + 1));
  psp_store_float(LEVEL_SCALES + 8, 2.0f);
  psp_store_float(TYPED_MULTIPLIERS + 8, 1.0f);
  psp_store_u8(w + 4336, 100);
  psp_store_u8(w + 4337, 100);
  zone_value(1, 100);
  zone_value(2, 50);
  struct Case {
    u32 col_a, col_b, record4;
    s32 damage;  // 50 x column x 2.0 (scale) x 1.0 (zone) x 2.0
  };
  const Case cases[] = {{255, 1, 1, 20}, {7, 1, 1, 40}, {0, 0, 1, 20}, {0, 1, 1, 80}, {0, 1, 2, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.col_a << " " << c.col_b << " " << c.record4);
    psp_store_u8(a + 49, c.col_a);
    psp_store_u8(a + 50, c.col_b);
    psp_store_u16(ATTACK_RECORD + 4, c.record4);
    psp_store_u16(m + 952 + 2 * PART, 0);
    apply(w);
    EXPECT_EQ(part_damage(), c.damage);
  }
  // Kind 10: 1.3 when the attack's code is 5, else 1.0, whatever the tables.
  psp_store_u8(w + 488, 10);
  for (u32 code : {5u, 6u}) {
    attack_code = code;
    psp_store_u16(m + 952 + 2 * PART, 0);
    apply(w);
    EXPECT_EQ(part_damage(), code == 5 ? 130 : 100);
    EXPECT_TRUE(level_points.empty());  // kind 10 changes no level points
  }
  // A hard zone caps the multiplier at 0.1, before the growing factor.
  psp_store_u8(w + 488, 3);
  psp_store_u8(a + 49, 255);  // column 0: 0.1 x 2.0 = 0.2, capped
  psp_store_u8(ZONE + 10, 0x8);
  psp_store_u8(m + 1588, 1);
  psp_store_u16(m + 952 + 2 * PART, 0);
  apply(w);
  EXPECT_EQ(part_damage(), 10);  // 50 x 0.1 x 2.0
  save_list = {45};
  psp_store_u16(w + 1060, 0x2000);
  psp_store_float(w + 4372, 2.0f);
  psp_store_u16(m + 952 + 2 * PART, 0);
  apply(w);
  EXPECT_EQ(part_damage(), 21);  // 0.1 x 2.1 = 0.21, x 50 x 2.0
  EXPECT_FLOAT_EQ(psp_load_float(w + 4372), 2.1f);
}

TEST_F(MonsterHitTest, TwoTypeAttacks) {
  // A two-type attack (element bit 0) counts the second type when its share is larger, and
  // marks the part with bit 1; otherwise the first type stays and bit 1 is not marked.
  owned_by_player();
  psp_store_u16(a + 192, 0x0040);
  psp_store_float(LEVEL_COLUMNS, 1.0f);
  psp_store_float(LEVEL_SCALES, 1.0f);
  zone_value(1, 100);
  zone_value(2, 100);
  psp_store_u8(a + 37, 0x03);  // two types, and the first-type mark 2
  struct Case {
    u32 first, second, marks;
  };
  for (const Case c : {Case{50, 100, 0x01}, Case{100, 50, 0x02}, Case{100, 100, 0x02}}) {
    SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
    psp_store_u8(w + 4336, c.first);
    psp_store_u8(w + 4337, c.second);
    psp_store_u8(m + 944 + PART, 0);
    apply(w);
    EXPECT_EQ(psp_load_u8(m + 944 + PART), c.marks);
  }
  // Without the bit only the first type counts, whichever share is larger.
  psp_store_u8(a + 37, 0x02);
  psp_store_u8(w + 4336, 50);
  psp_store_u8(w + 4337, 100);
  psp_store_u8(m + 944 + PART, 0);
  apply(w);
  EXPECT_EQ(psp_load_u8(m + 944 + PART), 0x02u);
}

TEST_F(MonsterHitTest, LevelCancelGaugeAndPoints) {
  owned_by_player();
  psp_store_u16(a + 192, 0x0040);
  psp_store_u8(w + 4336, 100);
  zone_value(1, 100);
  psp_store_float(LEVEL_COLUMNS, 0.2f);  // level 1
  psp_store_float(LEVEL_SCALES, 1.0f);
  for (u32 lv = 0; lv < 4; ++lv) psp_store_u16(LEVEL_POINTS + 2 * lv, 0xFFF0 + lv);
  for (u32 lv = 0; lv < 4; ++lv) psp_store_float(GAUGE_FACTORS + 4 * lv, 0.5f * static_cast<f32>(lv + 1));
  psp_store_u8(a + 45, 9);
  apply(w);
  EXPECT_EQ(psp_load_u8(w + 919), 1u);
  EXPECT_EQ(gauges, (std::vector<u32>{9}));  // trunc(1.0 x 9)
  EXPECT_EQ(level_points, (std::vector<std::vector<u32>>{{0xFFFFFFF1, 0}}));
  // Skill 31 cancels level 1 unless +1523 is 1: +919 reports 0, the attack keeps 1.
  skills = {31};
  apply(w);
  EXPECT_EQ(psp_load_u8(w + 919), 0u);
  EXPECT_EQ(psp_load_u8(a + 116), 1u);
  EXPECT_EQ(gauges, (std::vector<u32>{4}));  // trunc(0.5 x 9)
  EXPECT_EQ(level_points, (std::vector<std::vector<u32>>{{0xFFFFFFF1, 0}}));
  psp_store_u8(w + 1523, 1);
  apply(w);
  EXPECT_EQ(psp_load_u8(w + 919), 1u);
  skills.clear();
  flag_word_1 = true;
  psp_store_u8(w + 1527, 2);
  apply(w);
  EXPECT_EQ(psp_load_u8(w + 919), 0u);
  psp_store_u8(w + 1527, 1);
  apply(w);
  EXPECT_EQ(psp_load_u8(w + 919), 1u);
  // Save entry 23 on a level-1 hit: -1 with the flag; a hard zone multiplies by 5.
  save_list = {23};
  apply(w);
  EXPECT_EQ(level_points, (std::vector<std::vector<u32>>{{0xFFFFFFFF, 1}}));
  save_list.clear();
  psp_store_float(LEVEL_COLUMNS, 2.0f);  // level 3
  psp_store_u8(ZONE + 10, 0x8);
  psp_store_u8(m + 1588, 1);
  apply(w);
  EXPECT_EQ(psp_load_u8(w + 919), 1u);  // capped at 0.1
  EXPECT_EQ(level_points, (std::vector<std::vector<u32>>{{static_cast<u32>(-15 * 5), 0}}));
  // Skill 27 above the threshold: an odd draw takes the points away.
  psp_store_u8(ZONE + 10, 0);
  skills = {27};
  random_value = 3;
  apply(w);
  EXPECT_EQ(level_points, (std::vector<std::vector<u32>>{{0, 0}}));
  random_value = 2;
  apply(w);
  EXPECT_EQ(level_points, (std::vector<std::vector<u32>>{{0xFFFFFFF3, 0}}));
  psp_store_u8(w + 488, 12);
  apply(w);
  EXPECT_TRUE(level_points.empty());
}

TEST_F(MonsterHitTest, Sounds) {
  owned_by_player();
  psp_store_u8(w + 4336, 100);
  zone_value(1, 100);
  zone_value(3, 100);
  psp_store_float(LEVEL_COLUMNS + 16 * 0, 2.0f);  // level 3 on the table path
  psp_store_float(LEVEL_SCALES, 1.0f);
  psp_store_u16(PLAYER_SOUNDS + 16 * 3 + 4 * 3, 0x0111);
  psp_store_u16(PLAYER_SOUNDS + 16 * 3 + 4 * 3 + 2, 0x0222);
  psp_store_u16(0x09CF9828 + 16 * 2 + 4 * 3, 0x0333);
  psp_store_u16(0x09CF97C4, 0x0444);
  struct Case {
    bool table;
    u32 selector, monster_kind;
    std::vector<u32> want;
  };
  const Case cases[] = {
      {true, 1, KIND, {32}},     {true, 10, KIND, {130}},   {true, 255, KIND, {}},
      {true, 0, KIND, {0x111, 0x222}},
      {false, 12, KIND, {132}},  {false, 12, 29, {}},       {false, 11, KIND, {131}}, {false, 10, 29, {130}},
      {false, 9, KIND, {129}},   {false, 8, 29, {}},        {false, 7, KIND, {0x444}}, {false, 6, 29, {77}},
      {false, 5, KIND, {}},      {false, 4, KIND, {92}},    {false, 3, KIND, {93}},   {false, 2, KIND, {93}},
      {false, 1, KIND, {32}},    {false, 0, KIND, {}},      {false, 13, KIND, {}},
  };
  psp_store_u8(w + 488, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.table ? "table " : "fixed ") << c.selector << " kind " << c.monster_kind);
    psp_store_u16(a + 192, c.table ? 0x0040 : 0);
    psp_store_u8(a + 39, c.selector);
    psp_store_u8(m + 488, c.monster_kind);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * c.monster_kind + ACTOR_KIND_PARAMS_ZONE_VALUES, ZONE_ROWS);
    apply(w);
    EXPECT_EQ(sounds, c.want);
  }
  // A kind-29 monster sounds a table-path hit as level 1 when the attacker's growth (above 1.01)
  // divides it down to the low threshold.
  psp_store_u16(a + 192, 0x0040);
  psp_store_u8(a + 39, 0);
  psp_store_u8(m + 488, 29);
  psp_store_u16(PLAYER_SOUNDS + 16 * 3 + 4 * 1, 0x0777);
  psp_store_u16(PLAYER_SOUNDS + 16 * 3 + 4 * 1 + 2, 0);
  psp_store_float(w + 4372, 1000.0f);
  apply(w);
  EXPECT_EQ(sounds, (std::vector<u32>{0x777}));
  psp_store_float(w + 4372, 1.01f);
  apply(w);
  EXPECT_EQ(sounds, (std::vector<u32>{0x111, 0x222}));
  psp_store_float(w + 4372, 0.0f);
  // Kind 12 takes its row from the character: row 2, the second entry 0 makes no request.
  psp_store_u16(a + 192, 0x0040);
  psp_store_u8(a + 39, 0);
  psp_store_u8(m + 488, KIND);
  psp_store_u8(w + 488, 12);
  apply(w);
  EXPECT_EQ(sounds, (std::vector<u32>{0x333}));
  // A cancelled level 1 (reported as level 0) sounds as level 1.
  psp_store_u8(w + 488, 3);
  psp_store_float(LEVEL_COLUMNS, 0.2f);
  psp_store_u16(PLAYER_SOUNDS + 16 * 3 + 4 * 1, 0x0555);
  psp_store_u16(PLAYER_SOUNDS + 16 * 3 + 4 * 0, 0x0666);
  skills = {31};
  apply(w);
  EXPECT_EQ(psp_load_u8(w + 919), 0u);
  EXPECT_EQ(sounds, (std::vector<u32>{0x555}));
  skills.clear();
  // Selector 10 is silent at level 1 on the table path.
  psp_store_u8(w + 488, 3);
  psp_store_float(LEVEL_COLUMNS, 0.2f);
  psp_store_u8(a + 39, 10);
  apply(w);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(MonsterHitTest, TypedDamageAndFollowups) {
  owned_by_player();
  // Fixed path with flag 8: the zone's +3 percent as the multiplier, 1.15 for kinds 1 and 5.
  psp_store_u16(a + 192, 0x0008);
  zone_value(3, 50);
  apply(w);
  EXPECT_EQ(part_damage(), 25);
  psp_store_u8(w + 488, 5);
  psp_store_u16(m + 952 + 2 * PART, 0);
  apply(w);
  EXPECT_EQ(part_damage(), 28);  // 50 x 0.5 x 1.15
  // The typed values: the amount 10 for every selected one, by the zone's percents.
  psp_store_u8(w + 488, 3);
  psp_store_u16(a + 192, 0);
  psp_store_u16(a + 40, 0x0030);  // values 0 and 1
  psp_store_u8(a + 42, 10);
  zone_value(4, 50);
  zone_value(5, 200);
  psp_store_u16(m + 952 + 2 * PART, 0);
  apply(w);
  EXPECT_EQ(part_damage(), 50 + 5 + 20);
  psp_store_u16(a + 40, 0x0100);  // value 4, by the zone's +8
  zone_value(8, 30);
  psp_store_u16(m + 952 + 2 * PART, 0);
  apply(w);
  EXPECT_EQ(part_damage(), 53);
  // Save entry 43 after a follow-up on a kind-29 monster: ten times.
  psp_store_u16(a + 40, 0);
  psp_store_u16(a + 192, 0x0008);
  zone_value(3, 100);
  save_list = {43};
  psp_store_u8(m + 488, 29);
  psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 29 + ACTOR_KIND_PARAMS_ZONE_VALUES, ZONE_ROWS);
  psp_store_u16(m + 952 + 2 * PART, 0);
  apply(w);
  EXPECT_EQ(part_damage(), 500);
  // A class-10 attack starts the timer of a monster with +1755 set, unless its mark is 255.
  psp_store_u8(m + 488, KIND);
  psp_store_u8(a + 31, 10);
  struct Timer {
    u32 mark, b1755, want_mark, want_timer;
  };
  for (const Timer c : {Timer{0, 1, 1, 18000}, Timer{0, 0, 0, 0}, Timer{255, 1, 255, 0}}) {
    SCOPED_TRACE(testing::Message() << c.mark << " " << c.b1755);
    psp_store_u8(m + 976, c.mark);
    psp_store_u16(m + 978, 0);
    psp_store_u8(m + 1755, c.b1755);
    apply(w);
    EXPECT_EQ(psp_load_u8(m + 976), c.want_mark);
    EXPECT_EQ(psp_load_u16(m + 978), c.want_timer);
  }
  // An attacker of kind 10 whose attack answers 6 starts it too; a stopped attack does not.
  psp_store_u8(a + 31, 0);
  psp_store_u8(m + 1755, 1);
  psp_store_u8(w + 488, 10);
  attack_code = 6;
  psp_store_u8(m + 976, 0);
  apply(w);
  EXPECT_EQ(psp_load_u8(m + 976), 1u);
  psp_store_u8(m + 976, 0);
  psp_store_u16(a + 192, 0x0011);
  psp_store_u8(ZONE + 10, 0x3);
  psp_store_u8(m + 1589, 1);
  apply(w);
  EXPECT_EQ(psp_load_u8(m + 976), 0u);
}

}  // namespace
