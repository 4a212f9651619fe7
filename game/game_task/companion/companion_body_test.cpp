// The companion's construction, destruction, drawing and extra part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Every field and global in these tests is given as a raw number, such as C + 4628 for the leader
// pointer, and not through the record constants. A constant that moves by mistake in the drawing
// code therefore makes a test fail instead of moving along with it.
constexpr u32 C = 0x08C00000, LEADER = 0x08C10000;
constexpr u32 OM = 0x08D00000, CAMERA = 0x08C40000, LIGHTS = 0x08C41000, RENDER = 0x08C42000;
constexpr u32 GE_LIST = 0x08C50800;

class CompanionBodyTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x09D19760, OM);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x08A62C58, LIGHTS);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(0x089CC000, GE_LIST);
    // The draw reads the leader's area through this pointer and needs the gate byte at +5065 set,
    // so both are prepared here and the single tests only undo one of them.
    psp_store_u32(C + 4628, LEADER);
    psp_store_u8(C + 5065, 1);
  }
  std::vector<u32> ge_words() const {
    std::vector<u32> out;
    // Reads from the list start up to the stored cursor, which ge_write moves by 4 for each
    // command. An untouched cursor gives an empty vector, which is how a test sees that nothing
    // was emitted.
    for (u32 a = GE_LIST; a < psp_load_u32(0x089CC000); a += 4) out.push_back(psp_load_u32(a));
    return out;
  }
  // Replaces the engine calls of companion_draw with logging fakes, while
  // companion_refresh_materials and companion_extra_part_index run for real. The order of the log
  // entries is thus the order of the drawing steps.
  void fake_draw(u32 alpha) {
    fake_fn(eb::camera_near_fade_alpha::address, [this, alpha] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      EXPECT_EQ(kit::reg(R_A1), C + 560);
      EXPECT_EQ(kit::reg(R_A2), C);
      // The fade hands its result back through the byte a1 points to. The draw reads that byte
      // afterwards to choose between the opaque and the blended state, so alpha must be written
      // here and not returned.
      psp_store_u8(C + 560, alpha);
      log.push_back("fade");
    });
    logged(eb::light_colours_from_object::address, "lights", {R_A0, R_A1});
    logged(eb::lighting_ge_emit_for_object::address, "lights_ge", {R_A0, R_A1});
    logged(eb::ge_load_world_matrix::address, "world", {R_A0, R_A1});
    logged(eb::animator_bindings_world_update::address, "joints", {R_A0});
    // The material refresh runs for real on a model without groups; its record lookup shows it.
    psp_store_u32(C + 80, 0x08C44000);
    psp_store_u32(C + 88, 0x08C45000);
    logged(eb::roster_first_flagged::address, "materials", {}, [] { return 0u; });
    fake_fn(eb::model_record_byte16::address, [] { kit::reg(R_V0) = 0; });
    fake_fn(eb::model_part_slot_ptr::address, [] { kit::reg(R_V0) = 0x08C46000; });
    fake_fn(eb::unit_float_table_get::address, [] {});
    psp_store_u16(C + 804, 1094);  // a motion that hides the extra part
    fake_fn(eb::model_draw_posed::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), C + 80);
      EXPECT_EQ(kit::reg(R_A1), C + 128);
      EXPECT_EQ(kit::reg(R_A2), C + 112);
      log.push_back("group " + num(kit::reg(R_A3)));
    });
    // Byte offset 80 is slot 20 of a table of 4-byte pointers (80 / 4), the slot the draw calls
    // through the object's own table.
    psp_store_u32(TABLE + 80, VT_FN + 80 * 0x10);
    logged(VT_FN + 80 * 0x10, "slot20", {R_A0});
    logged(eb::iterate_entries_176::address, "lights_reset", {R_A0});
    logged(eb::lighting_ge_emit_set::address, "lights_set", {R_A0, R_A1});
  }
  void draw() {
    // The cursor and the log are both rewound, so that each call is judged alone even when a test
    // draws several times.
    psp_store_u32(0x089CC000, GE_LIST);
    log.clear();
    reg(R_A0) = C;
    run(gt::companion_draw::address);
  }
  std::vector<std::string> groups() const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (l.rfind("group ", 0) == 0) out.push_back(l);
    }
    return out;
  }
};

