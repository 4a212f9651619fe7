// CarriedTaskObject: construction and the deleting destructor with its TaskSlot, the initialiser's
// owner fields and link, the placement between the owner's joints, the start with and without a
// free TaskSlot, the draw-pass entry's queueing rule and the small methods.
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

// Addresses put into the object's function table at +36 and +40. The fakes there log their
// arguments, which shows when a method calls through the table.
constexpr u32 VT_36 = 0x08CA0000, VT_40 = 0x08CA0100;
constexpr u32 SLOT = 0x08C90000;
constexpr u32 RENDER = 0x08CB0000;
constexpr u32 OTHER = 0x08C30000;  // an object already in the list

using Events = std::vector<std::string>;

// Runs CarriedTaskObject's methods one at a time with the base-class, slot and render calls
// replaced by fakes that log their name and arguments. Comparing take() with an expected list
// therefore checks which calls were made, their order and what they were given. Memory is checked
// separately, because the logged fakes do none of the real callee's work.
class CarriedObjectTest : public TaskClassTest {
 protected:
  // What the faked slot allocation returns; zero stands for no free slot.
  u32 slot_answer = SLOT;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(OBJECT, CARRIED_OBJECT_TABLE);
    psp_store_u32(CARRIED_OBJECT_TABLE + 36, VT_36);
    psp_store_u32(CARRIED_OBJECT_TABLE + 40, VT_40);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    fake_fn(VT_36, [this] { log("v36 " + hex(reg(R_A0))); });
    fake_fn(VT_40, [this] { log("v40 " + hex(reg(R_A0)) + " " + hex(reg(R_A1))); });
    logged(gt::task_object_construct::address, "construct", {R_A0});
    logged(gt::task_object_destruct::address, "destruct", {R_A0, R_A1});
    logged(gt::task_object_delete::address, "delete", {R_A0});
    logged(gt::task_object_clear_state::address, "default", {R_A0});
    logged(gt::task_object_take_serial::address, "serial", {R_A0});
    logged(gt::task_object_noop::address, "noop", {R_A0, R_A1});
    logged(gt::task_slot_free::address, "free", {R_A0, R_A1});
    logged(game::eboot::render_bucket_insert_by_depth::address, "queue", {R_A0, R_A1, R_A2, R_A3, R_T0});
    fake_fn(gt::task_slot_alloc::address, [this] {
      log("alloc " + hex(reg(R_A0)));
      reg(R_V0) = slot_answer;
    });
    // Joint j of the owner stands at (10j + 1, 10j + 2, 10j + 3).
    fake_fn(game::eboot::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      const u32 j = reg(R_A2);
      log("joint " + str(j));
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A1) + 4 * i, static_cast<f32>(10 * j + 1 + i));
    });
  }
  // States and callback entries are records of three words, and the methods copy them whole.
  void set_record(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  void run_on(u32 address, u32 a1 = 0) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = a1;
    run(address);
  }
};

TEST_F(CarriedObjectTest, ConstructRunsTheBaseThenStoresTheTable) {
  // Clears the table word that SetUp stored, so the check below passes only if the constructor
  // writes it.
  psp_store_u32(OBJECT, 0);
  run_on(gt::carried_object_construct::address);
  EXPECT_EQ(take(), (Events{"construct " + hex(OBJECT)}));
  EXPECT_EQ(psp_load_u32(OBJECT), CARRIED_OBJECT_TABLE);
  EXPECT_EQ(reg(R_V0), OBJECT);
}

// The slot goes back to the manager first, then the base destructor runs, and deletion comes last
// because the steps before it still use the object. The flags count as a signed 16-bit number:
// 0x7FFF is positive and deletes, while 0xFFFF is -1 and 0x10000 has a zero low half, so neither
// deletes. A null object does nothing and returns null.
TEST_F(CarriedObjectTest, DestructReturnsTheSlotAndDeletesForPositiveFlags) {
  const struct {
    u32 object, slot, flags;
    Events events;
  } cases[] = {
      {OBJECT, SLOT, 1, {"free " + hex(MANAGER) + " " + hex(SLOT), "destruct " + hex(OBJECT) + " 0", "delete " + hex(OBJECT)}},
      {OBJECT, SLOT, 0, {"free " + hex(MANAGER) + " " + hex(SLOT), "destruct " + hex(OBJECT) + " 0"}},
      {OBJECT, 0, 1, {"destruct " + hex(OBJECT) + " 0", "delete " + hex(OBJECT)}},
      {OBJECT, 0, 0x10000, {"destruct " + hex(OBJECT) + " 0"}},  // the low half counts
      {OBJECT, 0, 0xFFFF, {"destruct " + hex(OBJECT) + " 0"}},   // -1
      {OBJECT, 0, 0x7FFF, {"destruct " + hex(OBJECT) + " 0", "delete " + hex(OBJECT)}},
      {0, SLOT, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.object << " " << c.slot << " " << c.flags);
    psp_store_u32(OBJECT, 0);
    psp_store_u32(OBJECT + 132, c.slot);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flags;
    run(gt::carried_object_destruct::address);
    EXPECT_EQ(take(), c.events);
    EXPECT_EQ(reg(R_V0), c.object);
    // The destructor puts its own table back before going on to the base. The base is faked here,
    // so that value is still there at the end; for a null object the cleared word must stay zero.
    EXPECT_EQ(psp_load_u32(OBJECT), c.object != 0 ? CARRIED_OBJECT_TABLE : 0u);
  }
}

