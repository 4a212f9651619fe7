// The hit test of an attack against a player character or a monster, and the hit applied to a
// player character.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/collision_map/attack_test_world.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace {

namespace gs = game::game_sub;

constexpr u32 KIND = 30;
constexpr u32 KIND_ZONES = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_ZONES;

class HitTestTest : public attack_test::AttackWorld {
 protected:
  static constexpr u32 ATTACK_LIST = VOLUMES, ZONES = VOLUMES + 0x400, ZONE_VALUE_ROWS = VOLUMES + 0x800;
  static constexpr u32 VTABLE = 0x08DF0000, REACTION = 0x09CF0000, PLAY_STATE = 0x08DD0000;
  void SetUp() override {
    AttackWorld::SetUp();
    a = make_object(0);
    w = make_target(1, 1);
    t = make_target(2, 0);
    psp_store_u8(a + 20, 2);
    psp_store_u8(a + 33, 0x10);  // the hit direction between the volumes
    put_point(a + 64, 108, 0, 100);
    psp_store_u32(a + 52, ATTACK_LIST);
    volume(ATTACK_LIST, 127, 0, 10);  // a sphere of 10 at the attack's point
    end_volumes(ATTACK_LIST + 40);
    // The player character's body spheres, at (120, 0, 100) and (120, 30, 100), radius 5.
    put_point(t + 512, 120, 0, 100);
    put_point(t + 1184, 120, 0, 100);
    psp_store_float(t + 1200, 5.0f);
    put_point(t + 1216, 120, 30, 100);
    psp_store_float(t + 1232, 5.0f);
    psp_store_u32(t, VTABLE);
    psp_store_u32(VTABLE + 124, REACTION);
    fake_fn(REACTION, [] { kit::reg(R_V0) = 1; });  // no hit sound
    fake_fn(game::game_task::task_object_set_state_code::address, [] {});
    fake_fn(game::game_sub::hit_effects_spawn::address, [this] {
      effects.push_back({kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2), kit::reg(R_A3), kit::reg(R_T0)});
    });
    fake_fn(game::eboot::object_sound_flags::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(game::eboot::object_sound_request_at::address, [] {});
    fake_fn(game::eboot::actor_flags_set::address, [] {});
    fake_fn(game::eboot::actor_flags_clear::address, [] {});
    fake_fn(game::eboot::player_skill_list_contains::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(game::eboot::object_flag_word_test::address, [] { kit::reg(R_V0) = 0; });
    psp_store_u32(0x09D19760, 0x08DA0000);  // the ObjectManager
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);  // its world flags 0: the low hit share 0.25
  }
  void hit_test(u32 attacker) {
    effects.clear();
    psp_store_u32(a + 112, 0xDEAD0112);
    psp_store_u16(t + 864, 0xAAAA);
    reg(R_A0) = a;
    reg(R_A1) = attacker;
    reg(R_A2) = t;
    guest_regs.f[12] = 100.0f;  // not a radius: the test passes its own
    call(gs::attack_hit_test::address);
  }
  // The monster variant: category 1 of kind KIND, with the zone list at ZONES and zero zone
  // values.
  void make_monster() {
    psp_store_u8(t + 489, 1);
    psp_store_u8(t + 488, KIND);
    psp_store_u32(KIND_ZONES, ZONES);
    psp_store_u32(KIND_ZONES - 80 + 268, ZONE_VALUE_ROWS);
    psp_store_u32(ZONE_VALUE_ROWS, ZONE_VALUE_ROWS + 0x10);
    volume(ZONES, 127, 0, 5);  // a sphere of 5 at the monster's position (120, 0, 100)
    end_volumes(ZONES + 40);
  }
  // The zone record the monster hit applied (monster_hit_apply keeps it in the attack), or 0.
  u32 zone_hit() const { return effects.empty() ? 0 : psp_load_u32(a + 112); }
  u32 a = 0, w = 0, t = 0;
  std::vector<std::vector<u32>> effects;
};

