// The family methods of stage modules 000 to 099: each stage's address getters, constant
// queries, empty methods, descriptor accessors, word tables and overlay data registered as
// code, one line of the family's form each. A body other stages have at the same address is
// written once, in its host's namespace here, and game/shared_bodies.tsv gives it to them.
#include "game/kit/prelude.h"

#include "game/stages/common/stage_methods.h"
#include "kit_gen/stage183.h"

namespace game::stage000 {
// 0x09d63120 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D63230u)
}  // namespace game::stage000

namespace game::stage001 {
// 0x09d63248 psp_func_09D63248
STAGE_ADDRESS_GETTER(psp_func_09D63248, 0x09D635E0u)
// 0x09d63258 stage_table_word
STAGE_TABLE_WORD(psp_func_09D63258, 0x09D633E0u)
// 0x09d63278 psp_func_09D63278
STAGE_CONSTANT(psp_func_09D63278, 1u)
// 0x09d63280 psp_func_09D63280
STAGE_ADDRESS_GETTER(psp_func_09D63280, 0x09D63720u)
// 0x09d63290 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D63290)
// 0x09d63298 psp_func_09D63298
STAGE_ADDRESS_GETTER(psp_func_09D63298, 0x09D636C8u)
// 0x09d632a8 psp_func_09D632A8
STAGE_CONSTANT(psp_func_09D632A8, 1u)
// 0x09d632b0 psp_func_09D632B0
STAGE_CONSTANT(psp_func_09D632B0, 1u)
// 0x09d632b8 psp_func_09D632B8
STAGE_CONSTANT(psp_func_09D632B8, 1u)
// 0x09d632c0 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D632C0, 0x09d632d8)
// 0x09d632e8 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D632E8, 0x09d63300)
// 0x09d63310 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63310, 0x09d63328)
// 0x09d63338 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63338, 0x09d63350)
// 0x09d63408 psp_func_09D63408
STAGE_DATA_ENTRY(psp_func_09D63408)
// 0x09d63438 psp_func_09D63438
STAGE_DATA_ENTRY(psp_func_09D63438)
// 0x09d63630 psp_func_09D63630
STAGE_DATA_ENTRY(psp_func_09D63630)
// 0x09d63680 psp_func_09D63680
STAGE_DATA_ENTRY(psp_func_09D63680)
// 0x09d6368c psp_func_09D6368C
STAGE_DATA_ENTRY(psp_func_09D6368C)
// 0x09d63698 psp_func_09D63698
STAGE_DATA_ENTRY(psp_func_09D63698)
}  // namespace game::stage001

namespace game::stage002 {
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63400u)
// 0x09d63180 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D63180)
// 0x09d63188 psp_func_09D63188
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D634A8u)
// 0x09d63198 psp_func_09D63198
STAGE_CONSTANT(psp_func_09D63198, 1u)
// 0x09d631a0 psp_func_09D631A0
STAGE_CONSTANT(psp_func_09D631A0, 1u)
// 0x09d631a8 psp_func_09D631A8
STAGE_CONSTANT(psp_func_09D631A8, 1u)
// 0x09d631b0 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D631B0, 0x09d631c8)
// 0x09d631d8 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D631D8, 0x09d631f0)
// 0x09d63200 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63200, 0x09d63218)
// 0x09d63228 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63228, 0x09d63240)
// 0x09d63288 psp_func_09D63288
STAGE_DATA_ENTRY(psp_func_09D63288)
// 0x09d632b8 psp_func_09D632B8
STAGE_DATA_ENTRY(psp_func_09D632B8)
// 0x09d633c0 psp_func_09D633C0
STAGE_DATA_ENTRY(psp_func_09D633C0)
// 0x09d63450 psp_func_09D63450
STAGE_DATA_ENTRY(psp_func_09D63450)
// 0x09d634d0 psp_func_09D634D0
STAGE_DATA_ENTRY(psp_func_09D634D0)
}  // namespace game::stage002

namespace game::stage003 {
// 0x09d63158 psp_func_09D63158
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D633B0u)
// 0x09d63168 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D63168)
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D634E0u)
// 0x09d63180 psp_func_09D63180
STAGE_CONSTANT(psp_func_09D63180, 1u)
// 0x09d63188 psp_func_09D63188
STAGE_CONSTANT(psp_func_09D63188, 1u)
// 0x09d63190 psp_func_09D63190
STAGE_CONSTANT(psp_func_09D63190, 1u)
// 0x09d63198 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63198, 0x09d631b0)
// 0x09d631c0 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D631C0, 0x09d631d8)
// 0x09d631e8 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D631E8, 0x09d63200)
// 0x09d63210 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63210, 0x09d63228)
// 0x09d634c0 psp_func_09D634C0
STAGE_DATA_ENTRY(psp_func_09D634C0)
}  // namespace game::stage003

namespace game::stage004 {
// 0x09d63278 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63278, 0x09D635F0u)
// 0x09d63288 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D63288)
// 0x09d63290 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63290, 0x09D63728u)
// 0x09d632a0 stage_query_a
STAGE_CONSTANT(psp_func_09D632A0, 1u)
// 0x09d632b8 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D632B8, 0x09d632d0)
// 0x09d632e0 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D632E0, 0x09d632f8)
// 0x09d63308 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63308, 0x09d63320)
// 0x09d63330 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63330, 0x09d63348)
}  // namespace game::stage004

namespace game::stage005 {
// 0x09d63278 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63278, 0x09D63520u)
// 0x09d63290 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63290, 0x09D63608u)
// 0x09d63390 psp_func_09D63390
STAGE_DATA_ENTRY(psp_func_09D63390)
// 0x09d63570 psp_func_09D63570
STAGE_DATA_ENTRY(psp_func_09D63570)
// 0x09d635d0 psp_func_09D635D0
STAGE_DATA_ENTRY(psp_func_09D635D0)
// 0x09d635f0 psp_func_09D635F0
STAGE_DATA_ENTRY(psp_func_09D635F0)
// 0x09d635f8 psp_func_09D635F8
STAGE_DATA_ENTRY(psp_func_09D635F8)
}  // namespace game::stage005

namespace game::stage006 {
// 0x09d63168 psp_func_09D63168
STAGE_ADDRESS_GETTER(psp_func_09D63168, 0x09D632B8u)
// 0x09d63178 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D63178)
// 0x09d63180 psp_func_09D63180
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63398u)
// 0x09d63198 psp_func_09D63198
STAGE_CONSTANT(psp_func_09D63198, 0u)
// 0x09d631a0 psp_func_09D631A0
STAGE_CONSTANT(psp_func_09D631A0, 0u)
// 0x09d631a8 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D631A8, 0x09d631c0)
// 0x09d631d0 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D631D0, 0x09d631e8)
// 0x09d631f8 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D631F8, 0x09d63210)
// 0x09d63220 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63220, 0x09d63238)
// 0x09d63350 psp_func_09D63350
STAGE_DATA_ENTRY(psp_func_09D63350)
// 0x09d6335c psp_func_09D6335C
STAGE_DATA_ENTRY(psp_func_09D6335C)
// 0x09d63368 psp_func_09D63368
STAGE_DATA_ENTRY(psp_func_09D63368)
// 0x09d63370 psp_func_09D63370
STAGE_DATA_ENTRY(psp_func_09D63370)
}  // namespace game::stage006

