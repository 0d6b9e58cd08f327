/*
 * Makes a uniquely named temporary folder, points the configuration folder into it, and reads and
 * writes files below it.
 */
#include "tests/support/Sandbox.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace Tessaro::Testing {

Sandbox::Sandbox()
{
    std::string pattern = fs::temp_directory_path() / "tessaro-test-XXXXXX";
    // Replaces the X's in place, so `pattern` holds the real name afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create " + pattern);
    mRoot = pattern;
    setenv("XDG_CONFIG_HOME", (mRoot / "config").c_str(), true);
}

Sandbox::~Sandbox()
{
    // Taking an error code keeps the destructor from throwing.
    std::error_code ignored;
    fs::remove_all(mRoot, ignored);
}

std::u16string Sandbox::Write(const fs::path& name, std::string_view bytes) const
{
    fs::create_directories((mRoot / name).parent_path());
    std::ofstream(mRoot / name, std::ios::binary) << bytes;
    return Path(name);
}

std::string Sandbox::Read(const fs::path& name) const
{
    std::ifstream file(mRoot / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

fs::path BuildFolder()
{
    // The running program must lie one folder below the top: build/tests/program gives build.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

} // namespace Tessaro::Testing
