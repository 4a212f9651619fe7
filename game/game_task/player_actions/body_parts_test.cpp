#include "game/game_task/player_actions/player_actions_b_fixture.h"

#include <bit>
#include <map>
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 BODY = 0x08C00000 + 3936;  // the fixture's character + 3936
constexpr u32 MODEL_DATA = 0x08D10000;
constexpr u32 MATERIALS = 0x08D11000;
constexpr u32 LISTS = 0x08D12000;       // part p's list at LISTS + 16 p
constexpr u32 EQUIP_RECORD = 0x08D13000;
constexpr u32 JOINTS = 0x08D20000;
constexpr u32 MODEL = 0x08D30000;       // the first equipment model
constexpr u32 MODEL_TABLE = 0x08D3F000;
constexpr u32 SUBMIT = 0x08D3F100;      // its submit entry
constexpr u32 GE_LIST = 0x08D40000;
constexpr u32 FRAME = GuestTest::STACK_TOP - 1024;

class BodyPartsTest : public PlayerActionsBTest {
 protected:
  void SetUp() override {
    PlayerActionsBTest::SetUp();
    psp_store_u32(BODY, MODEL_DATA);
    psp_store_u32(BODY + 8, MATERIALS);
    psp_store_u32(PC + 2036, EQUIP_RECORD);
    psp_store_u32(PC + 400, JOINTS);
    psp_store_u32(MODEL, MODEL_TABLE);
    psp_store_u32(MODEL_TABLE + 12, SUBMIT);
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u8(PC + 560, 200);
    psp_store_u8(PC + 1554, 0x33);
    fake_fn(eb::model_record_byte16::address, [this] { kit::reg(R_V0) = counts[kit::reg(R_A1)]; });
    fake_fn(eb::model_part_entry_list_address::address,
            [] { kit::reg(R_V0) = LISTS + 16 * kit::reg(R_A1) + kit::reg(R_A2); });
    fake_fn(eb::save_flag_6af1a_test::address, [this] { kit::reg(R_V0) = save_flag; });
    fake_fn(eb::actor_halfword1260_check::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = check_0x20;
    });
    fake_fn(eb::actor_halfword1260_kind_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = check_kind1;
    });
    fake_fn(eb::actor_halfword1260_kind_check::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = check_kind5;
    });
    fake_fn(eb::object_joint_effect_update::address, [this] {
      log.push_back("effect(" + hex(kit::reg(R_A1)) + "," + hex(kit::reg(R_A2)) + "," + hex(kit::reg(R_A3)) + ")");
    });
    fake_fn(eb::model_draw_posed::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), BODY);
      EXPECT_EQ(kit::reg(R_A1), PC + 3968);
      EXPECT_EQ(kit::reg(R_A2), PC + 4288);
      log.push_back("draw(" + hex(kit::reg(R_A3)) + ") " + alphas());
    });
    fake_fn(SUBMIT, [this] {
      EXPECT_EQ(kit::reg(R_A0), MODEL);
      EXPECT_EQ(kit::reg(R_A1), PC + 16);
      EXPECT_EQ(kit::reg(R_A2), kit::reg(R_SP) + 208);
      EXPECT_EQ(kit::reg(R_A3), kit::reg(R_SP) + 272);
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(kit::reg(R_A3) + 4 * i), i < 3 ? 1.0f : 0.0f);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      EXPECT_EQ(guest_regs.f[14], 1.0f);
      log.push_back("submit");
    });
    fake_fn(eb::model_list_walk::address, [this] { log.push_back("walk(" + hex(kit::reg(R_A0)) + ")"); });
    fake_fn(gt::player_body_part_loop::address, [this] {
      log.push_back("loop(" + hex(kit::reg(R_S6)) + ")");
      EXPECT_EQ(kit::reg(R_A0), MODEL_DATA);
      end_run();
    });
  }
  void parts(std::initializer_list<u32> per_part) {
    u32 p = 0;
    for (u32 n : per_part) {
      counts[p] = n;
      for (u32 i = 0; i < n; ++i) psp_store_u8(LISTS + 16 * p + i, static_cast<u8>(8 * p + i));
      ++p;
    }
    psp_store_u16(MODEL_DATA + 28, static_cast<u16>(per_part.size()));
  }
  // The alpha bytes of part 0's materials, in list order.
  std::string alphas() const {
    std::string text;
    for (u32 i = 0; i < counts.at(0); ++i) text += hex(psp_load_u8(MATERIALS + 16 * i + 3)) + " ";
    return text;
  }
  // Runs `target` on a model-pose frame, as the pose routine leaves it: the saved registers in
  // their slots (so that its way out restores them), the frame words and s0-s7 and fp set.
  void run_on_pose_frame(u32 target, u32 state, u32 s6 = 0) {
    fake_fn(gt::player_model_pose::address, [this, target, state, s6] {
      const u32 sp = kit::reg(R_SP) - 1024;
      kit::reg(R_SP) = sp;
      ended = true;
      psp_store_u32(sp + 60, kit::reg(R_RA));
      psp_store_u32(sp + 56, kit::reg(R_FP));
      for (u32 s = 0; s < 8; ++s) psp_store_u32(sp + 24 + 4 * s, kit::reg(R_S0 + s));
      psp_store_float(sp + 16, guest_regs.f[20]);
      psp_store_u32(sp + 68, JOINTS);
      psp_store_u32(sp + 72, PC + 4288);
      psp_store_u32(sp + 76, PC + 3968);
      kit::reg(R_S0) = MODEL;
      kit::reg(R_S1) = BODY;
      kit::reg(R_S2) = PC;
      kit::reg(R_S7) = state;
      kit::reg(R_S6) = s6;
      kit::reg(R_S4) = 0;
      kit::reg(R_S5) = LISTS + 16 * s6;
      kit::reg(R_FP) = counts[s6];
      kit::reg(R_A0) = target == gt::player_body_part_entries::address ? psp_load_u8(LISTS + 16 * s6)
                                                                        : psp_load_u8(PC + 488);
      guest_regs.f[20] = 1.0f;
      psp_dispatch(target);
      ended = false;
    });
    reg(R_A0) = PC;
    call(gt::player_model_pose::address);
    if (!ended) {
      EXPECT_EQ(reg(R_SP), STACK_TOP);
      sp_stat_entry offence[1];
      EXPECT_EQ(sp_stats_top(sp_table::at_return, offence, 1), 0u) << "the way out released a frame it was not given";
    }
    reg(R_SP) = STACK_TOP;
  }
  u32 ge_words() const { return (psp_load_u32(0x089CC000) - GE_LIST) / 4; }

  std::map<u32, u32> counts;
  bool ended = false;
  u32 save_flag = 0, check_0x20 = 1, check_kind1 = 1, check_kind5 = 1;
};

