// The em75 chunks' running state: the owner and age ends, the fan chunk's landing (dust, sound,
// fade), impact (burst in the local area, hit-wait) and fly-by sound, its hit-wait with the second
// burst and its fade, and the ring chunk's flight, impact, look-ahead landing and end wait.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em75/em75_burst_effect_data.h"
#include "game_records/em75/em75_chunk_ring_params.h"
#include "game_records/em75/em75_task_object_c.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Guest addresses picked by hand, at least 0x10000 apart, so the small field offsets written
// through one block do not reach into the next. A new block should keep that spacing.
constexpr u32 CHUNK = 0x08C00000, OWNER = 0x08C10000, SLOTS = 0x08C20000, SLOT = 0x08C30000;
constexpr u32 MANAGER = 0x08C50000, STATE = 0x08C70000, SOUNDS = 0x08C80000, WORK = 0x08C90000;
constexpr u32 CACHE = 0x08CA0000, MAP = 0x08CB0000, PLAYERS = 0x08CC0000, PLAYER = 0x08CD0000;
// OWNER_SLOT is the index the chunk finds its owner by. KIND selects the owner's sound bytes and
// is the key for the file cache lookup. AREA is the area of both the chunk and the game state; the
// owner is deliberately given a different one, 3.
constexpr u32 OWNER_SLOT = 5, KIND = 81, AREA = 9;
// The stack pointer inside the run, 160 bytes below the top. The fakes compare pointer arguments
// with fixed offsets from it (+16 floor result, +48 and +64 effect vectors, +80 look-ahead point),
// so a change of the run's frame size or layout has to be carried over here.
constexpr u32 SP = GuestTest::STACK_TOP - 160;

using T = std::vector<std::string>;

