#include "bridge/SourceInfo.h"

#include "platform/framework/FrameRate.h"
#include "tessaro/support/Exceptions.h"

namespace ZELWrapper {

using namespace Tessaro;

void SourceInfo::AcquireSuites()
{
    if (!mTimeSuite)
        mTimeSuite = mHost.FindSuite<TimeSuite>();
    if (!mExportInfoSuite)
        mExportInfoSuite = mHost.FindSuite<ExportInfoSuite>();
}

std::optional<ExportSourceInfo> SourceInfo::Ask(u32 key)
{
    if (!mExportInfoSuite)
        mExportInfoSuite = &mHost.AcquireSuite<ExportInfoSuite>();
    ExportSourceInfo answer{.ticks = 0};
    if (mExportInfoSuite->GetExportSourceInfo(mHost.exporterID, key, &answer) != kHostOK)
        return std::nullopt;
    return answer;
}

FrameSize SourceInfo::FrameSize()
{
    return {AskOrZero(ExportInfoSuite::kWidth).number, AskOrZero(ExportInfoSuite::kHeight).number};
}

f64 SourceInfo::FramesPerSecond()
{
    return mxomediatypes::FrameRate::Create(AskOrZero(ExportInfoSuite::kTicksPerFrame).ticks).GetValue();
}

u32 SourceInfo::ChannelType()
{
    return AskOrZero(ExportInfoSuite::kChannelType).number;
}

HostTicks SourceInfo::TicksPerSecond()
{
    if (!mTimeSuite)
        mTimeSuite = &mHost.AcquireSuite<TimeSuite>();
    HostTicks ticks = 0;
    mTimeSuite->GetTicksPerSecond(&ticks);
    Require(ticks > 0, kErrInterfaceUnknown);
    return ticks;
}

} // namespace ZELWrapper
