// Placing the attached models by kind and drawing model A's part groups.
#include <gtest/gtest.h>

#include <cmath>

#include "game/eboot/character_state/call_log_test_fixture.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

constexpr u32 C = 0x08B00000;
constexpr u32 BODY = 0x08C00000, A_JOINTS = 0x08C20000, B_JOINTS = 0x08C40000;
constexpr u32 VT = 0x08B80000, BUILD = 0x08B81000;
constexpr u32 PARAM = 0x08B90000, MODEL = 0x08B93000, MATERIALS = 0x08B94000, LIST = 0x08B95000;
constexpr u32 CURSOR = 0x08B98000, RENDER = 0x08B99000;
constexpr f32 PI = 3.14159274f;

u32 body(u32 n) { return BODY + 592 * n + 144; }
u32 a_joint(u32 n) { return A_JOINTS + 592 * n + 336; }
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

void store_matrix(u32 at, const f32 (&m)[16]) {
  for (u32 i = 0; i < 16; ++i) psp_store_float(at + 4 * i, m[i]);
}

class AttachmentsTest : public CallLogTest {
 protected:
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC000, CURSOR);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(C + 400, BODY);
    psp_store_u32(C + 4240, A_JOINTS);
    psp_store_u32(C + 4244, B_JOINTS);
    psp_store_u32(A_JOINTS, VT);
    psp_store_u32(B_JOINTS, VT);
    psp_store_u32(VT + 12, BUILD);
    psp_store_u32(C + 2036, PARAM);
    psp_store_u32(C + 3936, MODEL);
    psp_store_u32(C + 3944, MATERIALS);
    // Body joints 9 and 10: a quarter turn about z apart, at different places.
    store_matrix(body(9), {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
    store_matrix(body(10), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1});
    store_matrix(body(17), {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 5, 5, 5, 1});
    store_matrix(body(2), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    for (u32 k = 0; k < 11; ++k) {
      for (u32 i = 0; i < 3; ++i) psp_store_float(0x089AD628 + 24 * k + 4 * i, 1.0f + i);  // offset (1, 2, 3)
      psp_store_u32(0x089323EC + 4 * k, 0x088d50e4);
    }
    log_fn(eb::actor_byte1554_update::address, "variant", 0, C, [] { psp_store_u8(C + 1554, 6); });
    log_fn(eb::object_record_step_b::address, "joints", 2, C);
    log_fn(BUILD, "build", 1, 0, [this] {
      log.back() += " " + n(reg(R_A0)) + " " + n(reg(R_A2));
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      placement.push_back(reg(R_A2));
      for (u32 i = 0; i < 16; ++i) placed.push_back(psp_load_float(reg(R_A2) + 4 * i));
    });
    log_fn(eb::model_list_walk::address, "walk", 0, 0, [this] { log.back() += " " + n(reg(R_A0)); });
    log_fn(eb::ge_load_world_matrix::address, "world", 1, RENDER);
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      reg(R_V0) = counts[reg(R_A1)];
    });
    fake_fn(eb::model_group_index_list::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST + 0x10 * reg(R_A1);
    });
    log_fn(eb::object_material_effect_update::address, "materials", 3, C);
    log_fn(eb::model_draw_posed::address, "draw", 3, C + 3936);
  }
  void update(u32 kind) {
    log.clear();
    placed.clear();
    placement.clear();
    psp_store_u32(0x089CC000, CURSOR);
    psp_store_u8(C + 488, kind);
    reg(R_S1) = 0;  // the guest register the routine keeps its model-B decision in
    reg(R_A0) = C;
    call(eb::character_attachments_update::address);
  }
  std::vector<u32> counts = std::vector<u32>(8, 0);
  std::vector<f32> placed;
  std::vector<u32> placement;
};