// %g keeps six significant digits and drops trailing zeros, so 50.0f logs as "50" and half a turn
// as "3.14159". Float noise past the sixth digit therefore does not break a log comparison.
std::string num(f32 v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// Runs the chunk's per-frame function on hand-built guest memory, with the functions it calls
// replaced by fakes. Most fakes check their arguments and append one line to the log, so comparing
// a whole log proves the order of the calls and also that no other logged call was made. Tests
// steer a run through guest memory and through the members the fakes read: floor, surface, step,
// player and cache slot.
class Em75ChunkRunTest : public GuestTest {
 protected:
  // Leaves a fan chunk in flight with a live owner, its draw slot linked, no floor, no surface
  // near and no player. A test changes just what its case needs.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    // The owner is looked up again from this table by the chunk's owner index, so an index whose
    // entry is empty stands for an owner that has gone.
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * OWNER_SLOT, OWNER);
    psp_store_u8(CHUNK + TASK_OBJECT_OWNER_INDEX, OWNER_SLOT);
    psp_store_u8(CHUNK + TASK_OBJECT_CLASS_CODE, 44);
    psp_store_u8(CHUNK + TASK_OBJECT_KIND, 1);
    psp_store_u8(CHUNK + TASK_OBJECT_ROW_PHASE, 1);
    psp_store_u32(CHUNK + TASK_OBJECT_DRAW_ENTRY, SLOT);
    // Bit 4 keeps a slot out of the render queue. Starting at 7 lets the tests see the run clear
    // that bit and keep the other two, giving 3.
    psp_store_u32(SLOT + TASK_SLOT_FLAGS, 7);
    psp_store_u16(CHUNK + TASK_OBJECT_AREA_ID, AREA);
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u16(OWNER + GAME_ACTOR_AREA, 3);
    // The top bit is set on purpose: the byte is read as signed, so the sound request must receive
    // 0xFFFFFFF0 and not 0xF0. The falloff byte 0x0C comes back as range 12 in the fan chunk's
    // owner sounds.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + KIND, 0xF0);
    psp_store_u8(ACTOR_KIND_SOUND_FALLOFFS + KIND, 0x0C);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, AREA);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    // Each state image starts with 0x100 plus its index, so the state word names the image that
    // was copied: 0x106 is image 6. The words below work the same way, 0xA1 being word 1.
    for (u32 k = 0; k < 12; ++k) psp_store_u32(EM75_TASK_C_IMAGES + 16 * k, 0x100 + k);
    for (u32 w = 0; w < 4; ++w) psp_store_u32(EM75_TASK_C_WORDS + 4 * w, 0xA0 + w);
    position(0.0f, 50.0f, 0.0f);
    // Tests raw bits, not float values, so a vector holding -0.0 counts as nonzero.
    fake_fn(eb::vec3_bits_nonzero::address, [] {
      const u32 a = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    // Moves the height alone, by step_rise, so a test decides where the step ends without
    // depending on the real motion. The chunk's x and z stay where the test put them.
    fake_fn(em::em75_task_c_motion_step::address, [this] {
      EXPECT_EQ(reg(R_A0), CHUNK);
      log.push_back("step");
      psp_store_float(CHUNK + TASK_OBJECT_POSITION + 4, psp_load_float(CHUNK + TASK_OBJECT_POSITION + 4) + step_rise);
    });
    // The height goes out through the pointer in a1 and the found flag through v0, so floor_h has
    // a say only when floor_found is 1. The logged number is the height of the queried point,
    // which shows whether the query came after the step.
    fake_fn(gs::collision_floor_height_at::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), SP + 16);
      log.push_back("floor " + num(psp_load_float(reg(R_A2) + 4)));
      psp_store_float(reg(R_A1), floor_h);
      reg(R_V0) = floor_found;
    });
    // Two callers share this probe. The flight passes the new and the previous position; the ring
    // chunk's landing passes the look-ahead point and the current position. The surface height is
    // returned in f0.
    fake_fn(gs::collision_probe_a::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      if (reg(R_A1) == CHUNK + TASK_OBJECT_POSITION) {
        EXPECT_EQ(reg(R_A2), CHUNK + TASK_OBJECT_SECOND_POSITION);
      } else {
        EXPECT_EQ(reg(R_A1), SP + 80);  // the look-ahead point
        EXPECT_EQ(reg(R_A2), CHUNK + TASK_OBJECT_POSITION);
      }
      log.push_back("probe");
      guest_regs.f[0] = surface;
    });
    fake_fn(gs::spawn_class08_at_position::address, [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back("dust " + std::to_string(reg(R_A1)) + " y" + num(psp_load_float(reg(R_A0) + 4)) + " x" +
                    num(guest_regs.f[12]));
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 160u);
      EXPECT_EQ(reg(R_T1), 44u);
      EXPECT_EQ(reg(R_T3), 14u);
      // Eight integer arguments travel in a0 to a3 and t0 to t3; these three words are the ones
      // that spill onto the stack.
      for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + k), 0u);
      log.push_back("sound " + std::to_string(reg(R_A2)) + " y" + num(psp_load_float(reg(R_T2) + 4)));
    });
    fake_fn(eb::random_fraction::address, [] { guest_regs.f[0] = 0.5f; });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      // Bit 16 is set to prove that the run masks the number. Masked, 0x8000 is half a turn and
      // logs as 3.14159; unmasked it would be one and a half turns, 9.42478.
      reg(R_V0) = 0x18000;  // half a turn in the low 16 bits
    });
    // Builds the fake for both effect spawns, which differ in how many words they take on the
    // stack. The name and count are captured by value because the returned lambda outlives this
    // call's parameters. Model and draw pointers are logged relative to MANAGER, so they can be
    // compared directly with the manager's field offsets.
    auto effect = [this](const char* what, int stacked) {
      return [this, what, stacked] {
        EXPECT_EQ(reg(R_T1), CHUNK + TASK_OBJECT_POSITION);
        EXPECT_EQ(reg(R_T2), SP + 48);
        EXPECT_EQ(reg(R_T3), SP + 64);
        std::string s = std::string(what) + " " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1) - MANAGER) + " " +
                        std::to_string(reg(R_A2) - MANAGER) + " " + std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) +
                        " rot " + num(psp_load_float(reg(R_T2) + 8)) + " size " + num(psp_load_float(reg(R_T3)));
        for (int k = 0; k < stacked; ++k) s += " " + std::to_string(psp_load_u32(reg(R_SP) + 4 * k));
        log.push_back(s);
      };
    };
    fake_fn(gs::managed_object_spawn_effect_b::address, effect("b", 4));
    fake_fn(gs::managed_object_spawn_effect_c::address, effect("c", 3));
    // The value has no meaning beyond being recognisable: the owner sound request must pass it on
    // in a3.
    fake_fn(eb::model_draw_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = 0x66;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFF0u);
      EXPECT_EQ(reg(R_A3), 0x66u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), CHUNK + TASK_OBJECT_POSITION);
      log.push_back("owner sound " + std::to_string(reg(R_A1)) + " range " + std::to_string(reg(R_T2)));
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      log.push_back("player");
      reg(R_V0) = player;
    });
    // With slot 1 the second burst must use the models at +32 and the draws at +16, one entry into
    // each table. A test sets 0xFFFFFFFF, which is -1, for a file that is not cached.
    fake_fn(eb::loader_cache_slot_find::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      EXPECT_EQ(reg(R_A1), KIND);
      reg(R_V0) = cache_slot;
    });
    fake_fn(gt::task_object_copy_record_row::address, [this] {
      EXPECT_EQ(reg(R_A0), CHUNK);
      EXPECT_EQ(reg(R_A1), OWNER);
      log.push_back("row " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::keyframe_track_lookup_vec3::address, [this] {
      EXPECT_EQ(reg(R_A1), EM75_TASK_C_SCALE_TRACK);
      EXPECT_EQ(reg(R_A2), CHUNK + EM75_TASK_OBJECT_C_TRACK_SCALE);
      log.push_back("track " + num(guest_regs.f[12]));
    });
    fake_fn(em::em75_spawn_class3f_at::address, [this] {
      log.push_back("mark " + num(psp_load_float(reg(R_A0))) + "," + num(psp_load_float(reg(R_A0) + 4)) + "," +
                    num(psp_load_float(reg(R_A0) + 8)) + " yaw " + num(guest_regs.f[12]));
    });
  }
  static void position(f32 x, f32 y, f32 z) {
    psp_store_float(CHUNK + TASK_OBJECT_POSITION, x);
    psp_store_float(CHUNK + TASK_OBJECT_POSITION + 4, y);
    psp_store_float(CHUNK + TASK_OBJECT_POSITION + 8, z);
  }
  // Clears the log first, so each comparison covers exactly one run. Guest memory is kept, so
  // counters, positions and flags carry over from run to run within a test.
  void run() {
    log.clear();
    reg(R_A0) = CHUNK;
    call(em::em75_task_c_run::address);
  }
  u32 state() { return psp_load_u32(CHUNK + TASK_OBJECT_STATE); }
  u32 byte(u32 at) { return psp_load_u8(CHUNK + at); }
  s32 half(u32 at) { return static_cast<s16>(psp_load_u16(CHUNK + at)); }
  f32 flt(u32 at) { return psp_load_float(CHUNK + at); }
  T log;
  u32 floor_found = 0, player = 0, cache_slot = 1;
  // A surface at -1000 lies below all the heights used here, so nothing impacts until a test
  // raises it.
  f32 floor_h = 0.0f, surface = -1000.0f, step_rise = 0.0f;
};

