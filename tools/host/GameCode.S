# The stand-in game's own code and release marks, at the addresses where GTA San
# Andreas 1.0 US keeps them. Nothing of the real game is used: the query below
# answers for the game's emergency models and counts its calls, so a test can tell
# whether the game's code or the module answered.

#if HOST_HAS_SITE
#if HOST_SITE_EXECUTABLE
    .section .gamecode,"xr"
#else
    .section .gamecode,"dr"
#endif
    .skip 0x470, 0xCC
    .globl _GameSirenQuery
_GameSirenQuery:                        # 0x6D8470, bool CVehicle::UsesSiren() (thiscall)
    incl _GameQueryCalls
    movswl 0x22(%ecx), %edx
    mov $gameSirenModels, %ecx
1:  mov (%ecx), %eax
    test %eax, %eax
    je 2f
    cmp %eax, %edx
    je 3f
    add $4, %ecx
    jmp 1b
2:  xor %eax, %eax
    ret
3:  mov $1, %eax
    ret
    .globl _GameCodeTail
_GameCodeTail:                          # bytes a patch must leave alone
    .byte 0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97
    .balign 4, 0xCC
gameSirenModels:
    .long 407, 416, 423, 427, 430, 433, 490, 523, 528, 596, 597, 598, 599, 601, 0
    .org 0x1000, 0xCC
#endif

#ifdef HOST_RELEASE_MARK_AT
    # One release mark at its documented address (relative to 0x824000).
    .section .relmarks,"dr"
    .org HOST_RELEASE_MARK_AT - 0x824000
    .long HOST_RELEASE_MARK_VALUE
    .org 0x3B000
#endif

    .data
    .globl _GameQueryCalls
_GameQueryCalls:
    .long 0
