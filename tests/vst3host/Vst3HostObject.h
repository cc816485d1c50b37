#pragma once

#include <pluginterfaces/base/funknown.h>

#include <atomic>

// The host's own objects handed to the plug-in: reference counted as the interfaces ask and deleted by
// their last release. The count stays readable, so the host can tell whether the plug-in gave back
// every reference it took. (The SDK's interfaces have no virtual destructors, by design: objects end
// through release(), here through this class's own virtual destructor.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
template <typename... Interfaces> class Vst3HostObject : public Interfaces...
{
public:
    Steinberg::uint32 PLUGIN_API addRef() override { return ++count; }
    Steinberg::uint32 PLUGIN_API release() override
    {
        const Steinberg::uint32 left = --count;
        if (left == 0)
            delete this;
        return left;
    }
    Steinberg::uint32 references() const { return count.load(); }

protected:
    Vst3HostObject() = default;
    virtual ~Vst3HostObject() = default;

    // Answers queryInterface for one of the object's interfaces.
    template <typename Interface> Steinberg::tresult hand(Interface* self, void** object)
    {
        addRef();
        *object = self;
        return Steinberg::kResultOk;
    }

private:
    std::atomic<Steinberg::uint32> count{1};
};
#pragma GCC diagnostic pop