TEST_F(CompanionBodyTest, ConstructAndDestruct) {
  logged(gt::pc_construct::address, "pc_construct", {R_A0});
  reg(R_A0) = C;
  run(gt::companion_construct::address);
  EXPECT_EQ(reg(R_V0), C);
  // The table pointer must be the companion's own value once construction is over, which is why
  // the code stores it after pc_construct has run.
  EXPECT_EQ(psp_load_u32(C), 0x089BB330u);

  logged(gt::pc_destruct::address, "pc_destruct", {R_A0, R_A1});
  logged(eb::object_delete_noop::address, "delete", {R_A0});
  // Three managed objects, the first and last owned by the companion.
  const u32 nodes[] = {0x08D10000, 0x08D10100, 0x08D10200};
  const u32 owners[] = {C, LEADER, C};
  for (u32 i = 0; i < 3; ++i) {
    // The walk starts at the node stored at +0x19030 and follows the link at +4 until it reads 0,
    // so nodes[0] is visited first and nodes[2] last.
    psp_store_u32(nodes[i] + 4, i < 2 ? nodes[i + 1] : 0);
    psp_store_u32(nodes[i] + 12, owners[i]);
    psp_store_u32(nodes[i] + 72, 0x10);
  }
  psp_store_u32(OM + 0x19030, nodes[0]);
  psp_store_u32(OM + 0x19034, 3);
  struct Case {
    u32 flag;
    bool deleted;
  };
  // The delete flag counts as a signed 16-bit number. 0x10000 has low bits of 0 and 0x8000 reads
  // as -32768, so neither is positive and only the flag 1 reaches the deleter.
  for (const Case c : {Case{1, true}, Case{0x10000, false}, Case{0x8000, false}, Case{0, false}}) {
    SCOPED_TRACE(c.flag);
    log.clear();
    // Clearing the table pointer before each case shows that destruction itself writes it back,
    // whatever the object held.
    psp_store_u32(C, 0);
    reg(R_A0) = C;
    reg(R_A1) = c.flag;
    run(gt::companion_destruct::address);
    EXPECT_EQ(reg(R_V0), C);
    EXPECT_EQ(psp_load_u32(C), 0x089BB330u);
    // The owned nodes go from 0x10 to 0x12. The bit is set with an OR, so the later cases find it
    // already set and the value stays the same.
    EXPECT_EQ(psp_load_u32(nodes[0] + 72), 0x12u);
    EXPECT_EQ(psp_load_u32(nodes[1] + 72), 0x10u);
    EXPECT_EQ(psp_load_u32(nodes[2] + 72), 0x12u);
    EXPECT_EQ(log.front(), "pc_destruct " + num(C) + " 0");
    EXPECT_EQ(has("delete " + num(C)), c.deleted);
  }
  // No count: no walk, even with a list.
  psp_store_u32(nodes[0] + 72, 0);
  psp_store_u32(OM + 0x19034, 0);
  reg(R_A0) = C;
  reg(R_A1) = 0;
  run(gt::companion_destruct::address);
  EXPECT_EQ(psp_load_u32(nodes[0] + 72), 0u);

  log.clear();
  // A null companion skips everything, even the base destruction, although the delete flag is
  // positive.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gt::companion_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(CompanionBodyTest, DrawOpaqueAndFaded) {
  fake_draw(255);
  draw();
  // At alpha 255 two words set the opaque state before the drawing, and the last three restore
  // ambient alpha, blending and alpha test after it.
  EXPECT_EQ(ge_words(), (std::vector<u32>{0x21000000, 0xDBFFC007, 0x5D0000FF, 0x21000000, 0xDBFFC007}));
  EXPECT_EQ(log, (std::vector<std::string>{"fade", "lights " + num(LIGHTS) + " " + num(C),
                                           "lights_ge " + num(LIGHTS) + " " + num(C), "world " + num(RENDER) + " " + num(C + 16),
                                           "joints " + num(C + 128), "materials", "group 1", "group 2", "group 0",
                                           "slot20 " + num(C), "lights_reset " + num(LIGHTS),
                                           "lights_set " + num(LIGHTS) + " 1"}));
  fake_draw(100);
  draw();
  // Alpha 100 is 0x64, which lands in the low byte of the ambient command as 0x5D000064. Four
  // words of fade state come before the same three restoring words.
  EXPECT_EQ(ge_words(), (std::vector<u32>{0x21000001, 0xDF000032, 0xDBFF0006, 0x5D000064, 0x5D0000FF, 0x21000000,
                                          0xDBFFC007}));
}

