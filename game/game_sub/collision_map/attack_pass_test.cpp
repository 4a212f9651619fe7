// The attack resolution pass: which targets each attack object is offered to, and the
// attacks' strikes on other task objects.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "game/game_sub/collision_map/attack_test_world.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;

using Offer = std::tuple<u32, u32, u32>;  // attack, owner, target

class AttackPassTest : public attack_test::AttackWorld {
 protected:
  void SetUp() override {
    AttackWorld::SetUp();
    // attack_target_offer keeps the attack, owner and target in s0-s2 while it asks whether the
    // target is in the current area; answering no keeps the hit test out.
    fake_fn(game::eboot::actor_id666_matches_record::address, [this] {
      offers.emplace_back(kit::reg(R_S0), kit::reg(R_S1), kit::reg(R_S2));
      EXPECT_EQ(kit::reg(R_A0), kit::reg(R_S2));
      kit::reg(R_V0) = 0xFFFFFF00;
    });
    for (u32 i = 0; i < 4; ++i) players[i] = make_target(20 + i, 0);
    for (u32 i = 0; i < 20; ++i) set_slot(i, make_target(i, 1));
  }
  std::vector<Offer> resolve() {
    offers.clear();
    call(gs::attack_objects_resolve::address);
    return offers;
  }
  // The offers of attack a with owner o to the targets given.
  static std::vector<Offer> to(u32 a, u32 o, const std::vector<u32>& targets) {
    std::vector<Offer> v;
    for (u32 t : targets) v.emplace_back(a, o, t);
    return v;
  }
  static std::vector<u32> all_actors() {
    std::vector<u32> v;
    for (u32 i = 0; i < 20; ++i) v.push_back(target(i));
    return v;
  }
  static std::vector<u32> all_players() { return {target(20), target(21), target(22), target(23)}; }
  static std::vector<u32> all_targets() {
    std::vector<u32> v = all_actors();
    for (u32 t : all_players()) v.push_back(t);
    return v;
  }
  std::vector<Offer> offers;
};

TEST_F(AttackPassTest, PreparesEveryTargetThenResolves) {
  std::vector<u32> order;
  constexpr u32 VTABLE = 0x08DF0000, PREPARE = 0x09CF0000;
  fake_fn(PREPARE, [&order] { order.push_back(kit::reg(R_A0)); });
  psp_store_u32(VTABLE + 44, PREPARE);
  for (u32 i = 0; i < 24; ++i) psp_store_u32(target(i), VTABLE);
  players[2] = 0;
  set_slot(5, 0);
  const u32 a = make_object(0);
  link({a});
  psp_store_u8(a + 22, 1);
  call(gs::attack_resolution_pass::address);
  std::vector<u32> want = {target(20), target(21), target(23)};
  for (u32 i = 0; i < 20; ++i) {
    if (i != 5) want.push_back(target(i));
  }
  EXPECT_EQ(order, want);
  EXPECT_EQ(offers.size(), 22u);  // then every present target was offered the attack
  EXPECT_EQ(psp_load_u8(a + 22), 0u);
  // No roster table: every slot counts as empty.
  order.clear();
  psp_store_u32(0x09C121B0, 0);
  link({});
  call(gs::hit_participants_prepare::address);
  EXPECT_EQ(order, (std::vector<u32>{target(20), target(21), target(23)}));
}

TEST_F(AttackPassTest, OwnersAndOwnRule) {
  const u32 a = make_object(0), b = make_object(1);
  link({a, b});
  // An ownerless attack is offered to every target with owner 0; so is the second object.
  std::vector<Offer> want = to(a, 0, all_targets());
  for (const Offer& o : to(b, 0, all_targets())) want.push_back(o);
  EXPECT_EQ(resolve(), want);
  // Owned by roster slot 3: the owner is left out unless the attack may hit it.
  link({a});
  psp_store_u8(a + 14, 0);
  psp_store_u8(a + 15, 1);
  psp_store_u8(a + 21, 3);
  std::vector<u32> others = all_targets();
  others.erase(others.begin() + 3);
  EXPECT_EQ(resolve(), to(a, target(3), others));
  psp_store_u16(a + 192, 0x0004);
  EXPECT_EQ(resolve(), to(a, target(3), all_targets()));
  psp_store_u16(a + 192, 0);
  // Owned by player 1.
  psp_store_u8(a + 15, 0);
  psp_store_u8(a + 21, 1);
  others = all_targets();
  others.erase(others.begin() + 21);
  EXPECT_EQ(resolve(), to(a, target(21), others));
  // An owner that is gone, or a slot past the roster: no target at all.
  players[1] = 0;
  EXPECT_TRUE(resolve().empty());
  psp_store_u8(a + 15, 1);
  psp_store_u8(a + 21, 20);
  EXPECT_TRUE(resolve().empty());
  set_slot(3, 0);
  psp_store_u8(a + 21, 3);
  EXPECT_TRUE(resolve().empty());
}

