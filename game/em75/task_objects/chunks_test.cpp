// The em75 chunk task objects: construction and destruction with the slot, the initialiser's
// angles and start points, the starts of both variants with their slots, the draws, the queue,
// the finish, the disarm, the forwarders and the reset.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em75/em75_chunk_flight_params.h"
#include "game_records/em75/em75_chunk_ring_params.h"
#include "game_records/em75/em75_task_object_c.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/task_object_manager.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;
namespace em = game::em75;
namespace vec = game::game_task::vec;

// Guest memory addresses for the records the chunk code works on, spaced apart so that a write
// into one does not land in another. CLASS is the test's own class table and SLOT36 the function
// address placed in it, so virtual calls end in a logging fake.
constexpr u32 OBJECT = 0x08A80000, OWNER = 0x08C00000, MANAGER = 0x08B40000, SLOTS = 0x08B80000;
constexpr u32 GAME_STATE = 0x08D00000, CLASS = 0x08C18300, SLOT36 = 0x08C18400, OBJECTS = 0x08D40000;
constexpr u32 CACHE = 0x08D50000, WORK = 0x08D70000, SLOT = 0x08B50000, RENDER = 0x08D80000;
constexpr u32 MODEL = 0x08E00000, MATERIALS = 0x08E10000, LIST = 0x08E20000;
constexpr u32 SCALE_FIELD = TASK_OBJECT_VELOCITY;  // where the chunk keeps its scale

// Turns an angle of 65536 units a turn into radians: 16384 x 360 / 65536 = 90 degrees, / 360 =
// 0.25 turns, x 6.2831855 = about 1.5708. The tests compare floats for exact equality, so the
// order of these operations matters; folding them into one factor could change the last bit. The
// argument is signed 32-bit and is not wrapped.
f32 radians(s32 w) { return static_cast<f32>(w) * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f; }

// Shared fixture: it lays out guest memory, replaces the engine helpers with fakes that write
// their names to a log, and leaves the chunk functions themselves to run. Tests then compare the
// log for the order of calls and guest memory for the results.
class ChunksTest : public GuestTest {
 protected:
  // The defaults describe a chunk that can start: an owner found at index 2, owner and game both
  // in area 9, and a free draw slot. Each test changes only what it is about.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    // The helpers are given the managers these globals point to; the fakes check this, so the
    // allocator must receive MANAGER, the random generator WORK and the render queue RENDER.
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, CLASS);
    psp_store_u32(CLASS + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
    // The owner sits in entry 2 of a table of 4-byte pointers, which is the index stored in the
    // object on the next line. The two must agree for the start to find its owner.
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 2, OWNER);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 2);
    psp_store_u32(OBJECT + TASK_OBJECT_OWNER, OWNER);
    psp_store_u16(OWNER + GAME_ACTOR_AREA, 9);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 9);
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, 81);
    // Twelve 16-byte entries, each tagged in its third word with 0xC000 plus its index. A state or
    // slot callback copied from the table can then be told by number: 0xC005 is entry 5.
    for (u32 i = 0; i < 12; ++i) {
      psp_store_u32(EM75_TASK_C_IMAGES + 16 * i + 4, 0xFFFFFFFF);
      psp_store_u32(EM75_TASK_C_IMAGES + 16 * i + 8, 0xC000 + i);
    }
    // Works on the raw bits of three words, so -0.0 counts as nonzero and the fourth word is
    // ignored.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0;
    });
    fake_fn(SLOT36, [this] { log.push_back("slot36"); });
    fake_fn(gt::task_object_set_flags192::address, [this] { log.push_back("flags " + std::to_string(reg(R_A1))); });
    // The row number is logged because it differs by variant; the owner and the table address are
    // the same for every variant and are checked here instead.
    fake_fn(gt::task_object_load_record::address, [this] {
      EXPECT_EQ(reg(R_A1), OWNER);
      EXPECT_EQ(reg(R_A3), EM75_TASK_C_ROWS);
      log.push_back("row " + std::to_string(reg(R_A2)));
    });
    fake_fn(gt::task_object_take_serial::address, [this] { log.push_back("serial"); });
    // Returns whatever the test has put in the slot member. Setting that to 0 plays a manager with
    // no slot left.
    fake_fn(gt::task_slot_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      reg(R_V0) = slot;
      log.push_back("slot");
    });
    fake_fn(gt::task_slot_free::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), SLOT);
      log.push_back("free");
    });
    // Hands out the draws in list order and starts over after the last. The position is not reset
    // by run, so a second start in the same test carries on from where the first stopped.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draws[draw++ % draws.size()];
    });
  }
  // Calls one chunk function with the object as first argument. The log is cleared first, so an
  // expected log covers this call alone and not the setup or an earlier run.
  void run(u32 fn, u32 a1 = 0) {
    log.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = a1;
    call(fn);
  }
  // The third word of the object's state entry, which is the word SetUp tagged; it tells which
  // table entry the code has installed.
  u32 state() { return psp_load_u32(OBJECT + TASK_OBJECT_STATE + 8); }
  f32 at(u32 field) { return psp_load_float(OBJECT + field); }
  // The start's fields as an earlier flight left them; the start sets each anew.
  static void preset_start_fields() {
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 7);
    psp_store_u16(OBJECT + EM75_TASK_OBJECT_C_FLIGHT_TIME, 7);
    psp_store_u8(OBJECT + EM75_TASK_OBJECT_C_DISARMED, 1);
    psp_store_u8(OBJECT + EM75_TASK_OBJECT_C_QUIET, 1);
    psp_store_u8(OBJECT + EM75_TASK_OBJECT_C_IMPACTED, 1);
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_float(OBJECT + EM75_TASK_OBJECT_C_ANGLES + i, 9.0f);
      psp_store_float(OBJECT + EM75_TASK_OBJECT_C_SPIN + i, 9.0f);
      psp_store_float(OBJECT + EM75_TASK_OBJECT_C_LOCAL_VELOCITY + i, 9.0f);
    }
  }
  // The fields that the tests expect cleared for both variants. They were preset to nonzero
  // values, so a start that skips one fails here. Angles, spin and velocity differ by variant and
  // are checked in each test.
  void expect_start_fields() {
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + EM75_TASK_OBJECT_C_FLIGHT_TIME), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + EM75_TASK_OBJECT_C_DISARMED), 0u);
  }
  std::vector<std::string> log;
  f32 joint_y = 200.0f;  // the joint position's height
  // All different, so two draws used in the wrong order give wrong results. Some lie above the
  // modulus applied to them and some below: 2000 mod 910 = 180 is reduced, 1000 mod 1820 stays
  // 1000.
  std::vector<u32> draws = {1000, 2000, 16384, 32768, 49152, 70, 33};
  u32 draw = 0, slot = SLOT;
};