namespace game::stage007 {
// 0x09d63158 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D63350u)
// 0x09d63170 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63420u)
// 0x09d63188 psp_func_09D63188
STAGE_CONSTANT(psp_func_09D63188, 0u)
// 0x09d63190 psp_func_09D63190
STAGE_CONSTANT(psp_func_09D63190, 0u)
// 0x09d633d0 psp_func_09D633D0
STAGE_DATA_ENTRY(psp_func_09D633D0)
// 0x09d633f0 psp_func_09D633F0
STAGE_DATA_ENTRY(psp_func_09D633F0)
// 0x09d63410 psp_func_09D63410
STAGE_DATA_ENTRY(psp_func_09D63410)
}  // namespace game::stage007

namespace game::stage008 {
// 0x09d63120 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D632F0u)
// 0x09d63190 stage_object_delete
STAGE_EMPTY_METHOD(psp_func_09D63190)
// 0x09d63198 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D63398u)
// 0x09d631b0 psp_func_09D631B0
STAGE_CONSTANT(psp_func_09D631B0, 0u)
// 0x09d631b8 psp_func_09D631B8
STAGE_CONSTANT(psp_func_09D631B8, 0u)
// 0x09d631c0 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D631C0, 0x09d631d8)
// 0x09d631e8 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D631E8, 0x09d63200)
// 0x09d63210 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63210, 0x09d63228)
// 0x09d63238 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63238, 0x09d63250)
// 0x09d63360 psp_func_09D63360
STAGE_DATA_ENTRY(psp_func_09D63360)
// 0x09d63364 psp_func_09D63364
STAGE_DATA_ENTRY(psp_func_09D63364)
}  // namespace game::stage008

namespace game::stage009 {
// 0x09d631d8 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D631D8, 0x09D63370u)
// 0x09d631e8 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D631E8)
// 0x09d631f0 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D631F0, 0x09D63410u)
// 0x09d63200 stage_query_a
STAGE_CONSTANT(psp_func_09D63200, 1u)
// 0x09d63208 stage_query_b
STAGE_CONSTANT(psp_func_09D63208, 1u)
// 0x09d63210 stage_query_c
STAGE_CONSTANT(psp_func_09D63210, 1u)
// 0x09d63218 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63218, 0x09d63230)
// 0x09d63240 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63240, 0x09d63258)
// 0x09d63268 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63268, 0x09d63280)
// 0x09d63290 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63290, 0x09d632a8)
}  // namespace game::stage009

namespace game::stage010 {
// 0x09d63158 psp_func_09D63158
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D63468u)
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D634D0u)
}  // namespace game::stage010

namespace game::stage011 {
// 0x09d63180 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D632B8u)
// 0x09d63380 psp_func_09D63380
STAGE_DATA_ENTRY(psp_func_09D63380)
}  // namespace game::stage011

namespace game::stage012 {
// 0x09d631a8 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D631A8, 0x09D633B0u)
// 0x09d631b8 stage_object_delete
STAGE_EMPTY_METHOD(psp_func_09D631B8)
// 0x09d631c0 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D631C0, 0x09D63410u)
// 0x09d631d0 psp_func_09D631D0
STAGE_CONSTANT(psp_func_09D631D0, 1u)
// 0x09d631d8 psp_func_09D631D8
STAGE_CONSTANT(psp_func_09D631D8, 0u)
// 0x09d631e0 psp_func_09D631E0
STAGE_CONSTANT(psp_func_09D631E0, 0u)
// 0x09d631e8 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D631E8, 0x09d63200)
// 0x09d63210 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63210, 0x09d63228)
// 0x09d63238 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63238, 0x09d63250)
// 0x09d63260 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63260, 0x09d63278)
}  // namespace game::stage012

namespace game::stage013 {
// 0x09d633a8 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D633A8, 0x09D63810u)
// 0x09d633b8 stage_object_delete
STAGE_EMPTY_METHOD(psp_func_09D633B8)
// 0x09d633c0 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D633C0, 0x09D638B0u)
// 0x09d635b0 psp_func_09D635B0
STAGE_CONSTANT(psp_func_09D635B0, 1u)
// 0x09d635b8 psp_func_09D635B8
STAGE_CONSTANT(psp_func_09D635B8, 0u)
// 0x09d635c0 psp_func_09D635C0
STAGE_CONSTANT(psp_func_09D635C0, 0u)
// 0x09d635c8 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D635C8, 0x09d635e0)
// 0x09d635f0 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D635F0, 0x09d63608)
// 0x09d63618 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63618, 0x09d63630)
// 0x09d63640 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63640, 0x09d63658)
// 0x09d63688 psp_func_09D63688
STAGE_DATA_ENTRY(psp_func_09D63688)
// 0x09d636b8 psp_func_09D636B8
STAGE_DATA_ENTRY(psp_func_09D636B8)
// 0x09d63890 psp_func_09D63890
STAGE_DATA_ENTRY(psp_func_09D63890)
// 0x09d63898 psp_func_09D63898
STAGE_DATA_ENTRY(psp_func_09D63898)
}  // namespace game::stage013

namespace game::stage014 {
// 0x09d63168 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63168, 0x09D63340u)
// 0x09d63180 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63330u)
}  // namespace game::stage014

namespace game::stage015 {
// 0x09d63120 psp_func_09D63120
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D632C8u)
// 0x09d63138 psp_func_09D63138
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D633A0u)
// 0x09d63148 stage_return_one
STAGE_CONSTANT(psp_func_09D63148, 1u)
// 0x09d63150 psp_func_09D63150
STAGE_CONSTANT(psp_func_09D63150, 0u)
// 0x09d63158 psp_func_09D63158
STAGE_CONSTANT(psp_func_09D63158, 0u)
// 0x09d63160 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63160, 0x09d63178)
// 0x09d63188 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63188, 0x09d631a0)
// 0x09d631b0 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D631B0, 0x09d631c8)
// 0x09d631d8 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D631D8, 0x09d631f0)
}  // namespace game::stage015

namespace game::stage016 {
// 0x09d631b0 psp_func_09D631B0
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D63448u)
// 0x09d631e0 psp_func_09D631E0
STAGE_CONSTANT(psp_func_09D631E0, 1u)
// 0x09d631e8 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D631E8, 0x09D63510u)
// 0x09d631f8 stage_object_delete
STAGE_EMPTY_METHOD(psp_func_09D631F8)
// 0x09d63200 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63200, 0x09D634E8u)
// 0x09d63218 psp_func_09D63218
STAGE_CONSTANT(psp_func_09D63218, 1u)
// 0x09d63220 psp_func_09D63220
STAGE_CONSTANT(psp_func_09D63220, 0u)
// 0x09d63228 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63228, 0x09d63240)
// 0x09d63250 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63250, 0x09d63268)
// 0x09d63278 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63278, 0x09d63290)
// 0x09d632a0 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D632A0, 0x09d632b8)
}  // namespace game::stage016

namespace game::stage017 {
// 0x09d63120 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D634B0u)
// 0x09d63138 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63550u)
// 0x09d63348 psp_func_09D63348
STAGE_CONSTANT(psp_func_09D63348, 1u)
// 0x09d63350 psp_func_09D63350
STAGE_CONSTANT(psp_func_09D63350, 0u)
// 0x09d63358 psp_func_09D63358
STAGE_CONSTANT(psp_func_09D63358, 0u)
// 0x09d63360 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63360, 0x09d63378)
// 0x09d63388 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63388, 0x09d633a0)
// 0x09d633b0 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D633B0, 0x09d633c8)
// 0x09d633d8 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D633D8, 0x09d633f0)
// 0x09d63540 psp_func_09D63540
STAGE_DATA_ENTRY(psp_func_09D63540)
}  // namespace game::stage017

