/*
 * Runs the thrown step on one hand-built object and checks when it releases, speeds up or lands.
 * SetUp gives the object an owner, an area and a height of 50, and replaces the floor probe, the
 * effects and the sound with fakes that check their arguments. A test sets the frame counter and
 * the floor, calls step with a kind, then compares the logged releases with the expected list and
 * reads which state record was copied. The counter and the other fields carry over between steps,
 * so the order of calls within a test matters.
 */
#include <string>

#include "game/game_task/task_objects/deployed_object/deployed_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 OBJ = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 OWNER = 0x08A40000;

// Two zero words and a chosen third. The third is what state() reads back.
void set_record(u32 at, u32 w2) {
  psp_store_u32(at, 0);
  psp_store_u32(at + 4, 0);
  psp_store_u32(at + 8, w2);
}

}  // namespace

class DeployedThrownTest : public TaskObjectsTest {
 protected:
  // The calls in call_log as the test reads them: the fake's label, with the argument it shows.
  std::vector<std::string> made() const {
    // Keeps the order in which the calls were made, and leaves out logged calls without one of
    // these labels. The number added is a3 for task objects and positioned effects, and a2 for the
    // effect made for an object.
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      if (c.name == "0f" || c.name == "0e" || c.name == "sound") out.push_back(c.name);
      if (c.name == "task12:") out.push_back(c.name + std::to_string(c.arg(3)));
      if (c.name == "0c:") out.push_back(c.name + std::to_string(c.arg(3)));
      if (c.name == "0c for:") out.push_back(c.name + std::to_string(c.arg(2)));
    }
    return out;
  }
  // Far below the object's height of 50, so tests that leave it alone see no landing. The fake
  // reads it at each probe, so a test can change it between steps.
  f32 floor = -1000.0f;
  void SetUp() override {
    TaskObjectsTest::SetUp();
    // Three records, 16 bytes apart, each holding its own address as third word. That makes them
    // non-zero, so the step copies them, and lets state() tell which was used: C0 for kind 1, D0
    // for kind 9, E0 for landing.
    for (u32 r = 0x09BFE0C0; r <= 0x09BFE0E0; r += 16) set_record(r, r);
    fake_fn(gs::collision_probe_a::address, [this] { guest_regs.f[0] = floor; });
    // The factory is this part's own: its class's initialiser shows what it made.
    fake_heap();
    fake_logged(gt::task_class_2_init_b::address, "task12:", [this] {
      EXPECT_EQ(reg(R_A1), OWNER);
      // Offset 64 is the object's position, passed by address.
      EXPECT_EQ(reg(R_A2), OBJ + 64);
    });
    fake_logged(gs::psp_func_09C79288::address, "0f", [this] {
      EXPECT_EQ(reg(R_A1), 4u);
      EXPECT_EQ(guest_regs.f[12], 0.5f);
    });
    fake_logged(gs::spawn_class0e_at_entity::address, "0e", [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 4u);
      EXPECT_EQ(reg(R_A2), OBJ + 64);
    });
    fake_logged(eb::sound_effect_request_at::address, "sound", [this] {
      EXPECT_EQ(reg(R_A2), 71u);
      EXPECT_EQ(reg(R_T0), 0xA0u);
      EXPECT_EQ(reg(R_T3), 4u);
      for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + k), 0u) << k;  // the stacked arguments
    });
    fake_logged(gs::spawn_class0c_at_position::address, "0c:", [this] {
      EXPECT_EQ(reg(R_A0), OBJ + 64);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 5u);
    });
    fake_logged(gs::spawn_class0c_for_object::address, "0c for:", [this] {
      EXPECT_EQ(reg(R_A0), OBJ);
      EXPECT_EQ(reg(R_A1), 1u);
    });
    psp_store_u32(OBJ + 16, OWNER);
    // Equal to the current area set on the next line; tests write 13 here to put the object
    // outside it.
    psp_store_u16(OBJ + 24, 12);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 12);
    psp_store_float(OBJ + 68, 50.0f);
  }
  void step(u32 kind) {
    call_log.clear();
    // The kind is written before each run, so one object serves for all the kinds.
    psp_store_u8(OBJ + 13, kind);
    reg(R_A0) = OBJ;
    run(gt::deployed_object_thrown_step::address);
  }
  u32 state() { return psp_load_u32(OBJ + TASK_OBJECT_STATE + 8); }
};

TEST_F(DeployedThrownTest, KindOneReleasesOnItsFrame) {
  for (const bool quick : {false, true}) {
    psp_store_u16(OBJ + 194, 0);
    psp_store_u8(OBJ + 138, quick ? 2 : 0);
    set_record(OBJ + TASK_OBJECT_STATE, 0x1234);
    // With the counter at 0, step n sees frame n: 12 quiet steps and then the release on the 13th,
    // or 7 and the 8th when bit 1 of byte 138 is set.
    const u32 release = quick ? 8 : 13;
    for (u32 frame = 1; frame < release; ++frame) {
      step(1);
      ASSERT_EQ(state(), 0x1234u) << frame;
      EXPECT_EQ(psp_load_u8(OBJ + 29), 0u);
    }
    step(1);
    EXPECT_EQ(made(), (std::vector<std::string>{"0e", "sound"}));
    EXPECT_EQ(state(), 0x09BFE0C0u);
  }
  psp_store_u16(OBJ + 24, 13);  // outside the current area: only the record
  // The step sees frame 21, past the release frame, so a single step is enough.
  psp_store_u16(OBJ + 194, 20);
  set_record(OBJ + TASK_OBJECT_STATE, 0);
  step(1);
  EXPECT_TRUE(made().empty());
  EXPECT_EQ(state(), 0x09BFE0C0u);
}

