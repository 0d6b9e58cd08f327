/*
 * Keeps one script for each library file name, so that a test and the plug-in it drives reach the
 * same object by that name alone. ScriptFor makes the script on first use, under a lock that
 * covers the lookup only. ResetScripts drops the lot, so references taken earlier dangle
 * afterwards.
 */
#include "tests/plugins/script/CodecScript.h"
#include "tests/plugins/script/ComponentScripts.h"
#include "tests/plugins/script/WriterScript.h"

#include <filesystem>
#include <memory>

namespace Tessaro::Testing {
namespace {

struct Scripts {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<LibraryScript>> byFileName;
};

Scripts& AllScripts()
{
    static Scripts scripts;
    return scripts;
}

} // namespace

template <class Script>
Script& ScriptFor(const std::string& fileName)
{
    const std::lock_guard lock(AllScripts().mutex);
    auto& script = AllScripts().byFileName[fileName];
    if (!script) {
        script = std::make_shared<Script>();
        script->name = std::filesystem::path(fileName).stem();
    }
    // The first call for a name fixes the object's type, so later calls must ask for that type or
    // for LibraryScript; nothing checks this cast.
    return static_cast<Script&>(*script);
}

template LibraryScript& ScriptFor(const std::string&);
template WriterScript& ScriptFor(const std::string&);
template CodecScript& ScriptFor(const std::string&);
template EncoderScript& ScriptFor(const std::string&);
template FilterScript& ScriptFor(const std::string&);
template CommandScript& ScriptFor(const std::string&);
template PresetReaderScript& ScriptFor(const std::string&);

ObjectMakers& Makers()
{
    static ObjectMakers makers;
    return makers;
}

void ResetScripts()
{
    Calls().Reset();
    Makers() = {};
    const std::lock_guard lock(AllScripts().mutex);
    AllScripts().byFileName.clear();
}

} // namespace Tessaro::Testing