TEST_F(HitTestTest, PlayerBodySpheres) {
  hit_test(w);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0], (std::vector<u32>{0x08DA0000, a, w, t, effects[0][4]}));
  EXPECT_EQ(psp_load_u32(t + 752), a);  // player_hit_apply ran
  EXPECT_EQ(psp_load_u16(t + 864), 0x4000u);  // P on the +x side of the attack's sphere
  // The contact lies on the body sphere's surface, facing the attack.
  EXPECT_NEAR(psp_load_float(effects[0][4]), 115.0f, 1e-3f);
  // The second body sphere: (120, 30) is out of reach until the attack moves up.
  put_point(a + 64, 108, 30, 100);
  psp_store_u16(a + 26, 0);
  hit_test(w);
  EXPECT_EQ(effects.size(), 1u);
  // The player point P is the position plus half of (body A - body B): (120, -15, 100), so the
  // direction from the attack's sphere at (108, 30, 100) is still along +x.
  EXPECT_EQ(psp_load_u16(t + 864), 0x4000u);
  put_point(a + 64, 108, 60, 100);
  hit_test(w);
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(psp_load_u16(t + 864), 0xAAAAu);
}

TEST_F(HitTestTest, PlayerGateAndGuards) {
  struct Case {
    u32 action, k, unhittable;
    bool list;
    bool hit;
  };
  const Case cases[] = {
      {0, 0, 0, true, true},  {3, 0, 0, true, false}, {3, 13, 0, true, true}, {0, 13, 0, true, false},
      {0, 0, 1, true, false}, {0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.action << " " << c.k << " " << c.unhittable << " " << c.list);
    psp_store_u8(t + 664, c.action);
    psp_store_u8(a + 31, c.k);
    psp_store_u16(t + 862, c.unhittable);
    psp_store_u32(a + 52, c.list ? ATTACK_LIST : 0);
    hit_test(w);
    EXPECT_EQ(effects.size(), c.hit ? 1u : 0u);
  }
}

TEST_F(HitTestTest, AttackVolumeKinds) {
  // A group the attacker's mask turns off, a far sphere, then a capsule between the attack's
  // points, 3 from the first body sphere's centre.
  psp_store_u8(a + 14, 0);
  psp_store_u8(a + 15, 1);
  psp_store_u32(a + 16, w);
  psp_store_u8(w + 696, 0x1);
  volume(ATTACK_LIST, 125, 0x1);
  psp_store_u16(ATTACK_LIST + 4, 1);
  volume(ATTACK_LIST + 40, 127, 0, 1000);
  volume(ATTACK_LIST + 80, 127, 0, 1, {0, 500, 0});
  volume(ATTACK_LIST + 120, 126, 1, 2);
  end_volumes(ATTACK_LIST + 160);
  put_point(a + 64, 123, 0, 60);
  put_point(a + 80, 123, 0, 140);
  hit_test(w);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(psp_load_u16(t + 864), 0xC000u);  // P lies on the -x side of the midpoint (123, 0, 100)
  // The body spheres' own radius counts: at 0.5 the capsule 3 away misses.
  psp_store_float(t + 1200, 0.5f);
  psp_store_float(t + 1232, 0.5f);
  hit_test(w);
  EXPECT_TRUE(effects.empty());
  psp_store_float(t + 1200, 5.0f);
  psp_store_float(t + 1232, 5.0f);
  // A joint volume of an absent attacker is no volume: nothing in reach.
  volume(ATTACK_LIST, 3, 0, 1000);
  end_volumes(ATTACK_LIST + 40);
  hit_test(0);
  EXPECT_TRUE(effects.empty());
  end_volumes(ATTACK_LIST);
  hit_test(w);
  EXPECT_TRUE(effects.empty());
}