namespace game::stage018 {
// 0x09d63158 psp_func_09D63158
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D63470u)
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D635D8u)
// 0x09d63430 psp_func_09D63430
STAGE_DATA_ENTRY(psp_func_09D63430)
// 0x09d634e8 psp_func_09D634E8
STAGE_DATA_ENTRY(psp_func_09D634E8)
// 0x09d635a0 psp_func_09D635A0
STAGE_DATA_ENTRY(psp_func_09D635A0)
}  // namespace game::stage018

namespace game::stage019 {
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D63500u)
// 0x09d631a8 stage_table_word
STAGE_TABLE_WORD(psp_func_09D631A8, 0x09D63370u)
// 0x09d631c8 psp_func_09D631C8
STAGE_CONSTANT(psp_func_09D631C8, 1u)
// 0x09d631d0 psp_func_09D631D0
STAGE_ADDRESS_GETTER(psp_func_09D631D0, 0x09D637B0u)
// 0x09d631e0 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D631E0)
// 0x09d631e8 psp_func_09D631E8
STAGE_ADDRESS_GETTER(psp_func_09D631E8, 0x09D63670u)
// 0x09d631f8 psp_func_09D631F8
STAGE_CONSTANT(psp_func_09D631F8, 1u)
// 0x09d63210 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63210, 0x09d63228)
// 0x09d63238 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63238, 0x09d63250)
// 0x09d63260 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63260, 0x09d63278)
// 0x09d63288 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63288, 0x09d632a0)
// 0x09d635c0 psp_func_09D635C0
STAGE_DATA_ENTRY(psp_func_09D635C0)
// 0x09d63620 psp_func_09D63620
STAGE_DATA_ENTRY(psp_func_09D63620)
// 0x09d63640 psp_func_09D63640
STAGE_DATA_ENTRY(psp_func_09D63640)
// 0x09d636e0 psp_func_09D636E0
STAGE_DATA_ENTRY(psp_func_09D636E0)
}  // namespace game::stage019

namespace game::stage020 {
// 0x09d63150 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63150, 0x09D633B0u)
// 0x09d63160 stage_object_delete
STAGE_EMPTY_METHOD(psp_func_09D63160)
// 0x09d63168 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63168, 0x09D63450u)
// 0x09d63178 psp_func_09D63178
STAGE_CONSTANT(psp_func_09D63178, 1u)
// 0x09d63180 psp_func_09D63180
STAGE_CONSTANT(psp_func_09D63180, 0u)
// 0x09d63190 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63190, 0x09d631a8)
// 0x09d631b8 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D631B8, 0x09d631d0)
// 0x09d631e0 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D631E0, 0x09d631f8)
// 0x09d63208 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63208, 0x09d63220)
}  // namespace game::stage020

namespace game::stage021 {
// 0x09d63118 stage_noop_method
STAGE_EMPTY_METHOD(psp_func_09D63118)
// 0x09d63358 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63358, 0x09D63680u)
// 0x09d63368 stage_spawn_param_get
STAGE_TABLE_WORD(psp_func_09D63368, 0x09D634D8u)
// 0x09d63388 stage_spawn_count
STAGE_CONSTANT(psp_func_09D63388, 1u)
// 0x09d63390 stage_spawn_records_get
STAGE_ADDRESS_GETTER(psp_func_09D63390, 0x09D637B0u)
// 0x09d633a0 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D633A0)
// 0x09d633a8 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D633A8, 0x09D63748u)
// 0x09d633b8 stage_query_a
STAGE_CONSTANT(psp_func_09D633B8, 1u)
// 0x09d633c0 stage_query_b
STAGE_CONSTANT(psp_func_09D633C0, 0u)
// 0x09d633c8 stage_query_c
STAGE_CONSTANT(psp_func_09D633C8, 0u)
// 0x09d633d0 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D633D0, 0x09d633e8)
// 0x09d633f8 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D633F8, 0x09d63410)
// 0x09d63420 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63420, 0x09d63438)
// 0x09d63448 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63448, 0x09d63460)
}  // namespace game::stage021

namespace game::stage022 {
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D633F0u)
// 0x09d631a8 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D631A8)
// 0x09d631b0 psp_func_09D631B0
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D634B0u)
// 0x09d631c0 stage_return_one
STAGE_CONSTANT(psp_func_09D631C0, 1u)
// 0x09d631c8 psp_func_09D631C8
STAGE_CONSTANT(psp_func_09D631C8, 0u)
// 0x09d631d0 psp_func_09D631D0
STAGE_CONSTANT(psp_func_09D631D0, 0u)
// 0x09d631d8 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D631D8, 0x09d631f0)
// 0x09d63200 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63200, 0x09d63218)
// 0x09d63228 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63228, 0x09d63240)
// 0x09d63250 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63250, 0x09d63268)
// 0x09d63290 psp_func_09D63290
STAGE_DATA_ENTRY(psp_func_09D63290)
// 0x09d632c0 psp_func_09D632C0
STAGE_DATA_ENTRY(psp_func_09D632C0)
}  // namespace game::stage022

namespace game::stage023 {
// 0x09d631f0 psp_func_09D631F0
STAGE_ADDRESS_GETTER(psp_func_09D631F0, 0x09D634D0u)
// 0x09d63200 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D63200)
// 0x09d63208 psp_func_09D63208
STAGE_ADDRESS_GETTER(psp_func_09D63208, 0x09D63578u)
// 0x09d63228 psp_func_09D63228
STAGE_CONSTANT(psp_func_09D63228, 0u)
// 0x09d63230 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63230, 0x09d63248)
// 0x09d63258 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63258, 0x09d63270)
// 0x09d63280 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63280, 0x09d63298)
// 0x09d632a8 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D632A8, 0x09d632c0)
// 0x09d63308 psp_func_09D63308
STAGE_DATA_ENTRY(psp_func_09D63308)
// 0x09d63338 psp_func_09D63338
STAGE_DATA_ENTRY(psp_func_09D63338)
}  // namespace game::stage023

namespace game::stage024 {
// 0x09d633dc psp_func_09D633DC
STAGE_DATA_ENTRY(psp_func_09D633DC)
// 0x09d633e8 psp_func_09D633E8
STAGE_DATA_ENTRY(psp_func_09D633E8)
}  // namespace game::stage024

namespace game::stage025 {
// 0x09d63198 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D63360u)
// 0x09d631b0 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D635E0u)
}  // namespace game::stage025

namespace game::stage026 {
// 0x09d63188 psp_func_09D63188
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D633E0u)
// 0x09d63198 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D63198)
// 0x09d631a0 psp_func_09D631A0
STAGE_ADDRESS_GETTER(psp_func_09D631A0, 0x09D63478u)
// 0x09d631b0 stage_return_one
STAGE_CONSTANT(psp_func_09D631B0, 1u)
// 0x09d631c0 psp_func_09D631C0
STAGE_CONSTANT(psp_func_09D631C0, 0u)
// 0x09d631c8 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D631C8, 0x09d631e0)
// 0x09d631f0 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D631F0, 0x09d63208)
// 0x09d63218 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63218, 0x09d63230)
// 0x09d63240 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63240, 0x09d63258)
// 0x09d63470 psp_func_09D63470
STAGE_DATA_ENTRY(psp_func_09D63470)
}  // namespace game::stage026

namespace game::stage027 {
// 0x09d63170 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63408u)
}  // namespace game::stage027

