// The hit-effect routine: its entry tests and working values, the class-0x29 and plain-reaction
// effects, the dispatch through the handler table in game data, the handlers and the finishing
// stage. Every spawner is faked and logged with its arguments.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/game_sub.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// The records from here to JOINT lie 0x10000 bytes apart, and the largest offset used in them is
// 864, so writing one record cannot disturb another.
constexpr u32 ATTACK = 0x08C00000;
constexpr u32 ATTACKER = 0x08C10000;
constexpr u32 TARGET = 0x08C20000;
constexpr u32 TARGET_VTABLE = 0x08C30000;
// No code needs to exist at this address: SetUp puts it in the target's function table and
// installs a fake there, which catches the routine's virtual call.
constexpr u32 REACTS = 0x09C99000;
constexpr u32 POSITION = 0x08C40000;
constexpr u32 JOINT = 0x08C50000;
constexpr u32 GAME_STATE = 0x08D00000;
constexpr u32 PLAYERS = 0x08D10000;
constexpr u32 AREA = 0x0123;

// The sizes are written as bit patterns, so a comparison is exact and needs no tolerance.
constexpr u32 F1_0 = 0x3F800000, F0_8 = 0x3F4CCCCD, F0_9 = 0x3F666666, F1_2 = 0x3F99999A, F1_5 = 0x3FC00000,
              F4_0 = 0x40800000;

// The handler entries of the routine.
constexpr u32 BURST = 0x09c2c54c, GRADED = 0x09c2c5c0, CODED_MARKED = 0x09c2cb8c, CODED = 0x09c2cba8,
              DOUBLE_SPARK = 0x09c2cddc, JOINT_BURST = 0x09c2ce84, FINISH = 0x09c2d0bc;

// A flat record of one call. The defaulted equality lets a test compare whole vectors, which
// checks the order and number of calls as well as their arguments.
struct Call {
  u32 fn, a0, a1, a2, a3, t0, t1, f12;
  bool operator==(const Call&) const = default;
};
// Lets a failed vector comparison print its calls in readable form. Values appear in hexadecimal,
// so a joint of 255 shows as ff.
std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << std::hex << "{0x" << c.fn << " a0=" << c.a0 << " a1=" << c.a1 << " a2=" << c.a2 << " a3=" << c.a3
            << " t0=" << c.t0 << " t1=" << c.t1 << " f12=" << c.f12 << "}";
}

// Expected calls, with the arguments each spawner reads (the rest are left 0).
Call B(u32 variant, u32 strength, u32 size, u32 joint = 255) {
  // The default joint is 255 because the attack's joint pointer is null unless a test sets it. The
  // 1 before the size is the constant that HIT_B passes in t1.
  return {gs::spawn_class10_on_entity_b::address, TARGET, joint, variant, strength, POSITION, 1, size};
}
Call E(u32 variant, u32 strength, u32 code, u32 size) {
  return {gs::spawn_class10_on_entity::address, TARGET, POSITION, variant, strength, code, 1, size};
}
// Arguments that this spawner does not take are 0 here, and as_call zeroes them in the logged call
// too; the two must agree on the count or equal calls would compare as different.
Call facing(u32 variant) { return {gs::spawn_class02_facing_entity::address, TARGET, variant, POSITION, 0, 0, 0, 0}; }
Call class12(u32 variant, u32 a2, u32 a3) {
  return {gs::spawn_class12_at_position::address, POSITION, variant, a2, a3, 0, 0, 0};
}
Call class0f(u32 variant, u32 size) {
  // The third argument, 0x864, is the halfword that SetUp stores in the target at decimal offset
  // 864, so a match shows that the field was read from there.
  return {gs::spawn_class0f_at_position::address, POSITION, variant, 0x864, ATTACKER, 0, 0, size};
}
Call class29_at(u32 variant) { return {gs::spawn_class29_at_position::address, POSITION, variant, 0, 0, 0, 0, F1_0}; }
Call class29_on(u32 a2) { return {gs::spawn_class29_on_entity::address, POSITION, 16, a2, 0, 0, 0, F1_0}; }
Call class31(u32 variant) { return {gs::spawn_class31_at_position::address, POSITION, variant, 0, 0, 0, 0, 0}; }
Call class06(u32 variant, u32 value) {
  return {gs::spawn_class06_on_entity::address, TARGET, variant, value, 0, 0, 0, 0};
}

// Turns a logged float back into its bits, to compare with the constants above.
u32 bits(f32 f) {
  u32 b;
  std::memcpy(&b, &f, 4);
  return b;
}

