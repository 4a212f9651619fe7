// stage046's part drawing: each condition kind's value, the enable byte it selects, the part
// drawn at its own place and y rotation between the two world-matrix loads, the sub-record case
// through slot +144; and its area sound: the record nearest to the listener (the local player,
// or the SoundManager's listener in the camera's mode), the words of the last record examined,
// and the game_sub gate on the request and on the AreaObject update.
#include <bit>
#include <cmath>
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/stage_object.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/stage046.h"

namespace {

namespace eb = game::eboot;

// MODEL's low byte has to stay 0: for kinds of 10 and up the model's address is still in a1 when
// the condition is cut to a byte, and a test below relies on that value.
constexpr u32 OBJECT = 0x09E00000, VTABLE = 0x09E00800, SUB_DRAW = 0x09E00C00, MODEL = 0x09E10000,
              RECORD = 0x09E20000, STATE = 0x09000000, PROGRESS = 0x09E30000;
// Start of the progress bytes; byte i at G + i is what progress(i) reads.
constexpr u32 G = STATE + GAME_STATE_AREA_PROGRESS;
// Cases in the order the jump table gets them here (the game's data decides the real order).
constexpr u32 CASES[10] = {0x09D6366C, 0x09D636B0, 0x09D636B8, 0x09D636C0, 0x09D636C8,
                           0x09D636D0, 0x09D636D8, 0x09D636E8, 0x09D636F8, 0x09D63708};

// Drives stage046_draw_part with one record at RECORD. The matrix loads, the model draw, the slot
// call and the game_sub check are faked, so a test sees which value was selected from whether, and
// by which route, something was drawn.
class Stage046DrawPartTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    load_stage(&game::stage046::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, PROGRESS);
    // The body jumps through this table by kind, so it must be filled before any draw with a kind
    // below 10. In this order kind 0 is the sub-record case and kind 9 the counter case.
    for (u32 k = 0; k < 10; ++k) psp_store_u32(0x09D64D00 + 4 * k, CASES[k]);
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u32(VTABLE + 144, SUB_DRAW);
    // The part record as the body reads it: the kind in byte 0, the sub-record and the part in
    // bytes 1 and 2, enable bytes from +4, the angle at +12 and the position from +16.
    psp_store_u8(RECORD + 1, 3);   // sub-record 3
    psp_store_u8(RECORD + 2, 17);  // part 17
    psp_store_float(RECORD + 12, 0.5f);
    psp_store_float(RECORD + 16, 10.0f);
    psp_store_float(RECORD + 20, 20.0f);
    psp_store_float(RECORD + 24, 30.0f);
    fake_fn(eb::world_matrix_translate_load::address, [this] {
      loads.push_back({reg(R_A0), reg(R_A1)});
      // Just the first load is copied, as it is the part's matrix in the frame; the second takes
      // the object's own.
      if (loads.size() == 1) {
        for (u32 k = 0; k < 16; ++k) matrix[k] = psp_load_float(reg(R_A0) + 4 * k);
      }
    });
    fake_fn(eb::model_draw::address, [this] {
      ++draws;
      EXPECT_EQ(loads.size(), 1u) << "drawn between the two matrix loads";
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), OBJECT + AREA_OBJECT_DRAW_RECORD);
      EXPECT_EQ(reg(R_A3), 17u);
      // The frame is 160 bytes with the return address saved at +12, and the matrix starts above
      // it at +16, so building the matrix must leave that word intact.
      EXPECT_EQ(reg(R_SP), STACK_TOP - 160);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
    });
    fake_fn(SUB_DRAW, [this] {
      ++sub_draws;
      EXPECT_EQ(reg(R_A0), OBJECT);
      EXPECT_EQ(reg(R_A1), MODEL);
      EXPECT_EQ(reg(R_A2), 0x09D64350u + 32 * 3);
      EXPECT_EQ(reg(R_A3), 17u);
      // A recognisable result: nothing after the slot call may change v0 on the way out.
      reg(R_V0) = 0x5AB;
    });
    fake_fn(game::game_sub::game_state_halfword_434918_check::address, [this] {
      EXPECT_EQ(reg(R_A0), PROGRESS);
      reg(R_V0) = condition;
    });
  }
  // Draws with the record's kind; `value` is the enabled value (every other byte 0).
  void draw(u32 kind, int value) {
    psp_store_u8(RECORD, kind);
    // Sets the eight bytes from +4 to +11, up to the angle. A value outside 0 to 7 therefore
    // enables nothing.
    for (u32 v = 0; v < 8; ++v) psp_store_u8(RECORD + 4 + v, static_cast<int>(v) == value ? 1 : 0);
    loads.clear();
    draws = sub_draws = 0;
    reg(R_A0) = OBJECT;
    reg(R_A1) = MODEL;
    reg(R_A2) = RECORD;
    // A marker that shows whether the body left v0 alone.
    reg(R_V0) = 0x0BAD;
    call(0x09D63610);
  }
  // Returns false when the counts of draws and loads do not fit a drawn part; wrong addresses or
  // matrix entries are reported by the checks themselves while the result stays true.
  bool drew_at_place() {
    if (draws != 1 || loads.size() != 2) return false;
    EXPECT_EQ(loads[0].second, MODEL + 16);
    EXPECT_EQ(loads[1], (std::pair<u32, u32>{OBJECT + AREA_OBJECT_WORLD_MATRIX, MODEL + 16}));
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    // Rows of a turn about y by the record's 0.5, followed by its position as the fourth row.
    const float want[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 10, 20, 30, 1};
    for (u32 k = 0; k < 16; ++k) EXPECT_NEAR(matrix[k], want[k], 2e-6f) << "matrix word " << k;
    return true;
  }
  std::vector<std::pair<u32, u32>> loads;
  float matrix[16] = {};
  int draws = 0, sub_draws = 0;
  u32 condition = 0;
};

