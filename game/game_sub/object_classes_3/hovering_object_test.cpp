// The hovering object's start (slot, area look, base point, first sound, handler records), its
// update (stop paths, sine path), its draw request and the looping sound's four states.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives the object's start, update, draw request and looping sound on guest memory, with the
// engine calls faked. The sound fakes check their arguments against the fixture's fields, so a
// test sets those fields first and the routine under test must then pass matching values. The
// calls land in a log whose order is compared, and the object's words are read back by offset. The
// handler words show which record a start or update chose.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D20000, SLOT = 0x08D30000;
constexpr u32 VTABLE = 0x08D40000, START_HOOK = 0x08D50000, STOPPER = 0x08D60000;
constexpr u32 SOUND_MANAGER = 0x08C80000, GAME_STATE = 0x08C60000, WORK_AREA = 0x08C40000, RENDER = 0x08C90000;
constexpr u32 ID = 0x1E000033;

class HoveringObjectTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // Nonzero words above the frame make a read from the wrong stack place show up instead of
    // passing as 0.
    for (u32 a = STACK_TOP; a < STACK_TOP + 64; a += 4) psp_store_u32(a, 0x5A5A5A5A);
    // These globals hold pointers that the code loads at run time, so they must be filled before
    // any routine runs.
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u32(0x09CFB898, STOPPER);
    fake_line(eb::sound_volume_at::address, "level", 0, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), position);
      EXPECT_EQ(reg(R_A2), mode);
      reg(R_V0) = level;
    });
    // The 0xA3 and 0x70 expected here are the words loop_sound() passes. The start passes others,
    // so a start test must keep the level at 0 or replace this fake.
    fake_line(eb::sound_effect_request_at::address, "request", 0, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A2), sound);
      EXPECT_EQ(reg(R_A3), 0xA3u);
      EXPECT_EQ(reg(R_T0), 0x70u);
      EXPECT_EQ(reg(R_T1), ID);
      EXPECT_EQ(reg(R_T2), position);
      EXPECT_EQ(reg(R_T3), mode);
      // Three further arguments follow the eight in registers; they lie on the stack and must be
      // 0.
      for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + k), 0u) << k;
      reg(R_V0) = 0x77;
    });
    // The call for a sound that is already on. It takes no sound number, so the words after the
    // bank sit one register lower than in the first request.
    fake_line(eb::sound_effect_request_at_b::address, "request_b", 0, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A2), 0xA3u);
      EXPECT_EQ(reg(R_A3), 0x70u);
      EXPECT_EQ(reg(R_T0), ID);
      EXPECT_EQ(reg(R_T1), position);
      EXPECT_EQ(reg(R_T2), mode);
      EXPECT_EQ(reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      reg(R_V0) = 0x88;
    });
    fake_line(eb::voice_op_by_t0::address, "end", 0, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A2), 0x70u);
      EXPECT_EQ(reg(R_A3), ID);
      EXPECT_EQ(reg(R_T0), 0u);
    });
  }
  // Clears the whole 144-byte object, which also marks its sound as off (+43), then gives it its
  // vtable, owner, id and a flag word of 1. The log is emptied last, so each case compares its own
  // calls.
  void prepare() {
    for (u32 a = OBJECT; a < OBJECT + 144; a += 4) psp_store_u32(a, 0);
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 32, ID);
    psp_store_u32(OBJECT + 72, 1);
    clear_lines();
  }
  // The looping sound with the test's a3 and t0 words.
  void loop_sound() {
    reg(R_A0) = OBJECT;
    reg(R_A1) = 7;
    reg(R_A2) = sound;
    reg(R_A3) = 0xA3;
    reg(R_T0) = 0x70;
    reg(R_T1) = ID;
    reg(R_T2) = position;
    reg(R_T3) = mode;
    run(gs::managed_object_loop_sound::address);
  }
  void run_start() {
    reg(R_A0) = OBJECT;
    run(gs::hovering_object_start::address);
  }
  // The position and mode are those the object's own start and update pass; a test that calls the
  // looping sound directly may choose others.
  u32 level = 0, sound = 85, position = OBJECT + 16, mode = 2, stop_word = 0;
};

