// The player's zone claims, the kind-36 place, the zone search by id and the ground snap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses the tests hand to the fake objects. Offsets are added to them, so the online
// word at WORK + 0xF7A57C lies at 0x09BFA57C, far from the block WORK itself starts.
constexpr u32 WORK = 0x08C80000, QUEST = 0x08C84000, MENU = 0x08C48000, NET = 0x08C86000;
constexpr u32 AREA_HOLDER = 0x08C90000, AREA_MANAGER = 0x08C90100, AREA_TABLE = 0x08C90200;
constexpr u32 AREA_RECORD = 0x08C90400, AREA_SLOT_10 = 0x08C31000, ZONES = 0x08C91000;
// CURRENT_ZONE is a byte offset into the player object, used as PC + 1364, unlike the addresses
// around it.
constexpr u32 CURRENT_ZONE = 1364, COLLISION_MAP = 0x08C88000, PLAYERS = 0x08C87000;
constexpr u32 LOCAL_CHARACTER = 0x08C0A000;

// Runs the claim routines on a hand-built area and quest in guest memory. SetUp points the global
// pointers at those blocks and fakes the callees; each test then fills zones and claim bytes, runs
// a routine through its guest address, and checks its result, its memory writes and the order of
// calls in log.
class ZoneClaimTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x08A62C7C, QUEST);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09A1DAEC, NET);
    psp_store_u32(0x09D1A060, COLLISION_MAP);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    // The record is reached by a chain: global pointer, holder, manager, method table, then the
    // function at table offset 40, which returns the record in V0. Every link must be stored or
    // the zone list at record + 16 cannot be found.
    psp_store_u32(0x09A4F060, AREA_HOLDER);
    psp_store_u32(AREA_HOLDER, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER, AREA_TABLE);
    psp_store_u32(AREA_TABLE + 40, AREA_SLOT_10);
    fake_fn(AREA_SLOT_10, [] {
      EXPECT_EQ(kit::reg(R_A0), AREA_MANAGER);
      kit::reg(R_V0) = AREA_RECORD;
    });
    psp_store_u32(AREA_RECORD + 16, ZONES);
    // The lambdas read the members when the call happens, so a test can change an answer between
    // two runs without installing the fake again.
    logged(eb::object_action0_in_54_122_72::address, "down_event", {R_A0}, [this] { return down_event; });
    logged(eb::actor_byte_pair_equals::address, "pair", {R_A1, R_A2}, [this] { return in_0_127; });
    logged(gt::area_point_slot_find::address, "zone_id", {R_A0}, [this] { return zone_id; });
    // A claim byte holds the claim in bit 7 and the owner in the low seven bits: 0x81 gives 1 from
    // this fake and owner 1 from the next one.
    fake_fn(eb::member_byte_flag::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), QUEST);
      kit::reg(R_V0) = psp_load_u8(QUEST + 1884 + kit::reg(R_A1)) >> 7;
    });
    fake_fn(eb::member_byte_value::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), QUEST);
      kit::reg(R_V0) = psp_load_u8(QUEST + 1884 + kit::reg(R_A1)) & 0x7F;
    });
  }
  void online() { psp_store_u32(WORK + 0xF7A57C, 1); }
  // Writes the 24-byte zone record i, so record 1 starts at 0x08C91018. The param, kind, facing
  // and id fields are halfwords and keep just the low 16 bits of what is passed.
  u32 zone(u32 i, u32 kind, f32 x, f32 y, f32 z, f32 radius, u32 id, u32 facing = 0, u32 param = 0) {
    const u32 r = ZONES + 24 * i;
    psp_store_u16(r + 0, param);
    psp_store_u16(r + 2, kind);
    psp_store_float(r + 4, x);
    psp_store_float(r + 8, y);
    psp_store_float(r + 12, z);
    psp_store_float(r + 16, radius);
    psp_store_u16(r + 20, facing);
    psp_store_u16(r + 22, id);
    return r;
  }
  void place(f32 x, f32 y, f32 z) {
    psp_store_float(PC + 512, x);
    psp_store_float(PC + 516, y);
    psp_store_float(PC + 520, z);
  }
  // A0 is loaded anew on each call because it is the argument register, and the answer comes back
  // in V0.
  u32 ask(u32 address) {
    reg(R_A0) = PC;
    run(address);
    return reg(R_V0);
  }

  // zone_id starts as 0xFFFF, meaning no zone, so a test that needs a claim looked up by zone has
  // to set it first.
  u32 down_event = 0, in_0_127 = 0, zone_id = 0xFFFF, buffer = 0;
};

