// The em01 timeline dispatcher and its 80 sound-cue timelines: every timeline's cues against its
// row (in call order, the windowed cue and the action-paired cue included), the case table's
// bounds, the copy of the motion code, the sound-bank refresh, the registers a case is entered
// with, the re-entry points inside the timelines, and the caller's registers and stack after every
// timeline.
#include <gtest/gtest-spi.h>

#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 SOUND_MANAGER = 0x08C90000, FAKE_CASE = 0x08CA0000;

// The timelines as their rows give them: entry, then the calls in order, frame/sound id/joint.
struct Row {
  u32 entry;
  const char* cues;
};
const Row ROWS[] = {
    {0x09d2fd70, "6/32/35, 30/3/20, 60/3/26"},
    {0x09d2fdb4, "52/1/20, 116/1/26"},
    {0x09d2fde4, "40/6/20, 76/6/26"},
    {0x09d2fe14, "25/1/20, 56/1/26"},
    {0x09d2fe44, "25/1/26, 56/1/20"},
    {0x09d2fe74, "6/32/35, 14/1/26, 38/1/20"},
    {0x09d2feb8, "6/32/35, 14/1/20, 38/1/26"},
    {0x09d2fefc, "4/6/26, 4/32/35, 6/19/0, 38/4/26"},
    {0x09d2ff54, "6/89/35, 6/4/26, 76/0/20, 28/18/20"},
    {0x09d2ffac, "14/11/6, 18/11/12, 70/11/6, 66/11/12, 122/11/6, 126/11/12"},
    {0x09d3002c, "6/12/6, 4/12/12, 64/12/6, 60/12/12, 4/26/34, 6/25/12, 10/25/6, 36/26/34, 38/25/12, 40/25/6, 70/26/34, 72/25/12, 76/25/6"},
    {0x09d30138, "14/15/6, 18/15/12, 44/15/6, 40/15/12, 66/15/6, 70/15/12"},
    {0x09d301b8, "10/26/34, 14/25/12, 18/25/6, 42/25/34, 46/25/12, 50/25/6"},
    {0x09d30238, "4/12/6, 8/12/12, 58/11/6, 62/11/12, 142/11/6, 138/11/12, 212/11/6, 216/11/12"},
    {0x09d302e0, "18/79/35, 28/6/20, 56/6/26"},
    {0x09d30324, "40/7/20, 26/13/6, 30/13/12, 82/11/6, 86/11/12, 136/11/6, 140/11/12, 182/11/6, 186/11/12"},
    {0x09d303e0, "2/11/6, 6/11/12, 12/4/26, 4/1/20, 96/0/20, 14/7/9"},
    {0x09d30460, "30/19/0, 2/32/35, 4/14/12, 8/14/6"},
    {0x09d304b8, "36/87/35"},
    {0x09d304d4, "48/73/35, 184/76/35, 50/2/20, 58/6/26, 84/1/26, 104/4/20, 124/17/26, 204/6/26, 210/2/26, 254/18/20, 288/2/26, 32/15/12, 36/15/6, 128/15/12, 132/15/6, 290/14/12, 294/14/6, 2/21/0, 2/35/35, 128/34/35, 288/34/35"},
    {0x09d30680, "36/76/35, 20/0/26, 40/0/20, 60/21/34, 60/12/12, 12/12/6, 166/0/26"},
    {0x09d30714, "30/72/35, 12/12/26, 28/2/26, 46/3/20, 72/1/26"},
    {0x09d30780, "4/87/35, 72/22/0, 164/9/0, 144/3/12, 136/14/6, 178/4/34"},
    {0x09d30800, "2/87/35, 2/23/0, 64/3/26, 102/16/26"},
    {0x09d30858, "42/13/6, 46/13/12, 102/13/6, 106/13/12, 136/10/6, 140/10/12, 2/19/0, 52/4/26, 58/5/26, 56/7/26, 112/26/34, 116/27/12, 120/27/6, 142/26/34, 148/27/12, 150/27/6, 176/26/34, 180/27/12, 184/27/6, 176/26/34, 214/27/12, 218/27/6"},
    {0x09d30a18, "12/79/35, 2/15/6, 6/15/12, 22/14/6, 26/14/12, 52/10/6, 56/10/12, 92/10/6, 96/10/12, 18/17/26, 22/16/20, 48/6/26, 52/8/20, 92/6/26, 112/6/20, 142/6/26"},
    {0x09d30b60, "8/75/35, 14/15/12, 30/20/42, 42/0/20, 72/1/26"},
    {0x09d30bcc, "8/75/35, 14/15/6, 30/20/42, 42/0/26, 72/1/20"},
    {0x09d30c38, "28/11/6, 32/11/12, 6/26/34, 10/27/12, 14/27/6, 38/26/34, 42/27/12, 50/27/6"},
    {0x09d30ce0, "34/91/35, 4/13/6, 8/13/12, 50/13/6, 54/13/12, 98/11/6, 102/11/12, 152/11/6, 156/11/12, 4/28/34, 4/29/12, 8/29/6, 34/30/34, 34/29/12, 38/29/6, 64/30/34, 64/29/12, 68/29/6, 94/28/34, 94/27/12, 98/27/6, 124/26/34, 124/29/12, 128/29/6, 154/26/34, 154/29/12, 158/29/6"},
    {0x09d30f04, "6/81/35, 6/24/35, 10/15/6, 14/15/12"},
    {0x09d30f5c, "2/18/0, 80/24/35, 74/81/35, 20/40/35, 76/13/6, 72/13/12, 180/19/6, 187/19/12, 240/18/0"},
    {0x09d31018, "2/34/35, 34/34/35, 64/34/35, 114/32/35, 16/1/20"},
    {0x09d31084, "2/72/35, 32/15/6, 36/15/12, 116/11/6, 120/11/12, 190/11/6, 194/11/12"},
    {0x09d31118, "78/81/35, 20/86/35, 78/24/35, 120/24/35, 164/24/35, 4/18/26, 4/19/34, 64/15/6, 64/15/12, 250/32/35, 298/18/20, 286/19/0"},
    {0x09d31210, "160/86/35, 230/93/35, 34/13/42, 38/16/26, 56/18/26, 88/6/26, 238/22/0, 112/13/44, 234/13/44"},
    {0x09d312cc, "22/86/35, 72/81/35, 82/24/35 (only when byte +664 is 3 and byte +665 is 16), 6/20/34, 22/0/26, 58/15/6, 62/15/12, 106/11/6, 110/11/12, 172/11/6, 176/11/12"},
    {0x09d313d0, "80/73/35, 88/48/20, 12/15/6, 8/15/12, 32/15/6, 36/15/12, 66/15/6, 62/15/12, 92/15/6, 88/15/12, 112/15/6, 116/15/12, 146/15/6, 150/15/12, 188/11/6, 184/11/12"},
    {0x09d31518, "16/86/35, actor_motion_frame_sound_c (110, 280, 92, 35, 8, 0), 2/18/0, 28/4/26, 56/4/20, 28/5/26, 120/4/20, 264/4/26, 4/20/35, 10/12/12, 16/12/6"},
    {0x09d31608, "8/32/35, 8/8/0, 60/5/26, 74/1/20"},
    {0x09d31660, "12/18/20, 10/40/26, 46/8/20, 2/13/6, 4/13/12"},
    {0x09d316cc, "12/22/0, 6/34/35, 104/3/26"},
    {0x09d31710, "6/83/35, 72/19/42, 48/6/26, 48/17/20, 48/3/20, 116/3/20, 148/3/26, 196/3/26, 52/12/6, 56/13/12"},
    {0x09d317e0, "6/83/35, 10/18/26, 38/6/26, 78/4/20, 110/3/20, 172/3/26, 90/21/0"},
    {0x09d31874, "4/79/35, 86/31/35, 16/3/20, 4/13/6, 8/13/12, 98/19/42, 126/3/26"},
    {0x09d31908, "4/82/35, 4/19/0, 76/31/35, 14/0/26"},
    {0x09d31960, "4/82/35, 4/19/0, 68/32/35, 122/0/26"},
    {0x09d319b8, "4/84/35, 168/42/35, 4/39/44, 252/32/35, 304/39/35, 62/4/44, 18/18/20, 44/6/26, 58/16/26, 210/3/26, 322/3/26, 62/9/0, 74/9/0, 100/18/0, 162/18/0, 14/12/6, 18/12/12, 286/13/6, 290/13/12"},
    {0x09d31b3c, "4/82/35, 4/19/0"},
    {0x09d31b6c, "70/45/35, 70/23/0"},
    {0x09d31b9c, "24/82/35, 28/2/26, 48/4/20, 220/16/26, 30/22/0, 264/9/0, 264/7/0, 276/23/0, 384/22/0, 140/40/35, 180/44/35, 314/47/35, 372/15/6, 374/14/12"},
    {0x09d31cbc, "4/82/0, 4/19/42, 24/9/0, 24/17/0"},
    {0x09d31d14, "8/22/0, 48/49/35"},
    {0x09d31d44, "4/22/35, 30/32/35, 48/1/20, 70/1/26"},
    {0x09d31d9c, "4/22/35, 30/32/35, 48/1/26, 70/1/20"},
    {0x09d31df4, "4/30/34, 4/29/6, 8/29/12, 10/42/35, 76/32/35, 24/18/0, 30/16/0, 30/9/0, 34/7/0"},
    {0x09d31eb0, "4/82/0, 4/19/42, 24/9/0, 24/17/0"},
    {0x09d31f08, "16/84/35, 116/90/35, 12/1/26"},
    {0x09d31f4c, "4/83/35, 20/11/12, 58/20/0, 88/28/34, 88/27/6, 92/27/12"},
    {0x09d31fcc, "10/9/0, 10/7/42, 12/17/0, 16/44/35"},
    {0x09d32024, "38/1/26, 12/36/35, 36/34/35, 102/34/35, 164/34/35"},
    {0x09d32090, "2/22/34, 100/23/34, 38/45/35, 200/32/35, 28/3/26, 320/3/26"},
    {0x09d32110, "2/22/34, 100/23/34, 38/45/35, 200/32/35, 28/3/20, 320/3/20"},
    {0x09d32190, "4/22/0, 50/84/35"},
    {0x09d321c0, "4/83/35, 4/22/0, 4/23/0, 10/16/26, 10/0/26, 28/0/20, 52/0/26, 88/0/20, 128/0/26, 198/0/20, 168/39/35, 162/13/6, 166/13/12"},
    {0x09d322cc, "48/42/35, 22/13/6, 26/13/12, 52/10/6, 56/14/12, 78/14/6, 74/10/12, 88/12/6, 92/12/12, 32/5/26, 80/1/26, 86/3/20"},
    {0x09d323c4, "4/26/34, 8/27/12, 4/27/6, 34/28/34, 64/28/34"},
    {0x09d32430, "48/81/35, 32/13/6, 36/13/12, 74/13/6, 78/13/12, 124/11/6, 128/11/12"},
    {0x09d324c4, "4/91/35, 16/6/20, 16/15/6, 20/15/12, 56/6/26"},
    {0x09d32530, "2/16/0, 10/9/0, 40/17/0, 76/3/20, 114/3/26, 164/1/20, 176/12/6, 180/12/12, 204/1/26"},
    {0x09d325ec, "84/79/35, 30/2/20, 52/6/26, 4/22/0, 70/13/6, 74/13/12, 106/20/42, 160/15/6, 164/15/12, 210/12/6, 214/12/12, 132/55/42"},
    {0x09d326e4, "8/10/6, 12/10/12"},
    {0x09d32714, "8/32/35, 8/8/0, 34/22/0, 104/5/26, 108/1/20"},
    {0x09d32780, "4/82/35, 4/16/0, 10/18/0, 20/9/0, 4/39/35"},
    {0x09d327ec, "40/83/35, 22/18/0, 72/18/0, 4/12/6, 8/12/12, 48/19/0, 4/40/35, 4/22/0"},
    {0x09d32894, "4/83/35, 34/22/6, 38/22/12, 98/4/34, 108/3/34, 4/42/35"},
    {0x09d32914, "4/80/35, 4/22/6, 8/22/12, 108/3/34, 70/32/35"},
    {0x09d32980, "28/79/35, 16/13/6, 20/13/12, 8/1/20, 26/6/26"},
    {0x09d329ec, "8/13/6, 12/13/12"},
    {0x09d32a1c, "4/18/20, 4/4/20, 34/6/26, 46/2/20, 24/12/6, 28/12/12"},
};

