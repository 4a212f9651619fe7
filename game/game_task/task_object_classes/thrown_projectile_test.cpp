#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 VT_36 = 0x08CA0000, VT_40 = 0x08CA0100;
constexpr u32 SLOT = 0x08CF0000, SOUNDS = 0x08CE0000, RENDER = 0x08CD0000, OBJECTS = 0x08CD8000;
constexpr u32 AREA = 0x21;
constexpr f32 PI = 3.14159265f;

using Events = std::vector<std::string>;

class ThrownProjectileTest : public TaskClassTest {
 protected:
  f32 ground = -1000.0f;
  u32 slot_given = SLOT;
  std::vector<u32> listed;

  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(OBJECT, THROWN_TABLE);
    psp_store_u32(THROWN_TABLE + 36, VT_36);
    psp_store_u32(THROWN_TABLE + 40, VT_40);
    logged(VT_36, "v36", {R_A0});
    logged(VT_40, "v40", {R_A0});
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u16(STATE + 0x6AF0E, AREA);
    psp_store_u16(OBJECT + 24, AREA);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u16(OWNER + 666, AREA);
    logged(gt::task_object_construct::address, "construct", {R_A0});
    logged(gt::task_object_destruct::address, "destruct", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    logged(gt::task_slot_free::address, "free", {R_A0, R_A1});
    logged(gt::task_object_clear_state::address, "reset", {R_A0});
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_object_noop::address, "noop", {R_A0, R_A1});
    logged(gt::task_object_load_record::address, "load", {R_A0, R_A1, R_A2, R_A3});
    fake_fn(gt::task_slot_alloc::address, [this] { reg(R_V0) = slot_given; });
    fake_fn(eb::player_save_list_contains::address, [this] {
      reg(R_V0) = 0;
      for (u32 v : listed) reg(R_V0) |= v == reg(R_A1) ? 1 : 0;
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      log("joint " + hex(reg(R_A0)) + " " + str(reg(R_A2)));
      psp_store_float(reg(R_A1), 1.0f);
      psp_store_float(reg(R_A1) + 4, 12.0f);
      psp_store_float(reg(R_A1) + 8, 3.0f);
    });
    fake_fn(gt::task_object_sound_tag::address, [this] { reg(R_V0) = 0xAC; });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      log("sound " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + hex(reg(R_A3)) + " " +
          hex(reg(R_T0)) + " " + hex(reg(R_T1)) + " " + hex(reg(R_T2)) + " " + hex(reg(R_T3)) + " " +
          hex(psp_load_u32(reg(R_SP))) + hex(psp_load_u32(reg(R_SP) + 4)) + hex(psp_load_u32(reg(R_SP) + 8)));
    });
    fake_fn(game::game_sub::collision_probe_a::address, [this] { guest_regs.f[0] = ground; });
    fake_fn(eb::render_layer_insert::address, [this] {
      log("layer " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + hex(reg(R_A3)));
    });
  }
  void run_on(u32 address) {
    reg(R_A0) = OBJECT;
    run(address);
  }
  static void set_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  static void set_records(std::initializer_list<u32> records) {
    for (u32 r : records) set_record(r, r, r + 1, r + 2);
    set_record(OBJECT + 120, 1, 2, 3);
  }
  static u32 handler() { return psp_load_u32(OBJECT + 120); }
  static f32 fl(u32 at) { return psp_load_float(at); }
  static void put(u32 at, f32 x, f32 y, f32 z) {
    psp_store_float(at, x);
    psp_store_float(at + 4, y);
    psp_store_float(at + 8, z);
  }
  void update() {
    run_on(gt::thrown_projectile_update::address);
  }
};

// ---- frame and set-up ----