TEST_F(Em75ChunkRunTest, AChunkEndsWhenItsOwnerHasGoneOrAtAge121) {
  // Entry 20 of the actor table was not filled in, so the lookup yields no owner and the run ends
  // with image 6 before it moves.
  psp_store_u8(CHUNK + TASK_OBJECT_OWNER_INDEX, 20);
  run();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 0x106u);
  EXPECT_EQ(byte(TASK_OBJECT_ROW_PHASE), 0u);
  // Both fields must be put back before the age case: the owner index was changed above, and the
  // ending has just cleared the row phase.
  psp_store_u8(CHUNK + TASK_OBJECT_OWNER_INDEX, OWNER_SLOT);
  psp_store_u8(CHUNK + TASK_OBJECT_ROW_PHASE, 1);
  psp_store_u16(CHUNK + TASK_OBJECT_FRAME_COUNTER, 119);
  run();
  EXPECT_EQ(half(TASK_OBJECT_FRAME_COUNTER), 120);
  EXPECT_FALSE(log.empty());  // the 120th run still flies
  run();
  EXPECT_TRUE(log.empty());  // the 121st ends before moving
  EXPECT_EQ(state(), 0x107u);
  EXPECT_EQ(flt(TASK_OBJECT_SECOND_POSITION + 4), 50.0f);  // the previous position is kept first
}

