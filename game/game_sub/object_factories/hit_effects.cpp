// The hit-effect routine: for each hit of an attack on an entity, the collision pass calls
// hit_effects_spawn, which makes the hit's effect objects. The attack's effect code picks a
// handler through a table of 38 code addresses in game_sub's data; the handlers are entries of
// this one routine and run in its frame with its working registers, ending in its finishing
// stage or its return. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

// The effect code bits of the attack record (TASK_OBJECT_ELEMENT_CODE).
constexpr u32 EFFECT_CODE_MASK = 0x3F;
// Both flag bits sit above the six code bits, so one byte carries a code and flags: 0x98 is code
// 24 with 0x80 set, and 0x58 is code 24 with 0x40 set. If both are set, 0x80 decides the argument.
constexpr u32 EFFECT_CLASS29_A = 0x80;
constexpr u32 EFFECT_CLASS29_B = 0x40;
// The mask lets values up to 63 through, so the dispatch compares with this bound before it
// indexes the table; otherwise codes 38 to 63 would read words beyond its end.
constexpr u32 EFFECT_CODES = 38;      // codes from here on skip the table
// Kinds of the attacker and the target.
constexpr u32 KIND_PLAIN_REACTION = 29;
// An attacker of this kind passes the slot test whatever its slot is; the target's state must
// still be nonzero for the hit to count as local.
constexpr u32 KIND_ALWAYS_LOCAL = 12;
// s7 is only ever compared with 6, so this default keeps an attack out of the kind-6 branches.
constexpr u32 DEFAULT_EFFECT_KIND = 11;
constexpr u32 PLAYER_SLOTS_COUNTED = 4;
constexpr u32 NO_JOINT = 255;
// The sizes are IEEE single-precision bit patterns, not integers to convert; 0x3F4CCCCD is the
// float nearest to 0.8. Keeping the bits makes the value in f12 exact.
constexpr u32 SIZE_1_0 = 0x3F800000;
constexpr u32 SIZE_0_8 = 0x3F4CCCCD;
constexpr u32 SIZE_0_9 = 0x3F666666;
constexpr u32 SIZE_1_2 = 0x3F99999A;
constexpr u32 SIZE_1_5 = 0x3FC00000;
constexpr u32 SIZE_4_0 = 0x40800000;
constexpr u32 JOINT_BURST_JOINT = 10;
constexpr u32 JOINT_BURST_SOUND = 114;

// The frame: outgoing stack words at +0, s0 +16 .. s7 +44, fp +48, ra +52.
constexpr u32 FRAME = 64;

// Copies the representation instead of converting the number: 0x3F800000 becomes 1.0f, where a
// cast would give 1065353216.0f.
f32 bits_f32(u32 bits) {
  f32 f;
  __builtin_memcpy(&f, &bits, 4);
  return f;
}
void set_f12(u32 bits) { guest_regs.f[12] = bits_f32(bits); }
// Usable only once the entry code has copied the attack record to s3. The byte is read from memory
// again at each use, so no call in between has to preserve it.
u32 attack_u8(u32 field) { return psp_load_u8(kit::reg(R_S3) + field); }
u32 target_state() { return psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_CATEGORY); }
// The zero test comes first, so a hit without an attacker never reads a state byte through a null
// address. An attacker whose state byte is not 0 is treated like none.
u32 live_attacker() {
  return kit::reg(R_S2) != 0 && psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_CATEGORY) == 0;
}

}  // namespace

// spawn_class10_on_entity_b(target, joint byte, variant, strength, position, 1, size).
#define HIT_B(N, VARIANT, STRENGTH, SIZE) \
  do {                                    \
    kit::reg(R_A0) = kit::reg(R_S1);      \
    kit::reg(R_A1) = kit::reg(R_S4);      \
    kit::reg(R_A2) = (VARIANT);           \
    kit::reg(R_A3) = (STRENGTH);          \
    kit::reg(R_T0) = kit::reg(R_S0);      \
    kit::reg(R_T1) = 1;                   \
    set_f12(SIZE);                        \
    KIT_CALL_NOADDR(N, spawn_class10_on_entity_b); \
  } while (0)
