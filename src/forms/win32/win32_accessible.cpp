/*
 * Answers WM_GETOBJECT for a control's window with a wrapper around the system's standard
 * accessible object that replaces only what the model supplies: a name, a link's role, state and
 * action, and the label relations. AccessibleObject makes the standard object, wraps it in an
 * AccessibleControl holding a copy of the answers, and hands the wrapper to the system through
 * LresultFromObject, whose result the window procedure returns. Every call the answers do not
 * cover is forwarded unchanged to the standard object. The system functions are looked up once, on
 * the first request, and that one table serves every later object and the strings and window
 * lookups made inside its methods.
 */
#include "forms/win32/win32_accessible.h"

#include <oleacc.h>

namespace {

using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using SysAllocStringFunction = BSTR(WINAPI*)(const OLECHAR*);
using CoInitializeExFunction = HRESULT(WINAPI*)(LPVOID, DWORD);
using AccessibleObjectFromWindowFunction = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);

// The relations of accNavigate that screen readers ask for beyond the system's directions; the
// system's headers do not name them.
constexpr LONG NavigateToLabelFor = 0x1002;
constexpr LONG NavigateToLabelledBy = 0x1003;

// Looks up name in a library taken only from the system folder; a missing library or export yields
// a null pointer of type Function, which callers must test. The cast passes through a plain
// function-pointer type so that it stays a conversion between function pointers. The library is
// never freed, so a found pointer stays valid for the program's life.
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
    AccessibleObjectFromWindowFunction objectFromWindow = nullptr;
};

const AccessibilityFunctions& AccessibilityOnFirstUse()
{
    // Initialised once, on the first call, and kept until the program ends: a lookup that failed
    // then stays null and is never retried, so every later request also answers 0.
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
            SystemFunction<SysAllocStringFunction>(L"oleaut32.dll", "SysAllocString"),
            SystemFunction<AccessibleObjectFromWindowFunction>(L"oleacc.dll",
                                                               "AccessibleObjectFromWindow")};
    }();
    return functions;
}

