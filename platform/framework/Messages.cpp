/*
 * Carries messages from any thread to the one that dispatches them. Posting puts a clone into a
 * single queue, shared by the stations and guarded by one mutex; dispatching takes the entries out
 * one by one and calls the station's listener on the calling thread. Message types are told apart
 * by a CRC-32 of their type name.
 */
#include "platform/framework/Messages.h"

#include <boost/crc.hpp>

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <typeinfo>

namespace KSB {
namespace {

using StationUtils::Listener;

class PostOffice {
public:
    struct Delivery {
        Listener listener;
        std::unique_ptr<Message> message;
    };

    static PostOffice& Get()
    {
        static PostOffice office;
        return office;
    }

    void SetListener(StationID station, Listener listener)
    {
        const std::lock_guard lock(mLock);
        // Messages still queued for the station go with its listener. As `Post` queues nothing for
        // a station without one, `TakeOldest` never pairs a message with an empty function, whose
        // call would throw.
        if (!listener)
            std::erase_if(mQueue, [&](const Posted& posted) { return posted.station == station; });
        mListeners[station] = std::move(listener);
    }

    void Post(StationID station, const Message& message)
    {
        const std::lock_guard lock(mLock);
        if (mListeners[station])
            mQueue.push_back({station, message.Clone()});
    }

    std::optional<Delivery> TakeOldest()
    {
        const std::lock_guard lock(mLock);
        if (mQueue.empty())
            return std::nullopt;
        // The listener is copied, because it may be replaced or removed while it runs, which would
        // otherwise destroy the function being executed.
        Delivery delivery{mListeners[mQueue.front().station], std::move(mQueue.front().message)};
        mQueue.pop_front();
        return delivery;
    }

private:
    struct Posted {
        StationID station;
        std::unique_ptr<Message> message;
    };

    std::mutex mLock;
    std::map<StationID, Listener> mListeners;
    std::deque<Posted> mQueue;
};

} // namespace

MessageID HashMessageTypeNameToMessageID(std::string_view typeName)
{
    boost::crc_32_type crc;
    crc.process_bytes(typeName.data(), typeName.size());
    return crc.checksum();
}

MessageID SetStatusTextMessage::ID()
{
    static const MessageID id = HashMessageTypeNameToMessageID(typeid(SetStatusTextMessage).name());
    return id;
}

std::unique_ptr<Message> SetStatusTextMessage::Clone() const
{
    return std::make_unique<SetStatusTextMessage>(*this);
}

void StationUtils::SetListener(StationID station, Listener listener)
{
    PostOffice::Get().SetListener(station, std::move(listener));
}

void StationUtils::PostMessageToUIThread(StationID station, const Message& message)
{
    PostOffice::Get().Post(station, message);
}

// Runs until the queue is empty, so what a listener posts meanwhile is delivered in the same call.
// A message has left the queue before its listener runs, and is not delivered again if that
// throws.
void StationUtils::DispatchPostedMessages()
{
    // A listener runs without the lock, so that it may post or remove itself.
    while (const auto delivery = PostOffice::Get().TakeOldest())
        delivery->listener(*delivery->message);
}

} // namespace KSB