// Construction installs the class table and returns the object. Destruction gives back the draw
// slot, runs the base destructor and deletes the object only when asked by the second argument.
TEST_F(ChunksTest, ConstructAndDestructFreeTheSlot) {
  fake_fn(gt::task_object_construct::address, [this] { log.push_back("construct"); });
  fake_fn(gt::task_object_destruct::address, [this] {
    EXPECT_EQ(psp_load_u32(OBJECT), EM75_TASK_C_CLASS);  // back to this class's table first
    log.push_back("destruct");
  });
  fake_fn(gt::task_object_delete::address, [this] { log.push_back("delete"); });
  run(em::em75_task_c_construct::address);
  EXPECT_EQ(psp_load_u32(OBJECT), EM75_TASK_C_CLASS);
  EXPECT_EQ(reg(R_V0), OBJECT);
  psp_store_u32(OBJECT, CLASS);  // as a derived class's destructor leaves it
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, SLOT);
  run(em::em75_task_c_destruct::address, 1);
  // The slot goes back before the base destructor runs, and deletion comes last because the steps
  // before it still use the object.
  EXPECT_EQ(log, (std::vector<std::string>{"free", "destruct", "delete"}));
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY), 0u);
  // The first destruction cleared the draw entry, so the slot is not freed twice, and a zero
  // argument leaves the memory to the caller.
  run(em::em75_task_c_destruct::address, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"destruct"}));
  // A null object returns null and reaches none of the helpers, even with the delete argument set.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  log.clear();
  call(em::em75_task_c_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
}

