// The registry key that closes itself: it makes or finds keys, owns exactly one handle, closes it
// when it goes and hands it over on a move or a release. Every test runs in a clean key of its own.
#include "framework/settings/registry_key.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

constexpr char kKey[] = "Software\\Tessaro Tests\\Key";

bool KeyExists(const char* pszPath)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, pszPath, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    RegCloseKey(hKey);
    return true;
}

TEST(RegistryKey, CreateMakesAMissingKeyAndOpenFindsItWithWhatWasWritten)
{
    ASSERT_FALSE(KeyExists(kKey));
    {
        const RegistryKey made = RegistryKey::Create(HKEY_CURRENT_USER, kKey);
        ASSERT_TRUE(made);
        const DWORD value = 7;
        ASSERT_EQ(RegSetValueExA(made.Get(), "Seven", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                 sizeof(value)),
                  ERROR_SUCCESS);
    }
    const RegistryKey found = RegistryKey::Open(HKEY_CURRENT_USER, kKey, KEY_READ);
    ASSERT_TRUE(found);
    DWORD value = 0;
    DWORD size = sizeof(value);
    EXPECT_EQ(RegQueryValueExA(found.Get(), "Seven", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, 7u);
    // Created again: the same key, not a new one.
    const RegistryKey again = RegistryKey::Create(HKEY_CURRENT_USER, kKey);
    ASSERT_TRUE(again);
    size = sizeof(value);
    EXPECT_EQ(RegQueryValueExA(again.Get(), "Seven", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS);
}

TEST(RegistryKey, MissingKeysAndMissingParentsGiveAnEmptyKeyAndMakeNothing)
{
    EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, kKey, KEY_READ));
    EXPECT_FALSE(KeyExists(kKey)) << "opening never makes the key";
    EXPECT_FALSE(RegistryKey::Open(nullptr, "Software", KEY_READ));
    EXPECT_FALSE(RegistryKey::Create(nullptr, "Software"));
    const RegistryKey empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.Get(), nullptr);
}

TEST(RegistryKey, TheHandleIsClosedWhenTheKeyGoesAndHandedOverOnAMoveOrARelease)
{
    HKEY hSeen = nullptr;
    {
        const RegistryKey key = RegistryKey::Create(HKEY_CURRENT_USER, kKey);
        ASSERT_TRUE(key);
        hSeen = key.Get();
    }
    EXPECT_EQ(RegCloseKey(hSeen), ERROR_INVALID_HANDLE) << "closed when the key went out of scope";

    RegistryKey first = RegistryKey::Open(HKEY_CURRENT_USER, kKey, KEY_READ);
    ASSERT_TRUE(first);
    const HKEY hFirst = first.Get();
    RegistryKey second(std::move(first));
    EXPECT_FALSE(first) << "a moved-from key holds nothing";
    EXPECT_EQ(second.Get(), hFirst);

    // Assigning over a key closes the handle it held.
    RegistryKey third = RegistryKey::Open(HKEY_CURRENT_USER, kKey, KEY_READ);
    const HKEY hThird = third.Get();
    third = std::move(second);
    EXPECT_EQ(third.Get(), hFirst);
    EXPECT_EQ(RegCloseKey(hThird), ERROR_INVALID_HANDLE);

    // Released: the caller owns the handle and the key closes nothing.
    const HKEY hReleased = third.Release();
    EXPECT_FALSE(third);
    EXPECT_EQ(hReleased, hFirst);
    EXPECT_EQ(RegCloseKey(hReleased), ERROR_SUCCESS);
}

}  // namespace