// Builds one attack, attacker and target in guest memory, replaces every callee with a fake and
// compares the logged calls with the expected ones. Defaults describe a local hit; a test changes
// only the fields it is about.
class HitEffectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_sub::kit_register_module);
    // The routine reaches the game state through a pointer stored in game data, so the pointer is
    // set as well as the fields behind it. The player manager below is only passed on, so it needs
    // no contents.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u16(GAME_STATE + 0x6AF0E, AREA);
    psp_store_u8(GAME_STATE + 40, 2);  // the local player's slot
    psp_store_u32(0x09A4F0C4, PLAYERS);
    // Equal to the current area, so the hit passes the area test unless a test changes it.
    psp_store_u16(ATTACK + 24, AREA);
    // The first word of the target leads to the function table, and the entry at +124 leads to the
    // fake.
    psp_store_u32(TARGET, TARGET_VTABLE);
    psp_store_u32(TARGET_VTABLE + 124, REACTS);
    psp_store_u16(TARGET + 864, 0x864);
    psp_store_u8(ATTACKER + 488, 6);
    // Equal to the local player's slot above. Tests that want a hit that is not local store 5 here
    // instead.
    psp_store_u16(ATTACKER + 486, 2);  // the local player's own attack
    // The fake returns the whole word in reacts, so a test can put other bits above the low byte.
    fake_fn(REACTS, [this] {
      EXPECT_EQ(kit::reg(R_A0), TARGET);
      kit::reg(R_V0) = reacts;
    });
    // Slots below occupied return a nonzero value. With the default of 1 only slot 0 counts, and
    // s5 becomes 1.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYERS);
      kit::reg(R_V0) = kit::reg(R_A1) < occupied ? 0x08E00000 : 0;
    });
    // Every spawner the routine calls is in this list; a newly called one must be added here and
    // given its argument count in as_call.
    const u32 spawners[] = {gs::spawn_class10_on_entity_b::address, gs::spawn_class10_on_entity::address,
                            gs::spawn_class02_facing_entity::address, gs::spawn_class02_on_entity::address,
                            gs::spawn_class02_for_hit_code::address, gs::spawn_class12_at_position::address,
                            gs::spawn_class0f_at_position::address, gs::spawn_class29_at_position::address,
                            gs::spawn_class29_on_entity::address, gs::spawn_class31_at_position::address,
                            gs::spawn_class0e_at_position::address, gs::spawn_class0e_at_position_b::address,
                            gs::spawn_class06_at_joint::address, gs::spawn_class06_on_entity::address,
                            gs::spawn_class08_pair_on_floor::address, gs::spawn_class0b_on_entity::address};
    for (u32 s : spawners) fake_logged(s);
    // Writes 50, 51 and 52 to the first three floats only, so a test can tell that the fourth
    // keeps its old value.
    fake_logged(eb::model_joint_position_get::address, "", [] {
      EXPECT_EQ(kit::reg(R_A0), TARGET);
      EXPECT_EQ(kit::reg(R_A2), 10u);
      for (u32 i = 0; i < 3; ++i) psp_store_float(kit::reg(R_A1) + 4 * i, 50.0f + i);
    });
    // This fake adds nothing to the call log, so expected sequences leave it out. Its result is
    // seen instead as the fourth argument of the sound request.
    fake_fn(eb::model_draw_flags::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), TARGET);
      kit::reg(R_V0) = 0x47;
    });
    // These arguments are checked inside the fake because a Call keeps only the first six register
    // arguments.
    fake_logged(eb::actor_sound_request_at::address, "", [] {
      EXPECT_EQ(kit::reg(R_T2), 1u);
      EXPECT_EQ(kit::reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(kit::reg(R_SP)), 0u);
    });
  }
  // A logged call with the arguments its callee reads (the rest 0), f12 only where it takes one.
  static Call as_call(const guest_call& g) {
    const u32 fn = g.fn;
    const u32 f12 = bits(g.f[0]);
    // For other callees f12 may still hold the size of an earlier spawn, which would make the
    // comparison depend on unrelated calls.
    const bool has_f12 = fn == gs::spawn_class10_on_entity_b::address || fn == gs::spawn_class10_on_entity::address ||
                         fn == gs::spawn_class02_on_entity::address || fn == gs::spawn_class02_for_hit_code::address ||
                         fn == gs::spawn_class0f_at_position::address || fn == gs::spawn_class29_at_position::address ||
                         fn == gs::spawn_class29_on_entity::address || fn == gs::spawn_class0e_at_position::address ||
                         fn == gs::spawn_class0e_at_position_b::address || fn == gs::spawn_class06_at_joint::address ||
                         fn == gs::spawn_class08_pair_on_floor::address;
    // The last alternative, 6, covers the two class-0x10 spawners and the sound request. A callee
    // that takes fewer arguments needs its own entry, or leftover register values would enter the
    // comparison.
    const int args = fn == gs::spawn_class0b_on_entity::address                 ? 1
                     : fn == gs::spawn_class29_at_position::address ||
                               fn == gs::spawn_class31_at_position::address ||
                               fn == gs::spawn_class0e_at_position::address ||
                               fn == gs::spawn_class0e_at_position_b::address ||
                               fn == gs::spawn_class08_pair_on_floor::address   ? 2
                     : fn == gs::spawn_class02_facing_entity::address ||
                               fn == gs::spawn_class06_on_entity::address ||
                               fn == eb::model_joint_position_get::address      ? 3
                     : fn == gs::spawn_class12_at_position::address ||
                               fn == gs::spawn_class0f_at_position::address ||
                               fn == gs::spawn_class29_on_entity::address       ? 4
                     : fn == gs::spawn_class02_on_entity::address ||
                               fn == gs::spawn_class02_for_hit_code::address ||
                               fn == gs::spawn_class06_at_joint::address        ? 5
                                                                                : 6;
    Call c{fn, 0, 0, 0, 0, 0, 0, has_f12 ? f12 : 0};
    u32* out[6] = {&c.a0, &c.a1, &c.a2, &c.a3, &c.t0, &c.t1};
    // Only the arguments counted above are copied; the others keep the 0 from the initialiser, as
    // in the expected calls.
    for (int i = 0; i < args; ++i) *out[i] = g.arg(i);
    return c;
  }
  std::vector<Call> taken() const {
    std::vector<Call> out;
    for (const guest_call& g : call_log) out.push_back(as_call(g));
    return out;
  }

  // One hit: the effect byte, the attack class, its strength and flags; the handler the table
  // gives the code (0: the table word is left 0, never read).
  struct Hit {
    // Effect 0 would leave at once, so each case sets it. An owner slot of 0 is an owner; 255
    // means none.
    u32 effect = 0, attack_class = 0, strength = 0, flags = 0, owner_slot = 0;
    // State 2 avoids both plain-reaction paths and allows a local hit. The default handler goes
    // straight to the finishing stage.
    u32 target_state = 2, target_kind = 0, handler = FINISH;
    bool attacker = true;
    u32 attacker_state = 0;
  };
  // Stores every field of the case before the call, so values from an earlier run do not leak in.
  // The attacker's slot and kind, the attack's sub-kind and its joint pointer are not part of a
  // case and keep what the test last stored.
  std::vector<Call> run(const Hit& h) {
    call_log.clear();
    psp_store_u8(ATTACK + 43, h.effect);
    psp_store_u8(ATTACK + 12, h.attack_class);
    psp_store_u8(ATTACK + 116, h.strength);
    psp_store_u16(ATTACK + 40, h.flags);
    psp_store_u8(ATTACK + 14, h.owner_slot);
    psp_store_u8(TARGET + 489, h.target_state);
    psp_store_u8(TARGET + 488, h.target_kind);
    psp_store_u8(ATTACKER + 489, h.attacker_state);
    const u32 code = h.effect & 0x3F;
    // Only codes below 38 have a word in the table; for larger codes nothing may be written there.
    if (code < 38) psp_store_u32(HANDLER_TABLE + 4 * code, h.handler);
    reg(R_A0) = 0x09CFBC40;
    reg(R_A1) = ATTACK;
    reg(R_A2) = h.attacker ? ATTACKER : 0;
    reg(R_A3) = TARGET;
    reg(R_T0) = POSITION;
    call(gs::hit_effects_spawn::address);
    // Checked on each run: whichever handler ran, the routine must have restored ra and returned
    // to its caller.
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return taken();
  }

  u32 reacts = 0;
  u32 occupied = 1;
};