class Em01TimelineDispatchTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x0123);
    fake_fn(em::em01_motion_frame_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_S1), ACTOR);
      cue(std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)) + "/" + std::to_string(reg(R_A3)));
      reg(R_V0) = 0x6161;
    });
    fake_fn(gt::actor_motion_frame_sound_c::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      cue("actor_motion_frame_sound_c (" + std::to_string(reg(R_A1)) + ", " + std::to_string(reg(R_A2)) +
          ", " + std::to_string(reg(R_A3)) + ", " + std::to_string(reg(R_T0)) + ", " +
          std::to_string(reg(R_T1)) + ", " + std::to_string(reg(R_T2)) + ")");
    });
    fake_fn(em::em01_empty_routine::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      cue("empty");
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = matches;
    });
    fake_fn(eb::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 0x0123u);
      EXPECT_EQ(reg(R_A2), 2u);
      cue("bank");
      reg(R_V0) = 0x0B0B0B0B;
    });
  }
  void cue(const std::string& what) { cues += (cues.empty() ? "" : ", ") + what; }

  // The dispatcher for motion code CODE; the calls it made.
  std::string dispatch(u32 code) {
    layer_code(0, code);
    cues.clear();
    reg(R_A0) = ACTOR;
    call(em::em01_timeline_dispatch::address);
    return cues;
  }
  // The timeline at ENTRY, reached through word 0 of the case table.
  std::string timeline(u32 entry) {
    psp_store_u32(EM01_TIMELINE_CASES, entry);
    return dispatch(1001);
  }

  // The dispatcher's frame, as a case finds it, below the caller's sp; s1 = the actor.
  void case_frame() {
    caller_sp = reg(R_SP);
    reg(R_SP) = caller_sp - 16;
    psp_store_u32(reg(R_SP) + 4, 0x1111);
    psp_store_u32(reg(R_SP) + 8, 0x2222);
    psp_store_u32(reg(R_SP) + 12, GuestTest::RETURN_POINT);
    reg(R_S1) = ACTOR;
    reg(R_S0) = ACTOR + EM01_MONSTER_OWN_BLOCK;
  }
  // ENTRY entered inside that frame: the calls it made; call()'s reports must be exactly that s0,
  // s1 and sp came back as the frame holds them.
  std::string enter(u32 entry) {
    cues.clear();
    ::testing::TestPartResultArray results;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      call(entry);
    }
    std::string moved;
    for (int k = 0; k < results.size(); ++k) {
      const std::string m = results.GetTestPartResult(k).message();
      for (const char* r : {"s0", "s1", "sp"}) {
        if (m.find(std::string("callee-saved register ") + r + " not restored") != std::string::npos) moved += r;
      }
    }
    EXPECT_EQ(results.size(), 3);
    EXPECT_EQ(moved, "s0s1sp");
    EXPECT_EQ(reg(R_SP), caller_sp);
    EXPECT_EQ(reg(R_S0), 0x1111u);
    EXPECT_EQ(reg(R_S1), 0x2222u);
    return cues;
  }

  u32 matches = 0;
  u32 caller_sp = 0;
  std::string cues;
};