TEST_F(Em75ChunkRunTest, TheFanChunkLandsWithDustAndSoundThenFades) {
  psp_store_u32(SLOT + TASK_SLOT_TARGET, CHUNK);
  // Covers a floor above the chunk and one at exactly its height, since equality also lands. The
  // effects are placed from the floor and not from the chunk: a floor at 60 gives dust at 70 and
  // 75 and the sound at 75.
  for (f32 h : {60.0f, 50.0f}) {
    SCOPED_TRACE(h);
    // This byte selects the fan chunk's phase: 0 flies, 1 is the hit-wait and 2 the fade. It is
    // reset because the previous pass left it at 2.
    psp_store_u8(CHUNK + TASK_OBJECT_STATE_BYTE1, 0);
    psp_store_u32(SLOT + TASK_SLOT_FLAGS, 7);
    floor_found = 1;
    floor_h = h;
    run();
    EXPECT_EQ(log, (T{"step", "floor 50", "dust 4 y" + num(h + 10.0f) + " x4.2", "dust 5 y" + num(h + 15.0f) + " x4.2",
                      "sound 118 y" + num(h + 15.0f)}));
    EXPECT_EQ(byte(TASK_OBJECT_STATE_BYTE1), 2u);
    EXPECT_EQ(half(EM75_TASK_OBJECT_C_WAIT), 30);
    EXPECT_EQ(byte(TASK_OBJECT_ROW_WORD_INDEX), 1u);
    EXPECT_EQ(psp_load_u32(CHUNK + TASK_OBJECT_ROW_TABLE_WORD), 0xA1u);
    EXPECT_EQ(psp_load_u32(SLOT + TASK_SLOT_FLAGS), 3u);
    // The slot takes the chunk's own height, 50, even when the floor that stopped it is at 60.
    EXPECT_EQ(psp_load_float(SLOT + TASK_SLOT_POSITION + 4), 50.0f);
    EXPECT_EQ(psp_load_u32(SLOT + TASK_SLOT_TARGET), CHUNK);  // only the point's four words
  }
  // Above the floor: only the slot follows.
  psp_store_u8(CHUNK + TASK_OBJECT_STATE_BYTE1, 0);
  floor_h = 49.0f;
  position(1.0f, 50.0f, 2.0f);
  run();
  EXPECT_EQ(log, (T{"step", "floor 50"}));
  EXPECT_EQ(psp_load_float(SLOT + TASK_SLOT_POSITION), 1.0f);
  EXPECT_EQ(byte(TASK_OBJECT_STATE_BYTE1), 0u);
  // Without a drawing slot the chunk still moves and lands.
  psp_store_u32(CHUNK + TASK_OBJECT_DRAW_ENTRY, 0);
  floor_h = 60.0f;
  run();
  EXPECT_EQ(byte(TASK_OBJECT_STATE_BYTE1), 2u);
  // The fade: nine runs from 1.0, the ninth below 0.1 ends it.
  psp_store_float(CHUNK + EM75_TASK_OBJECT_C_OPACITY, 1.0f);
  // Each run multiplies the opacity by 0.75: 0.75 to the eighth is 0.1001129, still above 0.1, and
  // the ninth gives about 0.075. The fading chunk keeps moving but no longer asks for the floor,
  // although one is still set above it.
  for (int k = 1; k <= 8; ++k) {
    run();
    ASSERT_EQ(log, (T{"step"})) << k;
  }
  EXPECT_NEAR(flt(EM75_TASK_OBJECT_C_OPACITY), 0.1001129f, 1e-7);
  run();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 0x109u);
}

