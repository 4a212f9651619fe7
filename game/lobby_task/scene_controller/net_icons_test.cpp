/*
 * Drives lobby_net_icons_update on records laid out in guest memory and compares the ordered log
 * of the calls it makes, and its three latch bytes, with the expected ones. SetUp publishes the
 * records through their global pointers and replaces the sprite, sound and two member-predicate
 * routines by logging fakes. A test then sets slots, link and latches, calls update() with a flag
 * word and reads the returned lines. The latches stay in guest memory between calls, so a second
 * update() shows what happens to an indicator that was already on.
 */
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/received_profile_slot.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/scene_request_controller.h"

namespace lt = game::lobby_task;

namespace {

// Each record gets its own block of guest memory. All but CTL are found by the code through a
// global pointer; CTL is handed over in a0.
constexpr u32 CTL = 0x08A10000;
constexpr u32 WORK = 0x08B00000;
constexpr u32 STORE = 0x08A20000;
constexpr u32 LINK = 0x08A60000;
constexpr u32 MENU = 0x08A70000;
constexpr u32 SOUNDS = 0x08A80000;

}  // namespace

class NetIconsTest : public CallLinesTest {
 protected:
  // A logging fake whose line is its name and the entry registers `args` (0 = a0 .. 7 = t3).
  void logged_args(u32 address, const char* name, std::initializer_list<int> args, std::function<void()> body = {}) {
    // The indexes are copied into a vector held by the lambda because the array behind an
    // initializer_list does not outlive the call that passed it, while the fake formats lines
    // later.
    logged_line(
        address, name,
        [kept = std::vector<int>(args)](const guest_call& c) {
          std::string line = c.name;
          for (int i : kept) line += " " + std::to_string(c.arg(i));
          return line;
        },
        std::move(body));
  }
  // The fakes keep pointers to these vectors, so a test can reassign them between two updates and
  // the next call sees the new answers.
  std::vector<u32> offers, requests;  // member indexes whose predicates answer non-zero
  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(LOBBY_LIST_WINDOW_PTR, STORE);
    psp_store_u32(LOBBY_SESSION_PTR, LINK);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    // Bit 0 of the flags word must be set or the update does nothing, and 0x10 is a frame count at
    // which the sprites are drawn. Tests of the other cases overwrite these two words.
    psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
    psp_store_u32(WORK + WORK_AREA_FRAME_COUNTER, 0x10);
    logged_args(0x0882a9dc, "sprite", {1, 2, 3}, [this] {  // ui_sprite_draw
      EXPECT_EQ(reg(R_A0), MENU);
    });
    // The predicates' lines name the member they are asked about by its index.
    const auto member = [](const guest_call& c) {
      // Turns the member's address back into its index: LINK + NET_SESSION_MEMBERS + 2 *
      // SESSION_MEMBER_SIZE gives 2.
      return c.name + " " + std::to_string((c.arg(1) - LINK - NET_SESSION_MEMBERS) / SESSION_MEMBER_SIZE);
    };
    const auto predicate = [this](std::vector<u32>* hits) {
      return [this, hits] {
        EXPECT_EQ(reg(R_A0), LINK);
        const u32 i = (reg(R_A1) - LINK - NET_SESSION_MEMBERS) / SESSION_MEMBER_SIZE;
        bool hit = false;
        for (const u32 h : *hits) hit = hit || h == i;
        // A hit answers with an address inside the member and not with 1, so the caller has to
        // test for non-zero.
        reg(R_V0) = hit ? reg(R_A1) + 180 : 0;
      };
    };
    logged_line(0x0889d7e8, "offer", member, predicate(&offers));
    logged_line(0x0889d848, "request", member, predicate(&requests));
    logged_args(0x08883988, "sound", {1, 2}, [this] {  // sound_effect_request
      EXPECT_EQ(reg(R_A0), SOUNDS);
      // One OR checks the remaining register arguments and the stacked word together; a single set
      // bit in any of them fails the test.
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3) | psp_load_u32(reg(R_SP)), 0u);
    });
  }
  void link(u32 state, u32 count) {
    psp_store_u8(LINK + NET_SESSION_CURRENT_STATE, state);
    psp_store_u8(LINK + NET_SESSION_MEMBER_COUNT, count);
  }
  void profile_kind(u32 slot, u32 parts) {
    psp_store_u16(STORE + LOBBY_LIST_WINDOW_PEER_SLOTS + RECEIVED_PROFILE_SLOT_SIZE * slot + RECEIVED_PROFILE_SLOT_PARTS,
                  parts);
  }
  u32 latch(u32 i) const { return psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_ICON_LATCHES + i); }
  // The bytes are, in order, the latches of the profile indicator, the offer indicator and the
  // request indicator.
  void set_latches(u32 a, u32 b, u32 c) {
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_ICON_LATCHES, a);
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_ICON_LATCHES + 1, b);
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_ICON_LATCHES + 2, c);
  }
  std::vector<std::string> update(u32 flags) {
    clear_log();
    reg(R_A0) = CTL;
    reg(R_A1) = flags;
    call(lt::lobby_net_icons_update::address);
    return lines();
  }
};

TEST_F(NetIconsTest, NothingOutsideNetworkPlay) {
  // Every bit except bit 0 is set, which shows that bit 0 alone decides. The slot, link and offer
  // are all prepared to light an indicator, and the mixed latches must come back untouched.
  psp_store_u32(WORK + WORK_AREA_FLAGS, 0xFFFFFFFE);
  profile_kind(0, 63);
  link(3, 2);
  offers = {0};
  set_latches(0, 1, 0);
  EXPECT_TRUE(update(7).empty());
  EXPECT_EQ(latch(0), 0u);
  EXPECT_EQ(latch(1), 1u);
  EXPECT_EQ(latch(2), 0u);
}

