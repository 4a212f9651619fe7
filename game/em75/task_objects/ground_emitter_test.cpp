// The em75 task object D: the initialiser's floor snap, the start with the monster file's
// tables, the emit schedule of frames 0 and 15 with its random facings and spins, and the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em75/em75_task_object_d.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/task_object_manager.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;
namespace em = game::em75;

// Drives the em75 task D functions on hand-built guest memory, with fakes standing in for
// functions they call. The fixture lays out one object, its owner of kind 76 in actor slot 6 and
// the pointers the code follows. The fakes add a name to a shared log, and the spawn fakes also
// keep their arguments. A test sets the object's fields, calls a function and compares the log,
// the spawns and the words left in guest memory. Guest memory and the position in the random draws
// carry over between calls inside a test, so the order of the calls matters.
constexpr u32 OBJECT = 0x08A80000, OWNER = 0x08C00000, MANAGER = 0x08B40000, SLOTS = 0x08B80000;
constexpr u32 GAME_STATE = 0x08D00000, CLASS = 0x08C18300, SLOT36 = 0x08C18400, OBJECTS = 0x08D40000;
constexpr u32 CACHE = 0x08D50000, MAP = 0x08D60000, WORK = 0x08D70000, POINT = 0x08A70000;

// One effect request as the callee receives it: flags to life come from a0 to a3 and t0, the next
// three floats from the vectors that t1 to t3 point at, and words from the stack. The fake fills
// it by position, so swapping two fields of the same type would compile and mix up their values.
struct Spawn {
  std::string name;
  u32 flags, res_a, res_b, part, life;
  f32 y, rot_y, scale, spin_y;
  u32 words[4];
};

class GroundEmitterTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(OBJECT + TASK_OBJECT_VTABLE, CLASS);
    psp_store_u32(CLASS + TASK_OBJECT_VIRTUAL_SLOT36, SLOT36);
    // The owner is reachable through this table (entry 6, four bytes each) and through the pointer
    // in the object. The start goes by the index: the start test loses the owner by changing the
    // index alone.
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 6, OWNER);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 6);
    psp_store_u32(OBJECT + TASK_OBJECT_OWNER, OWNER);
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, 76);
    psp_store_u16(OWNER + GAME_ACTOR_AREA, 4);
    // Equal to the object's area, so the emitter keeps running; the end test makes the two differ.
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 4);
    // Stored as a byte and sign-extended on the way to the sound request, which is why the fake
    // expects 0xFFFFFFFE.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 76, 0xFE);
    // Tests raw bits, not float values, so a negative zero (0x80000000) counts as nonzero.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0;
    });
    // Tags the four 16-byte state images with 0xD000 to 0xD003 in their word +8. The image a
    // function copies into the object then shows in state(): 0 no owner at start, 1 started, 2
    // ended, 3 finished.
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u32(EM75_TASK_D_STATES + 16 * i + 4, 0xFFFFFFFF);
      psp_store_u32(EM75_TASK_D_STATES + 16 * i + 8, 0xD000 + i);
    }
    fake_fn(SLOT36, [this] { log.push_back("slot36"); });
    fake_fn(gt::task_object_set_flags192::address, [this] { log.push_back("flags " + std::to_string(reg(R_A1))); });
    fake_fn(gt::task_object_load_record::address, [this] {
      EXPECT_EQ(reg(R_A1), OWNER);
      EXPECT_EQ(reg(R_A2), 1u);
      EXPECT_EQ(reg(R_A3), EM75_TASK_D_ROWS);
      // Stands in for the record's word index: 3 makes the start read the word table at 3 * 4 =
      // +12, where the start test puts 0x7777.
      psp_store_u8(OBJECT + TASK_OBJECT_ROW_WORD_INDEX, 3);
      log.push_back("row");
    });
    fake_fn(gt::task_object_take_serial::address, [this] { log.push_back("serial"); });
    fake_fn(eb::loader_cache_slot_find::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      EXPECT_EQ(reg(R_A1), 76u);
      reg(R_V0) = cache_slot;
      log.push_back("cache");
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      // Hands out the draws in order and wraps round, so a draw added or dropped in the emitter
      // shifts each later facing and spin.
      reg(R_V0) = draws[draw++ % draws.size()];
    });
    for (const auto& [address, name] : std::vector<std::pair<u32, std::string>>{
             {gs::spawn_class21_b::address, "21b"}, {gs::managed_object_spawn_effect_a::address, "a"},
             {gs::spawn_class21::address, "21"}}) {
      // The name is copied into the lambda because the list it comes from is gone once the loop
      // ends, long before the fake is called.
      fake_fn(address, [this, name = name] {
        Spawn s{name, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), psp_load_float(reg(R_T1) + 4),
                psp_load_float(reg(R_T2) + 4), psp_load_float(reg(R_T3)), 0.0f, {}};
        for (u32 i = 0; i < 4; ++i) s.words[i] = psp_load_u32(reg(R_SP) + 4 * i);
        // For this spawn the second stack word points at the spin vector. It is read during the
        // call, since the caller may reuse that memory afterwards.
        if (name == "21") s.spin_y = psp_load_float(s.words[1] + 4);
        spawns.push_back(s);
        log.push_back("spawn " + name);
      });
    }
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 29u);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);
      EXPECT_EQ(reg(R_A3), 160u);
      EXPECT_EQ(reg(R_T0), 45u);
      EXPECT_EQ(reg(R_T1), OBJECT + TASK_OBJECT_POSITION);
      EXPECT_EQ(reg(R_T2), 3u);
      log.push_back("sound");
    });
  }
  // Clears the log and spawns so that expectations cover this call alone. The draw position and
  // the object are left as they are, which lets repeated calls step through the frames.
  void run(u32 fn) {
    log.clear();
    spawns.clear();
    reg(R_A0) = OBJECT;
    call(fn);
  }
  u32 state() { return psp_load_u32(OBJECT + TASK_OBJECT_STATE + 8); }
  std::vector<std::string> log;
  std::vector<Spawn> spawns;
  // Used in pairs at frame 15, a facing and then a spin: 16384 with 27, then 32768 with 25.
  std::vector<u32> draws = {16384, 27, 32768, 25};
  // Slot 1 rather than 0 makes the table strides visible in the start test: 32 bytes for models,
  // 16 for draws.
  u32 draw = 0, cache_slot = 1;
};

