// The preset characters' build, the camera views, the preview and the scene step.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_loadout.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/work_area.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// Guest addresses chosen for the fakes. Their only need is not to overlap: the arcade task code
// works on these records directly, while MANAGER, CAMERA, LIGHTS, REGISTRY, PLAY, MENU and TEXT
// are just passed on to fakes and compared by value.
constexpr u32 TASK = 0x08E20000, STATE = 0x08E60000, MANAGER = 0x08E80000, WORK = 0x08E40000;
constexpr u32 LOADOUTS = 0x08EA0000, CHARS = 0x08F00000, VTABLE = 0x08EC0000;
constexpr u32 MOTION_VALUE_FN = 0x08ED0000, MOTION_START_FN = 0x08ED0100;
constexpr u32 CAMERA = 0x08EE0000, LIGHTS = 0x08EE1000, FADE = 0x08EE2000, REGISTRY = 0x08EE3000;
constexpr u32 PLAY = 0x08EE4000, MENU = 0x08EE5000, TEXT = 0x08EE6000;

// Characters lie 0x1000 bytes apart, so slot 5, the own character, is at 0x08F05000.
u32 character(u32 slot) { return CHARS + 0x1000 * slot; }

using Log = std::vector<std::vector<u32>>;

// Runs the real arcade task functions against fakes of what they call. Most fakes append a row to
// one shared log, a tag number followed by the argument registers, so comparing the log checks
// which calls were made, with what and in which order.
class ArcadeSceneTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(LIGHT_SET_PTR, LIGHTS);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    // The motion start goes through the object's first word to this table, so the two entries must
    // sit at +32 and +36, and each character's first word must point here.
    psp_store_u32(VTABLE + 32, MOTION_VALUE_FN);
    psp_store_u32(VTABLE + 36, MOTION_START_FN);
    for (u32 s = 0; s < 6; ++s) {
      present[s] = true;
      psp_store_u32(character(s), VTABLE);
    }
    // A slot whose present flag is cleared answers 0, as does a slot number above 5. Tests clear
    // flags to reach the branches for a missing character.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      reg(R_V0) = reg(R_A1) < 6 && present[reg(R_A1)] ? character(reg(R_A1)) : 0;
    });
    // The answer depends on the motion, so the next call shows whether it was handed on: motion 1
    // gives 0x771, which must turn up as the third argument of the +36 call.
    fake_fn(MOTION_VALUE_FN, [this] {
      log.push_back({32, reg(R_A0), reg(R_A1)});
      reg(R_V0) = 0x770 + reg(R_A1);
    });
    fake_fn(MOTION_START_FN, [this] { log.push_back({36, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    // The array order is the order SCENE_STEP must keep, since index i becomes tag 100 + i in the
    // log.
    const u32 step_fns[] = {eb::player_manager_run_handler::address, eb::model_objects_list2_draw::address,
                            eb::player_manager_update_active::address, eb::player_manager_update_flagged::address,
                            eb::camera_compute_matrices::address, eb::lighting_camera_light_set::address};
    // The camera views' placement: logged with the view, told apart by their x offsets.
    psp_store_float(ARCADE_CAMERA_OFFSETS, 100.0f);
    // Each view has a 16-byte vector, so +16 is the x offset of view 1. With the character's x at
    // 0, a logged 101 - 100 gives view 1; a test that moves the character needs its own fake.
    psp_store_float(ARCADE_CAMERA_OFFSETS + 16, 101.0f);
    fake_fn(eb::camera_set_and_compute::address, [this] {
      log.push_back({400, reg(R_A0), static_cast<u32>(psp_load_float(reg(R_A1))) - 100});
    });
    for (u32 i = 0; i < 6; ++i) {
      const u32 fn = step_fns[i];
      fake_fn(fn, [this, i] { log.push_back({100 + i, reg(R_A0)}); });
    }
  }
  // The six rows every scene step must leave. The first four calls take the manager, the last two
  // the camera and the light set.
  static Log scene_step() {
    return {{100, MANAGER}, {101, MANAGER}, {102, MANAGER}, {103, MANAGER}, {104, CAMERA}, {105, LIGHTS}};
  }
  static u32 flags(u32 slot) { return psp_load_u32(character(slot) + PLAYER_CHARACTER_OBJECT_FLAGS); }
  bool present[6] = {};
  Log log;
};

// --- The build of the preset characters.

class ArcadeSpawnTest : public ArcadeSceneTest {
 protected:
  // Leaves the slot counter and count to the tests. The loadout base is the same for every slot,
  // so the code itself has to add slot times ARCADE_LOADOUT_SIZE.
  void SetUp() override {
    ArcadeSceneTest::SetUp();
    psp_store_u16(TASK + ARCADE_TASK_ENTRY_ID, 20005);
    fake_fn(at::arcade_entry_data::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      EXPECT_EQ(reg(R_A1), 20005u);
      reg(R_V0) = LOADOUTS;
    });
    // Checks the in-use byte at the moment of the call: the slot's record has to be filled before
    // its model load is stepped. The slot is noted to show repeated attempts.
    fake_fn(eb::player_slot_model_load_step::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(psp_load_u8(record(reg(R_A1)) + PLAYER_RECORD_IN_USE), 1u);
      loads.push_back(reg(R_A1));
      reg(R_V0) = ready;
    });
    fake_fn(eb::player_character_create::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      reg(R_V0) = allocate ? character(reg(R_A1)) : 0;
    });
    // The slot is part of the answer, so slot 2 gives 0x4402 and a value stored for the wrong slot
    // would show.
    fake_fn(eb::player_record140_dispatch::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A2), 2u);
      reg(R_V0) = 0x4400 + reg(R_A1);
    });
    // Reads the part-2 value when called rather than afterwards, so the row is right only if the
    // value was stored before the joint chains are set up.
    fake_fn(eb::character_joint_chains_setup::address, [this] {
      log.push_back({200, reg(R_A0), psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_PART2_VALUE)});
    });
  }
  static u32 record(u32 slot) { return STATE + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * slot; }
  u32 step() {
    reg(R_A0) = TASK;
    call(at::arcade_player_spawn_step::address);
    return reg(R_V0);
  }
  // The whole register value the load step answers with. Tests also set the upper bytes, since the
  // code looks at the low byte alone.
  u32 ready = 1;
  bool allocate = true;
  std::vector<u32> loads;
};