// Every timeline makes its row's calls, in order, and returns to the dispatcher's caller with its
// registers and stack (call() checks them). 0x09d312cc runs with the action pair (3, 16), so its
// conditional cue is made.
TEST_F(Em01TimelineDispatchTest, EveryTimelineMakesItsRowsCues) {
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 3);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 16);
  for (const Row& row : ROWS) {
    std::string expected = row.cues;
    const size_t cond = expected.find(" (only when");
    if (cond != std::string::npos) expected.erase(cond, expected.find(')', cond) + 1 - cond);
    SCOPED_TRACE(row.entry);
    EXPECT_EQ(timeline(row.entry), expected);
  }
}

TEST_F(Em01TimelineDispatchTest, TheActionPairedCueNeedsSet3AndNumber16) {
  const std::string without = "22/86/35, 72/81/35, 6/20/34, 22/0/26, 58/15/6, 62/15/12, 106/11/6, "
                              "110/11/12, 172/11/6, 176/11/12";
  struct { u32 set, number; bool cued; } cases[] = {{3, 16, true}, {3, 15, false}, {3, 17, false},
                                                    {2, 16, false}, {4, 16, false}, {0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.set) + "," + std::to_string(c.number));
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c.set);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, c.number);
    std::string expected = without;
    if (c.cued) expected.insert(std::string("22/86/35, 72/81/35, ").size(), "82/24/35, ");
    EXPECT_EQ(timeline(0x09d312cc), expected);
  }
}

