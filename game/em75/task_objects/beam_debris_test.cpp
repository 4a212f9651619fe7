// The em75 task object E: construction and the destructor's slots, the initialiser, the set-up
// of the beam and of both kinds of debris (row, delay, t2, random size, spins, heading, origin,
// slots), the end routine, the forwarders and the reset.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em75/em75_task_object_e.h"
#include "game_records/em75/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace {

namespace eb = game::eboot;
namespace gt = game::game_task;
namespace em = game::em75;
namespace vec = game::game_task::vec;

// Runs the object's construction, destructor, initialiser, set-up, end routine and forwarders on
// hand-built guest memory, with the engine and base-class calls replaced by fakes. The fakes
// append to one log, so a test can compare the order of calls as well as the fields left in the
// object and its slots. Random draws, free slots and the row's delay come from fixture members,
// which a test may change before it calls run(). Each state or callback record carries its own
// marker word, so the value found in the object or slot tells which record was copied there.
constexpr u32 OBJECT = 0x08A80000, OTHER = 0x08A81000, OWNER = 0x08C00000, MANAGER = 0x08B40000;
constexpr u32 SLOTS = 0x08B80000, GAME_STATE = 0x08D00000, CLASS = 0x08C18300, SLOT36 = 0x08C18400;
constexpr u32 WORK = 0x08D70000, SLOT_A = 0x08B50000, SLOT_B = 0x08B50040, SOUNDS = 0x08D90000;

// Turns a 16-bit angle, 65536 to the circle, into radians: 16384 is 90 degrees, about 1.5708. The
// results are compared for exact equality, so reordering or cancelling these float operations
// could change the last bit and fail the tests.
f32 radians(f32 u) { return 6.2831855f * ((u * 360.0f / 65536.0f) / 360.0f); }

// The draw counters and free_slots carry over from one run() to the next; run() clears just the
// log. A test that starts the object again has to refill free_slots if it needs a slot.
class BeamDebrisTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, CLASS);
    psp_store_u32(CLASS + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 1, OWNER);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 1);
    // Equal areas for the owner and the game make the owner local, which the beam's set-up needs
    // before it fills its own fields.
    psp_store_u16(OWNER + GAME_ACTOR_AREA, 3);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 3);
    psp_store_u32(OWNER + GAME_ACTOR_YAW, 16384);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1150);
    // Five records, 16 bytes apart, marked 0xE000 to 0xE004. The tests below find 0 as the state
    // without an owner, 1 as the first slot's callback, 2 as the state without a slot, 3 as the
    // shadow slot's callback and 4 as the state after a successful start.
    for (u32 i = 0; i < 5; ++i) {
      psp_store_u32(EM75_TASK_E_IMAGES + 16 * i + 4, 0xFFFFFFFF);
      psp_store_u32(EM75_TASK_E_IMAGES + 16 * i + 8, 0xE000 + i);
    }
    psp_store_u32(EM75_TASK_E_END_STATE + 8, 0xE0FF);
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      const u32 a = reg(R_A0);
      // A record counts as set when its three words OR to something other than zero, so one
      // nonzero word is enough.
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0;
    });
    fake_fn(SLOT36, [this] { log.push_back("slot36"); });
    fake_fn(gt::task_object_set_flags192::address, [this] { log.push_back("flags " + std::to_string(reg(R_A1))); });
    // Stands in for the row loader: it leaves phase 1 and the test's delay in the object, so a
    // later difference in either field comes from the set-up itself.
    fake_fn(gt::task_object_load_record::address, [this] {
      EXPECT_EQ(reg(R_A1), OWNER);
      EXPECT_EQ(reg(R_A3), EM75_TASK_E_ROWS);
      log.push_back("row " + std::to_string(reg(R_A2)));
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 1);
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_DELAY, delay);
    });
    fake_fn(gt::task_object_take_serial::address, [this] { log.push_back("serial"); });
    fake_fn(gt::task_slot_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      // Hands out the listed slots in order and then returns 0, which is how a test brings about a
      // failed allocation.
      reg(R_V0) = free_slots.empty() ? 0 : free_slots.front();
      if (!free_slots.empty()) free_slots.erase(free_slots.begin());
      log.push_back("slot");
    });
    fake_fn(eb::random_fraction::address, [this] {
      guest_regs.f[0] = 0.5f;
      log.push_back("fraction");
    });
    fake_fn(eb::random_signed_fraction::address, [this] {
      // Three different values, one of them negative, so a result shows which draw it was built
      // from.
      guest_regs.f[0] = signed_draws[signed_draw++ % 3];
      log.push_back("signed");
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draws[draw++ % 2];
      log.push_back("random16");
    });
  }
  void run(u32 fn, u32 a1 = 0) {
    log.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = a1;
    call(fn);
  }
  // The word at +8 of the object's state record, the one that carries the marker.
  u32 state() { return psp_load_u32(OBJECT + TASK_OBJECT_STATE + 8); }
  f32 at(u32 f) { return psp_load_float(OBJECT + f); }
  std::vector<std::string> log;
  std::vector<u32> free_slots = {SLOT_A, SLOT_B};
  u32 draws[2] = {16384, 32768};
  f32 signed_draws[3] = {0.5f, -1.0f, 0.25f};
  u32 draw = 0, signed_draw = 0, delay = 0;
};