namespace game::stage028 {
// 0x09d63210 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63210, 0x09D63338u)
// 0x09d63220 stage_object_delete
STAGE_EMPTY_METHOD(psp_func_09D63220)
// 0x09d63228 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63228, 0x09D63418u)
// 0x09d63238 psp_func_09D63238
STAGE_CONSTANT(psp_func_09D63238, 1u)
// 0x09d63240 psp_func_09D63240
STAGE_CONSTANT(psp_func_09D63240, 0u)
// 0x09d63248 psp_func_09D63248
STAGE_CONSTANT(psp_func_09D63248, 0u)
// 0x09d63250 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63250, 0x09d63268)
// 0x09d63278 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63278, 0x09d63290)
// 0x09d632a0 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D632A0, 0x09d632b8)
// 0x09d632c8 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D632C8, 0x09d632e0)
// 0x09d63400 psp_func_09D63400
STAGE_DATA_ENTRY(psp_func_09D63400)
}  // namespace game::stage028

namespace game::stage029 {
// 0x09d63210 stage_return_zero
STAGE_CONSTANT(psp_func_09D63210, 0u)
}  // namespace game::stage029

namespace game::stage031 {
// 0x09d63158 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D632E8u)
// 0x09d63170 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D633A0u)
}  // namespace game::stage031

namespace game::stage032 {
// 0x09d631a8 psp_func_09D631A8
STAGE_ADDRESS_GETTER(psp_func_09D631A8, 0x09D634A0u)
// 0x09d631c0 psp_func_09D631C0
STAGE_ADDRESS_GETTER(psp_func_09D631C0, 0x09D63550u)
// 0x09d634f0 psp_func_09D634F0
STAGE_DATA_ENTRY(psp_func_09D634F0)
}  // namespace game::stage032

namespace game::stage033 {
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D633E8u)
// 0x09d63188 psp_func_09D63188
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D635E8u)
// 0x09d631a8 psp_func_09D631A8
STAGE_CONSTANT(psp_func_09D631A8, 0u)
}  // namespace game::stage033

namespace game::stage034 {
// 0x09d63180 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D633F0u)
// 0x09d63190 stage_third_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63190, 0x09D63290u)
// 0x09d631a0 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D631A0)
// 0x09d631a8 psp_func_09D631A8
STAGE_ADDRESS_GETTER(psp_func_09D631A8, 0x09D63620u)
// 0x09d631b8 psp_func_09D631B8
STAGE_CONSTANT(psp_func_09D631B8, 1u)
// 0x09d631d0 psp_func_09D631D0
STAGE_DESCRIPTOR_BYTE63(psp_func_09D631D0, 0x09d631e8)
// 0x09d631f8 psp_func_09D631F8
STAGE_DESCRIPTOR_WORD52(psp_func_09D631F8, 0x09d63210)
// 0x09d63220 psp_func_09D63220
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63220, 0x09d63238)
// 0x09d63248 psp_func_09D63248
STAGE_DESCRIPTOR_WORD56(psp_func_09D63248, 0x09d63260)
// 0x09d63280 psp_func_09D63280
STAGE_DATA_ENTRY(psp_func_09D63280)
// 0x09d632f0 psp_func_09D632F0
STAGE_DATA_ENTRY(psp_func_09D632F0)
// 0x09d63490 psp_func_09D63490
STAGE_DATA_ENTRY(psp_func_09D63490)
// 0x09d63530 psp_func_09D63530
STAGE_DATA_ENTRY(psp_func_09D63530)
}  // namespace game::stage034

namespace game::stage035 {
// 0x09d63158 psp_func_09D63158
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D63418u)
// 0x09d63168 psp_func_09D63168
STAGE_ADDRESS_GETTER(psp_func_09D63168, 0x09D63288u)
// 0x09d63180 psp_func_09D63180
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D634C0u)
// 0x09d632e8 psp_func_09D632E8
STAGE_DATA_ENTRY(psp_func_09D632E8)
}  // namespace game::stage035

namespace game::stage036 {
// 0x09d63240 psp_func_09D63240
STAGE_ADDRESS_GETTER(psp_func_09D63240, 0x09D63500u)
// 0x09d63250 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D63250)
// 0x09d63258 psp_func_09D63258
STAGE_ADDRESS_GETTER(psp_func_09D63258, 0x09D635E0u)
// 0x09d63268 stage_return_one
STAGE_CONSTANT(psp_func_09D63268, 1u)
// 0x09d63270 psp_func_09D63270
STAGE_CONSTANT(psp_func_09D63270, 0u)
// 0x09d63278 psp_func_09D63278
STAGE_CONSTANT(psp_func_09D63278, 0u)
// 0x09d63280 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63280, 0x09d63298)
// 0x09d632a8 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D632A8, 0x09d632c0)
// 0x09d632d0 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D632D0, 0x09d632e8)
// 0x09d632f8 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D632F8, 0x09d63310)
// 0x09d63388 psp_func_09D63388
STAGE_DATA_ENTRY(psp_func_09D63388)
// 0x09d633b8 psp_func_09D633B8
STAGE_DATA_ENTRY(psp_func_09D633B8)
// 0x09d63590 psp_func_09D63590
STAGE_DATA_ENTRY(psp_func_09D63590)
}  // namespace game::stage036

namespace game::stage037 {
// 0x09d63180 psp_func_09D63180
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63450u)
}  // namespace game::stage037

namespace game::stage038 {
// 0x09d63158 psp_func_09D63158
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D633B8u)
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63628u)
}  // namespace game::stage038

namespace game::stage039 {
// 0x09d63158 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D63570u)
// 0x09d63168 stage_third_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63168, 0x09D63410u)
// 0x09d63180 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63650u)
// 0x09d632e8 psp_func_09D632E8
STAGE_CONSTANT(psp_func_09D632E8, 1u)
// 0x09d632f0 psp_func_09D632F0
STAGE_CONSTANT(psp_func_09D632F0, 0u)
// 0x09d632f8 psp_func_09D632F8
STAGE_CONSTANT(psp_func_09D632F8, 0u)
// 0x09d63300 psp_func_09D63300
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63300, 0x09d63318)
// 0x09d63328 psp_func_09D63328
STAGE_DESCRIPTOR_WORD52(psp_func_09D63328, 0x09d63340)
// 0x09d63350 psp_func_09D63350
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63350, 0x09d63368)
// 0x09d63378 psp_func_09D63378
STAGE_DESCRIPTOR_WORD56(psp_func_09D63378, 0x09d63390)
}  // namespace game::stage039

namespace game::stage040 {
// 0x09d63158 psp_func_09D63158
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D633F0u)
// 0x09d63180 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63458u)
}  // namespace game::stage040

namespace game::stage041 {
// 0x09d631e0 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D631E0, 0x09D633D0u)
// 0x09d631f0 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D631F0)
// 0x09d631f8 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D631F8, 0x09D63468u)
// 0x09d63218 stage_query_c
STAGE_CONSTANT(psp_func_09D63218, 0u)
// 0x09d63220 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63220, 0x09d63238)
// 0x09d63248 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63248, 0x09d63260)
// 0x09d63270 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63270, 0x09d63288)
// 0x09d63298 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63298, 0x09d632b0)
}  // namespace game::stage041

