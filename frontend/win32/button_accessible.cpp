/*
 * Answers a screen reader's request for one of the program's push buttons. It wraps the system's
 * standard accessible object for the window in an object that gives the role, the name from the
 * caption, the state and a "Press" default action, and passes every other call to the standard
 * object. AnswerButtonObjectRequest looks up the COM and accessibility functions on the first
 * request and joins the thread to a single-threaded apartment once. It then creates the standard
 * object, wraps it and hands the wrapper to the system through LresultFromObject. The wrapper
 * holds the one reference to the standard object and gives it up in its destructor, which runs
 * when its own count falls to zero.
 */
#include "frontend/win32/button_accessible.h"

// After windows.h, which they need.
#include <ole2.h>
#include <oleacc.h>

#include <string>

#include "platform/win32/system_function.h"

namespace win32ui {

namespace {

using platform::win32::SystemFunction;

// The DLLs of accessibility and COM are loaded when a screen reader first asks, not at every
// start.
BSTR NewString(const std::wstring& text) {
    // Static, so the library lookup happens once per process. When oleaut32 lacks the function,
    // every string comes back null, and the getters report that as E_OUTOFMEMORY.
    static const auto allocate =
        SystemFunction<decltype(&SysAllocString)>(L"oleaut32.dll", "SysAllocString");
    return allocate != nullptr ? allocate(text.c_str()) : nullptr;
}

// The getters that this class overrides answer only for the object itself; since get_accChildCount
// reports no children, any other id or VARIANT type is an invalid argument.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// COM's interfaces have no virtual destructor: an object ends in its own Release, never deleted
// through one of them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The standard object of the button's window, with what makes it a push button put over it.
class ButtonAccessible final : public IAccessible {
public:
    // Takes over the one reference to `standard` that CreateStdAccessibleObject returned; the
    // destructor releases it.
    ButtonAccessible(HWND button, IAccessible* standard) : button_(button), standard_(standard) {}
    // A copy would share `standard_` and release it twice.
    ButtonAccessible(const ButtonAccessible&) = delete;
    ButtonAccessible& operator=(const ButtonAccessible&) = delete;

    // All three identities are the same pointer, because IAccessible derives from IDispatch, which
    // derives from IUnknown. Any other interface is refused, even one that the standard object
    // would offer.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Interlocked, so that concurrent AddRef and Release calls cannot lose a count.
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count that is returned comes from the decrement itself, because `references_` must
        // not be read after `delete this`.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // The IDispatch calls go unchanged to the standard object.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrong_argument) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception,
                                 wrong_argument);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    // The button is a leaf, so there is no child to ask for.
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!IsSelf(child)) {
            return E_INVALIDARG;
        }
        // The length excludes the terminator, so the buffer gets one more character; it is then
        // cut to the count actually copied. For example, with "Load" the length is 4, the buffer
        // holds 5 and the copy returns 4, leaving "Load".
        const int length = GetWindowTextLengthW(button_);
        std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
        caption.resize(
            static_cast<std::size_t>(GetWindowTextW(button_, caption.data(), length + 1)));
        *name = NewString(caption);
        return *name != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return standard_->get_accDescription(child, description);
    }
    // The role is a push button whatever the window's class is.
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child)) {
            return E_INVALIDARG;
        }
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_PUSHBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!IsSelf(child)) {
            return E_INVALIDARG;
        }
        // The focusable flag is never set, so the button is not announced as a keyboard stop. Zero
        // stands for an enabled, visible button.
        long flags = 0;
        if (!IsWindowEnabled(button_)) {
            flags |= STATE_SYSTEM_UNAVAILABLE;
        }
        if (!IsWindowVisible(button_)) {
            flags |= STATE_SYSTEM_INVISIBLE;
        }
        state->vt = VT_I4;
        state->lVal = flags;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return standard_->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    // The action's name is fixed and is not translated.
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (!IsSelf(child)) {
            return E_INVALIDARG;
        }
        *action = NewString(L"Press");
        return *action != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override {
        return standard_->accSelect(how, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    // Posted: the reader gets its answer at once, and the click may show a dialog.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!IsSelf(child)) {
            return E_INVALIDARG;
        }
        // PostMessageW fails when the window is gone or its queue is full, and E_FAIL then reports
        // that nothing was clicked.
        return PostMessageW(button_, BM_CLICK, 0, 0) ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    // Only Release ends it.
    ~ButtonAccessible() { standard_->Release(); }

    // Starts at 1 for the creator's reference, which AnswerButtonObjectRequest gives up after the
    // hand-over.
    LONG references_ = 1;
    HWND button_;
    IAccessible* standard_;
};

#pragma GCC diagnostic pop

}  // namespace

std::optional<LRESULT> AnswerButtonObjectRequest(HWND button, WPARAM wparam, LPARAM lparam) {
    // OBJID_CLIENT is a negative LONG, so the object id is compared as 32 bits. Requests for other
    // objects, such as the window frame or a scroll bar, are left to the window procedure.
    if (static_cast<LONG>(lparam) != OBJID_CLIENT) {
        return std::nullopt;
    }
    static const auto initialize_com =
        SystemFunction<decltype(&CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    static const auto create_standard = SystemFunction<decltype(&CreateStdAccessibleObject)>(
        L"oleacc.dll", "CreateStdAccessibleObject");
    static const auto hand_over =
        SystemFunction<decltype(&LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    // If any of the three functions is missing, the request is passed on rather than half
    // answered.
    if (initialize_com == nullptr || create_standard == nullptr || hand_over == nullptr) {
        return std::nullopt;
    }
    // The object is handed over through COM, which this thread then needs, in the apartment
    // that the open dialog uses as well; already there, it stays as it is.
    static const HRESULT com = initialize_com(nullptr, COINIT_APARTMENTTHREADED);
    // The result is kept only so that the call runs once; its value is never read.
    static_cast<void>(com);
    IAccessible* standard = nullptr;
    // On failure no object exists yet, so there is nothing to release.
    if (FAILED(create_standard(button, OBJID_CLIENT, __uuidof(IAccessible),
                               reinterpret_cast<void**>(&standard)))) {
        return std::nullopt;
    }
    // The count starts at 1. LresultFromObject takes its own reference for the client, so the
    // Release that follows either leaves the wrapper alive while the client holds it, or ends it
    // when nothing else does.
    auto* object = new ButtonAccessible(button, standard);
    // The LRESULT goes back unchanged through the window procedure, a failure code included.
    const LRESULT answer = hand_over(__uuidof(IAccessible), wparam, object);
    object->Release();
    return answer;
}

}  // namespace win32ui