TEST_F(ZoneClaimTest, ClaimedByOtherOnlyInNetworkPlay) {
  // Index 3 is the low byte of 0x1203, and the owner is made different from the local player so
  // that the claim counts as another's.
  psp_store_u8(QUEST + 1884 + 3, 0x80 | (LOCAL_INDEX + 1));
  zone_id = 0x1203;  // the low byte indexes the claim bytes
  EXPECT_EQ(ask(gt::player_zone_claimed_by_other::address), 0u);
  EXPECT_TRUE(log.empty()) << "offline: no call";

  online();
  EXPECT_EQ(ask(gt::player_zone_claimed_by_other::address), 1u);
  // The offline run left the log empty, so these three entries are the online run's alone, in the
  // order the routine asks.
  EXPECT_EQ(log, (std::vector<std::string>{"down_event " + num(PC), "pair 0 127", "zone_id " + num(PC)}));
  psp_store_u8(QUEST + 1884 + 3, 0x80 | LOCAL_INDEX);  // the player's own claim
  EXPECT_EQ(ask(gt::player_zone_claimed_by_other::address), 0u);
  // The owner still differs from the local player; with bit 7 clear that alone must not count as a
  // claim.
  psp_store_u8(QUEST + 1884 + 3, LOCAL_INDEX + 1);     // not claimed
  EXPECT_EQ(ask(gt::player_zone_claimed_by_other::address), 0u);

  psp_store_u8(QUEST + 1884 + 3, 0x80 | (LOCAL_INDEX + 1));
  down_event = 0x100;  // only a low byte of 1 refuses
  EXPECT_EQ(ask(gt::player_zone_claimed_by_other::address), 1u);
  down_event = 1;
  EXPECT_EQ(ask(gt::player_zone_claimed_by_other::address), 0u);
  down_event = 0;
  in_0_127 = 1;
  EXPECT_EQ(ask(gt::player_zone_claimed_by_other::address), 0u);
  in_0_127 = 0;
  zone_id = 0x1FFFF;  // no zone: the low 16 bits are 0xFFFF
  EXPECT_EQ(ask(gt::player_zone_claimed_by_other::address), 0u);
  EXPECT_TRUE(has("pair 0 127"));
}

TEST_F(ZoneClaimTest, UsableZonesByKindAndClaim) {
  // Claim byte 5, chosen through zone_id, decides the answer for kinds 31 and 32, while claim byte
  // 0 decides the one for kind 36.
  struct Case {
    u32 kind, claim0, claim5;
    bool online;
    u32 usable_31_32, usable_36;
  };
  // A kind-36 claim counts offline too: 0x80 in byte 0 refuses with online false. For kinds 31 and
  // 32 the refusing case is online, with another player as owner.
  const Case cases[] = {
      {31, 0, 0, false, 1, 0},  {32, 0, 0, false, 1, 0},
      {30, 0, 0, false, 0, 0},  {33, 0, 0, false, 0, 0},
      {31, 0, 0x81, true, 0, 0},                // held by player 1
      {32, 0, 0x80 | LOCAL_INDEX, true, 1, 0},  // held by the player itself
      {36, 0, 0, false, 0, 1},  {36, 0x80, 0, false, 0, 0},
      {36, 0x7F, 0, false, 0, 1},               // an owner without the claim bit is free
  };
  zone_id = 5;
  const u32 z = zone(0, 0, 0, 0, 0, 1, 0);
  psp_store_u32(PC + CURRENT_ZONE, z);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.online ? " online" : ""));
    psp_store_u16(z + 2, c.kind);
    psp_store_u8(QUEST + 1884, c.claim0);
    psp_store_u8(QUEST + 1884 + 5, c.claim5);
    // Written for both outcomes, since the same memory serves all cases and an online case would
    // otherwise leak into the next one.
    psp_store_u32(WORK + 0xF7A57C, c.online ? 1 : 0);
    EXPECT_EQ(ask(gt::player_zone_36_usable::address), c.usable_36);
    EXPECT_EQ(ask(gt::player_zone_31_32_usable::address), c.usable_31_32);
  }
  // The last case left the record at kind 36 and free, so the 0 for kind 36 below comes from the
  // cleared zone pointer alone.
  psp_store_u32(PC + CURRENT_ZONE, 0);
  EXPECT_EQ(ask(gt::player_zone_31_32_usable::address), 0u);
  EXPECT_EQ(ask(gt::player_zone_36_usable::address), 0u);
}