TEST_F(Em75ChunkRunTest, TheFanChunkImpactBurstsInTheLocalAreaThenWaits) {
  psp_store_float(CHUNK + TASK_OBJECT_POSITION + 4, 50.0f);
  surface = 60.0f;
  step_rise = -20.0f;  // the step takes it from 50 to 30
  run();
  step_rise = 0.0f;
  // Nine entries: step, floor and probe, then four bursts of kind b, one of kind c and the owner's
  // sound. The size is asserted first because the indexing below would otherwise run past the end.
  ASSERT_EQ(log.size(), 9u);
  // The surface at 60 is above the stepped height of 30, so the chunk is put at (30 + 50) / 2 =
  // 40.
  EXPECT_EQ(flt(TASK_OBJECT_POSITION + 4), 40.0f);  // half-way back to the previous 50
  const std::string M = std::to_string(OBJECT_MANAGER_SET1_MODELS), D = std::to_string(OBJECT_MANAGER_SET1_DRAWS);
  for (u32 i = 0; i < 4; ++i) {
    const u32 data = EM75_TASK_C_BURST_DATA + EM75_BURST_EFFECT_DATA_SIZE * i;
    EXPECT_EQ(log[3 + i], "b 4141 " + M + " " + D + " 74 30 rot 3.14159 size 1.5 " + std::to_string(data + EM75_BURST_EFFECT_DATA_FIRST) +
                              " " + std::to_string(SP + 96) + " " + std::to_string(data + EM75_BURST_EFFECT_DATA_SECOND) + " " +
                              std::to_string(data + EM75_BURST_EFFECT_DATA_THIRD));
  }
  EXPECT_EQ(log[7], "c 4136 " + M + " " + D + " 139 22 rot 3.14159 size 1.5 " + std::to_string(EM75_TASK_C_BURST_RING_A) + " " +
                        std::to_string(EM75_TASK_C_BURST_RING_B) + " " + std::to_string(EM75_TASK_C_BURST_RING_C));
  EXPECT_EQ(log[8], "owner sound 60 range 12");
  // Reads the run's own stack frame after it has returned; the bytes are still there because
  // nothing has run on the guest stack since. The third component is 1.5 degrees in radians, about
  // 0.0262.
  EXPECT_NEAR(psp_load_float(SP + 96 + 8), 1.5f / 360.0f * 6.2831855f, 1e-6);
  EXPECT_EQ(byte(TASK_OBJECT_STATE_BYTE1), 1u);
  EXPECT_EQ(half(EM75_TASK_OBJECT_C_WAIT), 30);
  // Outside the local area no burst, the same hit-wait; the height goes half-way back.
  psp_store_u8(CHUNK + TASK_OBJECT_STATE_BYTE1, 0);
  psp_store_u16(STATE + GAME_STATE_AREA_ID, AREA + 1);
  psp_store_float(CHUNK + TASK_OBJECT_POSITION + 4, 40.0f);
  // A decoy: the run saves the current height over this 0 before it steps. Had the 0 been used,
  // the midpoint below would be 20.
  psp_store_float(CHUNK + TASK_OBJECT_SECOND_POSITION + 4, 0.0f);
  run();
  EXPECT_EQ(log, (T{"step", "floor 40", "probe"}));
  EXPECT_EQ(flt(TASK_OBJECT_POSITION + 4), 40.0f);  // (40 + 40) / 2: +80 took +64 first
  EXPECT_EQ(byte(TASK_OBJECT_STATE_BYTE1), 1u);
  // The hit-wait: 30, 29, then the second burst on the third run.
  run();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(half(EM75_TASK_OBJECT_C_WAIT), 29);
  run();
  EXPECT_EQ(half(EM75_TASK_OBJECT_C_WAIT), 28);
  run();
  // The game state is still in the other area here, so the second burst, unlike the first, does
  // not depend on it. Its rotation is 0, with no random turn.
  EXPECT_EQ(log, (T{"c 4142 " + std::to_string(OBJECT_MANAGER_SET2_MODELS + 32) + " " + std::to_string(OBJECT_MANAGER_SET2_DRAWS + 16) +
                    " 2 18 rot 0 size 1.5 " + std::to_string(EM75_TASK_C_SECOND_BURST_A) + " " +
                    std::to_string(EM75_TASK_C_SECOND_BURST_B) + " " + std::to_string(EM75_TASK_C_SECOND_BURST_C)}));
  EXPECT_EQ(state(), 0x108u);
  // A monster file in no cache slot: no second burst, the same end.
  psp_store_u16(CHUNK + EM75_TASK_OBJECT_C_WAIT, 28);
  psp_store_u32(CHUNK + TASK_OBJECT_STATE, 0);
  cache_slot = 0xFFFFFFFF;
  run();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 0x108u);
}