TEST_F(NetIconsTest, ProfileIndicatorCountsWaitingSlots) {
  // A slot counts when its low six bits are all set: 63, 127 and 0xFFFF do, while 62 lacks bit 0
  // and 64 has none of them. Slots 0 and 9 are the two ends of the range searched.
  const struct {
    u32 slot, parts;
    bool on;
  } cases[] = {{0, 63, true}, {9, 63, true}, {4, 127, true}, {4, 62, false}, {4, 64, false}, {4, 0xFFFF, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot * 1000 + c.parts);
    for (u32 s = 0; s < 10; ++s) profile_kind(s, 1);
    profile_kind(c.slot, c.parts);
    set_latches(0, 0, 0);
    EXPECT_EQ(update(1), c.on ? (std::vector<std::string>{"sprite 218 5 143", "sound 3 27"})
                               : std::vector<std::string>{});
    EXPECT_EQ(latch(0), c.on ? 1u : 0u);
    // Latched: drawn, no second sound.
    EXPECT_EQ(update(1), c.on ? std::vector<std::string>{"sprite 218 5 143"} : std::vector<std::string>{});
  }
  // An eleventh slot is never looked at.
  for (u32 s = 0; s < 10; ++s) profile_kind(s, 1);
  // Slot 10 lies just past the range. The latch starts at 1 so that the update has to clear it,
  // which an untouched latch would not show.
  profile_kind(10, 63);
  set_latches(1, 0, 0);
  EXPECT_TRUE(update(1).empty());
  EXPECT_EQ(latch(0), 0u);
}

// Flags 6 lack bit 0, so the profile indicator is not evaluated: its latch stays 0 with a complete
// slot and stays 1 when it was 1.
TEST_F(NetIconsTest, Flags6LeaveTheProfileLatch) {
  profile_kind(0, 63);
  set_latches(0, 0, 0);
  link(0, 0);
  EXPECT_TRUE(update(6).empty());
  EXPECT_EQ(latch(0), 0u);
  set_latches(1, 1, 1);
  EXPECT_TRUE(update(6).empty());  // no link: the member indicators go off
  EXPECT_EQ(latch(0), 1u);
  EXPECT_EQ(latch(1), 0u);
  EXPECT_EQ(latch(2), 0u);
}

TEST_F(NetIconsTest, MemberIndicatorsSearchTheMembers) {
  link(2, 3);
  offers = {1};
  requests = {2};
  set_latches(0, 0, 0);
  // Each search stops at its first hit, so member 2 is not asked about an offer. Two indicators
  // come on in this call, but the sound is requested once, after both searches.
  EXPECT_EQ(update(2), (std::vector<std::string>{"offer 0", "offer 1", "sprite 196 1 27", "request 0", "request 1",
                                                "request 2", "sprite 174 1 494", "sound 3 27"}));
  EXPECT_EQ(latch(1), 1u);
  EXPECT_EQ(latch(2), 1u);
  EXPECT_EQ(update(2), (std::vector<std::string>{"offer 0", "offer 1", "sprite 196 1 27", "request 0", "request 1",
                                                "request 2", "sprite 174 1 494"}));
  // With no offer left all three members are asked, the latch drops to 0 without a sound, and the
  // request indicator carries on by itself.
  offers = {};
  EXPECT_EQ(update(2), (std::vector<std::string>{"offer 0", "offer 1", "offer 2", "request 0", "request 1",
                                                "request 2", "sprite 174 1 494"}));
  EXPECT_EQ(latch(1), 0u);
  EXPECT_EQ(latch(2), 1u);
}

TEST_F(NetIconsTest, LinkStateAndCountGateTheSearch) {
  offers = {0};
  requests = {0};
  // States 2 and 5 are searched and their neighbours 1 and 6 are not. The count is read as signed:
  // 0x80 is -128 and 0xFF is -1, so both act like an empty list.
  const struct {
    u32 state, count;
    bool searched;
  } cases[] = {{1, 3, false}, {2, 3, true}, {5, 3, true}, {6, 3, false}, {3, 0, false}, {3, 0x80, false},
               {3, 0xFF, false}, {3, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state * 1000 + c.count);
    link(c.state, c.count);
    // Both member latches start at 1, so the searched cases expect no sound and the others must
    // show them being cleared.
    set_latches(0, 1, 1);
    const std::vector<std::string> got = update(2);
    if (c.searched) {
      EXPECT_EQ(got, (std::vector<std::string>{"offer 0", "sprite 196 1 27", "request 0", "sprite 174 1 494"}));
    } else {
      EXPECT_TRUE(got.empty());
      EXPECT_EQ(latch(1), 0u);
      EXPECT_EQ(latch(2), 0u);
    }
  }
}

TEST_F(NetIconsTest, BlinkOffFramesLatchAndSoundWithoutDrawing) {
  // At count 0x2F the sprites are left out, yet the searches, latches and sound go on. Profile and
  // offer both come on here and share one sound, while the request latch falls from 1 to 0.
  psp_store_u32(WORK + WORK_AREA_FRAME_COUNTER, 0x2F);
  profile_kind(3, 63);
  link(4, 1);
  offers = {0};
  requests = {};
  set_latches(0, 0, 1);
  EXPECT_EQ(update(7), (std::vector<std::string>{"offer 0", "request 0", "sound 3 27"}));
  EXPECT_EQ(latch(0), 1u);
  EXPECT_EQ(latch(1), 1u);
  EXPECT_EQ(latch(2), 0u);
}
