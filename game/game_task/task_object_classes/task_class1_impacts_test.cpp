#include <cstdio>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 POINT = 0x08C20000;
constexpr u32 CAMERA = 0x08CB0000, WORK_AREA = 0x08CB8000;
constexpr u32 AREA = 0x0123;
constexpr u32 OWNER_KIND = 7;

using Events = std::vector<std::string>;

// Exact enough to tell neighbouring floats apart.
std::string f(f32 v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", v);
  return b;
}

// The impact routine runs each case through the game's case table by the object's kind, in its
// 80-byte frame (ra +44, s4..s0 +40..+24, f21 +20, f20 +16) with the object in s1, the phase in
// s3 and the point in s0; the case ends in the shared exit, which restores that frame.
class TaskClass1ImpactTest : public TaskClassTest {
 protected:
  bool area_field_in_s2 = false;
  u32 caller_s2 = 0;
  std::vector<u32> randoms;
  void SetUp() override {
    TaskClassTest::SetUp();
    caller_s2 = reg(R_S2);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, AREA);
    logged(eb::model_draw_flags::address, "mode", {R_A0}, 0x25);
    fake_fn(gt::actor_request_sound::address, [this] {
      log("sound " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + hex(reg(R_T1)) + " " + str(reg(R_T2)));
    });
    logged(gt::spawn_task_object_12::address, "class2", {R_A0, R_A1, R_A2, R_A3});
    logged(gt::task_class_1_spawn_child::address, "fragment", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    logged(gt::spawn_task_object_10::address, "shard", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    logged(eb::camera_point_effect_start::address, "camera", {R_A0, R_A1, R_A2});
    fake_fn(eb::random16::address, [this] {
      log("random");
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
    const struct {
      u32 address;
      const char* name;
      std::vector<int> shown;
    } effects[] = {
        {gs::spawn_class11_at_position::address, "c11", {R_A0, R_A1, R_A2, R_A3}},
        {gs::spawn_class11_at_position_b::address, "c11b", {R_A0, R_A1, R_A2}},
        {gs::spawn_class11_at_position_c::address, "c11c", {R_A0, R_A1, R_A2, R_A3}},
        {gs::spawn_class11_at_position_d::address, "c11d", {R_A0, R_A1, R_A2, R_A3, R_T0}},
        {gs::spawn_class12_at_position::address, "c12", {R_A0, R_A1, R_A2, R_A3}},
        {gs::spawn_class12_at_position_b::address, "c12b", {R_A0, R_A1, R_A2}},
        {gs::spawn_class04_at_position::address, "c04", {R_A0, R_A1, R_A2}},
        {gs::spawn_class0e_at_position_b::address, "c0eb", {R_A0, R_A1}},
        {gs::spawn_class1c_at_position::address, "c1c", {R_A0, R_A1, R_A2}},
        {gs::managed_object_spawn_class_c::address, "c1cc", {R_A0, R_A1, R_A2, R_A3}},
        {gs::spawn_class14_at_entity_point_b::address, "c14", {R_A0, R_A1, R_A2, R_A3, R_T0}},
    };
    for (const auto& e : effects) {
      const std::string name = e.name;
      const std::vector<int> shown = e.shown;
      fake_fn(e.address, [this, name, shown] {
        std::string s = name;
        for (int r : shown) s += " " + hex(reg(r));
        log(s + " " + f(guest_regs.f[12]));
      });
    }
    fake_fn(gs::spawn_class08_at_position::address, [this] {
      log("c08 " + f(psp_load_float(reg(R_A0))) + " " + f(psp_load_float(reg(R_A0) + 4)) + " " +
          f(psp_load_float(reg(R_A0) + 8)) + " " + f(psp_load_float(reg(R_A0) + 12)) + " " + hex(reg(R_A1)) + " " +
          hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + f(guest_regs.f[12]));
    });
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u8(OWNER + 488, OWNER_KIND);
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + OWNER_KIND, 0xFE);  // -2
    psp_store_u16(OBJECT + 24, AREA);
    for (u32 i = 0; i < 4; ++i) psp_store_float(POINT + 4 * i, 10.0f * (i + 1));
    guest_regs.f[20] = 5.5f;
    guest_regs.f[21] = 6.5f;
  }
  Events impact(u32 entry, u32 kind, u32 phase = 0, u32 angle = 0x3000) {
    psp_store_u32(IMPACT_CASES + 4 * kind, entry);
    // The burst's kind entry takes s2 from the cases before it: here the caller's s2, which the
    // impact routine leaves as it is.
    reg(R_S2) = area_field_in_s2 ? GAME_STATE_AREA_ID : caller_s2;
    psp_store_u8(OBJECT + 13, kind);
    psp_store_u32(OBJECT + 148, 0x70000 | angle);
    reg(R_A0) = OBJECT;
    reg(R_A1) = phase;
    reg(R_A2) = POINT;
    run(gt::task_effect_impact::address);
    EXPECT_EQ(guest_regs.f[20], 5.5f);
    EXPECT_EQ(guest_regs.f[21], 6.5f);
    return take();
  }
  std::string owner_sound(u32 id, u32 last = 1) {
    return "mode " + hex(OWNER) + "|sound " + hex(OWNER) + " " + str(id) + " fffffffe 25 0 " + hex(OBJECT + 64) + " " +
           str(last);
  }
  std::string class2(u32 kind) {
    return "class2 " + hex(MANAGER) + " " + hex(OWNER) + " " + hex(POINT) + " " + hex(kind);
  }
  static Events join(std::initializer_list<std::string> parts) {
    Events e;
    for (const auto& p : parts) {
      size_t start = 0;
      for (size_t bar; (bar = p.find('|', start)) != std::string::npos; start = bar + 1) e.push_back(p.substr(start, bar - start));
      e.push_back(p.substr(start));
    }
    return e;
  }
};

// The burst by kind: sizes 1.5 / 1.8 / 1.0 and 1.2 times them, TaskClass2 46 / 48 / 12; burst_a
// plays sound 58, burst_b 37; outside the current area only the TaskClass2.
TEST_F(TaskClass1ImpactTest, Burst) {
  const struct {
    u32 kind;
    f32 size;
    u32 follow;
  } cases[] = {{26, 1.5f, 46}, {27, std::bit_cast<f32>(0x3FE66666u), 48}, {5, 1.0f, 12}};
  for (const auto& c : cases) {
    const std::string effects = "c11 " + hex(POINT) + " 3000 10 0 " + f(c.size) + "|c11d " + hex(POINT) + " f " +
                                hex(OWNER_KIND) + " 3000 0 " + f(std::bit_cast<f32>(0x3F99999Au) * c.size);
    EXPECT_EQ(impact(gt::task_class_1_impact_burst_a::address, c.kind), join({owner_sound(58), effects, class2(c.follow)}));
    EXPECT_EQ(impact(gt::task_class_1_impact_burst_b::address, c.kind), join({owner_sound(37), effects, class2(c.follow)}));
    area_field_in_s2 = true;
    EXPECT_EQ(impact(gt::task_class_1_impact_burst_kind_entry::address, c.kind), join({effects, class2(c.follow)}));
    area_field_in_s2 = false;
  }
  psp_store_u16(OBJECT + 24, 0x99);
  EXPECT_EQ(impact(gt::task_class_1_impact_burst_a::address, 26), join({class2(46)}));
  // A negative angle is passed sign-extended.
  psp_store_u16(OBJECT + 24, AREA);
  area_field_in_s2 = true;
  EXPECT_EQ(impact(gt::task_class_1_impact_burst_kind_entry::address, 5, 0, 0xC000)[0],
            "c11 " + hex(POINT) + " ffffc000 10 0 " + f(1.0f));
}

// The small cases: class-0x04 pair with sound 29, the class-0x12 effects, the sized one by +139,
// the class-0x1c ones (sound 61 only on phase 0); nothing outside the current area.
TEST_F(TaskClass1ImpactTest, SmallCases) {
  psp_store_u8(OBJECT + 139, 2);
  psp_store_float(0x09C015E8 + 8, 2.25f);
  const struct {
    u32 entry, phase;
    Events events;
  } cases[] = {
      {gt::task_class_1_impact_class04_pair::address, 0,
       join({owner_sound(29), "c04 " + hex(POINT) + " 1 7 " + f(1.0f), "c04 " + hex(POINT) + " 2 7 " + f(1.0f)})},
      {gt::task_class_1_impact_class12_a::address, 0, join({"c12 " + hex(POINT) + " 9 1 1 " + f(0.0f)})},
      {gt::task_class_1_impact_class12_b::address, 0, join({"c12 " + hex(POINT) + " 9 7 1 " + f(0.0f)})},
      {gt::task_class_1_impact_class12_sized::address, 0, join({"c12b " + hex(POINT) + " 9 1 " + f(2.25f)})},
      {gt::task_class_1_impact_class1c_a::address, 0,
       join({"c1cc " + hex(POINT) + " 3000 e 7 " + f(1.0f), owner_sound(61)})},
      {gt::task_class_1_impact_class1c_a::address, 2, join({"c1cc " + hex(POINT) + " 3000 e 7 " + f(1.0f)})},
      {gt::task_class_1_impact_class1c_b::address, 1,
       join({owner_sound(28), "c1cc " + hex(POINT) + " 3000 1e 7 " + f(2.0f)})},
  };
  for (const auto& c : cases) {
    guest_regs.f[12] = 0.0f;
    psp_store_u16(OBJECT + 24, AREA);
    EXPECT_EQ(impact(c.entry, 3, c.phase), c.events) << std::hex << c.entry;
    psp_store_u16(OBJECT + 24, 0x99);
    EXPECT_TRUE(impact(c.entry, 3, c.phase).empty()) << std::hex << c.entry;
  }
}

// By phase: variant 19 for phases 1 and 2, 20 and a TaskClass2 of 17 for phase 0 (the TaskClass2
// also outside the current area), nothing for other phases.
TEST_F(TaskClass1ImpactTest, ByPhase) {
  const u32 entry = gt::task_class_1_impact_by_phase::address;
  EXPECT_EQ(impact(entry, 3, 1), join({"c11b " + hex(POINT) + " 13 7 " + f(1.0f)}));
  EXPECT_EQ(impact(entry, 3, 0x10002), join({"c11b " + hex(POINT) + " 13 7 " + f(1.0f)}));
  EXPECT_EQ(impact(entry, 3, 0), join({"c11b " + hex(POINT) + " 14 7 " + f(1.0f), class2(17)}));
  EXPECT_TRUE(impact(entry, 3, 3).empty());
  EXPECT_TRUE(impact(entry, 3, 0xFFFF).empty());
  psp_store_u16(OBJECT + 24, 0x99);
  EXPECT_EQ(impact(entry, 3, 0), join({class2(17)}));
  EXPECT_TRUE(impact(entry, 3, 2).empty());
}

// The quake burst: sound 37, the camera's point effect, class-0x0e at the object itself and a
// class-0x11; always a TaskClass2 of 25.
TEST_F(TaskClass1ImpactTest, QuakeBurst) {
  const u32 entry = gt::task_class_1_impact_quake_burst::address;
  EXPECT_EQ(impact(entry, 3),
            join({owner_sound(37), "camera " + hex(CAMERA) + " 2 " + hex(POINT), "c0eb " + hex(OBJECT + 64) + " 0 " + f(1.5f),
                  "c11d " + hex(POINT) + " f 7 3000 0 " + f(std::bit_cast<f32>(0x3FE66667u)), class2(25)}));
  psp_store_u16(OBJECT + 24, 0x99);
  EXPECT_EQ(impact(entry, 3), join({class2(25)}));
}

// The split by kind: 32 a small and a large burst and four fragments a quarter turn apart; 30 and
// 34 two fragments and a small burst; 15 three fragments (angles wrap at 16 bits); 41 nothing more.
TEST_F(TaskClass1ImpactTest, Split) {
  const u32 entry = gt::task_class_1_impact_split::address;
  const std::string head = "camera " + hex(CAMERA) + " 2 " + hex(POINT) + "|c1c " + hex(POINT) + " 5 7 " + f(1.0f) + "|" +
                           owner_sound(23, 14);
  auto fragment = [this](u32 kind, u32 angle) {
    return "fragment " + hex(OBJECT) + " " + hex(OWNER) + " " + hex(kind) + " 0 " + hex(POINT) + " e000 " + hex(angle);
  };
  const std::string small = "c14 0 1 1e 0 " + hex(POINT) + " " + f(3.0f), large = "c14 0 1 1e 0 " + hex(POINT) + " " + f(5.0f);
  EXPECT_EQ(impact(entry, 32, 0, 0x3000),
            join({head, small, large, fragment(33, 0x3000), fragment(33, 0x7000), fragment(33, 0xB000), fragment(33, 0xF000)}));
  EXPECT_EQ(impact(entry, 30, 0, 0x3000), join({head, fragment(31, 0x6000), fragment(31, 0x0000), small}));
  EXPECT_EQ(impact(entry, 34, 0, 0x1000), join({head, fragment(31, 0x4000), fragment(31, 0xE000), small}));
  EXPECT_EQ(impact(entry, 15, 0, 0xC000), join({head, fragment(16, 0xC000), fragment(16, 0x2000), fragment(16, 0x6000)}));
  EXPECT_EQ(impact(entry, 41, 0, 0xC000), join({head}));
  psp_store_u16(OBJECT + 24, 0x99);
  EXPECT_EQ(impact(entry, 32, 0, 0x3000),
            join({large, fragment(33, 0x3000), fragment(33, 0x7000), fragment(33, 0xB000), fragment(33, 0xF000)}));
}

// The blast: sound 37 (level 14), the kind's follow-ups and scale, six class-0x11 effects and a
// class-0x08 one scattered within -100..99 in x and z, sized by the third draw.
TEST_F(TaskClass1ImpactTest, Blast) {
  const u32 entry = gt::task_class_1_impact_blast::address;
  auto effects = [this](f32 s) {
    return "c11 " + hex(POINT) + " 3000 22 0 " + f(s) + "|c11d " + hex(POINT) + " 18 7 3000 0 " + f(s) + "|c11c " +
           hex(OBJECT + 64) + " 19 7 0 " + f(s) + "|c11c " + hex(OBJECT + 64) + " 19 7 4 " + f(s) + "|c11c " +
           hex(OBJECT + 64) + " 19 7 8 " + f(s) + "|c11d " + hex(POINT) + " 1b 7 3000 0 " + f(s) +
           "|random|random|random";
  };
  auto shard = [this](u32 turn) {
    return "shard " + hex(MANAGER) + " " + hex(OWNER) + " " + hex(POINT) + " 27 0 eaac " + hex(turn);
  };
  const f32 s38 = std::bit_cast<f32>(0x3F99999Au), s36 = std::bit_cast<f32>(0x3FA66666u);
  randoms = {250, 0, 99};  // x + (50 - 100), z + (0 - 100), size (99 / 100 x 0.4 + 0.8) x 10 f
  const f32 size38 = (99.0f / 100.0f * std::bit_cast<f32>(0x3ECCCCCDu) + std::bit_cast<f32>(0x3F4CCCCDu)) * (s38 * 10.0f);
  const std::string c08 = "c08 " + f(-40.0f) + " " + f(20.0f) + " " + f(-70.0f) + " " + f(40.0f) + " 9 1 0 ";
  psp_store_u8(OBJECT + 138, 0);
  EXPECT_EQ(impact(entry, 38), join({owner_sound(37, 14), class2(57), shard(0x2000), shard(0x6000), shard(0xA000),
                                     shard(0xE000), effects(s38), c08 + f(size38)}));
  psp_store_u8(OBJECT + 138, 1);
  randoms = {250, 0, 99};
  EXPECT_EQ(impact(entry, 38), join({owner_sound(37, 14), class2(57), shard(0), shard(0x4000), shard(0x8000),
                                     shard(0xC000), effects(s38), c08 + f(size38)}));
  for (u32 kind : {36u, 37u}) {
    randoms = {199, 65362, 0};  // x + 99, z + (162 - 100); size 0.8 x 10 f
    const std::string c08b = "c08 " + f(109.0f) + " " + f(20.0f) + " " + f(92.0f) + " " + f(40.0f) + " 9 1 0 ";
    EXPECT_EQ(impact(entry, kind), join({owner_sound(37, 14), class2(53), effects(s36),
                                         c08b + f((0.0f / 100.0f * std::bit_cast<f32>(0x3ECCCCCDu) +
                                                   std::bit_cast<f32>(0x3F4CCCCDu)) *
                                                  (s36 * 10.0f))}))
        << kind;
  }
  // A kind without its own scale takes 1.0, not the caller's f20.
  randoms = {100, 100, 0};
  const Events other = impact(entry, 5);
  EXPECT_EQ(other[2], "c11 " + hex(POINT) + " 3000 22 0 " + f(1.0f));
  psp_store_u16(OBJECT + 24, 0x99);
  EXPECT_TRUE(impact(entry, 38).empty());
}

}  // namespace
