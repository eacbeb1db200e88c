// What a template needs to create objects of a class it is only told about at run time.
#pragma once

#include <typeinfo>

class CCmdTarget;

struct CRuntimeClass {
    const char* m_lpszClassName;
    CCmdTarget* (*m_pfnCreateObject)();

    CCmdTarget* CreateObject() const { return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr; }
};

// The run-time class of T; T must be default-constructible and derive from CCmdTarget.
template <class T>
const CRuntimeClass* RuntimeClassOf()
{
    static const CRuntimeClass runtimeClass{typeid(T).name(), []() -> CCmdTarget* { return new T; }};
    return &runtimeClass;
}
