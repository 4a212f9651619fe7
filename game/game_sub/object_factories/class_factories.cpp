// One factory per managed-object class code: each takes the class's storage from the
// ObjectManager's heap, zero-fills it, constructs it (itself, or through the class's own
// constructor in the module that holds it), numbers it with its class code and binds it to one
// of the manager's model sets. The object comes back unlisted and not alive: its spawner
// initialises and lists it. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/object_factories/object_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/area_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/managed_class11.h"
#include "game_records/game_sub/managed_class12.h"
#include "game_records/game_sub/managed_class34.h"

namespace game::game_sub {
namespace {

constexpr u32 FACTORY_ALIGNMENT = 16;
constexpr u32 NO_KEY = 255;                       // class 0x07: the default set

}  // namespace

// Every factory keeps the manager it was given (A, serial counter and model sets) in s0, the
// block and then the object in s1, the manager of OBJECT_MANAGER_PTR (M, whose heap it takes
// from) in s2 and its a1 in s3; new_managed_class01 also its a2 in s4. 32-byte frame: s0 +0,
// s1 +4, s2 +8, s3 +12, s4 +16, ra +20. The calls have no registered return entries.

constexpr kit::frame_layout FACTORY_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 20}}};
constexpr kit::frame_layout FACTORY_FRAME_KEEPING_A2{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};

// block = heap_alloc(M heap, size, 16), nothing more when 0; memset(block, 0, size);
// v0 = managed_object_placement(size, block).
#define FACTORY_MAKE_(F, SIZE, FRAME, KEEP)                    \
  KIT_BEGIN(F);                                                \
  KIT_FRAME_OPEN(FRAME);                                       \
  KEEP                                                         \
  kit::reg(R_S0) = kit::reg(R_A0);                             \
  kit::reg(R_S3) = kit::reg(R_A1);                             \
  kit::reg(R_S2) = psp_load_u32(OBJECT_MANAGER_PTR);           \
  kit::reg(R_A0) = kit::reg(R_S2) + OBJECT_MANAGER_HEAP;       \
  kit::reg(R_A1) = (SIZE);                                     \
  kit::reg(R_A2) = FACTORY_ALIGNMENT;                          \
  KIT_CALL_NOADDR(1, eboot::heap_alloc);                       \
  kit::reg(R_S1) = kit::reg(R_V0);                             \
  if (kit::reg(R_S1) == 0) goto factory_done;                  \
  kit::reg(R_A0) = kit::reg(R_S1);                             \
  kit::reg(R_A1) = 0;                                          \
  kit::reg(R_A2) = (SIZE);                                     \
  KIT_CALL_NOADDR(2, eboot::memset);                           \
  kit::reg(R_A0) = (SIZE);                                     \
  kit::reg(R_A1) = kit::reg(R_S1);                             \
  KIT_CALL_NOADDR(3, managed_object_placement)
#define FACTORY_MAKE(F, SIZE) FACTORY_MAKE_(F, SIZE, FACTORY_FRAME, )
#define FACTORY_MAKE_KEEPING_A2(F, SIZE) \
  FACTORY_MAKE_(F, SIZE, FACTORY_FRAME_KEEPING_A2, kit::reg(R_S4) = kit::reg(R_A2);)

// A null object gives the block back and returns 0; otherwise the object lives in s1.
#define FACTORY_KEEP()                                   \
  if (kit::reg(R_V0) == 0) {                             \
    kit::reg(R_A0) = kit::reg(R_S2) + OBJECT_MANAGER_HEAP; \
    kit::reg(R_A1) = kit::reg(R_S1);                     \
    KIT_CALL_NOADDR(5, eboot::heap_free);                \
    kit::reg(R_S1) = 0;                                  \
    goto factory_result;                                 \
  }                                                      \
  kit::reg(R_S1) = kit::reg(R_V0)

// The base constructor, then the class's own table (and its extra stores, on the object in v0).
#define FACTORY_CONSTRUCT_WITH(VTABLE, EXTRA)            \
  if (kit::reg(R_V0) != 0) {                             \
    kit::reg(R_A0) = kit::reg(R_V0);                     \
    KIT_CALL_NOADDR(4, managed_object_construct);        \
    psp_store_u32(kit::reg(R_V0), (VTABLE));             \
    EXTRA                                                \
  }                                                      \
  FACTORY_KEEP()
#define FACTORY_CONSTRUCT(VTABLE) FACTORY_CONSTRUCT_WITH(VTABLE, )

// The class's own constructor (a0 = the placed block; v0 the object or 0): by guest address in
// another module, whichever overlay holds that address at the time.
#define FACTORY_CONSTRUCT_BY(CONSTRUCTOR)                \
  if (kit::reg(R_V0) != 0) {                             \
    kit::reg(R_A0) = kit::reg(R_V0);                     \
    KIT_CALL_TO_NOADDR(4, (CONSTRUCTOR));                \
  }                                                      \
  FACTORY_KEEP()