TEST_F(ThrownProjectileTest, ConstructDestructAndStopTracking) {
  psp_store_u32(OBJECT, 0);
  run_on(gt::thrown_projectile_construct::address);
  EXPECT_EQ(psp_load_u32(OBJECT), THROWN_TABLE);
  EXPECT_EQ(reg(R_V0), OBJECT);
  take();
  for (u32 flag : {1u, 0u, 0x8000u}) {
    psp_store_u32(OBJECT + 132, SLOT);
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    run(gt::thrown_projectile_destruct::address);
    Events want{"free " + hex(MANAGER) + " " + hex(SLOT), "destruct 8c00000 0"};
    if (flag == 1) want.push_back("delete 8c00000");
    EXPECT_EQ(take(), want);
    EXPECT_EQ(psp_load_u32(OBJECT + 132), SLOT);  // the word is kept
  }
  reg(R_A0) = 0;
  run(gt::thrown_projectile_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u8(OBJECT + 301, 1);
  run_on(gt::thrown_projectile_stop_tracking::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 301), 0u);
}

TEST_F(ThrownProjectileTest, InitByVariant) {
  psp_store_u16(OWNER + 486, 0x0409);
  psp_store_u16(OWNER + 666, 0x66);
  psp_store_u32(OWNER + 500, 0x12345);
  put(OWNER + 512, 5.0f, 2.0f, 7.0f);
  psp_store_float(OWNER + 524, 1.0f);
  const struct {
    u32 variant;
    f32 vertical;
  } cases[] = {{0, 0.0f}, {1, -12.0f}, {2, 20.0f}, {3, 0.0f}};
  for (const auto& c : cases) {
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, 0);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, 0);
    pattern_fill(OBJECT + 4, 300);  // all but the table: each field the init clears shows
    psp_store_u8(OBJECT + 15, 9);
    psp_store_u16(OBJECT + 194, 7);
    psp_store_u32(OBJECT + 148, 0x1234);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = 0x100 | c.variant;
    reg(R_A3) = 0x105;
    run(gt::thrown_projectile_init::address);
    EXPECT_EQ(take(), (Events{"joint " + hex(OWNER) + " 18"}));
    EXPECT_EQ(psp_load_u8(OBJECT + 12), 28u);
    EXPECT_EQ(psp_load_u8(OBJECT + 13), c.variant);
    EXPECT_EQ(psp_load_u8(OBJECT + 21), 9u);
    EXPECT_EQ(psp_load_u8(OBJECT + 15), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 24), 0x66u);
    EXPECT_EQ(psp_load_u32(OBJECT + 152), 0xF000u);
    EXPECT_EQ(psp_load_u16(OBJECT + 194), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 148), 0u);
    EXPECT_EQ(fl(OBJECT + 64), 1.0f);
    EXPECT_EQ(fl(OBJECT + 68), 12.0f);
    EXPECT_EQ(fl(OBJECT + 72), 3.0f);
    EXPECT_EQ(psp_load_u16(OBJECT + 272), 0x2345u);
    EXPECT_EQ(fl(OBJECT + 224), 10.0f);
    EXPECT_EQ(psp_load_u8(OBJECT + 280), 22u);
    EXPECT_EQ(fl(OBJECT + 244), c.vertical) << c.variant;
    EXPECT_EQ(fl(OBJECT + 248), 50.0f);
    EXPECT_EQ(psp_load_u8(OBJECT + 299), 5u);
    EXPECT_EQ(psp_load_u8(OBJECT + 298), 15u);
    EXPECT_EQ(fl(OBJECT + 256), 5.0f);
    EXPECT_EQ(fl(OBJECT + 268), 1.0f);
    EXPECT_EQ(psp_load_u8(OBJECT + 301), 1u);
    EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
    for (const u32 field : {281u, 296u, 300u}) EXPECT_EQ(psp_load_u8(OBJECT + field), 0u) << field;
    EXPECT_EQ(psp_load_u16(OBJECT + 288), 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), 1u);
  }
}

