/*
 * Runs task_effect_impact with its callees replaced by fakes that log each call as a line of text,
 * so a test compares the exact order and arguments of what a case did. SetUp fills the guest
 * memory the cases read, and impact() stores the kind, points that kind's table entry at the
 * wanted case, runs the head and returns the log. Kind and case are thus chosen independently:
 * kind 3 goes through two different cases. Bytes a test stores stay in force for its later
 * impact() calls.
 */
#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

// The cases run here only pass these two addresses on, so nothing is stored at them. The blast
// case copies 16 bytes from the position and would need POINT filled.
constexpr u32 CAMERA = 0x08C40000, POINT = 0x08C50000;
// The head jumps to the value in the table, so each of these must equal a KIT_LABEL address inside
// task_effect_impact.
constexpr u32 BURST = 0x09b7f4e8, CLASS11_13 = 0x09b7f6e0, CLASS11_5_15 = 0x09b7f77c, OVERLAY = 0x09b7f920;
constexpr u32 FOLLOW_UP = 0x09b7fa70, SOUND57 = 0x09b7fb4c;
constexpr u32 OVERLAY_ENTRY = 0x09d1a298;

// %g keeps six significant digits, so 1.5f * 0.15f reads 0.225 and smaller differences go
// unnoticed.
std::string f(f32 v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

class ImpactTest : public TaskClassTest {
 protected:
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    // Equal area IDs here and at the effect's +24 put the effect in the current area.
    psp_store_u16(STATE + 0x6AF0E, 5);
    psp_store_u16(OBJECT + 24, 5);
    psp_store_u32(OBJECT + 16, OWNER);
    // The owner's kind indexes the sound bytes, so a test that changes it must also fill the new
    // kind's entry with the 2 the sound fake expects.
    psp_store_u8(OWNER + 488, 3);
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 3, 2);
    // The bits above the low 16 must be dropped: the log shows 1234 and 5678.
    psp_store_u32(OBJECT + 144, 0x11234);
    psp_store_u32(OBJECT + 148, 0x25678);
    fake_fn(game::eboot::object_sound_flags::address, [this] { reg(R_V0) = 0x21; });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 2u);
      EXPECT_EQ(reg(R_A3), 0x21u);
      EXPECT_EQ(reg(R_T1), OBJECT + 64);
      log("sound " + str(reg(R_A1)) + " " + str(reg(R_T2)));
    });
    fake_fn(gt::spawn_task_object_12::address, [this] {
      EXPECT_EQ(reg(R_A1), OWNER);
      EXPECT_EQ(reg(R_A2), POINT);
      log("follow " + str(reg(R_A3)));
    });
    fake_fn(game::game_sub::spawn_class0e_at_position::address, [this] {
      log("c0e " + str(reg(R_A1)) + " " + f(guest_regs.f[12]));
    });
    // Logged as yaw, code, byte, size; the three fakes with a suffix log the code first.
    fake_fn(game::game_sub::spawn_class11_at_position::address, [this] {
      EXPECT_EQ(reg(R_A0), POINT);
      log("c11 " + hex(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + f(guest_regs.f[12]));
      guest_regs.f[12] = -1.0f;  // caller-saved: the next spawn must set its own size
    });
    fake_fn(game::game_sub::spawn_class11_at_position_b::address, [this] {
      log("c11b " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + f(guest_regs.f[12]));
    });
    fake_fn(game::game_sub::spawn_class11_at_position_c::address, [this] {
      log("c11p " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + str(reg(R_T0)) + " " +
          f(guest_regs.f[12]));
    });
    fake_fn(game::game_sub::spawn_debris_burst::address, [this] { log("b " + hex(reg(R_A1)) + " " + f(guest_regs.f[12])); });
    fake_fn(game::eboot::camera_shake_start_at::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), POINT);
      log("camera " + str(reg(R_A1)));
    });
    fake_fn(OVERLAY_ENTRY, [this] {
      EXPECT_EQ(reg(R_A0), POINT);
      log("overlay " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + f(guest_regs.f[12]));
    });
    fake_fn(game::game_sub::spawn_class11_at_position_d::address, [this] {
      EXPECT_EQ(reg(R_A0), POINT);
      log("c11d " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " + str(reg(R_T0)) + " " +
          f(guest_regs.f[12]));
    });
  }
  Events impact(u32 kind, u32 mode, u32 at) {
    psp_store_u8(OBJECT + 13, kind);
    // The head refuses kinds from 42 up before it loads an entry, so none is written for them.
    if (kind < 42) psp_store_u32(IMPACT_CASES + 4 * kind, at);
    reg(R_A0) = OBJECT;
    reg(R_A1) = mode;
    reg(R_A2) = POINT;
    run(gt::task_effect_impact::address);
    return take();
  }
  void elsewhere() { psp_store_u16(OBJECT + 24, 6); }
};

TEST_F(ImpactTest, KindOutsideTheTable) { EXPECT_EQ(impact(42, 0, 0), (Events{})); }

