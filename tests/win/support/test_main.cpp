// Entry point of the in-process Win32 test programs.
#include <gtest/gtest.h>
#include <windows.h>

int main(int argc, char** argv)
{
    // A crash or a failed file open must never wait on a system dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX | SEM_NOGPFAULTERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
