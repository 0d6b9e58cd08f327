#pragma once

#include "platform/host/Listener.h"
#include "platform/host/ParamTree.h"
#include "platform/host/Sequence.h"

#include <memory>
#include <string>

namespace Host {

class RenderThreads;

/// What the library has asked of an export's host and has not had, or not given back.
struct Outstanding {
    size_t renders = 0; ///< Accepted, with the completion still to be called.
    size_t audioRenderers = 0;
    size_t cues = 0;

    friend bool operator==(const Outstanding&, const Outstanding&) = default;
};

/// All that the host keeps for one exporter, and what the suites reach through the exporter id. Exporter
/// thread only. The sequence and the listener must outlive it.
class ExporterState {
public:
    /// 0 render threads means one for each processor.
    ExporterState(Sequence& sequence, Listener& listener, u32 renderThreads = 0);
    /// Completes the renders that are still queued, and frees whatever the library has not released.
    ~ExporterState();
    ExporterState(const ExporterState&) = delete;
    ExporterState& operator=(const ExporterState&) = delete;

    /// Throws `std::out_of_range` when no living state has the id.
    static ExporterState& WithID(u32 id);

    /// Events name no exporter, so they go to the state that was made, or made current, last.
    static ExporterState& Current();
    void MakeCurrent();

    /// The exporter id, which also serves as the markers id and as the file object.
    u32 ID() const { return mID; }

    Sequence& GetSequence() const { return mSequence; }
    Listener& GetListener() const { return mListener; }
    ParamTree& Params() const { return *mParams; }

    /// Also the path after which a session file is named. While it is empty, the suites give neither.
    const std::u16string& OutputPath() const { return mOutputPath; }
    void SetOutputPath(std::u16string path) { mOutputPath = std::move(path); }

    /// Started when they are first needed.
    RenderThreads& GetRenderThreads();
    /// Delivers every render still queued, and ends the threads; the next render starts them again.
    void FinishRenders();

    Outstanding GetOutstanding() const;

private:
    const u32 mID;
    Sequence& mSequence;
    Listener& mListener;
    const KSB::InterfaceRef<ParamTree> mParams;
    std::u16string mOutputPath;
    const u32 mRenderThreadCount;
    std::unique_ptr<RenderThreads> mRenderThreads;
};

} // namespace Host