TEST_F(BeamDebrisTest, ConstructAndDestructFreeTheSlots) {
  // Freed slots are kept apart from the log, so the test does not fix whether they are freed
  // before or after the base destructor runs.
  std::vector<u32> freed;
  fake_fn(gt::task_object_construct::address, [this] { log.push_back("construct"); });
  fake_fn(gt::task_object_destruct::address, [this] {
    EXPECT_EQ(psp_load_u32(OBJECT), EM75_TASK_E_CLASS);  // back to this class's table first
    log.push_back("destruct");
  });
  fake_fn(gt::task_object_delete::address, [this] { log.push_back("delete"); });
  fake_fn(gt::task_slot_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    freed.push_back(reg(R_A1));
  });
  run(em::em75_task_e_construct::address);
  EXPECT_EQ(psp_load_u32(OBJECT), EM75_TASK_E_CLASS);
  EXPECT_EQ(reg(R_V0), OBJECT);
  struct Case {
    u32 mode, flag;
    std::vector<u32> freed;
    bool deletes;
  };
  // Both slot fields are filled in each case, yet mode 1 frees just the first: the shadow slot
  // belongs to the debris modes. The flag decides whether the object is deleted after the base
  // destructor.
  const Case cases[] = {{1, 1, {SLOT_A}, true}, {2, 1, {SLOT_A, SLOT_B}, true}, {3, 0, {SLOT_A, SLOT_B}, false}};
  for (const Case& c : cases) {
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, c.mode);
    psp_store_u32(OBJECT, CLASS);  // as a derived class's destructor leaves it
    psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, SLOT_A);
    psp_store_u32(OBJECT + EM75_TASK_OBJECT_E_SHADOW_SLOT, SLOT_B);
    freed.clear();
    run(em::em75_task_e_destruct::address, c.flag);
    EXPECT_EQ(freed, c.freed) << c.mode;
    EXPECT_EQ(log, c.deletes ? (std::vector<std::string>{"destruct", "delete"}) : (std::vector<std::string>{"destruct"}));
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY), SLOT_A);  // not cleared
  }
  // With null fields nothing is handed back, although the mode is still 3 from the last case and
  // both fields are looked at.
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, 0);
  psp_store_u32(OBJECT + EM75_TASK_OBJECT_E_SHADOW_SLOT, 0);
  freed.clear();
  run(em::em75_task_e_destruct::address, 1);
  EXPECT_TRUE(freed.empty());
  // A null object returns at once, without reaching the base destructor or the delete.
  reg(R_A0) = 0;
  log.clear();
  call(em::em75_task_e_destruct::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(BeamDebrisTest, InitialiserTakesItsParameters) {
  // The owner index is the low byte of this field, so 0x0104 gives 4.
  psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x0104);
  psp_store_u32(OWNER + GAME_ACTOR_PITCH, 0x11);
  psp_store_u32(OWNER + GAME_ACTOR_ROLL, 0x33);
  for (u32 i = 0; i < 4; ++i) psp_store_float(OWNER + GAME_ACTOR_POSITION + 4 * i, 1.0f + static_cast<f32>(i));
  // OTHER heads the list beforehand, so the test can see the new object pushed in front and
  // OTHER's back link set to it.
  psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, OTHER);
  reg(R_A0) = OBJECT;
  reg(R_A1) = OWNER;
  // The arguments carry extra high bits to show the narrowing: 0x103 is stored as the byte 3,
  // 0x207 as 7, and 0x1038E as the halfword 0x038E.
  reg(R_A2) = 0x103;
  reg(R_A3) = 0x207;
  reg(R_T0) = 0x1038E;
  reg(R_T1) = 0x20AAC;
  // The last argument lands in the frame counter, where the set-up later reads it and then clears
  // it.
  reg(R_T2) = 0x30001;
  call(em::em75_task_e_init::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 52u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_KIND), 3u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 4u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_STATE_BYTE3), 7u);
  EXPECT_EQ(psp_load_u16(OBJECT + EM75_TASK_OBJECT_E_PITCH), 0x038Eu);
  EXPECT_EQ(psp_load_u16(OBJECT + EM75_TASK_OBJECT_E_HEADING_OFFSET), 0x0AACu);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_X), 0x11u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Y), 16384u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ANGLE_Z), 0x33u);
  EXPECT_EQ(at(TASK_OBJECT_POSITION + 12), 4.0f);
  EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  EXPECT_EQ(psp_load_u32(OTHER + TASK_OBJECT_PREV), OBJECT);
}

