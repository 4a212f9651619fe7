// The forms of the methods every stage class is made of: the frame (constructor, destructor and
// static initialiser, holding the stage's own class table, delete routine and instance) and the
// method families (address getters, constant answers, empty methods, descriptor accessors,
// word tables, overlay data registered as code). Each form is written once here; a stage module
// instantiates it inside its own namespace with its constants. Guest thread with the CPU token.
#pragma once

#include "game/eboot/stage_support/area_manager.h"
#include "game/eboot/stage_support/area_object.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/stage_object.h"

// The frame's fixed guest addresses (the same in every stage but stage080).
constexpr u32 STAGE_CONSTRUCT = 0x09D63080;
constexpr u32 STAGE_DESTRUCT = 0x09D630B8;
// The static instance and its StaticDestructorRecord, after the static initialiser S.
constexpr u32 STAGE_RECORD_OFFSET = 0x80;
constexpr u32 STAGE_INSTANCE_OFFSET = 0x90;

// The members a few stage classes add after the AreaObject part, cleared by their constructors.
inline void stage_members_none(u32) {}
inline void stage_members_halfword(u32 object) { psp_store_u16(object + STAGE_OBJECT_MEMBER, 0); }
inline void stage_members_byte(u32 object) { psp_store_u8(object + STAGE_OBJECT_MEMBER, 0); }

