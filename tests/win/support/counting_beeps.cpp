/*
 * Hands a test the application's beep service as the counting kind.
 */
#include "support/counting_beeps.h"

#include <gtest/gtest.h>

#include "framework/app/win_app.h"

CountingBeepService& Beeps()
{
    auto* pService = dynamic_cast<CountingBeepService*>(&AfxGetApp()->GetBeepService());
    if (pService == nullptr) {
        ADD_FAILURE() << "the counting beep service is not installed";
        // When another service is installed, the test fails but still gets a counter it can read.
        static CountingBeepService spare;
        return spare;
    }
    return *pService;
}
