// A stand-in for dwmapi.dll in the wine smoke runs: it records each window
// attribute the host sets ("<attribute> <value>" per line) into the file named
// by TAVRINOR_DWM_RECORD, so the title-bar theme can be observed.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>

extern "C" __declspec(dllexport) HRESULT WINAPI
    DwmSetWindowAttribute(HWND, DWORD attribute, LPCVOID value, DWORD size) {
    wchar_t path[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"TAVRINOR_DWM_RECORD", path, MAX_PATH) == 0) return S_OK;
    FILE *file = _wfopen(path, L"ab");
    if (!file) return S_OK;
    const int number = value && size >= sizeof(BOOL) ? *static_cast<const BOOL *>(value) : -1;
    std::fprintf(file, "%lu %d\n", static_cast<unsigned long>(attribute), number);
    std::fclose(file);
    return S_OK;
}
