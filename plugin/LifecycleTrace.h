#pragma once

// Load and unload events, written only by the trace build of the module that the
// tests use to see the order in which the entry point, the log and the static
// objects come and go. The shipped module compiles all of this away.

#ifdef STROBARA_LIFECYCLE_TRACE

void TraceLifecycle(const char* event);

// Placed right after a static object: built just after it, destroyed just before it.
struct LifecycleSentinel {
    explicit LifecycleSentinel(const char* object);
    ~LifecycleSentinel();
    const char* object;
};

#define STROBARA_TRACE(event) TraceLifecycle(event)
#define STROBARA_TRACE_STATIC(object) const LifecycleSentinel object##Sentinel(#object)

#else

#define STROBARA_TRACE(event) ((void)0)
#define STROBARA_TRACE_STATIC(object) static_assert(true)

#endif
