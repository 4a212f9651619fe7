/*
 * Runs two guest draw routines, one for what the player holds and one for the props of motions 800
 * to 803, against faked neighbours, and checks which calls they make, in what order and with what
 * arguments. A test writes actor state into guest memory, sets the animation frame, runs the
 * routine and compares the text log that the fakes filled. Matrices handed to the group draw are
 * copied aside, so positions and turns can be compared as numbers. Some expectations read the
 * routine's stack frame, so they depend on its layout.
 */
#include "game/game_task/player_actions/player_actions_b_test_fixture.h"

#include <bit>
#include <cmath>

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 OM = 0x08D50000;
constexpr u32 MODEL_RECORD = OM + 0x19040;
constexpr u32 DRAW_RECORD = OM + 0x19460;
// Index 7 in a table of 12-byte records. The faked held_item_visual_find returns it, and the item
// test fills its halfword at +4 and its float at +8.
constexpr u32 VISUAL = 0x09CD3438 + 12 * 7;
constexpr u32 JOINT14 = 0x08D60000;  // joint 14's matrix block, as actor_joint_plus208 answers

std::string g(f32 v) {
  char text[24];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}
std::string quad3(u32 a) { return g(psp_load_float(a)) + "," + g(psp_load_float(a + 4)) + "," + g(psp_load_float(a + 8)); }

class PropsTest : public PlayerActionsBTest {
 protected:
  void SetUp() override {
    PlayerActionsBTest::SetUp();
    fake_frame_reached();
    psp_store_u32(0x09D19760, OM);
    // The logged text is the joint number followed by the first three floats of the offset, angle
    // and scale quads. The destination in a1 goes to `placed` instead, because it is a stack
    // address.
    fake_fn(eb::actor_joint_offset_apply::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      placed = kit::reg(R_A1);
      log.push_back("joint(" + std::to_string(kit::reg(R_A2)) + ";" + quad3(kit::reg(R_A3)) + ";" +
                    quad3(kit::reg(R_T0)) + ";" + quad3(kit::reg(R_T1)) + ")");
    });
    fake_fn(eb::shared_model_group_draw::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      const u32 m = kit::reg(R_A1);
      log.push_back("group(" + std::to_string(kit::reg(R_A2)) + ")");
      matrices.push_back({});
      // The values are copied during the call, because the caller is free to reuse that memory for
      // its next matrix.
      for (u32 i = 0; i < 16; ++i) matrices.back()[i] = psp_load_float(m + 4 * i);
    });
    // The item's own draw runs for real; its neighbours answer an empty material list.
    fake_fn(eb::world_matrix_translate_load::address, [this] { item_position = quad3(kit::reg(R_A0) + 48); });
    fake_fn(eb::model_record_byte16::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(eb::model_part_entry_list_address::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(eb::model_part_color_set::address, [this] { log.push_back("colour(" + hex(kit::reg(R_A1)) + ")"); });
    fake_fn(eb::model_part_color2_set::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MODEL_RECORD);
      log.push_back("colour2(" + hex(kit::reg(R_A1)) + "," + std::to_string(kit::reg(R_A2)) + ")");
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MODEL_RECORD);
      EXPECT_EQ(kit::reg(R_A2), DRAW_RECORD);
      log.push_back("item(" + hex(kit::reg(R_A3)) + ")");
    });
    fake_fn(gs::held_item_visual_find::address, [this] {
      log.push_back("visual(" + std::to_string(kit::reg(R_A1)) + ")");
      kit::reg(R_V0) = VISUAL;
    });
    fake_fn(eb::model_part_alpha_set::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MODEL_RECORD);
      log.push_back("alpha(" + std::to_string(kit::reg(R_A1)) + "," + std::to_string(kit::reg(R_A2)) + ")");
    });
    // This fake does the real sum, so positions built with it keep meaningful values. Both inputs
    // of a lane are read before that lane is written, so the destination may be one of the
    // sources.
    fake_fn(eb::vec4_add::address, [] {
      for (u32 i = 0; i < 16; i += 4) {
        psp_store_float(kit::reg(R_A0) + i, psp_load_float(kit::reg(R_A1) + i) + psp_load_float(kit::reg(R_A2) + i));
      }
      kit::reg(R_V0) = kit::reg(R_A0);
    });
    psp_store_u32(0x089CC000, 0x08D68000);  // the GE list
    for (u32 i = 0; i < 10; ++i) psp_store_u32(0x09C0C8C8 + 4 * i, 0x09a980d4);  // the item tint's row table
    fake_fn(eb::actor_default_motion_props_draw::address, [this] { log.push_back("default"); });
    fake_fn(eb::actor_motion807_props_draw::address,
            [this] { log.push_back("props807(" + std::to_string(kit::reg(R_A1)) + ")"); });
  }
  // Runs the held-item draw once and returns the calls it made; the routine takes the motion from
  // the character at +804. The log and the matrices are emptied first, but `placed` and
  // `item_position` keep their values from earlier runs.
  std::vector<std::string> held(u32 motion, f32 frame) {
    log.clear();
    matrices.clear();
    psp_store_u16(PC + 804, static_cast<u16>(motion));
    set_frame(frame);
    reg(R_A0) = PC;
    // f20 has to survive a call under the calling convention, so the marker must come back
    // unchanged.
    guest_regs.f[20] = 3.5f;
    run(gt::player_held_item_draw::address);
    EXPECT_EQ(guest_regs.f[20], 3.5f);
    return log;
  }
  // Here the motion arrives as an argument, not through +804. Bit 16 is set on top of it, so
  // 0x10000 | 800 has to act exactly like 800.
  std::vector<std::string> props(u32 motion, f32 frame) {
    log.clear();
    matrices.clear();
    set_frame(frame);
    reg(R_A0) = PC;
    reg(R_A1) = 0x10000 | motion;  // the low half is the motion code
    run(gt::player_motion800_props_draw::address);
    return log;
  }

  u32 placed = 0;
  std::string item_position;
  std::vector<std::array<f32, 16>> matrices;
};

