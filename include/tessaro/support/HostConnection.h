#pragma once

#include "tessaro/host/InterfaceRef.h"
#include "tessaro/host/Records.h"

namespace ZELWrapper {

/// The way back to the host: the standard parameters and the exporter id of its latest call.
struct HostConnection {
    exportStdParms stdParms{};
    u32 exporterID = 0;

    /// Null when the host does not give the suite. A suite stays valid for the life of the process, and need
    /// not be released.
    template <class Suite>
    const Suite* FindSuite() const
    {
        const void* suite = nullptr;
        const BasicSuite* basic = Basic();
        if (!basic || basic->AcquireSuite(Suite::kName, Suite::kVersion, &suite) != kHostOK)
            return nullptr;
        return static_cast<const Suite*>(suite);
    }

    /// Throws `KSB::NullInterfaceException` when the host does not give the suite.
    template <class Suite>
    const Suite& AcquireSuite() const
    {
        const auto* suite = FindSuite<Suite>();
        if (!suite)
            throw KSB::NullInterfaceException();
        return *suite;
    }

    /// Gives back a suite; null is ignored.
    template <class Suite>
    void ReleaseSuite(const Suite* suite) const
    {
        if (const BasicSuite* basic = suite ? Basic() : nullptr)
            basic->ReleaseSuite(Suite::kName, Suite::kVersion);
    }

private:
    const BasicSuite* Basic() const { return stdParms.getBasicSuite ? stdParms.getBasicSuite() : nullptr; }
};

} // namespace ZELWrapper
