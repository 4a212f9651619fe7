// The body-part passes of the model-pose routine, entered through the routine itself (its pose
// steps answered quietly): the first pass's alphas and draws, the second placement of a kind-7
// character's first equipment model and the second pass, and the way out.
#include "game/game_task/player_actions/player_actions_b_test_fixture.h"

#include <algorithm>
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
constexpr u32 MODEL2 = 0x08D38000;      // the second
constexpr u32 MODEL_TABLE = 0x08D3F000;
constexpr u32 SUBMIT = 0x08D3F100;      // its submit entry
constexpr u32 GE_LIST = 0x08D40000;
constexpr u32 FRAME = GuestTest::STACK_TOP - 1024;
constexpr u32 NO_STOP = 0xFFFFFFFF;

class BodyPartsTest : public PlayerActionsBTest {
 protected:
  void SetUp() override {
    PlayerActionsBTest::SetUp();
    psp_store_u32(BODY, MODEL_DATA);
    psp_store_u32(BODY + 8, MATERIALS);
    psp_store_u32(PC + 2036, EQUIP_RECORD);
    psp_store_u32(PC + 400, JOINTS);
    psp_store_u32(PC + 4240, MODEL);
    psp_store_u32(PC + 4244, MODEL2);
    psp_store_u32(MODEL, MODEL_TABLE);
    psp_store_u32(MODEL2, MODEL_TABLE);
    psp_store_u32(MODEL_TABLE + 12, SUBMIT);
    // The pose before the passes: plain joints, every kind straight to the models' submit, its
    // neighbours quiet; the world matrix is its last step, where the passes' log begins.
    for (u32 n = 0; n < 20; ++n) {
      for (u32 i = 0; i < 16; ++i) psp_store_float(JOINTS + 592 * n + 144 + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    }
    for (u32 k = 0; k < 11; ++k) psp_store_u32(POSE_KIND_CASES + 4 * k, gt::player_kind_models_submit::address);
    fake_fn(eb::object_record_step_b::address, [] {});
    fake_fn(eb::ge_load_world_matrix::address, [this] {
      in_passes = true;
      log.clear();
    });
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u8(PC + 560, 200);
    psp_store_u8(PC + 1554, 0x33);
    // The loop heads ask for a part's entry count first; the first pass's head of part `stop`
    // ends the run with the pose's frame in place.
    fake_fn(eb::model_record_byte16::address, [this] {
      if (!second_pass && kit::reg(R_A1) == stop) {
        log.push_back("loop(" + hex(kit::reg(R_S6)) + ")");
        EXPECT_EQ(kit::reg(R_A0), MODEL_DATA);
        ended = true;
        end_run();
      }
      kit::reg(R_V0) = counts[kit::reg(R_A1)];
    });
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
      if (!in_passes) return;  // the pose's own submits
      second_pass = true;
      EXPECT_EQ(kit::reg(R_A0), MODEL);
      EXPECT_EQ(kit::reg(R_A1), PC + 16);
      EXPECT_EQ(kit::reg(R_A2), kit::reg(R_SP) + 208);
      EXPECT_EQ(kit::reg(R_A3), kit::reg(R_SP) + 272);
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(kit::reg(R_A3) + 4 * i), i < 3 ? 1.0f : 0.0f);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      EXPECT_EQ(guest_regs.f[14], 1.0f);
      log.push_back("submit");
    });
    fake_fn(eb::model_list_walk::address, [this] {
      if (in_passes) log.push_back("walk(" + hex(kit::reg(R_A0)) + ")");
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
  // One run of the pose routine for a character in sequence state `state`, on to its way out or
  // to the first pass's loop head of part `stop_at`. A run to the way out is checked to leave
  // with the stack as it found it.
  void run_pose(u32 state, u32 stop_at = NO_STOP) {
    log.clear();
    in_passes = second_pass = ended = false;
    stop = stop_at;
    psp_store_u16(PC + 2034, static_cast<u16>(state));
    reg(R_A0) = PC;
    call(gt::player_model_pose::address);
    if (!ended) {
      EXPECT_EQ(reg(R_SP), STACK_TOP);
      sp_stat_entry offence[1];
      EXPECT_EQ(sp_stats_top(sp_table::at_return, offence, 1), 0u) << "the way out released a frame it was not given";
    }
    reg(R_SP) = STACK_TOP;
  }
  // The log from the second placement's submit on.
  std::vector<std::string> from_submit() const {
    const auto at = std::find(log.begin(), log.end(), "submit");
    return std::vector<std::string>(at, log.end());
  }
  u32 ge_words() const { return (psp_load_u32(0x089CC000) - GE_LIST) / 4; }

  std::map<u32, u32> counts;
  bool ended = false, in_passes = false, second_pass = false;
  u32 stop = NO_STOP;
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
    run_pose(c.state, 1);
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
  run_pose(0, 1);
  EXPECT_EQ(log[0], "effect(33,0,30)");
  ASSERT_EQ(ge_words(), 3u);
  EXPECT_EQ(psp_load_u32(GE_LIST), 0x4A000000u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0x4B000000u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 8), 0xE0FFFFFFu);

  log.clear();
  save_flag = 1;
  psp_store_u32(0x089CC000, GE_LIST);
  psp_store_u8(PC + 560, 255);
  run_pose(0, 1);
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
  run_pose(0);  // two parts without entries, then no second placement (no submit, no walk)
  EXPECT_EQ(log, (std::vector<std::string>{"effect(33,0,30)", "draw(0) ", "effect(33,1,30)", "draw(1) "}));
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
  run_pose(0);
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
  EXPECT_EQ(from_submit(), (std::vector<std::string>{"submit", "walk(" + hex(MODEL) + ")", "effect(33,0,20)", "draw(0) 0 0 0 "}));
}