TEST_F(Em01TimelineDispatchTest, CodesOutsideTheTableTakeTheDefaultExit) {
  for (u32 w = 0; w < 100; ++w) psp_store_u32(EM01_TIMELINE_CASES + 4 * w, 0x09d2fdb4);  // 52/1/20, 116/1/26
  psp_store_u32(EM01_TIMELINE_CASES, 0x09d304b8);                                        // 36/87/35
  psp_store_u32(EM01_TIMELINE_CASES + 4 * 99, 0x09d326e4);                               // 8/10/6, 12/10/12
  EXPECT_EQ(dispatch(1001), "36/87/35");
  EXPECT_EQ(dispatch(1100), "8/10/6, 12/10/12");
  EXPECT_EQ(dispatch(1050), "52/1/20, 116/1/26");
  for (u32 code : {1000u, 1101u, 0u, 0x8000u + 1001u, 0xFFFFu}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(dispatch(code), "empty");
    EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_CUE_MOTION), code);
  }
}

TEST_F(Em01TimelineDispatchTest, TheCopyFollowsTheMotionCode) {
  psp_store_u32(EM01_TIMELINE_CASES + 4 * 2, 0x09d304b8);  // 1003: 36/87/35
  psp_store_u32(EM01_TIMELINE_CASES + 4 * 4, 0x09d326e4);  // 1005: 8/10/6, 12/10/12
  psp_store_u16(ACTOR + EM01_MONSTER_CUE_MOTION, 1003);
  EXPECT_EQ(dispatch(1005), "8/10/6, 12/10/12");
  EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_CUE_MOTION), 1005u);
  EXPECT_EQ(dispatch(1003), "36/87/35");
  EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_CUE_MOTION), 1003u);
}

