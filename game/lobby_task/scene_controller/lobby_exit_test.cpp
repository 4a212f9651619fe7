// The lobby exit: each step's work and its wait, the teardown's calls in order, the next task
// chosen by the scene mode, the network end, and the reordering of the player slots.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000;
constexpr u32 CONTEXT = 0x08C00000, SOUND = 0x08C10000, FADE = 0x08C20000, NOTICES = 0x08C30000;
constexpr u32 AREA = 0x08C40000, RECORDS = 0x08C50000, PLAYERS = 0x08C60000, CHARS = 0x08C70000;
constexpr u32 OBJECTS = 0x08C80000, SESSION = 0x08C90000, LINK = 0x08CA0000;
constexpr u32 WORK = 0x08D00000;
constexpr u32 MEMORY = 0x08E00000;
constexpr u32 ROUTINE = 0x08F00000;  // a step routine that opens its frame and jumps to the ending
constexpr u32 STEP_ENTRIES[] = {0x09a78554, 0x09a785a4, 0x09a78600, 0x09a78634,
                                0x09a788fc, 0x09a78918, 0x09a78948, 0x09a78984};

using Args = std::vector<u32>;

class LobbyExitTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(CHAR_QUEUE_PTR, NOTICES);
    psp_store_u32(AREA_MANAGER_PTR, AREA);
    psp_store_u32(FILE_CACHE_PTR, RECORDS);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(ADHOC_LAYER_PTR, LINK);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(MEMORY_OBJECT_PTR, MEMORY);
    for (u32 s = 0; s < 8; ++s) psp_store_u32(EXIT_STEP_TABLE + 4 * s, STEP_ENTRIES[s]);
    record(lt::lobby_scene_frame_common::address, 0xF0, CTL, 0);
    record(eb::sound_slot_fade_out::address, 0x5F0, SOUND, 2);
    record(eb::screen_fade_start_black::address, 0xFADE, FADE, 2);
    record(eb::voice_toggle::address, 0x707, SOUND, 1);
    record(lt::lobby_notice_update::address, 0x407, NOTICES, 0);
    fake_fn(lt::word_is_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), NOTICES);
      log.push_back({0x3E0});
      reg(R_V0) = notices;
    });
    record(lt::lobby_block5_release::address, 0xB5, CONTEXT, 0);
    record(lt::lobby_block4_release::address, 0xB4, CONTEXT, 0);
    record(lt::lobby_block14_release::address, 0xB14, CONTEXT, 0);
    record(eb::area_objects_destroy_all::address, 0xA1, AREA, 0);
    record(eb::area_heap_reset::address, 0xA2, AREA, 0);
    record(eb::area_stage_release::address, 0xA3, AREA, 0);
    record(eb::area_resources_release::address, 0xA4, AREA, 0);
    record(eb::resource_record_release::address, 0x4EC, RECORDS, 1);
    record(eb::player_slots_data_release_all::address, 0x9D1, PLAYERS, 0);
    record(eb::player_objects_destroy_all::address, 0x9D2, PLAYERS, 0);
    record(eb::memory_object_release::address, 0x3E1, MEMORY, 0);
    record(eb::memory_object_slots_reset::address, 0x3E2, MEMORY, 0);
    record(eb::resource_release_slot::address, 0x3E3, MEMORY, 0);
    record(eb::model_resource_query::address, 0x3E4, MEMORY, 0);
    record(eb::memory_records_release::address, 0x3E5, MEMORY, 0);
    record(eb::player_slots_swap::address, 0x5A9, MEMORY, 3);
    record(lt::lobby_chars_destroy_all::address, 0xC1, CHARS, 0);
    record(lt::lobby_char_records_release::address, 0xC2, CHARS, 0);
    record(gs::managed_objects_destroy_all::address, 0x0B1, OBJECTS, 0);
    record(eb::sound_record_reset::address, 0x5E5, SOUND, 1);
    fake_fn(eb::registry_id13_release::address, [this] { log.push_back({0x13}); });
    record(eb::net_session_async10::address, 0x510, SESSION, 0);
    record(eb::net_session_async4::address, 0x504, SESSION, 0);
    record(eb::net_session_close::address, 0x5C1, SESSION, 0);
    record(eb::adhoc_link_shutdown_start::address, 0x11D, LINK, 0);
    fake_fn(eb::adhoc_link_shutdown_poll::address, [this] {
      EXPECT_EQ(reg(R_A0), LINK);
      log.push_back({0x11E});
      reg(R_V0) = link_down;
    });
    record(eb::work_area_net_bit_clear::address, 0x3B0, WORK, 0);
  }
  void record(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  void run(u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_exit::address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  static u32 state() { return psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_STATE); }
  static u32 next_task() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_NEXT_TASK); }
  static void set_mode(u32 mode, bool net) {
    psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, mode);
    psp_store_u32(WORK + WORK_AREA_FLAGS, net ? 0x80000001 : 0x80000000);
  }
  // The teardown's calls in order, with or without the releases of the per-slot data.
  static std::vector<Args> teardown(bool releases) {
    std::vector<Args> v = {{0xB5}, {0xB4}, {0xA1}, {0xA2}, {0xA3}, {0xA4}, {0x4EC, 0}};
    if (releases) v.insert(v.end(), {{0x9D1}, {0x3E1}, {0x3E2}});
    v.insert(v.end(), {{0xC1}, {0xC2}, {0x9D2}, {0x4EC, 13}, {0x4EC, 14}, {0x4EC, 15}, {0x0B1}, {0x4EC, 7},
                       {0x3E3}, {0x3E4}, {0x3E5}, {0x5E5, 0}, {0xB14}, {0x13}});
    return v;
  }
  u32 notices = 0, link_down = 0;
  std::vector<Args> log;
};