// The 16-byte frames of the stage methods that make calls: ra +12, with s0 +8 (construct,
// set-ups) or s0 +4 and s1 +8 (destruct).
inline constexpr kit::frame_layout STAGE_RA_LAYOUT{16, {{R_RA, 12}}};
inline constexpr kit::frame_layout STAGE_KEEP_S0_LAYOUT{16, {{R_RA, 12}, {R_S0, 8}}};
inline constexpr kit::frame_layout STAGE_KEEP_S0_S1_LAYOUT{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

// 0x09d63080 stage_construct, 0x09d630b8 stage_destruct and S stage_static_init of one stage
// module: VTABLE its class table, DELETE the tag of its delete routine, INIT the tag of its
// static initialiser with INIT_14 and INIT_30 its two resume entries (S + 0x14, S + 0x30), and
// MEMBERS the clearing of the class's own members. Used inside namespace game::<stage>.
#define STAGE_FRAME(VTABLE, DELETE, INIT, INIT_14, INIT_30, MEMBERS)                          \
  KIT_ENTRIES(psp_func_09D63080, resume(0x09d63094));                                          \
  KIT_BODY(psp_func_09D63080) {                                                                \
    KIT_BEGIN(psp_func_09D63080);                                                              \
    KIT_FRAME_OPEN(STAGE_KEEP_S0_LAYOUT);                                                      \
    kit::reg(R_S0) = kit::reg(R_A0);                                                           \
    KIT_CALL(0x09d6308c, eboot::area_object_construct);                                        \
    psp_store_u32(kit::reg(R_S0), (VTABLE));                                                   \
    MEMBERS(kit::reg(R_S0));                                                                   \
    kit::reg(R_V0) = kit::reg(R_S0);                                                           \
    KIT_FRAME_RETURN();                                                                        \
    KIT_END();                                                                                 \
  }                                                                                            \
  KIT_ENTRIES(psp_func_09D630B8, resume(0x09d630e8), resume(0x09d630fc), inner(0x09d63100));   \
  KIT_BODY(psp_func_09D630B8) {                                                                \
    KIT_BEGIN(psp_func_09D630B8);                                                              \
    KIT_FRAME_OPEN(STAGE_KEEP_S0_S1_LAYOUT);                                                   \
    kit::reg(R_S1) = kit::reg(R_A0);                                                           \
    kit::reg(R_S0) = kit::reg(R_A1);                                                           \
    kit::reg(R_V0) = 0;                                                                        \
    if (kit::reg(R_S1) != 0) {                                                                 \
      psp_store_u32(kit::reg(R_S1), (VTABLE));                                                 \
      kit::reg(R_A0) = kit::reg(R_S1);                                                         \
      kit::reg(R_A1) = 0; /* the base never deletes */                                         \
      KIT_CALL(0x09d630e0, eboot::area_object_destruct);                                       \
      /* the flags' low halfword, signed: above 0 also deletes */                              \
      if (kit::slt(0, kit::sext16(kit::reg(R_S0))) != 0) {                                     \
        kit::reg(R_A0) = kit::reg(R_S1);                                                       \
        KIT_CALL(0x09d630f4, DELETE);                                                          \
      }                                                                                        \
      kit::reg(R_V0) = kit::reg(R_S1);                                                         \
    }                                                                                          \
    KIT_LABEL(0x09d63100);                                                                     \
    KIT_FRAME_RETURN();                                                                        \
    KIT_END();                                                                                 \
  }                                                                                            \
  KIT_ENTRIES(INIT, resume(INIT_14), resume(INIT_30));                                         \
  KIT_BODY(INIT) {                                                                             \
    KIT_BEGIN(INIT);                                                                           \
    KIT_FRAME_OPEN(STAGE_RA_LAYOUT);                                                           \
    kit::reg(R_A0) = INIT::address + STAGE_INSTANCE_OFFSET;                                    \
    KIT_CALL(INIT::address + 0x0C, psp_func_09D63080);                                         \
    kit::reg(R_A0) = INIT::address + STAGE_INSTANCE_OFFSET;                                    \
    kit::reg(R_A1) = STAGE_DESTRUCT;                                                           \
    kit::reg(R_A2) = INIT::address + STAGE_RECORD_OFFSET;                                      \
    KIT_CALL(INIT::address + 0x28, eboot::register_static_destructor);                         \
    KIT_FRAME_RETURN();                                                                        \
    KIT_END();                                                                                 \
  }

// The method families. Each is a leaf unless it says otherwise; F is the method's tag.

// stage_address_getter: v0 = a record of the overlay's data (the descriptor getter of slot +40
// among them); a0 not read.
#define STAGE_ADDRESS_GETTER(F, ADDRESS) \
  KIT_BODY(F) {                          \
    KIT_ENTER(F);                        \
    kit::reg(R_V0) = (ADDRESS);          \
    KIT_RETURN();                        \
  }

// The standard init (and the shortest set-up): AreaObject's init, entered with every register as
// the caller left it, so it returns straight to the stage method's caller.
#define STAGE_AREA_INIT(F)                      \
  KIT_BODY(F) {                                 \
    KIT_ENTER(F);                               \
    KIT_TAIL(eboot::area_object_init_base);     \
  }

// stage_return_zero, stage_return_one: the constant queries.
#define STAGE_CONSTANT(F, VALUE) STAGE_ADDRESS_GETTER(F, VALUE)

// stage_empty_method (the delete routine among them): returns at once, every register as it was.
#define STAGE_EMPTY_METHOD(F) \
  KIT_BODY(F) {               \
    KIT_ENTER(F);             \
    KIT_RETURN();             \
  }

// The descriptor accessors: the object's own slot +40 (so a class that overrides it makes them
// read its record), then one field of the record it returned, zero-extended. A 16-byte frame
// with ra at +12; the virtual call at entry + 0x10 resumes at entry + 0x18 (RESUME, a literal).
#define STAGE_DESCRIPTOR_ACCESSOR(F, RESUME, LOAD, FIELD)                                         \
  KIT_ENTRIES(F, resume(RESUME));                                                                 \
  KIT_BODY(F) {                                                                                   \
    KIT_BEGIN(F);                                                                                 \
    KIT_FRAME_OPEN(STAGE_RA_LAYOUT);                                                              \
    KIT_CALL_TO(F::address + 0x10, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR)); \
    KIT_FRAME_CLOSE();                                                                            \
    kit::reg(R_V0) = LOAD(kit::reg(R_V0) + (FIELD));                                              \
    KIT_RETURN();                                                                                 \
    KIT_END();                                                                                    \
  }
