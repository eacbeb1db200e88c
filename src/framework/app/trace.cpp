/*
 * Every trace goes to the debugger output and, when one is installed, to a single process-wide
 * sink.
 */
#include "framework/app/trace.h"

#include <windows.h>

namespace {
TraceSink g_pfnSink = nullptr;
}

void AfxTrace(const char* pszText)
{
    if (pszText == nullptr)
        return;
    OutputDebugStringA(pszText);
    if (g_pfnSink != nullptr)
        g_pfnSink(pszText);
}

TraceSink AfxSetTraceSink(TraceSink pfnSink)
{
    TraceSink previous = g_pfnSink;
    g_pfnSink = pfnSink;
    return previous;
}