TEST_F(BeamDebrisTest, BeamSetUp) {
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 1);
  psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE3, 9);
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 0);
  delay = 30;
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_HALF_BLEND, 250);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_START, 40);
  // Nonzero leftovers in the timer and the impact byte, so the zeros expected below prove that the
  // set-up clears them.
  psp_store_u16(OBJECT + EM75_TASK_OBJECT_E_BEAM_DEBRIS_TIMER, 7);
  psp_store_u8(OBJECT + EM75_TASK_OBJECT_E_BEAM_IMPACT, 5);
  run(em::em75_task_e_start::address);
  EXPECT_EQ(psp_load_u8(OBJECT + EM75_TASK_OBJECT_E_BEAM_IMPACT), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"flags 512", "row 1", "serial", "slot", "slot36"}));
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_DELAY), 39u);  // 30 + 50 - 40 - 1
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + EM75_TASK_OBJECT_E_BEAM_MOTION), 1150u);
  EXPECT_EQ(psp_load_u8(OBJECT + EM75_TASK_OBJECT_E_BEAM_DEBRIS_BYTE), 9u);
  EXPECT_EQ(psp_load_u16(OBJECT + EM75_TASK_OBJECT_E_BEAM_DEBRIS_TIMER), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY), SLOT_A);
  // The slot gets role 0, the object at +48 and the callback record, whose marker word ends up at
  // +60.
  EXPECT_EQ(psp_load_u32(SLOT_A + 16), 0u);
  EXPECT_EQ(psp_load_u32(SLOT_A + 48), OBJECT);
  EXPECT_EQ(psp_load_u32(SLOT_A + 60), 0xE001u);
  EXPECT_EQ(state(), 0xE004u);
  // Out of the local area: the beam's fields stay; t2 set: the record never becomes active.
  free_slots = {SLOT_A};
  // The game is now in area 4 and the owner in 3. The motion field is zeroed first, so finding 0
  // afterwards shows that the beam's part was skipped.
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 4);
  psp_store_u16(OBJECT + EM75_TASK_OBJECT_E_BEAM_MOTION, 0);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 1);
  delay = 0;
  run(em::em75_task_e_start::address);
  EXPECT_EQ(psp_load_u16(OBJECT + EM75_TASK_OBJECT_E_BEAM_MOTION), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 0u);
  // No slot: the no-slot state, no hook.
  free_slots.clear();
  run(em::em75_task_e_start::address);
  // The allocation is still tried and logged, but with no slot the virtual hook is not called and
  // the state becomes record 2.
  EXPECT_EQ(log, (std::vector<std::string>{"flags 512", "row 1", "serial", "slot"}));
  EXPECT_EQ(state(), 0xE002u);
  // No owner.
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 20);
  run(em::em75_task_e_start::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 0xE000u);
}