TEST_F(Em75ChunkRunTest, TheFlyBySoundPlaysOnceForANearLocalPlayer) {
  player = PLAYER;
  psp_store_u32(PLAYER + 4, 1);
  psp_store_u16(PLAYER + GAME_ACTOR_AREA, 3);
  struct Case {
    f32 x;
    u32 active, area;
    bool plays;
  };
  // The player shares the chunk's height and z, so x alone is the distance: 500 is still near and
  // 500.5 is not. The word at +4 must be 1, and the area must match the owner's 3, not the chunk's
  // 9.
  const Case CASES[] = {{500.0f, 1, 3, true}, {500.5f, 1, 3, false}, {0.0f, 2, 3, false}, {0.0f, 1, 4, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.x);
    psp_store_u8(CHUNK + TASK_OBJECT_STATE_BYTE2, 0);
    psp_store_float(PLAYER + GAME_ACTOR_POSITION, c.x);
    psp_store_float(PLAYER + GAME_ACTOR_POSITION_Y, 50.0f);
    psp_store_u32(PLAYER + 4, c.active);
    psp_store_u16(PLAYER + GAME_ACTOR_AREA, c.area);
    run();
    EXPECT_EQ(log, c.plays ? (T{"step", "floor 50", "probe", "player", "owner sound 59 range 12"}) : (T{"step", "floor 50", "probe", "player"}));
    EXPECT_EQ(byte(TASK_OBJECT_STATE_BYTE2), c.plays ? 1u : 0u);
  }
  // Once the flag is set the player is not even looked up, which is why "player" is missing from
  // the log.
  psp_store_u8(CHUNK + TASK_OBJECT_STATE_BYTE2, 1);
  run();
  EXPECT_EQ(log, (T{"step", "floor 50", "probe"}));
  // A null player is still asked for, but the run goes on without a sound.
  player = 0;
  psp_store_u8(CHUNK + TASK_OBJECT_STATE_BYTE2, 0);
  run();
  EXPECT_EQ(log, (T{"step", "floor 50", "probe", "player"}));
}

// Reuses the fakes for the ring chunk, whose position is computed afresh from start, velocity and
// flight time instead of being stepped, so "step" is absent from its logs.
class Em75RingChunkTest : public Em75ChunkRunTest {
 protected:
  void SetUp() override {
    Em75ChunkRunTest::SetUp();
    psp_store_u8(CHUNK + TASK_OBJECT_KIND, 3);
    psp_store_u8(CHUNK + EM75_TASK_OBJECT_C_TYPE, 2);
    // The local velocity is (10, 20, 30, 40), distinct per component so that a swapped or mirrored
    // axis shows in the result.
    for (u32 k = 0; k < 4; ++k) psp_store_float(CHUNK + EM75_TASK_OBJECT_C_LOCAL_VELOCITY + 4 * k, 10.0f * (k + 1));
    for (u32 k = 0; k < 3; ++k) psp_store_float(CHUNK + EM75_TASK_OBJECT_C_START + 4 * k, 1000.0f);
    psp_store_u16(CHUNK + EM75_TASK_OBJECT_C_FLIGHT_TIME, 4);
    // 0 looks for a landing and 1 counts down to the end; 2 does neither, which leaves the flight
    // to be tested alone.
    psp_store_u8(CHUNK + EM75_TASK_OBJECT_C_LANDED, 2);  // no landing test unless a case asks
  }
};