namespace game::stage042 {
// 0x09d63428 psp_func_09D63428
STAGE_ADDRESS_GETTER(psp_func_09D63428, 0x09D63770u)
// 0x09d63458 psp_func_09D63458
STAGE_CONSTANT(psp_func_09D63458, 1u)
// 0x09d63460 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63460, 0x09D63A00u)
// 0x09d63470 stage_object_delete
STAGE_EMPTY_METHOD(psp_func_09D63470)
// 0x09d63478 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63478, 0x09D63800u)
// 0x09d63488 psp_func_09D63488
STAGE_CONSTANT(psp_func_09D63488, 1u)
// 0x09d63490 psp_func_09D63490
STAGE_CONSTANT(psp_func_09D63490, 0u)
// 0x09d63498 psp_func_09D63498
STAGE_CONSTANT(psp_func_09D63498, 0u)
// 0x09d634a0 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D634A0, 0x09d634b8)
// 0x09d634c8 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D634C8, 0x09d634e0)
// 0x09d634f0 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D634F0, 0x09d63508)
// 0x09d63518 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63518, 0x09d63530)
// 0x09d63608 psp_func_09D63608
STAGE_DATA_ENTRY(psp_func_09D63608)
// 0x09d63650 psp_func_09D63650
STAGE_DATA_ENTRY(psp_func_09D63650)
}  // namespace game::stage042

namespace game::stage043 {
// 0x09d63158 psp_func_09D63158
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D632D0u)
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D633C0u)
}  // namespace game::stage043

namespace game::stage044 {
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D63448u)
}  // namespace game::stage044

namespace game::stage045 {
// 0x09d63158 psp_func_09D63158
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D633C8u)
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63480u)
// 0x09d63448 psp_func_09D63448
STAGE_DATA_ENTRY(psp_func_09D63448)
// 0x09d63454 psp_func_09D63454
STAGE_DATA_ENTRY(psp_func_09D63454)
// 0x09d63460 psp_func_09D63460
STAGE_DATA_ENTRY(psp_func_09D63460)
}  // namespace game::stage045

namespace game::stage046 {
// 0x09d63380 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63380, 0x09D63F10u)
// 0x09d63390 stage_spawn_param_get
STAGE_TABLE_WORD(psp_func_09D63390, 0x09D63BD0u)
// 0x09d633b0 stage_spawn_count
STAGE_CONSTANT(psp_func_09D633B0, 3u)
// 0x09d633b8 stage_spawn_records_get
STAGE_ADDRESS_GETTER(psp_func_09D633B8, 0x09D64C40u)
// 0x09d633c8 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D633C8)
// 0x09d633d0 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D633D0, 0x09D64A50u)
// 0x09d63ab8 psp_func_09D63AB8
STAGE_CONSTANT(psp_func_09D63AB8, 1u)
// 0x09d63ac0 psp_func_09D63AC0
STAGE_CONSTANT(psp_func_09D63AC0, 0u)
// 0x09d63ac8 psp_func_09D63AC8
STAGE_CONSTANT(psp_func_09D63AC8, 0u)
// 0x09d63ad0 psp_func_09D63AD0
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63AD0, 0x09d63ae8)
// 0x09d63af8 psp_func_09D63AF8
STAGE_DESCRIPTOR_WORD52(psp_func_09D63AF8, 0x09d63b10)
// 0x09d63b20 psp_func_09D63B20
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63B20, 0x09d63b38)
// 0x09d63b48 psp_func_09D63B48
STAGE_DESCRIPTOR_WORD56(psp_func_09D63B48, 0x09d63b60)
// 0x09d63bb8 psp_func_09D63BB8
STAGE_DATA_ENTRY(psp_func_09D63BB8)
// 0x09d63bc0 psp_func_09D63BC0
STAGE_DATA_ENTRY(psp_func_09D63BC0)
// 0x09d63bc8 psp_func_09D63BC8
STAGE_DATA_ENTRY(psp_func_09D63BC8)
// 0x09d63bf0 psp_func_09D63BF0
STAGE_DATA_ENTRY(psp_func_09D63BF0)
// 0x09d63c20 psp_func_09D63C20
STAGE_DATA_ENTRY(psp_func_09D63C20)
// 0x09d64570 psp_func_09D64570
STAGE_DATA_ENTRY(psp_func_09D64570)
// 0x09d64590 psp_func_09D64590
STAGE_DATA_ENTRY(psp_func_09D64590)
// 0x09d64750 psp_func_09D64750
STAGE_DATA_ENTRY_RESUMING(psp_func_09D64750, 0x09d64758)
// 0x09d64770 psp_func_09D64770
STAGE_DATA_ENTRY_RESUMING(psp_func_09D64770, 0x09d64778)
// 0x09d64790 psp_func_09D64790
STAGE_DATA_ENTRY_RESUMING(psp_func_09D64790, 0x09d64798)
// 0x09d647b0 psp_func_09D647B0
STAGE_DATA_ENTRY(psp_func_09D647B0)
// 0x09d647b4 psp_func_09D647B4
STAGE_DATA_ENTRY(psp_func_09D647B4)
// 0x09d64800 psp_func_09D64800
STAGE_DATA_ENTRY(psp_func_09D64800)
// 0x09d648b0 psp_func_09D648B0
STAGE_DATA_ENTRY(psp_func_09D648B0)
}  // namespace game::stage046

namespace game::stage047 {
// 0x09d63180 psp_func_09D63180
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63410u)
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D638C0u)
// 0x09d63850 psp_func_09D63850
STAGE_DATA_ENTRY(psp_func_09D63850)
// 0x09d6385c psp_func_09D6385C
STAGE_DATA_ENTRY(psp_func_09D6385C)
// 0x09d63868 psp_func_09D63868
STAGE_DATA_ENTRY(psp_func_09D63868)
}  // namespace game::stage047

namespace game::stage048 {
// 0x09d631f0 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D631F0, 0x09D63558u)
// 0x09d63200 stage_spawn_param_get
STAGE_TABLE_WORD(psp_func_09D63200, 0x09D633E0u)
// 0x09d63220 stage_spawn_count
STAGE_CONSTANT(psp_func_09D63220, 1u)
// 0x09d63228 stage_spawn_records_get
STAGE_ADDRESS_GETTER(psp_func_09D63228, 0x09D639C0u)
// 0x09d63238 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D63238)
// 0x09d63240 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63240, 0x09D638A0u)
// 0x09d63250 stage_query_a
STAGE_CONSTANT(psp_func_09D63250, 1u)
// 0x09d63258 stage_query_b
STAGE_CONSTANT(psp_func_09D63258, 0u)
// 0x09d63260 stage_query_c
STAGE_CONSTANT(psp_func_09D63260, 0u)
// 0x09d63268 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63268, 0x09d63280)
// 0x09d63290 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63290, 0x09d632a8)
// 0x09d632b8 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D632B8, 0x09d632d0)
// 0x09d632e0 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D632E0, 0x09d632f8)
}  // namespace game::stage048

namespace game::stage049 {
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63388u)
// 0x09d63188 psp_func_09D63188
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D63550u)
// 0x09d63510 psp_func_09D63510
STAGE_DATA_ENTRY(psp_func_09D63510)
}  // namespace game::stage049

namespace game::stage050 {
// 0x09d631d8 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D631D8, 0x09D63500u)
// 0x09d631e8 stage_spawn_param_get
STAGE_TABLE_WORD(psp_func_09D631E8, 0x09D63350u)
// 0x09d63210 stage_spawn_records_get
STAGE_ADDRESS_GETTER(psp_func_09D63210, 0x09D63650u)
// 0x09d63228 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63228, 0x09D63570u)
}  // namespace game::stage050