// The frames run in order on one object without a new prepare(), because byte +43 carries the
// state between them. Off with a level requests the sound, on with a level calls the second
// request, on with level 0 ends it, and off with level 0 does nothing after the query.
TEST_F(HoveringObjectTest, LoopingSoundStates) {
  prepare();
  const struct {
    u32 level;
    std::vector<std::string> log;
    // The first request's result comes back in v0; the second's 0x88 does not, so v0 is 0 there.
    u32 v0, on;
  } frames[] = {
      {5, {"level", "request"}, 0x77, 1},
      {9, {"level", "request_b"}, 0, 1},
      {0, {"level", "end"}, 0, 0},
      {0, {"level"}, 0, 0},
      {1, {"level", "request"}, 0x77, 1},
  };
  // Values unlike the object's own show that position, mode and sound come from the caller's
  // registers.
  position = 0x08D70000;
  mode = 3;
  sound = 0x1234;
  for (const auto& f : frames) {
    SCOPED_TRACE(f.level);
    clear_lines();
    level = f.level;
    loop_sound();
    EXPECT_EQ(lines(), f.log);
    EXPECT_EQ(reg(R_V0), f.v0);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), f.on);
  }
}

// Areas 46 and 13 each set their own part and sound. Area 12 sets neither, so the seeded 0x5151
// and 0x61616161 must survive.
TEST_F(HoveringObjectTest, StartWithASlotByArea) {
  const struct {
    u32 area, part, sound;
  } cases[] = {{46, 23, 85}, {13, 13, 84}, {12, 0x5151, 0x61616161}};
  // The start reaches the hook through word +32 of the object's vtable.
  psp_store_u32(VTABLE + 32, START_HOOK);
  fake_line(START_HOOK, "hook", 0, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0x10u);  // drawn before the hook
  });
  fake_line(gs::managed_object_set_word36::address, "owner", 0, [this] {
    EXPECT_EQ(reg(R_A0), SLOT);
    EXPECT_EQ(reg(R_A1), OBJECT);
  });
  // Returns more than 16 bits, so the phase at +100 must keep the low half: 0x1BEEF becomes
  // 0xBEEF.
  fake_fn(eb::random16::address, [this] {
    EXPECT_EQ(reg(R_A0), WORK_AREA);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = 0x1BEEF;
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    prepare();
    psp_store_u16(OBJECT + 98, 0x5151);
    psp_store_u32(OBJECT + 104, 0x61616161);
    psp_store_u16(GAME_STATE + 0x6AF0E, c.area);
    // The base point is the owner's vector at +512 plus the offset table: 10 + 0.5, 20 + 1.5 and
    // 30 + 2.5. The table's fourth word, 3.5, must not be added, so the last stays 40.
    for (u32 k = 0; k < 4; ++k) {
      psp_store_float(OWNER + 512 + 4 * k, 10.0f * static_cast<f32>(k + 1));
      psp_store_float(0x09CF5FC0 + 4 * k, static_cast<f32>(k) + 0.5f);
    }
    // Both records are filled with different words, so the final check tells which was copied:
    // 0x300 with a slot, 0x900 without.
    put_handler(0x09CF5FE0, 0x300);
    put_handler(0x09CF5FD0, 0x900);
    slot_result = SLOT;
    slot_requests.clear();
    sound = c.sound;
    // With the sound off and the level 0, the looping sound stops after its query, so the log
    // holds one "level" and no request.
    level = 0;
    run_start();
    ASSERT_EQ(slot_requests.size(), 1u);
    EXPECT_EQ(slot_requests[0].count, 1u);
    EXPECT_EQ(slot_requests[0].tag, 0x1Eu);
    EXPECT_EQ(slot_requests[0].table, 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOT);
    EXPECT_EQ(psp_load_u8(OBJECT + 65), 1u);
    EXPECT_EQ(psp_load_u16(OBJECT + 96), c.area);
    EXPECT_EQ(psp_load_u16(OBJECT + 98), c.part);
    EXPECT_EQ(psp_load_u32(OBJECT + 104), c.sound);
    EXPECT_EQ(psp_load_u16(OBJECT + 100), 0xBEEFu);
    EXPECT_EQ(psp_load_float(OBJECT + 112), 10.5f);
    EXPECT_EQ(psp_load_float(OBJECT + 116), 21.5f);
    EXPECT_EQ(psp_load_float(OBJECT + 120), 32.5f);
    EXPECT_EQ(psp_load_float(OBJECT + 124), 40.0f);  // the owner's fourth word unchanged
    EXPECT_EQ(lines(), (std::vector<std::string>{"owner", "level", "hook"}));
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(state_word(OBJECT, i), 0x300 + i);
  }
}