// spawn_class10_on_entity(target, position, variant, strength, code value, 1, size).
#define HIT_E(N, VARIANT, STRENGTH, CODE, SIZE) \
  do {                                          \
    kit::reg(R_A0) = kit::reg(R_S1);            \
    kit::reg(R_A1) = kit::reg(R_S0);            \
    kit::reg(R_A2) = (VARIANT);                 \
    kit::reg(R_A3) = (STRENGTH);                \
    kit::reg(R_T0) = (CODE);                    \
    kit::reg(R_T1) = 1;                         \
    set_f12(SIZE);                              \
    KIT_CALL_NOADDR(N, spawn_class10_on_entity); \
  } while (0)
// spawn_class0f_at_position(position, variant, target +864, attacker, size).
#define HIT_CLASS0F(N, VARIANT, SIZE)                                 \
  do {                                                                \
    kit::reg(R_A0) = kit::reg(R_S0);                                  \
    kit::reg(R_A1) = (VARIANT);                                       \
    kit::reg(R_A2) = psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_THROW_ANGLE); \
    kit::reg(R_A3) = kit::reg(R_S2);                                  \
    set_f12(SIZE);                                                    \
    KIT_CALL_NOADDR(N, spawn_class0f_at_position);                    \
  } while (0)
// spawn_class29_at_position(position, variant, size).
#define HIT_CLASS29(N, VARIANT, SIZE)          \
  do {                                         \
    kit::reg(R_A0) = kit::reg(R_S0);           \
    kit::reg(R_A1) = (VARIANT);                \
    set_f12(SIZE);                             \
    KIT_CALL_NOADDR(N, spawn_class29_at_position); \
  } while (0)

// 0x09c2c270 hit_effects_spawn: a0 manager (not read), a1 the attack record, a2 the attacker or
// 0, a3 the target, t0 the hit position (a vec4). Working registers for the routine and its
// handlers: s3 the attack, s2 the attacker, s1 the target, s0 the position, s4 the joint byte,
// s5 the occupied player slots among 0 to 3, s6 the local-hit flag, s7 the effect kind, fp the
// target while its state byte is 0. A handler is entered with v1 = the code and a0 its address.
constexpr kit::frame_layout HIT_EFFECTS_SPAWN_FRAME{
    FRAME, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}, {R_S7, 44}, {R_FP, 48},
         {R_RA, 52}}};
// Each inner address has a KIT_LABEL with the same value in the body, and the computed jump lands
// on such an address. The list and the labels must therefore change together.
KIT_ENTRIES(hit_effects_spawn, inner(0x09c2c54c), inner(0x09c2c5c0), inner(0x09c2cb8c), inner(0x09c2cba8),
            inner(0x09c2cbac), inner(0x09c2cddc), inner(0x09c2ce84), inner(0x09c2cef8), inner(0x09c2cf10),
            inner(0x09c2cf28), inner(0x09c2cf4c), inner(0x09c2cf70), inner(0x09c2cf98), inner(0x09c2cfb4),
            inner(0x09c2cfd0), inner(0x09c2cfec), inner(0x09c2d008), inner(0x09c2d02c), inner(0x09c2d048),
            inner(0x09c2d064), inner(0x09c2d0bc), inner(0x09c2d0c0));