TEST_F(ArcadeSpawnTest, SlotRecordTakesTheLoadoutAndTheOwnLooks) {
  // Filling the record with 0xEE makes stray writes visible: bytes the build must not touch still
  // read 0xEE at the end.
  for (u32 i = 0; i < PLAYER_RECORD_SIZE; ++i) psp_store_u8(record(2) + i, 0xEE);
  psp_store_u8(record(2), 0);  // not in use before
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS, 0x11);
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS + 1, 0x99);  // not copied
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_B, 0x12);
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_MID, 0x13);
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_A, 0x14);
  psp_store_u32(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR, 0xC0104321);
  // Five colours of four bytes, one for each pass of the piece loop.
  for (u32 i = 0; i < 20; ++i) psp_store_u8(STATE + GAME_STATE_LOCAL_COLOURS + i, 0x40 + i);
  const u32 loadout = LOADOUTS + ARCADE_LOADOUT_SIZE * 2;
  // 72 bytes are six equipment records of 12. The first is copied before the piece loop and the
  // other five inside it, so a running pattern catches a wrong stride or a skipped record in
  // either part.
  for (u32 i = 0; i < 72; ++i) psp_store_u8(loadout + ARCADE_LOADOUT_EQUIPMENT + i, 0x80 + i);
  psp_store_u8(TASK + ARCADE_TASK_SPAWN_SLOT, 2);
  psp_store_u8(TASK + ARCADE_TASK_SPAWN_COUNT, 5);
  // The slot is built and the counter goes from 2 to 3; as 3 is still below the count of 5, the
  // answer is 0.
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SPAWN_SLOT), 3u);
  const u32 r = record(2);
  EXPECT_EQ(psp_load_u8(r + PLAYER_RECORD_IN_USE), 1u);
  EXPECT_EQ(psp_load_u8(r + PLAYER_RECORD_LOOKS), 0x11u);
  EXPECT_EQ(psp_load_u8(r + PLAYER_RECORD_LOOKS + 1), 0xEEu);  // byte +17 keeps its value
  EXPECT_EQ(psp_load_u8(r + PLAYER_RECORD_PROFILE), 0x12u);
  EXPECT_EQ(psp_load_u8(r + PLAYER_RECORD_PROFILE + 1), 0x13u);
  EXPECT_EQ(psp_load_u8(r + PLAYER_RECORD_PROFILE + 2), 0x14u);
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(psp_load_u8(r + PLAYER_RECORD_COLOURS + i), 0x40 + i) << i;
  EXPECT_EQ(psp_load_u32(r + PLAYER_RECORD_PROFILE_COLOUR), 0xC0104321u);
  for (u32 i = 0; i < 72; ++i) EXPECT_EQ(psp_load_u8(r + PLAYER_RECORD_EQUIPMENT + i), 0x80 + i) << i;
  EXPECT_EQ(psp_load_u8(r + 1), 0xEEu);
  EXPECT_EQ(psp_load_u8(r + 120), 0xEEu);  // past the six records
  // The character: motion 1, hidden, its part-2 value before the equipment state's refresh.
  const Log expected = {{32, character(2), 1}, {36, character(2), 1, 0x771, 0xFFFFFFFF}, {200, character(2), 0x4402}};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(flags(2) & PLAYER_CHARACTER_OBJECT_HIDDEN_4, PLAYER_CHARACTER_OBJECT_HIDDEN_4);
}

