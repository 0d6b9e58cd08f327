#pragma once

#include "params/ExporterParams.h"
#include "tessaro/NotificationSink.h"
#include "tessaro/support/RefCounted.h"

namespace ZELWrapper {

/// The sink's table as a writer sees it: the interface, then the deleting destructor.
struct WriterNotificationSinkTable : Tessaro::IVNotificationSink2 {
    /// Destroys the sink, and frees it when `free` is set.
    virtual void DeletingDestructor(bool free) = 0;
};

/// Passes a writer's notifications on to its exporter's parameters. It is a member of the instance, and lives
/// exactly as long as that, whatever its count.
class MyWriterNotificationSink final
    : public Tessaro::RefCounted<MyWriterNotificationSink, WriterNotificationSinkTable> {
public:
    static constexpr bool kAnswersUnknown = false;

    /// Without a target, notifications are refused.
    void SetTarget(ExporterParams* params) { mParams = params; }

    Tessaro::VRESULT Notify() override { return Tessaro::kErrWriterInitialization; }
    Tessaro::VRESULT OnPropertiesChanged(void*, void*) override
    {
        return Forward(&ExporterParams::OnWriterPropertiesChanged);
    }
    Tessaro::VRESULT OnSettingsChanged() override { return Forward(&ExporterParams::OnWriterSettingsChanged); }
    Tessaro::VRESULT OnNotify6() override { return Tessaro::kOK; }
    Tessaro::VRESULT OnNotify7() override { return Tessaro::kOK; }
    Tessaro::VRESULT OnNotify8() override { return Tessaro::kErrWriterInitialization; }
    /// Neither the last release nor the destructor's own entry ends the sink: the instance does.
    void DeletingDestructor(bool) override {}
    void Destroy() override {}

private:
    Tessaro::VRESULT Forward(void (ExporterParams::*notification)() noexcept)
    {
        if (!mParams)
            return Tessaro::kErrWriterInitialization;
        (mParams->*notification)();
        return Tessaro::kOK;
    }

    ExporterParams* mParams = nullptr;
};

} // namespace ZELWrapper
