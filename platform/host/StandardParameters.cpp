/*
 * Hands out the host's suites by name and version. The caller receives a record that holds an
 * interface version and a function yielding the basic suite. That suite's acquire and release
 * entries both search one constant table, so no state and no count of holders is kept.
 */
#include "platform/host/StandardParameters.h"

#include "platform/host/Suites.h"
#include "tessaro/support/SizeQuery.h"

namespace Host {
namespace {

constexpr u32 kInterfaceVersion = 4;

struct OfferedSuite {
    // Not explicit, so that the table below can list plain suite pointers while each suite's type
    // supplies the name and version.
    template <class Suite>
    constexpr OfferedSuite(const Suite* suite) : name(Suite::kName), version(Suite::kVersion), table(suite)
    {
    }

    std::string_view name;
    i32 version;
    const void* table;
};

constexpr OfferedSuite kOfferedSuites[] = {
    &kTimeSuite,
    &kExportFileSuite,
    &kExportInfoSuite,
    &kExportProgressSuite,
    &kErrorSuite,
    &kTilebufSuite,
    &kTilebufCreatorSuite,
    &kSequenceRenderSuite,
    &kSequenceAudioSuite,
    &kMarkerSuite,
    &kCueMarkerDataSuite,
    &kExportParamSuite,
    &kExportPrivateParamSuite,
};

const void* FindSuite(const char* name, i32 version)
{
    for (const OfferedSuite& suite : kOfferedSuites) {
        if (suite.name == Tessaro::TextOrEmpty(name) && suite.version == version)
            return suite.table;
    }
    return nullptr;
}

// Writes through `suite` on either answer: a failed lookup leaves null there, also when only the
// version differs.
HostResult AcquireSuite(const char* name, i32 version, const void** suite)
{
    *suite = FindSuite(name, version);
    return *suite ? kHostOK : kHostFailed;
}

/// Suites are constants, so there is nothing to give back.
HostResult ReleaseSuite(const char* name, i32 version)
{
    return FindSuite(name, version) ? kHostOK : kHostFailed;
}

constexpr BasicSuite kBasicSuite{.AcquireSuite = AcquireSuite, .ReleaseSuite = ReleaseSuite};

} // namespace

exportStdParms StandardParameters()
{
    return {kInterfaceVersion, [] { return &kBasicSuite; }};
}

} // namespace Host
