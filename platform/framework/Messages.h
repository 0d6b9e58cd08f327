// Messages for the host's user interface. Any thread may post one; the user-interface thread receives it later.
#pragma once

#include "platform/framework/Allocator.h"
#include "tessaro/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace KSB {

/// The same for a type in every module and every process.
using MessageID = u32;
MessageID HashMessageTypeNameToMessageID(std::string_view typeName);

class Message {
public:
    virtual ~Message() = default;

    MessageID GetID() const { return mID; }
    virtual std::unique_ptr<Message> Clone() const = 0;

    static void* operator new(size_t size) { return Allocator::Allocate(size); }
    static void operator delete(void* block, size_t size) { Allocator::Dispose(block, size); }

protected:
    explicit Message(MessageID id) : mID(id) {}

private:
    MessageID mID;
};

/// A line that tells the user what the application is busy with.
class SetStatusTextMessage final : public Message {
public:
    static MessageID ID();

    explicit SetStatusTextMessage(std::u16string text) : Message(ID()), mText(std::move(text)) {}

    const std::u16string& GetText() const { return mText; }
    std::unique_ptr<Message> Clone() const override;

private:
    std::u16string mText;
};

/// A place in the user interface to which messages are addressed.
enum class StationID : u32 {};

/// The window that is shown while the application starts.
constexpr StationID kStation_AboutDialog{1};

namespace StationUtils {

using Listener = std::function<void(const Message&)>;

/// A station has one listener; an empty one removes it.
void SetListener(StationID station, Listener listener);

/// Queues a copy, and does not wait. A message to a station without a listener is dropped.
void PostMessageToUIThread(StationID station, const Message& message);

/// Hands the queued messages to their listeners, oldest first. The host calls it on its user-interface thread.
void DispatchPostedMessages();

} // namespace StationUtils
} // namespace KSB