TEST_F(ThrownProjectileTest, StartByThrowKind) {
  const struct {
    u32 kind, variant, countdown;
    bool listed25;
    u32 power;
  } cases[] = {{1, 1, 0, false, 100}, {0, 1, 10, true, 200}, {0, 0, 13, false, 100}, {0, 2, 13, true, 200}};
  psp_store_u32(0x09C08700, 0x7070);
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 299, c.kind);
    psp_store_u8(OBJECT + 13, c.variant);
    psp_store_u8(OBJECT + 138, 2);
    psp_store_u16(OBJECT + 194, 5);
    psp_store_u8(OBJECT + 30, 100);
    psp_store_u8(OBJECT + 20, 1);  // cleared before the row load (whose fake here sets nothing)
    psp_store_u8(OBJECT + 137, 3);
    psp_store_u32(OBJECT + 56, 0x5656);
    listed = c.listed25 ? std::vector<u32>{25} : std::vector<u32>{};
    set_records({0x09C08740, 0x09C08750});
    run_on(gt::thrown_projectile_start::address);
    EXPECT_EQ(take(), (Events{"load 8c00000 " + hex(OWNER) + " 1 9c08738", "serial 8c00000", "v36 8c00000"}));
    EXPECT_EQ(psp_load_u8(OBJECT + 297), c.countdown);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 194), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 30), c.power);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 137), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 56), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 52), 0x7070u);
    EXPECT_EQ(psp_load_u32(SLOT + 48), OBJECT);
    EXPECT_EQ(psp_load_u32(SLOT + 52), 0x09C08740u);
    EXPECT_EQ(handler(), 0x09C08750u);
  }
  psp_store_u8(OBJECT + 30, 200);
  listed = {25};
  run_on(gt::thrown_projectile_start::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 30), 144u);  // 400 as a byte
  take();
  slot_given = 0;
  set_records({0x09C08750});
  run_on(gt::thrown_projectile_start::address);
  EXPECT_EQ(take(), (Events{"load 8c00000 " + hex(OWNER) + " 1 9c08738", "reset 8c00000"}));
  EXPECT_EQ(handler(), 1u);
}

TEST_F(ThrownProjectileTest, FinishAndQueueDraw) {
  psp_store_u32(OBJECT + 132, SLOT);
  psp_store_u8(OBJECT + 20, 1);
  set_records({0x09C087D0});
  run_on(gt::thrown_projectile_finish::address);
  EXPECT_EQ(take(), (Events{"free " + hex(MANAGER) + " " + hex(SLOT)}));
  EXPECT_EQ(psp_load_u32(OBJECT + 132), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  EXPECT_EQ(handler(), 0x09C087D0u);
  psp_store_u32(OBJECT + 132, SLOT);
  for (u32 flag : {0u, 1u}) {
    psp_store_u32(SLOT + 4, 3);
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    run(gt::thrown_projectile_queue_draw::address);
    EXPECT_EQ(take(), (Events{"layer 5 " + hex(SLOT) + " " + hex(SLOT + 32), "noop 8c00000 " + str(flag)}));
    EXPECT_EQ(psp_load_u32(SLOT + 4), flag ? 3u : 7u);
  }
  psp_store_u32(SLOT + 4, 7);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0;
  run(gt::thrown_projectile_queue_draw::address);  // already marked
  EXPECT_EQ(take(), (Events{"noop 8c00000 0"}));
}

// ---- the flight ----

// A returning throw (kind 1) of variant 0 along heading 0 (+z): 25 outbound frames curving
// sideways, then the turn to homing on the 26th with one unit along the local x axis.
TEST_F(ThrownProjectileTest, OutboundThenHoming) {
  psp_store_u8(OBJECT + 299, 1);
  psp_store_float(OBJECT + 248, 50.0f);
  psp_store_u32(OBJECT + 132, SLOT);
  psp_store_u16(OBJECT + 272, 0);
  put(OBJECT + 256, 0.0f, 0.0f, -1000.0f);
  for (int frame = 1; frame <= 25; ++frame) {
    psp_store_u8(OBJECT + 29, 0);
    update();
    EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u) << frame;
    EXPECT_EQ(psp_load_u8(OBJECT + 29), 99u) << frame;  // no recall asked: the longest duration
    EXPECT_EQ(fl(OBJECT + 248), 50.0f - 2.0f * frame);
    EXPECT_EQ(fl(OBJECT + 244), 0.0f);
  }
  // Frame 25 flew forward 0 (the step after its decrement) with a lateral of -A cos(48/50 x pi).
  EXPECT_NEAR(fl(OBJECT + 168), 0.0f, 1e-5f);
  const f32 last_x = fl(OBJECT + 160);
  EXPECT_NEAR(last_x, -3.3333333f * std::cos(48.0f / 50.0f * PI), 1e-4f);
  const f32 x = fl(OBJECT + 64), z = fl(OBJECT + 72);
  const u32 spin = psp_load_u32(OBJECT + 148);
  psp_store_u32(SLOT + 4, 7);
  take();
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 1u);
  EXPECT_NEAR(fl(OBJECT + 276), std::fabs(last_x), 1e-5f);
  EXPECT_NEAR(fl(OBJECT + 64), x + 1.0f, 1e-5f);
  EXPECT_NEAR(fl(OBJECT + 72), z, 1e-5f);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), spin + 0x3000);
  EXPECT_EQ(psp_load_u32(SLOT + 4), 3u);
  EXPECT_EQ(fl(SLOT + 32), fl(OBJECT + 64));
  EXPECT_TRUE(take().empty());  // no tail: no sound
}