TEST_F(AttachmentsTest, PlacementCallsAndModelB) {
  psp_store_u16(MODEL + 28, 0);
  struct Case {
    u32 kind;
    bool model_b;
  } cases[] = {{0, false}, {3, true}, {4, true}, {5, false}, {9, true}, {10, true}, {11, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    update(k.kind);
    Log want = {"variant", "joints 6 32", "build " + n(C + 16) + " " + n(A_JOINTS) + " " + n(placement.at(0)),
                "walk " + n(A_JOINTS)};
    if (k.model_b) {
      want.push_back("build " + n(C + 16) + " " + n(B_JOINTS) + " " + n(placement.at(1)));
      want.push_back("walk " + n(B_JOINTS));
    }
    want.push_back("world " + n(C + 16));
    EXPECT_EQ(log, want);
    EXPECT_EQ(psp_load_u32(0x089CC000), CURSOR);  // no groups: nothing drawn
  }
}

TEST_F(AttachmentsTest, ModelAOnItsBodyJointWithTheKindsOffset) {
  psp_store_u16(MODEL + 28, 0);
  // Kind 0: body joint 10 moved by R(joint 10) (1, 2, 3).
  update(0);
  EXPECT_EQ(placed[12], 11.0f);
  EXPECT_EQ(placed[13], 22.0f);
  EXPECT_EQ(placed[14], 33.0f);
  EXPECT_EQ(placed[0], 1.0f);
  // Kind 4: body joint 9's matrix, the offset turned by joint 10.
  update(4);
  EXPECT_EQ(placed[1], 1.0f);
  EXPECT_EQ(placed[12], 2.0f);
  EXPECT_EQ(placed[13], 4.0f);
  EXPECT_EQ(placed[14], 6.0f);
  // Kind 6: joint 9 both ways, the offset from the per-record table.
  psp_store_u8(PARAM + 5, 1);
  for (u32 i = 0; i < 3; ++i) psp_store_float(0x089AFB00 + 144 + 80 + 4 * i, i == 0 ? 1.0f : 0.0f);
  update(6);
  EXPECT_EQ(placed[12], 1.0f);
  EXPECT_EQ(placed[13], 3.0f);
  EXPECT_EQ(placed[14], 3.0f);
  // Kind 10: the 80-byte record.
  for (u32 i = 0; i < 3; ++i) psp_store_float(0x089AFC50 + 80 + 48 + 4 * i, 5.0f);
  update(10);
  EXPECT_EQ(placed[12], 15.0f);
  EXPECT_EQ(placed[14], 35.0f);
}

TEST_F(AttachmentsTest, JointZeroTakesTheAnglesTimesTheKindFactor) {
  psp_store_u16(MODEL + 28, 0);
  struct Case {
    u32 kind;
    f32 factor;
  } cases[] = {{0, 0.8f}, {3, 0.9f}, {4, 1.0f}, {5, 1.0f}, {6, 1.0f}, {1, 0.8f}, {11, 0.8f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    for (u32 i = 0; i < 3; ++i) psp_store_float(0x089AD628 + 24 * k.kind + 12 + 4 * i, i == 2 ? PI / 2 : 0.0f);
    psp_store_u8(PARAM + 5, 0);
    for (u32 i = 0; i < 3; ++i) psp_store_float(0x089AFB00 + 96 + 4 * i, i == 2 ? PI / 2 : 0.0f);
    store_matrix(a_joint(0), {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    update(k.kind);
    EXPECT_NEAR(psp_load_float(a_joint(0) + 4), k.factor, 1e-6);   // Rz(90): row 0 (0, 1, 0)
    EXPECT_NEAR(psp_load_float(a_joint(0) + 16), -k.factor, 1e-6);
    EXPECT_NEAR(psp_load_float(a_joint(0) + 40), k.factor, 1e-6);
    EXPECT_EQ(psp_load_float(a_joint(0) + 12), 0.0f);
    for (u32 i = 12; i < 15; ++i) EXPECT_EQ(psp_load_float(a_joint(0) + 4 * i), 0.0f);
    EXPECT_EQ(psp_load_float(a_joint(0) + 60), 1.0f);
  }
}

TEST_F(AttachmentsTest, KindJointChangesAndCases) {
  psp_store_u16(MODEL + 28, 0);
  const u32 cases_at[] = {0x088d4560, 0x088d45b0, 0x088d47b8, 0x088d48a0, 0x088d48fc, 0x088d4cb8, 0x088d4f24, 0x088d50e4};
  // Joint j's matrix after a kind and case: 'k' kept, 's' scale (a, b, c), 'r' rotation 0, 'p' rotation (pi, 0, 0).
  struct Case {
    u32 kind, case_index;
    const char* j1;
    const char* j2;
    const char* j3;
  } cases[] = {
      {0, 7, "k", "k", "k"},
      {0, 0, "k", "k", "s1,1,1"},
      {2, 1, "k", "r", "s1,1,1"},
      {2, 2, "k", "s1,1,0.73", "s1,1,1"},
      {3, 7, "k", "s1,1,0.45", "k"},
      {8, 3, "k", "s1,1,0.45", "k"},
      {5, 7, "k", "s1,1,0.5", "s1,0,3"},
      {5, 4, "r", "s1,1,0.5", "s1,0.4,2.2"},
      {1, 4, "r", "r", "s-0.5,1,3"},
      {10, 7, "k", "k", "s1,0,3"},
      {7, 4, "r", "p", "s-0.5,1,3"},
      {7, 5, "k", "p", "r"},
      {9, 6, "k", "r", "s1,1,1"},
      {11, 0, "k", "k", "k"},  // no case above kind 10
  };
  const f32 start[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 7, 8, 9, 1};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.kind << " case " << k.case_index);
    for (u32 i = 0; i < 11; ++i) psp_store_u32(0x089323EC + 4 * i, cases_at[k.case_index]);
    for (u32 j = 1; j < 4; ++j) store_matrix(a_joint(j), start);
    update(k.kind);
    const char* want[] = {k.j1, k.j2, k.j3};
    for (u32 j = 1; j < 4; ++j) {
      SCOPED_TRACE(j);
      f32 m[16];
      for (u32 i = 0; i < 16; ++i) m[i] = psp_load_float(a_joint(j) + 4 * i);
      for (u32 i = 12; i < 16; ++i) EXPECT_EQ(m[i], start[i]);  // the translation row stays
      const std::string w = want[j - 1];
      if (w == "k") {
        for (u32 i = 0; i < 12; ++i) EXPECT_EQ(m[i], start[i]);
      } else if (w == "r" || w == "p") {
        const f32 c = w == "r" ? 1.0f : -1.0f;
        EXPECT_NEAR(m[0], 1.0f, 1e-6);
        EXPECT_NEAR(m[5], c, 1e-6);
        EXPECT_NEAR(m[10], c, 1e-6);
        EXPECT_NEAR(m[6], 0.0f, 1e-6);
        EXPECT_NEAR(m[9], 0.0f, 1e-6);
      } else {
        f32 a, b, cc;
        ASSERT_EQ(std::sscanf(w.c_str() + 1, "%f,%f,%f", &a, &b, &cc), 3);
        EXPECT_EQ(m[0], a);
        EXPECT_EQ(m[5], b);
        EXPECT_EQ(m[10], cc);
        EXPECT_EQ(m[1], 0.0f);
        EXPECT_EQ(m[3], 0.0f);
      }
    }
  }
}

TEST_F(AttachmentsTest, ModelBPlacements) {
  psp_store_u16(MODEL + 28, 0);
  const f32 seed[16] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 5, 6, 1};
  // Kind 3: body joint 17 moved by R(joint 17) (-18, 2, -14): (5 - 18, 5 + 14, 5 + 2).
  store_matrix(B_JOINTS + 336, seed);
  update(3);
  EXPECT_EQ(placed[16 + 12], -13.0f);
  EXPECT_EQ(placed[16 + 13], 19.0f);
  EXPECT_EQ(placed[16 + 14], 7.0f);
  EXPECT_EQ(psp_load_float(B_JOINTS + 336 + 48), 4.0f);  // kinds 3 and 4 keep the translation
  EXPECT_EQ(psp_load_float(B_JOINTS + 336 + 12), 3.0f);
  const f32 cy = std::cos(-172.0f * PI / 180.0f);
  EXPECT_NEAR(psp_load_float(B_JOINTS + 336), cy * std::cos(-2.5f * PI / 180.0f), 2e-6);
  {
    const f32 x = 21.0f * PI / 180.0f, y = -172.0f * PI / 180.0f, z = -2.5f * PI / 180.0f;
    const f32 want[9] = {std::cos(y) * std::cos(z), std::cos(y) * std::sin(z), -std::sin(y),
                         std::sin(x) * std::sin(y) * std::cos(z) - std::cos(x) * std::sin(z),
                         std::sin(x) * std::sin(y) * std::sin(z) + std::cos(x) * std::cos(z), std::sin(x) * std::cos(y),
                         std::cos(x) * std::sin(y) * std::cos(z) + std::sin(x) * std::sin(z),
                         std::cos(x) * std::sin(y) * std::sin(z) - std::sin(x) * std::cos(z), std::cos(x) * std::cos(y)};
    for (u32 i = 0; i < 9; ++i) EXPECT_NEAR(psp_load_float(B_JOINTS + 336 + 16 * (i / 3) + 4 * (i % 3)), want[i], 4e-6) << i;
  }
  // Kind 10: body joint 2, its matrix reset first.
  store_matrix(B_JOINTS + 336, seed);
  update(10);
  EXPECT_EQ(placed[16 + 12], 8.5f);
  EXPECT_EQ(placed[16 + 14], -20.0f);
  EXPECT_EQ(psp_load_float(B_JOINTS + 336 + 48), 0.0f);
  EXPECT_EQ(psp_load_float(B_JOINTS + 336 + 12), 0.0f);
  EXPECT_NEAR(psp_load_float(B_JOINTS + 336 + 4), std::sin(-16.0f * PI / 180.0f), 2e-6);
  // Kind 6: body joint 9 and the record's offset and angles (radians).
  store_matrix(B_JOINTS + 336, seed);
  psp_store_u8(PARAM + 5, 0);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(0x089AFB00 + 112 + 4 * i, i == 1 ? 1.0f : 0.0f);
    psp_store_float(0x089AFB00 + 128 + 4 * i, 0.0f);
  }
  update(6);
  EXPECT_EQ(placed[16 + 12], 0.0f);
  EXPECT_EQ(placed[16 + 13], 2.0f);
  EXPECT_EQ(psp_load_float(B_JOINTS + 336), 1.0f);
  EXPECT_EQ(psp_load_float(B_JOINTS + 336 + 4), 0.0f);
  // Kind 9 mirrors kind 3's y angle.
  store_matrix(B_JOINTS + 336, seed);
  update(9);
  EXPECT_EQ(placed[16 + 13], 19.0f);
  EXPECT_EQ(psp_load_float(B_JOINTS + 336 + 48), 0.0f);
  // Other kinds never touch model B.
  store_matrix(B_JOINTS + 336, seed);
  update(7);
  EXPECT_EQ(psp_load_float(B_JOINTS + 336), 3.0f);
}

