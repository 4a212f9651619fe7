// The lobby player character's prop drawing: lighting off and on around the props, and the part,
// joint, placement and colour chosen by the area and the layer-0 motion.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/lobby_task/lobby_actors/lobby_actors_test_fixture.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// These tests run lobby_player_draw_props for chosen areas and motions and check what reaches the
// model functions. SetUp points the guest globals at small made-up objects and installs fakes; the
// joint fake opens a pending record, the colour fakes add to it and the draw fake files it in
// drawn. props() sets area and motion, runs the routine and checks on every path that lighting was
// switched off and on exactly once. The tests then compare the drawn parts and the order of calls.
constexpr u32 GE_LIST = 0x08E00000 - 0x1000;
constexpr u32 AREA_HOLDER = 0x08E10000;
constexpr u32 AREA_SET = 0x08E11000;
constexpr u32 OBJECTS = 0x08E20000;
constexpr u32 LOBBY_STATIC = 0x08E30000;

// One model_draw call joined with the joint placement and colours recorded before it; only x, y
// and z of each vector are kept.
struct Drawn {
  u32 model, record, part, joint;
  std::array<f32, 3> offset, rotation, scale;
  std::vector<std::string> colours;
};

class LobbyPropsTest : public LobbyActorsTest {
 protected:
  std::vector<Drawn> drawn;
  Drawn pending;
  std::vector<std::string> order;
  u32 reached228 = 0, reached320 = 0;
  void SetUp() override {
    LobbyActorsTest::SetUp();
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x09A4F060, AREA_HOLDER);
    // The area model set is reached through two loads, global to holder to set, so both links have
    // to be in place.
    psp_store_u32(AREA_HOLDER, AREA_SET);
    psp_store_u32(0x09D19760, OBJECTS);
    psp_store_u32(0x09B23938, LOBBY_STATIC);
    fake_fn(eb::actor_joint_offset_apply::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LOCAL);
      // Starting afresh here drops colours set before the joint call. In area 13 part 12 is
      // coloured first and placed afterwards, so its colour does not show up in drawn.
      pending = Drawn{};
      pending.joint = guest_regs.r[R_A2];
      for (u32 i = 0; i < 3; ++i) {
        pending.offset[i] = f(guest_regs.r[R_A3] + 4 * i);
        pending.rotation[i] = f(guest_regs.r[R_T0] + 4 * i);
        pending.scale[i] = f(guest_regs.r[R_T1] + 4 * i);
      }
      order.push_back("joint");
    });
    fake_fn(eb::world_matrix_translate_load::address, [this] { order.push_back("world"); });
    auto colour = [this](const char* name) {
      return [this, name] {
        pending.colours.push_back(std::string(name) + " " + std::to_string(guest_regs.r[R_A1]) + " " +
                                  std::to_string(guest_regs.r[R_A2]) + "," + std::to_string(guest_regs.r[R_A3]) + "," +
                                  std::to_string(guest_regs.r[R_T0]));
      };
    };
    fake_fn(eb::model_part_color_set::address, colour("c1"));
    fake_fn(eb::model_part_color2_set::address, colour("c2"));
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      pending.model = guest_regs.r[R_A0];
      pending.record = guest_regs.r[R_A2];
      pending.part = guest_regs.r[R_A3];
      drawn.push_back(pending);
      order.push_back("draw");
    });
    fake_fn(eb::player_draw_motion_props::address, [this] { order.push_back("motion props"); });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      // Any frame other than 228 gets the answer for 320, the only other frame the routine asks
      // about.
      guest_regs.r[R_V0] = guest_regs.f[12] == 228.0f ? reached228 : reached320;
    });
  }
  void props(u32 area, u32 code) {
    drawn.clear();
    order.clear();
    // The cursor is rewound for each run so that the two lighting words land at known addresses.
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u16(GAME_STATE + 0x6AF0E, area);
    psp_store_u16(LOCAL + 804, code);
    reg(R_A0) = LOCAL;
    // The routine's frame has a save slot for f20, so the caller's value must survive the run.
    guest_regs.f[20] = 3.5f;
    run(lt::lobby_player_draw_props::address);
    EXPECT_EQ(guest_regs.f[20], 3.5f);
    EXPECT_EQ(psp_load_u32(GE_LIST), 0x17000000u);
    EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0x17000001u);
    // An advance of exactly 8 bytes proves that two words were written and no path switched
    // lighting twice.
    EXPECT_EQ(psp_load_u32(0x089CC000), GE_LIST + 8);
  }
};

TEST_F(LobbyPropsTest, NothingToDraw) {
  const struct {
    // Motion 1839 lies one below the area-46 table; 1839 - 1840 wraps to a huge unsigned index,
    // fails the bound of 9 and goes to the motion props.
    u32 area, code;
  } cases[] = {{1, 250}, {13, 5}, {85, 5}, {46, 1839}};
  for (const auto& c : cases) {
    props(c.area, c.code);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(order, c.area == 46 ? std::vector<std::string>{"motion props"} : std::vector<std::string>{});
  }
  props(17, 251);
  EXPECT_EQ(order, (std::vector<std::string>{"motion props"}));
}

