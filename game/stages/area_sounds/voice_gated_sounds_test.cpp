// stage021's and stage184's area sounds: the GameState flag holds the sound back, the play phases
// 5 to 8 stop the voice (6, 192, 0) instead when it plays, the sound mode picks the record whose
// words and position copy go to slot 0; AreaObject's update always runs last.
#include <vector>

#include "game/eboot/sound_manager/sound_manager.h"
#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/stage021.h"
#include "kit_gen/stage184.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OBJECT = 0x09E00000, STATE = 0x09000000, SOUND_MANAGER = 0x08C00000, VOICES = 0x08C80000,
              MANAGER = 0x09A50000, PLAYER_MANAGER = 0x09E10000;
// The records start 0x20 bytes apart, so the 28 bytes that SetUp writes at each one do not
// overlap.
constexpr u32 MODE_TWO = 0x09D63644, OTHER_MODES = 0x09D63664;

struct Stage {
  const char* name;
  void (*registration)();
  // Both stages have the entry 0x09D63120, so the address alone does not tell them apart; run must
  // load the stage's module before it calls.
  u32 entry;
  int object_register;
  bool asks_player;
};
const Stage STAGES[] = {{"stage021", game::stage021::kit_register_module, 0x09D63120, R_S1, false},
                        {"stage184", game::stage184::kit_register_module, 0x09D63120, R_S0, true}};

class VoiceGatedSoundTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 3);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(VOICE_LAYER_PTR, VOICES);
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    // Seven words per record, each holding its own address, so a value captured later names the
    // word it was loaded from: three request words at +0, +4 and +8, then the four position words
    // from +12.
    for (u32 r : {MODE_TWO, OTHER_MODES}) {
      for (u32 k = 0; k < 28; k += 4) psp_store_u32(r + k, r + k);  // distinguishable words
    }
    fake_fn(eb::player_table_get::address, [this] {
      ++players;
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      EXPECT_EQ(reg(R_A1), 3u);
    });
    fake_fn(eb::voice_query_positive::address, [this] {
      ++queries;
      EXPECT_EQ((std::vector<u32>{reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}),
                (std::vector<u32>{SOUND_MANAGER, 6, 192, 0}));
      reg(R_V0) = voice;
    });
    fake_fn(eb::voice_op_by_t0::address, [this] {
      ++stops;
      EXPECT_EQ((std::vector<u32>{reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}),
                (std::vector<u32>{SOUND_MANAGER, 6, 192, 0, 0}));
    });
    // stage021's body calls this getter as object_word16_get, so one fake serves both stages only
    // while the two names share an address. The same holds for the base update's fake below.
    fake_fn(eb::sound_mode_get::address, [this] {
      EXPECT_EQ(reg(R_A0), VOICES);
      reg(R_V0) = mode;
    });
    // The position is read here, during the call, because t2 points into the caller's frame, which
    // is closed again by the time run returns.
    fake_fn(eb::area_sound_slot_update::address, [this] {
      ++requests;
      EXPECT_EQ(reg(R_A0), MANAGER);
      request = {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T3)};
      EXPECT_EQ(reg(R_T2), reg(R_SP) + 16);
      // The 32-byte frame is still open at this call, with the return address saved at +12, just
      // below the position copy at +16 to +31.
      EXPECT_EQ(reg(R_SP), STACK_TOP - 32);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      position.clear();
      for (u32 k = 0; k < 16; k += 4) position.push_back(psp_load_u32(reg(R_T2) + k));
    });
    fake_fn(eb::area_object_sound_update::address, [this] {
      ++bases;
      EXPECT_EQ(reg(R_A0), OBJECT);
      // A marker that run expects back in v0, so nothing after the base update may change that
      // register.
      reg(R_V0) = 0xBA5E;
    });
  }
  // Callers set voice and mode beforehand; the counters and the request are cleared here, so each
  // run is judged alone.
  void run(const Stage& s, u32 flags, u32 phase) {
    load_stage(s.registration);
    psp_store_u32(STATE + GAME_STATE_FLAGS, flags);
    psp_store_u8(STATE + GAME_STATE_MODE_BYTE, phase);
    players = queries = stops = requests = bases = 0;
    request.clear();
    reg(R_A0) = OBJECT;
    call(s.entry);
    EXPECT_EQ(bases, 1);
    EXPECT_EQ(reg(R_V0), 0xBA5Eu);
    EXPECT_EQ(players, s.asks_player ? 1 : 0);
  }
  u32 voice = 0, mode = 0;
  int players = 0, queries = 0, stops = 0, requests = 0, bases = 0;
  std::vector<u32> request, position;
};

TEST_F(VoiceGatedSoundTest, TheFlagBitAndThePlayPhaseDecide) {
  struct Case {
    // The voice is the query's answer, where any non-zero value counts as playing; requests of -1
    // marks the outcome that differs between the stages.
    u32 flags, phase, voice;
    int queries, stops, requests;
  };
  // Phases 4 and 9 sit just outside the range 5 to 8, so they must request the sound without any
  // query, even though the voice would answer 1.
  const Case cases[] = {
      {1, 0, 1, 0, 0, 0},  {0xFFFFFFFF, 7, 1, 0, 0, 0},  // held: only the base update
      {2, 0, 1, 0, 0, 1},                                // other bits do not hold it
      {0, 7, 1, 1, 1, 0},  {0, 5, 1, 1, 1, 0},  {0, 6, 1, 1, 1, 0}, {0, 8, 2, 1, 1, 0},
      {0, 7, 0, 1, 0, -1},  // stage021 requests the sound when the voice is silent; stage184 does not
      {0, 4, 1, 0, 0, 1},  {0, 9, 1, 0, 0, 1},
  };
  for (const Stage& s : STAGES) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << s.name << " flags " << c.flags << " phase " << c.phase << " voice " << c.voice);
      voice = c.voice;
      run(s, c.flags, c.phase);
      EXPECT_EQ(queries, c.queries);
      EXPECT_EQ(stops, c.stops);
      EXPECT_EQ(requests, c.requests >= 0 ? c.requests : (s.asks_player ? 0 : 1));
    }
  }
}

TEST_F(VoiceGatedSoundTest, TheSoundModePicksTheRecord) {
  for (const Stage& s : STAGES) {
    // 1 and 3 are the neighbours of 2, so a range test in place of the equality would fail here.
    for (const u32 m : {0u, 1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << s.name << " mode " << m);
      mode = m;
      run(s, 0, 0);
      const u32 r = m == 2 ? MODE_TWO : OTHER_MODES;
      ASSERT_EQ(requests, 1);
      // In mode 2 the request words come from 0x09D63644, 0x09D63648 and, for t3, 0x09D6364C; the
      // 0, 192 and 0 between them are a3, the volume and the slot.
      EXPECT_EQ(request, (std::vector<u32>{r, r + 4, 0, 192, 0, r + 8}));
      EXPECT_EQ(position, (std::vector<u32>{r + 12, r + 16, r + 20, r + 24}));
    }
  }
}

}  // namespace