namespace game::stage051 {
// 0x09d63208 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63208, 0x09D634F0u)
// 0x09d63218 stage_object_delete
STAGE_EMPTY_METHOD(psp_func_09D63218)
// 0x09d63220 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63220, 0x09D63A18u)
// 0x09d63230 psp_func_09D63230
STAGE_CONSTANT(psp_func_09D63230, 1u)
// 0x09d63238 psp_func_09D63238
STAGE_CONSTANT(psp_func_09D63238, 0u)
// 0x09d63248 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63248, 0x09d63260)
// 0x09d63270 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63270, 0x09d63288)
// 0x09d63298 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63298, 0x09d632b0)
// 0x09d632c0 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D632C0, 0x09d632d8)
// 0x09d63310 psp_func_09D63310
STAGE_DATA_ENTRY(psp_func_09D63310)
// 0x09d63340 psp_func_09D63340
STAGE_DATA_ENTRY(psp_func_09D63340)
// 0x09d63998 psp_func_09D63998
STAGE_DATA_ENTRY(psp_func_09D63998)
// 0x09d639a4 psp_func_09D639A4
STAGE_DATA_ENTRY(psp_func_09D639A4)
// 0x09d639b0 psp_func_09D639B0
STAGE_DATA_ENTRY(psp_func_09D639B0)
// 0x09d639b8 psp_func_09D639B8
STAGE_DATA_ENTRY(psp_func_09D639B8)
}  // namespace game::stage051

namespace game::stage052 {
// 0x09d631b0 psp_func_09D631B0
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D633F8u)
// 0x09d631c0 stage_table_word
STAGE_TABLE_WORD(psp_func_09D631C0, 0x09D63350u)
// 0x09d631e8 psp_func_09D631E8
STAGE_ADDRESS_GETTER(psp_func_09D631E8, 0x09D63550u)
// 0x09d63200 psp_func_09D63200
STAGE_ADDRESS_GETTER(psp_func_09D63200, 0x09D63520u)
// 0x09d6347c psp_func_09D6347C
STAGE_DATA_ENTRY(psp_func_09D6347C)
}  // namespace game::stage052

namespace game::stage053 {
// 0x09d63158 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D63380u)
// 0x09d63170 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63410u)
}  // namespace game::stage053

namespace game::stage054 {
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63460u)
// 0x09d63420 psp_func_09D63420
STAGE_DATA_ENTRY(psp_func_09D63420)
}  // namespace game::stage054

namespace game::stage055 {
// 0x09d63158 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D633D0u)
// 0x09d63170 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D634A8u)
// 0x09d63458 psp_func_09D63458
STAGE_DATA_ENTRY(psp_func_09D63458)
// 0x09d63464 psp_func_09D63464
STAGE_DATA_ENTRY(psp_func_09D63464)
// 0x09d63478 psp_func_09D63478
STAGE_DATA_ENTRY(psp_func_09D63478)
}  // namespace game::stage055

namespace game::stage056 {
// 0x09d63170 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63380u)
// 0x09d63188 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D63418u)
}  // namespace game::stage056

namespace game::stage057 {
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D63350u)
// 0x09d63398 psp_func_09D63398
STAGE_DATA_ENTRY(psp_func_09D63398)
}  // namespace game::stage057

namespace game::stage058 {
// 0x09d63238 psp_func_09D63238
STAGE_ADDRESS_GETTER(psp_func_09D63238, 0x09D63530u)
// 0x09d63248 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D63248)
// 0x09d63250 psp_func_09D63250
STAGE_ADDRESS_GETTER(psp_func_09D63250, 0x09D635C8u)
// 0x09d63260 stage_return_one
STAGE_CONSTANT(psp_func_09D63260, 1u)
// 0x09d63268 psp_func_09D63268
STAGE_CONSTANT(psp_func_09D63268, 0u)
// 0x09d63278 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63278, 0x09d63290)
// 0x09d632a0 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D632A0, 0x09d632b8)
// 0x09d632c8 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D632C8, 0x09d632e0)
// 0x09d632f0 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D632F0, 0x09d63308)
}  // namespace game::stage058

namespace game::stage059 {
// 0x09d63158 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D633C0u)
// 0x09d63170 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63C78u)
}  // namespace game::stage059

namespace game::stage060 {
// 0x09d63158 psp_func_09D63158
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D63330u)
// 0x09d63378 psp_func_09D63378
STAGE_DATA_ENTRY(psp_func_09D63378)
// 0x09d633f8 psp_func_09D633F8
STAGE_DATA_ENTRY(psp_func_09D633F8)
}  // namespace game::stage060

namespace game::stage061 {
// 0x09d63170 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63440u)
}  // namespace game::stage061

namespace game::stage062 {
// 0x09d63180 psp_func_09D63180
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63390u)
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D634D8u)
// 0x09d63330 psp_func_09D63330
STAGE_DATA_ENTRY(psp_func_09D63330)
// 0x09d633d8 psp_func_09D633D8
STAGE_DATA_ENTRY(psp_func_09D633D8)
}  // namespace game::stage062

namespace game::stage063 {
// 0x09d63180 psp_func_09D63180
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63360u)
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D63628u)
// 0x09d633a8 psp_func_09D633A8
STAGE_DATA_ENTRY(psp_func_09D633A8)
// 0x09d63418 psp_func_09D63418
STAGE_DATA_ENTRY(psp_func_09D63418)
}  // namespace game::stage063

namespace game::stage064 {
// 0x09d631c0 psp_func_09D631C0
STAGE_ADDRESS_GETTER(psp_func_09D631C0, 0x09D63450u)
// 0x09d631d0 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D631D0)
// 0x09d631d8 psp_func_09D631D8
STAGE_ADDRESS_GETTER(psp_func_09D631D8, 0x09D63990u)
// 0x09d631e8 stage_return_one
STAGE_CONSTANT(psp_func_09D631E8, 1u)
// 0x09d631f0 psp_func_09D631F0
STAGE_CONSTANT(psp_func_09D631F0, 0u)
// 0x09d631f8 psp_func_09D631F8
STAGE_CONSTANT(psp_func_09D631F8, 0u)
// 0x09d63200 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63200, 0x09d63218)
// 0x09d63228 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63228, 0x09d63240)
// 0x09d63250 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63250, 0x09d63268)
// 0x09d63278 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63278, 0x09d63290)
// 0x09d634c4 psp_func_09D634C4
STAGE_DATA_ENTRY(psp_func_09D634C4)
// 0x09d634cc psp_func_09D634CC
STAGE_DATA_ENTRY(psp_func_09D634CC)
// 0x09d63978 psp_func_09D63978
STAGE_DATA_ENTRY(psp_func_09D63978)
}  // namespace game::stage064

namespace game::stage065 {
// 0x09d63208 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63208, 0x09D63390u)
// 0x09d63220 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63220, 0x09D63458u)
}  // namespace game::stage065

namespace game::stage066 {
// 0x09d63248 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63248, 0x09D63530u)
// 0x09d63258 stage_object_delete
STAGE_EMPTY_METHOD(psp_func_09D63258)
// 0x09d63260 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63260, 0x09D635C0u)
// 0x09d63330 psp_func_09D63330
STAGE_CONSTANT(psp_func_09D63330, 1u)
// 0x09d63338 psp_func_09D63338
STAGE_CONSTANT(psp_func_09D63338, 0u)
// 0x09d63340 psp_func_09D63340
STAGE_CONSTANT(psp_func_09D63340, 0u)
// 0x09d63348 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63348, 0x09d63360)
// 0x09d63370 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63370, 0x09d63388)
// 0x09d63398 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63398, 0x09d633b0)
// 0x09d633c0 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D633C0, 0x09d633d8)
// 0x09d634a0 psp_func_09D634A0
STAGE_DATA_ENTRY(psp_func_09D634A0)
// 0x09d635b8 psp_func_09D635B8
STAGE_DATA_ENTRY(psp_func_09D635B8)
}  // namespace game::stage066