using Log = std::vector<std::string>;
const std::string NONE = "";

// Cases sit on both sides of a window's edge: motion 422 draws nothing at 19 and starts at 20,
// while 421 still draws at 33 and has stopped at 34. Motion 422 is also tried at 500 to show that
// its prop does not end by then.
TEST_F(PropsTest, HeldPropsFollowTheirMotionsFrameWindows) {
  const std::string j14 = "joint(14;8,0,-6;0,0,0;1,1,1)";
  const std::string j18_19 = "joint(18;-8.4,-3.8,-5.2;-1.0821,-2.96706,0.698132;1,1,1)";
  const std::string j18_83 = "joint(18;-12,-7,-3;2.86234,-0.418879,-1.06465;1,1,1)";
  const struct {
    u32 motion;
    f32 frame;
    Log expected;
  } CASES[] = {
      {422, 19.0f, {}}, {422, 20.0f, {j14, "group(120)"}}, {422, 500.0f, {j14, "group(120)"}},
      {419, 25.0f, {}}, {419, 26.0f, {j14, "group(120)"}}, {419, 248.0f, {}},
      {420, 5.0f, {}},  {420, 6.0f, {j18_19, "group(19)"}},
      {421, 33.0f, {j18_19, "group(19)"}}, {421, 34.0f, {}},
      {424, 90.0f, {j18_83, "group(83)"}},
      {425, 57.0f, {j18_83, "group(83)"}}, {425, 58.0f, {}},
      {810, 21.0f, {"props807(810)"}}, {810, 22.0f, {}},
      {500, 0.0f, {"default"}}, {1014, 20.0f, {}},  // kind 0: no tool
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.motion) + " at " + g(c.frame));
    EXPECT_EQ(held(c.motion, c.frame), c.expected);
    // `placed` is fresh only when the run made the joint call; otherwise it would still hold an
    // older address. The expected address is +32 in the routine's 544-byte stack frame.
    if (!c.expected.empty() && c.expected[0][0] == 'j') {
      EXPECT_EQ(placed, STACK_TOP - 544 + 32);
    }
  }
  psp_store_u8(PC + 190, 1);  // the gate: motion 424 draws nothing
  EXPECT_EQ(held(424, 90.0f), Log{});
}