// Runs the initialiser over four combinations of variant, facing and yaw offset, checking which
// bits of each argument survive and where the chunk starts.
TEST_F(ChunksTest, InitialiserAnglesAndStartPoints) {
  fake_fn(eb::model_joint_position_get::address, [this] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A1), OBJECT + EM75_TASK_OBJECT_C_START);
    // The joint is passed as 0xFFFF below and must arrive here as -1, so it is sign-extended from
    // 16 bits on the way.
    EXPECT_EQ(reg(R_A2), 0xFFFFFFFFu);  // the joint as a signed halfword
    psp_store_float(reg(R_A1), 100.0f);
    psp_store_float(reg(R_A1) + 4, joint_y);
    psp_store_float(reg(R_A1) + 8, 300.0f);
  });
  // The owner's matrix: the identity with a translation.
  for (u32 r = 0; r < 4; ++r)
    for (u32 c = 0; c < 4; ++c) psp_store_float(OWNER + 16 + 16 * r + 4 * c, r == c ? 1.0f : 0.0f);
  // The matrix begins at byte 16 and its fourth row holds the translation, hence byte 64: 16 + 3 x
  // 16.
  psp_store_float(OWNER + 64, 1000.0f);
  psp_store_float(OWNER + 68, 0.0f);  // no y translation: the ring point's y shows exactly
  psp_store_float(OWNER + 72, 3000.0f);
  // Slot 2 and category 6 are what the object must hold afterwards as its owner index and owner
  // state, replacing the 0x77 written before each call.
  psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 2);
  psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 6);
  struct Case {
    u32 variant, facing, yaw_offset;
    f32 x, y, z;
  };
  // The local point used for variant 3, given as bit patterns so that the expected sums start from
  // exactly the same floats as the code.
  const f32 lx = std::bit_cast<f32>(0xC25A0FF9u), ly = std::bit_cast<f32>(0x440BFE98u), lz = std::bit_cast<f32>(0x43DDC9DBu);
  // Variant 1 starts at the joint (100, 200, 300), moved 40 along the facing: x gains 40 cos and z
  // loses 40 sin. Facing 0 gives x = 140; a quarter turn gives z = 260 and leaves x near 100.
  // Variant 3 takes the fixed local point through the owner's matrix and then the same 40. The yaw
  // offset does not move the point; it only enters the angle.
  const Case cases[] = {{1, 0, 0x10, 140.0f, 200.0f, 300.0f},
                        {1, 16384, 0x10, 100.0f + 40.0f * vec::vcos(radians(16384)), 200.0f, 300.0f - 40.0f * vec::vsin(radians(16384))},
                        {3, 0, 0, 1000.0f + lx + 40.0f, ly, 3000.0f + lz},
                        {1, 65535, 0x1FFFF, 100.0f + 40.0f * vec::vcos(radians(65535)), 200.0f, 300.0f - 40.0f * vec::vsin(radians(65535))}};
  for (const Case& c : cases) {
    // Names the failing case in the output, for instance 116384 for variant 1 at facing 16384.
    SCOPED_TRACE(c.variant * 100000 + c.facing);
    psp_store_u32(OWNER + GAME_ACTOR_YAW, c.facing);
    // Emptied before each call, so finding the object at the head afterwards proves that this call
    // linked it in.
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, 0);
    // What an earlier chunk left in the owner fields, the roll and the scale's w.
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 0x77);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_STATE, 0x77);
    psp_store_u32(OBJECT + TASK_OBJECT_OWNER, 0xBAD);
    psp_store_u16(OBJECT + TASK_OBJECT_OWNER_YAW, 0x7777);
    psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Z, 0x77);
    psp_store_float(OBJECT + SCALE_FIELD + 12, 5.0f);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    // The integer arguments carry extra high bits on purpose: 0x12345 must be stored as angle
    // 0x2345 and 0x102 as type 2, so the first is cut to 16 bits and the second to 8.
    reg(R_A2) = 0xFFFF;
    reg(R_A3) = c.variant;
    reg(R_T0) = 0x12345;
    reg(R_T1) = c.yaw_offset;
    reg(R_T2) = 0x102;
    // The two float arguments are the scale and the speed factor, in that order. The scale's
    // fourth lane, preset to 5.0, must come out 0.
    guest_regs.f[12] = 11.0f;
    guest_regs.f[13] = 1.3f;
    call(em::em75_task_c_init::address);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 44u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), c.variant);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 2u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 6u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), c.facing & 0xFFFF);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Z), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 0x2345u);
    // Facing and offset are added after the offset is cut to 16 bits, and the sum is kept whole.
    // In the last case 65535 + 65535 = 131070 stays above a full turn.
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), c.facing + (c.yaw_offset & 0xFFFF));  // no wrap
    EXPECT_EQ(psp_load_u8(OBJECT + EM75_TASK_OBJECT_C_TYPE), 2u);
    EXPECT_EQ(at(EM75_TASK_OBJECT_C_SPEED_FACTOR), 1.3f);
    EXPECT_EQ(at(EM75_TASK_OBJECT_C_START), c.x);
    EXPECT_EQ(at(EM75_TASK_OBJECT_C_START + 4), c.y);
    EXPECT_EQ(at(EM75_TASK_OBJECT_C_START + 8), c.z);
    EXPECT_EQ(at(SCALE_FIELD), 11.0f);
    EXPECT_EQ(at(SCALE_FIELD + 12), 0.0f);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  }
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), 131070u);
  // The height goes through an add of 0.0: a joint at -0.0 comes out +0.0.
  joint_y = -0.0f;
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  reg(R_A2) = 0xFFFF;
  reg(R_A3) = 1;
  call(em::em75_task_c_init::address);
  // Compared as bits, since a float comparison treats -0.0 and 0.0 as equal and would miss the
  // difference.
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_TASK_OBJECT_C_START + 4), 0u);
}

