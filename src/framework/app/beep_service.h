// The beep a failed search makes, behind a narrow interface: tests count beeps instead of
// hearing them.
#pragma once

class CBeepService {
public:
    virtual ~CBeepService() = default;
    // Plays the system's default beep.
    virtual void Beep() = 0;
};

// The real one: the system's default sound.
class CPlatformBeepService : public CBeepService {
public:
    void Beep() override;
};
