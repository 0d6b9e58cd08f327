#pragma once

#include "platform/framework/Allocator.h"
#include "tessaro/Types.h"

#include <atomic>
#include <memory>
#include <utility>

namespace KSB {

/// The framework's shared pointer, in the layout that the host uses: the count, then the object. Copies may be
/// made and dropped on any thread. An object that has a `Destroy` is deleted through it.
template <class T>
class SharedPtr {
public:
    SharedPtr() = default;

    /// Takes ownership of `object`, which may be null.
    explicit SharedPtr(T* object)
    {
        std::unique_ptr<T, Deleter> owner(object);
        if (object)
            mCount = new (Allocator::Allocate(sizeof(Count))) Count(1);
        mObject = owner.release();
    }

    SharedPtr(const SharedPtr& other) : mCount(other.mCount), mObject(other.mObject)
    {
        if (mCount)
            ++*mCount;
    }

    SharedPtr(SharedPtr&& other) noexcept { Swap(other); }

    SharedPtr& operator=(SharedPtr other) noexcept
    {
        Swap(other);
        return *this;
    }

    ~SharedPtr()
    {
        if (mCount && --*mCount == 0) {
            Deleter()(mObject);
            Allocator::Dispose(mCount, sizeof(Count));
        }
    }

    void Reset(T* object) { *this = SharedPtr(object); }
    void Release() { *this = SharedPtr(); }

    void Swap(SharedPtr& other) noexcept
    {
        std::swap(mCount, other.mCount);
        std::swap(mObject, other.mObject);
    }

    T* get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }

private:
    using Count = std::atomic<u32>;

    struct Deleter {
        void operator()(T* object) const
        {
            if constexpr (requires { object->Destroy(); })
                object->Destroy();
            else
                delete object;
        }
    };

    Count* mCount = nullptr;
    T* mObject = nullptr;
};

} // namespace KSB