TEST_F(BodyPartsTest, FirstPassHidesPartZeroEntriesByKindAndState) {
  const struct {
    u32 kind, state, c20, c80;
    const char* alphas;
  } CASES[] = {
      {7, 0, 1, 1, "c8 c8 c8 0 0 0 "},        // state 0 or 1: positions 0-2
      {7, 2, 1, 1, "c8 0 0 c8 c8 0 "},        // state 2: positions 0, 3 and 4
      {1, 0, 0, 1, "c8 0 c8 c8 c8 c8 "},      // position 1 follows the 0x20 check
      {1, 0, 1, 0, "c8 c8 0 c8 c8 c8 "},      // position 2 the kind-1 test
      {5, 0, 1, 0, "c8 c8 c8 c8 c8 c8 "},     // kind 5 asks the kind-5 check, which passes
      {3, 0, 0, 0, "c8 c8 c8 c8 c8 c8 "},     // other kinds keep the alpha
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.kind * 10 + c.state);
    log.clear();
    parts({6, 2});
    for (u32 i = 0; i < 6; ++i) psp_store_u8(MATERIALS + 16 * i + 3, 0x77);
    psp_store_u8(PC + 488, static_cast<u8>(c.kind));
    check_0x20 = c.c20;
    check_kind1 = c.c80;
    run_on_pose_frame(gt::player_body_part_entries::address, c.state);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "effect(33,0,30)");  // save flag 0: mask 48
    EXPECT_EQ(log[1], std::string("draw(0) ") + c.alphas);
    EXPECT_EQ(log[2], "loop(1)");
  }
}

