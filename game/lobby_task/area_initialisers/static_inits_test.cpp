/*
 * Runs the two lobby static initialisers with their constructors and the destructor registration
 * hooked to write log lines, then compares the whole log with an expected one. The comparison
 * covers order as well as arguments, so a missing, repeated or swapped call fails. The hooks must
 * be set before call() runs an initialiser.
 */
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;

class StaticInitsTest : public CallLinesTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    // Logs a0 the object, a1 its destructor and a2 the record, in that order.
    logged_line(ge::register_static_destructor::address, "register", [this](const guest_call& c) {
      return c.name + " " + hex(c.arg(0)) + " " + hex(c.arg(1)) + " " + hex(c.arg(2));
    });
  }
  // Pads to eight lower-case digits, so that a word with a leading zero matches literals such as
  // 09a7c4e8 below.
  static std::string hex(u32 v) {
    char b[16];
    snprintf(b, sizeof b, "%08x", v);
    return b;
  }
};

TEST_F(StaticInitsTest, TheLobbyStaticsAreBuiltMemberByMemberThenRegisteredOnce) {
  struct Member {
    u32 offset, ctor;
  };
  // Rows follow the initialiser's calls 1 to 16; offset 0 is the enclosing object, built before
  // its members.
  const Member members[] = {
      {0, lt::lobby_singleton_ctor_o::address},
      {LOBBY_CONTEXT_ITEM_SCREEN, lt::lobby_singleton_ctor_n::address},
      {LOBBY_CONTEXT_MODE2_SCREEN, lt::lobby_singleton_ctor_m::address},
      {LOBBY_CONTEXT_MODE1_SCREEN, lt::lobby_singleton_ctor_l::address},
      {LOBBY_CONTEXT_POINT_SUB_RECORD, lt::lobby_member_ctor_plain::address},
      {LOBBY_CONTEXT_MODE9_SCREEN, lt::lobby_singleton_ctor_k::address},
      {LOBBY_CONTEXT_MODE32_SCREEN, lt::lobby_singleton_ctor_j::address},
      {LOBBY_CONTEXT_MODE35_SCREEN, lt::lobby_singleton_ctor_i::address},
      {LOBBY_CONTEXT_INFO_MENU, lt::lobby_singleton_ctor_h::address},
      {LOBBY_CONTEXT_MODE43_SCREEN, lt::lobby_singleton_ctor_g::address},
      {LOBBY_CONTEXT_MODE44_SCREEN, lt::lobby_singleton_ctor_f::address},
      {LOBBY_CONTEXT_MODE45_SCREEN, lt::lobby_singleton_ctor_e::address},
      {LOBBY_CONTEXT_MODE46_SCREEN, lt::lobby_singleton_ctor_d::address},
      {LOBBY_CONTEXT_MODE58_SCREEN, lt::lobby_singleton_ctor_c::address},
      {LOBBY_CONTEXT_MODE57_SCREEN, lt::lobby_singleton_ctor_b::address},
      {LOBBY_CONTEXT_MODE56_SCREEN, lt::lobby_singleton_ctor_a::address},
  };
  std::vector<std::string> expected;
  for (const Member& m : members) {
    // The hook runs later, inside call(), so it keeps its own copy of m; a0 is then the address
    // being built, and note() extends the same log line.
    logged_line(m.ctor, "ctor", {}, [this, m] {  note(" " + hex(m.ctor) + " " + hex(reg(R_A0))); });
    expected.push_back("ctor " + hex(m.ctor) + " " + hex(LOBBY_STATICS_OBJECT + m.offset));
  }
  // The registration must come after the last constructor; 09a7c4e8 is the expected address of
  // lobby_statics_destroy.
  expected.push_back("register " + hex(LOBBY_STATICS_OBJECT) + " 09a7c4e8 " + hex(LOBBY_STATICS_DTOR_RECORD));
  call(lt::lobby_static_init::address);
  EXPECT_EQ(lines(), expected);
  // The offsets are those of the overlay's layout: member 1 at 64, member 15 at 76916.
  EXPECT_EQ(LOBBY_CONTEXT_ITEM_SCREEN, 64u);
  EXPECT_EQ(LOBBY_CONTEXT_MODE56_SCREEN, 76916u);
}

TEST_F(StaticInitsTest, TheCharQueueIsBuiltThenRegistered) {
  logged_line(lt::lobby_slots_ctor::address, "ctor", [this](const guest_call& c) {
    return c.name + " " + hex(c.arg(0));
  });
  call(lt::lobby_static_init_b::address);
  // Here 09a7c848 is the address expected for lobby_slots_dtor.
  EXPECT_EQ(lines(), (std::vector<std::string>{"ctor " + hex(CHAR_QUEUE_OBJECT),
                                           "register " + hex(CHAR_QUEUE_OBJECT) + " 09a7c848 " +
                                               hex(CHAR_QUEUE_DTOR_RECORD)}));
}
