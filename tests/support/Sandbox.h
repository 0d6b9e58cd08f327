#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Tessaro::Testing {

/// A temporary folder, removed with this object. While it lives, the registry and the preferences are inside
/// it.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::filesystem::path& Root() const { return mRoot; }

    /// `name` inside the folder, as the library takes paths.
    std::u16string Path(const std::filesystem::path& name = {}) const { return (mRoot / name).u16string(); }

    /// Also creates the folders on the way. Answers `Path(name)`.
    std::u16string Write(const std::filesystem::path& name, std::string_view bytes) const;
    std::string Read(const std::filesystem::path& name) const;

private:
    std::filesystem::path mRoot;
};

/// The top of the build folder, which holds the library, the preset reader and the examples.
std::filesystem::path BuildFolder();

} // namespace Tessaro::Testing
