/*
 * Checks the character list's and the ad hoc session's initialisers by the guest memory they leave
 * behind. The registration is replaced by a small model that links each record into a list, so the
 * tests can follow head and the three words of a record: the previous head, the destructor and the
 * object.
 */
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_char_list.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;

namespace {

// Non-zero, so a link to the old list end differs from cleared memory.
constexpr u32 OLD_HEAD = 0x08A00000;

class StaticObjects : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    // the destructor list as register_static_destructor keeps it: the head in `head`
    logged_line(ge::register_static_destructor::address, "register", {}, [this] {
      // The old head is saved before head moves; the other way round the record would link to
      // itself.
      psp_store_u32(reg(R_A2), head);
      psp_store_u32(reg(R_A2) + 4, reg(R_A1));
      psp_store_u32(reg(R_A2) + 8, reg(R_A0));
      head = reg(R_A2);
      // lobby_static_init_d ends in a tail call, so this v0 is also what its caller sees.
      reg(R_V0) = reg(R_A0);
    });
  }
  u32 head = OLD_HEAD;
};

TEST_F(StaticObjects, TheCharacterListStartsEmptyWithTheInitialCallbackWhenSet) {
  // Tests the bits, not float values: 0x80000000 is -0.0 as a float, yet counts as set.
  fake_fn(ge::vec3_bits_nonzero::address, [this] {
    reg(R_V0) = (psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8)) != 0;
  });
  struct Case {
    u32 words[3];
    bool copied;
  } const CASES[] = {{{0, 0, 0}, false}, {{0x80000000, 0, 0}, true}, {{0, 0, 0x09ADB208}, true}, {{1, 2, 3}, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.words[0] + c.words[2]);
    clear_log();
    for (u32 k = 0; k < 3; ++k) {
      psp_store_u32(CHAR_LIST_INITIAL_CALLBACK + 4 * k, c.words[k]);
      // Zeroed for each case, so a callback left by the case before cannot pass for a copy.
      psp_store_u32(CHAR_LIST_OBJECT + LOBBY_CHAR_LIST_CALLBACK + 4 * k, 0);
    }
    // Fills the slots with 0x1111 to 0x1124, so any word left uncleared shows; twenty words take
    // four passes of the five-word clearing loop.
    for (u32 k = 0; k < 20; ++k) psp_store_u32(CHAR_LIST_OBJECT + LOBBY_CHAR_LIST_SLOTS + 4 * k, 0x1111 + k);
    psp_store_u32(CHAR_LIST_OBJECT + LOBBY_CHAR_LIST_COUNT, 7);
    psp_store_u32(CHAR_LIST_OBJECT + LOBBY_CHAR_LIST_UPDATE_WORD, 0x55);
    call(lt::lobby_static_init_c::address);
    EXPECT_EQ(psp_load_u32(LOBBY_CHARACTER_LIST_PTR), CHAR_LIST_OBJECT);
    for (u32 k = 0; k < 20; ++k) EXPECT_EQ(psp_load_u32(CHAR_LIST_OBJECT + LOBBY_CHAR_LIST_SLOTS + 4 * k), 0u) << k;
    EXPECT_EQ(psp_load_u32(CHAR_LIST_OBJECT + LOBBY_CHAR_LIST_COUNT), 0u);
    EXPECT_EQ(psp_load_u32(CHAR_LIST_OBJECT + LOBBY_CHAR_LIST_UPDATE_WORD), 0x55u);  // past the list
    for (u32 k = 0; k < 3; ++k) {
      EXPECT_EQ(psp_load_u32(CHAR_LIST_OBJECT + LOBBY_CHAR_LIST_CALLBACK + 4 * k), c.copied ? c.words[k] : 0u) << k;
    }
    EXPECT_EQ(lines(), (std::vector<std::string>{"register"}));
    EXPECT_EQ(head, CHAR_LIST_DTOR_RECORD);
    // The link word is not compared: head carries over between cases, so from the second case on
    // the record links to itself.
    EXPECT_EQ(psp_load_u32(CHAR_LIST_DTOR_RECORD + 4), lt::lobby_char_list_dtor::address);
    EXPECT_EQ(psp_load_u32(CHAR_LIST_DTOR_RECORD + 8), CHAR_LIST_OBJECT);
  }
}

TEST_F(StaticObjects, TheSessionPointerIsSetAndItsDestructorRegisteredLast) {
  call(lt::lobby_static_init_d::address);
  EXPECT_EQ(psp_load_u32(ADHOC_SESSION_PTR), ADHOC_SESSION_INSTANCE);
  EXPECT_EQ(reg(R_V0), ADHOC_SESSION_INSTANCE);
  EXPECT_EQ(head, ADHOC_SESSION_DTOR_RECORD);
  EXPECT_EQ(psp_load_u32(ADHOC_SESSION_DTOR_RECORD), OLD_HEAD);
  EXPECT_EQ(psp_load_u32(ADHOC_SESSION_DTOR_RECORD + 4), lt::adhoc_session_dtor::address);
  EXPECT_EQ(psp_load_u32(ADHOC_SESSION_DTOR_RECORD + 8), ADHOC_SESSION_INSTANCE);
}

TEST_F(StaticObjects, EachRecordLinksToTheOneRegisteredBefore) {
  // With 0 returned, lobby_static_init_c skips the callback copy and goes straight on to its
  // registration.
  fake_fn(ge::vec3_bits_nonzero::address, [this] { reg(R_V0) = 0; });
  call(lt::lobby_static_init_d::address);
  call(lt::lobby_static_init_c::address);
  // The newest record comes first: character list, then session, then OLD_HEAD.
  EXPECT_EQ(head, CHAR_LIST_DTOR_RECORD);
  EXPECT_EQ(psp_load_u32(CHAR_LIST_DTOR_RECORD), ADHOC_SESSION_DTOR_RECORD);
  EXPECT_EQ(psp_load_u32(ADHOC_SESSION_DTOR_RECORD), OLD_HEAD);
}

}  // namespace
