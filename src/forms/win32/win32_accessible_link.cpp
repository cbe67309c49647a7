/*
 * Makes a link label's window read as a link to assistive technology: AccessibleLinkObject wraps
 * the system's standard object of the window in an AccessibleLink and returns it to WM_GETOBJECT
 * through LresultFromObject. For the label itself the wrapper answers with the link role, a linked
 * state and a default action that posts the label's click to its form; everything else, including
 * the name and every navigation, is forwarded to the standard object. The three system functions
 * are looked up once, on the first request, and that table is shared by every later object.
 */
#include "forms/win32/win32_accessible_link.h"

#include <oleacc.h>

namespace {

using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using SysAllocStringFunction = BSTR(WINAPI*)(const OLECHAR*);
using CoInitializeExFunction = HRESULT(WINAPI*)(LPVOID, DWORD);

// Looks up name in a library taken only from the system folder; a missing library or export gives
// a null Function that callers test. The detour through a plain function-pointer type keeps the
// cast between function pointers, and the library stays loaded so the pointer stays valid.
template <class Function> Function SystemFunction(const wchar_t* library, const char* name)
{
    const HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const FARPROC found = module ? GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

// Loaded when assistive technology first asks, not at start, and only from the system folder.
struct AccessibilityFunctions
{
    CreateStdAccessibleObjectFunction createStandardObject = nullptr;
    LresultFromObjectFunction resultFromObject = nullptr;
    SysAllocStringFunction allocateString = nullptr;
};

const AccessibilityFunctions& AccessibilityOnFirstUse()
{
    // Built once, on the first call; a lookup that failed then is never retried, so every later
    // request answers 0.
    static const AccessibilityFunctions functions = [] {
        // An object handed to another process is marshalled through COM, which this thread then
        // needs; it stays until the program ends.
        if (const auto initialize =
                SystemFunction<CoInitializeExFunction>(L"ole32.dll", "CoInitializeEx"))
            initialize(nullptr, COINIT_APARTMENTTHREADED);
        return AccessibilityFunctions{
            SystemFunction<CreateStdAccessibleObjectFunction>(L"oleacc.dll",
                                                              "CreateStdAccessibleObject"),
            SystemFunction<LresultFromObjectFunction>(L"oleacc.dll", "LresultFromObject"),
            SystemFunction<SysAllocStringFunction>(L"oleaut32.dll", "SysAllocString")};
    }();
    return functions;
}

bool IsSelf(const VARIANT& child)
{
    // True only for a VT_I4 holding CHILDID_SELF, the window's own object; children go to the
    // system's object.
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's object of the label's window, with a link's role, state and default action. It
// may outlive the window: the system's object then fails on its own, and so does the action.
class AccessibleLink final : public IAccessible
{
public:
    // Takes over the one reference to standard that the caller obtained; the destructor releases
    // it.
    AccessibleLink(HWND window, IAccessible* standard) : window_(window), standard_(standard) {}
    AccessibleLink(const AccessibleLink&) = delete;
    AccessibleLink& operator=(const AccessibleLink&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        // All three interfaces give the same pointer, as IAccessible derives from IDispatch and
        // that from IUnknown, so the object's identity is the same whichever is asked for.
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The last Release deletes the object, so the count is returned from the local, not from
        // the freed member.
        const auto left = ULONG(InterlockedDecrement(&references_));
        if (left == 0)
            delete this;
        return left;
    }

    // Late binding would reach the system's object past the link's answers: none is offered.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (count == nullptr)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override
    {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        // A null role pointer goes to the system's object, which reports the error itself.
        if (!IsSelf(child) || role == nullptr)
            return standard_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_LINK;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        // Adjusts the system's answer rather than replacing it: READONLY with FOCUSABLE becomes
        // FOCUSABLE with LINKED; a failed call or a non-integer state comes back unchanged.
        const HRESULT result = standard_->get_accState(child, state);
        if (SUCCEEDED(result) && IsSelf(child) && state->vt == VT_I4)
            state->lVal = (state->lVal & ~STATE_SYSTEM_READONLY) | STATE_SYSTEM_LINKED;
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        if (!IsSelf(child) || action == nullptr)
            return standard_->get_accDefaultAction(child, action);
        // The name the system gives a link's action.
        *action = AccessibilityOnFirstUse().allocateString(L"Jump");
        // The caller frees the string; a null one means the allocation failed.
        return *action ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        // An action asked of any child goes to the system's object; only the label itself is
        // clicked.
        if (!IsSelf(child))
            return standard_->accDoDefaultAction(child);
        // The wrapper may outlive the window; without this check the click would go to a handle
        // that is no longer a window.
        if (!IsWindow(window_))
            return E_FAIL;
        // Posted, as a click's notification would come: the caller is not kept waiting for a
        // browser to start, and the handler runs from the message loop as for the mouse.
        const HWND form = GetParent(window_);
        // The parent form gets the WM_COMMAND a click's notification carries: control identifier
        // with STN_CLICKED in wParam, the label's window in lParam.
        PostMessageW(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window_), STN_CLICKED),
                     reinterpret_cast<LPARAM>(window_));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override
    {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        // The name is left to the system's object.
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override
    {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override
    {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        // Every direction goes to the system's object, which knows no label relations.
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override
    {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return standard_->put_accValue(child, value);
    }

private:
    // Private so that only the last Release ends the object, which therefore has to be made with
    // new.
    ~AccessibleLink() { standard_->Release(); }

    HWND window_;
    IAccessible* standard_;
    LONG references_ = 1;
};

} // namespace

LRESULT AccessibleLinkObject(HWND window, WPARAM wParam)
{
    const AccessibilityFunctions& functions = AccessibilityOnFirstUse();
    // allocateString is required too because get_accDefaultAction calls it without testing it; 0
    // leaves the request to the system.
    if (!functions.createStandardObject || !functions.resultFromObject || !functions.allocateString)
        return 0;
    void* standard = nullptr;
    if (FAILED(
            functions.createStandardObject(window, OBJID_CLIENT, __uuidof(IAccessible), &standard)))
        return 0;
    auto* link = new AccessibleLink(window, static_cast<IAccessible*>(standard));
    // LresultFromObject takes its own reference for the reply, so the creator's is released right
    // after; when the call fails this Release deletes the wrapper and the system's object with it.
    const LRESULT result = functions.resultFromObject(__uuidof(IAccessible), wParam, link);
    link->Release();
    // A failure is a negative error code: the system's own object answers then.
    return result > 0 ? result : 0;
}