TEST_F(BodyPartsTest, PartDrawAppendsStateWordsAndOpaqueCharactersTwoMore) {
  parts({1, 1});
  save_flag = 0x100;  // only the low byte counts
  psp_store_u8(PC + 560, 254);
  run_on_pose_frame(gt::player_body_part_entries::address, 0);
  EXPECT_EQ(log[0], "effect(33,0,30)");
  ASSERT_EQ(ge_words(), 3u);
  EXPECT_EQ(psp_load_u32(GE_LIST), 0x4A000000u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0x4B000000u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 8), 0xE0FFFFFFu);

  log.clear();
  save_flag = 1;
  psp_store_u32(0x089CC000, GE_LIST);
  psp_store_u8(PC + 560, 255);
  run_on_pose_frame(gt::player_body_part_entries::address, 0);
  EXPECT_EQ(log[0], "effect(33,0,20)");
  ASSERT_EQ(ge_words(), 5u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 12), 0x21000000u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 16), 0xDBFFC007u);
}

TEST_F(BodyPartsTest, KindOtherThanSevenReturnsFromTheLastPartWithEverythingRestored) {
  parts({0, 0});
  psp_store_u8(PC + 488, 3);
  reg(R_S3) = 0x5EED0003;
  reg(R_FP) = 0x5EED001E;
  guest_regs.f[20] = 2.5f;
  run_on_pose_frame(gt::player_body_part_draw::address, 0, 1);  // the last part, no entries
  EXPECT_EQ(log, (std::vector<std::string>{"effect(33,1,30)", "draw(1) "}));
  EXPECT_EQ(psp_load_u32(MODEL + 336), 0u);  // no second placement
  EXPECT_EQ(guest_regs.f[20], 2.5f);
}

class SecondPassTest : public BodyPartsTest {
 protected:
  void SetUp() override {
    BodyPartsTest::SetUp();
    psp_store_u8(PC + 488, 7);
    for (u32 i = 0; i < 16; ++i) psp_store_float(JOINTS + 10 * 592 + 144 + 4 * i, static_cast<f32>(i + 1));
    for (u32 i = 0; i < 6; ++i) psp_store_float(KIND_POSE_STATE_2 + 7 * 24 + 4 * i, 0.0f);
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(MODEL + 1568 + 4 * i, 10.0f + i);
      psp_store_float(MODEL + 2160 + 4 * i, 20.0f + i);
    }
  }
  f32 at(u32 a) const { return psp_load_float(a); }
};

TEST_F(SecondPassTest, ZeroPoseGivesScaledIdentityJointTenPlacementAndPlainJoints) {
  parts({3, 2, 1});
  psp_store_u8(EQUIP_RECORD + 5, 0);
  run_on_pose_frame(gt::player_body_second_pass::address, 0);
  const u32 m = MODEL + 336;
  for (u32 i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(at(m + 4 * i), i == 15 ? 1.0f : (i % 5 == 0 ? 0.8f * 1.0f : 0.0f));
  }
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(at(FRAME + 208 + 4 * i), static_cast<f32>(i + 1));
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(at(FRAME + 80 + 4 * i), i == 15 ? 1.0f : (i % 5 == 0 ? 0.8f : 0.0f));
  const f32 j2[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.73f, 0, 10, 11, 12, 1};
  const f32 j3[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 20, 21, 22, 1};
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_EQ(at(MODEL + 1520 + 4 * i), j2[i]);
    EXPECT_EQ(at(MODEL + 2112 + 4 * i), j3[i]);
  }
  // Equipment byte +5 not 1: only part 0 in the second pass, whose list keeps positions 3, 4.
  EXPECT_EQ(log, (std::vector<std::string>{"submit", "walk(" + hex(MODEL) + ")", "effect(33,0,20)", "draw(0) 0 0 0 "}));
}

