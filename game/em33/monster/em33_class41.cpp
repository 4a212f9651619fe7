// The em33 class-0x41 object's setup and per-frame update: it follows the player its owner
// targets until the owner's layer-0 frame 90, releases six class-0x21 effects with random
// orientations at fixed ticks, takes its scale and colour from two keyframe tables, and hides for
// good once the owner leaves motion 1039 or reaches its frame 134. Main thread only, while the
// em33 overlay is loaded.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em33.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/em33_class41_object.h"
#include "game_records/em33/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em33 {
namespace {

using kit::reg;

constexpr u32 SETUP_FRAME = 16, SU_RA = 12, SU_S0 = 8;
// The update's 80 bytes: the effect's stack words +0..+8, the orientation +16, the unit scale
// +32; s0 (the object) +48, s1 (the player) +52, s2 (the release index) +56, ra +60.
constexpr u32 UPDATE_FRAME = 80, U_ORIENTATION = 16, U_UNIT = 32, U_S0 = 48, U_S1 = 52, U_S2 = 56, U_RA = 60;
// Byte offsets into one table of 16-byte state vectors. An offset whose vector is all zero leaves
// the object's state as it was.
constexpr u32 VECTOR_HIDDEN = 0, VECTOR_SHOWN = 16, VECTOR_NO_PLAYER = 32, VECTOR_DONE = 48;
constexpr u32 EFFECT_RECORD_OFFSETS[3] = {0x00, 0x28, 0x60};
// Release k happens at tick 8 + 7k, so the six fall on ticks 8, 15, 22, 29, 36 and 43.
constexpr u32 RELEASES = 6, FIRST_RELEASE = 8, RELEASE_GAP = 7;
constexpr u32 EFFECT_KIND = 0x200C, EFFECT_T0 = 2;
// The colour key runs from 0 to 15 once and then repeats 12 to 15 for as long as the update keeps
// running.
constexpr u32 KEY_LIMIT = 16, KEY_LOOP = 12;
constexpr u32 LINKED_MOTION = 1039;
constexpr f32 FOLLOW_UNTIL = 90.0f, HIDE_AT = 134.0f, SLOT_LIFT = 10.0f;
constexpr u32 RANDOM_STREAM = 1;

// Valid only once the body has put the object in s0, which both bodies do right after opening
// their frame. The owner is read through it afresh on each use.
u32 object() { return reg(R_S0); }
u32 owner() { return psp_load_u32(object() + MANAGED_OBJECT_OWNER); }
u32 frame_at(u32 offset) { return kit::add(reg(R_SP), offset); }
// Maps a 16-bit turn to radians: 16384 becomes 90 degrees and then about 1.5708. Regrouping the
// factors could change the last bit of the float result.
f32 turn_radians(u32 r) { return static_cast<f32>(kit::as_signed(r)) * 360.0f / 65536.0f / 360.0f * 6.2831855f; }

}  // namespace

// The base vector from the class's vector V when any of its words is non-zero; N numbers the call.
#define EM33_CLASS41_VECTOR(N, V)                                                          \
  reg(R_A0) = kit::add(EM33_CLASS41_VECTORS, (V));                                          \
  KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                         \
  if (reg(R_V0) != 0) member_pointer_copy(object() + MANAGED_OBJECT_STATE, kit::add(EM33_CLASS41_VECTORS, (V)))