TEST_F(Em75RingChunkTest, TheRingChunkFliesStraightAndImpacts) {
  run();  // no turn: p = v x 4 + the start
  // The position and the track use the flight time before it is advanced: 4 gives 1000 + 10 x 4 =
  // 1040, and afterwards the field holds 5.
  EXPECT_EQ(log, (T{"track 4", "probe"}));
  EXPECT_EQ(flt(TASK_OBJECT_POSITION), 1040.0f);
  EXPECT_EQ(flt(TASK_OBJECT_POSITION + 4), 1080.0f);
  EXPECT_EQ(flt(TASK_OBJECT_POSITION + 8), 1120.0f);
  EXPECT_EQ(flt(TASK_OBJECT_POSITION + 12), 160.0f);
  EXPECT_EQ(half(EM75_TASK_OBJECT_C_FLIGHT_TIME), 5);
  // A half turn about Y mirrors x and z.
  psp_store_u32(CHUNK + TASK_OBJECT_ANGLE_Y, 0x8000);
  // Each flying run advances the time, so it is set back to 4 to keep the offsets at 40, 80 and
  // 120. Mirrored, they give 1000 - 40 = 960 and 1000 - 120 = 880.
  psp_store_u16(CHUNK + EM75_TASK_OBJECT_C_FLIGHT_TIME, 4);
  run();
  EXPECT_NEAR(flt(TASK_OBJECT_POSITION), 960.0f, 1e-2);
  EXPECT_NEAR(flt(TASK_OBJECT_POSITION + 8), 880.0f, 1e-2);
  psp_store_u32(CHUNK + TASK_OBJECT_ANGLE_Y, 0);
  // A quarter turn about X: y' = -z, z' = y.
  psp_store_u32(CHUNK + TASK_OBJECT_ANGLE_X, 0x4000);
  psp_store_u16(CHUNK + EM75_TASK_OBJECT_C_FLIGHT_TIME, 4);
  run();
  EXPECT_NEAR(flt(TASK_OBJECT_POSITION), 1040.0f, 1e-2);
  EXPECT_NEAR(flt(TASK_OBJECT_POSITION + 4), 880.0f, 1e-2);
  EXPECT_NEAR(flt(TASK_OBJECT_POSITION + 8), 1080.0f, 1e-2);
  psp_store_u32(CHUNK + TASK_OBJECT_ANGLE_X, 0);
  // The impact: the height half-way back, row 4 and word 3, the sound (range 1).
  surface = 5000.0f;
  psp_store_u16(CHUNK + EM75_TASK_OBJECT_C_FLIGHT_TIME, 4);
  // About 880, left by the quarter turn. The unturned flight gives 1080, so the impact puts the
  // chunk at about 980.
  const f32 before = flt(TASK_OBJECT_POSITION + 4);
  run();
  EXPECT_EQ(log, (T{"track 4", "probe", "row 4", "owner sound 100 range 1"}));
  EXPECT_EQ(flt(TASK_OBJECT_POSITION + 4), (before + 1080.0f) / 2.0f);  // half-way back
  EXPECT_EQ(byte(EM75_TASK_OBJECT_C_IMPACTED), 1u);
  EXPECT_EQ(byte(TASK_OBJECT_ROW_WORD_INDEX), 3u);
  EXPECT_EQ(psp_load_u32(CHUNK + TASK_OBJECT_ROW_TABLE_WORD), 0xA3u);
  // Disarmed and quiet: no row and no sound.
  psp_store_u8(CHUNK + EM75_TASK_OBJECT_C_IMPACTED, 0);
  psp_store_u8(CHUNK + EM75_TASK_OBJECT_C_DISARMED, 1);
  psp_store_u8(CHUNK + EM75_TASK_OBJECT_C_QUIET, 1);
  run();
  EXPECT_EQ(log, (T{"track 5", "probe"}));
  EXPECT_EQ(byte(EM75_TASK_OBJECT_C_IMPACTED), 1u);
  // After the impact the slot flies on while the position stays; the track follows the age.
  position(7.0f, 8.0f, 9.0f);
  // With time 1 the slot is at 1000 + 10 x 1 = 1010, while the track is read at the frame counter,
  // 20 + 1 = 21. The surface is still at 5000, but no probe follows a past impact.
  psp_store_u16(CHUNK + EM75_TASK_OBJECT_C_FLIGHT_TIME, 1);
  psp_store_u16(CHUNK + TASK_OBJECT_FRAME_COUNTER, 20);
  run();
  EXPECT_EQ(log, (T{"track 21"}));
  EXPECT_EQ(flt(TASK_OBJECT_POSITION), 7.0f);
  EXPECT_EQ(psp_load_float(SLOT + TASK_SLOT_POSITION), 1010.0f);
  EXPECT_EQ(psp_load_u32(SLOT + TASK_SLOT_FLAGS), 3u);
}

