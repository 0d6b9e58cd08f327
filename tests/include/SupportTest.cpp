#include "tessaro/Pipeline.h"
#include "tessaro/WriterExtensions.h"
#include "tessaro/support/Capabilities.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/RefCounted.h"

#include <gmock/gmock.h>

namespace Tessaro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Counted final : RefCounted<Counted, IVWriterValidation, IVWriterSummary> {
    explicit Counted(bool& aliveFlag) : alive(aliveFlag = true) {}
    ~Counted() { alive = false; }

    VRESULT Validate() override { return kOK; }
    VRESULT Prepare() override { return kFalse; }
    VRESULT GetSummary(const char* section, char16_t* buffer, u32* length) override
    {
        return *section ? AnswerText(u"text", buffer, length) : kErrInvalidArgument;
    }

    bool& alive;
};

TEST(Guid, IsParsedIntoItsFieldsAndComparedToTheLastByte)
{
    _VGUID guid{0x32849172, 0x11D6, 0x4014, {0x9F, 0x64, 0xDA, 0xD7, 0x74, 0x9C, 0x18, 0x1D}};
    EXPECT_TRUE(IsEqualVGUID(guid, IVUnknown::kIID));
    ++guid.data4[7];
    EXPECT_FALSE(IsEqualVGUID(guid, IVUnknown::kIID));
}

TEST(RefCounted, LivesWhileAnyOfItsInterfacesIsHeld)
{
    bool alive = false;
    VInterfacePtr<IVWriterValidation> first = Make<Counted>(alive);
    auto second = Query<IVWriterSummary>(first);
    EXPECT_EQ(second->Prepare(), kFalse);
    EXPECT_EQ(Query<IVUnknown>(first), Query<IVUnknown>(second));

    void* out = &alive;
    EXPECT_EQ(first->QueryInterface(IVPipeline::kIID, &out), 0x400D0001u);
    EXPECT_EQ(out, nullptr);

    first.Release();
    EXPECT_TRUE(alive);
    second.Release();
    EXPECT_FALSE(alive);
    EXPECT_THROW(second->Prepare(), ZEL::ZELNullArgumentException);
    EXPECT_THROW(VInterfacePtr<IVUnknown>::RetainChecked(nullptr), ZEL::ZELNullArgumentException);
}

TEST(Guarded, TurnsExceptionsIntoCodes)
{
    EXPECT_EQ(Guarded([] {}), kOK);
    EXPECT_EQ(Guarded([] { Check(kWarnEndOfStream); }), kWarnEndOfStream);
    EXPECT_EQ(Guarded([] { Required<u32>(nullptr); }), 0xC0080001);
    EXPECT_EQ(Guarded([] { throw std::bad_alloc(); }), 0xC0010005);
    EXPECT_EQ(Guarded([] { throw 1; }, kErrUnknown), kErrUnknown);
}

TEST(SizeQuery, ReadsATextWhetherOrNotItsLengthCountsTheTerminator)
{
    for (const auto answer : {AnswerText, AnswerTerminatedText, AnswerTextIfItFits}) {
        std::u16string text;
        EXPECT_EQ(AskText(text, [&](char16_t* to, u32* length) { return answer(u"abc", to, length); }), kOK);
        EXPECT_EQ(text, u"abc");
    }

    bool alive = false;
    const auto object = Make<Counted>(alive);
    EXPECT_EQ(TextOf(object, &IVWriterSummary::GetSummary, "Video"), u"text");
    EXPECT_EQ(TextOf(object, &IVWriterSummary::GetSummary, ""), u"");
    EXPECT_THROW(TextOrThrow(object, &IVWriterSummary::GetSummary, ""), ZEL::ZELVRException);
}

InfoAnswer AnswerOf(const std::vector<u32>& words)
{
    const auto* bytes = reinterpret_cast<const u8*>(words.data());
    return {.bytes = {bytes, bytes + words.size() * sizeof(u32)}};
}

TEST(InfoAnswer, TrustsNoCountBeyondTheAnswer)
{
    EXPECT_THAT(AnswerOf({1000, 48000, 44100}).List<u32>().Values(), ElementsAre(48000, 44100));
    EXPECT_THAT(AnswerOf({1, 48000, 44100}).List<u32>().Values(), ElementsAre(48000));
    EXPECT_THAT(AnswerOf({2, 4, 3, 16}).List<Ratio>().Values(), ElementsAre(Ratio{4, 3}));
    EXPECT_THAT(AnswerOf({10, 11}).List<Ratio>().Values(), ElementsAre(Ratio{10, 11}));
    EXPECT_THAT(AnswerOf({}).List<u32>().Values(), IsEmpty());
}

TEST(InfoAnswer, TakesTheAnyValueForNeitherACountNorAnEntry)
{
    for (const std::vector<u32>& words : {std::vector{kAnyValue, 1u}, {kAnyValue, 4, 3}, {1, kAnyValue, 1}}) {
        const auto list = AnswerOf(words).List<Ratio>();
        EXPECT_TRUE(list.IsAny());
        EXPECT_THAT(list.Values(), IsEmpty());
    }
}

} // namespace
} // namespace Tessaro