TEST_F(GroundEmitterTest, InitialiserSnapsThePointToTheFloor) {
  f32 floor = 0.0f;
  // Holds floor by reference, so each case sets the next answer by assigning the variable.
  fake_fn(gs::collision_floor_height_below::address, [&] {
    EXPECT_EQ(reg(R_A0), MAP);
    EXPECT_EQ(reg(R_A1), OBJECT + TASK_OBJECT_POSITION);
    guest_regs.f[0] = floor;
  });
  psp_store_float(OWNER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  // Only the low byte becomes the owner index: 0x0107 gives 7.
  psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, 0x0107);
  psp_store_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR, 1);
  for (u32 i = 0; i < 4; ++i) psp_store_float(POINT + 4 * i, 1.0f + static_cast<f32>(i));
  struct Case {
    u32 mode;
    f32 floor, want;
  };
  // Mode 1 takes the floor only within 50 of the owner's ground height of 100, both ends included:
  // 50 and 150 are kept, 49 and 160 fall back to 100. Modes 0 and 2 take the floor as found. Mode
  // 0x101 acts as 1, so only the low byte counts.
  const Case cases[] = {{1, 140.0f, 140.0f}, {1, 160.0f, 100.0f}, {1, 49.0f, 100.0f}, {1, 50.0f, 50.0f},
                        {1, 150.0f, 150.0f}, {0, 160.0f, 160.0f}, {0x101, 160.0f, 100.0f}, {2, 10.0f, 10.0f}};
  for (const Case& c : cases) {
    floor = c.floor;
    // The previous case left the object at the head of the list; without this reset the head check
    // at the end would pass even if nothing were linked.
    psp_store_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD, 0);
    psp_store_u32(OBJECT + TASK_OBJECT_OWNER, 0);
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 0);
    // Filler values that differ from the expected ones, so the checks below prove that the
    // initialiser wrote these fields.
    psp_store_u8(OBJECT + TASK_OBJECT_OWNER_STATE, 0x77);
    psp_store_u16(OBJECT + TASK_OBJECT_OWNER_YAW, 0x7777);
    psp_store_u8(OWNER + GAME_ACTOR_CATEGORY, 6);
    psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x12345);
    reg(R_A0) = OBJECT;
    reg(R_A1) = OWNER;
    reg(R_A2) = POINT;
    reg(R_A3) = c.mode;
    guest_regs.f[12] = 3.0f;
    call(em::em75_task_d_init::address);
    EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_POSITION + 4), c.want) << c.mode << " " << c.floor;
    EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_POSITION), 1.0f);
    // The fourth component is copied with the point, while y, 2.0 in the source, gives way to the
    // floor height.
    EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_POSITION + 12), 4.0f);
    EXPECT_EQ(psp_load_float(OBJECT + EM75_TASK_OBJECT_D_SCALE), 3.0f);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_CLASS_CODE), 45u);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_INDEX), 7u);
    EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_OWNER), OWNER);
    EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_OWNER_STATE), 6u);
    EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_OWNER_YAW), 0x2345u);  // the yaw's low half
    EXPECT_EQ(psp_load_u8(OWNER + GAME_ACTOR_LANDING_SELECTOR), 0u);
    EXPECT_EQ(psp_load_u32(MANAGER + TASK_OBJECT_MANAGER_HEAD), OBJECT);
  }
}