TEST_F(HitTestTest, MonsterZones) {
  make_monster();
  hit_test(w);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0], (std::vector<u32>{0x08DA0000, a, w, t, effects[0][4]}));
  EXPECT_EQ(zone_hit(), ZONES);
  EXPECT_EQ(psp_load_u32(a + 104), t);  // monster_hit_apply ran on this monster
  EXPECT_EQ(psp_load_u16(t + 864), 0x4000u);
  // The first of two overlapping zones; a group the monster's mask turns off.
  volume(ZONES, 125, 0x2);
  psp_store_u16(ZONES + 4, 1);
  volume(ZONES + 40, 127, 0, 50);
  volume(ZONES + 80, 127, 0, 5);
  volume(ZONES + 120, 127, 0, 5, {-5, 0, 0});
  end_volumes(ZONES + 160);
  psp_store_u8(t + 696, 0x2);
  hit_test(w);
  EXPECT_EQ(zone_hit(), ZONES + 80);
  psp_store_u8(t + 696, 0);
  hit_test(w);
  EXPECT_EQ(zone_hit(), ZONES + 40);
  // A capsule zone from the monster's position along +z reaches the attack sphere 12 away.
  volume(ZONES, 127, 1, 2, {0, 0, -50, 0, 0, 50});
  end_volumes(ZONES + 40);
  psp_store_u16(t + 864, 0);
  hit_test(w);
  EXPECT_EQ(zone_hit(), ZONES);
  EXPECT_EQ(psp_load_u16(t + 864), 0x4000u);  // from the capsule's midpoint (120, 0, 100)
  volume(ZONES, 127, 1, 2, {0, 50, -50, 0, 50, 50});  // 50 above: out of reach
  hit_test(w);
  EXPECT_EQ(zone_hit(), 0u);
  volume(ZONES, 127, 0, 5);
  // A kind whose list starts with its end: the next attack volume, and no hit.
  end_volumes(ZONES);
  hit_test(w);
  EXPECT_TRUE(effects.empty());
}