// The new object always goes in at the head. With an empty list it becomes the tail as well.
// Otherwise the tail stays, the object's word at +4 points to the old head, and the old head's
// word at +8 points back to the object.
TEST_F(CarriedObjectTest, InitTakesTheOwnersFieldsPlacesAndLinksAtTheHead) {
  for (bool list_empty : {true, false}) {
    SCOPED_TRACE(list_empty);
    for (u32 a = OBJECT + 4; a < OBJECT + 240; a += 4) psp_store_u32(a, 0);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, list_empty ? 0 : OTHER);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL, list_empty ? 0 : OTHER);
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT, list_empty ? 0 : 1);
    psp_store_u32(OTHER + 8, 0);
    // Only the low byte, 4, reaches the object at +21; the 0x12 above it must not show up.
    psp_store_u16(OWNER + 486, 0x1204);
    psp_store_u8(OWNER + 489, 9);
    psp_store_u32(OWNER + 496, 0x11);
    // Wider than 16 bits on purpose: the object keeps the low half, 0x2345, at +102 and the whole
    // word at +148.
    psp_store_u32(OWNER + 500, 0x12345);
    psp_store_u32(OWNER + 504, 0x13);
    psp_store_u16(OWNER + 666, 0x2A);
    // These two owner bytes start at 1 because the initialiser must clear them; it writes to the
    // owner as well as reading from it.
    psp_store_u8(OWNER + 829, 1);
    psp_store_u8(OWNER + 1016, 1);
    psp_store_u8(OBJECT + 117, 7);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = 0x302;  // the low byte is the kind
    run(gt::carried_object_init::address);
    // The initialiser places the object straight away, so both joints are read and the position is
    // valid before the first step.
    EXPECT_EQ(take(), (Events{"joint 6", "joint 9"}));
    EXPECT_EQ(psp_load_u8(OBJECT + 12), 49u);
    EXPECT_EQ(psp_load_u8(OBJECT + 13), 2u);
    EXPECT_EQ(psp_load_u8(OBJECT + 21), 4u);
    EXPECT_EQ(psp_load_u8(OBJECT + 15), 9u);
    EXPECT_EQ(psp_load_u32(OBJECT + 16), OWNER);
    EXPECT_EQ(psp_load_u16(OBJECT + 102), 0x2345u);
    EXPECT_EQ(psp_load_u16(OBJECT + 24), 0x2Au);
    EXPECT_EQ(psp_load_float(OBJECT + 64), 76.0f);  // (91 + 61) x 0.5
    EXPECT_EQ(psp_load_u32(OBJECT + 148), 0x12345u);
    EXPECT_EQ(psp_load_u8(OBJECT + 117), 0u);
    EXPECT_EQ(psp_load_u8(OWNER + 829), 0u);
    EXPECT_EQ(psp_load_u8(OWNER + 1016), 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_TAIL), list_empty ? OBJECT : OTHER);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_COUNT), list_empty ? 1u : 2u);
    EXPECT_EQ(psp_load_u32(OBJECT + 4), list_empty ? 0u : OTHER);
    EXPECT_EQ(psp_load_u32(OTHER + 8), list_empty ? 0u : OBJECT);
  }
}