TEST_F(ZoneClaimTest, FindByIdInTheHeightBandAndRadius) {
  // Sets the signed zone count, then passes the player, three output addresses (centre, facing,
  // param) and the id in T0. The result is the kind of the matching zone, or 0 for none.
  auto find = [this](u32 count, u32 id) {
    psp_store_u8(AREA_RECORD + 62, count);
    // Fills the centre output with a marker before each search, so a write can be told from a
    // value left by the previous one.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(0x08C99000 + 4 * i, 0xDEADBEEF);
    reg(R_A0) = PC;
    reg(R_A1) = 0x08C99000;
    reg(R_A2) = 0x08C99010;
    reg(R_A3) = 0x08C99014;
    reg(R_T0) = id;
    run(gt::zone_find_at_position_by_id::address);
    return reg(R_V0);
  };
  place(100, 50, 200);
  zone(0, 31, 100, 50, 200, 10, 7);       // holds the player, another id
  // The offsets 3 and 4 give a distance of exactly 5, equal to the radius, and the player's height
  // 50 equals the band's lower edge 100 - 50. Both edges belong to the zone.
  zone(1, 32, 103, 100, 204, 5, 9, 0x4321, 0x1A5);  // exactly on the radius, 50 below the centre
  zone(2, 33, 100, 50, 200, 10, 9);       // a later match
  EXPECT_EQ(find(3, 9), 32u);
  EXPECT_EQ(psp_load_float(0x08C99000), 103.0f);
  EXPECT_EQ(psp_load_float(0x08C99004), 100.0f);
  EXPECT_EQ(psp_load_float(0x08C99008), 204.0f);
  EXPECT_EQ(psp_load_u16(0x08C99010), 0x4321u);
  // The param halfword 0x1A5 is delivered as a single byte, so its upper part is dropped.
  EXPECT_EQ(psp_load_u8(0x08C99014), 0xA5u);
  EXPECT_EQ(find(3, 7), 31u);
  EXPECT_EQ(find(3, 0x10009), 0u) << "the whole register is compared";
  EXPECT_EQ(psp_load_u32(0x08C99000), 0xDEADBEEFu) << "no match writes nothing";
  EXPECT_EQ(find(1, 9), 0u) << "the count bounds the search";
  EXPECT_EQ(find(0xFF, 9), 0u) << "a negative count searches nothing";

  // With the centre at 0 the band ends at 50 and excludes that value. The search then goes on to
  // record 2, which has the same id, hence kind 33 and not 0.
  psp_store_float(ZONES + 24 + 8, 0.0f);  // the player exactly 50 above: outside
  EXPECT_EQ(find(3, 9), 33u);
  // The distance is still 5, so a radius of 4.99 just misses; the centre height goes back to 100
  // to leave the radius as the sole reason.
  psp_store_float(ZONES + 24 + 16, 4.99f);
  psp_store_float(ZONES + 24 + 8, 100.0f);
  EXPECT_EQ(find(3, 9), 33u);
  psp_store_float(ZONES + 24 + 8, std::nanf(""));
  EXPECT_EQ(find(3, 9), 33u);
  // A null zone list gives 0 even though the count still says 3.
  psp_store_u32(AREA_RECORD + 16, 0);
  EXPECT_EQ(find(3, 9), 0u);
}

