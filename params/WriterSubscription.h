#pragma once

#include "tessaro/Writer.h"
#include "tessaro/WriterExtensions.h"
#include "tessaro/support/InterfacePtr.h"

namespace ZELWrapper {

/// Has a writer report to a callback and a sink for as long as this lives. Others may hold the writer for
/// longer, and it must not be left pointing at what is gone.
class WriterSubscription {
public:
    WriterSubscription(Tessaro::IVWriter& writer, Tessaro::VPropertyChangeCallback callback, void* context,
                       Tessaro::IVNotificationSink2* sink)
        : mWriter(Tessaro::Retain(&writer))
    {
        Register(callback, context, sink);
    }

    ~WriterSubscription()
    {
        Tessaro::Guarded([this] { Register(nullptr, nullptr, nullptr); });
    }

    WriterSubscription(const WriterSubscription&) = delete;
    WriterSubscription& operator=(const WriterSubscription&) = delete;

private:
    void Register(Tessaro::VPropertyChangeCallback callback, void* context, Tessaro::IVNotificationSink2* sink)
    {
        mWriter->SetPropertyChangeCallback(callback, context);
        if (const auto extended = Tessaro::Query<Tessaro::IVWriterEx>(mWriter))
            extended->SetNotificationSink(sink);
    }

    Tessaro::VInterfacePtr<Tessaro::IVWriter> mWriter;
};

} // namespace ZELWrapper