#define FACTORY_CONSTRUCT_IN_MODULE(CONSTRUCTOR)         \
  if (kit::reg(R_V0) != 0) {                             \
    kit::reg(R_A0) = kit::reg(R_V0);                     \
    KIT_CALL_NOADDR(4, CONSTRUCTOR);                     \
  }                                                      \
  FACTORY_KEEP()

// id = class code << 24 | the low 24 bits of A's serial counter, which moves on by one.
#define FACTORY_NUMBER(CODE)                                                              \
  do {                                                                                    \
    const u32 serial = psp_load_u32(kit::reg(R_S0) + OBJECT_MANAGER_SERIAL);             \
    psp_store_u32(kit::reg(R_S0) + OBJECT_MANAGER_SERIAL, serial + 1);                   \
    psp_store_u32(kit::reg(R_S1) + MANAGED_OBJECT_ID, (serial & 0xFFFFFF) | ((CODE) << 24)); \
  } while (0)

// The area set of a kind: the low byte of record_halfword2_match's index, unchecked, as in the
// game (its callers make objects only for kinds whose set is loaded).
#define FACTORY_BIND_AREA(N, KEY)                                                              \
  do {                                                                                         \
    kit::reg(R_A1) = (KEY);                                                                    \
    kit::reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);                                        \
    KIT_CALL_NOADDR(N, eboot::record_halfword2_match);                                         \
    KIT_CALL_NOADDR_WITH(N##7, managed_object_bind_tables, kit::reg(R_S1), kit::reg(R_S0) + OBJECT_MANAGER_SET2_MODELS + MODEL_SET_MODEL_SIZE * (kit::reg(R_V0) & 0xFF), \
                 kit::reg(R_S0) + OBJECT_MANAGER_SET2_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (kit::reg(R_V0) & 0xFF), \
                 kit::reg(R_S0) + OBJECT_MANAGER_SET2_DRAWS + MODEL_SET_THIRD_SIZE * (kit::reg(R_V0) & 0xFF)); \
  } while (0)

// v0 = the object (0 when the block came back).
// The close restores what the open saved (s4 too for the a2 keepers).
#define FACTORY_DONE()                  \
  factory_result:                       \
  kit::reg(R_V0) = kit::reg(R_S1);      \
  factory_done:                         \
  KIT_FRAME_RETURN();                   \
  KIT_END()

