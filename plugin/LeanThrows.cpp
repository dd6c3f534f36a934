// The C++ runtime's throws of its containers and strings, for the module alone.
// Its own ones build their messages in a second string type of its (18 KB, and
// more of tables) that nothing here reads: whatever is thrown ends as a logged
// failure of the load. A length too great for memory is reported as memory is.

#include <new>

namespace {

// What a container or string met that is a fault of the code: the load logs an
// unexpected error.
struct LogicFault {};

} // namespace

namespace std {

void __throw_bad_alloc() {
    throw std::bad_alloc();
}

void __throw_bad_array_new_length() {
    throw std::bad_alloc();
}

void __throw_length_error(const char*) {
    throw std::bad_alloc();
}

void __throw_logic_error(const char*) {
    throw LogicFault();
}

void __throw_out_of_range_fmt(const char*, ...) {
    throw LogicFault();
}

} // namespace std
