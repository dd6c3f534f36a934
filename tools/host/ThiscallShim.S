# Calls a function the way the game calls its CVehicle member functions: the object
# in ECX, nothing on the stack but the return address. Marker values in the
# registers the game keeps across calls show whether the callee kept them too.
#
# extern "C" void CallThiscallWithMarkers(const void* function, void* object,
#                                         ThiscallResult* result);
# result: eax, ebx, esi, edi, ebp after the call, and how far ESP moved.

    .data
    .balign 4
shimResult:     .long 0
shimEspBefore:  .long 0
shimEspAfter:   .long 0

    .text
    .globl _CallThiscallWithMarkers
_CallThiscallWithMarkers:
    push %ebp
    push %ebx
    push %esi
    push %edi
    mov 28(%esp), %eax
    mov %eax, shimResult
    mov 20(%esp), %eax
    mov 24(%esp), %ecx
    mov %esp, shimEspBefore
    mov $0x11111111, %ebx
    mov $0x22222222, %esi
    mov $0x33333333, %edi
    mov $0x44444444, %ebp
    call *%eax
    mov %esp, shimEspAfter
    mov shimResult, %edx
    mov %eax, 0(%edx)
    mov %ebx, 4(%edx)
    mov %esi, 8(%edx)
    mov %edi, 12(%edx)
    mov %ebp, 16(%edx)
    mov shimEspAfter, %eax
    sub shimEspBefore, %eax
    mov %eax, 20(%edx)
    # Back to a sound stack even when the callee broke it.
    mov shimEspBefore, %esp
    pop %edi
    pop %esi
    pop %ebx
    pop %ebp
    ret