KIT_BODY(hit_effects_spawn) {
  KIT_BEGIN(hit_effects_spawn);
  KIT_FRAME_OPEN(HIT_EFFECTS_SPAWN_FRAME);
  // The arguments move to saved registers before the first call, because calls may overwrite the
  // argument registers. The frame has already stored the caller's values of s0 to s7, so they are
  // free to use here.
  kit::reg(R_S3) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S1) = kit::reg(R_A3);
  kit::reg(R_S0) = kit::reg(R_T0);
  // Code 0 leaves before anything is spawned, so an effect byte of 0xC0 does nothing even though
  // both class-0x29 bits are set.
  if ((attack_u8(TASK_OBJECT_ELEMENT_CODE) & EFFECT_CODE_MASK) == 0) goto leave;
  // An attack recorded in another area than the current one has no effects; the two halfwords must
  // be equal.
  if (psp_load_u16(kit::reg(R_S3) + TASK_OBJECT_AREA_ID) != psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID))
    goto leave;
  // s4 is borrowed as the loop counter because it survives the calls, and it receives the joint
  // byte only afterwards. With slots 0 and 2 occupied, s5 ends as 2; its range is 0 to 4.
  kit::reg(R_S5) = 0;
  for (kit::reg(R_S4) = 0; kit::reg(R_S4) < PLAYER_SLOTS_COUNTED; kit::reg(R_S4) += 1) {
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = kit::reg(R_S4);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (kit::reg(R_V0) != 0) kit::reg(R_S5) += 1;
  }
  // The field is a pointer to a halfword, of which only the low byte is kept: 0xFF07 gives joint
  // 7. A null pointer is not followed and gives 255.
  kit::reg(R_V0) = psp_load_u32(kit::reg(R_S3) + TASK_OBJECT_HIT_JOINT);
  kit::reg(R_S4) = kit::reg(R_V0) == 0 ? NO_JOINT : psp_load_u16(kit::reg(R_V0)) & 0xFF;
  // Both defaults are set before the attacker is examined, so a hit without a live attacker
  // continues with kind 11 and counts as not local.
  kit::reg(R_S7) = DEFAULT_EFFECT_KIND;
  kit::reg(R_S6) = 0;
  if (live_attacker()) {
    const u32 attack_class = attack_u8(TASK_OBJECT_CLASS_CODE);
    const u32 sub_kind = attack_u8(TASK_OBJECT_KIND);
    // Class 0 attacks take the attacker's kind except for sub-kinds 4, 5, 96 and 97; class 0 with
    // sub-kind 98 does take it, while class 1 keeps the default 11.
    const bool own_kind = attack_class == 38 || attack_class == 24 || attack_class == 6 ||
                          (attack_class == 0 && sub_kind != 4 && sub_kind != 5 && sub_kind != 96 && sub_kind != 97);
    if (own_kind) kit::reg(R_S7) = psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_KIND_BYTE);
    // The player index is a byte and the attacker's slot a halfword, compared whole: index 2 does
    // not match slot 0x0102.
    const bool local_attacker =
        psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX) == psp_load_u16(kit::reg(R_S2) + GAME_ACTOR_TASK_SLOT) ||
        psp_load_u8(kit::reg(R_S2) + GAME_ACTOR_KIND_BYTE) == KIND_ALWAYS_LOCAL;
    // A target in state 0 never makes a local hit, even when the attacker is the local player.
    kit::reg(R_S6) = local_attacker && target_state() != 0 ? 1 : 0;
  }
  // This comes before the plain-reaction tests, so a target that takes that short path still gets
  // the class-0x29 effect. Effect byte 0x98 passes 0 in a2, and 0x58 passes 1.
  if (kit::reg(R_S6) == 1 && (attack_u8(TASK_OBJECT_ELEMENT_CODE) & (EFFECT_CLASS29_A | EFFECT_CLASS29_B)) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 16;
    kit::reg(R_A2) = (attack_u8(TASK_OBJECT_ELEMENT_CODE) & EFFECT_CLASS29_A) != 0 ? 0 : 1;
    kit::reg(R_A3) = 0;
    set_f12(SIZE_1_0);
    KIT_CALL_NOADDR(2, spawn_class29_on_entity);
  }
  if (target_state() == 1 && psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_KIND_BYTE) == KIND_PLAIN_REACTION) goto plain_reaction;
  // fp stays 0 unless the target is in state 0. The joint burst later passes fp as the entity,
  // which works because it first leaves for any other state.
  kit::reg(R_FP) = 0;
  if (target_state() == 0) {
    kit::reg(R_FP) = kit::reg(R_S1);
    kit::reg(R_A0) = kit::reg(R_S1);
    // The first word of the target is its function table, and the routine is fetched from a slot
    // in it. Only the low byte of the answer counts: 0x301 is taken as 1, while 2 goes on to the
    // dispatch.
    KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + GAME_ACTOR_VT_REACTS));
    if ((kit::reg(R_V0) & 0xFF) == 1) goto plain_reaction;
  }
  // The code is loaded after the virtual call, since that call may change v1 and the graded
  // handler reads the code from v1 on entry.
  kit::reg(R_V1) = attack_u8(TASK_OBJECT_ELEMENT_CODE) & EFFECT_CODE_MASK;
  // The jump target expects the effect byte in a0, so it is loaded here. Codes 38 to 63 are not
  // among those the finishing stage accepts, so such a hit spawns nothing more.
  if (kit::reg(R_V1) >= EFFECT_CODES) {
    kit::reg(R_A0) = attack_u8(TASK_OBJECT_ELEMENT_CODE);
    goto finish_loaded;
  }
  kit::reg(R_A1) = HANDLER_TABLE;
  // Each table word is four bytes, so code 24 reads the word at offset 96.
  kit::reg(R_A0) = psp_load_u32(HANDLER_TABLE + 4 * kit::reg(R_V1));
  // This is a jump, not a call: ra is not set for a return to here, and the handler must reach the
  // finishing stage or the exit so that the frame is closed.
  KIT_JUMP(kit::reg(R_A0));

