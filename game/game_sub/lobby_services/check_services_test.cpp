// The static service objects' construction and destruction, the identity test of an offered
// record, and the pick block's seven tests.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/lobby_check_service.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// The offered record is laid out by hand at this address. Its 16 identity bytes at +96 are the one
// part written, because that is what gets compared.
constexpr u32 OFFERED = 0x08B90000;

class CheckServicesTest : public RosterTest {
 protected:
  // Calls one routine the way a caller would, with the service in a0 and the index or record
  // address in a1, and hands back v0. The constructor needs a0, since it stores and returns it.
  u32 ask(u32 address, u32 a1 = 0) {
    reg(R_A0) = LOBBY_CHECK_SERVICE;
    reg(R_A1) = a1;
    call(address);
    return reg(R_V0);
  }
  static u32 gs_at(u32 field) { return GAME_STATE + field; }
};

TEST_F(CheckServicesTest, StaticInitialisersSetTheObjectsUpAndRegisterTheirDestructors) {
  std::vector<std::array<u32, 5>> registered;  // a0, a1, a2 and the two globals at the call
  // The two globals are captured during the call, not after it, so the expected rows also prove
  // that each global is set before its destructor is registered.
  fake_fn(eb::register_static_destructor::address, [&] {
    registered.push_back({reg(R_A0), reg(R_A1), reg(R_A2), psp_load_u32(GAME_SUB_RECORDS_PTR),
                          psp_load_u32(GAME_SUB_PROGRESS_PTR)});
  });
  psp_store_u32(GAME_SUB_RECORDS_PTR, 0);
  psp_store_u32(GAME_SUB_PROGRESS_PTR, 0);
  // A filler other than 0, so that the constructor's clearing of this byte shows.
  psp_store_u8(LOBBY_CHECK_SERVICE + LOBBY_CHECK_SERVICE_CLEARED_BYTE, 0x66);
  call(gs::partner_menu_state_static_init::address);
  EXPECT_EQ(psp_load_u32(GAME_SUB_RECORDS_PTR), PARTNER_MENU_STATE);
  // The first initialiser must leave the other object's global alone.
  EXPECT_EQ(psp_load_u32(GAME_SUB_PROGRESS_PTR), 0u);
  call(gs::check_service_static_init::address);
  EXPECT_EQ(psp_load_u32(GAME_SUB_PROGRESS_PTR), LOBBY_CHECK_SERVICE);
  EXPECT_EQ(psp_load_u8(LOBBY_CHECK_SERVICE + LOBBY_CHECK_SERVICE_CLEARED_BYTE), 0u);
  // The first row ends in 0 because the check service does not exist yet when the menu record is
  // registered; in the second row both globals are filled.
  const std::vector<std::array<u32, 5>> want{
      {PARTNER_MENU_STATE, gs::partner_menu_state_destroy::address, 0x09CFB8A0u, PARTNER_MENU_STATE, 0},
      {LOBBY_CHECK_SERVICE, gs::check_service_destroy::address, 0x09CFBBD0u, PARTNER_MENU_STATE, LOBBY_CHECK_SERVICE}};
  EXPECT_EQ(registered, want);
}

