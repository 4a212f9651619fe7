/* Fixed-address layout at 0x08804000: code and read-only data in one segment, data and bss in a
   second, and a non-loadable stack header that the loader must pass over. */
ENTRY(_start)
PHDRS {
  text PT_LOAD;
  data PT_LOAD;
  stack PT_GNU_STACK;
}
SECTIONS {
  . = 0x08804000;
  .text : { *(.text .text.*) } :text
  .rodata.sceModuleInfo : { KEEP(*(.rodata.sceModuleInfo)) } :text
  .rodata : { *(.rodata .rodata.*) } :text
  . = ALIGN(0x100);
  .data : { *(.data .data.*) } :data
  _gp = ALIGN(16) + 0x7FF0;
  .bss : { *(.bss .bss.* COMMON) } :data
  /DISCARD/ : { *(.MIPS.abiflags .reginfo .pdr .comment .gnu.attributes .note.* .MIPS.options) }
}
