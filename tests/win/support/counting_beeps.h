// Test side of the beep service: counts beeps instead of playing them.
#pragma once

#include "framework/app/beep_service.h"

class CountingBeepService : public CBeepService {
public:
    void Beep() override { ++count; }
    int count = 0;
};

// The application's beep service, installed fresh for every test by the test main.
CountingBeepService& Beeps();