TEST_F(AttackPassTest, TargetFilters) {
  const u32 a = make_object(0);
  link({a});
  const u32 t2 = target(2), p1 = target(21);
  struct Case {
    const char* what;
    void (*set)(u32 a, u32 t2, u32 p1);
    std::vector<u32> skipped;
  };
  const Case cases[] = {
      {"other areas", [](u32, u32 t, u32 p) { psp_store_u16(t + 666, 8); psp_store_u16(p + 666, 6); }, {t2, p1}},
      {"no hits now", [](u32, u32 t, u32 p) { psp_store_u8(t + 645, 1); psp_store_u8(p + 645, 1); }, {t2, p1}},
      {"an actor's last attack", [](u32, u32 t, u32 p) { psp_store_u32(t + 752, 1); psp_store_u32(p + 752, 1); }, {t2}},
      {"serial in the ring", [](u32 a, u32 t, u32 p) {
         psp_store_u16(a + 26, 0x1234);
         psp_store_u16(t + 830 + 2 * 15, 0x1234);
         psp_store_u16(p + 830, 0x1234);
       }, {t2, p1}},
      {"another serial", [](u32 a, u32 t, u32 p) {
         psp_store_u16(a + 26, 0x1234);
         psp_store_u16(t + 830 + 2 * 15, 0x1235);
         psp_store_u16(t + 862, 0x1234);  // just past the ring
         psp_store_u16(p + 830 + 2 * 7, 0x1233);
       }, {}},
      {"no serial", [](u32, u32 t, u32 p) { psp_store_u16(t + 830, 0xFFFF); psp_store_u16(p + 830 + 8, 0xFFFF); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    link({a});
    make_object(0);
    c.set(a, t2, p1);
    std::vector<u32> want;
    for (u32 t : all_targets()) {
      bool skip = false;
      for (u32 s : c.skipped) skip = skip || s == t;
      if (!skip) want.push_back(t);
    }
    EXPECT_EQ(resolve(), to(a, 0, want));
  }
  SetUp();
  make_object(0);
  link({a});
  psp_store_u16(a + 192, 0x0080);
  EXPECT_EQ(resolve(), to(a, 0, all_players()));
  psp_store_u16(a + 192, 0x0400);
  EXPECT_EQ(resolve(), to(a, 0, all_actors()));
}

TEST_F(AttackPassTest, ClassesThatReachActorsOnly) {
  struct Case {
    u32 k;
    u32 state, bar, hp;
    f32 height;
    bool offered;
  };
  const Case cases[] = {
      {8, 0, 0, 1, 0, true},       {8, 2, 0, 100, 0, false},   {8, 4, 1, 100, 0, true},
      {12, 4, 1, 100, -150, true}, {12, 0, 0, 0, 0, false},    {12, 0, 0, 0xFFFF, 0, false},
      {9, 4, 0, 100, 0, false},    {9, 0, 1, 100, 0, false},   {9, 0, 0, 100, -150, true},
      {9, 0, 0, 100, -150.5f, false}, {8, 0, 0, 100, NAN, true},
      {7, 2, 1, 0, -1000, true},  // other classes pass all of these
  };
  const u32 a = make_object(0);
  link({a});
  psp_store_float(a + 68, 20.0f);  // targets at y 20 + height
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.k << " state " << c.state << " bar " << c.bar << " hp "
                                    << c.hp << " height " << c.height);
    psp_store_u8(a + 31, c.k);
    const u32 t = target(4);
    psp_store_u8(t + 640, c.state);
    psp_store_u8(t + 1555, c.bar);
    psp_store_u16(t + 740, c.hp);
    psp_store_float(t + 516, 20.0f + c.height);
    std::vector<u32> want;
    for (u32 i = 0; i < 20; ++i) {
      if (i != 4 || c.offered) want.push_back(target(i));
    }
    if (c.k == 7) {
      for (u32 p : all_players()) want.push_back(p);
    }
    EXPECT_EQ(resolve(), to(a, 0, want));
  }
}

TEST_F(AttackPassTest, OfferNeedsTheCurrentAreaAndAnActiveAttack) {
  // The hit test runs for an offered pair of the current area while the attack is active; a
  // target that cannot be hit now (+862) shows the call by nothing, so the count of area checks
  // and the attack's state tell it.
  fake_fn(game::eboot::actor_id666_matches_record::address, [] { kit::reg(R_V0) = 0x100; });
  const u32 a = make_object(0), t = target(0);
  psp_store_u16(t + 862, 1);
  reg(R_A0) = a;
  reg(R_A1) = 0;
  reg(R_A2) = t;
  call(gs::attack_target_offer::address);
  EXPECT_EQ(calls(game::eboot::actor_id666_matches_record::address), 1u);
}