namespace game::stage067 {
// 0x09d63208 psp_func_09D63208
STAGE_ADDRESS_GETTER(psp_func_09D63208, 0x09D63440u)
// 0x09d63220 psp_func_09D63220
STAGE_ADDRESS_GETTER(psp_func_09D63220, 0x09D634F0u)
}  // namespace game::stage067

namespace game::stage068 {
// 0x09d631d0 stage_table_word
STAGE_TABLE_WORD(psp_func_09D631D0, 0x09D63360u)
// 0x09d631f0 psp_func_09D631F0
STAGE_CONSTANT(psp_func_09D631F0, 1u)
// 0x09d631f8 psp_func_09D631F8
STAGE_ADDRESS_GETTER(psp_func_09D631F8, 0x09D63610u)
// 0x09d63208 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D63208)
// 0x09d63210 psp_func_09D63210
STAGE_ADDRESS_GETTER(psp_func_09D63210, 0x09D634D8u)
// 0x09d63230 psp_func_09D63230
STAGE_CONSTANT(psp_func_09D63230, 0u)
// 0x09d63238 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63238, 0x09d63250)
// 0x09d63260 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63260, 0x09d63278)
// 0x09d63288 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63288, 0x09d632a0)
// 0x09d632b0 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D632B0, 0x09d632c8)
}  // namespace game::stage068

namespace game::stage069 {
// 0x09d63190 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63190, 0x09D632E8u)
// 0x09d631a8 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D631A8, 0x09D63368u)
}  // namespace game::stage069

namespace game::stage070 {
// 0x09d63170 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D632E8u)
// 0x09d63188 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D633B0u)
}  // namespace game::stage070

namespace game::stage071 {
// 0x09d631b0 psp_func_09D631B0
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D633F0u)
// 0x09d631c0 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D631C0)
// 0x09d631c8 psp_func_09D631C8
STAGE_ADDRESS_GETTER(psp_func_09D631C8, 0x09D634A0u)
// 0x09d631d8 psp_func_09D631D8
STAGE_CONSTANT(psp_func_09D631D8, 1u)
// 0x09d631e8 stage_return_zero
STAGE_CONSTANT(psp_func_09D631E8, 0u)
// 0x09d631f0 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D631F0, 0x09d63208)
// 0x09d63218 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63218, 0x09d63230)
// 0x09d63240 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63240, 0x09d63258)
// 0x09d63268 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63268, 0x09d63280)
}  // namespace game::stage071

namespace game::stage072 {
// 0x09d63208 psp_func_09D63208
STAGE_ADDRESS_GETTER(psp_func_09D63208, 0x09D63410u)
// 0x09d63220 psp_func_09D63220
STAGE_ADDRESS_GETTER(psp_func_09D63220, 0x09D63480u)
// 0x09d63300 psp_func_09D63300
STAGE_DATA_ENTRY(psp_func_09D63300)
}  // namespace game::stage072

namespace game::stage073 {
// 0x09d63168 psp_func_09D63168
STAGE_ADDRESS_GETTER(psp_func_09D63168, 0x09D63310u)
// 0x09d63180 psp_func_09D63180
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D633B8u)
}  // namespace game::stage073

namespace game::stage074 {
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63438u)
// 0x09d633a0 psp_func_09D633A0
STAGE_DATA_ENTRY(psp_func_09D633A0)
}  // namespace game::stage074

namespace game::stage076 {
// 0x09d63120 psp_func_09D63120
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D633D0u)
// 0x09d63138 psp_func_09D63138
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63520u)
// 0x09d63218 psp_func_09D63218
STAGE_DATA_ENTRY(psp_func_09D63218)
// 0x09d63248 psp_func_09D63248
STAGE_DATA_ENTRY(psp_func_09D63248)
// 0x09d63424 psp_func_09D63424
STAGE_DATA_ENTRY(psp_func_09D63424)
// 0x09d634b8 psp_func_09D634B8
STAGE_DATA_ENTRY(psp_func_09D634B8)
// 0x09d634dc psp_func_09D634DC
STAGE_DATA_ENTRY(psp_func_09D634DC)
}  // namespace game::stage076

namespace game::stage077 {
// 0x09d63120 psp_func_09D63120
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D63370u)
// 0x09d63138 psp_func_09D63138
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D634B0u)
// 0x09d63210 psp_func_09D63210
STAGE_DATA_ENTRY(psp_func_09D63210)
// 0x09d63240 psp_func_09D63240
STAGE_DATA_ENTRY(psp_func_09D63240)
// 0x09d633c4 psp_func_09D633C4
STAGE_DATA_ENTRY(psp_func_09D633C4)
// 0x09d63480 psp_func_09D63480
STAGE_DATA_ENTRY(psp_func_09D63480)
}  // namespace game::stage077

namespace game::stage078 {
// 0x09d63180 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D635A0u)
// 0x09d63298 psp_func_09D63298
STAGE_DATA_ENTRY(psp_func_09D63298)
// 0x09d632c8 psp_func_09D632C8
STAGE_DATA_ENTRY(psp_func_09D632C8)
// 0x09d63498 psp_func_09D63498
STAGE_DATA_ENTRY(psp_func_09D63498)
// 0x09d634a4 psp_func_09D634A4
STAGE_DATA_ENTRY(psp_func_09D634A4)
// 0x09d63538 psp_func_09D63538
STAGE_DATA_ENTRY(psp_func_09D63538)
// 0x09d63544 psp_func_09D63544
STAGE_DATA_ENTRY(psp_func_09D63544)
// 0x09d63550 psp_func_09D63550
STAGE_DATA_ENTRY(psp_func_09D63550)
// 0x09d6355c psp_func_09D6355C
STAGE_DATA_ENTRY(psp_func_09D6355C)
// 0x09d63568 psp_func_09D63568
STAGE_DATA_ENTRY(psp_func_09D63568)
}  // namespace game::stage078

namespace game::stage079 {
// 0x09d63168 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63168, 0x09D633F0u)
// 0x09d63180 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63530u)
// 0x09d63444 psp_func_09D63444
STAGE_DATA_ENTRY(psp_func_09D63444)
// 0x09d634d8 psp_func_09D634D8
STAGE_DATA_ENTRY(psp_func_09D634D8)
// 0x09d634e4 psp_func_09D634E4
STAGE_DATA_ENTRY(psp_func_09D634E4)
// 0x09d63500 psp_func_09D63500
STAGE_DATA_ENTRY(psp_func_09D63500)
}  // namespace game::stage079

namespace game::stage080 {
// 0x09d63190 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63190, 0x09D63598u)
// 0x09d631a8 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D631A8, 0x09D63710u)
// 0x09d63418 stage_query_a
STAGE_CONSTANT(psp_func_09D63418, 1u)
// 0x09d63420 stage_query_b
STAGE_CONSTANT(psp_func_09D63420, 0u)
// 0x09d63428 stage_query_c
STAGE_CONSTANT(psp_func_09D63428, 0u)
// 0x09d63430 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63430, 0x09d63448)
// 0x09d63458 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63458, 0x09d63470)
// 0x09d63480 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63480, 0x09d63498)
// 0x09d634a8 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D634A8, 0x09d634c0)
}  // namespace game::stage080

namespace game::stage081 {
// 0x09d63180 psp_func_09D63180
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D632C0u)
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D63370u)
// 0x09d63358 psp_func_09D63358
STAGE_DATA_ENTRY(psp_func_09D63358)
}  // namespace game::stage081