TEST_F(HitTestTest, ZoneFilter) {
  make_monster();
  struct Case {
    const char* what;
    u32 fa, fb, parts, never, k, counter_a, counter_b, marked_1755, flags192, effects40, byte975;
    bool hit;
  };
  const Case cases[] = {
      {"plain", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
      {"part bit 1 without counter", 0, 0, 0x2, 0, 0, 0, 0, 0, 0x10, 0, 0, false},
      {"part bit 1 without flag 0x10", 0, 0, 0x2, 0, 0, 1, 0, 0, 0, 0, 0, false},
      {"part bit 1 with both", 0, 0, 0x2, 0, 0, 1, 0, 0, 0x10, 0, 0, true},
      {"part bit 3 without counter", 0, 0, 0x8, 0, 0, 1, 0, 0, 0, 0, 0, false},
      {"part bit 3 with counter", 0, 0, 0x8, 0, 0, 0, 0xFF, 0, 0, 0, 0, true},
      {"B bit 2", 0, 0x4, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
      {"never", 0, 0, 0, 0x1, 0, 0, 0, 0, 0, 0, 0, false},
      {"never, other bits", 0, 0, 0, 0xFE, 0, 0, 0, 0, 0, 0, 0, true},
      {"A bit 2 without 1755", 0x4, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, false},
      {"A bit 2, class 8", 0x5, 0, 0, 0, 8, 0, 0, 1, 0, 0, 0, true},
      {"A bit 2, class 12", 0x5, 0, 0, 0, 12, 0, 0, 1, 0, 0, 0, true},
      {"A bit 2, class 9", 0x4, 0x1, 0, 0, 9, 0, 0, 1, 0, 0, 0, false},
      {"B bit 1, class 9", 0, 0x3, 0, 0, 9, 0, 0, 1, 0, 0, 0, true},
      {"B bit 1 without 1755", 0, 0x3, 0, 0, 9, 0, 0, 0, 0, 0, 0, false},
      {"B bit 1, class 8", 0x1, 0x2, 0, 0, 8, 0, 0, 1, 0, 0, 0, false},
      {"class 8 without A bit 0", 0, 0, 0, 0, 8, 0, 0, 1, 0, 0, 0, false},
      {"class 12 without 1755", 0x1, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, false},
      {"class 9 without B bit 0", 0, 0, 0, 0, 9, 0, 0, 1, 0, 0, 0, false},
      {"class 9 without 1755", 0, 0x1, 0, 0, 9, 0, 0, 0, 0, 0, 0, false},
      {"class 22 without A bit 1", 0, 0, 0, 0, 22, 0, 0, 0, 0, 0, 0, false},
      {"class 30 with A bit 1", 0x2, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0, true},
      {"class 30 on a 975 of 2", 0x2, 0, 0, 0, 30, 0, 0, 0, 0, 0, 2, false},
      {"class 29 on a 975 of 2", 0x2, 0, 0, 0, 29, 0, 0, 0, 0, 0, 2, true},
      {"class 21", 0, 0, 0, 0, 21, 0, 0, 0, 0, 0, 0, true},
      {"B bit 3 without effects 8", 0, 0x8, 0, 0, 0, 0, 0, 0, 0, 0x9, 0, false},
      {"B bit 3 with effects 8", 0, 0x8, 0, 0, 0, 0, 0, 0, 0, 0x8, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u8(ZONES + 8, c.fa);
    psp_store_u8(ZONES + 9, c.fb);
    psp_store_u8(ZONES + 10, c.parts);
    psp_store_u8(ZONES + 11, c.never);
    psp_store_u8(a + 31, c.k);
    psp_store_u8(t + 1589, c.counter_a);
    psp_store_u8(t + 1588, c.counter_b);
    psp_store_u8(t + 1755, c.marked_1755);
    psp_store_u16(a + 192, c.flags192);
    psp_store_u16(a + 40, c.effects40);
    psp_store_u8(t + 975, c.byte975);
    hit_test(w);
    EXPECT_EQ(zone_hit(), c.hit ? ZONES : 0u);
  }
}

class PlayerHitTest : public HitTestTest {
 protected:
  void SetUp() override {
    HitTestTest::SetUp();
    fake_fn(game::game_task::task_object_set_state_code::address, [this] {
      states.push_back({kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2), kit::reg(R_A3), kit::reg(R_T0)});
    });
    fake_fn(game::eboot::player_skill_list_contains::address,
            [this] { kit::reg(R_V0) = (kit::reg(R_A1) == 90 && skill90) || (kit::reg(R_A1) == 91 && skill91) ? 1 : 0; });
    fake_fn(game::eboot::object_flag_word_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 512u);
      kit::reg(R_V0) = flag512 ? 1 : 0;
    });
    psp_store_u16(a + 26, 0x4321);
    psp_store_u8(a + 30, 50);
    psp_store_float(t + 900, 20.0f);
    put_point(CONTACT, 1, 2, 3, 4);
  }
  void apply(u32 attacker) {
    states.clear();
    reg(R_A0) = a;
    reg(R_A1) = attacker;
    reg(R_A2) = t;
    reg(R_A3) = CONTACT;
    call(gs::player_hit_apply::address);
  }
  s32 damage() const { return static_cast<s16>(psp_load_u16(t + 952)); }
  static constexpr u32 CONTACT = 0x08DB0000;
  std::vector<std::vector<u32>> states;
  bool skill90 = false, skill91 = false, flag512 = false;
};

