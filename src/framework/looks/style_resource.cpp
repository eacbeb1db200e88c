/*
 * Finds a named STYLE_XML resource in the style module, parses its text into a style table and
 * copies that table into a StyleColours. The result separates two failures. Missing means the
 * resource could not be found, loaded or locked. Damaged means its text did not parse or lacked a
 * key. The module is a file-local handle that falls back to the running program while it is unset.
 */
#include "framework/looks/style_resource.h"

#include <string_view>

#include "core/style_table.h"

namespace {

HMODULE g_styleModule = nullptr;

}  // namespace

HMODULE AfxGetStyleResourceModule()
{
    // This is checked on every call, so setting nullptr takes effect at once and the program's own
    // module is used again.
    return g_styleModule != nullptr ? g_styleModule : GetModuleHandleA(nullptr);
}

void AfxSetStyleResourceModule(HMODULE hModule)
{
    g_styleModule = hModule;
}

StyleResourceResult LoadStyleColours(const char* pszName, StyleColours& colours, std::string& reason)
{
    HMODULE hModule = AfxGetStyleResourceModule();
    HRSRC hInfo = FindResourceA(hModule, pszName, "STYLE_XML");
    HGLOBAL hData = hInfo != nullptr ? LoadResource(hModule, hInfo) : nullptr;
    const void* pData = hData != nullptr ? LockResource(hData) : nullptr;
    if (pData == nullptr) {
        reason = "no such resource";
        return StyleResourceResult::Missing;
    }
    // A resource is mapped with the module and needs no freeing; its size bounds the reading.
    const std::string_view text(static_cast<const char*>(pData), SizeofResource(hModule, hInfo));
    const core::StyleTableReading reading = core::ReadStyleTable(text);
    if (!reading.ok) {
        reason = reading.error + " on line " + std::to_string(reading.errorLine);
        return StyleResourceResult::Damaged;
    }
    std::string missingKey;
    if (!StyleColoursFromTable(reading.table, colours, missingKey)) {
        reason = "no value for " + missingKey;
        return StyleResourceResult::Damaged;
    }
    return StyleResourceResult::Loaded;
}
