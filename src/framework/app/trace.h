// Diagnostic traces: to the debugger output, and to a sink a test may install to read them.
#pragma once

// Writes text to the debugger output and to the installed sink, if any.
void AfxTrace(const char* pszText);

// Installs a sink for traces (nullptr removes it); returns the previous one.
using TraceSink = void (*)(const char* pszText);
TraceSink AfxSetTraceSink(TraceSink pfnSink);