TEST_F(Stage046DrawPartTest, EachKindsValueSelectsItsEnableByte) {
  struct Case {
    u32 kind;
    u32 progress_byte, progress_value;
    int value;
  };
  // Each row gives the kind, the progress byte it reads, the value stored there and the value
  // expected. Kinds 6 to 8 test one bit each of byte 6 and reduce it to 0 or 1: kind 8 with 4
  // gives 1, not 4, and with 3 gives 0.
  const Case cases[] = {
      {1, 0, 3, 3}, {2, 1, 5, 5}, {3, 2, 0, 0}, {4, 4, 7, 7}, {5, 5, 2, 2},
      {6, 6, 1, 1}, {6, 6, 6, 0}, {7, 6, 2, 1}, {7, 6, 5, 0}, {8, 6, 4, 1}, {8, 6, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " byte " << c.progress_byte << " = " << c.progress_value);
    // With the other bytes at 0, a kind that read the wrong byte would miss any expected value
    // other than 0.
    for (u32 i = 0; i < 8; ++i) psp_store_u8(G + i, 0);
    psp_store_u8(G + c.progress_byte, c.progress_value);
    draw(c.kind, c.value);
    EXPECT_TRUE(drew_at_place());
    EXPECT_EQ(reg(R_V0), 0x0BADu) << "no result of its own";
    // For the row that expects 7 this asks for 8, which leaves all eight enable bytes at 0.
    draw(c.kind, c.value + 1);  // another value enabled: nothing drawn, no matrix loaded
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(loads.empty());
  }
}

TEST_F(Stage046DrawPartTest, AnEnableByteOtherThanOneDrawsNothing) {
  // Kind 1 reads this byte, so value 2 is selected.
  psp_store_u8(G + 0, 2);
  for (const u32 byte : {0u, 2u, 0xFFu}) {
    psp_store_u8(RECORD, 1);
    // Every other enable byte is 1, so a draw would mean that the wrong one was read. The values 2
    // and 0xFF show that the byte must equal 1 and not merely be nonzero.
    for (u32 v = 0; v < 8; ++v) psp_store_u8(RECORD + 4 + v, 1);
    psp_store_u8(RECORD + 4 + 2, byte);
    loads.clear();
    draws = 0;
    reg(R_A0) = OBJECT;
    reg(R_A1) = MODEL;
    reg(R_A2) = RECORD;
    call(0x09D63610);
    EXPECT_EQ(draws, 0) << byte;
  }
}

TEST_F(Stage046DrawPartTest, TheCounterCaseGivesZeroOneOrTwo) {
  struct Case {
    u32 condition;
    u16 frames;
    int value;
  };
  // The check's result must be exactly 1, so 2 gives value 0 whatever the counter holds. The
  // counter is compared as a signed halfword: 320 gives 1, 321 gives 2, and 0xFFFF is -1 and gives
  // 1.
  const Case cases[] = {{0, 500, 0}, {2, 500, 0}, {1, 0, 1}, {1, 320, 1}, {1, 321, 2}, {1, 0x7FFF, 2}, {1, 0xFFFF, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.condition << " " << c.frames);
    condition = c.condition;
    psp_store_u16(OBJECT + STAGE_OBJECT_CONDITION_FRAMES, c.frames);
    draw(9, c.value);
    EXPECT_TRUE(drew_at_place());
  }
}

