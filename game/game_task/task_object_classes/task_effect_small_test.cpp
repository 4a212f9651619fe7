/*
 * Runs the small TaskEffect methods on guest memory, with their callees replaced by fakes that log
 * their arguments. A test writes the object, loads the argument registers, runs one method and
 * compares the whole log, so a missing, extra or misplaced call fails. It then checks the fields
 * in memory, where marker values put in beforehand tell a field that was written from one that was
 * left alone.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

// SOUNDS, NODE_A and NODE_B are compared as pointers; no data is placed behind them.
constexpr u32 SOUNDS = 0x08C94000, NODE_A = 0x08C5A000, NODE_B = 0x08C5B000, ELEMENT = 0x08C5C000;
constexpr u32 JOINT = 0x08C5D000, VT = 0x08CA0000, VT_40 = 0x08CA0100;

using Events = std::vector<std::string>;

class TaskEffectSmallTest : public TaskClassTest {
 protected:
  // Answer of the cosine fake, returned in f0; the method must pass it on in f12 to the level
  // call.
  f32 cosine = 0.0f;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(WORK_AREA_PTR, 0x08C96000);
    logged(gt::task_slot_free::address, "free", {R_A0, R_A1});
    logged(game::eboot::sound_level_byte_set_b::address, "quiet", {R_A0});
    logged(gt::task_object_reset_vector120::address, "reset", {R_A0});
    fake_fn(game::eboot::cosine_to_own_player::address, [this] {
      log("cosine " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
      guest_regs.f[0] = cosine;
    });
    fake_fn(game::eboot::sound_level_byte_set::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      log("level " + std::to_string(guest_regs.f[12]));
    });
    logged(game::eboot::model_draw_flags::address, "flags", {R_A0}, 0x60);
    // Takes nine arguments: eight in a0 to a3 and t0 to t3, the ninth on the stack at sp + 0, read
    // while the caller's frame is still open.
    fake_fn(game::eboot::sound_play_kind_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      log("play " + str(reg(R_A1)) + " " + std::to_string(static_cast<s32>(reg(R_A2))) + " " + hex(reg(R_A3)) + " " +
          str(reg(R_T0)) + " " + hex(reg(R_T1)) + " " + str(reg(R_T2)) + " " + str(reg(R_T3)) + " " +
          str(psp_load_u32(reg(R_SP))));
    });
    logged(game::eboot::random16::address, "random", {R_A1}, 0x1234);
    fake_fn(game::eboot::actor_joint_plus208::address, [this] {
      log("joint " + hex(reg(R_A0)) + " " + hex(reg(R_A1)));
      reg(R_V0) = JOINT;
    });
  }
};

// The release: row 0, each set slot given back and cleared, the receding flag for kinds 0, 6, 11
// and 12 only, then the released state when it is set.
TEST_F(TaskEffectSmallTest, ReleaseGivesBackTheSlots) {
  // A slot of 0 must cause no free. Kinds 5 and 13 sit beside the sounding kinds 6 and 12 and must
  // make no sound call.
  const struct {
    u32 kind, a, b;
    bool state;
  } cases[] = {{0, NODE_A, NODE_B, true}, {6, 0, NODE_B, false}, {5, NODE_A, 0, true}, {12, 0, 0, true},
               {11, 0, 0, false},         {13, 0, 0, false}};
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_u8(OBJECT + 20, 4);
    psp_store_u32(OBJECT + 132, c.a);
    psp_store_u32(OBJECT + 276, c.b);
    // Three zero words count as no state, and then the 7s at +120 must survive; otherwise the
    // second word, 0x41, lands at +124.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(TASK_EFFECT_SMALL_RELEASED_STATE + 4 * i, c.state ? 0x40 + i : 0);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECT + 120 + 4 * i, 7);
    reg(R_A0) = OBJECT;
    run(gt::task_effect_release::address);
    Events want;
    if (c.a) want.push_back("free " + hex(MANAGER) + " " + hex(NODE_A));
    if (c.b) want.push_back("free " + hex(MANAGER) + " " + hex(NODE_B));
    if (c.kind == 0 || c.kind == 6 || c.kind == 11 || c.kind == 12) want.push_back("quiet " + hex(SOUNDS));
    EXPECT_EQ(take(), want) << c.kind;
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 132), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 276), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 124), c.state ? 0x41u : 7u);
  }
}

// The forwarders go through the object's table: the word at OBJECT gives VT, and the word at VT +
// 40 gives VT_40. Registers a1 and a2 must arrive untouched. The reset handler passes the effect
// on, and the nop calls nothing.
TEST_F(TaskEffectSmallTest, Defaults) {
  psp_store_u32(OBJECT, VT);
  psp_store_u32(VT + 40, VT_40);
  fake_fn(VT_40, [this] { log("v40 " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2))); });
  for (u32 f : std::initializer_list<u32>{gt::task_object_forward_virtual40_a::address,
                                          gt::task_object_forward_virtual40_b::address,
                                          gt::task_object_forward_virtual40_c::address}) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = 0x11;
    reg(R_A2) = 0x22;
    run(f);
    EXPECT_EQ(take(), (Events{"v40 " + hex(OBJECT) + " 11 22"}));
  }
  reg(R_A0) = OBJECT;
  run(gt::task_effect_reset_handler::address);
  EXPECT_EQ(take(), (Events{"reset " + hex(OBJECT)}));
  run(gt::task_object_nop::address);
  EXPECT_TRUE(take().empty());
}

// The kind's sound: the receding flag from the cosine, the owner kind's sound with its bank,
// flags and the variant, then the element's counter and angle by its mode.
TEST_F(TaskEffectSmallTest, PlayKindSoundByElementMode) {
  psp_store_u32(OBJECT + 16, OWNER);
  psp_store_u8(OWNER + 488, 9);
  psp_store_u8(ACTOR_KIND_SOUND_BYTES + 9, 0xFE);
  psp_store_u8(OBJECT + 139, 3);
  // Modes 0 to 3 set the counter to 1 and mode 4 sets it to -1; modes 1, 3 and 4 also draw a new
  // angle. Mode 5 and 0xFF, which reads as -1, match no branch and leave the 0x55 and 0x77 in
  // place.
  const struct {
    u32 mode;
    u32 counter, angle;
    bool random;
  } cases[] = {{4, 0xFFFF, 0x1234, true}, {3, 1, 0x1234, true}, {1, 1, 0x1234, true}, {2, 1, 0x77, false},
               {0, 1, 0x77, false},        {5, 0x55, 0x77, false}, {0xFF, 0x55, 0x77, false}};
  for (const auto& c : cases) {
    psp_store_u8(ELEMENT + 16, c.mode);
    psp_store_u16(ELEMENT + 18, 0x55);
    psp_store_u16(ELEMENT + 24, 0x77);
    cosine = -0.5f;
    reg(R_A0) = OBJECT;
    reg(R_A1) = ELEMENT;
    run(gt::task_effect_play_kind_sound::address);
    // The play entry in order: owner kind 9, the signed byte 0xFE as -2, draw flags 60 in hex from
    // the fake, variant 3, the effect's position, 32, 0, and 0 from the stack.
    Events want{"cosine " + hex(OBJECT + 160) + " " + hex(OBJECT + 64), "level -0.500000", "flags " + hex(OWNER),
                "play 9 -2 60 3 " + hex(OBJECT + 64) + " 32 0 0"};
    if (c.random) want.push_back("random 1");
    EXPECT_EQ(take(), want) << c.mode;
    EXPECT_EQ(psp_load_u16(ELEMENT + 18), c.counter) << c.mode;
    EXPECT_EQ(psp_load_u16(ELEMENT + 24), c.angle) << c.mode;
  }
}

// On the owner's joint: the kind's offset through the joint's axes plus its position (fourth
// word kept, the copy at +80), and the heading of its forward axis plus the offset turns (kind 1
// variant 1: the pitch instead).
TEST_F(TaskEffectSmallTest, AttachToOwnerJoint) {
  psp_store_u32(OBJECT + 16, OWNER);
  psp_store_u16(OBJECT + 280, 0xFFFD);
  psp_store_u32(OBJECT + 76, 0x4321);
  const f32 axes[3][3] = {{0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}};  // forward along -x
  for (u32 k = 0; k < 3; ++k) {
    for (u32 j = 0; j < 3; ++j) psp_store_float(JOINT + 16 * k + 4 * j, axes[k][j]);
  }
  for (u32 j = 0; j < 3; ++j) psp_store_float(JOINT + 48 + 4 * j, 100.0f * (j + 1));
  psp_store_u8(OBJECT + 13, 2);
  for (u32 j = 0; j < 3; ++j) psp_store_float(JOINT_OFFSETS + 24 + 4 * j, 1.0f + j);  // (1, 2, 3)
  // The yaw path adds the byte at +291 and the pitch path the one at +273, each times 256;
  // different values show which was used.
  psp_store_u8(OBJECT + 291, 0x40);
  psp_store_u8(OBJECT + 273, 0x10);
  psp_store_u32(OBJECT + 144, 0x999);
  reg(R_A0) = OBJECT;
  run(gt::task_effect_attach_to_owner_joint::address);
  EXPECT_EQ(take(), (Events{"joint " + hex(OWNER) + " fffffffd"}));
  EXPECT_EQ(psp_load_float(OBJECT + 64), 100.0f - 3.0f);  // row0 . o = -3
  EXPECT_EQ(psp_load_float(OBJECT + 68), 200.0f + 2.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 72), 300.0f - 1.0f);
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(OBJECT + 80 + i), psp_load_u32(OBJECT + 64 + i));
  EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x4321u);
  // Only the heading is cut to 16 bits, not the sum, so the stored yaw can pass a full turn:
  // 0x4000 + 0xC001 = 0x10001.
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 65537u);  // 0x40 x 256 + 0xC001
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 0x999u);
  // along +z: yaw 0
  psp_store_float(JOINT + 32, 0.0f);
  psp_store_float(JOINT + 40, 1.0f);
  reg(R_A0) = OBJECT;
  run(gt::task_effect_attach_to_owner_joint::address);
  take();
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x4000u);
  // kind 1 variant 1: the pitch of a forward axis tilted down by 45 degrees
  psp_store_u8(OBJECT + 13, 1);
  psp_store_u8(OBJECT + 139, 1);
  // The forward axis is now (0, -1, 1): atan2(1, 1) is 45 degrees, or 8192 units, and 4096 + 8192
  // = 12288.
  psp_store_float(JOINT + 36, -1.0f);
  psp_store_u32(OBJECT + 148, 0x777);
  reg(R_A0) = OBJECT;
  run(gt::task_effect_attach_to_owner_joint::address);
  take();
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x777u);
  const u32 pitch = psp_load_u32(OBJECT + 144);
  EXPECT_NEAR(static_cast<f64>(pitch), 0x1000 + 8192.0, 2.0);  // 0x10 x 256 + an eighth of a turn
  psp_store_u8(OBJECT + 139, 0);  // kind 1 variant 0 takes the yaw path
  reg(R_A0) = OBJECT;
  run(gt::task_effect_attach_to_owner_joint::address);
  take();
  // The pitch of the run before must still be there, while the yaw replaces 0x777.
  EXPECT_EQ(psp_load_u32(OBJECT + 144), pitch);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x4000u);
}

}  // namespace
