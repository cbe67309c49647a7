#pragma once

// Forms and the application object. A form is created from its class's description
// (T::Description()) by TForm::Create or TApplication::CreateForm:
//   components created row by row -> menu bar built -> layout scaled and sized ->
//   Loaded() of every component -> OnCreate through the dispatcher.
// Every event handler runs through Dispatch, which hands a failure to the application's
// default handler: one message box, then the program goes on.

#include "forms/classes.h"
#include "forms/description.h"
#include "forms/peers.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TControl;
class TMainMenu;
class TApplication;

class TForm : public TCaptioned<TComponent>, private TFormEvents
{
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Creates a form of class T and loads T::Description(). An exception from loading (a
    // component's Loaded hook) frees the form and propagates; one from OnCreate is reported
    // and the form is still returned. The form is not shown.
    template <class T> static T* Create(TComponent* owner)
    {
        T* none = nullptr;
        return CreateInto<T>(owner, none);
    }

    // Unique among live forms: a name taken (ASCII letters compared without case) becomes
    // the first free "name_1", "name_2", ...
    void SetName(std::string_view name) override;

    // Minimizing the main form hides the other shown forms until it is restored.
    void Show();
    // Closing the main form ends the application; any other form is hidden, or freed when its
    // OnClose asks for it. OnClose may also keep the form open.
    void Close();
    // Frees the form once the event being handled is done.
    void Release();
    bool Visible() const;

    TFormPeer& Peer() const { return *peer_; }
    TBackend& Backend() const;
    TMainMenu* Menu() const { return menu_; }

    int ScaleX(int designed) const;
    int ScaleY(int designed) const;
    // Creates one more component from a row, as loading the description does; for what only
    // the running program knows of (the languages found at start-up).
    TComponent* CreateComponent(const TComponentRow& row);
    // Fits the window to its visible controls (when auto-size is on) and the menu bar. An
    // auto-sized window stays within the work area: what does not fit is cut off at its right
    // and bottom, and a shown window that grows is moved back onto the work area.
    void AdjustSize();
    // Chains the controls' tab stops in TabOrder.
    void UpdateTabOrder();

private:
    friend class TApplication;

    template <class T> static T* CreateInto(TComponent* owner, T*& reference)
    {
        std::unique_ptr<T> form(new T(owner));
        reference = form.get();
        try {
            form->Load(T::Description());
        } catch (...) {
            reference = nullptr;
            throw;
        }
        return form.release();
    }

    void Load(const TFormDescription& description);
    void ApplyFormProperties(const TFormDescription& description);
    void ComputeScale();
    void PlaceOnFirstShow();
    // Centres the frame on the primary screen or over the main form, as Position asks.
    void PlaceCentred();
    // The frame's margins, taken to be like the shown main form's until the window system has
    // framed this window.
    TSize AssumedFrameMargins() const;
    // The frame's size with the client area given to the peer, the window made smaller where
    // it would leave the work area.
    void FitWorkArea(TSize client);
    std::vector<TControl*> Controls() const;
    // The controls in the tab order, those outside it left out.
    std::vector<TControlPeer*> TabOrderedPeers() const;
    void CaptionChanged() override;

    bool CloseRequested() override;
    void MinimizedChanged(bool minimized) override;
    void FrameChanged() override;

    std::unique_ptr<TFormPeer> peer_;
    // Tells a deferred Release whether the form still lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    TMainMenu* menu_ = nullptr;
    TPosition position_ = TPosition::Designed;
    TFormCloseHandler onClose_ = nullptr;
    bool autoSize_ = false;
    int borderWidth_ = 0;
    int designedClientWidth_ = 0;
    int designedClientHeight_ = 0;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    bool loading_ = true;
    bool shownBefore_ = false;
    // The frame size a centred placement assumed while the frame was not known yet.
    std::optional<TSize> assumedFrame_;
    std::vector<TForm*> hiddenWithMainForm_;
};

using TMessageBoxSink = std::function<void(const TMessageBoxRequest&)>;

class TApplication : public TComponent
{
public:
    // The backend shows the windows; the application keeps it until every form is gone.
    explicit TApplication(std::unique_ptr<TBackend> backend);
    ~TApplication() override;

    TBackend& Backend() const { return *backend_; }
    const std::u16string& Title() const { return title_; }
    void SetTitle(std::u16string_view title);

    // Creates a form owned by the application; the first one created becomes the main form.
    // reference points at the form while it loads, and is null if loading fails.
    template <class T> void CreateForm(T*& reference)
    {
        T* form = TForm::CreateInto<T>(this, reference);
        if (mainForm_ == nullptr)
            mainForm_ = form;
    }

    TForm* MainForm() const { return mainForm_; }
    // Live forms, in creation order.
    const std::vector<TForm*>& Forms() const { return forms_; }

    // Shows the main form, then the reports kept by HandleExceptionOnceShown one after another,
    // and runs the message loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The default exception handler: the message in a box with the error icon.
    void HandleException(const std::exception& error);
    // The same report, but one met while the main form is made waits until Run has shown it:
    // the box then stands over the finished window instead of holding up its creation. Once
    // Run has shown the main form, it is reported at once.
    void HandleExceptionOnceShown(const std::exception& error);
    // Caption Title; "." appended when the last character sorts above it.
    void ShowException(std::u16string_view message);
    void MessageBox(const TMessageBoxRequest& request);
    // Replaces the sink every box passes through; returns the previous one.
    TMessageBoxSink SetMessageBoxSink(TMessageBoxSink sink);

private:
    friend class TForm;

    std::unique_ptr<TBackend> backend_;
    std::u16string title_;
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> forms_;
    TMessageBoxSink messageBoxSink_;
    std::vector<std::u16string> reportsOnceShown_;
    bool mainFormShown_ = false;
    bool terminated_ = false;
};

// The one application object, set while a TApplication exists.
extern TApplication* Application;

// Runs an event or creation handler; an exception that leaves it goes to the application's
// default handler instead of crossing the backend's event loop. Returns false when it failed.
bool Dispatch(const std::function<void()>& handler) noexcept;

// The shell's "open" of a web address through the application's backend: the user's default
// browser shows it. True when the desktop accepted it; what the browser then does is not
// reported.
bool ShellOpenUrl(std::u16string_view address);