TEST_F(LobbyPropsTest, Area17ByFrame) {
  reached228 = 0;
  props(17, 250);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].part, 70u);
  EXPECT_EQ(drawn[0].joint, 14u);
  EXPECT_EQ(drawn[0].model, AREA_SET + 464);
  EXPECT_EQ(drawn[0].record, AREA_SET + 112);
  EXPECT_EQ(drawn[0].offset, (std::array<f32, 3>{17.0f, 0.9f, 22.0f}));
  EXPECT_EQ(drawn[0].rotation, (std::array<f32, 3>{0.366519f, 0.174533f, 1.36136f}));
  EXPECT_EQ(drawn[0].scale, (std::array<f32, 3>{1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(order, (std::vector<std::string>{"joint", "world", "draw"}));
  // Past frame 228 but short of 320 the routine picks no part, yet props() still expects lighting
  // to come back on.
  reached228 = 1;
  reached320 = 0;
  props(17, 250);
  EXPECT_TRUE(drawn.empty());
  reached320 = 1;
  // The later prop takes its offset and rotation from module data instead of constants, so
  // distinct values show which table each one came from.
  for (u32 i = 0; i < 4; ++i) {
    psp_store_float(0x09b07b90 + 4 * i, 1.0f + i);
    psp_store_float(0x09b23a00 + 4 * i, 5.0f + i);
  }
  props(17, 250);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].part, 41u);
  EXPECT_EQ(drawn[0].joint, 18u);
  EXPECT_EQ(drawn[0].model, OBJECTS + 0x19040);
  EXPECT_EQ(drawn[0].record, OBJECTS + 0x19460);
  EXPECT_EQ(drawn[0].offset, (std::array<f32, 3>{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(drawn[0].rotation, (std::array<f32, 3>{5.0f, 6.0f, 7.0f}));
  EXPECT_EQ(drawn[0].scale, (std::array<f32, 3>{0.5f, 0.5f, 0.5f}));
  // The grey word 0xff303030 is read byte by byte, and 0x30 is 48; both colour setters get it.
  EXPECT_EQ(drawn[0].colours, (std::vector<std::string>{"c1 41 48,48,48", "c2 41 48,48,48"}));
}

TEST_F(LobbyPropsTest, Area46ByTable) {
  // The table holds guest code addresses that the routine jumps to. Even entries lead to the prop,
  // odd ones straight to the common tail with no part chosen.
  for (u32 i = 0; i < 9; ++i) psp_store_u32(0x09b0f158 + 4 * i, i % 2 ? 0x09aa9ebc : 0x09aa9c5c);
  // The byte is sign-extended before it is added to 24, so 0xFE gives part 22 rather than 278.
  psp_store_u8(LOBBY_STATIC + 3, 0xFE);  // -2
  props(46, 1840);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].part, 22u);
  EXPECT_EQ(drawn[0].joint, 14u);
  EXPECT_EQ(drawn[0].offset, (std::array<f32, 3>{12.0f, -4.0f, 0.0f}));
  props(46, 1841);
  EXPECT_TRUE(drawn.empty());
  EXPECT_TRUE(order.empty());
  // 1848 is index 8, the last table entry; 1849 is index 9 and must go to the motion props without
  // a table read.
  props(46, 1848);
  EXPECT_EQ(drawn.size(), 1u);
  props(46, 1849);
  EXPECT_EQ(order, (std::vector<std::string>{"motion props"}));
}

TEST_F(LobbyPropsTest, Area13TwoParts) {
  props(13, 1831);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].part, 11u);
  EXPECT_EQ(drawn[0].joint, 18u);
  EXPECT_EQ(drawn[0].offset, (std::array<f32, 3>{-8.0f, -1.0f, 0.0f}));
  EXPECT_EQ(drawn[0].rotation, (std::array<f32, 3>{0.0f, -0.5f, 0.0f}));
  EXPECT_EQ(drawn[0].colours, (std::vector<std::string>{"c2 11 255,255,255"}));
  EXPECT_EQ(drawn[1].part, 12u);
  EXPECT_EQ(drawn[1].joint, 14u);
  EXPECT_EQ(drawn[1].offset, (std::array<f32, 3>{8.0f, -1.0f, 0.0f}));
  EXPECT_EQ(drawn[1].rotation, (std::array<f32, 3>{0.0f, 0.5f, 0.0f}));
  // Both parts go through the same three steps, the first drawn inside the area-13 branch and the
  // second by the common tail. Colour calls are not logged in order.
  EXPECT_EQ(order, (std::vector<std::string>{"joint", "world", "draw", "joint", "world", "draw"}));
}

TEST_F(LobbyPropsTest, Area85) {
  psp_store_u8(LOCAL + 640, 1);
  props(85, 5);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].part, 8u);
  EXPECT_EQ(drawn[0].joint, 18u);
  // The state byte is still 1, so motion 608 alone suppresses the part.
  props(85, 608);
  EXPECT_TRUE(drawn.empty());
  psp_store_u8(LOCAL + 640, 0);
  props(85, 5);
  EXPECT_TRUE(drawn.empty());
}

}  // namespace
