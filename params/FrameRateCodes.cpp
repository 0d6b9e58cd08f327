#include "params/FrameRateCodes.h"

#include "platform/framework/FrameRate.h"
#include "tessaro/support/Lookup.h"

namespace ZELWrapper {

using namespace mxomediatypes;

namespace {

using CodedRate = std::pair<i32, FrameRate>;

constexpr i32 kDropFrameCode = static_cast<i32>(0x80000004);

// clang-format off
constexpr CodedRate kMpeg2Rates[] = {
    {1, kFrameRate_23976},
    {2, FrameRate(24)},
    {3, FrameRate(25)},
    {4, kFrameRate_VideoNTSC},
    {5, FrameRate(30)},
    {6, FrameRate(50)},
    {7, kFrameRate_VideoNTSC_HD},
    {8, FrameRate(60)},
    {kDropFrameCode, kFrameRate_VideoNTSC},
};

constexpr CodedRate kFlvRates[] = {
    {1, FrameRate(10)},
    {2, FrameRate(12)},
    {3, FrameRate(15)},
    {4, FrameRate(24)},
    {5, FrameRate(25)},
    {7, FrameRate(30)},
    {8, kFrameRate_VideoNTSC},
    {9, FrameRate(60)},
    {10, FrameRate(12.5)},
    {11, FrameRate(1)},
    {12, FrameRate(10)},
    {13, FrameRate(10)},
};

constexpr CodedRate kAvcRates[] = {
    {1, FrameRate(10)},
    {2, FrameRate(12)},
    {3, FrameRate(12.5)},
    {4, FrameRate(15)},
    {5, kFrameRate_23976},
    {6, FrameRate(24)},
    {7, FrameRate(25)},
    {8, kFrameRate_VideoNTSC},
    {9, FrameRate(30)},
    {10, FrameRate(50)},
    {11, kFrameRate_VideoNTSC_HD},
    {12, FrameRate(60)},
};
// clang-format on

template <class Table>
HostTicks TicksOf(const Table& rates, i32 code)
{
    return Tessaro::Lookup(rates, code).value_or(kFrameRate_Zero).GetTicksPerFrame();
}

} // namespace

HostTicks FrameRateCodeToTicks(i32 code)
{
    return TicksOf(kMpeg2Rates, code);
}

HostTicks FrameRateCodeToTicksFlv(i32 code)
{
    return TicksOf(kFlvRates, code);
}

HostTicks FrameRateCodeToTicksAvc(i32 code)
{
    return TicksOf(kAvcRates, code);
}

bool IsDropFrameRateCode(i32 code)
{
    return code == kDropFrameCode;
}

} // namespace ZELWrapper