TEST_F(CheckServicesTest, ServiceObjectsConstructAndDestruct) {
  // All eight bytes get the filler, so the check below also catches a constructor that clears more
  // than its one byte.
  for (u32 o = 0; o < 8; ++o) psp_store_u8(LOBBY_CHECK_SERVICE + o, 0x66);
  EXPECT_EQ(ask(gs::check_service_construct::address), LOBBY_CHECK_SERVICE);
  EXPECT_EQ(psp_load_u32(GAME_SUB_PROGRESS_PTR), LOBBY_CHECK_SERVICE);
  for (u32 o = 0; o < 8; ++o) EXPECT_EQ(psp_load_u8(LOBBY_CHECK_SERVICE + o), o == LOBBY_CHECK_SERVICE_CLEARED_BYTE ? 0u : 0x66u) << o;
  std::vector<u32> freed;
  fake_fn(eb::operator_delete::address, [&] { freed.push_back(reg(R_A0)); });
  // The flag acts as a signed number: -1 and 0 leave the memory alone, while 1 and 2 free the
  // object. The value -1 is what the static-destructor walk passes.
  const struct {
    u32 address, global, object, flag;
    bool frees;
  } cases[] = {
      {gs::check_service_destroy::address, GAME_SUB_PROGRESS_PTR, LOBBY_CHECK_SERVICE, 0xFFFFFFFF, false},
      {gs::check_service_destroy::address, GAME_SUB_PROGRESS_PTR, LOBBY_CHECK_SERVICE, 1, true},
      {gs::partner_menu_state_destroy::address, GAME_SUB_RECORDS_PTR, PARTNER_MENU_STATE, 0, false},
      {gs::partner_menu_state_destroy::address, GAME_SUB_RECORDS_PTR, PARTNER_MENU_STATE, 2, true},
  };
  for (const auto& c : cases) {
    psp_store_u32(c.global, c.object);
    freed.clear();
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    call(c.address);
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(psp_load_u32(c.global), 0u);
    EXPECT_EQ(freed, c.frees ? std::vector<u32>{c.object} : std::vector<u32>{});
    // A null object must return 0 and keep the global, even with flag 1, which would free a real
    // object.
    psp_store_u32(c.global, c.object);
    reg(R_A0) = 0;
    reg(R_A1) = 1;
    call(c.address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_u32(c.global), c.object);
  }
}

TEST_F(CheckServicesTest, KeyKnownLooksAtRecordsInUse) {
  std::vector<u32> compared;
  // Stands in for memcmp, checks the offered side and the length, and logs the record side, so the
  // order of the search can be tested too.
  fake_fn(eb::memcmp::address, [&] {
    EXPECT_EQ(reg(R_A1), OFFERED + 96);
    EXPECT_EQ(reg(R_A2), 16u);
    compared.push_back(reg(R_A0));
    int d = 0;
    for (u32 i = 0; i < 16 && d == 0; ++i) d = int(psp_load_u8(reg(R_A0) + i)) - int(psp_load_u8(reg(R_A1) + i));
    reg(R_V0) = static_cast<u32>(d);
  });
  for (u32 i = 0; i < 16; ++i) psp_store_u8(OFFERED + 96 + i, 0x30 + i);
  const auto identity = [](u32 r, bool same) {
    // A differing identity changes just the last byte, 0x3F to 0x40, so a comparison shorter than
    // 16 bytes would wrongly report a match.
    for (u32 i = 0; i < 16; ++i) psp_store_u8(r + 96 + i, 0x30 + i + (same || i != 15 ? 0 : 1));
  };
  identity(visitor(2), true);  // free: passed over
  identity(visitor(4), false);
  psp_store_u8(visitor(4) + ROSTER_RECORD_STATE, 1);
  // What lies past member 4 (the own-member bytes and the special offer) is not a member.
  identity(member(5), true);
  psp_store_u8(member(5) + ROSTER_RECORD_STATE, 1);
  EXPECT_EQ(ask(gs::partner_key_known::address, OFFERED), 0u);
  // One entry in the log means that free records never reach memcmp.
  EXPECT_EQ(compared, std::vector<u32>{visitor(4) + 96});
  identity(member(3), true);
  psp_store_u8(member(3) + ROSTER_RECORD_STATE, 3);
  compared.clear();
  EXPECT_EQ(ask(gs::partner_key_known::address, OFFERED), 1u);
  EXPECT_EQ(compared, (std::vector<u32>{visitor(4) + 96, member(3) + 96}));
  identity(visitor(12), true);
  // State 0x80 still counts as in use, since the test is for not 0. This visitor matches first, so
  // member 3 is not compared again.
  psp_store_u8(visitor(12) + ROSTER_RECORD_STATE, 0x80);
  compared.clear();
  EXPECT_EQ(ask(gs::partner_key_known::address, OFFERED), 1u);
  EXPECT_EQ(compared, (std::vector<u32>{visitor(4) + 96, visitor(12) + 96}));
}

