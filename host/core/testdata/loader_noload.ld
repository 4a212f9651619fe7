/* The same layout with every segment a note: an executable without any loadable segment. */
ENTRY(_start)
PHDRS {
  text PT_NOTE;
  data PT_NOTE;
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