TEST_F(Stage046DrawPartTest, TheSubRecordCaseHandsItsRecordToSlot144) {
  // Kind 0 takes its value from progress byte 3, here 4, so the enable byte at +8 decides.
  psp_store_u8(G + 3, 4);
  draw(0, 4);
  EXPECT_EQ(sub_draws, 1);
  EXPECT_EQ(draws, 0);
  EXPECT_TRUE(loads.empty());
  // The slot's result passes through unchanged; in the second draw, where value 5 is enabled
  // instead, v0 keeps the marker because nothing was called.
  EXPECT_EQ(reg(R_V0), 0x5ABu);
  draw(0, 5);
  EXPECT_EQ(sub_draws, 0);
  EXPECT_EQ(reg(R_V0), 0x0BADu);
}

TEST_F(Stage046DrawPartTest, KindsFromTenTakeTheModelsLowByte) {
  // MODEL's low byte is 0: value 0.
  draw(10, 0);
  EXPECT_TRUE(drew_at_place());
  // The selected value is still 0, so enabling 1 draws nothing.
  draw(200, 1);
  EXPECT_EQ(draws, 0);
}

constexpr u32 PLAYER_MANAGER = 0x09E40000, PLAYER = 0x09E41000, CAMERA = 0x09E42000, SOUND_MANAGER = 0x08C00000,
              MANAGER = 0x09E60000;
constexpr u32 SOUNDS = 0x09D63F60;

// Puts the player at (100, 200) and the SoundManager's listener at (-100, -200) in x and z. The
// heights are not set because the distance uses x and z alone.
class Stage046SoundTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    load_stage(&game::stage046::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, PROGRESS);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    psp_store_float(PLAYER + GAME_ACTOR_POSITION, 100.0f);
    psp_store_float(PLAYER + GAME_ACTOR_POSITION_Z, 200.0f);
    psp_store_float(SOUND_MANAGER + SOUND_MANAGER_LISTENER_POSITION, -100.0f);
    psp_store_float(SOUND_MANAGER + SOUND_MANAGER_LISTENER_POSITION + 8, -200.0f);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    fake_fn(eb::camera_state_query::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      reg(R_V0) = camera;
    });
    fake_fn(eb::area_sound_slot_update::address, [this] {
      ++requests;
      EXPECT_EQ(reg(R_A0), MANAGER);
      // The three sound words arrive in a1, a2 and t3; t2 carries the address of the position
      // quad.
      words = {reg(R_A1), reg(R_A2), reg(R_T3)};
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 192u);
      EXPECT_EQ(reg(R_T1), 11u);
      EXPECT_EQ(reg(R_T2), reg(R_SP) + 80);
      EXPECT_EQ(reg(R_SP), STACK_TOP - 112);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 44), GuestTest::RETURN_POINT);
      // The quad lies in the caller's frame at sp+80, so it is copied while the call is still
      // running.
      for (u32 k = 0; k < 4; ++k) quad[k] = psp_load_float(reg(R_T2) + 4 * k);
    });
    fake_fn(eb::area_object_sound_update_base::address, [this] {
      ++bases;
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
  }
  // Tags the words with the record's index, so that a request shows which record they came from:
  // record 2 gives 0xA2, 0xB2 and 0xC2.
  void sound_record(u32 i, float x, float z) {
    const u32 r = SOUNDS + 32 * i;
    psp_store_u32(r + 4, 0xA0 + i);
    psp_store_u32(r + 8, 0xB0 + i);
    psp_store_u32(r + 12, 0xC0 + i);
    psp_store_float(r + 16, x);
    psp_store_float(r + 24, z);
  }
  // The body examines 13 minus progress byte 1 records, so storing 13 - count gives count passes:
  // 3 stores 10, and 13 - 10 = 3. The count must lie between 0 and 13.
  void run(u32 count, u8 gate = 0) {
    psp_store_u8(G + 1, 13 - count);
    psp_store_u8(PROGRESS + GAME_SUB_PROGRESS_AREA_SOUND_GATE, gate);
    requests = bases = 0;
    reg(R_A0) = OBJECT;
    call(0x09D63888);
  }
  u32 camera = 0;
  int requests = 0, bases = 0;
  std::vector<u32> words;
  float quad[4] = {};
};

