#pragma once

#include "tessaro/Engine.h"
#include "tests/support/PluginFixture.h"

namespace Tessaro::Testing {

/// Starts the engine through `CreateTranscoderEngine`, at the first `Engine()`: script and install before that.
class EngineFixture : public PluginFixture {
protected:
    EngineFixture() { ::Initialize(); }

    ~EngineFixture() override
    {
        StopEngine();
        ::Terminate();
    }

    /// Throws when the engine does not start. The calls of discovery are not left in the recording.
    IVTranscoderEngine6& Engine()
    {
        if (!mEngine) {
            VInterfacePtr<IVTranscoderEngine> engine;
            Check(CreateTranscoderEngine(engine.Put(), PluginSandbox::NameFolders));
            mEngine = QueryOrThrow<IVTranscoderEngine6>(engine);
            Calls().Clear();
        }
        return *mEngine;
    }

    void StopEngine() { mEngine.Release(); }

    VInterfacePtr<IVServicesManager> Services()
    {
        return FetchOrThrow(&Engine(), &IVTranscoderEngine::GetServicesManager);
    }

    VInterfacePtr<IVPushWriter> NewWriter(u32 fileTypeIndex = 0)
    {
        VInterfacePtr<IVUnknown> writer;
        Check(Engine().CreatePushWriter(fileTypeIndex, writer.Put()));
        return QueryOrThrow<IVPushWriter>(writer);
    }

    /// Without any component.
    VInterfacePtr<IVPushPipeline5> NewPushPipeline()
    {
        return QueryOrThrow<IVPushPipeline5>(FetchOrThrow(&Engine(), &IVTranscoderEngine2::CreatePushPipeline));
    }

    VInterfacePtr<IVFilter> NewFilter(FilterSpec blueprint)
    {
        return mSandbox.MakeFilter(std::move(blueprint), Services().get());
    }

    VInterfacePtr<IVPostEncodeCmd> NewCommand(CommandSpec blueprint)
    {
        return mSandbox.MakeCommand(std::move(blueprint), Services().get());
    }

private:
    VInterfacePtr<IVTranscoderEngine6> mEngine;
};

} // namespace Tessaro::Testing