TEST_F(PlayerHitTest, Damage) {
  struct Case {
    const char* what;
    u32 element, percent;
    f32 multiplier;
    bool owned;
    s32 want;
  };
  // Base 50 against defence 20: 50 - 20 x 50 / 100 = 40.
  const Case cases[] = {
      {"plain", 0, 0, 1.0f, false, 40},
      {"resistance 25 of element 0x04", 0x04, 0, 1.0f, false, 30},
      {"elements 0x10 and 0x04: 0x04 first", 0x14, 0, 1.0f, false, 30},
      {"element 0x10", 0x10, 0, 1.0f, false, 36},
      {"element 0x40 before 0x20", 0x60, 0, 1.0f, false, 20},
      {"element 0x20", 0x20, 0, 1.0f, false, 32},
      {"element 0x80", 0x80, 0, 1.0f, false, 0},
      {"other bits", 0x0B, 0, 1.0f, false, 40},
      {"percent 150", 0, 150, 1.0f, false, 60},
      {"owned: the attacker's multiplier", 0, 0, 1.5f, true, 60},
      {"owned with a percent", 0, 50, 0.5f, true, 10},
  };
  psp_store_float(t + 924, 25.0f);
  psp_store_float(t + 928, 10.0f);
  psp_store_float(t + 932, 50.0f);
  psp_store_float(t + 936, 20.0f);
  psp_store_float(t + 940, 100.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u16(t + 952, 5);
    psp_store_u8(a + 37, c.element);
    psp_store_u8(a + 119, c.percent);
    psp_store_u8(a + 14, c.owned ? 0 : 255);
    psp_store_u8(a + 15, 1);
    psp_store_float(w + 896, c.multiplier);
    apply(w);
    EXPECT_EQ(damage(), 5 + c.want);
  }
  // Class 11 takes the base off, unscaled, even from a player's attack.
  psp_store_u8(a + 31, 11);
  psp_store_u8(a + 15, 0);
  psp_store_u16(t + 952, 5);
  apply(w);
  EXPECT_EQ(damage(), 5 - 50);
  // A player's owned attack of another class deals nothing and loses effect bit 0x2000.
  psp_store_u8(a + 31, 0);
  psp_store_u16(a + 40, 0xFFFF);
  psp_store_u16(t + 952, 5);
  psp_store_u8(a + 48, 7);
  apply(w);
  EXPECT_EQ(damage(), 5);
  EXPECT_EQ(psp_load_u16(a + 40), 0xDFFFu);
  EXPECT_EQ(psp_load_u16(t + 916), 0u);
  EXPECT_EQ(psp_load_u32(t + 756), w);  // the reaction still runs
  EXPECT_EQ(psp_load_u32(t + 752), a);
}