TEST_F(PropsTest, KindTenToolsAndTheGrowingProp) {
  psp_store_u8(PC + 488, 10);
  const std::string tool = "joint(18;-10,0,80;3.14159,0,-1.5708;0.9,0.9,0.9)";
  // Only the z scale varies. It climbs toward 0.5 over twelve frames and then jumps to 1: motion
  // 1012 starts at frame 6, so 17 gives 11 * 0.5 / 12 = 0.458333 and 18 already gives 1.
  auto grow = [](const std::string& z) {
    return Log{"joint(18;-10,0,0;1.5708,0,-1.5708;1,1," + z + ")", "alpha(149,255)", "group(149)"};
  };
  const struct {
    u32 motion;
    f32 frame;
    Log expected;
  } CASES[] = {
      {1014, 11.0f, {}}, {1014, 12.0f, {tool, "group(149)"}},
      {1411, 75.0f, {tool, "group(149)"}}, {1411, 76.0f, {}},
      {1413, 11.0f, {}}, {1413, 12.0f, {tool, "group(149)"}}, {1413, 98.0f, {}},
      {1414, 99.0f, {tool, "group(149)"}}, {1414, 100.0f, {}},
      {1405, 6.0f, grow("0.25")},   // (6 - 0) * 0.5 / 12
      {1418, 12.0f, grow("1")},     // frame 0 + 12 reached: full size
      {1013, 3.0f, {}},             // before frame 4
      {1013, 10.0f, grow("0.25")},  // (10 - 4) * 0.5 / 12
      {1012, 17.0f, grow("0.458333")},  // (17 - 6) * 0.5 / 12
      {1012, 18.0f, grow("1")},
      {1009, 0.0f, grow("1")},      // no window
  };
  psp_store_u8(PC + 488, 9);
  EXPECT_EQ(held(1009, 0.0f), Log{});  // another kind: no growing prop
  // The kind must be 10 again before the table runs, since its drawing cases depend on it.
  psp_store_u8(PC + 488, 10);
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.motion) + " at " + g(c.frame));
    EXPECT_EQ(held(c.motion, c.frame), c.expected);
  }
}