// Joints 6 and 9 stand at (61, 62, 63) and (91, 92, 93), so the midpoint is (76, 77, 78). Kind 1
// is lifted by 20 times its scale and so rises as it grows, while the other kinds here sit a fixed
// 20 above. The owner's three angle words are copied at the same time.
TEST_F(CarriedObjectTest, PlaceStandsMidwayBetweenJointsSixAndNine) {
  const struct {
    u32 kind;
    f32 scale, y;
  } cases[] = {
      {1, 0.0f, 77.0f},   // (92 + 62) / 2 + 20 x 0
      {1, 3.0f, 137.0f},  // + 20 x 3
      {1, 0.5f, 87.0f},
      {0, 3.0f, 97.0f},  // + 20 whatever the scale
      {2, 0.0f, 97.0f},
      {3, 1.0f, 97.0f},
  };
  psp_store_u32(OWNER + 496, 0xA1);
  psp_store_u32(OWNER + 500, 0xA2);
  psp_store_u32(OWNER + 504, 0xA3);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.scale);
    psp_store_u8(OBJECT + 13, c.kind);
    psp_store_float(OBJECT + 160, c.scale);
    psp_store_u32(OBJECT + 76, 0x5555);
    run_on(gt::carried_object_place::address, OWNER);
    EXPECT_EQ(take(), (Events{"joint 6", "joint 9"}));
    EXPECT_EQ(psp_load_float(OBJECT + 64), 76.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 68), c.y);
    EXPECT_EQ(psp_load_float(OBJECT + 72), 78.0f);
    EXPECT_EQ(psp_load_u32(OBJECT + 76), 0x5555u);  // w is not written
    EXPECT_EQ(psp_load_u32(OBJECT + 144), 0xA1u);
    EXPECT_EQ(psp_load_u32(OBJECT + 148), 0xA2u);
    EXPECT_EQ(psp_load_u32(OBJECT + 152), 0xA3u);
  }
}

// The growth countdown starts at 30 and the pulse reference at 340, the values from which the
// steps count. The second half checks a helper that writes a 4 x 4 identity matrix.
TEST_F(CarriedObjectTest, ResetTimersAndIdentity) {
  psp_store_u8(OBJECT + 20, 2);
  psp_store_float(OBJECT + 160, 2.0f);
  run_on(gt::carried_object_reset_timers::address);
  EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 196), 340u);
  EXPECT_EQ(psp_load_u16(OBJECT + 194), 30u);
  EXPECT_EQ(psp_load_u32(OBJECT + 160), 0u);  // +0.0

  const u32 m = 0x08C50000;
  // Fills one word more than the matrix holds. The last one must survive, which shows that the
  // helper writes exactly 64 bytes.
  for (u32 i = 0; i < 17; ++i) psp_store_u32(m + 4 * i, 0xFFFFFFFF);
  reg(R_A0) = m;
  run(gt::psp_func_09B9E338::address);
  // In a flat array of four rows of four, the diagonal falls on indices 0, 5, 10 and 15, the
  // multiples of 5.
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(m + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
  EXPECT_EQ(psp_load_u32(m + 64), 0xFFFFFFFFu);
}

// The timers are reset whether or not a slot is free. With a slot, the callback record is filled
// in, the start state installed, a serial taken and virtual 36 called. Without one the object goes
// to the default state, with no serial and no virtual call. An all-zero record is skipped and
// leaves what was there before.
TEST_F(CarriedObjectTest, StartTakesASlotASerialTheStateThenVirtual36) {
  const struct {
    const char* name;
    u32 slot;
    bool record_set, start_set;
    u32 abilities;
    Events events;
    u32 hand_on;
  } cases[] = {
      {"a slot", SLOT, true, true, 0x2000000,
       {"alloc " + hex(MANAGER), "serial " + hex(OBJECT), "v36 " + hex(OBJECT)}, 1},
      {"no ability", SLOT, true, true, 0xFDFFFFFF,
       {"alloc " + hex(MANAGER), "serial " + hex(OBJECT), "v36 " + hex(OBJECT)}, 0},
      {"a zero callback record", SLOT, false, true, 0,
       {"alloc " + hex(MANAGER), "serial " + hex(OBJECT), "v36 " + hex(OBJECT)}, 0},
      {"a zero start state", SLOT, true, false, 0,
       {"alloc " + hex(MANAGER), "serial " + hex(OBJECT), "v36 " + hex(OBJECT)}, 0},
      {"no free slot", 0, true, true, 0x2000000, {"alloc " + hex(MANAGER), "default " + hex(OBJECT)}, 0},
  };
  psp_store_u32(OBJECT + 16, OWNER);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    slot_answer = c.slot;
    // 0x77 marks slot words that have not been written, so a skipped callback record can be told
    // from one copied as zeros.
    for (u32 a = SLOT; a < SLOT + 64; a += 4) psp_store_u32(a, 0x77);
    set_record(CARRIED_SLOT_RECORD, c.record_set ? 0x101 : 0, 0x102, 0x103);
    if (!c.record_set) set_record(CARRIED_SLOT_RECORD, 0, 0, 0);
    set_record(CARRIED_START_STATE, c.start_set ? 0x201 : 0, c.start_set ? 0x202 : 0, c.start_set ? 0x203 : 0);
    set_record(OBJECT + 120, 1, 2, 3);
    psp_store_u32(OWNER + 4576, c.abilities);
    psp_store_u8(OBJECT + 224, 0);
    psp_store_u8(OBJECT + 20, 2);
    psp_store_u16(OBJECT + 194, 0);
    run_on(gt::carried_object_start::address);
    EXPECT_EQ(take(), c.events);
    EXPECT_EQ(psp_load_u16(OBJECT + 194), 30u);  // the timers reset first
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 132), c.slot);
    EXPECT_EQ(psp_load_u8(OBJECT + 224), c.hand_on);
    // Both conditions are needed. When no slot is free, the start state stays out even though its
    // record is set, and the faked default state leaves 1, 2, 3 in place.
    const bool installed = c.slot != 0 && c.start_set;
    EXPECT_EQ(psp_load_u32(OBJECT + 120), installed ? 0x201u : 1u);
    EXPECT_EQ(psp_load_u32(OBJECT + 128), installed ? 0x203u : 3u);
    const bool filled = c.slot != 0 && c.record_set;
    // The slot's word at +48 points back to the object, and the callback record follows it from
    // +52. The two are written together or not at all.
    EXPECT_EQ(psp_load_u32(SLOT + 48), filled ? OBJECT : 0x77u);
    EXPECT_EQ(psp_load_u32(SLOT + 52), filled ? 0x101u : 0x77u);
    EXPECT_EQ(psp_load_u32(SLOT + 60), filled ? 0x103u : 0x77u);
  }
}