// Variant 3 takes its pitch and velocity from the parameter row of its type and uses no random
// draws for them.
TEST_F(ChunksTest, RingStartTakesItsTypesVelocity) {
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 3);
  psp_store_u8(OBJECT + EM75_TASK_OBJECT_C_TYPE, 2);
  psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_X, 16384);
  psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Y, 0x8000);
  psp_store_float(OBJECT + EM75_TASK_OBJECT_C_SPEED_FACTOR, 2.0f);
  // Row 2 because the object's type is 2; the type selects the parameters while the variant
  // selects the record row.
  const u32 row = EM75_TASK_C_RING_PARAMS + EM75_CHUNK_RING_PARAMS_SIZE * 2;
  psp_store_float(row + EM75_CHUNK_RING_PARAMS_PITCH, 0.25f);
  // Lanes 1, 2, 3, 4 with a speed factor of 2.0: the second must become 4.0 and the fourth 8.0, so
  // the factor reaches the fourth lane as well.
  for (u32 i = 0; i < 4; ++i) psp_store_float(row + EM75_CHUNK_RING_PARAMS_VELOCITY + 4 * i, 1.0f + static_cast<f32>(i));
  psp_store_u32(EM75_TASK_C_WORDS + 4 * 0, 0x4444);
  psp_store_u8(OBJECT + EM75_TASK_OBJECT_C_LANDED, 1);
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(OBJECT + EM75_TASK_OBJECT_C_OFFSET + i, 0x3F800001);
  preset_start_fields();
  run(em::em75_task_c_start::address);
  expect_start_fields();
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_ANGLES + 8), 0.0f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_ANGLES + 12), 0.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + EM75_TASK_OBJECT_C_QUIET), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + EM75_TASK_OBJECT_C_IMPACTED), 0u);
  // The order matters as well as the set: the slot is obtained before the serial, so a start that
  // fails for lack of a slot takes no serial.
  EXPECT_EQ(log, (std::vector<std::string>{"flags 512", "row 3", "slot", "serial", "slot36"}));
  // The pitch of the row is already in radians and is added to the object's converted angle: 0.25
  // + a quarter turn.
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_ANGLES), 0.25f + radians(16384));
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_ANGLES + 4), radians(0x8000));
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_LOCAL_VELOCITY + 4), 4.0f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_LOCAL_VELOCITY + 12), 8.0f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_OPACITY), 1.0f);
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(OBJECT + EM75_TASK_OBJECT_C_OFFSET + i), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + EM75_TASK_OBJECT_C_LANDED), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY), SLOT);
  // The draw slot keeps a pointer back to its object next to the callback, which is entry 3 of the
  // image table here.
  EXPECT_EQ(psp_load_u32(SLOT + 48), OBJECT);
  EXPECT_EQ(psp_load_u32(SLOT + 60), 0xC003u);  // the ring's callback image
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 9u);
  EXPECT_EQ(state(), 0xC005u);
  // No slot: the ring's no-slot state, no serial.
  slot = 0;
  run(em::em75_task_c_start::address);
  EXPECT_EQ(log, (std::vector<std::string>{"flags 512", "row 3", "slot"}));
  EXPECT_EQ(state(), 0xC004u);
}