TEST_F(CheckServicesTest, PickBlockTests) {
  const auto level = [&](u32 bound) {
    psp_store_u8(gs_at(GAME_STATE_AREA_VARIANT_LEVEL), bound);
    return ask(gs::pick_list_a_level::address);
  };
  EXPECT_EQ(level(0), 0u);
  EXPECT_EQ(level(1), 1u);
  EXPECT_EQ(level(2), 1u);
  EXPECT_EQ(level(3), 2u);
  // The bound is read as an unsigned byte; read as signed, 0xFF would be -1 and give level 1.
  EXPECT_EQ(level(0xFF), 2u);
  struct Indexed {
    u32 address, bound_field, list, entry, word;
  } const lists[] = {
      {gs::pick_list_a_present::address, GAME_STATE_AREA_VARIANT_LEVEL, GAME_STATE_PICK_LIST_A, 8, 0},
      {gs::pick_list_b_present::address, GAME_STATE_AREA_PROGRESS_ENTRY_LAST, GAME_STATE_AREA_PROGRESS_ENTRIES, 8, 0},
      {gs::draw_record_present::address, GAME_STATE_AREA_PROGRESS, GAME_STATE_DRAW_RECORDS, 40, 4},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.address);
    // Entry 1 alone is empty. Entry 3 is filled, so its answer of 0 below must come from the bound
    // of 2 and not from an empty entry.
    for (u32 n = 0; n < 5; ++n) psp_store_u16(gs_at(l.list) + l.entry * n + l.word, n == 1 ? 0 : 0x100 + n);
    psp_store_u8(gs_at(l.bound_field), 2);
    EXPECT_EQ(ask(l.address, 0), 1u);
    EXPECT_EQ(ask(l.address, 1), 0u);
    EXPECT_EQ(ask(l.address, 2), 1u);
    EXPECT_EQ(ask(l.address, 3), 0u);   // past the bound
    // As a signed index this would be -1 and pass the bound; the unsigned compare rejects it.
    EXPECT_EQ(ask(l.address, 0xFFFFFFFF), 0u);
    psp_store_u8(gs_at(l.bound_field), 0);
    // The bound is inclusive, so a bound of 0 still admits entry 0.
    EXPECT_EQ(ask(l.address, 0), 1u);
    EXPECT_EQ(ask(l.address, 2), 0u);
  }
  struct Choice {
    u32 address, choice_field, list, entry;
  } const choices[] = {
      {gs::pick_list_c_choice_present::address, GAME_STATE_PICK_C_CHOICE, GAME_STATE_PICK_LIST_C, 16},
      {gs::pick_list_d_choice_present::address, GAME_STATE_PICK_D_CHOICE, GAME_STATE_PICK_LIST_D, 12},
  };
  for (const auto& c : choices) {
    SCOPED_TRACE(c.address);
    // Choices count from 1: choice 1 reads the entry at +0 and choice 3 the entry at twice the
    // entry size. Entry 2 is left empty.
    for (u32 m = 1; m <= 3; ++m) psp_store_u16(gs_at(c.list) + c.entry * (m - 1), m == 2 ? 0 : 0x200 + m);
    psp_store_u16(gs_at(c.list) - c.entry, 0x999);  // before entry 1: never read
    const std::pair<u32, u32> answers[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    for (const auto& [m, present] : answers) {
      psp_store_u8(gs_at(c.choice_field), m);
      EXPECT_EQ(ask(c.address), present) << m;
    }
  }
  psp_store_u8(gs_at(GAME_STATE_TWO_LINE_KIND), 0);
  EXPECT_EQ(ask(gs::pick_flag_byte_set::address), 0u);
  psp_store_u8(gs_at(GAME_STATE_TWO_LINE_KIND), 0x80);
  EXPECT_EQ(ask(gs::pick_flag_byte_set::address), 1u);
}

}  // namespace