using Calls = std::vector<Call>;

TEST_F(HitEffectsTest, EntryTestsAndTheEarlyPaths) {
  Hit h;
  h.effect = 0xC0;  // code 0: nothing, not even the class-0x29 effect
  EXPECT_EQ(run(h), Calls{});
  // The player slots are not even counted, which shows that the code test comes first.
  EXPECT_EQ(calls(eb::player_table_get::address), 0u);

  h.effect = 0x98;  // code 24, other area: nothing
  psp_store_u16(ATTACK + 24, AREA + 1);
  call_log.clear();
  reg(R_A1) = ATTACK;
  reg(R_A3) = TARGET;
  call(gs::hit_effects_spawn::address);
  EXPECT_EQ(taken(), Calls{});
  psp_store_u16(ATTACK + 24, AREA);

  // Kind 29 in state 1: after the class-0x29 effect, the plain reaction and nothing else.
  h.effect = 0x98;
  // State 1 and kind 29 are both needed for this path; other tests use state 1 with kind 0 and
  // reach the table.
  h.target_state = 1;
  h.target_kind = 29;
  // With code 24 this flag would make the finishing stage spawn a class-0x0F effect, so its
  // absence from the expected calls shows that the stage was skipped.
  h.flags = 0x0010;
  // The high byte is set on purpose: the expected joint is 0x07, so only the low byte may be used.
  psp_store_u16(JOINT, 0xFF07);
  psp_store_u32(ATTACK + 112, JOINT);
  EXPECT_EQ(run(h), (Calls{class29_on(0), facing(0), B(6, 1, F1_0, 0x07)}));
  psp_store_u32(ATTACK + 112, 0);
  h.effect = 0x58;  // bit 0x40 alone: a2 = 1
  EXPECT_EQ(run(h), (Calls{class29_on(1), facing(0), B(6, 1, F1_0)}));

  // A target in state 0 that reacts (its slot +124 gives 1 in the low byte): the same pair.
  h.target_state = 0;
  h.target_kind = 0;
  // The low byte of 0x301 is 1, so this counts as a reaction although the whole word is not 1.
  // Effect bit 0x40 is still set, but a state 0 target is not a local hit, so no class-0x29 call
  // is expected.
  reacts = 0x301;
  EXPECT_EQ(run(h), (Calls{facing(0), B(6, 1, F1_0)}));  // state 0: not a local hit
  // The runs above used a target in state 1, which never reaches the virtual call, so one call in
  // total is expected.
  EXPECT_EQ(calls(REACTS), 1u);
  // The table then gives the finishing stage, and code 24 with flag 0x0010 yields variant 0 at
  // size 1.5.
  reacts = 2;  // any other answer goes on to the table
  EXPECT_EQ(run(h), (Calls{class0f(0, F1_5)}));
}