#define STAGE_DESCRIPTOR_BYTE63(F, RESUME) STAGE_DESCRIPTOR_ACCESSOR(F, RESUME, psp_load_u8, STAGE_DESCRIPTOR_BYTE_63)
#define STAGE_DESCRIPTOR_WORD52(F, RESUME) STAGE_DESCRIPTOR_ACCESSOR(F, RESUME, psp_load_u32, STAGE_DESCRIPTOR_WORD_52)
#define STAGE_DESCRIPTOR_BYTE64(F, RESUME) STAGE_DESCRIPTOR_ACCESSOR(F, RESUME, psp_load_u8, STAGE_DESCRIPTOR_SOUND_ZONE_COUNT)
#define STAGE_DESCRIPTOR_WORD56(F, RESUME) STAGE_DESCRIPTOR_ACCESSOR(F, RESUME, psp_load_u32, STAGE_DESCRIPTOR_SOUND_ZONES)

// stage_table_word: v1 = 4 x (a1 & 0xFF), v0 = the word of the overlay's TABLE there; no bound.
#define STAGE_TABLE_WORD(F, TABLE)                                      \
  KIT_BODY(F) {                                                         \
    KIT_ENTER(F);                                                       \
    kit::reg(R_V1) = kit::sll(kit::reg(R_A1) & 0xFFu, 2);               \
    kit::reg(R_V0) = psp_load_u32(kit::add((TABLE), kit::reg(R_V1)));   \
    KIT_RETURN();                                                       \
  }

// stage_setup in its common form: a 16-byte frame with ra at +12 and s0 at +8, the object kept
// in s0 across the calls; each call gets the area manager in a0, read anew
// (stage_area_arguments, with a1, a2, a3, t0 .. t3 after it), and none's result is read; the
// last call is area_view_reset on the object. Used as KIT_BODY(F) { STAGE_SETUP_OPEN(F); ...
// calls ...; STAGE_SETUP_CLOSE(); }.
#define STAGE_SETUP_OPEN(F)             \
  KIT_BEGIN(F);                         \
  KIT_FRAME_OPEN(STAGE_KEEP_S0_LAYOUT); \
  kit::reg(R_S0) = kit::reg(R_A0)
#define STAGE_SETUP_CLOSE()             \
  KIT_FRAME_RETURN();                   \
  KIT_END()

template <typename... Words>
inline void stage_area_arguments(Words... words) {
  static_assert(sizeof...(Words) <= 7, "a1 to t3 at most");
  static constexpr int REGISTERS[] = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
  const u32 values[] = {0u, static_cast<u32>(words)...};
  kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  for (u32 i = 0; i < sizeof...(Words); ++i) kit::reg(REGISTERS[i]) = values[i + 1];
}

// stage_data_entry: overlay data the module registers as code. The game never enters it; the
// words are not translated, so entering one reports the entry as an untranslated instruction
// (counted, execution goes on) and returns.
#define STAGE_DATA_ENTRY(F)                                                  \
  KIT_BODY(F) {                                                              \
    KIT_ENTER(F);                                                            \
    psp_unimplemented_instruction(F::address, "overlay data");               \
    KIT_RETURN();                                                            \
  }

// The same for overlay data whose words decode as a call: the module also registers the word
// after that "call" as its resume entry E, which reports itself the same way.
#define STAGE_DATA_ENTRY_RESUMING(F, E)                                      \
  KIT_ENTRIES(F, resume(E));                                                 \
  KIT_BODY(F) {                                                              \
    KIT_BEGIN(F);                                                            \
    psp_unimplemented_instruction(F::address, "overlay data");               \
    KIT_RETURN();                                                            \
    KIT_LABEL(E);                                                            \
    psp_unimplemented_instruction(E, "overlay data");                        \
    KIT_RETURN();                                                            \
    KIT_END();                                                               \
  }

// The same for overlay data whose words decode as two calls, resuming at E1 and E2.
#define STAGE_DATA_ENTRY_RESUMING_TWICE(F, E1, E2)                           \
  KIT_ENTRIES(F, resume(E1), resume(E2));                                    \
  KIT_BODY(F) {                                                              \
    KIT_BEGIN(F);                                                            \
    psp_unimplemented_instruction(F::address, "overlay data");               \
    KIT_RETURN();                                                            \
    KIT_LABEL(E1);                                                           \
    psp_unimplemented_instruction(E1, "overlay data");                       \
    KIT_RETURN();                                                            \
    KIT_LABEL(E2);                                                           \
    psp_unimplemented_instruction(E2, "overlay data");                       \
    KIT_RETURN();                                                            \
    KIT_END();                                                               \
  }