// The turn to homing steps one unit along the throw heading's local x axis: a quarter turn sends
// it along -z.
TEST_F(ThrownProjectileTest, HomingTurnFollowsTheHeading) {
  psp_store_u8(OBJECT + 299, 1);
  psp_store_u16(OBJECT + 272, 0x4000);
  // An outbound frame turned to the heading: forward 48 along +x, the lateral along -z.
  psp_store_float(OBJECT + 248, 50.0f);
  put(OBJECT + 64, 10.0f, 20.0f, 30.0f);
  update();
  EXPECT_NEAR(fl(OBJECT + 160), 48.0f, 1e-4f);
  EXPECT_NEAR(fl(OBJECT + 168), 3.3333333f, 1e-4f);  // -(-A cos 0)
  EXPECT_NEAR(fl(OBJECT + 64), 58.0f, 1e-4f);
  EXPECT_NEAR(fl(OBJECT + 72), 33.3333333f, 1e-4f);
  psp_store_float(OBJECT + 248, 0.0f);
  put(OBJECT + 64, 10.0f, 20.0f, 30.0f);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 1u);
  EXPECT_NEAR(fl(OBJECT + 64), 10.0f, 1e-5f);
  EXPECT_NEAR(fl(OBJECT + 72), 29.0f, 1e-5f);
}

// The spin passes a full turn every 5 or 6 frames; each pass requests sound 136 once.
TEST_F(ThrownProjectileTest, SpinSoundPerTurn) {
  psp_store_u8(OBJECT + 299, 1);
  psp_store_float(OBJECT + 248, 50.0f);
  psp_store_u32(OBJECT + 148, 0xF000);
  const std::string sound = "sound " + hex(SOUNDS) + " 1 136 0 ac 0 " + hex(OBJECT + 64) + " 1 000";
  int sounds = 0;
  for (int frame = 1; frame <= 11; ++frame) {
    update();
    const Events got = take();
    const bool passed = ((0xF000 + 0x3000 * frame) >> 16) != ((0xF000 + 0x3000 * (frame - 1)) >> 16);
    EXPECT_EQ(got, passed ? Events{sound} : Events{}) << frame;
    sounds += passed;
  }
  EXPECT_EQ(sounds, 3);
  EXPECT_EQ(psp_load_u8(OBJECT + 296), 0u);
}

// A short throw (kind 0) of variant 2 leaves the outbound state when its countdown runs out and
// drops, steering for 18 frames; landing ends it without a move.
TEST_F(ThrownProjectileTest, ShortThrowDrops) {
  psp_store_u8(OBJECT + 13, 2);
  psp_store_u8(OBJECT + 299, 0);
  psp_store_u8(OBJECT + 297, 1);
  psp_store_float(OBJECT + 244, 20.0f);
  psp_store_float(OBJECT + 248, 50.0f);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 297), 0u);
  EXPECT_EQ(fl(OBJECT + 244), 19.2f);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 3u);
  EXPECT_EQ(psp_load_u8(OBJECT + 297), 18u);
  take();
  // Dropping: the local vector grows by 1.025 after the steering; +297 counts down.
  put(OBJECT + 240, 0.0f, 0.0f, 10.0f);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 297), 17u);
  const f32 len = std::sqrt(fl(OBJECT + 240) * fl(OBJECT + 240) + fl(OBJECT + 244) * fl(OBJECT + 244) +
                            fl(OBJECT + 248) * fl(OBJECT + 248));
  EXPECT_NEAR(len, 10.25f, 1e-3f);
  // The countdown run out: it stays at 0.
  psp_store_u8(OBJECT + 297, 0);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 297), 0u);
  // Landed (within 10 of the ground): the landed state, no move.
  ground = fl(OBJECT + 68) - 10.0f;
  const f32 y = fl(OBJECT + 68);
  set_records({0x09C087B0});
  update();
  EXPECT_EQ(handler(), 0x09C087B0u);
  EXPECT_EQ(fl(OBJECT + 68), y);
  // The time-out after 181 counted frames.
  psp_store_u16(OBJECT + 194, 181);
  set_records({0x09C087A0});
  update();
  EXPECT_EQ(handler(), 0x09C087A0u);
  psp_store_u16(OBJECT + 194, 180);
  ground = -1e9f;
  set_records({0x09C087A0});
  update();
  EXPECT_EQ(handler(), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 181u);
}