bool IsSelf(const VARIANT& child)
{
    // CHILDID_SELF in a VT_I4 names the window's own object; any other child, or any other variant
    // type, falls through to the system's object untouched.
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's object of the control's window with the model's answers. It may outlive the
// window: the system's object then fails on its own, and so do the action and the relations.
class AccessibleControl final : public IAccessible
{
public:
    // The caller hands over one reference to standard, which the destructor releases; answers is
    // copied into the object, so it reports them as they were when the request came.
    AccessibleControl(HWND window, IAccessible* standard, const Win32AccessibleAnswers& answers)
        : window_(window), standard_(standard), answers_(answers)
    {}
    AccessibleControl(const AccessibleControl&) = delete;
    AccessibleControl& operator=(const AccessibleControl&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        // All three interfaces resolve to the same pointer, since IAccessible derives from
        // IDispatch and that from IUnknown, so the object's identity does not depend on which one
        // is asked for.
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
        // The count starts at 1 for the creator; the last Release deletes the object, which is why
        // the result is returned from the local and not read from the freed member.
        const auto left = ULONG(InterlockedDecrement(&references_));
        if (left == 0)
            delete this;
        return left;
    }

    // Late binding would reach the system's object past the model's answers: none is offered.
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
        // A null role pointer is passed on so that the system's object reports the error in its
        // own way.
        if (!answers_.Link || !IsSelf(child) || role == nullptr)
            return standard_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_LINK;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        // Starts from the system's state and only adjusts it: for example READONLY with FOCUSABLE
        // becomes FOCUSABLE with LINKED. A failed call or a non-integer state is returned as the
        // system gave it.
        const HRESULT result = standard_->get_accState(child, state);
        if (SUCCEEDED(result) && answers_.Link && IsSelf(child) && state->vt == VT_I4)
            state->lVal = (state->lVal & ~STATE_SYSTEM_READONLY) | STATE_SYSTEM_LINKED;
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        if (!answers_.Link || !IsSelf(child) || action == nullptr)
            return standard_->get_accDefaultAction(child, action);
        // The name the system gives a link's action.
        *action = AccessibilityOnFirstUse().allocateString(L"Jump");
        // The caller owns the string and frees it; a null string from the allocator is reported as
        // out of memory.
        return *action ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (!answers_.Link || !IsSelf(child))
            return standard_->accDoDefaultAction(child);
        // The object may outlive the window; without this check the click would be posted to a
        // handle that is no longer a window.
        if (!IsWindow(window_))
            return E_FAIL;
        // Posted, as a click's notification would come: the caller is not kept waiting for a
        // browser to start, and the handler runs from the message loop as for the mouse.
        const HWND form = GetParent(window_);
        // The parent form gets the same WM_COMMAND a click's notification carries: the control's
        // identifier and STN_CLICKED in wParam, the control's window in lParam.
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
        if (!answers_.Name || !IsSelf(child) || name == nullptr)
            return standard_->get_accName(child, name);
        *name = AccessibilityOnFirstUse().allocateString(
            reinterpret_cast<const OLECHAR*>(answers_.Name->c_str()));
        return *name ? S_OK : E_OUTOFMEMORY;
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
        // Only the two label relations are answered here; every system direction, such as next or
        // first child, goes to the standard object.
        if (direction != NavigateToLabelledBy && direction != NavigateToLabelFor)
            return standard_->accNavigate(direction, start, end);
        if (end == nullptr)
            return E_POINTER;
        // Cleared before any early return, so that an S_FALSE answer always carries VT_EMPTY.
        end->vt = VT_EMPTY;
        const HWND related =
            direction == NavigateToLabelledBy ? answers_.LabelledBy : answers_.LabelFor;
        // S_FALSE: there is no such object.
        if (!IsSelf(start) || related == nullptr || !IsWindow(related))
            return S_FALSE;
        void* object = nullptr;
        // A start other than self, no related window, a destroyed one or a failed lookup all
        // answer S_FALSE; on success the fetched client object's reference passes to the caller
        // inside the VARIANT.
        if (FAILED(AccessibilityOnFirstUse().objectFromWindow(related, DWORD(OBJID_CLIENT),
                                                              __uuidof(IDispatch), &object)))
            return S_FALSE;
        end->vt = VT_DISPATCH;
        end->pdispVal = static_cast<IDispatch*>(object);
        return S_OK;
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
    // Private so that only the last Release ends the object, which must therefore be made with
    // new.
    ~AccessibleControl() { standard_->Release(); }

    HWND window_;
    IAccessible* standard_;
    Win32AccessibleAnswers answers_;
    LONG references_ = 1;
};

} // namespace

LRESULT AccessibleObject(HWND window, WPARAM wParam, const Win32AccessibleAnswers& answers)
{
    const AccessibilityFunctions& functions = AccessibilityOnFirstUse();
    // All four are required because the object's methods call allocateString and objectFromWindow
    // without testing them; 0 leaves the request to the system.
    if (!functions.createStandardObject || !functions.resultFromObject ||
        !functions.allocateString || !functions.objectFromWindow)
        return 0;
    void* standard = nullptr;
    // Only the client object is wrapped; if the system cannot make its standard object the answer
    // is 0 as well.
    if (FAILED(
            functions.createStandardObject(window, OBJID_CLIENT, __uuidof(IAccessible), &standard)))
        return 0;
    auto* object = new AccessibleControl(window, static_cast<IAccessible*>(standard), answers);
    // LresultFromObject takes its own reference for the reply, so the creator's is dropped right
    // after whatever the outcome; on failure that Release deletes the object and its standard one.
    const LRESULT result = functions.resultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    // A failure is a negative error code: the system's own object answers then.
    return result > 0 ? result : 0;
}
