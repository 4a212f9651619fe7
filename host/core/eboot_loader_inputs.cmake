# Real guest executables for the EBOOT loader's tests, built with Debian's MIPS cross compiler,
# and the cross readelf/objdump views of them that the tests compare the loader against. Without
# the cross tools these tests are left out; the configure still succeeds.
if(NOT SKQL_BUILD_TESTS)
  return()
endif()

find_program(SKQL_MIPSEL_GCC mipsel-linux-gnu-gcc)
find_program(SKQL_MIPSEL_READELF mipsel-linux-gnu-readelf)
find_program(SKQL_MIPSEL_OBJDUMP mipsel-linux-gnu-objdump)
find_program(SKQL_MIPSEL_ELFEDIT mipsel-linux-gnu-elfedit)
if(NOT SKQL_MIPSEL_GCC OR NOT SKQL_MIPSEL_READELF OR NOT SKQL_MIPSEL_OBJDUMP OR NOT SKQL_MIPSEL_ELFEDIT)
  message(STATUS "mipsel-linux-gnu-gcc, -readelf, -objdump or -elfedit not found: "
                 "the EBOOT loader's real-file tests are skipped (install gcc-mipsel-linux-gnu)")
  return()
endif()

set(inputs ${CMAKE_CURRENT_BINARY_DIR}/eboot_inputs)
set(data ${CMAKE_CURRENT_SOURCE_DIR}/testdata)
set(sources ${data}/loader_guest.c ${data}/loader_module_info.S)
set(fixed -march=mips2 -mno-abicalls -fno-pic -G0 -nostdlib -static -O1 -Wl,--build-id=none)
file(MAKE_DIRECTORY ${inputs})

add_custom_command(OUTPUT ${inputs}/le.elf
  COMMAND ${SKQL_MIPSEL_GCC} ${fixed} -T ${data}/loader_guest.ld ${sources} -o ${inputs}/le.elf
  DEPENDS ${sources} ${data}/loader_guest.ld VERBATIM)
add_custom_command(OUTPUT ${inputs}/be.elf
  COMMAND ${SKQL_MIPSEL_GCC} ${fixed} -EB -T ${data}/loader_guest.ld ${sources} -o ${inputs}/be.elf
  DEPENDS ${sources} ${data}/loader_guest.ld VERBATIM)
add_custom_command(OUTPUT ${inputs}/noload.elf
  COMMAND ${SKQL_MIPSEL_GCC} ${fixed} -T ${data}/loader_noload.ld ${sources} -o ${inputs}/noload.elf
  DEPENDS ${sources} ${data}/loader_noload.ld VERBATIM)
# Position-independent code needs abicalls on MIPS; the default link script gives ET_DYN.
add_custom_command(OUTPUT ${inputs}/pie.elf
  COMMAND ${SKQL_MIPSEL_GCC} -march=mips2 -mabicalls -fpie -pie -nostdlib -O1 -Wl,--build-id=none
          -Wl,-e,_start ${sources} -o ${inputs}/pie.elf
  DEPENDS ${sources} VERBATIM)
add_custom_command(OUTPUT ${inputs}/machine.elf
  COMMAND ${CMAKE_COMMAND} -E copy ${inputs}/le.elf ${inputs}/machine.elf
  COMMAND ${SKQL_MIPSEL_ELFEDIT} --output-mach i386 ${inputs}/machine.elf
  DEPENDS ${inputs}/le.elf VERBATIM)
add_custom_command(OUTPUT ${inputs}/le.readelf.txt ${inputs}/le.modinfo.txt
  COMMAND sh -c "'${SKQL_MIPSEL_READELF}' -lW '${inputs}/le.elf' > '${inputs}/le.readelf.txt'"
  COMMAND sh -c "'${SKQL_MIPSEL_OBJDUMP}' -s -j .rodata.sceModuleInfo '${inputs}/le.elf' > '${inputs}/le.modinfo.txt'"
  DEPENDS ${inputs}/le.elf VERBATIM)
add_custom_target(eboot_inputs DEPENDS
  ${inputs}/le.elf ${inputs}/be.elf ${inputs}/noload.elf ${inputs}/pie.elf ${inputs}/machine.elf
  ${inputs}/le.readelf.txt ${inputs}/le.modinfo.txt)

skql_test(eboot_real_test SOURCES eboot_real_test.cpp DEPS skql_core skql_platform)
add_dependencies(eboot_real_test eboot_inputs)
target_compile_definitions(eboot_real_test PRIVATE SKQL_EBOOT_INPUTS="${inputs}")