class AttackObjectsTest : public attack_test::AttackWorld {
 protected:
  void SetUp() override {
    AttackWorld::SetUp();
    a = make_object(0);
    b = make_object(1);
    link({a, b});
    psp_store_u8(a + 20, 2);
    put_point(a + 64, 100, 0, 100);
    put_point(b + 64, 115, 0, 100);
    // A's attack volume: a sphere of 10 at its point; B's hurt volume: a sphere of 10 at its.
    psp_store_u32(a + 52, ATTACK_LIST);
    volume(ATTACK_LIST, 127, 0, 10);
    end_volumes(ATTACK_LIST + 40);
    psp_store_u32(b + 56, HURT_LIST);
    volume(HURT_LIST, 127, 0, 10);
    end_volumes(HURT_LIST + 40);
    psp_store_u32(b + 96, 0xDEAD0096);
  }
  void strike() {
    reg(R_A0) = a;
    call(gs::attack_vs_task_objects::address);
  }
  bool struck() const { return psp_load_u8(b + 60) != 0; }
  static constexpr u32 ATTACK_LIST = VOLUMES, HURT_LIST = VOLUMES + 0x400;
  u32 a = 0, b = 0;
};

TEST_F(AttackObjectsTest, StrikesTheFirstOverlappingObject) {
  strike();
  EXPECT_TRUE(struck());
  EXPECT_EQ(psp_load_u32(b + 96), 0u);  // an ownerless attack credits nobody
  psp_store_u8(b + 60, 0);
  put_point(b + 64, 121, 0, 100);  // 21 apart: out of reach
  strike();
  EXPECT_FALSE(struck());
  EXPECT_EQ(psp_load_u32(b + 96), 0u);
  put_point(b + 64, 120, 0, 100);  // touching
  strike();
  EXPECT_TRUE(struck());
}