// Variant 1 takes spin, angles and flight speed from seven random draws, so the expected values
// depend on the order in which they are drawn.
TEST_F(ChunksTest, FanStartDrawsItsSpinAngleAndFlight) {
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 1);
  psp_store_u8(OBJECT + EM75_TASK_OBJECT_C_TYPE, 1);
  psp_store_float(OBJECT + EM75_TASK_OBJECT_C_SPEED_FACTOR, 2.0f);
  const u32 p = EM75_TASK_C_FLIGHT_PARAMS + EM75_CHUNK_FLIGHT_PARAMS_SIZE * 1;
  psp_store_float(p + EM75_CHUNK_FLIGHT_PARAMS_RISE, 10.0f);
  psp_store_float(p + EM75_CHUNK_FLIGHT_PARAMS_FORWARD, 20.0f);
  psp_store_float(p + EM75_CHUNK_FLIGHT_PARAMS_RISE_SPREAD, 2.5f);    // 10 x 2 = 20
  psp_store_float(p + EM75_CHUNK_FLIGHT_PARAMS_FORWARD_SPREAD, 0.5f);  // 0: the whole draw
  preset_start_fields();
  run(em::em75_task_c_start::address);
  expect_start_fields();
  // The second and fourth lanes of the spin were preset to 9.0, so zero here means the start wrote
  // them and did not merely leave them out.
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_SPIN + 4), 0.0f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_SPIN + 12), 0.0f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_ANGLES + 12), 0.0f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_LOCAL_VELOCITY + 12), 0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"flags 512", "row 1", "slot", "serial", "slot36"}));
  // r1..r7 = 1000, 2000, 16384, 32768, 49152, 70, 33.
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_SPIN), radians(2000 % 910));
  // The first draw sets the third spin lane and the second draw the first lane; the three angles
  // likewise are filled from the last lane to the first by draws 3 to 5.
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_SPIN + 8), radians(1000 % 1820));
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_ANGLES), radians(49152));
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_ANGLES + 4), radians(32768));
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_ANGLES + 8), radians(16384));
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_LOCAL_VELOCITY), 0.0f);
  // Draw 7 gives 33 mod 20 = 13, scaled by 0.1 to 1.3, so the rise is (10 + 1.3) x 2 = 22.6.
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_LOCAL_VELOCITY + 4), (10.0f + 0.1f * 13.0f) * 2.0f);  // 33 mod 20
  // Draw 6 is 70 and is added whole, without the 0.1: (20 + 70) x 2 = 180.
  EXPECT_EQ(at(EM75_TASK_OBJECT_C_LOCAL_VELOCITY + 8), (20.0f + 70.0f) * 2.0f);
  EXPECT_EQ(psp_load_u32(SLOT + 60), 0xC001u);  // the fan's callback image
  EXPECT_EQ(state(), 0xC005u);
  // Without a slot this variant goes to entry 2, where variant 3 goes to entry 4.
  slot = 0;
  run(em::em75_task_c_start::address);
  EXPECT_EQ(state(), 0xC002u);
}

TEST_F(ChunksTest, StartWithoutOwnerOrOfAnotherVariant) {
  // No owner is found at index 20, so the start gives up before the flags or the record are
  // touched and installs entry 0.
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 20);
  run(em::em75_task_c_start::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 0xC000u);
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 2);
  // A variant that is neither 1 nor 3 asks for no draw slot but still takes a serial, calls the
  // virtual and reaches the usual entry 5.
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 2);
  run(em::em75_task_c_start::address);
  EXPECT_EQ(log, (std::vector<std::string>{"flags 512", "row 2", "serial", "slot36"}));
  EXPECT_EQ(state(), 0xC005u);
}