// The comparison uses the counter after it was raised: with a count of 2, the first step leaves 1
// and answers 0, the second leaves 2 and answers 1.
TEST_F(ArcadeSpawnTest, StepAnswersOneWhenTheCountIsReached) {
  psp_store_u8(TASK + ARCADE_TASK_SPAWN_COUNT, 2);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(loads, (std::vector<u32>{0, 1}));
  // A count of 0: one build step of slot 0 all the same, then 1.
  psp_store_u8(TASK + ARCADE_TASK_SPAWN_SLOT, 0);
  psp_store_u8(TASK + ARCADE_TASK_SPAWN_COUNT, 0);
  ready = 0x100;  // only the low byte of the answer counts: not ready
  // The build answers 0 and the counter stays at 0, yet 0 is not below a count of 0, so the step
  // reports completion without a character.
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SPAWN_SLOT), 0u);
}

// While the load is unfinished the counter must not move, so the next step asks for slot 0 again
// and no character is created early.
TEST_F(ArcadeSpawnTest, AStillLoadingSlotIsRepeated) {
  psp_store_u8(TASK + ARCADE_TASK_SPAWN_COUNT, 5);
  ready = 0;
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(loads, (std::vector<u32>{0, 0}));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(calls(eb::player_character_create::address), 0u);
  // The low byte of 0x201 is 1, which counts as ready in spite of the upper bits.
  ready = 0x201;
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u8(TASK + ARCADE_TASK_SPAWN_SLOT), 1u);
}