TEST_F(BeamDebrisTest, ActionDebrisSetUp) {
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 3);
  psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE3, 1);
  // 0x1555 is 5461, about 30 degrees, and is added to the owner's yaw of 90 to give the heading.
  psp_store_u16(OBJECT + EM75_TASK_OBJECT_E_HEADING_OFFSET, 0x1555);
  // The launch table has 16-byte rows and the object's byte 1 selects the second, so its +4
  // component is 11.
  for (u32 i = 0; i < 4; ++i) psp_store_float(EM75_TASK_E_DEBRIS_LAUNCH + 16 + 4 * i, 10.0f + static_cast<f32>(i));
  psp_store_float(OWNER + GAME_ACTOR_SIZE + 8, 0.5f);
  // Leftover values in the components that get no random draw; the set-up must bring them to 0.
  psp_store_float(OBJECT + EM75_TASK_OBJECT_E_SPIN_ANGLES, 9.0f);
  psp_store_float(OBJECT + EM75_TASK_OBJECT_E_SPIN_ANGLES + 12, 9.0f);
  psp_store_float(OBJECT + EM75_TASK_OBJECT_E_SPIN, 9.0f);
  psp_store_u32(SLOT_A + 16, 1);  // the slot's role from an earlier use
  fake_fn(eb::model_joint_position_get::address, [this] {
    EXPECT_EQ(reg(R_A0), OWNER);
    // The joint's position is written straight into the object's origin, and the set-up then
    // shifts it in place.
    EXPECT_EQ(reg(R_A1), OBJECT + EM75_TASK_OBJECT_E_ORIGIN);
    EXPECT_EQ(reg(R_A2), 2u);
    psp_store_float(reg(R_A1), 100.0f);
    psp_store_float(reg(R_A1) + 4, 50.0f);
    psp_store_float(reg(R_A1) + 8, 200.0f);
    log.push_back("joint");
  });
  run(em::em75_task_e_start::address);
  // The draws are told apart by their order alone: size first, then two angles, then two spins.
  // Moving one of these calls would hand its value to a different field.
  EXPECT_EQ(log, (std::vector<std::string>{"flags 512", "row 3", "serial", "fraction", "random16", "random16", "signed", "signed",
                                           "joint", "slot", "slot", "slot36"}));
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_LAUNCH + 4), 11.0f);
  EXPECT_EQ(psp_load_u8(OBJECT + EM75_TASK_OBJECT_E_OPACITY), 255u);
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_FALL), 2.6f);
  // 0.5 * 0.6 + 1.05 gives a size of 1.35.
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_SIZE), 0.5f * 0.6f + 1.05f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_SPIN_ANGLES + 4), radians(32768.0f));  // B, the second draw
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_SPIN_ANGLES + 8), radians(16384.0f));  // A, the first
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_SPIN), 0.0f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_SPIN_ANGLES), 0.0f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_SPIN_ANGLES + 12), 0.0f);
  EXPECT_EQ(psp_load_u32(SLOT_A + 16), 0u);  // the model's role
  // Each spin is a signed draw times five degrees, so 0.5 gives 2.5 degrees and -1 gives -5.
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_SPIN + 4), 0.5f * std::bit_cast<f32>(0x3DB2B8C3u));
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_SPIN + 8), -1.0f * std::bit_cast<f32>(0x3DB2B8C3u));
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_HEADING), radians(static_cast<f32>(0x1555)) + radians(16384.0f));
  // d is 0.5 * 800 = 400 and phi is a quarter turn, so x goes from 100 to about 500 while z stays
  // near 200 and the height is unchanged.
  const f32 phi = radians(16384.0f), d = 0.5f * 800.0f;
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_ORIGIN), 100.0f + d * vec::vsin(phi));
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_ORIGIN + 4), 50.0f);
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_ORIGIN + 8), 200.0f + d * vec::vcos(phi));
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_TASK_OBJECT_E_SHADOW_SLOT), SLOT_B);
  // Role 1 is what makes the draw callback take this slot as the shadow.
  EXPECT_EQ(psp_load_u32(SLOT_B + 16), 1u);
  EXPECT_EQ(psp_load_u32(SLOT_B + 60), 0xE003u);
  EXPECT_EQ(state(), 0xE004u);
}

