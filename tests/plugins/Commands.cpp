#include "Plugin.h"
#include "tests/plugins/script/ComponentScripts.h"

namespace Tessaro::Testing {
namespace {

const ThisLibrary<CommandScript> kLibrary;

class Command final : public RefCounted<Command, IVPostEncodeCmd>, Recorded {
public:
    Command(CommandScript& script, const CommandSpec& blueprint)
        : Recorded(script, blueprint.name), mBlueprint(blueprint),
          mProperties(blueprint.makeProperties ? blueprint.makeProperties() : nullptr)
    {
    }

    VRESULT Begin() override { return Call("Begin()"); }
    VRESULT End() override { return Call("End()"); }
    VRESULT Execute() override { return Call("Execute()"); }

    VRESULT GetID(u32* id) override
    {
        return Call("GetID()", [&] {
            Check(Store(id, mBlueprint.id));
            return mBlueprint.idResult;
        });
    }

    VRESULT GetProperties(IVPropertyVault** out) override
    {
        return Call("GetProperties()", [&] { return HandOut(out, mProperties); });
    }

    VRESULT Query(u32 id, const void*, void* output, u32* outputSize, void*, u32*) override
    {
        const bool wanted = (id == kWantsFileNames && mBlueprint.wantsFileNames) ||
                            (id == kWantsWriter && mBlueprint.wantsWriter);
        return Call(Signature("Query", id), [&] { return AnswerYesOrNo(wanted, output, outputSize); });
    }

    VRESULT AddInput(u32 kind, const void* value) override
    {
        return Call(Signature("AddInput",
                              kind == kInputFileName ? Narrow(static_cast<const char16_t*>(value)) : "writer"));
    }

    VRESULT LoadFromPreset(u32 index, IVPresetFileParser* preset) override
    {
        return Call(Signature("LoadFromPreset", index), [&] {
            LoadValues(mProperties, Fetch(Tessaro::Query<IVPresetFileParser2>(preset),
                                          &IVPresetFileParser2::GetPostEncodeCmdProperties, index));
        });
    }

private:
    const CommandSpec& mBlueprint;
    Vault mProperties;
};

class CommandIterator final : public RefCounted<CommandIterator, IVPostEncodeCmdIterator>, Recorded {
public:
    explicit CommandIterator(CommandScript& script) : Recorded(script, script.name), mScript(script) {}

    VRESULT GetCommandCount(u32* count) override
    {
        return Call("GetCommandCount()", [&] { return StoreCount(count, mScript.commands); });
    }

    VRESULT CreateCommand(u32 index, IVUnknown** out) override
    {
        return Call(Signature("CreateCommand", index),
                    [&] { return HandOut(out, Make<Command>(mScript, At(mScript.commands, index))); });
    }

private:
    CommandScript& mScript;
};

} // namespace

extern "C" TESSARO_API VRESULT VGetPostEncodeCmdIterator(IVPostEncodeCmdIterator** out, IVServicesManager*)
{
    return Create(*kLibrary, kPostEncodeCmdIteratorEntry, out, [] { return Make<CommandIterator>(*kLibrary); });
}

} // namespace Tessaro::Testing
