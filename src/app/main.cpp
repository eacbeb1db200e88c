// Process entry of Tessaro.exe; the application object does the rest.
#include <windows.h>

#include "framework/app/win_app.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, lpCmdLine, nCmdShow);
}
