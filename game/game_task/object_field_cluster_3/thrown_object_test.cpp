/*
 * Runs the thrown object's guest functions against records laid out by hand in guest memory and
 * checks what they write and which callees they reach. The base fixture stores the global pointers
 * the code follows, and three derived fixtures add the fakes and starting fields for drawing,
 * launching and animating. Callees are replaced by fakes that check their argument registers and
 * either append to a shared log or copy what the pointers lead to. Table-driven tests reuse one
 * fixture for several cases, so each case has to reset the fields, log or captures it depends on
 * before it calls the function.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/object_field_cluster_3/thrown_object.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

// The record bases lie 0x10000 apart. OM + 0x19040 comes to 0x08A49040, which is already past the
// GE base, so the tests compare that address with arguments but store nothing through it.
constexpr u32 OBJ = 0x08A00000;
constexpr u32 THROWER = 0x08A10000;
constexpr u32 SLOT = 0x08A20000;
constexpr u32 OM = 0x08A30000;
constexpr u32 GE = 0x08A40000;
constexpr u32 CAMERA = 0x08A50000;
constexpr u32 GAME_STATE = 0x08A60000;
constexpr u32 WORK_AREA = 0x08A70000;
constexpr u32 RENDER_SYSTEM = 0x08A80000;
constexpr u32 TABLE = 0x08A90000;
constexpr u32 SLOT40 = 0x08AA0000;
// These three callees are reached by bare address, and the tests that get to them put a fake
// there.
constexpr u32 SPAWN_CLASS21_C = 0x09CAD4A8;
constexpr u32 RESET_VECTOR120 = 0x09B672F8;
constexpr u32 NOOP_TASK_OBJECT_METHOD = 0x09B671B0;

// Angles count 65,536 units to a turn: 16384 gives 90 degrees, then about 1.5708. The chain of
// float operations is kept in this order because the launch and animate tests compare results with
// exact equality, and folding the constants could change the last bit.
f32 radians(f32 units) { return units * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f; }

}  // namespace

// Base fixture: global pointers, an object with a method table, and an identity facing matrix.
// Derived fixtures call this SetUp first and then add their own fakes.
class ThrownObjectTest : public GuestTest {
 protected:
  // Fakes append here in call order, so one comparison checks both which calls were made and their
  // sequence.
  std::vector<std::string> log;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gt::kit_register_module);
    psp_store_u32(0x09D19760, OM);
    // This word is the write cursor of the display list. It starts at GE and the code moves it
    // forward, which is how ge_words() knows where the output ends.
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    // The object points to TABLE, and the word 40 bytes into it holds SLOT40, so a method that
    // calls through that entry lands on the fake placed there.
    psp_store_u32(OBJ + TASK_OBJECT_VTABLE, TABLE);
    psp_store_u32(TABLE + 40, SLOT40);
    // The camera's facing matrix: identity unless a test turns it.
    for (u32 i = 0; i < 4; ++i) psp_store_float(CAMERA + 3200 + 20 * i, 1.0f);
    // Logging both arguments lets the queue test see that the base version gets the object and the
    // unmodified flag.
    fake_fn(NOOP_TASK_OBJECT_METHOD, [this] { log.push_back("noop " + hex(reg(R_A0)) + " " + hex(reg(R_A1))); });
  }
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }
  // Collects the words between GE and the current cursor, cursor excluded, so the result is empty
  // when the code has emitted nothing.
  std::vector<u32> ge_words() {
    std::vector<u32> w;
    for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
};

TEST_F(ThrownObjectTest, ForwardersPassEverythingToSlot40) {
  // All four entry points must behave the same, so they share one fake and one set of
  // expectations.
  const u32 FORWARDERS[] = {gt::object_forward_slot40_a::address, gt::object_forward_slot40_b::address,
                            gt::object_forward_slot40_c::address, gt::object_forward_slot40_d::address};
  // Distinct marker values in a1 to a3 would expose a swapped or overwritten argument, and the
  // 0x5EED result shows that the return value travels back too.
  fake_fn(SLOT40, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OBJ);
    EXPECT_EQ(guest_regs.r[R_A1], 0xDEAD0001u);
    EXPECT_EQ(guest_regs.r[R_A2], 0xDEAD0002u);
    EXPECT_EQ(guest_regs.r[R_A3], 0xDEAD0003u);
    guest_regs.r[R_V0] = 0x5EED;
  });
  for (const u32 f : FORWARDERS) {
    SCOPED_TRACE(hex(f));
    reg(R_A0) = OBJ;
    reg(R_A1) = 0xDEAD0001;
    reg(R_A2) = 0xDEAD0002;
    reg(R_A3) = 0xDEAD0003;
    // Cleared before each call so that a result left by the previous forwarder cannot satisfy the
    // check.
    reg(R_V0) = 0;
    call(f);
    EXPECT_EQ(reg(R_V0), 0x5EEDu);
  }
  EXPECT_EQ(calls(SLOT40), 4u);
}

TEST_F(ThrownObjectTest, ResetVectorAndNoop) {
  // The 7 in a3 must arrive unchanged, so the wrapper may not use that register before it hands
  // over.
  fake_fn(RESET_VECTOR120, [] { EXPECT_EQ(guest_regs.r[R_A0], OBJ); EXPECT_EQ(guest_regs.r[R_A3], 7u); });
  reg(R_A0) = OBJ;
  reg(R_A3) = 7;
  call(gt::thrown_object_reset_vector::address);
  EXPECT_EQ(calls(RESET_VECTOR120), 1u);
  // The no-op must leave even the result register alone, so the marker has to survive the call.
  reg(R_V0) = 0x1234;
  call(gt::thrown_object_noop::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

// Bit 4 of the slot's flags is the mark: 3 becomes 7 when a1's low byte is zero, and a slot that
// already holds 7 is skipped. The value 0x100 has a zero low byte and therefore marks just as 0
// does.
TEST_F(ThrownObjectTest, QueueDrawByFlagAndMark) {
  struct Case {
    bool slot;
    u32 flags, a1;
    bool queued;
    u32 flags_after;
  };
  const Case CASES[] = {
      {false, 0, 0, false, 0},        // no slot: only the base version
      {true, 3, 0, true, 7},          // flag 0 marks the slot
      {true, 3, 0x100, true, 7},      // only the low byte counts
      {true, 3, 1, true, 3},          // a non-zero flag queues without marking
      {true, 7, 0, false, 7},         // a marked slot is not queued
  };
  // The queue gets the slot as the item and slot + 32 as its point, the same three floats the draw
  // tests use as the object's translation.
  fake_fn(eb::render_queue_insert_by_depth::address, [this] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 7u);
    EXPECT_EQ(reg(R_A2), SLOT);
    EXPECT_EQ(reg(R_A3), SLOT + 32);
    EXPECT_EQ(reg(R_T0), 0u);
    log.push_back("queue");
  });
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.slot << " " << c.flags << " " << c.a1);
    log.clear();
    // A zero draw entry stands for an object without a slot. SLOT's flags are still written and
    // checked, which shows they stay untouched in that case.
    psp_store_u32(OBJ + TASK_OBJECT_DRAW_ENTRY, c.slot ? SLOT : 0);
    psp_store_u32(SLOT + TASK_SLOT_FLAGS, c.flags);
    reg(R_A0) = OBJ;
    reg(R_A1) = c.a1;
    call(gt::thrown_object_queue_draw::address);
    std::vector<std::string> want;
    if (c.queued) want.push_back("queue");
    // The base version runs in every case, after any queueing, and gets the whole of a1: the 0x100
    // case must log 100 and not the truncated byte.
    want.push_back("noop " + hex(OBJ) + " " + hex(c.a1));
    EXPECT_EQ(log, want);
    EXPECT_EQ(psp_load_u32(SLOT + TASK_SLOT_FLAGS), c.flags_after);
  }
}

// Sets up an object whose area matches the current one, with a different scale on each axis so
// that a mixed-up axis shows in the matrix. The model calls are logged and the matrix is captured.
class ThrownObjectDrawTest : public ThrownObjectTest {
 protected:
  std::vector<f32> matrix;
  void SetUp() override {
    ThrownObjectTest::SetUp();
    psp_store_u16(OBJ + TASK_OBJECT_AREA_ID, 12);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 12);
    psp_store_float(OBJ + THROWN_OBJECT_SCALE, 2.0f);
    psp_store_float(OBJ + THROWN_OBJECT_SCALE + 4, 3.0f);
    psp_store_float(OBJ + THROWN_OBJECT_SCALE + 8, 4.0f);
    psp_store_float(SLOT + 32, 10.0f);
    psp_store_float(SLOT + 36, 20.0f);
    psp_store_float(SLOT + 40, 30.0f);
    fake_fn(eb::world_matrix_translate_load::address, [this] {
      EXPECT_EQ(reg(R_A1), OM + 0x19040 + 16);
      // The sixteen floats are copied while the call is running, so the test does not depend on
      // the caller's buffer lasting beyond it.
      for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
      log.push_back("matrix");
    });
    // Builds a fake for one model setter. With colour set, a3 and t0 join the log line as the
    // remaining two components; otherwise they are left out because those setters are checked on
    // a1 and a2 alone. The captures are by value since the returned lambda outlives this call.
    const auto part = [this](const char* what, bool colour) {
      return [this, what, colour] {
        EXPECT_EQ(reg(R_A0), OM + 0x19040);
        std::string s = std::string(what) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2));
        if (colour) s += " " + std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0));
        log.push_back(s);
      };
    };
    fake_fn(eb::model_set_word4::address, part("word4", false));
    fake_fn(eb::model_part_color_set::address, part("colour", true));
    fake_fn(eb::model_part_color2_set::address, part("colour2", true));
    fake_fn(eb::model_part_alpha_set::address, part("alpha", false));
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), OM + 0x19040);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), OM + 0x19460);
      log.push_back("draw " + std::to_string(reg(R_A3)));
    });
  }
  void draw() {
    // Rewinds the list cursor so that ge_words() returns just the words of this draw.
    psp_store_u32(0x089CC000, GE);
    reg(R_A0) = OBJ;
    reg(R_A1) = SLOT;
    call(gt::thrown_object_draw_item::address);
  }
};

// Object area 13 against current area 12 must end the draw before any model call and before the
// first display list word.
TEST_F(ThrownObjectDrawTest, OtherAreaDrawsNothing) {
  psp_store_u16(OBJ + TASK_OBJECT_AREA_ID, 13);
  draw();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(ge_words().empty());
}

TEST_F(ThrownObjectDrawTest, OrangeTranslucentBracketedByDepthAndAlpha) {
  draw();
  const std::vector<std::string> want = {"matrix", "word4 96 2", "colour 96 255 149 0", "colour2 96 255 149 0",
                                         "alpha 96 192", "draw 96"};
  // The exact sequence matters: matrix and part settings come before the draw, and each of them
  // names the same part, 96.
  EXPECT_EQ(log, want);
  // The two 0xE7 words sit between the two 0xDB words, so the state set first is changed back
  // last.
  const std::vector<u32> ge = {0xDBFF0006, 0xE7000001, 0xE7000000, 0xDBFF8007};
  EXPECT_EQ(ge_words(), ge);
  // No roll, identity camera: diag(2, 3, 4) at the slot's point.
  const std::vector<f32> m = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 20, 30, 1};
  EXPECT_EQ(matrix, m);
}

TEST_F(ThrownObjectDrawTest, RollThenFaceTheCamera) {
  psp_store_u16(OBJ + THROWN_OBJECT_ROLL, 0x4000);  // a quarter turn about z
  // The camera swaps x and z (rows (0,0,1), (0,1,0), (1,0,0)); its fourth column and row are
  // ignored.
  for (u32 i = 0; i < 16; ++i) psp_store_float(CAMERA + 3200 + 4 * i, 9.0f);
  const f32 C[3][3] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) psp_store_float(CAMERA + 3200 + 16 * i + 4 * j, C[i][j]);
  }
  draw();
  ASSERT_EQ(matrix.size(), 16u);
  // For a quarter turn the sine is about 1 and the cosine about 0. The x row then ends as roughly
  // 2 along y, the y row as -3 along z, and the z row as 4 along x. Rolling after facing the
  // camera would give a different matrix, so this fixes the order.
  const f32 s = gt::vec::vsin(radians(16384.0f)), c = gt::vec::vcos(radians(16384.0f));
  // diag(2,3,4) x Rz: rows (2c, 2s, 0), (-3s, 3c, 0), (0, 0, 4); x C swaps columns 0 and 2.
  const f32 want[16] = {0, 2 * s, 2 * c, 0, 0, 3 * c, -3 * s, 0, 4, 0, 0, 0, 10, 20, 30, 1};
  for (u32 i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    // Compared with a small tolerance, as the chained products may round differently from the
    // expected expressions.
    EXPECT_FLOAT_EQ(matrix[i], want[i]);
  }
}

// Adds a joint lookup that returns a fixed point and records which joint was asked for.
class ThrownObjectLaunchTest : public ThrownObjectTest {
 protected:
  // Stays 0 if the lookup is not called, which the case table uses to mean that no joint was read.
  u32 joint = 0;
  void SetUp() override {
    ThrownObjectTest::SetUp();
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), THROWER);
      joint = reg(R_A2);
      psp_store_float(reg(R_A1), 1.5f);
      psp_store_float(reg(R_A1) + 4, 2.5f);
      psp_store_float(reg(R_A1) + 8, 3.5f);
      psp_store_float(reg(R_A1) + 12, 99.0f);  // w is not copied
    });
  }
};

// Variant 0 takes its position from the thrower's joint: 11 for kind 79, 6 for the others tried.
// Kinds 78 and 80 show that 79 is matched exactly and not as a range limit. Variants 1 and 2 keep
// the position they already have.
TEST_F(ThrownObjectLaunchTest, JointByKindAndPositionByVariant) {
  struct Case {
    u8 kind, variant;
    u32 joint;  // 0: none read
  };
  const Case CASES[] = {{79, 0, 11}, {0, 0, 6}, {78, 0, 6}, {80, 0, 6}, {79, 1, 0}, {0, 2, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << int(c.kind) << " " << int(c.variant));
    joint = 0;
    psp_store_u8(THROWER + 488, c.kind);
    psp_store_u8(OBJ + TASK_OBJECT_KIND, c.variant);
    // The -7 filler marks all four components, so a skipped lookup leaves x, y and z at -7, and w
    // must stay there in every case.
    for (u32 i = 0; i < 16; i += 4) psp_store_float(OBJ + TASK_OBJECT_POSITION + i, -7.0f);
    // Four distinct words, of which three must land at object + 144 to 152. The integer patterns
    // also show that the copy keeps the bits as they are.
    psp_store_u32(THROWER + 496, 0x11111111);
    psp_store_u32(THROWER + 500, 0x2000);
    psp_store_u32(THROWER + 504, 0x33333333);
    psp_store_u32(THROWER + 508, 0x44444444);
    psp_store_u32(OBJ + 156, 0x5EED);  // only three words are copied
    psp_store_float(OBJ + THROWN_OBJECT_SPEED, 1.0f);
    reg(R_A0) = OBJ;
    reg(R_A1) = THROWER;
    call(gt::thrown_object_launch_from::address);
    EXPECT_EQ(joint, c.joint);
    const f32 x = c.joint ? 1.5f : -7.0f, y = c.joint ? 2.5f : -7.0f, z = c.joint ? 3.5f : -7.0f;
    EXPECT_EQ(psp_load_float(OBJ + TASK_OBJECT_POSITION), x);
    EXPECT_EQ(psp_load_float(OBJ + TASK_OBJECT_POSITION + 4), y);
    EXPECT_EQ(psp_load_float(OBJ + TASK_OBJECT_POSITION + 8), z);
    EXPECT_EQ(psp_load_float(OBJ + TASK_OBJECT_POSITION + 12), -7.0f);
    EXPECT_EQ(psp_load_u32(OBJ + 144), 0x11111111u);
    EXPECT_EQ(psp_load_u32(OBJ + 148), 0x2000u);
    EXPECT_EQ(psp_load_u32(OBJ + 152), 0x33333333u);
    EXPECT_EQ(psp_load_u32(OBJ + 156), 0x5EEDu);
    EXPECT_EQ(psp_load_float(OBJ + THROWN_OBJECT_LAUNCH + 12), 1.0f);
  }
}

// The velocity is (sin, 0, cos) of the angle times the speed, with 1 in the fourth component. The
// angle is the thrower's signed 32-bit yaw plus the object's unsigned 16-bit offset: 0xFFFFF000 is
// -4096, and adding 61440 gives 57344.
TEST_F(ThrownObjectLaunchTest, VelocityAlongYawPlusOffsetAtSpeed) {
  struct Case {
    u32 yaw;
    u16 offset;
    f32 angle;  // the signed 32-bit sum
  };
  const Case CASES[] = {
      {0, 0, 0.0f},
      {0x4000, 0, 16384.0f},
      {0x2000, 0x2000, 16384.0f},            // the offset adds
      {0xC000, 0x8000, 81920.0f},            // past one turn, not wrapped to 16 bits
      {0xFFFFC000, 0, -16384.0f},            // the yaw word read signed
      {0xFFFFF000, 0xF000, 57344.0f},        // a negative yaw plus an unsigned offset
  };
  // Variant 1 reads no joint, which leaves the position out of this test.
  psp_store_u8(OBJ + TASK_OBJECT_KIND, 1);
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.yaw << " + " << c.offset);
    psp_store_u32(THROWER + 500, c.yaw);
    psp_store_u16(OBJ + THROWN_OBJECT_YAW_OFFSET, c.offset);
    psp_store_float(OBJ + THROWN_OBJECT_SPEED, 3.0f);
    // A non-zero y is planted so the check below proves that the launch clears it.
    psp_store_float(OBJ + THROWN_OBJECT_LAUNCH + 4, 5.0f);
    reg(R_A0) = OBJ;
    reg(R_A1) = THROWER;
    call(gt::thrown_object_launch_from::address);
    const f32 a = radians(c.angle);
    // Exact equality also guards the unwrapped sum: 81920 and 16384 are the same direction, but
    // their float sines need not agree to the last bit.
    EXPECT_EQ(psp_load_float(OBJ + THROWN_OBJECT_LAUNCH), gt::vec::vsin(a) * 3.0f);
    EXPECT_EQ(psp_load_float(OBJ + THROWN_OBJECT_LAUNCH + 4), 0.0f);
    EXPECT_EQ(psp_load_float(OBJ + THROWN_OBJECT_LAUNCH + 8), gt::vec::vcos(a) * 3.0f);
    EXPECT_EQ(psp_load_float(OBJ + THROWN_OBJECT_LAUNCH + 12), 1.0f);
  }
}

// Fakes the scale lookup, the random source and the trail spawn, recording the lookup times and
// the complete argument list of each spawn.
class ThrownObjectAnimateTest : public ThrownObjectTest {
 protected:
  // One spawn call: six plain register arguments, two vectors passed by pointer in t2 and t3, then
  // four stack words, of which the first two point to vectors and the last two are record
  // addresses.
  struct Trail {
    std::vector<u32> regs;   // a0..a3, t0, t1
    std::vector<f32> t2, t3, zero, angle;
    std::vector<u32> records;
  };
  std::vector<Trail> trails;
  std::vector<f32> times;
  u32 random_value = 0x4000;
  void SetUp() override {
    ThrownObjectTest::SetUp();
    fake_fn(eb::game_data_lookup_entry_a::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 0x09C0B758u);
      EXPECT_EQ(reg(R_A2), OBJ + THROWN_OBJECT_SCALE);
      times.push_back(guest_regs.f[12]);
      // The fake writes 1, 2, 3 straight into the object's scale, and the code then multiplies
      // them by the size. As the lookup rewrites the fields on each call, the size does not
      // accumulate from frame to frame.
      psp_store_float(reg(R_A2), 1.0f);
      psp_store_float(reg(R_A2) + 4, 2.0f);
      psp_store_float(reg(R_A2) + 8, 3.0f);
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = random_value;
    });
    fake_fn(SPAWN_CLASS21_C, [this] {
      // Reads the pointed-to vectors during the call, since the caller may keep them in its own
      // stack frame.
      const auto vec4 = [](u32 a) {
        return std::vector<f32>{psp_load_float(a), psp_load_float(a + 4), psp_load_float(a + 8), psp_load_float(a + 12)};
      };
      const u32 sp = reg(R_SP);
      trails.push_back({{reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)},
                        vec4(reg(R_T2)),
                        vec4(reg(R_T3)),
                        vec4(psp_load_u32(sp)),
                        vec4(psp_load_u32(sp + 4)),
                        {psp_load_u32(sp + 8), psp_load_u32(sp + 12)}});
    });
    psp_store_float(OBJ + THROWN_OBJECT_SIZE, 2.0f);
  }
  void animate() {
    reg(R_A0) = OBJ;
    call(gt::thrown_object_animate::address);
  }
};

// Checks one frame with count 0, where a trail is due. The lookup sees time 0 and the count is 1
// afterwards, so the old count is used before it is raised.
TEST_F(ThrownObjectAnimateTest, ScaleRollAndTrailArguments) {
  psp_store_u16(OBJ + THROWN_OBJECT_ROLL, 0xFFF0);
  psp_store_u16(OBJ + THROWN_OBJECT_ROLL_STEP, 0x20);
  psp_store_u16(OBJ + THROWN_OBJECT_TRAIL_ANGLE, 0x8000);
  psp_store_u16(OBJ + THROWN_OBJECT_ROLL + 2, 0xAAAA);  // between roll and step: untouched
  animate();
  EXPECT_EQ(times, std::vector<f32>{0.0f});
  EXPECT_EQ(psp_load_float(OBJ + THROWN_OBJECT_SCALE), 2.0f);      // 1 x 2
  EXPECT_EQ(psp_load_float(OBJ + THROWN_OBJECT_SCALE + 4), 4.0f);  // 2 x 2
  EXPECT_EQ(psp_load_float(OBJ + THROWN_OBJECT_SCALE + 8), 6.0f);  // 3 x 2
  EXPECT_EQ(psp_load_u16(OBJ + THROWN_OBJECT_ROLL), 0x10u);        // 0xFFF0 + 0x20 wraps
  EXPECT_EQ(psp_load_u16(OBJ + THROWN_OBJECT_ROLL + 2), 0xAAAAu);
  EXPECT_EQ(psp_load_u16(OBJ + THROWN_OBJECT_FRAME), 1u);
  ASSERT_EQ(trails.size(), 1u);
  const Trail& t = trails[0];
  EXPECT_EQ(t.regs, (std::vector<u32>{0x210D, OM + 0x19040, OM + 0x19460, 85, 6, OBJ + 64}));
  // The z angle here comes from the random 0x4000, a quarter turn, while the one passed on the
  // stack comes from the stored 0x8000, read as +32768 and so a positive half turn. The size of 2
  // fills all four components of t3.
  EXPECT_EQ(t.t2, (std::vector<f32>{0, 0, radians(16384.0f), 0}));
  EXPECT_EQ(t.t3, (std::vector<f32>{2, 2, 2, 2}));
  EXPECT_EQ(t.zero, (std::vector<f32>{0, 0, 0, 0}));
  EXPECT_EQ(t.angle, (std::vector<f32>{0, 0, radians(32768.0f), 0}));
  EXPECT_EQ(t.records, (std::vector<u32>{0x09C0B7A0, 0x09C0B7D8}));
}

// The 16-bit count is read as signed: 0xFFFD gives time -3, not 65533. A trail appears when the
// count is a multiple of four, also below zero, so -4 and -32768 qualify and -3 does not.
TEST_F(ThrownObjectAnimateTest, TrailOnEveryFourthSignedCount) {
  struct Case {
    u16 counter;
    bool trail;
    f32 time;
    u16 next;
  };
  const Case CASES[] = {
      {0, true, 0.0f, 1},          {1, false, 1.0f, 2},          {3, false, 3.0f, 4},
      {4, true, 4.0f, 5},          {6, false, 6.0f, 7},          {8, true, 8.0f, 9},
      {0x7FFF, false, 32767.0f, 0x8000},                          // wraps to -32,768
      {0x8000, true, -32768.0f, 0x8001}, {0x8004, true, -32764.0f, 0x8005},
      {0xFFFD, false, -3.0f, 0xFFFE},   {0xFFFC, true, -4.0f, 0xFFFD},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.counter);
    trails.clear();
    times.clear();
    psp_store_u16(OBJ + THROWN_OBJECT_FRAME, c.counter);
    animate();
    EXPECT_EQ(trails.size(), c.trail ? 1u : 0u);
    // The scale lookup happens once per frame whether or not a trail is due.
    EXPECT_EQ(times, std::vector<f32>{c.time});
    EXPECT_EQ(psp_load_u16(OBJ + THROWN_OBJECT_FRAME), c.next);
  }
}