TEST_F(CompanionBodyTest, DrawGatesAndGroups) {
  fake_draw(255);
  // A differing area ends the draw before the fade is even computed, hence the empty log and not
  // just an empty command list.
  psp_store_u16(LEADER + 666, 3);
  draw();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(ge_words().empty());
  psp_store_u16(LEADER + 666, 0);
  psp_store_u8(C + 5065, 0);
  draw();
  EXPECT_TRUE(log.empty());
  psp_store_u8(C + 5065, 1);

  struct Case {
    u32 look;
    std::vector<std::string> groups;
  };
  // The look byte is compared as a signed value. 3 and 0xFF (-1) match none of the three looks,
  // which leaves only the common group 0.
  const Case cases[] = {{2, {"group 4", "group 0"}}, {1, {"group 3", "group 0"}}, {0, {"group 1", "group 2", "group 0"}},
                        {3, {"group 0"}},            {0xFF, {"group 0"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    psp_store_u8(C + 4590, c.look);
    draw();
    EXPECT_EQ(groups(), c.groups);
  }
  // The extra part (the refresh shows it outside its motions): look 2, kind 1, offset -3 gives
  // group 11 - 3.
  psp_store_u16(C + 804, 1001);
  psp_store_u8(C + 4590, 2);
  psp_store_u8(C + 4584, 1);
  psp_store_u8(C + 4589, 0xFD);
  draw();
  EXPECT_EQ(groups(), (std::vector<std::string>{"group 4", "group 0", "group 8"}));
}

TEST_F(CompanionBodyTest, ExtraPartIndex) {
  struct Case {
    u32 look, kind, offset, group;
  };
  // Worked results: look 2 with kind 0 and 0xFD is 12 - 3 = 9, kind 2 counts as not 1 and gives 12
  // + 1 = 13, 0x7F gives 5 + 127 = 132, and 0xF0 gives 8 - 16 = -8, sign-extended to 0xFFFFFFF8.
  const Case cases[] = {{2, 0, 0xFD, 9},  {2, 1, 0, 11}, {2, 2, 1, 13}, {0, 1, 0, 5}, {0, 0, 0, 8},
                        {1, 1, 0x7F, 132}, {0xFE, 0, 0xF0, 0xFFFFFFF8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    psp_store_u8(C + 4590, c.look);
    psp_store_u8(C + 4584, c.kind);
    psp_store_u8(C + 4589, c.offset);
    reg(R_A0) = C;
    run(gt::companion_extra_part_index::address);
    EXPECT_EQ(reg(R_V0), c.group);
  }
}

TEST_F(CompanionBodyTest, MotionEffectDuringTwoMotions) {
  u32 reached = 0;
  fake_fn(eb::animation_frame_reached_test::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), C + 128);
    EXPECT_EQ(kit::reg(R_A1), 0u);
    EXPECT_EQ(guest_regs.f[12], 72.0f);
    kit::reg(R_V0) = reached;
  });
  u32 matrix = 0;
  fake_fn(eb::joint_attach_matrix_build::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), C);
    EXPECT_EQ(kit::reg(R_A2), 6u);
    EXPECT_EQ(kit::reg(R_A3), 0x09BB75C0u);
    EXPECT_EQ(kit::reg(R_T0), 0x09BB75D0u);
    EXPECT_EQ(kit::reg(R_T1), 0x09BB75E0u);
    matrix = kit::reg(R_A1);
  });
  fake_fn(eb::prop_model_part_draw::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), C);
    EXPECT_EQ(kit::reg(R_A1), matrix);
    // The matrix lives in the routine's stack frame at +16 and must keep 16-byte alignment.
    EXPECT_EQ(matrix % 16, 0u);
    EXPECT_EQ(kit::reg(R_A2), 19u);
    log.push_back("effect");
  });
  struct Case {
    u32 motion, reached;
    bool drawn;
  };
  // Motion 1117 draws even with the frame test answering 1, because only 1118 asks it. The
  // neighbours 1116 and 1119 pin both ends of the pair.
  for (const Case c : {Case{1118, 0, true}, Case{1118, 1, false}, Case{1117, 1, true}, Case{1116, 0, false},
                       Case{1119, 0, false}}) {
    SCOPED_TRACE(c.motion);
    log.clear();
    reached = c.reached;
    psp_store_u16(C + 804, c.motion);
    reg(R_A0) = C;
    run(gt::companion_draw_motion_effect::address);
    EXPECT_EQ(has("effect"), c.drawn);
  }
}

}  // namespace