TEST_F(GroundEmitterTest, StartFindsTheFilesTables) {
  psp_store_u32(EM75_TASK_D_WORDS + 12, 0x7777);
  run(em::em75_task_d_start::address);
  EXPECT_EQ(log, (std::vector<std::string>{"flags 512", "row", "cache", "serial", "slot36"}));
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_TASK_OBJECT_D_FILE_MODELS), OBJECTS + OBJECT_MANAGER_SET2_MODELS + 32);
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_TASK_OBJECT_D_FILE_DRAWS), OBJECTS + OBJECT_MANAGER_SET2_DRAWS + 16);
  EXPECT_EQ(psp_load_u32(OBJECT + TASK_OBJECT_ROW_TABLE_WORD), 0x7777u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_AREA_ID), 4u);
  EXPECT_EQ(state(), 0xD001u);
  // Slot -1 means the file is not in the cache; the model pointer must then be 0, which the
  // emitter takes as having no file tables.
  cache_slot = 0xFFFFFFFF;
  run(em::em75_task_d_start::address);
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_TASK_OBJECT_D_FILE_MODELS), 0u);
  // With this index no owner is found, so the start makes none of the logged calls and goes
  // straight to the no-owner state.
  psp_store_u8(OBJECT + TASK_OBJECT_OWNER_INDEX, 20);
  psp_store_u32(OBJECT + TASK_OBJECT_STATE + 8, 0);
  run(em::em75_task_d_start::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 0xD000u);
}

TEST_F(GroundEmitterTest, EmitsOnFramesZeroAndFifteen) {
  psp_store_u32(OBJECT + EM75_TASK_OBJECT_D_FILE_MODELS, 0x1100);
  psp_store_u32(OBJECT + EM75_TASK_OBJECT_D_FILE_DRAWS, 0x2200);
  psp_store_float(OBJECT + EM75_TASK_OBJECT_D_SCALE, 3.0f);
  psp_store_float(OBJECT + TASK_OBJECT_POSITION + 4, 100.0f);
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 4);
  const u32 d = EM75_TASK_D_EFFECT_DATA;
  run(em::em75_task_d_emit::address);
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0].name, "21b");
  EXPECT_EQ(spawns[0].flags, 0x104Cu);
  EXPECT_EQ(spawns[0].res_a, 0x1100u);
  EXPECT_EQ(spawns[0].res_b, 0x2200u);
  EXPECT_EQ(spawns[0].part, 6u);
  EXPECT_EQ(spawns[0].life, 45u);
  // Raised by 5 over the object's height of 100; the position is checked again below because the
  // offset must not be written back to the object.
  EXPECT_EQ(spawns[0].y, 105.0f);
  EXPECT_EQ(spawns[0].scale, 3.0f);
  EXPECT_EQ(spawns[0].words[0], d);
  EXPECT_EQ(spawns[0].words[1], d + 0x38);
  EXPECT_EQ(psp_load_float(OBJECT + TASK_OBJECT_POSITION + 4), 100.0f);
  // Each call advances the frame counter by one, so these are frames 1 to 14.
  for (u32 f = 1; f < 15; ++f) {
    run(em::em75_task_d_emit::address);
    EXPECT_TRUE(spawns.empty()) << f;
  }
  run(em::em75_task_d_emit::address);  // frame 15
  EXPECT_EQ(log, (std::vector<std::string>{"spawn 21b", "spawn a", "spawn a", "spawn 21", "spawn 21", "sound", "spawn a"}));
  ASSERT_EQ(spawns.size(), 6u);
  const u32 parts[] = {5, 8, 7, 74, 74, 8}, lives[] = {15, 17, 15, 40, 43, 20};
  const u32 firsts[] = {0x060, 0x0C0, 0x1F0, 0x280, 0x318, 0x158};
  const u32 flags[] = {0x104C, 0x104C, 0x100D, 0x104D, 0x104D, 0x104C};
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(spawns[i].flags, flags[i]) << i;
    EXPECT_EQ(spawns[i].part, parts[i]) << i;
    EXPECT_EQ(spawns[i].life, lives[i]) << i;
    EXPECT_EQ(spawns[i].words[0], d + firsts[i]) << i;
    EXPECT_EQ(spawns[i].y, 100.0f) << i;
  }
  EXPECT_EQ(spawns[2].flags, 0x100Du);
  EXPECT_EQ(spawns[3].flags, 0x104Du);
  // These two effects take their tables from set 1 of the object manager, not from the monster
  // file, so they also appear when the file's tables are absent.
  EXPECT_EQ(spawns[3].res_a, OBJECTS + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(spawns[3].res_b, OBJECTS + OBJECT_MANAGER_SET1_DRAWS);
  const f32 two_pi = 6.2831855f;
  // 16384 of 65536 is a quarter turn, about 1.5708 radians. The comparison is exact, so the
  // operations must stay in the emitter's order or rounding could differ.
  EXPECT_EQ(spawns[3].rot_y, 16384.0f * 360.0f / 65536.0f / 360.0f * two_pi);
  // The remainder 1 is scaled to 0.1 degrees and then turned into radians.
  EXPECT_EQ(spawns[3].spin_y, 1.0f * 0.1f / 360.0f * two_pi);  // 27 mod 13
  EXPECT_EQ(spawns[4].rot_y, 32768.0f * 360.0f / 65536.0f / 360.0f * two_pi);
  EXPECT_EQ(spawns[4].spin_y, 1.0f * 0.1f / 360.0f * two_pi);  // 25 mod 12
  EXPECT_EQ(spawns[4].words[2], d + 0x350);
  EXPECT_EQ(spawns[4].words[3], d + 0x388);
  EXPECT_EQ(spawns[5].rot_y, spawns[4].rot_y);  // still the second facing
  EXPECT_EQ(spawns[0].rot_y, 0.0f);
  EXPECT_EQ(spawns[5].words[2], d + 0x1C8);
}