TEST_F(PlayerHitTest, BudgetSerialAndBookkeeping) {
  // An empty budget: state 3 and the spent mark; the budget byte stays.
  psp_store_u8(a + 46, 0x30);
  psp_store_u8(t + 920, 15);
  psp_store_u8(t + 489, 0);
  psp_store_u8(t + 484, 9);
  psp_store_u32(a + 112, 0xFFFFFFFF);
  psp_store_u8(a + 116, 0xFF);
  psp_store_u8(a + 108, 0x77);
  apply(w);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0], (std::vector<u32>{a, 3, 0, 255, 255}));
  EXPECT_EQ(psp_load_u8(a + 22), 1u);
  EXPECT_EQ(psp_load_u8(a + 46), 0x30u);
  EXPECT_EQ(psp_load_u16(t + 830 + 30), 0x4321u);  // the 16th slot, then the index wraps
  EXPECT_EQ(psp_load_u8(t + 920), 0u);
  EXPECT_EQ(psp_load_u32(a + 104), t);
  EXPECT_EQ(psp_load_u8(a + 108), 0u);
  EXPECT_EQ(psp_load_u8(a + 109), 9u);
  EXPECT_EQ(psp_load_u32(a + 112), 0u);
  EXPECT_EQ(psp_load_u8(a + 116), 0u);
  // An ownerless attack writes nothing into the attacker.
  EXPECT_EQ(psp_load_u32(w + 868), 0u);
  EXPECT_EQ(psp_load_u32(w + 744), 0u);
  // A budget left: one hit counted, no state; the serial of entry goes into the ring.
  fake_fn(game::eboot::game_state_next_serial::address, [] { kit::reg(R_V0) = 0x7777; });
  psp_store_u8(a + 22, 0);
  psp_store_u8(a + 46, 0x22);
  apply(w);
  EXPECT_TRUE(states.empty());
  EXPECT_EQ(psp_load_u8(a + 22), 0u);
  EXPECT_EQ(psp_load_u8(a + 46), 0x21u);
  EXPECT_EQ(psp_load_u16(a + 26), 0x7777u);
  EXPECT_EQ(psp_load_u16(t + 830), 0x4321u);
  EXPECT_EQ(psp_load_u8(t + 920), 1u);
  psp_store_u8(t + 920, 14);  // the 15th slot: the index goes on to the last one
  apply(w);
  EXPECT_EQ(psp_load_u8(t + 920), 15u);
  // An owned attack: the attacker's fields, by the attack's flags.
  psp_store_u8(a + 14, 3);
  psp_store_u8(a + 15, 1);
  psp_store_u8(a + 44, 0x5A);
  for (u32 flags : {0x0000u, 0x0020u, 0x0800u}) {
    SCOPED_TRACE(flags);
    psp_store_u16(a + 192, flags);
    psp_store_u8(w + 918, 0xEE);
    psp_store_u8(w + 919, 0xEE);
    psp_store_u8(w + 1016, 0xEE);
    apply(w);
    EXPECT_EQ(psp_load_u32(w + 868), a + 28);
    EXPECT_EQ(psp_load_u8(w + 829), 1u);
    EXPECT_EQ(psp_load_u8(w + 918), flags == 0x20 ? 0x5Au : 0xEEu);
    EXPECT_EQ(psp_load_u8(w + 1016), flags == 0x800 ? 1u : 0xEEu);
    EXPECT_EQ(psp_load_u8(w + 919), 0u);
    EXPECT_EQ(psp_load_u32(w + 744), t);
    EXPECT_EQ(psp_load_u32(w + 748), a);
  }
  // The reaction fields.
  psp_store_u8(a + 31, 6);
  psp_store_u8(a + 36, 0x81);
  psp_store_u8(a + 33, 0x0C);
  psp_store_u8(t + 974, 0x41);
  psp_store_u8(a + 37, 0x03);
  psp_store_u8(t + 944, 0x10);
  psp_store_u32(CONTACT + 16, 0xC0FFEE00);
  psp_store_u32(t + 896, 0x5EED5EED);
  psp_store_u8(t + 646, 0x33);
  apply(w);
  for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(t + 880 + k), psp_load_u32(CONTACT + k));
  EXPECT_EQ(psp_load_u32(t + 896), 0x5EED5EEDu) << "the contact's 16 bytes only";
  EXPECT_EQ(psp_load_u8(t + 645), 2u);
  EXPECT_EQ(psp_load_u8(t + 646), 0u);
  EXPECT_EQ(psp_load_u16(t + 970), 6u);
  EXPECT_EQ(psp_load_u16(t + 972), 0x81u);
  EXPECT_EQ(psp_load_u8(t + 974), 0x4Du);  // 0x41 | 0x0C
  EXPECT_EQ(psp_load_u8(t + 944), 0x13u);
}

TEST_F(PlayerHitTest, GaugeProtections) {
  struct Case {
    u32 k;
    bool s91, s90, flag;
    u32 b1538;
    bool adds;
  };
  const Case cases[] = {
      {22, false, false, false, 0, true},  {22, true, false, false, 0, false}, {30, true, false, false, 0, false},
      {21, true, false, false, 0, true},   {26, false, true, false, 0, true},  {25, false, true, false, 0, false},
      {22, false, false, true, 1, false},  // the flag alone is the weak protection
      {28, false, false, true, 1, true},   {28, false, false, true, 2, false},  // with +1538 >= 2 the strong one
      {31, true, true, true, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.k << " " << c.s91 << c.s90 << c.flag << " " << c.b1538);
    skill91 = c.s91;
    skill90 = c.s90;
    flag512 = c.flag;
    psp_store_u8(t + 1538, c.b1538);
    psp_store_u8(a + 31, c.k);
    psp_store_u8(a + 48, 9);
    psp_store_u16(t + 916, 0xFFFE);
    apply(w);
    EXPECT_EQ(psp_load_u16(t + 916), c.adds ? 7u : 0xFFFEu);  // 16 bits wrap
  }
}