// Replaces the request fake with a logging one, since the start's own words (0 and 128) differ
// from those the fixture's fake expects.
TEST_F(HoveringObjectTest, StartAsksForTheLoopingSoundAtItsPosition) {
  // The looping sound (guest code) hands its arguments on to the request: read them there.
  fake_logged(eb::sound_effect_request_at::address, "sound_effect_request_at");
  psp_store_u32(VTABLE + 32, START_HOOK);
  fake_fn(START_HOOK, [] {});
  fake_fn(gs::managed_object_set_word36::address, [] {});
  fake_fn(eb::random16::address, [this] { reg(R_V0) = 0x1BEEF; });
  prepare();
  psp_store_u16(GAME_STATE + 0x6AF0E, 46);
  put_handler(0x09CF5FE0, 0x300);
  put_handler(0x09CF5FD0, 0x900);
  slot_result = SLOT;
  // A nonzero level while +43 is still 0 takes the path of a first request.
  level = 5;
  run_start();
  std::vector<guest_call> asks;
  for (const guest_call& c : call_log) {
    if (c.fn == eb::sound_effect_request_at::address) asks.push_back(c);
  }
  ASSERT_EQ(asks.size(), 1u);
  // (sound manager, bank, sound, a3 0, parameter, id, position, distance mode)
  const u32 want[8] = {SOUND_MANAGER, 7, 85, 0, 128, ID, OBJECT + 16, 2};
  for (int r = 0; r < 8; ++r) EXPECT_EQ(asks[0].arg(r), want[r]) << "argument " << r;
}

// Without a slot the start sets no drawn flag and makes no sound or hook call. It takes the record
// at 0x09CF5FD0, unless that record is seeded with 0; then the object keeps the handler it had,
// 0x100.
TEST_F(HoveringObjectTest, StartWithoutASlot) {
  for (const u32 seed : {0x900u, 0u}) {
    prepare();
    put_handler(OBJECT + 76, 0x100);
    put_handler(0x09CF5FD0, seed);
    // The record of the slot path is filled too, so choosing it by mistake would show as 0x300.
    put_handler(0x09CF5FE0, 0x300);
    slot_result = 0;
    run_start();
    EXPECT_EQ(psp_load_u32(OBJECT + 68), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), 1u);
    EXPECT_TRUE(lines().empty());
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(state_word(OBJECT, i), (seed != 0 ? seed : 0x100u) + i);
  }
}