TEST_F(GroundEmitterTest, EndsAfterFrame101OrOutOfTheArea) {
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 4);
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
  // Frame 100 still leaves the state alone; the next call ends the object, and the counter is
  // advanced to 102 even on that call.
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 100);
  run(em::em75_task_d_emit::address);
  EXPECT_EQ(state(), 0u);
  run(em::em75_task_d_emit::address);  // frame 101
  EXPECT_EQ(state(), 0xD002u);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER), 102u);
  // Out of the area on the first run: the frame-0 effect, then the end; without the file's tables
  // the file's effects are left out.
  psp_store_u32(OBJECT + TASK_OBJECT_STATE + 8, 0);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 0);
  psp_store_u32(OBJECT + EM75_TASK_OBJECT_D_FILE_MODELS, 0x1100);
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 5);
  run(em::em75_task_d_emit::address);
  EXPECT_EQ(spawns.size(), 1u);
  EXPECT_EQ(state(), 0xD002u);
  // The model word alone decides: the draws word is never set in this test, yet the frame-0 effect
  // was spawned. The area still differs here, and the remaining effects are emitted all the same.
  psp_store_u32(OBJECT + EM75_TASK_OBJECT_D_FILE_MODELS, 0);
  psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, 15);
  run(em::em75_task_d_emit::address);
  EXPECT_EQ(log, (std::vector<std::string>{"spawn 21", "spawn 21", "sound"}));
}

TEST_F(GroundEmitterTest, FinishForwardersAndReset) {
  fake_fn(gt::task_object_reset_vector120::address, [this] { log.push_back("reset"); });
  psp_store_u8(OBJECT + TASK_OBJECT_ROW_PHASE, 2);
  run(em::em75_task_d_finish::address);
  EXPECT_EQ(psp_load_u8(OBJECT + TASK_OBJECT_ROW_PHASE), 0u);
  EXPECT_EQ(state(), 0xD003u);
  run(em::em75_task_d_reset_state::address);
  EXPECT_EQ(log, (std::vector<std::string>{"reset"}));
  for (u32 fn : std::initializer_list<u32>{em::em75_task_d_forward_slot36::address, em::psp_func_09D4F948::address,
                                           em::psp_func_09D4F958::address}) {
    run(fn);
    EXPECT_EQ(log, (std::vector<std::string>{"slot36"}));
  }
  fake_fn(gt::task_object_construct::address, [this] { log.push_back("construct"); });
  fake_fn(gt::task_object_destruct::address, [this] { log.push_back("destruct"); });
  fake_fn(gt::task_object_delete::address, [this] { log.push_back("delete"); });
  run(em::em75_task_d_construct::address);
  EXPECT_EQ(psp_load_u32(OBJECT), EM75_TASK_D_CLASS);
  EXPECT_EQ(reg(R_V0), OBJECT);
  // Wiped so that the last check shows the destructor storing the class word again.
  psp_store_u32(OBJECT, 0);
  log.clear();
  reg(R_A0) = OBJECT;
  // With 1 in a1 the destructor also deletes the object after the base destructor has run.
  reg(R_A1) = 1;
  call(em::em75_task_d_destruct::address);
  EXPECT_EQ(log, (std::vector<std::string>{"destruct", "delete"}));
  EXPECT_EQ(psp_load_u32(OBJECT), EM75_TASK_D_CLASS);
}

}  // namespace