// A null character skips the motion, the flags and the equipment state but still answers 1. The
// counter goes from 0 to 1 and the build ends instead of repeating the slot forever.
TEST_F(ArcadeSpawnTest, ACharacterThatCannotBeMadeStillCountsAsBuilt) {
  psp_store_u8(TASK + ARCADE_TASK_SPAWN_COUNT, 1);
  allocate = false;
  EXPECT_EQ(step(), 1u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(calls(eb::player_record140_dispatch::address), 0u);
}

// --- The camera views.

TEST_F(ArcadeSceneTest, CameraStandsByTheOwnCharacter) {
  // Position 10, 20, 30, 40 plus view 0's offsets 1 to 4 gives 11, 22, 33, 44. View 1 starts four
  // floats later, at 5, so its x is 10 + 5 = 15.
  for (u32 i = 0; i < 4; ++i) psp_store_float(character(5) + PLAYER_CHARACTER_POSITION_QUAD + 4 * i, 10.0f * (i + 1));
  for (u32 i = 0; i < 8; ++i) {
    psp_store_float(ARCADE_CAMERA_OFFSETS + 4 * i, 1.0f + i);
    psp_store_float(ARCADE_CAMERA_TARGET_OFFSETS + 4 * i, 0.5f + i);
  }
  psp_store_float(ARCADE_CAMERA_PARAMETER, 0.75f);
  std::vector<std::vector<f32>> seen;
  // Takes the place of the fixture's fake to capture both vectors, the camera position from a1 and
  // then the look-at point from a2. They must be read during the call, as they live in the
  // caller's stack frame.
  fake_fn(eb::camera_set_and_compute::address, [&] {
    EXPECT_EQ(reg(R_A0), CAMERA);
    std::vector<f32> v;
    for (u32 i = 0; i < 4; ++i) v.push_back(psp_load_float(reg(R_A1) + 4 * i));
    for (u32 i = 0; i < 4; ++i) v.push_back(psp_load_float(reg(R_A2) + 4 * i));
    v.push_back(guest_regs.f[12]);
    seen.push_back(v);
  });
  // Only the low byte selects the view, so 0x101 acts as view 1, while 2 and 255 must leave the
  // camera alone.
  const u32 VIEWS[] = {0, 0x101, 2, 255};
  for (u32 view : VIEWS) {
    reg(R_A1) = view;
    call(at::arcade_camera_preset_set::address);
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::vector<f32>{11, 22, 33, 44, 10.5f, 21.5f, 32.5f, 43.5f, 0.75f}));
  EXPECT_EQ(seen[1], (std::vector<f32>{15, 26, 37, 48, 14.5f, 25.5f, 36.5f, 47.5f, 0.75f}));
  EXPECT_EQ(calls(eb::player_table_get::address), 2u);  // views 2 and 255 look nothing up
  present[5] = false;
  reg(R_A1) = 0;
  call(at::arcade_camera_preset_set::address);
  EXPECT_EQ(seen.size(), 2u);
}

// --- The scene step and the preview.

TEST_F(ArcadeSceneTest, SceneKeepsTheOwnCharacterStanding) {
  // Bit 0 alone means held: 0xFFFE sets every other bit and the standing motion still starts.
  // Motion 699 blocks the start, its neighbour 698 does not.
  struct Case { u32 held, motion; bool started; } const CASES[] = {
      {0, 12, true}, {1, 12, false}, {0xFFFE, 12, true}, {0, 699, false}, {0, 698, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    log.clear();
    psp_store_u16(character(5) + 188, c.held);
    psp_store_u16(character(5) + 804, c.motion);
    call(at::arcade_scene_update::address);
    Log expected;
    if (c.started) expected = {{32, character(5), 697}, {36, character(5), 697, 0x770 + 697, 0xFFFFFFFF}};
    for (const auto& e : scene_step()) expected.push_back(e);
    EXPECT_EQ(log, expected);
  }
  log.clear();
  // With slot 5 empty no motion call may be made, but all six scene calls still run.
  present[5] = false;
  call(at::arcade_scene_update::address);
  EXPECT_EQ(log, scene_step());
}

class ArcadePreviewTest : public ArcadeSceneTest {
 protected:
  void SetUp() override {
    ArcadeSceneTest::SetUp();
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back({300, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    // The message id is built into the returned address, so id 0x55 must arrive at the text draw
    // as 0x09000055.
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    fake_fn(eb::ui_text_block_centred_draw::address, [this] {
      log.push_back({301, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)});
    });
    psp_store_u16(ARCADE_MSG_IDS + 2 * 31, 0x55);
    // Two unrelated flag bits are set beforehand. Hiding must give 0x7 and showing 0x3, which
    // proves that only the hidden bit changes.
    for (u32 s = 0; s < 5; ++s) psp_store_u32(character(s) + PLAYER_CHARACTER_OBJECT_FLAGS, 0x3);
  }
  void preview() {
    reg(R_A0) = TASK;
    call(at::arcade_char_preview_update::address);
  }
};

TEST_F(ArcadePreviewTest, OnlyTheChosenSlotIsShownAndTurns) {
  psp_store_u8(TASK + ARCADE_TASK_CHAR_SLOT, 3);
  // Adding 256 to 0xFFFFFF00 overflows the 32-bit word to 0. The 255 later calls then count up to
  // 65280, and the character's yaw follows the same value.
  psp_store_u32(TASK + ARCADE_TASK_PREVIEW_ANGLE, 0xFFFFFF00);
  psp_store_u32(character(3) + PLAYER_CHARACTER_OBJECT_FLAGS, 0x7);
  preview();
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_PREVIEW_ANGLE), 0u);  // no wrap is applied: it just adds
  for (u32 s = 0; s < 5; ++s) EXPECT_EQ(flags(s), s == 3 ? 0x3u : 0x7u) << s;
  EXPECT_EQ(psp_load_u32(character(3) + 500), 0u);
  EXPECT_EQ(log, scene_step());
  for (u32 i = 0; i < 255; ++i) preview();
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_PREVIEW_ANGLE), 255u * 256u);
  EXPECT_EQ(psp_load_u32(character(3) + 500), 255u * 256u);
}