// The burst: its size and follow-up kind by kind, variant and owner; the sound and three effects
// in the current area; mode 2 the follow-up, mode 0 also effect b, effect 11 and the camera
// (not for kind 24), mode 1 nothing more.
TEST_F(ImpactTest, Class0eBurst) {
  EXPECT_EQ(impact(5, 0, BURST), (Events{"sound 37 14", "c0e 1 " + f(1.5f * 0.15f), "c11 5678 4 0 " + f(1.5f * 0.15f),
                                         "c11 5678 9 0 1.5", "b 5678 1.5", "c11 5678 11 0 1.5", "camera 2", "follow 1",
                     }));
  EXPECT_EQ(impact(5, 1, BURST),
            (Events{"sound 37 14", "c0e 1 " + f(1.5f * 0.15f), "c11 5678 4 0 " + f(1.5f * 0.15f), "c11 5678 9 0 1.5"}));
  psp_store_u8(OBJECT + 139, 1);
  EXPECT_EQ(impact(24, 2, BURST), (Events{"sound 37 14", "c0e 1 " + f(2.15f * 0.15f), "c11 5678 4 0 " + f(2.15f * 0.15f),
                                          "c11 5678 9 0 2.15", "follow 4"}));
  // Index 4 directly follows the four in-area events, so a follow-up there proves that kind 24
  // skipped the debris, effect 11 and the camera in mode 0.
  EXPECT_EQ(impact(24, 0, BURST)[4], "follow 4");
  psp_store_u8(OWNER + 488, 40);
  psp_store_u8(ACTOR_KIND_SOUND_BYTES + 40, 2);
  // Variant 1 is still set, so the size is 2.15 * 1.5 = 3.225.
  EXPECT_EQ(impact(5, 2, BURST)[3], "c11 5678 9 0 " + f(2.15f * 1.5f));
  EXPECT_EQ(impact(5, 2, BURST)[4], "follow 42");
  // Kinds 11 and 12 are decided before variant and owner are looked at, so owner kind 40 changes
  // nothing.
  for (u32 k : {11u, 12u}) EXPECT_EQ(impact(k, 2, BURST)[4], "follow 18");
  EXPECT_EQ(impact(11, 2, BURST)[3], "c11 5678 9 0 2.25");
  elsewhere();
  EXPECT_EQ(impact(5, 0, BURST), (Events{"follow 42"}));
  EXPECT_EQ(impact(5, 2, BURST), (Events{"follow 42"}));
  EXPECT_EQ(impact(5, 1, BURST), (Events{}));
}

TEST_F(ImpactTest, Class11Cases) {
  // The sound needs bit 1 of the frame counter: 2 has it, 5 (binary 101) does not.
  psp_store_u16(OBJECT + 194, 2);
  EXPECT_EQ(impact(3, 0, CLASS11_13), (Events{"sound 37 1", "c11b 13 3 1"}));
  psp_store_u16(OBJECT + 194, 5);
  EXPECT_EQ(impact(3, 0, CLASS11_13), (Events{"c11b 13 3 1"}));
  EXPECT_EQ(impact(25, 0, CLASS11_5_15),
            (Events{"sound 37 1", "c11 5678 5 1 1.5", "c11p 15 3 5678 1 " + f(1.5f * std::bit_cast<f32>(0x3FB33333u)),
                    "follow 44"}));
  psp_store_u8(OBJECT + 139, 1);
  EXPECT_EQ(impact(25, 0, CLASS11_5_15).at(3), "follow 45");
  EXPECT_EQ(impact(3, 0, CLASS11_5_15),
            (Events{"sound 37 1", "c11 5678 5 0 1", "c11p 15 3 5678 0 " + f(std::bit_cast<f32>(0x3FB33333u)), "follow 24",
}));
  psp_store_u8(OBJECT + 139, 0);
  elsewhere();
  EXPECT_EQ(impact(3, 0, CLASS11_13), (Events{}));
  // Variant 0 gives this kind follow-up 11, where variant 1 gave 24.
  EXPECT_EQ(impact(3, 0, CLASS11_5_15), (Events{"follow 11"}));
}

TEST_F(ImpactTest, OverlayEffectsAndFollowUps) {
  Events want = {"sound 37 1"};
  // The IDs are in call order, with 3 last.
  for (u32 id : {1u, 2u, 4u, 5u, 3u}) want.push_back("overlay " + str(id) + " 1234 5678 2");
  want.push_back("follow 54");
  EXPECT_EQ(impact(40, 0, OVERLAY), want);
  EXPECT_EQ(impact(7, 0, OVERLAY).back(), "follow 50");
  EXPECT_EQ(impact(7, 0, FOLLOW_UP), (Events{"sound 37 1", "follow 51"}));
  // Sound 57, then the cluster case with the kind: sized 1.5 for 26, 1.8 for 27.
  EXPECT_EQ(impact(26, 0, SOUND57), (Events{"sound 57 1", "c11 5678 16 0 1.5",
                                            "c11d 15 3 5678 0 " + f(std::bit_cast<f32>(0x3F99999Au) * 1.5f), "follow 46"}));
  elsewhere();
  EXPECT_EQ(impact(40, 0, OVERLAY), (Events{"follow 54"}));
  EXPECT_EQ(impact(7, 0, FOLLOW_UP), (Events{"follow 51"}));
  // The cluster compares the areas itself, through the field offset in s2.
  EXPECT_EQ(impact(27, 0, SOUND57), (Events{"follow 48"}));
}

}  // namespace