// 0x09c2d490 new_managed_class00: 960 bytes, table 0x089bdb70, the default set.
KIT_ENTRIES(new_managed_class00);
KIT_BODY(new_managed_class00) {
  FACTORY_MAKE(new_managed_class00, 960);
  FACTORY_CONSTRUCT(0x089BDB70);
  FACTORY_NUMBER(0x00);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2d5c0 new_managed_class01: 96 bytes, table 0x089bdb98, common set a1, or the area set of a1
// when a2 is 1.
KIT_ENTRIES(new_managed_class01);
KIT_BODY(new_managed_class01) {
  FACTORY_MAKE_KEEPING_A2(new_managed_class01, 96);
  FACTORY_CONSTRUCT(0x089BDB98);
  FACTORY_NUMBER(0x01);
  if ((kit::reg(R_S4) & 0xFF) == 1) {
    FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  } else {
    KIT_CALL_NOADDR_WITH(8, managed_object_bind_tables, kit::reg(R_S1),
                         kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * ((kit::reg(R_S3) & 0xFF)),
                         kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * ((kit::reg(R_S3) & 0xFF)),
                         kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * ((kit::reg(R_S3) & 0xFF)));
  }
  FACTORY_DONE();
}

// 0x09c2d8e8 new_managed_class03: 208 bytes, table 0x089bdbe8, the default set.
KIT_ENTRIES(new_managed_class03);
KIT_BODY(new_managed_class03) {
  FACTORY_MAKE(new_managed_class03, 208);
  FACTORY_CONSTRUCT(0x089BDBE8);
  FACTORY_NUMBER(0x03);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2da20 new_managed_class04: 688 bytes, table 0x089bdc10, the area set of a1.
KIT_ENTRIES(new_managed_class04);
KIT_BODY(new_managed_class04) {
  FACTORY_MAKE(new_managed_class04, 688);
  FACTORY_CONSTRUCT(0x089BDC10);
  FACTORY_NUMBER(0x04);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c2db98 new_managed_class05: 880 bytes, table 0x089bdc38, common set 1.
KIT_ENTRIES(new_managed_class05);
KIT_BODY(new_managed_class05) {
  FACTORY_MAKE(new_managed_class05, 880);
  FACTORY_CONSTRUCT(0x089BDC38);
  FACTORY_NUMBER(0x05);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (1));
  FACTORY_DONE();
}

// 0x09c2dcd0 new_managed_class06: 496 bytes, table 0x089bdc60, the default set.
KIT_ENTRIES(new_managed_class06);
KIT_BODY(new_managed_class06) {
  FACTORY_MAKE(new_managed_class06, 496);
  FACTORY_CONSTRUCT(0x089BDC60);
  FACTORY_NUMBER(0x06);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2de08 new_managed_class07: 208 bytes, table 0x089bdc88, the default set for a1 = 255, else
// the area set of a1.
KIT_ENTRIES(new_managed_class07);
KIT_BODY(new_managed_class07) {
  FACTORY_MAKE(new_managed_class07, 208);
  FACTORY_CONSTRUCT(0x089BDC88);
  FACTORY_NUMBER(0x07);
  if ((kit::reg(R_S3) & 0xFF) == NO_KEY) {
    KIT_CALL_NOADDR_WITH(8, managed_object_bind_tables, kit::reg(R_S1),
                         kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                         kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                         kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  } else {
    FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  }
  FACTORY_DONE();
}

// 0x09c2dfc8 new_managed_class08: 608 bytes, table 0x089bdcb0, the default set.
KIT_ENTRIES(new_managed_class08);
KIT_BODY(new_managed_class08) {
  FACTORY_MAKE(new_managed_class08, 608);
  FACTORY_CONSTRUCT(0x089BDCB0);
  FACTORY_NUMBER(0x08);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2e100 new_managed_class09: 112 bytes, table 0x089bdcd8, no set.
KIT_ENTRIES(new_managed_class09);
KIT_BODY(new_managed_class09) {
  FACTORY_MAKE(new_managed_class09, 112);
  FACTORY_CONSTRUCT(0x089BDCD8);
  FACTORY_NUMBER(0x09);
  FACTORY_DONE();
}

// 0x09c2e208 new_managed_class0a: 224 bytes, table 0x089bdd00, the default set.
KIT_ENTRIES(new_managed_class0a);
KIT_BODY(new_managed_class0a) {
  FACTORY_MAKE(new_managed_class0a, 224);
  FACTORY_CONSTRUCT(0x089BDD00);
  FACTORY_NUMBER(0x0A);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2e340 new_managed_class0b: 112 bytes, table 0x089bdd28, the default set.
KIT_ENTRIES(new_managed_class0b);
KIT_BODY(new_managed_class0b) {
  FACTORY_MAKE(new_managed_class0b, 112);
  FACTORY_CONSTRUCT(0x089BDD28);
  FACTORY_NUMBER(0x0B);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2e478 new_managed_class0c: 544 bytes, table 0x089bdd50, the default set.
KIT_ENTRIES(new_managed_class0c);
KIT_BODY(new_managed_class0c) {
  FACTORY_MAKE(new_managed_class0c, 544);
  FACTORY_CONSTRUCT(0x089BDD50);
  FACTORY_NUMBER(0x0C);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2e5b0 new_managed_class0d: 752 bytes, table 0x089bdd78, the default set.
KIT_ENTRIES(new_managed_class0d);
KIT_BODY(new_managed_class0d) {
  FACTORY_MAKE(new_managed_class0d, 752);
  FACTORY_CONSTRUCT(0x089BDD78);
  FACTORY_NUMBER(0x0D);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2e6e8 new_managed_class0e: 576 bytes, table 0x089bdda0, the default set.
KIT_ENTRIES(new_managed_class0e);
KIT_BODY(new_managed_class0e) {
  FACTORY_MAKE(new_managed_class0e, 576);
  FACTORY_CONSTRUCT(0x089BDDA0);
  FACTORY_NUMBER(0x0E);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2e820 new_managed_class0f: 544 bytes, table 0x089bddc8, the default set.
KIT_ENTRIES(new_managed_class0f);
KIT_BODY(new_managed_class0f) {
  FACTORY_MAKE(new_managed_class0f, 544);
  FACTORY_CONSTRUCT(0x089BDDC8);
  FACTORY_NUMBER(0x0F);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2e958 new_managed_class10: 832 bytes, table 0x089bddf0, the default set.
KIT_ENTRIES(new_managed_class10);
KIT_BODY(new_managed_class10) {
  FACTORY_MAKE(new_managed_class10, 832);
  FACTORY_CONSTRUCT(0x089BDDF0);
  FACTORY_NUMBER(0x10);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2ea90 new_managed_class11: 448 bytes, table 0x089bde18, no set; +418 = 0.
KIT_ENTRIES(new_managed_class11);
KIT_BODY(new_managed_class11) {
  FACTORY_MAKE(new_managed_class11, 448);
  FACTORY_CONSTRUCT_WITH(0x089BDE18, {
    psp_store_u8(kit::reg(R_V0) + MANAGED_CLASS11_COLOUR_SET, 0);
  });
  FACTORY_NUMBER(0x11);
  FACTORY_DONE();
}

// 0x09c2eba0 new_managed_class12: 720 bytes, table 0x089bde40, the default set; the three words at
// 0x09a5f114 copied to +176 and again to +188.
KIT_ENTRIES(new_managed_class12);
KIT_BODY(new_managed_class12) {
  FACTORY_MAKE(new_managed_class12, 720);
  FACTORY_CONSTRUCT_WITH(0x089BDE40, {
    for (u32 k = 0; k < 12; k += 4) {
      psp_store_u32(kit::reg(R_V0) + MANAGED_CLASS12_HANDLER_A + k, psp_load_u32(NULL_MEMBER_POINTER + k));
      psp_store_u32(kit::reg(R_V0) + MANAGED_CLASS12_HANDLER_B + k, psp_load_u32(NULL_MEMBER_POINTER + k));
    }
  });
  FACTORY_NUMBER(0x12);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2ed18 new_managed_class13: 96 bytes, table 0x089bde68, the default set.
KIT_ENTRIES(new_managed_class13);
KIT_BODY(new_managed_class13) {
  FACTORY_MAKE(new_managed_class13, 96);
  FACTORY_CONSTRUCT(0x089BDE68);
  FACTORY_NUMBER(0x13);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2ee50 new_managed_class14: 768 bytes, table 0x089bde90, the default set.
KIT_ENTRIES(new_managed_class14);
KIT_BODY(new_managed_class14) {
  FACTORY_MAKE(new_managed_class14, 768);
  FACTORY_CONSTRUCT(0x089BDE90);
  FACTORY_NUMBER(0x14);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2ef88 new_managed_class15: 336 bytes, table 0x089bdeb8, the default set.
KIT_ENTRIES(new_managed_class15);
KIT_BODY(new_managed_class15) {
  FACTORY_MAKE(new_managed_class15, 336);
  FACTORY_CONSTRUCT(0x089BDEB8);
  FACTORY_NUMBER(0x15);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2f0c0 new_managed_class16: 160 bytes, table 0x089bdee0, the default set.
KIT_ENTRIES(new_managed_class16);
KIT_BODY(new_managed_class16) {
  FACTORY_MAKE(new_managed_class16, 160);
  FACTORY_CONSTRUCT(0x089BDEE0);
  FACTORY_NUMBER(0x16);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2f1f8 new_managed_class17: 208 bytes, table 0x089bdf08, the default set.
KIT_ENTRIES(new_managed_class17);
KIT_BODY(new_managed_class17) {
  FACTORY_MAKE(new_managed_class17, 208);
  FACTORY_CONSTRUCT(0x089BDF08);
  FACTORY_NUMBER(0x17);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2f330 new_managed_class18: 144 bytes, table 0x089bdf30, the default set.
KIT_ENTRIES(new_managed_class18);
KIT_BODY(new_managed_class18) {
  FACTORY_MAKE(new_managed_class18, 144);
  FACTORY_CONSTRUCT(0x089BDF30);
  FACTORY_NUMBER(0x18);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2f468 new_managed_class19: 736 bytes, table 0x089bdf58, the default set.
KIT_ENTRIES(new_managed_class19);
KIT_BODY(new_managed_class19) {
  FACTORY_MAKE(new_managed_class19, 736);
  FACTORY_CONSTRUCT(0x089BDF58);
  FACTORY_NUMBER(0x19);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2f5a0 new_managed_class1a: 96 bytes, table 0x089bdf80, the default set.
KIT_ENTRIES(new_managed_class1a);
KIT_BODY(new_managed_class1a) {
  FACTORY_MAKE(new_managed_class1a, 96);
  FACTORY_CONSTRUCT(0x089BDF80);
  FACTORY_NUMBER(0x1A);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2f6d8 new_managed_class1b: 496 bytes, table 0x089bdfa8, the default set.
KIT_ENTRIES(new_managed_class1b);
KIT_BODY(new_managed_class1b) {
  FACTORY_MAKE(new_managed_class1b, 496);
  FACTORY_CONSTRUCT(0x089BDFA8);
  FACTORY_NUMBER(0x1B);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2f810 new_managed_class1c: 1136 bytes, table 0x089bdfd0, no set.
KIT_ENTRIES(new_managed_class1c);
KIT_BODY(new_managed_class1c) {
  FACTORY_MAKE(new_managed_class1c, 1136);
  FACTORY_CONSTRUCT(0x089BDFD0);
  FACTORY_NUMBER(0x1C);
  FACTORY_DONE();
}

// 0x09c2f918 new_managed_class1d: 96 bytes, table 0x089bdff8, the default set.
KIT_ENTRIES(new_managed_class1d);
KIT_BODY(new_managed_class1d) {
  FACTORY_MAKE(new_managed_class1d, 96);
  FACTORY_CONSTRUCT(0x089BDFF8);
  FACTORY_NUMBER(0x1D);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2fa50 new_managed_class1e: 144 bytes, table 0x089be020, the AreaManager's pair.
KIT_ENTRIES(new_managed_class1e);
KIT_BODY(new_managed_class1e) {
  FACTORY_MAKE(new_managed_class1e, 144);
  FACTORY_CONSTRUCT(0x089BE020);
  FACTORY_NUMBER(0x1E);
  kit::reg(R_V1) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1), kit::reg(R_V1) + AREA_OBJECT_SECOND_MODEL, 0,
                       kit::reg(R_V1) + AREA_OBJECT_DRAW_RECORD);
  FACTORY_DONE();
}

// 0x09c2fb78 new_managed_class1f: 752 bytes, table 0x089be048, the default set.
KIT_ENTRIES(new_managed_class1f);
KIT_BODY(new_managed_class1f) {
  FACTORY_MAKE(new_managed_class1f, 752);
  FACTORY_CONSTRUCT(0x089BE048);
  FACTORY_NUMBER(0x1F);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2fcb0 new_managed_class20: 112 bytes, table 0x089bf1d4, the area set of 76.
KIT_ENTRIES(new_managed_class20);
KIT_BODY(new_managed_class20) {
  FACTORY_MAKE(new_managed_class20, 112);
  FACTORY_CONSTRUCT(0x089BF1D4);
  FACTORY_NUMBER(0x20);
  FACTORY_BIND_AREA(6, 76);
  FACTORY_DONE();
}

// 0x09c2fe20 new_managed_class21: 272 bytes, table 0x089be070; its creators bind the model.
KIT_ENTRIES(new_managed_class21);
KIT_BODY(new_managed_class21) {
  FACTORY_MAKE(new_managed_class21, 272);
  FACTORY_CONSTRUCT(0x089BE070);
  FACTORY_NUMBER(0x21);
  FACTORY_DONE();
}

// 0x09c30660 new_managed_class27: 320 bytes, table 0x089be098, the area set of a1.
KIT_ENTRIES(new_managed_class27);
KIT_BODY(new_managed_class27) {
  FACTORY_MAKE(new_managed_class27, 320);
  FACTORY_CONSTRUCT(0x089BE098);
  FACTORY_NUMBER(0x27);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c308e0 new_managed_class29: 880 bytes, table 0x089be0e8, the default set.
KIT_ENTRIES(new_managed_class29);
KIT_BODY(new_managed_class29) {
  FACTORY_MAKE(new_managed_class29, 880);
  FACTORY_CONSTRUCT(0x089BE0E8);
  FACTORY_NUMBER(0x29);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c30a18 new_managed_class2a: 192 bytes, table 0x089be110, the default set; the live class-0x2a
// count at 0x09d1a0b8 raised.
KIT_ENTRIES(new_managed_class2a);
KIT_BODY(new_managed_class2a) {
  FACTORY_MAKE(new_managed_class2a, 192);
  FACTORY_CONSTRUCT_WITH(0x089BE110, {
    psp_store_u8(CLASS2A_LIVE_COUNT, psp_load_u8(CLASS2A_LIVE_COUNT) + 1);
  });
  FACTORY_NUMBER(0x2A);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c30b60 new_managed_class2b: 112 bytes, table 0x089be138, common set 2.
KIT_ENTRIES(new_managed_class2b);
KIT_BODY(new_managed_class2b) {
  FACTORY_MAKE(new_managed_class2b, 112);
  FACTORY_CONSTRUCT(0x089BE138);
  FACTORY_NUMBER(0x2B);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (2),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (2),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (2));
  FACTORY_DONE();
}

// 0x09c30da0 new_managed_class2d: 208 bytes, table 0x089bb09c, the default set.
KIT_ENTRIES(new_managed_class2d);
KIT_BODY(new_managed_class2d) {
  FACTORY_MAKE(new_managed_class2d, 208);
  FACTORY_CONSTRUCT(0x089BB09C);
  FACTORY_NUMBER(0x2D);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c30ed8 new_managed_class2e: 224 bytes, table 0x089bb0c4, the default set.
KIT_ENTRIES(new_managed_class2e);
KIT_BODY(new_managed_class2e) {
  FACTORY_MAKE(new_managed_class2e, 224);
  FACTORY_CONSTRUCT(0x089BB0C4);
  FACTORY_NUMBER(0x2E);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c31010 new_managed_class2f: 208 bytes, table 0x089bb0ec, the default set.
KIT_ENTRIES(new_managed_class2f);
KIT_BODY(new_managed_class2f) {
  FACTORY_MAKE(new_managed_class2f, 208);
  FACTORY_CONSTRUCT(0x089BB0EC);
  FACTORY_NUMBER(0x2F);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c31148 new_managed_class30: 192 bytes, table 0x089bb114, the default set.
KIT_ENTRIES(new_managed_class30);
KIT_BODY(new_managed_class30) {
  FACTORY_MAKE(new_managed_class30, 192);
  FACTORY_CONSTRUCT(0x089BB114);
  FACTORY_NUMBER(0x30);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c31658 new_managed_class34: 752 bytes, table 0x089bdaf4, the default set; +736 = 0.
KIT_ENTRIES(new_managed_class34);
KIT_BODY(new_managed_class34) {
  FACTORY_MAKE(new_managed_class34, 752);
  FACTORY_CONSTRUCT_WITH(0x089BDAF4, {
    psp_store_u8(kit::reg(R_V0) + MANAGED_CLASS34_BYTE_736, 0);
  });
  FACTORY_NUMBER(0x34);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c33570 new_managed_class_nocode: 736 bytes, table 0x089be188, the default set; no id: +32
// stays 0 and the serial is not touched.
KIT_ENTRIES(new_managed_class_nocode);
KIT_BODY(new_managed_class_nocode) {
  FACTORY_MAKE(new_managed_class_nocode, 736);
  FACTORY_CONSTRUCT(0x089BE188);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c2ff28 new_managed_class22: 128 bytes, built by the constructor at 0x09d1b828 (em75), the
// area set of 75.
KIT_ENTRIES(new_managed_class22);
KIT_BODY(new_managed_class22) {
  FACTORY_MAKE(new_managed_class22, 128);
  FACTORY_CONSTRUCT_BY(0x09D1B828);
  FACTORY_NUMBER(0x22);
  FACTORY_BIND_AREA(6, 75);
  FACTORY_DONE();
}

// 0x09c30090 new_managed_class23: 160 bytes, built by the constructor at 0x09d1c878 (em75), the
// area set of a1.
KIT_ENTRIES(new_managed_class23);
KIT_BODY(new_managed_class23) {
  FACTORY_MAKE(new_managed_class23, 160);
  FACTORY_CONSTRUCT_BY(0x09D1C878);
  FACTORY_NUMBER(0x23);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c30208 new_managed_class24: 208 bytes, built by the constructor at 0x09d1d440 (em75), the
// area set of a1.
KIT_ENTRIES(new_managed_class24);
KIT_BODY(new_managed_class24) {
  FACTORY_MAKE(new_managed_class24, 208);
  FACTORY_CONSTRUCT_BY(0x09D1D440);
  FACTORY_NUMBER(0x24);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c30380 new_managed_class25: 208 bytes, built by the constructor at 0x09d1ecd8 (em75), the
// area set of a1.
KIT_ENTRIES(new_managed_class25);
KIT_BODY(new_managed_class25) {
  FACTORY_MAKE(new_managed_class25, 208);
  FACTORY_CONSTRUCT_BY(0x09D1ECD8);
  FACTORY_NUMBER(0x25);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c304f8 new_managed_class26: 128 bytes, built by the constructor at 0x09d21010 (em75), the
// area set of 76.
KIT_ENTRIES(new_managed_class26);
KIT_BODY(new_managed_class26) {
  FACTORY_MAKE(new_managed_class26, 128);
  FACTORY_CONSTRUCT_BY(0x09D21010);
  FACTORY_NUMBER(0x26);
  FACTORY_BIND_AREA(6, 76);
  FACTORY_DONE();
}

// 0x09c307d8 new_managed_class28: 160 bytes, built by the constructor at 0x09cb1438 (game_sub), no
// set.
KIT_ENTRIES(new_managed_class28);
KIT_BODY(new_managed_class28) {
  FACTORY_MAKE(new_managed_class28, 160);
  FACTORY_CONSTRUCT_IN_MODULE(class28_construct);
  FACTORY_NUMBER(0x28);
  FACTORY_DONE();
}

// 0x09c30c98 new_managed_class2c: 208 bytes, built by the constructor at 0x09af2500 (lobby_task),
// no set.
KIT_ENTRIES(new_managed_class2c);
KIT_BODY(new_managed_class2c) {
  FACTORY_MAKE(new_managed_class2c, 208);
  FACTORY_CONSTRUCT_BY(0x09AF2500);
  FACTORY_NUMBER(0x2C);
  FACTORY_DONE();
}

// 0x09c31280 new_managed_class31: 112 bytes, built by the constructor at 0x09cb8d38 (game_sub), the
// default set.
KIT_ENTRIES(new_managed_class31);
KIT_BODY(new_managed_class31) {
  FACTORY_MAKE(new_managed_class31, 112);
  FACTORY_CONSTRUCT_IN_MODULE(class31_construct);
  FACTORY_NUMBER(0x31);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c313b0 new_managed_class32: 112 bytes, built by the constructor at 0x09d34110 (em54), the
// area set of a1.
KIT_ENTRIES(new_managed_class32);
KIT_BODY(new_managed_class32) {
  FACTORY_MAKE(new_managed_class32, 112);
  FACTORY_CONSTRUCT_BY(0x09D34110);
  FACTORY_NUMBER(0x32);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c31528 new_managed_class33: 112 bytes, built by the constructor at 0x09aad318 (game_task),
// the default set.
KIT_ENTRIES(new_managed_class33);
KIT_BODY(new_managed_class33) {
  FACTORY_MAKE(new_managed_class33, 112);
  FACTORY_CONSTRUCT_BY(0x09AAD318);
  FACTORY_NUMBER(0x33);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c31790 new_managed_class35: 112 bytes, built by the constructor at 0x09aadf30 (game_task),
// the default set.
KIT_ENTRIES(new_managed_class35);
KIT_BODY(new_managed_class35) {
  FACTORY_MAKE(new_managed_class35, 112);
  FACTORY_CONSTRUCT_BY(0x09AADF30);
  FACTORY_NUMBER(0x35);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c318c0 new_managed_class36: 112 bytes, built by the constructor at 0x09d1a200 (em82, the
// monster slot's entry +0x80), the area set of a1.
KIT_ENTRIES(new_managed_class36);
KIT_BODY(new_managed_class36) {
  FACTORY_MAKE(new_managed_class36, 112);
  FACTORY_CONSTRUCT_BY(0x09D1A200);
  FACTORY_NUMBER(0x36);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c31a38 new_managed_class37: 128 bytes, built by the constructor at 0x09d1fe50 (em33), the
// area set of a1.
KIT_ENTRIES(new_managed_class37);
KIT_BODY(new_managed_class37) {
  FACTORY_MAKE(new_managed_class37, 128);
  FACTORY_CONSTRUCT_BY(0x09D1FE50);
  FACTORY_NUMBER(0x37);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c31bb0 new_managed_class38: 1072 bytes, built by the constructor at 0x09d21c10 (em75), the
// area set of a1.
KIT_ENTRIES(new_managed_class38);
KIT_BODY(new_managed_class38) {
  FACTORY_MAKE(new_managed_class38, 1072);
  FACTORY_CONSTRUCT_BY(0x09D21C10);
  FACTORY_NUMBER(0x38);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c31d28 new_managed_class39: 112 bytes, built by the constructor at 0x09d2b7c8 (em17), the
// default set.
KIT_ENTRIES(new_managed_class39);
KIT_BODY(new_managed_class39) {
  FACTORY_MAKE(new_managed_class39, 112);
  FACTORY_CONSTRUCT_BY(0x09D2B7C8);
  FACTORY_NUMBER(0x39);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c31e58 new_managed_class3a: 112 bytes, built by the constructor at 0x09aaeb08 (game_task),
// the area set of a1.
KIT_ENTRIES(new_managed_class3a);
KIT_BODY(new_managed_class3a) {
  FACTORY_MAKE(new_managed_class3a, 112);
  FACTORY_CONSTRUCT_BY(0x09AAEB08);
  FACTORY_NUMBER(0x3A);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c31fd0 new_managed_class3b: 96 bytes, built by the constructor at 0x09aaff88 (game_task), the
// area set of a1.
KIT_ENTRIES(new_managed_class3b);
KIT_BODY(new_managed_class3b) {
  FACTORY_MAKE(new_managed_class3b, 96);
  FACTORY_CONSTRUCT_BY(0x09AAFF88);
  FACTORY_NUMBER(0x3B);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c32148 new_managed_class3c: 128 bytes, built by the constructor at 0x09d226a0 (em75), the
// area set of a1.
KIT_ENTRIES(new_managed_class3c);
KIT_BODY(new_managed_class3c) {
  FACTORY_MAKE(new_managed_class3c, 128);
  FACTORY_CONSTRUCT_BY(0x09D226A0);
  FACTORY_NUMBER(0x3C);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c322c0 new_managed_class3d: 176 bytes, built by the constructor at 0x09d23178 (em75), the
// area set of a1.
KIT_ENTRIES(new_managed_class3d);
KIT_BODY(new_managed_class3d) {
  FACTORY_MAKE(new_managed_class3d, 176);
  FACTORY_CONSTRUCT_BY(0x09D23178);
  FACTORY_NUMBER(0x3D);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c32438 new_managed_class3e: 96 bytes, built by the constructor at 0x09d23bf8 (em75), the area
// set of a1.
KIT_ENTRIES(new_managed_class3e);
KIT_BODY(new_managed_class3e) {
  FACTORY_MAKE(new_managed_class3e, 96);
  FACTORY_CONSTRUCT_BY(0x09D23BF8);
  FACTORY_NUMBER(0x3E);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c325b0 new_managed_class3f: 112 bytes, built by the constructor at 0x09d244e0 (em75), the
// area set of a1.
KIT_ENTRIES(new_managed_class3f);
KIT_BODY(new_managed_class3f) {
  FACTORY_MAKE(new_managed_class3f, 112);
  FACTORY_CONSTRUCT_BY(0x09D244E0);
  FACTORY_NUMBER(0x3F);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c32728 new_managed_class40: 144 bytes, built by the constructor at 0x09d2f598 (em40), the
// area set of a1.
KIT_ENTRIES(new_managed_class40);
KIT_BODY(new_managed_class40) {
  FACTORY_MAKE(new_managed_class40, 144);
  FACTORY_CONSTRUCT_BY(0x09D2F598);
  FACTORY_NUMBER(0x40);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c328a0 new_managed_class41: 144 bytes, built by the constructor at 0x09d20530 (em33), the
// area set of a1.
KIT_ENTRIES(new_managed_class41);
KIT_BODY(new_managed_class41) {
  FACTORY_MAKE(new_managed_class41, 144);
  FACTORY_CONSTRUCT_BY(0x09D20530);
  FACTORY_NUMBER(0x41);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c32a18 new_managed_class42: 112 bytes, built by the constructor at 0x09d2b5a0 (em83), the
// area set of a1.
KIT_ENTRIES(new_managed_class42);
KIT_BODY(new_managed_class42) {
  FACTORY_MAKE(new_managed_class42, 112);
  FACTORY_CONSTRUCT_BY(0x09D2B5A0);
  FACTORY_NUMBER(0x42);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c32b90 new_managed_class43: 128 bytes, built by the constructor at 0x09d25da8 (em58), the
// area set of a1.
KIT_ENTRIES(new_managed_class43);
KIT_BODY(new_managed_class43) {
  FACTORY_MAKE(new_managed_class43, 128);
  FACTORY_CONSTRUCT_BY(0x09D25DA8);
  FACTORY_NUMBER(0x43);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c32d08 new_managed_class44: 96 bytes, built by the constructor at 0x09ab05d0 (game_task), the
// area set of a1.
KIT_ENTRIES(new_managed_class44);
KIT_BODY(new_managed_class44) {
  FACTORY_MAKE(new_managed_class44, 96);
  FACTORY_CONSTRUCT_BY(0x09AB05D0);
  FACTORY_NUMBER(0x44);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c32e80 new_managed_class45: 96 bytes, built by the constructor at 0x09d26900 (em58), the
// default set.
KIT_ENTRIES(new_managed_class45);
KIT_BODY(new_managed_class45) {
  FACTORY_MAKE(new_managed_class45, 96);
  FACTORY_CONSTRUCT_BY(0x09D26900);
  FACTORY_NUMBER(0x45);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_MODELS + MODEL_SET_MODEL_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_ANIMATORS + MODEL_SET_ANIMATOR_SIZE * (0),
                       kit::reg(R_S0) + OBJECT_MANAGER_SET1_DRAWS + MODEL_SET_THIRD_SIZE * (0));
  FACTORY_DONE();
}

// 0x09c32fd0 new_managed_class46: 112 bytes, built by the constructor at 0x09d2c4a8 (em83), the
// area set of a1.
KIT_ENTRIES(new_managed_class46);
KIT_BODY(new_managed_class46) {
  FACTORY_MAKE(new_managed_class46, 112);
  FACTORY_CONSTRUCT_BY(0x09D2C4A8);
  FACTORY_NUMBER(0x46);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c33148 new_managed_class47: 144 bytes, built by the constructor at 0x09d2bd10 (em17), the
// area set of a1.
KIT_ENTRIES(new_managed_class47);
KIT_BODY(new_managed_class47) {
  FACTORY_MAKE(new_managed_class47, 144);
  FACTORY_CONSTRUCT_BY(0x09D2BD10);
  FACTORY_NUMBER(0x47);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

// 0x09c332c0 new_managed_class48: 96 bytes, built by the constructor at 0x09ab0b30 (game_task),
// three null pointers.
KIT_ENTRIES(new_managed_class48);
KIT_BODY(new_managed_class48) {
  FACTORY_MAKE(new_managed_class48, 96);
  FACTORY_CONSTRUCT_BY(0x09AB0B30);
  FACTORY_NUMBER(0x48);
  KIT_CALL_NOADDR_WITH(7, managed_object_bind_tables, kit::reg(R_S1), 0, 0, 0);
  FACTORY_DONE();
}

// 0x09c333f8 new_managed_class49: 128 bytes, built by the constructor at 0x09d25370 (em75), the
// area set of a1.
KIT_ENTRIES(new_managed_class49);
KIT_BODY(new_managed_class49) {
  FACTORY_MAKE(new_managed_class49, 128);
  FACTORY_CONSTRUCT_BY(0x09D25370);
  FACTORY_NUMBER(0x49);
  FACTORY_BIND_AREA(6, kit::reg(R_S3) & 0xFF);
  FACTORY_DONE();
}

}  // namespace game::game_sub