TEST_F(SecondPassTest, OffsetIsTurnedIntoJointTenAxesAndEveryPartDrawnForRecordOne) {
  parts({5, 1, 1});
  psp_store_u8(EQUIP_RECORD + 5, 1);
  psp_store_float(KIND_POSE_STATE_2 + 168, 2.0f);  // offset (2, 3, 4)
  psp_store_float(KIND_POSE_STATE_2 + 172, 3.0f);
  psp_store_float(KIND_POSE_STATE_2 + 176, 4.0f);
  run_on_pose_frame(gt::player_body_second_pass::address, 1);
  // rows 0-2 of joint 10: (1,2,3), (5,6,7), (9,10,11); d = 2 r0 + 3 r1 + 4 r2
  const f32 d[3] = {2.0f * 1 + 3.0f * 5 + 4.0f * 9, 2.0f * 2 + 3.0f * 6 + 4.0f * 10, 2.0f * 3 + 3.0f * 7 + 4.0f * 11};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(at(FRAME + 304 + 4 * i), d[i]);
    EXPECT_EQ(at(FRAME + 256 + 4 * i), static_cast<f32>(13 + i) + d[i]);
  }
  EXPECT_EQ(at(FRAME + 268), 16.0f);
  EXPECT_EQ(psp_load_u32(FRAME + 316), 0u);
  EXPECT_EQ(at(FRAME + 296), 0.73f);
  const std::string second = "draw(0) 0 0 0 c8 c8 ";
  EXPECT_EQ(log, (std::vector<std::string>{"submit", "walk(" + hex(MODEL) + ")", "effect(33,0,20)", second,
                                           "effect(33,1,20)", "draw(1) 0 0 0 c8 c8 ", "effect(33,2,20)",
                                           "draw(2) 0 0 0 c8 c8 "}));
}

TEST_F(SecondPassTest, TurnRowsFollowTheAnglesAndStateTwoReturnsAtOnce) {
  parts({0});
  psp_store_u16(MODEL_DATA + 28, 0);  // a body model without parts
  psp_store_float(KIND_POSE_STATE_2 + 168 + 16, std::bit_cast<f32>(0x3FC90FDBu));  // ay = pi/2
  run_on_pose_frame(gt::player_body_second_pass::address, 0);
  // sy = 1, cy ~ 0: row 0 = (cz cy, sz cy, -sy) scaled by 0.8 -> z component -0.8
  EXPECT_EQ(at(MODEL + 336 + 8), -0.8f);
  EXPECT_NEAR(at(MODEL + 336 + 16 + 4), 0.8f, 1e-6);  // row 1 y: cz cx + (sy sz) sx = 1
  EXPECT_NEAR(at(MODEL + 336 + 32 + 0), 0.8f, 1e-6);  // row 2 x: sx sz + (sy cz) cx = 1
  EXPECT_EQ(log, (std::vector<std::string>{"submit", "walk(" + hex(MODEL) + ")"}));  // no parts

  log.clear();
  psp_store_u32(MODEL + 336, 0xABCD);
  run_on_pose_frame(gt::player_body_second_pass::address, 2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(MODEL + 336), 0xABCDu);
}

TEST_F(BodyPartsTest, KindSevenWithRecordOneStopsTheFirstPassAfterPartZero) {
  parts({3, 1, 1});
  psp_store_u8(PC + 488, 7);
  psp_store_u8(EQUIP_RECORD + 5, 1);
  run_on_pose_frame(gt::player_body_part_entries::address, 0, 0);  // part 0 is drawn
  EXPECT_EQ(log, (std::vector<std::string>{"effect(33,0,30)", "draw(0) c8 c8 c8 ", "loop(1)"}));
  log.clear();
  run_on_pose_frame(gt::player_body_part_entries::address, 0, 1);  // part 1: the pass stops
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "effect(33,1,30)");
  EXPECT_EQ(log[1], "submit");  // no draw of part 1: straight to the second placement
}

}  // namespace