// A landed variant-1 drop rests 15 frames without spinning below 15, then takes the rested state
// without moving.
TEST_F(ThrownProjectileTest, LandedVariantOneRests) {
  psp_store_u8(OBJECT + 13, 1);
  psp_store_u8(OBJECT + 138, 3);
  psp_store_u8(OBJECT + 297, 0);
  psp_store_u8(OBJECT + 298, 15);
  put(OBJECT + 240, 0.0f, -3.0f, 2.0f);
  psp_store_float(OBJECT + 68, 5.0f);
  ground = 0.0f;  // within 10: landed on the first frame
  psp_store_u32(OBJECT + 148, 0);
  psp_store_u32(OBJECT + 152, 0);
  set_records({0x09C087C0});
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 300), 1u);
  EXPECT_EQ(fl(OBJECT + 244), 0.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + 298), 14u);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0u);  // 14 / 15 = 0 turns
  EXPECT_NEAR(fl(OBJECT + 248), 2.0f * 0.98f, 1e-6f);
  for (int frame = 2; frame <= 14; ++frame) {
    update();
    EXPECT_EQ(handler(), 1u) << frame;
  }
  const f32 z = fl(OBJECT + 72);
  update();
  EXPECT_EQ(handler(), 0x09C087C0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 298), 0u);
  EXPECT_EQ(fl(OBJECT + 72), z);
  // A rest already over: the countdown stays at 0, not below.
  psp_store_u8(OBJECT + 298, 0);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 298), 0u);
  // With 15 or more frames of rest left the spin still turns 0x3000.
  psp_store_u8(OBJECT + 298, 20);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x3000u);
}

// A variant-1 drop still steering rolls a further 512 each frame.
TEST_F(ThrownProjectileTest, VariantOneDropRolls) {
  psp_store_u8(OBJECT + 13, 1);
  psp_store_u8(OBJECT + 138, 3);
  psp_store_u8(OBJECT + 297, 2);
  put(OBJECT + 240, 0.0f, -3.0f, 2.0f);
  ground = -1e9f;
  psp_store_u32(OBJECT + 152, 0x100);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 297), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 152), 0x300u);
}

