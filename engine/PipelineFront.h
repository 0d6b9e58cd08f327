#pragma once

#include "engine/Locked.h"
#include "engine/Pipeline.h"

namespace Tessaro {

/// What the push and the pull pipeline share: a core, to which the `IVPipeline` operations are forwarded, and
/// a lock that keeps changes out of a running pass. The core outlives the members of `Self`, and with it the
/// engine.
///
/// The reads take no lock: `IsComponentKindEnabled`, `IsComponentEnabled`, `GetComponentCount`,
/// `GetComponent`, `GetOutputPath`, `GetInputProperties`, `GetPassCount` and `GetHint`. It is the caller's
/// duty to keep them away from changes that another thread makes meanwhile.
template <class Self, class Interface>
class PipelineFront : public RefCounted<Self, Interface>, public MemoryServiceAllocated {
public:
    VRESULT AddComponent(u32 kind, IVUnknown* component, u32 enabled) override
    {
        return Locked(mLock, [&] { return mCore->AddComponent(kind, component, enabled); });
    }

    VRESULT EnableComponentKind(u32 kind, u32 enabled) override
    {
        return Locked(mLock, [&] { return mCore->EnableComponentKind(kind, enabled); });
    }

    VRESULT IsComponentKindEnabled(u32 kind, u32* enabled) override
    {
        return mCore->IsComponentKindEnabled(kind, enabled);
    }

    VRESULT EnableComponent(u32 kind, u32 index, u32 enabled) override
    {
        return Locked(mLock, [&] { return mCore->EnableComponent(kind, index, enabled); });
    }

    VRESULT IsComponentEnabled(u32 kind, u32 index, u32* enabled) override
    {
        return mCore->IsComponentEnabled(kind, index, enabled);
    }

    VRESULT GetComponentCount(u32 kind, u32* count) override { return mCore->GetComponentCount(kind, count); }

    VRESULT GetComponent(u32 kind, u32 index, IVUnknown** out) override
    {
        return mCore->GetComponent(kind, index, out);
    }

    VRESULT RemoveComponent(u32 kind, u32 index) override
    {
        return Locked(mLock, [&] { return mCore->RemoveComponent(kind, index); });
    }

    VRESULT RemoveComponentObject(IVUnknown* component) override
    {
        return Locked(mLock, [&] { return mCore->RemoveComponentObject(component); });
    }

    VRESULT SetOutputPath(const char16_t* path) override
    {
        return Locked(mLock, [&] { return mCore->SetOutputPath(path); });
    }

    VRESULT GetOutputPath(char16_t* buffer, u32* length) override
    {
        return mCore->GetOutputPath(buffer, length);
    }

    VRESULT SavePreset(IVPresetStream* target, const _VHeaderAttributes* header) override
    {
        return Locked(mLock, [&] { return mCore->SavePreset(target, header); });
    }

    VRESULT GetInputProperties(IVInputProperties** out) override { return mCore->GetInputProperties(out); }
    VRESULT GetPassCount(u32 streamKind, u32* passes) override
    {
        return mCore->GetPassCount(streamKind, passes);
    }
    VRESULT Reserved() override { return mCore->Reserved(); }

    VRESULT GetHint(u32 id, const void* input, void* output, u32* outputSize, void* preferred,
                    u32* preferredSize) override
    {
        return mCore->GetHint(id, input, output, outputSize, preferred, preferredSize);
    }

    /// Takes the position after the deleting destructor.
    virtual VRESULT SetInputProperties(IVInputProperties* properties)
    {
        return Locked(mLock, [&] { return mCore->SetInputProperties(properties); });
    }

protected:
    PipelineFront(IVServicesManager* services, IVTranscoderEngine6* engine)
        : mCore(Make<CVPipeline>(services, engine))
    {
    }
    ~PipelineFront() = default;

    const VInterfacePtr<CVPipeline> mCore;
    VCriticalSection mLock;
};

} // namespace Tessaro