// Each pair sets one stop cause alone: the stop word with plain flags, then bit 2 of the flags
// with a stop word of 0. Either must switch to the record at 0x09CF5FF0 before the phase, the
// position, the saved position or the sound is touched.
TEST_F(HoveringObjectTest, UpdateStopsOnTheStopWordOrARequest) {
  fake_fn(gs::object_get_word108::address, [this] {
    EXPECT_EQ(reg(R_A0), STOPPER);
    reg(R_V0) = stop_word;
  });
  for (const auto& [word, flags] : {std::pair{1u, 1u}, std::pair{0u, 3u}}) {
    prepare();
    stop_word = word;
    psp_store_u32(OBJECT + 72, flags);
    psp_store_u16(OBJECT + 100, 0x1000);
    psp_store_float(OBJECT + 16, 5.0f);
    put_handler(0x09CF5FF0, 0x500);
    reg(R_A0) = OBJECT;
    run(gs::hovering_object_update::address);
    EXPECT_EQ(psp_load_u16(OBJECT + 100), 0x1000u);
    EXPECT_EQ(psp_load_float(OBJECT + 16), 5.0f);
    EXPECT_EQ(psp_load_u32(OBJECT + 128), 0u);
    EXPECT_TRUE(lines().empty());
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(state_word(OBJECT, i), 0x500 + i);
  }
}

// A running update saves the old position, advances the phase, places the object around its base
// point and then keeps its handler.
TEST_F(HoveringObjectTest, UpdateMovesOnTheSinePath) {
  fake_fn(gs::object_get_word108::address, [this] { reg(R_V0) = 0; });
  prepare();
  // The phase steps by 0x1B4 and wraps at 16 bits: 0xFFF0 + 0x1B4 = 0x101A4, kept as 0x01A4.
  psp_store_u16(OBJECT + 100, 0xFFF0);
  for (u32 k = 0; k < 4; ++k) {
    psp_store_float(OBJECT + 16 + 4 * k, static_cast<f32>(k) - 7.0f);
    psp_store_float(OBJECT + 112 + 4 * k, 100.0f * static_cast<f32>(k + 1));
  }
  put_handler(OBJECT + 76, 0x100);
  // The saved position fills +128 to +143, the object's last 16 bytes, so a copy one word too long
  // would overwrite this mark.
  psp_store_u32(OBJECT + 144, 0xFEEDFACE);  // past the object
  level = 0;
  reg(R_A0) = OBJECT;
  run(gs::hovering_object_update::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 0xFEEDFACEu);
  EXPECT_EQ(psp_load_u16(OBJECT + 100), 0x01A4u);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(OBJECT + 128 + 4 * k), static_cast<f32>(k) - 7.0f);
  // A full turn is 65536 units, so 0x01A4 (420) is about 2.3 degrees. For x, eight times that is
  // about 18.5 degrees, giving 100 + 35 * 0.317, or about 111.1.
  const double theta = 0x01A4 * 2.0 * M_PI / 65536.0;
  EXPECT_NEAR(psp_load_float(OBJECT + 16), 100.0 + 35.0 * std::sin(8 * theta), 1e-3);
  EXPECT_NEAR(psp_load_float(OBJECT + 20), 200.0 + 15.0 * std::sin(4 * theta), 1e-3);
  EXPECT_NEAR(psp_load_float(OBJECT + 24), 300.0 + 20.0 * std::sin(5 * theta), 1e-3);
  // The fourth word keeps its old -4; the base's 400 is not copied into it.
  EXPECT_EQ(psp_load_float(OBJECT + 28), -4.0f);
  EXPECT_EQ(lines(), (std::vector<std::string>{"level"}));
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(state_word(OBJECT, i), 0x100 + i);
}

// The draw passes the slot and the address of the object's position, not a copy, and hands back
// the insert's result in v0.
TEST_F(HoveringObjectTest, DrawQueuesTheSlotInLayer5) {
  fake_fn(eb::draw_list_insert::address, [this] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A2), SLOT);
    EXPECT_EQ(reg(R_A3), OBJECT + 16);
    EXPECT_EQ(reg(R_T0), 0u);
    reg(R_V0) = 1;
  });
  prepare();
  psp_store_u32(OBJECT + 68, SLOT);
  reg(R_A0) = OBJECT;
  run(gs::hovering_object_draw::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

}  // namespace