// Homing: 22 frames of accelerating turn, then the direct aim with the horizontal speed kept;
// within 80 of the target the arrival state; the vertical pull and the snap to the target height.
TEST_F(ThrownProjectileTest, HomingBackToTheOwner) {
  psp_store_u8(OBJECT + 138, 1);
  psp_store_u8(OBJECT + 280, 1);
  psp_store_float(OBJECT + 224, 30.0f);  // the target's height is the owner's
  put(OWNER + 512, 0.0f, 0.0f, 1000.0f);
  put(OBJECT + 64, 0.0f, 0.0f, 0.0f);
  put(OBJECT + 160, 0.0f, 0.0f, 4.0f);
  psp_store_float(OBJECT + 276, 4.0f);
  psp_store_u8(OBJECT + 301, 1);
  psp_store_u16(OBJECT + 194, 0);
  update();  // k = 1: the turn; +176 = 0.6, ez = 0.6; speed 4 x (0 + 4) / 4 + 0.6
  EXPECT_EQ(psp_load_u8(OBJECT + 280), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 1u);  // the homing frames counted
  EXPECT_NEAR(fl(OBJECT + 168), 4.0f + 0.6f, 1e-5f);
  EXPECT_NEAR(fl(OBJECT + 184), 3.0f, 1e-6f);
  EXPECT_NEAR(fl(OBJECT + 164), -0.16f, 1e-6f);  // at the target's height: the descent
  EXPECT_EQ(fl(OBJECT + 256 + 8), 1000.0f);       // the owner followed
  put(OBJECT + 160, 3.0f, 0.0f, 4.0f);
  update();  // k = 0: aimed at the target with the horizontal speed 5
  EXPECT_EQ(psp_load_u8(OBJECT + 280), 0u);
  EXPECT_NEAR(fl(OBJECT + 160), 0.0f, 1e-5f);
  EXPECT_NEAR(fl(OBJECT + 168), 5.0f, 1e-5f);
  // Below the target: pulled up by 0.48; snapped when within one step.
  psp_store_float(OBJECT + 68, -0.1f);
  psp_store_float(OBJECT + 164, 0.0f);
  update();
  EXPECT_EQ(fl(OBJECT + 68), 0.0f);
  EXPECT_NEAR(fl(OBJECT + 164), 0.48f, 1e-6f);
  // An owner in another area is no longer followed.
  psp_store_u16(OWNER + 666, AREA + 1);
  put(OWNER + 512, 0.0f, 0.0f, 2000.0f);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 301), 0u);
  EXPECT_EQ(fl(OBJECT + 264), 1000.0f);
  // Arrived.
  put(OBJECT + 64, 0.0f, 0.0f, 930.0f);
  set_records({0x09C08770});
  update();
  EXPECT_EQ(handler(), 0x09C08770u);
  psp_store_u16(OBJECT + 194, 181);
  set_records({0x09C08760});
  update();
  EXPECT_EQ(handler(), 0x09C08760u);
  // Arrived again: no height is computed this frame, so no snap to the target's, whatever the
  // frame's words held before (here a height within one step, marked as computed).
  psp_store_u16(OBJECT + 194, 0);
  put(OBJECT + 64, 0.0f, 0.0f, 930.0f);
  psp_store_float(OBJECT + 164, 2.0f);
  const u32 frame = reg(R_SP) - 48;
  psp_store_float(frame + 16, 0.0f);
  psp_store_u32(frame + 20, 1);
  set_records({0x09C08770});
  update();
  EXPECT_EQ(handler(), 0x09C08770u);
  EXPECT_EQ(fl(OBJECT + 68), 2.0f);
}

// The recall: a dropping short throw goes on to virtual +40; any other gets the recall's steps.
TEST_F(ThrownProjectileTest, RecallSetsTheWayBack) {
  psp_store_u8(OBJECT + 299, 0);
  psp_store_u8(OBJECT + 138, 3);
  run_on(gt::thrown_projectile_recall::address);
  EXPECT_EQ(take(), (Events{"v40 8c00000"}));
  EXPECT_EQ(psp_load_u8(OBJECT + 281), 0u);
  psp_store_u8(OBJECT + 138, 0);
  put(OWNER + 512, 0.0f, 10.0f, 0.0f);
  put(OBJECT + 64, 90.0f, 40.0f, 0.0f);  // 94.87 away along +x
  psp_store_float(OBJECT + 224, 20.0f);
  psp_store_u8(OBJECT + 28, 7);
  set_records({0x09C087E0});
  run_on(gt::thrown_projectile_recall::address);
  EXPECT_EQ(take(), (Events{"load 8c00000 " + hex(OWNER) + " 1 9c08738", "v36 8c00000"}));
  EXPECT_EQ(psp_load_u8(OBJECT + 28), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 281), 1u);
  EXPECT_NEAR(fl(OBJECT + 284), std::sqrt(90.0f * 90.0f + 30.0f * 30.0f), 1e-3f);
  EXPECT_EQ(psp_load_u16(OBJECT + 274), 0x4000u);  // heading 0 of +x, plus a quarter turn
  EXPECT_EQ(psp_load_u16(OBJECT + 290), 3u);
  EXPECT_NEAR(fl(OBJECT + 292), 40.0f / 3.0f, 1e-5f);  // |40 - (10 + 20 - 30)| / 3
  EXPECT_EQ(handler(), 0x09C087E0u);
  // From the next frame on the recalled state: the first step swings out, then heads home.
  psp_store_u8(OBJECT + 29, 5);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 2u);
  EXPECT_EQ(psp_load_u8(OBJECT + 29), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 288), 1u);
  // The steps used up: straight home, the homing frames cleared.
  put(OBJECT + 64, 90.0f, 40.0f, 0.0f);
  psp_store_u16(OBJECT + 288, 3);
  psp_store_u8(OBJECT + 280, 5);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 280), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 288), 4u);
  // Closer than 30: one step for the whole height (no division by zero).
  put(OBJECT + 64, 10.0f, 15.0f, 0.0f);  // 11.2 away
  run_on(gt::thrown_projectile_recall::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 290), 0u);
  EXPECT_EQ(fl(OBJECT + 292), 15.0f);
}