TEST_F(ZoneClaimTest, GrantedClaimGlidesIntoTheZoneOrGivesItBack) {
  logged(eb::actor_glide_to_target_start::address, "glide", {R_A0, R_A1});
  logged(gt::cx_object_handler_call::address, "handler", {R_A1, R_A2, R_A3});
  // Logs the message number and the first two payload bytes. A2 is just an address, so the bytes
  // are read during the call, while the caller's data is still there.
  fake_fn(eb::net_shared_msg_send::address, [this] {
    EXPECT_EQ(kit::reg(R_A0), NET);
    log.push_back("event " + num(kit::reg(R_A1)) + " " + num(psp_load_u8(kit::reg(R_A2))) + " " +
                  num(psp_load_u8(kit::reg(R_A2) + 1)));
  });
  place(0, 0, 0);
  psp_store_u8(AREA_RECORD + 62, 1);
  // The player at the origin is about 31.6 away horizontally and 20 below the centre, well inside
  // the radius of 100 and the height band.
  zone(0, 32, 10, 20, 30, 100, 0x0106, 0x8001, 0x277);
  psp_store_u16(PC + 1516, 1800);
  reg(R_A0) = PC;
  reg(R_A1) = 0x0106;
  run(gt::player_zone_claim_granted::address);
  EXPECT_EQ(psp_load_float(PC + 1616), 10.0f);
  EXPECT_EQ(psp_load_float(PC + 1620), 20.0f);
  EXPECT_EQ(psp_load_float(PC + 1624), 30.0f);
  EXPECT_EQ(psp_load_u16(PC + 800), 0x8001u);
  // The param passes through a byte on its way to this halfword: 0x277 arrives as 0x77.
  EXPECT_EQ(psp_load_u16(PC + 802), 0x77u);
  EXPECT_EQ(log, (std::vector<std::string>{"glide " + num(PC) + " 20", "handler 0 54 32"}));
  EXPECT_EQ(psp_load_u16(PC + 1516), 1800u);

  // Found, but of kind 30; then not found at all: the claim goes back both times.
  for (u32 kind : {30u, 33u}) {
    log.clear();
    psp_store_u16(ZONES + 2, kind);
    reg(R_A0) = PC;
    reg(R_A1) = 0x0106;
    run(gt::player_zone_claim_granted::address);
    // The exact log also proves that no glide and no handler call happened. The last number is the
    // low byte of the zone id, 6 from 0x0106.
    EXPECT_EQ(log, (std::vector<std::string>{"event 5 0 6"}));
    EXPECT_EQ(psp_load_u16(PC + 1516), 0u);
  }
  log.clear();
  // Kind 31 is an accepted kind, so the claim is given back here because id 0x0107 matches no
  // zone.
  psp_store_u16(ZONES + 2, 31);
  reg(R_A0) = PC;
  reg(R_A1) = 0x0107;
  run(gt::player_zone_claim_granted::address);
  EXPECT_EQ(log, (std::vector<std::string>{"event 5 0 7"}));
}

TEST_F(ZoneClaimTest, Item1260UseTakesTheItemAndRewards) {
  // Only the low byte of the mode answer forbids: 0x101 refuses the use, and 0x100 further down
  // allows it although the register is not zero.
  u32 mode_forbids = 0x101;
  logged(eb::byte46_kind_switch::address, "mode", {R_A0, R_A1}, [&] { return mode_forbids; });
  logged(eb::item_give_local::address, "give", {R_A0, R_A1, R_A2, R_A3});
  logged(eb::ui_request_push::address, "request", {R_A0, R_A1, R_A2, R_A3});
  psp_store_u32(0x09A44C5C, 0x08C8A000);
  psp_store_u16(0x089B55A0, 77);
  logged(gt::data_block_entry_lookup::address, "text", {R_A0, R_A1}, [] { return 0x08C8B000u; });
  // Formats into guest memory in place of the real sprintf, and keeps the buffer address so that
  // the notice fake can check it receives the same text.
  fake_fn(eb::sprintf::address, [this] {
    EXPECT_EQ(kit::reg(R_A1), 0x08C8B000u);
    buffer = kit::reg(R_A0);
    EXPECT_EQ(buffer % 4, 0u);
    const std::string text = "+" + std::to_string(kit::reg(R_A2));
    // The loop runs to size() inclusive to write the terminating zero; "+3000" takes six bytes.
    for (u32 i = 0; i <= text.size(); ++i) psp_store_u8(buffer + i, i < text.size() ? text[i] : 0);
  });
  fake_fn(eb::ui_request_push_alloc::address, [this] {
    EXPECT_EQ(kit::reg(R_A1), buffer);
    std::string text;
    for (u32 a = kit::reg(R_A1); psp_load_u8(a) != 0; ++a) text += static_cast<char>(psp_load_u8(a));
    log.push_back("notice " + num(kit::reg(R_A0)) + " " + text);
  });
  logged(eb::player_table_get::address, "player", {R_A0, R_A1}, [] { return LOCAL_CHARACTER; });
  logged(eb::quest_counter_add_capped::address, "reward", {R_A0, R_A1, R_A2});
  psp_store_u32(0x08A62D90, 0x08C8C000);
  logged(eb::area_music_duck::address, "sound", {R_A0, R_A1});
  logged(eb::sound_obj_start::address, "start", {R_A0, R_A1});

  // A refused use must stop after the mode query: no item is taken and no reward paid.
  EXPECT_EQ(ask(gt::player_zone_36_item_use::address), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"mode " + num(GAME_STATE) + " 1"}));

  log.clear();
  mode_forbids = 0x100;
  EXPECT_EQ(ask(gt::player_zone_36_item_use::address), 1u);
  // The item is taken with a count of -1 before the reward is added, and the amount shown in the
  // notice equals the amount added, 3000.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "mode " + num(GAME_STATE) + " 1", "give " + num(PC) + " 1260 -1 0",
                     "request " + num(MENU) + " 1 8 1260", "text " + num(0x08C8A000) + " 77",
                     "notice " + num(MENU) + " +3000", "player " + num(PLAYERS) + " 2",
                     "reward " + num(QUEST) + " " + num(LOCAL_CHARACTER) + " 3000",
                     "sound " + num(0x08C8C000) + " 4", "start " + num(0x08C8C000) + " 6392"}));
}