TEST_F(Em01TimelineDispatchTest, TheSoundBankFollowsTheRecordMatch) {
  psp_store_u32(EM01_TIMELINE_CASES, 0x09d304b8);
  struct { u32 matches; bool refresh; } cases[] = {{1, true}, {0x301, true}, {0, false}, {0x100, false}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.matches);
    psp_store_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B, 0x5555);
    matches = c.matches;
    EXPECT_EQ(dispatch(1001), c.refresh ? "bank, 36/87/35" : "36/87/35");
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B), c.refresh ? 0x0B0B0B0Bu : 0x5555u);
  }
}

TEST_F(Em01TimelineDispatchTest, ACaseIsEnteredInTheDispatchersFrame) {
  psp_store_u32(EM01_TIMELINE_CASES + 4 * 7, FAKE_CASE);
  const u32 caller_s0 = reg(R_S0), caller_s1 = reg(R_S1);
  fake_fn(FAKE_CASE, [&] {
    EXPECT_EQ(reg(R_A0), EM01_TIMELINE_CASES);
    EXPECT_EQ(reg(R_S1), ACTOR);
    EXPECT_EQ(reg(R_S0), ACTOR + EM01_MONSTER_OWN_BLOCK);
    EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16);
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 4), caller_s0);
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 8), caller_s1);
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
    cue("case");
    // The case's own exit: the epilogue's work, then the return through ra.
    reg(R_RA) = psp_load_u32(reg(R_SP) + 12);
    reg(R_S1) = psp_load_u32(reg(R_SP) + 8);
    reg(R_S0) = psp_load_u32(reg(R_SP) + 4);
    reg(R_SP) = kit::add(reg(R_SP), 16);
  });
  EXPECT_EQ(dispatch(1008), "case");
}

// The entries inside timelines run on from their point with the frame in place.
TEST_F(Em01TimelineDispatchTest, TheTimelinesInnerEntriesRunOnFromTheirPoint) {
  const std::string rest = "6/20/34, 22/0/26, 58/15/6, 62/15/12, 106/11/6, 110/11/12, 172/11/6, 176/11/12";
  // After cue 2 of 0x09d312cc: the action test.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 3);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 16);
  case_frame();
  EXPECT_EQ(enter(0x09d312f4), "82/24/35, " + rest);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 1);
  case_frame();
  EXPECT_EQ(enter(0x09d312f4), rest);
  // After the paired cue, and the join: a0 is set there.
  case_frame();
  reg(R_A0) = 0xBAD;
  EXPECT_EQ(enter(0x09d31328), rest);
  // At the fourth cue, with a0 already the actor.
  case_frame();
  reg(R_A0) = ACTOR;
  EXPECT_EQ(enter(0x09d3132c), rest);
  case_frame();
  EXPECT_EQ(enter(0x09d3133c), "22/0/26, 58/15/6, 62/15/12, 106/11/6, 110/11/12, 172/11/6, 176/11/12");
  // After the last cue of the last timeline: only the exit.
  case_frame();
  EXPECT_EQ(enter(0x09d32a94), "");
}

}  // namespace