TEST_F(PlayerHitTest, LocalPlayerStatusByClass) {
  constexpr u32 AILMENT = game::game_task::ailment_clear::address,
                TIMER = game::game_task::player_condition_timer_11_clear::address;
  fake_fn(AILMENT, [this] { EXPECT_EQ(kit::reg(R_A0), t); });
  fake_fn(TIMER, [this] { EXPECT_EQ(kit::reg(R_A0), t); });
  psp_store_u8(GAME_STATE + 40, 2);
  struct Case {
    u32 slot, k, timer, b906, b907;
    u32 want906, want907, ailments, timers, half4346;
  };
  const Case cases[] = {
      {2, 14, 0, 1, 0, 3, 0, 0, 0, 9},     {2, 14, 0, 5, 0, 5, 0, 0, 0, 9},     {2, 14, 0, 0xFF, 0, 3, 0, 0, 0, 9},
      {2, 15, 0, 0, 9, 0, 10, 0, 0, 9},    {2, 15, 0, 0, 12, 0, 12, 0, 0, 9},   {2, 15, 0, 0, 0x80, 0, 10, 0, 0, 9},
      {2, 15, 0x0001, 0, 9, 0, 9, 0, 1, 9}, {2, 15, 0x8000, 0, 9, 0, 9, 0, 1, 9}, {2, 16, 0, 0, 0, 0, 0, 1, 0, 9},    {2, 21, 0, 0, 0, 0, 0, 0, 0, 0},
      {1, 14, 0, 1, 0, 1, 0, 0, 0, 9},     {0x102, 21, 0, 0, 0, 0, 0, 0, 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " class " << c.k);
    const u32 ailments = calls(AILMENT), timers = calls(TIMER);
    psp_store_u16(t + 486, c.slot);
    psp_store_u8(a + 31, c.k);
    psp_store_u16(t + 4366, c.timer);
    psp_store_u8(t + 906, c.b906);
    psp_store_u8(t + 907, c.b907);
    psp_store_u16(t + 4346, 9);
    apply(w);
    EXPECT_EQ(psp_load_u8(t + 906), c.want906);
    EXPECT_EQ(psp_load_u8(t + 907), c.want907);
    EXPECT_EQ(calls(AILMENT) - ailments, c.ailments);
    EXPECT_EQ(calls(TIMER) - timers, c.timers);
    EXPECT_EQ(psp_load_u16(t + 4346), c.half4346);
  }
}

TEST_F(PlayerHitTest, HitSound) {
  constexpr u32 FLAGS = game::eboot::object_sound_flags::address, SOUND = game::eboot::object_sound_request_at::address;
  std::vector<std::vector<u32>> sounds;
  fake_fn(FLAGS, [this] {
    EXPECT_EQ(kit::reg(R_A0), t);
    kit::reg(R_V0) = 0x5F;
  });
  fake_fn(SOUND, [&sounds] {
    sounds.push_back({kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2), kit::reg(R_A3), kit::reg(R_T0), kit::reg(R_T1),
                      kit::reg(R_T2), kit::reg(R_T3), psp_load_u32(kit::reg(R_SP))});
  });
  bool quiet = false;
  fake_fn(REACTION, [&quiet, this] {
    EXPECT_EQ(kit::reg(R_A0), t);
    kit::reg(R_V0) = quiet ? 0x100 + 1 : 0x100;
  });
  struct Case {
    u32 select;
    bool quiet;
    u32 sound;  // 0: none
  };
  const Case cases[] = {{1, false, 32}, {0, false, 33}, {2, false, 33}, {255, false, 0}, {1, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.select);
    sounds.clear();
    quiet = c.quiet;
    psp_store_u8(a + 39, c.select);
    apply(w);
    if (c.sound == 0) {
      EXPECT_TRUE(sounds.empty());
    } else {
      ASSERT_EQ(sounds.size(), 1u);
      EXPECT_EQ(sounds[0], (std::vector<u32>{t, c.sound, 0, 0x5F, 0, CONTACT, 1, 0, 0}));
    }
  }
}

}  // namespace
