/*
 * Posts status texts to a dialog before it has a listener, while it has one and past the point
 * where the listener removes itself, then checks which texts arrive and when.
 */
#include "platform/framework/Messages.h"

#include <gtest/gtest.h>

#include <thread>

namespace KSB::StationUtils {
namespace {

void PostStatus(const std::u16string& text)
{
    PostMessageToUIThread(kStation_AboutDialog, SetStatusTextMessage(text));
}

TEST(Messages, WaitInOrderForTheUserInterfaceThreadAndOnlyWhileItListens)
{
    std::u16string shown;
    PostStatus(u"too early");
    SetListener(kStation_AboutDialog, [&](const Message& message) {
        ASSERT_EQ(message.GetID(), SetStatusTextMessage::ID());
        shown += static_cast<const SetStatusTextMessage&>(message).GetText();
        if (shown == u"ab")
            SetListener(kStation_AboutDialog, nullptr);
    });

    std::jthread([] {
        for (const auto* text : {u"a", u"b", u"too late"})
            PostStatus(text);
    }).join();
    EXPECT_EQ(shown, u"");

    // Reading "ab" removes the listener, so the third text is dropped although it was queued
    // before.
    DispatchPostedMessages();
    EXPECT_EQ(shown, u"ab");
}

} // namespace
} // namespace KSB::StationUtils