TEST_F(AttackObjectsTest, SidesAreasAndFlags) {
  const u32 owner = make_target(0, 1), b_owner = make_target(1, 1);
  set_slot(0, owner);
  set_slot(1, b_owner);
  struct Case {
    const char* what;
    u32 a14, a15, a21, b14, b15, b21, b_flags, a_flags, b_area, b_struck;
    bool struck;
    u32 credited;
  };
  const Case cases[] = {
      {"same side, both owned", 0, 1, 0, 0, 1, 1, 0, 0, AREA, 0, false, 0xDEAD0096},
      {"same side, the attack ownerless", 255, 1, 0, 0, 1, 1, 0, 0, AREA, 0, true, 0},
      {"same side, the object ownerless", 0, 1, 0, 255, 1, 1, 0, 0, AREA, 0, true, b_owner},
      {"other sides", 0, 1, 0, 0, 0, 1, 0, 0, AREA, 0, true, 0},  // player 1 is absent
      {"another area", 255, 1, 0, 0, 0, 1, 0, 0, AREA + 1, 0, false, 0xDEAD0096},
      {"already struck", 255, 1, 0, 0, 0, 1, 0, 0, AREA, 1, false, 0xDEAD0096},
      {"no hurt volumes", 255, 1, 0, 0, 0, 1, 0, 0, AREA, 2, false, 0xDEAD0096},
      {"player-only target, an actor's attack", 0, 1, 0, 0, 0, 1, 0x0100, 0, AREA, 0, false, 0xDEAD0096},
      {"player-only target, flag 0x0200", 0, 1, 0, 0, 0, 1, 0x0100, 0x0200, AREA, 0, true, 0},
      {"player-only target, a player's attack", 0, 0, 0, 0, 1, 1, 0x0100, 0, AREA, 0, true, b_owner},
      {"an owner slot past the roster", 0, 1, 20, 0, 0, 1, 0, 0, AREA, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u8(a + 14, c.a14);
    psp_store_u8(a + 15, c.a15);
    psp_store_u8(a + 21, c.a21);
    psp_store_u8(b + 14, c.b14);
    psp_store_u8(b + 15, c.b15);
    psp_store_u8(b + 21, c.b21);
    psp_store_u16(b + 192, c.b_flags);
    psp_store_u16(a + 192, c.a_flags);
    psp_store_u16(b + 24, c.b_area);
    psp_store_u8(b + 60, c.b_struck == 1 ? 1 : 0);
    psp_store_u32(b + 56, c.b_struck == 2 ? 0 : HURT_LIST);
    psp_store_u32(b + 96, 0xDEAD0096);
    strike();
    EXPECT_EQ(struck(), c.struck || c.b_struck == 1);
    EXPECT_EQ(psp_load_u32(b + 96), c.credited);
  }
}

TEST_F(AttackObjectsTest, Classes) {
  for (u32 k = 0; k < 8; ++k) psp_store_u32(ATTACK_PASS_CLASS_TABLE + 4 * k, k % 2 == 0 ? 0x09c42234 : 0x09c4223c);
  struct Case {
    u32 k;
    bool struck;
  };
  const Case cases[] = {{0, true},  {4, true},   {5, false}, {6, true},  {11, false}, {12, true},
                        {13, true}, {21, true},  {22, false}, {25, false}, {30, false}, {31, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    psp_store_u8(a + 31, c.k);
    psp_store_u8(b + 60, 0);
    strike();
    EXPECT_EQ(struck(), c.struck);
  }
}

TEST_F(AttackObjectsTest, VolumeKinds) {
  // B's points (300, 0, 100) and (300, 0, 300); its hurt list: a group header whose one record
  // (a sphere of 1000 that reaches A from anywhere) an owner with the mask bit skips, a sphere
  // far above, then the capsule between B's points.
  const u32 b_owner = make_target(1, 1);
  set_slot(1, b_owner);
  psp_store_u8(b + 14, 0);
  psp_store_u8(b + 15, 1);
  psp_store_u8(b + 21, 1);
  psp_store_u32(b + 16, b_owner);  // whose byte +696 the group header meets
  put_point(b + 64, 300, 0, 100);
  put_point(b + 80, 300, 0, 300);
  volume(HURT_LIST, 125, 0x4);
  psp_store_u16(HURT_LIST + 4, 1);
  volume(HURT_LIST + 40, 127, 0, 1000);
  volume(HURT_LIST + 80, 127, 0, 10, {0, 500, 0});
  volume(HURT_LIST + 120, 126, 1, 5);
  end_volumes(HURT_LIST + 160);
  struct Case {
    const char* what;
    u32 mask, shape;
    std::array<f32, 6> p;
    bool struck;
  };
  const Case cases[] = {
      {"capsule 50 short of B's", 0x4, 1, {0, 0, 0, 150, 0, 0}, false},
      {"the group entered: capsule against sphere", 0x0, 1, {0, 0, 0, 150, 0, 0}, true},
      {"capsule against capsule", 0x4, 1, {0, 0, 0, 195, 0, 0}, true},
      {"sphere against capsule", 0x4, 0, {190, 0, 50}, true},
      {"sphere short of the capsule", 0x4, 0, {180, 0, 50}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    psp_store_u8(b_owner + 696, c.mask);
    volume(ATTACK_LIST, 127, c.shape, c.shape == 1 ? 5.0f : 10.0f, c.p);
    psp_store_u8(b + 60, 0);
    strike();
    EXPECT_EQ(struck(), c.struck);
  }
  // A joint volume of B's owner: joint 3's matrix places it at (300, 0, 100); without an owner
  // it is no volume.
  constexpr u32 JOINTS = 0x08DD0000;
  psp_store_u32(b_owner + 400, JOINTS);
  psp_store_float(b_owner + 544, 1.0f);
  const u32 m = JOINTS + 592 * 3 + 208;
  for (u32 r = 0; r < 4; ++r) put_point(m + 16 * r, r == 0 ? 1.0f : 0.0f, r == 1 ? 1.0f : 0.0f, r == 2 ? 1.0f : 0.0f, r == 3 ? 1.0f : 0.0f);
  put_point(m + 48, 300, 0, 100);
  volume(HURT_LIST, 3, 0, 10);
  end_volumes(HURT_LIST + 40);
  volume(ATTACK_LIST, 127, 0, 10, {185, 0, 0});  // (285, 0, 100): 15 from the joint's sphere
  psp_store_u8(b + 60, 0);
  psp_store_u8(a + 14, 0);  // owned by (absent) player 0: the strike credits B's owner
  psp_store_u8(a + 15, 0);
  strike();
  EXPECT_TRUE(struck());
  EXPECT_EQ(psp_load_u32(b + 96), b_owner);
  set_slot(1, 0);
  psp_store_u8(b + 60, 0);
  strike();
  EXPECT_FALSE(struck());
  // An empty hurt list, an attack without a volume list, and one whose list is empty.
  set_slot(1, b_owner);
  end_volumes(HURT_LIST);
  strike();
  EXPECT_FALSE(struck());
  volume(HURT_LIST, 3, 0, 10);
  psp_store_u32(a + 52, 0);
  strike();
  EXPECT_FALSE(struck());
  psp_store_u32(a + 52, ATTACK_LIST + 40);
  strike();
  EXPECT_FALSE(struck());
  psp_store_u32(a + 52, ATTACK_LIST);
  strike();
  EXPECT_TRUE(struck());
}

}  // namespace