// ---- drawing ----

TEST_F(ThrownProjectileTest, DrawInTheArea) {
  const u32 model = OBJECTS + 0x19040;
  logged(eb::model_part_color_set::address, "colour", {R_A0, R_A1, R_A2, R_A3, R_T0});
  logged(eb::model_part_color2_set::address, "colour2", {R_A0, R_A1, R_A2, R_A3, R_T0});
  logged(eb::model_part_alpha_set::address, "alpha", {R_A0, R_A1, R_A2});
  fake_fn(eb::math_atanf::address, [this] { guest_regs.f[0] = std::atan(guest_regs.f[12]); });
  fake_fn(eb::world_matrix_translate_load::address, [this] {
    std::string e = "world " + hex(reg(R_A1));
    for (u32 i = 0; i < 16; ++i) e += " " + std::to_string(static_cast<int>(std::lround(psp_load_float(reg(R_A0) + 4 * i) * 1000)));
    log(e);
  });
  logged(eb::model_draw::address, "draw", {R_A0, R_A1, R_A2, R_A3});
  put(SLOT + 32, 1.0f, 2.0f, 3.0f);
  // Moving along +x, level, no spin or tilt: the heading a quarter turn past +x's 0.
  put(OBJECT + 64, 1.0f, 0.0f, 0.0f);
  put(OBJECT + 160, 1.0f, 0.0f, 0.0f);
  psp_store_u32(OBJECT + 152, 0x1234);
  psp_store_u8(OBJECT + 300, 1);  // landed: no tilt
  reg(R_A0) = OBJECT;
  reg(R_A1) = SLOT;
  run(gt::thrown_projectile_draw::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 152), 0u);
  EXPECT_EQ(take(), (Events{"colour " + hex(model) + " 98 ff ff ff", "colour2 " + hex(model) + " 98 ff ff ff",
                            "alpha " + hex(model) + " 98 ff",
                            "world " + hex(model + 16) + " 0 0 -1000 0 0 1000 0 0 1000 0 0 0 1000 2000 3000 1000",
                            "draw " + hex(model) + " 0 " + hex(OBJECTS + 0x19460) + " 98"}));
  // Climbing at 45 degrees along +x: pitched about X by -atan(1) before the heading.
  put(OBJECT + 80, 0.0f, 0.0f, 0.0f);
  put(OBJECT + 160, 1.0f, 1.0f, 0.0f);
  reg(R_A0) = OBJECT;
  reg(R_A1) = SLOT;
  run(gt::thrown_projectile_draw::address);
  EXPECT_EQ(take()[3], "world " + hex(model + 16) + " 0 0 -1000 0 -707 707 0 0 707 707 0 0 1000 2000 3000 1000");
  // Not moved and no horizontal speed: finite, heading from (0, 0).
  put(OBJECT + 80, 1.0f, 0.0f, 0.0f);
  put(OBJECT + 160, 0.0f, 5.0f, 0.0f);
  reg(R_A0) = OBJECT;
  reg(R_A1) = SLOT;
  run(gt::thrown_projectile_draw::address);
  EXPECT_EQ(take().size(), 5u);
  psp_store_u16(OBJECT + 24, AREA + 1);
  reg(R_A0) = OBJECT;
  reg(R_A1) = SLOT;
  run(gt::thrown_projectile_draw::address);
  EXPECT_TRUE(take().empty());
}

}  // namespace
