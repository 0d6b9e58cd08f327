// Calls into the C library that a test program takes first and then passes on, so that a test can see which of
// them the code under test makes, in which order, and act at the moment one is made: the calls that make a
// file's bytes durable, those that give a file its name, and the end of a folder's listing.
//
// A program has them once it uses `CallWatch`. They are defined in the program, whose definitions come first
// when the calls of the shared libraries are bound, so they see the calls of the library and of the standard
// library alike. Without a watch they only pass each call on.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Tessaro::Testing {

/// One call, with the paths that it named, absolute and with the links of their folders resolved.
struct WatchedCall {
    /// "fsync" or "fdatasync" of the file at `path`; "rename" (by any of its forms) of `path` to `to`; "listed"
    /// when a listing of the folder at `path` has reached its end, before the caller is told so.
    std::string name;
    std::filesystem::path path;
    std::filesystem::path to;
};

/// While it lives, `onCall` sees such calls of every thread, one at a time, before they are passed on; but none
/// that it makes itself. Only one watch may live at a time.
class CallWatch {
public:
    explicit CallWatch(std::function<void(const WatchedCall&)> onCall);
    ~CallWatch();
    CallWatch(const CallWatch&) = delete;
    CallWatch& operator=(const CallWatch&) = delete;
};

} // namespace Tessaro::Testing
