/*
 * Keeps a list of living contexts, so that one can be found by id or taken as the current one. A
 * context enters the list in its constructor and leaves it in its destructor, and the same lock
 * guards the lookups. Render threads start on first use, and entries in the shared handle tables
 * are tied to their context by its id.
 */
#include "platform/host/ExportContext.h"

#include "platform/host/RenderThreads.h"
#include "platform/host/Suites.h"
#include "platform/system/Machine.h"

namespace Host {
namespace {

std::atomic<u32> sLastID = 0;

std::mutex sContextsLock;
/// Every living context; the last is the current one.
std::vector<ExportContext*> sContexts;

} // namespace

ExportContext::ExportContext(Sequence& sequence, Listener& listener, u32 renderThreads)
    : mID(++sLastID), mSequence(sequence), mListener(listener), mParams(MakeRef<ParamTree>()),
      mRenderThreadCount(renderThreads != 0 ? renderThreads : Tessaro::System::ProcessorCount())
{
    RegisterParamClasses();
    MakeCurrent();
}

ExportContext::~ExportContext()
{
    // The threads end first, while the context's renderers are still in the tables and its id can
    // still be looked up.
    mRenderThreads.reset();
    sVideoRenderers.RemoveAllOf(mID);
    sAudioRenderers.RemoveAllOf(mID);
    sCues.RemoveAllOf(mID);

    const std::lock_guard lock(sContextsLock);
    std::erase(sContexts, this);
}

ExportContext& ExportContext::WithID(u32 id)
{
    const std::lock_guard lock(sContextsLock);
    const auto found = std::ranges::find(sContexts, id, &ExportContext::ID);
    if (found == sContexts.end())
        throw std::out_of_range("unknown exporter id");
    return **found;
}

ExportContext& ExportContext::Current()
{
    const std::lock_guard lock(sContextsLock);
    if (sContexts.empty())
        throw std::out_of_range("there is no exporter");
    return *sContexts.back();
}

void ExportContext::MakeCurrent()
{
    const std::lock_guard lock(sContextsLock);
    // Erasing first keeps a context listed once: from A, B, making A current gives B, A, and B is
    // current again when A goes.
    std::erase(sContexts, this);
    sContexts.push_back(this);
}

RenderThreads& ExportContext::GetRenderThreads()
{
    if (!mRenderThreads)
        mRenderThreads = std::make_unique<RenderThreads>(mSequence, mRenderThreadCount);
    return *mRenderThreads;
}

Outstanding ExportContext::GetOutstanding() const
{
    return {.renders = mRenderThreads ? mRenderThreads->PendingCount() : 0,
            .audioRenderers = sAudioRenderers.CountOf(mID),
            .cues = sCues.CountOf(mID)};
}

} // namespace Host