// Checks when the slot is put in the render queue, and that the forwarded call afterwards happens
// even when it is not.
TEST_F(ChunksTest, QueueFilesTheSlotInLayerFive) {
  std::vector<std::string> calls;
  fake_fn(eb::render_queue_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A2), SLOT);
    EXPECT_EQ(reg(R_A3), SLOT + 32);
    EXPECT_EQ(reg(R_T0), 0u);
    calls.push_back("insert");
  });
  fake_fn(gt::task_object_noop::address, [&] { calls.push_back("noop " + std::to_string(reg(R_A1))); });
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 9);
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, SLOT);
  // Bit 2 of this word holds the slot back. It starts clear: 3 is binary 011.
  psp_store_u32(SLOT + 4, 3);
  // A nonzero low byte in the argument queues the slot and leaves its flags alone.
  run(em::em75_task_c_queue::address, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"insert", "noop 1"}));
  EXPECT_EQ(psp_load_u32(SLOT + 4), 3u);
  calls.clear();
  run(em::em75_task_c_queue::address, 0x100);  // low byte 0: held back afterwards
  EXPECT_EQ(calls, (std::vector<std::string>{"insert", "noop 256"}));
  // 3 with bit 2 set is 7. The insert happened before the bit was set, so the slot is still drawn
  // this once.
  EXPECT_EQ(psp_load_u32(SLOT + 4), 7u);
  calls.clear();
  // Now bit 2 is set from the previous call, so the insert is skipped; the forwarded call still
  // gets the argument.
  run(em::em75_task_c_queue::address, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"noop 0"}));
  calls.clear();
  // The object's area 8 differs from the game's 9, and the function returns before both calls. The
  // flags are put back to 3 so that only the area can be the cause.
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 8);
  psp_store_u32(SLOT + 4, 3);
  run(em::em75_task_c_queue::address, 0);
  EXPECT_TRUE(calls.empty());
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 9);
  // An empty draw entry skips the insert but not the forwarded call.
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, 0);
  run(em::em75_task_c_queue::address, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"noop 0"}));
}

// Variant 1 draws group 41 of the shared model and tints its material for the length of the draw;
// variant 3 draws group 3 of a model found through the file cache.
TEST_F(ChunksTest, DrawsByVariant) {
  std::vector<std::string> calls;
  u32 scale_w = 0;
  const u32 shared = OBJECTS + OBJECT_MANAGER_SET1_MODELS;
  psp_store_u32(shared, MODEL);
  psp_store_u32(shared + 8, MATERIALS);
  // The first byte of the group's list is a material index, so the entry to be tinted is number 3,
  // at 16 bytes each.
  psp_store_u8(LIST, 3);
  const u32 e = MATERIALS + 16 * 3;
  psp_store_u32(e, 0x11111111);
  psp_store_u32(e + 4, 0x22222222);
  psp_store_float(OBJECT + EM75_TASK_OBJECT_C_OPACITY, 0.5f);
  psp_store_u32(SLOT + 32, std::bit_cast<u32>(7.0f));
  fake_fn(eb::model_group_list_address::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 41u);
    EXPECT_EQ(reg(R_A2), 0u);
    reg(R_V0) = LIST;
  });
  fake_fn(gs::table_word_by_state_id::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECTS);
    psp_store_u32(reg(R_A1), 0xAABBCCDD);
  });
  fake_fn(eb::matrix_scale_rotate_translate::address, [&] {
    EXPECT_EQ(reg(R_A1), OBJECT + EM75_TASK_OBJECT_C_ANGLES);
    EXPECT_EQ(reg(R_A2), SLOT + 32);
    EXPECT_EQ(reg(R_A3), 6u);
    // The first scale lane is logged times ten as an integer, which keeps one decimal: 11.0 reads
    // 110 and 3.0 reads 30.
    calls.push_back("matrix " + std::to_string(static_cast<u32>(psp_load_float(reg(R_A0)) * 10.0f)));
    scale_w = psp_load_u32(reg(R_A0) + 12);
  });
  fake_fn(eb::world_matrix_scale_load::address, [&] { calls.push_back("world " + std::to_string(reg(R_A1))); });
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A1), 0u);
    calls.push_back("draw " + std::to_string(reg(R_A3)));
    // The colours have to be checked inside the draw, because they are put back once it returns.
    // The first keeps the low three bytes of 0xAABBCCDD with the opacity as its top byte, and 0.5
    // x 255 = 127.5 is cut to 127.
    if (reg(R_A3) == 41) {
      EXPECT_EQ(psp_load_u32(e) & 0xFFFFFF, 0xBBCCDDu);
      EXPECT_EQ(psp_load_u8(e + 3), 127u);  // 0.5 x 255
      EXPECT_EQ(psp_load_u32(e + 4), 0xAABBCCDDu);  // both colours of the material
      EXPECT_EQ(reg(R_A2), OBJECTS + OBJECT_MANAGER_SET1_DRAWS);
    } else {
      EXPECT_EQ(reg(R_A2), OBJECTS + OBJECT_MANAGER_SET2_DRAWS + 16);  // the file's draw records
    }
  });
  fake_fn(eb::model_part_alpha_set::address, [&] { calls.push_back("alpha " + std::to_string(reg(R_A2))); });
  // The cache slot found for the model. Slot 1 leads to the model record 32 bytes into its table
  // and the draw record 16 bytes into its own; 0xFF means the file is not loaded.
  u32 cache = 1;
  fake_fn(eb::loader_cache_slot_find::address, [&] { reg(R_V0) = cache; });
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 1);
  psp_store_float(OBJECT + SCALE_FIELD, 11.0f);
  run(em::em75_task_c_draw::address, SLOT);
  EXPECT_EQ(calls, (std::vector<std::string>{"matrix 110", "world " + std::to_string(shared + 16), "draw 41"}));
  // The material belongs to the shared model, so a tint left behind would colour whatever else is
  // drawn with it.
  EXPECT_EQ(psp_load_u32(e), 0x11111111u);  // restored
  EXPECT_EQ(psp_load_u32(e + 4), 0x22222222u);
  calls.clear();
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 3);
  psp_store_float(OBJECT + SCALE_FIELD, 2.0f);
  // For variant 3 the object's scale is multiplied by the track's: 2.0 x 1.5 = 3.0, logged as 30.
  psp_store_float(OBJECT + EM75_TASK_OBJECT_C_TRACK_SCALE, 1.5f);
  psp_store_u32(OBJECT + EM75_TASK_OBJECT_C_TRACK_SCALE + 12, 0x3F000000);
  run(em::em75_task_c_draw::address, SLOT);
  EXPECT_EQ(scale_w, 0x3F000000u);  // the track's w, as it is
  const u32 file = OBJECTS + OBJECT_MANAGER_SET2_MODELS + 32;
  EXPECT_EQ(calls, (std::vector<std::string>{"matrix 30", "world " + std::to_string(file + 16), "alpha 127", "draw 3"}));
  calls.clear();
  // With no file in the cache the draw ends before the matrix is built.
  cache = 0xFF;
  run(em::em75_task_c_draw::address, SLOT);
  EXPECT_TRUE(calls.empty());
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 2);
  run(em::em75_task_c_draw::address, SLOT);
  EXPECT_TRUE(calls.empty());
}