TEST_F(Em75RingChunkTest, TheRingChunkLooksSixFramesAheadToLand) {
  psp_store_u8(CHUNK + EM75_TASK_OBJECT_C_LANDED, 0);
  psp_store_u8(CHUNK + EM75_TASK_OBJECT_C_IMPACTED, 2);  // no flight step here
  psp_store_u16(CHUNK + TASK_OBJECT_FRAME_COUNTER, 10);
  psp_store_u16(CHUNK + EM75_TASK_OBJECT_C_WAIT, 5);
  floor_found = 1;
  // The look-ahead uses the flight time plus six, 4 + 6 = 10. A floor at exactly that height lands
  // the chunk; 1199, tried next, does not.
  floor_h = 1200.0f;  // L.y = 1000 + 20 x 10
  run();
  EXPECT_EQ(log, (T{"floor 1200", "dust 4 y1210 x3.3", "dust 5 y1215 x3.3", "sound 95 y1215"}));
  EXPECT_EQ(half(TASK_OBJECT_FRAME_COUNTER), 12);  // the run's one and the landing's
  EXPECT_EQ(byte(EM75_TASK_OBJECT_C_LANDED), 1u);
  EXPECT_EQ(half(EM75_TASK_OBJECT_C_WAIT), 0);
  psp_store_u8(CHUNK + EM75_TASK_OBJECT_C_LANDED, 0);
  floor_h = 1199.0f;
  run();
  EXPECT_EQ(byte(EM75_TASK_OBJECT_C_LANDED), 0u);
  // No floor: a surface above the look-ahead point leaves the mark at its height.
  floor_found = 0;
  surface = 1300.0f;
  psp_store_u32(CHUNK + TASK_OBJECT_ANGLE_Y, 0x4000);
  psp_store_u16(CHUNK + EM75_TASK_OBJECT_C_FLIGHT_TIME, 4);
  run();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2].substr(0, 5), "mark ");
  // The comma on each side ties the match to the y field: x follows "mark " and z is followed by "
  // yaw".
  EXPECT_NE(log[2].find(",1300,"), std::string::npos);
  EXPECT_NE(log[2].find("yaw 1.5708"), std::string::npos);
  EXPECT_EQ(byte(EM75_TASK_OBJECT_C_LANDED), 1u);
  // After the landing: 16 more runs, the end on the 17th.
  for (int k = 0; k < 16; ++k) {
    run();
    ASSERT_TRUE(log.empty()) << k;
  }
  // The landing set the wait to 0 and each run adds one. The frame counter is still far below 121,
  // so it is this wait and not the age that ends the chunk, with image 10.
  EXPECT_EQ(half(EM75_TASK_OBJECT_C_WAIT), 16);
  EXPECT_EQ(state(), 0u);
  run();
  EXPECT_EQ(state(), 0x10Au);
  EXPECT_EQ(half(EM75_TASK_OBJECT_C_WAIT), 17);
}

}  // namespace