TEST_F(HitEffectsTest, EffectKindAndLocalHit) {
  // The local-hit flag shows in the B call of code 11.
  struct Case {
    u32 attack_class, sub_kind, slot, kind, target_state;
    bool attacker;
    u32 attacker_state;
    bool local;
  };
  // In order: matching slot; other slot; other slot but kind 12; target in state 0; attacker not
  // in state 0; no attacker; and slot 0x102, whose low byte matches the local slot 2 but whose
  // full value does not.
  const Case cases[] = {
      {0, 0, 2, 6, 2, true, 0, true},    {0, 0, 3, 6, 2, true, 0, false},  {0, 0, 3, 12, 2, true, 0, true},
      {0, 0, 2, 6, 0, true, 0, false},   {0, 0, 2, 6, 2, true, 1, false},  {0, 0, 2, 6, 2, false, 0, false},
      {7, 0, 0x102, 6, 2, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slot << " kind " << c.kind << " target " << c.target_state);
    psp_store_u16(ATTACKER + 486, c.slot);
    psp_store_u8(ATTACKER + 488, c.kind);
    psp_store_u8(ATTACK + 13, c.sub_kind);
    Hit h;
    h.effect = 11;
    h.handler = CODED;
    h.attack_class = c.attack_class;
    h.target_state = c.target_state;
    h.attacker = c.attacker;
    h.attacker_state = c.attacker_state;
    // The HIT_E call is made either way, so only the presence of the B call in front tells whether
    // the hit was local.
    const Calls want = c.local ? Calls{B(0, 2, F0_8), E(2, 2, 11, F0_8)} : Calls{E(2, 2, 11, F0_8)};
    EXPECT_EQ(run(h), want);
  }
  // The effect kind: the attacker's kind for classes 38, 24, 6 and class 0 (not sub-kinds 4, 5,
  // 96, 97), else 11; seen in hit_effect_graded, where strength 3 of kind 6 is strength 2.
  struct Kind {
    u32 attack_class, sub_kind;
    bool kind6;
  };
  // Each class on the list appears once, class 0 with its four excluded sub-kinds and with 98 just
  // beyond them, and class 1 as one that keeps the default.
  const Kind kinds[] = {{38, 0, true}, {24, 0, true}, {6, 0, true}, {0, 0, true}, {0, 4, false}, {0, 5, false},
                        {0, 96, false}, {0, 97, false}, {0, 98, true}, {1, 0, false}};
  // The loop above ended with slot 0x102, so the matching slot is restored; the kind is set to 6,
  // the only value the graded handler treats differently.
  psp_store_u16(ATTACKER + 486, 2);
  psp_store_u8(ATTACKER + 488, 6);
  for (const Kind& k : kinds) {
    SCOPED_TRACE(testing::Message() << "class " << k.attack_class << " sub-kind " << k.sub_kind);
    psp_store_u8(ATTACK + 13, k.sub_kind);
    Hit h;
    h.effect = 3;
    h.handler = GRADED;
    h.attack_class = k.attack_class;
    h.strength = 3;
    // With kind 6, strength 3 is lowered to 2 and the B variant is 16. Otherwise the full strength
    // 3 sequence follows, with E first and then the two calls for a local hit.
    const Calls want = k.kind6 ? Calls{B(16, 2, F0_8), E(2, 2, 3, F0_8)}
                               : Calls{E(5, 3, 3, F1_0), B(0, 3, F1_0),
                                       {gs::spawn_class02_on_entity::address, TARGET, 0, 4, 3, POSITION, 0, F1_0}};
    EXPECT_EQ(run(h), want);
  }
}

