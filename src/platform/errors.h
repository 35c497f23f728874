#pragma once

#include <stdexcept>
#include <string>

// The failures the game raises. Nothing in the game catches them: the engine logs one that
// escapes a hook or a task and goes on with the next.
namespace platform {

struct NullReferenceError : std::logic_error {
    explicit NullReferenceError(const std::string& what) : std::logic_error(what) {}
};

struct InvalidOperationError : std::logic_error {
    explicit InvalidOperationError(const std::string& what) : std::logic_error(what) {}
};

// A position outside a sequence that is indexed directly.
struct IndexOutOfRangeError : std::out_of_range {
    explicit IndexOutOfRangeError(const std::string& what) : std::out_of_range(what) {}
};

// An argument outside the range an operation accepts.
struct ArgumentOutOfRangeError : std::out_of_range {
    explicit ArgumentOutOfRangeError(const std::string& what) : std::out_of_range(what) {}
};

struct ArgumentError : std::invalid_argument {
    explicit ArgumentError(const std::string& what) : std::invalid_argument(what) {}
};

// Text that does not have the expected layout (a level file, a player file, a script line).
struct FormatError : std::runtime_error {
    explicit FormatError(const std::string& what) : std::runtime_error(what) {}
};

struct OverflowError : std::overflow_error {
    explicit OverflowError(const std::string& what) : std::overflow_error(what) {}
};

}  // namespace platform