plain_reaction:
  // Both ways into this pair end at the exit, so the finishing stage is skipped even for codes it
  // would act on.
  KIT_CALL_NOADDR_WITH(4, spawn_class02_facing_entity, kit::reg(R_S1), 0, kit::reg(R_S0));
  HIT_B(5, 6, 1, SIZE_1_0);
  goto leave;

  KIT_LABEL(0x09c2c54c);  // hit_effect_burst
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 0;
  set_f12(SIZE_0_9);
  // Position, variant and size are the same for both spawners; only the choice differs. A class 6
  // attack with 0 or 1 occupied slots takes the first, and everything else the second.
  if (attack_u8(TASK_OBJECT_CLASS_CODE) == 6 && kit::as_signed(kit::reg(R_S5)) < 2) {
    KIT_CALL_NOADDR(6, spawn_class0e_at_position);
  } else {
    KIT_CALL_NOADDR(7, spawn_class0e_at_position_b);
  }
  goto finish;

  KIT_LABEL(0x09c2c5c0);  // hit_effect_graded: the code's stage, the attacker's, the strength's
  // Codes 1 and 27 go straight to the attacker stage, and 4 and 5 reach it after their own pair.
  // Any other code skips that stage and goes to the strength stage.
  if (kit::reg(R_V1) == 1 || kit::reg(R_V1) == 27) goto graded_attacker;
  if (kit::reg(R_V1) == 4 || kit::reg(R_V1) == 5) {
    // Strength 1 and values above 3 get no facing pair, although the strength stage below later
    // treats the values above 3 like 0.
    if (attack_u8(TASK_OBJECT_BYTE_116) == 0 || attack_u8(TASK_OBJECT_BYTE_116) == 2 || attack_u8(TASK_OBJECT_BYTE_116) == 3) {
      KIT_CALL_NOADDR_WITH(8, spawn_class02_facing_entity, kit::reg(R_S1), 5, kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(9, spawn_class02_facing_entity, kit::reg(R_S1), 6, kit::reg(R_S0));
    }
    goto graded_attacker;
  }
  // Codes 6, 7, 8, 17 and 20 pass 1, 2, 3, 5 and 6 as the third argument. A code outside this
  // chain, such as 3, adds nothing here.
  if (kit::reg(R_V1) == 6) {
    KIT_CALL_NOADDR_WITH(10, spawn_class12_at_position, kit::reg(R_S0), 7, 1, 1);
  } else if (kit::reg(R_V1) == 7) {
    KIT_CALL_NOADDR_WITH(11, spawn_class12_at_position, kit::reg(R_S0), 7, 2, 1);
  } else if (kit::reg(R_V1) == 8) {
    KIT_CALL_NOADDR_WITH(12, spawn_class12_at_position, kit::reg(R_S0), 7, 3, 1);
  } else if (kit::reg(R_V1) == 17) {
    KIT_CALL_NOADDR_WITH(13, spawn_class12_at_position, kit::reg(R_S0), 7, 5, 1);
  } else if (kit::reg(R_V1) == 20) {
    KIT_CALL_NOADDR_WITH(14, spawn_class12_at_position, kit::reg(R_S0), 7, 6, 1);
  }
  goto graded_strength;

graded_attacker:
  if (live_attacker()) {
    // The first matching bit wins, so 0x0030 spawns variant 0 alone. The order is not numeric:
    // 0x0100 is tested before 0x0080, the reverse of the finishing stage, so 0x0180 gives variant
    // 8 here and class 0x29 there.
    kit::reg(R_V0) = psp_load_u16(kit::reg(R_S3) + TASK_OBJECT_ELEMENT_FLAGS);
    if ((kit::reg(R_V0) & 0x0010) != 0) {
      HIT_CLASS0F(15, 0, SIZE_1_0);
    } else if ((kit::reg(R_V0) & 0x0020) != 0) {
      HIT_CLASS0F(16, 2, SIZE_1_0);
    } else if ((kit::reg(R_V0) & 0x0040) != 0) {
      HIT_CLASS0F(17, 3, SIZE_1_0);
    } else if ((kit::reg(R_V0) & 0x0100) != 0) {
      HIT_CLASS0F(18, 8, SIZE_1_0);
    } else if ((kit::reg(R_V0) & 0x0080) != 0) {
      HIT_CLASS29(19, 12, SIZE_1_0);
    } else if ((kit::reg(R_V0) & 0x0002) != 0) {
      HIT_CLASS0F(20, 1, SIZE_1_0);
    } else if ((kit::reg(R_V0) & 0x0004) != 0) {
      HIT_CLASS0F(21, 7, SIZE_1_0);
    } else if ((kit::reg(R_V0) & 0x0001) != 0) {
      HIT_CLASS0F(22, 6, SIZE_1_0);
    } else if ((kit::reg(R_V0) & 0x0400) != 0) {
      HIT_CLASS0F(23, 1, SIZE_1_0);
    } else if ((kit::reg(R_V0) & 0x0800) != 0) {
      HIT_CLASS0F(24, 7, SIZE_1_0);
    } else if ((kit::reg(R_V0) & 0x4000) != 0) {
      KIT_CALL_NOADDR_WITH(25, spawn_class12_at_position, kit::reg(R_S0), 7, 5, 0);
    }
    // Bit 0x2000 is independent of the chain, so 0x6000 spawns both class 0x12 and class 0x31. The
    // flags are loaded again because the calls above may have changed v0.
    if ((psp_load_u16(kit::reg(R_S3) + TASK_OBJECT_ELEMENT_FLAGS) & 0x2000) != 0) KIT_CALL_NOADDR_WITH(26, spawn_class31_at_position, kit::reg(R_S0), 0);
  }

graded_strength:
  kit::reg(R_V0) = attack_u8(TASK_OBJECT_BYTE_116);
  // Only the working copy in v0 is lowered from 3 to 2; the record keeps 3, which is what the code
  // 27 test at the end of this handler reads.
  if (kit::reg(R_V0) == 3 && kit::reg(R_S7) == 6) kit::reg(R_V0) = 2;
  if (kit::reg(R_V0) == 3) {
    // The whole effect byte is passed here, flag bits included, so 0x45 arrives as 0x45; the coded
    // handlers mask it to the code first.
    HIT_E(27, 5, 3, attack_u8(TASK_OBJECT_ELEMENT_CODE), SIZE_1_0);
    if (kit::reg(R_S6) == 1) {
      HIT_B(28, 0, 3, SIZE_1_0);
      kit::reg(R_A0) = kit::reg(R_S1);
      kit::reg(R_A1) = 0;
      kit::reg(R_A2) = 4;
      kit::reg(R_A3) = 3;
      kit::reg(R_T0) = kit::reg(R_S0);
      set_f12(SIZE_1_0);
      KIT_CALL_NOADDR(29, spawn_class02_on_entity);
    }
  } else if (kit::reg(R_V0) == 2) {
    if (kit::reg(R_S6) == 1) HIT_B(30, kit::reg(R_S7) == 6 ? 16 : 0, 2, SIZE_0_8);
    HIT_E(31, 2, 2, attack_u8(TASK_OBJECT_ELEMENT_CODE), SIZE_0_8);
  } else if (kit::reg(R_V0) == 1) {
    // Strength 1 makes no class-0x10 call of the HIT_E form. With a row owner index of 255 it
    // spawns nothing at all.
    if (attack_u8(TASK_OBJECT_ROW_OWNER_INDEX) != 255) {
      KIT_CALL_NOADDR_WITH(32, spawn_class02_facing_entity, kit::reg(R_S1), 0, kit::reg(R_S0));
      HIT_B(33, 6, 1, SIZE_1_0);
    }
  } else {
    // This branch takes 0 and every value above 3, so strength 7 behaves as 0. The HIT_B call
    // needs a local hit, while HIT_E is made for any hit.
    if (kit::reg(R_S6) == 1) HIT_B(34, kit::reg(R_S7) == 6 ? 16 : 0, 0, SIZE_0_8);
    HIT_E(35, 2, 0, attack_u8(TASK_OBJECT_ELEMENT_CODE), SIZE_0_8);
  }
  // The code is read from the record again because v1 need not survive the spawner calls.
  if ((attack_u8(TASK_OBJECT_ELEMENT_CODE) & EFFECT_CODE_MASK) == 27 && attack_u8(TASK_OBJECT_BYTE_116) != 1) KIT_CALL_NOADDR_WITH(36, spawn_class02_facing_entity, kit::reg(R_S1), 12, kit::reg(R_S0));
  goto finish;

  KIT_LABEL(0x09c2cb8c);  // hit_effect_coded_marked
  // Only a local hit gets the mark; either way control runs on into the next entry, which reloads
  // a0 after the possible call.
  if (kit::reg(R_S6) == 1) KIT_CALL_NOADDR_WITH(37, spawn_class12_at_position, kit::reg(R_S0), 7, 0, 1);
  KIT_LABEL(0x09c2cba8);  // hit_effect_coded
  kit::reg(R_A0) = attack_u8(TASK_OBJECT_ELEMENT_CODE);
  KIT_LABEL(0x09c2cbac);  // the code tests, on the effect byte in a0
  kit::reg(R_V1) = kit::reg(R_A0) & EFFECT_CODE_MASK;
  // The code itself selects the grade here: 9, 10 and 34 act like strength 1, 11, 12 and 35 like
  // 2, 13, 14 and 36 like 3, and 15, 16 and 37 like 0. Other codes only run the finishing stage.
  if (kit::reg(R_V1) == 9 || kit::reg(R_V1) == 10 || kit::reg(R_V1) == 34) {
    if (attack_u8(TASK_OBJECT_ROW_OWNER_INDEX) != 255) {
      KIT_CALL_NOADDR_WITH(38, spawn_class02_facing_entity, kit::reg(R_S1), 0, kit::reg(R_S0));
      HIT_B(39, 6, 1, SIZE_1_0);
    }
  } else if (kit::reg(R_V1) == 11 || kit::reg(R_V1) == 12 || kit::reg(R_V1) == 35) {
    if (kit::reg(R_S6) == 1) HIT_B(40, 0, 2, SIZE_0_8);
    HIT_E(41, 2, 2, attack_u8(TASK_OBJECT_ELEMENT_CODE) & EFFECT_CODE_MASK, SIZE_0_8);
  } else if (kit::reg(R_V1) == 13 || kit::reg(R_V1) == 14 || kit::reg(R_V1) == 36) {
    HIT_E(42, 5, 3, attack_u8(TASK_OBJECT_ELEMENT_CODE) & EFFECT_CODE_MASK, SIZE_1_0);
    if (kit::reg(R_S6) == 1) {
      HIT_B(43, 0, 3, SIZE_1_0);
      kit::reg(R_A0) = kit::reg(R_S1);
      kit::reg(R_A1) = attack_u8(TASK_OBJECT_ELEMENT_CODE) & EFFECT_CODE_MASK;
      kit::reg(R_A2) = 4;
      kit::reg(R_A3) = 3;
      kit::reg(R_T0) = kit::reg(R_S0);
      set_f12(SIZE_1_0);
      KIT_CALL_NOADDR(44, spawn_class02_for_hit_code);
    }
  } else if (kit::reg(R_V1) == 15 || kit::reg(R_V1) == 16 || kit::reg(R_V1) == 37) {
    // Unlike strength 0 in the graded handler, this HIT_B call does not depend on the local-hit
    // flag.
    HIT_B(45, 0, 0, SIZE_0_8);
    HIT_E(46, 2, 0, attack_u8(TASK_OBJECT_ELEMENT_CODE) & EFFECT_CODE_MASK, SIZE_0_8);
  }
  goto finish;

  KIT_LABEL(0x09c2cddc);  // hit_effect_double_spark
  HIT_B(47, 8, 0, SIZE_1_0);
  // A second spark is added only for states 1 and 0; a target in state 2 gets just the first.
  if (target_state() == 1) {
    HIT_B(48, 17, 0, SIZE_1_0);
  } else if (target_state() == 0) {
    HIT_B(49, 9, 0, SIZE_1_0);
  }
  if ((psp_load_u16(kit::reg(R_S3) + TASK_OBJECT_ELEMENT_FLAGS) & 0x2000) != 0) KIT_CALL_NOADDR_WITH(50, spawn_class31_at_position, kit::reg(R_S0), 1);
  goto finish;

  KIT_LABEL(0x09c2ce84);  // hit_effect_joint_burst: the hit position moves to joint 10
  // Any other state skips the finishing stage too, and the hit position stays as it was.
  if (target_state() != 0) goto leave;
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = 2;
  kit::reg(R_A2) = 25;
  kit::reg(R_A3) = JOINT_BURST_JOINT;
  kit::reg(R_T0) = 0;
  set_f12(SIZE_4_0);
  KIT_CALL_NOADDR(51, spawn_class06_at_joint);
  // The joint position is written over the caller's vector at s0. The sound request and the
  // finishing stage therefore use the joint's place, and the caller sees the change after the
  // return.
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = kit::reg(R_S0);
  kit::reg(R_A2) = JOINT_BURST_JOINT;
  KIT_CALL_NOADDR(52, eboot::model_joint_position_get);
  kit::reg(R_A0) = kit::reg(R_FP);
  KIT_CALL_NOADDR(53, eboot::model_draw_flags);
  kit::reg(R_A0) = kit::reg(R_FP);
  kit::reg(R_A1) = JOINT_BURST_SOUND;
  kit::reg(R_A2) = 0;
  // The flags returned by the previous call become the fourth argument, so nothing may overwrite
  // v0 before this line.
  kit::reg(R_A3) = kit::reg(R_V0);
  kit::reg(R_T0) = 0;
  kit::reg(R_T1) = kit::reg(R_S0);
  kit::reg(R_T2) = 1;
  kit::reg(R_T3) = 0;
  // Eight arguments fill a0 to a3 and t0 to t3; the ninth goes to the outgoing word at the bottom
  // of the frame, below the saved registers that start at +16.
  psp_store_u32(kit::reg(R_SP), 0);
  KIT_CALL_NOADDR(54, eboot::actor_sound_request_at);
  goto finish;

  KIT_LABEL(0x09c2cef8);
  KIT_CALL_NOADDR_WITH(55, spawn_class06_on_entity, kit::reg(R_S1), 9, 0);
  goto finish;
  KIT_LABEL(0x09c2cf10);
  KIT_CALL_NOADDR_WITH(56, spawn_class06_on_entity, kit::reg(R_S1), 0, 0);
  goto finish;
  KIT_LABEL(0x09c2cf28);
  // A nonzero state ends the routine here, finishing stage included.
  if (target_state() != 0) goto leave;
  KIT_CALL_NOADDR_WITH(57, spawn_class06_on_entity, kit::reg(R_S1), 0, 2);
  goto finish;
  KIT_LABEL(0x09c2cf4c);
  if (target_state() != 0) goto leave;
  KIT_CALL_NOADDR_WITH(58, spawn_class06_on_entity, kit::reg(R_S1), 0, 3);
  goto finish;
  KIT_LABEL(0x09c2cf70);
  // Here the state guards only the spawn; the finishing stage runs for either outcome.
  if (target_state() != 0) {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = 1;
    set_f12(SIZE_1_0);
    KIT_CALL_NOADDR(59, spawn_class08_pair_on_floor);
  }
  goto finish;
  KIT_LABEL(0x09c2cf98);
  if (target_state() != 0) {
    kit::reg(R_A0) = kit::reg(R_S1);
    KIT_CALL_NOADDR(60, spawn_class0b_on_entity);
  }
  goto finish;
  KIT_LABEL(0x09c2cfb4);
  KIT_CALL_NOADDR_WITH(61, spawn_class12_at_position, kit::reg(R_S0), 9, 1, 1);
  goto finish;
  KIT_LABEL(0x09c2cfd0);
  KIT_CALL_NOADDR_WITH(62, spawn_class12_at_position, kit::reg(R_S0), 9, 2, 1);
  goto finish;
  KIT_LABEL(0x09c2cfec);
  KIT_CALL_NOADDR_WITH(63, spawn_class12_at_position, kit::reg(R_S0), 9, 3, 1);
  goto finish;
  KIT_LABEL(0x09c2d008);
  if (target_state() != 0) goto leave;
  KIT_CALL_NOADDR_WITH(64, spawn_class06_on_entity, kit::reg(R_S1), 0, 1);
  goto finish;
  KIT_LABEL(0x09c2d02c);
  KIT_CALL_NOADDR_WITH(65, spawn_class12_at_position, kit::reg(R_S0), 7, 8, 1);
  goto finish;
  KIT_LABEL(0x09c2d048);
  KIT_CALL_NOADDR_WITH(66, spawn_class12_at_position, kit::reg(R_S0), 8, 0, 1);
  goto finish;
  KIT_LABEL(0x09c2d064);
  if (kit::reg(R_S6) == 1) HIT_B(67, 0, 2, SIZE_0_8);
  // The code argument is fixed at 12 whatever the attack's own code is. Control then falls through
  // into the finishing stage.
  HIT_E(68, 2, 2, 12, SIZE_0_8);

  KIT_LABEL(0x09c2d0bc);  // hit_effect_finish: the effect byte of the attack
finish:
  // The spawners may have changed a0, so the effect byte comes from the record again.
  kit::reg(R_A0) = attack_u8(TASK_OBJECT_ELEMENT_CODE);
  KIT_LABEL(0x09c2d0c0);  // the finishing stage on the effect byte in a0
finish_loaded:
  kit::reg(R_V1) = kit::reg(R_A0) & EFFECT_CODE_MASK;
  // Only codes 24 and 34 to 37 go further. For 34 to 37 this can add to what the coded handler has
  // already spawned.
  if (kit::reg(R_V1) != 37 && kit::reg(R_V1) != 36 && kit::reg(R_V1) != 35 && kit::reg(R_V1) != 34 && kit::reg(R_V1) != 24)
    goto leave;
  if (!live_attacker()) goto leave;
  kit::reg(R_V0) = psp_load_u16(kit::reg(R_S3) + TASK_OBJECT_ELEMENT_FLAGS);
  // One effect at most: the first set bit decides. Bit 0x0010 uses size 1.5 and the other
  // class-0x0F cases 1.2. Bits 0x0400, 0x0800 and 0x2000, known to the graded handler, have no
  // case here.
  if ((kit::reg(R_V0) & 0x0010) != 0) {
    HIT_CLASS0F(69, 0, SIZE_1_5);
  } else if ((kit::reg(R_V0) & 0x0020) != 0) {
    HIT_CLASS0F(70, 2, SIZE_1_2);
  } else if ((kit::reg(R_V0) & 0x0040) != 0) {
    HIT_CLASS0F(71, 3, SIZE_1_2);
  } else if ((kit::reg(R_V0) & 0x0080) != 0) {
    HIT_CLASS29(72, 12, SIZE_1_0);
  } else if ((kit::reg(R_V0) & 0x0100) != 0) {
    HIT_CLASS0F(73, 8, SIZE_1_2);
  } else if ((kit::reg(R_V0) & 0x0002) != 0) {
    HIT_CLASS0F(74, 1, SIZE_1_2);
  } else if ((kit::reg(R_V0) & 0x0004) != 0) {
    HIT_CLASS0F(75, 7, SIZE_1_2);
  } else if ((kit::reg(R_V0) & 0x0001) != 0) {
    HIT_CLASS0F(76, 6, SIZE_1_2);
  } else if ((kit::reg(R_V0) & 0x4000) != 0) {
    KIT_CALL_NOADDR_WITH(77, spawn_class12_at_position, kit::reg(R_S0), 7, 5, 1);
  }

leave:
  // Every path through the routine and its handlers ends here, so the saved registers and ra are
  // restored in one place.
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