// Clears the drawn flag whether or not the vector is set. It expands to several statements, so a
// use needs braces around it; under a bare if, only the flag change would be conditional. It also
// overwrites a0 and v0.
#define EM33_CLASS41_HIDE(N, V)                                                                     \
  psp_store_u32(object() + MANAGED_OBJECT_FLAGS, psp_load_u32(object() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN); \
  EM33_CLASS41_VECTOR(N, V)

// 0x09d208d8 em33_class41_setup: a0 the object. Its records, counters and one slot; shown with the
// slot, hidden without. 16-byte frame: s0 (the object) +8, ra +12.
constexpr kit::frame_layout FRAME_SETUP_FRAME_RA_S0{SETUP_FRAME, {{R_RA, SU_RA}, {R_S0, SU_S0}}};
KIT_BODY(em33_class41_setup) {
  KIT_BEGIN(em33_class41_setup);
  KIT_FRAME_OPEN(FRAME_SETUP_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  {
    const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);
    // The object's own model and draw record are kept here because the update passes them on when
    // it spawns an effect. The two fields after them point into the manager's first set instead.
    psp_store_u32(object() + EM33_CLASS41_OBJECT_EFFECT_MODEL, psp_load_u32(object() + MANAGED_OBJECT_MODEL));
    psp_store_u32(object() + EM33_CLASS41_OBJECT_EFFECT_DRAW, psp_load_u32(object() + MANAGED_OBJECT_DRAW_RECORD));
    psp_store_u32(object() + EM33_CLASS41_OBJECT_MODEL_RECORD, kit::add(manager, OBJECT_MANAGER_SET1_MODELS));
    psp_store_u32(object() + EM33_CLASS41_OBJECT_TEXTURE_SET, kit::add(manager, OBJECT_MANAGER_SET1_DRAWS));
    // This counter is the tick that times the releases and the scale keys, and the one at half 58
    // counts the releases made. Both must start at 0, or releases would be missed or cut short.
    psp_store_u16(object() + MANAGED_OBJECT_HALF_56, 0);
    psp_store_u16(object() + EM33_CLASS41_OBJECT_COLOUR_KEY, 0);
    psp_store_u16(object() + MANAGED_OBJECT_HALF_58, 0);
    reg(R_A0) = manager;
    reg(R_A1) = 1;
    // The slot request takes the top byte of the id: an id of 0x41001234 would pass 0x41.
    reg(R_A2) = kit::srl(psp_load_u32(object() + MANAGED_OBJECT_ID), 24);
    reg(R_A3) = 0;
  }
  KIT_CALL_NOADDR(1, game_sub::managed_slots_alloc);
  // Stored even when it is zero, since the update tests this field before it writes to the slot.
  psp_store_u32(object() + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) == 0) {
    EM33_CLASS41_HIDE(2, VECTOR_HIDDEN);
  } else {
    psp_store_u8(object() + MANAGED_OBJECT_SLOT_COUNT, 1);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = object();
    KIT_CALL_NOADDR(3, game_sub::managed_slot_set_owner);
    psp_store_u32(object() + MANAGED_OBJECT_FLAGS, psp_load_u32(object() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
    EM33_CLASS41_VECTOR(4, VECTOR_SHOWN);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20a40 em33_class41_update: a0 the object. The release loop's head 0x09d20b74 (s2 = the
// index), the closing steps 0x09d20d2c, and the return path: 0x09d20e58 reloads ra, 0x09d20e5c
// restores the s-registers and releases the frame.
KIT_ENTRIES(em33_class41_update, inner(0x09d20b74), inner(0x09d20d2c), inner(0x09d20e58), inner(0x09d20e5c));
constexpr kit::frame_layout FRAME_OF_EM33_CLASS41_UPDATE{
    UPDATE_FRAME, {{R_RA, U_RA}, {R_S0, U_S0}, {R_S1, U_S1}, {R_S2, U_S2}}};
// Each pass finds the player, follows it, makes a due release, writes the slot and the keyed
// values, and last decides whether to hide. The player stays in s1 and the object in s0 across the
// calls.
KIT_BODY(em33_class41_update) {
  KIT_BEGIN(em33_class41_update);
  KIT_FRAME_OPEN(FRAME_OF_EM33_CLASS41_UPDATE);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(owner() + GAME_ACTOR_TARGET_PLAYER);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  // Leaves before the counters move, so a pass without a player uses up no tick and makes no
  // release.
  if (reg(R_S1) == 0) {
    EM33_CLASS41_HIDE(2, VECTOR_NO_PLAYER);
    goto leave;
  }
  reg(R_A0) = kit::add(owner(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = FOLLOW_UNTIL;
  KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
  // Zero means frame 90 has not been reached yet. From that frame on the object keeps the last
  // position copied here.
  if (reg(R_V0) == 0) {
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_u32(object() + MANAGED_OBJECT_POSITION + i, psp_load_u32(reg(R_S1) + GAME_ACTOR_POSITION + i));
    }
  }
  // Once six releases are counted the loop is skipped, however far the tick goes on.
  if (kit::as_signed(kit::sext16(psp_load_u16(object() + MANAGED_OBJECT_HALF_58))) < kit::as_signed(RELEASES)) {
    // The index is held in s2 and not in a local, because the loop head is an entry of its own and
    // has to find the index in a register.
    for (reg(R_S2) = 0;;) {
      KIT_LABEL(0x09d20b74);  // the release loop's head
      // The release ticks are 7 apart, so at most one index matches in a pass: at tick 22 it is
      // index 2, as 7 * 2 + 8 = 22.
      if (kit::sext16(psp_load_u16(object() + MANAGED_OBJECT_HALF_56)) ==
          kit::add(kit::mul(RELEASE_GAP, reg(R_S2)), FIRST_RELEASE)) {
        reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
        reg(R_A1) = RANDOM_STREAM;
        KIT_CALL_NOADDR(4, eboot::random16);
        // The first draw goes to the third component and the second draw to the second one.
        // Swapping the two calls would give different orientations from the same random stream.
        psp_store_float(frame_at(U_ORIENTATION + 8), turn_radians(reg(R_V0)));
        reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
        reg(R_A1) = RANDOM_STREAM;
        KIT_CALL_NOADDR(5, eboot::random16);
        psp_store_float(frame_at(U_ORIENTATION), 0.0f);
        psp_store_float(frame_at(U_ORIENTATION + 4), turn_radians(reg(R_V0)));
        psp_store_float(frame_at(U_ORIENTATION + 12), 0.0f);
        for (u32 i = 0; i < 12; i += 4) psp_store_float(frame_at(U_UNIT + i), 1.0f);
        psp_store_float(frame_at(U_UNIT + 12), 0.0f);
        // These three words at the bottom of the frame are the arguments that do not fit in
        // registers, so they must be in place before the spawn call.
        for (u32 k = 0; k < 3; ++k) {
          psp_store_u32(frame_at(4 * k), kit::add(EM33_CLASS41_EFFECT_RECORDS, EFFECT_RECORD_OFFSETS[k]));
        }
        reg(R_A0) = EFFECT_KIND;
        reg(R_A1) = psp_load_u32(object() + EM33_CLASS41_OBJECT_EFFECT_MODEL);
        reg(R_A2) = psp_load_u32(object() + EM33_CLASS41_OBJECT_EFFECT_DRAW);
        reg(R_A3) = 0;
        reg(R_T0) = EFFECT_T0;
        reg(R_T1) = kit::add(object(), MANAGED_OBJECT_POSITION);
        reg(R_T2) = frame_at(U_ORIENTATION);
        reg(R_T3) = frame_at(U_UNIT);
        KIT_CALL_NOADDR(6, game_sub::managed_object_spawn_effect_a);
        // Counted without looking at the result of the spawn, so a release is not tried again.
        psp_store_u16(object() + MANAGED_OBJECT_HALF_58, kit::add(psp_load_u16(object() + MANAGED_OBJECT_HALF_58), 1));
      }
      reg(R_S2) = kit::add(reg(R_S2), 1);
      if (reg(R_S2) >= RELEASES) break;
    }
  }

  KIT_LABEL(0x09d20d2c);  // the closing steps
  {
    const u32 slot = psp_load_u32(object() + MANAGED_OBJECT_SLOTS);
    if (slot != 0) {
      for (u32 i = 0; i < 16; i += 4) {
        psp_store_u32(slot + MANAGED_SLOT_POSITION + i, psp_load_u32(object() + MANAGED_OBJECT_POSITION + i));
      }
      // Must come after the copy, which would otherwise put the object's own height back. A ground
      // height of 250 gives 260. This height follows the player even after the position has
      // stopped doing so.
      psp_store_float(slot + MANAGED_SLOT_POSITION + 4, psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT) + SLOT_LIFT);
    }
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = EM33_CLASS41_SCALE_KEYS;
  reg(R_A2) = kit::add(object(), EM33_CLASS41_OBJECT_SCALE);
  // The lookup uses the tick before it is advanced, so the first pass reads the scale at 0.
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(object() + MANAGED_OBJECT_HALF_56))));
  KIT_CALL_NOADDR(7, eboot::key_lerp_vec3);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = EM33_CLASS41_COLOUR_KEYS;
  reg(R_A2) = kit::sext16(psp_load_u16(object() + EM33_CLASS41_OBJECT_COLOUR_KEY));
  reg(R_A3) = kit::add(object(), EM33_CLASS41_OBJECT_COLOUR);
  KIT_CALL_NOADDR(8, eboot::key_lerp_rgba);
  // Both counters advance only after the release check and the lookups. The release for tick 8
  // therefore falls on the ninth pass that finds a player.
  psp_store_u16(object() + MANAGED_OBJECT_HALF_56, kit::add(psp_load_u16(object() + MANAGED_OBJECT_HALF_56), 1));
  psp_store_u16(object() + EM33_CLASS41_OBJECT_COLOUR_KEY, kit::add(psp_load_u16(object() + EM33_CLASS41_OBJECT_COLOUR_KEY), 1));
  // Tested after the increment, so the colour lookup never sees 16: after 15 the key goes to 16
  // and is at once set back to 12.
  if (kit::as_signed(kit::sext16(psp_load_u16(object() + EM33_CLASS41_OBJECT_COLOUR_KEY))) >= kit::as_signed(KEY_LIMIT)) {
    psp_store_u16(object() + EM33_CLASS41_OBJECT_COLOUR_KEY, KEY_LOOP);
  }
  // Leaving the motion hides the object at once, without asking for a frame, because frame 134
  // counts only within motion 1039.
  if (psp_load_u16(owner() + GAME_ACTOR_MOTION_ID) != LINKED_MOTION) goto done;
  reg(R_A0) = kit::add(owner(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = HIDE_AT;
  KIT_CALL_NOADDR(9, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 1) goto leave;
done:
  // The slot, scale and colour have already been brought up to date in this pass when the drawn
  // flag is cleared.
  EM33_CLASS41_HIDE(10, VECTOR_DONE);
leave:
  // The exits without a player and before frame 134 come here too. The return address is reloaded
  // first and the saved registers after it, each step with its own entry address.
  KIT_LABEL(0x09d20e58);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d20e5c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em33