namespace game::stage082 {
// 0x09d634f8 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D634F8, 0x09D63780u)
// 0x09d63508 stage_object_delete
STAGE_EMPTY_METHOD(psp_func_09D63508)
// 0x09d63510 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63510, 0x09D63860u)
// 0x09d63520 psp_func_09D63520
STAGE_CONSTANT(psp_func_09D63520, 1u)
// 0x09d63528 psp_func_09D63528
STAGE_CONSTANT(psp_func_09D63528, 0u)
// 0x09d63530 psp_func_09D63530
STAGE_CONSTANT(psp_func_09D63530, 0u)
// 0x09d63538 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63538, 0x09d63550)
// 0x09d63560 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63560, 0x09d63578)
// 0x09d63588 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63588, 0x09d635a0)
// 0x09d635b0 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D635B0, 0x09d635c8)
// 0x09d63618 psp_func_09D63618
STAGE_DATA_ENTRY(psp_func_09D63618)
// 0x09d63660 psp_func_09D63660
STAGE_DATA_ENTRY(psp_func_09D63660)
// 0x09d637d0 psp_func_09D637D0
STAGE_DATA_ENTRY(psp_func_09D637D0)
}  // namespace game::stage082

namespace game::stage083 {
// 0x09d63120 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D63300u)
// 0x09d63138 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63370u)
// 0x09d63208 psp_func_09D63208
STAGE_DATA_ENTRY(psp_func_09D63208)
// 0x09d63238 psp_func_09D63238
STAGE_DATA_ENTRY(psp_func_09D63238)
}  // namespace game::stage083

namespace game::stage084 {
// 0x09d63138 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63400u)
// 0x09d633b0 psp_func_09D633B0
STAGE_DATA_ENTRY(psp_func_09D633B0)
// 0x09d633d4 psp_func_09D633D4
STAGE_DATA_ENTRY(psp_func_09D633D4)
// 0x09d633e0 psp_func_09D633E0
STAGE_DATA_ENTRY(psp_func_09D633E0)
}  // namespace game::stage084

namespace game::stage085 {
// 0x09d632e0 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D632E0, 0x09D63570u)
// 0x09d632f0 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D632F0)
// 0x09d632f8 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D632F8, 0x09D635E8u)
// 0x09d63308 stage_query_a
STAGE_CONSTANT(psp_func_09D63308, 1u)
// 0x09d63310 stage_query_b
STAGE_CONSTANT(psp_func_09D63310, 0u)
// 0x09d63318 stage_query_c
STAGE_CONSTANT(psp_func_09D63318, 0u)
// 0x09d63320 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63320, 0x09d63338)
// 0x09d63348 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63348, 0x09d63360)
// 0x09d63370 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63370, 0x09d63388)
// 0x09d63398 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63398, 0x09d633b0)
}  // namespace game::stage085

namespace game::stage086 {
// 0x09d63120 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D63200u)
}  // namespace game::stage086

namespace game::stage088 {
// 0x09d63120 psp_func_09D63120
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D63318u)
// 0x09d63130 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63130, 0x09D63288u)
// 0x09d63140 stage_object_delete
STAGE_EMPTY_METHOD(psp_func_09D63140)
// 0x09d63148 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63148, 0x09D633D8u)
// 0x09d63158 psp_func_09D63158
STAGE_CONSTANT(psp_func_09D63158, 1u)
// 0x09d63160 psp_func_09D63160
STAGE_CONSTANT(psp_func_09D63160, 0u)
// 0x09d63168 psp_func_09D63168
STAGE_CONSTANT(psp_func_09D63168, 0u)
// 0x09d63170 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63170, 0x09d63188)
// 0x09d63198 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63198, 0x09d631b0)
// 0x09d631c0 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D631C0, 0x09d631d8)
// 0x09d631e8 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D631E8, 0x09d63200)
// 0x09d63384 psp_func_09D63384
STAGE_DATA_ENTRY(psp_func_09D63384)
// 0x09d6338c psp_func_09D6338C
STAGE_DATA_ENTRY(psp_func_09D6338C)
}  // namespace game::stage088

namespace game::stage089 {
// 0x09d63180 psp_func_09D63180
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D634B0u)
// 0x09d63210 psp_func_09D63210
STAGE_ADDRESS_GETTER(psp_func_09D63210, 0x09D63570u)
}  // namespace game::stage089

namespace game::stage090 {
// 0x09d631a8 psp_func_09D631A8
STAGE_ADDRESS_GETTER(psp_func_09D631A8, 0x09D633A0u)
}  // namespace game::stage090

namespace game::stage091 {
// 0x09d63208 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63208, 0x09D63398u)
// 0x09d63220 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63220, 0x09D63450u)
}  // namespace game::stage091

namespace game::stage092 {
// 0x09d63158 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D633E0u)
// 0x09d63170 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D634A0u)
}  // namespace game::stage092

namespace game::stage093 {
// 0x09d63120 psp_func_09D63120
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D633C0u)
// 0x09d63138 psp_func_09D63138
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63480u)
}  // namespace game::stage093

namespace game::stage094 {
// 0x09d63180 psp_func_09D63180
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D633E0u)
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D634B8u)
}  // namespace game::stage094

namespace game::stage095 {
// 0x09d63120 psp_func_09D63120
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D63320u)
// 0x09d63138 psp_func_09D63138
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63A18u)
// 0x09d639d0 psp_func_09D639D0
STAGE_DATA_ENTRY(psp_func_09D639D0)
}  // namespace game::stage095

namespace game::stage096 {
// 0x09d63180 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63350u)
// 0x09d63198 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D633F8u)
}  // namespace game::stage096

namespace game::stage097 {
// 0x09d63288 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63288, 0x09D635E0u)
// 0x09d63298 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D63298)
// 0x09d63360 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63360, 0x09D63660u)
// 0x09d63370 stage_query_a
STAGE_CONSTANT(psp_func_09D63370, 1u)
// 0x09d63390 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63390, 0x09d633a8)
// 0x09d633b8 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D633B8, 0x09d633d0)
// 0x09d633e0 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D633E0, 0x09d633f8)
// 0x09d63408 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63408, 0x09d63420)
}  // namespace game::stage097

namespace game::stage098 {
// 0x09d63138 psp_func_09D63138
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D633D8u)
// 0x09d633b4 psp_func_09D633B4
STAGE_DATA_ENTRY(psp_func_09D633B4)
}  // namespace game::stage098

namespace game::stage099 {
// 0x09d63200 stage_table_word
STAGE_TABLE_WORD(psp_func_09D63200, 0x09D633F8u)
// 0x09d63228 psp_func_09D63228
STAGE_ADDRESS_GETTER(psp_func_09D63228, 0x09D636D0u)
// 0x09d63238 psp_func_09D63238
STAGE_ADDRESS_GETTER(psp_func_09D63238, 0x09D635B0u)
// 0x09d63250 psp_func_09D63250
STAGE_ADDRESS_GETTER(psp_func_09D63250, 0x09D636B0u)
// 0x09d632c8 psp_func_09D632C8
STAGE_CONSTANT(psp_func_09D632C8, 1u)
// 0x09d632d0 psp_func_09D632D0
STAGE_CONSTANT(psp_func_09D632D0, 0u)
// 0x09d632d8 psp_func_09D632D8
STAGE_CONSTANT(psp_func_09D632D8, 0u)
// 0x09d632e0 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D632E0, 0x09d632f8)
// 0x09d63308 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63308, 0x09d63320)
// 0x09d63330 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63330, 0x09d63348)
// 0x09d63358 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63358, 0x09d63370)
// 0x09d63644 psp_func_09D63644
STAGE_DATA_ENTRY(psp_func_09D63644)
// 0x09d6364c psp_func_09D6364C
STAGE_DATA_ENTRY(psp_func_09D6364C)
}  // namespace game::stage099
