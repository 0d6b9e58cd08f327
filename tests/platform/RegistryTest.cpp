#include "platform/framework/Registry.h"

#include "tests/support/OtherProcess.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <list>

namespace Tessaro::Testing {
namespace {

using KSB::RegistryTransaction;
using enum RegistryTransaction::Access;

class Registry : public testing::Test {
protected:
    static void Change(const std::function<void(KSB::RegistryKey)>& change)
    {
        RegistryTransaction registry(kWrite);
        change(registry.Root());
        registry.Commit();
    }

    Sandbox mSandbox;
};

TEST_F(Registry, GivesBackAnyNameAndValueExactly)
{
    using namespace std::string_literals;
    const std::u16string texts[] = {u"'); DROP TABLE keys; --", u"\uFEFF100%_", u"a\0b"s, {0xD800}, u"7"};
    Change([&](KSB::RegistryKey root) {
        for (const auto& text : texts)
            root.Create(u"outer\\" + text).SetText(text, text);
        root.SetText(u"empty", u"");
        root.SetNumber(u"number", 1);
        root.SetNumber(u"number", 0xFFFFFFFF);
    });

    RegistryTransaction registry(kRead);
    const KSB::RegistryKey root = registry.Root();
    for (const auto& text : texts)
        EXPECT_EQ(root.Open(u"outer\\" + text + u"\\").value().GetText(text), text);
    EXPECT_EQ(root.GetText(u"empty"), u"");
    EXPECT_EQ(root.GetNumber(u"number"), 0xFFFFFFFF);
    EXPECT_FALSE(root.GetText(u"number") || root.GetNumber(u"empty") || root.GetText(u"missing"));
    EXPECT_FALSE(root.Open(u"missing\\outer"));
}

TEST_F(Registry, ListsSubkeysAsCreatedAndDeletesWholeTrees)
{
    Change([](KSB::RegistryKey root) {
        for (u32 number = 0; const auto* name : {u"z", u"a", u"m"})
            root.Create(name).SetNumber(u"number", ++number);
        root.Create(u"m\\below").SetNumber(u"number", 4);
        root.Delete(u"m");
        root.Create(u"m");
    });

    RegistryTransaction registry(kRead);
    std::vector<u32> numbers;
    for (const KSB::RegistryKey& key : registry.Root().Subkeys())
        numbers.push_back(key.GetNumber(u"number").value_or(0));
    EXPECT_EQ(numbers, (std::vector<u32>{1, 2, 0}));
    EXPECT_FALSE(registry.Root().Open(u"m\\below"));
}

TEST_F(Registry, KeepsNothingOfATransactionThatIsNotCommitted)
{
    Change([](KSB::RegistryKey root) { root.Create(u"kept"); });
    {
        RegistryTransaction abandoned(kWrite);
        abandoned.Root().Delete(u"kept");
        abandoned.Root().Create(u"lost");
    }

    RegistryTransaction registry(kRead);
    EXPECT_TRUE(registry.Root().Open(u"kept"));
    EXPECT_FALSE(registry.Root().Open(u"lost"));
}

TEST_F(Registry, LosesNoChangeOfProcessesThatWriteAtOnce)
{
    constexpr u32 kProcesses = 4;
    std::list<OtherProcess> writers;
    for (u32 i = 0; i < kProcesses; ++i) {
        writers.emplace_back([] {
            Change([](KSB::RegistryKey root) {
                root.SetNumber(u"count", root.GetNumber(u"count").value_or(0) + 1);
            });
        });
    }
    writers.clear();

    EXPECT_EQ(RegistryTransaction(kRead).Root().GetNumber(u"count"), kProcesses);
}

} // namespace
} // namespace Tessaro::Testing
