/* The module information record: attributes and version, the 28-byte name at +4, gp at +32. */
  .section .rodata.sceModuleInfo, "a", @progbits
  .align 2
  .globl module_info
module_info:
  .half 0
  .byte 1, 1
  .ascii "skql_loader_test"
  .space 28 - 16
  .word _gp
  .word 0