TEST_F(ArcadePreviewTest, NoSlotChosenHidesThemAll) {
  // The slot is read as a signed byte, so 0xFF is -1, and 5 lies past the loop; neither matches
  // slots 0 to 4. Request and blink bit are both on, so a notice would be drawn if one did.
  for (u32 chosen : {0xFFu, 5u}) {
    SCOPED_TRACE(chosen);
    psp_store_u8(TASK + ARCADE_TASK_CHAR_SLOT, chosen);
    psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, 1);
    psp_store_u32(WORK + WORK_AREA_FRAME_COUNTER, 0x10);
    log.clear();
    preview();
    for (u32 s = 0; s < 5; ++s) EXPECT_EQ(flags(s), 0x7u) << s;
    EXPECT_EQ(log, scene_step());
  }
}

TEST_F(ArcadePreviewTest, AnEmptyChosenSlotBlinksItsNotice) {
  present[1] = false;
  psp_store_u8(TASK + ARCADE_TASK_CHAR_SLOT, 1);
  // Bit 0x10 of the frame counter gives 16 frames on and 16 off: 0x10 to 0x1F draw, 0x0F and 0x20
  // do not. Any nonzero request byte will do, and 0 suppresses the notice even in an on phase.
  struct Case { u32 frame, notice; bool drawn; } const CASES[] = {
      {0x10, 1, true}, {0x1F, 2, true}, {0x20, 1, false}, {0x0F, 1, false}, {0x10, 0, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame);
    psp_store_u32(WORK + WORK_AREA_FRAME_COUNTER, c.frame);
    psp_store_u8(TASK + ARCADE_TASK_LOAD_REQUEST, c.notice);
    log.clear();
    preview();
    Log expected;
    if (c.drawn) expected = {{300, TEXT, 14, 14}, {301, MENU, 150, 90, 0x09000055, 14, 16}};
    for (const auto& e : scene_step()) expected.push_back(e);
    EXPECT_EQ(log, expected);
    for (u32 s : {0u, 2u, 3u, 4u}) EXPECT_EQ(flags(s), 0x7u) << s;
  }
}

TEST_F(ArcadeSceneTest, PreviewBeginHidesTheOwnCharacterAndHoldsTheFade) {
  // The fade state 3 must be copied to +48 before +28 is cleared; in the other order the kept
  // state would be 0.
  psp_store_u32(FADE + 28, 3);
  psp_store_u32(TASK + ARCADE_TASK_PREVIEW_ANGLE, 1234);
  psp_store_u32(character(5) + PLAYER_CHARACTER_OBJECT_FLAGS, 1);
  reg(R_A0) = TASK;
  call(at::arcade_char_preview_begin::address);
  EXPECT_EQ(flags(5), 5u);
  EXPECT_EQ(psp_load_u32(FADE + 48), 3u);
  EXPECT_EQ(psp_load_u32(FADE + 28), 0u);
  EXPECT_EQ(psp_load_u32(TASK + ARCADE_TASK_PREVIEW_ANGLE), 0u);
  EXPECT_EQ(log, (Log{{400, CAMERA, 1}}));  // view 1
}

