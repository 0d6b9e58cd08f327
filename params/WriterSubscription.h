#pragma once

#include "tessaro/Writer.h"
#include "tessaro/WriterExtensions.h"
#include "tessaro/support/InterfacePtr.h"

namespace ZELWrapper {

/// Has a writer report to a callback for as long as this lives, and gives it a sink. A sink cannot be taken
/// back, so it must outlive the writer.
class WriterSubscription {
public:
    WriterSubscription(Tessaro::IVWriter& writer, Tessaro::VPropertyChangeCallback callback, void* context,
                       Tessaro::IVNotificationSink2* sink)
        : mWriter(Tessaro::Retain(&writer))
    {
        mWriter->SetPropertyChangeCallback(callback, context);
        if (const auto extended = Tessaro::Query<Tessaro::IVWriterEx>(mWriter))
            extended->SetNotificationSink(sink);
    }

    ~WriterSubscription()
    {
        if (mWriter)
            Tessaro::Guarded([this] { mWriter->SetPropertyChangeCallback(nullptr, nullptr); });
    }

    WriterSubscription(const WriterSubscription&) = delete;
    WriterSubscription& operator=(const WriterSubscription&) = delete;

    void AbandonWriter() { mWriter.Abandon(); }

private:
    Tessaro::VInterfacePtr<Tessaro::IVWriter> mWriter;
};

} // namespace ZELWrapper