TEST_F(SecondPassTest, OffsetIsTurnedIntoJointTenAxesAndEveryPartDrawnForRecordOne) {
  parts({5, 1, 1});
  psp_store_u8(EQUIP_RECORD + 5, 1);
  psp_store_float(KIND_POSE_STATE_2 + 168, 2.0f);  // offset (2, 3, 4)
  psp_store_float(KIND_POSE_STATE_2 + 172, 3.0f);
  psp_store_float(KIND_POSE_STATE_2 + 176, 4.0f);
  run_pose(1);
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
  EXPECT_EQ(from_submit(), (std::vector<std::string>{"submit", "walk(" + hex(MODEL) + ")", "effect(33,0,20)", second,
                                           "effect(33,1,20)", "draw(1) 0 0 0 c8 c8 ", "effect(33,2,20)",
                                           "draw(2) 0 0 0 c8 c8 "}));
}

TEST_F(SecondPassTest, TurnRowsFollowTheAnglesAndStateTwoReturnsAtOnce) {
  parts({0});
  psp_store_u16(MODEL_DATA + 28, 0);  // a body model without parts
  psp_store_float(KIND_POSE_STATE_2 + 168 + 16, std::bit_cast<f32>(0x3FC90FDBu));  // ay = pi/2
  run_pose(0);
  // sy = 1, cy ~ 0: row 0 = (cz cy, sz cy, -sy) scaled by 0.8 -> z component -0.8
  EXPECT_EQ(at(MODEL + 336 + 8), -0.8f);
  EXPECT_NEAR(at(MODEL + 336 + 16 + 4), 0.8f, 1e-6);  // row 1 y: cz cx + (sy sz) sx = 1
  EXPECT_NEAR(at(MODEL + 336 + 32 + 0), 0.8f, 1e-6);  // row 2 x: sx sz + (sy cz) cx = 1
  EXPECT_EQ(log, (std::vector<std::string>{"submit", "walk(" + hex(MODEL) + ")"}));  // no parts

  run_pose(2);
  EXPECT_TRUE(log.empty());  // no second placement: no submit, no walk
}

TEST_F(BodyPartsTest, KindSevenWithRecordOneStopsTheFirstPassAfterPartZero) {
  parts({3, 1, 1});
  psp_store_u8(PC + 488, 7);
  psp_store_u8(EQUIP_RECORD + 5, 1);
  run_pose(0, 1);  // part 0 is drawn
  EXPECT_EQ(log, (std::vector<std::string>{"effect(33,0,30)", "draw(0) c8 c8 c8 ", "loop(1)"}));
  run_pose(0);  // part 1: the pass stops
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[2], "effect(33,1,30)");
  EXPECT_EQ(log[3], "submit");  // no draw of part 1: straight to the second placement
}

}  // namespace