// The remaining small functions: finishing, disarming, and those that only pass the call on.
TEST_F(ChunksTest, FinishDisarmForwardersAndReset) {
  fake_fn(gt::task_object_reset_vector120::address, [this] { log.push_back("reset"); });
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, SLOT);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
  run(em::em75_task_c_finish::address);
  EXPECT_EQ(log, (std::vector<std::string>{"free"}));
  EXPECT_EQ(state(), 0xC00Bu);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY), 0u);
  // A second finish finds the draw entry already cleared and frees nothing, so it may be called
  // again.
  run(em::em75_task_c_finish::address);
  EXPECT_TRUE(log.empty());
  // Only variant 3 is disarmed: its row duration drops from 9 to 0 and the flag is set. Variant 1
  // keeps both, yet the virtual is called in either case.
  for (const auto& [variant, disarms] : {std::pair<u32, bool>{3, true}, {1, false}}) {
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, variant);
    psp_store_u8(OBJECT + TASK_OBJECT_ROW_DURATION, 9);
    psp_store_u8(OBJECT + EM75_TASK_OBJECT_C_DISARMED, 0);
    run(em::em75_task_c_disarm::address);
    EXPECT_EQ(log, (std::vector<std::string>{"slot36"}));
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DURATION), disarms ? 0u : 9u);
    EXPECT_EQ(psp_load_u8(OBJECT + EM75_TASK_OBJECT_C_DISARMED), disarms ? 1u : 0u);
  }
  // Each of these three does no more, as far as the log shows, than one call of virtual slot 36.
  for (u32 fn : std::initializer_list<u32>{em::em75_task_c_forward_slot36::address, em::psp_func_09D4ED78::address,
                                           em::psp_func_09D4ED88::address}) {
    run(fn);
    EXPECT_EQ(log, (std::vector<std::string>{"slot36"}));
  }
  run(em::em75_task_c_reset_state::address);
  EXPECT_EQ(log, (std::vector<std::string>{"reset"}));
}

}  // namespace