class ArcadePreviewEndTest : public ArcadeSceneTest {
 protected:
  void SetUp() override {
    ArcadeSceneTest::SetUp();
    fake_fn(eb::player_manager_remove::address, [this] { log.push_back({500, reg(R_A0), reg(R_A1)}); });
    // Logs the character's flags as they are on entry, which shows that it was hidden before its
    // removal, then empties the slot for later lookups.
    fake_fn(eb::player_character_remove::address, [this] {
      log.push_back({501, reg(R_A0), reg(R_A1), flags(reg(R_A1))});
      present[reg(R_A1)] = false;
    });
    // Only ids 17 and 23 can be found, each under its own switch, so the freeing of one can be
    // tested without the other.
    fake_fn(eb::res_registry_find::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      reg(R_V0) = (reg(R_A1) == 17 && block17) || (reg(R_A1) == 23 && block23) ? 0x09100000 : 0;
    });
    fake_fn(eb::res_registry_free_id::address, [this] { log.push_back({503, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::quest_data_load_reset::address, [this] { log.push_back({504, reg(R_A0)}); });
  }
  void end() {
    reg(R_A0) = TASK;
    call(at::arcade_char_preview_end::address);
  }
  bool block17 = true, block23 = true;
};

TEST_F(ArcadePreviewEndTest, RemovesThePresetCharactersAndRestoresTheOwnOne) {
  // An empty slot still gets the manager's removal call, tag 500, but not the character's own, tag
  // 501.
  present[2] = false;
  psp_store_u32(character(5) + PLAYER_CHARACTER_OBJECT_FLAGS, 0xFF);
  end();
  Log expected;
  for (u32 s = 0; s < 5; ++s) {
    expected.push_back({500, MANAGER, s});
    if (s != 2) expected.push_back({501, MANAGER, s, 4});
  }
  expected.push_back({32, character(5), 697});
  expected.push_back({36, character(5), 697, 0x770 + 697, 0xFFFFFFFF});
  expected.push_back({400, CAMERA, 0});  // view 0
  expected.push_back({503, REGISTRY, 17});
  expected.push_back({503, REGISTRY, 23});
  expected.push_back({504, PLAY});
  EXPECT_EQ(log, expected);
  // 0xFF without the hidden bit 0x4 is 0xFB, so the own character is shown again with its other
  // flags kept.
  EXPECT_EQ(flags(5), 0xFBu);
}

TEST_F(ArcadePreviewEndTest, AbsentBlocksAndAnEmptySceneAreFine) {
  for (u32 s = 0; s < 6; ++s) present[s] = false;
  block17 = false;
  block23 = false;
  end();
  Log expected;
  for (u32 s = 0; s < 5; ++s) expected.push_back({500, MANAGER, s});
  expected.push_back({504, PLAY});  // no own character: the camera stays
  EXPECT_EQ(log, expected);
  log.clear();
  // A missing block 17 must not end the search: 23 is still looked up and freed, just before the
  // closing quest data reset.
  block23 = true;
  end();
  EXPECT_EQ(log[log.size() - 2], (std::vector<u32>{503, REGISTRY, 23}));
}

// The motion comes in a1 and is started without conditions. Even 699, which the scene update
// treats specially, goes straight to both motion calls.
TEST_F(ArcadeSceneTest, OwnMotionPlaysTheGivenMotion) {
  reg(R_A1) = 699;
  call(at::arcade_own_char_motion_play::address);
  EXPECT_EQ(log, (Log{{32, character(5), 699}, {36, character(5), 699, 0x770 + 699, 0xFFFFFFFF}}));
}

}  // namespace