// Bit 4 of the slot's flags marks it as already queued. A pass whose low byte is zero queues the
// slot and sets the bit, turning 3 into 7, and a slot that has the bit is skipped in either pass.
// Pass 1 queues without setting it. The base method is called in every case, even without a slot.
TEST_F(CarriedObjectTest, QueueDrawQueuesASlotOnceBetweenStepsUnlessTheFlagIsSet) {
  const std::string queued = "queue " + hex(RENDER) + " 5 " + hex(SLOT) + " " + hex(SLOT + 32) + " 0";
  const struct {
    u32 slot, flags, pass;
    Events events;
    u32 flags_after;
  } cases[] = {
      {SLOT, 3, 0, {queued, "noop " + hex(OBJECT) + " 0"}, 7},
      {SLOT, 3, 0x100, {queued, "noop " + hex(OBJECT) + " 100"}, 7},  // only the low byte counts
      {SLOT, 3, 1, {queued, "noop " + hex(OBJECT) + " 1"}, 3},
      {SLOT, 7, 0, {"noop " + hex(OBJECT) + " 0"}, 7},
      {SLOT, 7, 1, {"noop " + hex(OBJECT) + " 1"}, 7},
      {0, 3, 0, {"noop " + hex(OBJECT) + " 0"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slot << " " << c.flags << " " << c.pass);
    psp_store_u32(OBJECT + 132, c.slot);
    psp_store_u32(SLOT + 4, c.flags);
    run_on(gt::carried_object_queue_draw::address, c.pass);
    EXPECT_EQ(take(), c.events);
    EXPECT_EQ(psp_load_u32(SLOT + 4), c.flags_after);
  }
}

// The byte at +20 is cleared whether or not there is a state to install. The set record has a zero
// middle word, which must be copied like the others, while an all-zero record leaves the object's
// 1, 2, 3 as they were.
TEST_F(CarriedObjectTest, EndClearsTheRecordStateAndInstallsItsState) {
  for (bool set : {true, false}) {
    SCOPED_TRACE(set);
    set_record(CARRIED_END_STATE, set ? 0x301 : 0, 0, set ? 0x303 : 0);
    set_record(OBJECT + 120, 1, 2, 3);
    psp_store_u8(OBJECT + 20, 2);
    run_on(gt::carried_object_end::address);
    EXPECT_EQ(psp_load_u8(OBJECT + 20), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 120), set ? 0x301u : 1u);
    EXPECT_EQ(psp_load_u32(OBJECT + 124), set ? 0u : 2u);
    EXPECT_EQ(psp_load_u32(OBJECT + 128), set ? 0x303u : 3u);
  }
}

// The four relays share one behaviour: they call the table's entry at +40 with the object and the
// second argument unchanged, so 0x44 must come out as it went in. The finish calls the base's
// state clearing and nothing else that is logged.
TEST_F(CarriedObjectTest, RelaysGoOnToVirtual40AndFinishToTheDefaultState) {
  for (u32 relay : {u32{gt::carried_object_relay_b::address}, u32{gt::carried_object_relay_c::address},
                    u32{gt::carried_object_relay_d::address}, u32{gt::carried_object_relay_e::address}}) {
    SCOPED_TRACE(relay);
    run_on(relay, 0x44);
    EXPECT_EQ(take(), (Events{"v40 " + hex(OBJECT) + " 44"}));
  }
  run_on(gt::carried_object_finish::address);
  EXPECT_EQ(take(), (Events{"default " + hex(OBJECT)}));
  run_on(gt::carried_object_noop::address, 5);
  EXPECT_TRUE(take().empty());
}

}  // namespace