TEST_F(AttachmentsTest, GroupsGetOpacityHiddenMaterialsAndTheirDraw) {
  psp_store_u16(MODEL + 28, 2);
  counts = {6, 0};
  for (u32 i = 0; i < 6; ++i) psp_store_u8(LIST + i, 5 - i);  // group 0 lists materials 5..0
  u32 flag20 = 0, flag80 = 1, flag10 = 0;
  log_fn(eb::character_equip_flag20_test::address, "flag20", 0, C, [&] { reg(R_V0) = flag20; });
  log_fn(eb::character_equip_kind1_flag80_test::address, "flag80", 0, C, [&] { reg(R_V0) = flag80; });
  log_fn(eb::character_equip_kind5_flag10_test::address, "flag10", 0, C, [&] { reg(R_V0) = flag10; });
  struct Case {
    u32 kind, opacity;
    const char* alphas;  // materials 0..5: 'o' opacity, '-' 0
    Log tests;
  } cases[] = {
      {0, 128, "oooooo", {}},
      {7, 128, "-oo--o", {}},   // list entries 1, 2 and 5 (materials 4, 3 and 0)
      {1, 255, "ooo--o", {"flag20", "flag80"}},
      {5, 200, "ooo--o", {"flag20", "flag10"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    for (u32 i = 0; i < 6; ++i) psp_store_u32(MATERIALS + 16 * i, 0x77777777);
    psp_store_u8(C + 560, k.opacity);
    if (k.kind == 1) flag80 = 0;
    update(k.kind);
    for (u32 i = 0; i < 6; ++i)
      EXPECT_EQ(psp_load_u8(MATERIALS + 16 * i + 3), k.alphas[i] == 'o' ? k.opacity : 0u) << i;
    Log want = {"variant", "joints 6 32", "build " + n(C + 16) + " " + n(A_JOINTS) + " " + n(placement.at(0)),
                "walk " + n(A_JOINTS), "world " + n(C + 16)};
    want.insert(want.end(), k.tests.begin(), k.tests.end());
    const std::vector<std::string> group_calls[] = {
        {"materials 6 0 32", "draw " + n(C + 3968) + " " + n(C + 4288) + " 0"},
        {"materials 6 1 32", "draw " + n(C + 3968) + " " + n(C + 4288) + " 1"}};
    for (const auto& g : group_calls) want.insert(want.end(), g.begin(), g.end());
    EXPECT_EQ(log, want);
    std::vector<u32> words;
    for (u32 at = CURSOR; at < psp_load_u32(0x089CC000); at += 4) words.push_back(psp_load_u32(at));
    std::vector<u32> group = {0x4A000000, 0x4B000000, 0xE0FFFFFF};
    if (k.opacity == 255) group.insert(group.end(), {0x21000000, 0xDBFFC007});
    std::vector<u32> want_words = group;
    want_words.insert(want_words.end(), group.begin(), group.end());
    EXPECT_EQ(words, want_words);
  }
  // Group 1 is never hidden by kind.
  counts = {0, 2};
  psp_store_u8(LIST + 0x10, 4);
  psp_store_u8(LIST + 0x11, 3);
  update(7);
  EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 3 + 3), 200u);
  EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 4 + 3), 200u);
}

}  // namespace