TEST_F(LobbyExitTest, StepsBeyondTheTableDoNothing) {
  for (u32 s : {8u, 9u, 0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(s);
    run(s);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), s);
  }
}

TEST_F(LobbyExitTest, CoverThenWaitForIt) {
  psp_store_u8(CONTEXT + LOBBY_CONTEXT_BUSY, 0);
  run(0);
  EXPECT_EQ(log, (std::vector<Args>{{0x5F0, 0, 16}, {0xFADE, 16, 1}, {0xF0}}));
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 1u);
  EXPECT_EQ(step(), 1u);
  for (u32 fade : {1u, 2u}) {  // the fade runs: only the scene frame
    psp_store_u32(FADE + 28, fade);
    run(1);
    EXPECT_EQ(log, (std::vector<Args>{{0xF0}}));
    EXPECT_EQ(step(), 1u);
  }
  // Covered, notices still in the list: step 2 runs in the same call and waits.
  psp_store_u32(FADE + 28, 3);
  notices = 1;
  run(1);
  EXPECT_EQ(log, (std::vector<Args>{{0x707, 0}, {0x407}, {0x3E0}}));
  EXPECT_EQ(step(), 2u);
  notices = 0x100;  // only the low byte counts
  run(2);
  EXPECT_EQ(log, (std::vector<Args>{{0x407}, {0x3E0}}));
  EXPECT_EQ(step(), 3u);
  // From step 1 to step 3 in one frame when the list is empty already.
  psp_store_u32(FADE + 28, 0);
  notices = 0;
  run(1);
  EXPECT_EQ(step(), 3u);
}