TEST_F(ZoneClaimTest, GroundSnapWithinReach) {
  u32 ground_mode = 1, contact = 1;
  f32 ground = 0;
  // Raises y by 10 in place, so the snap judges the height after the offset: a start of 90 is
  // tested as 100.
  fake_fn(eb::player_offset_rotate_add::address, [this] {
    EXPECT_EQ(kit::reg(R_A0), PC);
    EXPECT_EQ(kit::reg(R_A1), PC + 512);
    log.push_back("offset " + num(kit::reg(R_A2)));
    psp_store_float(PC + 516, psp_load_float(PC + 516) + 10.0f);  // the slot's offset raises it
  });
  logged(eb::area_manager_flag_byte::address, "mode", {}, [&] { return ground_mode; });
  // Hands the ground height back through the pointer in T0 and the contact in V0. T0 is not
  // compared with an address, because where the result goes is the routine's choice.
  fake_fn(gs::actor_ground_contact_update::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), COLLISION_MAP);
    EXPECT_EQ(kit::reg(R_A1), PC);
    EXPECT_EQ(kit::reg(R_A2), PC + 512);
    EXPECT_EQ(kit::reg(R_A3), PC + 656);
    EXPECT_EQ(kit::reg(R_T1), PC + 672);
    EXPECT_EQ(kit::reg(R_T2), 0u);
    psp_store_float(kit::reg(R_T0), ground);
    kit::reg(R_V0) = contact;
  });
  struct Case {
    f32 y, ground;
    u32 mode, contact;
    f32 y_after, height_after;
  };
  // The reach is below 300 after the offset: 289.99 becomes 299.99 and snaps to 0, while 290
  // becomes 300 and stays. Without a snap the field at +716 takes the y from before the offset, so
  // 90 leaves y at 100 and that field at 90.
  const Case cases[] = {
      {90, 0, 1, 1, 0, 0},             // 100 above the ground after the offset
      {-60, 0, 1, 1, 0, 0},            // below it
      {289.99f, 0, 1, 1, 0, 0},        // just under 300 above
      {290, 0, 1, 1, 300, 290},        // 300 above: stays, the height keeps the first y
      {90, 0, 0x100, 1, 100, 90},      // ground mode not 1 in its low byte
      {90, 0, 1, 0xFFFFFFFF, 100, 90}, // no contact
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    psp_store_float(PC + 516, c.y);
    // Only the low halfword goes on to the offset routine, as the logged 0x5678 shows.
    psp_store_u32(PC + 500, 0x12345678);
    ground = c.ground;
    ground_mode = c.mode;
    contact = c.contact;
    log.clear();
    reg(R_A0) = PC;
    run(gt::player_ground_snap::address);
    EXPECT_EQ(log.front(), "offset " + num(0x5678));
    EXPECT_FLOAT_EQ(psp_load_float(PC + 516), c.y_after);
    EXPECT_FLOAT_EQ(psp_load_float(PC + 716), c.height_after);
  }
}

}  // namespace
