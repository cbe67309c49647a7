// The backend contract on the Win32 backend, its windows driven with the messages the system
// sends them.

#include "backend_contract.h"

#include "forms/win32/win32_backend.h"

#include <windows.h>

namespace {

class Win32Driver final : public TBackendDriver
{
public:
    std::unique_ptr<TBackend> CreateBackend() override { return CreateWin32Backend(); }
    void Type(const TEdit& edit, char16_t key) override
    {
        SendMessageW(Win32HandleOf(edit), WM_CHAR, WPARAM(key), 1);
    }
    void PlaceCaret(const TEdit& edit, int position) override
    {
        SendMessageW(Win32HandleOf(edit), EM_SETSEL, WPARAM(position), LPARAM(position));
    }
    int Caret(const TEdit& edit) override
    {
        DWORD start = 0;
        SendMessageW(Win32HandleOf(edit), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        return int(start);
    }
    std::u16string ShownText(const TEdit& edit) override
    {
        wchar_t text[256] = {};
        SendMessageW(Win32HandleOf(edit), WM_GETTEXT, WPARAM(std::size(text)),
                     reinterpret_cast<LPARAM>(text));
        return reinterpret_cast<const char16_t*>(text);
    }
    // The close box's command, which the system's window procedure turns into WM_CLOSE.
    void PressCloseBox(const TForm& form) override
    {
        SendMessageW(Win32WindowOf(form), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    bool Shown(const TForm& form) override { return IsWindowVisible(Win32WindowOf(form)); }
    void Pump() override
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
};

std::unique_ptr<TBackendDriver> MakeWin32Driver()
{
    return std::make_unique<Win32Driver>();
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Win32, BackendContract, ::testing::Values(&MakeWin32Driver));