TEST_F(LobbyExitTest, TeardownChoosesTheNextTaskByMode) {
  struct Case {
    u32 mode;
    bool net, releases;
    u32 state, next, step, keep_byte, byte_1172, flags;
  };
  const Case CASES[] = {
      {31, false, true, 1, 3, 3, 0, 1, 0x80000FFE},    // back: byte +0x494 set
      {29, false, false, 1, 11, 3, 1, 0, 0x80000FFE},  // slots kept, no player releases
      {41, false, true, 1, 13, 3, 0, 0, 0x80000EFA},   // bits 0x4 and 0x100 cleared too
      {41, true, true, 2, 0, 4, 0, 0, 0x80000EFA},     // network play: the network end first
      {31, true, true, 1, 3, 3, 0, 1, 0x80000FFE},
      {30, false, true, 2, 0, 3, 0, 0, 0x80000FFE},    // any other mode: no task, the step stays
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode * 10 + c.net);
    set_mode(c.mode, c.net);
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_STATE, 2);
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_NEXT_TASK, 0);
    psp_store_u8(MEMORY + 0x800A4, 0x55);
    psp_store_u8(GAME_STATE + GAME_STATE_LOADER_FLAG, 0);
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0x80000FFF);
    psp_store_u8(SESSION + 3005, 0);  // no members: the reordering exchanges nothing
    run(3);
    EXPECT_EQ(log, teardown(c.releases));
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(next_task(), c.next);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u8(MEMORY + 0x800A4), c.keep_byte);
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_LOADER_FLAG), c.byte_1172);
    EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_FLAGS), c.flags);
  }
}

TEST_F(LobbyExitTest, NetworkEndWaitsForTheSessionAndTheLink) {
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_STATE, 2);
  run(4);
  EXPECT_EQ(log, (std::vector<Args>{{0x510}}));
  EXPECT_EQ(step(), 5u);
  psp_store_u32(SESSION + 4800, 0x10);
  run(5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 5u);
  psp_store_u32(SESSION + 4800, 0);
  run(5);
  EXPECT_EQ(log, (std::vector<Args>{{0x504}}));
  EXPECT_EQ(step(), 6u);
  psp_store_u32(SESSION + 4800, 0x80000000);
  run(6);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 6u);
  psp_store_u32(SESSION + 4800, 0);
  run(6);
  EXPECT_EQ(log, (std::vector<Args>{{0x5C1}, {0x11D}}));
  EXPECT_EQ(step(), 7u);
  link_down = 0x100;  // the low byte is 0: still running
  run(7);
  EXPECT_EQ(log, (std::vector<Args>{{0x11E}}));
  EXPECT_EQ(step(), 7u);
  EXPECT_EQ(state(), 2u);
  link_down = 1;
  run(7);
  EXPECT_EQ(log, (std::vector<Args>{{0x11E}, {0x3B0}}));
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(next_task(), 13u);
  EXPECT_EQ(step(), 0u);
}

TEST_F(LobbyExitTest, SharedEndingRestoresTheRoutinesFrame) {
  struct Case {
    u32 entry;
    bool restores_ra;
  };
  const Case CASES[] = {{lt::scene_return16::address, true}, {0x09a789bc, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.entry);
    // A step routine keeps our ra at +12 and the s-registers at +8/+4, moves them and jumps to
    // the ending; where the ending skips the ra restore, the routine's ra must be ours still.
    fake_fn(ROUTINE, [this, c] {
      reg(R_SP) -= 16;
      psp_store_u32(reg(R_SP) + 12, reg(R_RA));
      psp_store_u32(reg(R_SP) + 8, reg(R_S1));
      psp_store_u32(reg(R_SP) + 4, reg(R_S0));
      psp_store_u32(reg(R_SP) + 0, 0x0BAD0000);
      reg(R_S0) = 0x0BAD0010;
      reg(R_S1) = 0x0BAD0011;
      if (c.restores_ra) reg(R_RA) = 0x0BAD001F;
      psp_dispatch(c.entry);
    });
    call(ROUTINE);  // the frame, ra, s0 and s1 come back as they were
  }
}

