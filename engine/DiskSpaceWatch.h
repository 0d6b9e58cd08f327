#pragma once

#include "tessaro/ServicesManager.h"

#include <filesystem>
#include <string_view>

namespace Tessaro {

/// Stops a writing pass before the output drive is full.
class DiskSpaceWatch {
public:
    /// `services`, which may be null, must outlive the watch.
    explicit DiskSpaceWatch(IVServicesManager* services) : mServices(services) {}

    /// The next push is the first of a pass that writes to `outputPath`.
    void Start(std::u16string_view outputPath);

    /// Looks at the drive on every fifth push. When it is nearly full or cannot be reached, tells the error
    /// manager why and throws.
    void CountPush();

private:
    void CheckFreeSpace() const;
    [[noreturn]] void Fail(VRESULT code, const char* messageKey) const;

    IVServicesManager* mServices;
    std::filesystem::path mOutputFolder;
    u32 mPushCount = 0;
};

} // namespace Tessaro