TEST_F(BeamDebrisTest, BeamDebrisSetUpWithOneSlot) {
  free_slots = {SLOT_A};
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 2);
  psp_store_u8(OBJECT + TASK_OBJECT_STATE_BYTE3, 0);
  psp_store_u8(OBJECT + EM75_TASK_OBJECT_E_DEBRIS_ATTEMPT, 5);
  // Attempt 5 picks the sixth float of the heading table, at 5 * 4 = 20 bytes.
  psp_store_float(EM75_TASK_E_DEBRIS_HEADINGS + 20, 0.75f);
  psp_store_float(EM75_TASK_E_BEAM_DEBRIS_LAUNCH + 8, 3.5f);
  psp_store_float(OBJECT + EM75_TASK_OBJECT_E_ORIGIN, 9.0f);
  run(em::em75_task_e_start::address);
  EXPECT_EQ(log, (std::vector<std::string>{"flags 512", "row 2", "serial", "fraction", "random16", "random16", "signed", "signed",
                                           "signed", "slot", "slot", "slot36"}));
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_LAUNCH + 8), 3.5f);
  // The third signed draw adds a spread of up to ten degrees either way; 0.25 makes it 2.5. The
  // brackets keep the order of the additions, which the exact comparison depends on.
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_HEADING), (0.75f + radians(16384.0f)) + 0.25f * std::bit_cast<f32>(0x3E32B8C3u));
  EXPECT_EQ(at(EM75_TASK_OBJECT_E_ORIGIN), 9.0f);  // the beam's
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_TASK_OBJECT_E_SHADOW_SLOT), 0u);  // no shadow
  // Both allocations are tried, and the failure of the second leaves a null shadow field without
  // stopping the start. A missing first slot, by contrast, ends in the no-slot state.
  EXPECT_EQ(state(), 0xE004u);
}

TEST_F(BeamDebrisTest, AnEmptyCallbackImageLeavesTheSlotAsAllocated) {
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 1);
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(EM75_TASK_E_IMAGES + 16 + i, 0);  // the first slot's callback
  psp_store_u32(EM75_TASK_E_IMAGES + 16 + 8, 1);  // a record whose words OR to 1 is set
  run(em::em75_task_e_start::address);
  EXPECT_EQ(psp_load_u32(SLOT_A + 48), OBJECT);
  EXPECT_EQ(psp_load_u32(SLOT_A + 60), 1u);
  psp_store_u32(EM75_TASK_E_IMAGES + 16 + 8, 0);
  // Marker values in the second slot: with an all-zero callback record neither the object at +48
  // nor the callback at +60 is written.
  psp_store_u32(SLOT_B + 48, 0);
  psp_store_u32(SLOT_B + 60, 0x7777);
  free_slots = {SLOT_B};
  run(em::em75_task_e_start::address);
  EXPECT_EQ(psp_load_u32(SLOT_B + 48), 0u);
  EXPECT_EQ(psp_load_u32(SLOT_B + 60), 0x7777u);
}

TEST_F(BeamDebrisTest, FinishForwardersAndReset) {
  fake_fn(eb::sound_level_byte_set_b::address, [this] {
    EXPECT_EQ(reg(R_A0), SOUNDS);
    log.push_back("sound level");
  });
  fake_fn(gt::task_object_reset_vector120::address, [this] { log.push_back("reset"); });
  // The end routine must bring the phase back to 0 and copy the end record into the state.
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
  run(em::em75_task_e_finish::address);
  EXPECT_EQ(log, (std::vector<std::string>{"sound level"}));
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(state(), 0xE0FFu);
  // An end record of zeros is not copied, so the state keeps the 0x99 put there as a marker, while
  // the rest of the routine still runs.
  psp_store_u32(EM75_TASK_E_END_STATE + 4, 0);
  psp_store_u32(EM75_TASK_E_END_STATE + 8, 0);
  psp_store_u32(OBJECT + TASK_OBJECT_STATE + 8, 0x99);
  run(em::em75_task_e_finish::address);
  EXPECT_EQ(state(), 0x99u);
  // These three routines lead to the same virtual entry, reached through the table the object
  // points to, so a derived class's table decides what they run.
  for (u32 fn : std::initializer_list<u32>{em::em75_task_e_forward_slot36::address, em::psp_func_09D518B0::address,
                                           em::psp_func_09D518C0::address}) {
    run(fn);
    EXPECT_EQ(log, (std::vector<std::string>{"slot36"}));
  }
  run(em::em75_task_e_reset_state::address);
  EXPECT_EQ(log, (std::vector<std::string>{"reset"}));
}

}  // namespace
