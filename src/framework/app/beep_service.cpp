/*
 * Plays the platform's default message beep for the production beep service.
 */
#include "framework/app/beep_service.h"

#include <windows.h>

void CPlatformBeepService::Beep()
{
    MessageBeep(MB_OK);
}