class NetMembersReorderTest : public LobbyExitTest {
 protected:
  static void member(u32 m, const u8 (&a)[6]) {
    for (u32 i = 0; i < 6; ++i) psp_store_u8(SESSION + 3008 + 200 * m + i, a[i]);
  }
  static void peer(u32 k, const u8 (&a)[6]) {
    for (u32 i = 0; i < 6; ++i) psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES + 8 * k + i, a[i]);
  }
  void reorder(u32 count) {
    psp_store_u8(SESSION + 3005, count);
    // Small leftovers in the frame's four slot words: an unmatched slot must read -1, not these.
    for (u32 k = 0; k < 4; ++k) psp_store_u32(STACK_TOP - 32 + 16 + 4 * k, 3 - k);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::net_members_reorder::address);
  }
  static constexpr u8 A[6] = {1, 2, 3, 4, 5, 6}, B[6] = {1, 2, 3, 4, 5, 7}, C[6] = {9, 2, 3, 4, 5, 6};
  static constexpr u8 ZERO[6] = {0, 0, 0, 0, 0, 0};
};

TEST_F(NetMembersReorderTest, SwapsSlotsIntoMemberOrder) {
  member(0, A);
  member(1, B);
  peer(0, B);  // W = [1, 0, -1, -1]: one exchange of slots 0 and 1
  peer(1, A);
  reorder(2);
  EXPECT_EQ(log, (std::vector<Args>{{0x5A9, 0, 1, 0}}));
}

TEST_F(NetMembersReorderTest, NothingToExchange) {
  member(0, A);
  member(1, B);
  peer(0, A);
  peer(1, B);
  reorder(2);  // already in order
  EXPECT_TRUE(log.empty());
  peer(0, B);
  peer(1, A);
  reorder(0);  // no members
  EXPECT_TRUE(log.empty());
  member(0, ZERO);  // a peer of six zero bytes never matches, not even a zero member
  peer(0, ZERO);
  peer(1, C);       // differs in the first byte only
  reorder(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(NetMembersReorderTest, ACycleOfThreeTakesTwoExchanges) {
  const u8 D[6] = {7, 7, 7, 7, 7, 7};
  member(0, A);
  member(1, B);
  member(2, D);
  peer(0, B);  // W = [1, 2, 0, -1]
  peer(1, D);
  peer(2, A);
  reorder(3);
  // Slot 0 takes member 1's data (W = [2, 1, 0]), then slot 2 exchanges with slot 0 (W = [0, 1, 2]).
  EXPECT_EQ(log, (std::vector<Args>{{0x5A9, 0, 1, 0}, {0x5A9, 2, 0, 0}}));
}

TEST_F(NetMembersReorderTest, ACycleOfFourNeedsASecondPass) {
  const u8 D[6] = {7, 7, 7, 7, 7, 7}, E[6] = {8, 8, 8, 8, 8, 8};
  member(0, A);
  member(1, B);
  member(2, D);
  member(3, E);
  peer(0, B);  // W = [1, 2, 3, 0]
  peer(1, D);
  peer(2, E);
  peer(3, A);
  reorder(4);
  // Pass 1: (0, 1) gives [2, 1, 3, 0], (2, 3) gives [2, 1, 0, 3]; pass 2: (0, 2) gives [0, 1, 2, 3].
  EXPECT_EQ(log, (std::vector<Args>{{0x5A9, 0, 1, 0}, {0x5A9, 2, 3, 0}, {0x5A9, 0, 2, 0}}));
}

TEST_F(NetMembersReorderTest, TheFirstMatchingSlotTakesTheMember) {
  member(0, A);
  peer(2, A);  // two slots with one address: the first takes member 0
  peer(3, A);
  reorder(1);
  EXPECT_EQ(log, (std::vector<Args>{{0x5A9, 2, 0, 0}}));
}

TEST_F(NetMembersReorderTest, MembersPastTheFourthAreLeftAlone) {
  const u8 E[6] = {5, 5, 5, 5, 5, 5};
  for (u32 m = 0; m < 5; ++m) member(m, ZERO);
  member(4, E);
  peer(1, E);  // matches member 4: W has no entry 4, so the slot stays
  reorder(5);
  EXPECT_TRUE(log.empty());
}

}  // namespace
