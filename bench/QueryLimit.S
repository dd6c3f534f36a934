# The physical limit of the siren query: the least it must do once the game's call
# reaches it. A jump (the patched site's), a load of the vehicle's model field, a
# load of an index entry and a test: one byte for every 16-bit pattern, so no
# shift. thiscall: the vehicle in ECX, the answer in AL.
#
# Where code lies moves a call of a few nanoseconds by a fifth: the jump stands
# where the game's site stands in its page (0x470, a section of its own at
# 0x6E0000), and jumps as far, into code aligned as the query is.

    .section .limitcode,"xr"
    .skip 0x470, 0xCC
    .globl _QueryLimitSite
_QueryLimitSite:
    jmp QueryLimitBody
    .org 0x1000, 0xCC

    .text
    .p2align 5
QueryLimitBody:
    movzwl 0x22(%ecx), %eax
    testb $1, _QueryLimitIndex(%eax)
    setnz %al
    ret

    .bss
    .globl _QueryLimitIndex
_QueryLimitIndex:
    .space 65536
