/*
 * Registers the states of living exporters, so that the suites can get from an id, or from no id
 * at all, to the right sequence, listener and parameters. Construction makes a state current, and
 * destruction finishes its renders, drops its handles and then takes it off the list. Render
 * threads come and go in between, as `GetRenderThreads` and `FinishRenders` are called.
 */
#include "platform/host/ExporterState.h"

#include "platform/host/RenderThreads.h"
#include "platform/host/Suites.h"
#include "platform/system/Machine.h"

namespace Host {
namespace {

std::atomic<u32> sLastID = 0;

std::mutex sStatesLock;
/// Every living state; the last is the current one.
std::vector<ExporterState*> sStates;

} // namespace

ExporterState::ExporterState(Sequence& sequence, Listener& listener, u32 renderThreads)
    : mID(++sLastID), mSequence(sequence), mListener(listener), mParams(MakeRef<ParamTree>()),
      mRenderThreadCount(renderThreads != 0 ? renderThreads : Tessaro::System::ProcessorCount())
{
    RegisterParamClasses();
    MakeCurrent();
}

ExporterState::~ExporterState()
{
    FinishRenders();
    sVideoRenderers.RemoveAllOf(mID);
    sAudioRenderers.RemoveAllOf(mID);
    sCues.RemoveAllOf(mID);

    const std::lock_guard lock(sStatesLock);
    std::erase(sStates, this);
}

ExporterState& ExporterState::WithID(u32 id)
{
    // The lock covers the list, not the state: the reference is used after it is released, so the
    // state must not be destroyed meanwhile.
    const std::lock_guard lock(sStatesLock);
    const auto found = std::ranges::find(sStates, id, &ExporterState::ID);
    if (found == sStates.end())
        throw std::out_of_range("unknown exporter id");
    return **found;
}

ExporterState& ExporterState::Current()
{
    const std::lock_guard lock(sStatesLock);
    if (sStates.empty())
        throw std::out_of_range("there is no exporter");
    return *sStates.back();
}

void ExporterState::MakeCurrent()
{
    const std::lock_guard lock(sStatesLock);
    std::erase(sStates, this);
    sStates.push_back(this);
}

void ExporterState::FinishRenders()
{
    // This leaves the pointer null, by which `GetRenderThreads` knows to start new threads. It is
    // null already while the old ones are being destroyed, so `GetOutstanding` then counts 0
    // renders.
    mRenderThreads.reset();
}

RenderThreads& ExporterState::GetRenderThreads()
{
    if (!mRenderThreads)
        mRenderThreads = std::make_unique<RenderThreads>(mSequence, mRenderThreadCount);
    return *mRenderThreads;
}

Outstanding ExporterState::GetOutstanding() const
{
    return {.renders = mRenderThreads ? mRenderThreads->PendingCount() : 0,
            .audioRenderers = sAudioRenderers.CountOf(mID),
            .cues = sCues.CountOf(mID)};
}

} // namespace Host