TEST_F(HitEffectsTest, FinishingStage) {
  struct Case {
    u32 effect, flags;
    Calls want;
  };
  // Most flag cases set a bit together with one tested after it, so the result proves which is
  // tested first: 0x0080 with 0x0100 must give class 0x29. Codes 23, 25 and 33 border the accepted
  // ones and must give nothing, and 0x40 | 24 shows that the flag bit is masked off.
  const Case cases[] = {
      {24, 0x0010 | 0x0020, {class0f(0, F1_5)}},
      {34, 0x0020, {class0f(2, F1_2)}},
      {35, 0x0040, {class0f(3, F1_2)}},
      {36, 0x0080 | 0x0100, {class29_at(12)}},
      {37, 0x0100 | 0x0002, {class0f(8, F1_2)}},
      {24, 0x0002 | 0x0004, {class0f(1, F1_2)}},
      {24, 0x0004 | 0x0001, {class0f(7, F1_2)}},
      {24, 0x0001 | 0x4000, {class0f(6, F1_2)}},
      {24, 0x4000, {class12(7, 5, 1)}},
      {24, 0x0008 | 0x0200 | 0x0400 | 0x0800 | 0x1000 | 0x2000 | 0x8000, {}},
      {23, 0x0010, {}},
      {25, 0x0010, {}},
      {33, 0x0010, {}},
      {0x40 | 24, 0x0010, {class0f(0, F1_5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "effect " << c.effect << " flags 0x" << std::hex << c.flags);
    Hit h;
    h.effect = c.effect;
    h.flags = c.flags;
    h.target_state = 1;  // not local: the attacker's slot differs
    psp_store_u16(ATTACKER + 486, 5);
    EXPECT_EQ(run(h), c.want);
  }
  // Flag 0x0010 with code 24 spawned an effect in the first case above, so an empty result here
  // comes from the attacker alone: first absent, then present with a nonzero state.
  Hit h;
  h.effect = 24;
  h.flags = 0x0010;
  h.attacker = false;
  EXPECT_EQ(run(h), Calls{});
  h.attacker = true;
  h.attacker_state = 1;
  EXPECT_EQ(run(h), Calls{});
  h.attacker_state = 0;
  h.effect = 40;  // past the table: the finishing stage alone, which ignores the code
  EXPECT_EQ(run(h), Calls{});
  // The largest value the code mask can give.
  h.effect = 63;
  EXPECT_EQ(run(h), Calls{});
}

TEST_F(HitEffectsTest, GradedHandler) {
  psp_store_u16(ATTACKER + 486, 5);  // not local unless said
  struct Case {
    u32 effect, strength, owner_slot, flags;
    bool local;
    Calls want;
  };
  // The rows with strength 1 and owner 255 silence the strength stage, which leaves the attacker
  // stage visible alone; they pair neighbouring flags to prove the order. Here 0x0100 beats
  // 0x0080, the opposite of the finishing stage.
  const Case cases[] = {
      // code 27, strength 1, no owner: only the attacker stage (flag 0x0400: class 0x0F variant 1)
      {27, 1, 255, 0x0400, false, {class0f(1, F1_0)}},
      // code 27, strength 2: the strength stage, then the facing effect 12
      {27, 2, 255, 0, false, {E(2, 2, 27, F0_8), facing(12)}},
      // strength 7 is strength 0; the E call takes the whole effect byte
      {0x41, 7, 0, 0, true, {class29_on(1), B(0, 0, F0_8), E(2, 0, 0x41, F0_8)}},
      {0x45, 2, 0, 0x0800, false, {facing(5), facing(6), class0f(7, F1_0), E(2, 2, 0x45, F0_8)}},
      {4, 1, 0, 0, false, {facing(0), B(6, 1, F1_0)}},  // strength 1: no facing pair for code 4
      {5, 3, 0, 0x2000, false, {facing(5), facing(6), class31(0), E(5, 3, 5, F1_0)}},
      {6, 0, 0, 0x0010, false, {class12(7, 1, 1), E(2, 0, 6, F0_8)}},  // no attacker stage
      {7, 0, 0, 0, false, {class12(7, 2, 1), E(2, 0, 7, F0_8)}},
      {8, 0, 0, 0, false, {class12(7, 3, 1), E(2, 0, 8, F0_8)}},
      {17, 0, 0, 0, false, {class12(7, 5, 1), E(2, 0, 17, F0_8)}},
      {20, 0, 0, 0, false, {class12(7, 6, 1), E(2, 0, 20, F0_8)}},
      {1, 1, 255, 0x0010 | 0x0020, false, {class0f(0, F1_0)}},
      {1, 1, 255, 0x0020 | 0x0040, false, {class0f(2, F1_0)}},
      {1, 1, 255, 0x0040 | 0x0100, false, {class0f(3, F1_0)}},
      {1, 1, 255, 0x0100 | 0x0080, false, {class0f(8, F1_0)}},
      {1, 1, 255, 0x0080 | 0x0002, false, {class29_at(12)}},
      {1, 1, 255, 0x0002 | 0x0004, false, {class0f(1, F1_0)}},
      {1, 1, 255, 0x0004 | 0x0001, false, {class0f(7, F1_0)}},
      {1, 1, 255, 0x0001 | 0x0400, false, {class0f(6, F1_0)}},
      {1, 1, 255, 0x4000 | 0x2000, false, {class12(7, 5, 0), class31(0)}},
      {1, 1, 255, 0x0008 | 0x1000 | 0x8000 | 0x0200, false, {}},
      {1, 3, 0, 0, true, {E(5, 3, 1, F1_0), B(0, 3, F1_0),
                          {gs::spawn_class02_on_entity::address, TARGET, 0, 4, 3, POSITION, 0, F1_0}}},
      {1, 2, 0, 0, true, {B(0, 2, F0_8), E(2, 2, 1, F0_8)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "effect 0x" << std::hex << c.effect << " strength " << c.strength
                                    << " flags 0x" << c.flags);
    psp_store_u16(ATTACKER + 486, c.local ? 2 : 5);
    // Kind 3 is neither 6, which would lower strength 3 to 2, nor 12, which would make the hit
    // local whatever the slot is.
    psp_store_u8(ATTACKER + 488, 3);
    Hit h;
    h.effect = c.effect;
    h.handler = GRADED;
    h.strength = c.strength;
    h.owner_slot = c.owner_slot;
    h.flags = c.flags;
    EXPECT_EQ(run(h), c.want);
  }
  // The attacker stage needs a live attacker.
  Hit h;
  h.effect = 1;
  h.handler = GRADED;
  h.strength = 1;
  h.owner_slot = 255;
  // A live attacker would give a class-0x31 call for this flag, and strength 1 without an owner
  // adds nothing, so the empty result depends only on the attacker's state.
  h.flags = 0x2000;
  h.attacker_state = 1;
  EXPECT_EQ(run(h), Calls{});
}

TEST_F(HitEffectsTest, CodedHandlers) {
  struct Case {
    u32 code;
    bool local, owner;
    Calls want;
  };
  // Each of the four code groups appears both with and without the local hit or owner it depends
  // on, where it has such a condition; codes 15 and 37 expect the B call although they are not
  // local. Code 20 belongs to no group and gives nothing.
  const Case cases[] = {
      {9, false, true, {facing(0), B(6, 1, F1_0)}},
      {10, false, false, {}},
      {34, true, true, {facing(0), B(6, 1, F1_0)}},
      {11, false, true, {E(2, 2, 11, F0_8)}},
      {12, true, true, {B(0, 2, F0_8), E(2, 2, 12, F0_8)}},
      {35, true, true, {B(0, 2, F0_8), E(2, 2, 35, F0_8)}},
      {13, false, true, {E(5, 3, 13, F1_0)}},
      {36, true, true, {E(5, 3, 36, F1_0), B(0, 3, F1_0),
                        {gs::spawn_class02_for_hit_code::address, TARGET, 36, 4, 3, POSITION, 0, F1_0}}},
      {15, false, true, {B(0, 0, F0_8), E(2, 0, 15, F0_8)}},
      {16, true, true, {B(0, 0, F0_8), E(2, 0, 16, F0_8)}},
      {37, false, true, {B(0, 0, F0_8), E(2, 0, 37, F0_8)}},
      {20, true, true, {}},
      {14, true, true, {E(5, 3, 14, F1_0), B(0, 3, F1_0),
                        {gs::spawn_class02_for_hit_code::address, TARGET, 14, 4, 3, POSITION, 0, F1_0}}},
  };
  for (const Case& c : cases) {
    // Each case runs through both entries, since the marked one must do the same as the other
    // after its extra call.
    for (u32 marked = 0; marked < 2; ++marked) {
      SCOPED_TRACE(testing::Message() << "code " << c.code << (marked ? " marked" : ""));
      psp_store_u16(ATTACKER + 486, c.local ? 2 : 5);
      psp_store_u8(ATTACKER + 488, 3);
      // The flags stay 0, so codes 34 to 37 pass the code test of the finishing stage but add no
      // call there.
      Hit h;
      h.effect = 0x80 | c.code;  // the flag bits do not reach the code value
      if (!c.local) h.effect = c.code;
      h.handler = marked ? CODED_MARKED : CODED;
      h.owner_slot = c.owner ? 1 : 255;
      // Expected calls are put together in the order the routine makes them: the class-0x29 effect
      // before the dispatch, then the mark, then the calls of the code.
      Calls want = c.local && (h.effect & 0x80) ? Calls{class29_on(0)} : Calls{};
      if (marked && c.local) want.push_back(class12(7, 0, 1));
      want.insert(want.end(), c.want.begin(), c.want.end());
      EXPECT_EQ(run(h), want);
    }
  }
}

TEST_F(HitEffectsTest, SimpleHandlers) {
  // With a slot that is not local, the entry at 0x09c2d064 is expected to make its E call alone.
  psp_store_u16(ATTACKER + 486, 5);
  const Call floor = {gs::spawn_class08_pair_on_floor::address, TARGET, 1, 0, 0, 0, 0, F1_0};
  const Call class0b = {gs::spawn_class0b_on_entity::address, TARGET, 0, 0, 0, 0, 0, 0};
  // ends_on_state2 marks entries that leave the routine for a nonzero state. An empty state2 list
  // alone does not say this, because two entries spawn nothing for one of the states yet still go
  // on to the finishing stage.
  struct Case {
    u32 entry;
    Calls state0, state2;
    bool ends_on_state2;
  };
  const Case cases[] = {
      {0x09c2cef8, {class06(9, 0)}, {class06(9, 0)}, false},
      {0x09c2cf10, {class06(0, 0)}, {class06(0, 0)}, false},
      {0x09c2cf28, {class06(0, 2)}, {}, true},
      {0x09c2cf4c, {class06(0, 3)}, {}, true},
      {0x09c2cf70, {}, {floor}, false},
      {0x09c2cf98, {}, {class0b}, false},
      {0x09c2cfb4, {class12(9, 1, 1)}, {class12(9, 1, 1)}, false},
      {0x09c2cfd0, {class12(9, 2, 1)}, {class12(9, 2, 1)}, false},
      {0x09c2cfec, {class12(9, 3, 1)}, {class12(9, 3, 1)}, false},
      {0x09c2d008, {class06(0, 1)}, {}, true},
      {0x09c2d02c, {class12(7, 8, 1)}, {class12(7, 8, 1)}, false},
      {0x09c2d048, {class12(8, 0, 1)}, {class12(8, 0, 1)}, false},
      {0x09c2d064, {E(2, 2, 12, F0_8)}, {E(2, 2, 12, F0_8)}, false},
  };
  for (const Case& c : cases) {
    for (u32 state : {0u, 2u}) {
      SCOPED_TRACE(testing::Message() << std::hex << "entry 0x" << c.entry << " target state " << state);
      Hit h;
      h.effect = 24;  // the finishing stage acts on 24
      h.flags = 0x0010;
      h.handler = c.entry;
      h.target_state = state;
      Calls want = state == 0 ? c.state0 : c.state2;
      // Code 24 with flag 0x0010 makes the finishing stage visible as one more call, which tells a
      // handler that finishes from one that leaves early.
      if (!(state == 2 && c.ends_on_state2)) want.push_back(class0f(0, F1_5));
      EXPECT_EQ(run(h), want);
    }
  }
  // 0x09c2d064 with a local hit: the B call first.
  psp_store_u16(ATTACKER + 486, 2);
  Hit h;
  // The finishing stage ignores code 3, so only the handler's own calls remain. The E call still
  // carries 12, not 3.
  h.effect = 3;
  h.handler = 0x09c2d064;
  EXPECT_EQ(run(h), (Calls{B(0, 2, F0_8), E(2, 2, 12, F0_8)}));
}

TEST_F(HitEffectsTest, BurstsAndSparks) {
  psp_store_u16(ATTACKER + 486, 5);
  const Call burst_a = {gs::spawn_class0e_at_position::address, POSITION, 0, 0, 0, 0, 0, F0_9};
  const Call burst_b = {gs::spawn_class0e_at_position_b::address, POSITION, 0, 0, 0, 0, 0, F0_9};
  struct Case {
    u32 attack_class, occupied;
    Call want;
  };
  // Covers both sides of the limit of two players for class 6, with 0 and 1 below and 2 and 4
  // above; class 5 with one player shows that the count alone is not enough.
  const Case cases[] = {{6, 1, burst_a}, {6, 0, burst_a}, {6, 2, burst_b}, {6, 4, burst_b}, {5, 1, burst_b}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.attack_class << " with " << c.occupied << " players");
    // The player-table fake reads this member at each call, so the change takes effect in the next
    // run.
    occupied = c.occupied;
    Hit h;
    h.effect = 2;
    h.handler = BURST;
    h.attack_class = c.attack_class;
    EXPECT_EQ(run(h), Calls{c.want});
  }
  struct Spark {
    u32 state, flags;
    Calls want;
  };
  // State 2 has no second spark. The flag 0x2000 row expects class 0x31 with variant 1, where the
  // graded handler uses 0.
  const Spark sparks[] = {{1, 0, {B(8, 0, F1_0), B(17, 0, F1_0)}},
                          {0, 0x2000, {B(8, 0, F1_0), B(9, 0, F1_0), class31(1)}},
                          {2, 0, {B(8, 0, F1_0)}}};
  for (const Spark& s : sparks) {
    SCOPED_TRACE(s.state);
    Hit h;
    h.effect = 2;
    h.handler = DOUBLE_SPARK;
    h.target_state = s.state;
    h.flags = s.flags;
    EXPECT_EQ(run(h), s.want);
  }
}

TEST_F(HitEffectsTest, JointBurstMovesTheHitPosition) {
  psp_store_u16(ATTACKER + 486, 5);
  // All four components start at 1, so the checks at the end can separate the ones that were
  // replaced from the one that was left alone.
  for (u32 i = 0; i < 4; ++i) psp_store_float(POSITION + 4 * i, 1.0f);
  Hit h;
  h.effect = 24;
  h.flags = 0x0010;
  h.handler = JOINT_BURST;
  h.target_state = 1;
  EXPECT_EQ(run(h), Calls{});  // ends at once: not even the finishing stage
  h.target_state = 0;
  // The order matters: the joint effect comes first, then the position is replaced, and only then
  // do the sound and the finishing effect use it. The sound's fourth argument, 0x47, is the faked
  // draw-flags result.
  const Calls want = {{gs::spawn_class06_at_joint::address, TARGET, 2, 25, 10, 0, 0, F4_0},
                      {eb::model_joint_position_get::address, TARGET, POSITION, 10, 0, 0, 0, 0},
                      {eb::actor_sound_request_at::address, TARGET, 114, 0, 0x47, 0, POSITION, 0},
                      class0f(0, F1_5)};
  EXPECT_EQ(run(h), want);
  // The caller's own vector holds the joint position after the return, 50 and 52 in x and z, while
  // the fourth component keeps its 1.
  EXPECT_EQ(psp_load_float(POSITION), 50.0f);
  EXPECT_EQ(psp_load_float(POSITION + 8), 52.0f);
  EXPECT_EQ(psp_load_float(POSITION + 12), 1.0f);
}

}  // namespace