TEST_F(PropsTest, ItemInHandByItsId) {
  // These two values return in the rows that look up a visual: 1.25 as all three scales and 0x44
  // as the number given to the colour and item calls. The other rows use fixed scales and numbers
  // and make no lookup.
  psp_store_float(VISUAL + 8, 1.25f);
  psp_store_u16(VISUAL + 4, 0x44);
  const std::string a1 = "-0.383972,0.296706,-1.97222";
  const struct {
    u32 item;
    Log expected;
  } CASES[] = {
      {55, {"joint(18;-17,-30,1;" + a1 + ";0.75,0.75,0.75)", "item(80)"}},
      {53, {"joint(18;-17,-30,1;" + a1 + ";0.75,0.75,0.75)", "item(80)"}},
      {56, {"joint(18;-17,-30,1;" + a1 + ";0.75,0.75,0.75)", "item(80)"}},
      {57, {"joint(18;-17,-30,1;" + a1 + ";1,1,1)", "item(3a)"}},
      {100, {"joint(18;-17,-30,1;" + a1 + ";1,1,1)", "item(3a)"}},
      {238, {"visual(238)", "joint(18;2,30,15;-1.22173,0.0872665,-0.383972;1.25,1.25,1.25)", "visual(238)",
             "colour(44)", "colour2(44,0)", "item(44)"}},
      {230, {"visual(230)", "joint(18;-8,-3,0;-1.22173,0.0872665,-0.383972;1.25,1.25,1.25)", "visual(230)",
             "colour(44)", "colour2(44,0)", "item(44)"}},
      {1227, {"visual(1227)", "joint(18;-2,12,5;-1.22173,0.0872665,-0.383972;1.25,1.25,1.25)", "visual(1227)",
              "colour(44)", "colour2(44,0)", "item(44)"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.item);
    psp_store_u16(PC + 1684, static_cast<u16>(c.item));
    EXPECT_EQ(held(416, 20.0f), c.expected);
  }
  psp_store_u16(PC + 1684, 100);
  EXPECT_EQ(held(416, 15.0f), Log{});
  EXPECT_EQ(held(416, 164.0f), Log{});
  psp_store_u8(PC + 190, 1);
  EXPECT_EQ(held(416, 20.0f), Log{});  // gated: every frame lies ahead
  psp_store_u8(PC + 471, 1);
  // Item 100 draws with two calls, joint and item. Frame 0 lies before the usual window, so
  // getting both shows that the window is skipped.
  EXPECT_EQ(held(416, 0.0f).size(), 2u);  // gate and state byte set: no window
}

// With neither field set, motion 422 at frame 30 would draw group 120 on joint 14. The second run
// leaves bit 0x40 at +1060 set, which shows that the listed item comes before the joint 2 prop as
// well.
TEST_F(PropsTest, ListedItemWinsThenTheJointTwoProp) {
  psp_store_u16(PC + 1060, 0x40);
  EXPECT_EQ(held(422, 30.0f), (Log{"joint(2;1,1,1;0,0,0;1,1,1)", "group(145)"}));
  psp_store_u16(PC + 4408, 1);
  psp_store_u16(PC + 4410, 1137);
  fake_fn(eb::actor_byte_pair_equals::address, [] { kit::reg(R_V0) = 0; });
  fake_fn(gs::listed_item_visual_find::address, [this] {
    log.push_back("listed(" + std::to_string(kit::reg(R_A1)) + ")");
    kit::reg(R_V0) = 0x09CD36F0;
  });
  // Only the first entry is compared: the lookup has to come before any joint or group call.
  EXPECT_EQ(held(422, 30.0f)[0], "listed(1137)");
}

// The feet group and the item have separate windows that end in a different order: in motion 802
// the item stops at 70 and the group at 100, in 801 the group stops at 96 and the item at 106.
TEST_F(PropsTest, MotionsEightHundredToEightOhThree) {
  psp_store_float(PC + 512, 100.0f);
  psp_store_float(PC + 516, 999.0f);  // not used: the props stand at +716
  psp_store_float(PC + 716, 10.0f);
  psp_store_float(PC + 520, 200.0f);
  // Writes 0.5, 1.5, 2.5 and 3.5; the first three reappear as the scale in `on14`.
  for (u32 i = 0; i < 4; ++i) psp_store_float(0x09BB76F0 + 4 * i, 0.5f + i);
  const std::string on14 = "joint(14;37,14,37;1.0472,-0.733038,0.418879;0.5,1.5,2.5)";
  const struct {
    u32 motion;
    f32 frame;
    Log expected;
  } CASES[] = {
      {802, 69.0f, {"group(69)", on14, "item(3a)"}}, {802, 70.0f, {"group(69)"}}, {802, 100.0f, {}},
      {801, 95.0f, {"group(69)", on14, "item(3a)"}}, {801, 96.0f, {on14, "item(3a)"}}, {801, 106.0f, {}},
      {800, 25.0f, {}}, {800, 26.0f, {"group(69)", "colour2(3c,114)", "group(60)", "item(3a)"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.motion) + " at " + g(c.frame));
    EXPECT_EQ(props(c.motion, c.frame), c.expected);
  }
  // Yaw 0: the feet group stands at (x, +716, z) unturned, the item at T = (x, y + 77, z + 128)
  // and the prop at P = T + (-52 cos 270, 0, 52 sin 270) = (x, y + 77, z + 76), upright.
  props(800, 30.0f);
  ASSERT_EQ(matrices.size(), 2u);
  EXPECT_EQ(matrices[0][12], 100.0f);
  EXPECT_EQ(matrices[0][13], 10.0f);
  EXPECT_EQ(matrices[0][14], 200.0f);
  EXPECT_EQ(matrices[0][0], 1.0f);
  // x and z pass through a rounded sine and cosine of 270 degrees and need a tolerance, while y is
  // the plain sum 10 + 77.
  EXPECT_NEAR(matrices[1][12], 100.0f, 1e-4);
  EXPECT_EQ(matrices[1][13], 87.0f);
  EXPECT_NEAR(matrices[1][14], 276.0f, 1e-4);
  EXPECT_NEAR(matrices[1][5], 1.0f, 1e-6);
  EXPECT_EQ(item_position, "100,87,328");
}

TEST_F(PropsTest, FeetGroupTurnsWithTheYawAndTheProp803LeansTowardJointFourteen) {
  psp_store_u32(PC + 500, 0x4000);  // a quarter turn
  props(800, 30.0f);
  ASSERT_FALSE(matrices.empty());
  EXPECT_NEAR(matrices[0][0], 0.0f, 1e-6);   // quad 0 (1, 0, 0) turned: (cos, 0, -sin)
  EXPECT_NEAR(matrices[0][2], -1.0f, 1e-6);
  EXPECT_EQ(matrices[0][3], 0.0f);
  ASSERT_EQ(matrices.size(), 2u);
  EXPECT_NEAR(matrices[1][0], 1.0f, 1e-5);  // the prop starts from the identity: theta2 is a full turn
  EXPECT_NEAR(matrices[1][2], 0.0f, 1e-5);

  psp_store_u32(PC + 500, 0);
  fake_fn(eb::actor_joint_plus208::address, [] {
    EXPECT_EQ(kit::reg(R_A1), 14u);
    kit::reg(R_V0) = JOINT14;
  });
  // Indices 0, 5, 10 and 15 form the diagonal, so this is the identity. The hand offset (12, 0, 9)
  // then stays unturned, and H is the translation plus that offset: (-12 + 12, 97, 67 + 9).
  for (u32 i = 0; i < 16; ++i) psp_store_float(JOINT14 + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  // P = (0, 77, 76). Joint 14 at (-12, 97, 67): H = (0, 97, 76), straight above P: no lean.
  psp_store_float(JOINT14 + 48, -12.0f);
  psp_store_float(JOINT14 + 52, 97.0f);
  psp_store_float(JOINT14 + 56, 67.0f);
  props(803, 0.0f);
  ASSERT_EQ(matrices.size(), 2u);
  EXPECT_NEAR(matrices[1][5], 1.0f, 1e-5);  // the prop's up axis stays up
  // Joint 14 at (-32, 77, 67): H - P = (-20, 0, 0), ahead in the turned frame: a quarter turn.
  psp_store_float(JOINT14 + 48, -32.0f);
  psp_store_float(JOINT14 + 52, 77.0f);
  props(803, 0.0f);
  ASSERT_EQ(matrices.size(), 2u);
  // The lean angle is read at +196 of the routine's 320-byte frame after it has returned, so
  // nothing else may run on that stack in between. The expected bits are pi / 2 as a float.
  EXPECT_NEAR(psp_load_float(STACK_TOP - 320 + 196), std::bit_cast<f32>(0x3FC90FDBu), 1e-5);
  EXPECT_NEAR(matrices[1][5], 0.0f, 1e-5);
  // Elements 4 to 6 are the prop's up axis, which has gone from (0, 1, 0) to (-1, 0, 0), toward
  // the joint.
  EXPECT_NEAR(matrices[1][4], -1.0f, 1e-5);
  EXPECT_EQ(psp_load_u32(STACK_TOP - 320 + 104), 0u);  // the angle quad's z of the prop's turns
  // The lean's other branches: |a / b| below 1, above 1, and b below 0 (H - P = (-a, b, 0)).
  const struct {
    // phi is atan2(a, b), measured from the up axis. For a = 1 and b = -1 it is 3 pi / 4, where a
    // plain atan(a / b) would give -pi / 4.
    f32 a, b, phi;
  } LEANS[] = {{1.0f, 1.7320508f, 0.5235988f}, {1.7320508f, 1.0f, 1.0471976f}, {1.0f, -1.0f, 2.3561945f},
               {-1.0f, 1.0f, -0.7853982f}};
  for (const auto& c : LEANS) {
    SCOPED_TRACE(c.phi);
    psp_store_float(JOINT14 + 48, -12.0f - c.a);
    psp_store_float(JOINT14 + 52, 77.0f + c.b);
    props(803, 0.0f);
    EXPECT_NEAR(psp_load_float(STACK_TOP - 320 + 196), c.phi, 2e-4);
  }
  // The hand offset (12, 0, 9) is turned by the joint's axes: a z axis leaning -20/9 in x takes
  // it to (-8, 0, 9), so joint 14 at (-12, 77, 67) gives H - P = (-20, 0, 0) again.
  psp_store_float(JOINT14 + 48, -12.0f);
  psp_store_float(JOINT14 + 52, 77.0f);
  psp_store_float(JOINT14 + 32, -20.0f / 9.0f);
  props(803, 0.0f);
  EXPECT_NEAR(psp_load_float(STACK_TOP - 320 + 196), std::bit_cast<f32>(0x3FC90FDBu), 1e-4);
}

}  // namespace
