// A writer's author includes the counting base alone, and calls what its comment names with it.
#include "tessaro/support/RefCounted.h"

#include <gtest/gtest.h>

namespace Tessaro::Testing {
namespace {

struct IVCounter : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("0B3D5D0E-6C1F-4F6A-9A55-2E3C4D5E6F70");
    virtual VRESULT GetCount(u32* count) = 0;
};

class Counter final : public RefCounted<Counter, IVCounter> {
public:
    VRESULT GetCount(u32* count) override { return Store(count, 7); }
};

TEST(RefCountedAlone, NeedsNoOtherHeaderForWhatItsCommentNames)
{
    IVCounter* out = nullptr;
    ASSERT_EQ(HandOut(&out, VInterfacePtr<IVCounter>(Make<Counter>())), kOK);
    u32 count = 0;
    EXPECT_EQ(out->GetCount(&count), kOK);
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(out->Release(), 0u);
}

} // namespace
} // namespace Tessaro::Testing
