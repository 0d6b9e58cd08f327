#pragma once

#include "platform/host/Exporter.h"

namespace Bench {

/// Exports a sequence through the library into the discarding writer, as often as it is asked to.
class LibraryExport : private Host::Listener {
public:
    LibraryExport(const Host::FileType& fileType, Host::Sequence& sequence, bool withAudio);

    /// Throws unless the export finishes.
    void Run();

    /// The host, with its render threads.
    const Host::ExporterState& State() { return mExporter.State(); }

    /// How many frame buffers the library had in the last run.
    size_t BufferCount() const { return mBufferCount; }

private:
    void OnProgressText(const std::u16string& text) override;
    void OnEvent(const Host::Event& event) override { mLastMessage = event.message; }

    size_t mBufferCount = 0;
    std::u16string mLastMessage;
    Host::Exporter mExporter;
};

} // namespace Bench