TEST_F(DeployedThrownTest, KindNineReleasesItsTaskObjectAtFrameSixteen) {
  // The first step sees 15 and releases nothing; the second sees 16.
  psp_store_u16(OBJ + 194, 14);
  step(9);
  EXPECT_TRUE(made().empty());
  step(9);
  EXPECT_EQ(made(), (std::vector<std::string>{"task12:13", "0f"}));
  EXPECT_EQ(state(), 0x09BFE0D0u);
  psp_store_u16(OBJ + 24, 13);
  // Frame 17 releases again, as the step keeps no mark of its own. Outside the area the effect
  // drops out but the task object remains.
  step(9);
  EXPECT_EQ(made(), std::vector<std::string>{"task12:13"});
}

TEST_F(DeployedThrownTest, HeavyKindsFallFasterOnce) {
  for (u32 kind : {12u, 15u, 21u}) {
    // The three steps see frames 15, 16 and 17: before the change, the change itself, and proof
    // that it is not repeated.
    psp_store_u16(OBJ + 194, 14);
    psp_store_u8(OBJ + 139, 0);
    psp_store_float(OBJ + 180, -0.04f);
    step(kind);
    EXPECT_EQ(psp_load_u8(OBJ + 139), 0u);
    step(kind);  // frame 16
    EXPECT_EQ(psp_load_u8(OBJ + 139), 1u);
    EXPECT_FLOAT_EQ(psp_load_float(OBJ + 180), -1.04f);
    step(kind);
    EXPECT_FLOAT_EQ(psp_load_float(OBJ + 180), -1.04f);
  }
  psp_store_u16(OBJ + 194, 15);
  // Any non-zero byte blocks the change, not just the 1 that the step stores, so frame 16 leaves
  // the acceleration alone.
  psp_store_u8(OBJ + 139, 2);
  psp_store_float(OBJ + 180, -0.04f);
  step(13);
  EXPECT_FLOAT_EQ(psp_load_float(OBJ + 180), -0.04f);
}

TEST_F(DeployedThrownTest, LandingReleasesTheKindsEffect) {
  struct Case {
    u32 kind, area;
    std::vector<std::string> effects;
  };
  // Kinds 0 and 5 release even in area 13, while kind 23 there releases nothing. Kind 3 has no
  // effect at all, yet the checks below expect it to land like the rest.
  const Case CASES[] = {
      {0, 13, {"0c for:0"}},  {5, 13, {"0c for:1"}},   {7, 12, {"0c:2"}},  {11, 12, {"0c:3", "task12:19"}},
      {17, 12, {"0c:4", "task12:26"}}, {23, 12, {"0c:5", "task12:36"}}, {23, 13, {}}, {3, 12, {}},
  };
  const u32 entry = TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOTS;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind);
    psp_store_u16(OBJ + 24, c.area);
    psp_store_u16(OBJ + 194, 30);
    psp_store_float(OBJ + 68, 50.0f);
    // Vertical speed and acceleration are zeroed so that the step leaves the height at 50, level
    // with the floor.
    psp_store_float(OBJ + 164, 0.0f);
    psp_store_float(OBJ + 180, 0.0f);
    psp_store_u32(OBJ + 132, entry);
    // Marks slot 0 as used so that its release shows up as a change from 1 to 0.
    psp_store_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED, 1);
    psp_store_u8(OBJ + 20, 2);
    floor = 50.0f;  // exactly at the floor: landed
    step(c.kind);
    EXPECT_EQ(made(), c.effects);
    EXPECT_EQ(state(), 0x09BFE0E0u);
    EXPECT_EQ(psp_load_u8(OBJ + 20), 0u);
    EXPECT_EQ(psp_load_u32(OBJ + 132), 0u);
    EXPECT_EQ(psp_load_u8(TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOT_USED), 0u);
  }
}

TEST_F(DeployedThrownTest, ItLandsOnTheFloorUnlessFarBelowIt) {
  set_record(OBJ + TASK_OBJECT_STATE, 0x1234);
  floor = 49.0f;
  step(3);
  EXPECT_EQ(state(), 0x1234u);  // above the floor: flying on
  // 50 is above 60 - 100 = -40, so the object is lifted to the floor.
  floor = 60.0f;
  step(3);
  EXPECT_EQ(psp_load_float(OBJ + 68), 60.0f);
  floor = 200.0f;
  // Put back to 50, since the landing before moved it to 60. Now 50 is not above 200 - 100 = 100,
  // so no lift follows.
  psp_store_float(OBJ + 68, 50.0f);
  step(3);
  EXPECT_EQ(psp_load_float(OBJ + 68), 50.0f);  // more than 100 below: its height stays
  EXPECT_EQ(state(), 0x09BFE0E0u);
}