TEST_F(Stage046SoundTest, TheNearestRecordGivesThePositionTheLastItsWords) {
  sound_record(0, 105.0f, 200.0f);  // 5 away
  sound_record(1, 100.0f, 203.0f);  // 3 away: chosen
  sound_record(2, 96.0f, 197.0f);   // 5 away
  run(3);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(bases, 1);
  // The words are loaded at the top of every pass, so after three passes they are record 2's,
  // while the quad was last written for record 1.
  EXPECT_EQ(words, (std::vector<u32>{0xA2, 0xB2, 0xC2}));
  EXPECT_EQ(quad[0], 100.0f);
  EXPECT_EQ(quad[1], 0.0f);
  EXPECT_EQ(quad[2], 203.0f);
  EXPECT_EQ(quad[3], 0.0f);
}

TEST_F(Stage046SoundTest, AnEqualDistanceKeepsTheFirstAndOnlyTheCountedRecordsAreRead) {
  sound_record(0, 110.0f, 200.0f);  // 10 away
  // The comparison is a strict less-than, so 10 does not replace 10. The best distance starts at
  // -1, which makes the first record win whatever its distance.
  sound_record(1, 100.0f, 190.0f);  // 10 away too: the first stays
  sound_record(2, 100.0f, 200.0f);  // 0 away, but not counted
  run(2);
  EXPECT_EQ(quad[0], 110.0f);
  EXPECT_EQ(quad[2], 200.0f);
  EXPECT_EQ(words, (std::vector<u32>{0xA1, 0xB1, 0xC1}));
}

TEST_F(Stage046SoundTest, TheCamerasModeListensAtTheSoundManagersPosition) {
  sound_record(0, 100.0f, 200.0f);     // at the player
  sound_record(1, -100.0f, -190.0f);   // near the SoundManager's listener
  // The query's result is cut to its low byte: 0x101 counts as 1 and selects the SoundManager's
  // position, from which record 1 is 10 away and record 0 about 447.
  camera = 0x101;
  run(2);
  EXPECT_EQ(quad[0], -100.0f);
  EXPECT_EQ(quad[2], -190.0f);
  camera = 0x100;  // only the low byte counts
  run(2);
  EXPECT_EQ(quad[0], 100.0f);
}

TEST_F(Stage046SoundTest, TheGateHoldsBackTheRequestOrTheBaseUpdate) {
  sound_record(0, 100.0f, 200.0f);
  struct Case {
    u8 gate;
    int requests, bases;
  };
  // The gate is read once before the request and again before the base update, and each test
  // excludes one value: 2 stops the request, 1 stops the base update, and 0 and 3 let both
  // through.
  for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 0}, Case{2, 0, 1}, Case{3, 1, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.gate));
    run(1, c.gate);
    EXPECT_EQ(requests, c.requests);
    EXPECT_EQ(bases, c.bases);
  }
}

TEST_F(Stage046SoundTest, TheCamerasModeTakesTheSoundManagersWholeListenerQuad) {
  // Listener floats whose low bytes differ from the player's: only the listener copied whole,
  // word by word, puts the record at exactly its place nearest.
  const auto f = [](u32 bits) { return std::bit_cast<float>(bits); };
  psp_store_u32(SOUND_MANAGER + SOUND_MANAGER_LISTENER_POSITION, 0xC2C80001);
  psp_store_u32(SOUND_MANAGER + SOUND_MANAGER_LISTENER_POSITION + 8, 0xC3480101);
  // Distances from the listener are about 0.004 for record 0, 0 for record 1 and one float step in
  // x for record 2. A listener with a wrong low byte in x or z would bring another record nearest.
  sound_record(0, f(0xC2C80001), f(0xC3480001));
  sound_record(1, f(0xC2C80001), f(0xC3480101));  // exactly at the listener
  sound_record(2, f(0xC2C80000), f(0xC3480101));  // the listener with the player's low x byte
  camera = 1;
  run(3);
  // Compared as bits because the position is copied word by word, so no rounding is allowed.
  EXPECT_EQ(std::bit_cast<u32>(quad[0]), 0xC2C80001u);
  EXPECT_EQ(std::bit_cast<u32>(quad[2]), 0xC3480101u);
}

}  // namespace
